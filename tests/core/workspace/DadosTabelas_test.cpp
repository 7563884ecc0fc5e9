// Opening a PC on a real database: the open-PC settings, the previous-year and
// amending PCs, the look-ups with their fall-backs, the indicator list and the
// verification report row.
#include "workspace/DadosTabelas.h"

#include "PcTeste.h"
#include "app/Interacao.h"
#include "data/DadosPlanos.h"
#include "workspace/IndicePrestacao.h"
#include "workspace/PassosAbertura.h"
#include "workspace/PrestacaoAtual.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace kovan;

namespace {

// Records the progress texts.
class InteracaoProgresso : public Interacao {
public:
    // Installed for its lifetime and cleared on destruction, like the other test interactions.
    InteracaoProgresso() { instalaInteracao(this); }
    ~InteracaoProgresso() override { instalaInteracao(nullptr); }
    // Messages and waiting texts are recorded in the order they arrive, so the test can check the
    // first, second and last step names.
    void mensagem(const QString &t, Icone, const QString &) override { mensagens << t; }
    bool confirma(const QString &) override { return false; }
    void textoAguarde(const QString &t) override { textos << t; }
    // Sums every amount passed to avanca; after opening a PC, the total must equal
    // passosAberturaPrestacao().
    void avanca(double p) override { passos += p; }
    QStringList mensagens, textos;
    double passos = 0;
};

// The test PC database is built once per suite and shared. Each test gets a fresh DadosPlanos and
// a fresh DadosTabelas built on that plan data. Because planos is declared first, the unique_ptr
// members are destroyed in reverse order, so dados goes before the planos it points to.
class AbrirPrestacaoTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_pc = new test::PcTeste(test::criaPcTeste()); }
    static void TearDownTestSuite()
    {
        delete s_pc;
        s_pc = nullptr;
    }
    void SetUp() override
    {
        planos = std::make_unique<DadosPlanos>(att());
        dados = std::make_unique<DadosTabelas>(att(), planos.get());
        // A fixed user id of 7; the report-row test expects it back as AUTOR.
        dados->idUsuario = [] { return QVariant(7); };
    }
    static db::Attachment &att() { return s_pc->banco.att(); }
    // Opens the PC with this id through a selection read from the shared database, replacing
    // whatever PC this dados had open.
    void abre(int idPrestacao) { dados->AbrirPrestacao(SelecaoPrestacao::daBase(att(), idPrestacao)); }

    static test::PcTeste *s_pc;
    std::unique_ptr<DadosPlanos> planos;
    std::unique_ptr<DadosTabelas> dados;
};
// Null until SetUpTestSuite runs, and set back to null by TearDownTestSuite after deleting it.
test::PcTeste *AbrirPrestacaoTest::s_pc = nullptr;

TEST_F(AbrirPrestacaoTest, ConfiguracoesDaPrestacaoAbertaEProgresso)
{
    InteracaoProgresso ui;
    QString painel1, painel6;
    // The callback's two strings are kept to check the year and the entity name it reports when a
    // PC is opened.
    dados->aoAbrirPrestacao = [&](const QString &a, const QString &b) {
        painel1 = a;
        painel6 = b;
    };
    abre(s_pc->pc2010);
    const PrestacaoAtual &p = prestacaoAtual();
    EXPECT_EQ(p.IdPrestacaoAtual, s_pc->pc2010);
    EXPECT_EQ(p.ClassificacaoAtual, 2);
    EXPECT_EQ(p.RecursosTotaisAtual, 1);
    EXPECT_EQ(p.NumeroEmpregadosAtual, 0);
    EXPECT_EQ(painel1, QStringLiteral("2010"));
    EXPECT_EQ(painel6, QStringLiteral("FUNDACAO TESTE DE MINAS"));
    // At least three texts are required before first, at(1) and last are read.
    ASSERT_GE(ui.textos.size(), 3);
    EXPECT_EQ(ui.textos.first(), QStringLiteral("Dados Cadastrais"));
    EXPECT_EQ(ui.textos.at(1), QStringLiteral("Outros dados"));
    EXPECT_EQ(ui.textos.last(), QStringLiteral("Nat. Jurídica"));
    EXPECT_TRUE(ui.textos.contains(QStringLiteral("Ações Judiciais Ré")));
    // The progress bar's maximum is the number of steps: it ends exactly full.
    EXPECT_EQ(ui.passos, double(passosAberturaPrestacao()));

    // Every dataset opened.
    for (const QString &n : dados->nomesDataSets())
        EXPECT_TRUE(dados->dataSet(n)->ativo()) << n.toStdString();

    // The index of this PC: an association without employees and with RECURSOSTOTAIS 1.
    const QStringList linhas = indice::linhasIndice(indice::condicoesAtuais());
    // linhasIndice works on the current conditions, so these checks only hold after the PC just
    // opened has set them.
    EXPECT_FALSE(indice::campoIndice(linhas, QStringLiteral("Quadro Associativo"), 3).isEmpty());
    EXPECT_TRUE(indice::campoIndice(linhas, QStringLiteral("Plano de Contas da Instituição"), 3).isEmpty());
    EXPECT_TRUE(indice::campoIndice(linhas, QStringLiteral("Benefícios e Estruturas de Remuneração"), 3).isEmpty());

    // A PC of 2002 with RECURSOSTOTAIS 2 and employees.
    abre(s_pc->pc2002);
    // p is a reference to prestacaoAtual(), so after the reopen it already shows the values of the
    // 2002 PC: 1, 2 and 3 in place of 2, 1 and 0.
    EXPECT_EQ(p.ClassificacaoAtual, 1);
    EXPECT_EQ(p.RecursosTotaisAtual, 2);
    EXPECT_EQ(p.NumeroEmpregadosAtual, 3);
}

TEST_F(AbrirPrestacaoTest, PrestacaoAnteriorERetificada)
{
    abre(s_pc->pc2010);
    // The previous year's PC listed first (the highest version order) and the
    // original of the same year.
    EXPECT_EQ(dados->idPrestacaoAnterior(), s_pc->pc2009);
    // pc2010 amends pc2010Orig; the amended PC's statement has one row, with 490 and NOMECONTA
    // "Ativo", while the previous year's has one row with 400.
    EXPECT_EQ(dados->idPrestacaoRetificada(), s_pc->pc2010Orig);
    ASSERT_EQ(dados->qDemonstrativosAnterior.quantidade(), 1);
    EXPECT_DOUBLE_EQ(dados->qDemonstrativosAnterior.valor(QStringLiteral("VALOR")).toDouble(), 400);
    ASSERT_EQ(dados->qDemonstrativosRetificada.quantidade(), 1);
    EXPECT_DOUBLE_EQ(dados->qDemonstrativosRetificada.valor(QStringLiteral("VALOR")).toDouble(), 490);
    EXPECT_EQ(dados->qDemonstrativosRetificada.valor(QStringLiteral("NOMECONTA")).toString(), QStringLiteral("Ativo"));

    // A PC that does not amend has no amending PC even when others exist.
    abre(s_pc->pc2010Orig);
    // When there is no such PC, the id is -1 and its statement dataset is left empty, not kept
    // from the previous opening.
    EXPECT_EQ(dados->idPrestacaoRetificada(), -1);
    EXPECT_TRUE(dados->qDemonstrativosRetificada.vazio());
    // No PC of the year before.
    abre(s_pc->pc2009Orig);
    EXPECT_EQ(dados->idPrestacaoAnterior(), -1);
    EXPECT_TRUE(dados->qDemonstrativosAnterior.vazio());
}

TEST_F(AbrirPrestacaoTest, CamposDeConsultaECalculados)
{
    abre(s_pc->pc2010);
    DataSet &c = dados->qDadosCadastrais;
    // Cities and states come from look-ups for the head office, the legal representative and the
    // accountant (CRESTADO).
    EXPECT_EQ(c.valor(QStringLiteral("SEDECIDADE")).toString(), QStringLiteral("BELO HORIZONTE"));
    EXPECT_EQ(c.valor(QStringLiteral("SEDEESTADO")).toString(), QStringLiteral("MG"));
    EXPECT_EQ(c.valor(QStringLiteral("RLCIDADE")).toString(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(c.valor(QStringLiteral("RLESTADO")).toString(), QStringLiteral("SP"));
    // EPESTADO stays empty for this PC.
    EXPECT_TRUE(c.valor(QStringLiteral("EPESTADO")).toString().isEmpty());
    // A code valid only in 2004 is found for a PC of 2010.
    EXPECT_EQ(c.valor(QStringLiteral("DESCRICAOATIVIDADEECONOMICA")).toString(), QStringLiteral("SO EM 2004"));
    EXPECT_FALSE(c.valor(QStringLiteral("CNAECODIGO")).toString().isEmpty());
    EXPECT_EQ(c.valor(QStringLiteral("DESCRICAONATUREZAJURIDICA")).toString(), QStringLiteral("306-9 - FUNDAÇÃO PRIVADA"));
    EXPECT_EQ(c.valor(QStringLiteral("DESCRICAOAREAATUACAO")).toString(), QStringLiteral("ASSISTENCIA SOCIAL"));

    // Secondary activities: year, 2006, 2004 and never by code alone (2008 only: not found).
    DataSet &o2 = dados->qOutrosDados2;
    // The second secondary activity finds nothing, while the third is found.
    EXPECT_TRUE(o2.valor(QStringLiteral("DESCRICAOATIVIDADEECONOMICA2")).toString().isEmpty());
    EXPECT_EQ(o2.valor(QStringLiteral("DESCRICAOATIVIDADEECONOMICA3")).toString(),
              QStringLiteral("ATIVIDADES DE ASSOCIACOES"));
    EXPECT_EQ(dados->qDadosBalanco.valor(QStringLiteral("CRESTADO")).toString(), QStringLiteral("SP"));

    // Members: a resident's city and state, a member abroad shows "ext".
    DataSet &m = dados->qDadosMembros;
    // The two members are told apart by ESTADO "X", so the checks hold whatever order the rows
    // come in.
    ASSERT_EQ(m.quantidade(), 2);
    for (int i = 0; i < m.quantidade(); ++i) {
        m.vaiPara(i);
        if (m.valor(QStringLiteral("ESTADO")).toString() == QLatin1String("X")) {
            EXPECT_EQ(m.valor(QStringLiteral("ESTADOSIGLA")).toString(), QStringLiteral("ext"));
            EXPECT_EQ(m.valor(QStringLiteral("CIDADE")).toString(), QStringLiteral("LISBOA"));
        } else {
            EXPECT_EQ(m.valor(QStringLiteral("ESTADOSIGLA")).toString(), QStringLiteral("MG"));
            EXPECT_EQ(m.valor(QStringLiteral("CIDADE")).toString(), QStringLiteral("BELO HORIZONTE"));
        }
    }

    // Lawsuit risk 0 has no class name; 1 is "Provável".
    QStringList classes;
    DataSet &a = dados->qAcoesJudiciais;
    for (int i = 0; i < a.quantidade(); ++i)
        classes << a.valor(i, QStringLiteral("CLASSIFICACAO")).toString();
    // Sorting makes the check independent of row order; the empty class name sorts before
    // "Provável".
    classes.sort();
    EXPECT_EQ(classes, (QStringList{QString(), QStringLiteral("Provável")}));
    EXPECT_EQ(dados->qOutrosImoveis.valor(QStringLiteral("NOME")).toString(), QStringLiteral("Casa sede"));
    EXPECT_EQ(dados->qRegistros.valor(QStringLiteral("REGISTRO")).toString(), QStringLiteral("CMAS 123"));
    EXPECT_EQ(dados->qVinculos.valor(QStringLiteral("VINCULOS")).toInt(), 0);
    EXPECT_EQ(dados->qDemonstrativos.quantidade(), 2);
    EXPECT_EQ(dados->qDemonstrativos.valor(QStringLiteral("TIPOCONTA")).toString(), QStringLiteral("01"));

    // Legal natures of the PC's plan: 2009 from 2003 on, 2002 before.
    for (int i = 0; i < dados->qNaturezaJuridica.quantidade(); ++i)
        EXPECT_EQ(dados->qNaturezaJuridica.valor(i, QStringLiteral("EXERCICIO")).toInt(), 2009);
    EXPECT_EQ(dados->qNaturezaJuridica.quantidade(), 2);
    abre(s_pc->pc2002);
    ASSERT_EQ(dados->qNaturezaJuridica.quantidade(), 1);
    EXPECT_EQ(dados->qNaturezaJuridica.valor(QStringLiteral("EXERCICIO")).toInt(), 2002);
    // Before 2004 the main activity is looked up in 2004, then by code alone.
    EXPECT_EQ(dados->qDadosCadastrais.valor(QStringLiteral("DESCRICAOATIVIDADEECONOMICA")).toString(),
              QStringLiteral("ATIVIDADES DE ASSOCIACOES"));
}

TEST_F(AbrirPrestacaoTest, IndicadoresComEstatisticasDaArea)
{
    abre(s_pc->pc2010);
    DataSet &q = dados->qIndicadores;
    ASSERT_EQ(q.quantidade(), 3);
    // localiza moves to the matching row, and the valor calls after it read that row; the ASSERT
    // stops the test if no row matches.
    ASSERT_TRUE(q.localiza(QStringLiteral("IDCONTA"), QStringLiteral("1.1.1")));
    EXPECT_EQ(q.valor(QStringLiteral("MARCADO")).toString(), QStringLiteral("*"));
    EXPECT_EQ(q.valor(QStringLiteral("EXPRESSAONOMES")).toString(), QStringLiteral("Ativo/Passivo"));
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("VALORAREA")).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("INFORMACOESAREA")).toDouble(), 12);
    EXPECT_DOUBLE_EQ(q.valor(QStringLiteral("MEDIANA")).toDouble(), 1.25);
    // A statistic with no value is null, not zero.
    EXPECT_TRUE(q.valor(QStringLiteral("DECIL9")).isNull());
    ASSERT_TRUE(q.localiza(QStringLiteral("IDCONTA"), QStringLiteral("1.1.2")));
    EXPECT_EQ(q.valor(QStringLiteral("MARCADO")).toString(), QString());
    // A reference without the chart code's final point keeps the code.
    EXPECT_EQ(q.valor(QStringLiteral("EXPRESSAONOMES")).toString(), QStringLiteral("01*2"));

    // The flag only takes effect when the dataset is reopened, which cuts the three indicators
    // down to the single marked one.
    dados->somenteMarcados = true;
    q.reabre();
    EXPECT_EQ(q.quantidade(), 1);
}

TEST_F(AbrirPrestacaoTest, RelatorioDeVerificacaoCriadoAoAcrescentar)
{
    // pc2009 is used because its report dataset starts empty, which the ASSERT checks before
    // adding a row.
    abre(s_pc->pc2009);
    DataSet &q = dados->qAnaliseInformacao;
    ASSERT_TRUE(q.vazio());
    q.acrescenta();
    ASSERT_EQ(q.quantidade(), 1);
    // acrescenta both creates and posts the row, so it is no longer in edit mode and already
    // carries the title, the author, type 1, the institution and today's date.
    EXPECT_FALSE(q.editando());
    EXPECT_EQ(q.valor(QStringLiteral("TITULO")).toString(), QStringLiteral("Relatório de Verificação das Informações"));
    EXPECT_EQ(q.valor(QStringLiteral("AUTOR")).toInt(), 7);
    EXPECT_EQ(q.valor(QStringLiteral("TIPO")).toInt(), 1);
    EXPECT_EQ(q.valor(QStringLiteral("IDINSTITUICAO")).toInt(), s_pc->idInstituicao);
    EXPECT_EQ(q.valor(QStringLiteral("DATAINICIO")).toDate(), QDate::currentDate());
    EXPECT_GT(q.valor(QStringLiteral("IDANALISE")).toInt(), 0);  // re-read from the database
    // Counting in the database shows the row was written once, not just held in memory.
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT COUNT(*) FROM analises WHERE IdPrestacao = :p AND Tipo = 1"),
                           {{QStringLiteral("p"), s_pc->pc2009}})
                  .toInt(),
              1);
}

TEST(AbrirPrestacaoFalhas, TabelaIlegivelDeixaSoSeuConjuntoFechado)
{
    // Builds its own database, since dropping a table would break the suite's shared one.
    test::PcTeste pc = test::criaPcTeste();
    pc.banco.att().execute(QStringLiteral("DROP TABLE OutrasDoacoes"));
    DadosPlanos planos(pc.banco.att());
    DadosTabelas dados(pc.banco.att(), &planos);
    // The missing table must not throw; only the dataset that reads it stays closed, while the
    // others, including the donations-received one, still open.
    EXPECT_NO_THROW(dados.AbrirPrestacao(SelecaoPrestacao::daBase(pc.banco.att(), pc.pc2010)));
    EXPECT_FALSE(dados.qDoacoes.ativo());
    EXPECT_TRUE(dados.qDoacoesRecebidas.ativo());
    EXPECT_TRUE(dados.qNaturezaJuridica.ativo());
    // An institution without PCs: id 0, every PC dataset empty.
    dados.AbrirPrestacao(SelecaoPrestacao{});
    // An empty selection opens nothing: the current id becomes 0 and the PC datasets end up empty.
    EXPECT_EQ(prestacaoAtual().IdPrestacaoAtual, 0);
    EXPECT_TRUE(dados.qDadosCadastrais.vazio());
}

}  // namespace
