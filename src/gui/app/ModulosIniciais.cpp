// Registry of the modules created at start (see ModulosIniciais.h).
#include "app/ModulosIniciais.h"

#include <QMainWindow>
#include <algorithm>

namespace kovan {
namespace {

// A function-local static is built on first use, so KOVAN_MODULO_INICIAL registrations made by
// static initializers in other .cpp files find the vector ready whatever order those files are
// initialized in.
std::vector<ModuloInicial> &registro()
{
    static std::vector<ModuloInicial> r;
    return r;
}

}  // namespace

ContextoInicial::~ContextoInicial()
{
    // Popping from the back destroys the modules last-created first, so a module is gone before
    // anything created ahead of it.
    while (!modulos.empty())
        modulos.pop_back();
}

void registraModuloInicial(ModuloInicial modulo)
{
    registro().push_back(std::move(modulo));
}

std::vector<ModuloInicial> modulosIniciais()
{
    // Sorts a copy, so the registry keeps its registration order.
    std::vector<ModuloInicial> r = registro();
    // stable_sort keeps registration order among modules that share an ordem value.
    std::stable_sort(r.begin(), r.end(), [](const ModuloInicial &a, const ModuloInicial &b) { return a.ordem < b.ordem; });
    return r;
}

void removeModuloInicial(const QString &nome)
{
    // Removes every registration with this name, not just the first.
    std::erase_if(registro(), [&](const ModuloInicial &m) { return m.nome == nome; });
}

}  // namespace kovan
