// Database maintenance times on a database with N PCs read from sample
// packages (default 1,000): the whole-database copy of every group written
// ("Gravar"), the groups erased ("Apagar") and restored ("Restaurar"), and the
// full backup and its restore through the engine's backup service.
// Usage: bench_base_dados [PCs=1000]
#include "admin/ApagaTabelas.h"
#include "admin/CopiaBaseDados.h"
#include "admin/CopiaCompleta.h"
#include "admin/GruposBase.h"
#include "data/Database.h"
#include "data/esquema/EsquemaDDL.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "data/referencia/CargaReferencia.h"
#include "packages/copia/DadosCopia.h"
#include "samples/GeradorAmostras.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace kovan;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // std::atoi gives 0 for a non-numeric argument. Then no package is generated and the database
    // holds no PCs.
    const int quantos = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir dir;
    const QString home = dir.filePath(QStringLiteral("home"));
    // The database lives at home/dados/Kovan.gdb inside the temporary directory, and the copies
    // are made next to it.
    QDir().mkpath(QDir(home).filePath(QStringLiteral("dados")));
    db::ConnectParams p;
    p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));

    QElapsedTimer t;
    t.start();
    QStringList pacotes;
    // Each round k generates one institution, and k < 1000 caps the rounds. The inner loop stops
    // adding years once the packages made plus the years chosen reach quantos. If each year yields
    // one package, 1,000 means 29 rounds of 34 (986 packages) and then 14 years in round 30.
    for (int k = 0; pacotes.size() < quantos && k < 1000; ++k) {
        amostras::OpcoesAmostras op;
        op.instituicoes = 1;
        op.primeira = k % 6;
        op.semente = quint32(500 + k);
        op.anos.clear();
        for (int a = 0; a < 34 && pacotes.size() + op.anos.size() < quantos; ++a)
            op.anos << 1990 + a + (k / 6) * 40;
        pacotes << amostras::geraAmostras(dir.filePath(QStringLiteral("amostras%1").arg(k)), op);
    }
    {
        auto att = db::Attachment::create(p);
        esquema::criaEsquema(*att);
        referencia::carregaReferencias(*att);
        DadosInstituicoes dados(*att);
        dados.login = [] { return QStringLiteral("bench"); };
        dados.abre();
        pacote::ConfigCopia cfg;
        cfg.home = home;
        cfg.idUFEstado = QStringLiteral("31");
        pacote::DadosCopia copia(dados, cfg);
        // Reads every generated package into the database in one call, with an empty final
        // argument.
        copia.copiaPrestacoes(kovan::pacote::ModoCopia::LeDiversasPrestacoes, pacotes, QString());
    }
    auto att = db::Attachment::open(p);
    std::printf("Base com %lld PCs (%lld instituições) montada em %.1f s\n",
                att->scalar(QStringLiteral("select count(*) from PRESTACOES")).toLongLong(),
                att->scalar(QStringLiteral("select count(*) from INSTITUICOES")).toLongLong(), t.elapsed() / 1000.0);

    std::vector<const admin::GrupoTabelas *> todos;
    admin::leGrupos(QStringLiteral("todos"), todos, nullptr);
    const QString destino = dir.filePath(QStringLiteral("copias"));
    QDir().mkpath(destino);

    t.restart();
    // Writes the copy of every group's Gravar tables. Its file, g.arquivo, is the source for the
    // restore below.
    const auto g = admin::gravaCopiaBase(*att, admin::tabelasDosGrupos(todos, admin::Operacao::Gravar), home, destino);
    std::printf("Gravar (cópia da base, todos os grupos): %lld linhas, %.1f MB, %.2f s\n", g.total,
                QFileInfo(g.arquivo).size() / 1e6, t.elapsed() / 1000.0);

    t.restart();
    const auto a = admin::apagaTabelas(*att, admin::tabelasDosGrupos(todos, admin::Operacao::Apagar), home);
    std::printf("Apagar (todos os grupos menos instituições): %d tabelas, %d falhas, %.2f s\n",
                int(a.recriadas.size()), int(a.falhas.size()), t.elapsed() / 1000.0);

    t.restart();
    // Restores from the copy written above, onto the same Apagar table list that was just erased.
    const auto r = admin::restauraCopiaBase(*att, g.arquivo, admin::tabelasDosGrupos(todos, admin::Operacao::Apagar), home);
    std::printf("Restaurar (cópia da base): %lld linhas, %.2f s\n", r.total, t.elapsed() / 1000.0);

    const QString fbk = dir.filePath(QStringLiteral("kovan.fbk"));
    t.restart();
    admin::fazBackup(p, fbk);
    std::printf("Cópia completa (backup pelo serviço): %.1f MB, %.2f s\n", QFileInfo(fbk).size() / 1e6, t.elapsed() / 1000.0);

    // Drops the attachment before the backup is restored onto the same database file, then reopens
    // it afterwards.
    att.reset();
    t.restart();
    admin::restauraBackup(p, fbk);
    std::printf("Restauração da cópia completa: %.2f s\n", t.elapsed() / 1000.0);
    att = db::Attachment::open(p);
    // The PC count after the restore can be compared with the count printed when the database was
    // built.
    std::printf("Depois da restauração: %lld PCs\n", att->scalar(QStringLiteral("select count(*) from PRESTACOES")).toLongLong());
    return 0;
}
