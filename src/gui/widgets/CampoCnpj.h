// The tax-number field of institutions: a masked edit ("99.999.999/9999-99")
// that refuses a number whose check digits are wrong with "CNPJ Inválido!"
// (the check itself is ValidaDocumento, workspace/DocumentoFiscal.h).
#pragma once

#include <QLineEdit>

namespace kovan::gui {

class CampoCnpj : public QLineEdit {
    Q_OBJECT
public:
    explicit CampoCnpj(QWidget *parent = nullptr);
    // Checks the typed text: a blank or a valid number passes (formatted); an
    // invalid one shows the message, keeps the focus and returns false.
    bool verifica();
    // The number to store: formatted, or empty when blank.
    QString valor() const;

signals:
    void aceito(const QString &valor);

protected:
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    bool m_verificando = false;
};

}  // namespace kovan::gui
