// Minimal main window (see JanelaPrincipalProvisoria.h).
#include "app/JanelaPrincipalProvisoria.h"

#include "app/Configuracao.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace kovan {

// The window title and the user and state shown are read from configuracoes once, at construction,
// and are not updated later. The menu action and the button both just close the window.
JanelaPrincipalProvisoria::JanelaPrincipalProvisoria(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("fMain"));
    setWindowTitle(configuracoes().TituloPrincipal);
    auto *sair = new QAction(QStringLiteral("Sair do Kovan"), this);
    sair->setObjectName(QStringLiteral("acSair"));
    connect(sair, &QAction::triggered, this, &QWidget::close);
    menuBar()->addMenu(QStringLiteral("&Arquivo"))->addAction(sair);

    auto *centro = new QWidget(this);
    auto *layout = new QVBoxLayout(centro);
    auto *boasVindas = new QLabel(QStringLiteral("Usuário: %1    Estado: %2")
                                      .arg(configuracoes().Usuario, configuracoes().Estado),
                                  centro);
    SairDoKovan = new QPushButton(QStringLiteral("Sair do Kovan"), centro);
    SairDoKovan->setObjectName(QStringLiteral("SairDoKovan"));
    connect(SairDoKovan, &QPushButton::clicked, this, &QWidget::close);
    // The stretches above and below keep the label and button centred vertically.
    layout->addStretch();
    layout->addWidget(boasVindas, 0, Qt::AlignCenter);
    layout->addWidget(SairDoKovan, 0, Qt::AlignCenter);
    layout->addStretch();
    setCentralWidget(centro);
    // A status bar message with no timeout stays until another one replaces it.
    statusBar()->showMessage(configuracoes().VersaoTexto);
    resize(800, 500);
}

}  // namespace kovan
