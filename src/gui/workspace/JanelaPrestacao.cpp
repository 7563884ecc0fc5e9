// The workspace's two tabs and section area.
#include "workspace/JanelaPrestacao.h"

#include "workspace/NavegacaoIndice.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kovan::ws {

// The tab widget sits on the left of a splitter and FrameSite on the right. The stretch factor
// gives FrameSite any extra width. NavegacaoIndice gets the tree and FrameSite after both exist.
JanelaPrestacao::JanelaPrestacao(DadosTabelas &dados, QWidget *parent) : QWidget(parent), m_dados(dados)
{
    setWindowTitle(QStringLiteral("Prestação de Contas"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto *split = new QSplitter(this);
    Indice = new QTabWidget(split);
    PainelInstituicoes = new QWidget;
    auto *pi = new QVBoxLayout(PainelInstituicoes);
    pi->addWidget(new QLabel(QStringLiteral("Instituições"), PainelInstituicoes));
    pi->addStretch();
    tvIndiceKovan = new QTreeWidget;
    Indice->addTab(PainelInstituicoes, QStringLiteral("Instituições"));
    Indice->addTab(tvIndiceKovan, QStringLiteral("Abrir a prestação"));
    FrameSite = new QWidget(split);
    FrameSite->setObjectName(QStringLiteral("FrameSite"));
    split->addWidget(Indice);
    split->addWidget(FrameSite);
    split->setStretchFactor(1, 1);
    split->setSizes({300, 800});
    l->addWidget(split);
    m_nav = new NavegacaoIndice(tvIndiceKovan, FrameSite, this);
    // The connection is made after the tabs are added. Adding the first tab emits currentChanged,
    // which would otherwise call IndiceChange during construction.
    connect(Indice, &QTabWidget::currentChanged, this, &JanelaPrestacao::IndiceChange);
    resize(1150, 760);
}

void JanelaPrestacao::IndiceChange(int aba)
{
    // Tab 0 shows the institutions. Any other tab opens the PC given by selecao, or a default
    // SelecaoPrestacao when selecao is not set.
    if (aba == 0)
        m_nav->MostraInstituicoes();
    else
        m_nav->AbrePrestacao(m_dados, selecao ? selecao() : SelecaoPrestacao{});
}

}  // namespace kovan::ws
