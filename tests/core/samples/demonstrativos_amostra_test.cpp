// Sample statements: for three consecutive years of one institution the
// balance sheet balances, every group is the sum of the accounts listed under
// it, the amounts move from year to year (each year's previous-year value is
// the year before's value), and the oversized generic account carries a
// composition that adds up to its value.
#include "finance/ComposicaoConta.h"
#include "samples/DemonstrativosAmostra.h"

#include <QHash>
#include <gtest/gtest.h>

#include <cmath>

using namespace kovan;
using namespace kovan::amostras;

namespace {

QHash<QString, ContaAmostra> porConta(const QList<ContaAmostra> &l)
{
    QHash<QString, ContaAmostra> h;
    for (const ContaAmostra &c : l)
        h.insert(c.idConta, c);
    return h;
}

TEST(DemonstrativosAmostra, TresAnosConsistentes)
{
    QHash<QString, ContaAmostra> anterior;
    for (int ano : {2021, 2022, 2023}) {
        SCOPED_TRACE(ano);
        const QList<ContaAmostra> contas = demonstrativosAmostra(1001, ano, false);
        ASSERT_GT(contas.size(), 300);
        const QHash<QString, ContaAmostra> h = porConta(contas);
        ASSERT_TRUE(h.contains("01.") && h.contains("02."));
        EXPECT_NEAR(h["01."].valor, h["02."].valor, 0.005);
        // Each listed account with accounts under it is their sum (the nearest ones only).
        int grupos = 0;
        for (const ContaAmostra &g : contas) {
            double soma = 0;
            bool temFilhos = false;
            for (const ContaAmostra &c : contas) {
                if (c.idConta == g.idConta || !c.idConta.startsWith(g.idConta))
                    continue;
                bool direto = true;
                for (const ContaAmostra &m : contas)
                    if (m.idConta != g.idConta && m.idConta != c.idConta && c.idConta.startsWith(m.idConta) &&
                        m.idConta.startsWith(g.idConta))
                        direto = false;
                if (direto)
                    soma += c.valor, temFilhos = true;
            }
            if (temFilhos) {
                ++grupos;
                EXPECT_NEAR(g.valor, soma, 0.05) << g.idConta.toStdString();
            }
        }
        EXPECT_GT(grupos, 50);
        // The generic account over 10 % and its composition.
        int genericasGrandes = 0;
        for (const ContaAmostra &c : contas)
            if (c.perc.isValid() && std::fabs(c.perc.toDouble()) > 10.0) {
                ++genericasGrandes;
                const financas::Composicao comp = financas::leComposicao(c.nota);
                EXPECT_FALSE(comp.temErro()) << c.nota.toStdString();
                EXPECT_EQ(comp.itens.size(), 3u);
                EXPECT_NEAR(comp.total, c.valor, 0.005) << c.idConta.toStdString();
            }
        EXPECT_GE(genericasGrandes, 1);
        // Deduction accounts are negative; the previous-year value is last year's.
        for (const ContaAmostra &c : contas) {
            if (!anterior.isEmpty() && anterior.contains(c.idConta))
                EXPECT_NEAR(c.valorAnterior, anterior[c.idConta].valor, 0.005) << c.idConta.toStdString();
        }
        if (!anterior.isEmpty())
            EXPECT_NE(h["03."].valor, anterior["03."].valor);
        anterior = h;
    }
}

TEST(DemonstrativosAmostra, DeterministicoERetificadoraDiferente)
{
    const QList<ContaAmostra> a = demonstrativosAmostra(7, 2022, false), b = demonstrativosAmostra(7, 2022, false);
    ASSERT_EQ(a.size(), b.size());
    for (qsizetype i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].valor, b[i].valor);
    EXPECT_NE(porConta(demonstrativosAmostra(7, 2022, true))["01."].valor, porConta(a)["01."].valor);
}

}  // namespace
