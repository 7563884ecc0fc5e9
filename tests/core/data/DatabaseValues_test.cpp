// Values through the database layer against a real database: dialect 1 rules,
// every type both ways, nulls, Windows-1252 text, large blobs and memos.
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>

using kovan::db::Attachment;
using kovan::db::Error;
using kovan::db::Statement;
using kovan::test::TestDatabase;

namespace {

// Each test gets a fresh database from TestDatabase::create() and one VALORES table with a column
// for each type the tests cover. No column is NOT NULL or keyed, so a row may leave any column
// null, and tests pick rows by the ID value they wrote.
class DatabaseValues : public ::testing::Test {
protected:
    void SetUp() override
    {
        db = std::make_unique<TestDatabase>(TestDatabase::create());
        // CHAR(10) is there for the padding checks, NUMERIC(15,2) for the decimal read-back, and
        // the two blob sub-types for text memos (1) and raw bytes (0).
        att().execute(QStringLiteral(
            "CREATE TABLE VALORES (ID INTEGER, PEQ SMALLINT, TEXTO VARCHAR(60), FIXO CHAR(10), "
            "VALOR DOUBLE PRECISION, DECIMAL2 NUMERIC(15,2), DATA DATE, MEMO BLOB SUB_TYPE 1, "
            "BINARIO BLOB SUB_TYPE 0)"));
    }
    Attachment &att() { return db->att(); }
    std::unique_ptr<TestDatabase> db;
};

TEST_F(DatabaseValues, DoubleQuotesAreStringLiteralsAndDateKeepsTime)
{
    // In dialect 1, "abc" and "xy" are string literals, not column names. The DATE column keeps
    // the time of day, which is why the literal carries 13:45:10 and the read-back checks the time
    // as well as the date.
    att().execute(QStringLiteral("INSERT INTO VALORES (ID, TEXTO, FIXO, DATA) VALUES (1, \"abc\", \"xy\", '2024-03-15 13:45:10')"));
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE TEXTO = \"abc\"")).toLongLong(), 1);
    // Fixed-width text compares without its trailing blanks; an empty double-quoted literal is ''.
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE FIXO = 'xy  ' AND FIXO <> \"\"")).toLongLong(), 1);
    const QVariant data = att().scalar(QStringLiteral("SELECT DATA FROM VALORES WHERE ID = 1"));
    // ASSERT rather than EXPECT, so a wrong type stops the test before toDateTime() can quietly
    // convert it.
    ASSERT_EQ(data.typeId(), QMetaType::QDateTime);
    EXPECT_EQ(data.toDateTime().date(), QDate(2024, 3, 15));
    EXPECT_EQ(data.toDateTime().time(), QTime(13, 45, 10));
}

TEST_F(DatabaseValues, NewDatabaseIsDialect1WithWindows1252Text)
{
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT MON$SQL_DIALECT FROM MON$DATABASE")).toInt(), 1);
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT RDB$CHARACTER_SET_NAME FROM RDB$DATABASE")).toString(),
              QStringLiteral("WIN1252"));
    // Stored text is WIN1252 text: the engine upper-cases its accented letters.
    att().execute(QStringLiteral("INSERT INTO VALORES (ID, TEXTO) VALUES (1, :T)"), {{"T", QStringLiteral("ação")}});
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT UPPER(TEXTO) FROM VALORES")).toString(), QStringLiteral("AÇÃO"));
}

TEST_F(DatabaseValues, ParametersRoundTripEveryType)
{
    const QDateTime quando(QDate(2023, 12, 31), QTime(23, 59, 58, 120));
    // TEXTO is given two trailing blanks and FIXO is given fewer characters than CHAR(10), so the
    // read-back can tell which column type pads and which trims.
    att().execute(QStringLiteral("INSERT INTO VALORES (ID, PEQ, TEXTO, FIXO, VALOR, DECIMAL2, DATA) "
                                 "VALUES (:ID, :PEQ, :TEXTO, :FIXO, :VALOR, :DECIMAL2, :DATA)"),
                  {{"ID", 7}, {"PEQ", -3}, {"TEXTO", "ab  "}, {"FIXO", "xy"}, {"VALOR", 1234567.891},
                   {"DECIMAL2", 10.25}, {"DATA", quando}});
    const auto rows = att().query(QStringLiteral("SELECT * FROM VALORES"));
    ASSERT_EQ(rows.size(), 1u);
    const auto &r = rows[0];
    // An INTEGER column is expected to come back as LongLong, not int.
    EXPECT_EQ(r.value("ID").typeId(), QMetaType::LongLong);
    EXPECT_EQ(r.value("ID").toLongLong(), 7);
    EXPECT_EQ(r.value("peq").toLongLong(), -3);
    EXPECT_EQ(r.value("TEXTO").toString(), QStringLiteral("ab  "));  // VARCHAR keeps its blanks
    EXPECT_EQ(r.value("FIXO").toString(), QStringLiteral("xy"));     // CHAR loses the padding
    EXPECT_EQ(r.value("VALOR").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(r.value("VALOR").toDouble(), 1234567.891);
    // NUMERIC(15,2) is expected to come back as a Double. 10.25 is exact in binary, so no rounding
    // slack is needed beyond EXPECT_DOUBLE_EQ.
    EXPECT_EQ(r.value("DECIMAL2").typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(r.value("DECIMAL2").toDouble(), 10.25);
    // The whole QDateTime must match, including the 120 milliseconds.
    EXPECT_EQ(r.value("DATA").toDateTime(), quando);
}

TEST_F(DatabaseValues, ValuesOfAnotherTypeThanTheColumnAreConverted)
{
    // One case names the column written, the value bound to it and the QVariant expected back,
    // compared with QVariant equality, so the type must match as well as the value.
    struct Case {
        const char *column;
        QVariant given;
        QVariant expected;
    };
    const Case cases[] = {
        {"VALOR", QStringLiteral("12.5"), 12.5},
        {"ID", QStringLiteral("42"), qint64(42)},
        {"ID", 3.0, qint64(3)},
        {"TEXTO", 42, QStringLiteral("42")},
        {"TEXTO", true, QStringLiteral("1")},
        {"FIXO", qint64(1) << 33, QStringLiteral("8589934592")},
        {"DATA", QStringLiteral("2024-01-02 10:00"), QDateTime(QDate(2024, 1, 2), QTime(10, 0))},
        {"DATA", QDate(2024, 1, 2), QDateTime(QDate(2024, 1, 2), QTime(0, 0))},
        {"MEMO", 7, QStringLiteral("7")},
        {"BINARIO", QStringLiteral("ção"), QByteArray("\xE7\xE3o")},
    };
    // Cases take IDs 1, 2, 3… in order, so each case reads back only its own row.
    int id = 0;
    for (const auto &c : cases) {
        ++id;
        const QString column = QString::fromLatin1(c.column);
        // The key is normally ID. The cases that write ID itself use PEQ as the key instead: case
        // 2 writes ID = '42' with PEQ = 2 and reads back where PEQ = 2.
        const QString key = column == QLatin1String("ID") ? QStringLiteral("PEQ") : QStringLiteral("ID");
        att().execute(QStringLiteral("INSERT INTO VALORES (%1, %2) VALUES (:K, :V)").arg(key, column),
                      {{"K", id}, {"V", c.given}});
        // The same key column and the same :K value select the row that was just inserted.
        const QVariant got = att().scalar(QStringLiteral("SELECT %1 FROM VALORES WHERE %2 = :K").arg(column, key),
                                          {{"K", id}});
        EXPECT_EQ(got, c.expected) << c.column << " " << c.given.toString().toStdString() << " -> "
                                   << got.toString().toStdString();
    }
    // A value the column cannot take is the engine's error.
    EXPECT_THROW(att().execute(QStringLiteral("INSERT INTO VALORES (ID) VALUES (:V)"), {{"V", "doze"}}), Error);
}

TEST_F(DatabaseValues, NullZeroAndEmptyStayDistinct)
{
    struct Case {
        int id;
        QVariant valor;
        QVariant texto;
    };
    // Row 1 is all null, row 2 pairs integer zero with a null QString, and row 3 pairs double zero
    // with an empty literal.
    const Case cases[] = {
        {1, QVariant(), QVariant()},
        {2, 0, QString()},          // an empty QString is text, not null
        {3, 0.0, QStringLiteral("")},
    };
    for (const auto &c : cases) {
        // PEQ is given the same value as VALOR, so the SMALLINT column also gets null in row 1 and
        // zero in rows 2 and 3.
        att().execute(QStringLiteral("INSERT INTO VALORES (ID, VALOR, TEXTO, PEQ) VALUES (:ID, :VALOR, :TEXTO, :PEQ)"),
                      {{"ID", c.id}, {"VALOR", c.valor}, {"TEXTO", c.texto}, {"PEQ", c.valor}});
    }
    // Read back through the layer.
    const auto rows = att().query(QStringLiteral("SELECT ID, VALOR, TEXTO, PEQ FROM VALORES ORDER BY ID"));
    ASSERT_EQ(rows.size(), 3u);
    // An invalid QVariant is how the layer reports an SQL null.
    EXPECT_FALSE(rows[0].value("VALOR").isValid());
    EXPECT_FALSE(rows[0].value("TEXTO").isValid());
    EXPECT_FALSE(rows[0].value("PEQ").isValid());
    for (int i : {1, 2}) {
        // Indexes 1 and 2 are IDs 2 and 3, because the query orders by ID.
        EXPECT_TRUE(rows[size_t(i)].value("VALOR").isValid());
        EXPECT_EQ(rows[size_t(i)].value("VALOR").toDouble(), 0.0);
        EXPECT_EQ(rows[size_t(i)].value("PEQ").toLongLong(), 0);
        ASSERT_TRUE(rows[size_t(i)].value("TEXTO").isValid());
        // Null and empty QStrings compare equal, so this line only checks that the text is empty.
        // The isValid() check above is what separates empty text from SQL null.
        EXPECT_EQ(rows[size_t(i)].value("TEXTO").toString(), QString());
    }
    // And as the engine sees them.
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE VALOR IS NULL AND TEXTO IS NULL")).toInt(), 1);
    // Expects 2: rows 2 and 3, whose zeros and empty texts are real values.
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE VALOR = 0 AND TEXTO = ''")).toInt(), 2);
    // A date that names no day is null, not a made-up date.
    att().execute(QStringLiteral("UPDATE VALORES SET DATA = 'NOW'"));
    // The 'NOW' update gives all three rows a date first, so a null afterwards can only come from
    // binding the invalid QDate here or the invalid QDateTime on the next line.
    att().execute(QStringLiteral("UPDATE VALORES SET DATA = :D WHERE ID = 1"), {{"D", QDate()}});
    att().execute(QStringLiteral("UPDATE VALORES SET DATA = :D WHERE ID = 2"), {{"D", QDateTime()}});
    // Expects 2: IDs 1 and 2. Row 3 keeps the date set by 'NOW'.
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE DATA IS NULL")).toInt(), 2);
}

TEST_F(DatabaseValues, Windows1252TextSurvivesParametersAndLiterals)
{
    // Includes €, … and curly quotes, which Windows-1252 has but Latin-1 lacks, along with
    // accented letters, ß and ÿ.
    const QString texto = QStringLiteral("ÁÉÍÓÚÇãõ € … “aspas” ß ÿ");
    // :T appears twice and is bound once, so the same text goes into both the VARCHAR column and
    // the text blob.
    att().execute(QStringLiteral("INSERT INTO VALORES (ID, TEXTO, FIXO, MEMO) VALUES (1, :T, :F, :T)"),
                  {{"T", texto}, {"F", QStringLiteral("€ção")}});
    // This time the text travels inside the SQL statement itself, not as a parameter.
    att().execute(QStringLiteral("INSERT INTO VALORES (ID, TEXTO) VALUES (2, 'ÁÉÍÓÚÇãõ € …')"));
    const auto r = att().query(QStringLiteral("SELECT TEXTO, FIXO, MEMO, CHAR_LENGTH(TEXTO) N FROM VALORES WHERE ID = 1"));
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].value("TEXTO").toString(), texto);
    EXPECT_EQ(r[0].value("FIXO").toString(), QStringLiteral("€ção"));
    EXPECT_EQ(r[0].value("MEMO").toString(), texto);
    // QString::size() counts UTF-16 units. Every character here is a single unit, so it equals the
    // character count.
    EXPECT_EQ(r[0].value("N").toInt(), texto.size());  // one byte per character: stored as WIN1252
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT TEXTO FROM VALORES WHERE ID = 2")).toString(),
              QStringLiteral("ÁÉÍÓÚÇãõ € …"));
    // Upper-casing and comparison happen in the engine with the same characters.
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE TEXTO = :T"), {{"T", texto}}).toInt(), 1);
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT UPPER('ção') FROM RDB$DATABASE")).toString(), QStringLiteral("ÇÃO"));
}

TEST_F(DatabaseValues, LargeBinaryBlobAndLongMemoRoundTrip)
{
    // Just over 5 MiB: 5 × 1,048,576 + 17 = 5,242,897 bytes.
    QByteArray pdf(5 * 1024 * 1024 + 17, Qt::Uninitialized);
    // The fixed seed makes the bytes the same on every run, so a failure can be reproduced. The
    // bytes span every value from 0 to 255, including zero.
    QRandomGenerator gen(42);
    for (qsizetype i = 0; i < pdf.size(); ++i)
        pdf[i] = char(gen.bounded(256));
    QString memo;
    // The loop adds lines until the memo first reaches 200,000 characters. Each line ends in CRLF,
    // so the comparison also checks that line endings are kept.
    for (int i = 0; memo.size() < 200000; ++i)
        memo += QStringLiteral("Linha %1 do histórico: ação € concluída.\r\n").arg(i);
    att().execute(QStringLiteral("INSERT INTO VALORES (ID, BINARIO, MEMO) VALUES (1, :B, :M)"),
                  {{"B", pdf}, {"M", memo}});
    const auto r = att().query(QStringLiteral("SELECT BINARIO, MEMO FROM VALORES"));
    ASSERT_EQ(r.size(), 1u);
    ASSERT_EQ(r[0].value("BINARIO").typeId(), QMetaType::QByteArray);
    EXPECT_EQ(r[0].value("BINARIO").toByteArray().size(), pdf.size());
    // Compared with == inside EXPECT_TRUE, so a failure does not print two 5 MB arrays.
    EXPECT_TRUE(r[0].value("BINARIO").toByteArray() == pdf);
    ASSERT_EQ(r[0].value("MEMO").typeId(), QMetaType::QString);
    EXPECT_EQ(r[0].value("MEMO").toString(), memo);
    // Checks the stored size on the engine's side, independently of the layer's read-back.
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT OCTET_LENGTH(BINARIO) FROM VALORES")).toLongLong(), pdf.size());
    // An empty byte array is an empty blob, not a null one.
    att().execute(QStringLiteral("INSERT INTO VALORES (ID, BINARIO) VALUES (2, :B)"), {{"B", QByteArray("")}});
    // Expects 2: the large blob in row 1 and the empty blob in row 2.
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE BINARIO IS NOT NULL")).toInt(), 2);
}

TEST_F(DatabaseValues, CastToDateWarningIsNotAnError)
{
    // Dialect 1 answers CAST(... AS DATE) with a warning (SQL code 301), which must not fail.
    const QVariant v = att().scalar(QStringLiteral("SELECT CAST('2024-02-29' AS DATE) FROM RDB$DATABASE"));
    ASSERT_EQ(v.typeId(), QMetaType::QDateTime);
    EXPECT_EQ(v.toDateTime().date(), QDate(2024, 2, 29));
    // 'TODAY' is resolved by the server and then compared with the client's date.
    att().execute(QStringLiteral("INSERT INTO VALORES (ID, DATA) VALUES (1, CAST('TODAY' AS DATE))"));
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT DATA FROM VALORES")).toDateTime().date(), QDate::currentDate());
}

TEST_F(DatabaseValues, SumOfIntegersPastTwoToThe31)
{
    // 3 × 2,000,000,000 = 6,000,000,000, which is more than both 2^31 − 1 and 2^32.
    for (int i = 0; i < 3; ++i)
        att().execute(QStringLiteral("INSERT INTO VALORES (ID) VALUES (2000000000)"));
    // The cast makes the sum come back as a Double, whose 53-bit mantissa holds 6,000,000,000
    // exactly.
    const QVariant soma = att().scalar(QStringLiteral("SELECT CAST(SUM(ID) AS DOUBLE PRECISION) FROM VALORES"));
    EXPECT_EQ(soma.typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(soma.toDouble(), 6000000000.0);
}

TEST_F(DatabaseValues, DatesOnALocalDaylightSavingGapKeepTheirWallClock)
{
    // Midnight of 2018-11-04 does not exist in America/Sao_Paulo (clocks jumped to 01:00).
    const QDate dia(2018, 11, 4);
    // A bound QDate is written as midnight of that day.
    att().execute(QStringLiteral("INSERT INTO VALORES (ID, DATA) VALUES (1, :D)"), {{"D", dia}});
    att().execute(QStringLiteral("INSERT INTO VALORES (ID, DATA) VALUES (2, '2018-11-04 00:30')"));
    const auto rows = att().query(QStringLiteral("SELECT DATA FROM VALORES ORDER BY ID"));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].value("DATA").toDateTime().date(), dia);
    // Midnight is expected to stay 00:00 and not be moved to 01:00.
    EXPECT_EQ(rows[0].value("DATA").toDateTime().time(), QTime(0, 0));
    EXPECT_EQ(rows[1].value("DATA").toDateTime().time(), QTime(0, 30));
    // Written back unchanged.
    att().execute(QStringLiteral("UPDATE VALORES SET DATA = :D WHERE ID = 2"), {{"D", rows[1].value("DATA")}});
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT COUNT(*) FROM VALORES WHERE DATA = '2018-11-04 00:30'")).toInt(), 1);
}

}  // namespace

// One prepared statement run row after row keeps its input message between runs:
// texts shorter and longer than the last (and than the column's room in the
// message), nulls between values, a parameter changing type, names bound in any
// case and order. Every row must read back exactly as bound.
TEST_F(DatabaseValues, OneStatementRunManyTimesKeepsEveryRowExact)
{
    // One row's values. An invalid QVariant stands for null.
    struct Linha {
        QVariant texto, valor, data, memo;
    };
    const QString longo = QString(200, QLatin1Char('x'));  // longer than VARCHAR(60): refused by the engine
    // Texts grow, shrink and go null from row to row. Row 4 holds 60 ç characters, exactly
    // VARCHAR(60). VALOR changes type, as a double, a null, an integer and the text "12.5". DATA
    // alternates QDate, QDateTime and null.
    const std::vector<Linha> linhas = {
        {QStringLiteral("curto"), 1.5, QDate(2020, 2, 29), QStringLiteral("m1")},
        {QStringLiteral("um texto bem mais longo que o primeiro, com acentuação"), QVariant(), QVariant(), QVariant()},
        {QStringLiteral("a"), qint64(7), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)), QStringLiteral("memo ") + longo},
        {QVariant(), QStringLiteral("12.5"), QDate(2024, 1, 1), QVariant()},
        {QString(60, QChar(0xE7)), -0.25, QVariant(), QStringLiteral("ç")},
        {QStringLiteral(""), 3, QDate(1900, 1, 1), QStringLiteral("")},
    };
    // All rows go through one transaction, committed once after the loop.
    kovan::db::Transaction tr(att());
    Statement ins(att(), QStringLiteral("INSERT INTO VALORES (ID, TEXTO, VALOR, DATA, MEMO) VALUES (:ID, :TEXTO, :VALOR, :DATA, :MEMO)"), &tr);
    for (size_t i = 0; i < linhas.size(); ++i) {
        // Clears the previous row's values before binding. All five names are then bound again, in
        // an order and case different from the SQL.
        ins.clearBindings();
        // The names are given with or without a colon and in any case; bind is expected to match
        // them all.
        ins.bind(QStringLiteral(":memo"), linhas[i].memo);
        ins.bind(QStringLiteral("Data"), linhas[i].data);
        ins.bind(QStringLiteral("VALOR"), linhas[i].valor);
        ins.bind(QStringLiteral("texto"), linhas[i].texto);
        ins.bind(QStringLiteral("ID"), int(i));
        // Only row index 2 is first tried with a refused text.
        if (i == 2) {
            // A text the column cannot hold fails that row only; the statement goes on.
            ins.bind(QStringLiteral("TEXTO"), longo);
            // The failed run throws. The short text is then bound again and the row is run once
            // more, so row 2 is stored only once.
            EXPECT_THROW(ins.run(&tr), Error);
            ins.bind(QStringLiteral("TEXTO"), linhas[i].texto);
        }
        ins.run(&tr);
    }
    tr.commit();
    const auto rows = att().query(QStringLiteral("SELECT ID, TEXTO, VALOR, DATA, MEMO FROM VALORES ORDER BY ID"));
    // A row count equal to the list length also shows that the failed run left no row behind.
    ASSERT_EQ(rows.size(), linhas.size());
    for (size_t i = 0; i < linhas.size(); ++i) {
        SCOPED_TRACE(i);
        const Linha &l = linhas[i];
        // Columns are read by position in the select list.
        EXPECT_EQ(rows[i].at(0).toLongLong(), qint64(i));
        // Null-ness and text are checked apart, because null and empty both give "" through
        // toString().
        EXPECT_EQ(rows[i].at(1).isNull(), l.texto.isNull());
        EXPECT_EQ(rows[i].at(1).toString(), l.texto.toString());
        EXPECT_EQ(rows[i].at(2).isNull(), l.valor.isNull());
        // Null gives 0.0 on both sides. "12.5" and qint64 7 are expected as 12.5 and 7.0.
        EXPECT_DOUBLE_EQ(rows[i].at(2).toDouble(), l.valor.toDouble());
        EXPECT_EQ(rows[i].at(3).isNull(), l.data.isNull());
        if (!l.data.isNull()) {
            // A bound QDate is expected back as midnight of that day. Date and time are compared
            // separately.
            const QDateTime esperado = l.data.typeId() == QMetaType::QDate ? QDateTime(l.data.toDate(), QTime(0, 0))
                                                                             : l.data.toDateTime();
            EXPECT_EQ(rows[i].at(3).toDateTime().date(), esperado.date());
            EXPECT_EQ(rows[i].at(3).toDateTime().time(), esperado.time());
        }
        EXPECT_EQ(rows[i].at(4).isNull(), l.memo.isNull());
        EXPECT_EQ(rows[i].at(4).toString(), l.memo.toString());
    }
}

// Binding a name the statement lacks is refused with the name in the message.
TEST_F(DatabaseValues, UnknownParameterNameIsRefused)
{
    Statement ins(att(), QStringLiteral("INSERT INTO VALORES (ID) VALUES (:ID)"));
    try {
        // The layer reports the name upper-cased and with its colon, as ":OUTRO".
        ins.bind(QStringLiteral(":outro"), 1);
        FAIL() << "no error";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral(":OUTRO"))) << e.message().toStdString();
    }
    // The refused bind left the statement usable for a valid name.
    ins.bind(QStringLiteral(":id"), 5);
    EXPECT_EQ(ins.execute(), 1);
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT ID FROM VALORES")).toLongLong(), 5);
}
