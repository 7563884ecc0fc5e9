// Kovan.cfg on disk: the line-list rules, byte-exact rewrites in Windows-1252,
// damaged files, the start steps without windows, the data module's re-read and
// the write-back after a connection.
#include "app/Configuracao.h"

#include "app/Cp1252.h"
#include "app/Embaralha.h"
#include "app/Interacao.h"
#include "app/Sistema.h"
#include "support/BytesArquivo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovan;

namespace {

using test::leBytes;

// ASSERT_TRUE can only be used in a function returning void, so the write goes through this
// wrapper. A failed write ends only this helper and marks the test failed; the caller goes on with
// whatever is on disk.
void gravaBytes(const QString &caminho, const QByteArray &bytes)
{
    ASSERT_TRUE(test::escreveBytes(caminho, bytes));
}

// Records the messages shown, answers nothing.
class InteracaoGravada : public Interacao {
public:
    // One entry per call to mensagem, in call order, so a test can check the count as well as the
    // text, icon and title.
    struct Msg { QString texto; Icone icone; QString titulo; };
    std::vector<Msg> mensagens;
    void mensagem(const QString &texto, Icone icone, const QString &titulo) override
    {
        mensagens.push_back({texto, icone, titulo});
    }
    // Every question the code under test asks is answered no, so only paths that go ahead on a
    // refusal run here.
    bool confirma(const QString &) override { return false; }
};

// Each test gets its own empty temporary folder and starts from freshly reset global settings with
// gravada receiving the messages.
class ConfiguracaoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(pasta.isValid());
        // Reset comes before installing the recorder, so nothing a previous test left in the
        // global settings reaches this one.
        reiniciaConfiguracoes();
        instalaInteracao(&gravada);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order. nullptr replaces the address of gravada, which dies with
        // the fixture, and the globals are reset for the next test.
        instalaInteracao(nullptr);
        reiniciaConfiguracoes();
    }
    // The name the start steps look for inside the folder given to iniciaConfiguracao.
    QString cfg() const { return pasta.filePath("Kovan.cfg"); }

    QTemporaryDir pasta;
    InteracaoGravada gravada;
};

}  // namespace

TEST(ArquivoConfiguracao, RegrasDaListaDeLinhas)
{
    ArquivoConfiguracao a;
    // Holds two keys that differ only in case, a value that itself contains "=", a line with no
    // "=", and an empty value.
    a.defineLinhas({"[Seção]", "Chave=um", "chave=dois", "Outra=x=y", "semigual", "Vazia="});
    struct Caso { QString chave, valor; };
    const Caso leituras[] = {
        {"CHAVE", "um"},      // case-insensitive, the first match wins
        {"outra", "x=y"},     // the text after the first "="
        {"Vazia", ""},
        {"[Seção]", ""},      // a section title is not a key
        {"semigual", ""},
        {"Falta", ""},
    };
    for (const Caso &c : leituras)
        EXPECT_EQ(a.le(c.chave), c.valor) << c.chave.toStdString();

    a.escreve("CHAVE", "tres");  // replaces the first matching line in place
    EXPECT_EQ(a.linhas(), QStringList({"[Seção]", "Chave=tres", "chave=dois", "Outra=x=y", "semigual", "Vazia="}));
    a.escreve("chave", "");      // deletes only the first matching line
    EXPECT_EQ(a.le("Chave"), "dois");
    a.escreve("Nova", "v");      // appended at the end
    EXPECT_EQ(a.linhas().last(), "Nova=v");
    a.escreve("Inexistente", ""); // deleting a missing key changes nothing
    // Six lines at the start, minus the deleted "chave" line, plus "Nova=v", gives six again. The
    // missing key adds or removes nothing.
    EXPECT_EQ(a.linhas().size(), 6);
    a.escreve("Local", "linha1\r\nDatabasePath=/etc");  // a value never becomes two lines
    EXPECT_EQ(a.le("DatabasePath"), "");
    // The CR and LF together became a single space, so the injected text stays inside Local's
    // value.
    EXPECT_EQ(a.le("Local"), "linha1 DatabasePath=/etc");
}

TEST_F(ConfiguracaoTeste, RegravacaoPreservaBytes)
{
    struct Caso { const char *nome; QByteArray bytes; };
    // Covers each line-ending style, bytes that are not valid text, a UTF-8 mark, NUL bytes and an
    // empty file. Each one must come back byte for byte.
    const Caso casos[] = {
        {"crlf com bytes acima de 127",
         QByteArray("[Configura\xE7\xE3o]\r\nCidadeSede=S\xE3o Jo\xE3o\r\nnota sem igual \x80\x81\x9D\xFF\r\nEstado=MG\r\n")},
        {"lf sem fim de linha no final", QByteArray("Estado=MG\nLocal=Bel\xE9m")},
        {"cr sozinho e linhas vazias", QByteArray("a=1\r\rb=2\r\n\r\n")},
        {"utf-8 com marca", QByteArray("\xEF\xBB\xBFLocal=Bel\xC3\xA9m\r\n")},
        {"binario", QByteArray("\x00\x01\x02=\xFE\n\x00\x00", 9)},
        {"vazio", QByteArray()},
    };
    for (const Caso &c : casos) {
        gravaBytes(cfg(), c.bytes);
        ArquivoConfiguracao a;
        ASSERT_TRUE(a.carrega(cfg())) << c.nome;
        // The file is removed before saving, so the comparison proves salva rebuilds the whole
        // file from what carrega kept, not from old bytes left on disk.
        QFile::remove(cfg());
        ASSERT_TRUE(a.salva(cfg())) << c.nome;
        EXPECT_EQ(leBytes(cfg()), c.bytes) << c.nome;
    }
    // Non-ASCII values are read as text, and a change touches only its own line.
    gravaBytes(cfg(), QByteArray("Local=Bel\xE9m\nEstado=MG\n"));
    ArquivoConfiguracao a;
    ASSERT_TRUE(a.carrega(cfg()));
    EXPECT_EQ(a.le("local"), QStringLiteral("Belém"));
    a.escreve("Estado", "SP");
    // Estado is changed where it stands. Orgao is appended and takes the file's LF ending, and its
    // text is encoded in Windows-1252.
    a.escreve("Orgao", "Promotoria de Fundações");
    ASSERT_TRUE(a.salva(cfg()));
    EXPECT_EQ(leBytes(cfg()), QByteArray("Local=Bel\xE9m\nEstado=SP\nOrgao=Promotoria de Funda\xE7\xF5" "es\n"));
    // UTF-8 files stay UTF-8.
    gravaBytes(cfg(), QByteArray("\xEF\xBB\xBFLocal=Bel\xC3\xA9m\r\n"));
    ASSERT_TRUE(a.carrega(cfg()));
    // With the UTF-8 mark present, the two bytes of é are read as one character.
    EXPECT_EQ(a.le("Local"), QStringLiteral("Belém"));
}

TEST_F(ConfiguracaoTeste, ArquivoPadraoEPrimeiraExecucao)
{
    // A fresh folder has no Kovan.cfg, so a default file is created and exactly one error message
    // is shown.
    iniciaConfiguracao(pasta.path());
    ASSERT_EQ(gravada.mensagens.size(), 1u);
    EXPECT_EQ(gravada.mensagens[0].icone, Interacao::Icone::Erro);
    EXPECT_EQ(gravada.mensagens[0].titulo, "ZezizAzu");
    EXPECT_EQ(gravada.mensagens[0].texto,
              QStringLiteral("Arquivo de configuração não encontrado. Um arquivo padrão será criado. "
                             "Verifique Kovan.cfg com o Bloco de Notas do Windows."));

    // The expected file is the sixteen default lines with the ninth set to "1stExec=1" and one
    // Password line appended, so seventeen lines in all.
    QStringList esperado = linhasPadraoConfiguracao();
    ASSERT_EQ(esperado.size(), 16);
    esperado[8] = "1stExec=1";
    // DatabasePath keeps its relative default: a copied or moved home still
    // means its own folder.
    EXPECT_EQ(esperado[9], "DatabasePath=.\\");
    esperado.append("Password=lanternox");
    QByteArray bytes;
    for (const QString &l : esperado)
        bytes += toCp1252(l) + "\r\n";
    EXPECT_EQ(leBytes(cfg()), bytes);
    EXPECT_TRUE(bytes.contains("[Configura\xE7\xE3o do Programa]\r\n"));

    const Configuracoes &c = configuracoes();
    EXPECT_EQ(c.Password, "");  // the first, still empty, line wins
    EXPECT_EQ(c.Estado, "UF");
    EXPECT_EQ(c.CidadeSede, "Capital");
    EXPECT_EQ(c.UltimoDir, "A:\\");
    EXPECT_EQ(c.ServerName, QString::fromLatin1(kServidorPadrao));
    // The relative ".\" default is resolved against the folder passed to iniciaConfiguracao.
    EXPECT_EQ(c.DatabasePath, QDir(pasta.path()).absolutePath());
    EXPECT_EQ(c.IdUFEstado, "00");

    // A second start shows no message and changes nothing.
    reiniciaConfiguracoes();
    gravada.mensagens.clear();
    // The file now exists, so no message is shown, and the identical bytes show the start does not
    // rewrite it.
    iniciaConfiguracao(pasta.path());
    EXPECT_TRUE(gravada.mensagens.empty());
    EXPECT_EQ(leBytes(cfg()), bytes);
}

TEST_F(ConfiguracaoTeste, ArquivosDanificadosNaoDerrubamOInicio)
{
    struct Caso { const char *nome; QByteArray bytes; QString estado; };
    // Only the last case holds a readable key. The others must leave Estado empty without failing.
    const Caso casos[] = {
        {"vazio", QByteArray(), ""},
        {"binario", QByteArray("\x00\xFF\xFE\r\n===\r\n\x00Estado=\x00", 20), ""},
        {"so secoes", QByteArray("[a]\r\n[b]"), ""},
        {"sem fim de linha", QByteArray("Estado=SP"), "SP"},
    };
    for (const Caso &c : casos) {
        // The settings are global and outlive each loop pass, so they are reset before every case.
        reiniciaConfiguracoes();
        gravaBytes(cfg(), c.bytes);
        iniciaConfiguracao(pasta.path());
        EXPECT_EQ(configuracoes().Estado, c.estado) << c.nome;
        EXPECT_EQ(configuracoes().DatabasePath, QDir(pasta.path()).absolutePath()) << c.nome;
        EXPECT_FALSE(configuracoes().VersaoTexto.isEmpty());
        // Nothing readable names credentials, so the re-read falls back to SYSDBA and the default
        // password.
        releConfiguracaoDados();
        EXPECT_EQ(configuracoes().DBUsuario, "SYSDBA") << c.nome;
        EXPECT_EQ(configuracoes().DBSenha, "lanternox") << c.nome;
        // A damaged but present file shows no message, unlike the missing file in the first-run
        // test.
        EXPECT_TRUE(gravada.mensagens.empty()) << c.nome;
    }
    // A Kovan.cfg that is a folder cannot be read: defaults, no crash.
    reiniciaConfiguracoes();
    QFile::remove(cfg());
    // A folder with the file's name exists but cannot be read as a file. Start and re-read still
    // fill in the default user.
    ASSERT_TRUE(QDir(pasta.path()).mkdir("Kovan.cfg"));
    iniciaConfiguracao(pasta.path());
    releConfiguracaoDados();
    EXPECT_EQ(configuracoes().DBUsuario, "SYSDBA");
}

TEST_F(ConfiguracaoTeste, VersaoETitulo)
{
    // The version is the first part plus "p", then " Compilação " and the fourth part. For
    // example, 2026.1.0.17 gives "2026p Compilação 17".
    EXPECT_EQ(versaoTexto("2024.0.0.2"), QStringLiteral("2024p Compilação 2"));
    EXPECT_EQ(versaoTexto("2026.1.0.17"), QStringLiteral("2026p Compilação 17"));

    gravaBytes(cfg(), "1stExec=1\r\nEstado=MG\r\nServerName=\r\nDatabasePath=.\\\r\n");
    iniciaConfiguracao(pasta.path());
    // VersaoTexto is set between the start and the re-read, because the title built by the re-read
    // includes it.
    configuracoes().VersaoTexto = versaoTexto("2024.0.0.2");
    releConfiguracaoDados();
    EXPECT_EQ(configuracoes().TituloPrincipal, QStringLiteral("KOVAN Promotor - MG (2024p Compilação 2)"));
    // ".\" is the working folder itself.
    EXPECT_EQ(configuracoes().DatabasePath, QDir(pasta.path()).absolutePath());
    // An empty ServerName means a local file: "Arquivo:" with DatabasePath plus dados/Kovan.gdb in
    // native separators.
    EXPECT_EQ(sufixoConexao(), " - Interbase - Arquivo: " +
                                   QDir::toNativeSeparators(QDir(pasta.path()).absolutePath() + "/dados/Kovan.gdb"));
    configuracoes().ServerName = "srv:/bases/Kovan.gdb";
    // A non-empty ServerName is shown after "Servidor:" exactly as given.
    EXPECT_EQ(sufixoConexao(), " - Interbase - Servidor: srv:/bases/Kovan.gdb");
}

TEST_F(ConfiguracaoTeste, ConexaoGravaCredenciaisEExercicio)
{
    struct Caso { QByteArray exercicio; int esperado; };
    // Missing, non-numeric and zero years fall back to 2003. "2011.7" keeps its whole part, and a
    // leading blank is skipped.
    const Caso casos[] = {
        {"", 2003}, {"Exercicio=abc\r\n", 2003}, {"Exercicio=2011.7\r\n", 2011}, {"Exercicio=0\r\n", 2003},
        {"Exercicio= 2015\r\n", 2015},
    };
    for (const Caso &c : casos) {
        reiniciaConfiguracoes();
        // There are two Password lines and the empty first one wins, so the credentials checked
        // next are the defaults. The second line checks that the write-back leaves just one.
        gravaBytes(cfg(), "1stExec=1\r\nPassword=\r\nEstado=MG\r\n" + c.exercicio + "Password=lanternox\r\n");
        iniciaConfiguracao(pasta.path());
        releConfiguracaoDados();
        EXPECT_EQ(configuracoes().DBUsuario, "SYSDBA");
        EXPECT_EQ(configuracoes().DBSenha, "lanternox");

        // The user is registered in lower case, yet SYSDBA is what the re-reads report.
        registraConexao("sysdba", "segredo");
        EXPECT_EQ(configuracoes().Exercicio, c.esperado) << c.exercicio.constData();
        const QByteArray bytes = leBytes(cfg());
        EXPECT_FALSE(bytes.contains("segredo"));
        // Only the scrambled password is kept.
        EXPECT_FALSE(bytes.contains("lanternox"));
        EXPECT_EQ(bytes.count("Password="), 1) << bytes.constData();
        // The year, or its fallback, is written once with a CRLF ending.
        EXPECT_TRUE(bytes.contains("Exercicio=" + QByteArray::number(c.esperado) + "\r\n"));
        EXPECT_EQ(bytes.count("Exercicio="), 1);
        // Either separator style is accepted for the local database path at the end of the title.
        EXPECT_TRUE(configuracoes().TituloPrincipal.endsWith("/dados/Kovan.gdb")
                    || configuracoes().TituloPrincipal.endsWith("\\dados\\Kovan.gdb"));

        // The next start reads them back.
        reiniciaConfiguracoes();
        // Only the file carries state across the reset, so getting the registered password back
        // shows the scrambled text decodes to it.
        iniciaConfiguracao(pasta.path());
        releConfiguracaoDados();
        EXPECT_EQ(configuracoes().DBUsuario, "SYSDBA");
        EXPECT_EQ(configuracoes().DBSenha, "segredo");
    }
}

TEST_F(ConfiguracaoTeste, GravacoesDeOutrosModulosSalvamNaHora)
{
    gravaBytes(cfg(), "1stExec=1\r\nUltimoDir=A:\\\r\n");
    iniciaConfiguracao(pasta.path());
    // Each call writes the file at once. UltimoDir changes in place, while Promotor3 and Exercicio
    // are appended in call order with the file's CRLF ending.
    ASSERT_TRUE(gravaUltimoDir("/home/x/pcs"));
    ASSERT_TRUE(gravaConfiguracao(chave::Promotor3, "Dra. Ana"));
    ASSERT_TRUE(gravaExercicio(2020));
    EXPECT_EQ(configuracoes().UltimoDir, "/home/x/pcs");
    EXPECT_EQ(configuracoes().Promotor3, "Dra. Ana");
    EXPECT_EQ(configuracoes().Exercicio, 2020);
    EXPECT_EQ(leBytes(cfg()), "1stExec=1\r\nUltimoDir=/home/x/pcs\r\nPromotor3=Dra. Ana\r\nExercicio=2020\r\n");
    // There was no user line to delete. Estado is appended after the earlier writes.
    gravaLogin("", "SP");  // an empty user name deletes the line
    EXPECT_EQ(leBytes(cfg()), "1stExec=1\r\nUltimoDir=/home/x/pcs\r\nPromotor3=Dra. Ana\r\nExercicio=2020\r\nEstado=SP\r\n");
}

TEST_F(ConfiguracaoTeste, ReleituraSemArquivoMantemALista)
{
    gravaBytes(cfg(), "1stExec=1\r\nEstado=RS\r\nDatabasePath=outra\r\n");
    iniciaConfiguracao(pasta.path());
    // A relative DatabasePath is resolved against the start folder.
    EXPECT_EQ(configuracoes().DatabasePath, QDir(pasta.path()).absoluteFilePath("outra"));
    releConfiguracaoDados();  // outra/Kovan.cfg does not exist
    EXPECT_EQ(configuracoes().Estado, "RS");
    // The failed load of the missing file leaves the three lines read at the start in place rather
    // than emptying them.
    EXPECT_EQ(arquivoConfiguracao().linhas().size(), 3);
}

TEST_F(ConfiguracaoTeste, CasaNomeadaIgnoraOutraPastaGravadaNoArquivo)
{
    // A home copied from another machine or folder, whose file still names
    // the folder it came from.
    QTemporaryDir origem;
    // encodeName gives the path's bytes in the local file-name encoding, as they would sit in a
    // real file.
    gravaBytes(cfg(), "1stExec=1\r\nEstado=RS\r\nServerName=\r\nDatabasePath=" + QFile::encodeName(origem.path()) + "\r\n");
    // The true argument makes the start folder win over the DatabasePath written in the file, both
    // at start and at re-read.
    iniciaConfiguracao(pasta.path(), true);
    EXPECT_EQ(configuracoes().DatabasePath, QDir(pasta.path()).absolutePath());
    releConfiguracaoDados();
    EXPECT_EQ(configuracoes().DatabasePath, QDir(pasta.path()).absolutePath());
    // The local database is DatabasePath plus dados/Kovan.gdb, compared after converting back from
    // native separators.
    EXPECT_EQ(QDir::fromNativeSeparators(caminhoBancoLocal()), QDir(pasta.path()).absoluteFilePath("dados/Kovan.gdb"));
    // Without a named home the file's folder is followed, as before.
    reiniciaConfiguracoes();
    iniciaConfiguracao(pasta.path());
    EXPECT_EQ(configuracoes().DatabasePath, QDir(origem.path()).absolutePath());
}

TEST_F(ConfiguracaoTeste, CampoHabilitado)
{
    configuracoes().DatabasePath = pasta.path();
    EXPECT_FALSE(CampoHabilitado("Cnpj"));  // no Campos.inf
    gravaBytes(pasta.filePath("Campos.inf"), "Cnpj= 1 \r\nCpf=0\r\nNire=11\r\nRais=1\r\n");
    struct Caso { QString chave; bool esperado; };
    // A key matches in any case, and its value is trimmed: " 1 " counts as 1 and enables the
    // field. "0", "11" and a missing key do not.
    const Caso casos[] = {{"Cnpj", true}, {"cnpj", true}, {"Cpf", false}, {"Nire", false}, {"Rais", true}, {"X", false}};
    for (const Caso &c : casos)
        EXPECT_EQ(CampoHabilitado(c.chave), c.esperado) << c.chave.toStdString();
}

TEST_F(ConfiguracaoTeste, ApagaTemporariosBanco)
{
    // Names beginning "_qsq" or "del" in any case go, with ".tmp", ".MB" or ".lck" endings or
    // none. A longer extension, a missing underscore or a prefix before "_qsq" keeps the file.
    const char *apagar[] = {"_qsq1234.tmp", "_QSQ99", "del0001.MB", "DEL12.mb", "del.lck"};
    const char *manter[] = {"Kovan.cfg", "qsq.tmp", "del0001.MBX", "delete.txt", "x_qsq1.tmp"};
    for (const char *n : apagar)
        gravaBytes(pasta.filePath(n), "x");
    for (const char *n : manter)
        gravaBytes(pasta.filePath(n), "x");
    ASSERT_TRUE(QDir(pasta.path()).mkdir("_qsqpasta"));
    // Five files are removed. The folder that matches the pattern is left alone and not counted.
    EXPECT_EQ(ApagaTemporariosBanco(pasta.path()), 5);
    for (const char *n : apagar)
        EXPECT_FALSE(QFile::exists(pasta.filePath(n))) << n;
    for (const char *n : manter)
        EXPECT_TRUE(QFile::exists(pasta.filePath(n))) << n;
    EXPECT_TRUE(QDir(pasta.filePath("_qsqpasta")).exists());
    // A folder that does not exist gives a count of zero rather than failing.
    EXPECT_EQ(ApagaTemporariosBanco(pasta.filePath("nao-existe")), 0);
}
