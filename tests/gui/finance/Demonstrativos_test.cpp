// The statement sections on sample PCs of three consecutive years of one
// institution, written by the sample generator and read by kovan-cli into a
// fresh home: each of the 16 forms opens (screenshots saved for a look), the
// captions carry the years, kovan-cli demonstrativo prints what the grid
// shows cell for cell, the composition panel of an oversized generic account,
// the calculator on a double click, and the volunteering and DIRF questions.
#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "data/DadosPlanos.h"
#include "data/Database.h"
#include "data/dataset/FormatoCampo.h"
#include "finance/Demonstrativo.h"
#include "finance/RelatorioDemonstrativo.h"
#include "output/KitRelatorio.h"
#include "output/TfExcel.h"
#include "support/InteracaoGravada.h"
#include "support/ProgramaCli.h"
#include "support/TestDatabase.h"
#include "widgets/GradeDados.h"
#include "workspace/DadosTabelas.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/TfCalcula.h"
#include "workspace/secoes/TCustomDemonstrativos.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QRadioButton>
#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

using namespace kovan;
using namespace kovan::financas;

namespace {

// Returns the absolute path of a PNG file named nome under a screenshots folder in the current
// working folder, creating the folder if needed on every call.
QString pasta(const QString &nome)
{
    QDir().mkpath(QStringLiteral("screenshots"));
    return QDir(QStringLiteral("screenshots")).absoluteFilePath(nome + QStringLiteral(".png"));
}

}  // namespace

// The fixture is built once in initTestCase and shared by every test; each test opens its own
// section windows through abre.
class DemonstrativosTest : public QObject {
    Q_OBJECT
private:
    // Owns the temporary folder that holds the home, the sample packages and the exports.
    std::unique_ptr<test::TempDir> tmp;
    QString home;
    // The single attachment the data modules use once the command-line runs have finished.
    std::unique_ptr<db::Attachment> att;
    std::unique_ptr<DadosPlanos> planos;
    std::unique_ptr<DadosTabelas> dados;
    // Records messages for the whole run instead of showing them.
    std::unique_ptr<test::InteracaoGravada> ui;
    // Ids of the 2023 and 2021 PCs, read from the database after the samples are loaded.
    int pc2023 = 0, pc2021 = 0;
    QHash<QString, QString> csv;  // section code -> kovan-cli output for the 2023 PC

    // Creates a section by class name and opens it on the 2023 PC; a class that is not a
    // TCustomDemonstrativos gives a null pointer, returned as is, and the caller owns the window.
    // processEvents lets the events queued by showing and opening run before the checks read the
    // window.
    std::unique_ptr<ws::TCustomDemonstrativos> abre(const QString &classe)
    {
        std::unique_ptr<ws::TCustomDemonstrativos> f(
            qobject_cast<ws::TCustomDemonstrativos *>(ws::criaSecao(classe, nullptr)));
        if (f) {
            f->resize(1280, 720);
            f->show();
            f->AbrirSecao(pc2023);
            QCoreApplication::processEvents();
        }
        return f;
    }

private Q_SLOTS:
    // Builds one home: init, then samples for one institution over 2021 to 2023 with a fixed seed,
    // so every run sees the same data, then every generated .dpc package is read into the home.
    void initTestCase()
    {
        tmp = std::make_unique<test::TempDir>();
        home = tmp->file(QStringLiteral("casa"));
        const QString pacotes = tmp->file(QStringLiteral("pacotes"));
        // Runs kovan-cli and prints its error output as a warning on a non-zero code, so a failed
        // setup step shows why.
        auto cli = [](const QStringList &a) {
            const test::SaidaCli s = test::rodaCli(a);
            if (s.codigo != 0)
                qWarning("%s", qPrintable(s.err));
            return s;
        };
        QCOMPARE(cli({QStringLiteral("init"), QStringLiteral("--home"), home}).codigo, 0);
        QCOMPARE(cli({QStringLiteral("gerar-amostras"), QStringLiteral("--destino"), pacotes, QStringLiteral("--instituicoes"),
                      QStringLiteral("1"), QStringLiteral("--anos"), QStringLiteral("2021,2022,2023"),
                      QStringLiteral("--demonstrativos"), QStringLiteral("--senha"), QStringLiteral("--semente"),
                      QStringLiteral("5")})
                     .codigo,
                 0);
        QStringList ler = {QStringLiteral("ler"), QStringLiteral("--home"), home};
        // entryList gives bare names, so each is made absolute for the command line.
        for (const QString &f : QDir(pacotes).entryList({QStringLiteral("*.dpc")}))
            ler << QDir(pacotes).absoluteFilePath(f);
        QCOMPARE(cli(ler).codigo, 0);

        db::ConnectParams p;
        p.database = QDir(home).filePath(QStringLiteral("dados/Kovan.gdb"));
        {
            auto a = db::Attachment::open(p);
            pc2023 = a->scalar(QStringLiteral("SELECT IdPrestacao FROM Prestacoes WHERE Ano = 2023")).toInt();
            pc2021 = a->scalar(QStringLiteral("SELECT IdPrestacao FROM Prestacoes WHERE Ano = 2021")).toInt();
        }
        QVERIFY(pc2023 > 0 && pc2021 > 0);
        // The command line first: the embedded database is then opened by this process only.
        for (const SecaoDemonstrativo &s : secoesDemonstrativos()) {
            // One CSV per section code for the 2023 PC, compared with the grid later.
            const test::SaidaCli r = cli({QStringLiteral("demonstrativo"), QStringLiteral("--home"), home,
                                          QStringLiteral("--prestacao"), QString::number(pc2023), QStringLiteral("--secao"),
                                          s.codigo, QStringLiteral("--formato"), QStringLiteral("csv")});
            QCOMPARE(r.codigo, 0);
            csv.insert(s.codigo, r.out);
        }

        att = db::Attachment::open(p);
        ui = std::make_unique<test::InteracaoGravada>();
        // The data modules look for the database under this home.
        configuracoes().DatabasePath = home;
        planos = std::make_unique<DadosPlanos>(*att);
        planos->abreReferencias();
        dados = std::make_unique<DadosTabelas>(*att, planos.get());
        // Fixes the current user id at 1 for every query that asks for it.
        dados->idUsuario = [] { return QVariant(1); };
        defineDadosTabelas(dados.get());
        // The open PC sets the year the sections show; prestacaoMaisAntigaSemAnteriores switches
        // to 2021 and back.
        dados->AbrirPrestacao(SelecaoPrestacao::daBase(*att, pc2023));
    }

    // Teardown runs in reverse of setup: the global pointer is cleared first, the tables go before
    // the plans they were given, and the attachment goes after both, which were built on it.
    void cleanupTestCase()
    {
        defineDadosTabelas(nullptr);
        dados.reset();
        planos.reset();
        att.reset();
        ui.reset();
    }

    // Every statement section opens with its rows; the screenshots are kept under screenshots/.
    void cadaSecaoAbre()
    {
        // Each section opens under its own title with at least one row, and a screenshot named
        // after its code is kept.
        for (const SecaoDemonstrativo &s : secoesDemonstrativos()) {
            auto f = abre(s.classe);
            QVERIFY2(f, qPrintable(s.classe));
            QCOMPARE(f->lbCaption->text(), s.titulo);
            QVERIFY2(f->qDemonstrativos->quantidade() > 0, qPrintable(s.codigo));
            QVERIFY(f->grab().save(pasta(QStringLiteral("demonstrativo_") + s.codigo)));
        }
    }

    // Column titles carry the years from the open 2023 PC back through the two earlier ones; the
    // comparison is exact, so leading spaces and order matter. DOAR has only two variation columns
    // for three years, and the permanent-assets variation repeats Código.
    void titulosComOsAnos()
    {
        struct Caso {
            const char *classe;
            QStringList titulos;
        };
        const Caso casos[] = {
            {"TscfDemonstrativoAtivo",
             {"Código", "Nome", "     Valor - 2023", "AV - 2023", "     Valor - 2022", "AV - 2022", "     Valor - 2021",
              "AV - 2021", " AH - 2023", " AH - 2022", " AH - 2021", "%"}},
            {"TscfDOAR",
             {"Código", "Nome", "     Valor - 2023", "     Valor - 2022", "     Valor - 2021", " Var - 2023", " Var - 2022"}},
            {"TscfDemonstrativoResultado", {"Código", "Nome", "     Valor - 2023", "     Valor - 2022", "     Valor - 2021"}},
            {"TscfVariacaoAtivoPermanente",
             {"Código", "Código", "Nome", "     Valor - 2023", "AV - 2023", "     Valor - 2022", "AV - 2022",
              "     Valor - 2021", "AV - 2021", " AH - 2023", " AH - 2022", " AH - 2021", "%"}},
        };
        for (const Caso &c : casos) {
            auto f = abre(QString::fromLatin1(c.classe));
            QStringList titulos;
            auto *m = f->RxDBGrid1->modelo();
            for (int i = 0; i < m->columnCount(); ++i)
                titulos << m->headerData(i, Qt::Horizontal).toString();
            QCOMPARE(titulos, c.titulos);
        }
    }

    // kovan-cli demonstrativo prints what the grid shows, cell for cell.
    void linhaDeComandoIgualAGrade()
    {
        // The SEQUENCIA column is left out; the first CSV line must equal the remaining field
        // names, and each further line one grid row.
        for (const SecaoDemonstrativo &s : secoesDemonstrativos()) {
            auto f = abre(s.classe);
            const std::vector<QStringList> linhas = test::leCsv(csv.value(s.codigo));
            QVERIFY2(!linhas.empty(), qPrintable(s.codigo));
            auto *m = f->RxDBGrid1->modelo();
            QStringList campos;
            QList<int> colunas;
            for (int i = 0; i < m->columnCount(); ++i)
                if (m->campoDaColuna(i)->nome != QLatin1String("SEQUENCIA"))
                    campos << m->campoDaColuna(i)->nome, colunas << i;
            QCOMPARE(linhas.front(), campos);
            QCOMPARE(int(linhas.size()) - 1, m->rowCount());
            for (int r = 0; r < m->rowCount(); ++r) {
                for (int k = 0; k < colunas.size(); ++k) {
                    const Campo *c = m->campoDaColuna(colunas[k]);
                    const QString grade = m->data(m->index(r, colunas[k])).toString();
                    // r + 1 skips the CSV header line.
                    const QString texto = linhas[size_t(r + 1)][k];
                    // The command line prints raw numbers, so a cell whose field has a format is
                    // formatted the same way before comparing; an empty cell, or a field without a
                    // format, is compared as text.
                    const QString esperado = c->formato.isEmpty() || texto.isEmpty()
                                                 ? texto
                                                 : formataNumero(texto.toDouble(), c->formato);
                    QVERIFY2(grade == esperado, qPrintable(QStringLiteral("%1 linha %2 %3: grade '%4', cli '%5'")
                                                               .arg(s.codigo).arg(r).arg(c->nome, grade, texto)));
                }
            }
        }
    }

    // The generic account 03.01.99. holds more than ten percent and is flagged with a red name;
    // clicking its name opens the composition panel and locks the grid, while a plain account
    // opens nothing.
    void composicaoDaContaGenerica()
    {
        auto f = abre(QStringLiteral("TscfDemonstrativoReceitas"));
        const int linha = f->qDemonstrativos->procura(QStringLiteral("IDCONTA"), QStringLiteral("03.01.99."));
        QVERIFY(linha >= 0);
        const double valor = f->qDemonstrativos->valor(linha, QStringLiteral("VALOR")).toDouble();
        QVERIFY(f->qDemonstrativos->valor(linha, QStringLiteral("PERC")).toDouble() > 10.0);
        QCOMPARE(f->estilo(linha, QStringLiteral("NOME")).texto, std::optional<Cor>(kVermelho));
        // A plain account opens nothing.
        f->RxDBGrid1CellClick(f->RxDBGrid1->model()->index(0, 1));
        QVERIFY(f->PainelNotasExpl->isHidden());
        f->RxDBGrid1CellClick(f->RxDBGrid1->model()->index(linha, 1));
        QVERIFY(f->PainelNotasExpl->isVisible());
        QVERIFY(!f->RxDBGrid1->isEnabled());
        // The sample note lists three items; the two labels show the account's value in two
        // formats.
        QCOMPARE(f->tOutros->rowCount(), 3);
        QCOMPARE(f->lbTotalNotas->text(), formataNumero(valor, QStringLiteral("##,###,##0.00")));
        QCOMPARE(f->lbValorNotas->text(), formataNumero(valor, QStringLiteral("0.00,")));
        QVERIFY(f->grab().save(pasta(QStringLiteral("demonstrativo_composicao"))));
        // Closing the panel unlocks the grid.
        f->BitBtn1->click();
        QVERIFY(f->PainelNotasExpl->isHidden());
        QVERIFY(f->RxDBGrid1->isEnabled());
    }

    // An amount that does not read is listed as an error line; the others and their total still show.
    void composicaoComValorInvalido()
    {
        // The note is saved and replaced by three items, name and amount joined by | and items
        // separated by #, where 12x does not read as a number.
        const db::Params p = {{QStringLiteral("p"), pc2023}};
        const QString antes = att->scalar(QStringLiteral("SELECT NotaExplicativa FROM ContasDemonstrativos WHERE "
                                                         "IdPrestacao = :p AND IdConta = '03.01.99.'"),
                                          p)
                                  .toString();
        att->execute(QStringLiteral("UPDATE ContasDemonstrativos SET NotaExplicativa = 'Rifas|12x#Bazar|1.500,25#Sobras|10' "
                                    "WHERE IdPrestacao = :p AND IdConta = '03.01.99.'"),
                     p);
        auto f = abre(QStringLiteral("TscfDemonstrativoReceitas"));
        const int linha = f->qDemonstrativos->procura(QStringLiteral("IDCONTA"), QStringLiteral("03.01.99."));
        f->RxDBGrid1CellClick(f->RxDBGrid1->model()->index(linha, 1));
        QVERIFY(f->PainelNotasExpl->isVisible());
        QCOMPARE(f->tOutros->rowCount(), 3);
        QCOMPARE(f->tOutros->item(0, 1)->text(), QStringLiteral("Valor inválido: 12x"));
        QCOMPARE(f->tOutros->item(0, 1)->foreground().color(), QColor(Qt::red));
        QCOMPARE(f->tOutros->item(1, 1)->text(), QStringLiteral("1.500,25"));
        QCOMPARE(f->tOutros->item(2, 0)->text(), QStringLiteral("Sobras"));
        // The total skips the unreadable item: 1.500,25 plus 10 gives 1.510,25.
        QCOMPARE(f->lbTotalNotas->text(), QStringLiteral("1.510,25"));
        // Puts back the generated note so later tests see the original composition.
        att->execute(QStringLiteral("UPDATE ContasDemonstrativos SET NotaExplicativa = :n WHERE IdPrestacao = :p AND "
                                    "IdConta = '03.01.99.'"),
                     {{QStringLiteral("p"), pc2023}, {QStringLiteral("n"), antes}});
    }

    // A double click on a value cell opens the shared calculator with that value; it is closed
    // again so the next test does not find it open.
    void calculadoraComOValor()
    {
        auto f = abre(QStringLiteral("TscfDemonstrativoAtivo"));
        auto *m = f->RxDBGrid1->modelo();
        const int coluna = m->colunaDoCampo(QStringLiteral("VALOR"));
        f->RxDBGrid1DblClick(m->index(0, coluna));
        ws::TfCalcula *c = ws::fCalcula();
        QVERIFY(c->isVisible());
        QCOMPARE(c->Expressao->text().toDouble(), f->qDemonstrativos->valor(0, QStringLiteral("VALOR")).toDouble());
        c->close();
    }

    void perguntasDoVoluntariadoEDaDirf()
    {
        auto v = abre(QStringLiteral("TscfVoluntariado"));
        auto *vol = qobject_cast<ws::TscfVoluntariado *>(v.get());
        QVERIFY(vol);
        // Answering Não hides both the grid and the pages; Sim shows the grid again.
        vol->cbTemVoluntarios->setCurrentIndex(vol->cbTemVoluntarios->findText(QStringLiteral("Não")));
        QVERIFY(vol->RxDBGrid1->isHidden());
        QVERIFY(vol->Paginas->isHidden());
        vol->cbTemVoluntarios->setCurrentIndex(vol->cbTemVoluntarios->findText(QStringLiteral("Sim")));
        QVERIFY(vol->RxDBGrid1->isVisible());
        // The second page lists education and age.
        vol->Paginas->setCurrentIndex(1);
        QVERIFY(vol->qDemonstrativos->quantidade() > 0);
        // Every row on the second page belongs to the 16.2 or 16.4 accounts.
        for (int i = 0; i < vol->qDemonstrativos->quantidade(); ++i) {
            const QString c = vol->qDemonstrativos->valor(i, QStringLiteral("IDCONTA")).toString();
            QVERIFY2(c.startsWith(QLatin1String("16.2")) || c.startsWith(QLatin1String("16.4")), qPrintable(c));
        }
        QCOMPARE(vol->RxDBGrid1->modelo()->headerData(vol->RxDBGrid1->modelo()->colunaDoCampo(QStringLiteral("VALOR")),
                                                      Qt::Horizontal)
                     .toString(),
                 QStringLiteral("nº Voluntários"));
        QVERIFY(vol->grab().save(pasta(QStringLiteral("demonstrativo_6.4_pagina2"))));

        auto d = abre(QStringLiteral("TscfDIPJDIRF"));
        auto *dirf = qobject_cast<ws::TscfDIPJDIRF *>(d.get());
        QVERIFY(dirf);
        // The DIRF section lists one employee row; Sim shows its grid and Não hides it.
        QCOMPARE(dirf->qEmpregados->quantidade(), 1);
        QCOMPARE(dirf->qEmpregados->valor(0, QStringLiteral("IDCONTA")).toString(), QStringLiteral("21.01.01"));
        dirf->cbTemDIRF->setCurrentIndex(dirf->cbTemDIRF->findText(QStringLiteral("Sim")));
        QVERIFY(dirf->RxDBGrid1->isVisible());
        dirf->cbTemDIRF->setCurrentIndex(dirf->cbTemDIRF->findText(QStringLiteral("Não")));
        QVERIFY(dirf->RxDBGrid1->isHidden());
    }

    // "Exportar para o Excel": the export window named after the statement, the
    // open PC's year and the institution; the grid's columns and rows in the file.
    void exportacao()
    {
        // The export window is modal, so a zero-delay timer fills it in from inside its loop: it
        // reads the offered name first, then points the export at a CSV file in a fresh folder,
        // turns off showing the result and exports.
        auto f = abre(QStringLiteral("TscfDemonstrativoReceitas"));
        const QString destino = tmp->file(QStringLiteral("exportado"));
        QDir().mkpath(destino);
        QString nomeOferecido;
        QTimer::singleShot(0, [&] {
            auto *janela = qobject_cast<gui::TfExcel *>(QApplication::activeModalWidget());
            QVERIFY(janela);
            nomeOferecido = janela->NomeArquivo->text();
            janela->Drive->setText(destino);
            janela->rbCsv->setChecked(true);
            janela->NomeArquivo->setText(QStringLiteral("receitas.csv"));
            janela->cbExibir->setChecked(false);
            janela->btExportar->click();
        });
        f->Exportar_para_o_Excel->trigger();
        QVERIFY2(nomeOferecido.startsWith(QStringLiteral("Demonstrativos Financeiros Receitas 2023 ")),
                 qPrintable(nomeOferecido));
        QFile arquivo(QDir(destino).filePath(QStringLiteral("receitas.csv")));
        QVERIFY(arquivo.open(QIODevice::ReadOnly));
        const QString texto = QString::fromLatin1(arquivo.readAll());
        // SkipEmptyParts drops the empty piece after the last line break, so the count is the rows
        // plus one header line.
        const QStringList linhas = texto.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(linhas.size(), f->qDemonstrativos->quantidade() + 1);
        QVERIFY2(linhas.first().contains(QStringLiteral("Valor - 2021")), qPrintable(linhas.first()));
        QVERIFY(texto.contains(QStringLiteral("Outras Receitas Operacionais")));
    }

    // The printout describes the statement as shown; D.4 closes with the DIRF answer.
    void impressao()
    {
        auto f = abre(QStringLiteral("TscfDemonstrativoAtivo"));
        // isVisibleTo checks that the print control is not hidden within the section window.
        QVERIFY(f->Imprimir->isVisibleTo(f.get()));
        const DocumentoRelatorio doc = f->documento();
        QCOMPARE(doc.cabecalho.titulo, QStringLiteral("Balanço Patrimonial: Ativo"));
        QVERIFY(doc.cabecalho.subtitulos.contains(QStringLiteral("Ano-base: 2023")));
        QVERIFY(doc.corpoHtml.contains(QStringLiteral("Valor - 2021")));
        // Drawn by the report kit (kept for a look).
        QString erro;
        int paginas = 0;
        // The PDF goes next to the screenshots under the same name with its extension changed; the
        // report must run to at least two pages.
        QVERIFY2(gui::gravaPdfRelatorio(doc, pasta(QStringLiteral("demonstrativo_impressao")).replace(QStringLiteral(".png"), QStringLiteral(".pdf")),
                                        &erro, &paginas),
                 qPrintable(erro));
        QVERIFY(paginas >= 2);
        auto d = abre(QStringLiteral("TscfDIPJDIRF"));
        QVERIFY(d->documento().corpoHtml.contains(QStringLiteral("apresentar a DIRF.")));
    }

    // The printed names step in by level (the rich text the kit draws honours the indent).
    void recuoNaImpressao()
    {
        auto f = abre(QStringLiteral("TscfDemonstrativoAtivo"));
        QTextDocument doc;
        // Laying the table's HTML out in a QTextDocument gives each block a measurable position.
        doc.setHtml(htmlTabela(tabelaDemonstrativo(f->demonstrativo())));
        QHash<QString, qreal> x;  // the name's left edge by its text
        // Only the first block with a given text is kept, so a name that repeats further down does
        // not overwrite the first position.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            if (!x.contains(b.text()))
                x.insert(b.text(), doc.documentLayout()->blockBoundingRect(b).x());
        QVERIFY(x.contains(QStringLiteral("ATIVO TOTAL")) && x.contains(QStringLiteral("ATIVO CIRCULANTE")) &&
                x.contains(QStringLiteral("Disponível")) && x.contains(QStringLiteral("Caixa")));
        // Each level starts strictly further right than the one above it.
        QVERIFY(x[QStringLiteral("ATIVO TOTAL")] < x[QStringLiteral("ATIVO CIRCULANTE")]);
        QVERIFY(x[QStringLiteral("ATIVO CIRCULANTE")] < x[QStringLiteral("Disponível")]);
        QVERIFY(x[QStringLiteral("Disponível")] < x[QStringLiteral("Caixa")]);
    }

    // The year and the preceding PCs come from the open PC: the oldest shows no preceding column.
    void prestacaoMaisAntigaSemAnteriores()
    {
        // 2021 is opened on the shared tables before the section is built, and the section is
        // built directly, since abre would open the 2023 PC.
        dados->AbrirPrestacao(SelecaoPrestacao::daBase(*att, pc2021));
        auto f = std::unique_ptr<ws::TCustomDemonstrativos>(
            qobject_cast<ws::TCustomDemonstrativos *>(ws::criaSecao(QStringLiteral("TscfDemonstrativoAtivo"), nullptr)));
        f->AbrirSecao(pc2021);
        // The oldest PC has no earlier ones, so only its own value, AV and % columns remain
        // visible.
        QCOMPARE(f->demonstrativo().camposVisiveis(),
                 (QStringList{"IDCONTA", "NOME", "VALOR", "AV", "PERC"}));
        // Reopens 2023 so the shared state matches what the other tests expect.
        dados->AbrirPrestacao(SelecaoPrestacao::daBase(*att, pc2023));
    }
};

QTEST_MAIN(DemonstrativosTest)
#include "Demonstrativos_test.moc"
