// The ordered list of data modules and windows the start sequence creates
// after login. Each subsystem registers its module with KOVAN_MODULO_INICIAL
// in its own .cpp file, at its slot in the fixed order.
#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QMainWindow;

namespace kovan {

class TdlgSplash;

// What the modules share while they are created.
struct ContextoInicial {
    TdlgSplash *splash = nullptr;            // the loading screen (login dialog)
    QMainWindow *janelaPrincipal = nullptr;  // set by the TfMain module
    // Set by a module when the program must end as soon as the main loop
    // would start (e.g. an unknown login); creation goes on.
    bool encerrar = false;
    // Set by a module when the program must end at once (e.g. no database);
    // nothing more is created.
    bool interromper = false;
    int codigoSaida = 0;
    // Modules owned for the whole run, destroyed in reverse order of creation.
    std::vector<std::unique_ptr<QObject>> modulos;

    ContextoInicial() = default;
    ContextoInicial(const ContextoInicial &) = delete;
    ContextoInicial &operator=(const ContextoInicial &) = delete;
    ~ContextoInicial();
};

// Creates one module. It may return the object to be owned by the context,
// or nullptr when the module keeps itself (shared windows). Throwing
// std::exception reports a failure.
using FabricaModulo = std::function<std::unique_ptr<QObject>(ContextoInicial &)>;

struct ModuloInicial {
    int ordem;
    QString nome;
    FabricaModulo cria;
    bool ignoraFalha = false;  // a failure is ignored silently
};

// Slots in the order of creation.
namespace ordem {
inline constexpr int Tdados = 100;             // connection and core datasets
inline constexpr int TfMain = 200;             // main window
inline constexpr int TfAguarde = 300;          // progress window
inline constexpr int TDadosPlanos = 400;       // login check and reference tables
inline constexpr int SecaoImoveis = 500;       // real estate section form
inline constexpr int SecaoParecerAuditor = 510;
inline constexpr int DialogoMembro = 520;
inline constexpr int SecaoFluxoCaixa = 530;
inline constexpr int ExportacaoPlanilha = 540;
inline constexpr int TDadosTabelas = 550;      // open-PC content (failure ignored)
inline constexpr int Calculadora = 560;
inline constexpr int ProcuraInstituicao = 570;
inline constexpr int DialogoMembroEstrangeiro = 580;
inline constexpr int NotasTela = 590;
inline constexpr int LogAtividades1 = 600;
inline constexpr int LogAtividades2 = 610;
inline constexpr int LogAtividades3 = 620;
}  // namespace ordem

void registraModuloInicial(ModuloInicial modulo);
// The registered modules in order of creation.
std::vector<ModuloInicial> modulosIniciais();
// Removes the registrations with this name (tests).
void removeModuloInicial(const QString &nome);

struct RegistroModuloInicial {
    explicit RegistroModuloInicial(ModuloInicial m) { registraModuloInicial(std::move(m)); }
};

}  // namespace kovan

#define KOVAN_MODULO_CONCAT2(a, b) a##b
#define KOVAN_MODULO_CONCAT(a, b) KOVAN_MODULO_CONCAT2(a, b)
// KOVAN_MODULO_INICIAL(kovan::ordem::Tdados, QStringLiteral("Tdados"), fabrica [, ignoraFalha])
#define KOVAN_MODULO_INICIAL(...)                                                              \
    static ::kovan::RegistroModuloInicial KOVAN_MODULO_CONCAT(kovanModuloInicial_, __LINE__)( \
        ::kovan::ModuloInicial{__VA_ARGS__})
