// End to end: the sample packages read through the main window, then the tab
// "Abrir a prestação" opens the current PC, its index appears with the first
// entry selected, and every built section opens in the section area showing
// that PC's rows.
#include "gui/support/FixturaGui.h"

#include "institutions/PainelConsultas.h"
#include "packages/copia/DadosCopia.h"
#include "shell/TfMain.h"
#include "widgets/Servicos.h"
#include "workspace/DadosTabelas.h"
#include "workspace/IndicePrestacao.h"
#include "workspace/NavegacaoIndice.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QDialog>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

using namespace kovan;
using kovan::test::BancoGui;

class PrestacaoLidaTest : public QObject {
    Q_OBJECT
private slots:
    void abrePrestacaoLidaDeUmPacote()
    {
        BancoGui b;
        test::InteracaoGui ui;
        b.carregaReferenciasCompletas();
        b.consulta(1, 0, QStringLiteral("Todas"));
        // Every modal dialog is accepted at once, so reading the packages never blocks. The hook
        // is cleared only after the window's scope has closed.
        gui::defineExecutorModal([](QDialog *) { return int(QDialog::Accepted); });
        {
            gui::TfMain janela(b.modulo());
            janela.resize(1280, 860);
            janela.show();
            const QStringList caminhos = test::pacotesExemplo();
            QVERIFY(!caminhos.isEmpty());
            // The file chooser returns the sample packages only in the multi-read mode. Twenty yes
            // answers are queued for any confirmation asked while they are read.
            janela.seletorArquivos = [&](kovan::pacote::ModoCopia modo) { return modo == kovan::pacote::ModoCopia::LeDiversasPrestacoes ? caminhos : QStringList(); };
            ui.respostas = std::deque<bool>(20, true);
            janela.lerDiversasPCs();
            janela.consultas->ExibeInstituicoes();
            QVERIFY(janela.Indice->isTabEnabled(1));

            // Selecting tab 1 opens the current PC. Its id must match the row current in
            // qPrestacoes, and the index starts on its first entry.
            janela.Indice->setCurrentIndex(1);
            const int id = prestacaoAtual().IdPrestacaoAtual;
            QVERIFY(id > 0);
            QCOMPARE(id, b.modulo().dados().qPrestacoes.valor(QStringLiteral("IDPRESTACAO")).toInt());
            QTreeWidget *tv = janela.tvIndiceKovan;
            QCOMPARE(tv->currentItem()->text(0), QStringLiteral("Relatórios de análises e pendências"));
            QVERIFY(janela.dadosTabelas()->qDadosCadastrais.quantidade() == 1);
            const QString nome = b.att()
                                     .scalar(QStringLiteral("SELECT NomeEntidade FROM DadosCadastrais WHERE IdPrestacao = :p"),
                                             {{QStringLiteral("p"), id}})
                                     .toString();
            // Status panel 6 shows the entity name read straight from DadosCadastrais for that PC.
            QCOMPARE(janela.textoStatus(6), nome);

            ws::NavegacaoIndice *nav = janela.navegacaoIndice();
            const QStringList construidas = ws::classesRegistradas();
            int abertas = 0;
            // The loop opens only index rows that have a class, a tree item and a registered built
            // class. Each of these sections must land inside FrameSite, and at least 12 of them
            // must open.
            for (const indice::DefinicaoLinha &d : indice::definicoes()) {
                QTreeWidgetItem *it = d.classe ? nav->item(QString::fromUtf8(d.legenda)) : nullptr;
                if (!it || !construidas.contains(QString::fromUtf8(d.classe)))
                    continue;
                tv->setCurrentItem(it);
                ws::TCustomKovanChildForm *f = nav->secaoAtual();
                QVERIFY2(f, d.classe);
                QCOMPARE(f->parentWidget(), janela.FrameSite);
                ++abertas;
            }
            QVERIFY(abertas >= 12);
            tv->setCurrentItem(nav->item(QStringLiteral("Cadastro")));
            auto *nomeEntidade = nav->secaoAtual()->findChild<QLineEdit *>(QStringLiteral("NOMEENTIDADE"));
            QVERIFY(nomeEntidade);
            // The Cadastro field shows the stored name in upper case.
            QCOMPARE(nomeEntidade->text(), nome.toUpper());
            kovan::test::salvaImagem(&janela, QStringLiteral("prestacao_aberta_cadastro"));

            // Back to the institutions: the section goes, the panel returns.
            janela.Indice->setCurrentIndex(0);
            QVERIFY(janela.findChildren<ws::TCustomKovanChildForm *>().isEmpty());
            QVERIFY(janela.painelInstituicoes());
        }
        gui::defineExecutorModal(nullptr);
    }
};

QTEST_MAIN(PrestacaoLidaTest)
#include "PrestacaoLida_test.moc"
