// The institutions panel on a real database: sorting by a column and the
// search window, searching by typing, Esc, multiple selection and bulk
// deletion, the CNPJ field of the registration page, the PC counts, the graph
// table, the paste of registrations, and a picture of every page.
#include "gui/support/FixturaGui.h"

#include "institutions/TscfInstituicoes.h"
#include "output/TfColar.h"
#include "widgets/CampoCnpj.h"
#include "widgets/GradeDados.h"
#include "widgets/NavegadorRegistros.h"

#include <QAction>
#include <QChartView>
#include <QLineSeries>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

using namespace kovan;
using namespace kovan::gui;
using kovan::test::BancoGui;

namespace {

// Reads NOME from each row by index, giving the names in the list's current order.
QStringList nomes(const DataSet &q)
{
    QStringList r;
    for (int l = 0; l < q.quantidade(); ++l)
        r << q.valor(l, QStringLiteral("NOME")).toString();
    return r;
}

// A database with three institutions listed by the saved query 1, and the panel open.
struct Cena {
    BancoGui b;
    test::InteracaoGui ui;
    std::vector<int> ids;
    std::unique_ptr<TscfInstituicoes> painel;
    Cena()
    {
        b.consulta(1, 0, QStringLiteral("Todas"));
        ids = b.instituicoes({{"ALFA", "", 1, 1, "Z9"}, {"BETA", "", 3, 2, "M5"}, {"CARLOS", "", 4, 11, "A1"}});
        b.modulo().ativaConsulta(1);
        b.modulo().dados().abreInstituicoes();
        painel = std::make_unique<TscfInstituicoes>(b.modulo());
        // Keeps the search window from opening modally, which would block the slot until it
        // closed.
        painel->mostraProcuraModal = false;
        painel->resize(1000, 700);
        painel->show();
        painel->AbrirSecao();
    }
    DataSet &q() { return b.modulo().dados().qInstituicoes; }
    // Looks the column up by field name, so the slots do not depend on the grid's column order.
    int coluna(const char *campo) { return painel->GradeInstituicao->modelo()->colunaDoCampo(QString::fromLatin1(campo)); }
};

}  // namespace

class TscfInstituicoesTest : public QObject {
    Q_OBJECT
private slots:
    // Sorting rewrites the statement with the column first and I.NOME after it, reopens the list,
    // labels the search window with the column's caption and does not count as custom SQL.
    void ordenaPorColunaUmaVez()
    {
        Cena c;
        QCOMPARE(nomes(c.q()), (QStringList{"ALFA", "BETA", "CARLOS"}));
        QCOMPARE(c.painel->GradeInstituicao->toolTip(), QStringLiteral("Duplo clique sobre uma coluna para procurar"));
        c.painel->ordenaPorColuna(c.coluna("IDENTIFICACAO"));
        QCOMPARE(nomes(c.q()), (QStringList{"CARLOS", "BETA", "ALFA"}));
        QVERIFY(c.q().sql().contains(QStringLiteral("ORDER BY I.IDENTIFICACAO, I.NOME")));
        QCOMPARE(c.painel->procuraInstituicao()->rotulo()->text(), QStringLiteral("Identificação"));
        QVERIFY(!c.b.modulo().dados().sqlPersonalizado);
        // The second time the statement already begins its order with the column.
        const QString antes = c.q().sql();
        // reordena reports no change here, so the statement is not rewritten.
        c.painel->ordenaPorColuna(c.coluna("IDENTIFICACAO"));
        QCOMPARE(c.q().sql(), antes);
        // Choosing a value in the search window positions the list.
        QVERIFY(c.painel->procuraInstituicao()->procura(QStringLiteral("m")));
        QCOMPARE(c.q().valor(QStringLiteral("NOME")).toString(), QStringLiteral("BETA"));
        QVERIFY(c.ui.mensagens.isEmpty());
    }

    // "UF" shows the second SIGLA of the statement (the list names it SIGLA_1):
    // the order goes by its place in the select list.
    void ordenaPorColunaDeNomeRepetido()
    {
        Cena c;
        // ALFA gets a UF so the second SIGLA has a value to sort by after the list reopens.
        c.b.att().execute(QStringLiteral("insert into UF (IDUF, UF, SIGLA) values ('35', 'São Paulo', 'SP')"));
        c.b.att().execute(QStringLiteral("update INSTITUICOES set IDUF = '35' where IDINSTITUICAO = :I"), {{"I", c.ids[0]}});
        c.b.modulo().dados().abreInstituicoes();
        QCOMPARE(nomes(c.q()), (QStringList{"ALFA", "BETA", "CARLOS"}));
        // SIGLA_1 is a renamed duplicate, so its position in the select list is used in ORDER BY
        // instead of a name.
        const int posicao = c.q().posicaoRenomeada(QStringLiteral("SIGLA_1"));
        QVERIFY(posicao > 0);
        c.painel->ordenaPorColuna(c.coluna("SIGLA_1"));
        QCOMPARE(nomes(c.q()), (QStringList{"BETA", "CARLOS", "ALFA"}));
        QVERIFY(c.q().sql().contains(QStringLiteral("ORDER BY %1, I.NOME").arg(posicao)));
        QCOMPARE(c.painel->procuraInstituicao()->rotulo()->text(), QStringLiteral("UF"));
        QVERIFY(c.ui.mensagens.isEmpty());
    }

    // Typing a letter on the grid opens the search window with that letter, the column's caption
    // and the three names.
    void procuraDigitandoEEsc()
    {
        Cena c;
        GradeDados *g = c.painel->GradeInstituicao;
        g->setCurrentIndex(g->model()->index(0, c.coluna("NOME")));
        QTest::keyClick(g, Qt::Key_C);
        TfProcuraInstituicao *p = c.painel->procuraInstituicao();
        QVERIFY(p && p->isVisible());
        QCOMPARE(p->caixa()->currentText(), QStringLiteral("c"));
        QCOMPARE(p->rotulo()->text(), QStringLiteral("Nome"));
        QCOMPARE(p->caixa()->count(), 3);
        QVERIFY(p->procura(p->caixa()->currentText()));
        // "c" finds CARLOS, the third row (zero-based 2).
        QCOMPARE(c.q().linha(), 2);
        p->hide();
        // Esc on the list's page goes one row back.
        QTest::keyClick(g, Qt::Key_Escape);
        QCOMPARE(c.q().linha(), 1);
    }

    void exclusaoDasMarcadas_data()
    {
        QTest::addColumn<bool>("resposta");
        QTest::addColumn<QStringList>("restam");
        QTest::newRow("não") << false << QStringList{"ALFA", "BETA", "CARLOS"};
        QTest::newRow("sim") << true << QStringList{"BETA"};
    }
    void exclusaoDasMarcadas()
    {
        QFETCH(bool, resposta);
        QFETCH(QStringList, restam);
        Cena c;
        // A PC for ALFA, to check that deleting the institution also removes its PC.
        const int pcs = c.b.prestacao(c.ids[0], 2008, 1, QStringLiteral("AAA111"));
        Q_UNUSED(pcs);
        ModeloDataSet *m = c.painel->GradeInstituicao->modelo();
        QVERIFY(!c.painel->acExcluirSelecionadas->isEnabled());
        c.painel->acSelecionarDiversas->trigger();
        QCOMPARE(c.painel->acSelecionarDiversas->text(), QStringLiteral("Desligar Selecionar diversas Instituições"));
        // Marks ALFA and CARLOS; one mark leaves the delete action off, two turn it on.
        m->marca(0, true);
        QVERIFY(!c.painel->acExcluirSelecionadas->isEnabled());  // one mark is not enough
        m->marca(2, true);
        QVERIFY(c.painel->acExcluirSelecionadas->isEnabled());
        c.ui.respostas = {resposta};
        c.painel->acExcluirSelecionadas->trigger();
        // The question gives the number of marked rows, and the answer decides whether both go.
        QCOMPARE(c.ui.perguntas, QStringList{QStringLiteral("Deseja excluir todos os 2 registros selecionados?")});
        // The data module's per-row confirmation setting is on after the bulk deletion.
        QVERIFY(c.b.modulo().dados().confirmaExclusoes);
        QStringList noBanco;
        for (const db::Row &r : c.b.att().query(QStringLiteral("select NOME from INSTITUICOES order by NOME")))
            noBanco << r.value(QStringLiteral("NOME")).toString();
        QCOMPARE(noBanco, restam);
        QCOMPARE(nomes(c.q()), restam);
        // The deleted institution's PC went with it.
        QCOMPARE(c.b.att().scalar(QStringLiteral("select count(*) from PRESTACOES")).toInt(), resposta ? 0 : 1);
        c.painel->acSelecionarDiversas->trigger();
        QCOMPARE(c.painel->acSelecionarDiversas->text(), QStringLiteral("Ligar Selecionar diversas Instituições"));
        // Turning the mode off also clears the marks.
        QVERIFY(m->marcadas().isEmpty());
    }

    // An invalid CNPJ shows the message and leaves the record unedited; a valid one puts ALFA, the
    // current row, in edit mode and is saved formatted.
    void cnpjDoCadastro()
    {
        Cena c;
        c.painel->PageControl1->setCurrentIndex(TscfInstituicoes::TabCadastro);
        CampoCnpj *e = c.painel->edCnpj;
        e->clear();
        QTest::keyClicks(e, QStringLiteral("11222333000182"));
        QVERIFY(!e->verifica());
        QCOMPARE(c.ui.mensagens, QStringList{QStringLiteral("CNPJ Inválido!")});
        QVERIFY(!c.q().editando());
        e->clear();
        QTest::keyClicks(e, QStringLiteral("11222333000181"));
        QVERIFY(e->verifica());
        QVERIFY(c.q().editando());
        QVERIFY(c.q().grava());
        QCOMPARE(c.b.att().scalar(QStringLiteral("select CNPJ from INSTITUICOES where NOME = 'ALFA'")).toString(),
                 QStringLiteral("11.222.333/0001-81"));
    }

    void contagensDePrestacoes()
    {
        Cena c;
        for (int o : {1, 2, 3})
            c.b.prestacao(c.ids[0], 2008, o, QStringLiteral("PC%1").arg(o));
        c.b.prestacao(c.ids[1], 2007, 1, QStringLiteral("B07"));
        c.b.prestacao(c.ids[1], 2008, 1, QStringLiteral("B08"));
        struct Caso {
            int linha;
            const char *pcs, *anos;
        };
        // ALFA has three PCs in one year, BETA two in two years and CARLOS none, covering the
        // singular, plural and empty texts.
        const Caso casos[] = {{0, "3 prestações", "1 ano-base"}, {1, "2 prestações", "2 anos-base"}, {2, "Nenhuma prestação", "Nenhum ano-base"}};
        c.painel->PageControl1->setCurrentIndex(TscfInstituicoes::TabPrestacoes);
        for (const Caso &k : casos) {
            c.q().vaiPara(k.linha);
            // Moving the row alone does not refresh the labels, so the page is shown again for
            // each case.
            c.painel->mostraPagina(TscfInstituicoes::TabPrestacoes);
            QCOMPARE(c.painel->lbContagemPrestacoes->text(), QString::fromUtf8(k.pcs));
            QCOMPARE(c.painel->lbContagemAnos->text(), QString::fromUtf8(k.anos));
        }
        // " Esta Prestação " shows only with a reference.
        c.q().vaiPara(0);
        c.painel->mostraPagina(TscfInstituicoes::TabPrestacoes);
        QVERIFY(c.painel->grpEstaPrestacao->isHidden());
        // Setting PRESTACAOREFERENCIA on ALFA's PC3 makes the " Esta Prestação " group appear,
        // with wRetifica shown and wRetificada hidden.
        c.b.att().execute(QStringLiteral("update PRESTACOES set PRESTACAOREFERENCIA = 1 where ASSINATURA = 'PC3'"));
        c.painel->mostraPagina(TscfInstituicoes::TabPrestacoes);
        QVERIFY(!c.painel->grpEstaPrestacao->isHidden());
        QVERIFY(!c.painel->wRetifica->isHidden());
        QVERIFY(c.painel->wRetificada->isHidden());
    }

    void tabelaDosGraficos()
    {
        Cena c;
        // Five years; 2006 has no account "03.".
        for (int ano = 2004; ano <= 2008; ++ano) {
            const int pc = c.b.prestacao(c.ids[0], ano, 1, QStringLiteral("G%1").arg(ano));
            c.b.conta(pc, QStringLiteral("01."), 1000.0 * ano);
            c.b.conta(pc, QStringLiteral("02.01."), 500);
            c.b.conta(pc, QStringLiteral("01.01."), 1000);
            if (ano != 2006) {
                c.b.conta(pc, QStringLiteral("03."), 2000);
                c.b.conta(pc, QStringLiteral("05.04.99"), 200);
            }
        }
        c.q().vaiPara(0);
        // edAno counts years back from the latest: 3 gives 2006 to 2008.
        c.painel->edAno->setValue(3);
        c.painel->PageControl1->setCurrentIndex(TscfInstituicoes::graficosFinanceiros);
        QCOMPARE(int(c.painel->tGrafico.size()), 3);
        QCOMPARE(c.painel->tGrafico.front().ano, 2006);
        QCOMPARE(c.painel->tGrafico.back().ano, 2008);
        const LinhaGrafico &l2006 = c.painel->tGrafico.front();
        QVERIFY(!l2006.tem(QStringLiteral("MargemLiquida")));
        const LinhaGrafico &l2008 = c.painel->tGrafico.back();
        QCOMPARE(l2008.valor(QStringLiteral("Ativo")), 2008.0);
        // The expected 10 and 2 match 200 over 2000 as a percent and 01.01. over 02.01. (1000 over
        // 500).
        QCOMPARE(l2008.valor(QStringLiteral("MargemLiquida")), 10.0);
        QCOMPARE(l2008.valor(QStringLiteral("LiquidezCorrente")), 2.0);
        QVERIFY(!l2008.tem(QStringLiteral("ImobPatrLiq")));
        // With fewer years than asked, all of them.
        c.painel->edAno->setValue(20);
        QCOMPARE(int(c.painel->tGrafico.size()), 5);
        kovan::test::salvaImagem(c.painel.get(), QStringLiteral("painel_graficos"));
        // One year: each line series is a single point, drawn as a marker.
        c.b.att().execute(QStringLiteral("delete from PRESTACOES where IDINSTITUICAO = :I and ANO < 2008"),
                          {{QStringLiteral("I"), c.ids[0]}});
        c.b.modulo().dados().abrePrestacoes();
        c.painel->edAno->setValue(4);
        QCOMPARE(int(c.painel->tGrafico.size()), 1);
        int linhas = 0;
        for (auto *vista : c.painel->findChildren<QChartView *>()) {
            for (QAbstractSeries *serie : vista->chart()->series()) {
                if (auto *linha = qobject_cast<QLineSeries *>(serie)) {
                    ++linhas;
                    QVERIFY(linha->pointsVisible());
                    QVERIFY(linha->count() <= 1);
                }
            }
        }
        QVERIFY(linhas > 0);
    }

    void colarCadastros()
    {
        Cena c;
        // Each column has a name, a type and a width; defineTexto splits tab-separated rows, drops
        // the extra fourth field and leaves "x" null in the integer column.
        TfColar janela({{QStringLiteral("NOME"), TipoCampo::Texto, 120}, {QStringLiteral("CNPJ"), TipoCampo::Texto, 18},
                        {QStringLiteral("SITUACAO"), TipoCampo::Inteiro, 0}},
                       nullptr);
        janela.defineTexto(QStringLiteral("Fundação Delta\t11.222.333/0001-81\t2\textra\r\nEPSILON\t\tx\r\n"));
        QCOMPARE(int(janela.linhas().size()), 2);
        QVERIFY(janela.linhas()[1].value(QStringLiteral("SITUACAO")).isNull());  // "x" is no number
        c.ui.respostas = {true};
        QVERIFY(janela.colarTodos());
        QCOMPARE(c.ui.perguntas, QStringList{QStringLiteral("Confirma a inclusão de todos estes registros? ")});
        // The paste upper-cases "Fundação Delta" into "DELTA, FUNDAÇÃO", stores EPSILON's null
        // SITUACAO as 1 and goes back to the list page.
        c.painel->colaCadastros(&janela);
        // The last pasted record may still be in edit mode, so it is saved before the table is
        // read.
        if (c.q().editando())
            c.q().grava();
        QStringList noBanco;
        for (const db::Row &r : c.b.att().query(QStringLiteral("select NOME, SITUACAO from INSTITUICOES order by IDINSTITUICAO")))
            noBanco << r.value(QStringLiteral("NOME")).toString() + QLatin1Char('/') + r.value(QStringLiteral("SITUACAO")).toString();
        QCOMPARE(noBanco, (QStringList{"ALFA/1", "BETA/3", "CARLOS/4", "DELTA, FUNDAÇÃO/2", "EPSILON/1"}));
        QCOMPARE(c.painel->pagina(), int(TscfInstituicoes::TabInstituicoes));
    }

    void colarRecursos()
    {
        Cena c;
        // Builds the same window for each paste: a new CNPJ with its town, and a row without CNPJ
        // that is skipped.
        auto janela = [] {
            auto j = std::make_unique<TfColar>(std::vector<ColunaColar>{{QStringLiteral("Classificacao"), TipoCampo::Texto, 20},
                                                                        {QStringLiteral("CNPJ"), TipoCampo::Texto, 20},
                                                                        {QStringLiteral("Nome"), TipoCampo::Texto, 80},
                                                                        {QStringLiteral("UF"), TipoCampo::Texto, 2},
                                                                        {QStringLiteral("Municipio"), TipoCampo::Texto, 40},
                                                                        {QStringLiteral("Numero"), TipoCampo::Texto, 20},
                                                                        {QStringLiteral("Valor"), TipoCampo::Real, 0},
                                                                        {QStringLiteral("TipoRecurso"), TipoCampo::Texto, 120}},
                                               nullptr);
            // A new tax number (with its town) and a row without one, which is skipped.
            j->defineTexto(QStringLiteral("2. Associação\t33.000.167/0001-01\tNova Associação\tMG\tUberlândia\tCV-1\t1.500,50\t1. Convênio\n"
                                          "1\t\tSem CNPJ\tMG\tBelo Horizonte\tCV-2\t10\t3\n"));
            return j;
        };
        // Two pastes of the same text: the institution is created once and found the second time,
        // while resources pile up, one per paste.
        for (int vez = 1; vez <= 2; ++vez) {
            auto j = janela();
            c.ui.respostas = {true};
            QVERIFY(j->colarTodos());
            c.painel->colaRecursos(j.get());
            const auto inst = c.b.att().query(QStringLiteral("select IDINSTITUICAO, NOME, CLASSIFICACAOSOCIEDADE, IDMUNICIPIO, EPUF from INSTITUICOES "
                                                             "where CNPJ = '33.000.167/0001-01'"));
            QCOMPARE(int(inst.size()), 1);  // registered once, the second paste finds it
            QCOMPARE(inst[0].value(QStringLiteral("NOME")).toString(), QStringLiteral("NOVA ASSOCIAÇÃO"));
            // The leading numbers are taken from "2. Associação" and "1. Convênio", and "1.500,50"
            // is read in the Brazilian format as 1500.5.
            QCOMPARE(inst[0].value(QStringLiteral("CLASSIFICACAOSOCIEDADE")).toInt(), 2);
            QCOMPARE(inst[0].value(QStringLiteral("IDMUNICIPIO")).toString(), QStringLiteral("3170206"));
            QCOMPARE(inst[0].value(QStringLiteral("EPUF")).toString(), QStringLiteral("31"));
            const auto rec = c.b.att().query(QStringLiteral("select TIPO, NUMERO, VALOR, UF from RECURSOSPUBLICOS where IDINSTITUICAO = :I"),
                                             {{QStringLiteral("I"), inst[0].value(QStringLiteral("IDINSTITUICAO"))}});
            QCOMPARE(int(rec.size()), vez);
            QCOMPARE(rec[0].value(QStringLiteral("TIPO")).toString(), QStringLiteral("1"));
            QCOMPARE(rec[0].value(QStringLiteral("NUMERO")).toString(), QStringLiteral("CV-1"));
            QCOMPARE(rec[0].value(QStringLiteral("VALOR")).toDouble(), 1500.5);
            QCOMPARE(c.b.att().scalar(QStringLiteral("select count(*) from RECURSOSPUBLICOS")).toInt(), vez);
        }
        QVERIFY(c.ui.mensagens.isEmpty());
        // The new institution went through the institution list: its insert is in the change audit.
        QCOMPARE(c.b.att()
                     .scalar(QStringLiteral("select count(*) from LOG where TIPOOPERACAO = 'Inclusão' and OBJETO = 'Instituições'"))
                     .toInt(),
                 1);
        QVERIFY(!c.b.att()
                     .scalar(QStringLiteral("select DATACADASTRAMENTO from INSTITUICOES where CNPJ = '33.000.167/0001-01'"))
                     .isNull());

        // A resource the database refuses (a state code longer than its column) is
        // tried twice and then reported; nothing half-written stays.
        auto j = std::make_unique<TfColar>(std::vector<ColunaColar>{{QStringLiteral("CNPJ"), TipoCampo::Texto, 20},
                                                                    {QStringLiteral("UF"), TipoCampo::Texto, 10},
                                                                    {QStringLiteral("Numero"), TipoCampo::Texto, 20}},
                                           nullptr);
        // "MGXYZ" is longer than the state column, so the database refuses this resource: one
        // message names it, and the count stays at the two resources from before.
        j->defineTexto(QStringLiteral("33.000.167/0001-01\tMGXYZ\tCV-9\n"));
        c.ui.respostas = {true};
        QVERIFY(j->colarTodos());
        c.painel->colaRecursos(j.get());
        QCOMPARE(c.ui.mensagens.size(), 1);
        QVERIFY2(c.ui.mensagens.first().startsWith(QStringLiteral("Não foi possível gravar o recurso CV-9 da instituição de CNPJ "
                                                                  "33.000.167/0001-01")),
                 qPrintable(c.ui.mensagens.first()));
        QCOMPARE(c.b.att().scalar(QStringLiteral("select count(*) from RECURSOSPUBLICOS")).toInt(), 2);
    }

    // The legal natures are offered with their whole captions.
    void naturezasComLegendaInteira()
    {
        Cena c;
        QStringList textos;
        for (auto *r : c.painel->findChildren<QRadioButton *>())
            textos << r->text();
        QVERIFY(textos.contains(QStringLiteral(" 4.Fundação de Previdência Complementar (Entidade Fechada - § 1º, Art.31, "
                                               "Lei complementar nº 109/2001)")));
        QVERIFY(textos.contains(QStringLiteral("16. Cooperativa Social (Lei N. 9.867/1999)")));
    }

    // The navigation panel shows on the first two pages and hides on the last two; salvaImagem
    // returns a non-empty path for each picture.
    void imagensDasPaginas()
    {
        Cena c;
        const int pc = c.b.prestacao(c.ids[0], 2008, 1, QStringLiteral("X1"));
        Q_UNUSED(pc);
        const char *nomesPaginas[] = {"painel_lista", "painel_cadastro", "painel_prestacoes", "painel_recursos"};
        for (int p = 0; p < 4; ++p) {
            c.painel->PageControl1->setCurrentIndex(p);
            QCOMPARE(c.painel->PainelNavegacaoInstituicao->isHidden(), p > 1);
            QVERIFY(!kovan::test::salvaImagem(c.painel.get(), QString::fromLatin1(nomesPaginas[p])).isEmpty());
        }
        // An empty list changes the grid's hint.
        c.b.modulo().dados().qInstituicoes.fecha();
        c.painel->AbrirSecao();
        c.b.att().execute(QStringLiteral("delete from PRESTACOES"));
        c.b.att().execute(QStringLiteral("delete from INSTITUICOES"));
        c.b.modulo().dados().abreInstituicoes();
        c.painel->AbrirSecao();
        QCOMPARE(c.painel->GradeInstituicao->toolTip(),
                 QStringLiteral("Escolha uma consulta ou clique no botão Selecionar para ver as Instituições."));
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(TscfInstituicoesTest)
#include "TscfInstituicoes_test.moc"
