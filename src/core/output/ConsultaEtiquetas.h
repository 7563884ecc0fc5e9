// The address list of the labels: the column list of its statement for the
// window's choices (the selection builder adds the joins and conditions), the
// dataset with the export captions, and the title and address text of each
// label, with the municipality and state names looked up by code.
#pragma once

#include "data/Database.h"
#include "queries/MontaSelecao.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace kovan {

class DataSet;
struct OpcaoConsulta;

// The window's choices (indexes of its radio groups).
struct OpcoesEtiquetas {
    int destino = 0;      // 0 "as Instituições", 1 "os integrantes das Instituições"
    int endereco = 0;     // 0 "da Instituição", 1 "residencial"
    int responsavel = 0;  // 0 legal representative, 1 accountant, 2 information, 3 "(nenhum)"
    int primeiro = 0;     // 0 the institution's name first, 1 the person's name first
};

// The enabling rules of the window applied to the choices: for institutions
// not in the legal representative's care the address is the institution's.
OpcoesEtiquetas ajustaOpcoesEtiquetas(OpcoesEtiquetas o);

// "Select distinct", the columns for the choices and "from Instituicoes i ".
QStringList colunasEtiquetas(const OpcoesEtiquetas &o);

// What the selection builder needs to know about the labels.
EtiquetasSelecao selecaoEtiquetas(const OpcoesEtiquetas &o);

// The whole statement: the columns through MontaSelecao for the saved query,
// for one institution (idInstituicao > 0) or all it selects (0).
QString sqlEtiquetas(const OpcoesEtiquetas &o, const OpcaoConsulta &consulta, const ContextoSelecao &contexto,
                     int idInstituicao = 0, const QString &pastaInicial = QString());

// Declares the captions and visibility of the address list's fields (as the
// spreadsheet export shows them).
void defineCamposEtiquetas(DataSet &ds);

// Municipality names by IDMUNICIPIO and state acronyms by IDUF.
struct LocalidadesEtiqueta {
    QHash<QString, QString> municipios;
    QHash<QString, QString> siglas;
    static LocalidadesEtiqueta le(db::Attachment &att);  // throws db::Error
};

// One printed label: names in bold, then the address.
struct Etiqueta {
    QString titulo;
    QString texto;
};

// The label of a row of the address list.
Etiqueta textoEtiqueta(const DataSet &ds, int linha, const OpcoesEtiquetas &o, const LocalidadesEtiqueta &l);

// The labels of every row of an open address list, after (inicio - 1) empty
// ones so that printing starts at that position of the first sheet. Stops
// when a stop is requested; advances the progress window by row.
std::vector<Etiqueta> etiquetasDaLista(const DataSet &ds, const OpcoesEtiquetas &o, const LocalidadesEtiqueta &l,
                                       int inicio);

}  // namespace kovan
