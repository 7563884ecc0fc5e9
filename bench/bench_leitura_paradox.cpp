// Reading speed of one Paradox table: writes a table of N rows (default 50,000)
// with GravadorParadox, then, in alternating rounds, times a plain read of its
// files, the reader's QVariant API (one value per cell), the cell decoding
// (TabelaParadox::celulas, no QVariant), both again over bytes already in
// memory, and both ways of producing what the package copy binds to its insert
// statement. Prints each rate beside the plain
// read's and the ratio (median of the rounds).
// Usage: bench_leitura_paradox [rows=50000] [rounds=5] [only: plain|variant|celula|variant-memoria|celula-memoria|copia-variant|copia-celula]
#include "packages/copia/CopiaTabelas.h"
#include "packages/paradox/GravadorParadox.h"
#include "packages/paradox/TabelaParadox.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTime>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

using namespace kovan;
using namespace kovan::pdx;

namespace {

// About 340 bytes per record, every field type a package table uses.
std::vector<Campo> camposDoTeste()
{
    // escreveTabela passes sixteen values per row in exactly this order, one for each field here;
    // the third member is the field size.
    return {
        Campo{"ID", Tipo::AutoInc, 4},       Campo{"IDPRESTACAO", Tipo::Longo, 4},
        Campo{"NOME", Tipo::Alfa, 80},       Campo{"CNPJ", Tipo::Alfa, 18},
        Campo{"DESCRICAO", Tipo::Alfa, 120}, Campo{"DATA", Tipo::Data, 4},
        Campo{"VALOR", Tipo::Numero, 8},     Campo{"SALDO", Tipo::Moeda, 8},
        Campo{"QTD", Tipo::Curto, 2},        Campo{"NUMERO", Tipo::Longo, 4},
        Campo{"ATIVO", Tipo::Logico, 1},     Campo{"HORA", Tipo::Hora, 4},
        Campo{"MOMENTO", Tipo::DataHora, 8}, Campo{"TAXA", Tipo::Bcd, 2},
        Campo{"OBS", Tipo::Memo, 50},        Campo{"CODIGO", Tipo::Bytes, 8},
    };
}

// Every value of a table through the QVariant API (registro), then through cells (celulas).
template <typename Usa>
void cadaValor(const TabelaParadox &tab, Usa usa)
{
    // registro(r) yields one QVariant per field of row r, and each is handed to the callback; the
    // bound is read again on every pass.
    for (qint64 r = 0; r < tab.numeroRegistros(); ++r)
        for (const QVariant &v : tab.registro(r))
            usa(v);
}

// Cell-based counterpart of cadaValor: the same vector is passed to celulas for every row, so its
// storage can be reused rather than rebuilt per row.
template <typename Usa>
void cadaCelula(const TabelaParadox &tab, Usa usa)
{
    std::vector<Celula> celulas;
    for (qint64 r = 0; r < tab.numeroRegistros(); ++r) {
        tab.celulas(r, celulas);
        for (const Celula &c : celulas)
            usa(c);
    }
}

// Writes linhas rows through GravadorParadox; fecha ends the writing, so the .DB and .MB files are
// complete before main measures their sizes.
void escreveTabela(const QString &caminho, int linhas)
{
    GravadorParadox g(caminho, camposDoTeste());
    for (int i = 0; i < linhas; ++i) {
        // Rows whose index is a multiple of ten (0, 10, 20, …) get a memo of more than 300
        // characters; the rest get a short one. The memo field therefore holds both lengths.
        const QString obs = i % 10 == 0 ? QStringLiteral("Observação longa %1: ").arg(i) + QString(300, QChar(u'ç'))
                                        : QStringLiteral("Obs %1").arg(i);
        // The first value is an empty QVariant for the AutoInc ID. For i = 1234: the CNPJ ends in
        // "34", the parcel is 1234 % 12 + 1 = 11, and the date is 2020-01-01 plus 1234 days.
        g.adiciona({QVariant(), qint64(7), QStringLiteral("Fundação Beneficente número %1").arg(i),
                    QStringLiteral("12.345.678/0001-%1").arg(i % 100, 2, 10, QLatin1Char('0')),
                    QStringLiteral("Pagamento de serviços prestados à instituição, parcela %1 de 12").arg(i % 12 + 1),
                    QDate(2020, 1, 1).addDays(i % 1500), i * 1.25 - 3000.0, (i % 977) * 10.01, qint64(i % 30000),
                    qint64(i * 7), i % 3 == 0, QTime(8, 0).addSecs(i % 36000),
                    QDateTime(QDate(2021, 3, 1).addDays(i % 400), QTime(9, 30).addMSecs(i * 1000)), (i % 5000) * 0.25,
                    obs, QByteArray("AB") + QByteArray::number(i % 1000)});
    }
    g.fecha();
}

// Converts to mebibytes, so 3,145,728 bytes gives 3.0.
double mb(qint64 bytes)
{
    return double(bytes) / (1024.0 * 1024.0);
}

// Sorts a copy and takes the element at size / 2. With an even count this is the upper of the two
// middle values: for four times it is index 2. The vector must not be empty.
double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The row count is taken from atoi without a lower bound, so a missing or non-numeric argument
    // gives 0 and an empty table is written and read.
    const int linhas = argc > 1 ? std::atoi(argv[1]) : 50000;
    // Rounds are clamped to at least 1, so every median below has a value to take.
    const int rodadas = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // An empty filter means every measure runs.
    const QString so = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("TESTE.DB"));
    // The memo file sits beside the .DB file and has the same base name; its size is counted too.
    const QString caminhoMb = dir.filePath(QStringLiteral("TESTE.MB"));
    QElapsedTimer t;
    t.start();
    escreveTabela(caminho, linhas);
    // This one byte total is the base of every MB/s figure, so all rates are measured against the
    // same amount of data.
    const qint64 bytes = QFileInfo(caminho).size() + QFileInfo(caminhoMb).size();
    std::printf("Tabela de %d linhas: %.1f MB (.DB %.1f MB, .MB %.1f MB), escrita em %.2f s\n", linhas, mb(bytes),
                mb(QFileInfo(caminho).size()), mb(QFileInfo(caminhoMb).size()), t.elapsed() / 1000.0);

    // The files' bytes for the readers that start from memory (as package reading does).
    const auto leArquivo = [](const QString &c) {
        QFile f(c);
        // Gives an empty array when the file cannot be opened.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };  // (outside the timed rounds)
    const QByteArray bytesDb = leArquivo(caminho), bytesMb = leArquivo(caminhoMb);
    qint64 soma = 0;  // keeps the work from being optimised away
    const std::vector<std::pair<const char *, std::function<void()>>> medidas = {
        {"plain",
         [&] {
             for (const QString &c : {caminho, caminhoMb}) {
                 QFile f(c);
                 // Unbuffered, so the timing is of a single read of the whole file into one array.
                 if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
                     std::abort();
                 QByteArray b(f.size(), Qt::Uninitialized);
                 if (f.read(b.data(), b.size()) != b.size())
                     std::abort();
                 // Adds the size and the last byte, so the read data is actually used.
                 soma += b.size() + b.back();
             }
         }},
        {"variant", [&] { cadaValor(TabelaParadox(caminho), [&](const QVariant &v) { soma += v.isValid(); }); }},
        {"celula", [&] { cadaCelula(TabelaParadox(caminho), [&](const Celula &c) { soma += qint64(c.natureza) + c.tamanho; }); }},
        {"variant-memoria",
         [&] { cadaValor(TabelaParadox(bytesDb, bytesMb, true, QStringLiteral("TESTE")), [&](const QVariant &v) { soma += v.isValid(); }); }},
        {"celula-memoria",
         [&] {
             cadaCelula(TabelaParadox(bytesDb, bytesMb, true, QStringLiteral("TESTE")),
                        [&](const Celula &c) { soma += qint64(c.natureza) + c.tamanho; });
         }},
        {"copia-variant",
         [&] { cadaValor(TabelaParadox(caminho), [&](const QVariant &v) { soma += pacote::valorParaBanco(v).isValid(); }); }},
        {"copia-celula",
         [&] { cadaCelula(TabelaParadox(caminho), [&](const Celula &c) { soma += pacote::valorParaBanco(c).isValid(); }); }},
    };

    std::map<QString, std::vector<double>> tempos;
    for (int k = 0; k < rodadas; ++k) {
        // Each round runs every selected measure once, in list order, so a slow period affects all
        // of them alike.
        for (const auto &[nome, f] : medidas) {
            // "plain" is never skipped, because every ratio divides by its rate.
            if (!so.isEmpty() && so != QLatin1String(nome) && QLatin1String(nome) != QLatin1String("plain"))
                continue;
            t.restart();
            f();
            tempos[QLatin1String(nome)].push_back(double(t.nsecsElapsed()) / 1e9);
        }
    }
    // Rate of the plain read, in MB/s, used as the reference for every ratio.
    const double plano = mb(bytes) / mediana(tempos[QStringLiteral("plain")]);
    const std::map<QString, const char *> rotulos = {
        {QStringLiteral("plain"), "Leitura simples dos arquivos"},
        {QStringLiteral("variant"), "Leitor, um QVariant por célula (registro)"},
        {QStringLiteral("celula"), "Leitor, células sem QVariant (celulas)"},
        {QStringLiteral("variant-memoria"), "Leitor sobre bytes já em memória, QVariant (registro)"},
        {QStringLiteral("celula-memoria"), "Leitor sobre bytes já em memória, células (celulas)"},
        {QStringLiteral("copia-variant"), "Cópia, valores de ligação a partir de registro()"},
        {QStringLiteral("copia-celula"), "Cópia, valores de ligação a partir de celulas()"},
    };
    for (const auto &[nome, f] : medidas) {
        const auto it = tempos.find(QLatin1String(nome));
        // Measures filtered out by the third argument have no times recorded and are not printed.
        if (it == tempos.end())
            continue;
        const double taxa = mb(bytes) / mediana(it->second);
        // With a rate of 50 MB/s against a plain read of 400 MB/s, this prints "razão 0.125
        // (1/8.0)". Rows per second divide the row count by the median seconds.
        std::printf("%-72s %8.1f MB/s  %9.0f linhas/s  razão %.3f (1/%.1f)\n", rotulos.at(QLatin1String(nome)), taxa,
                    linhas / mediana(it->second), taxa / plano, plano / taxa);
    }
    // Printing the sum makes the accumulated work observable.
    std::printf("(%lld)\n", soma);
    return 0;
}
