// The progress window held open for a block of work: shown on construction
// (when asked for) and closed when the block ends, also by an exception.
#pragma once

#include "app/Interacao.h"

namespace kovan {

class AguardeAberto {
public:
    AguardeAberto(Interacao &ui, bool mostra) : m_ui(ui), m_mostra(mostra)
    {
        if (m_mostra)
            m_ui.mostraAguarde();
    }
    ~AguardeAberto()
    {
        if (m_mostra)
            m_ui.fechaAguarde();
    }
    AguardeAberto(const AguardeAberto &) = delete;
    AguardeAberto &operator=(const AguardeAberto &) = delete;

private:
    Interacao &m_ui;
    bool m_mostra;
};

}  // namespace kovan
