// Reading speed of PC packages: generates N sample packages (about 600 rows
// each, every signature different), reads them into a fresh embedded database
// through the same code as "kovan-cli ler" (mode 6 of CopiaPrestacoes), in
// this process and through the built kovan-cli, and compares it in the same run
// with
//  - the pipeline in memory: the same unpacking and table copy, one
//    transaction, without the institution and PC bookkeeping of a read
//    (alternated with kovan-cli ler, median of three rounds each);
//  - the raw rate of inserting the same rows, already decoded, in one transaction;
//  - the built kovan-cli ler of 30 packages into a home with 10,000
//    institutions and into an empty one (time and peak memory of the process,
//    median of three alternated rounds).
// Usage: bench_leitura_pacotes [packages=200] [extra account rows per package=540]
// (KOVAN_BENCH_MANTER=1 keeps the generated packages and databases)
#include "ExecucaoCli.h"
#include "FixturaInstituicoes.h"
#include "data/Database.h"
#include "data/esquema/Esquema.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "packages/ArquivoZip.h"
#include "packages/LayoutsPacote.h"
#include "packages/PastaTrabalho.h"
#include "packages/copia/ColunasBanco.h"
#include "packages/copia/CopiaTabelas.h"
#include "packages/copia/DadosCopia.h"
#include "packages/copia/PacoteLido.h"
#include "samples/GeradorAmostras.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <map>
#include <set>

using namespace kovan;

namespace {

std::unique_ptr<db::Attachment> baseNova(const QString &caminho)
{
    QDir().mkpath(QFileInfo(caminho).path());
    db::ConnectParams p;
    p.database = caminho;
    auto att = db::Attachment::create(p);
    esquema::criaEsquema(*att);
    att->execute(QStringLiteral("insert into UF (IDUF, UF, SIGLA) values ('31', 'Minas Gerais', 'MG')"));
    return att;
}

double cpuSegundos()
{
    return double(std::clock()) / CLOCKS_PER_SEC;
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// kovan-cli ler of the packages into copies of a home with and without
// 10,000 institutions.
void comparaCasas(const QString &pasta, const QStringList &pacotes)
{
    const QString modelos[2] = {QDir(pasta).filePath(QStringLiteral("casa-vazia")), QDir(pasta).filePath(QStringLiteral("casa-10000"))};
    for (const QString &casa : modelos)
        if (!bench::executaCli({QStringLiteral("init"), QStringLiteral("--home"), casa, QStringLiteral("--estado"), QStringLiteral("MG")}).ok) {
            std::printf("kovan-cli init falhou em %s\n", qPrintable(casa));
            return;
        }
    {
        db::ConnectParams p;
        p.database = QDir(modelos[1]).filePath(QStringLiteral("dados/Kovan.gdb"));
        auto att = db::Attachment::open(p);
        att->execute(QStringLiteral("delete from UF where IDUF = '31'"));
        att->execute(QStringLiteral("delete from MUNICIPIOS where IDMUNICIPIO = '3106200'"));
        bench::criaInstituicoes(*att, 10000);
        // The fixture gives its own ids: the generators go past them.
        for (const char *t : {"INSTITUICOES", "PRESTACOES"})
            att->execute(QStringLiteral("set generator %1 to 10000").arg(esquema::tabela(QString::fromLatin1(t))->gerador()));
    }
    std::vector<double> tempos[2], picos[2];
    for (int rodada = 0; rodada < 3; ++rodada) {
        for (int k = 0; k < 2; ++k) {
            const QString casa = QDir(pasta).filePath(QStringLiteral("rodada"));
            QDir(casa).removeRecursively();
            QDir().mkpath(casa + QStringLiteral("/dados"));
            QFile::copy(QDir(modelos[k]).filePath(QStringLiteral("Kovan.cfg")), QDir(casa).filePath(QStringLiteral("Kovan.cfg")));
            QFile::copy(QDir(modelos[k]).filePath(QStringLiteral("dados/Kovan.gdb")), QDir(casa).filePath(QStringLiteral("dados/Kovan.gdb")));
            const bench::ExecucaoCli e = bench::executaCli(QStringList{QStringLiteral("ler"), QStringLiteral("--home"), casa} + pacotes);
            if (!e.ok)
                std::printf("  kovan-cli ler falhou (rodada %d, %s)\n", rodada + 1, k ? "10.000 instituições" : "casa vazia");
            tempos[k].push_back(e.ms / 1000.0);
            picos[k].push_back(e.picoKB / 1024.0);
        }
    }
    const double t0 = mediana(tempos[0]), t1 = mediana(tempos[1]), m0 = mediana(picos[0]), m1 = mediana(picos[1]);
    std::printf("kovan-cli ler de %d pacotes numa casa vazia: %.2f s, pico %.0f MB\n", int(pacotes.size()), t0, m0);
    std::printf("kovan-cli ler de %d pacotes numa casa com 10.000 instituições: %.2f s, pico %.0f MB\n", int(pacotes.size()), t1, m1);
    std::printf("Razão casa com 10.000 / casa vazia: tempo %.2f, memória %.2f (meta: até 1,3)\n", t1 / t0, m1 / m0);
}

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int quantos = argc > 1 ? std::atoi(argv[1]) : 200;
    const int extras = argc > 2 ? std::atoi(argv[2]) : 540;
    QTemporaryDir dir;
    // KOVAN_BENCH_MANTER=1 keeps the packages and databases, for a profile.
    if (qEnvironmentVariableIntValue("KOVAN_BENCH_MANTER")) {
        dir.setAutoRemove(false);
        std::printf("Pasta mantida: %s\n", qPrintable(dir.path()));
    }

    // Packages: six fictional institutions, consecutive years.
    QElapsedTimer t;
    t.start();
    QStringList pacotes;
    std::set<QString> assinaturas;
    for (int k = 0; pacotes.size() < quantos; ++k) {
        amostras::OpcoesAmostras op;
        op.instituicoes = 1;
        op.primeira = k % 6;
        op.senha = true;
        op.contasExtras = extras;
        op.semente = quint32(100 + k);
        op.anos.clear();
        const int anos = std::min(34, (quantos - int(pacotes.size()) + 5) / 6 + 1);
        for (int a = 0; a < anos && pacotes.size() + op.anos.size() < quantos; ++a)
            op.anos << 1990 + a + (k / 6) * 40;
        // A package is named after its signature: one that repeats an
        // earlier one's (the seeds can meet) is left out.
        for (const QString &p : amostras::geraAmostras(dir.filePath(QStringLiteral("amostras%1").arg(k)), op))
            if (assinaturas.insert(QFileInfo(p).fileName()).second)
                pacotes << p;
        if (k > 1000)
            break;
    }
    pacotes = pacotes.mid(0, quantos);
    std::printf("%d pacotes gerados em %.1f s\n", int(pacotes.size()), t.elapsed() / 1000.0);

    // The reading path of kovan-cli ler.
    const QString home = dir.filePath(QStringLiteral("home"));
    qint64 linhas = 0;
    int lidos = 0;
    double segundosLeitura = 0, cpuLeitura = 0;
    {
        auto att = baseNova(QDir(home).filePath(QStringLiteral("dados/Kovan.gdb")));
        DadosInstituicoes dados(*att);
        dados.login = [] { return QStringLiteral("bench"); };
        dados.abre();
        pacote::ConfigCopia cfg;
        cfg.home = home;
        cfg.idUFEstado = QStringLiteral("31");
        pacote::DadosCopia copia(dados, cfg);
        const double cpu0 = cpuSegundos();
        t.restart();
        const auto r = copia.copiaPrestacoes(kovan::pacote::ModoCopia::LeDiversasPrestacoes, pacotes, QString());
        segundosLeitura = t.elapsed() / 1000.0;
        cpuLeitura = cpuSegundos() - cpu0;
        for (const auto &x : r) {
            linhas += x.linhas;
            lidos += x.lida() ? 1 : 0;
            if (!x.lida())
                std::printf("  %s: %s\n", qPrintable(x.arquivo), qPrintable(x.motivo));
        }
    }
    std::printf("Leitura (CopiaPrestacoes, modo 6): %d pacotes lidos, %lld linhas em %.2f s (CPU %.2f s): "
                "%.1f pacotes/s, %.0f linhas/s\n",
                lidos, linhas, segundosLeitura, cpuLeitura, lidos / segundosLeitura, linhas / segundosLeitura);

    // The built kovan-cli ler of every package into a fresh home, and the
    // pipeline in memory (the same unpacking and table copy, one transaction,
    // nothing of a read's bookkeeping): three alternated rounds, medians.
    std::vector<double> temposCli, temposPipeline;
    long picoCli = 0;
    qint64 linhasPipeline = 0;
    for (int rodada = 0; rodada < 3; ++rodada) {
        const QString casa = dir.filePath(QStringLiteral("casa-cli"));
        QDir(casa).removeRecursively();
        if (!bench::executaCli({QStringLiteral("init"), QStringLiteral("--home"), casa, QStringLiteral("--estado"), QStringLiteral("MG")}).ok)
            std::printf("kovan-cli init falhou em %s\n", qPrintable(casa));
        const bench::ExecucaoCli e = bench::executaCli(QStringList{QStringLiteral("ler"), QStringLiteral("--home"), casa} + pacotes);
        if (!e.ok)
            std::printf("  kovan-cli ler falhou (rodada %d)\n", rodada + 1);
        temposCli.push_back(e.ms / 1000.0);
        picoCli = std::max(picoCli, e.picoKB);

        const QString base = dir.filePath(QStringLiteral("pipeline.fdb"));
        QFile::remove(base);
        auto att = baseNova(base);
        pacote::ColunasBanco colunas(*att);
        db::ComandosGuardados comandos(*att);
        linhasPipeline = 0;
        t.restart();
        {
            db::Transaction tr(*att);
            for (int n = 0; n < pacotes.size(); ++n) {
                pacote::PacoteLido p(pacote::descompactaNaMemoria(pacotes[n], pacote::kSenhaPacotesPadrao));
                linhasPipeline += pacote::copiaPacoteParaBanco(p, *att, tr, colunas, n + 1, 1, {});
            }
            tr.commit();
        }
        temposPipeline.push_back(t.elapsed() / 1000.0);
    }
    const double segundosCli = mediana(temposCli), segundosPipeline = mediana(temposPipeline);
    std::printf("kovan-cli ler de %d pacotes numa casa nova: %.2f s (mediana de 3), %.1f pacotes/s, pico %.0f MB\n",
                int(pacotes.size()), segundosCli, pacotes.size() / segundosCli, picoCli / 1024.0);
    std::printf("Pipeline em memória (descompactação e cópia, uma transação): %d pacotes, %lld linhas em %.2f s (mediana de 3): "
                "%.1f pacotes/s\n",
                int(pacotes.size()), linhasPipeline, segundosPipeline, pacotes.size() / segundosPipeline);
    std::printf("Razão leitura/pipeline (pacotes/s): %.2f\n", (lidos / segundosLeitura) / (pacotes.size() / segundosPipeline));
    std::printf("Razão kovan-cli ler/pipeline (pacotes/s): %.2f (meta: 0,8; kovan-cli ler meta: 50 pacotes/s)\n",
                segundosPipeline / segundosCli);

    // Raw rate: the same rows, already in memory, inserted in one transaction.
    struct Tabela {
        QString sql;
        QStringList colunas;
        std::vector<std::vector<QVariant>> linhas;
    };
    std::map<QString, Tabela> tabelas;
    {
        auto att = baseNova(dir.filePath(QStringLiteral("colunas.fdb")));
        pacote::ColunasBanco colunas(*att);
        const QString pasta = dir.filePath(QStringLiteral("bruto"));
        for (int n = 0; n < pacotes.size(); ++n) {
            const QString &arquivo = pacotes[n];
            pacote::esvaziaPasta(pasta);
            pacote::descompacta(arquivo, pasta, pacote::kSenhaPacotesPadrao);
            pacote::PacoteLido p(pasta);
            for (const QString &nome : pacote::tabelasPacote()) {
                if (nome == QLatin1String("PRESTACOES") || !p.temTabela(nome))
                    continue;
                const pdx::TabelaParadox &fonte = p.tabela(nome);
                Tabela &tab = tabelas[nome];
                std::vector<int> campos;
                QStringList nomes;
                for (size_t i = 0; i < fonte.campos().size(); ++i) {
                    const QString c = fonte.campos()[i].nome.toUpper();
                    if (colunas.tem(nome, c) && !pacote::ColunasBanco::autoIncremento(nome, c)
                        && !pacote::colunaExcluidaNaLeitura(nome, c)) {
                        campos.push_back(int(i));
                        nomes << c;
                    }
                }
                if (tab.colunas.isEmpty()) {
                    tab.colunas = nomes;
                    QStringList params;
                    for (const QString &c : nomes)
                        params << QLatin1Char(':') + c;
                    tab.sql = QStringLiteral("insert into %1 (%2) values (%3)").arg(nome, nomes.join(", "), params.join(", "));
                }
                for (const auto &reg : fonte.registros()) {
                    std::vector<QVariant> v;
                    for (size_t k = 0; k < campos.size(); ++k)
                        v.push_back(nomes[int(k)] == QLatin1String("IDPRESTACAO") ? QVariant(qint64(n + 1)) : reg[size_t(campos[k])]);
                    tab.linhas.push_back(std::move(v));
                }
            }
        }
    }
    qint64 brutas = 0;
    double segundosBruto = 0;
    {
        auto att = baseNova(dir.filePath(QStringLiteral("bruto.fdb")));
        t.restart();
        db::Transaction tr(*att);
        for (auto &[nome, tab] : tabelas) {
            if (tab.colunas.isEmpty())
                continue;
            db::Statement st(*att, tab.sql, &tr);
            for (const auto &v : tab.linhas) {
                st.clearBindings();
                for (int k = 0; k < tab.colunas.size(); ++k)
                    st.bind(tab.colunas[k], v[size_t(k)]);
                st.execute(&tr);
                ++brutas;
            }
        }
        tr.commit();
        segundosBruto = t.elapsed() / 1000.0;
    }
    std::printf("Inserção direta (uma transação): %lld linhas em %.2f s: %.0f linhas/s\n", brutas, segundosBruto,
                brutas / segundosBruto);
    std::printf("Razão leitura/direta (linhas/s): %.2f\n", (linhas / segundosLeitura) / (brutas / segundosBruto));

    comparaCasas(dir.filePath(QStringLiteral("casas")), pacotes.mid(0, 30));
    return 0;
}
