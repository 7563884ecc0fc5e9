// Values as text (see FormatoCampo.h).
#include "data/dataset/FormatoCampo.h"

#include "app/Cp1252.h"

#include <QDateTime>
#include <QLocale>
#include <cmath>

namespace kovan {
namespace {

// Only built-in integer and floating types count as numbers. A QString of digits, a Bool or a Char
// does not, so such values take the text paths of textoValor, valoresIguais and chaveValor.
bool numerico(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

bool inteiro(const QVariant &v) { return numerico(v) && v.typeId() != QMetaType::Double && v.typeId() != QMetaType::Float; }

bool data(const QVariant &v) { return v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate; }

// A plain date becomes that date at midnight, so it prints without a time and equals a QDateTime
// at midnight of the same day.
QDateTime comoDataHora(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

// Digits of a whole number with "." every three digits.
QString agrupaMilhares(const QString &digitos)
{
    // A dot goes before each digit whose remaining count, itself included, is a multiple of three.
    // For "1234567" (n = 7) dots go before i = 1 and i = 4, giving "1.234.567".
    QString r;
    const int n = int(digitos.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            r += QLatin1Char('.');
        r += digitos.at(i);
    }
    return r;
}

}  // namespace

QString textoValor(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    if (inteiro(valor))
        return QString::number(valor.toLongLong());
    if (numerico(valor)) {
        const double d = valor.toDouble();
        // Whole doubles under 1e15 in magnitude print as integers, 3.0 giving "3"; the bound keeps
        // the qint64 conversion in range. Other values get up to 15 significant digits with a
        // decimal comma, 2.5 giving "2,5".
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    }
    if (data(valor)) {
        const QDateTime dt = comoDataHora(valor);
        if (dt.time() == QTime(0, 0))
            return dt.toString(QStringLiteral("dd/MM/yyyy"));
        return dt.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }
    if (valor.typeId() == QMetaType::QByteArray)
        return fromCp1252(valor.toByteArray());
    return valor.toString();
}

QString formataNumero(double valor, const QString &formato)
{
    // Only the text after the first "." counts. Each "0" is a decimal that is always shown, and
    // each "#" is one dropped when it is a trailing zero. Without a ".", the value rounds to a
    // whole number.
    const int ponto = int(formato.indexOf(QLatin1Char('.')));
    int obrigatorias = 0, opcionais = 0;
    if (ponto >= 0) {
        for (int i = ponto + 1; i < formato.size(); ++i) {
            if (formato.at(i) == QLatin1Char('0'))
                ++obrigatorias;
            else if (formato.at(i) == QLatin1Char('#'))
                ++opcionais;
        }
    }
    const bool milhares = formato.contains(QLatin1Char(','));
    const int casas = obrigatorias + opcionais;
    // The sign is set aside so that rounding, trimming and grouping see digits only. For -1234.5
    // with "#,##0.00#", 2 required plus 1 optional decimals give "1234.500"; this is trimmed to
    // "50", grouped to "1.234", and the result is "-1.234,50".
    QString texto = QString::number(std::fabs(valor), 'f', casas);
    QString parteInteira = texto, fracao;
    const int p = int(texto.indexOf(QLatin1Char('.')));
    if (p >= 0) {
        parteInteira = texto.left(p);
        fracao = texto.mid(p + 1);
    }
    while (fracao.size() > obrigatorias && fracao.endsWith(QLatin1Char('0')))
        fracao.chop(1);
    if (milhares)
        parteInteira = agrupaMilhares(parteInteira);
    QString r = parteInteira;
    if (!fracao.isEmpty())
        r += QLatin1Char(',') + fracao;
    // A result made only of zeros and separators, such as -0.001 under "0.00" giving "0,00", gets
    // no minus sign.
    const bool zero = r.count(QLatin1Char('0')) + r.count(QLatin1Char('.')) + r.count(QLatin1Char(',')) == r.size();
    if (valor < 0 && !zero)
        r.prepend(QLatin1Char('-'));
    return r;
}

QString formataData(const QDateTime &valor, const QString &formato)
{
    // The stored formats' tokens to Qt's: "mm" after "hh" or before "ss" means minutes; "nn" always does.
    QString f = formato;
    // "nn" is parked on a placeholder while every "mm", in any case, becomes Qt's month token
    // "MM"; it then turns into Qt's minute token "mm". The self-replacements only lower the case,
    // so "DD/MM/YYYY HH:NN" becomes "dd/MM/yyyy hh:mm".
    f.replace(QStringLiteral("nn"), QStringLiteral("\x01"), Qt::CaseInsensitive);
    f.replace(QStringLiteral("mm"), QStringLiteral("MM"), Qt::CaseInsensitive);
    f.replace(QStringLiteral("yyyy"), QStringLiteral("yyyy"), Qt::CaseInsensitive);
    f.replace(QStringLiteral("dd"), QStringLiteral("dd"), Qt::CaseInsensitive);
    f.replace(QStringLiteral("hh"), QStringLiteral("hh"), Qt::CaseInsensitive);
    f.replace(QStringLiteral("\x01"), QStringLiteral("mm"));
    return valor.toString(f);
}

QString textoExibicao(const QVariant &valor, const Campo &campo)
{
    if (!valor.isValid() || valor.isNull())
        return QString();
    // The format applies only to numeric and date values. Text, bytes, or a field without a format
    // fall back to textoValor.
    if (!campo.formato.isEmpty()) {
        if (numerico(valor))
            return formataNumero(valor.toDouble(), campo.formato);
        if (data(valor))
            return formataData(comoDataHora(valor), campo.formato);
    }
    return textoValor(valor);
}

bool valorVazio(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return true;
    if (valor.typeId() == QMetaType::QString)
        return valor.toString().isEmpty();
    if (valor.typeId() == QMetaType::QByteArray)
        return valor.toByteArray().isEmpty();
    return false;
}

bool valoresIguais(const QVariant &a, const QVariant &b)
{
    const bool nulaA = !a.isValid() || a.isNull(), nulaB = !b.isValid() || b.isNull();
    if (nulaA || nulaB)
        return nulaA == nulaB;
    // If either side is numeric, a text side is read after trimming and turning "," into ".", so
    // 10 equals "10,0". "1.234,5" becomes "1.234.5", fails to parse and compares unequal.
    if (numerico(a) || numerico(b)) {
        bool okA = true, okB = true;
        const double da = numerico(a) ? a.toDouble() : a.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okA);
        const double db = numerico(b) ? b.toDouble() : b.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&okB);
        if (okA && okB)
            return da == db;
        return false;
    }
    if (data(a) && data(b))
        return comoDataHora(a) == comoDataHora(b);
    if (a.typeId() == QMetaType::QByteArray && b.typeId() == QMetaType::QByteArray)
        return a.toByteArray() == b.toByteArray();
    // Anything else, a date against a text included, is compared by textoValor.
    return textoValor(a) == textoValor(b);
}

QString chaveValor(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return QStringLiteral("\x01null");
    if (numerico(valor)) {
        const double d = valor.toDouble();
        // Whole numbers under 1e15 key as digits, so int 10 and double 10.0 both give "10". Other
        // numbers use 17 significant digits, which tell distinct doubles apart.
        if (d == std::floor(d) && std::fabs(d) < 1e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    if (data(valor))
        return comoDataHora(valor).toString(Qt::ISODateWithMs);
    const QString t = textoValor(valor);
    // Texts that read as numbers meet the numbers they spell.
    bool ok = false;
    // Mirrors valoresIguais: the text "10,0" keys as "10" and meets the number 10, while blank
    // text stays text.
    const double d = QString(t).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    if (ok && !t.trimmed().isEmpty())
        return chaveValor(QVariant(d));
    return t;
}

QString aplicaMascara(const QString &mascara, const QString &valor)
{
    if (mascara.isEmpty())
        return valor;
    QString digitos;
    for (QChar c : valor)
        if (c.isDigit())
            digitos += c;
    // Mask "999-99" over "12-345" extracts five digits for five '9's, giving "123-45". Over "1234"
    // the count differs, and "1234" comes back unchanged.
    const int posicoes = int(mascara.count(QLatin1Char('9')));
    if (digitos.size() != posicoes)
        return valor;
    QString r;
    int d = 0;
    for (QChar m : mascara)
        r += m == QLatin1Char('9') ? digitos.at(d++) : m;
    return r;
}

QVariant numeroDigitado(const QString &texto, TipoCampo tipo)
{
    bool ok = false;
    if (tipo == TipoCampo::Inteiro) {
        const qlonglong n = texto.toLongLong(&ok);
        return ok ? QVariant(n) : QVariant();
    }
    // The Brazilian locale reads "1.234,56" as 1234.56; when it fails, QString's C-locale reading
    // is tried. Every tipo other than Inteiro takes this path.
    double x = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto, &ok);
    if (!ok)
        x = texto.toDouble(&ok);
    return ok ? QVariant(x) : QVariant();
}

TipoCampo tipoDoValor(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
        return TipoCampo::Inteiro;
    case QMetaType::Double:
    case QMetaType::Float:
        return TipoCampo::Real;
    case QMetaType::QDateTime:
    case QMetaType::QDate:
        return TipoCampo::Data;
    case QMetaType::QByteArray:
        return TipoCampo::Binario;
    case QMetaType::QString:
        return TipoCampo::Texto;
    default:
        return TipoCampo::Desconhecido;
    }
}

QString textoCodigo(const QVariant &v)
{
    if (v.isNull())
        return QString();
    // Only whole floating values change, 12.0 giving "12". The rest, integers included, go through
    // toString and are trimmed.
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (d == double(qint64(d)))
            return QString::number(qint64(d));
    }
    return v.toString().trimmed();
}

}  // namespace kovan
