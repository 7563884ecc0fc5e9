// What the package copy stores when it binds straight from Paradox cells,
// against what it stored binding the reader's QVariants: the same table copied
// both ways into one real database table, then compared row by row.
#include "app/Cp1252.h"
#include "packages/copia/CopiaTabelas.h"
#include "packages/paradox/GravadorParadox.h"
#include "packages/paradox/TabelaParadox.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <gtest/gtest.h>

using namespace kovan;
using namespace kovan::pdx;

TEST(CopiaCelulas, BindingFromCellsStoresWhatBindingFromQVariantsStored)
{
    test::TempDir dir;
    // One field of each Paradox type. NUMTXT (text) goes into a double precision column and DTXT
    // (timestamp) into varchar(30), so the engine has to convert them.
    const std::vector<Campo> campos = {
        Campo{"TXT", Tipo::Alfa, 255},   Campo{"MEMO", Tipo::Memo, 20}, Campo{"BIN", Tipo::Binario, 10},
        Campo{"NUM", Tipo::Numero, 8},   Campo{"MOE", Tipo::Moeda, 8},  Campo{"BCD", Tipo::Bcd, 2},
        Campo{"I", Tipo::Longo, 4},      Campo{"S", Tipo::Curto, 2},    Campo{"D", Tipo::Data, 4},
        Campo{"TS", Tipo::DataHora, 8},  Campo{"H", Tipo::Hora, 4},     Campo{"L", Tipo::Logico, 1},
        Campo{"Y", Tipo::Bytes, 5},      Campo{"NUMTXT", Tipo::Alfa, 12}, Campo{"DTXT", Tipo::DataHora, 8},
    };
    // Bytes 1 to 255: every byte value except 0.
    QByteArray todos(255, '\0');
    for (int i = 0; i < 255; ++i)
        todos[i] = char(i + 1);
    const QString textoCp1252 = fromCp1252(todos);  // every byte but NUL
    QString memo;
    for (int i = 0; i < 300; ++i)
        memo += QStringLiteral("Linha %1 — ação “€” Œ\r\n").arg(i);
    const QVariant nulo;
    // Row 0 holds ordinary values and row 1 zeros and the lowest dates. Row 2 is all nulls:
    // default QVariants, one per field. Row 3 holds extremes such as 1e300 and 31 Dec 9999.
    const std::vector<std::vector<QVariant>> linhas = {
        {QStringLiteral("Fundação Ímpar"), memo, QByteArray(5000, 'b'), -1234.5678, 99.99, 1.5, qint64(-2147483647),
         qint64(32767), QDate(1996, 5, 4), QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15, 16)), QTime(23, 59, 59, 999),
         true, QByteArray("\x01\xff\x00\x02", 4), QStringLiteral("12.5"), QDateTime(QDate(2001, 1, 2), QTime(3, 4, 5))},
        {textoCp1252, textoCp1252, todos, 0.0, 0.0, 0.0, qint64(0), qint64(0), QDate(1, 1, 1),
         QDateTime(QDate(1970, 1, 1), QTime(0, 0)), QTime(0, 0), false, QByteArray("abcde"), QStringLiteral("-3"),
         nulo},
        std::vector<QVariant>(campos.size()),
        {QStringLiteral(" espaços "), QStringLiteral("curto"), QByteArray("x"), 1e300, -0.01, -12345.67, qint64(7),
         qint64(-1), QDate(9999, 12, 31), QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), QTime(12, 0, 1),
         nulo, nulo, QStringLiteral("1e3"), nulo},
    };
    const QString caminho = dir.file(QStringLiteral("T.DB"));
    {
        GravadorParadox g(caminho, campos);
        for (const auto &l : linhas)
            g.adiciona(l);
        g.fecha();
    }
    const TabelaParadox t(caminho);

    test::TestDatabase tdb = test::TestDatabase::create();
    db::Attachment &att = tdb.att();
    // LADO records which binding stored the row (1 from QVariants, 2 from cells); LINHA is the
    // record number.
    att.execute(QStringLiteral(
        "create table T (LADO integer, LINHA integer, TXT varchar(255), MEMO blob sub_type 1, BIN blob sub_type 0, "
        "NUM double precision, MOE double precision, BCD double precision, I integer, S smallint, D date, TS date, "
        "H varchar(8), L smallint, Y blob sub_type 0, NUMTXT double precision, DTXT varchar(30))"));
    QStringList nomes, parametros;
    for (const Campo &c : campos) {
        nomes << c.nome;
        parametros << QLatin1Char(':') + c.nome;
    }
    {
        db::Transaction tr(att);
        db::Statement st(att,
                         QStringLiteral("insert into T (LADO, LINHA, %1) values (:LADO, :LINHA, %2)")
                             .arg(nomes.join(QStringLiteral(", ")), parametros.join(QStringLiteral(", "))),
                         &tr);
        // celulas is reused for every record and refilled by t.celulas.
        std::vector<Celula> celulas;
        for (qint64 r = 0; r < t.numeroRegistros(); ++r) {
            const std::vector<QVariant> valores = t.registro(r);
            t.celulas(r, celulas);
            // Each record is inserted twice through the same statement, once per binding, with the
            // same LINHA.
            for (int lado = 1; lado <= 2; ++lado) {
                st.bind(QStringLiteral("LADO"), lado);
                st.bind(QStringLiteral("LINHA"), r);
                for (int k = 0; k < nomes.size(); ++k)
                    st.bind(nomes[k], lado == 1 ? pacote::valorParaBanco(valores[size_t(k)])
                                                : pacote::valorParaBanco(celulas[size_t(k)]));
                st.run(&tr);
            }
        }
        tr.commit();
    }

    const QString colunas = nomes.join(QStringLiteral(", "));
    // Ordered by LINHA, the two result sets line up record for record.
    const auto porQVariant = att.query(QStringLiteral("select %1 from T where LADO = 1 order by LINHA").arg(colunas));
    const auto porCelulas = att.query(QStringLiteral("select %1 from T where LADO = 2 order by LINHA").arg(colunas));
    ASSERT_EQ(porQVariant.size(), linhas.size());
    ASSERT_EQ(porCelulas.size(), linhas.size());
    for (size_t r = 0; r < linhas.size(); ++r) {
        for (int k = 0; k < nomes.size(); ++k) {
            SCOPED_TRACE(testing::Message() << "row " << r << " column " << nomes[k].toStdString());
            const QVariant &a = porQVariant[r].at(k);
            const QVariant &b = porCelulas[r].at(k);
            // Both type and value must match; equal values with different types would still fail.
            EXPECT_EQ(a.typeId(), b.typeId());
            EXPECT_TRUE(a == b) << a.toString().left(60).toStdString() << " vs " << b.toString().left(60).toStdString();
        }
    }
    // And what was stored is what the table holds (a few spot checks beyond "both alike").
    EXPECT_EQ(porCelulas[0].at(0).toString(), QStringLiteral("Fundação Ímpar"));
    EXPECT_EQ(porCelulas[0].at(1).toString(), memo);
    EXPECT_EQ(porCelulas[1].at(0).toString(), textoCp1252);
    EXPECT_EQ(porCelulas[1].at(2).toByteArray(), todos);
    // The timestamp keeps its 16 milliseconds after the round trip.
    EXPECT_EQ(porCelulas[0].at(9).toDateTime().time(), QTime(13, 14, 15, 16));
    // The varchar(8) column holds eight characters: the seconds, without the milliseconds.
    EXPECT_EQ(porCelulas[0].at(10).toString(), QStringLiteral("23:59:59"));
    // The text "12.5" from an Alfa field reads back as the number 12.5 from the double column.
    EXPECT_DOUBLE_EQ(porCelulas[0].at(13).toDouble(), 12.5);
    EXPECT_EQ(porCelulas[0].at(14).toString(), QStringLiteral("02-JAN-2001 3:04:05.0000"));  // the engine's own text
    // Every column of the all-null row comes back as an invalid QVariant.
    for (int k = 0; k < nomes.size(); ++k)
        EXPECT_FALSE(porCelulas[2].at(k).isValid()) << nomes[k].toStdString();
}
