// The PC index on screen: opening a PC from its tab, the entries its
// conditions allow, section forms created and destroyed by the selection, the
// leaving step, the rebuild that keeps "Cadastro" on screen, and a screenshot
// of every section built.
#include "app/TfAguarde.h"
#include "gui/support/AmbienteTeste.h"
#include "workspace/IndicePrestacao.h"
#include "workspace/JanelaPrestacao.h"
#include "workspace/NavegacaoIndice.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QLabel>
#include <QMouseEvent>
#include <QApplication>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace kovan;
using namespace kovan::ws;

namespace {

// Counts how often a widget is shown.
class ContaExibicoes : public QObject {
public:
    // Number of Show events seen on the watched widget.
    int vezes = 0;
    // Returns false, so the widget still receives every event it would otherwise get.
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Show)
            ++vezes;
        return false;
    }
};

// findChildren searches recursively, so this lists every section form anywhere under the window.
// The checks use it to confirm that only one form, or none, exists.
QStringList secoesNaArea(QWidget *janela)
{
    QStringList l;
    for (auto *f : janela->findChildren<TCustomKovanChildForm *>())
        l << f->metaObject()->className();
    return l;
}

}  // namespace

class NavegacaoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts with a fresh environment and window. The selecao lambda reads the member pc
    // when it runs, so changing pc before switching tabs opens a different PC.
    void init()
    {
        amb = std::make_unique<test::AmbienteTeste>();
        janela = std::make_unique<JanelaPrestacao>(*amb->dados);
        janela->selecao = [this] { return SelecaoPrestacao::daBase(amb->att(), pc); };
        pc = amb->pc.pc2010;
        janela->show();
    }
    // The window was built over the environment's data, so it is destroyed first.
    void cleanup()
    {
        janela.reset();
        amb.reset();
    }

    void abrirPrestacaoSelecionaPrimeiraEntradaEFechaTudo()
    {
        // Counting Show events on the wait window shows how many times a PC was opened.
        ContaExibicoes progresso;
        fAguarde()->installEventFilter(&progresso);
        // The index holds no PC entries until a PC is opened.
        QVERIFY(janela->navegacao()->item(QStringLiteral("Quadro Associativo")) == nullptr);  // before any PC
        // Switching to the second tab opens the selected PC. This shows the wait window once,
        // builds the index and selects its first entry without building a section form.
        janela->Indice->setCurrentIndex(1);
        QTreeWidget *tv = janela->tvIndiceKovan;
        QVERIFY(tv->currentItem());
        QCOMPARE(tv->currentItem()->text(0), QStringLiteral("Relatórios de análises e pendências"));
        for (int i = 0; i < tv->topLevelItemCount(); ++i)
            QVERIFY(!tv->topLevelItem(i)->isExpanded());
        QVERIFY(secoesNaArea(janela.get()).isEmpty());
        QCOMPARE(progresso.vezes, 1);
        QVERIFY(!fAguarde()->isVisible());

        // Classification 2, RECURSOSTOTAIS 1, no employees.
        NavegacaoIndice *nav = janela->navegacao();
        QVERIFY(nav->item(QStringLiteral("Quadro Associativo")));
        QVERIFY(!nav->item(QStringLiteral("Plano de Contas da Instituição")));
        QVERIFY(!nav->item(QStringLiteral("Valor Adicionado")));
        // Without employees, "Recursos Humanos" offers only RAIS. The PC with employees gets three
        // entries later.
        QTreeWidgetItem *rh = nav->item(QStringLiteral("Recursos Humanos"));
        QVERIFY(rh);
        QCOMPARE(rh->childCount(), 1);
        QCOMPARE(rh->child(0)->text(0), QStringLiteral("RAIS"));
        // CampoIndice returns the numbering prefix of a caption at a level, and empty text for a
        // caption that does not exist.
        QCOMPARE(nav->CampoIndice(QStringLiteral("Cadastro"), 1), QStringLiteral(" 1.1. "));
        QCOMPARE(nav->CampoIndice(QStringLiteral("Nada"), 3), QString());

        // Back to "Instituições" and again: the PC is opened again.
        tv->setCurrentItem(nav->item(QStringLiteral("Cadastro")));
        // Leaving for the institutions tab removes the open section form.
        janela->Indice->setCurrentIndex(0);
        QVERIFY(secoesNaArea(janela.get()).isEmpty());
        pc = amb->pc.pc2002;  // the other institution's PC: RECURSOSTOTAIS 2, employees, classification 1
        janela->Indice->setCurrentIndex(1);
        // Opening the PC again shows the wait window a second time and selects the first entry
        // again, even though "Cadastro" was selected before.
        QCOMPARE(progresso.vezes, 2);
        QCOMPARE(tv->currentItem()->text(0), QStringLiteral("Relatórios de análises e pendências"));
        QVERIFY(!nav->item(QStringLiteral("Quadro Associativo")));
        QVERIFY(nav->item(QStringLiteral("Plano de Contas da Instituição")));
        QCOMPARE(nav->item(QStringLiteral("Recursos Humanos"))->childCount(), 3);
        // progresso is local while the wait window outlives it, so the filter is removed here.
        fAguarde()->removeEventFilter(&progresso);
    }

    void selecaoCriaUmaSecaoPorVez()
    {
        janela->Indice->setCurrentIndex(1);
        NavegacaoIndice *nav = janela->navegacao();
        QTreeWidget *tv = janela->tvIndiceKovan;
        tv->setCurrentItem(nav->item(QStringLiteral("Cadastro")));
        // Selecting an entry builds exactly one form for its class, placed in FrameSite.
        QCOMPARE(secoesNaArea(janela.get()), QStringList{"kovan::ws::TscfCadastro"});
        TCustomKovanChildForm *f = nav->secaoAtual();
        QVERIFY(f);
        QCOMPARE(f->lbHelpJumpId->text(), QStringLiteral("IDH_cadastro"));
        QCOMPARE(f->parentWidget(), janela->FrameSite);
        // A section not built yet says "Frame não encontrado" in the area.
        const QStringList construidas = classesRegistradas();
        // Picks the first index entry that has a class and an item on screen but is not among the
        // registered classes. Entries with no class are headings. The loop stops after one such
        // case.
        for (const indice::DefinicaoLinha &d : indice::definicoes()) {
            QTreeWidgetItem *it = d.classe ? nav->item(QString::fromUtf8(d.legenda)) : nullptr;
            if (!it || construidas.contains(QString::fromUtf8(d.classe)))
                continue;
            tv->setCurrentItem(it);
            QCOMPARE(secoesNaArea(janela.get()), QStringList{"kovan::ws::SecaoNaoEncontrada"});
            QCOMPARE(nav->secaoAtual()->findChild<QLabel *>(QStringLiteral("lbMensagem"))->text(),
                     QStringLiteral("Frame não encontrado"));
            break;
        }
        // This entry is built by the generic FormularioSecao rather than a class of its own.
        tv->setCurrentItem(nav->item(QStringLiteral("Sobre o KOVAN")));
        QCOMPARE(secoesNaArea(janela.get()), QStringList{"kovan::ws::FormularioSecao"});
        tv->setCurrentItem(nav->item(QStringLiteral("Identificação")));
        // Moving to another entry replaces the form, so there is still only one.
        QCOMPARE(secoesNaArea(janela.get()).size(), 1);
        // A heading empties the area.
        tv->setCurrentItem(nav->item(QStringLiteral("Gestão")));
        QVERIFY(secoesNaArea(janela.get()).isEmpty());
        QVERIFY(!nav->secaoAtual());
        // Single expand: the branch expanded before collapses.
        tv->setCurrentItem(nav->item(QStringLiteral("Cadastro")));
        // Selecting an entry expands the branch it belongs to.
        QVERIFY(nav->item(QStringLiteral("Dados Cadastrais"))->isExpanded());
        tv->setCurrentItem(nav->item(QStringLiteral("Gestão e Governança")));
        QVERIFY(!nav->item(QStringLiteral("Dados Cadastrais"))->isExpanded());
        QVERIFY(nav->item(QStringLiteral("Gestão"))->isExpanded());
        // Images: heading 0/2, section 1/3.
        QCOMPARE(nav->item(QStringLiteral("Gestão"))->data(0, Qt::UserRole + 1).toInt(), 0);
        QCOMPARE(nav->item(QStringLiteral("Cadastro"))->data(0, Qt::UserRole + 2).toInt(), 3);
    }

    // A click by position opens the entry under the pointer when pressed, even
    // when the branch expanded before folds and the rows slide under the mouse
    // (which still jitters while the button is down); the arrow only folds.
    void cliqueAbreAEntradaSobOPonteiro()
    {
        janela->Indice->setCurrentIndex(1);
        NavegacaoIndice *nav = janela->navegacao();
        QTreeWidget *tv = janela->tvIndiceKovan;
        const struct {
            const char *antes, *clicada;
        } casos[] = {
            {"Cadastro", "Gestão"},               // the branch above folds under the pointer
            {"Identificação", "Gestão e Governança"},
            {"Gestão e Governança", "Dados Cadastrais"},
            {"Relatórios de análises e pendências", "Cadastro"},
        };
        // For each case, the earlier entry is selected and the target scrolled into view. The
        // button is pressed at the target's centre and the pointer jitters 1, 2 and 1 pixels while
        // the button is down. The release comes one pixel below.
        for (const auto &c : casos) {
            tv->setCurrentItem(nav->item(QString::fromUtf8(c.antes)));
            QTreeWidgetItem *alvo = nav->item(QString::fromUtf8(c.clicada));
            QVERIFY(alvo);
            tv->scrollToItem(alvo);
            const QPoint ponto = tv->visualItemRect(alvo).center();
            QWidget *vp = tv->viewport();
            QTest::mousePress(vp, Qt::LeftButton, {}, ponto);
            for (int dy : {1, 2, 1}) {
                QMouseEvent mexe(QEvent::MouseMove, QPointF(ponto + QPoint(0, dy)), vp->mapToGlobal(QPointF(ponto)),
                                 Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(vp, &mexe);
            }
            QTest::mouseRelease(vp, Qt::LeftButton, {}, ponto + QPoint(0, 1));
            QCOMPARE(tv->currentItem()->text(0), QString::fromUtf8(c.clicada));
            // A target with children is expanded by the click; a leaf only needs to be selected.
            QVERIFY(alvo->isExpanded() || alvo->childCount() == 0);
        }
        // The arrow of a folded heading unfolds it and keeps the selection.
        tv->setCurrentItem(nav->item(QStringLiteral("Cadastro")));
        QTreeWidgetItem *gestao = nav->item(QStringLiteral("Gestão"));
        QVERIFY(!gestao->isExpanded());
        const QRect r = tv->visualItemRect(gestao);
        // Half an indentation left of the item's rectangle lands on the branch arrow rather than
        // on the caption.
        QTest::mouseClick(tv->viewport(), Qt::LeftButton, {}, QPoint(r.left() - tv->indentation() / 2, r.center().y()));
        QVERIFY(gestao->isExpanded());
        QCOMPARE(tv->currentItem()->text(0), QStringLiteral("Cadastro"));
    }

    void classeDesconhecidaEFrameNaoEncontrado()
    {
        NavegacaoIndice *nav = janela->navegacao();
        bool erro = false;
        try {
            // An unknown class raises std::runtime_error with the text "Frame não encontrado", and
            // nothing is left in the area.
            nav->AbreSecao(QStringLiteral("*;Teste;TscfQueNaoExiste;1;x"), janela->FrameSite);
        } catch (const std::runtime_error &e) {
            erro = QString::fromUtf8(e.what()) == QStringLiteral("Frame não encontrado");
        }
        QVERIFY(erro);
        QVERIFY(secoesNaArea(janela.get()).isEmpty());
        // The institutions panel is known but built elsewhere: no error, empty area.
        nav->AbreSecao(QStringLiteral("*;Instituições;TscfInstituicoes;1;Instituicoes"), janela->FrameSite);
        // The help topic is "IDH_" followed by the last ";" field of the entry, here
        // "Instituicoes".
        QCOMPARE(navegacao().topicoAjuda, QStringLiteral("IDH_Instituicoes"));
    }

    void passoDeSaidaRecusadoMantemAEntrada()
    {
        janela->Indice->setCurrentIndex(1);
        NavegacaoIndice *nav = janela->navegacao();
        QTreeWidget *tv = janela->tvIndiceKovan;
        tv->setCurrentItem(nav->item(QStringLiteral("Cadastro")));
        int salvou = 0;
        // passoSaida runs before the current entry is left. Returning false vetoes the move, which
        // keeps the old entry selected and its form on screen.
        nav->passoSaida = [&] {
            ++salvou;
            return false;
        };
        tv->setCurrentItem(nav->item(QStringLiteral("Identificação")));
        QCOMPARE(salvou, 1);
        QCOMPARE(tv->currentItem()->text(0), QStringLiteral("Cadastro"));
        QCOMPARE(secoesNaArea(janela.get()), QStringList{"kovan::ws::TscfCadastro"});
        // With no step set, the move goes ahead.
        nav->passoSaida = nullptr;
        tv->setCurrentItem(nav->item(QStringLiteral("Identificação")));
        QCOMPARE(tv->currentItem()->text(0), QStringLiteral("Identificação"));
    }

    void classificacaoDoCadastroRefazOIndice()
    {
        janela->Indice->setCurrentIndex(1);
        NavegacaoIndice *nav = janela->navegacao();
        QTreeWidget *tv = janela->tvIndiceKovan;
        tv->setCurrentItem(nav->item(QStringLiteral("Cadastro")));
        TCustomKovanChildForm *f = nav->secaoAtual();
        QVERIFY(nav->item(QStringLiteral("Quadro Associativo")));
        struct Caso {
            const char *opcao;
            bool quadro;
            int classificacao;
        };
        // Only classification 2, reached as "2. Associação" or "2. Direito privado", shows "Quadro
        // Associativo". "Direito público interno" sets the classification to 0.
        const Caso casos[] = {{"1. Fundação", false, 1}, {"3. Organização Religiosa", false, 3},
                              {"2. Associação", true, 2}, {"1. Direito público interno", false, 0},
                              {"2. Direito privado", true, 2}};
        for (const Caso &c : casos) {
            QRadioButton *r = nullptr;
            for (auto *b : f->findChildren<QRadioButton *>())
                if (b->text() == QString::fromUtf8(c.opcao))
                    r = b;
            QVERIFY2(r, c.opcao);
            r->click();
            QCOMPARE(bool(nav->item(QStringLiteral("Quadro Associativo"))), c.quadro);
            QCOMPARE(prestacaoAtual().ClassificacaoAtual, c.classificacao);
            // "Cadastro" stays selected and its form on screen.
            QCOMPARE(tv->currentItem()->text(0), QStringLiteral("Cadastro"));
            QVERIFY(tv->currentItem()->parent()->isExpanded());
            QCOMPARE(nav->secaoAtual(), f);
            // The index rebuild keeps the same form object and adds no second one.
            QCOMPARE(janela->findChildren<TCustomKovanChildForm *>().size(), 1);
        }
    }

    void capturasDasSecoesConstruidas()
    {
        // The fixed size keeps every screenshot at the same dimensions.
        janela->resize(1150, 800);
        janela->Indice->setCurrentIndex(1);
        NavegacaoIndice *nav = janela->navegacao();
        QTreeWidget *tv = janela->tvIndiceKovan;
        const QStringList construidas = classesRegistradas();
        int capturadas = 0;
        for (const indice::DefinicaoLinha &d : indice::definicoes()) {
            // Headings and classes that are not registered are skipped, since they have no form of
            // their own to capture.
            if (!d.classe || !construidas.contains(QString::fromUtf8(d.classe)))
                continue;
            QTreeWidgetItem *it = nav->item(QString::fromUtf8(d.legenda));
            // The item is missing when this PC's conditions leave the entry out of the index.
            if (!it)
                continue;
            tv->setCurrentItem(it);
            QVERIFY2(nav->secaoAtual(), d.classe);
            // Pending events are handled so the new form is laid out before grab takes the image.
            QCoreApplication::processEvents();
            // The file name is the entry's code followed by its class, for example a name ending
            // in "TscfCadastro.png".
            const QString arquivo = test::pastaCapturas() + QLatin1Char('/') + QString::fromUtf8(d.codigo) +
                                    QString::fromUtf8(d.classe) + QStringLiteral(".png");
            QVERIFY(janela->grab().save(arquivo));
            ++capturadas;
        }
        // At least twelve registered sections must be reachable on this PC.
        QVERIFY(capturadas >= 12);
    }

private:
    std::unique_ptr<test::AmbienteTeste> amb;
    std::unique_ptr<JanelaPrestacao> janela;
    // Id of the PC that selecao opens; init sets it to the 2010 PC.
    int pc = 0;
};

QTEST_MAIN(NavegacaoTest)
#include "Navegacao_test.moc"
