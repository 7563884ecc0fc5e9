// The document-number field (TDBCheckDocEdit): a masked edit bound to a text
// field of a dataset that shows and checks a CPF or a CNPJ.
#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QSet>
#include <stdexcept>

namespace kovan {
class DataSet;
}

namespace kovan::gui {

class EInvalidCPFCGC : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TDBCheckDocEdit : public QLineEdit {
    Q_OBJECT
public:
    enum TMode { moCPF, moCGC, moAutoDetect };
    enum TOption { opAllowBlankValue, opAllowInvalidExit, opMaskSave, opUseMask };

    explicit TDBCheckDocEdit(QWidget *parent = nullptr);
    ~TDBCheckDocEdit() override;

    TMode Mode = moAutoDetect;
    QSet<TOption> Options = {opAllowBlankValue, opAllowInvalidExit, opMaskSave, opUseMask};
    QChar DefaultBlank = QLatin1Char('_');
    QString InvalidCPFMessage;
    QString InvalidCGCMessage;
    bool ReadOnly = false;

    // DataSource and DataField: the field follows the dataset's current row and state.
    void liga(DataSet *ds, const QString &campo);
    DataSet *dataSet() const { return m_ds; }
    // The edit mask for the mode and options ("" in auto-detect mode).
    QString mascara() const;

    // The check of the number in the field; false when refused (reported unless
    // invalid exits are allowed).
    bool VerificaDocumento();
    // Writing the value back (leaving the field after a change): check, then
    // store. False when refused: the text is selected and the focus kept.
    bool confirmaValor();
    // Shows the stored value.
    void mostraValor();

Q_SIGNALS:
    void OnRightCheck();
    void OnInvalidCheck();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;

private:
    void atualizaLeitura();
    bool iniciaEdicao();

    QPointer<QObject> m_guarda;
    DataSet *m_ds = nullptr;
    QString m_campo;
    int m_observador = 0;
    bool m_alterado = false;
};

}  // namespace kovan::gui
