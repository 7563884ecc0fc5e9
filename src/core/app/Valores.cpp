// Shared value routines (see Valores.h).
#include "app/Valores.h"

#include <QRandomGenerator>
#include <cmath>
#include <limits>

namespace kovan {

// Reads a whole number from text with saturation, formats doubles in fixed notation with the pt_BR
// separators, and draws a short random digit string. The routines keep no state between calls.
// FormataValor works on the padded text FormataNumero returns, so the thousands dots are added
// after the padding.
int AnoDaData(const QDate &data) { return data.year(); }

qint64 ValorInteiro(const QString &texto)
{
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && texto.at(i) == u' ')
        ++i;
    bool negativo = false;
    if (i < n && (texto.at(i) == u'+' || texto.at(i) == u'-')) {
        negativo = texto.at(i) == u'-';
        ++i;
    }
    constexpr qint64 limite = std::numeric_limits<qint64>::max();
    qint64 valor = 0;
    bool saturou = false;
    for (; i < n && texto.at(i) >= u'0' && texto.at(i) <= u'9'; ++i) {
        const int d = texto.at(i).unicode() - u'0';
        // Checks before multiplying that valor*10+d stays within the limit. Once it would not,
        // valor stops growing, the remaining digits are still consumed, and saturou later sets the
        // maximum.
        if (valor > (limite - d) / 10)
            saturou = true;
        else
            valor = valor * 10 + d;
    }
    if (saturou)
        valor = limite;
    // A negative overflow gives minus the maximum, which is one above the lowest qint64.
    return negativo ? -valor : valor;
}

QString FormataNumero(int largura, int decimais, double x)
{
    decimais = qMax(0, decimais);
    QString s = QString::number(x, 'f', decimais);
    if (decimais > 0) {
        const qsizetype ponto = s.lastIndexOf(u'.');
        if (ponto >= 0)
            s[ponto] = kSeparadorDecimal;
    }
    return s.rightJustified(largura, u' ');
}

QString FormataValor(int largura, int decimais, double x)
{
    QString s = FormataNumero(largura, decimais, x);
    qsizetype virgula = decimais > 0 ? s.lastIndexOf(kSeparadorDecimal) : -1;
    if (virgula < 0)
        virgula = s.size();
    // Each insertion leaves the text left of it unchanged, so stepping back by three stays valid.
    // For "  1234567,89" the dots go in at 6 and then 3, giving "  1.234.567,89". The loop stops
    // at index 0 or at a blank or sign, so the result can be longer than largura.
    for (qsizetype ponto = virgula - 3; ponto > 0 && s.at(ponto - 1).isDigit(); ponto -= 3)
        s.insert(ponto, kSeparadorMilhar);
    return s;
}

QString NumeroAleatorio()
{
    const double fracao = QRandomGenerator::global()->generateDouble();
    // Fraction 0.5 gives 500000 and the text "00000". Rounding can give 1000000, so the text has
    // from 0 to 6 characters.
    const qint64 n = qRound64(fracao * 1000000.0);
    return QString::number(n).mid(1, 6);
}

}  // namespace kovan
