// Evaluator of numeric indicator expressions. Every step rewrites the text:
// the part it evaluated is replaced by its value written with up to 15
// significant digits, and the text is scanned again.
#include "finance/AvaliaExpressao.h"

#include <QLocale>
#include <cmath>
#include <stdexcept>

namespace kovan {

namespace {

bool ehDigito(QChar c) { return c.isDigit() || c == QLatin1Char('.'); }
bool ehExpoente(QChar c) { return c == QLatin1Char('E') || c == QLatin1Char('e'); }
bool ehOperador(QChar c)
{
    return c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('*') || c == QLatin1Char('/') ||
           c == QLatin1Char('^') || c == QLatin1Char('(');
}

double paraNumero(const QString &s)
{
    bool ok = false;
    const double v = QLocale::c().toDouble(s, &ok);
    return ok ? v : 0.0;
}

// The number that ends just before position fim: its first position (a sign
// belongs to it when it stands at the start or right after an operator).
int inicioNumeroAntes(const QString &t, int fim)
{
    int i = fim;
    while (i > 0) {
        const QChar c = t.at(i - 1);
        if (ehDigito(c) || ehExpoente(c)) {
            --i;
        } else if ((c == QLatin1Char('+') || c == QLatin1Char('-')) && i >= 2 && ehExpoente(t.at(i - 2)) &&
                   i >= 3 && ehDigito(t.at(i - 3))) {
            i -= 2;  // the signed exponent of "1.5e-05"
        } else {
            break;
        }
    }
    if (i > 0 && (t.at(i - 1) == QLatin1Char('-') || t.at(i - 1) == QLatin1Char('+')) &&
        (i == 1 || ehOperador(t.at(i - 2))))
        --i;
    return i;
}

// The number that begins at position inicio (with its sign): its end (one past).
int fimNumeroDepois(const QString &t, int inicio)
{
    int i = inicio;
    while (i < t.size() && (t.at(i) == QLatin1Char('-') || t.at(i) == QLatin1Char('+')))
        ++i;
    while (i < t.size()) {
        const QChar c = t.at(i);
        if (ehDigito(c)) {
            ++i;
        } else if (ehExpoente(c) && i > inicio && i + 1 < t.size() &&
                   (t.at(i + 1).isDigit() ||
                    ((t.at(i + 1) == QLatin1Char('-') || t.at(i + 1) == QLatin1Char('+')) && i + 2 < t.size() &&
                     t.at(i + 2).isDigit()))) {
            i += 2;
        } else {
            break;
        }
    }
    return i;
}

// A signed number made of a run of signs and a magnitude ("--5" is 5).
double numeroComSinais(const QString &s)
{
    int i = 0;
    bool negativo = false;
    while (i < s.size() && (s.at(i) == QLatin1Char('-') || s.at(i) == QLatin1Char('+'))) {
        if (s.at(i) == QLatin1Char('-'))
            negativo = !negativo;
        ++i;
    }
    const double v = paraNumero(s.mid(i));
    return negativo ? -v : v;
}

// Replaces the operator at pos and its two operands by the value calc gives.
template <typename F>
void reduzBinario(QString &t, int pos, F calc)
{
    const int ini = inicioNumeroAntes(t, pos);
    const int fim = fimNumeroDepois(t, pos + 1);
    const double a = numeroComSinais(t.mid(ini, pos - ini));
    const double b = numeroComSinais(t.mid(pos + 1, fim - pos - 1));
    t.replace(ini, fim - ini, NumeroExpressao(calc(a, b)));
}

// Sums and differences, left to right; signs in front of numbers are theirs.
double somas(const QString &t)
{
    int i = 0;
    double total = 0;
    bool primeiro = true;
    while (i < t.size()) {
        QChar op = QLatin1Char('+');
        if (!primeiro) {
            op = t.at(i);
            ++i;
        }
        const int fim = fimNumeroDepois(t, i);
        const double v = numeroComSinais(t.mid(i, fim - i));
        if (fim == i && !primeiro && i < t.size() && op != QLatin1Char('+') && op != QLatin1Char('-'))
            ++i;  // a stray character: skip it
        total = primeiro ? v : (op == QLatin1Char('-') ? total - v : total + v);
        primeiro = false;
        if (fim > i)
            i = fim;
    }
    return total;
}

double avalia(QString t)
{
    if (t.isEmpty() || t.count(QLatin1Char('(')) != t.count(QLatin1Char(')')))
        return 0;

    // Parentheses, the first one and the one that closes it.
    for (int abre = t.indexOf(QLatin1Char('(')); abre >= 0; abre = t.indexOf(QLatin1Char('('))) {
        int nivel = 0, fecha = -1;
        for (int i = abre; i < t.size(); ++i) {
            if (t.at(i) == QLatin1Char('('))
                ++nivel;
            else if (t.at(i) == QLatin1Char(')') && --nivel == 0) {
                fecha = i;
                break;
            }
        }
        if (fecha < 0)
            return 0;
        t.replace(abre, fecha - abre + 1, NumeroExpressao(avalia(t.mid(abre + 1, fecha - abre - 1))));
    }

    // Powers, the first one each time.
    for (int p = t.indexOf(QLatin1Char('^')); p >= 0; p = t.indexOf(QLatin1Char('^'))) {
        reduzBinario(t, p, [](double base, double expoente) {
            if (base <= 0)
                throw std::domain_error("potência de base nula ou negativa");
            return std::exp(std::log(base) * expoente);
        });
    }

    // Products and quotients, the leftmost each time.
    for (;;) {
        int p = -1;
        for (int i = 0; i < t.size(); ++i) {
            if (t.at(i) == QLatin1Char('*') || t.at(i) == QLatin1Char('/')) {
                p = i;
                break;
            }
        }
        if (p < 0)
            break;
        if (t.at(p) == QLatin1Char('*'))
            reduzBinario(t, p, [](double a, double b) { return a * b; });
        else
            reduzBinario(t, p, [](double a, double b) { return std::fabs(b) <= 0.001 ? 0.0 : a / b; });
    }
    return somas(t);
}

}  // namespace

QString NumeroExpressao(double valor)
{
    if (valor == 0)
        return QStringLiteral("0");  // never "-0"
    return QString::number(valor, 'g', 15);
}

double AvaliaExpressao(const QString &texto)
{
    QString t;
    t.reserve(texto.size());
    for (QChar c : texto) {
        if (c.isSpace())
            continue;  // expressions are stored without blanks; typed ones may carry some
        t.append(c == QLatin1Char(',') ? QLatin1Char('.') : c);
    }
    return avalia(t);
}

}  // namespace kovan
