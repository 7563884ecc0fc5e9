// Package archives through real zip files: packing and unpacking, the
// traditional password, damaged and hostile archives, size limits and split
// archives made by Info-ZIP's zip.
#include "packages/ArquivoZip.h"
#include "packages/PacotesAdiantados.h"
#include "packages/PastaTrabalho.h"

#include "app/Interacao.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <zip.h>

using namespace kovan::pacote;

namespace {

// Writes dados over caminho, truncating any old content. A failed ASSERT here returns only from
// this helper: the test records the failure and goes on.
void grava(const QString &caminho, const QByteArray &dados)
{
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(dados);
}

// Returns the whole file, or an empty array when it cannot be opened. So a missing file compares
// equal to an empty one.
QByteArray le(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The generator is seeded with semente, so the same seed gives the same bytes on every run.
// bounded(256) yields 0..255, so any byte value can occur, which keeps the data from compressing.
QByteArray aleatorio(qsizetype n, quint32 semente)
{
    QRandomGenerator g(semente);
    QByteArray b(n, '\0');
    for (auto &c : b)
        c = char(g.bounded(256));
    return b;
}

// An archive written directly with libzip, names exactly as given.
void zipCom(const QString &caminho, const std::vector<std::pair<QByteArray, QByteArray>> &membros,
            const char *senha = nullptr)
{
    // ZIP_TRUNCATE drops any archive already at caminho, so each call starts from an empty
    // archive.
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(caminho).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    ASSERT_NE(z, nullptr);
    // zip_source_buffer is given 0 for freep, so libzip does not take the buffer, and it reads the
    // bytes only when zip_close writes the archive. guardados holds a copy of every member until
    // then. reserve sizes the vector once, up front, before pointers into its elements are taken.
    std::vector<QByteArray> guardados;
    guardados.reserve(membros.size());
    for (const auto &[nome, dados] : membros) {
        guardados.push_back(dados);
        zip_source_t *s = zip_source_buffer(z, guardados.back().constData(), zip_uint64_t(dados.size()), 0);
        // ZIP_FL_ENC_RAW stores the name bytes exactly as given, so hostile names such as "../x"
        // or "C:\x" reach the archive unchanged.
        const zip_int64_t i = zip_file_add(z, nome.constData(), s, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0) << nome.constData();
        // With a password, each member gets traditional PKWARE encryption, addressed by the index
        // zip_file_add returned.
        if (senha)
            zip_file_set_encryption(z, zip_uint64_t(i), ZIP_EM_TRAD_PKWARE, senha);
    }
    // The archive is only written here; a nonzero result means no usable file was produced.
    ASSERT_EQ(zip_close(z), 0);
}

// Lists plain files only, sorted by name and without hidden ones. Subfolders are not listed. The
// tests use it to check that nothing was left behind.
QStringList arquivosEm(const QString &pasta)
{
    return QDir(pasta).entryList(QDir::Files, QDir::Name);
}

// Answers OK/Cancel from a script and records the questions.
class InteracaoDeTeste : public kovan::Interacao {
public:
    // Answers Cancel to every question unless a test replaces it.
    std::function<bool(const QString &)> resposta = [](const QString &) { return false; };
    QStringList perguntas;
    void mensagem(const QString &, Icone, const QString &) override {}
    // confirma goes through okCancela, so both kinds of question are recorded in perguntas and
    // answered by the same script.
    bool confirma(const QString &t) override { return okCancela(t); }
    bool okCancela(const QString &t) override
    {
        perguntas << t;
        return resposta(t);
    }
};

// Installs the interaction for one scope and uninstalls it in the destructor. This also happens
// when an ASSERT leaves the test early, so later tests never see a dangling pointer.
struct InstalaInteracao {
    explicit InstalaInteracao(kovan::Interacao *i) { kovan::instalaInteracao(i); }
    ~InstalaInteracao() { kovan::instalaInteracao(nullptr); }
};

}  // namespace

TEST(Zip, PackAndUnpackWithAndWithoutPassword)
{
    QTemporaryDir dir;
    const QString origem = dir.filePath("origem");
    QDir().mkpath(origem);
    grava(origem + "/DADOSCADASTRAIS.DB", aleatorio(70000, 1));
    grava(origem + "/DADOSCADASTRAIS.MB", QByteArray(50000, 'z'));
    grava(origem + "/Kovan.sgn", "[ASSINATURA]\r\nAssinatura=123456\r\n");
    // The empty subfolder makes the expected count of 3 show that folders are skipped.
    QDir().mkpath(origem + "/subpasta");  // folders are not packed

    for (const QString &senha : {QString(), kSenhaPacotesPadrao}) {
        SCOPED_TRACE(senha.toStdString());
        // The package is written inside origem itself, yet the expected count stays 3, so the file
        // being written is not packed among the members.
        const QString pacote = origem + "/temp.tmp";
        ASSERT_EQ(compactaPasta(origem, pacote, senha), 3);
        const QString destino = dir.filePath("destino");
        // esvaziaPasta creates destino on the first pass and clears the files of the previous pass
        // on the second.
        ASSERT_TRUE(esvaziaPasta(destino));
        const QStringList nomes = descompacta(pacote, destino, senha);
        EXPECT_EQ(nomes, (QStringList{"DADOSCADASTRAIS.DB", "DADOSCADASTRAIS.MB", "Kovan.sgn"}));
        for (const QString &n : nomes)
            EXPECT_EQ(le(destino + "/" + n), le(origem + "/" + n)) << n.toStdString();
        // In memory: the same members, in the same order, with the same bytes.
        const MembrosPacote membros = descompactaNaMemoria(pacote, senha);
        ASSERT_EQ(membros.size(), size_t(nomes.size()));
        for (size_t i = 0; i < membros.size(); ++i) {
            EXPECT_EQ(membros[i].nome, nomes[int(i)]);
            EXPECT_EQ(membros[i].bytes, le(origem + "/" + nomes[int(i)])) << membros[i].nome.toStdString();
        }
        // An archive without encryption reads the same when a password is given.
        if (senha.isEmpty()) {
            ASSERT_TRUE(esvaziaPasta(destino));
            // The test requires that a password given for an unencrypted archive is not an error:
            // all 3 members still come out.
            EXPECT_EQ(descompacta(pacote, destino, kSenhaPacotesPadrao).size(), 3);
        }
        QFile::remove(pacote);
    }
    // A source folder that does not exist packs 0 members rather than throwing.
    EXPECT_EQ(compactaPasta(dir.filePath("vazia-inexistente"), dir.filePath("x.zip")), 0);
}

// With 600 tries at about 1 in 256, roughly two wrong passwords pass the header check. So the loop
// reaches the case where only reading the data detects the mismatch.
TEST(Zip, EveryWrongPasswordIsRefusedEvenWhenTheHeaderCheckPasses)
{
    // About one wrong password in 256 passes the encryption header's check
    // byte; reading to the end must still refuse it.
    QTemporaryDir dir;
    const QString pacote = dir.filePath("pc.dpc");
    // The next check opens this archive with kSenhaPacotesPadrao, so the literal here must be the
    // text of that constant.
    zipCom(pacote, {{"A.DB", aleatorio(3000, 5)}, {"Kovan.sgn", QByteArray("Assinatura=654321\r\n")}},
           "27.816.059/0007-31");
    const QString destino = dir.filePath("t");
    ASSERT_TRUE(esvaziaPasta(destino));
    // The right password is proved to work first, so the refusals below cannot come from a broken
    // archive.
    ASSERT_EQ(descompacta(pacote, destino, kSenhaPacotesPadrao).size(), 2);
    int recusadas = 0;
    for (int i = 0; i < 600; ++i) {
        // Emptied on every try, so an empty folder afterwards proves that this attempt wrote
        // nothing.
        ASSERT_TRUE(esvaziaPasta(destino));
        try {
            descompacta(pacote, destino, QStringLiteral("senha errada %1").arg(i));
            ADD_FAILURE() << "wrong password " << i << " accepted";
        } catch (const ErroZip &e) {
            ++recusadas;
            EXPECT_TRUE(e.mensagem().startsWith("Erro ao abrir o arquivo ")) << e.mensagem().toStdString();
        }
        // The in-memory path must refuse every one of the same passwords.
        EXPECT_THROW(descompactaNaMemoria(pacote, QStringLiteral("senha errada %1").arg(i)), ErroZip) << i;
        EXPECT_TRUE(arquivosEm(destino).isEmpty()) << i;
    }
    EXPECT_EQ(recusadas, 600);
    // An encrypted archive opened with no password is refused too.
    EXPECT_THROW(descompacta(pacote, destino, QString()), ErroZip);  // encrypted, no password
}

TEST(Zip, DamagedAndHostileArchivesAreRefusedLeavingNothing)
{
    QTemporaryDir dir;
    const QString valido = dir.filePath("valido.zip");
    zipCom(valido, {{"A.DB", aleatorio(20000, 9)}, {"B.DB", QByteArray(5000, 'b')}});
    const QByteArray bytes = le(valido);

    // Each case has a name for the trace, a builder that writes the archive at the given path, and
    // the limits passed to both unpackers.
    struct Caso {
        const char *nome;
        std::function<void(const QString &)> monta;
        LimitesZip limites;
    };
    // A default-constructed LimitesZip, used by the cases that exercise no limit.
    const LimitesZip padrao;
    const std::vector<Caso> casos = {
        {"empty file", [](const QString &p) { grava(p, {}); }, padrao},
        {"not a zip", [](const QString &p) { grava(p, QByteArray(1000, 'x')); }, padrao},
        {"truncated at the end", [&](const QString &p) { grava(p, bytes.left(bytes.size() - 30)); }, padrao},
        {"truncated in the middle", [&](const QString &p) { grava(p, bytes.left(bytes.size() / 2)); }, padrao},
        {"data damaged", [&](const QString &p) {
             QByteArray b = bytes;
             // XORs 60 bytes from offset 200 with 0x5A. The first member holds 20000 random bytes,
             // so these bytes fall inside its stored data, past the local header, and only a read
             // of the data can notice.
             for (int i = 200; i < 260; ++i)
                 b[i] = char(b[i] ^ 0x5A);
             grava(p, b);
         }, padrao},
        {"parent folder", [](const QString &p) { zipCom(p, {{"../x", "a"}}); }, padrao},
        {"drive letter", [](const QString &p) { zipCom(p, {{"C:\\x", "a"}}); }, padrao},
        {"absolute path", [](const QString &p) { zipCom(p, {{"/x", "a"}}); }, padrao},
        {"folder part", [](const QString &p) { zipCom(p, {{"ok.DB", "a"}, {"sub/x.DB", "a"}}); }, padrao},
        {"dots only", [](const QString &p) { zipCom(p, {{"..", "a"}}); }, padrao},
        {"names differing in case", [](const QString &p) { zipCom(p, {{"A.DB", "a"}, {"a.db", "b"}}); }, padrao},
        {"too many members", [](const QString &p) {
             // The third limit is the member count: 5 members against a limit of 4. The first two
             // are 512 MiB and 256 MiB.
             zipCom(p, {{"1", "a"}, {"2", "a"}, {"3", "a"}, {"4", "a"}, {"5", "a"}});
         }, LimitesZip{qint64(512) << 20, qint64(256) << 20, 4}},
        {"member over the limit", [](const QString &p) { zipCom(p, {{"BOMBA.DB", QByteArray(2 << 20, '\0')}}); },
         LimitesZip{qint64(512) << 20, qint64(1) << 20, 1000}},
        {"total over the limit", [](const QString &p) {
             // The first limit is the total: each member is 600000 bytes, under the 1048576-byte
             // member limit, but together they make 1200000, over the 1048576-byte total.
             zipCom(p, {{"1.DB", QByteArray(600000, '\0')}, {"2.DB", QByteArray(600000, '\0')}});
         }, LimitesZip{qint64(1) << 20, qint64(1) << 20, 1000}},
        {"member larger than declared", [](const QString &p) {
             // A small archive whose member expands far past the size it declares.
             zipCom(p, {{"BOMBA.DB", QByteArray(4 << 20, 'a')}});
             // 4 MiB of one letter deflates to a few kilobytes. Both size fields are then set to
             // 100, so an honest-looking archive expands far past its declaration. Both sizes must
             // be rewritten; a mismatch between them alone would be a different case.
             QByteArray b = le(p);
             const auto declara100 = [&b](qsizetype pos) {
                 b[pos] = 100;
                 b[pos + 1] = b[pos + 2] = b[pos + 3] = 0;
             };
             // Offset 24 in a central directory header and offset 22 in a local header hold the
             // uncompressed size, 4 little-endian bytes.
             declara100(b.indexOf("PK\x01\x02") + 24);  // central directory
             declara100(b.indexOf("PK\x03\x04") + 22);  // local header
             grava(p, b);
         }, padrao},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString arquivo = dir.filePath("caso.dpc");
        c.monta(arquivo);
        const QString destino = dir.filePath("destino");
        ASSERT_TRUE(esvaziaPasta(destino));
        QString motivo;
        try {
            // The on-disk path runs with no password and the case's own limits.
            descompacta(arquivo, destino, QString(), c.limites);
            ADD_FAILURE() << "accepted";
        } catch (const ErroZip &e) {
            motivo = e.motivo();
            EXPECT_FALSE(motivo.isEmpty());
        }
        // Unpacking in memory refuses it for the same reason.
        try {
            descompactaNaMemoria(arquivo, QString(), c.limites);
            ADD_FAILURE() << "accepted in memory";
        } catch (const ErroZip &e) {
            // The in-memory path must give the very same reason as the on-disk one.
            EXPECT_EQ(e.motivo(), motivo);
        }
        EXPECT_TRUE(arquivosEm(destino).isEmpty()) << arquivosEm(destino).join(',').toStdString();
        // The refused archive is left in place, not deleted.
        EXPECT_TRUE(arquivosEm(dir.path()).contains("caso.dpc"));
        // "../x" relative to destino would land on dir/x; this checks that nothing escaped the
        // destination.
        EXPECT_FALSE(QFile::exists(dir.filePath("x")));
    }
}

namespace {

// Writes three members and splits them with Info-ZIP's zip into NAME.z01.. + NAME.dpc.
QString divide(const QString &pasta, const char *senha)
{
    // About 240000 random bytes in 64 KiB volumes: 240000 / 65536 ≈ 3.7, so zip writes pc.z01 to
    // pc.z03 plus the last volume.
    QDir().mkpath(pasta + "/origem");
    grava(pasta + "/origem/DADOSMEMBROS.DB", aleatorio(150000, 11));
    grava(pasta + "/origem/DADOSMEMBROS.MB", aleatorio(90000, 12));
    grava(pasta + "/origem/Kovan.sgn", "Assinatura=111222\r\n");
    // -j stores bare file names, -s 64k sets the volume size, and -P adds traditional encryption
    // with the given password. zip writes the last volume under the archive name, pc.zip.
    QStringList args{"-q", "-j", "-s", "64k"};
    if (senha)
        args << "-P" << senha;
    args << pasta + "/pc.zip" << pasta + "/origem/DADOSMEMBROS.DB" << pasta + "/origem/DADOSMEMBROS.MB"
         << pasta + "/origem/Kovan.sgn";
    QProcess zip;
    zip.start("zip", args);
    // EXPECT rather than ASSERT, so the path is still returned and the caller's own checks report
    // what went wrong.
    EXPECT_TRUE(zip.waitForFinished(60000));
    EXPECT_EQ(zip.exitCode(), 0) << zip.readAllStandardError().toStdString();
    // Only the last volume is renamed; the others keep their pc.z0N names beside it, and the test
    // relies on the reader finding them there.
    QFile::rename(pasta + "/pc.zip", pasta + "/pc.dpc");
    return pasta + "/pc.dpc";
}

}  // namespace

TEST(Zip, SplitArchivesAreJoinedAndMissingVolumesAskedFor)
{
    QTemporaryDir dir;
    InteracaoDeTeste interacao;
    // Disk questions asked while reading split archives reach interacao for the whole test.
    InstalaInteracao instala(&interacao);

    for (const char *senha : {static_cast<const char *>(nullptr), "27.816.059/0007-31"}) {
        SCOPED_TRACE(senha ? "with password" : "without password");
        const QString pasta = dir.filePath(senha ? "com" : "sem");
        const QString ultimo = divide(pasta, senha);
        ASSERT_TRUE(QFile::exists(pasta + "/pc.z03"));  // 240 KB in 64 KB volumes
        const QString destino = pasta + "/destino";
        const QString s = senha ? QString::fromLatin1(senha) : QString();

        // All volumes present: no question, every member intact.
        ASSERT_TRUE(esvaziaPasta(destino));
        interacao.perguntas.clear();
        EXPECT_EQ(descompacta(ultimo, destino, s).size(), 3);
        EXPECT_TRUE(interacao.perguntas.isEmpty());
        for (const char *n : {"DADOSMEMBROS.DB", "DADOSMEMBROS.MB", "Kovan.sgn"})
            EXPECT_EQ(le(destino + "/" + n), le(pasta + "/origem/" + n)) << n;

        // Volume 2 missing, the user cancels: abandoned, nothing unpacked.
        ASSERT_TRUE(QFile::rename(pasta + "/pc.z02", pasta + "/guardado"));
        ASSERT_TRUE(esvaziaPasta(destino));
        interacao.perguntas.clear();
        interacao.resposta = [](const QString &) { return false; };
        EXPECT_THROW(descompacta(ultimo, destino, s), ErroZip);
        // Cancel is not retried: exactly one question, naming disk 2.
        EXPECT_EQ(interacao.perguntas, QStringList{"Por favor, insira o disco nº2."});
        EXPECT_TRUE(arquivosEm(destino).isEmpty());

        // The user "inserts the disk" and presses OK: reading goes on.
        interacao.perguntas.clear();
        // The first OK comes back with the volume still missing, so the question repeats. On the
        // second, the file is put back before returning, so reading goes on and exactly 2
        // questions are asked. destino needs no emptying, since the refused call left it empty.
        int vezes = 0;
        interacao.resposta = [&](const QString &) {
            if (++vezes == 2)
                QFile::rename(pasta + "/guardado", pasta + "/pc.z02");
            return true;
        };
        EXPECT_EQ(descompacta(ultimo, destino, s).size(), 3);
        EXPECT_EQ(interacao.perguntas.size(), 2);
        EXPECT_EQ(le(destino + "/DADOSMEMBROS.MB"), le(pasta + "/origem/DADOSMEMBROS.MB"));
    }
}

// Unpacking ahead gives what unpacking on the spot gives: the same members,
// the same refusal of a wrong password; a split archive with a missing volume
// asks its question on the caller's thread, when its members are asked for.
TEST(Zip, UnpackingAheadGivesTheSameMembersAndRefusals)
{
    QTemporaryDir dir;
    InteracaoDeTeste interacao;
    InstalaInteracao instala(&interacao);
    const QString origem = dir.filePath("origem");
    QDir().mkpath(origem);
    grava(origem + "/DADOSCADASTRAIS.DB", aleatorio(70000, 7));
    grava(origem + "/Kovan.sgn", "[ASSINATURA]\r\nAssinatura=123456\r\n");
    // outraSenha is packed with a different password, so a reader built with kSenhaPacotesPadrao
    // must refuse it.
    const QString certo = dir.filePath("certo.dpc"), outraSenha = dir.filePath("outra.dpc");
    ASSERT_EQ(compactaPasta(origem, certo, kSenhaPacotesPadrao), 2);
    ASSERT_EQ(compactaPasta(origem, outraSenha, QStringLiteral("outra senha")), 2);
    const QString pasta = dir.filePath("dividido");
    const QString dividido = divide(pasta, nullptr);
    // The split archive lacks volume 2, so reading it ahead has to raise a question.
    ASSERT_TRUE(QFile::rename(pasta + "/pc.z02", pasta + "/guardado"));

    const std::thread::id principal = std::this_thread::get_id();
    int perguntasEmOutraThread = 0;
    // Counts questions answered away from the test's thread; every question gets Cancel.
    interacao.resposta = [&](const QString &) {
        perguntasEmOutraThread += std::this_thread::get_id() != principal;
        return false;
    };
    // Built with the default password and default limits; adianta starts reading an archive ahead
    // of any request.
    PacotesAdiantados adiantados(kSenhaPacotesPadrao, LimitesZip());
    for (const QString &a : {certo, outraSenha, dividido})
        adiantados.adianta(a);
    adiantados.adianta(certo);  // already on its way
    // The split archive's question has not been asked yet: it waits until its members are
    // requested.
    EXPECT_TRUE(interacao.perguntas.isEmpty());

    const MembrosPacote esperados = descompactaNaMemoria(certo, kSenhaPacotesPadrao);
    // Both passes must give the names and bytes that a direct in-memory unpack gives.
    for (int vez = 0; vez < 2; ++vez) {  // ahead, then on the spot
        const MembrosPacote membros = adiantados.membros(certo);
        ASSERT_EQ(membros.size(), esperados.size());
        for (size_t i = 0; i < membros.size(); ++i) {
            EXPECT_EQ(membros[i].nome, esperados[i].nome);
            EXPECT_EQ(membros[i].bytes, esperados[i].bytes);
        }
    }
    // The reference message comes from unpacking on the spot; it must exist before it is compared.
    QString naHora;
    try {
        descompactaNaMemoria(outraSenha, kSenhaPacotesPadrao);
    } catch (const ErroZip &e) {
        naHora = e.mensagem();
    }
    ASSERT_FALSE(naHora.isEmpty());
    try {
        adiantados.membros(outraSenha);
        ADD_FAILURE() << "wrong password accepted";
    } catch (const ErroZip &e) {
        EXPECT_EQ(e.mensagem(), naHora);
    }
    // Requesting the split archive raises its single question, and that happens on this thread.
    EXPECT_THROW(adiantados.membros(dividido), ErroZip);
    EXPECT_EQ(interacao.perguntas, QStringList{"Por favor, insira o disco nº2."});
    EXPECT_EQ(perguntasEmOutraThread, 0);

    // What was started and never asked for is dropped without waiting for a caller.
    adiantados.adianta(certo);
    // After descarta, membros still gives the full member list.
    adiantados.descarta();
    EXPECT_EQ(adiantados.membros(certo).size(), esperados.size());
}

TEST(Zip, WorkingFolderIsEmptiedButSubfoldersStay)
{
    QTemporaryDir dir;
    // pastaTrabalho places the folder at dados/Temp under the given home.
    const QString pasta = pastaTrabalho(dir.path());
    EXPECT_TRUE(pasta.endsWith("dados/Temp"));
    ASSERT_TRUE(esvaziaPasta(pasta));  // created with its parents
    grava(pasta + "/A.DB", "x");
    grava(pasta + "/.oculto", "x");
    QDir().mkpath(pasta + "/sub");
    grava(pasta + "/sub/B.DB", "x");
    ASSERT_TRUE(esvaziaPasta(pasta));
    EXPECT_TRUE(arquivosEm(pasta).isEmpty());
    // QDir::Hidden is added here because arquivosEm alone would not list .oculto.
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files | QDir::Hidden).isEmpty());
    // Subfolders and their files survive emptying.
    EXPECT_TRUE(QFile::exists(pasta + "/sub/B.DB"));
    // Opening a package empties the folder first; a refused one leaves it empty.
    grava(pasta + "/VELHO.DB", "x");
    zipCom(dir.filePath("bom.dpc"), {{"NOVO.DB", "y"}});
    // VELHO.DB is gone before NOVO.DB comes out: opening a package empties the folder first.
    EXPECT_EQ(abrePacoteNaPastaTrabalho(dir.path(), dir.filePath("bom.dpc"), QString()), QStringList{"NOVO.DB"});
    EXPECT_EQ(arquivosEm(pasta), QStringList{"NOVO.DB"});
    zipCom(dir.filePath("ruim.dpc"), {{"A.DB", "a"}, {"../B.DB", "b"}});
    // The refusal is caused by "../B.DB"; A.DB, listed before it, must not be left either.
    EXPECT_THROW(abrePacoteNaPastaTrabalho(dir.path(), dir.filePath("ruim.dpc"), QString()), ErroZip);
    EXPECT_TRUE(arquivosEm(pasta).isEmpty());
    EXPECT_TRUE(QFile::exists(pasta + "/sub/B.DB"));
    // A file in the way of the folder: cannot be created.
    grava(dir.filePath("arquivo"), "x");
    QString erro;
    // dir/arquivo is a file, so arquivo/Temp cannot be created: the result is false and erro is
    // filled in.
    EXPECT_FALSE(esvaziaPasta(dir.filePath("arquivo/Temp"), &erro));
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Não foi possível criar a pasta "))) << erro.toStdString();
}

TEST(Zip, OnlyRegularFilesAreReadAndRefusedAtOnce)
{
    // A pipe would block the reader until a writer came (holding the
    // database), a device like /dev/zero would be read until memory ran out.
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fila.dpc");
    // Opening a named pipe for reading blocks until some writer opens it; mode 0600 gives access
    // to the owner only.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QDir().mkpath(dir.filePath("pasta.dpc"));
    // A symlink to the pipe must be refused as well, so the check has to follow the link.
    ASSERT_TRUE(QFile::link(fifo, dir.filePath("link-para-fila.dpc")));
    const QString destino = dir.filePath("destino");
    ASSERT_TRUE(esvaziaPasta(destino));
    for (const QString &entrada : {fifo, dir.filePath("link-para-fila.dpc"), dir.filePath("pasta.dpc"), QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(entrada.toStdString());
        // Reads on another thread so a blocked reader cannot hang the test. The future still waits
        // for its task on get(), so a reader that never ends would hang there.
        auto leitura = std::async(std::launch::async, [&] {
            try {
                descompacta(entrada, destino);
                return QStringLiteral("accepted");
            } catch (const ErroZip &e) {
                return e.motivo();
            }
        });
        if (leitura.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Let a reader stuck on the pipe go (a writer that closes at once), then fail.
            const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
            ADD_FAILURE() << "still reading after 5 s";
            if (entrada == QLatin1String("/dev/zero"))
                std::abort();  // nothing stops it
        }
        // Every one of the four inputs gives the same reason text.
        EXPECT_EQ(leitura.get(), QStringLiteral("não é um arquivo comum"));
        EXPECT_TRUE(arquivosEm(destino).isEmpty());
    }
}

TEST(Zip, MembersWithMethodsTheLibraryCannotReadAreRefusedBeforeOpening)
{
    QTemporaryDir dir;
    const QString pacote = dir.filePath("pc.dpc");
    zipCom(pacote, {{"A.DB", QByteArray(3000, 'a')}, {"B.DB", QByteArray(3000, 'b')}});
    QByteArray b = le(pacote);
    // B.DB marked as encrypted with "strong encryption", a method libzip cannot read.
    const QByteArray local("PK\x03\x04", 4), central("PK\x01\x02", 4);
    // The search restarts 4 bytes past the first match, so it finds the second header of each
    // kind, B.DB's, since A.DB was added first.
    const qsizetype localB = b.indexOf(local, b.indexOf(local) + 4);
    const qsizetype centralB = b.indexOf(central, b.indexOf(central) + 4);
    ASSERT_GT(localB, 0);
    ASSERT_GT(centralB, 0);
    // The general-purpose flag sits at offset 6 of a local header and offset 8 of a central
    // header. 0x41 sets bit 0 (encrypted) and bit 6 (strong encryption).
    b[localB + 6] = char(b[localB + 6] | 0x41);
    b[centralB + 8] = char(b[centralB + 8] | 0x41);
    grava(pacote, b);
    const QString destino = dir.filePath("destino");
    ASSERT_TRUE(esvaziaPasta(destino));
    try {
        // The right password is given, so the refusal can only come from the member's method.
        descompacta(pacote, destino, kSenhaPacotesPadrao);
        ADD_FAILURE() << "accepted";
    } catch (const ErroZip &e) {
        EXPECT_TRUE(e.motivo().contains("B.DB")) << e.motivo().toStdString();
    }
    // A.DB is readable, yet it is not extracted either: the whole archive is refused before any
    // member is written.
    EXPECT_TRUE(arquivosEm(destino).isEmpty());
}
