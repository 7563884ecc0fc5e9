// Declarative layout of the main database: every table with its columns, the
// column the server fills on insert (generator "NOVO"+suffix read by the
// before-insert trigger "NOVO_"+suffix) and the indexes. The DDL generator
// (EsquemaDDL.h) turns these definitions into statements; other code asks here
// for a table's columns instead of repeating them.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace kovan::esquema {

enum class TipoColuna {
    Inteiro,    // INTEGER
    Curto,      // SMALLINT
    Duplo,      // DOUBLE PRECISION
    Data,       // DATE (date and time of day in dialect 1)
    Texto,      // VARCHAR(n)
    TextoFixo,  // CHAR(n)
    Memo,       // BLOB SUB_TYPE 1 (text)
    Blob,       // BLOB SUB_TYPE 0 (raw bytes: pictures, PDF files)
};

struct Coluna {
    QString nome;       // as written in the layout (the engine keeps it upper case)
    TipoColuna tipo = TipoColuna::Inteiro;
    int tamanho = 0;    // characters, for Texto and TextoFixo
    bool naoNulo = false;
    // True for the columns that only the main database has: a PC package's
    // table of the same name lacks them.
    bool somenteBase = false;
};

struct Tabela {
    QString nome;
    QString colunaId;   // column filled by the server on insert; empty when none
    QString sufixo;     // generator "NOVO"+sufixo, trigger "NOVO_"+sufixo
    std::vector<Coluna> colunas;

    bool temIdServidor() const { return !colunaId.isEmpty(); }
    QString gerador() const { return QStringLiteral("NOVO") + sufixo; }
    QString gatilho() const { return QStringLiteral("NOVO_") + sufixo; }
    // The column of that name (case-insensitive), or nullptr.
    const Coluna *coluna(const QString &nome) const;
    // Upper-case names, in order; without the main-only ones when pacote is true.
    QStringList nomesColunas(bool pacote = false) const;
};

enum class TipoIndice { Normal, Unico, Descendente };

struct Indice {
    QString nome;
    QString tabela;
    QStringList colunas;
    TipoIndice tipo = TipoIndice::Normal;
};

// Every table of the main database, in creation order.
const std::vector<Tabela> &tabelas();
// Every index, in creation order.
const std::vector<Indice> &indices();
// The table of that name (case-insensitive), or nullptr.
const Tabela *tabela(const QString &nome);

}  // namespace kovan::esquema
