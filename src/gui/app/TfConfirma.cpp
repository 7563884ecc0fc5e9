// The shared yes/no question (see TfConfirma.h).
#include "app/TfConfirma.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace kovan {

TfConfirma::TfConfirma(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fConfirma"));
    setWindowTitle(QStringLiteral("Confirmação"));
    Mensagem = new QLabel(this);
    Mensagem->setObjectName(QStringLiteral("Mensagem"));
    Mensagem->setAlignment(Qt::AlignCenter);
    Mensagem->setWordWrap(true);
    Mensagem->setMinimumWidth(300);
    Nao = new QPushButton(QStringLiteral("Não"), this);
    Nao->setObjectName(QStringLiteral("Nao"));
    Sim = new QPushButton(QStringLiteral("Sim"), this);
    Sim->setObjectName(QStringLiteral("Sim"));
    // Enter answers "Não" unless the user moved to "Sim".
    Nao->setDefault(true);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Nao);
    botoes->addWidget(Sim);
    botoes->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Mensagem, 1);
    layout->addLayout(botoes);
    setTabOrder(Nao, Sim);

    connect(Nao, &QPushButton::clicked, this, &QDialog::reject);
    connect(Sim, &QPushButton::clicked, this, &QDialog::accept);
}

void TfConfirma::defineMensagem(const QString &mensagem) { Mensagem->setText(mensagem); }

void TfConfirma::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Focus goes back to "Não" at every showing, because the one dialog is reused between
    // questions.
    Nao->setFocus();
}

namespace {
// Null again if the dialog is destroyed, so fConfirma rebuilds it.
QPointer<TfConfirma> g_confirma;
}

TfConfirma *fConfirma()
{
    if (!g_confirma)
        g_confirma = new TfConfirma;
    return g_confirma;
}

bool Confirma(const QString &mensagem)
{
    TfConfirma *f = fConfirma();
    f->defineMensagem(mensagem);
    // Fits the reused dialog to the new text, which may be shorter or longer than the last one.
    f->adjustSize();
    // Esc and closing the window reject, so only "Sim" yields true.
    return f->exec() == QDialog::Accepted;
}

}  // namespace kovan
