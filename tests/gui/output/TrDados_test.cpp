// The data printout window on a generated PC read into a real database:
// ticking with double clicks (a single click changes nothing), the hint when
// nothing is ticked, the window closing with no PC open, and printing that
// first saves or cancels the pending edits of the section on screen.
#include "data/DadosPlanos.h"
#include "output/TrDados.h"
#include "support/InteracaoGravada.h"
#include "support/PcsAmostra.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QTreeWidget>
#include <QtTest>
#include <memory>

using namespace kovan;
using namespace kovan::gui;

namespace {

// A section with an edit pending, which it may or may not manage to save.
class SecaoPendente : public ws::TCustomKovanChildForm {
public:
    // pendente is what TemAlteracoes reports; gravavel decides whether a save clears it; salvou
    // and cancelou record which calls the window made.
    bool pendente = true, gravavel = true, salvou = false, cancelou = false;
    bool TemAlteracoes() override { return pendente; }
    void SalvarAlteracoes() override
    {
        salvou = true;
        // An unsaveable section stays pending after SalvarAlteracoes, which is the case where the
        // print test expects CancelarAlteracoes as well.
        if (gravavel)
            pendente = false;
    }
    void CancelarAlteracoes() override
    {
        cancelou = true;
        pendente = false;
    }
};

// Finds the tree node by its index code through no() and item() and reads its check state from
// column 0.
Qt::CheckState estado(TrDados &w, const char *codigo)
{
    return w.item(w.no(QString::fromLatin1(codigo)))->data(0, Qt::CheckStateRole).value<Qt::CheckState>();
}

}  // namespace

class TrDadosTest : public QObject {
    Q_OBJECT
private slots:
    // Runs once for the whole class: one sample PC for 2016 is opened through DadosTabelas, and a
    // PC must be open or the window closes itself.
    void initTestCase()
    {
        amostra = std::make_unique<test::PcsAmostra>(1, QList<int>{2016}, 1);
        planos = std::make_unique<DadosPlanos>(amostra->att());
        dados = std::make_unique<DadosTabelas>(amostra->att(), planos.get());
        dados->AbrirPrestacao(SelecaoPrestacao::daBase(amostra->att(), amostra->pcs.front().id));
        QVERIFY(prestacaoAtual().IdPrestacaoAtual > 0);
    }
    // Released in reverse order of creation, since dados was built on planos and both on the
    // sample's connection.
    void cleanupTestCase()
    {
        dados.reset();
        planos.reset();
        amostra.reset();
    }

    void duploCliqueMarcaEUmCliqueNao()
    {
        TrDados w(dados.get(), nullptr);
        w.show();
        w.tvIndiceKovan->expandAll();
        // On opening, the first item is current.
        QVERIFY(w.tvIndiceKovan->currentItem() == w.item(0));
        QTreeWidgetItem *contratos = w.item(w.no(QStringLiteral("4.2.6")));
        QVERIFY(contratos);
        // Scrolling first keeps the item's rectangle inside the viewport, so the clicks at its
        // centre hit it.
        w.tvIndiceKovan->scrollToItem(contratos);
        const QPoint ponto = w.tvIndiceKovan->visualItemRect(contratos).center();
        QTest::mouseClick(w.tvIndiceKovan->viewport(), Qt::LeftButton, {}, ponto);
        QCOMPARE(estado(w, "4.2.6"), Qt::Unchecked);
        QTest::mouseDClick(w.tvIndiceKovan->viewport(), Qt::LeftButton, {}, ponto);
        QCOMPARE(estado(w, "4.2.6"), Qt::Checked);
        // Ticking a leaf marks every ancestor up to 0 as partly checked, while the sibling 4.2.5
        // stays unchecked.
        QCOMPARE(estado(w, "4.2"), Qt::PartiallyChecked);
        QCOMPARE(estado(w, "4"), Qt::PartiallyChecked);
        QCOMPARE(estado(w, "0"), Qt::PartiallyChecked);
        QCOMPARE(estado(w, "4.2.5"), Qt::Unchecked);
        // A second double click unticks the leaf, and the ancestors fall back to unchecked because
        // nothing else is ticked.
        QTest::mouseDClick(w.tvIndiceKovan->viewport(), Qt::LeftButton, {}, ponto);
        for (const char *c : {"4.2.6", "4.2", "4", "0"})
            QCOMPARE(estado(w, c), Qt::Unchecked);
    }

    void semMarcaMostraADica()
    {
        test::InteracaoGravada ui;
        TrDados w(dados.get(), nullptr);
        bool impresso = false;
        // saida replaces the printer, so the test can see whether a document was produced.
        w.saida = [&](const DocumentoRelatorio &) { impresso = true; };
        QVERIFY(!w.BitBtn1Click());
        QCOMPARE(ui.mensagens, QStringList{QStringLiteral("Selecione os itens desejados, com duplo-clique, antes de imprimir.")});
        QVERIFY(!impresso);
    }

    void fechaSemPrestacaoAberta()
    {
        const int aberta = prestacaoAtual().IdPrestacaoAtual;
        // With ids 0 and -1 the window closes itself once shown, with Rejected; qWait gives that
        // close time to run, and the real id is restored afterwards.
        for (int id : {0, -1, aberta}) {
            prestacaoAtual().IdPrestacaoAtual = id;
            TrDados w(dados.get(), nullptr);
            w.show();
            QTest::qWait(20);
            QCOMPARE(w.isVisible(), id > 0);
            if (id <= 0)
                QCOMPARE(w.result(), int(QDialog::Rejected));
        }
        prestacaoAtual().IdPrestacaoAtual = aberta;
    }

    void imprimirSalvaOuCancelaAsAlteracoesPendentes()
    {
        // Both cases first try to save; only the section that cannot be saved is then cancelled,
        // and in both cases nothing is left pending.
        for (bool gravavel : {true, false}) {
            SecaoPendente secao;
            secao.gravavel = gravavel;
            TrDados w(dados.get(), &secao);
            w.tvIndiceKovan->setCurrentItem(w.item(w.no(QStringLiteral("1.1"))));
            // Ticks 1.1 as a double click would, so the document holds 1.1 and not the unticked
            // 1.3.
            w.tvIndiceKovanDblClick();
            DocumentoRelatorio doc;
            w.saida = [&](const DocumentoRelatorio &d) { doc = d; };
            QVERIFY(w.BitBtn1Click());
            QVERIFY(secao.salvou);
            QCOMPARE(secao.cancelou, !gravavel);
            QVERIFY(!secao.TemAlteracoes());
            QCOMPARE(doc.titulo, QStringLiteral("Dados para Conferência"));
            QVERIFY(doc.corpoHtml.contains(QStringLiteral("1.1. Cadastro")));
            QVERIFY(!doc.corpoHtml.contains(QStringLiteral("1.3. Outros Endereços")));
        }
    }

private:
    std::unique_ptr<test::PcsAmostra> amostra;
    std::unique_ptr<DadosPlanos> planos;
    std::unique_ptr<DadosTabelas> dados;
};

QTEST_MAIN(TrDadosTest)
#include "TrDados_test.moc"
