// "Verificar PC" through the main window on PCs read from generated packages:
// a clean PC gives the message and no window; a PC with warnings only keeps
// the window "Pendências encontradas" open with its rows in blue and the
// layout of the grid; a second check replaces the rows.
#include "gui/support/FixturaGui.h"

#include "institutions/PainelConsultas.h"
#include "packages/copia/DadosCopia.h"
#include "samples/GeradorAmostras.h"
#include "shell/TfMain.h"
#include "verification/ModeloPendencias.h"
#include "verification/TfPendencias.h"
#include "widgets/Servicos.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTabWidget>
#include <QtTest>

using namespace kovan;
using kovan::test::BancoGui;

namespace {

using Linhas = std::vector<std::vector<QVariant>>;

QString geraPacote(const QString &pasta, int instituicao, const char *semTelefone)
{
    amostras::OpcoesAmostras o;
    o.instituicoes = 1;
    o.primeira = instituicao;
    o.anos = {2016};
    o.limpa = true;
    o.semente = quint32(100 + instituicao);
    if (semTelefone)
        o.ajuste = [](const QString &t, const pacote::LayoutTabela &l, Linhas &linhas) {
            if (t == QLatin1String("DADOSCADASTRAIS"))
                linhas[0][size_t(l.indice(QStringLiteral("SEDETELEFONE")))] = QVariant();
        };
    return amostras::geraAmostras(pasta, o).value(0);
}

// Opens the PC of the institution whose listed name holds the text.
void abrePc(gui::TfMain &janela, BancoGui &b, const QString &parteNome)
{
    janela.Indice->setCurrentIndex(0);
    DataSet &q = b.modulo().dados().qInstituicoes;
    int linha = -1;
    for (int l = 0; l < q.quantidade() && linha < 0; ++l)
        if (q.valor(l, QStringLiteral("NOME")).toString().toUpper().contains(parteNome.toUpper()))
            linha = l;
    QVERIFY2(linha >= 0, qPrintable(parteNome));
    q.vaiPara(linha);
    janela.Indice->setCurrentIndex(1);
    QVERIFY(prestacaoAtual().IdPrestacaoAtual > 0);
}

}  // namespace

class TfPendenciasTest : public QObject {
    Q_OBJECT
private slots:
    void verificarPcLimpoEComAvisos()
    {
        BancoGui b;
        test::InteracaoGui ui;
        b.carregaReferenciasCompletas();
        b.consulta(1, 0, QStringLiteral("Todas"));
        gui::defineExecutorModal([](QDialog *) { return int(QDialog::Accepted); });
        {
            const QString pasta = b.home.filePath(QStringLiteral("pacotes"));
            const QStringList caminhos = {geraPacote(pasta, 0, nullptr), geraPacote(pasta, 1, "sem telefone")};
            gui::TfMain janela(b.modulo());
            janela.resize(1280, 860);
            janela.show();
            janela.seletorArquivos = [&](kovan::pacote::ModoCopia modo) { return modo == kovan::pacote::ModoCopia::LeDiversasPrestacoes ? caminhos : QStringList(); };
            ui.respostas = std::deque<bool>(20, true);
            janela.lerDiversasPCs();
            janela.consultas->ExibeInstituicoes();

            // Clean: the message, no window.
            abrePc(janela, b, QStringLiteral("Educacional"));
            QVERIFY(janela.btnVerificarPC->isVisible());
            QCOMPARE(janela.btnVerificarPC->toolTip(), QStringLiteral("Verificar prestação de contas atual"));
            ui.mensagens.clear();
            janela.btnVerificarPC->click();
            QCOMPARE(ui.mensagens, QStringList{QStringLiteral("Não há pendências nesta prestação de contas")});
            QVERIFY(janela.pendencias());
            QVERIFY(!janela.pendencias()->isVisible());
            QVERIFY(janela.isEnabled());

            // Warnings only: the window stays with blue rows and no message.
            abrePc(janela, b, QStringLiteral("Beneficente"));
            ui.mensagens.clear();
            janela.btnVerificarPC->click();
            QVERIFY(ui.mensagens.isEmpty());
            gui::TfPendencias *w = janela.pendencias();
            QVERIFY(w->isVisible());
            QCOMPARE(w->windowTitle(), QStringLiteral("Pendências encontradas"));
            QVERIFY(w->findChild<QLabel *>() && w->findChild<QLabel *>()->text() == QStringLiteral("Erros e avisos"));
            QTableView *g = w->grade();
            QCOMPARE(g->model()->rowCount(), 1);
            QCOMPARE(g->model()->index(0, 1).data().toString(), QStringLiteral("Telefone"));
            QCOMPARE(g->model()->index(0, 3).data().toString(), QStringLiteral("Aviso"));
            QCOMPARE(g->model()->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::blue));
            QCOMPARE(g->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Local do erro"));
            QCOMPARE(g->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral(" "));
            QCOMPARE(g->columnWidth(0), 172);
            QCOMPARE(g->columnWidth(3), 48);
            QCOMPARE(g->editTriggers(), QAbstractItemView::NoEditTriggers);
            QVERIFY(w->Imprimir->isVisible());  // the printout goes through the report kit
            kovan::test::salvaImagem(w, QStringLiteral("pendencias_avisos"));

            // Closing only hides; the rows of the last run stay; an "Erro" row is black.
            w->close();
            QCOMPARE(w->lista().quantidade(), 1);
            w->lista().AdicionarPendencia(QStringLiteral("Cadastro"), QStringLiteral("Nome"), QStringLiteral("x"),
                                          QStringLiteral("Erro"));
            QCOMPARE(g->model()->rowCount(), 2);
            QCOMPARE(g->model()->index(1, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::black));

            // A new check rebuilds the list from nothing.
            janela.btnVerificarPC->click();
            QCOMPARE(janela.pendencias(), w);
            QVERIFY(w->isVisible());
            QCOMPARE(g->model()->rowCount(), 1);
        }
        gui::defineExecutorModal(nullptr);
    }
};

QTEST_MAIN(TfPendenciasTest)
#include "TfPendencias_test.moc"
