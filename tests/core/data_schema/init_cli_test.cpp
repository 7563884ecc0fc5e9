// kovan-cli init and usuario adicionar, run as the built program on a temporary
// home folder; the database they make is checked with the engine's own isql.
#include "support/CaminhosTeste.h"
#include "BancoComEsquema.h"
#include "app/Configuracao.h"
#include "data/Conexao.h"
#include "data/CriaBanco.h"
#include "data/Usuarios.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

using namespace kovan;

namespace {

// Result of one run: the exit code, or -1 when the process did not exit normally, plus both output
// streams decoded as UTF-8.
struct Saida {
    int codigo = -1;
    QString out, err;
};

// Runs the built program with the given arguments and writes entrada to its stdin. Closing the
// write channel lets a program reading a password see end of input; an empty entrada means no
// password at all.
Saida roda(const QStringList &args, const QByteArray &entrada = {})
{
    QProcess p;
    p.start(QStringLiteral(KOVAN_CLI_PATH), args);
    p.waitForStarted();
    p.write(entrada);
    p.closeWriteChannel();
    p.waitForFinished(300000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// Runs isql-fb quietly as SYSDBA on the database file and feeds it the commands on stdin. Stdout
// and stderr are returned together, so engine errors show up in assertion messages.
QString isql(const QString &banco, const QByteArray &comandos)
{
    QProcess p;
    p.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), banco});
    p.waitForStarted();
    p.write(comandos);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

class InitCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Every test here creates a local file, so the whole fixture is skipped when the tests run
        // against a server.
        if (test::serverMode())
            GTEST_SKIP() << "init always makes a local database";
    }
};

TEST_F(InitCli, CreatesAWorkingHomeAndNeverTouchesAnExistingDatabase)
{
    test::TempDir tmp;
    const QString home = tmp.file(QStringLiteral("casa"));
    const QString banco = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
    const Saida primeira = roda({QStringLiteral("init"), QStringLiteral("--home"), home});
    ASSERT_EQ(primeira.codigo, 0) << primeira.err.toStdString();
    ASSERT_TRUE(QFileInfo::exists(banco));
    EXPECT_TRUE(QFileInfo::exists(QDir(home).filePath(QStringLiteral("Kovan.cfg"))));
    // The dados folder must hold only the database file, with nothing left beside it.
    EXPECT_EQ(QDir(QDir(home).filePath(QStringLiteral("dados"))).entryList(QDir::Files),
              QStringList{QStringLiteral("Kovan.gdb")});

    // The count is aliased N_UF so the regex below can find it. show index prints the line
    // describing the unique signature index that the loop looks for.
    const QString tabelas = isql(banco, "show tables;\nselect count(*) as N_UF from UF;\nshow index PRESTACOES;\n");
    // TRAVAS: the lock of package reading; the unique index: a signature is stored once.
    for (const char *t : {"INSTITUICOES", "PRESTACOES", "USUARIOS", "CONTASDEMONSTRATIVOS", "OUTRASACOESJUDICIAIS2", "TRAVAS",
                          "PRESTACOES_ASSINATURA_UNICA UNIQUE INDEX ON PRESTACOES(ASSINATURA)"})
        EXPECT_TRUE(tabelas.contains(QLatin1String(t))) << t << "\n" << tabelas.toStdString();
    // isql prints the column name, a row of = signs, then the value. The regex allows any spacing
    // between them and requires the count to end at a word boundary.
    EXPECT_TRUE(tabelas.contains(QRegularExpression(QStringLiteral("N_UF\\s*=+\\s*27\\b")))) << tabelas.toStdString();

    // The home opens: the local database is used and the configured state found.
    {
        test::InteracaoGravada gravada;
        // The configuration is global. It is reset before and after this block so no state reaches
        // or leaves it.
        reiniciaConfiguracoes();
        iniciaConfiguracao(home);
        // Stores SP as the state of the login. The checks below expect the connection to resolve
        // it to IDUF 35.
        gravaLogin(QString(), QStringLiteral("SP"));
        RecusaCredenciais recusa;
        Conexao c = conectaDados(recusa);
        EXPECT_TRUE(c.ok());
        EXPECT_TRUE(c.consultasAbertas);
        EXPECT_EQ(configuracoes().IdUFEstado, QStringLiteral("35"));
        // Opening the new home must raise no message at all.
        EXPECT_TRUE(gravada.mensagens.isEmpty()) << gravada.mensagens.join(QStringLiteral(" | ")).toStdString();
        reiniciaConfiguracoes();
    }

    // Size and modification time taken before the second run prove that it does not rewrite the
    // file.
    const QFileInfo antes(banco);
    const Saida segunda = roda({QStringLiteral("init"), QStringLiteral("--home"), home});
    EXPECT_EQ(segunda.codigo, 1);
    EXPECT_TRUE(segunda.err.contains(QStringLiteral("já existe"))) << segunda.err.toStdString();
    const QFileInfo depois(banco);
    EXPECT_EQ(depois.size(), antes.size());
    EXPECT_EQ(depois.lastModified(), antes.lastModified());
}

TEST_F(InitCli, FailedCreationLeavesNoFile)
{
    test::TempDir tmp;
    // A home whose "dados" is a file: nothing can be created there.
    QFile bloqueio(tmp.file(QStringLiteral("dados")));
    // An empty file named dados takes the place of the folder, so init cannot create
    // dados/Kovan.gdb.
    ASSERT_TRUE(bloqueio.open(QIODevice::WriteOnly));
    bloqueio.close();
    const Saida s = roda({QStringLiteral("init"), QStringLiteral("--home"), tmp.path()});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_FALSE(s.err.isEmpty());

    // A failure half-way (the data load) removes the half-made file.
    const QString banco = tmp.file(QStringLiteral("outra/dados/Kovan.gdb"));
    // The load step inserts a three-character IDUF. The insert throws during the load, so
    // criaBanco must report failure with a message.
    const auto r = criaBanco(banco, [](db::Attachment &att) {
        att.execute(QStringLiteral("insert into UF (IDUF) values ('123')"));  // too long: the load fails
    });
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.erro.isEmpty());
    // No file is left in the target folder after the failure.
    EXPECT_TRUE(QDir(tmp.file(QStringLiteral("outra/dados"))).entryList(QDir::Files).isEmpty());
}

TEST_F(InitCli, UsuarioAdicionarStoresAHashAndRefusesBadInput)
{
    test::TempDir tmp;
    const QString home = tmp.path();
    ASSERT_EQ(roda({QStringLiteral("init"), QStringLiteral("--home"), home}).codigo, 0);
    // Arguments shared by every case; each case appends the login and its options.
    const QStringList base = {QStringLiteral("usuario"), QStringLiteral("adicionar"), QStringLiteral("--home"), home};

    struct Caso { QStringList args; QByteArray entrada; int codigo; };
    // Cases run in order against one database, so the third case finds the login the first case
    // created. Code 1 is a refusal from the data: existing login or no password. Code 2 is bad
    // arguments: a login over 10 characters, or no login at all.
    const Caso casos[] = {
        {{QStringLiteral("ana"), QStringLiteral("--nome"), QStringLiteral("Ana Souza"), QStringLiteral("--admin")},
         "segredo1\n", 0},
        {{QStringLiteral("Bia")}, "outra senha\n", 0},
        {{QStringLiteral("ana")}, "x\n", 1},                      // the login exists
        {{QStringLiteral("nome_longo_demais")}, "x\n", 2},        // more than 10 characters
        {{QStringLiteral("caio")}, "", 1},                        // no password
        {{}, "x\n", 2},
    };
    for (const Caso &c : casos) {
        const Saida s = roda(base + c.args, c.entrada);
        EXPECT_EQ(s.codigo, c.codigo) << c.args.join(QLatin1Char(' ')).toStdString() << ": " << s.err.toStdString();
        // The typed password must never be echoed to standard output.
        EXPECT_FALSE(s.out.contains(QStringLiteral("segredo1")));
    }

    db::ConnectParams p;
    p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
    // Opens the created file directly, with default parameters apart from the path.
    auto att = db::Attachment::open(p);
    test::InteracaoGravada gravada;
    struct Login { const char *login, *senha; bool aceito, admin; };
    // The first login is an administrator because of --admin; the second is ordinary. A wrong
    // password and caio, whose run failed for lack of a password, are both refused.
    for (const Login &l : {Login{"ana", "segredo1", true, true}, Login{"Bia", "outra senha", true, false},
                           Login{"ana", "segredo", false, false}, Login{"caio", "", false, false}}) {
        const auto r = usuarios::verificaLogin(*att, QString::fromLatin1(l.login), QString::fromLatin1(l.senha));
        EXPECT_EQ(r.aceito, l.aceito) << l.login;
        EXPECT_EQ(r.administrador, l.admin) << l.login;
    }
    EXPECT_EQ(att->scalar(QStringLiteral("select NOME from usuarios where LOGIN = 'ana'")).toString(),
              QStringLiteral("Ana Souza"));
    // Every stored password is a hash, for both users that were added.
    for (const db::Row &r : att->query(QStringLiteral("select SENHA from usuarios")))
        EXPECT_TRUE(usuarios::ehHash(r.at(0).toString()));
}

}  // namespace
