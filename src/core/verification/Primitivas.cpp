// The terms the consistency rules are stated in (see Primitivas.h).
#include "verification/Primitivas.h"

#include "app/Texto.h"
#include "data/dataset/FormatoCampo.h"

#include <QDate>
#include <QDateTime>
#include <cmath>

namespace kovan::verificacao {

QString textoCampo(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return textoValor(v);
}

int comprimento(const QVariant &v)
{
    return int(Apara(textoCampo(v)).size());
}

bool vazio(const QVariant &v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray().isEmpty();
    return textoCampo(v).isEmpty();
}

bool nulo(const QVariant &v)
{
    return !v.isValid() || v.isNull();
}

qint64 inteiro(const QVariant &v)
{
    if (nulo(v))
        return 0;
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    if (ok)
        return n;
    return qint64(v.toDouble());
}

bool semResposta(const QVariant &v)
{
    return inteiro(v) == 0;
}

bool valorZero(const QVariant &v)
{
    return nulo(v) || v.toDouble() == 0.0;
}

qint64 centavos(double valor)
{
    // nearbyint rounds halves to even in the default rounding mode.
    return qint64(std::nearbyint(valor * 100.0));
}

bool versaoAnterior2016(const QString &versao)
{
    return versao.left(4).compare(QLatin1String("2016")) < 0;
}

std::optional<double> numeroBrasileiro(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    if (t.contains(QLatin1Char(',')))
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    int pontos = 0, digitos = 0;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c == QLatin1Char('.'))
            ++pontos;
        else if (c.isDigit() && c.unicode() < 128)
            ++digitos;
        else if (!((c == QLatin1Char('-') || c == QLatin1Char('+')) && i == 0))
            return std::nullopt;
    }
    if (pontos > 1 || digitos == 0)
        return std::nullopt;
    bool ok = false;
    const double d = t.toDouble(&ok);  // QString::toDouble ignores the locale
    if (!ok || !std::isfinite(d))
        return std::nullopt;
    return d;
}

SomaNota SomaNotas(const QString &nota)
{
    SomaNota r;
    QString buffer;
    for (const QChar c : nota) {
        if (c == QLatin1Char('|')) {
            buffer.clear();
        } else if (c == QLatin1Char('#')) {
            if (!Apara(buffer).isEmpty()) {
                const auto n = numeroBrasileiro(Apara(buffer));
                if (n)
                    r.soma += *n;
                else if (r.invalido.isEmpty())
                    r.invalido = Apara(buffer);
            }
            buffer.clear();
        } else {
            buffer += c;
        }
    }
    return r;
}

}  // namespace kovan::verificacao
