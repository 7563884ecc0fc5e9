// The data behind the sections: the descriptions name real columns, the
// endowment correction and the currency of a date, and the RAIS cross-check
// on a real database.
#include "PcTeste.h"
#include "data/esquema/Esquema.h"
#include "workspace/CruzamentoRais.h"
#include "workspace/DescricaoSecoes.h"
#include "workspace/DotacaoAtualizada.h"

#include <gtest/gtest.h>

using namespace kovan;

namespace {

// Columns computed by the open-PC module or by a section, not stored.
const QStringList kCalculadas = {"DESCRICAONATUREZAJURIDICA", "CNAECODIGO", "DESCRICAOATIVIDADEECONOMICA",
                                 "CNAECODIGO2", "DESCRICAOATIVIDADEECONOMICA2", "CNAECODIGO3",
                                 "DESCRICAOATIVIDADEECONOMICA3", "VALORATUALIZADO", "TABELAINDICE", "CIDADE",
                                 "ESTADOSIGLA"};

TEST(DescricaoSecoes, CadaCampoNomeiaUmaColunaDaTabela)
{
    struct Fonte {
        const char *conjunto, *tabela;
    };
    const Fonte fontes[] = {{"qDadosCadastrais", "DADOSCADASTRAIS"}, {"qOutrosDados2", "DADOSOUTROS2"},
                            {"qOrgaosGestao", "DADOSORGAOSGESTAO"}, {"qDadosBalanco", "DADOSBALANCO"},
                            {"qOutrosDados", "DADOSOUTROS"}};
    QList<secoes::DescricaoSecao> todas = secoes::descricoes();
    todas << secoes::membroResidente() << secoes::membroEstrangeiro();
    for (const secoes::DescricaoSecao &d : todas) {
        // Lists and sections with statements of their own: SecoesLista_test runs their queries.
        if (d.lista.existe() || !d.consultas.isEmpty() || (!d.consulta.isEmpty() && !d.classe.startsWith("Tdlg")))
            continue;
        // The main table starts as the description's own table, upper-cased for the schema lookup.
        // A description with no table but a query of its own falls back to DADOSMEMBROS. A
        // conjunto that matches a Fonte overrides both.
        QString tabelaPrincipal = d.tabela.toUpper();
        if (tabelaPrincipal.isEmpty() && !d.consulta.isEmpty())
            tabelaPrincipal = QStringLiteral("DADOSMEMBROS");
        for (const Fonte &f : fontes)
            if (d.conjunto == QLatin1String(f.conjunto))
                tabelaPrincipal = QString::fromLatin1(f.tabela);
        const esquema::Tabela *t = esquema::tabela(tabelaPrincipal);
        // A missing table stops this description's checks here, because every column lookup below
        // goes through t.
        ASSERT_NE(t, nullptr) << d.classe.toStdString();
        // "*" selects every column, so it names nothing to look up.
        for (const QString &c : d.colunas)
            if (c != QLatin1String("*"))
                EXPECT_NE(t->coluna(c), nullptr) << d.classe.toStdString() << " " << c.toStdString();
        for (const secoes::GrupoSecao &g : d.grupos)
            for (const secoes::CampoSecao &c : g.campos) {
                // Fields with no column, the computed columns listed above and Extrato fields have
                // nothing stored to find in the schema.
                if (c.coluna.isEmpty() || kCalculadas.contains(c.coluna) || c.tipo == secoes::Tipo::Extrato)
                    continue;
                // A field with its own fonte is checked against that source's table instead of the
                // section's main table.
                QString tabela = tabelaPrincipal;
                for (const Fonte &f : fontes)
                    if (c.fonte == QLatin1String(f.conjunto))
                        tabela = QString::fromLatin1(f.tabela);
                EXPECT_NE(esquema::tabela(tabela)->coluna(c.coluna), nullptr)
                    << d.classe.toStdString() << " " << c.coluna.toStdString();
                // An own query must select what its fields show.
                if (!d.colunas.isEmpty() && d.colunas != QStringList{"*"} && c.fonte.isEmpty())
                    EXPECT_TRUE(d.colunas.contains(c.coluna, Qt::CaseInsensitive))
                        << d.classe.toStdString() << " " << c.coluna.toStdString();
            }
    }
}

// The expected numbers follow nominal × last index ÷ index at the reference date. On 2000-01-15
// the earlier index 1 applies: 1000 × 4 / 1 = 4000. On 2000-02-01 it is 1000 × 4 / 2 = 2000. After
// 2010 it is 1000 × 4 / 4 = 1000.
TEST(DotacaoAtualizada, CasosDeCorrecao)
{
    const QList<QPair<QDate, double>> valores = {{QDate(2000, 1, 1), 1.0}, {QDate(2000, 2, 1), 2.0},
                                                 {QDate(2010, 1, 1), 4.0}};
    struct Caso {
        double dotacao;
        QDate ref;
        QList<QPair<QDate, double>> valores;
        bool calculado;
        double esperado, inicial;
    };
    // When calculado is false only that flag is compared, so esperado and inicial are placeholders
    // in those cases.
    const Caso casos[] = {
        {1000, QDate(2000, 1, 15), valores, true, 4000, 1.0},   // between two values: the earlier
        {1000, QDate(2000, 2, 1), valores, true, 2000, 2.0},    // exactly on a value
        {1000, QDate(1999, 1, 1), valores, true, 4000, 1.0},    // before the first value: the first
        {1000, QDate(2020, 1, 1), valores, true, 1000, 4.0},    // after the last value
        {0, QDate(2000, 1, 15), valores, false, 0, 0},          // nominal value 0: nothing
        {1000, QDate(), valores, false, 0, 0},                  // no reference date
        {1000, QDate(2000, 1, 15), {}, false, 0, 0},            // a table without values
        {1000, QDate(2000, 1, 15), {{QDate(2000, 1, 1), 0.0}, {QDate(2001, 1, 1), 3.0}}, false, 0, 0},  // I = 0
    };
    for (const Caso &c : casos) {
        const ValorCorrigido r = CalculaValorAtualizado(c.dotacao, c.ref, c.valores);
        EXPECT_EQ(r.calculado, c.calculado) << c.ref.toString().toStdString();
        if (c.calculado) {
            EXPECT_DOUBLE_EQ(r.valor, c.esperado);
            EXPECT_DOUBLE_EQ(r.indiceInicial, c.inicial);
        }
    }
    // Each currency covers a start and an end date. An invalid end date marks the currency still
    // in use.
    const QList<Moeda> moedas = {{"Cruzeiro", QDate(1990, 3, 16), QDate(1993, 7, 31)},
                                 {"Cruzeiro Real", QDate(1993, 8, 1), QDate(1994, 6, 30)},
                                 {"Real", QDate(1994, 7, 1), QDate()}};
    EXPECT_EQ(MoedaNaData(moedas, QDate(1992, 1, 1)), QStringLiteral("Cruzeiro"));
    // The last day of a period still belongs to that period's currency.
    EXPECT_EQ(MoedaNaData(moedas, QDate(1994, 6, 30)), QStringLiteral("Cruzeiro Real"));
    EXPECT_EQ(MoedaNaData(moedas, QDate(2000, 1, 1)), QStringLiteral("Real"));
}

// Before any RAIS row exists the cross-check with the PC's members yields nothing.
TEST(CruzamentoRais, MembroComDoisVinculosSomaOsSalarios)
{
    test::PcTeste pc = test::criaPcTeste();
    db::Attachment &a = pc.banco.att();
    EXPECT_TRUE(CruzamentoRais(a, pc.pc2010).empty());
    // Punctuation is stripped so the member's formatted CPF compares with the bare digits stored
    // in DadosRAIS2.
    EXPECT_EQ(CpfSemPontuacao(QStringLiteral("111.444.777-35")), QStringLiteral("11144477735"));
    struct Vinculo {
        const char *cnpj, *cpf, *nome;
        double janeiro, dezembro, adiantamento;
    };
    // The first two rows share one CPF, which the results show to be a member of pc2010. The third
    // CPF matches no member and must not appear.
    const Vinculo vinculos[] = {{"11222333000181", "11144477735", "ANA A", 100, 100, 0},
                                {"99888777000166", "11144477735", "ANA B", 10, 0, 5},
                                {"55444333000122", "52998224725", "OUTRO", 1000, 0, 0}};  // not a member
    for (const Vinculo &v : vinculos)
        a.execute(QStringLiteral("INSERT INTO DadosRAIS2 (IdPrestacao, Cnpj, Cpf, NomeEmpregado, SalJaneiro, SalDezembro, "
                                 "SalAdiantamento) VALUES (:p, :c, :f, :n, :j, :d, :a)"),
                  {{QStringLiteral("p"), pc.pc2010}, {QStringLiteral("c"), QString::fromLatin1(v.cnpj)},
                   {QStringLiteral("f"), QString::fromLatin1(v.cpf)}, {QStringLiteral("n"), QString::fromLatin1(v.nome)},
                   {QStringLiteral("j"), v.janeiro},
                   {QStringLiteral("d"), v.dezembro}, {QStringLiteral("a"), v.adiantamento}});
    // Worked totals: the first employment sums January, December and the advance, 100 + 100 + 0 =
    // 200. The second adds 10 + 0 + 5 = 15 to that, giving 215.
    const auto l = CruzamentoRais(a, pc.pc2010);
    ASSERT_EQ(l.size(), 2u);
    // Sorted by the running total: the second employment carries both.
    EXPECT_DOUBLE_EQ(l[0].saltot, 200);
    EXPECT_EQ(l[0].cnpj, QStringLiteral("11222333000181"));
    EXPECT_DOUBLE_EQ(l[1].saltot, 215);
    EXPECT_EQ(l[1].cnpj, QStringLiteral("99888777000166"));
    // Name, role and formatted CPF come from the member record rather than the RAIS row, whose
    // name is "ANA B".
    EXPECT_EQ(l[1].nome, QStringLiteral("ANA RESIDENTE"));
    EXPECT_EQ(l[1].cargo, QStringLiteral("PRESIDENTE"));
    EXPECT_EQ(l[1].cpf, QStringLiteral("111.444.777-35"));
}

}  // namespace
