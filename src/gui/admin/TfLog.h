// The activity log windows ("Log - Registro de alterações"): copies and
// readings (TfLogCopia), deliveries (TfLogEnvios) and changes to institutions
// and PCs (TfLogInstituicao). Each shows its list newest first in a grid with
// a navigator and, under a splitter, the current row's full history.
#pragma once

#include "data/dataset/DataSet.h"

#include <QDialog>
#include <vector>

class QPlainTextEdit;

namespace kovan {
class DadosInstituicoes;
}

namespace kovan::gui {

class GradeDados;

struct ColunaLog {
    const char *campo, *titulo;
    int largura;
};

class TfLog : public QDialog {
    Q_OBJECT
public:
    TfLog(DataSet &lista, const QString &titulo, std::vector<ColunaLog> colunas, bool ajuda, QWidget *parent = nullptr);
    ~TfLog() override;
    GradeDados *grade() const { return m_grade; }
    QPlainTextEdit *historico() const { return m_historico; }
    DataSet &lista() { return m_lista; }

protected:
    void showEvent(QShowEvent *e) override;

private:
    void reabre();
    DataSet &m_lista;
    std::vector<ColunaLog> m_colunas;
    GradeDados *m_grade;
    QPlainTextEdit *m_historico;
    int m_observador = 0;
};

TfLog *criaTfLogCopia(DadosInstituicoes &d, QWidget *parent = nullptr);
TfLog *criaTfLogEnvios(DadosInstituicoes &d, QWidget *parent = nullptr);
TfLog *criaTfLogInstituicao(DadosInstituicoes &d, QWidget *parent = nullptr);

enum class JanelaLog { Copias, Envios, Instituicoes };
// The run's shared log window of that kind over d's lists: the one made at
// start (or on first use), made again when it shows another module's lists.
TfLog *janelaLog(JanelaLog qual, DadosInstituicoes &d, QWidget *parent = nullptr);

}  // namespace kovan::gui
