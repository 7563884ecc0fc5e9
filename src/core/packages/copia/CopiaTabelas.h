// The table copy between an unpacked package and the main database, both
// ways, table by table in the order of the package table list: only the
// columns both sides have, never the key columns (the receiving side gives new
// keys), IDPRESTACAO and IDINSTITUICAO set to the receiving PC and institution.
#pragma once

#include "data/Database.h"
#include "packages/copia/ColunasBanco.h"
#include "packages/copia/PacoteLido.h"
#include "packages/paradox/CelulaParadox.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

namespace kovan::pacote {

// What the copy reports while it works (progress window).
struct AcompanhaCopia {
    std::function<void(const QString &tabela)> tabela;  // a table starts
    std::function<void(double passo)> avanca;           // share of the 63 steps of the copy
};

// A package value (as TabelaParadox::registro gives it) as the copy binds it:
// null stays null, a logical becomes 0/1, a time its "HH:mm:ss" text.
QVariant valorParaBanco(const QVariant &v);
// The same from a decoded cell, without the QVariant of the reader's API and
// without decoding texts: a text or memo goes as its Windows-1252 bytes (the
// bytes the database receives for the text either way), a timestamp as the
// date and time stored, whatever the local time zone.
QVariant valorParaBanco(const pdx::Celula &c);

// Rows of the package's tables that the reading copies (PRESTACOES and
// INSTITUICOES excepted, tables absent from the folder skipped).
qint64 contaLinhasPacote(PacoteLido &pacote);

// Copies every package table into the main database for the receiving PC,
// inside the caller's transaction: the PC's rows of each table are deleted
// first, then the package's rows inserted through one prepared statement per
// table (prepared once for every package while a db::ComandosGuardados of
// the connection is alive). Throws pdx::Erro (unreadable table) or db::Error
// (a value refused). Returns the number of rows inserted.
qint64 copiaPacoteParaBanco(PacoteLido &pacote, db::Attachment &att, db::Transaction &tr, ColunasBanco &colunas,
                            qint64 idPrestacao, const QVariant &idInstituicao, const AcompanhaCopia &acompanha);

// Writes the package tables of one PC of the main database into the folder:
// every table an empty package is created with (the package layouts), filled
// with the PC's rows; the PRESTACOES row keeps the PC's id. Throws pdx::Erro
// or db::Error. Returns the number of rows written.
qint64 copiaBancoParaPacote(db::Attachment &att, const QString &pasta, qint64 idPrestacao, const QVariant &idInstituicao,
                            const AcompanhaCopia &acompanha);

}  // namespace kovan::pacote
