// The base year of the selection (tSelecao): one integer, read from the
// configuration key Exercicio at start, edited in the main window and written
// back to Exercicio when saved. The configuration file itself belongs to the
// application layer; this class reaches it through a callback.
#pragma once

#include "queries/OpcaoConsulta.h"

#include <functional>
#include <optional>

namespace kovan {

class AnoBase {
public:
    // Writes Exercicio and saves the configuration file.
    using GravaExercicio = std::function<void(int ano)>;

    AnoBase(int exercicio, GravaExercicio grava);

    int ano() const { return m_ano; }           // the saved year
    bool temAno() const { return m_ano >= 1; }  // below 1: each institution's latest PC
    bool emEdicao() const { return m_edicao.has_value(); }
    int valorEditado() const { return m_edicao.value_or(m_ano); }

    void edita(int ano);   // the year field changed; held until saved
    void cancela();        // drops the edited value
    void grava();          // saves the edited value and writes Exercicio
    // Saves the year when it is being edited (before a selection is applied).
    void gravaSeEditando();

private:
    int m_ano;
    std::optional<int> m_edicao;
    GravaExercicio m_grava;
};

// Which parts of the year box the main window shows for the active query:
// the group " Ano-base " when the query tests a situation, its panel when the
// group shows or the query is not query 1.
struct VisibilidadeAnoBase {
    bool grupo = false;
    bool painel = false;
};
VisibilidadeAnoBase visibilidadeAnoBase(const OpcaoConsulta &opcao);

}  // namespace kovan
