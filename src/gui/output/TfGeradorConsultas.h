// "Gerador de Consultas para Pesquisa": the saved statements (table QUERY)
// with their text beside the list, "Executar" (reading only), "Exportar",
// "Limpar", "Fechar", the result grid and its menu (search, paste from the
// clipboard and the case conversions, the writes for administrators only).
#pragma once

#include "data/dataset/DataSet.h"
#include "output/GeradorConsultas.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QMenu;

namespace kovan::gui {

class GradeDados;
class NavegadorRegistros;

class TfGeradorConsultas : public QDialog {
    Q_OBJECT
public:
    TfGeradorConsultas(db::Attachment &att, int nivelUsuario, QWidget *parent = nullptr);
    ~TfGeradorConsultas() override;

    void executar();
    void exportar();
    void limpar();
    void fechar();
    void colar();
    // "MAIÚSCULAS/Minúsculas": todos from the current row down, or the current row only.
    void converte(bool todos);

    DataSet &salvas() { return m_salvas; }
    GeradorConsultas &gerador() { return m_gerador; }
    QPlainTextEdit *memo() const { return m_memo; }
    QLabel *status() const { return m_status; }
    GradeDados *gradeResultado() const { return m_gradeResultado; }
    QMenu *menuResultado() const { return m_menu; }

private:
    void mostraSql();
    void sqlEditado();

    DataSet m_salvas;
    GeradorConsultas m_gerador;
    GradeDados *m_gradeSalvas, *m_gradeResultado;
    NavegadorRegistros *m_navSalvas, *m_navResultado;
    QPlainTextEdit *m_memo;
    QLabel *m_status;
    QMenu *m_menu;
    bool m_mostrando = false;
    int m_observador = 0;
};

}  // namespace kovan::gui
