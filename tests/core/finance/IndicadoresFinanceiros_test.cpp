// Indicator calculation and area statistics on a real database: the open PC's
// run, the area run with its means, failures that do not stop the run, "Parar",
// the order statistics and the list of the area's institutions.
#include "finance/IndicadoresFinanceiros.h"

#include "AreaTeste.h"
#include "finance/EstatisticasArea.h"
#include "support/InteracaoGravada.h"

#include <QRandomGenerator>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace kovan;
using test::AreaTeste;

namespace {

// With the plan read from the test database, the expected values fit i1 = 01./02. (500/250 = 2),
// i2 = (01. − 02.)·100/03. ((500 − 250)·100/1000 = 25) and i3 = √02. (√250).
const QString kArea = QStringLiteral("01.01");
const QString i1 = QStringLiteral("1.1.1"), i2 = QStringLiteral("1.1.2"), i3 = QStringLiteral("1.1.30");

// Builds the three account rows of a PC, keyed by account code 01., 02. and 03.
QMap<QString, QVariant> contas(QVariant ativo, QVariant passivo, QVariant receita)
{
    return {{QStringLiteral("01."), ativo}, {QStringLiteral("02."), passivo}, {QStringLiteral("03."), receita}};
}

// todaArea switches between calculating only the PC given and every PC of the area for that year.
// The indicator plan is read again from the database on each call.
PedidoCalculo pedido(AreaTeste &t, int pc, int ano, bool todaArea)
{
    PedidoCalculo p;
    p.idPrestacao = pc;
    p.ano = ano;
    p.area = kArea;
    p.todaArea = todaArea;
    p.indicadores = LePlanoIndicadores(t.att());
    return p;
}

// Presses "Parar" when the progress text names the given PC of the run.
class InteracaoParada : public test::InteracaoGravada {
public:
    // The text is matched as a prefix. The "nunca" instances never match, so they never stop
    // anything and only count the wait windows.
    explicit InteracaoParada(QString texto) : m_texto(std::move(texto)) {}
    void textoAguarde(const QString &t) override
    {
        if (t.startsWith(m_texto))
            solicitaParada();
    }
    void mostraAguarde() override { ++abertas; }
    void fechaAguarde() override
    {
        ++fechadas;
        // Passes the close on to the base Interacao after counting it.
        Interacao::fechaAguarde();
    }
    int abertas = 0, fechadas = 0;

private:
    QString m_texto;
};

TEST(CalculaIndicadores, PrestacaoAbertaGuardaUmaLinhaPorIndicador)
{
    AreaTeste t = AreaTeste::cria();
    test::InteracaoGravada ui;
    const int pc = t.criaPc(QStringLiteral("FUNDACAO A"), 2010, kArea, contas(500.0, 250.0, 1000.0));
    const int outro = t.criaPc(QStringLiteral("FUNDACAO B"), 2010, kArea, contas(10.0, 10.0, 10.0));

    // Only the open PC is calculated, giving one value per indicator (three). The other PC of the
    // same area and year gets none.
    ResultadoCalculo r = CalculaIndicadores(t.att(), pedido(t, pc, 2010, false));
    EXPECT_EQ(r.prestacoes, 1);
    EXPECT_EQ(r.valores, 3);
    EXPECT_EQ(r.falhas, 0);
    EXPECT_DOUBLE_EQ(t.valor(i1, pc).toDouble(), 2);
    EXPECT_DOUBLE_EQ(t.valor(i2, pc).toDouble(), 25);
    EXPECT_NEAR(t.valor(i3, pc).toDouble(), std::sqrt(250.0), 1e-9);
    EXPECT_TRUE(t.valor(QStringLiteral("1.1"), pc).isNull());  // a heading is never stored
    EXPECT_TRUE(t.valor(i1, outro).isNull());                  // only the open PC
    EXPECT_EQ(t.att().scalar(QStringLiteral("SELECT IdInstituicao FROM ContasDemonstrativos c WHERE IdConta = '1.1.1'"))
                  .toInt(),
              t.att().scalar(QStringLiteral("SELECT IdInstituicao FROM Prestacoes WHERE IdPrestacao = :p"),
                             {{QStringLiteral("p"), pc}}).toInt());
    // Area statistics live under IdPrestacao = −year. A run for one PC writes no mean.
    EXPECT_TRUE(t.valor(ChaveEstatistica(PrefixoMedia, kArea, i1), -2010).isNull());  // no means for one PC
    EXPECT_TRUE(ui.mensagens.isEmpty());

    // A second run after the accounts changed updates the same rows.
    const int antes = t.linhas(pc);
    // Lowering 02. from 250 to 125 makes 1.1.1 = 500/125 = 4. The row count staying the same shows
    // the earlier rows were updated, not added to.
    t.att().execute(QStringLiteral("UPDATE ContasDemonstrativos SET Valor = 125 WHERE IdConta = '02.' AND IdPrestacao = :p"),
                    {{QStringLiteral("p"), pc}});
    r = CalculaIndicadores(t.att(), pedido(t, pc, 2010, false));
    EXPECT_EQ(r.valores, 3);
    EXPECT_EQ(t.linhas(pc), antes);
    EXPECT_DOUBLE_EQ(t.valor(i1, pc).toDouble(), 4);
}

TEST(CalculaIndicadores, BaseNegativaPulaSoAqueleIndicadorEContaAFalha)
{
    AreaTeste t = AreaTeste::cria();
    InteracaoParada ui(QStringLiteral("nunca"));
    // A negative 02. leaves 1.1.30 without a value while the PC's other two indicators are still
    // stored. Together with the positive PC's three, that gives 5 values and 1 failure.
    const int pc = t.criaPc(QStringLiteral("FUNDACAO NEGATIVA"), 2010, kArea, contas(500.0, -100.0, 1000.0));
    const int outra = t.criaPc(QStringLiteral("FUNDACAO POSITIVA"), 2010, kArea, contas(300.0, 100.0, 600.0));

    const ResultadoCalculo r = CalculaIndicadores(t.att(), pedido(t, pc, 2010, true));
    EXPECT_EQ(r.prestacoes, 2);
    EXPECT_EQ(r.falhas, 1);
    EXPECT_EQ(r.valores, 5);
    EXPECT_TRUE(t.valor(i3, pc).isNull());
    EXPECT_DOUBLE_EQ(t.valor(i1, pc).toDouble(), -5);
    EXPECT_DOUBLE_EQ(t.valor(i2, pc).toDouble(), 60);
    EXPECT_DOUBLE_EQ(t.valor(i3, outra).toDouble(), 10);
    EXPECT_TRUE(r.mediasGravadas);
    // The failed value stays out of the mean.
    EXPECT_DOUBLE_EQ(t.valor(ChaveEstatistica(PrefixoMedia, kArea, i3), -2010).toDouble(), 10);
    // The second field holds how many values entered the mean. Here only the positive PC's 10 did.
    EXPECT_EQ(t.anterior(ChaveEstatistica(PrefixoMedia, kArea, i3), -2010).toInt(), 1);
    ASSERT_EQ(ui.mensagens.size(), 1);
    EXPECT_EQ(ui.mensagens[0], QStringLiteral("Fim dos cálculos. 1 valor não pôde ser calculado ou gravado."));
    EXPECT_EQ(ui.abertas, 1);
    EXPECT_GE(ui.fechadas, 1);
}

TEST(CalculaIndicadores, AreaDoAnoSemRetificadorasComMediasDeCadaLinha)
{
    AreaTeste t = AreaTeste::cria();
    test::InteracaoGravada ui;
    const int a = t.criaPc(QStringLiteral("FUNDACAO A"), 2010, kArea, contas(400.0, 100.0, 100.0));
    const int b = t.criaPc(QStringLiteral("FUNDACAO B"), 2010, kArea, contas(100.0, 100.0, 0.0));
    // The "S00001" argument makes this an amending PC. Together with the other area and the other
    // year, it must stay out of the run.
    const int retificadora = t.criaPc(QStringLiteral("FUNDACAO C"), 2010, kArea, contas(900.0, 100.0, 1.0),
                                      QStringLiteral("S00001"));
    const int outraArea = t.criaPc(QStringLiteral("FUNDACAO D"), 2010, QStringLiteral("02."), contas(1.0, 1.0, 1.0));
    const int outroAno = t.criaPc(QStringLiteral("FUNDACAO E"), 2009, kArea, contas(1.0, 1.0, 1.0));

    // Running twice checks that a repeated area run gives the same means and rows.
    for (int vez = 0; vez < 2; ++vez) {
        const ResultadoCalculo r = CalculaIndicadores(t.att(), pedido(t, a, 2010, true));
        EXPECT_EQ(r.prestacoes, 2);
        EXPECT_FALSE(r.interrompido);
        EXPECT_EQ(r.falhas, 0);
        // 1.1.1: 4 and 1; 1.1.2: 300 and 0 (a quotient by zero); 1.1.30: 10 and 10.
        EXPECT_DOUBLE_EQ(t.valor(ChaveEstatistica(PrefixoMedia, kArea, i1), -2010).toDouble(), 2.5);
        EXPECT_EQ(t.anterior(ChaveEstatistica(PrefixoMedia, kArea, i1), -2010).toInt(), 2);
        // 1.1.2 is 300 for A and 0 for B (0·100/0). The zero stays out, so the mean is 300 from
        // one value.
        EXPECT_DOUBLE_EQ(t.valor(ChaveEstatistica(PrefixoMedia, kArea, i2), -2010).toDouble(), 300);
        EXPECT_EQ(t.anterior(ChaveEstatistica(PrefixoMedia, kArea, i2), -2010).toInt(), 1);
        // The 13-character key of a long indicator code is stored whole.
        EXPECT_DOUBLE_EQ(t.valor(QStringLiteral("A01.011.1.30"), -2010).toDouble(), 10);
        // Headings get their (empty) mean rows, at zero.
        EXPECT_DOUBLE_EQ(t.valor(QStringLiteral("A01.011."), -2010).toDouble(), 0);
        // The literal keys show the mean key is "A" followed by the area and the code, e.g.
        // "A01.01" + "1.1.30".
        EXPECT_EQ(t.anterior(QStringLiteral("A01.011.1"), -2010).toInt(), 0);
        // Five mean rows: the two headings 1. and 1.1 plus the three indicators.
        EXPECT_EQ(t.att().scalar(QStringLiteral("SELECT COUNT(*) FROM ContasDemonstrativos WHERE IdPrestacao = -2010 "
                                                "AND IdInstituicao = 0")).toInt(),
                  5);
    }
    EXPECT_DOUBLE_EQ(t.valor(i1, b).toDouble(), 1);
    for (int fora : {retificadora, outraArea, outroAno})
        EXPECT_TRUE(t.valor(i1, fora).isNull()) << fora;
}

TEST(CalculaIndicadores, PararNaoGravaMediasParciais)
{
    AreaTeste t = AreaTeste::cria();
    const int a = t.criaPc(QStringLiteral("FUNDACAO A"), 2010, kArea, contas(400.0, 100.0, 100.0));
    const int b = t.criaPc(QStringLiteral("FUNDACAO B"), 2010, kArea, contas(100.0, 100.0, 50.0));
    {
        test::InteracaoGravada ui;
        ASSERT_TRUE(CalculaIndicadores(t.att(), pedido(t, a, 2010, true)).mediasGravadas);
    }
    const QString chave = ChaveEstatistica(PrefixoMedia, kArea, i1);
    ASSERT_DOUBLE_EQ(t.valor(chave, -2010).toDouble(), 2.5);

    // B's accounts change; the next run is stopped while B is being calculated.
    t.att().execute(QStringLiteral("UPDATE ContasDemonstrativos SET Valor = 900 WHERE IdConta = '01.' AND IdPrestacao = :p"),
                    {{QStringLiteral("p"), b}});
    // Stops on B's turn, after A was already calculated.
    InteracaoParada ui(QStringLiteral("Calculando para (2 de 2)"));
    const ResultadoCalculo r = CalculaIndicadores(t.att(), pedido(t, a, 2010, true));
    EXPECT_TRUE(r.interrompido);
    // The means from the first run must survive: 2.5 with two values, not a mix of A's new pass
    // and B's old value.
    EXPECT_FALSE(r.mediasGravadas);
    EXPECT_EQ(r.prestacoes, 1);
    EXPECT_DOUBLE_EQ(t.valor(chave, -2010).toDouble(), 2.5);
    EXPECT_EQ(t.anterior(chave, -2010).toInt(), 2);
    // Had B run, 900/100 would have made it 9.
    EXPECT_DOUBLE_EQ(t.valor(i1, b).toDouble(), 1);  // B was not recalculated
    EXPECT_EQ(ui.abertas, ui.fechadas);
    // The stop request is cleared by the time CalculaIndicadores returns.
    EXPECT_FALSE(paradaSolicitada());
}

TEST(CalculaIndicadores, NenhumaPrestacaoNaArea)
{
    AreaTeste t = AreaTeste::cria();
    InteracaoParada ui(QStringLiteral("nunca"));
    const int pc = t.criaPc(QStringLiteral("FUNDACAO A"), 2010, kArea, contas(1.0, 1.0, 1.0));
    PedidoCalculo p = pedido(t, pc, 2010, true);
    p.area = QStringLiteral("99.");
    const ResultadoCalculo r = CalculaIndicadores(t.att(), p);
    EXPECT_TRUE(r.semPrestacoes);
    EXPECT_EQ(ui.mensagens, QStringList{QStringLiteral("Não foi encontrada nenhuma Instituição para a área 99.")});
    EXPECT_EQ(t.linhas(-2010), 0);
    // The three rows are only the PC's own accounts: with no area PCs found, not even the open PC
    // is calculated.
    EXPECT_EQ(t.linhas(pc), 3);
    EXPECT_EQ(ui.abertas, 1);
    EXPECT_EQ(ui.fechadas, 1);
}

TEST(CalculaIndicadores, AreaDeTrintaPrestacoesConfereComOsNumerosDoTeste)
{
    AreaTeste t = AreaTeste::cria();
    test::InteracaoGravada ui;
    // A fixed seed keeps the 30 PCs the same on every run.
    QRandomGenerator gerador(20101);
    struct Pc {
        int id;
        double ativo, passivo, receita;
    };
    std::vector<Pc> pcs;
    for (int i = 0; i < 30; ++i) {
        auto entre = [&](double de, double ate) { return std::round(de + gerador.bounded(ate - de)); };
        Pc p{0, entre(-50000, 200000), entre(1, 90000), entre(1000, 50000)};
        // i = 3, 10, 17 and 24 get 02. = 0, so their 1.1.1 is 0. That leaves them out of both the
        // mean and the order statistics.
        if (i % 7 == 3)
            p.passivo = 0;  // quotients by zero give 0: out of the mean and the statistics
        if (i == 11) {
            p.ativo = 0.03;  // 1.1.1 = 0.0003: in the statistics, not in the mean
            p.passivo = 100;
        }
        pcs.push_back(p);
    }
    for (size_t i = 0; i < pcs.size(); ++i)
        pcs[i].id = t.criaPc(QStringLiteral("INSTITUICAO %1").arg(i), 2011, kArea,
                             contas(pcs[i].ativo, pcs[i].passivo, pcs[i].receita));
    // An amending PC of the area with extreme values stays out.
    t.criaPc(QStringLiteral("RETIFICADORA"), 2011, kArea, contas(1e9, 1.0, 1.0), QStringLiteral("S00002"));

    const ResultadoCalculo r = CalculaIndicadores(t.att(), pedido(t, pcs.front().id, 2011, true));
    ASSERT_EQ(r.prestacoes, 30);
    const ResultadoEstatisticas e = CalculaEstatisticasArea(t.att(), 2011, kArea, LePlanoIndicadores(t.att()));
    EXPECT_EQ(e.falhas, 0);
    EXPECT_EQ(e.indicadores, 4);  // the sub-heading has an expression too; the chapter has none

    // A divisor within ±0.001 gives 0, the same rule the expected values above rely on.
    auto quociente = [](double a, double b) { return std::fabs(b) <= 0.001 ? 0.0 : a / b; };
    struct Indicador {
        QString codigo;
        std::function<double(const Pc &)> valor;
    } indicadores[] = {
        {i1, [&](const Pc &p) { return quociente(p.ativo, p.passivo); }},
        {i2, [&](const Pc &p) { return quociente((p.ativo - p.passivo) * 100, p.receita); }},
    };
    for (const Indicador &ind : indicadores) {
        std::vector<double> valores;
        double soma = 0;
        int informantes = 0;
        for (const Pc &p : pcs) {
            const double v = ind.valor(p);
            EXPECT_NEAR(t.valor(ind.codigo, p.id).toDouble(), v, 1e-9 * std::max(1.0, std::fabs(v))) << ind.codigo.toStdString();
            // Any value other than zero enters the order statistics. Only values beyond ±0.0004
            // enter the mean, so 0.0003 is counted in one and not the other.
            if (v != 0)
                valores.push_back(v);
            if (std::fabs(v) > 0.0004) {
                soma += v;
                ++informantes;
            }
        }
        std::sort(valores.begin(), valores.end());
        const int n = int(valores.size());
        ASSERT_GT(n, 20);
        auto confere = [&](const char *prefixo, double esperado, int quantidade) {
            const QString chave = ChaveEstatistica(prefixo, kArea, ind.codigo);
            EXPECT_NEAR(t.valor(chave, -2011).toDouble(), esperado, 1e-9 * std::max(1.0, std::fabs(esperado))) << chave.toStdString();
            EXPECT_EQ(t.anterior(chave, -2011).toInt(), quantidade) << chave.toStdString();
        };
        // Positions with whole numbers only: floor(p·N + 0.95) = (20p·N + 19) / 20.
        confere(PrefixoMedia, soma / informantes, informantes);
        // Each position uses the integer form of floor(p·n + 0.95), capped at n and made
        // zero-based. For n = 26, decil1 gives (52 + 19)/20 = 3, so valores[2].
        confere(PrefixoDecil1, valores[size_t(std::min(n, (2 * n + 19) / 20) - 1)], n);
        confere(PrefixoQuartil1, valores[size_t(std::min(n, (5 * n + 19) / 20) - 1)], n);
        confere(PrefixoQuartil3, valores[size_t(std::min(n, (15 * n + 19) / 20) - 1)], n);
        confere(PrefixoDecil9, valores[size_t(std::min(n, (18 * n + 19) / 20) - 1)], n);
        // Odd n takes the middle value; even n averages the two middle ones.
        confere(PrefixoMediana, n % 2 ? valores[size_t(n / 2)] : (valores[size_t(n / 2 - 1)] + valores[size_t(n / 2)]) / 2,
                n);
    }
    // The one value of 1.1.1 within ±0.0004 is in the statistics but not in the mean.
    EXPECT_EQ(t.anterior(ChaveEstatistica(PrefixoMedia, kArea, i1), -2011).toInt() + 1,
              t.anterior(ChaveEstatistica(PrefixoMediana, kArea, i1), -2011).toInt());
}

TEST(EstatisticasArea, InstituicoesDoIndicadorELeituraDosValores)
{
    AreaTeste t = AreaTeste::cria();
    test::InteracaoGravada ui;
    const int a = t.criaPc(QStringLiteral("FUNDACAO A"), 2010, kArea, contas(400.0, 100.0, 100.0));
    t.criaPc(QStringLiteral("FUNDACAO B"), 2010, kArea, contas(100.0, 200.0, 50.0));
    t.criaPc(QStringLiteral("FUNDACAO ZERO"), 2010, kArea, contas(0.0, 200.0, 50.0));
    // The amending PC must not appear in the area list. The row inserted below gives it a 1.1.1 of
    // 8 that must stay out of the statistics too.
    t.criaPc(QStringLiteral("FUNDACAO RETIFICADORA"), 2010, kArea, contas(800.0, 100.0, 1.0), QStringLiteral("S00001"));
    CalculaIndicadores(t.att(), pedido(t, a, 2010, true));
    // The amending PC's own value, calculated on its own, stays out of the area.
    t.att().execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor) "
                                   "SELECT '1.1.1', MAX(IdPrestacao), 8 FROM Prestacoes"));
    CalculaEstatisticasArea(t.att(), 2010, kArea, LePlanoIndicadores(t.att()));

    const auto lista = t.att().query(SqlInstituicoesDoIndicador(), {{QStringLiteral("idConta"), i1},
                                                                   {QStringLiteral("ano"), 2010},
                                                                   {QStringLiteral("AreaAtua"), kArea}});
    // FUNDACAO ZERO's 1.1.1 is 0/200 = 0, so it is left out. The list runs by ascending value: B's
    // 100/200 = 0.5, then A's 4.
    ASSERT_EQ(lista.size(), 2u);
    EXPECT_EQ(lista[0].value(QStringLiteral("NOME")).toString(), QStringLiteral("FUNDACAO B"));
    EXPECT_DOUBLE_EQ(lista[0].value(QStringLiteral("VALOR")).toDouble(), 0.5);
    EXPECT_EQ(lista[1].value(QStringLiteral("NOME")).toString(), QStringLiteral("FUNDACAO A"));

    const auto valores = LeValoresIndicadores(t.att(), a, 2010, kArea);
    // One entry per plan row in plan order. The heading 1. has no value of its own.
    ASSERT_EQ(valores.size(), 5u);
    EXPECT_EQ(valores[0].codigo, QStringLiteral("1."));
    EXPECT_TRUE(valores[0].valor.isNull());
    const ValoresIndicador &v = valores[2];
    EXPECT_EQ(v.codigo, i1);
    EXPECT_DOUBLE_EQ(v.valor.toDouble(), 4);
    // With the two values 0.5 and 4, the previous test's positions give decil1 (4 + 19)/20 = 1 →
    // 0.5, quartil1 (10 + 19)/20 = 1 → 0.5, and quartil3 and decil9 both 2 → 4. The median is (0.5
    // + 4)/2 = 2.25.
    EXPECT_DOUBLE_EQ(v.media.toDouble(), 2.25);  // 4 and 0.5; zero left out
    EXPECT_EQ(v.informantes.toInt(), 2);
    EXPECT_DOUBLE_EQ(v.mediana.toDouble(), 2.25);
    EXPECT_DOUBLE_EQ(v.decil1.toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(v.quartil1.toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(v.quartil3.toDouble(), 4);
    EXPECT_DOUBLE_EQ(v.decil9.toDouble(), 4);
    EXPECT_EQ(DescricaoArea(t.att(), kArea), QStringLiteral("Habitação e moradia popular"));
}

}  // namespace
