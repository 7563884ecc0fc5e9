// The export window: the default name, the extension swap, the question
// before replacing a file, and what happens after the export (the saved
// spreadsheet is opened; nothing is opened after a failure).
#include "output/TfExcel.h"

#include "app/Configuracao.h"
#include "data/dataset/DataSet.h"
#include "support/InteracaoGravada.h"
#include "support/PlanilhaLida.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kovan;
using namespace kovan::gui;

namespace {

// Two-row input for the export: the field must be defined before abre, and each row goes through
// acrescenta, setValor and grava in that order.
struct Lista {
    DataSet ds{QStringLiteral("lista")};
    Lista()
    {
        Campo nome;
        nome.nome = QStringLiteral("NOME");
        nome.titulo = QStringLiteral("Nome");
        nome.tipo = TipoCampo::Texto;
        ds.defineCampo(nome);
        ds.abre();
        // Alfa is written first and Beta second; abreSomenteOQueFoiGravado expects Beta in cell A3
        // of the saved sheet.
        for (const char *n : {"Alfa", "Beta"}) {
            ds.acrescenta();
            ds.setValor(QStringLiteral("NOME"), QString::fromLatin1(n));
            ds.grava();
        }
    }
};

}  // namespace

// The temporary directory belongs to the test object, so every slot writes into the same folder
// until the run ends.
class TfExcelTest : public QObject {
    Q_OBJECT
    QTemporaryDir home;

private slots:
    // Runs before every slot: both paths point at the temporary folder, so the window's default
    // folder (Drive) is that folder, as the first slot checks.
    void init()
    {
        reiniciaConfiguracoes();
        configuracoes().DatabasePath = home.path();
        configuracoes().UltimoDir = home.path();
    }

    void nomePadraoETrocaDeTipo()
    {
        TfExcel j;
        // Expected: the slash is dropped, the current date in dd-MM-yyyy form is added in
        // parentheses, and .xls becomes .xlsx because Excel is the kind checked by default.
        j.prepara(QStringLiteral("Fundação X/Y.xls"));
        const QString data = QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy"));
        QCOMPARE(j.NomeArquivo->text(), QStringLiteral("Fundação XY (%1).xlsx").arg(data));
        // fromNativeSeparators lets the comparison pass where the field shows backslashes.
        QCOMPARE(QDir::fromNativeSeparators(j.Drive->text()), home.path());
        QVERIFY(j.rbExcel->isChecked());
        QVERIFY(j.cbExibir->isChecked());
        // click(), not setChecked(), so the window reacts as it would to the user and swaps the
        // extension to .csv.
        j.rbCsv->click();
        QCOMPARE(j.NomeArquivo->text(), QStringLiteral("Fundação XY (%1).csv").arg(data));
        // What the user typed is what is written, with the extension of the kind chosen.
        j.NomeArquivo->setText(QStringLiteral("minha lista"));
        QCOMPARE(j.arquivoEscolhido(), QDir(home.path()).filePath(QStringLiteral("minha lista.csv")));
        j.rbExcel->click();
        QCOMPARE(j.arquivoEscolhido(), QDir(home.path()).filePath(QStringLiteral("minha lista.xlsx")));
        // An empty name falls back to Pasta1 with the extension of the kind chosen, here .xlsx.
        j.NomeArquivo->clear();
        QCOMPARE(j.arquivoEscolhido(), QDir(home.path()).filePath(QStringLiteral("Pasta1.xlsx")));
    }

    void perguntaAntesDeSubstituir()
    {
        test::InteracaoGravada ui;
        TfExcel j;
        j.prepara(QStringLiteral("Lista"));
        j.rbCsv->click();
        // An empty file at exactly the path the window will write makes the replace question
        // appear on the next export.
        QFile f(j.arquivoEscolhido());
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        j.show();
        QTest::mouseClick(j.btExportar, Qt::LeftButton);
        QCOMPARE(ui.perguntas.size(), 1);
        QVERIFY(ui.perguntas[0].contains(QStringLiteral("já existe")));
        QVERIFY2(j.isVisible(), "answering no keeps the window open");
        // With a yes queued, the second click gets past the question and the dialog is accepted.
        ui.respostas.push_back(true);
        QTest::mouseClick(j.btExportar, Qt::LeftButton);
        QCOMPARE(j.result(), int(QDialog::Accepted));

        // A folder that does not exist gives a message, not a question; the window is shown again
        // because the accepted dialog was hidden.
        j.Drive->setText(home.filePath(QStringLiteral("nao-existe")));
        j.show();
        QTest::mouseClick(j.btExportar, Qt::LeftButton);
        QVERIFY(ui.mensagens.last().contains(QStringLiteral("não existe")));
        QVERIFY(j.isVisible());
    }

    void abreSomenteOQueFoiGravado()
    {
        test::InteracaoGravada ui;
        Lista l;
        TfExcel j;
        QStringList abertos;
        // Records each path it is asked to open instead of starting a desktop program; returning
        // true stands for a successful open.
        j.abreArquivo = [&abertos](const QString &a) {
            abertos << a;
            return true;
        };
        j.prepara(QStringLiteral("Lista"));
        // gravado() reports whether the file was written; only then should abreArquivo be called,
        // with the chosen path.
        QVERIFY(j.executa(l.ds).gravado());
        QCOMPARE(abertos, QStringList{j.arquivoEscolhido()});
        QCOMPARE(test::lePlanilha(j.arquivoEscolhido())["A3"].texto, QStringLiteral("Beta"));
        QVERIFY(ui.mensagens.isEmpty());

        // A failure is said once and nothing is opened.
        abertos.clear();
        // A missing folder makes executa fail, so abreArquivo must not be called and exactly one
        // message is recorded.
        j.Drive->setText(home.filePath(QStringLiteral("nao-existe")));
        QVERIFY(!j.executa(l.ds).gravado());
        QVERIFY(abertos.isEmpty());
        QCOMPARE(ui.mensagens.size(), 1);

        // The desktop could not open it: the file name is given to open by hand.
        j.Drive->setText(home.path());
        // Returning false makes the open fail after a successful write; the message carries the
        // file name, which starts "Lista (" because the date follows the prepared name.
        j.abreArquivo = [](const QString &) { return false; };
        QVERIFY(j.executa(l.ds).gravado());
        QVERIFY(ui.mensagens.last().startsWith(QStringLiteral("Não foi possível executar o Microsoft Excel.")));
        QVERIFY(ui.mensagens.last().contains(QStringLiteral("Lista (")));
    }
};

QTEST_MAIN(TfExcelTest)
#include "TfExcel_test.moc"
