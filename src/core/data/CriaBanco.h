// Creation of a new local database: the whole schema and the reference data,
// built in a temporary file of the same folder and renamed at the end, so that
// a failure leaves nothing half-made behind.
#pragma once

#include <QString>
#include <functional>

namespace kovan {

struct ResultadoCriacao {
    bool ok = false;
    QString erro;   // message in Portuguese when ok is false
};

// Creates the database file `arquivo` (its folder is created when missing).
// Refuses an existing file. etapa(texto) reports progress.
ResultadoCriacao criaBanco(const QString &arquivo, const std::function<void(const QString &)> &etapa = {});

}  // namespace kovan
