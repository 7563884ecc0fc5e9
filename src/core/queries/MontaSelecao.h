// The selection builder: turns the active saved query into the joins,
// conditions and order of the statement that lists institutions. Callers give
// the first lines (column list and "FROM Instituicoes i"); the builder appends
// one line per fragment, in a fixed order.
#pragma once

#include "queries/OpcaoConsulta.h"

#include <QString>
#include <QStringList>

namespace kovan {

// What the builder needs from outside the query.
struct ContextoSelecao {
    QString idUFEstado = QStringLiteral("00");  // the office's state code (IdUFEstado)
    int ano = 0;                                // base year; below 1: each institution's latest PC
    int idComarcaAtual = 0;                     // the district selected in the main window
    int municipiosComarcaAtual = 0;             // how many municipalities that district has
    // The first municipality (in code order) of the current state's district
    // named "CAPITAL"; empty when there is no such district or it has none.
    QString municipioCapital;
};

// The labels window's choices (indexes of its radio groups).
struct EtiquetasSelecao {
    bool ativo = false;   // the call comes from the labels window
    int destino = 0;      // 0 "as Instituições", 1 "os integrantes das Instituições"
    int endereco = 0;     // 0 "da Instituição", 1 "residencial"
    int responsavel = 0;  // 0 legal representative, 1 accountant, 2 information, 3 none
};

// Appends the selection to linhas and returns the list. idInstituicao 0
// applies the query; a positive id selects that institution only. With a home
// folder, the whole statement is also written to its "Selecao.txt" (a failure
// to write is ignored).
QStringList MontaSelecao(QStringList linhas, const OpcaoConsulta &opcao,
                         const ContextoSelecao &contexto, int idInstituicao = 0,
                         const EtiquetasSelecao &etiquetas = {},
                         const QString &pastaInicial = QString());

// Writes statement lines to a text file (Windows-1252, CR LF), replacing it.
// Returns false on failure. Also used for "Instituicoes.txt", the previous
// statement of the institution list.
bool gravaLinhas(const QStringList &linhas, const QString &arquivo);

// Writes the statement to "Selecao.txt" in the given folder. Returns false on
// failure; callers ignore it.
bool gravaSelecao(const QStringList &linhas, const QString &pasta);

// A string literal for SQL dialect 1 between the given quote character, with
// that character doubled inside so that the value cannot end the literal.
QString literalSql(const QString &valor, QChar aspas);

// A bound as the statement writes it: plain decimal notation with "." as the
// decimal separator (1234,5 -> 1234.5).
QString numeroSql(double valor);

}  // namespace kovan
