// Reading the analytic composition of a generic account (see ComposicaoGenerica.h).
#include "finance/ComposicaoGenerica.h"

#include <QLocale>
#include <QRegularExpression>

namespace kovan {

std::optional<double> numeroBrasileiro(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    double x = 0;
    // Digits are required before the comma, so ",5" is rejected and "12," reads as 12. "1.234,56"
    // becomes "1234.56", which reads as 1234.56.
    if (t.contains(QLatin1Char(','))) {
        // Decimal comma; points, when present, separate thousands in groups of three.
        static const QRegularExpression br(QStringLiteral("^[-+]?(\\d{1,3}(\\.\\d{3})+|\\d+),\\d*$"));
        if (!br.match(t).hasMatch())
            return std::nullopt;
        QString c = t;
        c.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        x = c.toDouble(&ok);
    } else {
        // "1.234" and "1.234.567" are thousands (groups of three); any other point is a decimal mark.
        static const QRegularExpression milhares(QStringLiteral("^[-+]?\\d{1,3}(\\.\\d{3})+$"));
        static const QRegularExpression simples(QStringLiteral("^[-+]?(\\d+(\\.\\d*)?|\\.\\d+)$"));
        // "1.234" reads as 1234 and "12.345.678" as 12345678. "1234.5" and "1.2345" fail the
        // thousands pattern and are read by the simple one as decimals.
        if (milhares.match(t).hasMatch()) {
            QString c = t;
            x = c.remove(QLatin1Char('.')).toDouble(&ok);
        } else if (simples.match(t).hasMatch()) {
            x = t.toDouble(&ok);
        }
    }
    // ok stays false when neither pattern matched, as with "abc" or "1e5".
    if (!ok)
        return std::nullopt;
    return x;
}

// Only the first "|" of an item switches to the amount; any later "|" becomes part of the amount
// text. For example, "Aluguel|1.200,00#Luz|300#" gives two items: 1200 and 300.
std::vector<ItemComposicao> itensComposicao(const QString &nota)
{
    std::vector<ItemComposicao> itens;
    QString rotulo, valor;
    bool noValor = false;
    auto emite = [&] {
        ItemComposicao item;
        item.rotulo = rotulo.trimmed();
        item.valorTexto = valor.trimmed();
        item.valor = numeroBrasileiro(item.valorTexto);
        // Blank stretches such as "##" or "# #" produce no item.
        if (!item.rotulo.isEmpty() || !item.valorTexto.isEmpty())
            itens.push_back(item);
        rotulo.clear();
        valor.clear();
        noValor = false;
    };
    for (const QChar c : nota) {
        if (c == QLatin1Char('|') && !noValor)
            noValor = true;
        else if (c == QLatin1Char('#'))
            emite();
        else
            (noValor ? valor : rotulo) += c;
    }
    // Text after the last "#" becomes an item if it had a "|" or a non-blank label. A label alone
    // gets an empty amount, whose valor is empty, so it counts as an error.
    if (noValor || !rotulo.trimmed().isEmpty())
        emite();
    return itens;
}

}  // namespace kovan
