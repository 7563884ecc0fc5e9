// Reference substitution of indicator expressions (see Calcula.h).
#include "finance/Calcula.h"

#include "finance/AvaliaExpressao.h"

namespace kovan {

// Characters outside brackets are copied as they are. At a "[", if the next character is an ASCII
// letter, the code starts after the first "." at or after that letter. For example, "[ab.12]"
// gives code "12" and "[3]" gives "3". Neither bracket is copied.
QString SubstituiReferencias(const QString &expressao, const std::function<QString(const QString &)> &substitui)
{
    QString r;
    r.reserve(expressao.size() * 2);
    int i = 0;
    const int n = int(expressao.size());
    while (i < n) {
        if (expressao.at(i) != QLatin1Char('[')) {
            r.append(expressao.at(i++));
            continue;
        }
        int j = i + 1;
        const QChar c = j < n ? expressao.at(j) : QChar();
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z'))) {
            const int ponto = int(expressao.indexOf(QLatin1Char('.'), j));
            // With no "." left, j becomes n, so the code is empty and the rest of the text is
            // consumed.
            j = ponto < 0 ? n : ponto + 1;
        }
        int fecha = int(expressao.indexOf(QLatin1Char(']'), j));
        // An unclosed "[" takes the code up to the end of the text. i then becomes n + 1, which
        // ends the loop.
        if (fecha < 0)
            fecha = n;
        // Whatever substitui returns is appended as it is, so it may hold further brackets or
        // operators.
        r += substitui(expressao.mid(j, fecha - j));
        i = fecha + 1;
    }
    return r;
}

QString CalculaNomes(const QString &expressao, const QHash<QString, QString> &nomesContas)
{
    // An unknown code is left as its own text, without the brackets.
    return SubstituiReferencias(expressao,
                                [&](const QString &codigo) { return nomesContas.value(codigo, codigo); });
}

QString CalculaValores(const QString &expressao, const QHash<QString, QVariant> &contas)
{
    return SubstituiReferencias(expressao, [&](const QString &codigo) {
        // A missing, null or non-numeric value becomes "0", so AvaliaExpressao always finds an
        // operand. NumeroExpressao writes "." as the decimal mark and never "-0".
        if (codigo.isEmpty())
            return QStringLiteral("0");
        const auto it = contas.constFind(codigo);
        if (it == contas.constEnd() || it->isNull())
            return QStringLiteral("0");
        bool ok = false;
        const double v = it->toDouble(&ok);
        return ok ? NumeroExpressao(v) : QStringLiteral("0");
    });
}

QString Calcula(const QString &expressao, int modo, const QHash<QString, QVariant> &contas,
                const QHash<QString, QString> &nomesContas)
{
    // Every mode number below 4 gives values, including 0 and negatives. 4 and above give names.
    return modo >= ModoNome ? CalculaNomes(expressao, nomesContas) : CalculaValores(expressao, contas);
}

}  // namespace kovan
