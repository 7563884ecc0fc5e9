// Benchmark: the shared institution list.
//  1. Opening it over 5,000 institutions with 3 PCs each (situation texts
//     computed for every row), walking it with and without the scroll reaction,
//     reading one registration column the list does not select for every row,
//     and looking rows up by value.
//  2. The peak memory (VmHWM) of the built `kovan-cli instituicoes` run as a
//     child process over a home with 10,000 institutions (address and
//     registration data filled, one PC each) and over one with none; the
//     difference divided by 10,000 is what one listed institution costs
//     (KOVAN_BENCH_CLI=path measures another build's kovan-cli).
// Prints the figures of each step; never run by the tests.
#include "ExecucaoCli.h"
#include "app/ArquivoConfiguracao.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "support/CaminhosTeste.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <cstdio>

using namespace kovan;

namespace {

void listaEPercorre()
{
    test::TestDatabase banco = test::TestDatabase::create();
    db::Attachment &att = banco.att();
    esquema::criaEsquema(att);
    // Each of the 5,000 institutions gets PCs for 2019, 2020 and 2021.
    const int n = 5000;
    QElapsedTimer t;
    t.start();
    {
        // Every insert runs inside this one transaction, which is committed after ULTIMAPRESTACAO
        // is set.
        db::Transaction tr(att);
        db::Statement inst(att, QStringLiteral("INSERT INTO INSTITUICOES (NOME, IDENTIFICACAO, SITUACAO, LOGRADOURO) "
                                               "VALUES (:N, :I, 1, 'RUA DAS FLORES')"));
        db::Statement pc(att, QStringLiteral("INSERT INTO PRESTACOES (IDINSTITUICAO, ANO, ORDEM, SITUACAO) VALUES (:I, :A, 1, :S)"));
        for (int i = 1; i <= n; ++i) {
            // IDENTIFICACAO "ID<i>" is the value looked up at the end.
            inst.bind({{"N", QStringLiteral("INSTITUICAO %1").arg(i)}, {"I", QStringLiteral("ID%1").arg(i)}});
            inst.execute(&tr);
            for (int a = 2019; a <= 2021; ++a) {
                // The situation is i % 8, from 0 to 7.
                pc.bind({{"I", i}, {"A", a}, {"S", i % 8}});
                pc.execute(&tr);
            }
        }
        // PCs go in year by year, so the highest id per institution is its 2021 PC.
        att.execute(QStringLiteral("UPDATE INSTITUICOES i SET ULTIMAPRESTACAO = (SELECT MAX(IDPRESTACAO) FROM PRESTACOES p "
                                   "WHERE p.IDINSTITUICAO = i.IDINSTITUICAO)"), {}, &tr);
        tr.commit();
    }
    // restart returns the time elapsed and restarts the timer, so each printed figure covers only
    // its own step.
    std::printf("fill %d institutions: %lld ms\n", n, (long long)t.restart());
    DadosInstituicoes dados(att);
    // The selection year is set before the list opens.
    dados.anoSelecao = 2020;
    dados.abreInstituicoes();
    std::printf("open list (%d rows): %lld ms\n", dados.qInstituicoes.quantidade(), (long long)t.restart());
    DataSet &q = dados.qInstituicoes;
    int vazios = 0;
    for (q.primeiro(); !q.eof(); q.proximo())
        vazios += q.valor(QStringLiteral("SITUACAOPRESTACAOTEXTO")).toString().isEmpty();
    std::printf("walk with scroll reaction: %lld ms (%d empty texts)\n", (long long)t.restart(), vazios);
    // The same walk with the reaction off. vazios keeps accumulating, so its second total is not
    // printed.
    dados.eventosRolagem = false;
    for (q.primeiro(); !q.eof(); q.proximo())
        vazios += q.valor(QStringLiteral("SITUACAOPRESTACAOTEXTO")).toString().isEmpty();
    std::printf("walk without it: %lld ms\n", (long long)t.restart());
    // A registration column outside the list: one read of its row per institution.
    int enderecos = 0;
    // Every institution was inserted with a street, so a complete read counts n addresses.
    for (q.primeiro(); !q.eof(); q.proximo())
        enderecos += !q.valor(QStringLiteral("LOGRADOURO")).toString().isEmpty();
    std::printf("walk reading LOGRADOURO of every row: %lld ms (%d addresses)\n", (long long)t.restart(), enderecos);
    int achados = 0;
    // Looks up every tenth id (1, 11, …, 4991), 500 in all; procura returns a non-negative value
    // when a row matches.
    for (int i = 1; i <= n; i += 10)
        achados += q.procura(QStringLiteral("IDENTIFICACAO"), QStringLiteral("ID%1").arg(i)) >= 0;
    std::printf("%d look-ups by value: %lld ms\n", achados, (long long)t.restart());
}

// A home made by kovan-cli init (state MG, year 2021) with n institutions.
bool criaCasa(const QString &home, int n)
{
    QProcess init;
    init.start(QString::fromLocal8Bit(bench::programaCli()), {QStringLiteral("init"), QStringLiteral("--home"), home});
    // Waits up to 300,000 ms. A crash or a non-zero exit code fails the home.
    init.waitForFinished(300000);
    if (init.exitStatus() != QProcess::NormalExit || init.exitCode() != 0) {
        std::fprintf(stderr, "init: %s\n", init.readAllStandardError().constData());
        return false;
    }
    // The state and year are written into the new home's configuration file and saved before the
    // database is filled.
    const QString cfg = QDir(home).filePath(QStringLiteral("Kovan.cfg"));
    ArquivoConfiguracao arquivo;
    if (!arquivo.carrega(cfg))
        return false;
    arquivo.escreve(QStringLiteral("Estado"), QStringLiteral("MG"));
    arquivo.escreve(QStringLiteral("Exercicio"), QStringLiteral("2021"));
    if (!arquivo.salva(cfg))
        return false;
    db::ConnectParams p;
    // Opens the database file inside the home directly.
    p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
    auto att = db::Attachment::open(p);
    db::Transaction tr(*att);
    // Ids are given explicitly. Institution, PC and ULTIMAPRESTACAO all use i, so each
    // institution's one PC has its own id.
    db::Statement inst(*att, QStringLiteral(
        "INSERT INTO INSTITUICOES (IDINSTITUICAO, NOME, SIGLA, IDUF, IDMUNICIPIO, CNPJ, SITUACAO, LOGRADOURO, NUMERO, "
        "COMPLEMENTO, CEP, BAIRRO, CLASSIFICACAOSOCIEDADE, EPUF, EPMUNICIPIO, IDENTIFICACAO, DATACADASTRAMENTO, "
        "DATAALTERACAO, USUARIOALTERACAO, ULTIMAPRESTACAO, AREATUACAO, DATAINSTITUICAO, NOMEPC, CNPJPC) "
        "VALUES (:ID, :NOME, 'FUND', '31', '3106200', :CNPJ, 1, 'AVENIDA AFONSO PENA', '1500', 'SALA 1201', '30130-005', "
        "'CENTRO', 1, '31', '3106200', :IDENT, '2010-03-01', '2021-05-04', 'ana', :ID, 'ASSISTENCIA SOCIAL', "
        "'1990-01-01', :NOME, :CNPJ)"), &tr);
    db::Statement pc(*att, QStringLiteral("INSERT INTO PRESTACOES (IDPRESTACAO, IDINSTITUICAO, ANO, ORDEM, SITUACAO, ASSINATURA, "
                                          "RETIFICADORA, VERSAO) VALUES (:ID, :ID, 2021, 1, :S, :A, 0, '3.1.0.0')"), &tr);
    db::Statement dc(*att, QStringLiteral("INSERT INTO DADOSCADASTRAIS (IDPRESTACAO, PRINCIPALAREAATUACAO, SEDETELEFONE, "
                                          "CORREIOELETRONICO) VALUES (:ID, '01.', '(31) 3333-0000', 'contato@exemplo.org')"), &tr);
    db::Statement cd(*att, QStringLiteral("INSERT INTO CONTASDEMONSTRATIVOS (IDPRESTACAO, IDCONTA, VALOR) VALUES (:ID, '01.', :V)"), &tr);
    // With n = 0 nothing is inserted, leaving a home with no institutions.
    for (int i = 1; i <= n; ++i) {
        const QString nome = QStringLiteral("FUNDAÇÃO BENEFICENTE NÚMERO %1").arg(i, 5, 10, QLatin1Char('0'));
        // For i = 42 the CNPJ is "0000042000195".
        const QString cnpj = QStringLiteral("%1000195").arg(i, 7, 10, QLatin1Char('0'));
        inst.bind({{"ID", i}, {"NOME", nome}, {"CNPJ", cnpj}, {"IDENT", QStringLiteral("MG%1").arg(i)}});
        inst.execute(&tr);
        pc.bind({{"ID", i}, {"S", 1 + i % 8}, {"A", QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0'))}});
        pc.execute(&tr);
        dc.bind({{"ID", i}});
        dc.execute(&tr);
        cd.bind({{"ID", i}, {"V", 1000.0 * i + 0.5}});
        cd.execute(&tr);
    }
    tr.commit();
    return true;
}

// Counts lines, including a last line without a newline; -1 when the file cannot be opened.
int linhasDe(const QString &caminho)
{
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    int n = 0;
    while (!f.atEnd()) {
        f.readLine();
        ++n;
    }
    return n;
}

void memoriaKovanCli()
{
    test::TempDir tmp;
    // Index 0 is the home with no institutions, index 1 the one with 10,000.
    long pico[2] = {0, 0};
    const int quantidades[2] = {0, 10000};
    for (int k = 0; k < 2; ++k) {
        const QString home = tmp.file(QStringLiteral("casa%1").arg(quantidades[k]));
        if (!criaCasa(home, quantidades[k])) {
            std::printf("kovan-cli instituicoes: home of %d institutions not made\n", quantidades[k]);
            return;
        }
        // Both formats run, but only the table format's peak is kept for the per-institution
        // figure.
        for (const char *formato : {"tabela", "csv"}) {
            // The same output path serves each run, and its line count is taken right after the
            // run.
            const QString saida = tmp.file(QStringLiteral("saida.txt"));
            const bench::ExecucaoCli e = bench::executaCli({QStringLiteral("instituicoes"), QStringLiteral("--home"), home,
                                                            QStringLiteral("--formato"), QString::fromLatin1(formato)},
                                                           saida);
            const long kb = e.picoKB;
            const qint64 ms = e.ms;
            // A failed run or a negative peak is reported and skipped.
            if (!e.ok || kb < 0) {
                std::printf("kovan-cli instituicoes --formato %s failed over %d institutions\n", formato, quantidades[k]);
                continue;
            }
            if (QLatin1String(formato) == QLatin1String("tabela"))
                pico[k] = kb;
            std::printf("kovan-cli instituicoes --formato %s, %d institutions: peak %.1f MB, %lld ms, %d output lines\n", formato,
                        quantidades[k], kb / 1024.0, (long long)ms, linhasDe(saida));
        }
    }
    // With peaks of 150,000 KB and 50,000 KB, this prints 10.0 KB per institution.
    if (pico[0] > 0 && pico[1] > 0)
        std::printf("per listed institution (table): %.1f KB\n", double(pico[1] - pico[0]) / quantidades[1]);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // The two steps run one after the other, each with its own database or homes.
    listaEPercorre();
    memoriaKovanCli();
    return 0;
}
