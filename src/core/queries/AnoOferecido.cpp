// The base year offered at start (see AnoOferecido.h).
#include "queries/AnoOferecido.h"

namespace kovan {

int anoBaseOferecido(db::Attachment &att, int exercicio)
{
    // A year below 1 is returned without querying.
    if (exercicio < 1)
        return exercicio;
    const QVariant doAno = att.scalar(QStringLiteral("SELECT COUNT(*) FROM Prestacoes WHERE Ano = :Ano"),
                                      {{QStringLiteral("Ano"), exercicio}});
    if (doAno.toLongLong() > 0)
        return exercicio;
    // MAX over an empty table is NULL, so a database with no PCs keeps exercicio.
    const QVariant ultimo = att.scalar(QStringLiteral("SELECT MAX(Ano) FROM Prestacoes"));
    if (ultimo.isNull() || ultimo.toInt() < 1)
        return exercicio;
    return ultimo.toInt();
}

}  // namespace kovan
