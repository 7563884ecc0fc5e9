// The CNPJ field and its check digits (see CampoCnpj.h).
#include "workspace/CampoCnpj.h"

#include "app/Interacao.h"

#include <QKeyEvent>

namespace kovan::gui {

// Digits are collected and the separators . / - blanks and '_' are skipped; any other character
// rejects the text. Exactly 14 digits are needed. Each check digit is the weighted sum mod 11,
// giving 0 when the remainder is below 2 and 11 minus the remainder otherwise. For example,
// 112223330001 gives a sum of 102, remainder 3, digit 8. Then 1122233300018 gives 120, remainder
// 10, digit 1, so the result is 11.222.333/0001-81. Any rejection returns an empty string.
QString validaCnpj(const QString &texto)
{
    QString d;
    for (QChar c : texto) {
        if (c.isDigit())
            d += c;
        else if (c != QLatin1Char('.') && c != QLatin1Char('/') && c != QLatin1Char('-') && !c.isSpace() && c != QLatin1Char('_'))
            return QString();
    }
    if (d.size() != 14)
        return QString();
    auto digito = [&](const int *pesos, int n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += d.at(i).digitValue() * pesos[i];
        const int resto = soma % 11;
        return resto < 2 ? 0 : 11 - resto;
    };
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    if (digito(p1, 12) != d.at(12).digitValue() || digito(p2, 13) != d.at(13).digitValue())
        return QString();
    return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4) +
           QLatin1Char('-') + d.mid(12, 2);
}

// A text with no digit or letter counts as blank. This includes one holding only the mask's
// separators and '_' placeholders.
bool cnpjEmBranco(const QString &texto)
{
    for (QChar c : texto)
        if (c.isDigit() || c.isLetter())
            return false;
    return true;
}

// With this mask, unfilled positions show '_', which validaCnpj and cnpjEmBranco both skip.
CampoCnpj::CampoCnpj(QWidget *parent) : QLineEdit(parent)
{
    setInputMask(QStringLiteral("99.999.999/9999-99;_"));
}

QString CampoCnpj::valor() const
{
    if (cnpjEmBranco(text()))
        return QString();
    return validaCnpj(text());
}

// This returns true when the value is accepted or blank, emitting aceito with the formatted number
// or an empty string. A read-only field is always accepted.
bool CampoCnpj::verifica()
{
    if (isReadOnly() || m_verificando)
        return true;
    if (cnpjEmBranco(text())) {
        emit aceito(QString());
        return true;
    }
    const QString v = validaCnpj(text());
    if (!v.isEmpty()) {
        emit aceito(v);
        return true;
    }
    // A wrong number, and also an incomplete one, is refused: a half-typed
    // number is not a blank.
    m_verificando = true;
    interacao().mensagem(QStringLiteral("CNPJ Inválido!"), Interacao::Icone::Erro);
    selectAll();
    setFocus();
    m_verificando = false;
    return false;
}

void CampoCnpj::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // The modified flag is cleared only when the value is accepted. A refused value is checked
    // again at the next focus change.
    if (isModified()) {
        if (verifica())
            setModified(false);
    }
}

void CampoCnpj::keyPressEvent(QKeyEvent *e)
{
    // Return and Enter are handled here and never passed to QLineEdit, so its own handling of
    // those keys does not run.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (verifica())
            setModified(false);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace kovan::gui
