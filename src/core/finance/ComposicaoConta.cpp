// Reading the composition of a generic account.
#include "finance/ComposicaoConta.h"

#include <QRegularExpression>

namespace kovan::financas {

bool Composicao::temErro() const
{
    for (const ItemComposicao &i : itens)
        if (!i.valido)
            return true;
    return false;
}

bool leValorComposicao(const QString &texto, double *valor)
{
    QString t = texto.trimmed();
    t.remove(QLatin1Char(' '));
    if (t.startsWith(QLatin1String("R$")))
        t = t.mid(2);
    // Either Brazilian ("1.234,56", "1234,5") or a plain number with "." ("1234.56").
    static const QRegularExpression brasileiro(QStringLiteral("^[-+]?(\\d{1,3}(\\.\\d{3})+|\\d+)(,\\d+)?$"));
    static const QRegularExpression simples(QStringLiteral("^[-+]?\\d*\\.?\\d+$"));
    if (t.contains(QLatin1Char(','))) {
        if (!brasileiro.match(t).hasMatch())
            return false;
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    } else if (brasileiro.match(t).hasMatch() && t.count(QLatin1Char('.')) > 1) {
        t.remove(QLatin1Char('.'));  // "1.234.567": thousands only
    } else if (!simples.match(t).hasMatch()) {
        return false;
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    if (ok && valor)
        *valor = v;
    return ok;
}

Composicao leComposicao(const QString &nota)
{
    Composicao c;
    QString buffer, nome;
    bool temNome = false;
    auto fecha = [&] {
        ItemComposicao i;
        i.conta = nome.trimmed();
        i.textoValor = buffer.trimmed();
        i.valido = leValorComposicao(i.textoValor, &i.total);
        if (!i.valido)
            i.total = 0.0;
        if (!i.conta.isEmpty() || !i.textoValor.isEmpty()) {
            c.itens << i;
            c.total += i.total;
        }
        nome.clear();
        buffer.clear();
        temNome = false;
    };
    for (const QChar ch : nota.trimmed()) {
        if (ch == QLatin1Char('|')) {
            nome = buffer;
            temNome = true;
            buffer.clear();
        } else if (ch == QLatin1Char('#')) {
            fecha();
        } else {
            buffer += ch;
        }
    }
    // The last item, even without its closing "#".
    if (temNome || !buffer.trimmed().isEmpty())
        fecha();
    return c;
}

}  // namespace kovan::financas
