// The start sequence's data modules on a real home folder: connection, login
// check with the typed user, and the ends of the start they decide.
#include "data/ModulosDados.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "data/CriaBanco.h"
#include "data/DadosPlanos.h"
#include "data/Database.h"
#include "data/Tdados.h"
#include "data/Usuarios.h"
#include "support/InteracaoGravada.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kovan;

namespace {

using kovan::test::InteracaoGravada;

// Writes the default configuration with an empty ServerName to home/Kovan.cfg and creates
// home/dados/Kovan.gdb holding one state, code 35 for SP, and the user ana with password s1.
// QVERIFY here only leaves this helper on failure.
void preparaHome(const QString &home)
{
    ArquivoConfiguracao cfg;
    cfg.defineLinhas(linhasPadraoConfiguracao());
    cfg.escreve(chave::ServerName, QString());
    QVERIFY(cfg.salva(QDir(home).filePath(QStringLiteral("Kovan.cfg"))));
    const auto r = criaBanco(QDir(home).filePath(QStringLiteral("dados/Kovan.gdb")), [](db::Attachment &att) {
        att.execute(QStringLiteral("insert into UF (IDUF, UF, SIGLA) values ('35', 'São Paulo', 'SP')"));
        usuarios::adicionaUsuario(att, QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("s1"), 10);
    });
    QVERIFY2(r.ok, qPrintable(r.erro));
}

}  // namespace

class ModulosDadosTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only the exact login makes an administrator and lets the start go on; a wrong password and
    // the same name in another case both end it, so the user lookup tells cases apart.
    void loginDecideOFimDoInicio_data()
    {
        QTest::addColumn<QString>("usuario");
        QTest::addColumn<QString>("senha");
        QTest::addColumn<bool>("encerra");
        QTest::addColumn<bool>("administrador");
        QTest::newRow("administrador") << "ana" << "s1" << false << true;
        QTest::newRow("senha errada") << "ana" << "s2" << true << false;
        QTest::newRow("outra caixa") << "Ana" << "s1" << true << false;
    }

    void loginDecideOFimDoInicio()
    {
        QFETCH(QString, usuario);
        QFETCH(QString, senha);
        QFETCH(bool, encerra);
        QFETCH(bool, administrador);
        QTemporaryDir home;
        preparaHome(home.path());
        InteracaoGravada gravada;
        // The configuration is reset and read from the prepared home before the login is written
        // into it.
        reiniciaConfiguracoes();
        iniciaConfiguracao(home.path());
        gravaLogin(usuario, QStringLiteral("SP"));
        // The password is set in memory only, the way the login dialog leaves it.
        configuracoes().SenhaUsuario = senha;

        ContextoInicial ctx;
        // Opening the data module connects to the database, registers the single instance and,
        // from the saved state SP, fills in the state's code 35.
        std::unique_ptr<QObject> dados = criaTdados(ctx);
        QVERIFY(dados);
        QVERIFY(!ctx.interromper);
        QCOMPARE(Tdados::instancia(), dados.get());
        QCOMPARE(configuracoes().IdUFEstado, QStringLiteral("35"));
        // The plans module still comes back on a failed login: the failure only sets encerrar and
        // reports the message, and the state query stays open.
        std::unique_ptr<QObject> planos = criaTDadosPlanos(ctx);
        QVERIFY(planos);
        QCOMPARE(ctx.encerrar, encerra);
        QCOMPARE(configuracoes().Administrador, administrador);
        QCOMPARE(gravada.mensagens.contains(QStringLiteral("Usuário não cadastrado ou senha inválida.")), encerra);
        QVERIFY(TDadosPlanos::instancia()->qUF.aberta());
        // The plans are released first, then the data; once the data module is gone, no instance
        // remains registered.
        planos.reset();
        dados.reset();
        QVERIFY(!Tdados::instancia());
        reiniciaConfiguracoes();
    }

    // Without a database file the data module comes back null, asks the start to stop and reports
    // the missing database once; the plans module then throws instead of returning.
    void semBancoOInicioPara()
    {
        QTemporaryDir home;
        ArquivoConfiguracao cfg;
        cfg.defineLinhas(linhasPadraoConfiguracao());
        cfg.escreve(chave::ServerName, QString());
        QVERIFY(cfg.salva(QDir(home.path()).filePath(QStringLiteral("Kovan.cfg"))));
        InteracaoGravada gravada;
        reiniciaConfiguracoes();
        iniciaConfiguracao(home.path());
        ContextoInicial ctx;
        QVERIFY(!criaTdados(ctx));
        QVERIFY(ctx.interromper);
        QCOMPARE(gravada.mensagens.size(), 1);
        QVERIFY(gravada.mensagens.first().startsWith(QStringLiteral("Não foi encontrado o Banco de dados.")));
        QVERIFY_THROWS_EXCEPTION(std::exception, criaTDadosPlanos(ctx));
        reiniciaConfiguracoes();
    }
};

QTEST_MAIN(ModulosDadosTest)
#include "ModulosDados_test.moc"
