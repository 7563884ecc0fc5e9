// The whole-database copy: written, erased and restored, every group gives
// back the same rows with the same keys; a restore that meets an existing key
// changes nothing; erasing recreates tables that still give new keys.
#include "BaseManutencao.h"

#include "admin/CopiaBaseDados.h"
#include "admin/ErroManutencao.h"
#include "admin/ManutencaoBase.h"
#include "data/Usuarios.h"
#include "data/esquema/Esquema.h"
#include "packages/LayoutsPacote.h"
#include "samples/IndicesAmostra.h"

#include <QDir>
#include <QDate>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kovan;
using namespace kovan::test;
using namespace kovan::admin;

namespace {

// The parser's error text becomes the failure message. The vector is returned as leGrupos left it,
// even when the text was refused.
std::vector<const GrupoTabelas *> grupos(const QString &texto)
{
    std::vector<const GrupoTabelas *> g;
    QString erro;
    EXPECT_TRUE(leGrupos(texto, g, &erro)) << erro.toStdString();
    return g;
}

// The login "ana" is what the Log rows later carry as the user.
ContextoManutencao contexto(const BaseManutencao &b)
{
    ContextoManutencao ctx;
    ctx.home = b.home.path();
    ctx.login = QStringLiteral("ana");
    ctx.identificacao = QStringLiteral("MG000001");
    ctx.assinatura = QStringLiteral("ABC123");
    return ctx;
}

QStringList todasAsTabelas()
{
    return tabelasDosGrupos(grupos(QStringLiteral("todos")), Operacao::Gravar);
}

// Used with "Cópia BD" after gravaBase and "Rest.BD" after restauraBase; a failed restore must
// leave the count at 0.
int logs(BaseManutencao &b, const QString &tipo)
{
    return b.att().scalar(QStringLiteral("select count(*) from Log where TipoOperacao = :T"), {{QStringLiteral("T"), tipo}}).toInt();
}

}  // namespace

// Writes every group, erases every group, restores all groups but institutions, and compares full
// snapshots. Logins and new keys must still work afterwards.
TEST(CopiaBase, GravarApagarRestaurarDevolveAsMesmasLinhasComAsMesmasChaves)
{
    InteracaoManutencao ui;
    BaseManutencao b;
    const ContextoManutencao ctx = contexto(b);
    const QStringList tabelas = todasAsTabelas();
    const auto antes = retrato(b.att(), tabelas);
    // These tables must start with rows, so the later before/after comparison is not comparing
    // empty lists.
    for (const char *t : {"DADOSCADASTRAIS", "DADOSMEMBROS", "DADOSRAIS2", "USUARIOS", "RECURSOSPUBLICOS", "CORRECAO", "OPCOESAREAS"})
        ASSERT_FALSE(antes.value(QString::fromLatin1(t)).isEmpty()) << t;
    // The largest person key before the copy is kept. A row inserted after the restore must get a
    // key above it.
    const qint64 maiorPessoa = b.att().scalar(QStringLiteral("select max(IDPESSOA) from DADOSMEMBROS")).toLongLong();

    TempDir destino;
    const ResultadoGravacao g = gravaBase(b.att(), grupos(QStringLiteral("todos")), destino.path(), ctx);
    EXPECT_TRUE(QFileInfo(g.arquivo).fileName().startsWith(QStringLiteral("Base de Dados "))) << g.arquivo.toStdString();
    EXPECT_TRUE(QFileInfo::exists(g.arquivo));
    EXPECT_EQ(logs(b, QStringLiteral("Cópia BD")), 1);
    // The dados/Temp folder under the home must be empty once the copy is written.
    EXPECT_TRUE(QDir(QDir(b.home.path()).filePath(QStringLiteral("dados/Temp"))).isEmpty());

    // apagaBase asks once, with a text that lists table counts ("DADOSMEMBROS: "). The text also
    // mentions "Gravar" and warns that anyone will be able to log in.
    const auto apagado = apagaBase(b.att(), grupos(QStringLiteral("todos")), ctx, true);
    ASSERT_TRUE(apagado.has_value());
    EXPECT_TRUE(apagado->ok()) << resumoApagar(*apagado).toStdString();
    ASSERT_EQ(ui.perguntas.size(), 1);
    EXPECT_TRUE(ui.perguntas[0].contains(QStringLiteral("DADOSMEMBROS: ")));
    EXPECT_TRUE(ui.perguntas[0].contains(QStringLiteral("\"Gravar\"")));
    EXPECT_TRUE(ui.perguntas[0].contains(QStringLiteral("qualquer pessoa poderá entrar")));
    // Every table is empty except INSTITUICOES, which keeps as many rows as its snapshot had.
    for (const QString &t : tabelas)
        EXPECT_EQ(b.conta(t), t == QLatin1String("INSTITUICOES") ? qint64(antes.value(t).size()) : 0) << t.toStdString();
    EXPECT_TRUE(QFileInfo::exists(QDir(b.home.path()).filePath(QStringLiteral("Criar.txt"))));
    EXPECT_TRUE(QFileInfo::exists(QDir(b.home.path()).filePath(QStringLiteral("Correcao.txt"))));

    // Institutions were not erased: restoring their group would meet their keys.
    std::vector<const GrupoTabelas *> semInstituicoes;
    // The institution group is skipped because its rows were never erased.
    for (const GrupoTabelas &gr : gruposTabelas())
        if (!ehGrupoInstituicoes(gr))
            semInstituicoes.push_back(&gr);
    const ResultadoRestauracao r = restauraBase(b.att(), semInstituicoes, g.arquivo, ctx);
    EXPECT_TRUE(r.ausentes.isEmpty()) << r.ausentes.join(',').toStdString();
    EXPECT_EQ(logs(b, QStringLiteral("Rest.BD")), 1);
    const auto depois = retrato(b.att(), tabelas);
    // The snapshots hold every column, so equal lists mean the same rows with the same keys.
    for (const QString &t : tabelas)
        EXPECT_EQ(depois.value(t), antes.value(t)) << t.toStdString();

    // Restored users log in with their passwords; new rows get keys past the restored ones.
    EXPECT_TRUE(usuarios::verificaLogin(b.att(), QStringLiteral("ana"), QStringLiteral("senha-ana-1")).aceito);
    // Passwords survive the copy, including a non-ASCII one, and a wrong password is still
    // refused.
    EXPECT_TRUE(usuarios::verificaLogin(b.att(), QStringLiteral("beto"), QStringLiteral("çenha-beto")).aceito);
    EXPECT_FALSE(usuarios::verificaLogin(b.att(), QStringLiteral("beto"), QStringLiteral("outra")).aceito);
    // No IDPESSOA is given, so the key comes from the generator, which must now be past the
    // restored keys.
    b.att().execute(QStringLiteral("insert into DADOSMEMBROS (IDPRESTACAO, NOME) values (1, 'Novo membro')"));
    EXPECT_GT(b.att().scalar(QStringLiteral("select IDPESSOA from DADOSMEMBROS where NOME = 'Novo membro'")).toLongLong(), maiorPessoa);
}

// Restores three groups over rows still present. DADOSRAIS1 row 1 hits an existing key, so an
// ErroManutencao is thrown naming the table and IDRAIS. All tables must be left exactly as before,
// with no Rest.BD log.
TEST(CopiaBase, RestauracaoQueEncontraChaveExistenteNaoMudaNada)
{
    InteracaoManutencao ui;
    BaseManutencao b;
    const ContextoManutencao ctx = contexto(b);
    TempDir destino;
    const ResultadoGravacao g = gravaBase(b.att(), grupos(QStringLiteral("recursos,rais,cadastro")), destino.path(), ctx);
    // A table earlier in the list is empty, so its rows would be restored before the failure.
    b.att().execute(QStringLiteral("delete from RECURSOSPUBLICOS"));
    // The snapshot covers the Restaurar list of the same groups.
    const QStringList tabelas = tabelasDosGrupos(grupos(QStringLiteral("recursos,rais,cadastro")), Operacao::Restaurar);
    const auto antes = retrato(b.att(), tabelas);
    try {
        restauraBase(b.att(), grupos(QStringLiteral("recursos,rais,cadastro")), g.arquivo, ctx);
        FAIL() << "restored over existing keys";
    } catch (const ErroManutencao &e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro ao restaurar a tabela DADOSRAIS1, linha 1: ")))
            << e.mensagem().toStdString();
        EXPECT_TRUE(e.mensagem().contains(QStringLiteral("IDRAIS"))) << e.mensagem().toStdString();
    }
    // RECURSOSPUBLICOS is still empty here, so the rows restored into it before the failure were
    // undone.
    EXPECT_EQ(retrato(b.att(), tabelas), antes);
    EXPECT_EQ(logs(b, QStringLiteral("Rest.BD")), 0);
}

// A check constraint added after the copy refuses one OBSERVACOES row. The whole restore must then
// be undone, USUARIOS included.
TEST(CopiaBase, ValorRecusadoDesfazTudoENomeiaTabelaELinha)
{
    InteracaoManutencao ui;
    BaseManutencao b(1);
    const ContextoManutencao ctx = contexto(b);
    TempDir destino;
    b.att().execute(QStringLiteral("insert into OBSERVACOES (Tela, Titulo) values ('Outra', 'Segunda')"));
    const ResultadoGravacao g = gravaBase(b.att(), grupos(QStringLiteral("usuarios,observacoes")), destino.path(), ctx);
    // Both tables are emptied so no key collides; only the constraint can refuse a row.
    b.att().execute(QStringLiteral("delete from USUARIOS"));
    b.att().execute(QStringLiteral("delete from OBSERVACOES"));
    // The second observation is no longer acceptable.
    b.att().execute(QStringLiteral("alter table OBSERVACOES add constraint OBS_TESTE check (Titulo <> 'Segunda')"));
    try {
        restauraBase(b.att(), grupos(QStringLiteral("usuarios,observacoes")), g.arquivo, ctx);
        FAIL() << "a refused row was restored";
    } catch (const ErroManutencao &e) {
        // Only the table name and the word "linha" are checked; the row number is left unchecked.
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro ao restaurar a tabela OBSERVACOES, linha ")))
            << e.mensagem().toStdString();
    }
    EXPECT_EQ(b.conta(QStringLiteral("OBSERVACOES")), 0);  // the first row was restored, and undone with the rest
    // USUARIOS is empty too, so nothing of the failed call remains.
    EXPECT_EQ(b.conta(QStringLiteral("USUARIOS")), 0);
}

// A file that is not a zip archive and a file that does not exist must both throw ErroManutencao.
// USUARIOS must stay empty and no Rest.BD log may be written.
TEST(CopiaBase, CopiaDanificadaOuAusenteEhRecusadaSemMudarNada)
{
    InteracaoManutencao ui;
    BaseManutencao b(1);
    const ContextoManutencao ctx = contexto(b);
    TempDir pasta;
    const QString lixo = pasta.file(QStringLiteral("lixo.dpc"));
    {
        QFile f(lixo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto não é um zip");
    }
    b.att().execute(QStringLiteral("delete from USUARIOS"));
    // The table is checked after each attempt, not only at the end.
    for (const QString &arquivo : {lixo, pasta.file(QStringLiteral("nao-existe.dpc"))}) {
        EXPECT_THROW(restauraBase(b.att(), grupos(QStringLiteral("usuarios")), arquivo, ctx), ErroManutencao);
        EXPECT_EQ(b.conta(QStringLiteral("USUARIOS")), 0);
    }
    EXPECT_EQ(logs(b, QStringLiteral("Rest.BD")), 0);
}

// Checks the copy layout of each table against the schema. Every schema column has a copy column
// (compared case-insensitively), and no copy column is AutoInc. SENHA must be at least 128 wide,
// and ANALISES has no copy columns.
TEST(CopiaBase, ColunasDaCopiaCobremTodaColunaDaTabelaPrincipal)
{
    for (const QString &t : pacote::tabelasCopiaBase()) {
        const std::vector<ColunaCopia> colunas = colunasCopia(t);
        QStringList nomes;
        for (const ColunaCopia &c : colunas)
            nomes << c.campo.nome.toUpper();
        const esquema::Tabela *base = esquema::tabela(t);
        ASSERT_NE(base, nullptr) << t.toStdString();
        for (const esquema::Coluna &c : base->colunas)
            EXPECT_TRUE(nomes.contains(c.nome.toUpper())) << t.toStdString() << "." << c.nome.toStdString();
        for (const ColunaCopia &c : colunas)
            EXPECT_NE(c.campo.tipo, pdx::Tipo::AutoInc) << t.toStdString() << "." << c.campo.nome.toStdString();
    }
    const auto usuarios = colunasCopia(QStringLiteral("USUARIOS"));
    const auto senha = std::find_if(usuarios.begin(), usuarios.end(), [](const ColunaCopia &c) { return c.campo.nome == QLatin1String("SENHA"); });
    ASSERT_NE(senha, usuarios.end());
    EXPECT_GE(senha->campo.tamanho, 128);
    EXPECT_TRUE(colunasCopia(QStringLiteral("ANALISES")).empty());
}

// Puts back a trigger that always assigns IDUSUARIO from the generator before restoring users. The
// restored rows must still equal the rows copied, keys included.
TEST(CopiaBase, GatilhoAntigoQueSempreDavaChaveNovaNaoTrocaAsChavesRestauradas)
{
    InteracaoManutencao ui;
    BaseManutencao b(0);
    const ContextoManutencao ctx = contexto(b);
    b.att().execute(QStringLiteral("delete from USUARIOS where LOGIN = 'ana'"));
    const QStringList antes = linhas(b.att(), QStringLiteral("USUARIOS"));
    TempDir destino;
    const ResultadoGravacao g = gravaBase(b.att(), grupos(QStringLiteral("usuarios")), destino.path(), ctx);
    b.att().execute(QStringLiteral("delete from USUARIOS"));
    // Databases made before keys travelled have a trigger that always draws a new key.
    b.att().execute(QStringLiteral("CREATE OR ALTER TRIGGER NOVO_USUARIO FOR USUARIOS ACTIVE BEFORE INSERT POSITION 0 AS\n"
                                   "BEGIN\n  NEW.IDUSUARIO = GEN_ID(NOVOUSUARIO,1);\nEND"));
    // This restore must not throw; the equality below includes IDUSUARIO.
    restauraBase(b.att(), grupos(QStringLiteral("usuarios")), g.arquivo, ctx);
    EXPECT_EQ(linhas(b.att(), QStringLiteral("USUARIOS")), antes);
}

// The sample correction index restored into a fresh home is what the endowment
// section lists for a reference date and updates by.
TEST(CopiaBase, IndiceDeAmostraRestauradoServeADotacao)
{
    test::BaseManutencao b(0, false);
    test::InteracaoManutencao ui;
    QTemporaryDir dir;
    // geraCopiaIndices writes a copy file into the temporary folder and returns its path.
    const QString copia = amostras::geraCopiaIndices(dir.path());
    EXPECT_TRUE(QFileInfo(copia).fileName().startsWith(QStringLiteral("Base de Dados ")));
    // Only TABELA and CORRECAO are restored, into the home of a base read from no packages.
    const admin::ResultadoRestauracao r =
        admin::restauraCopiaBase(b.att(), copia, {QStringLiteral("TABELA"), QStringLiteral("CORRECAO")}, b.home.path());
    EXPECT_TRUE(r.ausentes.isEmpty());

    DataSet &indices = b.dados->qIndices;
    // With both reference dates equal, the query is asked for the indices covering a single day.
    indices.setParametro(QStringLiteral("DataRef1"), QDate(1990, 1, 1));
    indices.setParametro(QStringLiteral("DataRef2"), QDate(1990, 1, 1));
    indices.reabre();
    EXPECT_EQ(indices.quantidade(), 0);  // before the series begins
    // The first day of the series and a late date each give exactly one index.
    for (const QDate &data : {QDate(1994, 7, 1), QDate(2023, 12, 31)}) {
        indices.setParametro(QStringLiteral("DataRef1"), data);
        indices.setParametro(QStringLiteral("DataRef2"), data);
        indices.reabre();
        ASSERT_EQ(indices.quantidade(), 1) << data.toString().toStdString();
        EXPECT_EQ(indices.valor(QStringLiteral("NOME")).toString(), QStringLiteral("Índice de exemplo (fictício)"));
    }

    // The values of the table chosen in the list.
    EXPECT_EQ(indices.valor(QStringLiteral("TABELA")).toInt(), amostras::kSerieIndiceAmostra);
    DataSet &correcao = b.dados->qCorrecao;
    correcao.setParametro(QStringLiteral("TabelaNumero"), indices.valor(QStringLiteral("TABELA")));
    correcao.reabre();
    // July to December 1994 gives 6 rows and 1995 to 2024 gives 30 × 12 = 360, for 366 in all.
    ASSERT_EQ(correcao.quantidade(), 366);  // July 1994 to December 2024, monthly
    // The first row is 1.0 on 1994-07-01, and the last value has grown above 6.0.
    EXPECT_DOUBLE_EQ(correcao.valor(0, QStringLiteral("VALOR")).toDouble(), 1.0);
    EXPECT_EQ(correcao.valor(0, QStringLiteral("DATA")).toDate(), QDate(1994, 7, 1));
    EXPECT_GT(correcao.valor(365, QStringLiteral("VALOR")).toDouble(), 6.0);
    // Restoring it again finds its keys there and changes nothing.
    EXPECT_THROW(admin::restauraCopiaBase(b.att(), copia, {QStringLiteral("TABELA"), QStringLiteral("CORRECAO")}, b.home.path()),
                 admin::ErroManutencao);
    // The failed second restore left the row count at 366.
    EXPECT_EQ(b.att().scalar(QStringLiteral("select count(*) from CORRECAO")).toInt(), 366);
}
