// "Colar da área de transferência": the paste window. Its columns are given
// by the caller (name, kind, size, title, width, format); it reads the
// clipboard's tab-separated lines into rows, and "Colar todos" hands back
// every row, or only the selected ones, after a confirmation.
#pragma once

#include "data/dataset/Campo.h"
#include "output/ColagemLinhas.h"

#include <QDialog>
#include <QVariantMap>
#include <vector>

class QTableWidget;
class QPushButton;

namespace kovan::gui {

struct ColunaColar {
    QString nome;
    TipoCampo tipo = TipoCampo::Texto;
    int tamanho = 0;
    QString titulo{};
    int largura = 0;
    QString formato{};
};

class TfColar : public QDialog {
    Q_OBJECT
public:
    explicit TfColar(std::vector<ColunaColar> colunas, QWidget *parent = nullptr);
    // Splits a text into rows (line breaks, pieces between tabs, quoted cells whole, blank lines skipped);
    // pieces beyond the last column are dropped, a piece a column cannot take stays empty.
    void defineTexto(const QString &texto);
    void leAreaTransferencia();
    // "Colar todos": confirms and accepts; false when the user said no.
    bool colarTodos();

    const std::vector<ColunaColar> &colunas() const { return m_colunas; }
    // Each row's values by column name (null when empty).
    const std::vector<QVariantMap> &linhas() const { return m_linhas; }
    // The rows chosen by "Colar todos" (all, or the selected ones).
    const std::vector<QVariantMap> &escolhidas() const { return m_escolhidas; }
    // The same rows as pasted: their line numbers and cells as text, for
    // callers that convert the values themselves and report bad ones.
    const std::vector<LinhaColada> &textosEscolhidos() const { return m_textosEscolhidos; }
    QTableWidget *grade() const { return m_grade; }
    QPushButton *botaoColarTodos() const { return m_colarTodos; }

private:
    std::vector<ColunaColar> m_colunas;
    std::vector<QVariantMap> m_linhas, m_escolhidas;
    std::vector<LinhaColada> m_textos, m_textosEscolhidos;
    QTableWidget *m_grade;
    QPushButton *m_colarTodos, *m_cancelar;
};

}  // namespace kovan::gui
