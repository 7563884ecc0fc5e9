// "Relação de Instituições": the list report of the selected institutions
// (landscape; header with the state's arms and texts, title, base year and
// the active query's notes; one line per institution with name, municipality,
// a third column (main area or the tested account's value), telephone and
// e-mail; group headers when the query groups; footer with the date and the
// page count), previewed, printed or written to PDF.
#pragma once

#include <QString>
#include <QStringList>

class QPrinter;
class QWidget;

namespace kovan {
class DataSet;
struct OpcaoConsulta;
namespace db {
class Attachment;
}
}  // namespace kovan

namespace kovan::gui {

struct DadosListagem {
    QStringList cabecalho;       // NOMEMP, NOMEPGJ, NOMEPF
    QByteArray brasao;           // coat of arms picture
    QString anoBase;             // "Ano-base: 2008" or empty
    QString obs;
    QString tituloTerceira;      // "Principal área de atuação" or the query's title
    bool terceiraValor = false;  // the third column is the account value
    bool semArea = false;        // the area is left empty
    bool semMunicipio = false;   // the municipality is left empty
    bool agrupa = false;         // group headers on CampoOrdem
    struct Linha {
        QString nome, municipio, terceira, telefone, email, grupo;
    };
    std::vector<Linha> linhas;
};

// What the report shows for a list and its query.
DadosListagem montaListagem(db::Attachment &att, const DataSet &instituicoes, const OpcaoConsulta *consulta, int ano,
                            const QString &tituloConsulta, const QString &idUFEstado);
// The report as HTML (body only; the footer is drawn on each page).
QString htmlListagem(const DadosListagem &d);
// Lays the report out on a printer (or PDF writer). Returns the page count.
int imprimeListagem(const DadosListagem &d, QPrinter &printer);
// Writes the report to a PDF file.
bool listagemPdf(const DadosListagem &d, const QString &arquivo, int *paginas = nullptr);
// The print preview window.
void visualizaListagem(const DadosListagem &d, QWidget *parent);

}  // namespace kovan::gui
