// Printed texts of the RAIS report (see TextosRais.h).
#include "workspace/rais/TextosRais.h"

#include "data/dataset/FormatoCampo.h"

#include <QStringList>
#include <initializer_list>
#include <utility>

namespace kovan::rais {

namespace {

// The value as text (whole numbers without decimals).
QString texto(const QVariant &v)
{
    // Null or invalid values print as empty, which is why an empty CNPJ or code prints nothing.
    if (v.isNull() || !v.isValid())
        return QString();
    // Only a Double holding a whole number loses its decimals: 3.0 prints "3", while 3.5 and
    // non-double types go through toString unchanged.
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
    }
    return v.toString();
}

// Pieces of the given lengths, each followed by its separator while text remains.
QString mascara(const QVariant &valor, std::initializer_list<std::pair<int, QChar>> partes)
{
    const QString t = texto(valor);
    QString r;
    int pos = 0;
    // Each pair is (length, separator), taken in order. For "12345678901234" the CNPJ mask gives
    // "12.345.678/9012-34".
    for (const auto &[tamanho, separador] : partes) {
        // A text shorter than the mask stops here. "12345" in the CNPJ mask gives "12.345", with
        // no separator after the last piece.
        if (pos >= t.size())
            break;
        r += t.mid(pos, tamanho);
        pos += tamanho;
        // A separator is written only when more text follows, and a null QChar means "no
        // separator". This prevents a trailing mark after the final piece.
        if (pos < t.size() && !separador.isNull())
            r += separador;
    }
    // Characters beyond the mask's total length are appended as they are, without separators.
    if (pos < t.size())
        r += t.mid(pos);
    return r;
}

QString codigo(const QVariant &valor, std::initializer_list<const char *> textos)
{
    const QString t = texto(valor).trimmed();
    bool ok = false;
    const int k = t.toInt(&ok);
    // Only a single character that parses to an index inside the list is translated. "2" for sex
    // gives "Feminino", while "02", "-1" or "9" print unchanged through texto.
    if (!ok || k < 0 || k >= int(textos.size()) || t.size() != 1)
        return texto(valor);
    return QString::fromUtf8(*(textos.begin() + k));
}

}  // namespace

QString textoCnpj(const QVariant &v)
{
    return mascara(v, {{2, QLatin1Char('.')}, {3, QLatin1Char('.')}, {3, QLatin1Char('/')}, {4, QLatin1Char('-')}, {2, QChar()}});
}

QString textoPisPasep(const QVariant &v)
{
    return mascara(v, {{3, QLatin1Char('.')}, {5, QLatin1Char('.')}, {2, QLatin1Char('.')}, {1, QChar()}});
}

QString textoCpf(const QVariant &v)
{
    return mascara(v, {{3, QLatin1Char('.')}, {3, QLatin1Char('.')}, {3, QLatin1Char('-')}, {2, QChar()}});
}

QString textoSexo(const QVariant &v) { return codigo(v, {"Não informado", "Masculino", "Feminino"}); }

QString textoTSContr(const QVariant &v)
{
    return codigo(v, {"", "Mensal", "Quinzenal", "Semanal", "Diário", "Horário", "Tarefa", "Outros"});
}

QString textoGrauInstrucao(const QVariant &v)
{
    return codigo(v, {"Não informado", "Analfabeto", "Até a 4ª série incompleta", "Com a 4ª série completa",
                      "Da 5ª à 8ª série incompleta", "Fundamental completo", "Ensino médio incompleto",
                      "Ensino médio completo", "Superior incompleto", "Superior completo"});
}

QString textoCampoRais(const QString &campo, const QVariant &valor)
{
    // The field name is compared in upper case, so "cpf" and "CPF" pick the same mask. Any name
    // not listed falls back to textoValor.
    const QString c = campo.toUpper();
    if (c == QLatin1String("CNPJ"))
        return textoCnpj(valor);
    if (c == QLatin1String("PISPASEP"))
        return textoPisPasep(valor);
    if (c == QLatin1String("CPF"))
        return textoCpf(valor);
    if (c == QLatin1String("SEXO"))
        return textoSexo(valor);
    if (c == QLatin1String("TSCONTR"))
        return textoTSContr(valor);
    if (c == QLatin1String("GRAUINSTRUCAO"))
        return textoGrauInstrucao(valor);
    return textoValor(valor);
}

}  // namespace kovan::rais
