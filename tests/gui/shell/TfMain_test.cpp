// The main window on a real database: the administrator's button by access
// level, what is available with and without listed institutions, the status
// bar on moving through institutions, the "<>" panel, the query tree (shape,
// selection, the year group, re-parenting by a drop, the selection file and
// its failure message), and the data-fix commands.
#include "gui/support/FixturaGui.h"

#include "institutions/PainelConsultas.h"
#include "institutions/TscfInstituicoes.h"
#include "shell/ComandosDados.h"
#include "shell/TfMain.h"
#include "widgets/GradeDados.h"
#include "widgets/ModeloDataSet.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>

using namespace kovan;
using namespace kovan::gui;
using kovan::test::BancoGui;

namespace {

// The tree as text: "1(2(3)) 4".
QString contorno(QTreeWidget *t)
{
    std::function<QString(QTreeWidgetItem *)> no = [&](QTreeWidgetItem *i) {
        QString s = QString::number(i->data(0, Qt::UserRole).toInt());
        if (i->childCount() > 0) {
            QStringList f;
            for (int k = 0; k < i->childCount(); ++k)
                f << no(i->child(k));
            s += QLatin1Char('(') + f.join(QLatin1Char(' ')) + QLatin1Char(')');
        }
        return s;
    };
    QStringList r;
    for (int k = 0; k < t->topLevelItemCount(); ++k)
        r << no(t->topLevelItem(k));
    return r.join(QLatin1Char(' '));
}

QTreeWidgetItem *noDe(QTreeWidget *t, int id)
{
    for (QTreeWidgetItemIterator it(t); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == id)
            return *it;
    return nullptr;
}

}  // namespace

class TfMainTest : public QObject {
    Q_OBJECT
private slots:
    void botaoAdministradorPorNivel_data()
    {
        QTest::addColumn<int>("nivel");
        QTest::addColumn<bool>("visivel");
        QTest::newRow("administrador") << 10 << true;
        QTest::newRow("nível 1") << 1 << false;
        QTest::newRow("nível 0") << 0 << false;
    }
    void botaoAdministradorPorNivel()
    {
        QFETCH(int, nivel);
        QFETCH(bool, visivel);
        BancoGui b;
        test::InteracaoGui ui;
        b.consulta(1, 0, QStringLiteral("Todas"));
        usuarios::adicionaUsuario(b.att(), QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("s1"), nivel);
        b.modulo().criaPlanos(QStringLiteral("ana"), QStringLiteral("s1"));
        TfMain janela(b.modulo());
        janela.show();
        QCOMPARE(janela.btAdministrador->isVisible(), visivel);
        QVERIFY(ui.mensagens.isEmpty());
    }

    void disponibilidadeSegueALista()
    {
        BancoGui b;
        test::InteracaoGui ui;
        b.consulta(1, 0, QStringLiteral("Todas"));
        TfMain janela(b.modulo());
        janela.show();
        // Nothing listed yet: no PC tab, no list commands, reading and writing disabled.
        QVERIFY(!janela.Indice->isTabEnabled(1));
        QVERIFY(!janela.btListagem->isEnabled());
        QVERIFY(!janela.btEtiquetas->isEnabled());
        QVERIFY(!janela.btImpressao->isEnabled());
        QVERIFY(!janela.btExportar->isEnabled());
        QVERIFY(!janela.acImprimirDados->isEnabled());
        QVERIFY(!janela.mnLer->isEnabled());
        QVERIFY(!janela.mnGravar->isEnabled());
        QCOMPARE(janela.textoStatus(6), QStringLiteral("Nenhuma Instituição Selecionada"));
        // An applied query with no institution: still unavailable, the menus open up.
        janela.consultas->ExibeInstituicoes();
        QVERIFY(janela.mnLer->isEnabled());
        QVERIFY(janela.mnGravar->isEnabled());
        QVERIFY(!janela.Indice->isTabEnabled(1));
        QVERIFY(!janela.btListagem->isEnabled());
        QCOMPARE(janela.NumeroInstituicoes->text(), QStringLiteral("Nenhuma Instituição Selecionada."));
        // With institutions listed everything is available.
        b.instituicoes({{"ALFA", "11.222.333/0001-81", 1, 1, "A1"}, {"BETA", "", 3, 1, "B1"}});
        janela.consultas->ExibeInstituicoes();
        QVERIFY(janela.Indice->isTabEnabled(1));
        QVERIFY(janela.btListagem->isEnabled());
        QVERIFY(janela.btEtiquetas->isEnabled());
        QCOMPARE(janela.btEtiquetas->toolTip(), QStringLiteral("Imprime Etiquetas de Endereços para as Instituiçoes Selecionadas"));
        QVERIFY(janela.btImpressao->isEnabled());
        QVERIFY(janela.btExportar->isEnabled());
        QCOMPARE(janela.NumeroInstituicoes->text(), QStringLiteral("2 Instituições Selecionadas"));
        // The printout menu: the PC's data first, then the list prints.
        QCOMPARE(janela.mnImpressao->actions().first(), janela.acImprimirDados);
        QVERIFY(!janela.acImprimirDados->isEnabled());
        // The PC tab hides the list commands and shows the PC strip.
        janela.Indice->setCurrentIndex(1);
        QVERIFY(janela.acImprimirDados->isEnabled());
        QVERIFY(!janela.acEtiquetas->isEnabled());
        QVERIFY(janela.PainelMenu->isHidden());
        QVERIFY(!janela.btPrestacao->isEnabled());
        QVERIFY(!janela.painelprestacoes->isHidden());
        QVERIFY(janela.PainelInstituicoes->isHidden());
        QVERIFY(!janela.painelInstituicoes());
        janela.Indice->setCurrentIndex(0);
        QVERIFY(!janela.acImprimirDados->isEnabled());
        QVERIFY(!janela.PainelMenu->isHidden());
        QVERIFY(janela.btPrestacao->isEnabled());
        QVERIFY(janela.painelInstituicoes());
        // The panels destroyed by the tab changes left nothing listening to the shared lists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        janela.consultas->ExibeInstituicoes();
        b.modulo().dados().qInstituicoes.vaiPara(1);
        b.modulo().dados().abreRecursos();
        QCOMPARE(janela.textoStatus(6), QStringLiteral("BETA"));
        kovan::test::salvaImagem(&janela, QStringLiteral("janela_principal"));
    }

    void statusAoMoverDeInstituicao()
    {
        BancoGui b;
        test::InteracaoGui ui;
        b.consulta(1, 0, QStringLiteral("Todas"));
        // Listed by name: ALFA (foundation in extinction), BETA (association), GAMA (regular foundation).
        const auto ids = b.instituicoes({{"ALFA", "", 3, 1, "A1"}, {"BETA", "", 1, 2, "B1"}, {"GAMA", "", 1, 1, "G1"}});
        b.prestacao(ids[2], 2008, 2, QStringLiteral("ABC123"), 1);
        TfMain janela(b.modulo());
        janela.show();
        janela.consultas->ExibeInstituicoes();
        DataSet &q = b.modulo().dados().qInstituicoes;
        // The list opens on its first row: the panels are filled without any move.
        QCOMPARE(janela.textoStatus(3), QStringLiteral("Fundação Privada em Extinção"));
        QCOMPARE(janela.textoStatus(4), QStringLiteral("A1"));
        QCOMPARE(janela.textoStatus(6), QStringLiteral("ALFA"));
        QCOMPARE(janela.Situacao->property("cor").toString(), QStringLiteral("silver"));
        struct Caso {
            int linha;
            const char *p3, *p4, *p5, *p6, *cor;
        };
        const Caso casos[] = {
            {1, "Fundação Privada em Extinção", "B1", " 2.Associação", "BETA", "silver"},
            {0, "Fundação Privada em Extinção", "A1", "", "ALFA", "silver"},
            // An association keeps panel 3 and the box; panel 5 gets its legal nature.
            {1, "Fundação Privada em Extinção", "B1", " 2.Associação", "BETA", "silver"},
            {2, "Não Prestou Contas", "G1", "", "GAMA", "blue"},
        };
        for (const Caso &c : casos) {
            q.vaiPara(c.linha);
            QCOMPARE(janela.textoStatus(3), QString::fromUtf8(c.p3));
            QCOMPARE(janela.textoStatus(4), QString::fromUtf8(c.p4));
            QCOMPARE(janela.textoStatus(5), QString::fromUtf8(c.p5));
            QCOMPARE(janela.textoStatus(6), QString::fromUtf8(c.p6));
            QCOMPARE(janela.Situacao->property("cor").toString(), QString::fromLatin1(c.cor));
        }
        // The PC list fills panels 1 and 5 (an amendment is marked).
        b.modulo().dados().abrePrestacoes();
        QCOMPARE(janela.textoStatus(1), QStringLiteral("Ano 2008"));
        QCOMPARE(janela.textoStatus(5), QStringLiteral("Prest. nº ABC123 (ret)"));
        // "Exibir/atualizar" again, with PCs for ALFA now: back on the first row,
        // its latest PC's panels are filled at once.
        b.prestacao(ids[0], 2006, 1, QStringLiteral("OLD001"));
        b.prestacao(ids[0], 2007, 1, QStringLiteral("NEW002"));
        janela.consultas->ExibeInstituicoes();
        QCOMPARE(janela.textoStatus(6), QStringLiteral("ALFA"));
        QCOMPARE(janela.textoStatus(1), QStringLiteral("Ano 2007"));
        QCOMPARE(janela.textoStatus(5), QStringLiteral("Prest. nº NEW002"));
        // Every panel is wide enough for its text.
        for (int i : {1, 3, 4, 5}) {
            auto *painel = janela.findChild<QLabel *>(QStringLiteral("status%1").arg(i));
            QVERIFY(painel);
            QVERIFY2(painel->contentsRect().width() >= painel->fontMetrics().horizontalAdvance(painel->text()),
                     qPrintable(painel->text()));
        }
        // "<>" hides and shows the page control and the command strip.
        janela.alternaPaineis();
        QVERIFY(janela.Indice->isHidden());
        QVERIFY(janela.Panel1->isHidden());
        QCOMPARE(janela.textoStatus(0), QStringLiteral("><"));
        janela.alternaPaineis();
        QVERIFY(!janela.Indice->isHidden());
        QCOMPARE(janela.textoStatus(0), QStringLiteral("<>"));
    }

    // The resources page follows the current institution on every move; while
    // another page shows, moving reads no resources and showing the page again
    // reads the current institution's. The registration page shows the address
    // (a column the list reads for the current row only) of each institution.
    void recursosECadastroSeguemAInstituicao()
    {
        BancoGui b;
        test::InteracaoGui ui;
        b.consulta(1, 0, QStringLiteral("Todas"));
        const auto ids = b.instituicoes({{"ALFA", "", 1, 1, "A1"}, {"BETA", "", 1, 2, "B1"}, {"GAMA", "", 1, 1, "G1"}});
        const std::pair<int, const char *> recursos[] = {{0, "A-1"}, {0, "A-2"}, {2, "G-1"}};
        for (const auto &[i, numero] : recursos)
            b.att().execute(QStringLiteral("insert into RECURSOSPUBLICOS (IDINSTITUICAO, NUMERO, TIPO) values (:I, :N, '1')"),
                            {{QStringLiteral("I"), ids[size_t(i)]}, {QStringLiteral("N"), QString::fromLatin1(numero)}});
        for (size_t i = 0; i < ids.size(); ++i)
            b.att().execute(QStringLiteral("update INSTITUICOES set LOGRADOURO = :L where IDINSTITUICAO = :I"),
                            {{QStringLiteral("L"), QStringLiteral("RUA %1").arg(i)}, {QStringLiteral("I"), ids[i]}});
        TfMain janela(b.modulo());
        janela.show();
        janela.consultas->ExibeInstituicoes();
        TscfInstituicoes *p = janela.painelInstituicoes();
        QVERIFY(p);
        DadosInstituicoes &d = b.modulo().dados();
        DataSet &q = d.qInstituicoes;
        QCOMPARE(q.quantidade(), 3);
        // The resource numbers the page's grid shows, sorted.
        auto naGrade = [&] {
            QStringList r;
            ModeloDataSet *m = p->GradeRecursos->modelo();
            const int c = m->colunaDoCampo(QStringLiteral("NUMERO"));
            for (int l = 0; l < m->rowCount(); ++l)
                r << m->data(m->index(l, c), Qt::DisplayRole).toString();
            r.sort();
            return r;
        };
        p->PageControl1->setCurrentIndex(TscfInstituicoes::tabRecursos);
        QCOMPARE(naGrade(), (QStringList{"A-1", "A-2"}));
        const std::pair<int, QStringList> movimentos[] = {{1, {}}, {2, {"G-1"}}, {0, {"A-1", "A-2"}}, {2, {"G-1"}}};
        for (const auto &[linha, numeros] : movimentos) {
            q.vaiPara(linha);
            QCOMPARE(naGrade(), numeros);
        }
        p->PageControl1->setCurrentIndex(TscfInstituicoes::TabInstituicoes);
        q.vaiPara(0);
        QVERIFY(!d.qRecursos.ativo());
        QCOMPARE(naGrade(), QStringList());
        p->PageControl1->setCurrentIndex(TscfInstituicoes::tabRecursos);
        QCOMPARE(naGrade(), (QStringList{"A-1", "A-2"}));

        p->PageControl1->setCurrentIndex(TscfInstituicoes::TabCadastro);
        QLineEdit *logradouro = nullptr;
        for (QGroupBox *g : p->findChildren<QGroupBox *>())
            if (g->title().startsWith(QStringLiteral("Endereço Principal")))
                logradouro = g->findChildren<QLineEdit *>().value(0);
        QVERIFY(logradouro);
        for (int linha : {0, 2, 1}) {
            q.vaiPara(linha);
            QCOMPARE(logradouro->text(), QStringLiteral("RUA %1").arg(linha));
        }
    }

    void arvoreDeConsultas()
    {
        BancoGui b;
        test::InteracaoGui ui;
        // (1, 0), (2, 1), (3, 2), (4, 99): 1 › 2 › 3 with 4 at the top after 1.
        b.consulta(1, 0, QStringLiteral("Todas"), 0);
        b.consulta(2, 1, QStringLiteral("Fundações"));
        b.consulta(3, 2, QStringLiteral("Novas instituições com prestação de contas do ano-base em análise"));
        b.consulta(4, 99, QStringLiteral("Órfã"));
        PainelConsultas p(b.modulo());
        p.show();
        p.MontaArvoreConsultas();
        QCOMPARE(contorno(p.lista()), QStringLiteral("1(2(3)) 4"));
        QVERIFY(p.lista()->isExpanded(p.lista()->model()->index(0, 0)));
        // The first node is active: query 1 with situation 0 shows neither the group nor its panel.
        QCOMPARE(b.modulo().consultaAtiva()->idOpcao, 1);
        QVERIFY(p.painelAno()->isHidden());
        const int alturaBotao = p.botaoExibir()->mapTo(&p, QPoint(0, 0)).y();
        p.lista()->setCurrentItem(noDe(p.lista(), 3));
        QCOMPARE(b.modulo().consultaAtiva()->idOpcao, 3);
        QVERIFY(!p.grupoAno()->isHidden());
        QVERIFY(!p.painelAno()->isHidden());
        // The year box appearing does not move "Exibir/atualizar".
        QCoreApplication::processEvents();
        QCOMPARE(p.botaoExibir()->mapTo(&p, QPoint(0, 0)).y(), alturaBotao);
        // Every caption fits its column.
        for (QTreeWidgetItemIterator it(p.lista()); *it; ++it)
            QVERIFY2(p.lista()->visualItemRect(*it).width()
                         >= p.lista()->fontMetrics().horizontalAdvance((*it)->text(0)),
                     qPrintable((*it)->text(0)));

        // Drops: 4 onto 3 (on the item) becomes its child; 2 onto empty space goes to the top.
        struct Caso {
            int arrastado, alvo;
            ArvoreConsultas::Ponto ponto;
            int grupo;
            const char *arvore;
        };
        const Caso casos[] = {
            {4, 3, ArvoreConsultas::Ponto::Item, 3, "1(2(3(4)))"},
            {2, 0, ArvoreConsultas::Ponto::Vazio, 0, "1 2(3(4))"},
            {2, 4, ArvoreConsultas::Ponto::Item, 0, "1 2(3(4))"},  // onto its own descendant: nothing happens
            {1, 3, ArvoreConsultas::Ponto::Indentacao, 3, "2(1 3(4))"},  // shown before the target, stored under it
        };
        for (const Caso &c : casos) {
            p.reposiciona(c.arrastado, c.alvo, c.ponto);
            QCOMPARE(b.att().scalar(QStringLiteral("select GRUPO from OPCOES where IDOPCAO = :I"), {{QStringLiteral("I"), c.arrastado}}).toInt(),
                     c.grupo);
            QCOMPARE(contorno(p.lista()), QString::fromLatin1(c.arvore));
        }
        // The next rebuild reads the same tree back from the database.
        p.MontaArvoreConsultas();
        QCOMPARE(contorno(p.lista()), QStringLiteral("2(3(1 4))"));
        QVERIFY(ui.mensagens.isEmpty());
        // A query deleted behind the tree's back: the message, and the tree redrawn without it.
        b.att().execute(QStringLiteral("delete from OPCOES where IDOPCAO = 4"));
        p.lista()->setCurrentItem(noDe(p.lista(), 4));
        QCOMPARE(ui.mensagens, QStringList{QStringLiteral("Falha ao gravar as definições para esta consulta. Comunique ao suporte técnico.")});
        QCOMPARE(contorno(p.lista()), QStringLiteral("2(3(1))"));
    }

    // Renaming and deleting from the tree; a save the database refuses is reported
    // and the tree shows what is stored.
    void renomearEExcluirConsultas()
    {
        BancoGui b;
        test::InteracaoGui ui;
        b.consulta(1, 0, QStringLiteral("Todas"), 0);
        b.consulta(2, 1, QStringLiteral("Fundações"));
        b.consulta(3, 2, QStringLiteral("Novas"));
        PainelConsultas p(b.modulo());
        p.show();
        p.MontaArvoreConsultas();
        QVERIFY(p.lista()->findChild<QAction *>(QStringLiteral("acRenomearConsulta")));
        QVERIFY(p.lista()->findChild<QAction *>(QStringLiteral("acExcluirConsulta")));

        QVERIFY(p.renomeia(3, QStringLiteral("Fundações novas")));
        QCOMPARE(noDe(p.lista(), 3)->data(0, Qt::UserRole + 2).toString(), QStringLiteral("Fundações novas"));
        QCOMPARE(p.lista()->currentItem(), noDe(p.lista(), 3));

        // Deleting asks first; "Não" keeps it; the first query is never deleted.
        ui.respostas = {false};
        QVERIFY(!p.exclui(2));
        QCOMPARE(contorno(p.lista()), QStringLiteral("1(2(3))"));
        QVERIFY(!p.exclui(1));
        ui.respostas = {true};
        QVERIFY(p.exclui(2));
        QCOMPARE(contorno(p.lista()), QStringLiteral("1(3)"));
        QCOMPARE(ui.perguntas.last(), QStringLiteral("Deseja excluir a consulta \"Fundações\"?"));

        // The database refuses the change.
        ui.mensagens.clear();
        b.att().execute(QStringLiteral("CREATE EXCEPTION SEM_ALTERACAO 'alteracao recusada'"));
        b.att().execute(QStringLiteral("CREATE TRIGGER OPCOES_RECUSA FOR OPCOES BEFORE UPDATE OR DELETE AS BEGIN "
                                       "EXCEPTION SEM_ALTERACAO; END"));
        QVERIFY(!p.renomeia(3, QStringLiteral("Outro nome")));
        ui.respostas = {true};
        QVERIFY(!p.exclui(3));
        QCOMPARE(ui.mensagens, (QStringList{QStringLiteral("Falha ao gravar a consulta. As alterações foram perdidas."),
                                            QStringLiteral("Falha ao gravar a consulta. As alterações foram perdidas.")}));
        QCOMPARE(contorno(p.lista()), QStringLiteral("1(3)"));
        QCOMPARE(noDe(p.lista(), 3)->data(0, Qt::UserRole + 2).toString(), QStringLiteral("Fundações novas"));
    }

    void soltarComMouseSoComCtrl()
    {
        BancoGui b;
        test::InteracaoGui ui;
        b.consulta(1, 0, QStringLiteral("Um"));
        b.consulta(2, 0, QStringLiteral("Dois"));
        PainelConsultas p(b.modulo());
        p.resize(300, 400);
        p.show();
        p.MontaArvoreConsultas();
        ListaGrupos *l = p.lista();
        QVERIFY(!l->arrastando());
        QTest::keyPress(l, Qt::Key_Control, Qt::ControlModifier);
        QVERIFY(l->arrastando());
        QVERIFY(l->dragEnabled());
        QTest::keyRelease(l, Qt::Key_Control);
        QVERIFY(!l->arrastando());
        // A drop of query 2 onto query 1's item.
        l->setCurrentItem(noDe(l, 2));
        l->soltaEm(l->visualItemRect(noDe(l, 1)).center());
        QCOMPARE(contorno(l), QStringLiteral("1(2)"));
    }

    void exibeInstituicoesGravaArquivoEAno()
    {
        BancoGui b;
        test::InteracaoGui ui;
        b.consulta(1, 0, QStringLiteral("Todas"), 1);
        b.instituicoes({{"ALFA", "", 1, 1, "A1"}});
        PainelConsultas p(b.modulo());
        p.show();
        p.MontaArvoreConsultas();
        // A year left in editing is saved before selecting.
        p.campoAno()->setValue(2009);
        QVERIFY(b.modulo().anoBase().emEdicao());
        p.ExibeInstituicoes();
        QVERIFY(!b.modulo().anoBase().emEdicao());
        QCOMPARE(configuracoes().Exercicio, 2009);
        QCOMPARE(b.modulo().dados().qInstituicoes.quantidade(), 1);
        // Pressing again writes the previous statement to Instituicoes.txt, in the
        // home folder (the working folder is emptied by every package step).
        p.ExibeInstituicoes();
        QVERIFY(!QFile::exists(QDir(pastaTemporaria()).filePath(QStringLiteral("Instituicoes.txt"))));
        QFile f(QDir(configuracoes().DatabasePath).filePath(QStringLiteral("Instituicoes.txt")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll().toUpper().contains("FROM INSTITUICOES I"));
        QVERIFY(QFile::exists(QDir(configuracoes().DatabasePath).filePath(QStringLiteral("Selecao.txt"))));
        QVERIFY(ui.mensagens.isEmpty());

        // A statement the database refuses: the message with the statement, and the list reopened with the first query.
        int chamadas = 0;
        b.modulo().dados().montaSelecao = [&](const QStringList &inicio) {
            ++chamadas;
            if (chamadas == 1)
                return QStringList{QStringLiteral("SELECT NADA FROM TABELA_QUE_NAO_EXISTE")};
            return b.modulo().montaSelecao(inicio);
        };
        p.ExibeInstituicoes();
        QCOMPARE(ui.mensagens.size(), 1);
        QVERIFY(ui.mensagens.first().startsWith(QStringLiteral("Não foi possível selecionar as Instituições: \nSELECT NADA")));
        QVERIFY(b.modulo().dados().qInstituicoes.ativo());
        QCOMPARE(b.modulo().dados().qInstituicoes.quantidade(), 1);
    }

    void comandosDeCorrecao()
    {
        BancoGui b;
        test::InteracaoGui ui;
        b.att().execute(QStringLiteral("insert into PLANODEMONSTRATIVOS (IDCONTA, NOMECONTA, SEQUENCIA) values ('01.06.02', 'Amortização', 'x')"));
        b.consulta(1, 0, QStringLiteral("Todas"));
        TfMain janela(b.modulo());
        janela.corrigirConta();
        QCOMPARE(b.att().scalar(QStringLiteral("select SEQUENCIA from PLANODEMONSTRATIVOS where IDCONTA = '01.06.02'")).toString(),
                 QStringLiteral("01.04.01.012"));
        QCOMPARE(scriptIndicadores().size(), 42);
        janela.inserirIndicadores();
        janela.inserirIndicadores();
        QCOMPARE(b.att().scalar(QStringLiteral("select count(*) from PLANOINDICADORES")).toInt(), 41);
        QCOMPARE(b.att().scalar(QStringLiteral("select EXPRESSAO from PLANOINDICADORES where IDCONTA = '5.2.3'")).toString(),
                 QStringLiteral("[02.01.]/([02.01.]+[02.02.]+[02.04.])*100"));
        QCOMPARE(ui.mensagens, (QStringList{QStringLiteral("correção efetuada com sucesso!"),
                                            QStringLiteral("Indicadores Financeiros inseridos com sucesso!"),
                                            QStringLiteral("Indicadores Financeiros inseridos com sucesso!")}));
        // "Organizar as Prestações" normalises every listed institution's PCs: the latest PC is stored.
        const auto org = b.instituicoes({{"ORGANIZAR A", "", 1, 1, "O1"}, {"ORGANIZAR B", "", 1, 1, "O2"}});
        const int a2 = b.prestacao(org[0], 2008, 1, QStringLiteral("OA1"));
        const int a3 = b.prestacao(org[0], 2009, 1, QStringLiteral("OA2"));
        const int b1 = b.prestacao(org[1], 2007, 2, QStringLiteral("OB1"));
        Q_UNUSED(a2);
        janela.consultas->MontaArvoreConsultas();
        janela.consultas->ExibeInstituicoes();
        janela.organizarPrestacoes();
        for (auto [id, pc] : {std::pair{org[0], a3}, {org[1], b1}})
            QCOMPARE(b.att().scalar(QStringLiteral("select ULTIMAPRESTACAO from INSTITUICOES where IDINSTITUICAO = :I"),
                                    {{QStringLiteral("I"), id}}).toInt(),
                     pc);
        QCOMPARE(b.modulo().dados().qInstituicoes.linha(), 0);
        b.att().execute(QStringLiteral("delete from PRESTACOES"));
        b.att().execute(QStringLiteral("delete from INSTITUICOES"));
        // A PC written without a PC: the message and nothing else.
        ui.mensagens.clear();
        b.instituicoes({{"SEM PC", "", 1, 1, "S1"}});
        janela.consultas->MontaArvoreConsultas();
        janela.consultas->ExibeInstituicoes();
        janela.gravarPrestacaoMarcada();
        QCOMPARE(ui.mensagens, QStringList{QStringLiteral("Selecione uma prestação antes de tentar copiá-la.")});
        // The manuals: a missing file gives the message with the file's path.
        ui.mensagens.clear();
        janela.mostraManual(QStringLiteral("Promotor.pdf"), false);
        QCOMPARE(ui.mensagens.size(), 1);
        QVERIFY(ui.mensagens.first().startsWith(QStringLiteral("Não foi possível abrir o manual. Tente acessar o Acrobat externamente e abra o arquivo ")));
        QVERIFY(ui.mensagens.first().endsWith(QStringLiteral("Promotor.pdf")));
    }
};

QTEST_MAIN(TfMainTest)
#include "TfMain_test.moc"
