// Loading reference data into a real database: values typed by the columns, NULL
// against empty text, memos with line breaks, accents through WIN1252, and the
// all-or-nothing transaction when a table, a column or a value is wrong.
#include "data/referencia/CargaReferencia.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cctype>

using namespace kovan::referencia;
using kovan::db::Attachment;
using kovan::test::TestDatabase;

namespace {

// Throwaway tables with the layouts of a few reference tables.
const char *const kTabelas[] = {
    "CREATE TABLE UF (IDUF VARCHAR(2), UF VARCHAR(43), SIGLA VARCHAR(2), BRASAO BLOB SUB_TYPE 0, "
    "NOMEMP VARCHAR(200), NOMEPGJ VARCHAR(200), NOMEPF VARCHAR(255))",
    "CREATE TABLE MOEDAS (IDMOEDA INTEGER, NOME VARCHAR(25), SIMBOLO VARCHAR(5), HISTORICO BLOB SUB_TYPE 1, "
    "INICIO DATE, FINAL DATE, CONVERSAO DOUBLE PRECISION, FORMATO VARCHAR(20))",
    "CREATE TABLE OPCOES (IDOPCAO INTEGER, IDPRESTACAO INTEGER, IDINSTITUICAO INTEGER, USUARIO VARCHAR(10), "
    "ANO VARCHAR(4), AREA VARCHAR(5), IDUF VARCHAR(2), IDMUNICIPIO VARCHAR(12), IDCOMARCA INTEGER, "
    "DESCRICAO VARCHAR(150), OBS BLOB SUB_TYPE 1, SITUACAO INTEGER, GRUPO INTEGER, SELECAO BLOB SUB_TYPE 1, "
    "CLASSIFICACAOSOCIEDADE INTEGER, ORDEM INTEGER, AGRUPA INTEGER, ORDEMEXIBICAO INTEGER)",
    "CREATE TABLE PLANODEMONSTRATIVOS (IDCONTA VARCHAR(12), NOMECONTA VARCHAR(60), MULTIPLICADOR SMALLINT, "
    "IDCONTAIGUAL VARCHAR(30), SEQUENCIA VARCHAR(20))",
};

class CargaReferencia : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The database is created before the tables because every CREATE TABLE in kTabelas runs
        // through its attachment. Each test therefore starts with the four tables present and
        // empty.
        db = std::make_unique<TestDatabase>(TestDatabase::create());
        for (const char *sql : kTabelas)
            att().execute(QString::fromLatin1(sql));
    }
    Attachment &att() { return db->att(); }
    // The table name is spliced into the SQL with arg(), so callers pass an identifier and never a
    // value. A count of zero after a failed load is how the error tests show that nothing was
    // kept.
    qlonglong conta(const char *tabela)
    {
        return att().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))).toLongLong();
    }
    std::unique_ptr<TestDatabase> db;
};

// carregaTabelas returns one pair per input table, in input order, whose second member is the
// number of rows written. Each count is checked against the parsed lines and against a COUNT on
// the real table.
TEST_F(CargaReferencia, GravaOsArquivosEmbutidosComOsTiposDasColunas)
{
    std::vector<TabelaCsv> tabelas;
    for (const char *nome : {"UF", "Moedas", "Opcoes", "PlanoDemonstrativos"})
        tabelas.push_back(tabelaEmbutida(QString::fromLatin1(nome)));
    const auto gravadas = carregaTabelas(att(), tabelas);
    ASSERT_EQ(gravadas.size(), tabelas.size());
    for (size_t i = 0; i < tabelas.size(); ++i) {
        EXPECT_EQ(gravadas[i].second, int(tabelas[i].linhas.size()));
        // The file name (for example "Moedas") goes into the SQL unquoted, so the database
        // resolves it to the upper-case table MOEDAS created in SetUp.
        EXPECT_EQ(conta(tabelas[i].nome.toUtf8().constData()), qlonglong(tabelas[i].linhas.size()));
    }
    // Accents through WIN1252 and back; columns the file lacks stay NULL.
    const auto sp = att().query(QStringLiteral("SELECT UF, SIGLA, NOMEMP FROM UF WHERE IDUF = '35'"));
    ASSERT_EQ(sp.size(), 1u);
    EXPECT_EQ(sp[0].value("UF").toString(), QStringLiteral("São Paulo"));
    // NOMEMP is absent from the file, so it comes back as an invalid QVariant, meaning NULL,
    // rather than an empty text.
    EXPECT_FALSE(sp[0].value("NOMEMP").isValid());
    // Dates, doubles, a NULL date, a memo.
    const auto real = att().query(QStringLiteral("SELECT * FROM MOEDAS WHERE IDMOEDA = 9"));
    ASSERT_EQ(real.size(), 1u);
    EXPECT_EQ(real[0].value("NOME").toString(), QStringLiteral("Real"));
    EXPECT_EQ(real[0].value("INICIO").toDateTime().date(), QDate(1994, 7, 1));
    EXPECT_FALSE(real[0].value("FINAL").isValid());
    EXPECT_DOUBLE_EQ(real[0].value("CONVERSAO").toDouble(), 2750.0);
    EXPECT_TRUE(real[0].value("HISTORICO").toString().contains(QStringLiteral("CR$ 2.750,00")));
    // NULL against empty text, and the option memo keeps its CR LF line breaks.
    const auto q1 = att().query(QStringLiteral("SELECT ANO, USUARIO, SITUACAO, GRUPO, SELECAO FROM OPCOES WHERE IDOPCAO = 1"));
    ASSERT_EQ(q1.size(), 1u);
    // In this row ANO is NULL while USUARIO is an empty text. The loader has to keep that
    // distinction from the file rather than fold both into one.
    EXPECT_FALSE(q1[0].value("ANO").isValid());
    ASSERT_TRUE(q1[0].value("USUARIO").isValid());
    EXPECT_EQ(q1[0].value("USUARIO").toString(), QString());
    EXPECT_EQ(q1[0].value("SITUACAO").toLongLong(), 0);
    EXPECT_EQ(q1[0].value("SELECAO").toString(),
              QStringLiteral("[Selecao invertida para os campos]\r\nMunicipio=não\r\nClassificacaoSociedade=não\r\nSituacao=não"));
    const auto conta0599 = att().query(QStringLiteral("SELECT NOMECONTA, MULTIPLICADOR FROM PLANODEMONSTRATIVOS WHERE IDCONTA = '05.04.99'"));
    ASSERT_EQ(conta0599.size(), 1u);
    EXPECT_EQ(conta0599[0].value("NOMECONTA").toString(), QStringLiteral("Superávit ou Déficit do Exercício"));
    EXPECT_EQ(conta0599[0].value("MULTIPLICADOR").toLongLong(), 3);
}

// Row 1 quotes every field and row 2 leaves them bare. For row 1: quoted "" stays empty text in
// NOME and in the memo HISTORICO, but becomes NULL in the date INICIO, and a single quoted blank
// in the double CONVERSAO also becomes NULL. For row 2: a bare empty field is NULL in every
// column, text ones included.
TEST_F(CargaReferencia, TextoVazioEmColunaNaoTextualViraNulo)
{
    const auto t = leCsv(QStringLiteral("IDMOEDA;NOME;INICIO;CONVERSAO;HISTORICO\n1;\"\";\"\";\" \";\"\"\n2;;;1.5;\n"),
                         QStringLiteral("Moedas"));
    carregaTabelas(att(), {t});
    const auto linhas = att().query(QStringLiteral("SELECT * FROM MOEDAS ORDER BY IDMOEDA"));
    ASSERT_EQ(linhas.size(), 2u);
    EXPECT_TRUE(linhas[0].value("NOME").isValid());  // "" in a text column is an empty text
    EXPECT_EQ(linhas[0].value("NOME").toString(), QString());
    EXPECT_FALSE(linhas[0].value("INICIO").isValid());
    EXPECT_FALSE(linhas[0].value("CONVERSAO").isValid());
    EXPECT_TRUE(linhas[0].value("HISTORICO").isValid());
    EXPECT_FALSE(linhas[1].value("NOME").isValid());
    EXPECT_FALSE(linhas[1].value("HISTORICO").isValid());
    EXPECT_DOUBLE_EQ(linhas[1].value("CONVERSAO").toDouble(), 1.5);
}

// UF already holds one row. Moedas comes first in the list and is empty, yet it must stay empty
// too. The refusal covers the whole call, and its message names only the table that had data.
TEST_F(CargaReferencia, RecusaTabelaQueJaTemDados)
{
    att().execute(QStringLiteral("INSERT INTO UF (IDUF, UF, SIGLA) VALUES ('31', 'Minas Gerais', 'MG')"));
    try {
        carregaTabelas(att(), {tabelaEmbutida(QStringLiteral("Moedas")), tabelaEmbutida(QStringLiteral("UF"))});
        FAIL() << "carregou sobre dados existentes";
    } catch (const ErroCarga &e) {
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("já têm dados: UF."))) << e.what();
    }
    EXPECT_EQ(conta("UF"), 1);
    EXPECT_EQ(conta("MOEDAS"), 0);
}

// Each case is a bad file, the table it is loaded as, and a fragment the error message must
// contain.
struct CasoErro {
    const char *nome;
    const char *tabela;  // loaded after a valid UF file, which must then be rolled back
    const char *texto;
    const char *trecho;
};
// This lets gtest print the case name in failure output instead of dumping the struct's raw bytes.
void PrintTo(const CasoErro &c, std::ostream *os) { *os << c.nome; }

class CargaReferenciaErro : public CargaReferencia, public ::testing::WithParamInterface<CasoErro> {};

// The valid UF file is loaded first. UF still counting zero afterwards proves that the error in
// the second file undid the first file too.
TEST_P(CargaReferenciaErro, RecusaComMensagemClaraENadaGrava)
{
    const CasoErro &c = GetParam();
    const auto uf = leCsv(QStringLiteral("IDUF;UF;SIGLA\n35;São Paulo;SP\n"), QStringLiteral("UF"));
    const auto ruim = leCsv(QString::fromUtf8(c.texto), QString::fromLatin1(c.tabela));
    try {
        carregaTabelas(att(), {uf, ruim});
        FAIL() << "aceitou " << c.nome;
    } catch (const ErroCarga &e) {
        EXPECT_TRUE(e.mensagem().contains(QString::fromUtf8(c.trecho))) << e.what();
    }
    EXPECT_EQ(conta("UF"), 0);
    EXPECT_EQ(conta("MOEDAS"), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, CargaReferenciaErro,
    ::testing::Values(
        CasoErro{"tabela inexistente", "Comarcas", "IDCOMARCA;NOME\n1;X\n", "tabelas ou colunas de referência: Comarcas"},
        CasoErro{"coluna inexistente", "Moedas", "IDMOEDA;PAIS\n1;Brasil\n", "Moedas.PAIS"},
        CasoErro{"inteiro inválido", "Moedas", "IDMOEDA;NOME\n1;Real\n2x;Cruzado\n",
                 "Moedas.csv, linha 3, coluna IDMOEDA: \"2x\" não é um número inteiro"},
        CasoErro{"número com vírgula", "Moedas", "IDMOEDA;CONVERSAO\n1;2,750\n", "linha 2, coluna CONVERSAO"},
        CasoErro{"número não finito", "Moedas", "IDMOEDA;CONVERSAO\n1;inf\n", "\"inf\" não é um número"},
        CasoErro{"data inválida", "Moedas", "IDMOEDA;INICIO\n1;01/07/1994\n", "não é uma data"},
        CasoErro{"data inexistente", "Moedas", "IDMOEDA;INICIO\n1;1994-02-30\n", "não é uma data"},
        CasoErro{"texto longo demais", "Moedas", "IDMOEDA;SIMBOLO\n1;\"R$\r\nR$\"\n", "texto de 6 caracteres, a coluna aceita 5"},
        CasoErro{"fora do Windows-1252", "Moedas", "IDMOEDA;NOME\n1;Rublo ₽\n", "Windows-1252"}),
    [](const auto &info) {
        // gtest names may hold only letters, digits and underscores, so every other byte becomes
        // '_'. Accented letters are two UTF-8 bytes that fail isalnum, so "número com vírgula"
        // becomes "n__mero_com_v__rgula".
        std::string s = info.param.nome;
        for (char &ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return s;
    });

// Every column is declared VARCHAR(1000), so this test exercises parsing, insertion and row counts
// across all files, not the per-type conversion covered above.
TEST_F(CargaReferencia, CarregaTodasAsTabelasEmbutidasNumaSoTransacao)
{
    // Every shipped table, into throwaway tables of wide text columns: the full load
    // runs and stores every row.
    const QStringList nomes = tabelasEmbutidas();
    for (const QString &nome : nomes) {
        // The fixture already created UF, MOEDAS, OPCOES and PLANODEMONSTRATIVOS with narrower
        // typed columns. Those are dropped so each table takes exactly the columns of its file.
        if (att().hasTable(nome))
            att().execute(QStringLiteral("DROP TABLE %1").arg(nome));
        QStringList colunas;
        for (const QString &c : tabelaEmbutida(nome).colunas)
            colunas << c + QStringLiteral(" VARCHAR(1000)");
        att().execute(QStringLiteral("CREATE TABLE %1 (%2)").arg(nome, colunas.join(QStringLiteral(", "))));
    }
    // carregaReferencias loads every embedded table in one call and returns one (name, rows) entry
    // per table, hence the size check against tabelasEmbutidas().
    const auto gravadas = carregaReferencias(att());
    ASSERT_EQ(gravadas.size(), size_t(nomes.size()));
    qlonglong total = 0;
    for (const auto &[nome, linhas] : gravadas) {
        EXPECT_EQ(att().scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(nome)).toLongLong(), linhas) << nome.toStdString();
        total += linhas;
    }
    // The lower bound catches a load that succeeds while silently storing only part of the data.
    EXPECT_GT(total, 12000);
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT NOMEMUNICIPIO FROM MUNICIPIOS WHERE IDMUNICIPIO = '3550308'")).toString(),
              QStringLiteral("São Paulo"));
}

}  // namespace
