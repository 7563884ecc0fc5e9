// The unique index of PC signatures on existing databases (see AssinaturaUnica.h).
#include "data/esquema/AssinaturaUnica.h"

namespace kovan::esquema {

SituacaoAssinaturaUnica garanteAssinaturaUnica(db::Attachment &att)
{
    SituacaoAssinaturaUnica s;
    try {
        // Called again after CREATE, so the index is reported created only once the catalog
        // actually shows it.
        auto existe = [&att] {
            return att.scalar(QStringLiteral("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = :NOME"),
                              {{QStringLiteral("NOME"), kIndiceAssinaturaUnica}})
                       .toLongLong()
                   > 0;
        };
        if (existe()) {
            s.indice = true;
            return s;
        }
        // Lists each signature held by more than one PC, sorted, so that the error names every
        // copy to delete. A unique index cannot be created while any remain.
        for (const db::Row &r : att.query(QStringLiteral("SELECT ASSINATURA FROM PRESTACOES WHERE ASSINATURA IS NOT NULL "
                                                         "GROUP BY ASSINATURA HAVING COUNT(*) > 1 ORDER BY ASSINATURA")))
            s.duplicadas << r.at(0).toString();
        if (!s.duplicadas.isEmpty()) {
            s.erro = QStringLiteral("Há prestações com a mesma assinatura: ") + s.duplicadas.join(QStringLiteral(", "))
                     + QStringLiteral(". Apague as cópias antes de criar o índice ") + kIndiceAssinaturaUnica
                     + QStringLiteral(".");
            return s;
        }
        att.execute(QStringLiteral("CREATE UNIQUE INDEX ") + kIndiceAssinaturaUnica + QStringLiteral(" ON PRESTACOES (ASSINATURA)"));
        s.indice = existe();
        s.criado = s.indice;
    } catch (const db::Error &e) {
        s.erro = QStringLiteral("Não foi possível criar o índice ") + kIndiceAssinaturaUnica + QStringLiteral(": ") + e.message();
    }
    return s;
}

}  // namespace kovan::esquema
