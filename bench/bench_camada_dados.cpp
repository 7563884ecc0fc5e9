// The database layer beside the engine's own speed: 100,000 inserts (integer,
// text, double, date) in one transaction and reading 100,000 DATE values, each
// done by a minimal program written straight on fbclient's OO API and by our
// layer, alternated for several rounds. Prints the medians and each ratio beside
// its aim. Runs with the process's own time zone setting (run it once as is and
// once with TZ=UTC to see the difference).
// Usage: bench_camada_dados [rows=100000] [rounds=5]
#include "data/Database.h"

#include <firebird/Interface.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace Firebird;

namespace {

// CARGA is a placeholder name. Each round swaps it for its own table name in every statement text.
const char *kCriaTabela = "CREATE TABLE CARGA (ID INTEGER, NOME VARCHAR(60), VALOR DOUBLE PRECISION, DATA DATE)";
const char *kInsertRaw = "INSERT INTO CARGA (ID, NOME, VALOR, DATA) VALUES (?, ?, ?, ?)";
// The layer binds by name (:ID) while the raw program uses positional ? markers. Both insert the
// same four columns.
const char *kInsertNomeado = "INSERT INTO CARGA (ID, NOME, VALOR, DATA) VALUES (:ID, :NOME, :VALOR, :DATA)";
const char *kLeDatas = "SELECT DATA FROM CARGA";

// Wall-clock and processor time of one step (the embedded engine runs inside
// this process, so its work counts; the processor time is the steadier figure on
// a machine shared with other work).
struct Tempo {
    double parede = 0, cpu = 0;
};

// CLOCK_PROCESS_CPUTIME_ID sums every thread of the process, so the embedded engine's work is
// counted too.
double cpuAgora()
{
    timespec ts;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

// Runs f once and returns wall and CPU time in seconds. The CPU figure is the difference between
// two process-clock readings.
template <typename F>
Tempo mede(F &&f)
{
    QElapsedTimer t;
    t.start();
    const double c0 = cpuAgora();
    f();
    return {double(t.nsecsElapsed()) / 1e9, cpuAgora() - c0};
}

// The statement text with its table name CARGA replaced.
std::string replace(const char *sql, const std::string &tabela)
{
    // Replaces only the first "CARGA" (5 characters), so sql must contain it. For example,
    // kLeDatas with "CARGA3" becomes "SELECT DATA FROM CARGA3".
    std::string s(sql);
    s.replace(s.find("CARGA"), 5, tabela);
    return s;
}

// Wall and CPU columns are sorted separately, so the two medians may come from different rounds.
// For even counts the upper middle is taken: 4 rounds give index 2. An empty list gives zeros.
Tempo mediana(const std::vector<Tempo> &v)
{
    std::vector<double> p, c;
    for (const Tempo &t : v) {
        p.push_back(t.parede);
        c.push_back(t.cpu);
    }
    std::sort(p.begin(), p.end());
    std::sort(c.begin(), c.end());
    return v.empty() ? Tempo{} : Tempo{p[p.size() / 2], c[c.size() / 2]};
}

// The raw program: one attachment, one prepared statement, a fixed message.
class Bruto {
public:
    // Attaches as SYSDBA with the WIN1252 connection character set. m_st wraps m_status and throws
    // FbException on any failure, which main catches.
    explicit Bruto(const std::string &arquivo) : m_master(fb_get_master_interface()), m_status(m_master->getStatus()), m_st(m_status)
    {
        IUtil *util = m_master->getUtilInterface();
        IXpbBuilder *dpb = util->getXpbBuilder(&m_st, IXpbBuilder::DPB, nullptr, 0);
        dpb->insertString(&m_st, isc_dpb_user_name, "SYSDBA");
        dpb->insertString(&m_st, isc_dpb_lc_ctype, "WIN1252");
        m_att = m_master->getDispatcher()->attachDatabase(&m_st, arquivo.c_str(), dpb->getBufferLength(&m_st),
                                                          dpb->getBuffer(&m_st));
        dpb->dispose();
        m_util = util;
    }
    // The attachment is detached before the status is disposed, because detach reports through
    // m_st, which wraps m_status.
    ~Bruto()
    {
        m_att->detach(&m_st);
        m_status->dispose();
    }

    // Inserts n rows into the table in one transaction.
    void insere(const std::string &tabela, int n)
    {
        ITransaction *tra = m_att->startTransaction(&m_st, 0, nullptr);
        const std::string sql = replace(kInsertRaw, tabela);
        IStatement *stmt = m_att->prepare(&m_st, tra, 0, sql.c_str(), 1, 0);
        // Builds the input message by hand with four fields. Adding 1 to each SQL type marks the
        // field nullable, which is why each field has a null indicator.
        IMetadataBuilder *b = m_master->getMetadataBuilder(&m_st, 4);
        b->setType(&m_st, 0, SQL_LONG + 1);
        b->setLength(&m_st, 0, sizeof(ISC_LONG));
        b->setType(&m_st, 1, SQL_VARYING + 1);
        b->setLength(&m_st, 1, 60);
        b->setCharSet(&m_st, 1, 53);
        b->setType(&m_st, 2, SQL_DOUBLE + 1);
        b->setLength(&m_st, 2, sizeof(double));
        b->setType(&m_st, 3, SQL_TIMESTAMP + 1);
        b->setLength(&m_st, 3, sizeof(ISC_TIMESTAMP));
        IMessageMetadata *meta = b->getMetadata(&m_st);
        b->release();
        // The buffer is zeroed and every null indicator is set to 0 once. All rows are therefore
        // sent non-null, and only the values change per row.
        std::vector<unsigned char> buf(meta->getMessageLength(&m_st), 0);
        unsigned off[4], nul[4];
        for (unsigned i = 0; i < 4; ++i) {
            off[i] = meta->getOffset(&m_st, i);
            nul[i] = meta->getNullOffset(&m_st, i);
            *reinterpret_cast<short *>(&buf[nul[i]]) = 0;
        }
        // ISC_DATE counts days, so adding i mod 3650 moves the date ahead by days: i = 3651 gives
        // base plus one day, the same as the layer's addDays.
        const ISC_DATE base = m_util->encodeDate(2020, 1, 1);
        for (int i = 0; i < n; ++i) {
            const ISC_LONG id = i;
            std::memcpy(&buf[off[0]], &id, sizeof id);
            char texto[64];
            // snprintf returns the byte count. The VARYING field is a 2-byte length followed by
            // the bytes, written at off[1] and off[1] + 2.
            const int len = std::snprintf(texto, sizeof texto, "Funda\xe7\xe3o n\xfamero %d", i);
            const unsigned short l = static_cast<unsigned short>(len);
            std::memcpy(&buf[off[1]], &l, sizeof l);
            std::memcpy(&buf[off[1] + 2], texto, l);
            const double valor = i * 1.25;
            std::memcpy(&buf[off[2]], &valor, sizeof valor);
            ISC_TIMESTAMP ts;
            ts.timestamp_date = base + ISC_DATE(i % 3650);
            ts.timestamp_time = 0;
            std::memcpy(&buf[off[3]], &ts, sizeof ts);
            // Every execute reuses the same prepared statement, metadata and buffer; only the
            // bytes in buf change.
            stmt->execute(&m_st, tra, meta, buf.data(), nullptr, nullptr);
        }
        meta->release();
        stmt->free(&m_st);
        tra->commit(&m_st);
    }

    // Reads every DATE of the table, decoding each into year, month, day and time.
    long long leDatas(const std::string &tabela)
    {
        ITransaction *tra = m_att->startTransaction(&m_st, 0, nullptr);
        const std::string sql = replace(kLeDatas, tabela);
        // Prefetching the metadata at prepare time lets the output message be fetched right away
        // without another round trip.
        IStatement *stmt = m_att->prepare(&m_st, tra, 0, sql.c_str(), 1, IStatement::PREPARE_PREFETCH_METADATA);
        IMessageMetadata *out = stmt->getOutputMetadata(&m_st);
        std::vector<unsigned char> buf(out->getMessageLength(&m_st));
        const unsigned off = out->getOffset(&m_st, 0);
        const unsigned nul = out->getNullOffset(&m_st, 0);
        IResultSet *rs = stmt->openCursor(&m_st, tra, nullptr, nullptr, out, 0);
        long long soma = 0;
        // Rows whose null indicator is set are skipped. Every other row adds its day and hour to
        // the checksum, which main compares with the layer's sum.
        while (rs->fetchNext(&m_st, buf.data()) == IStatus::RESULT_OK) {
            if (*reinterpret_cast<short *>(&buf[nul]))
                continue;
            ISC_TIMESTAMP ts;
            std::memcpy(&ts, &buf[off], sizeof ts);
            unsigned y, m, d, h, mi, s, f;
            m_util->decodeDate(ts.timestamp_date, &y, &m, &d);
            m_util->decodeTime(ts.timestamp_time, &h, &mi, &s, &f);
            soma += d + h;
        }
        rs->close(&m_st);
        out->release();
        stmt->free(&m_st);
        tra->commit(&m_st);
        return soma;
    }

private:
    IMaster *m_master;
    // m_status and m_st are declared after m_master, so the initializer list can build each from
    // the one before it.
    IStatus *m_status;
    ThrowStatusWrapper m_st;
    IAttachment *m_att = nullptr;
    IUtil *m_util = nullptr;
};

// Inserts the same values as Bruto::insere through the layer's named binding. It uses one
// statement and one transaction, committed at the end.
void insereCamada(kovan::db::Attachment &att, const QString &tabela, int n)
{
    kovan::db::Transaction tr(att);
    kovan::db::Statement st(att, QString::fromLatin1(kInsertNomeado).replace(QLatin1String("CARGA"), tabela), &tr);
    for (int i = 0; i < n; ++i) {
        st.bind(QStringLiteral("ID"), i);
        st.bind(QStringLiteral("NOME"), QStringLiteral("Fundação número %1").arg(i));
        st.bind(QStringLiteral("VALOR"), i * 1.25);
        st.bind(QStringLiteral("DATA"), QDate(2020, 1, 1).addDays(i % 3650));
        st.run(&tr);
    }
    tr.commit();
}

// Reads through the layer, converting each value to QDateTime. Its day plus hour checksum must
// equal the raw program's.
long long leDatasCamada(kovan::db::Attachment &att, const QString &tabela)
{
    kovan::db::Statement st(att, QString::fromLatin1(kLeDatas).replace(QLatin1String("CARGA"), tabela));
    st.execute();
    long long soma = 0;
    while (st.fetch()) {
        const QDateTime v = st.value(0).toDateTime();
        soma += v.date().day() + v.time().hour();
    }
    return soma;
}

// One line per measurement: the project's and the raw program's times and rates, and their ratio.
void linha(const char *oque, int n, Tempo projeto, Tempo bruto, const char *meta)
{
    std::printf("%s (%d linhas)\n", oque, n);
    std::printf("  parede: projeto %.3f s (%.0f/s), bruto %.3f s (%.0f/s): razão de ritmo %.2f\n", projeto.parede,
                n / projeto.parede, bruto.parede, n / bruto.parede, bruto.parede / projeto.parede);
    std::printf("  CPU:    projeto %.3f s (%.0f/s), bruto %.3f s (%.0f/s): razão de ritmo %.2f   (meta: %s)\n", projeto.cpu,
                n / projeto.cpu, bruto.cpu, n / bruto.cpu, bruto.cpu / projeto.cpu, meta);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    const int rodadas = argc > 2 ? std::atoi(argv[2]) : 5;
    QTemporaryDir dir;
    const QString arqCamada = dir.filePath(QStringLiteral("camada.fdb"));
    const QString arqBruto = dir.filePath(QStringLiteral("bruto.fdb"));
    std::printf("TZ=%s, %d linhas, %d rodadas\n", qEnvironmentVariableIsSet("TZ") ? qgetenv("TZ").constData() : "(não definida)",
                n, rodadas);
    try {
        kovan::db::ConnectParams p;
        p.database = arqCamada;
        // Creates both database files through the layer. The attachment returned for the raw file
        // is not kept; Bruto attaches to that file itself and holds its attachment for every
        // round.
        auto camada = kovan::db::Attachment::create(p);
        p.database = arqBruto;
        kovan::db::Attachment::create(p);
        Bruto bruto(arqBruto.toStdString());

        std::vector<Tempo> insCamada, insBruto, leCamada, leBruto;
        long long somaCamada = 0, somaBruto = 0;
        for (int r = 0; r < rodadas; ++r) {
            // Every round inserts into a new empty table of its own on each side.
            const QString tabela = QStringLiteral("CARGA%1").arg(r);
            camada->execute(QString::fromLatin1(kCriaTabela).replace(QLatin1String("CARGA"), tabela));
            {
                kovan::db::ConnectParams q;
                q.database = arqBruto;
                // The raw side's table is created through a short-lived layer attachment to the
                // raw file, destroyed at the end of this block.
                kovan::db::Attachment::open(q)->execute(QString::fromLatin1(kCriaTabela).replace(QLatin1String("CARGA"), tabela));
            }
            const std::string nome = tabela.toStdString();
            // Each round runs layer insert, raw insert, layer read, raw read, with each side in
            // its own file. Alternating the sides every round spreads machine noise over both.
            insCamada.push_back(mede([&] { insereCamada(*camada, tabela, n); }));
            insBruto.push_back(mede([&] { bruto.insere(nome, n); }));
            leCamada.push_back(mede([&] { somaCamada = leDatasCamada(*camada, tabela); }));
            leBruto.push_back(mede([&] { somaBruto = bruto.leDatas(nome); }));
        }
        linha("Inserções numa transação", n, mediana(insCamada), mediana(insBruto), "razão >= 0.80");
        linha("Leitura de datas (DATE)", n, mediana(leCamada), mediana(leBruto), "razão >= 0.67, até 1,5x o tempo do bruto");
        // Only the last round's sums are compared. A mismatch exits with 1.
        if (somaCamada != somaBruto) {
            std::printf("ERRO: as leituras diferem (%lld != %lld)\n", somaCamada, somaBruto);
            return 1;
        }
        return 0;
    } catch (const kovan::db::Error &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 2;
    } catch (const FbException &e) {
        char texto[1024];
        fb_get_master_interface()->getUtilInterface()->formatStatus(texto, sizeof texto, e.getStatus());
        std::fprintf(stderr, "%s\n", texto);
        return 2;
    }
}
