// The query generator's reading of typed statements: which ones may run for
// reading, which table a statement reads for pasting, and pasted text split
// into rows and cells as spreadsheets quote them.
#include "output/AnaliseSql.h"
#include "output/ColagemLinhas.h"

#include <gtest/gtest.h>

using namespace kovan;

// Checks how typed SQL is judged before it runs and how pasted spreadsheet text becomes rows and
// values. tabelaDaConsulta must name the single table the outer from reads, ignoring quoted
// strings, comments and subselects; otherwise it must leave an error. recusaLeitura returns an
// empty string only for one lone select statement. divideTextoColado splits text on tabs and line
// breaks with spreadsheet quoting, and valorColado converts a cell by column kind or gives a
// reason that quotes the cell. This PrintTo overload makes gtest print QStrings as quoted text in
// failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(AnaliseSql, TableReadByTheStatement)
{
    struct Caso {
        const char *sql;
        const char *tabela;  // "" when rows cannot be pasted
    };
    const Caso casos[] = {
        {"select a.nome from Instituicoes a", "Instituicoes"},
        {"SELECT * FROM Prestacoes", "Prestacoes"},
        {"select *\nfrom\n  Prestacoes p where p.Ano = 2020 order by p.Ano", "Prestacoes"},
        {"select 'from Falsa' as t, (select max(x) from Outra) as m from Certa", "Certa"},
        {"select \"texto from Falsa\" from Certa", "Certa"},
        {"select x -- from Comentario\nfrom Certa", "Certa"},
        {"select x /* from Comentario */ from Certa where y in (select y from Outra)", "Certa"},
        {"select * from DadosMembros m where exists (select 1 from Prestacoes p, Instituicoes i)", "DadosMembros"},
        {"select * from A, B", ""},
        {"select * from A a join B b on a.id = b.id", ""},
        {"select * from A a left outer join B b on a.id = b.id", ""},
        {"select * from (select * from A)", ""},
        {"select x from A union select x from B", ""},
        {"select 1", ""},
        {"select 'from A'", ""},
    };
    for (const Caso &c : casos) {
        QString erro;
        EXPECT_EQ(tabelaDaConsulta(QString::fromUtf8(c.sql), &erro), QString::fromUtf8(c.tabela)) << c.sql;
        // The error must be empty exactly when a table was found; `*c.tabela != 0` is true for a
        // non-empty expected name.
        EXPECT_EQ(erro.isEmpty(), *c.tabela != 0) << c.sql << ": " << erro.toStdString();
    }
    QString erro;
    // A comma list of tables is refused with wording that names "more than one table".
    tabelaDaConsulta(QStringLiteral("select * from A, B"), &erro);
    EXPECT_TRUE(erro.contains(QStringLiteral("mais de uma tabela"))) << erro.toStdString();
}

TEST(AnaliseSql, OnlyOneSelectMayRun)
{
    struct Caso {
        const char *sql;
        bool aceita;
    };
    // A semicolon or a "delete" inside a quoted string, or a doubled quote inside one, does not
    // end the statement. A single trailing semicolon is accepted, but a second statement, "for
    // update", an empty text or a comment alone is refused.
    const Caso casos[] = {
        {"select * from A", true},
        {"  /* comentário */ SELECT * FROM A;", true},
        {"select ';' as x, 'delete from A' from A", true},
        {"select * from A where b = 'x'';delete from A'", true},
        {"delete from A", false},
        {"DELETE FROM A", false},
        {"update A set b = 1", false},
        {"insert into A values (1)", false},
        {"drop table A", false},
        {"execute block as begin delete from A; end", false},
        {"execute procedure P", false},
        {"select * from A; delete from A", false},
        {"select * from A;select * from B", false},
        {"select * from A for update", false},
        {"", false},
        {" -- só um comentário", false},
    };
    // An empty refusal means the statement may run.
    for (const Caso &c : casos)
        EXPECT_EQ(recusaLeitura(QString::fromUtf8(c.sql)).isEmpty(), c.aceita) << c.sql;
    // Two statements get a message saying only a single one is allowed.
    EXPECT_TRUE(recusaLeitura(QStringLiteral("select 1 from A; delete from A")).contains(QStringLiteral("única")));
}

TEST(ColagemTexto, SpreadsheetTextIntoRowsAndCells)
{
    struct Caso {
        const char *texto;
        std::vector<std::pair<int, QStringList>> linhas;  // line number, cells
    };
    // Both CRLF and LF end a row, and a final line break adds no empty row. A row made only of a
    // tab counts as blank. The numbers count split rows, not physical lines: "fim" is row 2 even
    // though the quoted cell before it spans two lines.
    const Caso casos[] = {
        {"a\tb\r\nc\td\r\n", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
        {"a\tb\nc\td", {{1, {"a", "b"}}, {2, {"c", "d"}}}},
        // Blank lines are skipped but keep their numbers.
        {"a\r\n\r\n\t\r\nb\r\n", {{1, {"a"}}, {4, {"b"}}}},
        // Quoted cells with a tab, a line break and a doubled quote are read whole.
        {"\"x\ty\"\t\"linha 1\nlinha 2\"\t\"diz \"\"oi\"\"\"\r\nfim\r\n",
         {{1, {"x\ty", "linha 1\nlinha 2", "diz \"oi\""}}, {2, {"fim"}}}},
        // A quote inside a cell, or one never closed, is an ordinary character.
        {"5\" polegadas\t\"aberta\r\n", {{1, {"5\" polegadas", "\"aberta"}}}},
        {"", {}},
    };
    for (const Caso &c : casos) {
        const auto linhas = divideTextoColado(QString::fromUtf8(c.texto));
        // ASSERT ends this test before the loop below could index past a shorter result.
        ASSERT_EQ(linhas.size(), c.linhas.size()) << c.texto;
        for (size_t i = 0; i < linhas.size(); ++i) {
            EXPECT_EQ(linhas[i].numero, c.linhas[i].first) << c.texto;
            EXPECT_EQ(linhas[i].celulas, c.linhas[i].second) << c.texto;
        }
    }
}

TEST(ColagemTexto, ValuesByColumnKind)
{
    struct Caso {
        const char *celula;
        TipoCampo tipo;
        bool ok;
        QVariant valor;
    };
    // A blank integer cell is accepted as a null value, and integers come back as qlonglong. Reals
    // read a dot for thousands and a comma for decimals, so "1.234,5" gives 1234.5. Dates accept
    // dd/mm/yyyy and yyyy-mm-dd and give midnight, while an impossible date such as 31/02 is
    // refused.
    const Caso casos[] = {
        {"12", TipoCampo::Inteiro, true, qlonglong(12)},
        {" ", TipoCampo::Inteiro, true, QVariant()},
        {"12,5", TipoCampo::Inteiro, false, {}},
        {"abc", TipoCampo::Inteiro, false, {}},
        {"1.234,5", TipoCampo::Real, true, 1234.5},
        {"x1", TipoCampo::Real, false, {}},
        {"31/12/2020", TipoCampo::Data, true, QDateTime(QDate(2020, 12, 31), QTime(0, 0))},
        {"2020-12-31", TipoCampo::Data, true, QDateTime(QDate(2020, 12, 31), QTime(0, 0))},
        {"31/02/2020", TipoCampo::Data, false, {}},
        {"texto", TipoCampo::Texto, true, QStringLiteral("texto")},
    };
    for (const Caso &c : casos) {
        QVariant v;
        QString motivo;
        EXPECT_EQ(valorColado(QString::fromUtf8(c.celula), c.tipo, &v, &motivo), c.ok) << c.celula;
        if (c.ok) {
            EXPECT_EQ(v, c.valor) << c.celula;
        } else {
            // When a cell is refused, the reason must quote the cell after trimming.
            EXPECT_TRUE(motivo.contains(QString::fromUtf8(c.celula).trimmed())) << motivo.toStdString();
        }
    }
}

}  // namespace
