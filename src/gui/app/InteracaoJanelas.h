// User interaction of the desktop program: message boxes, Confirma and the
// shared progress window. Installed by the program's entry point.
#pragma once

#include "app/Interacao.h"

namespace kovan {

class InteracaoJanelas : public Interacao {
public:
    void mensagem(const QString &texto, Icone icone = Icone::Informacao, const QString &titulo = QString()) override;
    bool confirma(const QString &texto) override;
    bool okCancela(const QString &texto) override;

    void mostraAguarde() override;
    void maximoAguarde(double maximo) override;
    void avanca(double passo) override;
    void textoAguarde(const QString &texto) override;
    void fechaAguarde() override;
    void processaEventos() override;
};

}  // namespace kovan
