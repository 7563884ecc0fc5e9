// Exporting a dataset as a spreadsheet (.xlsx) or as a ";"-separated text
// file (.csv): the visible fields in display order under their captions, the
// values by field kind, and, in a statement list, the analytic composition of
// a large generic account in red rows below it. What the export window and
// kovan-cli both call; the progress window and "Parar" go through interacao().
#pragma once

#include "output/NomeExportacao.h"

#include <QString>
#include <QStringList>

namespace kovan {

class DataSet;

struct ResultadoExportacao {
    enum class Situacao { Gravado, Interrompido, Falhou };
    Situacao situacao = Situacao::Falhou;
    int gravados = 0;       // records written
    int total = 0;          // records of the dataset
    QString erro;           // what went wrong, in Portuguese (Falhou)
    QStringList avisos;     // written, but with this said once (texts cut to the cell limit)

    bool gravado() const { return situacao != Situacao::Falhou; }
    // "Exportação interrompida: n de m registros"
    QString textoInterrupcao() const;
};

// The longest text a spreadsheet cell holds; longer texts are cut and end in "…".
constexpr int kMaximoCelula = 32767;

// Writes the dataset to arquivo (replacing it only when the whole file was
// written). The dataset's current row is left as it was.
ResultadoExportacao exportaDataSet(const DataSet &ds, const QString &arquivo, FormatoExportacao formato);

}  // namespace kovan
