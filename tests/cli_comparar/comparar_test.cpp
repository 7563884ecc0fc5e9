// kovan-cli comparar, run as the built program on a home made by kovan-cli
// init into which generated PCs were read: a PC of 2017 with its faithful
// amendment (two registration texts changed, accounts changed, added and
// removed, one more member), and an institution with a PC of 2018 and a PC
// of 2019 with its amendment whose characterisation, governance and tax
// answers are partly empty. The CSV outputs are compared with the files of esperado/
// (KOVAN_ATUALIZA_ESPERADOS=1 rewrites them); the exit statuses 0, 3, 1 and
// 2 are checked.
#include "app/ArquivoConfiguracao.h"
#include "samples/GeradorAmostras.h"
#include "support/CaminhosTeste.h"
#include "support/ProgramaCli.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>

using namespace kovan;

namespace {

using Linhas = std::vector<std::vector<QVariant>>;

void define(const pacote::LayoutTabela &t, Linhas &linhas, const char *coluna, const QVariant &valor)
{
    const int c = t.indice(QString::fromLatin1(coluna));
    ASSERT_GE(c, 0) << coluna;
    ASSERT_FALSE(linhas.empty());
    linhas[0][size_t(c)] = valor;
}

// Every governance answer given, but for the council and compliance (the
// tax, bookkeeping and characterisation answers are not in packages: they
// are set in the database, respostasDoBanco).
void governancaIncompleta(const QString &tabela, const pacote::LayoutTabela &t, Linhas &linhas)
{
    if (tabela == QLatin1String("DADOSOUTROS2")) {
        for (const char *c : {"AUDITORIAINTERNA", "CONDUTAFORN", "ANTICORRUPCAO", "ETICARESPSOC", "MANUALCOMPRAS",
                              "RECHUMANOS"})
            define(t, linhas, c, qint64(2));
        for (const char *c : {"PREVCONSELHO", "COMPLIANCE"})
            define(t, linhas, c, QVariant());
    }
}

class CompararCli : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tmp = std::make_unique<test::TempDir>();
        home = tmp->file(QStringLiteral("casa"));
        const test::SaidaCli init = test::rodaCli({QStringLiteral("init"), QStringLiteral("--home"), home});
        ASSERT_EQ(init.codigo, 0) << init.err.toStdString();
        const QString cfg = QDir(home).filePath(QStringLiteral("Kovan.cfg"));
        ArquivoConfiguracao arquivo;
        ASSERT_TRUE(arquivo.carrega(cfg));
        arquivo.escreve(QStringLiteral("Estado"), QStringLiteral("MG"));
        ASSERT_TRUE(arquivo.salva(cfg));

        const QString pasta = tmp->file(QStringLiteral("pacotes"));
        amostras::OpcoesAmostras o;
        o.instituicoes = 1;
        o.anos = {2017};
        o.retificadora = true;
        o.retificadoraFiel = true;
        o.semente = 3101;
        QStringList pacotes = amostras::geraAmostras(pasta, o);
        o.primeira = 1;
        o.anos = {2018, 2019};
        o.semente = 3102;
        o.ajuste = governancaIncompleta;
        pacotes += amostras::geraAmostras(pasta, o);
        ASSERT_EQ(pacotes.size(), 5);
        const test::SaidaCli ler = test::rodaCli(QStringList{QStringLiteral("ler"), QStringLiteral("--home"), home} + pacotes);
        ASSERT_EQ(ler.codigo, 0) << ler.out.toStdString() << ler.err.toStdString();
        respostasDoBanco(idDe("Associação Beneficente", 2019, 2));
    }
    // Every tax answer given but the ISS, the bookkeeping answer given, the characterisation unanswered.
    static void respostasDoBanco(const QString &id)
    {
        auto att = abreBanco();
        const db::Params p = {{QStringLiteral("id"), id}};
        att->execute(QStringLiteral("UPDATE DadosOutros2 SET IRPJ = 2, IR_APLIC_FIN = 2, IOF = 2, ITR = 2, II = 2, "
                                    "IE = 2, IPI = 2, ICMS = 2, ITCMD = 2, IPVA = 2, ITBI = 2, INSSPATRONAL = 2, "
                                    "CSLL = 2, PIS = 2, COFINS = 2, ISS = NULL WHERE IdPrestacao = :id"),
                     p);
        att->execute(QStringLiteral("UPDATE DadosBalanco SET AdotaSped = 1 WHERE IdPrestacao = :id"), p);
        att->execute(QStringLiteral("UPDATE DadosCadastrais SET Caracteristica = 0 WHERE IdPrestacao = :id"), p);
    }
    static std::unique_ptr<db::Attachment> abreBanco()
    {
        db::ConnectParams p;
        p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
        return db::Attachment::open(p);
    }
    static void TearDownTestSuite() { tmp.reset(); }

    static test::SaidaCli comparar(QStringList args)
    {
        return test::rodaCli(QStringList{QStringLiteral("comparar"), QStringLiteral("--home"), home} + args);
    }
    // The id of a version (ORDEM) of a year's PC of the institution whose name starts with the text.
    static QString idDe(const char *nome, int ano, int ordem)
    {
        return abreBanco()->scalar(QStringLiteral("SELECT p.IdPrestacao FROM Prestacoes p JOIN DadosCadastrais d ON "
                                          "(d.IdPrestacao = p.IdPrestacao) WHERE d.NomeEntidade STARTING WITH :n "
                                          "AND p.Ano = :a AND p.Ordem = :o"),
                           {{QStringLiteral("n"), QString::fromUtf8(nome)}, {QStringLiteral("a"), ano},
                            {QStringLiteral("o"), ordem}})
            .toString();
    }
    static void comparaComEsperado(const QString &saida, const char *arquivo)
    {
        test::comparaComEsperado(saida, QStringLiteral(KOVAN_TEST_SOURCE_DIR "/cli_comparar/esperado/") + QLatin1String(arquivo));
    }

    static std::unique_ptr<test::TempDir> tmp;
    static QString home;
};
std::unique_ptr<test::TempDir> CompararCli::tmp;
QString CompararCli::home;

}  // namespace

TEST_F(CompararCli, RetificadoraComAOriginalSoAvisosSaiComZero)
{
    const QString retificadora = idDe("Fundação Educacional", 2017, 2);
    ASSERT_FALSE(retificadora.isEmpty());
    const test::SaidaCli r = comparar({QStringLiteral("--prestacao"), retificadora, QStringLiteral("--formato"), QStringLiteral("csv")});
    EXPECT_EQ(r.codigo, 0) << r.err.toStdString();
    comparaComEsperado(r.out, "retificadora2017.csv");
    // Old value first; the item is cut to the column's 50 characters.
    EXPECT_TRUE(r.out.contains(QStringLiteral(
        "Demonstrativos Financeiros;03.01.02.-Receitas de Serviços e Atividades Própri;600.000,00=>615.000,00;Aviso\n")));
    // Naming the original gives the same rows.
    const test::SaidaCli com = comparar({QStringLiteral("--prestacao"), retificadora, QStringLiteral("--com"),
                                         idDe("Fundação Educacional", 2017, 1), QStringLiteral("--formato=csv")});
    EXPECT_EQ(com.codigo, 0) << com.err.toStdString();
    EXPECT_EQ(com.out, r.out);
}

TEST_F(CompararCli, AposDoisMilEDezoitoRespostasVaziasSaoErrosSaiComTres)
{
    const test::SaidaCli r = comparar({QStringLiteral("--prestacao"), idDe("Associação Beneficente", 2019, 2),
                                       QStringLiteral("--formato"), QStringLiteral("csv")});
    EXPECT_EQ(r.codigo, 3) << r.err.toStdString();
    comparaComEsperado(r.out, "retificadora2019.csv");
    EXPECT_TRUE(r.out.endsWith(QStringLiteral("Registros;Caracterização;Não Informada;Erro\n"
                                              "Governança;Conselho Independente;Não Informado;Erro\n"
                                              "Governança;Compliance;Não Informado;Erro\n"
                                              "Tributos;ISS;Não Informado;Erro\n")))
        << r.out.toStdString();
}

TEST_F(CompararCli, FalhasEUsoErrado)
{
    const QString primeira = idDe("Fundação Educacional", 2017, 1);
    const QString de2018 = idDe("Associação Beneficente", 2018, 1);
    const QString retificadora2019 = idDe("Associação Beneficente", 2019, 2);
    struct Caso {
        QStringList args;
        int codigo;
        const char *erro;
    };
    const Caso casos[] = {
        // The first version of a year has nothing older to be compared with.
        {{QStringLiteral("--prestacao"), primeira}, 1, "Não existem outras prestações de contas para serem comparadas!"},
        // Another year's PC is not offered.
        {{QStringLiteral("--prestacao"), retificadora2019, QStringLiteral("--com"), de2018}, 1, "não é uma versão anterior"},
        {{QStringLiteral("--prestacao"), QStringLiteral("999999")}, 1, "Prestação de contas 999999 não encontrada."},
        {{QStringLiteral("--prestacao"), retificadora2019, QStringLiteral("--com"), QStringLiteral("999999")}, 1,
         "Prestação de contas 999999 não encontrada."},
        {{}, 2, "Uso:"},
        {{QStringLiteral("--com"), primeira}, 2, "Uso:"},
        {{QStringLiteral("--prestacao"), QStringLiteral("abc")}, 2, "Número inválido"},
        {{QStringLiteral("--prestacao"), primeira, QStringLiteral("--com"), QStringLiteral("x")}, 2, "Número inválido"},
        {{QStringLiteral("--prestacao"), primeira, QStringLiteral("--formato"), QStringLiteral("xml")}, 2, "Formato inválido"},
        {{QStringLiteral("--prestacao"), primeira, QStringLiteral("extra")}, 2, "Argumento inesperado"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const test::SaidaCli r = comparar(c.args);
        EXPECT_EQ(r.codigo, c.codigo);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.erro))) << r.err.toStdString();
        EXPECT_TRUE(r.out.isEmpty()) << r.out.toStdString();
    }
}

TEST_F(CompararCli, TabelaEJsonTrazemAsMesmasLinhas)
{
    const QString retificadora = idDe("Fundação Educacional", 2017, 2);
    const test::SaidaCli tabela = comparar({QStringLiteral("--prestacao"), retificadora});
    EXPECT_EQ(tabela.codigo, 0);
    const QStringList linhas = tabela.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(linhas.size(), 2);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Tipo ")));
    const test::SaidaCli json = comparar({QStringLiteral("--prestacao"), retificadora, QStringLiteral("--formato"), QStringLiteral("json")});
    EXPECT_EQ(json.codigo, 0);
    EXPECT_EQ(json.out.count(QStringLiteral("\"Problema\": \"Aviso\"")), linhas.size() - 1);
}
