// The run as a whole on the clean PC: clean in every year, the order of the
// three catalogues, outcomes, repeated runs, values cut to their widths, and
// the runs that must stop (a table that cannot be read, an error in the
// middle, a second run asked for while one is going).
#include "Casos.h"

#include "app/Interacao.h"

#include <stdexcept>

using namespace kovan;
using namespace kovan::test;
using namespace kovan::verificacao;

namespace {

// An interaction whose event processing runs a given action (what a click
// during the run would do).
class InteracaoDuranteRun : public Interacao {
public:
    // Installs itself as the current interaction for its whole lifetime; the destructor clears it
    // with nullptr so nothing keeps calling a destroyed test object.
    InteracaoDuranteRun() { instalaInteracao(this); }
    ~InteracaoDuranteRun() override { instalaInteracao(nullptr); }
    void mensagem(const QString &, Icone, const QString &) override {}
    // Any confirmation asked during the run is answered no.
    bool confirma(const QString &) override { return false; }
    // Counts each event pump and hands the 1-based count to acao, so a test can act on the n-th
    // pump; anything acao throws goes straight into the running verification.
    void processaEventos() override
    {
        ++eventos;
        if (acao)
            acao(eventos);
    }
    std::function<void(int)> acao;
    int eventos = 0;
};

}  // namespace

TEST_F(RegrasTest, PcLimpoNaoTemPendenciasEmNenhumAno)
{
    // SCOPED_TRACE adds the year to any failure message, since the same expectations repeat for
    // every year.
    for (int ano : {2005, 2008, 2012, 2014, 2016, 2019, 2021}) {
        SCOPED_TRACE(ano);
        ResultadoVerificacao r;
        EXPECT_EQ(pcLimpo().verifica(mudaAno(ano), &r), std::vector<Pendencia>());
        EXPECT_EQ(r.desfecho, Desfecho::SemPendencias);
    }
}

TEST_F(RegrasTest, OrdemDosCatalogosEDesfechos)
{
    ResultadoVerificacao r;
    // The defects are given in a mixed order, yet the rows come in catalogue order: registration,
    // head-office address, accountant, then the person responsible. Any Erro row makes the outcome
    // ComErros.
    const auto linhas = pcLimpo().verifica({U("DadosCadastrais", "NomeResponsavelInformacao = NULL, SedeTelefone = NULL"),
                                            U("DadosBalanco", "CrNome = NULL"),
                                            U("DadosCadastrais", "NomeEntidade = NULL")},
                                           &r);
    const std::vector<Pendencia> esperadas = {
        P("Cadastro", "Nome Empresarial", "Não informado", "Erro"),
        P("Endereço da Sede/Matriz", "Telefone", "Não Informado", "Aviso"),
        P("Responsável/Contador", "Nome", "Não Informado", "Erro"),
        P("Responsável pelas informações", "Nome", "Não Informado", "Erro"),
    };
    EXPECT_EQ(linhas, esperadas);
    EXPECT_EQ(r.desfecho, Desfecho::ComErros);

    // The same result object is reused and must be overwritten. A single Aviso row gives SoAvisos.
    pcLimpo().verifica({U("DadosCadastrais", "SedeTelefone = NULL")}, &r);
    EXPECT_EQ(r.desfecho, Desfecho::SoAvisos);
}

TEST_F(RegrasTest, DuasVerificacoesDaoAsMesmasLinhasSemAcumular)
{
    const QStringList defeitos = {U("DadosCadastrais", "SedeTelefone = NULL, Dup = 0"), D("DadosMembros")};
    // Both runs use the same defects and must give the same 5 rows, so nothing from the first run
    // is carried into the second.
    const auto primeira = pcLimpo().verifica(defeitos);
    const auto segunda = pcLimpo().verifica(defeitos);
    EXPECT_EQ(primeira.size(), 5u);
    EXPECT_EQ(primeira, segunda);
}

TEST_F(RegrasTest, ValoresCortadosNasLargurasDasColunas)
{
    // The name has 60 characters; "Detalhar " adds 9, making 69, and the 60-character cut keeps
    // the prefix plus the first 51 characters of the name.
    const QString nome = QStringLiteral("Outros Ativos Circulantes de um nome comprido que não cabe!!");
    const auto linhas = pcLimpo().verifica(
        {QStringLiteral("UPDATE PlanoDemonstrativos SET NomeConta = '%1' WHERE IdConta = '01.01.99.'").arg(nome),
         QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor, Perc) VALUES ('01.01.99.', :p, 10, 50)")});
    ASSERT_EQ(nome.size(), 60);
    ASSERT_EQ(linhas.size(), 1u);
    EXPECT_EQ(linhas[0].Mensagem, (QStringLiteral("Detalhar ") + nome).left(60));
    EXPECT_EQ(linhas[0].Mensagem.size(), 60);
}

TEST_F(RegrasTest, TabelaQueNaoAbreInterrompeNomeandoA)
{
    PcLimpo &pc = pcLimpo();
    // The real query is saved and put back right after the run, so later tests see the usual
    // table.
    const QString sql = pc.dados->qOutrosImoveis.sql();
    pc.dados->qOutrosImoveis.setSql(QStringLiteral("SELECT * FROM TabelaQueNaoExiste WHERE IdPrestacao = :IdPrestacao"));
    ResultadoVerificacao r;
    const auto linhas = pc.verifica({U("DadosCadastrais", "NomeEntidade = NULL")}, &r);
    pc.dados->qOutrosImoveis.setSql(sql);
    // Unlike an error in the middle of the run, an unreadable table discards every row, even the
    // row for the NULL NomeEntidade defect; the reason names the table in upper case.
    EXPECT_EQ(r.desfecho, Desfecho::Interrompida);
    EXPECT_TRUE(r.motivo.contains(QLatin1String("OUTROSIMOVEIS"))) << r.motivo.toStdString();
    EXPECT_TRUE(r.motivo.contains(QLatin1String("incompleta")));
    // Not a list of "Não Informado" rows for the table that could not be read.
    EXPECT_TRUE(linhas.empty());
}

TEST_F(RegrasTest, ErroNoMeioInterrompeEGuardaAsLinhasJaAchadas)
{
    InteracaoDuranteRun ui;
    // Throws on the second event pump. The two rows found before then must be kept, and the
    // outcome marked incomplete.
    ui.acao = [](int n) {
        if (n == 2)
            throw std::runtime_error("falha simulada");
    };
    ResultadoVerificacao r;
    const auto linhas = pcLimpo().verifica({U("DadosCadastrais", "NomeEntidade = NULL, SedeTelefone = NULL, Dup = 0")}, &r);
    EXPECT_EQ(r.desfecho, Desfecho::Interrompida);
    EXPECT_FALSE(r.completa());
    EXPECT_TRUE(r.motivo.contains(QLatin1String("falha simulada")));
    EXPECT_TRUE(r.motivo.contains(QLatin1String("incompleta")));
    EXPECT_EQ(linhas.size(), 2u);
}

TEST_F(RegrasTest, SegundaVerificacaoDuranteUmaERecusada)
{
    PcLimpo &pc = pcLimpo();
    InteracaoDuranteRun ui;
    ListaPendencias outra;
    ResultadoVerificacao dentro;
    // Only on the first pump, while the outer run is going: starts a second verification into its
    // own list, which must be refused and leave that list empty.
    ui.acao = [&](int n) {
        if (n != 1)
            return;
        EXPECT_TRUE(verificacaoEmAndamento());
        OpcoesVerificacao op;
        op.idUFEstado = QStringLiteral("31");
        op.mostraAguarde = false;
        dentro = verificaPrestacao(*pc.dados, SelecaoPrestacao::daBase(pc.att(), pc.idPrestacao()), outra, op);
    };
    // The outer run still finishes with both of its rows, and afterwards the in-progress flag is
    // cleared.
    const auto linhas = pc.verifica({U("DadosCadastrais", "NomeEntidade = NULL, SedeTelefone = NULL")});
    EXPECT_EQ(dentro.desfecho, Desfecho::Recusada);
    EXPECT_TRUE(outra.vazia());
    EXPECT_EQ(linhas, (std::vector<Pendencia>{P("Cadastro", "Nome Empresarial", "Não informado", "Erro"),
                                              P("Endereço da Sede/Matriz", "Telefone", "Não Informado", "Aviso")}));
    EXPECT_FALSE(verificacaoEmAndamento());
}

TEST_F(RegrasTest, ReleituraSoDasTabelasDasRegrasDaAsMesmasLinhas)
{
    // Defects that need the previous year's PC, the legal-nature table, the DIPJ mirror and the lists.
    const QStringList defeitos = {
        QStringLiteral("INSERT INTO Prestacoes (IdInstituicao, Ano, Ordem, Retificadora, Assinatura) "
                       "SELECT IdInstituicao, Ano - 1, 1, 2, 'ANT002' FROM Prestacoes WHERE IdPrestacao = :p"),
        QStringLiteral("INSERT INTO ContasDemonstrativos (IdConta, IdPrestacao, Valor) SELECT '06.08.01.01', "
                       "MAX(IdPrestacao), 400 FROM Prestacoes WHERE Assinatura = 'ANT002'"),
        conta("06.01.01.01", "500"),
        U("DadosCadastrais", "CodigoNaturezaJuridica = '9998'"),
        U("OutrosEnderecos", "Cep = NULL"),
        D("OutrosImoveis"),
    };
    // pc is a reference to the object pcLimpo() hands out, so the re-read mode is set to SoRegras
    // for the second run and put back to Completa afterwards.
    PcLimpo &pc = pcLimpo();
    const auto completa = pc.verifica(defeitos);
    pc.releitura = OpcoesVerificacao::Releitura::SoRegras;
    const auto soRegras = pc.verifica(defeitos);
    pc.releitura = OpcoesVerificacao::Releitura::Completa;
    // Both modes must give the same 4 rows for defects that need the previous-year PC, the
    // legal-nature table and the lists.
    EXPECT_EQ(completa.size(), 4u);
    EXPECT_EQ(completa, soRegras);
}
