// Etiqueta.ini and the label papers.
#include "output/ConfiguracaoEtiqueta.h"

#include "app/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QSaveFile>
#include <QStringList>
#include <QTextStream>
#include <cmath>

namespace kovan {

namespace {

// The keys in the order the file holds them.
const char *const kChaves[] = {"numColunas",     "numLinhas",     "margeminferior", "margemesquerda",
                               "margemdireita",  "margemsuperior", "espacocolunas",  "tamanhopapel",
                               "alturaetiqueta", "alturapapel",   "largurapapel"};

// A number typed with either decimal mark; false when it is not one.
bool leNumero(QString texto, double *valor)
{
    texto = texto.trimmed();
    if (texto.contains(u',') && texto.contains(u'.'))
        return false;  // thousands separators are never written
    // The comma becomes a point and the C locale parses it, so "33,7" and "33.7" read the same on
    // any workstation; inf and nan are refused.
    texto.replace(u',', u'.');
    bool ok = false;
    const double v = QLocale::c().toDouble(texto, &ok);
    if (!ok || !std::isfinite(v))
        return false;
    *valor = v;
    return true;
}

// Two decimals, then trailing zeros and a bare point are dropped: 33.7 gives "33.70" then "33.7",
// 21 gives "21", and with ',' the result is "33,7". Values are rounded to hundredths.
QString escreveNumero(double v, QChar separador)
{
    QString t = QString::number(v, 'f', 2);
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t.replace(u'.', separador);
}

}  // namespace

const std::vector<PapelEtiqueta> &papeisEtiqueta()
{
    // Built once on the first call; the pointers returned by the lookups point into it and stay
    // valid.
    static const std::vector<PapelEtiqueta> papeis = {
        {QStringLiteral("Letter (8,5 x 11 pol.)"), 215.9, 279.4},
        {QStringLiteral("A4 (210 x 297 mm)"), 210, 297},
        {QStringLiteral("Legal (8,5 x 14 pol.)"), 215.9, 355.6},
        {QStringLiteral("Ofício (216 x 330 mm)"), 216, 330},
        {QStringLiteral("A5 (148 x 210 mm)"), 148, 210},
        {QStringLiteral("Executive (7,25 x 10,5 pol.)"), 184.2, 266.7},
    };
    return papeis;
}

const PapelEtiqueta *papelEtiqueta(const QString &nome)
{
    for (const PapelEtiqueta &p : papeisEtiqueta())
        if (p.nome.compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

const PapelEtiqueta *papelDoTamanho(double largura, double altura)
{
    // Sizes are compared rounded to whole millimetres: 210.4 x 297.3 matches A4. Letter's 215.9
    // rounds to 216 like the width of Ofício, and the heights tell them apart.
    for (const PapelEtiqueta &p : papeisEtiqueta())
        if (std::lround(p.largura) == std::lround(largura) && std::lround(p.altura) == std::lround(altura))
            return &p;
    return nullptr;
}

QString arquivoEtiquetaIni(const QString &pastaInicial)
{
    return QDir(pastaInicial).filePath(QStringLiteral("Etiqueta.ini"));
}

ConfiguracaoEtiqueta leEtiquetaIni(const QString &arquivo)
{
    ConfiguracaoEtiqueta c;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return c;
    QHash<QString, QString> valores;
    const QStringList linhas = fromCp1252(f.readAll()).split(u'\n');  // a CR before it goes with the trimming
    for (const QString &linha : linhas) {
        // Lines without "=" or starting with it are ignored; keys are lower-cased so any case
        // matches, and a key given twice keeps its last value.
        const qsizetype igual = linha.indexOf(u'=');
        if (igual > 0)
            valores.insert(linha.left(igual).trimmed().toLower(), linha.mid(igual + 1).trimmed());
    }
    // Keys are taken in kChaves order whatever the order of lines in the file; the first missing
    // or unreadable one ends the reading, and every key after it keeps its default.
    for (const char *chave : kChaves) {
        const QString nome = QString::fromLatin1(chave);
        const auto it = valores.constFind(nome.toLower());
        if (it == valores.cend())
            break;
        if (nome == QLatin1String("tamanhopapel")) {
            // The paper name is kept as written even when unknown; only a known name sets the
            // sizes, and alturapapel and largurapapel, read later, override them.
            c.tamanhoPapel = *it;
            if (const PapelEtiqueta *p = papelEtiqueta(*it)) {
                c.alturaPapel = p->altura;
                c.larguraPapel = p->largura;
            }
            continue;
        }
        double v = 0;
        if (!leNumero(*it, &v))
            break;
        if (nome == QLatin1String("numColunas") || nome == QLatin1String("numLinhas")) {
            // Counts must be whole: "2,5" stops the reading here.
            if (v != std::floor(v))
                break;
            (nome == QLatin1String("numColunas") ? c.numColunas : c.numLinhas) = int(v);
        } else if (nome == QLatin1String("margeminferior")) {
            c.margemInferior = v;
        } else if (nome == QLatin1String("margemesquerda")) {
            c.margemEsquerda = v;
        } else if (nome == QLatin1String("margemdireita")) {
            c.margemDireita = v;
        } else if (nome == QLatin1String("margemsuperior")) {
            c.margemSuperior = v;
        } else if (nome == QLatin1String("espacocolunas")) {
            c.espacoColunas = v;
        } else if (nome == QLatin1String("alturaetiqueta")) {
            c.alturaEtiqueta = v;
        } else if (nome == QLatin1String("alturapapel")) {
            c.alturaPapel = v;
        } else if (nome == QLatin1String("largurapapel")) {
            c.larguraPapel = v;
        }
    }
    return c;
}

bool gravaEtiquetaIni(const ConfiguracaoEtiqueta &c, const QString &arquivo, QChar separadorDecimal)
{
    // Without a mark given, the first character of the workstation locale's decimal point is used.
    const QChar sep = separadorDecimal.isNull() ? QLocale().decimalPoint().front() : separadorDecimal;
    const auto n = [sep](double v) { return escreveNumero(v, sep); };
    QString texto;
    // Counts go through arg as integers, lengths through escreveNumero; keys are written in the
    // order leEtiquetaIni takes them, so a file written here reads back whole.
    texto += QStringLiteral("numColunas=%1\r\n").arg(c.numColunas);
    texto += QStringLiteral("numLinhas=%1\r\n").arg(c.numLinhas);
    texto += QStringLiteral("margeminferior=") + n(c.margemInferior) + QStringLiteral("\r\n");
    texto += QStringLiteral("margemesquerda=") + n(c.margemEsquerda) + QStringLiteral("\r\n");
    texto += QStringLiteral("margemdireita=") + n(c.margemDireita) + QStringLiteral("\r\n");
    texto += QStringLiteral("margemsuperior=") + n(c.margemSuperior) + QStringLiteral("\r\n");
    texto += QStringLiteral("espacocolunas=") + n(c.espacoColunas) + QStringLiteral("\r\n");
    texto += QStringLiteral("tamanhopapel=") + c.tamanhoPapel + QStringLiteral("\r\n");
    texto += QStringLiteral("alturaetiqueta=") + n(c.alturaEtiqueta) + QStringLiteral("\r\n");
    texto += QStringLiteral("alturapapel=") + n(c.alturaPapel) + QStringLiteral("\r\n");
    texto += QStringLiteral("largurapapel=") + n(c.larguraPapel) + QStringLiteral("\r\n");
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the old file as it was.
    QSaveFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(toCp1252(texto));
    return f.commit();
}

}  // namespace kovan
