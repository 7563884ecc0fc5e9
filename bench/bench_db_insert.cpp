// Insert speed through the database layer on an embedded database file:
// 100,000 rows (integer, text, double, date) in one transaction with one
// prepared statement, then the same kind of rows with a commit per row
// (10,000 rows, the rate extrapolates), as single statements do.
// Usage: bench_db_insert [rows-in-one-transaction] [rows-committed-one-by-one]
#include "data/Database.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>

using namespace kovan::db;

namespace {

// Binds row i: the date part starts at 2020-01-01 and moves ahead i mod 3650 days, at 12:00.
void bindRow(Statement &st, int i)
{
    st.bind(QStringLiteral("ID"), i);
    st.bind(QStringLiteral("NOME"), QStringLiteral("Fundação número %1").arg(i));
    st.bind(QStringLiteral("VALOR"), i * 1.25);
    st.bind(QStringLiteral("DATA"), QDateTime(QDate(2020, 1, 1).addDays(i % 3650), QTime(12, 0)));
}

const char *kInsert = "INSERT INTO CARGA (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)";

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int bulkRows = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int singleRows = argc > 2 ? std::atoi(argv[2]) : 10000;
    QTemporaryDir dir;
    ConnectParams p;
    p.database = dir.filePath(QStringLiteral("bench.fdb"));
    try {
        auto att = Attachment::create(p);
        // The database file is new on every run, so the table always starts empty.
        att->execute(QStringLiteral("CREATE TABLE CARGA (ID INTEGER, NOME VARCHAR(60), VALOR DOUBLE PRECISION, DATA DATE)"));

        QElapsedTimer t;
        t.start();
        {
            // Bulk part: the statement is prepared once inside the transaction and executed for
            // every row, with one commit.
            Transaction tr(*att);
            Statement st(*att, QString::fromLatin1(kInsert), &tr);
            for (int i = 0; i < bulkRows; ++i) {
                bindRow(st, i);
                st.execute(&tr);
            }
            tr.commit();
        }
        const double bulkSeconds = double(t.nsecsElapsed()) / 1e9;

        t.restart();
        {
            // No transaction is passed here, unlike the bulk part. Ids continue from bulkRows, so
            // the two parts never share an id.
            Statement st(*att, QString::fromLatin1(kInsert));
            for (int i = 0; i < singleRows; ++i) {
                bindRow(st, bulkRows + i);
                st.execute();
            }
        }
        const double singleSeconds = double(t.nsecsElapsed()) / 1e9;

        const qint64 total = att->scalar(QStringLiteral("SELECT COUNT(*) FROM CARGA")).toLongLong();
        std::printf("one transaction:     %d rows in %.2f s = %.0f rows/s\n", bulkRows, bulkSeconds,
                    bulkRows / bulkSeconds);
        std::printf("commit per row:      %d rows in %.2f s = %.0f rows/s (100000 rows would take about %.0f s)\n",
                    singleRows, singleSeconds, singleRows / singleSeconds, 100000 * singleSeconds / singleRows);
        std::printf("rows in the table:   %lld\n", static_cast<long long>(total));
        // Exits 0 only when the table holds exactly the rows of both parts. A database error exits
        // with 2.
        return total == bulkRows + singleRows ? 0 : 1;
    } catch (const Error &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 2;
    }
}
