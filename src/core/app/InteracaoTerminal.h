// User interaction for kovan-cli: messages on stderr, confirmations answered
// from a policy the command sets, progress as a bar on a terminal (silent when
// stderr is not a terminal).
#pragma once

#include "app/Interacao.h"

#include <QString>
#include <cstdio>

namespace kovan {

class InteracaoTerminal : public Interacao {
public:
    // How confirmations are answered.
    enum class Resposta { Nao, Sim, Pergunta };

    // saida: where everything is written (stderr by default); barra: draw the
    // progress bar (by default only when saida is a terminal).
    explicit InteracaoTerminal(FILE *saida = stderr);
    void definePolitica(Resposta r) { m_politica = r; }
    Resposta politica() const { return m_politica; }
    void defineBarra(bool barra) { m_barra = barra; }
    // Where answers are read under the Pergunta policy (stdin by default).
    void defineEntrada(FILE *entrada) { m_entrada = entrada; }

    void mensagem(const QString &texto, Icone icone = Icone::Informacao, const QString &titulo = QString()) override;
    bool confirma(const QString &texto) override;

    void mostraAguarde() override;
    void maximoAguarde(double maximo) override;
    void avanca(double passo) override;
    void textoAguarde(const QString &texto) override;
    void fechaAguarde() override;

    double percentual() const { return m_percentual; }

private:
    void desenha();
    void escreve(const QString &texto);

    FILE *m_saida;
    FILE *m_entrada = stdin;
    Resposta m_politica = Resposta::Nao;
    bool m_barra = false;
    bool m_aberta = false;
    double m_maximo = 100;
    double m_percentual = 0;
    QString m_texto;
};

// The process-wide terminal interaction (on stderr) that kovan-cli installs;
// commands set its confirmation policy.
InteracaoTerminal &interacaoTerminal();

}  // namespace kovan
