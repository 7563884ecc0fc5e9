// Listing institutions in the institutions grid: 10,000 institutions (each
// with a PC and its registration data) in an embedded database; the time to
// open the institution list with its statement and calculated fields, and
// the time for the grid (item model and view, widths from the rows) to show
// it. Target: under one second for the grid.
// Usage: bench_bench_grade_instituicoes [institutions]
#include "data/esquema/EsquemaDDL.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "support/TestDatabase.h"
#include "workspace/GradeDados.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

using namespace kovan;

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 10000;
    try {
        test::TestDatabase banco = test::TestDatabase::create();
        db::Attachment &att = banco.att();
        esquema::criaEsquema(att);
        att.execute(QStringLiteral("insert into UF (IDUF, UF, SIGLA) values ('31', 'Minas Gerais', 'MG')"));
        att.execute(QStringLiteral("insert into MUNICIPIOS (IDMUNICIPIO, NOMEMUNICIPIO, IDUF) values ('3106200', 'Belo Horizonte', '31')"));
        QElapsedTimer t;
        t.start();
        {
            db::Transaction tr(att);
            db::Statement inst(att, QStringLiteral("insert into INSTITUICOES (IDINSTITUICAO, NOME, CNPJ, SITUACAO, CLASSIFICACAOSOCIEDADE, "
                                                   "IDENTIFICACAO, IDUF, IDMUNICIPIO, ULTIMAPRESTACAO) values (:ID, :NOME, :CNPJ, :S, :K, :IDENT, "
                                                   "'31', '3106200', :ID)"),
                               &tr);
            db::Statement pc(att, QStringLiteral("insert into PRESTACOES (IDPRESTACAO, IDINSTITUICAO, ANO, ORDEM, SITUACAO, ASSINATURA) "
                                                 "values (:ID, :ID, 2008, 1, :S, :A)"),
                             &tr);
            db::Statement dc(att, QStringLiteral("insert into DADOSCADASTRAIS (IDPRESTACAO, SEDETELEFONE, CORREIOELETRONICO) "
                                                 "values (:ID, '(31) 3333-0000', 'contato@exemplo.org')"),
                             &tr);
            for (int i = 1; i <= n; ++i) {
                inst.bind(QStringLiteral("ID"), i);
                inst.bind(QStringLiteral("NOME"), QStringLiteral("INSTITUIÇÃO NÚMERO %1, FUNDAÇÃO").arg(i, 5, 10, QLatin1Char('0')));
                inst.bind(QStringLiteral("CNPJ"), QStringLiteral("%1.222.333/0001-81").arg(i % 100, 2, 10, QLatin1Char('0')));
                inst.bind(QStringLiteral("S"), 1 + i % 4);
                inst.bind(QStringLiteral("K"), 1 + i % 3);
                inst.bind(QStringLiteral("IDENT"), QStringLiteral("MG%1").arg(i));
                inst.execute(&tr);
                pc.bind(QStringLiteral("ID"), i);
                pc.bind(QStringLiteral("S"), 1 + i % 8);
                pc.bind(QStringLiteral("A"), QStringLiteral("%1").arg(i, 6, 10, QLatin1Char('0')));
                pc.execute(&tr);
                dc.bind(QStringLiteral("ID"), i);
                dc.execute(&tr);
            }
            tr.commit();
        }
        const double carga = double(t.nsecsElapsed()) / 1e9;

        DadosInstituicoes dados(att);
        t.restart();
        dados.abreInstituicoes();
        const double abertura = double(t.nsecsElapsed()) / 1e9;

        t.restart();
        gui::GradeDados grade(&dados.qInstituicoes);
        grade.resize(1200, 700);
        grade.show();
        QCoreApplication::processEvents();
        grade.viewport()->grab();
        const double exibicao = double(t.nsecsElapsed()) / 1e9;

        // Moving through the list with the grid showing it.
        t.restart();
        for (int i = 0; i < 1000 && i < n; ++i)
            dados.qInstituicoes.proximo();
        QCoreApplication::processEvents();
        const double rolagem = double(t.nsecsElapsed()) / 1e9;

        std::printf("fixture:                %d institutions with a PC each, %.2f s\n", n, carga);
        std::printf("open the list:          %d rows in %.3f s\n", dados.qInstituicoes.quantidade(), abertura);
        std::printf("grid shows the list:    %.3f s (target < 1 s)\n", exibicao);
        std::printf("1000 moves in the grid: %.3f s\n", rolagem);
        return grade.model()->rowCount() == n ? 0 : 1;
    } catch (const db::Error &e) {
        std::fprintf(stderr, "%s\n", e.message().toUtf8().constData());
        return 2;
    }
}
