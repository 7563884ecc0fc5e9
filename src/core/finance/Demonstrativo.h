// The statement engine: the rows of one statement section for a PC, measured
// against the same institution's PCs of the preceding years (vertical analysis
// against each statement's level-1 rows, horizontal analysis as an index on the
// oldest year shown or as year-on-year differences), the indented names, the
// captions and visibility of the columns, and the dataset the statement grid,
// its printout, its export and the command line all read.
#pragma once

#include "finance/SecoesDemonstrativos.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace kovan {
class DataSet;
struct SelecaoPrestacao;
namespace db {
class Attachment;
}
}  // namespace kovan

namespace kovan::financas {

// One account row of a statement as read from the database.
struct ContaLida {
    QString idConta;
    QString nomeConta;
    QString sequencia;
    QString nota;           // NOTAEXPLICATIVA: the composition of a generic account
    std::optional<int> nivel;  // MULTIPLICADOR; empty when the chart has none
    QVariant valor;         // VALOR (null when the PC has no value)
    QVariant valorAnterior; // VALORANTERIOR as declared in the same PC
    QVariant perc;          // PERC as delivered
};
using Extrato = std::vector<ContaLida>;

// The PCs the statement of a PC is compared with, chosen from the institution's
// PC list (year descending, then version order descending). id 0: not loaded.
struct AnosAnteriores {
    int id1 = 0, ano1 = 0;  // the preceding year (Y - 1 exactly)
    int id2 = 0, ano2 = 0;  // the year before the first older PC found
};
AnosAnteriores escolheAnteriores(const SelecaoPrestacao &sel);

// A row as shown: the read values plus the computed ones (null: empty cell).
struct LinhaDemonstrativo {
    ContaLida conta;
    QString nome;  // the account name after the level's indent
    QVariant av, avAnterior, avAnterior2;
    QVariant valorAnoAnterior, valorAnoAnterior2;
    QVariant ah, ahAnterior, ahAnterior2;
};

// One column of the statement grid, in display order.
struct ColunaDemonstrativo {
    QString campo;    // field name: "IDCONTA", "VALOR", "AH", ...
    QString titulo;
    QString formato;  // display format ("0.00,", "0.0,", "0.,", "0.00"), empty for text
    bool visivel = false;
};

struct Demonstrativo {
    int modo = ModoCompleto;
    int ano = 0;
    AnosAnteriores anteriores;       // the PCs actually loaded (id 0 when not)
    std::vector<LinhaDemonstrativo> linhas;
    std::vector<ColunaDemonstrativo> colunas;
    const ColunaDemonstrativo *coluna(const QString &campo) const;
    bool visivel(const QString &campo) const;
    // Names of the visible columns other than SEQUENCIA, in display order.
    QStringList camposVisiveis() const;
};

// The indent of a level: 1 one blank, 2 three, 3 five, 4, 5 and none seven; other levels none.
QString recuoNivel(std::optional<int> nivel);

// Vertical analysis of one statement, row by row (null: no percentage).
std::vector<QVariant> analiseVertical(const Extrato &extrato);

// Computes a statement from the rows read. anterior1/anterior2 are null when
// that year was not loaded. ano1/ano2 are the years of the loaded statements.
Demonstrativo calculaDemonstrativo(const SecaoDemonstrativo &secao, int ano, const Extrato &atual,
                                   const Extrato *anterior1, int ano1, const Extrato *anterior2, int ano2);

// Reads the rows of a statement query for a PC. Throws db::Error.
Extrato leExtrato(db::Attachment &att, const QString &sql, int idPrestacao);

// The statement of the open PC for a section: its rows, those of the preceding
// years chosen from the PC's own list, the analysis. Errors reading a
// preceding year leave that year out; an error reading the PC's own rows is thrown.
Demonstrativo abreDemonstrativo(db::Attachment &att, const SecaoDemonstrativo &secao, const SelecaoPrestacao &sel);
// As abreDemonstrativo, over other ranges of the same section (the volunteering pages).
Demonstrativo abreDemonstrativo(db::Attachment &att, const SecaoDemonstrativo &secao, const SelecaoPrestacao &sel,
                                const QList<FaixaContas> &faixas);

// The same over rows of another source (the indicators compared across years):
// le gives the rows of a PC; the PCs and the analysis are the statements'.
using LeitorExtrato = std::function<Extrato(int idPrestacao)>;
Demonstrativo abreDemonstrativo(const SecaoDemonstrativo &secao, const SelecaoPrestacao &sel, const LeitorExtrato &le);

// The value of one of the statement's columns in a row (IDCONTA, NOME, VALOR,
// AV, VALORANOANTERIOR, AVANTERIOR, VALORANOANTERIOR2, AVANTERIOR2, AH,
// AHANTERIOR, AHANTERIOR2, PERC); invalid for any other name.
QVariant valorColuna(const LinhaDemonstrativo &l, const QString &campo);

// Fills an in-memory dataset with the statement: the columns in display order
// with their captions, formats and visibility, then the hidden stored ones
// (NOMECONTA, MULTIPLICADOR, NOTAEXPLICATIVA, VALORANTERIOR, PERC when hidden).
void preencheDataSet(const Demonstrativo &d, DataSet &ds);

}  // namespace kovan::financas
