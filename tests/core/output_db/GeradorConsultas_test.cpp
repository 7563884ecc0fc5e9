// The query generator on a real database: typed statements run for reading
// only, in a read-only transaction; pastes are for administrators and all or
// nothing; edits and case conversions only where the table's key is known.
#include "output/GeradorConsultas.h"

#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace kovan;

// Lets gtest print QString values as quoted text in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The tests treat access level 10 as an administrator and 1 as an ordinary user.
constexpr int kUsuario = 1;
constexpr int kAdministrador = 10;

class GeradorConsultasBanco : public ::testing::Test {
protected:
    // Each test gets a fresh database. COLADOS has a primary key and a 20-character NOME, which
    // the long-name paste case exceeds, while SEMCHAVE has no key. COLADOS starts with two rows,
    // so a count of 2 afterwards means nothing was written.
    void SetUp() override
    {
        banco = std::make_unique<test::TestDatabase>(test::TestDatabase::create());
        att().execute(QStringLiteral("create table COLADOS (ID integer not null primary key, NOME varchar(20), "
                                     "VALOR double precision, DATA date)"));
        att().execute(QStringLiteral("create table SEMCHAVE (NOME varchar(20))"));
        att().execute(QStringLiteral("insert into COLADOS values (1, 'FUNDACAO AURORA', 10.5, '2020-01-02')"));
        att().execute(QStringLiteral("insert into COLADOS values (2, 'LAR DA ESPERANCA', 20, null)"));
        att().execute(QStringLiteral("insert into SEMCHAVE values ('ASSOCIACAO')"));
    }
    db::Attachment &att() { return banco->att(); }
    // The table name is put into the statement as text, and it is only ever called with literal
    // names.
    qint64 contagem(const char *tabela = "COLADOS")
    {
        return att().scalar(QStringLiteral("select count(*) from %1").arg(QString::fromLatin1(tabela))).toLongLong();
    }
    std::unique_ptr<test::TestDatabase> banco;
};

TEST_F(GeradorConsultasBanco, AReadingTransactionRefusesChanges)
{
    db::Transaction leitura(att(), db::Transaction::Acesso::Leitura);
    // The read-only transaction still answers a select with the two rows.
    EXPECT_EQ(att().scalar(QStringLiteral("select count(*) from COLADOS"), {}, &leitura).toLongLong(), 2);
    // A write inside it throws db::Error, and after the rollback the count shows the delete never
    // took effect.
    EXPECT_THROW(att().execute(QStringLiteral("delete from COLADOS"), {}, &leitura), db::Error);
    leitura.rollback();
    EXPECT_EQ(contagem(), 2);
}

TEST_F(GeradorConsultasBanco, OnlyOneSelectRunsAndWritesAreRefused)
{
    GeradorConsultas g(att(), kUsuario);
    // On success the status is "<count> registros", and the result's table and primary key become
    // known for later edits.
    EXPECT_EQ(g.executa(QStringLiteral("select * from COLADOS order by ID")), QStringLiteral("2 registros"));
    EXPECT_TRUE(g.aberto());
    EXPECT_EQ(g.tabela(), QStringLiteral("COLADOS"));
    EXPECT_EQ(g.chave(), QStringList{QStringLiteral("ID")});
    // Refused statements include plain writes, a select followed by a second statement after ';',
    // and an execute block. Each one leaves no result open and a status that is not a row count.
    const char *recusadas[] = {"DELETE FROM COLADOS", "update COLADOS set NOME = 'X'",
                               "select * from COLADOS; delete from COLADOS", "insert into COLADOS (ID) values (9)",
                               "execute block as begin delete from COLADOS; end"};
    for (const char *sql : recusadas) {
        const QString status = g.executa(QString::fromLatin1(sql));
        EXPECT_FALSE(g.aberto()) << sql;
        EXPECT_FALSE(status.endsWith(QStringLiteral("registros"))) << sql << ": " << status.toStdString();
    }
    // The count is still 2, so none of the refused statements deleted, updated or inserted
    // anything.
    EXPECT_EQ(contagem(), 2);
    // A database error reaches the status text.
    EXPECT_TRUE(g.executa(QStringLiteral("select * from NAOEXISTE")).contains(QStringLiteral("NAOEXISTE")));
    EXPECT_FALSE(g.aberto());
}

TEST_F(GeradorConsultasBanco, ResultIsEditableOnlyForAdministratorsWithTheKey)
{
    struct Caso {
        int nivel;
        const char *sql;
        bool editavel;
    };
    // A result is editable only for an administrator, on a single table that has a primary key,
    // when the selected columns include that key. Dropping ID, using SEMCHAVE, joining two tables
    // or being an ordinary user each make it read-only.
    const Caso casos[] = {
        {kAdministrador, "select * from COLADOS", true},
        {kAdministrador, "select ID, NOME from COLADOS", true},
        {kAdministrador, "select NOME from COLADOS", false},      // key not read
        {kAdministrador, "select * from SEMCHAVE", false},        // no key
        {kAdministrador, "select * from COLADOS c, SEMCHAVE s", false},
        {kUsuario, "select * from COLADOS", false},
    };
    for (const Caso &c : casos) {
        GeradorConsultas g(att(), c.nivel);
        ASSERT_TRUE(g.executa(QString::fromLatin1(c.sql)).endsWith(QStringLiteral("registros"))) << c.sql;
        EXPECT_EQ(g.editavel(), c.editavel) << c.sql;
        // NOME is selected in every case, and its read-only flag must be the opposite of editavel.
        const Campo *nome = g.resultado().campo(QStringLiteral("NOME"));
        ASSERT_NE(nome, nullptr);
        EXPECT_EQ(nome->somenteLeitura, !c.editavel) << c.sql;
    }

    // An edit is written keyed by the primary key.
    GeradorConsultas g(att(), kAdministrador);
    g.executa(QStringLiteral("select ID, NOME from COLADOS order by ID"));
    // Row 1 is the second row of the ordered result, which is ID 2. Reading row 1 back unchanged
    // shows the update was limited by the key.
    g.resultado().vaiPara(1);
    g.resultado().setValor(QStringLiteral("NOME"), QStringLiteral("LAR NOVO"));
    ASSERT_TRUE(g.resultado().grava());
    EXPECT_EQ(att().scalar(QStringLiteral("select NOME from COLADOS where ID = 2")).toString(), QStringLiteral("LAR NOVO"));
    EXPECT_EQ(att().scalar(QStringLiteral("select NOME from COLADOS where ID = 1")).toString(),
              QStringLiteral("FUNDACAO AURORA"));
}

TEST_F(GeradorConsultasBanco, APasteIsAllOrNothing)
{
    const std::vector<ColunaColagem> colunas = {{QStringLiteral("ID"), TipoCampo::Inteiro},
                                                {QStringLiteral("NOME"), TipoCampo::Texto},
                                                {QStringLiteral("VALOR"), TipoCampo::Real}};
    struct Caso {
        const char *nome;
        int nivel;
        const char *texto;
        std::vector<ColunaColagem> colunas;
        bool ok;
        const char *mensagem;
        qint64 linhasDepois;
    };
    // In every failing case the count stays at 2, so rows before the bad one are not kept. The
    // third line reuses ID 1, "dez" cannot become a Real, and the 32-letter name exceeds NOME's 20
    // characters. In the good case the fourth field is ignored and the blank line is skipped.
    // "2,5" becomes 2.5, the quoted "C\tD" keeps its tab, and the empty VALOR is stored as null,
    // so 2 + 3 = 5 rows.
    const Caso casos[] = {
        {"usuário comum", kUsuario, "3\tA\t1\r\n", colunas, false, "administrador", 2},
        {"sem colunas", kAdministrador, "3\tA\t1\r\n", {}, false, "Nenhuma coluna", 2},
        {"terceira linha recusada", kAdministrador, "3\tA\t1\r\n4\tB\t2\r\n1\tREPETIDA\t3\r\n5\tC\t4\r\n", colunas,
         false, "Linha 3", 2},
        {"valor inconversível", kAdministrador, "3\tA\t1\r\n4\tB\tdez\r\n", colunas, false, "Linha 2, coluna VALOR", 2},
        {"texto longo demais", kAdministrador, "3\tUM NOME COM MAIS DE VINTE LETRAS\t1\r\n", colunas, false, "Linha 1",
         2},
        {"três linhas, uma em branco, peça a mais", kAdministrador, "3\tA\t1\tignorada\r\n\r\n4\tB\t2,5\r\n5\t\"C\tD\"\t\r\n",
         colunas, true, "3 registros incluídos.", 5},
    };
    for (const Caso &c : casos) {
        GeradorConsultas g(att(), c.nivel);
        // A result has to be open before pasting, so each case runs the select first.
        ASSERT_EQ(g.executa(QStringLiteral("select * from COLADOS")), QStringLiteral("2 registros")) << c.nome;
        const ResultadoColagem r = g.cola(c.colunas, divideTextoColado(QString::fromUtf8(c.texto)));
        EXPECT_EQ(r.ok, c.ok) << c.nome;
        EXPECT_TRUE(r.mensagem.contains(QString::fromUtf8(c.mensagem))) << c.nome << ": " << r.mensagem.toStdString();
        EXPECT_EQ(contagem(), c.linhasDepois) << c.nome;
        if (c.ok) {
            EXPECT_EQ(r.incluidos, 3);
            EXPECT_EQ(g.resultado().quantidade(), 5) << "the statement runs again";
            EXPECT_EQ(att().scalar(QStringLiteral("select NOME from COLADOS where ID = 5")).toString(),
                      QStringLiteral("C\tD"));
            EXPECT_EQ(att().scalar(QStringLiteral("select VALOR from COLADOS where ID = 4")).toDouble(), 2.5);
            // The empty last field of the row with ID 5 is stored as null, which the database
            // returns as an invalid variant.
            EXPECT_FALSE(att().scalar(QStringLiteral("select VALOR from COLADOS where ID = 5")).isValid());
        }
    }
}

TEST_F(GeradorConsultasBanco, APasteNeedsOneTable)
{
    GeradorConsultas g(att(), kAdministrador);
    // The join on 1 = 1 reads two tables, so the paste is refused even with one column, and
    // nothing is written.
    g.executa(QStringLiteral("select c.ID, s.NOME from COLADOS c join SEMCHAVE s on 1 = 1"));
    const ResultadoColagem r =
        g.cola({{QStringLiteral("ID"), TipoCampo::Inteiro}}, divideTextoColado(QStringLiteral("7\r\n")));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.mensagem.contains(QStringLiteral("mais de uma tabela"))) << r.mensagem.toStdString();
    EXPECT_EQ(contagem(), 2);
}

TEST_F(GeradorConsultasBanco, CaseConversionOfTextColumnsInOneTransaction)
{
    GeradorConsultas comum(att(), kUsuario);
    comum.executa(QStringLiteral("select * from COLADOS order by ID"));
    QString mensagem;
    // An ordinary user gets -1, which means the conversion was refused.
    EXPECT_EQ(comum.converteCaixa(QStringLiteral("NOME"), 0, 1, &mensagem), -1);

    GeradorConsultas g(att(), kAdministrador);
    g.executa(QStringLiteral("select * from COLADOS order by ID"));
    // VALOR is a numeric column, so it is refused with a message that mentions text columns.
    EXPECT_EQ(g.converteCaixa(QStringLiteral("VALOR"), 0, 1, &mensagem), -1);
    EXPECT_TRUE(mensagem.contains(QStringLiteral("texto"))) << mensagem.toStdString();

    // The return value is the number of rows changed, 2 here. The stored name is no longer all
    // upper case, and the open result shows the new value without running the statement again.
    EXPECT_EQ(g.converteCaixa(QStringLiteral("NOME"), 0, 1, &mensagem), 2);
    EXPECT_EQ(mensagem, QStringLiteral("2 registros convertidos."));
    const QString primeiro = att().scalar(QStringLiteral("select NOME from COLADOS where ID = 1")).toString();
    EXPECT_NE(primeiro, QStringLiteral("FUNDACAO AURORA"));
    EXPECT_NE(primeiro, primeiro.toUpper()) << primeiro.toStdString();  // mixed case now
    EXPECT_EQ(g.resultado().valor(0, QStringLiteral("NOME")).toString(), primeiro);
    // Nothing left to convert.
    EXPECT_EQ(g.converteCaixa(QStringLiteral("NOME"), 0, 1, &mensagem), 0);
}

}  // namespace
