// Creation of a new local database: the whole schema and the reference data,
// built in a temporary file of the same folder and renamed at the end, so that
// a failure leaves nothing half-made behind.
#pragma once

#include <QString>
#include <functional>

namespace kovan {

namespace db {
class Attachment;
}

struct ResultadoCriacao {
    bool ok = false;
    QString erro;   // message in Portuguese when ok is false
};

// Creates the database file `arquivo` (its folder is created when missing):
// the schema, then carga (the reference data) on the new connection. Refuses an
// existing file. etapa(texto) reports progress. Any failure removes the
// temporary file and is returned as a message.
ResultadoCriacao criaBanco(const QString &arquivo, const std::function<void(db::Attachment &)> &carga,
                           const std::function<void(const QString &)> &etapa = {});

}  // namespace kovan
