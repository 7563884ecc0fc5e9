// "Relação de Instituições": the list report of the selected institutions
// (landscape; the standard header with the title, the base year and the
// active query's notes; one line per institution with name, municipality, a
// third column (main area or the tested account's value), telephone and
// e-mail; group headings when the query groups; the date and the page count
// in the footer). Described here, drawn by the report kit.
#pragma once

#include "output/DocumentoRelatorio.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace kovan {
class DataSet;
struct OpcaoConsulta;
namespace db {
class Attachment;
}

struct DadosListagem {
    CabecalhoRelatorio cabecalho; // the state's lines and arms, the title, base year and notes
    QString anoBase;             // "Ano-base: 2008" or empty
    QString obs;
    QString tituloTerceira;      // "Principal área de atuação" or the query's title
    bool terceiraValor = false;  // the third column is the account value
    bool semArea = false;        // the area is left empty
    bool semMunicipio = false;   // the municipality is left empty
    bool agrupa = false;         // group headings on CampoOrdem
    struct Linha {
        QString nome, municipio, terceira, telefone, email, grupo;
    };
    std::vector<Linha> linhas;
};

// What the report shows for a list and its query.
DadosListagem montaListagem(db::Attachment &att, const DataSet &instituicoes, const OpcaoConsulta *consulta, int ano,
                            const QString &tituloConsulta, const QString &idUFEstado);
// The body's table.
TabelaRelatorio tabelaListagem(const DadosListagem &d);
// The whole document, dated today.
DocumentoRelatorio documentoListagem(const DadosListagem &d);

}  // namespace kovan
