// Unpacking ahead of the copy, one thread per package started; split
// archives on the caller's thread.
#include "packages/PacotesAdiantados.h"

namespace kovan::pacote {

PacotesAdiantados::PacotesAdiantados(QString senha, LimitesZip limites) : m_senha(std::move(senha)), m_limites(limites) {}

PacotesAdiantados::~PacotesAdiantados() = default;  // each future waits for its thread

void PacotesAdiantados::adianta(const QString &arquivo)
{
    // A file still in the map is not started twice; once membros has taken it out, adianta would
    // start it again.
    if (m_emCurso.count(arquivo))
        return;
    // The lambda captures its own copies of the password and limits, so the thread never reads the
    // object's members.
    m_emCurso.emplace(arquivo, std::async(std::launch::async, [arquivo, senha = m_senha, limites = m_limites] {
                          std::optional<MembrosPacote> membros;
                          // A split archive yields nullopt, and membros then unpacks it on the
                          // caller's thread, where the user can be asked for a missing volume.
                          if (!arquivoDividido(arquivo, limites))
                              membros = descompactaNaMemoria(arquivo, senha, limites);
                          return membros;
                      }));
}

MembrosPacote PacotesAdiantados::membros(const QString &arquivo)
{
    const auto it = m_emCurso.find(arquivo);
    if (it == m_emCurso.end())
        return descompactaNaMemoria(arquivo, m_senha, m_limites);
    // The entry is erased before get(), so when get() rethrows an ErroZip raised on the thread,
    // the map holds no stale future.
    std::future<std::optional<MembrosPacote>> emCurso = std::move(it->second);
    m_emCurso.erase(it);
    std::optional<MembrosPacote> membros = emCurso.get();
    return membros ? std::move(*membros) : descompactaNaMemoria(arquivo, m_senha, m_limites);
}

void PacotesAdiantados::descarta()
{
    // Destroying a future that std::async returned waits for its thread, so this call can block
    // until the unpackings still running finish.
    m_emCurso.clear();
}

}  // namespace kovan::pacote
