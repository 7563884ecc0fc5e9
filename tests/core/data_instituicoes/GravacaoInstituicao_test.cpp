// Saving an institution through the shared list: the normalised name (and the
// foundation rule, also on NOMEPC), the main-address defaults, codes 0 turned
// into 1, the user and date shift, and the situation date columns.
#include "BaseInstituicoes.h"

#include "data/instituicoes/TextosSituacao.h"

namespace kovan::test {
namespace {

using Gravacao = BaseInstituicoes;

// Each case saves `NOME` and `NOMEPC` on the same row, then reads `NOME` both from the list row
// and from the table.
TEST_F(Gravacao, NameIsUpperCaseTrimmedWithFoundationWordMovedToTheEnd)
{
    struct Caso {
        const char *nome, *nomePC;
        const char *esperadoNome, *esperadoNomePC;
    };
    // A leading FUNDAÇÃO, with or without accent or cedilla, has `NOME` trimmed, upper-cased and
    // reordered: "  fundaçao vida  " becomes "VIDA, FUNDAÇÃO". The word alone, the word not in
    // first place, or a longer word starting with FUNDACAO stays put. `NOMEPC` is reordered only
    // when already upper-case ("Fundação Sol" is kept).
    const Caso casos[] = {
        {"Fundação das Artes", "FUNDAÇÃO DAS ARTES", "DAS ARTES, FUNDAÇÃO", "DAS ARTES, FUNDAÇÃO"},
        {"FUNDACAO  CULTURAL", "FUNDACAO  CULTURAL", "CULTURAL, FUNDAÇÃO", "CULTURAL, FUNDAÇÃO"},
        {"  fundaçao vida  ", "FUNDAÇAO VIDA", "VIDA, FUNDAÇÃO", "VIDA, FUNDAÇÃO"},
        {"FUNDACÃO X", "FUNDACÃO X", "X, FUNDAÇÃO", "X, FUNDAÇÃO"},
        {"Fundação", "Fundação Sol", "FUNDAÇÃO", "Fundação Sol"},  // NOMEPC is compared as it is
        {"Instituto Fundação", "", "INSTITUTO FUNDAÇÃO", ""},
        {"FUNDACAOX Y", "FUNDAÇÃO", "FUNDACAOX Y", "FUNDAÇÃO"},
    };
    const qint64 id = instituicao(QStringLiteral("INICIAL"));
    abreEm(id);
    for (const Caso &c : casos) {
        DataSet &q = dados->qInstituicoes;
        // `fromUtf8` is needed because the case literals carry accented letters.
        q.setValor("NOME", QString::fromUtf8(c.nome));
        q.setValor("NOMEPC", QString::fromUtf8(c.nomePC));
        ASSERT_TRUE(q.grava());
        // The list row must show the normalised name right after `grava`, without reopening.
        EXPECT_EQ(q.valor("NOME").toString(), QString::fromUtf8(c.esperadoNome)) << c.nome;
        EXPECT_EQ(valor("SELECT NOME FROM INSTITUICOES WHERE IDINSTITUICAO = :I", {{"I", id}}).toString(),
                  QString::fromUtf8(c.esperadoNome))
            << c.nome;
        EXPECT_EQ(valor("SELECT NOMEPC FROM INSTITUICOES WHERE IDINSTITUICAO = :I", {{"I", id}}).toString(),
                  QString::fromUtf8(c.esperadoNomePC))
            << c.nomePC;
    }
}

// Three rows are written directly: A has zero codes and an earlier change by beto, B already has
// its own main state, and C leaves most codes empty.
TEST_F(Gravacao, DefaultsAndTheChangeShiftWhenSaved)
{
    sql("INSERT INTO INSTITUICOES (NOME, IDUF, IDMUNICIPIO, SITUACAO, CLASSIFICACAOSOCIEDADE, USUARIOALTERACAO, DATAALTERACAO) "
        "VALUES ('A', '31', '3106200', 0, 0, 'beto', '2020-01-02 10:00:00')");
    sql("INSERT INTO INSTITUICOES (NOME, IDUF, IDMUNICIPIO, EPUF, SITUACAO, CLASSIFICACAOSOCIEDADE) "
        "VALUES ('B', '31', '3106200', '35', 4, 2)");
    sql("INSERT INTO INSTITUICOES (NOME, IDUF, SITUACAO) VALUES ('C', '35', NULL)");
    struct Caso {
        const char *nome;
        QVariant epuf, epmunicipio, situacao, classificacao;
    };
    const Caso casos[] = {
        {"A", "31", "3106200", 1, 1},         // both addresses taken from the registered one; 0 becomes 1
        {"B", "35", QVariant(), 4, 2},        // a main state already there: the municipality is left alone
        {"C", "35", QVariant(), 1, 1},        // empty codes read as 0
    };
    dados->abreInstituicoes();
    for (const Caso &c : casos) {
        DataSet &q = dados->qInstituicoes;
        ASSERT_TRUE(q.localiza("NOME", c.nome));
        // The one-second margin lets the check pass if the stored time is truncated to whole
        // seconds.
        const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
        // `SIGLA` is changed only so there is something to save; the checked columns are filled by
        // the save itself.
        q.setValor("SIGLA", "X");
        ASSERT_TRUE(q.grava());
        // Rows are read back by `NOME`, which is unique among the three rows written here.
        const auto linhas = att().query("SELECT * FROM INSTITUICOES WHERE NOME = :N", {{"N", c.nome}});
        ASSERT_EQ(linhas.size(), 1u);
        const db::Row &r = linhas[0];
        EXPECT_TRUE(valoresIguais(r.value("EPUF"), c.epuf)) << c.nome;
        EXPECT_TRUE(valoresIguais(r.value("EPMUNICIPIO"), c.epmunicipio)) << c.nome;
        EXPECT_TRUE(valoresIguais(r.value("SITUACAO"), c.situacao)) << c.nome;
        EXPECT_TRUE(valoresIguais(r.value("CLASSIFICACAOSOCIEDADE"), c.classificacao)) << c.nome;
        EXPECT_EQ(r.value("USUARIOALTERACAO").toString(), "ana") << c.nome;
        EXPECT_GE(r.value("DATAALTERACAO").toDateTime(), antes) << c.nome;
    }
    // The change before the last moves to the "2" columns on every save.
    DataSet &q = dados->qInstituicoes;
    ASSERT_TRUE(q.localiza("NOME", "A"));
    const QDateTime primeira = q.valor("DATAALTERACAO").toDateTime();
    // After A's first save, beto's earlier change has moved into the "2" columns.
    EXPECT_EQ(q.valor("USUARIOALTERACAO2").toString(), "beto");
    EXPECT_EQ(q.valor("DATAALTERACAO2").toDateTime(), QDateTime(QDate(2020, 1, 2), QTime(10, 0)));
    // A second save under another login shifts again: ana moves to the "2" columns and carla
    // becomes the current user.
    dados->login = [] { return QStringLiteral("carla"); };
    q.setValor("SIGLA", "Y");
    ASSERT_TRUE(q.grava());
    EXPECT_EQ(valor("SELECT USUARIOALTERACAO2 FROM INSTITUICOES WHERE NOME = 'A'").toString(), "ana");
    EXPECT_EQ(valor("SELECT USUARIOALTERACAO FROM INSTITUICOES WHERE NOME = 'A'").toString(), "carla");
    // `DATAALTERACAO2` takes exactly the timestamp the previous save stored.
    EXPECT_EQ(valor("SELECT DATAALTERACAO2 FROM INSTITUICOES WHERE NOME = 'A'").toDateTime(), primeira);
}

// Each case saves the same situation on the institution and on its PC, then checks that only the
// expected date column was stamped on each.
TEST_F(Gravacao, SituationChangeStampsItsDateColumn)
{
    struct Caso {
        int situacao;
        const char *colunaInstituicao;  // "" when none
        const char *colunaPC;
    };
    // 1, 4, 5 and 8 stamp their own column on both. On the institution, 9 maps to 7, 10 to 8, 12
    // to 10 and 14 to 12, while the PC stamps nothing for those. 15 and -1 stamp nothing anywhere.
    const Caso casos[] = {
        {1, "DATASITUACAO1", "DATASITUACAO1"},  {4, "DATASITUACAO4", "DATASITUACAO4"},
        {5, "DATASITUACAO5", "DATASITUACAO5"},  {8, "DATASITUACAO8", "DATASITUACAO8"},
        {9, "DATASITUACAO7", ""},               {10, "DATASITUACAO8", ""},
        {12, "DATASITUACAO10", ""},             {14, "DATASITUACAO12", ""},
        {15, "", ""},                           {-1, "", ""},
    };
    const qint64 id = instituicao(QStringLiteral("SITUADA"));
    const qint64 pc = prestacao(id, 2022, 1);
    for (const Caso &c : casos) {
        // Reset before each case. `SITUACAO` 2 is never a tested value, so every save is a real
        // change of situation.
        sql("UPDATE INSTITUICOES SET DATASITUACAO1 = NULL, DATASITUACAO4 = NULL, DATASITUACAO5 = NULL, DATASITUACAO7 = NULL, "
            "DATASITUACAO8 = NULL, DATASITUACAO10 = NULL, DATASITUACAO12 = NULL, SITUACAO = 2");
        sql("UPDATE PRESTACOES SET DATASITUACAO1 = NULL, DATASITUACAO4 = NULL, DATASITUACAO5 = NULL, DATASITUACAO8 = NULL, "
            "SITUACAO = 2");
        abreEm(id);
        dados->qInstituicoes.setValor("SITUACAO", c.situacao);
        ASSERT_TRUE(dados->qInstituicoes.grava());
        dados->abrePrestacoes();
        ASSERT_TRUE(dados->qPrestacoes.localiza("IDPRESTACAO", pc));
        dados->qPrestacoes.setValor("SITUACAO", c.situacao);
        ASSERT_TRUE(dados->qPrestacoes.grava());

        // A column must be non-null only when it is the one the case names, so a stamp in any
        // other column fails.
        for (int col = 1; col <= 12; ++col) {
            const QString nome = QStringLiteral("DATASITUACAO") + QString::number(col);
            const bool esperado = nome == QLatin1String(c.colunaInstituicao);
            EXPECT_EQ(!valor("SELECT " + nome + " FROM INSTITUICOES WHERE IDINSTITUICAO = :I", {{"I", id}}).isNull(), esperado)
                << "situação " << c.situacao << " " << nome.toStdString();
            if (col <= 8) {
                EXPECT_EQ(!valor("SELECT " + nome + " FROM PRESTACOES WHERE IDPRESTACAO = :I", {{"I", pc}}).isNull(),
                          nome == QLatin1String(c.colunaPC))
                    << "PC situação " << c.situacao << " " << nome.toStdString();
            }
        }
    }
}

// Adding a row saves it at once, so the table count rises to 2 and the row already holds its
// generated id, yet the list stays in editing.
TEST_F(Gravacao, NewInstitutionIsSavedAtOnceAndLeftInEditing)
{
    instituicao(QStringLiteral("ANTIGA"));
    dados->abreInstituicoes();
    int selecoes = 0;
    // Counts how often this hook runs during `acrescenta`; exactly once is expected.
    dados->selecionaPrimeiraConsulta = [&selecoes] { ++selecoes; };
    const QDateTime antes = QDateTime::currentDateTime().addSecs(-1);
    DataSet &q = dados->qInstituicoes;
    q.acrescenta();
    EXPECT_EQ(selecoes, 1);
    EXPECT_EQ(q.estado(), DataSet::Estado::Editando);
    EXPECT_EQ(conta("INSTITUICOES"), 2);
    const qint64 nova = valor("SELECT MAX(IDINSTITUICAO) FROM INSTITUICOES").toLongLong();
    EXPECT_EQ(q.valor("IDINSTITUICAO").toLongLong(), nova) << "the new row carries its server id";
    EXPECT_GE(q.valor("DATACADASTRAMENTO").toDateTime(), antes);
    // New rows default `SITUACAO` and `CLASSIFICACAOSOCIEDADE` to 1.
    EXPECT_EQ(q.valor("SITUACAO").toLongLong(), 1);
    EXPECT_EQ(q.valor("CLASSIFICACAOSOCIEDADE").toLongLong(), 1);
    // A later save of the same row applies the name rule: "fundação nova" becomes "NOVA,
    // FUNDAÇÃO".
    q.setValor("NOME", "fundação nova");
    ASSERT_TRUE(q.grava());
    EXPECT_EQ(valor("SELECT NOME FROM INSTITUICOES WHERE IDINSTITUICAO = :I", {{"I", nova}}).toString(),
              QStringLiteral("NOVA, FUNDAÇÃO"));
}

// A new PC takes the current institution's id. On save it gets `RETIFICADORA` 2, `RECUPERACAO` 2
// and `SITUACAO` 1.
TEST_F(Gravacao, NewPCTakesTheInstitutionAndDefaults)
{
    const qint64 id = instituicao(QStringLiteral("COM PC"));
    abreEm(id);
    dados->abrePrestacoes();
    DataSet &q = dados->qPrestacoes;
    q.acrescenta();
    EXPECT_EQ(q.valor("IDINSTITUICAO").toLongLong(), id);
    q.setValor("ANO", 2023);
    ASSERT_TRUE(q.grava());
    const auto r = att().query("SELECT * FROM PRESTACOES WHERE IDINSTITUICAO = :I", {{"I", id}});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].value("RETIFICADORA").toLongLong(), 2);
    EXPECT_EQ(r[0].value("RECUPERACAO").toLongLong(), 2);
    EXPECT_EQ(r[0].value("SITUACAO").toLongLong(), 1) << "an empty situation is saved as 1";
    EXPECT_TRUE(r[0].value("USUARIOALTERACAO").isNull()) << "a new row has no change to shift";
}

}  // namespace
}  // namespace kovan::test
