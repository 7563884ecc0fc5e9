// The screens a new user sees first, with Qt's Portuguese texts installed as
// the program does: the main window after reading the sample packages, an open
// PC with its index, the print preview of the institution list, a file dialog
// and a log window. Pictures of each are saved under the build folder
// (screenshots/tela_*.png); the checks are what a look at them would catch:
// labels beside their fields, captions not cut, columns filling the grid, no
// English tool tips.
#include "gui/support/FixturaGui.h"

#include "admin/CopiaBaseDados.h"
#include "admin/TfLog.h"
#include "app/TraducaoQt.h"
#include "institutions/PainelConsultas.h"
#include "packages/copia/DadosCopia.h"
#include "shell/TfMain.h"
#include "widgets/GradeDados.h"
#include "widgets/Servicos.h"
#include "workspace/NavegacaoIndice.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QRegularExpression>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPrintPreviewDialog>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtTest>
#include <cmath>

using namespace kovan;
using kovan::test::BancoGui;

namespace {

// As the program's main does before the application object exists, on a
// desktop whose session sets no LC_ALL (the test runner sets LC_ALL=C.UTF-8,
// which a program must respect; the check here is of the usual session).
const bool g_localidade = (qunsetenv("LC_ALL"), qputenv("LANG", "C.UTF-8"), preparaLocalidade(), true);

// Texts of buttons, tool tips and labels of a window.
QStringList textosDe(QWidget *w)
{
    QStringList t;
    for (auto *b : w->findChildren<QAbstractButton *>())
        t << b->text() << b->toolTip();
    for (auto *l : w->findChildren<QLabel *>())
        t << l->text();
    t.removeAll(QString());
    return t;
}

// English words of Qt's stock texts that must not show once the translations are in.
bool temIngles(const QStringList &textos)
{
    static const QStringList ingles = {"Cancel", "Next page", "Previous page", "Fit width", "Fit page", "Zoom in",
                                       "Print", "Page setup", "Look in:", "File name:", "Save", "Open"};
    for (const QString &t : textos)
        if (ingles.contains(QString(t).remove(u'&')))
            return true;
    return false;
}

}  // namespace

class TelasTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(g_localidade);
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        QVERIFY(instalaTraducoesQt(*qApp));
    }

    void primeirasTelas()
    {
        BancoGui b;
        test::InteracaoGui ui;
        b.carregaReferenciasCompletas();
        b.consulta(1, 0, QStringLiteral("Todas"));
        b.consulta(3, 0, QStringLiteral("Prestou contas"));
        gui::defineExecutorModal([](QDialog *) { return int(QDialog::Accepted); });
        gui::TfMain janela(b.modulo());
        janela.resize(1280, 860);
        janela.show();
        QVERIFY(QTest::qWaitForWindowExposed(&janela));
        const QStringList caminhos = test::pacotesExemplo();
        janela.seletorArquivos = [&](kovan::pacote::ModoCopia modo) { return modo == kovan::pacote::ModoCopia::LeDiversasPrestacoes ? caminhos : QStringList(); };
        ui.respostas = std::deque<bool>(20, true);
        janela.lerDiversasPCs();
        // The sample correction index, as the run script restores it.
        admin::restauraCopiaBase(b.att(), QStringLiteral(KOVAN_SOURCE_DIR "/examples/base/Base de Dados 2025-01-01-00.00.dpc"),
                                 {QStringLiteral("TABELA"), QStringLiteral("CORRECAO")}, b.home.path());
        janela.consultas->ExibeInstituicoes();
        QCoreApplication::processEvents();

        test::salvaImagem(&janela, QStringLiteral("tela_janela_principal"));
        // The query tree's captions fit the tree at the window's default width.
        QTreeWidget *arvore = janela.consultas->lista();
        for (QTreeWidgetItemIterator it(arvore); *it; ++it) {
            const QRect r = arvore->visualItemRect(*it);
            if (r.isValid())
                QVERIFY2(r.left() + arvore->fontMetrics().horizontalAdvance((*it)->text(0)) <= arvore->viewport()->width(),
                         qPrintable(QStringLiteral("%1: %2 + %3 > %4")
                                        .arg((*it)->text(0))
                                        .arg(r.left())
                                        .arg(arvore->fontMetrics().horizontalAdvance((*it)->text(0)))
                                        .arg(arvore->viewport()->width())));
        }

        // The open PC: index, section and the strip with each label beside its field.
        janela.Indice->setCurrentIndex(1);
        QVERIFY(prestacaoAtual().IdPrestacaoAtual > 0);
        QCoreApplication::processEvents();
        int rotulos = 0;
        for (auto *l : janela.painelprestacoes->findChildren<QLabel *>()) {
            auto *campo = qobject_cast<QLineEdit *>(l->buddy());
            if (!campo)
                continue;
            ++rotulos;
            const QRect rl = l->geometry(), rc = campo->geometry();
            QVERIFY2(qAbs(rl.center().y() - rc.center().y()) <= 2, qPrintable(l->text()));
            QVERIFY2(rc.left() - rl.right() >= 0 && rc.left() - rl.right() <= 12, qPrintable(l->text()));
            QVERIFY2(l->contentsRect().width() >= l->fontMetrics().horizontalAdvance(l->text()), qPrintable(l->text()));
        }
        QCOMPARE(rotulos, 4);
        QVERIFY(!janela.edAssinatura->text().isEmpty());
        janela.tvIndiceKovan->setCurrentItem(janela.navegacaoIndice()->item(QStringLiteral("Cadastro")));
        QCoreApplication::processEvents();
        test::salvaImagem(&janela, QStringLiteral("tela_prestacao_indice"));

        // The endowment of the sample PC updated by the sample index: from December 2023 to the last value.
        janela.tvIndiceKovan->setCurrentItem(janela.navegacaoIndice()->item(QStringLiteral("Dotação Inicial")));
        QCoreApplication::processEvents();
        QWidget *dotacao = janela.navegacaoIndice()->secaoAtual();
        QVERIFY(dotacao);
        auto *indice = dotacao->findChild<QComboBox *>(QStringLiteral("TABELAINDICE"));
        auto *atualizado = dotacao->findChild<QLineEdit *>(QStringLiteral("VALORATUALIZADO"));
        auto *nominal = dotacao->findChild<QLineEdit *>(QStringLiteral("DOTACAOINICIAL"));
        QVERIFY(indice && atualizado && nominal);
        QCOMPARE(indice->currentText(), QStringLiteral("Índice de exemplo (fictício)"));
        const auto numero = [](QString t) { return t.remove(u'.').replace(u',', u'.').toDouble(); };
        QVERIFY(numero(nominal->text()) > 0);
        QVERIFY2(qAbs(numero(atualizado->text()) - numero(nominal->text()) * std::pow(1.005, 12)) < 1.0,  // the index values have 6 decimals
                 qPrintable(nominal->text() + QStringLiteral(" -> ") + atualizado->text()));
        test::salvaImagem(&janela, QStringLiteral("tela_dotacao"));
        janela.Indice->setCurrentIndex(0);

        // The print preview of the list: maximised, Portuguese tool tips.
        QStringList textosPrevia;
        bool maximizada = false;
        QTimer::singleShot(500, [&] {
            auto *previa = qobject_cast<QPrintPreviewDialog *>(QApplication::activeModalWidget());
            if (!previa)
                return;
            maximizada = previa->windowState() & Qt::WindowMaximized;
            previa->resize(1100, 800);
            QTest::qWait(200);
            textosPrevia = textosDe(previa);
            test::salvaImagem(previa, QStringLiteral("tela_visualizacao_impressao"));
            previa->reject();
        });
        janela.listagem();
        QVERIFY(!textosPrevia.isEmpty());
        QVERIFY(maximizada);
        QVERIFY2(!temIngles(textosPrevia), qPrintable(textosPrevia.join(u'|')));
        QVERIFY(textosPrevia.contains(QStringLiteral("Salvar como PDF")));

        // A file dialog as the program opens it.
        QFileDialog d(&janela, QStringLiteral("Salvar como PDF"), b.home.path(), QStringLiteral("Documento PDF (*.pdf)"));
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.resize(760, 480);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QVERIFY2(!temIngles(textosDe(&d)), qPrintable(textosDe(&d).join(u'|')));
        // Its list: the kind and the date of a folder in Portuguese.
        auto *modelo = d.findChild<QFileSystemModel *>();
        QVERIFY(modelo);
        const QModelIndex dados = modelo->index(QDir(b.home.path()).filePath(QStringLiteral("dados")));
        QTRY_VERIFY(dados.isValid() && !modelo->data(dados.siblingAtColumn(3)).toString().isEmpty());
        QCOMPARE(modelo->data(dados.siblingAtColumn(2)).toString(), QStringLiteral("Pasta"));
        const QString data = modelo->data(dados.siblingAtColumn(3)).toString();
        QVERIFY2(!data.contains(QRegularExpression(QStringLiteral("Jan|Feb|Apr|May|Aug|Sep|Oct|Dec"))), qPrintable(data));
        test::salvaImagem(&d, QStringLiteral("tela_dialogo_arquivo"));
        d.reject();

        // A log window: its columns fill the grid's width.
        gui::TfLog *log = gui::janelaLog(gui::JanelaLog::Copias, b.modulo().dados(), &janela);
        log->show();
        QVERIFY(QTest::qWaitForWindowExposed(log));
        QHeaderView *h = log->grade()->horizontalHeader();
        const int ultima = h->logicalIndex(h->count() - 1);
        QVERIFY(h->count() >= 4);
        QVERIFY2(h->sectionViewportPosition(ultima) + h->sectionSize(ultima) >= log->grade()->viewport()->width() - 2,
                 qPrintable(QString::number(h->sectionViewportPosition(ultima) + h->sectionSize(ultima))));
        // The date and time of each row are shown whole.
        QAbstractItemModel *m = log->grade()->model();
        QVERIFY(m->rowCount() > 0);
        for (int k = 0; k < m->columnCount(); ++k)
            if (m->headerData(k, Qt::Horizontal).toString() == QStringLiteral("Data/Hora"))
                QVERIFY(log->grade()->columnWidth(k)
                        >= log->grade()->fontMetrics().horizontalAdvance(m->index(0, k).data().toString()) + 8);
        test::salvaImagem(log, QStringLiteral("tela_log_copias"));
        log->close();
        gui::defineExecutorModal(nullptr);
    }
};

QTEST_MAIN(TelasTest)
#include "Telas_test.moc"
