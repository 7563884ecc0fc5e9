// Section A.1 on a real database with real widgets: the list with its columns
// and look, marking, the hide option, the calculations of the menu "Cálculos"
// and their questions, the chart, the area's institutions window and the
// export of the descriptions.
#include "finance/ExportaDescricoes.h"
#include "finance/GraficoIndicador.h"
#include "finance/TfMedia.h"
#include "gui/support/AmbienteTeste.h"
#include "output/KitRelatorio.h"
#include "support/InteracaoGravada.h"
#include "widgets/GradeDados.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/secoes/TscfIndicadoresFinanceiros.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTextEdit>

using namespace kovan;
using namespace kovan::ws;

namespace {

// The text of content.xml of an OpenDocument file (a zip archive).
QString textoOdt(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("python3"),
            {QStringLiteral("-c"),
             QStringLiteral("import sys,zipfile;sys.stdout.write(zipfile.ZipFile(sys.argv[1]).read('content.xml').decode())"),
             arquivo});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Each slot gets a fresh environment and section from init, and cleanup destroys them, so no slot
// sees marks, calculated values or descriptions written by another.
class IndicadoresFinanceirosTest : public QObject {
    Q_OBJECT
private:
    // Holds the database, the data module, the open PC and the recorders of opened files and modal
    // dialogs that the slots read after acting on the section.
    std::unique_ptr<test::AmbienteTeste> amb;
    // Created through the section registry by its class name and released in cleanup before the
    // environment.
    std::unique_ptr<TscfIndicadoresFinanceiros> f;

    // The indicator list behind the section's grid; every positioning and field read in the slots
    // goes through it.
    DataSet &lista() { return amb->dados->qIndicadores; }
    // Reads what a calculation wrote to ContasDemonstrativos for an account and PC, not the list's
    // copy; the result is null when there is no such row, which is how the chapter "1." is shown
    // to get no value.
    QVariant valor(const QString &conta, int pc)
    {
        return amb->att().scalar(QStringLiteral("SELECT Valor FROM ContasDemonstrativos WHERE IdConta = :c AND IdPrestacao = :p"),
                                 {{QStringLiteral("c"), conta}, {QStringLiteral("p"), pc}});
    }
    // Positions the list on the row whose IDCONTA equals the code; a failed QVERIFY here returns
    // only from this helper, so the calling slot keeps running after the failure is recorded.
    void vaiPara(const char *codigo) { QVERIFY(lista().localiza(QStringLiteral("IDCONTA"), QString::fromLatin1(codigo))); }

private Q_SLOTS:
    // The descriptions are changed before the section opens so the list loads them: 1.1.1 gets
    // plain text and 1.1.2 only rich text, covering both sources of the Descricao box.
    void init()
    {
        amb = std::make_unique<test::AmbienteTeste>();
        amb->att().execute(QStringLiteral("UPDATE PlanoIndicadores SET Descricao = 'Mede o ativo sobre o passivo.' "
                                          "WHERE IdConta = '1.1.1'"));
        amb->att().execute(QStringLiteral("UPDATE PlanoIndicadores SET DescricaoRtf = '<p>Outro <b>indicador</b></p>' "
                                          "WHERE IdConta = '1.1.2'"));
        amb->abre(amb->pc.pc2010);
        // The registry returns a base-class pointer, and the cast relies on the name matching this
        // class; QVERIFY(f) catches a name the registry does not know.
        f.reset(static_cast<TscfIndicadoresFinanceiros *>(criaSecao(QStringLiteral("TscfIndicadoresFinanceiros"), nullptr)));
        QVERIFY(f);
        f->AbrirSecao(amb->pc.pc2010);
    }
    void cleanup()
    {
        // The section is released before the environment that holds the database it was opened on.
        f.reset();
        amb.reset();
    }

    void abreComColunasEAreaEGrafico()
    {
        QCOMPARE(f->lbArea->text(), QStringLiteral("Área: ASSISTENCIA SOCIAL"));
        QStringList titulos;
        for (int c = 0; c < f->rxDBGrid1->model()->columnCount(); ++c)
            titulos << f->rxDBGrid1->model()->headerData(c, Qt::Horizontal).toString();
        QCOMPARE(titulos, (QStringList{" ", "Indicador", "Valor", "Média", "no. inf.", "1º Decil", "1º Quartil",
                                       "Mediana", "3º Quartil", "9º Decil"}));
        // Three rows: the chapter "1." and the indicators 1.1.1 and 1.1.2 used below.
        QCOMPARE(f->rxDBGrid1->model()->rowCount(), 3);
        // isVisible stays false for widgets whose window was never shown, so the chart checks that
        // follow need the section on screen.
        f->show();
        vaiPara("1.");
        QVERIFY(!f->grafico->isVisible());  // a chapter: nothing to chart
        vaiPara("1.1.1");
        QVERIFY(f->grafico->isVisible());  // the area's median is 1.25
        // Six values, the first being the open PC's own value (see calculosDoMenu); before any
        // calculation only the area median, 1.25, in fourth place, is non-zero.
        QCOMPARE(f->grafico->valores(), (QList<double>{0, 0, 0, 1.25, 0, 0}));
        QCOMPARE(f->Descricao->toPlainText(), QStringLiteral("Mede o ativo sobre o passivo."));
        QVERIFY(f->Descricao->isReadOnly());
        vaiPara("1.1.2");
        // DescricaoRtf is HTML, so the plain text keeps only "Outro indicador" without the markup.
        QCOMPARE(f->Descricao->toPlainText(), QStringLiteral("Outro indicador"));

        // The grid's look: the chapter navy with bold white text.
        const QModelIndex capitulo = f->rxDBGrid1->model()->index(0, 1);
        QCOMPARE(capitulo.data(Qt::BackgroundRole).value<QColor>(), QColor(0, 0, 128));
        QCOMPARE(capitulo.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::white));
        QVERIFY(capitulo.data(Qt::FontRole).value<QFont>().bold());
        // An indicator row gets no background role at all rather than an explicit white.
        QVERIFY(!f->rxDBGrid1->model()->index(1, 1).data(Qt::BackgroundRole).isValid());
    }

    void impressaoDaListaEDasInstituicoes()
    {
        test::InteracaoGravada ui;
        // The PC is calculated first so the printed list has values; "2,00" is 1.1.1's 2.0 in the
        // Brazilian decimal format.
        f->acIndicadores->trigger();
        const DocumentoRelatorio doc = f->documentoDaLista();
        QCOMPARE(doc.orientacao, OrientacaoPagina::Paisagem);
        QCOMPARE(doc.cabecalho.subtitulos.mid(0, 3),
                 (QStringList{"FUNDACAO TESTE DE MINAS", "Área: ASSISTENCIA SOCIAL", "Exercício: 2010"}));
        QVERIFY(doc.corpoHtml.contains(QStringLiteral("Liquidez Geral")));
        QVERIFY(doc.corpoHtml.contains(QStringLiteral("2,00")));
        const QString pdf = amb->home.file(QStringLiteral("indicadores.pdf"));
        int paginas = 0;
        // gravaPdfRelatorio reports the page count through the last argument; the three rows fit
        // one landscape page.
        QVERIFY(gui::gravaPdfRelatorio(doc, pdf, nullptr, &paginas));
        QCOMPARE(paginas, 1);

        // Built directly rather than through the menu: the account, its name, the year, the area
        // code and the area name select the institutions listed.
        gui::TfMedia m(amb->att(), QStringLiteral("1.1.1"), QStringLiteral("Liquidez Geral"), 2010, QStringLiteral("01."),
                       QStringLiteral("ASSISTENCIA SOCIAL"));
        m.abreLista();
        // Only one institution of the area has a value for 1.1.1 after the calculation.
        QCOMPARE(m.qMedia.quantidade(), 1);
        const DocumentoRelatorio lista = m.documento();
        QCOMPARE(lista.cabecalho.titulo, QStringLiteral("Liquidez Geral"));
        QVERIFY(lista.corpoHtml.contains(QStringLiteral("FUNDACAO TESTE")));
        QVERIFY(gui::gravaPdfRelatorio(lista, amb->home.file(QStringLiteral("media.pdf"))));
    }

    // The code's length after trimming picks the level: "1." and " 2. " are chapters, "2.1" a
    // group and "2.1.1" an indicator; a zero takes the row's background as text colour (navy on a
    // chapter, white on an indicator), a negative turns red, and a null value keeps the default
    // colours even on a numeric column.
    void aparenciaPorComprimentoDoCodigo()
    {
        struct Caso {
            const char *codigo;
            QVariant valor;
            bool numerica;
            QColor fundo, texto;
            bool negrito;
        } casos[] = {
            {"1.", QVariant(), false, QColor(0, 0, 128), QColor(Qt::white), true},
            {" 2. ", 0.0, true, QColor(0, 0, 128), QColor(0, 0, 128), true},  // zero in the background colour
            {"2.1", QVariant(), false, QColor(218, 218, 218), QColor(), true},
            {"2.1", -3.0, true, QColor(218, 218, 218), QColor(Qt::red), true},
            {"2.1.1", 5.0, true, QColor(), QColor(), false},
            {"2.1.1", 0.0, true, QColor(), QColor(Qt::white), false},
            {"2.1.1", -0.5, true, QColor(), QColor(Qt::red), false},
            {"2.1.1", QVariant(), true, QColor(), QColor(), false},
        };
        for (const Caso &c : casos) {
            // A free function, so the looks are checked without a grid or database.
            const AparenciaIndicador a = aparenciaIndicador(QString::fromLatin1(c.codigo), c.valor, c.numerica);
            QCOMPARE(a.fundo, c.fundo);
            QCOMPARE(a.texto, c.texto);
            QCOMPARE(a.negrito, c.negrito);
        }
    }

    // The double click writes the mark to PlanoIndicadores.Multiplicador: 1.1.2 ends at 1 with "*"
    // in MARCADO, while 1.1.1 ends at 0 after the same click, so the stored value depends on the
    // row's state before it.
    void duploCliqueMarcaEGuardaEOpcaoSomenteMarcados()
    {
        auto multiplicador = [&](const char *codigo) {
            return amb->att().scalar(QStringLiteral("SELECT Multiplicador FROM PlanoIndicadores WHERE IdConta = :c"),
                                     {{QStringLiteral("c"), QString::fromLatin1(codigo)}}).toInt();
        };
        vaiPara("1.1.2");
        f->rxDBGrid1DblClick();
        QCOMPARE(multiplicador("1.1.2"), 1);
        QCOMPARE(lista().valor(QStringLiteral("MARCADO")).toString(), QStringLiteral("*"));
        vaiPara("1.1.1");
        f->rxDBGrid1DblClick();
        QCOMPARE(multiplicador("1.1.1"), 0);

        // The first click keeps only the marked row, 1.1.2; the second brings the three rows back.
        f->cbMarcados->click();
        QCOMPARE(lista().quantidade(), 1);
        QCOMPARE(lista().valor(0, QStringLiteral("IDCONTA")).toString(), QStringLiteral("1.1.2"));
        f->cbMarcados->click();
        QCOMPARE(lista().quantidade(), 3);
    }

    void calculosDoMenu()
    {
        test::InteracaoGravada ui;
        // The open PC only.
        f->acIndicadores->trigger();
        QCOMPARE(valor(QStringLiteral("1.1.1"), amb->pc.pc2010).toDouble(), 2.0);
        QVERIFY(valor(QStringLiteral("1."), amb->pc.pc2010).isNull());
        vaiPara("1.1.1");
        QCOMPARE(lista().valor(QStringLiteral("VALOR")).toDouble(), 2.0);
        QCOMPARE(f->grafico->valores().first(), 2.0);

        // The area: refused, then accepted.
        ui.respostas = {false};
        f->acIndicadoresArea->trigger();
        QCOMPARE(ui.perguntas.last(), QStringLiteral("Deseja Calcular os Indicadores para TODA a Área? "));
        // The area result is stored under the area code before the account and the negated year as
        // PC; the 1.5 there stays while the question is refused.
        QCOMPARE(valor(QStringLiteral("A01.1.1.1"), -2010).toDouble(), 1.5);  // untouched
        ui.respostas = {true};
        f->acIndicadoresArea->trigger();
        // After the area run the label reads without the colon.
        QCOMPARE(f->lbArea->text(), QStringLiteral("Área ASSISTENCIA SOCIAL"));
        QCOMPARE(valor(QStringLiteral("A01.1.1.1"), -2010).toDouble(), 2.0);
        vaiPara("1.1.1");
        QCOMPARE(lista().valor(QStringLiteral("VALORAREA")).toDouble(), 2.0);
        // One institution of the area has informed 1.1.1.
        QCOMPARE(lista().valor(QStringLiteral("INFORMACOESAREA")).toInt(), 1);

        ui.respostas = {true};
        f->acEstatisticas->trigger();
        QCOMPARE(ui.perguntas.last(), QStringLiteral("Deseja calcular as estatísticas para esta área?"));
        vaiPara("1.1.1");
        QCOMPARE(lista().valor(QStringLiteral("MEDIANA")).toDouble(), 2.0);
        // With a single value in the area, the median and the ninth decile both equal it, 2.0.
        QCOMPARE(lista().valor(QStringLiteral("DECIL9")).toDouble(), 2.0);
        QVERIFY(ui.mensagens.isEmpty());
    }

    void instituicoesDaArea()
    {
        test::InteracaoGravada ui;
        f->acIndicadores->trigger();
        int linhas = -1;
        QString rotulo;
        // Runs instead of each modal dialog: it reads the TfMedia window while it is open and
        // returns Accepted without showing it, while modais records the class names of the dialogs
        // shown.
        amb->aoModal = [&](QDialog *d) {
            auto *m = qobject_cast<gui::TfMedia *>(d);
            if (m) {
                linhas = m->qMedia.quantidade();
                rotulo = m->lbIndicador->text();
            }
            return int(QDialog::Accepted);
        };
        vaiPara("1.1.1");
        f->acInstituicoes->trigger();
        // Exactly one modal dialog, the institutions window.
        QCOMPARE(amb->modais, QStringList{QStringLiteral("TfMedia")});
        QCOMPARE(linhas, 1);
        QCOMPARE(rotulo, QStringLiteral("Instituições que apresentam valor não nulo para o Indicador: Liquidez Geral"));
    }

    void exportaDescricoesDaLinhaAtualEmDiante()
    {
        test::InteracaoGravada ui;
        vaiPara("1.1.1");
        // Export starts at the current row, so 1.1.1's text must come before 1.1.2's; abertos
        // records the files the section asked the desktop to open, instead of opening them.
        f->acExportarWord->trigger();
        QCOMPARE(amb->abertos.size(), 1);
        const QString arquivo = amb->abertos.first().toLocalFile();
        QVERIFY(arquivo.endsWith(QLatin1String(".odt")));
        const QString xml = textoOdt(arquivo);
        QVERIFY2(xml.contains(QStringLiteral("Mede o ativo sobre o passivo.")), qPrintable(xml.left(400)));
        QVERIFY(xml.indexOf(QStringLiteral("Mede o ativo")) < xml.indexOf(QStringLiteral("Outro indicador")));
        QVERIFY(ui.mensagens.isEmpty());
        // Removes the exported file so it does not stay on disk.
        QFile::remove(arquivo);

        // The desktop has no program for the file.
        amb->abertos.clear();
        // An opener that always fails, so the section shows its message instead of opening the
        // file.
        gui::defineAbridorExterno([](const QUrl &) { return false; });
        vaiPara("1.1.2");
        f->acExportarWord->trigger();
        QCOMPARE(ui.mensagens, QStringList{QStringLiteral("Não foi possível executar o Microsoft Word.")});

        // A file that cannot be written.
        QVERIFY(!gui::escreveDescricoes({QStringLiteral("x")}, QStringLiteral("/nao/existe/pasta/arquivo.odt")));
    }
};

// The moc include is needed because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(IndicadoresFinanceirosTest)
#include "IndicadoresFinanceiros_test.moc"
