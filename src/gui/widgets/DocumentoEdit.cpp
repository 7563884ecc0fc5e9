// Document-number field: mask, dataset binding and the CPF/CNPJ check.
#include "widgets/DocumentoEdit.h"

#include "app/Interacao.h"
#include "data/dataset/DataSet.h"
#include "workspace/DocumentoFiscal.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>

namespace kovan::gui {

TDBCheckDocEdit::TDBCheckDocEdit(QWidget *parent) : QLineEdit(parent)
{
    // Only textEdited (user typing) marks a change, so the setText in mostraValor never triggers a
    // write-back.
    connect(this, &QLineEdit::textEdited, this, [this] { m_alterado = true; });
}

TDBCheckDocEdit::~TDBCheckDocEdit()
{
    // Removes the callback registered in liga; 0 means none was registered.
    if (m_ds && m_observador)
        m_ds->removeObservador(m_observador);
}

QString TDBCheckDocEdit::mascara() const
{
    // moCPF with opUseMask and the default blank gives "999.999.999-99;_"; moCGC gets the CNPJ
    // pattern.
    if (Mode == moAutoDetect || !Options.contains(opUseMask))
        return QString();
    const QString base = Mode == moCPF ? QStringLiteral("999.999.999-99") : QStringLiteral("99.999.999/9999-99");
    return base + QLatin1Char(';') + DefaultBlank;
}

void TDBCheckDocEdit::liga(DataSet *ds, const QString &campo)
{
    // Rebinding first drops the callback on the previous dataset.
    if (m_ds && m_observador)
        m_ds->removeObservador(m_observador);
    m_ds = ds;
    m_campo = campo;
    m_observador = 0;
    setInputMask(mascara());
    if (m_ds) {
        // The QPointer makes the callback a no-op once the widget is gone.
        QPointer<TDBCheckDocEdit> eu(this);
        m_observador = m_ds->adicionaObservador([eu](const DataSet::Notificacao &n) {
            if (!eu)
                return;
            // Other notifications refresh the text only outside edit mode, so a value being typed
            // is not overwritten.
            if (n.evento == DataSet::Evento::EstadoAlterado)
                eu->atualizaLeitura();
            else if (!eu->m_ds->editando())
                eu->mostraValor();
        });
    }
    mostraValor();
    atualizaLeitura();
}

void TDBCheckDocEdit::atualizaLeitura()
{
    // Read-only while the dataset is not being edited, unless typing may start an edit.
    setReadOnly(ReadOnly || !m_ds || !m_ds->ativo() || m_ds->vazio());
    if (m_ds && !m_ds->editando())
        mostraValor();
}

void TDBCheckDocEdit::mostraValor()
{
    const bool ok = m_ds && m_ds->ativo() && !m_ds->vazio() && m_ds->temCampo(m_campo);
    setText(ok ? m_ds->valor(m_campo).toString() : QString());
    // The shown text is the stored one, so it counts as unchanged.
    m_alterado = false;
}

bool TDBCheckDocEdit::iniciaEdicao()
{
    if (ReadOnly || !m_ds || !m_ds->ativo() || m_ds->vazio())
        return false;
    try {
        // A refused edit (the call throws) makes the key press beep instead of typing.
        m_ds->edita();
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

void TDBCheckDocEdit::keyPressEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape) {
        mostraValor();
        selectAll();
        return;
    }
    const bool altera = !e->text().isEmpty() || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete ||
                        e->matches(QKeySequence::Paste) || e->matches(QKeySequence::Cut) ||
                        (e->key() == Qt::Key_Insert && e->modifiers() & Qt::ShiftModifier);
    // With a mask, a printable non-digit is refused before iniciaEdicao, so such a key never puts
    // the dataset into edit mode.
    if (altera && !e->text().isEmpty() && e->text().at(0).isPrint() && !e->text().at(0).isDigit() &&
        !inputMask().isEmpty()) {
        QApplication::beep();  // a character the field does not accept
        return;
    }
    if (altera && !iniciaEdicao()) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

bool TDBCheckDocEdit::VerificaDocumento()
{
    const ModoDocumento modo = Mode == moCPF ? ModoDocumento::CPF : Mode == moCGC ? ModoDocumento::CGC
                                                                                  : ModoDocumento::AutoDetect;
    const VerificacaoDocumento v =
        kovan::VerificaDocumento(text(), modo, Options.contains(opAllowBlankValue), DefaultBlank);
    if (v.aceito) {
        // Auto-detect mode has no mask, so the formatted text from the check replaces what was
        // typed.
        if (Mode == moAutoDetect)
            setText(v.texto);
        Q_EMIT OnRightCheck();
        return true;
    }
    Q_EMIT OnInvalidCheck();
    // Options include opAllowInvalidExit by default, so by default an invalid number is accepted
    // after OnInvalidCheck, with no message and no focus kept.
    if (Options.contains(opAllowInvalidExit))
        return true;
    selectAll();
    setFocus();
    // mensagemCnpj picks the CNPJ message; an empty message means nothing is shown.
    const QString msg = v.mensagemCnpj ? InvalidCGCMessage : InvalidCPFMessage;
    if (!msg.isEmpty())
        interacao().mensagem(msg, Interacao::Icone::Erro);
    return false;
}

bool TDBCheckDocEdit::confirmaValor()
{
    if (!VerificaDocumento()) {
        selectAll();
        QPointer<TDBCheckDocEdit> eu(this);
        // Deferred to the event loop because this runs from focusOutEvent, while the focus is
        // still moving to another widget.
        QTimer::singleShot(0, this, [eu] { if (eu) eu->setFocus(); });
        return false;
    }
    if (m_ds && m_ds->editando()) {
        QString valor = text();
        if (!Options.contains(opMaskSave)) {
            // Without opMaskSave the punctuation is stripped: "123.456.789-09" is stored as
            // "12345678909".
            valor.remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/'));
        }
        // A value made only of blanks is stored as null.
        if (DocumentoEmBranco(valor, DefaultBlank))
            valor.clear();
        try {
            // A failing write is ignored; the change is still cleared below.
            m_ds->setValor(m_campo, valor.isEmpty() ? QVariant() : QVariant(valor));
        } catch (const std::exception &) {
        }
    }
    m_alterado = false;
    return true;
}

void TDBCheckDocEdit::focusOutEvent(QFocusEvent *e)
{
    QLineEdit::focusOutEvent(e);
    // Only user-typed changes are checked and written back.
    if (m_alterado)
        confirmaValor();
}

}  // namespace kovan::gui
