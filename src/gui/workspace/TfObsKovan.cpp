// Screen-note dialog: shows a note and lets the user stop its automatic display.
#include "workspace/TfObsKovan.h"

#include "workspace/DadosTabelas.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kovan::ws {

// Binds the qObs query to the given attachment; its select takes the screen through :Tela, while
// update and delete match the row by :OLD_IDOBSERVACAO.
TfObsKovan::TfObsKovan(db::Attachment &att, QWidget *parent) : QDialog(parent), qObs(QStringLiteral("qObs"), &att), m_att(&att)
{
    setWindowTitle(QStringLiteral("Observações"));
    setFixedSize(520, 380);
    qObs.setSql(QStringLiteral("SELECT * FROM Observacoes WHERE Tela = :Tela"));
    qObs.setSqlAlteracao(QStringLiteral("update Observacoes set Tela = :TELA, Mostrar = :MOSTRAR, Observacao = "
                                        ":OBSERVACAO, Titulo = :TITULO where IdObservacao = :OLD_IDOBSERVACAO"));
    qObs.setSqlInsercao(QStringLiteral("insert into Observacoes (Tela, Mostrar, Observacao, Titulo) values (:TELA, "
                                       ":MOSTRAR, :OBSERVACAO, :TITULO)"));
    qObs.setSqlExclusao(QStringLiteral("delete from Observacoes where IdObservacao = :OLD_IDOBSERVACAO"));

    auto *l = new QVBoxLayout(this);
    dbTitulo = new QLineEdit(this);
    dbObs = new QTextEdit(this);
    dbObs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    cbNaoExibir = new QCheckBox(QStringLiteral("Não exibir esta observação novamente"), this);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    l->addWidget(dbTitulo);
    l->addWidget(dbObs, 1);
    auto *baixo = new QHBoxLayout;
    baixo->addWidget(cbNaoExibir, 1);
    baixo->addWidget(btOk);
    l->addLayout(baixo);
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(cbNaoExibir, &QCheckBox::toggled, this, [this](bool marcado) {
        // m_preenchendo stops the setChecked call in mostraAtual from writing back, and a closed
        // or empty query gets no write; a checked box stores MOSTRAR 0, an unchecked one 1.
        if (m_preenchendo || !qObs.ativo() || qObs.vazio())
            return;
        qObs.setValor(QStringLiteral("MOSTRAR"), marcado ? 0 : 1);
    });
}

void TfObsKovan::abreTela(const QString &tela)
{
    // The query is closed first so the new Tela parameter takes effect on the next open.
    qObs.fecha();
    qObs.setParametro(QStringLiteral("Tela"), tela);
    try {
        // If opening throws, the query stays inactive and mostraAtual below clears every field.
        qObs.abre();
    } catch (const std::exception &) {
        // No notes: the button stays hidden.
    }
    mostraAtual();
}

void TfObsKovan::setTituloSomenteLeitura(bool s)
{
    dbTitulo->setReadOnly(s);
    dbObs->setReadOnly(s);
}

void TfObsKovan::mostraAtual()
{
    // Guards the check box handler while fields are filled from the current row.
    m_preenchendo = true;
    const bool tem = qObs.ativo() && !qObs.vazio();
    dbTitulo->setText(tem ? qObs.valor(QStringLiteral("TITULO")).toString() : QString());
    const QString obs = tem ? qObs.valor(QStringLiteral("OBSERVACAO")).toString() : QString();
    // Text that looks like rich text, or starts with an RTF header, goes through setHtml; anything
    // else is shown as plain text.
    if (Qt::mightBeRichText(obs) || obs.startsWith(QLatin1String("{\\rtf")))
        dbObs->setHtml(obs);
    else
        dbObs->setPlainText(obs);
    // The box is checked only when the row has MOSTRAR equal to 0, the inverse of the handler's
    // mapping.
    cbNaoExibir->setChecked(tem && qObs.valor(QStringLiteral("MOSTRAR")).toInt() == 0);
    m_preenchendo = false;
}

void TfObsKovan::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    btOk->setFocus();
}

void TfObsKovan::done(int r)
{
    // Closing stores a pending change (the check box).
    if (qObs.ativo() && qObs.editando()) {
        try {
            // If the write throws, the edit is cancelled so the dialog still closes.
            qObs.grava();
        } catch (const std::exception &) {
            qObs.cancela();
        }
    }
    QDialog::done(r);
}

namespace {
// One shared dialog; the QPointer becomes null once the dialog is deleted.
QPointer<TfObsKovan> dlg;
}

void descartaObsKovan() { delete dlg.data(); }

TfObsKovan *fObsKovan()
{
    DadosTabelas *d = dadosTabelas();
    if (!d)
        return nullptr;
    // A dialog bound to an older attachment is rebuilt, since its qObs query was built on that
    // attachment.
    if (dlg && dlg->attachment() != &d->attachment()) {
        delete dlg.data();
    }
    if (!dlg)
        dlg = new TfObsKovan(d->attachment());
    return dlg.data();
}

}  // namespace kovan::ws
