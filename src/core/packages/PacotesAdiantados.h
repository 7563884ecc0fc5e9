// Unpacking ahead: while one package of a run is copied into the database,
// the next ones are unpacked into memory on other threads, so the run waits
// for an unpacking only when the copy was the faster of the two. A split
// archive is left to the run's own thread, as it may ask the user for a
// missing volume.
#pragma once

#include "packages/ArquivoZip.h"

#include <QString>
#include <future>
#include <optional>
#include <map>

namespace kovan::pacote {

class PacotesAdiantados {
public:
    PacotesAdiantados(QString senha, LimitesZip limites);
    ~PacotesAdiantados();  // waits for the unpackings still running
    PacotesAdiantados(const PacotesAdiantados &) = delete;
    PacotesAdiantados &operator=(const PacotesAdiantados &) = delete;

    // Starts unpacking the file, unless it is already being unpacked.
    void adianta(const QString &arquivo);
    // The file's members: those unpacked ahead (waiting for them if needed),
    // or unpacked now. Throws ErroZip as descompactaNaMemoria does.
    MembrosPacote membros(const QString &arquivo);
    // Forgets what was unpacked ahead and not asked for.
    void descarta();

private:
    QString m_senha;
    LimitesZip m_limites;
    std::map<QString, std::future<std::optional<MembrosPacote>>> m_emCurso;  // nullopt: split
};

}  // namespace kovan::pacote
