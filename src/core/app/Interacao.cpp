// Default (quiet) user interaction and the shared stop flag.
#include "app/Interacao.h"

#include <QTextStream>
#include <atomic>

namespace kovan {
namespace {

// Shared by every Interacao implementation through the free functions below, so the flag does not
// depend on which implementation is installed.
std::atomic_bool g_parar{false};

class InteracaoSilenciosa final : public Interacao {
public:
    void mensagem(const QString &texto, Icone, const QString &titulo) override
    {
        QTextStream err(stderr);
        if (!titulo.isEmpty())
            err << titulo << ": ";
        err << texto << "\n";
    }
    bool confirma(const QString &) override { return false; }
};

InteracaoSilenciosa g_silenciosa;
Interacao *g_atual = &g_silenciosa;

}  // namespace

// Closing the progress window clears the flag, so a "Parar" pressed during one operation does not
// stop the next.
void Interacao::fechaAguarde() { limpaParada(); }

Interacao &interacao() { return *g_atual; }
// The pointer is not owned and must outlive its use; nullptr falls back to the quiet
// implementation.
void instalaInteracao(Interacao *impl) { g_atual = impl ? impl : &g_silenciosa; }

bool paradaSolicitada() { return g_parar.load(); }
void solicitaParada() { g_parar.store(true); }
void limpaParada() { g_parar.store(false); }

}  // namespace kovan
