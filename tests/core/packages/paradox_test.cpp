// Paradox tables: every field type written and read back through real files,
// and the reader facing damaged files (each damage must end in a clean Erro).
#include "packages/paradox/GravadorParadox.h"
#include "packages/paradox/TabelaParadox.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTime>
#include <functional>
#include <gtest/gtest.h>

using namespace kovan::pdx;

namespace {

// Fifteen fields, one of each Tipo, in the order that linhasDeTeste fills its value vectors. Index
// 0 is the autoincrement, 5 to 7 are the blob-backed fields and 14 is the fixed-size Bytes field.
std::vector<Campo> todosOsTipos()
{
    return {
        Campo{"Chave", Tipo::AutoInc, 4},   Campo{"Nome", Tipo::Alfa, 40},
        Campo{"Inteiro", Tipo::Longo, 4},    Campo{"Valor", Tipo::Numero, 8},
        Campo{"Dia", Tipo::Data, 4},         Campo{"Texto", Tipo::Memo, 20},
        Campo{"Arquivo", Tipo::Binario, 10}, Campo{"Formatado", Tipo::MemoFormatado, 10},
        Campo{"Curto", Tipo::Curto, 2},      Campo{"Sim", Tipo::Logico, 1},
        Campo{"Dinheiro", Tipo::Moeda, 8},   Campo{"Hora", Tipo::Hora, 4},
        Campo{"Momento", Tipo::DataHora, 8}, Campo{"Decimal", Tipo::Bcd, 2},
        Campo{"Bruto", Tipo::Bytes, 5},
    };
}

// Fixed seed, so every run writes the same bytes and a failing row can be reproduced.
QByteArray bytesAleatorios(qsizetype n, quint32 semente)
{
    QRandomGenerator g(semente);
    QByteArray b(n, '\0');
    for (auto &c : b)
        c = char(g.bounded(256));
    return b;
}

QString memoLongo()
{
    QString s;
    for (int i = 0; i < 400; ++i)
        s += QStringLiteral("Linha %1: ação, coração, pêssego — “aspas” €\r\n").arg(i);
    return s;  // well over one 4 KiB block
}

// Values to write and values expected back; an empty text/blob comes back null.
struct Linha {
    std::vector<QVariant> escrita;
    std::vector<QVariant> esperada;
};

std::vector<Linha> linhasDeTeste()
{
    std::vector<Linha> linhas;
    // A default QVariant is invalid and stands for a null cell, both on write and in the
    // expectations.
    const QVariant nulo;
    // All null (the autoincrement is assigned).
    std::vector<QVariant> nulos(15);
    auto esperadosNulos = nulos;
    // The first row leaves the autoincrement null, so the writer assigns 1.
    esperadosNulos[0] = qint64(1);
    linhas.push_back({nulos, esperadosNulos});
    // Zeros and empties: 0 stays 0, false stays false, empty text becomes null.
    std::vector<QVariant> zeros = {nulo, QString(""), qint64(0), 0.0, QDate(2001, 1, 1), QString(""),
                                   QByteArray(), QByteArray(""), qint64(0), false, 0.0,
                                   QTime(0, 0), QDateTime(QDate(1970, 1, 1), QTime(0, 0)), 0.0, nulo};
    auto zerosEsperados = zeros;
    // Columns 1, 5, 6 and 7 hold an empty text or blob, which read back as null. The numeric zeros
    // and false stay as they are.
    zerosEsperados[0] = qint64(2);
    zerosEsperados[1] = nulo;
    zerosEsperados[5] = nulo;
    zerosEsperados[6] = nulo;
    zerosEsperados[7] = nulo;
    linhas.push_back({zeros, zerosEsperados});
    // Accents, negatives, extremes, a memo over several blocks, a binary of several MB.
    const QByteArray grande = bytesAleatorios(3 * 1024 * 1024 + 17, 7);
    std::vector<QVariant> cheios = {qint64(100), QStringLiteral("Fundação Ação Cultural Ímpar ÇÃÉ"),
                                    qint64(-2147483647), -1234.5678, QDate(1999, 12, 31), memoLongo(),
                                    grande, QByteArray("{\\rtf1 Parecer}"), qint64(-32767), true, 99.99,
                                    QTime(23, 59, 59, 999), QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15, 16)),
                                    -12345.67, QByteArray("\x01\xff\x00\x02", 4)};
    // The explicit 100 in the autoincrement column is kept as written, and later null rows
    // continue from it.
    auto cheiosEsperados = cheios;
    cheiosEsperados[14] = QByteArray("\x01\xff\x00\x02\x00", 5);  // padded to the field size
    linhas.push_back({cheios, cheiosEsperados});
    // Short blobs: inline (<= leader), sub-allocated (< 2 KiB) and single-block (> 2 KiB).
    std::vector<QVariant> curtos = {nulo, QStringLiteral("ç"), qint64(2147483647), 1e300, QDate(1, 1, 1),
                                    QStringLiteral("curto é"), QByteArray(300, 'x'), QByteArray(2049, 'y'),
                                    qint64(32767), false, -0.01, QTime(12, 0), nulo, 1.5, nulo};
    auto curtosEsperados = curtos;
    // The counter continues after the explicit 100 of the previous row, so this null becomes 101.
    curtosEsperados[0] = qint64(101);
    linhas.push_back({curtos, curtosEsperados});
    // Enough further rows for several data blocks and many sub-allocated blobs.
    for (int i = 0; i < 180; ++i) {
        // Binary sizes grow as i*37+1, from 1 to 6624 bytes, mixing inline and sub-allocated
        // blobs. With the four rows above, the table holds 184 rows.
        std::vector<QVariant> v = {nulo, QStringLiteral("Integrante nº %1").arg(i), qint64(i), i * 1.25,
                                   QDate(2020, 1, 1).addDays(i), QStringLiteral("Observação %1\r\nsegunda linha").arg(i),
                                   bytesAleatorios(i * 37 + 1, quint32(i)), nulo, qint64(-i), i % 2 == 0, i * 0.5,
                                   QTime(0, 0).addSecs(i), nulo, nulo, nulo};
        auto e = v;
        // The loop rows follow 101, so row i of the loop gets 102 + i.
        e[0] = qint64(102 + i);
        linhas.push_back({v, e});
    }
    return linhas;
}

// The row and column go into the trace, so a failure names the exact cell among the 184 × 15.
void comparaValor(const QVariant &lido, const QVariant &esperado, size_t linha, size_t coluna)
{
    SCOPED_TRACE(testing::Message() << "row " << linha << " column " << coluna);
    // An expected null requires a null read. The first 40 characters of any unexpected value are
    // printed.
    if (!esperado.isValid()) {
        EXPECT_FALSE(lido.isValid()) << lido.toString().left(40).toStdString();
        return;
    }
    // ASSERT_TRUE leaves only this helper, so the remaining cells are still compared.
    ASSERT_TRUE(lido.isValid());
    switch (esperado.typeId()) {
    // Doubles must come back as Double and are compared with gtest's ULP tolerance, not bit for
    // bit.
    case QMetaType::Double:
        EXPECT_EQ(lido.typeId(), QMetaType::Double);
        EXPECT_DOUBLE_EQ(lido.toDouble(), esperado.toDouble());
        break;
    // Every integer type (AutoInc, Longo, Curto) is expected as LongLong.
    case QMetaType::LongLong:
        EXPECT_EQ(lido.typeId(), QMetaType::LongLong);
        EXPECT_EQ(lido.toLongLong(), esperado.toLongLong());
        break;
    default:
        // All other types must keep their QVariant type and compare equal. The texts are cut to 60
        // characters in the message so that the multi-megabyte blob is not printed.
        EXPECT_EQ(lido.typeId(), esperado.typeId());
        EXPECT_TRUE(lido == esperado) << lido.toString().left(60).toStdString() << " vs "
                                      << esperado.toString().left(60).toStdString();
    }
}

}  // namespace

TEST(Paradox, EveryFieldTypeSurvivesARoundTripThroughFiles)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath("TESTE.DB");
    const auto linhas = linhasDeTeste();
    {
        // The inner scope destroys the writer after fecha, before the reader opens the same path.
        GravadorParadox g(caminho, todosOsTipos());
        for (const auto &l : linhas)
            g.adiciona(l.escrita);
        g.fecha();
    }
    // The blob file is the .DB path with an .MB suffix. This table has blobs, so it must exist.
    ASSERT_TRUE(QFile::exists(dir.filePath("TESTE.MB")));

    TabelaParadox t(caminho);
    ASSERT_EQ(t.campos().size(), todosOsTipos().size());
    for (size_t i = 0; i < t.campos().size(); ++i) {
        EXPECT_EQ(t.campos()[i].nome, todosOsTipos()[i].nome);
        EXPECT_EQ(t.campos()[i].tipo, todosOsTipos()[i].tipo);
    }
    // The lookup ignores case: "NOME" finds the field written as "Nome" at index 1, and an unknown
    // name gives -1.
    EXPECT_EQ(t.indice("NOME"), 1);
    EXPECT_EQ(t.indice("inexistente"), -1);
    ASSERT_EQ(t.numeroRegistros(), qint64(linhas.size()));
    // registros returns every row as a vector of cells, indexed as lidos[row][column].
    const auto lidos = t.registros();
    for (size_t r = 0; r < linhas.size(); ++r)
        for (size_t c = 0; c < linhas[r].esperada.size(); ++c)
            comparaValor(lidos[r][c], linhas[r].esperada[c], r, c);
}

TEST(Paradox, TableWithoutRowsOrBlobsNeedsNoBlobFile)
{
    QTemporaryDir dir;
    // Each row count gets its own file name, so no table overwrites another inside the shared
    // directory.
    for (int linhas : {0, 1, 101, 102}) {
        const QString caminho = dir.filePath(QStringLiteral("T%1.DB").arg(linhas));
        GravadorParadox g(caminho, {Campo{"ID", Tipo::AutoInc, 4}, Campo{"NOME", Tipo::Alfa, 250},
                                    Campo{"OBS", Tipo::Memo, 20}});
        for (int i = 0; i < linhas; ++i)
            g.adiciona({QVariant(), QStringLiteral("Nome %1").arg(i), QStringLiteral("até 10")});
        g.fecha();
        // Deleting the .MB file shows that the reader does not need it when no memo left its
        // inline part.
        QFile::remove(dir.filePath(QStringLiteral("T%1.MB").arg(linhas)));  // every memo is inline
        TabelaParadox t(caminho);
        ASSERT_EQ(t.numeroRegistros(), linhas);
        if (linhas > 0) {
            const auto ultimo = t.registro(linhas - 1);
            // The autoincrement starts at 1, so the last of n rows carries n.
            EXPECT_EQ(ultimo[0].toLongLong(), linhas);
            EXPECT_EQ(ultimo[1].toString(), QStringLiteral("Nome %1").arg(linhas - 1));
            EXPECT_EQ(ultimo[2].toString(), QStringLiteral("até 10"));
        }
    }
}

TEST(Paradox, WriterRefusesWhatTheFormatCannotHold)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath("X.DB");
    struct Caso {
        const char *nome;
        std::vector<Campo> campos;
        std::vector<QVariant> valores;
    };
    // The fields and values of each case sit in one block, so an Erro from either the constructor
    // or adiciona satisfies EXPECT_THROW.
    const std::vector<Caso> casos = {
        {"no fields", {}, {}},
        {"duplicate name", {Campo{"A", Tipo::Longo, 4}, Campo{"a", Tipo::Longo, 4}}, {}},
        {"name too long", {Campo{QString(26, 'N'), Tipo::Longo, 4}}, {}},
        {"bad size", {Campo{"A", Tipo::Longo, 8}}, {}},
        {"two autoincrements", {Campo{"A", Tipo::AutoInc, 4}, Campo{"B", Tipo::AutoInc, 4}}, {}},
        {"text too long", {Campo{"A", Tipo::Alfa, 3}}, {QStringLiteral("abcd")}},
        {"integer out of range", {Campo{"A", Tipo::Longo, 4}}, {qint64(1) << 31}},
        {"most negative integer", {Campo{"A", Tipo::Longo, 4}}, {qint64(-2147483648LL)}},
        {"not a number", {Campo{"A", Tipo::Numero, 8}}, {std::nan("")}},
        {"bad date", {Campo{"A", Tipo::Data, 4}}, {QDate()}},
        {"too many values", {Campo{"A", Tipo::Longo, 4}}, {qint64(1), qint64(2)}},
    };
    // The same path X.DB is reused for every case.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_THROW(
            {
                GravadorParadox g(caminho, c.campos);
                g.adiciona(c.valores);
            },
            Erro);
    }
}

namespace {

// A valid table with blobs in both kinds of .MB block, in memory.
struct Amostra {
    QByteArray db, mb;
};

// Row 0 carries a 5000-byte PDF and the other rows carry 20 bytes, together with 100-character
// memos against a field size of 11. This puts the blobs into both kinds of .MB block.
Amostra amostraValida()
{
    // The bytes are taken from the writer's memory with bytesDb/bytesMb, so the sample outlives
    // the temporary directory, which is removed on return.
    QTemporaryDir dir;
    GravadorParadox g(dir.filePath("A.DB"), {Campo{"ID", Tipo::AutoInc, 4}, Campo{"NOME", Tipo::Alfa, 30},
                                             Campo{"DIA", Tipo::Data, 4}, Campo{"OBS", Tipo::Memo, 11},
                                             Campo{"PDF", Tipo::Binario, 10}});
    for (int i = 0; i < 250; ++i)
        g.adiciona({QVariant(), QStringLiteral("Nome %1").arg(i), QDate(2020, 5, 1), QString(100, QChar('m')),
                    QByteArray(i == 0 ? 5000 : 20, 'p')});
    return {g.bytesDb(), g.bytesMb()};
}

// Writes a 16-bit value little-endian. For example, 0x1234 becomes the bytes 34 12 at off and
// off+1.
void poe16(QByteArray &b, qsizetype off, int v)
{
    b[off] = char(v & 0xFF);
    b[off + 1] = char((v >> 8) & 0xFF);
}

// Reads the same little-endian layout back: bytes 34 12 give 0x1234.
int le16(const QByteArray &b, qsizetype off)
{
    return static_cast<unsigned char>(b[off]) | (static_cast<unsigned char>(b[off + 1]) << 8);
}

qsizetype blocoDe(const QByteArray &db, int n)
{
    // Block n starts after the header, whose size is read from bytes 2–3, at (n-1) blocks of db[5]
    // KiB. With a header of 2048 and db[5] = 2, block 3 lands at 2048 + 2*2*1024 = 6144.
    return le16(db, 2) + qsizetype(n - 1) * static_cast<unsigned char>(db[5]) * 1024;
}

// Reads the whole table, as QVariants or as cells; returns "ok", "erro" (an
// Erro with a Portuguese text) or "outra".
std::string leUmCaminho(const QByteArray &db, const QByteArray &mb, bool temMb, bool celulas)
{
    try {
        // Opens the table from bytes. temMb says whether a blob file exists at all, which is
        // separate from mb being empty.
        TabelaParadox t(db, mb, temMb, QStringLiteral("A"));
        if (celulas) {
            // One cell vector is reused for every row.
            std::vector<Celula> c;
            for (qint64 r = 0; r < t.numeroRegistros(); ++r)
                t.celulas(r, c);
        } else {
            t.registros();
        }
        return "ok";
    } catch (const Erro &e) {
        // An Erro with an empty message or detail reports "vazia", which fails the tests because
        // they require "erro".
        return e.mensagem().isEmpty() || e.detalhe().isEmpty() ? "vazia" : "erro";
    } catch (...) {
        // Any other exception is reported as "outra", which is also a failure.
        return "outra";
    }
}

// Both ways must end alike.
std::string leTudo(const QByteArray &db, const QByteArray &mb, bool temMb)
{
    const std::string variantes = leUmCaminho(db, mb, temMb, false);
    const std::string celulas = leUmCaminho(db, mb, temMb, true);
    // If the two read paths disagree, both results are returned so that the mismatch shows in the
    // failure.
    return variantes == celulas ? variantes : "QVariant " + variantes + ", cells " + celulas;
}

}  // namespace

TEST(Paradox, DamagedTablesEndInACleanError)
{
    const Amostra base = amostraValida();
    // The untouched sample must read cleanly, so each case below fails only because of its own
    // damage.
    ASSERT_EQ(leTudo(base.db, base.mb, true), "ok");
    // Base offset used by the cases that overwrite single header bytes at fixed distances from it.
    const qsizetype tipos = 0x78;

    struct Caso {
        const char *nome;
        std::function<void(QByteArray &db, QByteArray &mb, bool &temMb)> dano;
    };
    const std::vector<Caso> casos = {
        {"empty file", [](auto &db, auto &, auto &) { db.clear(); }},
        {"header cut short", [](auto &db, auto &, auto &) { db.truncate(100); }},
        {"header size past end", [](auto &db, auto &, auto &) { poe16(db, 2, 0xF800); }},
        {"not a data table", [](auto &db, auto &, auto &) { db[4] = 1; }},
        {"block size code 0", [](auto &db, auto &, auto &) { db[5] = 0; }},
        {"block size code 33", [](auto &db, auto &, auto &) { db[5] = 33; }},
        {"record size not matching fields", [](auto &db, auto &, auto &) { poe16(db, 0, le16(db, 0) + 1); }},
        {"record size zero", [](auto &db, auto &, auto &) { poe16(db, 0, 0); }},
        {"no fields", [](auto &db, auto &, auto &) { poe16(db, 0x21, 0); }},
        {"negative field count", [](auto &db, auto &, auto &) { poe16(db, 0x21, 0xFFFF); }},
        {"unknown field type", [=](auto &db, auto &, auto &) { db[tipos + 2] = 0x07; }},
        {"alpha of size 0", [=](auto &db, auto &, auto &) { db[tipos + 3] = 0; }},
        {"memo leader of 0", [=](auto &db, auto &, auto &) { db[tipos + 7] = 10; }},
        {"encrypted", [](auto &db, auto &, auto &) { db[0x5C] = 1; }},
        {"field names without end",
         [](auto &db, auto &, auto &) {
             // Fills the header from this offset to its end with 'N', so no zero byte is left
             // there to end a name.
             for (qsizetype i = 0x78 + 10 + 4 + 20 + 261; i < le16(db, 2); ++i)
                 db[i] = 'N';
         }},
        {"first block 0 with records", [](auto &db, auto &, auto &) { poe16(db, 0x0E, 0); }},
        {"first block beyond file", [](auto &db, auto &, auto &) { poe16(db, 0x0E, 60000); }},
        {"chain to block beyond file", [](auto &db, auto &, auto &) { poe16(db, blocoDe(db, 1), 60000); }},
        {"chain loops to itself", [](auto &db, auto &, auto &) { poe16(db, blocoDe(db, 1), 1); }},
        {"chain loops back", [](auto &db, auto &, auto &) { poe16(db, blocoDe(db, 3), 2); }},
        {"chain ends early", [](auto &db, auto &, auto &) { poe16(db, blocoDe(db, 2), 0); }},
        {"bogus last-record offset", [](auto &db, auto &, auto &) { poe16(db, blocoDe(db, 1) + 4, 7); }},
        {"last-record offset past block", [](auto &db, auto &, auto &) { poe16(db, blocoDe(db, 1) + 4, 0x7FF0); }},
        {"more records claimed", [](auto &db, auto &, auto &) { poe16(db, 6, 251); }},
        {"fewer records claimed", [](auto &db, auto &, auto &) { poe16(db, 6, 10); }},
        {"truncated in the blocks", [](auto &db, auto &, auto &) { db.truncate(db.size() / 2); }},
        {"date out of range", [](auto &db, auto &, auto &) {
             // Skips the block's 6-byte prefix and the first record's ID (4) and NOME (30),
             // landing on its DIA field, which is then set to all 0xFF.
             const qsizetype r = blocoDe(db, 1) + 6 + 4 + 30;
             db[r] = char(0xFF); db[r + 1] = char(0xFF); db[r + 2] = char(0xFF); db[r + 3] = char(0xFF);
         }},
        {"blob file missing", [](auto &, auto &, auto &temMb) { temMb = false; }},
        {"blob file empty", [](auto &, auto &mb, auto &) { mb.clear(); }},
        {"blob file truncated", [](auto &, auto &mb, auto &) { mb.truncate(4096 + 100); }},
        {"blob block becomes free block", [](auto &, auto &mb, auto &) { mb[4096] = 4; }},
        {"sub-allocated entries wiped",
         [](auto &, auto &mb, auto &) {
             // Zeroes bytes 12 to 331 of the .MB block that starts at byte 4096.
             for (int i = 12; i < 332; ++i)
                 mb[4096 + i] = 0;
         }},
        {"blob offset points at the header", [](auto &db, auto &, auto &) {
             // Points one byte into the first record's OBS field, past prefix, ID, NOME and DIA,
             // and overwrites four bytes there.
             const qsizetype cauda = blocoDe(db, 1) + 6 + 4 + 30 + 4 + 1;
             db[cauda] = char(0xFF); db[cauda + 1] = 0; db[cauda + 2] = 0; db[cauda + 3] = 0;
         }},
        {"blob length larger than its block", [](auto &db, auto &, auto &) {
             // Four bytes further into the same OBS field than the case above, raising one byte to
             // 0x7F.
             const qsizetype cauda = blocoDe(db, 1) + 6 + 4 + 30 + 4 + 1 + 4;
             db[cauda + 2] = 0x7F;
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        // Every case starts from fresh copies, so no damage carries over to the next case.
        QByteArray db = base.db, mb = base.mb;
        bool temMb = true;
        c.dano(db, mb, temMb);
        EXPECT_EQ(leTudo(db, mb, temMb), "erro");
    }
}

TEST(Paradox, RandomDamageNeverCrashes)
{
    // Deterministic byte flips over header, blocks and blob file: each read
    // either succeeds or throws Erro (under ASan/valgrind: no bad access).
    const Amostra base = amostraValida();
    // A fixed seed makes the 400 damaged variants the same on every run.
    QRandomGenerator g(2026);
    for (int i = 0; i < 400; ++i) {
        QByteArray db = base.db, mb = base.mb;
        // Each variant gets one to four byte changes.
        const int danos = 1 + int(g.bounded(4));
        for (int k = 0; k < danos; ++k) {
            // One change in three goes to the blob file, the rest to the table.
            QByteArray &alvo = g.bounded(3) == 0 ? mb : db;
            // Half of the changes are confined to the first 2048 bytes, the rest may fall anywhere
            // in the target.
            const qsizetype limite = g.bounded(2) ? std::min<qsizetype>(alvo.size(), 0x800) : alvo.size();
            alvo[g.bounded(limite)] = char(g.bounded(256));
        }
        const std::string r = leTudo(db, mb, true);
        // Both "ok" and "erro" are accepted. "vazia", "outra" or a mismatch between the two read
        // paths fails and names the case.
        EXPECT_TRUE(r == "ok" || r == "erro") << "case " << i << ": " << r;
    }
}

TEST(Paradox, MissingOrUnreadableFileIsAnError)
{
    QTemporaryDir dir;
    // A path that does not exist and a file of plain text both must throw Erro, not crash or yield
    // an empty table.
    EXPECT_THROW(TabelaParadox(dir.filePath("NADA.DB")), Erro);
    QFile f(dir.filePath("LIXO.DB"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("isto nao e uma tabela");
    f.close();
    EXPECT_THROW(TabelaParadox(dir.filePath("LIXO.DB")), Erro);
}

TEST(Paradox, ValuesAreStoredWithTheFormatsByteEncodings)
{
    // Known encodings of the format (big-endian, sign bit flipped, zero = null).
    struct Caso {
        Campo campo;
        QVariant valor;
        QByteArray bytes;
    };
    // Each expected encoding is written as hex text and turned into bytes.
    const auto hex = [](const char *h) { return QByteArray::fromHex(h); };
    const std::vector<Caso> casos = {
        {Campo{"I", Tipo::Longo, 4}, qint64(1), hex("80000001")},
        {Campo{"I", Tipo::Longo, 4}, qint64(-1), hex("7fffffff")},
        {Campo{"I", Tipo::Longo, 4}, qint64(0), hex("80000000")},
        {Campo{"I", Tipo::Longo, 4}, QVariant(), hex("00000000")},
        {Campo{"S", Tipo::Curto, 2}, qint64(256), hex("8100")},
        {Campo{"N", Tipo::Numero, 8}, 1.0, hex("bff0000000000000")},
        {Campo{"N", Tipo::Numero, 8}, -1.0, hex("400fffffffffffff")},
        {Campo{"N", Tipo::Numero, 8}, 0.0, hex("8000000000000000")},
        {Campo{"N", Tipo::Numero, 8}, -0.0, hex("8000000000000000")},
        {Campo{"D", Tipo::Data, 4}, QDate(1996, 5, 4), hex("800b1ecf")},
        {Campo{"T", Tipo::DataHora, 8}, QDateTime(QDate(1970, 1, 1), QTime(0, 0)), hex("c2cc418ba99a0000")},
        {Campo{"L", Tipo::Logico, 1}, true, hex("81")},
        {Campo{"L", Tipo::Logico, 1}, false, hex("80")},
        {Campo{"B", Tipo::Bcd, 2}, 1.5, hex("c2" "0000000000000000000000000000" "0150")},
        {Campo{"A", Tipo::Alfa, 4}, QStringLiteral("Sã"), hex("53e30000")},
    };
    QTemporaryDir dir;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.campo.nome.toStdString() + " " + c.valor.toString().toStdString());
        GravadorParadox g(dir.filePath("E.DB"), {c.campo});
        g.adiciona({c.valor});
        const QByteArray db = g.bytesDb();
        // Reads the header size little-endian, as le16 does. The first record then starts 6 bytes
        // into the first block, as in blocoDe(db, 1) + 6.
        const int cabecalho = static_cast<unsigned char>(db[2]) | (static_cast<unsigned char>(db[3]) << 8);
        EXPECT_EQ(db.mid(cabecalho + 6, c.bytes.size()).toHex(), c.bytes.toHex());
        // And the reader gives the value back.
        const TabelaParadox t(db, QByteArray(), false, "E");
        const QVariant lido = t.registro(0)[0];
        // Doubles, including Numero, Moeda and Bcd values, are compared within ULP tolerance.
        // Every other valid value must compare equal, and a null must read back null.
        if (c.valor.isValid() && c.valor.typeId() != QMetaType::Double)
            EXPECT_TRUE(lido == c.valor) << lido.toString().toStdString();
        else if (c.valor.isValid())
            EXPECT_DOUBLE_EQ(lido.toDouble(), c.valor.toDouble());
        else
            EXPECT_FALSE(lido.isValid());
    }
}
