// The CNPJ field (see CampoCnpj.h).
#include "widgets/CampoCnpj.h"

#include "app/Interacao.h"
#include "workspace/DocumentoFiscal.h"

#include <QKeyEvent>

namespace kovan::gui {

CampoCnpj::CampoCnpj(QWidget *parent) : QLineEdit(parent)
{
    // Digits only, with '_' shown in the empty places.
    setInputMask(QStringLiteral("99.999.999/9999-99;_"));
}

QString CampoCnpj::valor() const
{
    // verifica reads an empty texto from ValidaDocumento as a refusal, so a refused number gives
    // an empty value here, the same as a blank.
    if (DocumentoEmBranco(text()))
        return QString();
    return ValidaDocumento(text(), TipoDocumento::CNPJ).texto;
}

bool CampoCnpj::verifica()
{
    // m_verificando stops re-entry: the message box and setFocus below can move the focus, and the
    // resulting focusOutEvent would otherwise check again and show a second message.
    if (isReadOnly() || m_verificando)
        return true;
    if (DocumentoEmBranco(text())) {
        emit aceito(QString());
        return true;
    }
    const QString v = ValidaDocumento(text(), TipoDocumento::CNPJ).texto;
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
    // Only edited text is checked; when refused, the modified flag stays set, so the next
    // focus-out checks again.
    if (isModified()) {
        if (verifica())
            setModified(false);
    }
}

void CampoCnpj::keyPressEvent(QKeyEvent *e)
{
    // Enter is consumed here and checks the text even when it was not edited.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if (verifica())
            setModified(false);
        return;
    }
    QLineEdit::keyPressEvent(e);
}

}  // namespace kovan::gui
