// The full backup through the engine's service: a database with many read
// packages comes back with the same row counts and its PCs open; a damaged
// backup leaves the current database untouched.
#include "BaseManutencao.h"

#include "admin/CopiaCompleta.h"
#include "admin/ErroManutencao.h"
#include "data/esquema/Esquema.h"
#include "workspace/DadosTabelas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kovan;
using namespace kovan::test;
using namespace kovan::admin;

namespace {

// Counts the rows of every schema table, keyed by name. Comparing two such maps checks all tables
// at once.
QMap<QString, qint64> contagens(db::Attachment &att)
{
    QMap<QString, qint64> m;
    for (const esquema::Tabela &t : esquema::tabelas())
        m.insert(t.nome, att.scalar(QStringLiteral("select count(*) from ") + t.nome).toLongLong());
    return m;
}

}  // namespace

// A plain path maps to "service_mgr" and is used unchanged. A "host:" or "host/port:" prefix is
// kept before "service_mgr" and removed from the path. For example,
// "localhost/30517:/srv/db/k.fdb" gives "/srv/db/k.fdb".
TEST(CopiaCompleta, NomesDoServico)
{
    struct Caso {
        const char *banco, *servico, *caminho;
    };
    const Caso casos[] = {
        {"/dados/Kovan.gdb", "service_mgr", "/dados/Kovan.gdb"},
        {"servidor:/srv/kovan/Kovan.gdb", "servidor:service_mgr", "/srv/kovan/Kovan.gdb"},
        {"localhost/30517:/srv/db/k.fdb", "localhost/30517:service_mgr", "/srv/db/k.fdb"},
    };
    for (const Caso &c : casos) {
        EXPECT_EQ(nomeServico(QString::fromLatin1(c.banco)), QString::fromLatin1(c.servico)) << c.banco;
        EXPECT_EQ(caminhoNoServico(QString::fromLatin1(c.banco)), QString::fromLatin1(c.caminho)) << c.banco;
    }
}

// Backs up a base read from 200 packages, deletes rows, and restores. The counts of every table
// must match the backup, and the first three PCs must open with cadastral data.
TEST(CopiaCompleta, BackupDe200PacotesRestauraComAsMesmasContagensEPCsAbrem)
{
    InteracaoManutencao ui;
    BaseManutencao b(200, false);
    const auto antes = contagens(b.att());
    ASSERT_EQ(antes.value(QStringLiteral("PRESTACOES")), 200);
    TempDir pasta;
    const QString arquivo = pasta.file(QStringLiteral("kovan.fbk"));
    qint64 ultimo = 0;
    // The progress callback's last value must equal the final file size. No ".parcial" file may
    // remain afterwards.
    fazBackup(b.tdb.params(), arquivo, [&](qint64 feito, qint64) { ultimo = feito; });
    ASSERT_TRUE(QFileInfo::exists(arquivo));
    EXPECT_EQ(ultimo, QFileInfo(arquivo).size());
    EXPECT_FALSE(QFileInfo::exists(arquivo + QStringLiteral(".parcial")));

    // Changes after the backup are gone after the restore.
    b.att().execute(QStringLiteral("delete from DADOSMEMBROS"));
    // The data sets and the test's connection are released before restoring. The CLI test shows
    // that an open connection makes the restore refuse.
    b.dados.reset();
    b.tdb.closeConnection();
    restauraBackup(b.tdb.params(), arquivo);
    b.tdb.reopen();
    EXPECT_EQ(contagens(b.att()), antes);
    if (!serverMode()) {
        // For a local file, nothing named like the database plus an extension may be left beside
        // it.
        const QFileInfo banco(b.tdb.params().database);
        EXPECT_EQ(QDir(banco.path()).entryList({banco.fileName() + QStringLiteral(".*")}, QDir::Files), QStringList());
    }

    const auto ids = b.att().query(QStringLiteral("select first 3 IDPRESTACAO from PRESTACOES order by IDPRESTACAO"));
    DadosTabelas tabelas(b.att(), nullptr);
    for (const db::Row &r : ids) {
        // Each PC is opened from its key through DadosTabelas; its qDadosCadastrais must be open
        // and hold rows.
        tabelas.AbrirPrestacao(SelecaoPrestacao::daBase(b.att(), r.at(0).toInt()));
        DataSet *cad = tabelas.dataSet(QStringLiteral("qDadosCadastrais"));
        ASSERT_NE(cad, nullptr);
        EXPECT_TRUE(cad->ativo());
        EXPECT_FALSE(cad->vazio()) << r.at(0).toInt();
    }
}

// A corrupted backup, an empty file and a missing file must each throw ErroManutencao. After
// reopening, all counts match and no side files are left.
TEST(CopiaCompleta, BackupDanificadoDeixaOBancoAtualIntacto)
{
    InteracaoManutencao ui;
    BaseManutencao b(2, false);
    const auto antes = contagens(b.att());
    TempDir pasta;
    const QString arquivo = pasta.file(QStringLiteral("kovan.fbk"));
    fazBackup(b.tdb.params(), arquivo);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // 4096 bytes in the middle are overwritten and the file is cut right after them. For
        // example, a 1 MiB backup becomes 512 KiB + 4 KiB of damaged data.
        const qint64 meio = f.size() / 2;
        f.seek(meio);
        f.write(QByteArray(4096, '\x5A'));
        f.resize(meio + 4096);
    }
    const QString vazio = pasta.file(QStringLiteral("vazio.fbk"));
    {
        QFile f(vazio);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    b.dados.reset();
    b.tdb.closeConnection();
    for (const QString &ruim : {arquivo, vazio, pasta.file(QStringLiteral("nao-existe.fbk"))})
        EXPECT_THROW(restauraBackup(b.tdb.params(), ruim), ErroManutencao) << ruim.toStdString();
    b.tdb.reopen();
    // The failed restores left every table count as it was before.
    EXPECT_EQ(contagens(b.att()), antes);
    if (!serverMode()) {
        const QFileInfo banco(b.tdb.params().database);
        EXPECT_EQ(QDir(banco.path()).entryList({banco.fileName() + QStringLiteral(".*")}, QDir::Files), QStringList());
    }
}
