// Named locks in the table TRAVAS (see TravaLeitura.h).
#include "data/TravaLeitura.h"

namespace kovan {

bool garanteTrava(db::Attachment &att, const QString &nome)
{
    try {
        if (!att.hasTable(QStringLiteral("TRAVAS"))) {
            try {
                att.execute(QStringLiteral("CREATE TABLE TRAVAS (NOME VARCHAR(30) NOT NULL, CONTADOR INTEGER)"));
                att.execute(QStringLiteral("CREATE UNIQUE INDEX TRAVAS_NOME ON TRAVAS (NOME)"));
            } catch (const db::Error &) {
                // made by another client meanwhile
            }
        }
        try {
            att.execute(QStringLiteral("INSERT INTO TRAVAS (NOME, CONTADOR) SELECT CAST(:NOME AS VARCHAR(30)), 0 FROM RDB$DATABASE "
                                       "WHERE NOT EXISTS (SELECT 1 FROM TRAVAS WHERE NOME = :NOME)"),
                        {{QStringLiteral("NOME"), nome}});
        } catch (const db::Error &) {
            // inserted by another client meanwhile
        }
        return att.scalar(QStringLiteral("SELECT COUNT(*) FROM TRAVAS WHERE NOME = :NOME"), {{QStringLiteral("NOME"), nome}})
                   .toLongLong()
               == 1;
    } catch (const db::Error &) {
        return false;
    }
}

qint64 tomaTrava(db::Attachment &att, db::Transaction &tr, const QString &nome)
{
    const QVariant v = att.scalar(
        QStringLiteral("UPDATE TRAVAS SET CONTADOR = MOD(COALESCE(CONTADOR, 0) + 1, 1000000000) WHERE NOME = :NOME RETURNING CONTADOR"),
        {{QStringLiteral("NOME"), nome}}, &tr);
    if (!v.isValid())
        throw db::Error(QStringLiteral("A trava %1 não existe no banco de dados.").arg(nome));
    return v.toLongLong();
}

bool falhaDeConcorrencia(const db::Error &e)
{
    switch (e.gdsCode()) {
    case 335544336L:  // deadlock (update conflicts with concurrent update)
    case 335544345L:  // lock conflict on no wait transaction
    case 335544451L:  // update conflicts with concurrent update
    case 335544510L:  // lock time-out on wait transaction
    case 335544665L:  // violation of PRIMARY or UNIQUE KEY constraint
    case 335544349L:  // attempt to store duplicate value in unique index
        return true;
    default:
        return false;
    }
}

}  // namespace kovan
