// The page and label settings of the address labels, kept between runs in
// Etiqueta.ini in the home folder (lines key=value, no sections), and the
// papers the labels can be printed on.
#pragma once

#include <QString>
#include <vector>

namespace kovan {

// A paper: its name as the window lists it and its portrait size in mm.
struct PapelEtiqueta {
    QString nome;
    double largura = 0;
    double altura = 0;
};

// The papers offered, Letter first (the default).
const std::vector<PapelEtiqueta> &papeisEtiqueta();
// The paper of that name (case-insensitive); nullptr when unknown.
const PapelEtiqueta *papelEtiqueta(const QString &nome);
// The paper of that size (whole millimetres); nullptr when none matches.
const PapelEtiqueta *papelDoTamanho(double largura, double altura);

// Every print option of the labels window (lengths in millimetres).
struct ConfiguracaoEtiqueta {
    int numColunas = 2;
    int numLinhas = 7;
    double alturaEtiqueta = 33.7;
    double espacoColunas = 5;
    double margemEsquerda = 4;
    double margemSuperior = 21;
    double margemInferior = 21;
    double margemDireita = 4;
    // The paper, Letter unless the file says otherwise; the sizes follow it.
    QString tamanhoPapel = QStringLiteral("Letter (8,5 x 11 pol.)");
    double alturaPapel = 279.4;
    double larguraPapel = 215.9;

    bool operator==(const ConfiguracaoEtiqueta &) const = default;
};

// The file in a home folder.
QString arquivoEtiquetaIni(const QString &pastaInicial);

// Reads the file (Windows-1252). A missing file gives the defaults; keys are read in the
// file's order and a missing key or a value that is not a number stops the
// reading there (the later options keep their defaults). Numbers are read
// with either decimal mark (33,7 or 33.7). Without sizes of its own, the
// paper's sizes come from the named paper.
ConfiguracaoEtiqueta leEtiquetaIni(const QString &arquivo);

// Writes every key in the file's order (Windows-1252, CR LF), numbers with the given decimal mark
// (the workstation's by default). False when the file could not be written.
bool gravaEtiquetaIni(const ConfiguracaoEtiqueta &c, const QString &arquivo, QChar separadorDecimal = QChar());

}  // namespace kovan
