// Sorting the institution list by a column (see OrdenaInstituicoes.h).
#include "institutions/OrdenaInstituicoes.h"

#include <QRegularExpression>

namespace kovan::gui {

namespace {

bool letraAZ(QChar c) { return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('a') && c <= QLatin1Char('z')); }

QString semParentesesIniciais(QString s)
{
    while (!s.isEmpty() && (s.front() == QLatin1Char('(') || s.front().isSpace()))
        s.remove(0, 1);
    return s;
}

// Three characters ending at position fim (inclusive), as far as the text goes.
QString tresAte(const QString &s, int fim)
{
    const int inicio = std::max(0, fim - 2);
    return s.mid(inicio, fim - inicio + 1);
}

// True when E occurs at pos followed by the end of the text, a blank or a comma.
bool terminaEm(const QString &s, int pos)
{
    return pos >= s.size() || s.at(pos).isSpace() || s.at(pos) == QLatin1Char(',');
}

}  // namespace

QString expressaoOrdem(const QString &sqlOriginal, const QString &campoOriginal)
{
    const QString s = sqlOriginal.toUpper();
    const QString f = campoOriginal.toUpper();
    const int i = int(s.indexOf(QLatin1Char('.') + f));
    if (i >= 0) {
        const int depois = i + 1 + int(f.size());
        if (depois >= s.size() || !letraAZ(s.at(depois)))
            return semParentesesIniciais(tresAte(s, i)) + f;
    }
    const int j = int(s.indexOf(QStringLiteral("AS ") + f));
    if (j >= 0) {
        const QString antes = s.left(j).trimmed();
        return antes.mid(antes.lastIndexOf(QLatin1Char(' '))).trimmed();
    }
    const int k = int(s.indexOf(QStringLiteral(".*")));
    if (k >= 0)
        return semParentesesIniciais(tresAte(s, k)) + f;
    return f;
}

Reordenacao reordena(const QString &sqlOriginal, const QString &expressaoOriginal)
{
    const QString s = sqlOriginal.toUpper();
    const QString e = expressaoOriginal.toUpper();
    const QString ob = QStringLiteral("ORDER BY");
    // Already first in the order (followed by a blank, a comma or the end of the statement).
    for (int p = int(s.indexOf(ob + QLatin1Char(' ') + e)); p >= 0; p = int(s.indexOf(ob + QLatin1Char(' ') + e, p + 1)))
        if (terminaEm(s, p + int(ob.size()) + 1 + int(e.size())))
            return {false, s};
    const int p = int(s.indexOf(ob));
    if (p < 0)
        return {true, s + QStringLiteral(" ORDER BY ") + e};
    const int inicio = p + int(ob.size()) + 1;
    QString novo = s.left(inicio) + e + QStringLiteral(", ") + s.mid(inicio);
    // The same expression further on in the order goes (only the whole expression:
    // ", I.NOME" must not cut ", I.NOMEPC").
    QString resto = novo.mid(p);
    const QString alvo = QStringLiteral(", ") + e;
    for (int q = int(resto.indexOf(alvo, 0, Qt::CaseInsensitive)); q >= 0;) {
        if (terminaEm(resto, q + int(alvo.size()))) {
            resto.remove(q, alvo.size());
            q = int(resto.indexOf(alvo, q, Qt::CaseInsensitive));
        } else {
            q = int(resto.indexOf(alvo, q + 1, Qt::CaseInsensitive));
        }
    }
    return {true, novo.left(p) + resto};
}

}  // namespace kovan::gui
