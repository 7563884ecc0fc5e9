// Connecting the main data module on real databases: the failure paths with
// their messages and the server login request, and the steps after connecting.
#include "BancoComEsquema.h"
#include "app/Configuracao.h"
#include "data/Conexao.h"
#include "data/CriaBanco.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>

using namespace kovan;
using kovan::test::TestDatabase;

namespace {

// The messages are compared for exact equality, including the trailing space. Any change to the
// text shown by the connection code must be made here too.
const QString kSemArquivo = QStringLiteral(
    "Não foi encontrado o Banco de dados. Verifique se existe o arquivo Kovan.GDB na pasta Dados ou configure um "
    "servidor para este banco de dados no arquivo texto Kovan.CFG. ");
const QString kCancelada = QStringLiteral("Operação cancelada. O programa será finalizado. ");
const QString kSemServidor = QStringLiteral(
    "Não foi encontrado o Banco de dados. Verifique se o Servidor SQL Interbase está instalado. Para instalar, "
    "clique em Iniciar - Programas - KOVAN - Instalação do Servidor SQL Interbase. ");
const QString kCorrecao =
    QStringLiteral("Proceda à correção da Base de Dados antes de selecionar ou abrir Prestações de Contas");

// The server login dialog, answered by a script.
class CredenciaisRoteiro : public PedidoCredenciais {
public:
    CredenciaisRoteiro(bool ok, QString login = {}, QString senha = {})
        : m_ok(ok), m_login(std::move(login)), m_senha(std::move(senha)) {}
    // Counts every call, refused ones included. Returning false acts as cancelling the dialog.
    // Otherwise it writes the scripted login and password into the out parameters.
    bool pede(QString &login, QString &senha) override
    {
        ++chamadas;
        if (!m_ok)
            return false;
        login = m_login;
        senha = m_senha;
        return true;
    }
    // Public, so that each test can check how many times the dialog was opened.
    int chamadas = 0;

private:
    bool m_ok;
    QString m_login, m_senha;
};

// Points the configuration at the test database as a server, with its user and password, so no
// local file lookup happens. estado is the state acronym looked up in UF.
ConfigConexao configDe(const TestDatabase &banco, const QString &estado = QString())
{
    ConfigConexao c;
    c.serverName = banco.params().database;
    c.dbUsuario = banco.params().user;
    c.password = banco.params().password;
    c.estado = estado;
    return c;
}

// The empty folder has no database file, so the connection fails before any login. The dialog must
// not be opened.
TEST(ConexaoBanco, MissingLocalFileEndsWithItsMessage)
{
    test::TempDir home;
    test::InteracaoGravada gravada;
    CredenciaisRoteiro credenciais(true, QStringLiteral("SYSDBA"), QStringLiteral("x"));
    ConfigConexao c;
    c.databasePath = home.path();
    const Conexao r = conecta(c, credenciais);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(gravada.mensagens, QStringList{kSemArquivo});
    EXPECT_EQ(credenciais.chamadas, 0);
}

TEST(ConexaoBanco, FailedOpenAsksForCredentialsOnce)
{
    test::TempDir pasta;
    // A 4096-byte file of 'x' exists but is not a database, so opening fails and credentials are
    // requested once. In the first case, cancelling gives kCancelada. In the second, accepted
    // credentials that also fail give kSemServidor.
    const QString falso = pasta.file(QStringLiteral("Kovan.gdb"));
    QFile f(falso);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(4096, 'x'));
    f.close();
    struct Caso { bool ok; QString mensagem; };
    const Caso casos[] = {{false, kCancelada}, {true, kSemServidor}};
    for (const Caso &caso : casos) {
        // Declared inside the loop, so each case records only its own messages.
        test::InteracaoGravada gravada;
        CredenciaisRoteiro credenciais(caso.ok, QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
        ConfigConexao c;
        c.serverName = falso;
        const Conexao r = conecta(c, credenciais);
        EXPECT_FALSE(r.ok());
        EXPECT_EQ(credenciais.chamadas, 1);
        EXPECT_EQ(gravada.mensagens, QStringList{caso.mensagem});
    }
}

TEST(ConexaoBanco, StepsAfterConnectingRecreateTablesAndFindTheState)
{
    // The UF row gives SP the id '35'. Dropping OUTRASACOESJUDICIAIS2 stands for a database older
    // than that table. RecusaCredenciais refuses any dialog, so the config credentials alone must
    // connect.
    TestDatabase banco = test::bancoComEsquema();
    banco.att().execute(QStringLiteral("insert into UF (IDUF, UF, SIGLA) values ('35', 'São Paulo', 'SP')"));
    banco.att().execute(QStringLiteral("drop table OUTRASACOESJUDICIAIS2"));
    test::InteracaoGravada gravada;
    RecusaCredenciais recusa;

    Conexao r = conecta(configDe(banco, QStringLiteral("SP")), recusa);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(gravada.mensagens.isEmpty()) << gravada.mensagens.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(r.consultasAbertas);
    EXPECT_EQ(r.idUFEstado, QStringLiteral("35"));
    EXPECT_EQ(r.sufixoTitulo, QStringLiteral(" - Interbase - Servidor: ") + banco.params().database);
    EXPECT_EQ(r.usuario, banco.params().user);
    // The table added after the first release is back, with its server id.
    r.att->execute(QStringLiteral("insert into OUTRASACOESJUDICIAIS2 (IDPRESTACAO) values (1)"));
    EXPECT_TRUE(r.att->scalar(QStringLiteral("select IDACAO from OUTRASACOESJUDICIAIS2")).isValid());
    // Closes the first attachment before the next connection to the same database.
    r.att.reset();

    // A second start finds it present: nothing is shown. An unknown state stays unknown.
    Conexao segunda = conecta(configDe(banco, QStringLiteral("XX")), recusa);
    ASSERT_TRUE(segunda.ok());
    EXPECT_TRUE(gravada.mensagens.isEmpty());
    EXPECT_TRUE(segunda.idUFEstado.isEmpty());
    segunda.att.reset();

    // Saved queries that cannot be read: the correction message, and the start goes on.
    banco.att().execute(QStringLiteral("drop table OPCOESCONTAS"));
    Conexao terceira = conecta(configDe(banco, QStringLiteral("SP")), recusa);
    EXPECT_TRUE(terceira.ok());
    EXPECT_FALSE(terceira.consultasAbertas);
    EXPECT_EQ(gravada.mensagens, QStringList{kCorrecao});
    EXPECT_EQ(terceira.idUFEstado, QStringLiteral("35"));
}

// A home folder as init leaves it, with one state in its database.
void preparaHome(const QString &home, const QStringList &linhasExtra = {})
{
    // Starts from the default lines. An empty ServerName means the local file under dados is used.
    // The extra lines are appended after the defaults.
    ArquivoConfiguracao cfg;
    cfg.defineLinhas(linhasPadraoConfiguracao());
    cfg.escreve(chave::ServerName, QString());
    cfg.escreve(chave::Estado, QStringLiteral("SP"));
    for (const QString &l : linhasExtra)
        cfg.acrescenta(l);
    ASSERT_TRUE(cfg.salva(QDir(home).filePath(QStringLiteral("Kovan.cfg"))));
    // The callback runs on the new database, so SP exists there with id '35'.
    const auto r = criaBanco(QDir(home).filePath(QStringLiteral("dados/Kovan.gdb")), [](db::Attachment &att) {
        att.execute(QStringLiteral("insert into UF (IDUF, UF, SIGLA) values ('35', 'São Paulo', 'SP')"));
    });
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
}

TEST(ConexaoBanco, LocalHomeConnectsAndStoresScrambledCredentials)
{
    test::TempDir home;
    // "Exercicio=abc" is not a year. After connecting, both the configuration and the saved file
    // hold 2003.
    preparaHome(home.path(), {QStringLiteral("Exercicio=abc")});
    test::InteracaoGravada gravada;
    // The configuration is global, so it is reset before each start to drop values from earlier
    // tests.
    reiniciaConfiguracoes();
    iniciaConfiguracao(home.path());
    RecusaCredenciais recusa;
    Conexao r = conectaDados(recusa);
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(gravada.mensagens.isEmpty());
    EXPECT_EQ(configuracoes().IdUFEstado, QStringLiteral("35"));
    EXPECT_TRUE(configuracoes().TituloPrincipal.endsWith(
        QStringLiteral(" - Interbase - Arquivo: ") + caminhoBancoLocal()));
    EXPECT_EQ(configuracoes().Exercicio, 2003);
    r.att.reset();

    ArquivoConfiguracao salvo;
    ASSERT_TRUE(salvo.carrega(QDir(home.path()).filePath(QStringLiteral("Kovan.cfg"))));
    EXPECT_EQ(salvo.le(chave::Exercicio), QStringLiteral("2003"));
    // User and password are stored, but not as the plain values the test expects to get back
    // later.
    EXPECT_FALSE(salvo.le(chave::DBUsuario).isEmpty());
    EXPECT_NE(salvo.le(chave::DBUsuario), QStringLiteral("SYSDBA"));
    EXPECT_NE(salvo.le(chave::Password), QStringLiteral("lanternox"));
    // Read back at the next start, the scrambled values give the credentials again.
    reiniciaConfiguracoes();
    iniciaConfiguracao(home.path());
    // Re-reading the data section decodes the stored values back to the plain user and password.
    releConfiguracaoDados();
    EXPECT_EQ(configuracoes().DBUsuario, QStringLiteral("SYSDBA"));
    EXPECT_EQ(configuracoes().DBSenha, QStringLiteral("lanternox"));
    reiniciaConfiguracoes();
}

TEST(ConexaoBanco, WrongServerPasswordThenTheDialogsCredentials)
{
    // Only a server rejects the wrong password, which this test needs.
    if (!test::serverMode())
        GTEST_SKIP() << "the embedded engine does not check passwords";
    TestDatabase banco = test::bancoComEsquema();
    const test::ServerSettings servidor = test::serverSettings();
    test::TempDir home;
    {
        ArquivoConfiguracao cfg;
        cfg.defineLinhas(linhasPadraoConfiguracao());
        cfg.escreve(chave::ServerName, banco.params().database);
        ASSERT_TRUE(cfg.salva(QDir(home.path()).filePath(QStringLiteral("Kovan.cfg"))));
    }
    test::InteracaoGravada gravada;

    // Wrong credentials typed in the dialog too: the second failure ends the start.
    reiniciaConfiguracoes();
    iniciaConfiguracao(home.path());  // first run: appends "Password=lanternox" (plain, decodes to nothing)
    CredenciaisRoteiro errada(true, QStringLiteral("SYSDBA"), QStringLiteral("errada"));
    // The config credentials fail, the dialog is asked once, and its wrong answer also fails. That
    // ends the start with kSemServidor.
    EXPECT_FALSE(conectaDados(errada).ok());
    EXPECT_EQ(errada.chamadas, 1);
    EXPECT_EQ(gravada.mensagens, QStringList{kSemServidor});
    gravada.mensagens.clear();

    // The right ones continue the start and are stored scrambled.
    reiniciaConfiguracoes();
    iniciaConfiguracao(home.path());
    // The user is typed in lower case. At the next start the test expects it back as SYSDBA.
    CredenciaisRoteiro certa(true, QStringLiteral("sysdba"), servidor.password);
    Conexao r = conectaDados(certa);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(certa.chamadas, 1);
    EXPECT_TRUE(gravada.mensagens.isEmpty());
    r.att.reset();
    QFile f(QDir(home.path()).filePath(QStringLiteral("Kovan.cfg")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Reads the raw file: the server password must not appear in it as plain Latin-1 bytes.
    EXPECT_FALSE(f.readAll().contains(servidor.password.toLatin1()));

    // The next start connects with them, without asking (the test server's
    // password is longer than the scramble key: it must not be cut when stored).
    reiniciaConfiguracoes();
    iniciaConfiguracao(home.path());
    // This script refuses the dialog, so success proves the stored credentials were enough.
    CredenciaisRoteiro nenhuma(false);
    Conexao depois = conectaDados(nenhuma);
    EXPECT_TRUE(depois.ok());
    EXPECT_EQ(nenhuma.chamadas, 0) << "stored password no longer opens the server";
    EXPECT_EQ(configuracoes().DBUsuario, QStringLiteral("SYSDBA"));
    EXPECT_EQ(configuracoes().DBSenha, servidor.password) << "password of " << servidor.password.size()
                                                          << " characters cut by the scramble";
    // Leaves the global configuration clean for the tests that follow.
    reiniciaConfiguracoes();
}

}  // namespace

namespace {

TEST(ConexaoBanco, LocalFileInUseByAnotherProgramIsSaidPlainly)
{
    // Only a local database file is held open by a single process.
    if (test::serverMode())
        GTEST_SKIP() << "only a local file is held by one process";
    test::TempDir home;
    const QString banco = QDir(home.path()).filePath(QStringLiteral("dados/Kovan.gdb"));
    ASSERT_TRUE(criaBanco(banco, {}).ok);

    // Another program (the engine's own command-line tool) holds the file open.
    QProcess outro;
    outro.setProcessChannelMode(QProcess::MergedChannels);
    // isql-fb attaches to the same file and keeps it open while its input stays open.
    outro.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-user"), QStringLiteral("SYSDBA"), banco});
    ASSERT_TRUE(outro.waitForStarted(30000));
    // Selecting a known literal lets the test wait until the tool has really attached.
    outro.write("SELECT 'pronto' FROM RDB$DATABASE;\n");
    QByteArray visto;
    // Output can arrive in pieces, so it is accumulated until the marker shows up or a 30 s read
    // times out.
    while (!visto.contains("pronto") && outro.waitForReadyRead(30000))
        visto += outro.readAll();
    ASSERT_TRUE(visto.contains("pronto")) << visto.constData();

    test::InteracaoGravada gravada;
    CredenciaisRoteiro credenciais(true, QStringLiteral("SYSDBA"), QStringLiteral("x"));
    ConfigConexao c;
    c.databasePath = home.path();
    // A file held by another process gets its own message, and the dialog is not opened for it.
    EXPECT_FALSE(conecta(c, credenciais).ok());
    EXPECT_EQ(credenciais.chamadas, 0);
    EXPECT_EQ(gravada.mensagens,
              QStringList{QStringLiteral("O banco de dados está em uso por outra janela ou comando do Kovan.")});

    // Closing the tool's input ends it. Once it has exited, the file is free and the same
    // configuration connects without any message.
    outro.closeWriteChannel();
    ASSERT_TRUE(outro.waitForFinished(30000));
    gravada.mensagens.clear();
    EXPECT_TRUE(conecta(c, credenciais).ok());
    EXPECT_TRUE(gravada.mensagens.isEmpty());
}

}  // namespace
