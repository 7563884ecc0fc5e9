// The package commands of the main window on a real database: "Ler diversas
// PC's" reads the sample packages and lists their institutions, "Prestação
// marcada" writes the current PC as a package, and a cancelled file choice
// does nothing.
#include "gui/support/FixturaGui.h"
#include "support/CaminhosTeste.h"

#include "institutions/PainelConsultas.h"
#include "packages/copia/DadosCopia.h"
#include "shell/TfMain.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <QtTest>

using namespace kovan;
using namespace kovan::gui;
using kovan::test::BancoGui;

class PacotesTest : public QObject {
    Q_OBJECT
private slots:
    void leEGravaPacotes()
    {
        BancoGui b;
        test::InteracaoGui ui;
        b.carregaReferenciasCompletas();
        b.consulta(1, 0, QStringLiteral("Todas"));
        TfMain janela(b.modulo());
        janela.show();
        janela.consultas->ExibeInstituicoes();
        QVERIFY(!janela.Indice->isTabEnabled(1));

        // A cancelled choice: nothing happens, nothing is said.
        janela.seletorArquivos = [](kovan::pacote::ModoCopia) { return QStringList(); };
        janela.lerDiversasPCs();
        QVERIFY(ui.mensagens.isEmpty());

        const QStringList caminhos = test::pacotesExemplo();
        QVERIFY(!caminhos.isEmpty());
        janela.seletorArquivos = [&](kovan::pacote::ModoCopia modo) {
            return modo == kovan::pacote::ModoCopia::LeDiversasPrestacoes ? caminhos : QStringList();
        };
        ui.respostas = std::deque<bool>(20, true);
        janela.lerDiversasPCs();
        // Each package is either read into a PC of its own or named in a message.
        const int pcs = b.att().scalar(QStringLiteral("select count(*) from PRESTACOES")).toInt();
        QVERIFY(pcs >= 2);
        const QString mensagens = ui.mensagens.join(QLatin1Char('\n'));
        int nomeados = 0;
        for (const QString &c : caminhos)
            nomeados += mensagens.contains(QFileInfo(c).fileName()) ? 1 : 0;
        QCOMPARE(pcs + nomeados, int(caminhos.size()));
        // The reading ends with its summary, as the command line prints it.
        QVERIFY2(ui.mensagens.last().startsWith(QStringLiteral("%1 arquivo(s): ").arg(caminhos.size())),
                 qPrintable(ui.mensagens.last()));
        QVERIFY(b.modulo().dados().auditoria.ativa);
        janela.consultas->ExibeInstituicoes();
        QVERIFY(b.modulo().dados().qInstituicoes.quantidade() >= 2);
        QVERIFY(janela.Indice->isTabEnabled(1));
        QCOMPARE(configuracoes().UltimoDir, QDir(QStringLiteral(KOVAN_SOURCE_DIR "/examples")).absolutePath());

        // Writing the marked PC into a folder.
        const QString destino = b.home.filePath(QStringLiteral("saida"));
        QDir().mkpath(destino);
        janela.seletorPasta = [&] { return destino; };
        ui.mensagens.clear();
        janela.gravarPrestacaoMarcada();
        const QStringList gravados = QDir(destino).entryList({QStringLiteral("mpp*.dpc")}, QDir::Files);
        QCOMPARE(gravados.size(), 1);
        QCOMPARE(ui.mensagens, QStringList{QStringLiteral("1 prestação(ões): 1 gravada(s).")});
        kovan::test::salvaImagem(&janela, QStringLiteral("janela_com_pacotes"));
    }
};

QTEST_MAIN(PacotesTest)
#include "Pacotes_test.moc"
