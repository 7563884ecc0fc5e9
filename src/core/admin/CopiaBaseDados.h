// The whole-database copy: chosen tables of the main database written in full
// into a package file ("Base de Dados yyyy-mm-dd-hh.nn.dpc"), and such a file
// appended back into the main database.
//
// A copy carries every column of each table, keys included, so the rows that
// point to institutions, PCs and declarations stay linked after a restore; a
// table file holds the copy layout's columns (older copies had fewer: the
// restore takes the columns the file and the table both have). The restore is
// one transaction: a row whose server-assigned key already exists, or any
// value the database refuses, undoes the whole restore and names the table and
// the row. Afterwards each restored table's key generator is moved past the
// highest key.
#pragma once

#include "data/Database.h"
#include "packages/paradox/CampoParadox.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace kovan::admin {

// One column of a table file in a whole-database copy.
struct ColunaCopia {
    pdx::Campo campo;
    bool anoComoData = false;  // an integer year kept in a date column (DADOSBALANCO.ANONOTASEXPL)
};
// The columns a table is written with: the copy layout's columns (keys as
// plain integers, dates with their time, texts as wide as the main column),
// then the main table's columns the layout lacks. Empty for a table that is
// not in a whole-database copy.
std::vector<ColunaCopia> colunasCopia(const QString &tabela);

// The column whose value the server assigns on insert (the key that travels
// and is checked on restore); empty when the table has none.
QString chaveServidor(const QString &tabela);

using LinhasPorTabela = std::vector<std::pair<QString, qint64>>;

struct ResultadoGravacao {
    QString arquivo;         // full path of the written copy
    LinhasPorTabela linhas;  // rows written per table, list order
    qint64 total = 0;
};

// Writes the listed tables into a copy in pastaDestino, built in the working
// folder of home. Progress through interacao(). Throws ErroManutencao.
ResultadoGravacao gravaCopiaBase(db::Attachment &att, const QStringList &tabelas, const QString &home,
                                 const QString &pastaDestino, const QDateTime &quando = QDateTime::currentDateTime());

struct ResultadoRestauracao {
    LinhasPorTabela linhas;  // rows restored per table, list order
    QStringList ausentes;    // listed tables the copy does not have
    qint64 total = 0;
};

// Appends the listed tables that the copy holds, in one transaction.
// Throws ErroManutencao (nothing restored).
ResultadoRestauracao restauraCopiaBase(db::Attachment &att, const QString &arquivo, const QStringList &tabelas,
                                       const QString &home);

// The trigger of a server-assigned key fills it only when the row brings none.
// Triggers of older databases that always overwrite it are replaced (each in
// its own committed step). Throws db::Error.
void garanteGatilhosCondicionais(db::Attachment &att, const QStringList &tabelas);

// Moves each table's key generator past its highest key (never back).
void ajustaGeradores(db::Attachment &att, const QStringList &tabelas);

// "T: n linha(s)" lines of a result, for messages and the log.
QStringList linhasResumo(const LinhasPorTabela &linhas);

}  // namespace kovan::admin
