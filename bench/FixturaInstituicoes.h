// Benchmarks' fixture: n institutions, each with a PC of 2008 and its
// registration data (telephone and e-mail), in a database with the schema.
#pragma once

#include "data/Database.h"

namespace kovan::bench {

// Fills one state and one city, then n institutions, each with one PC and one registration row. It
// needs the schema already created. The two reference rows go in first and outside the
// transaction, because every institution row points at their keys '31' and '3106200'.
inline void criaInstituicoes(db::Attachment &att, int n)
{
    att.execute(QStringLiteral("insert into UF (IDUF, UF, SIGLA) values ('31', 'Minas Gerais', 'MG')"));
    att.execute(QStringLiteral("insert into MUNICIPIOS (IDMUNICIPIO, NOMEMUNICIPIO, IDUF) values ('3106200', 'Belo Horizonte', '31')"));
    {
        // All 3n inserts share this one transaction and are committed once at the end. The three
        // statements are prepared once and only rebound for each row.
        db::Transaction tr(att);
        // IDINSTITUICAO and ULTIMAPRESTACAO both take :ID, so institution i points at PC i. The PC
        // insert below creates that PC with the same id.
        db::Statement inst(att, QStringLiteral("insert into INSTITUICOES (IDINSTITUICAO, NOME, CNPJ, SITUACAO, CLASSIFICACAOSOCIEDADE, "
                                               "IDENTIFICACAO, IDUF, IDMUNICIPIO, ULTIMAPRESTACAO) values (:ID, :NOME, :CNPJ, :S, :K, :IDENT, "
                                               "'31', '3106200', :ID)"),
                           &tr);
        db::Statement pc(att, QStringLiteral("insert into PRESTACOES (IDPRESTACAO, IDINSTITUICAO, ANO, ORDEM, SITUACAO, ASSINATURA) "
                                             "values (:ID, :ID, 2008, 1, :S, :A)"),
                         &tr);
        db::Statement dc(att, QStringLiteral("insert into DADOSCADASTRAIS (IDPRESTACAO, SEDETELEFONE, CORREIOELETRONICO) "
                                             "values (:ID, '(31) 3333-0000', 'contato@exemplo.org')"),
                         &tr);
        for (int i = 1; i <= n; ++i) {
            inst.bind(QStringLiteral("ID"), i);
            // The number is zero-padded to five digits: i = 7 gives "INSTITUIÇÃO NÚMERO 00007,
            // FUNDAÇÃO".
            inst.bind(QStringLiteral("NOME"), QStringLiteral("INSTITUIÇÃO NÚMERO %1, FUNDAÇÃO").arg(i, 5, 10, QLatin1Char('0')));
            // Only i mod 100 varies, so CNPJs repeat every 100 institutions: i = 7 and i = 107
            // both give "07.222.333/0001-81".
            inst.bind(QStringLiteral("CNPJ"), QStringLiteral("%1.222.333/0001-81").arg(i % 100, 2, 10, QLatin1Char('0')));
            // SITUACAO cycles through 1..4 and the next value through 1..3: i = 7 gives 4 and 2.
            inst.bind(QStringLiteral("S"), 1 + i % 4);
            inst.bind(QStringLiteral("K"), 1 + i % 3);
            inst.bind(QStringLiteral("IDENT"), QStringLiteral("MG%1").arg(i));
            inst.execute(&tr);
            pc.bind(QStringLiteral("ID"), i);
            // The PC's SITUACAO cycles through 1..8. Its ASSINATURA is i padded to six digits: i =
            // 7 gives 8 and "000007".
            pc.bind(QStringLiteral("S"), 1 + i % 8);
            pc.bind(QStringLiteral("A"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
            pc.execute(&tr);
            dc.bind(QStringLiteral("ID"), i);
            dc.execute(&tr);
        }
        tr.commit();
    }
}

}  // namespace kovan::bench
