// Reading speed of PC packages: generates N sample packages (about 600 rows
// each), reads them into a fresh embedded database through the same code as
// "kovan-cli ler" (mode 6 of CopiaPrestacoes), and compares with the raw rate
// of inserting the same rows through the database layer in one transaction.
// Usage: bench_bench_leitura_pacotes [packages=200] [extra account rows per package=540]
#include "data/Database.h"
#include "data/esquema/Esquema.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "packages/ArquivoZip.h"
#include "packages/GeradorAmostras.h"
#include "packages/LayoutsPacote.h"
#include "packages/copia/ColunasBanco.h"
#include "packages/copia/DadosCopia.h"
#include "packages/copia/PacoteLido.h"
#include "packages/PastaTrabalho.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <ctime>
#include <map>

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

}  // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int quantos = argc > 1 ? std::atoi(argv[1]) : 200;
    const int extras = argc > 2 ? std::atoi(argv[2]) : 540;
    QTemporaryDir dir;

    // Packages: six fictional institutions, consecutive years.
    QElapsedTimer t;
    t.start();
    QStringList pacotes;
    for (int k = 0; pacotes.size() < quantos; ++k) {
        pacote::OpcoesAmostras op;
        op.instituicoes = 1;
        op.primeira = k % 6;
        op.senha = true;
        op.contasExtras = extras;
        op.semente = quint32(100 + k);
        op.anos.clear();
        const int anos = std::min(34, (quantos - int(pacotes.size()) + 5) / 6 + 1);
        for (int a = 0; a < anos && pacotes.size() + op.anos.size() < quantos; ++a)
            op.anos << 1990 + a + (k / 6) * 40;
        pacotes << pacote::geraAmostras(dir.filePath(QStringLiteral("amostras%1").arg(k)), op);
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
        const auto r = copia.copiaPrestacoes(6, pacotes, QString());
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
    return 0;
}
