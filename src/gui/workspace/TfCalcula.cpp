// Calculator window over the indicator expression evaluator.
#include "workspace/TfCalcula.h"

#include "app/Interacao.h"
#include "finance/AvaliaExpressao.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <stdexcept>

namespace kovan::ws {

// Builds a non-modal calculator dialog centred on the primary screen. Its Calcula button evaluates
// the expression box and writes the formatted number into the read-only result box. fCalcula hands
// out one parentless window and makes a new one if it was destroyed.
TfCalcula::TfCalcula(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Calculadora"));
    setModal(false);
    auto *f = new QFormLayout(this);
    Expressao = new QLineEdit(this);
    Resultado = new QLineEdit(this);
    Resultado->setReadOnly(true);
    f->addRow(QStringLiteral("Expressão:"), Expressao);
    f->addRow(QStringLiteral("Resultado:"), Resultado);
    btCalcula = new QPushButton(QStringLiteral("&Calcula"), this);
    btFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    btCalcula->setDefault(true);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btCalcula);
    b->addWidget(btFechar);
    f->addRow(b);
    connect(btCalcula, &QPushButton::clicked, this, &TfCalcula::CalculaClick);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(420, 120);
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TfCalcula::CalculaClick()
{
    try {
        // An expression that cannot be evaluated throws; the handler clears the result and shows
        // the message as an error.
        Resultado->setText(NumeroExpressao(AvaliaExpressao(Expressao->text())));
    } catch (const std::exception &e) {
        Resultado->clear();
        interacao().mensagem(QString::fromUtf8(e.what()), Interacao::Icone::Erro);
    }
    // Focus returns to the expression box after success and failure alike.
    Expressao->setFocus();
}

TfCalcula *fCalcula()
{
    // QPointer becomes null once the window is deleted, so the next call builds a new one.
    static QPointer<TfCalcula> w;
    if (!w)
        w = new TfCalcula;
    return w.data();
}

}  // namespace kovan::ws
