// An interaction for tests: records the messages shown and the questions
// asked, and answers each question with the next queued answer (false when
// none is left). Installed as the program's interaction while it lives.
#pragma once

#include "app/Interacao.h"

#include <QStringList>
#include <deque>

namespace kovan::test {

class InteracaoGravada : public Interacao {
public:
    InteracaoGravada() { instalaInteracao(this); }
    ~InteracaoGravada() override { instalaInteracao(nullptr); }
    InteracaoGravada(const InteracaoGravada &) = delete;
    InteracaoGravada &operator=(const InteracaoGravada &) = delete;

    void mensagem(const QString &texto, Icone, const QString &) override { mensagens << texto; }
    bool confirma(const QString &texto) override
    {
        perguntas << texto;
        if (respostas.empty())
            return false;
        const bool r = respostas.front();
        respostas.pop_front();
        return r;
    }

    QStringList mensagens, perguntas;
    std::deque<bool> respostas;
};

}  // namespace kovan::test
