// A signature names one PC version in every database: the unique index
// PRESTACOES_ASSINATURA_UNICA on PRESTACOES.ASSINATURA. A new database gets
// it with the schema; an older one gets it here, once no signature is stored
// twice (the duplicates are listed instead, for the staff to resolve).
#pragma once

#include "data/Database.h"

#include <QString>
#include <QStringList>

namespace kovan::esquema {

inline const QString kIndiceAssinaturaUnica = QStringLiteral("PRESTACOES_ASSINATURA_UNICA");

struct SituacaoAssinaturaUnica {
    bool indice = false;        // the index exists (now)
    bool criado = false;        // it was created by this call
    QStringList duplicadas;     // signatures stored more than once (the index cannot exist)
    QString erro;               // why it could not be created, in Portuguese
};

// Checks the database and creates the index when it is missing and no
// signature repeats. Never throws.
SituacaoAssinaturaUnica garanteAssinaturaUnica(db::Attachment &att);

}  // namespace kovan::esquema
