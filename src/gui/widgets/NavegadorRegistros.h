// The record navigator: first, prior, next, last, insert, delete, post and
// cancel buttons over a DataSet; each place shows only the buttons it asks for.
// Database refusals are shown as the platform's error message.
#pragma once

#include "data/dataset/DataSet.h"

#include <QWidget>
#include <functional>
#include <map>

class QToolButton;

namespace kovan::gui {

class NavegadorRegistros : public QWidget {
    Q_OBJECT
public:
    enum Botao { Primeiro = 1, Anterior = 2, Proximo = 4, Ultimo = 8, Inserir = 16, Excluir = 32, Gravar = 64, Cancelar = 128 };
    static constexpr int Todos = 255;
    static constexpr int Movimento = Primeiro | Anterior | Proximo | Ultimo;

    NavegadorRegistros(DataSet *ds, int botoes, QWidget *parent = nullptr);
    ~NavegadorRegistros() override;
    QToolButton *botao(Botao b) const;
    // Runs one button's action (as a click does).
    void aciona(Botao b);
    // Replaces a button's action (e.g. the users window's insert).
    void substitui(Botao b, std::function<void()> acao) { m_substitutos[b] = std::move(acao); }
    void atualizaEstado();

signals:
    void acionado(int botao);

private:
    DataSet *m_ds;
    int m_observador = 0;
    std::map<int, QToolButton *> m_botoes;
    std::map<int, std::function<void()>> m_substitutos;
};

}  // namespace kovan::gui
