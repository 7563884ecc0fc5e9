// "Comparar  Retificadora" through the main window on a generated PC of 2017
// and its amendment: the button shows only for the amendment; cancelling the
// version chooser stops silently with nothing run; choosing the original
// fills "Pendências encontradas" with the differences; the original itself
// has nothing older to be compared with, and says so without the window.
#include "gui/support/FixturaGui.h"

#include "institutions/PainelConsultas.h"
#include "packages/copia/DadosCopia.h"
#include "samples/GeradorAmostras.h"
#include "shell/TfMain.h"
#include "verification/TfEscolheRetificadora.h"
#include "verification/TfPendencias.h"
#include "widgets/Servicos.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTabWidget>
#include <QtTest>

using namespace kovan;
using kovan::test::BancoGui;

namespace {

// Opens the version (ORDEM) of the PC of the institution whose listed name holds the text.
void abreVersao(gui::TfMain &janela, BancoGui &b, const QString &parteNome, int ordem)
{
    janela.Indice->setCurrentIndex(0);
    DataSet &q = b.modulo().dados().qInstituicoes;
    int linha = -1;
    for (int l = 0; l < q.quantidade() && linha < 0; ++l)
        if (q.valor(l, QStringLiteral("NOME")).toString().toUpper().contains(parteNome.toUpper()))
            linha = l;
    QVERIFY2(linha >= 0, qPrintable(parteNome));
    q.vaiPara(linha);
    DataSet &pcs = b.modulo().dados().qPrestacoes;
    if (!pcs.ativo() || pcs.parametro(QStringLiteral("idInstituicao")) != q.valor(QStringLiteral("IDINSTITUICAO")))
        b.modulo().dados().abrePrestacoes();
    int pc = -1;
    for (int l = 0; l < pcs.quantidade() && pc < 0; ++l)
        if (pcs.valor(l, QStringLiteral("ORDEM")).toInt() == ordem)
            pc = l;
    QVERIFY2(pc >= 0, "versão");
    pcs.vaiPara(pc);
    janela.Indice->setCurrentIndex(1);
    QVERIFY(prestacaoAtual().IdPrestacaoAtual > 0);
}

}  // namespace

class CompararRetificadoraTest : public QObject {
    Q_OBJECT
private slots:
    // The chooser alone: the version on the current row when OK is pressed,
    // nothing when cancelled; the list is emptied after every choice.
    void escolheVersao()
    {
        gui::TfEscolheRetificadora janela;
        QCOMPARE(janela.windowTitle(), QStringLiteral("Comparar com a Prestação:"));
        QVERIFY(!(janela.windowFlags() & Qt::WindowCloseButtonHint));
        const std::vector<verificacao::VersaoComparavel> versoes = {{41, 2010}, {17, 2010}};
        struct Caso {
            int linha;
            int resultado;
            std::optional<int> esperado;
        };
        const Caso casos[] = {{-1, QDialog::Accepted, 41}, {1, QDialog::Accepted, 17}, {1, QDialog::Rejected, std::nullopt}};
        for (const Caso &c : casos) {
            gui::defineExecutorModal([&](QDialog *d) {
                auto *e = static_cast<gui::TfEscolheRetificadora *>(d);
                if (e->Tab->rowCount() != 2 || e->Tab->item(1, 1)->text() != QStringLiteral("2010"))
                    return int(QDialog::Rejected);
                if (c.linha >= 0)
                    e->Tab->setCurrentCell(c.linha, 0);
                return c.resultado;
            });
            QCOMPARE(janela.escolhe(versoes), c.esperado);
            QCOMPARE(janela.Tab->rowCount(), 0);
        }
        // A double click on a row chooses it.
        janela.preenche(versoes);
        QSignalSpy aceito(&janela, &QDialog::accepted);
        emit janela.Tab->cellDoubleClicked(1, 0);
        QCOMPARE(aceito.count(), 1);
        gui::defineExecutorModal(nullptr);
    }

    void compararRetificadora()
    {
        BancoGui b;
        test::InteracaoGui ui;
        b.carregaReferenciasCompletas();
        b.consulta(1, 0, QStringLiteral("Todas"));
        // The chooser: what it offered, then OK or cancel.
        bool aceita = false;
        QStringList oferecidas;
        QString titulo;
        int escolhas = 0;
        gui::defineExecutorModal([&](QDialog *d) {
            auto *escolhe = qobject_cast<gui::TfEscolheRetificadora *>(d);
            if (!escolhe)
                return int(QDialog::Accepted);
            ++escolhas;
            titulo = escolhe->windowTitle();
            oferecidas.clear();
            for (int r = 0; r < escolhe->Tab->rowCount(); ++r)
                oferecidas << escolhe->Tab->item(r, 0)->text() + QLatin1Char('/') + escolhe->Tab->item(r, 1)->text();
            return int(aceita ? QDialog::Accepted : QDialog::Rejected);
        });
        {
            amostras::OpcoesAmostras o;
            o.instituicoes = 1;
            o.anos = {2017};
            o.retificadora = true;
            o.retificadoraFiel = true;
            o.semente = 77;
            const QStringList caminhos = amostras::geraAmostras(b.home.filePath(QStringLiteral("pacotes")), o);
            gui::TfMain janela(b.modulo());
            janela.resize(1280, 860);
            janela.show();
            janela.seletorArquivos = [&](kovan::pacote::ModoCopia modo) { return modo == kovan::pacote::ModoCopia::LeDiversasPrestacoes ? caminhos : QStringList(); };
            ui.respostas = std::deque<bool>(20, true);
            janela.lerDiversasPCs();
            janela.consultas->ExibeInstituicoes();

            // The original: no button; asked anyway, the message and no window.
            abreVersao(janela, b, QStringLiteral("Educacional"), 1);
            const QString idOriginal = janela.edIdPrestacao->text();
            QVERIFY(!janela.btVerificaRetificadora->isVisible());
            ui.mensagens.clear();
            janela.compararRetificadora();
            QCOMPARE(ui.mensagens, QStringList{QStringLiteral("Não existem outras prestações de contas para serem comparadas!")});
            QCOMPARE(escolhas, 0);
            QVERIFY(!janela.pendencias() || !janela.pendencias()->isVisible());

            // The amendment shows the button.
            abreVersao(janela, b, QStringLiteral("Educacional"), 2);
            QVERIFY(janela.btVerificaRetificadora->isVisible());
            QCOMPARE(janela.btVerificaRetificadora->text(), QStringLiteral("Comparar  Retificadora"));
            QCOMPARE(janela.btVerificaRetificadora->toolTip(), QStringLiteral("Comparar a Retificadora com a Prestação Original"));

            // Cancelling the chooser: nothing runs, nothing is said, no window.
            ui.mensagens.clear();
            janela.btVerificaRetificadora->click();
            QCOMPARE(escolhas, 1);
            QCOMPARE(titulo, QStringLiteral("Comparar com a Prestação:"));
            QCOMPARE(oferecidas, QStringList{idOriginal + QStringLiteral("/2017")});
            QVERIFY(ui.mensagens.isEmpty());
            QVERIFY(janela.pendencias());
            QVERIFY(!janela.pendencias()->isVisible());
            QVERIFY(janela.pendencias()->lista().vazia());
            QVERIFY(janela.isEnabled());

            // OK: the differences in the window, warnings only, no message.
            aceita = true;
            janela.btVerificaRetificadora->click();
            QCOMPARE(escolhas, 2);
            QVERIFY(ui.mensagens.isEmpty());
            gui::TfPendencias *w = janela.pendencias();
            QVERIFY(w->isVisible());
            QCOMPARE(w->windowTitle(), QStringLiteral("Pendências encontradas"));
            QAbstractItemModel *m = w->grade()->model();
            QStringList linhas;
            for (int r = 0; r < m->rowCount(); ++r)
                linhas << m->index(r, 0).data().toString() + QLatin1Char('|') + m->index(r, 1).data().toString() +
                              QLatin1Char('|') + m->index(r, 2).data().toString();
            QVERIFY2(linhas.contains(QStringLiteral("DADOSCADASTRAIS|SEDENUMERO|1.020")), qPrintable(linhas.join(QLatin1Char('\n'))));
            QVERIFY(linhas.contains(QStringLiteral("Demonstrativos Financeiros|03.02.02.-Juros e Descontos Obtidos|0,00=>12.500,00")));
            QVERIFY(!w->lista().temErro());
            QCOMPARE(w->grade()->currentIndex().row(), 0);
            kovan::test::salvaImagem(w, QStringLiteral("comparar_retificadora"));

            kovan::test::salvaImagem(&janela, QStringLiteral("comparar_retificadora_janela"));

            // The check of the same PC afterwards runs in its own mode: no comparison row stays.
            janela.btnVerificarPC->click();
            QCOMPARE(w->modo, 0);
            for (const auto &p : w->lista().linhas())
                QVERIFY(p.Tipo != QLatin1String("Demonstrativos Financeiros") || !p.Mensagem.contains(QStringLiteral("=>")));
        }
        gui::defineExecutorModal(nullptr);
    }
};

QTEST_MAIN(CompararRetificadoraTest)
#include "CompararRetificadora_test.moc"
