// Lawsuit transfer between the two lists (see TransfereAcao.h).
#include "workspace/TransfereAcao.h"

#include "data/esquema/Esquema.h"

namespace kovan {

int TransfereAcao(db::Attachment &att, const QString &origem, const QString &destino, int idAcao, int idPrestacao)
{
    const esquema::Tabela *de = esquema::tabela(origem);
    const esquema::Tabela *para = esquema::tabela(destino);
    // The message names the unknown table, the origin when both are unknown.
    if (!de || !para)
        throw db::Error(QStringLiteral("Tabela desconhecida: %1").arg(de ? destino : origem));
    // Every column both tables have, but the destination's key (its trigger gives a new one).
    QStringList colunas;
    const QStringList origemColunas = de->nomesColunas();
    // The destination's key is skipped ignoring case, but a column must match an origin name
    // exactly to be copied.
    for (const QString &c : para->nomesColunas())
        if (c.compare(para->colunaId, Qt::CaseInsensitive) != 0 && origemColunas.contains(c))
            colunas << c;
    const QString lista = colunas.join(QStringLiteral(", "));
    const db::Params p = {{QStringLiteral("id"), idAcao}, {QStringLiteral("pc"), idPrestacao}};

    // Insert, read-back and delete share one transaction, committed only after the delete; any
    // throw before that leaves nothing committed.
    db::Transaction tr(att);
    const int inseridas = att.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 = :id AND "
                                                     "IdPrestacao = :pc")
                                          .arg(destino, lista, origem, de->colunaId),
                                      p, &tr);
    // Zero rows means no such lawsuit in this PC; filtering on IdPrestacao also keeps another PC's
    // row with the same id from moving.
    if (inseridas != 1)
        throw db::Error(QStringLiteral("A ação %1 não foi encontrada.").arg(idAcao));
    // The new key is read back inside the transaction as the highest destination key of the PC.
    const int novo = att.scalar(QStringLiteral("SELECT MAX(%1) FROM %2 WHERE IdPrestacao = :pc").arg(para->colunaId, destino),
                                {{QStringLiteral("pc"), idPrestacao}}, &tr)
                         .toInt();
    // The origin row is deleted only after its copy has been counted.
    att.execute(QStringLiteral("DELETE FROM %1 WHERE %2 = :id AND IdPrestacao = :pc").arg(origem, de->colunaId), p, &tr);
    tr.commit();
    return novo;
}

}  // namespace kovan
