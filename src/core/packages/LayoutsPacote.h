// The tables of a PC package: the package table list in copy order, each
// table's package layout (columns, types and widths as the package definition
// creates them), its key column, and which key columns are never copied
// between databases. One declarative table serves the package reader, the
// package writer and the sample generator.
#pragma once

#include "packages/paradox/CampoParadox.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kovan::pacote {

// Column types as the table definitions write them.
enum class TipoColuna {
    AutoInc,        // the table's key in the package
    Integer,        // 32-bit
    SmallInt,       // 16-bit
    Float,          // double
    Varchar,        // VARCHAR(n): text of at most n characters
    Char,           // CHARACTER(n) / CHAR(n)
    Date,
    Blob,           // BLOB: large object without a declared kind (long texts)
    Memo,           // BLOB(0,1): text large object
    MemoFormatado,  // BLOB(0,3): formatted text or a whole file (the *PDF columns)
};

struct ColunaPacote {
    QString nome;   // as the definition spells it (names are not case-sensitive)
    TipoColuna tipo;
    int tamanho;    // characters for Varchar/Char, 0 otherwise
};

struct LayoutTabela {
    QString nome;
    QString chave;  // key column; empty for PRESTACOES and INSTITUICOES
    std::vector<ColunaPacote> colunas;
    // Index of a column (case-insensitive), -1 when absent.
    int indice(const QString &coluna) const;
};

// Base name of the optional institution table of collector packages ("Instituicoes.DB").
inline const QString kTabelaInstituicoes = QStringLiteral("INSTITUICOES");
inline const QString kArquivoInstituicoes = QStringLiteral("Instituicoes.DB");

// The package table list (34 names, copy order; PRESTACOES first, ANALISES has no layout).
const QStringList &tabelasPacote();
// The tables an empty package is created with (34): the list's tables that
// have a layout, PRESTACOES included, plus OUTRASDOTACAO (created, never filled).
QStringList tabelasCriadasNoPacote();
// The package layout of a table (case-insensitive), nullptr when it has none
// (ANALISES, or a name that is not a package table). INSTITUICOES gives the
// layout of "Instituicoes.DB".
const LayoutTabela *layoutPacote(const QString &tabela);
const LayoutTabela &layoutInstituicoes();
// The same list under the name the rest of the system knows it by.
inline const QStringList &strArquivosNecessarios() { return tabelasPacote(); }

// Whole-database copies: the 56 tables in creation order (INSTITUICOES and
// the other reference and administration tables, PRESTACOES, then the PC
// content tables except ANALISES, FINANCIAMENTOFOMENTO, FINANCIAMENTOCOLABORACAO
// and FINANCIAMENTOACORCOLAB), and each one's layout in such a copy (some
// content tables differ from their package layout); nullptr when not in a copy.
QStringList tabelasCopiaBase();
const LayoutTabela *layoutCopiaBase(const QString &tabela);

// True when the column is a key that no copy between databases carries: the
// receiving database gives the row a new key. IDRAIS only in DADOSRAIS1 and
// IDCONTA only in CONTASAREAS (DADOSRAIS2.IDRAIS and CONTASDEMONSTRATIVOS.IDCONTA
// are copied unchanged).
bool colunaChaveExcluida(const QString &tabela, const QString &coluna);
// The same plus the columns left out only when reading into the main database
// (IDINSTITUICAO of INSTITUICOES, SITUACAO of PRESTACOES, IDPRESTACAO of PLANO* tables, ...).
bool colunaExcluidaNaLeitura(const QString &tabela, const QString &coluna);

// The Paradox field that stores a column in a package table.
pdx::Campo campoParadox(const ColunaPacote &c);
std::vector<pdx::Campo> camposParadox(const LayoutTabela &t);
// True for the column types whose values are texts (Varchar, Char, Memo).
bool ehTexto(TipoColuna t);

}  // namespace kovan::pacote
