// The window "Pendências encontradas": the check's result list in a grid
// (errors black, warnings blue) under the header "Erros e avisos" with the
// button "Imprimir". Created on the first run and kept; closing only hides
// it, and it keeps the last run's rows. ExecutarVerificacao runs on the open
// PC in the window's mode: 0 the consistency check, any other value the
// comparison with an older version of the same year, chosen first in
// TfEscolheRetificadora.
#pragma once

#include "verification/Pendencias.h"
#include "verification/Verificacao.h"

#include <QWidget>
#include <functional>
#include <memory>

class QPushButton;
class QTableView;
class QLabel;

namespace kovan {
class DadosTabelas;
}

namespace kovan::gui {

class ModeloPendencias;
class TfEscolheRetificadora;

class TfPendencias : public QWidget {
    Q_OBJECT
public:
    explicit TfPendencias(QWidget *parent = nullptr);
    ~TfPendencias() override;

    int modo = 0;  // 0: consistency check; otherwise comparison of versions

    // Runs the check (or the comparison) on the PC open in dados (re-read
    // first). False, with the window closed, when the list is empty; otherwise
    // true when a row is an "Erro", false when none is. The list is left on
    // its first row. A comparison with no older version to compare with, or
    // whose choice was cancelled, does not run: the window is not shown, the
    // list is kept and ultimoResultado() is Cancelada (with the message to
    // show when there was nothing to compare with).
    bool ExecutarVerificacao(DadosTabelas &dados, const QString &idUFEstado);
    // The version chooser, created on the first comparison (nullptr before).
    TfEscolheRetificadora *escolheRetificadora() const { return m_escolhe.get(); }
    // How the last run ended (interrupted and refused runs say why).
    const verificacao::ResultadoVerificacao &ultimoResultado() const { return m_resultado; }

    verificacao::ListaPendencias &lista() { return m_lista; }
    QTableView *grade() const { return m_grade; }
    QPushButton *Imprimir = nullptr;
    // Prints the list (set by whoever owns the report kit); the button is hidden while unset.
    std::function<void(TfPendencias &)> aoImprimir;
    void defineImpressao(std::function<void(TfPendencias &)> f);

private:
    bool executaComparacao(DadosTabelas &dados);
    // Shows the window for a run that starts now.
    void mostraParaExecucao();
    // After a run: the title, the window closed when the list is empty, the first row.
    bool concluiExecucao();

    std::unique_ptr<TfEscolheRetificadora> m_escolhe;
    verificacao::ListaPendencias m_lista;
    ModeloPendencias *m_modelo;
    QTableView *m_grade;
    QLabel *m_titulo;
    verificacao::ResultadoVerificacao m_resultado;
};

}  // namespace kovan::gui
