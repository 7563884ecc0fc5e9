// Several kovan-cli processes reading packages into one server database at
// the same time, as an office with a shared home does: no institution and no
// signature is stored twice, no package is lost, each PC holds its own
// package's tables, lists keep working meanwhile and the run folders go away.
#include "support/CaminhosTeste.h"
#include "AmbienteCopia.h"

#include "app/ArquivoConfiguracao.h"
#include "app/Configuracao.h"
#include "app/Embaralha.h"
#include "packages/PastaTrabalho.h"
#include "samples/GeradorAmostras.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

using namespace kovan;
using namespace kovan::test;

namespace {

// A home folder whose Kovan.cfg names the test server's database, with the
// database credentials stored as the program stores them.
void criaCasaServidor(const QString &home, const Base &b)
{
    const ServerSettings servidor = serverSettings();
    ArquivoConfiguracao cfg;
    cfg.defineLinhas(linhasPadraoConfiguracao());
    cfg.escreve(chave::PrimeiraExecucao, QStringLiteral("1"));
    cfg.escreve(chave::Estado, QStringLiteral("MG"));
    cfg.escreve(chave::ServerName, b.tdb.params().database);
    cfg.escreve(chave::DBUsuario, Embaralha(QStringLiteral("SYSDBA"), QString::fromLatin1(kChaveEmbaralha),
                                            QString::fromLatin1(kTextoEmbaralha1)));
    cfg.escreve(chave::Password, Embaralha(servidor.password, QStringLiteral("SYSDBA"), QString::fromLatin1(kTextoEmbaralha2)));
    ASSERT_TRUE(QDir().mkpath(home));
    ASSERT_TRUE(cfg.salva(QDir(home).filePath(QStringLiteral("Kovan.cfg"))));
}

// The saved query that lists every institution (the first one of a new database).
void consultaTodas(Base &b)
{
    b.att().execute(QStringLiteral("insert into OPCOES (IDOPCAO, IDPRESTACAO, IDINSTITUICAO, IDUF, IDCOMARCA, DESCRICAO, SITUACAO, "
                                   "GRUPO, CLASSIFICACAOSOCIEDADE, ORDEM, AGRUPA, ORDEMEXIBICAO) "
                                   "values (1, 2, 0, '1', 1, 'Todas as Instituições', 0, 0, 0, 0, 2, 0)"));
}

struct Processo {
    std::unique_ptr<QProcess> p = std::make_unique<QProcess>();
    QString out, err;
    int codigo = -1;
};

std::unique_ptr<Processo> inicia(const QStringList &args)
{
    auto pr = std::make_unique<Processo>();
    pr->p->start(QStringLiteral(KOVAN_CLI_PATH), args);
    EXPECT_TRUE(pr->p->waitForStarted(30000));
    pr->p->closeWriteChannel();
    return pr;
}

void espera(Processo &pr, int ms = 240000)
{
    if (!pr.p->waitForFinished(ms)) {
        pr.p->kill();
        pr.p->waitForFinished(5000);
        ADD_FAILURE() << "kovan-cli did not finish in " << ms / 1000 << " s";
    }
    pr.out = QString::fromUtf8(pr.p->readAllStandardOutput());
    pr.err = QString::fromUtf8(pr.p->readAllStandardError());
    pr.codigo = pr.p->exitStatus() == QProcess::NormalExit ? pr.p->exitCode() : -1;
}

// The result lines of a ler run (file: outcome), without the summary.
QStringList linhasDeResultado(const QString &saida)
{
    QStringList r;
    for (const QString &l : saida.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
        if (l.contains(QLatin1String(".dpc: ")))
            r << l;
    return r;
}

void semRepetidos(Base &b)
{
    for (const char *sql : {"select CNPJ from INSTITUICOES group by CNPJ having count(*) > 1",
                            "select ASSINATURA from PRESTACOES group by ASSINATURA having count(*) > 1"}) {
        const auto linhas = b.att().query(QString::fromLatin1(sql));
        QStringList repetidos;
        for (const auto &l : linhas)
            repetidos << l.at(0).toString();
        EXPECT_TRUE(repetidos.isEmpty()) << sql << ": " << repetidos.join(QStringLiteral(", ")).toStdString();
    }
}

// Each PC holds the tables of its own package: the registration row's CNPJ is its institution's.
void cadaPrestacaoComSeusDados(Base &b)
{
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from PRESTACOES p join INSTITUICOES i on i.IDINSTITUICAO = p.IDINSTITUICAO "
                                     "join DADOSCADASTRAIS c on c.IDPRESTACAO = p.IDPRESTACAO where c.CNPJ <> i.CNPJ")),
              0);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from PRESTACOES p where not exists "
                                     "(select 1 from DADOSCADASTRAIS c where c.IDPRESTACAO = p.IDPRESTACAO)")),
              0);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from DADOSCADASTRAIS c where not exists "
                                     "(select 1 from PRESTACOES p where p.IDPRESTACAO = c.IDPRESTACAO)")),
              0);
}

QStringList pastasDeExecucao(const QString &home)
{
    return QDir(pacote::pastaTrabalho(home)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
}

}  // namespace

TEST(LeituraConcorrente, MesmosPacotesEmOrdensOpostasNaoDuplicamInstituicoesNemPrestacoes)
{
    if (!serverMode())
        GTEST_SKIP() << "several programs share a database only through a server";
    TempDir tmp;
    amostras::OpcoesAmostras op;
    op.instituicoes = 4;
    op.anos = {2022};
    op.retificadora = true;
    op.senha = true;
    op.empregados = 2;
    QStringList pacotes = amostras::geraAmostras(tmp.file(QStringLiteral("amostras")), op);
    ASSERT_EQ(pacotes.size(), 8);
    Base b;
    const QString casa1 = tmp.file(QStringLiteral("casa1")), casa2 = tmp.file(QStringLiteral("casa2"));
    criaCasaServidor(casa1, b);
    criaCasaServidor(casa2, b);
    QStringList invertidos = pacotes;
    std::reverse(invertidos.begin(), invertidos.end());

    auto a = inicia(QStringList{QStringLiteral("ler"), QStringLiteral("--home"), casa1} + pacotes);
    auto c = inicia(QStringList{QStringLiteral("ler"), QStringLiteral("--home"), casa2} + invertidos);
    espera(*a);
    espera(*c);

    // Each file was read by one of them and refused by the other (the
    // signature already there), or restored over the PC the other one read;
    // never failed.
    int lidas = 0;
    for (const Processo *pr : {a.get(), c.get()}) {
        const QStringList linhas = linhasDeResultado(pr->out);
        EXPECT_EQ(linhas.size(), 8) << pr->out.toStdString() << pr->err.toStdString();
        for (const QString &l : linhas) {
            EXPECT_FALSE(l.contains(QLatin1String(": falhou"))) << l.toStdString();
            lidas += l.contains(QLatin1String(": lida como nova")) ? 1 : 0;
        }
    }
    EXPECT_EQ(lidas, 8);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from INSTITUICOES")), 4);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from PRESTACOES")), 8);
    semRepetidos(b);
    cadaPrestacaoComSeusDados(b);
}

TEST(LeituraConcorrente, PacotesDiferentesNumaCasaCompartilhadaSemPerdaEComListasFuncionando)
{
    if (!serverMode())
        GTEST_SKIP() << "several programs share a database only through a server";
    TempDir tmp;
    amostras::OpcoesAmostras op;
    op.instituicoes = 3;
    op.anos = {2021, 2022, 2023};
    op.senha = true;
    op.empregados = 2;
    const QStringList pacotes = amostras::geraAmostras(tmp.file(QStringLiteral("amostras")), op);
    ASSERT_EQ(pacotes.size(), 9);
    // One set per year (the samples come institution by institution, year by
    // year): the same institutions reach the three programs at once.
    QList<QStringList> conjuntos(3);
    for (int i = 0; i < int(pacotes.size()); ++i)
        conjuntos[i % 3] << pacotes[i];
    for (const QStringList &c : conjuntos)
        ASSERT_EQ(c.size(), 3) << c.join(u' ').toStdString();
    Base b;
    consultaTodas(b);
    const QString casa = tmp.file(QStringLiteral("casa"));  // one home folder for all, as on a network share
    criaCasaServidor(casa, b);

    std::vector<std::unique_ptr<Processo>> leitores;
    for (const QStringList &c : conjuntos)
        leitores.push_back(inicia(QStringList{QStringLiteral("ler"), QStringLiteral("--home"), casa} + c));
    // Lists of institutions while they write never fail (a bounded number, so
    // that they do not crowd out the readers on a small machine).
    int listas = 0;
    QElapsedTimer relogio;
    relogio.start();
    auto algumLendo = [&] {
        return std::any_of(leitores.begin(), leitores.end(), [](const auto &l) { return l->p->state() != QProcess::NotRunning; });
    };
    while (algumLendo() && listas < 12 && relogio.elapsed() < 200000) {
        auto lista = inicia({QStringLiteral("instituicoes"), QStringLiteral("--home"), casa, QStringLiteral("--formato"),
                             QStringLiteral("csv")});
        espera(*lista, 60000);
        EXPECT_EQ(lista->codigo, 0) << lista->err.toStdString();
        ++listas;
    }
    for (auto &l : leitores) {
        espera(*l);
        EXPECT_EQ(l->codigo, 0) << l->out.toStdString() << l->err.toStdString();
        EXPECT_TRUE(l->out.contains(QStringLiteral("3 arquivo(s): 3 lido(s), 0 recusado(s), 0 com falha.")))
            << l->out.toStdString() << l->err.toStdString();
    }
    EXPECT_GT(listas, 0);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from INSTITUICOES")), 3);
    EXPECT_EQ(b.conta(QStringLiteral("select count(*) from PRESTACOES")), 9);
    semRepetidos(b);
    cadaPrestacaoComSeusDados(b);
    EXPECT_TRUE(pastasDeExecucao(casa).isEmpty()) << pastasDeExecucao(casa).join(u' ').toStdString();
}
