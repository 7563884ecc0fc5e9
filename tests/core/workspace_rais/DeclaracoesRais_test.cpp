// The RAIS declarations on a real database: the deletion's rules (one
// transaction, only the open PC's rows, a duplicate declaration keeps its
// employees), the employee counts, the footer total with empty amounts, one
// occupation name per code, the report's content and the human resources
// panels in question order.
#include "data/esquema/EsquemaDDL.h"
#include "support/TestDatabase.h"
#include "workspace/rais/DeclaracoesRais.h"
#include "workspace/rais/RecursosHumanos.h"
#include "workspace/rais/RelatorioRais.h"

#include <gtest/gtest.h>

using namespace kovan;

namespace {

// Each test gets a fresh database with the full schema, one institution and two PCs of the same
// year. This lets tests check that an operation on pcA leaves pcB alone.
class RaisBanco : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The schema has to exist before the first insert.
        esquema::criaEsquema(att());
        att().execute(QStringLiteral("INSERT INTO Instituicoes (Nome, IdUF) VALUES ('FUNDACAO', '31')"));
        // The insert returns no id, so the new row's id is read back with MAX. This works because
        // the fresh database holds only what this fixture inserted.
        const int inst = att().scalar(QStringLiteral("SELECT MAX(IdInstituicao) FROM Instituicoes")).toInt();
        // Orders 1 and 2 and signatures A and B are the only differences between the two PCs.
        for (int *pc : {&pcA, &pcB}) {
            att().execute(QStringLiteral("INSERT INTO Prestacoes (IdInstituicao, Ano, Ordem, Retificadora, Assinatura) "
                                         "VALUES (:i, 2010, :o, 2, :s)"),
                          {{QStringLiteral("i"), inst}, {QStringLiteral("o"), pc == &pcA ? 1 : 2},
                           {QStringLiteral("s"), pc == &pcA ? QStringLiteral("A") : QStringLiteral("B")}});
            *pc = att().scalar(QStringLiteral("SELECT MAX(IdPrestacao) FROM Prestacoes")).toInt();
        }
    }
    db::Attachment &att() { return banco.att(); }

    // Inserts one RAIS declaration header and returns its IdRAIS. The same PC, CNPJ and prefix can
    // be inserted twice, which the deletion test uses as a duplicate.
    int declaracao(int pc, const char *cnpj, const char *prefixo)
    {
        att().execute(QStringLiteral("INSERT INTO DadosRAIS1 (IdPrestacao, CNPJ, Prefixo, RazaoSocial, AnoBase) VALUES "
                                     "(:p, :c, :x, 'FUNDACAO', '2010')"),
                      {{QStringLiteral("p"), pc}, {QStringLiteral("c"), QString::fromLatin1(cnpj)},
                       {QStringLiteral("x"), QString::fromLatin1(prefixo)}});
        return att().scalar(QStringLiteral("SELECT MAX(IdRAIS) FROM DadosRAIS1")).toInt();
    }
    // Employees carry no IdRAIS and belong to a declaration only through PC, CNPJ and prefix.
    // Every employee gets the same CPF. A null cbo or an invalid QVariant is written as SQL NULL.
    void empregado(int pc, const char *cnpj, const char *prefixo, const char *nome, QVariant janeiro = 100.0,
                   const char *cbo = nullptr, QVariant adiantamento = QVariant())
    {
        att().execute(QStringLiteral("INSERT INTO DadosRAIS2 (IdPrestacao, CNPJ, Prefixo, NomeEmpregado, SalJaneiro, CBO, "
                                     "SalAdiantamento, CPF) VALUES (:p, :c, :x, :n, :j, :cbo, :a, '12345678909')"),
                      {{QStringLiteral("p"), pc}, {QStringLiteral("c"), QString::fromLatin1(cnpj)},
                       {QStringLiteral("x"), QString::fromLatin1(prefixo)}, {QStringLiteral("n"), QString::fromUtf8(nome)},
                       {QStringLiteral("j"), janeiro}, {QStringLiteral("cbo"), cbo ? QVariant(QString::fromLatin1(cbo)) : QVariant()},
                       {QStringLiteral("a"), adiantamento}});
    }
    // Runs a count query whose only parameter is :p.
    int conta(const QString &sql, int pc)
    {
        return att().scalar(sql, {{QStringLiteral("p"), pc}}).toInt();
    }
    // Lists each employee as "name/occupation" in the order rais::sqlEmpregados returns them. An
    // unmatched occupation leaves the text after the slash empty.
    QStringList nomes(int pc, const char *cnpj, const char *prefixo)
    {
        QStringList r;
        for (const db::Row &l : att().query(rais::sqlEmpregados(), {{QStringLiteral("IdPrestacao"), pc},
                                                                    {QStringLiteral("CNPJ"), QString::fromLatin1(cnpj)},
                                                                    {QStringLiteral("Prefixo"), QString::fromLatin1(prefixo)}}))
            r << l.value(QStringLiteral("NOMEEMPREGADO")).toString() + QLatin1Char('/') + l.value(QStringLiteral("CARGO")).toString();
        return r;
    }

    // TestDatabase::create gives each fixture instance a database of its own.
    test::TestDatabase banco = test::TestDatabase::create();
    int pcA = 0, pcB = 0;
};

const char *const kX = "11222333000181";
const char *const kY = "99888777000166";

TEST_F(RaisBanco, ExclusaoSoDaPrestacaoEDuplicataGuardaOsVinculos)
{
    const int d1 = declaracao(pcA, kX, "01");
    const int d2 = declaracao(pcA, kX, "01");  // the same declaration twice
    const int d3 = declaracao(pcA, kX, "02");
    const int dB = declaracao(pcB, kX, "01");  // another PC of the same establishment
    empregado(pcA, kX, "01", "ANA");
    empregado(pcA, kX, "01", "BETO");
    empregado(pcA, kX, "02", "CARLA");
    empregado(pcB, kX, "01", "DANIEL");
    const QString empregadosA = QStringLiteral("SELECT COUNT(*) FROM DadosRAIS2 WHERE IdPrestacao = :p");
    const QString declaracoesA = QStringLiteral("SELECT COUNT(*) FROM DadosRAIS1 WHERE IdPrestacao = :p");

    // The duplicate goes alone: the other declaration keeps its employees.
    ASSERT_TRUE(rais::excluiDeclaracao(att(), pcA, d2));
    // d1 and d3 remain, and all three pcA employees stay because d1 still covers kX/01.
    EXPECT_EQ(conta(declaracoesA, pcA), 2);
    EXPECT_EQ(conta(empregadosA, pcA), 3);
    // The last declaration of the establishment takes its employees, and only this PC's.
    ASSERT_TRUE(rais::excluiDeclaracao(att(), pcA, d1));
    EXPECT_EQ(conta(declaracoesA, pcA), 1);
    // ANA and BETO went with the last kX/01 declaration, leaving only CARLA under 02. DANIEL stays
    // because he is under pcB's declaration.
    EXPECT_EQ(nomes(pcA, kX, "02"), QStringList{"CARLA/"});
    EXPECT_EQ(conta(empregadosA, pcA), 1);
    EXPECT_EQ(conta(declaracoesA, pcB), 1);
    EXPECT_EQ(conta(empregadosA, pcB), 1);
    // A declaration of another PC is not this PC's to delete.
    EXPECT_FALSE(rais::excluiDeclaracao(att(), pcA, dB));
    EXPECT_EQ(conta(declaracoesA, pcB), 1);
    EXPECT_EQ(conta(empregadosA, pcB), 1);
    // contaVinculos counts employees per key built by chaveDeclaracao from CNPJ and prefix.
    EXPECT_EQ(rais::contaVinculos(att(), pcA).value(rais::chaveDeclaracao(QString::fromLatin1(kX), QStringLiteral("02"))), 1);
    (void)d3;
}

// A failure midway through a deletion must undo the employee deletes that already ran.
TEST_F(RaisBanco, FalhaNaExclusaoNaoApagaNada)
{
    const int d1 = declaracao(pcA, kX, "01");
    declaracao(pcA, kY, "01");
    empregado(pcA, kX, "01", "ANA");
    empregado(pcA, kX, "01", "BETO");
    // The declaration row refuses to go after its employees went.
    att().execute(QStringLiteral("CREATE EXCEPTION RAIS_PRESA 'declaração presa'"));
    att().execute(QStringLiteral("CREATE TRIGGER RAIS_PRESA_BD FOR DadosRAIS1 BEFORE DELETE AS BEGIN EXCEPTION RAIS_PRESA; END"));
    // The failure reaches the caller as db::Error rather than a false return.
    EXPECT_THROW(rais::excluiDeclaracao(att(), pcA, d1), db::Error);
    // Both declarations and both employees are still there, so the employee deletes were rolled
    // back with the failed one.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DadosRAIS1 WHERE IdPrestacao = :p"), pcA), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DadosRAIS2 WHERE IdPrestacao = :p"), pcA), 2);
}

TEST_F(RaisBanco, TotalDoCnpjComValoresVazios)
{
    declaracao(pcA, kX, "01");
    declaracao(pcA, kX, "02");
    // Nobody received an advance; one employee has no January either.
    empregado(pcA, kX, "01", "ANA", 1000.5);
    empregado(pcA, kX, "02", "BETO", QVariant());
    empregado(pcA, kX, "02", "CARLA", 200.0, nullptr, 50.0);
    empregado(pcB, kX, "01", "DANIEL", 7000.0);
    empregado(pcA, kY, "01", "EVA", 9000.0);
    // Both prefixes of the CNPJ, this PC only.
    EXPECT_DOUBLE_EQ(rais::totalRemuneracao(att(), pcA, QString::fromLatin1(kX)), 1250.5);
    att().execute(QStringLiteral("UPDATE DadosRAIS2 SET SalAdiantamento = NULL"));
    // With every advance NULL the sum is 1000.5 + 0 + 200 = 1200.5, still a number rather than
    // NULL.
    EXPECT_DOUBLE_EQ(rais::totalRemuneracao(att(), pcA, QString::fromLatin1(kX)), 1200.5);
    // A CNPJ with no employees totals 0.
    EXPECT_DOUBLE_EQ(rais::totalRemuneracao(att(), pcA, QStringLiteral("00000000000000")), 0.0);
    const QHash<QString, int> v = rais::contaVinculos(att(), pcA);
    // kX/01 holds only ANA and kX/02 holds BETO and CARLA, while EVA is counted under kY.
    EXPECT_EQ(v.value(rais::chaveDeclaracao(QString::fromLatin1(kX), QStringLiteral("01"))), 1);
    EXPECT_EQ(v.value(rais::chaveDeclaracao(QString::fromLatin1(kX), QStringLiteral("02"))), 2);
    EXPECT_EQ(v.value(rais::chaveDeclaracao(QString::fromLatin1(kY), QStringLiteral("01"))), 1);
}

TEST_F(RaisBanco, UmNomeDeOcupacaoPorCodigo)
{
    // Code 252210 has names for three years and 411010 only for years after the PC's 2010.
    for (const char *s : {"INSERT INTO CBO (Exercicio, CBO, Nome) VALUES (2002, '252210', 'CONTADOR 2002')",
                          "INSERT INTO CBO (Exercicio, CBO, Nome) VALUES (2010, '252210', 'CONTADOR 2010')",
                          "INSERT INTO CBO (Exercicio, CBO, Nome) VALUES (2015, '252210', 'CONTADOR 2015')",
                          "INSERT INTO CBO (Exercicio, CBO, Nome) VALUES (2012, '411010', 'ASSISTENTE 2012')",
                          "INSERT INTO CBO (Exercicio, CBO, Nome) VALUES (2014, '411010', 'ASSISTENTE 2014')"})
        att().execute(QString::fromLatin1(s));
    declaracao(pcA, kX, "01");
    // For 252210 the 2010 name is expected, matching the PC's year, and no CBO row duplicates the
    // employee.
    empregado(pcA, kX, "01", "ANA", 1.0, "252210");
    empregado(pcA, kX, "01", "BETO", 1.0, "411010");  // only later years: the newest
    // A code missing from CBO keeps the employee and leaves the occupation empty.
    empregado(pcA, kX, "01", "CARLA", 1.0, "999999");
    // DORA is under prefix 02, so she is absent from the 01 list.
    empregado(pcA, kX, "02", "DORA", 1.0, "252210");
    EXPECT_EQ(nomes(pcA, kX, "01"), (QStringList{"ANA/CONTADOR 2010", "BETO/ASSISTENTE 2014", "CARLA/"}));
}

TEST_F(RaisBanco, RelatorioPorDeclaracao)
{
    declaracao(pcA, kX, "01");
    declaracao(pcA, kY, "01");
    empregado(pcA, kX, "01", "ANA");
    empregado(pcA, kY, "01", "BETO");
    // Each declaration comes with only its own employees: kX's holds ANA and kY's holds BETO.
    const std::vector<rais::DeclaracaoRelatorio> d = rais::leDeclaracoes(att(), pcA);
    ASSERT_EQ(d.size(), 2u);
    ASSERT_EQ(d[0].empregados.size(), 1u);
    EXPECT_EQ(d[1].empregados[0].value(QStringLiteral("NOMEEMPREGADO")).toString(), QStringLiteral("BETO"));
    const DocumentoRelatorio doc = rais::documentoRais(att(), pcA, QStringLiteral("31"));
    EXPECT_EQ(doc.cabecalho.titulo, QStringLiteral("RAIS - Relação Anual de Informações Sociais"));
    EXPECT_EQ(doc.orientacao, OrientacaoPagina::Retrato);
    EXPECT_DOUBLE_EQ(doc.margens.esquerda, 6.35);
    // The body prints the CNPJs and the fixture's CPF 12345678909 with their masks.
    for (const char *t : {"Ano-Base", "Relatório completo da Instituição", "Vínculos", "Inscrição CGC/CNPJ/CEI",
                          "11.222.333/0001-81", "99.888.777/0001-66", "123.456.789-09", "Janeiro", "Dezembro",
                          "Salário contratual", "page-break-before"})
        EXPECT_TRUE(doc.corpoHtml.contains(QString::fromUtf8(t))) << t;
    // Two declarations give exactly one page break, placed between them.
    EXPECT_EQ(doc.corpoHtml.count(QStringLiteral("page-break-before")), 1);
}

TEST(RecursosHumanos, PaineisPelasRespostas)
{
    // Builds one question row with fixed id 7, percentage 12.5 and amount 1234.5. Only the logical
    // answer, the title and the two response flags vary.
    auto linha = [](QVariant logico, const char *titulo, const char *r1, const char *r2) {
        const auto nomes = std::make_shared<const QStringList>(QStringList{
            "IDQUESTAO", "VALORLOGICO", "VALORPERCENTUAL", "VALORDINHEIRO", "TEXTO", "TITULO", "RESPOSTA1", "RESPOSTA2",
            "PERGUNTASIMNAO", "PERGUNTA1", "PERGUNTA2"});
        return db::Row(nomes, {7, logico, 12.5, 1234.5, QStringLiteral("Plano de saúde"), QString::fromLatin1(titulo),
                               QString::fromLatin1(r1), QString::fromLatin1(r2), QStringLiteral("Oferece?"),
                               QStringLiteral("% atendidos"), QStringLiteral("Valor anual")});
    };
    struct Caso {
        const char *nome;
        db::Row linha;
        bool titulo, sim, nao, valor1, valor2;
    };
    // From these cases: 1 is Yes and 2 is No, and any other or empty value sets neither. Value
    // boxes show only on Yes, each one when its response flag is non-empty. A non-empty title
    // marks a title row.
    const Caso casos[] = {
        {"primeiro valor, resposta Não", linha(2, "", "T", ""), false, false, true, false, false},
        {"primeiro valor, resposta Sim", linha(1, "", "T", ""), false, true, false, true, false},
        {"dois valores, Sim", linha(1, "", "T", "T"), false, true, false, true, true},
        {"segundo valor só", linha(1, "", "", "T"), false, true, false, false, true},
        {"sem resposta", linha(QVariant(), "", "T", "T"), false, false, false, false, false},
        {"resposta fora dos códigos", linha(3, "", "T", "T"), false, false, false, false, false},
        {"título", linha(QVariant(), "T", "", ""), true, false, false, false, false},
    };
    for (const Caso &c : casos) {
        const rais::PainelRecursosHumanos p = rais::painelDe(c.linha);
        EXPECT_EQ(p.titulo, c.titulo) << c.nome;
        EXPECT_EQ(p.sim, c.sim) << c.nome;
        EXPECT_EQ(p.nao, c.nao) << c.nome;
        EXPECT_EQ(p.mostraValor1, c.valor1) << c.nome;
        EXPECT_EQ(p.mostraValor2, c.valor2) << c.nome;
        EXPECT_EQ(p.idQuestao, 7);
        // Both values are formatted whatever shows, with two decimals and a comma, right-aligned
        // to 12 characters.
        EXPECT_EQ(p.valor1, QStringLiteral("       12,50")) << c.nome;
        EXPECT_EQ(p.valor2, QStringLiteral("     1234,50")) << c.nome;
    }
    // The text is compared after trimming, so " Plano de saúde " matches. A note whose text is
    // only "Plano" does not match the full text, and an empty label has no note.
    EXPECT_TRUE(rais::rotuloTemNota(QStringLiteral("x <<( 6.1.2. )Plano de saúde<< y"), QStringLiteral(" 6.1.2. "),
                                    QStringLiteral(" Plano de saúde ")));
    EXPECT_FALSE(rais::rotuloTemNota(QStringLiteral("x <<( 6.1.2. )Plano<< y"), QStringLiteral(" 6.1.2. "),
                                     QStringLiteral("Plano de saúde")));
    EXPECT_FALSE(rais::rotuloTemNota(QString(), QStringLiteral(" 6.1.2. "), QStringLiteral("Plano")));
}

// Questions are inserted as 3, 1, 2 and expected back by IdQuestao. pcB's answer to question 2
// must not add a fourth panel.
TEST_F(RaisBanco, PaineisEmOrdemDeQuestao)
{
    for (int q : {3, 1, 2}) {
        att().execute(QStringLiteral("INSERT INTO PlanoRecursosHumanos (IdQuestao, Texto, Titulo) VALUES (:q, :t, :x)"),
                      {{QStringLiteral("q"), q}, {QStringLiteral("t"), QStringLiteral("Questão %1").arg(q)},
                       {QStringLiteral("x"), q == 1 ? QStringLiteral("T") : QString()}});
        att().execute(QStringLiteral("INSERT INTO ContasRecursosHumanos (IdQuestao, IdPrestacao, ValorLogico) VALUES (:q, :p, 1)"),
                      {{QStringLiteral("q"), q}, {QStringLiteral("p"), pcA}});
    }
    att().execute(QStringLiteral("INSERT INTO ContasRecursosHumanos (IdQuestao, IdPrestacao, ValorLogico) VALUES (2, :p, 2)"),
                  {{QStringLiteral("p"), pcB}});
    const auto p = rais::paineisRecursosHumanos(att(), pcA);
    ASSERT_EQ(p.size(), 3u);
    EXPECT_EQ(p[0].idQuestao, 1);
    EXPECT_TRUE(p[0].titulo);
    EXPECT_EQ(p[1].idQuestao, 2);
    // The question's Texto column comes through as the panel's texto.
    EXPECT_EQ(p[2].texto, QStringLiteral("Questão 3"));
}

}  // namespace
