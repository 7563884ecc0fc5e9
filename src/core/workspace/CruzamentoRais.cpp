// RAIS cross-check of the members of the institution's bodies.
#include "workspace/CruzamentoRais.h"

#include <algorithm>

namespace kovan {

// Takes fixed positions of the punctuated form: "123.456.789-01" gives "12345678901". Positions
// past the end give nothing, so an unpunctuated "12345678901" gives "123567901" and an empty CPF
// gives an empty string.
QString CpfSemPontuacao(const QString &cpf)
{
    return cpf.mid(0, 3) + cpf.mid(4, 3) + cpf.mid(8, 3) + cpf.mid(12, 2);
}

std::vector<LinhaCruzamento> CruzamentoRais(db::Attachment &att, int idPrestacao)
{
    // The fourteen columns summed for each RAIS row.
    static const char *const salarios[] = {"SALJANEIRO", "SALFEVEREIRO", "SALMARCO", "SALABRIL", "SALMAIO",
                                           "SALJUNHO", "SALJULHO", "SALAGOSTO", "SALSETEMBRO", "SALOUTUBRO",
                                           "SALNOVEMBRO", "SALDEZEMBRO", "SALPARCELAFINAL", "SALADIANTAMENTO"};
    const db::Params p = {{QStringLiteral("IdPrestacao"), idPrestacao}};
    // Both lists are read once and matched in memory, every member against every RAIS row.
    const auto membros = att.query(QStringLiteral("SELECT IdPessoa, Nome, Cargo, Cpf FROM DadosMembros WHERE "
                                                  "IdPrestacao = :IdPrestacao ORDER BY Nome"),
                                   p);
    const auto rais = att.query(QStringLiteral("SELECT r.*, (SELECT FIRST 1 c.Nome FROM CBO c WHERE c.CBO = r.CBO) as "
                                               "Cargo FROM DadosRAIS2 r WHERE r.IdPrestacao = :IdPrestacao ORDER BY "
                                               "r.NomeEmpregado"),
                                p);
    std::vector<LinhaCruzamento> linhas;
    for (const db::Row &m : membros) {
        const QString cpf = m.value(QStringLiteral("CPF")).toString();
        const QString digitos = CpfSemPontuacao(cpf);
        // Members with no CPF digits are skipped.
        if (digitos.trimmed().isEmpty())
            continue;
        // Reset per member, not per RAIS row. A member with two matching rows paying 1000 and 500
        // gets two lines, with totals of 1000 and 1500.
        double total = 0;
        for (const db::Row &r : rais) {
            // The RAIS CPF is trimmed and must equal the member's digits exactly.
            if (r.value(QStringLiteral("CPF")).toString().trimmed() != digitos)
                continue;
            for (const char *s : salarios)
                total += r.value(QString::fromLatin1(s)).toDouble();
            linhas.push_back({cpf, m.value(QStringLiteral("NOME")).toString(), m.value(QStringLiteral("CARGO")).toString(),
                              r.value(QStringLiteral("CNPJ")).toString(), total});
        }
    }
    // The stable sort keeps the name order of the queries among equal totals.
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const LinhaCruzamento &a, const LinhaCruzamento &b) { return a.saltot < b.saltot; });
    return linhas;
}

}  // namespace kovan
