// A window with the two tabs of the workspace ("Instituições" and "Abrir a
// prestação") beside the section area: the PC index and its navigation on
// their own, for the main window to embed and for tests.
#pragma once

#include "workspace/DadosTabelas.h"

#include <QWidget>
#include <functional>

class QTabWidget;
class QTreeWidget;

namespace kovan::ws {

class NavegacaoIndice;

class JanelaPrestacao : public QWidget {
    Q_OBJECT
public:
    explicit JanelaPrestacao(DadosTabelas &dados, QWidget *parent = nullptr);

    // The PC the tab "Abrir a prestação" opens (the selected rows of the PC list).
    std::function<SelecaoPrestacao()> selecao;

    QTabWidget *Indice;
    QWidget *PainelInstituicoes;
    QTreeWidget *tvIndiceKovan;
    QWidget *FrameSite;
    NavegacaoIndice *navegacao() const { return m_nav; }

private:
    void IndiceChange(int aba);

    DadosTabelas &m_dados;
    NavegacaoIndice *m_nav;
};

}  // namespace kovan::ws
