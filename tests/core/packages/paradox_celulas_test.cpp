// Paradox cells against the QVariant API: one table holding every field type,
// each column with its own list of values (nulls, zeros, extremes, accents,
// blobs inline, sub-allocated and in their own block), read back through
// celula(), celulas() and registro(); what the package copy binds from a cell
// against what it binds from the QVariant, as the database receives it; BCD
// bytes against the decimal text they stand for.
#include "app/Cp1252.h"
#include "packages/copia/CopiaTabelas.h"
#include "packages/paradox/GravadorParadox.h"
#include "packages/paradox/TabelaParadox.h"
#include "packages/paradox/ValoresParadox.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTime>
#include <ctime>
#include <functional>
#include <gtest/gtest.h>

using namespace kovan;
using namespace kovan::pdx;
using N = Celula::Natureza;

namespace {

// A value written and the value read back (an empty text or blob comes back null).
struct Valor {
    QVariant escrito;
    QVariant lido;
};
// igual expects the value back unchanged; vira gives the different value the read returns.
Valor igual(const QVariant &v) { return {v, v}; }
Valor vira(const QVariant &v, const QVariant &lido) { return {v, lido}; }
// An invalid QVariant, written as a null cell.
const QVariant nulo;

// One table column: its field, the natureza its non-null cells must have, and one value for each
// of its first rows.
struct Coluna {
    Campo campo;
    N natureza;  // of the cells that are not null
    std::vector<Valor> valores;
};

// Builds the given number of CR LF lines with accents, a dash, curly quotes, the euro sign and a
// ligature; the 200-line text is far longer than the memo field's size of 20.
QString textoLongo(int linhas)
{
    QString s;
    for (int i = 0; i < linhas; ++i)
        s += QStringLiteral("Linha %1: ação, pêssego — “aspas” € Œ\r\n").arg(i);
    return s;
}

std::vector<Coluna> colunas()
{
    // Byte i holds the value i, so each value from 0 to 255 appears once.
    QByteArray todosOsBytes(256, '\0');
    for (int i = 0; i < 256; ++i)
        todosOsBytes[i] = char(i);
    // Used as a value for both NOME and OBS, so every one of these codes must survive the writer
    // and the reader.
    const QString cp1252Inteiro = fromCp1252(todosOsBytes.mid(1));  // every byte but NUL, the unassigned ones too
    // Row r takes valores[r] from each column; a column with a shorter list is null in later rows,
    // except the AutoInc one, which keeps counting.
    return {
        {Campo{"AUTO", Tipo::AutoInc, 4}, N::Inteiro, {vira(nulo, qint64(1)), igual(qint64(1000))}},
        {Campo{"CURTO", Tipo::Curto, 2}, N::Inteiro,
         {igual(qint64(0)), igual(qint64(-32767)), igual(qint64(32767)), igual(nulo), igual(qint64(256))}},
        {Campo{"LONGO", Tipo::Longo, 4}, N::Inteiro,
         {igual(qint64(-2147483647)), igual(qint64(0)), igual(nulo), igual(qint64(2147483647)), igual(qint64(-1))}},
        {Campo{"NUMERO", Tipo::Numero, 8}, N::Real,
         {igual(0.0), igual(-1234.5678), igual(1e300), igual(-4.9e-324), igual(nulo), igual(0.1)}},
        {Campo{"MOEDA", Tipo::Moeda, 8}, N::Real, {igual(99.99), igual(-0.01), igual(nulo), vira(-0.0, 0.0)}},
        {Campo{"BCD", Tipo::Bcd, 2}, N::Real,
         {igual(1.5), igual(-12345.67), igual(0.0), igual(nulo), igual(123456789.12), igual(-0.01)}},
        {Campo{"BCD0", Tipo::Bcd, 0}, N::Real, {igual(42.0), igual(-7.0), igual(1e16)}},
        {Campo{"DIA", Tipo::Data, 4}, N::Data,
         {igual(QDate(1, 1, 1)), igual(QDate(9999, 12, 31)), igual(QDate(2024, 2, 29)), igual(nulo),
          igual(QDate(1996, 5, 4))}},
        {Campo{"HORA", Tipo::Hora, 4}, N::Hora,
         {igual(QTime(0, 0)), igual(QTime(23, 59, 59, 999)), igual(QTime(12, 0, 1, 5)), igual(nulo)}},
        {Campo{"MOMENTO", Tipo::DataHora, 8}, N::DataHora,
         {igual(QDateTime(QDate(1970, 1, 1), QTime(0, 0))), igual(QDateTime(QDate(2024, 2, 29), QTime(13, 14, 15, 16))),
          igual(QDateTime(QDate(1, 1, 1), QTime(0, 0, 0, 1))), igual(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999))),
          igual(nulo)}},
        {Campo{"SIM", Tipo::Logico, 1}, N::Logico, {igual(true), igual(false), igual(nulo)}},
        {Campo{"NOME", Tipo::Alfa, 255}, N::Texto,
         {igual(QStringLiteral("Fundação Ímpar ÇÃÉ €")), vira(QString(""), nulo), igual(cp1252Inteiro),
          igual(QString(255, QChar(u'ã'))), igual(nulo), igual(QStringLiteral(" espaços  "))}},
        {Campo{"CURTA", Tipo::Alfa, 1}, N::Texto, {igual(QStringLiteral("x")), igual(QStringLiteral("é"))}},
        {Campo{"OBS", Tipo::Memo, 20}, N::Texto,
         {igual(QStringLiteral("curto é")), igual(textoLongo(3)), igual(textoLongo(200)), vira(QString(""), nulo),
          igual(cp1252Inteiro), igual(nulo), igual(QString(10, QChar(u'ç')))}},
        {Campo{"ARQUIVO", Tipo::Binario, 10}, N::Bytes,
         {igual(todosOsBytes), igual(QByteArray(3000, 'b')), igual(QByteArray("\0\0\x01", 3)), vira(QByteArray(), nulo),
          igual(nulo)}},
        {Campo{"FORMATADO", Tipo::MemoFormatado, 10}, N::Bytes, {igual(QByteArray("{\\rtf1 Parecer}")), igual(nulo)}},
        {Campo{"OLE", Tipo::Ole, 15}, N::Bytes, {igual(QByteArray("OLE1")), igual(QByteArray(100, 'o'))}},
        {Campo{"GRAFICO", Tipo::Grafico, 10}, N::Bytes, {igual(QByteArray(500, 'g')), igual(nulo)}},
        {Campo{"BRUTO", Tipo::Bytes, 5}, N::Bytes,
         {vira(QByteArray("\x01\xff\x00\x02", 4), QByteArray("\x01\xff\x00\x02\x00", 5)), igual(nulo),
          igual(QByteArray("abcde"))}},
    };
}

// What the database receives for a bound value: text and memo parameters go
// as Windows-1252 bytes, timestamps as their date and time.
QString recebido(const QVariant &v)
{
    // Renders a bound value as a type tag plus its content, so two binds compare as text. A null
    // or invalid value gives NULL; a string gives its Windows-1252 bytes in hex, so it matches a
    // byte array holding the same bytes; a double uses 17 significant digits, so any difference in
    // the double shows.
    if (!v.isValid() || v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::QString: return QStringLiteral("bytes:") + QString::fromLatin1(toCp1252(v.toString()).toHex());
    case QMetaType::QByteArray: return QStringLiteral("bytes:") + QString::fromLatin1(v.toByteArray().toHex());
    case QMetaType::QDateTime:
        return QStringLiteral("timestamp:")
               + v.toDateTime().date().toString(Qt::ISODate) + QLatin1Char(' ')
               + v.toDateTime().time().toString(QStringLiteral("hh:mm:ss.zzz"));
    case QMetaType::Double: return QStringLiteral("double:") + QString::number(v.toDouble(), 'g', 17);
    // Other types, such as integers or QTime, compare as type name plus text.
    default: return QString::fromLatin1(v.typeName()) + QLatin1Char(':') + v.toString();
    }
}

// Cells match only when natureza, integer, real and bytes all agree; the real values are compared
// with ==.
bool mesmaCelula(const Celula &a, const Celula &b)
{
    return a.natureza == b.natureza && a.inteiro == b.inteiro && a.real == b.real && a.bytes() == b.bytes();
}

}  // namespace

// Each cell is read three ways, through celula, celulas for the whole row and registro; the three
// must agree with each other and with the expected value, and valorParaBanco must bind the same
// result from a cell and from its QVariant.
TEST(ParadoxCelulas, EveryFieldTypeReadsTheSameAsCellAsQVariantAndAsBoundValue)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath("CELULAS.DB");
    const auto cols = colunas();
    std::vector<Campo> campos;
    size_t linhas = 0;
    for (const Coluna &c : cols) {
        campos.push_back(c.campo);
        linhas = std::max(linhas, c.valores.size());
    }
    // The longest list, OBS with seven values, gives 7, so 127 rows are written.
    linhas += 120;  // more rows than one block holds: cells are found along the chain
    {
        GravadorParadox g(caminho, campos);
        for (size_t r = 0; r < linhas; ++r) {
            std::vector<QVariant> v;
            for (const Coluna &c : cols)
                v.push_back(r < c.valores.size() ? c.valores[r].escrito : QVariant());
            g.adiciona(v);
        }
        g.fecha();
    }

    const TabelaParadox t(caminho);
    ASSERT_EQ(t.numeroRegistros(), qint64(linhas));
    std::vector<Celula> celulas;
    for (size_t r = 0; r < linhas; ++r) {
        const std::vector<QVariant> registro = t.registro(qint64(r));
        // celulas refills the vector passed in, and the same vector is reused for every row.
        t.celulas(qint64(r), celulas);
        ASSERT_EQ(celulas.size(), cols.size());
        for (size_t k = 0; k < cols.size(); ++k) {
            const Coluna &c = cols[k];
            SCOPED_TRACE(testing::Message() << c.campo.nome.toStdString() << " row " << r);
            // Past its list, an AutoInc row r reads 999 + r; for example, row 2 reads 1001, the
            // value after the 1000 written in row 1.
            const QVariant esperado = r < c.valores.size() ? c.valores[r].lido
                                      : c.campo.tipo == Tipo::AutoInc ? QVariant(qint64(999 + r))  // 1000 + 1, ...
                                                                      : QVariant();
            const Celula celula = t.celula(qint64(r), int(k));
            EXPECT_TRUE(mesmaCelula(celula, celulas[k]));
            // An invalid expected value means the cell must be Nulo; otherwise it must have the
            // column's natureza.
            EXPECT_EQ(celula.natureza, esperado.isValid() ? c.natureza : N::Nulo);

            // The QVariant API and the cell give the value written.
            const QVariant lido = paraVariant(celula);
            // The type is checked on its own because QVariant == can be true across different
            // numeric types.
            EXPECT_EQ(lido.typeId(), esperado.typeId());
            EXPECT_TRUE(lido == esperado) << lido.toString().left(40).toStdString() << " vs "
                                          << esperado.toString().left(40).toStdString();
            EXPECT_EQ(registro[k].typeId(), lido.typeId());
            EXPECT_TRUE(registro[k] == lido);

            // The copy binds the same bytes and numbers either way.
            EXPECT_EQ(recebido(pacote::valorParaBanco(celula)), recebido(pacote::valorParaBanco(registro[k])));
        }
    }
    // Out of range: a null cell, an empty record.
    EXPECT_TRUE(t.celula(-1, 0).nula());
    EXPECT_TRUE(t.celula(qint64(linhas), 0).nula());
    EXPECT_TRUE(t.celula(0, int(cols.size())).nula());
    t.celulas(qint64(linhas), celulas);
    EXPECT_TRUE(celulas.empty());
}

TEST(ParadoxCelulas, TimeIsBoundAsItsTextAndLogicalAsANumber)
{
    // The bound forms the database columns of these fields expect.
    QTemporaryDir dir;
    const QString caminho = dir.filePath("H.DB");
    GravadorParadox g(caminho, {Campo{"H", Tipo::Hora, 4}, Campo{"L", Tipo::Logico, 1}});
    g.adiciona({QTime(7, 5, 9, 999), true});
    g.adiciona({QTime(23, 0), false});
    g.fecha();
    const TabelaParadox t(caminho);
    // Time binds as hh:mm:ss text; the milliseconds of 07:05:09.999 are dropped, not rounded up.
    EXPECT_EQ(pacote::valorParaBanco(t.celula(0, 0)), QVariant(QStringLiteral("07:05:09")));
    EXPECT_EQ(pacote::valorParaBanco(t.celula(1, 0)), QVariant(QStringLiteral("23:00:00")));
    // True and false bind as the qint64 values 1 and 0.
    EXPECT_EQ(pacote::valorParaBanco(t.celula(0, 1)), QVariant::fromValue<qint64>(1));
    EXPECT_EQ(pacote::valorParaBanco(t.celula(1, 1)), QVariant::fromValue<qint64>(0));
}

// Writes 200 rows, with 3000-character memos in odd rows and 100-character memos in even rows,
// keeps the bytes, then truncates the .DB or the .MB in four ways and expects both read paths to
// throw Erro.
TEST(ParadoxCelulas, DamagedFilesOnDiskAreRefusedTheSameByBothPaths)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath("D.DB");
    {
        GravadorParadox g(caminho, {Campo{"NOME", Tipo::Alfa, 30}, Campo{"OBS", Tipo::Memo, 11}});
        for (int i = 0; i < 200; ++i)
            g.adiciona({QStringLiteral("Nome %1").arg(i), QString(i % 2 ? 3000 : 100, QChar(u'm'))});
        g.fecha();
    }
    QFile db(caminho), mb(dir.filePath("D.MB"));
    ASSERT_TRUE(db.open(QIODevice::ReadOnly) && mb.open(QIODevice::ReadOnly));
    const QByteArray bytesDb = db.readAll(), bytesMb = mb.readAll();
    db.close();
    mb.close();

    // Each case: the .DB and .MB sizes kept; whether the table still opens.
    struct Caso {
        const char *nome;
        qsizetype tamanhoDb, tamanhoMb;
    };
    const std::vector<Caso> casos = {
        {"header cut", 0x60, bytesMb.size()},
        {"blocks cut", bytesDb.size() - 100, bytesMb.size()},
        {"blob file cut in a big blob", bytesDb.size(), bytesMb.size() - 5000},
        {"blob file cut to its header", bytesDb.size(), 4096},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // Rewrites a file with the given bytes, truncating whatever the previous case left in it.
        auto grava = [](const QString &nome, const QByteArray &b) {
            QFile f(nome);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(b);
        };
        grava(caminho, bytesDb.left(c.tamanhoDb));
        grava(dir.filePath("D.MB"), bytesMb.left(c.tamanhoMb));
        // The table is opened inside each lambda, so an error thrown while opening counts the same
        // as one thrown while reading.
        auto porVariant = [&] {
            const TabelaParadox t(caminho);
            t.registros();
        };
        auto porCelulas = [&] {
            const TabelaParadox t(caminho);
            std::vector<Celula> celulas;
            for (qint64 r = 0; r < t.numeroRegistros(); ++r)
                t.celulas(r, celulas);
        };
        // Each reader must throw; reaching ADD_FAILURE means the damage went unnoticed. The
        // message must include "tabela D", which matches the file D.DB.
        for (const auto &le : {std::function<void()>(porVariant), std::function<void()>(porCelulas)}) {
            try {
                le();
                ADD_FAILURE() << "read without an error";
            } catch (const Erro &e) {
                EXPECT_FALSE(e.mensagem().isEmpty());
                EXPECT_TRUE(e.mensagem().contains(QStringLiteral("tabela D"))) << e.mensagem().toStdString();
            }
        }
    }
}

TEST(ParadoxCelulas, TimestampsTheLocalZoneSkipsKeepTheirDateAndTime)
{
    // Under a zone with daylight saving starting at midnight, 00:30 of that day
    // has no local time: both paths still give the stored date and time (the
    // copy never binds it as an invalid, i.e. null, timestamp).
    const QByteArray zonaAntes = qgetenv("TZ");
    const bool tinhaZona = qEnvironmentVariableIsSet("TZ");
    qputenv("TZ", "America/Sao_Paulo");
    tzset();
    QTemporaryDir dir;
    const QString caminho = dir.filePath("Z.DB");
    const QDate dia(2018, 11, 4);
    GravadorParadox g(caminho, {Campo{"M", Tipo::DataHora, 8}});
    // Row 0 is given in UTC and row 1 in the local zone; the checks below expect the same date and
    // clock time back for both.
    g.adiciona({QDateTime(dia, QTime(0, 30), Qt::UTC)});
    g.adiciona({QDateTime(dia, QTime(1, 30))});
    g.fecha();
    const TabelaParadox t(caminho);
    for (int r = 0; r < 2; ++r) {
        SCOPED_TRACE(r);
        const QTime hora = r == 0 ? QTime(0, 30) : QTime(1, 30);
        const QDateTime lido = t.registro(r)[0].toDateTime();
        EXPECT_TRUE(lido.isValid());
        EXPECT_EQ(lido.date(), dia);
        EXPECT_EQ(lido.time(), hora);
        const QVariant ligado = pacote::valorParaBanco(t.celula(r, 0));
        // The bound timestamp keeps 2018-11-04 and the stored time; it is neither shifted nor
        // null.
        EXPECT_EQ(recebido(ligado), QStringLiteral("timestamp:2018-11-04 ") + hora.toString(QStringLiteral("hh:mm:ss.zzz")));
        EXPECT_EQ(recebido(pacote::valorParaBanco(t.registro(r)[0])), recebido(ligado));
    }
    if (tinhaZona)
        qputenv("TZ", zonaAntes);
    else
        qunsetenv("TZ");
    tzset();
}

TEST(ParadoxCelulas, BcdDecodesToTheDoubleNearestItsDecimalText)
{
    // 17 bytes built digit by digit (random digits, places and signs, short and
    // full-width numbers): the cell gives the double that the decimal text reads
    // as, whichever way the decoder takes.
    QRandomGenerator g(20);
    for (int caso = 0; caso < 3000; ++caso) {
        // The first 33 cases take each place count from 0 to 32 in turn; later cases draw it at
        // random.
        const int casas = caso < 33 ? caso : int(g.bounded(33));
        const int largura = 1 + int(g.bounded(32));  // significant digits
        const bool positivo = g.bounded(2) == 0;
        QByteArray digitos(32, '0');
        // The leading digits stay '0', and only the last largura digits are random.
        for (int i = 32 - largura; i < 32; ++i)
            digitos[i] = char('0' + g.bounded(10));
        QByteArray bcd(17, '\0');
        // Byte 0 has its top bit set for a positive number and 0x40 always set, with the place
        // count in the low bits.
        bcd[0] = char((positivo ? 0x80 : 0x00) | 0x40 | casas);
        for (int i = 0; i < 32; ++i) {
            int d = digitos[i] - '0';
            // A negative number stores each digit as 15 - d; for example, 3 is stored as 12 (0xC).
            if (!positivo)
                d = 0xF - d;
            auto &byte = reinterpret_cast<unsigned char &>(bcd[1 + i / 2]);
            // Digit i goes into byte 1 + i/2, in the high nibble for even i and the low nibble for
            // odd i, so the 32 digits fill bytes 1 to 16.
            byte = static_cast<unsigned char>(i % 2 == 0 ? (byte & 0x0F) | (d << 4) : (byte & 0xF0) | d);
        }
        const double esperado = (positivo ? 1 : -1) * (digitos.left(32 - casas) + '.' + digitos.mid(32 - casas)).toDouble();
        // The decoder gets the field with casas as its size and the 17 raw bytes directly, with no
        // table file involved.
        const Celula c = detalhe::decodificaCelula(Campo{"B", Tipo::Bcd, casas}, bcd.constData());
        SCOPED_TRACE(testing::Message() << digitos.constData() << " places " << casas << (positivo ? " +" : " -"));
        ASSERT_EQ(c.natureza, N::Real);
        // Exact equality: the decoded double must be the one nearest the decimal text, not merely
        // close to it.
        EXPECT_EQ(c.real, esperado);
    }
}
