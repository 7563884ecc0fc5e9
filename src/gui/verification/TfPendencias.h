// The window "Pendências encontradas": the check's result list in a grid
// (errors black, warnings blue) under the header "Erros e avisos" with the
// button "Imprimir". Created on the first run and kept; closing only hides
// it, and it keeps the last run's rows. ExecutarVerificacao runs the check on
// the open PC in the window's mode (0: consistency check).
#pragma once

#include "verification/Pendencias.h"
#include "verification/Verificacao.h"

#include <QWidget>
#include <functional>

class QPushButton;
class QTableView;
class QLabel;

namespace kovan {
class DadosTabelas;
}

namespace kovan::gui {

class ModeloPendencias;

class TfPendencias : public QWidget {
    Q_OBJECT
public:
    explicit TfPendencias(QWidget *parent = nullptr);

    int modo = 0;  // 0: consistency check

    // Runs the check on the PC open in dados (re-read first). False, with the
    // window closed, when the list is empty; otherwise true when a row is an
    // "Erro", false when none is. The list is left on its first row.
    bool ExecutarVerificacao(DadosTabelas &dados, const QString &idUFEstado);
    // How the last run ended (interrupted and refused runs say why).
    const verificacao::ResultadoVerificacao &ultimoResultado() const { return m_resultado; }

    verificacao::ListaPendencias &lista() { return m_lista; }
    QTableView *grade() const { return m_grade; }
    QPushButton *Imprimir = nullptr;
    // Prints the list (set by whoever owns the report kit); the button is hidden while unset.
    std::function<void(TfPendencias &)> aoImprimir;
    void defineImpressao(std::function<void(TfPendencias &)> f);

private:
    verificacao::ListaPendencias m_lista;
    ModeloPendencias *m_modelo;
    QTableView *m_grade;
    QLabel *m_titulo;
    verificacao::ResultadoVerificacao m_resultado;
};

}  // namespace kovan::gui
