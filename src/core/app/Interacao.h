// The user-facing side of core operations: messages, confirmations, the
// progress window and the shared stop flag. The desktop installs an
// implementation with windows (gui/app), kovan-cli one for the terminal; core
// code calls interacao() and never touches a widget.
#pragma once

#include <QString>
#include <QStringList>

namespace kovan {

class Interacao {
public:
    enum class Icone { Informacao, Aviso, Erro, Pergunta };
    virtual ~Interacao() = default;

    // A message box with one OK button.
    virtual void mensagem(const QString &texto, Icone icone = Icone::Informacao,
                          const QString &titulo = QString()) = 0;
    // Confirma(): "Não" (default, Esc) and "Sim"; true only for "Sim".
    virtual bool confirma(const QString &texto) = 0;
    // A question with OK/Cancel; true for OK.
    virtual bool okCancela(const QString &texto) { return confirma(texto); }

    // Progress window (TfAguarde): MostraAguarde, MaximoAguarde, Avanca, FechaAguarde.
    virtual void mostraAguarde() {}
    virtual void maximoAguarde(double maximo) { (void)maximo; }
    virtual void avanca(double passo) { (void)passo; }
    virtual void textoAguarde(const QString &texto) { (void)texto; }
    virtual void fechaAguarde();
    // Lets the interface process pending events (so "Parar" can be pressed).
    virtual void processaEventos() {}
};

// The implementation in force. Until one is installed, a quiet one that writes
// messages to stderr and answers "Não" to every question.
Interacao &interacao();
// Installs an implementation (not owned); nullptr restores the quiet one.
void instalaInteracao(Interacao *impl);

// The shared stop flag: "Parar" sets it, long loops test it between items.
bool paradaSolicitada();
void solicitaParada();
void limpaParada();

}  // namespace kovan
