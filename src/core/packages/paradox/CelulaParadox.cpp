// The reader's QVariant value of a decoded cell (see CelulaParadox.h).
#include "packages/paradox/CelulaParadox.h"

#include "app/Cp1252.h"

#include <QDateTime>

namespace kovan::pdx {

QVariant paraVariant(const Celula &c)
{
    using N = Celula::Natureza;
    switch (c.natureza) {
    case N::Nulo: return {};
    case N::Inteiro: return QVariant::fromValue<qint64>(c.inteiro);
    case N::Real: return c.real;
    case N::Logico: return c.inteiro != 0;
    case N::Data: return c.data();
    case N::Hora: return c.hora();
    case N::DataHora: {
        // A wall-clock time the local zone skips (midnight on a day clocks jump
        // forward) has no local QDateTime: it comes as Qt::UTC with the same
        // date() and time(), as the database layer gives such values.
        const QDateTime local(c.data(), c.hora());
        return local.isValid() ? local : QDateTime(c.data(), c.hora(), Qt::UTC);
    }
    case N::Texto: return fromCp1252(c.dados, c.tamanho);
    case N::Bytes: return QByteArray(c.dados, c.tamanho);
    }
    return {};
}

}  // namespace kovan::pdx
