// The administrator's windows on a real database: the users window (insert,
// post with a hashed password that is never shown, close posts) and the three
// log windows (which rows each lists, newest first, the history pane); and the
// institution list report.
#include "gui/support/FixturaGui.h"

#include "admin/TfLog.h"
#include "admin/TfUsuario.h"
#include "app/Cp1252.h"
#include "data/Usuarios.h"
#include "output/KitRelatorio.h"
#include "output/RelacaoInstituicoes.h"
#include "output/TfExcel.h"
#include "widgets/GradeDados.h"
#include "widgets/NavegadorRegistros.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>

using namespace kovan;
using namespace kovan::gui;
using kovan::test::BancoGui;

// Qt Test runs each private slot as a test; every slot except the _data one builds its own
// BancoGui and InteracaoGui, so the database and the collected messages start fresh in each test.
class AdministracaoTest : public QObject {
    Q_OBJECT
private slots:
    void usuarioInseridoEGravadoComHash()
    {
        // A database for this test alone; users, log rows and institutions are seeded into it
        // through b.att() and b.instituicoes().
        BancoGui b;
        // Collects what the code would show in message boxes, so the test can check ui.mensagens
        // instead of waiting for a window.
        test::InteracaoGui ui;
        usuarios::adicionaUsuario(b.att(), QStringLiteral("adm"), QStringLiteral("Administrador"), QStringLiteral("velha"), 10);
        TfUsuario janela(b.att());
        janela.show();
        // The window loads the single seeded user when shown, so the list starts with one row.
        QCOMPARE(janela.qUsuario().quantidade(), 1);
        // The grid shows login, name and level only: never the stored password.
        ModeloDataSet *m = janela.grade()->modelo();
        QCOMPARE(m->columnCount(), 3);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Nome de Login "));
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Nível (10-Adm)"));
        // On open the password field holds no text even though row 0 has a stored password; only
        // the placeholder tells them apart.
        QVERIFY(janela.senha()->text().isEmpty());
        // The password field follows the row: whether there is a password, never the stored value.
        QCOMPARE(janela.senha()->placeholderText(), QStringLiteral("(senha gravada; digite para trocar)"));

        // Insert: the empty row is posted at once and carries its server id.
        janela.navegador()->aciona(NavegadorRegistros::Inserir);
        // One seeded row plus the inserted one gives 2, and the cursor is on the new row at
        // zero-based index 1.
        QCOMPARE(janela.qUsuario().quantidade(), 2);
        QCOMPARE(janela.qUsuario().linha(), 1);
        // The inserted row has no password yet, so the placeholder switches to the "sem senha"
        // wording.
        QCOMPARE(janela.senha()->placeholderText(), QStringLiteral("(sem senha; digite para definir)"));
        QVERIFY(!janela.qUsuario().valor(QStringLiteral("IDUSUARIO")).isNull());
        // Counting rows on the server confirms the insert was posted at once, not only added to
        // the list in memory.
        QCOMPARE(b.att().scalar(QStringLiteral("select count(*) from USUARIOS")).toInt(), 2);

        // setText does not emit editingFinished, so the signal is sent by hand for the window to
        // copy the login into the row.
        janela.login()->setText(QStringLiteral("bia"));
        emit janela.login()->editingFinished();
        QTest::keyClicks(janela.senha(), QStringLiteral("segredo"));
        QVERIFY(janela.qUsuario().editando());
        janela.navegador()->aciona(NavegadorRegistros::Gravar);
        // Gravar posts the row, leaves edit mode and empties the password field, so the typed text
        // stays on screen no longer than needed.
        QVERIFY(!janela.qUsuario().editando());
        QVERIFY(janela.senha()->text().isEmpty());
        const QString guardada =
            b.att().scalar(QStringLiteral("select SENHA from USUARIOS where LOGIN = 'bia'")).toString();
        // The stored value must be a hash that does not contain the plain text and still matches
        // it, both directly and through the login check.
        QVERIFY(usuarios::ehHash(guardada));
        QVERIFY(!guardada.contains(QStringLiteral("segredo")));
        QVERIFY(usuarios::confereSenha(guardada, QStringLiteral("segredo")));
        QVERIFY(usuarios::verificaLogin(b.att(), QStringLiteral("bia"), QStringLiteral("segredo")).aceito);
        QCOMPARE(janela.senha()->placeholderText(), QStringLiteral("(senha gravada; digite para trocar)"));
        // A password typed and abandoned is not carried to the row moved to.
        QTest::keyClicks(janela.senha(), QStringLiteral("outra"));
        // The typed "outra" is cancelled before moving to row 0; the empty field and the unchanged
        // "adm" login show it reached neither row.
        janela.navegador()->aciona(NavegadorRegistros::Cancelar);
        janela.qUsuario().vaiPara(0);
        QVERIFY(janela.senha()->text().isEmpty());
        QVERIFY(usuarios::verificaLogin(b.att(), QStringLiteral("adm"), QStringLiteral("velha")).aceito);
        // Back on bia's row, so the level edit below, at model row 1, changes bia.
        janela.qUsuario().vaiPara(1);

        // "Ajuda" opens the manual of the home folder, or says where it was looked for.
        QCOMPARE(janela.ajuda()->text(), QStringLiteral("Ajuda"));
        // The test home holds no manual, so the click yields exactly one message, and it names the
        // file that was looked for.
        QTest::mouseClick(janela.ajuda(), Qt::LeftButton);
        QCOMPARE(ui.mensagens.size(), 1);
        QVERIFY(ui.mensagens.takeFirst().contains(QStringLiteral("Promotor.pdf")));

        // The level cell offers "10"; editing it keeps the password; closing posts a pending edit.
        QAbstractItemDelegate *d = janela.grade()->itemDelegateForColumn(2);
        QVERIFY(d);
        // The delegate's editor is built directly instead of through a grid edit; unique_ptr
        // deletes it when the test ends.
        std::unique_ptr<QWidget> editor(d->createEditor(janela.grade()->viewport(), QStyleOptionViewItem(), m->index(1, 2)));
        auto *caixa = qobject_cast<QComboBox *>(editor.get());
        QVERIFY(caixa);
        QCOMPARE(caixa->itemText(0), QStringLiteral("10"));
        caixa->setCurrentIndex(0);
        // Writes the combo's first item into bia's level cell, leaving an edit pending that is not
        // yet posted.
        d->setModelData(caixa, m, m->index(1, 2));
        // Closing the window with accept() must post that pending edit; the server then shows
        // level 10 and the same hash as before.
        janela.accept();
        QCOMPARE(b.att().scalar(QStringLiteral("select NIVELACESSO from USUARIOS where LOGIN = 'bia'")).toInt(), 10);
        QCOMPARE(b.att().scalar(QStringLiteral("select SENHA from USUARIOS where LOGIN = 'bia'")).toString(), guardada);
        QVERIFY(ui.mensagens.isEmpty());
    }

    void janelasDeLog()
    {
        BancoGui b;
        test::InteracaoGui ui;
        // A single institution whose id, "ID-ALFA", matches the USUARIO of the first three log
        // rows.
        b.instituicoes({{"ALFA", "", 1, 1, "ID-ALFA"}});
        // One log row as raw text, turned into the query's bound values below.
        struct Registro {
            const char *data, *usuario, *tipo, *historico, *objeto;
        };
        // Dates are inserted out of order (01-01, 01-03, 01-02, ...), so matching the expected
        // lists proves the windows sort newest first rather than keeping insert order.
        const Registro registros[] = {
            {"2008-01-01 10:00:00", "ID-ALFA", "Rest. dado", "Leitura antiga", "AAA111"},
            {"2008-01-03 10:00:00", "ID-ALFA", "Rest. dado", "Leitura nova\r\nsegunda linha", "BBB222"},
            {"2008-01-02 10:00:00", "ID-ALFA", "Cópia BD", "Cópia da base", ""},
            {"2008-01-04 10:00:00", "NINGUEM", "Envio", "Envio sem instituição", "CCC333"},
            {"2008-01-05 10:00:00", "ana", "Alteração", "Campo=NOME", "Instituições"},
            {"2008-01-06 10:00:00", "ana", "Copia dado", "Gravação", "DDD444"},
        };
        // Each row is inserted with DATA parsed into a QDateTime from the "yyyy-MM-dd HH:mm:ss"
        // text, so the column stores a real timestamp.
        for (const Registro &r : registros)
            b.att().execute(QStringLiteral("insert into LOG (DATA, USUARIO, TIPOOPERACAO, HISTORICO, OBJETO) values (:D, :U, :T, :H, :O)"),
                            {{QStringLiteral("D"), QDateTime::fromString(QString::fromLatin1(r.data), QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
                             {QStringLiteral("U"), QString::fromUtf8(r.usuario)},
                             {QStringLiteral("T"), QString::fromUtf8(r.tipo)},
                             {QStringLiteral("H"), QString::fromUtf8(r.historico)},
                             {QStringLiteral("O"), QString::fromUtf8(r.objeto)}});
        // The module's institution data, passed to each window factory.
        DadosInstituicoes &d = b.modulo().dados();
        // One log window: its factory, the HISTORICO values expected in list order, and the grid
        // headers expected.
        struct Caso {
            TfLog *(*cria)(DadosInstituicoes &, QWidget *);
            QStringList historicos;  // in the window's order
            QStringList colunas;
        };
        // Copy window: four rows newest first, 01-06 down to 01-01, including ana's "Copia dado"
        // row; the send and institution windows each list one row and show an extra "Reg nº"
        // column.
        const Caso casos[] = {
            {criaTfLogCopia,
             {"Gravação", "Leitura nova\r\nsegunda linha", "Cópia da base", "Leitura antiga"},
             {"Data/Hora", "Identificação", "Assinatura", "Histórico"}},
            {criaTfLogEnvios, {"Envio sem instituição"}, {"Reg nº", "Data/Hora", "Identificação", "Assinatura", "Histórico"}},
            {criaTfLogInstituicao, {"Campo=NOME"}, {"Reg nº", "Data/Hora", "Identificação", "Assinatura", "Histórico"}},
        };
        for (const Caso &c : casos) {
            // No parent widget, so unique_ptr owns and deletes each window at the end of its loop
            // turn.
            std::unique_ptr<TfLog> j(c.cria(d, nullptr));
            j->show();
            QStringList historicos;
            // Reads HISTORICO from every row the window lists, in its order.
            for (int l = 0; l < j->lista().quantidade(); ++l)
                historicos << j->lista().valor(l, QStringLiteral("HISTORICO")).toString();
            QCOMPARE(historicos, c.historicos);
            ModeloDataSet *m = j->grade()->modelo();
            QStringList colunas;
            for (int k = 0; k < m->columnCount(); ++k)
                colunas << m->headerData(k, Qt::Horizontal).toString();
            QCOMPARE(colunas, c.colunas);
            // The pane shows the current row, the first one, with CRLF turned into LF; the copy is
            // needed because replace changes its string and c is const.
            QCOMPARE(j->historico()->toPlainText(), QString(c.historicos.first()).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            // Only the copy window has a second row; that row's text has two lines, so startsWith
            // is checked rather than equality.
            if (historicos.size() > 1) {
                j->lista().vaiPara(1);
                QVERIFY(j->historico()->toPlainText().startsWith(QStringLiteral("Leitura nova")));
            }
        }
        // Rows written after the window was made appear when it is shown again.
        std::unique_ptr<TfLog> j(criaTfLogEnvios(d, nullptr));
        b.att().execute(QStringLiteral("insert into LOG (DATA, USUARIO, TIPOOPERACAO, HISTORICO, OBJETO) values "
                                       "('2009-01-01 00:00:00', 'X', 'Envio', 'Outro envio', 'EEE555')"));
        j->show();
        QCOMPARE(j->lista().quantidade(), 2);
        // Saves an image of the window under the name "log_envios".
        kovan::test::salvaImagem(j.get(), QStringLiteral("log_envios"));
    }

    void exportacaoSeparadaPorPontoEVirgula()
    {
        BancoGui b;
        test::InteracaoGui ui;
        // One name holds ";" and the other holds double quotes, so both need CSV quoting; the
        // first CNPJ is bare digits, so the mask must be applied on export.
        b.instituicoes({{"ALFA; BETA", "11222333000181", 1, 1, "A"}, {"AÇÃO \"X\"", "", 1, 1, "B"}});
        // The institution list is opened before exporting, since the export reads qInstituicoes.
        b.modulo().dados().abreInstituicoes();
        const QString arquivo = b.home.filePath(QStringLiteral("Instituicoes.csv"));
        // Exports the open list to a CSV file in the test home and requires it to report being
        // written.
        QVERIFY(exportaDataSet(b.modulo().dados().qInstituicoes, arquivo, FormatoExportacao::Csv).gravado());
        QFile f(arquivo);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // The file is CP1252 text with CRLF line ends; SkipEmptyParts drops the empty piece after
        // the last CRLF, leaving header plus two rows, 3 lines.
        const QStringList linhas = fromCp1252(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(linhas.size(), 3);
        QVERIFY(linhas[0].startsWith(QStringLiteral("Versão;Identificação;Nome;Município;UF;")));
        // In the list's order (by name): quoted where a value holds ";" or quotes, masks applied.
        QVERIFY(linhas[1].contains(QStringLiteral(";\"ALFA; BETA\";")));
        QVERIFY(linhas[1].contains(QStringLiteral(";11.222.333/0001-81;")));
        // The value AÇÃO "X" is wrapped in quotes and each inner quote doubled, giving "AÇÃO
        // ""X""".
        QVERIFY(linhas[2].contains(QStringLiteral(";\"AÇÃO \"\"X\"\"\";")));
    }

    // Each row gives the query options (ordem, agrupa, situacao, area, whether an account is
    // added) and the flags montaListagem is expected to set.
    void relacaoDeInstituicoes_data()
    {
        QTest::addColumn<int>("ordem");
        QTest::addColumn<int>("agrupa");
        QTest::addColumn<int>("situacao");
        QTest::addColumn<QString>("area");
        QTest::addColumn<bool>("comConta");
        QTest::addColumn<bool>("semArea");
        QTest::addColumn<bool>("semMunicipio");
        QTest::addColumn<bool>("comGrupos");
        QTest::newRow("por nome") << 1 << 1 << 8 << "" << false << false << false << false;
        QTest::newRow("por município agrupado") << 2 << 1 << 8 << "" << false << false << true << true;
        QTest::newRow("por área") << 5 << 0 << 8 << "" << false << true << false << false;
        QTest::newRow("área antes de 14") << 1 << 0 << 8 << "12" << false << true << false << false;
        QTest::newRow("área depois de 14") << 1 << 0 << 8 << "2." << false << false << false << false;
        QTest::newRow("situação 9") << 1 << 0 << 9 << "" << false << true << false << false;
        QTest::newRow("com conta") << 1 << 0 << 8 << "" << true << false << false << false;
    }
    // Builds the listing from one set of options, checks its fields, renders it to HTML and to a
    // one-page PDF, then checks the base-year line with other inputs.
    void relacaoDeInstituicoes()
    {
        QFETCH(int, ordem);
        QFETCH(int, agrupa);
        QFETCH(int, situacao);
        QFETCH(QString, area);
        QFETCH(bool, comConta);
        QFETCH(bool, semArea);
        QFETCH(bool, semMunicipio);
        QFETCH(bool, comGrupos);
        BancoGui b;
        test::InteracaoGui ui;
        // Two institutions, so every case expects exactly two listing lines.
        b.instituicoes({{"ALFA", "", 1, 1, "A"}, {"BETA", "", 1, 1, "B"}});
        b.modulo().dados().abreInstituicoes();
        OpcaoConsulta c;
        c.idOpcao = 7;
        c.ordem = ordem;
        c.agrupa = agrupa;
        c.situacao = situacao;
        c.area = area;
        c.obs = QStringLiteral("Observação da consulta");
        // One account option makes the third column's title the text passed in ("Ativo total")
        // instead of the main-area title.
        if (comConta)
            c.contas.push_back(OpcaoConta{1, 7, QStringLiteral("01."), {}, {}, QStringLiteral("Ativo")});
        const DadosListagem dl = montaListagem(b.att(), b.modulo().dados().qInstituicoes, &c, 2008, QStringLiteral("Ativo total"),
                                               QStringLiteral("31"));
        QCOMPARE(dl.semArea, semArea);
        QCOMPARE(dl.semMunicipio, semMunicipio);
        QCOMPARE(dl.agrupa, comGrupos);
        QCOMPARE(dl.tituloTerceira, comConta ? QStringLiteral("Ativo total") : QStringLiteral("Principal área de atuação"));
        QCOMPARE(dl.anoBase, QStringLiteral("Ano-base: 2008"));
        QCOMPARE(dl.cabecalho.linhas.value(0), QStringLiteral("Ministério Público"));
        QCOMPARE(int(dl.linhas.size()), 2);
        // The municipality is left empty on each line when the listing drops that column, and
        // filled otherwise.
        QCOMPARE(dl.linhas[0].municipio, semMunicipio ? QString() : QStringLiteral("Belo Horizonte"));
        const DocumentoRelatorio doc = documentoListagem(dl);
        const QString html = doc.corpoHtml;
        QCOMPARE(doc.cabecalho.titulo, QStringLiteral("Relação de Instituições"));
        QCOMPARE(doc.orientacao, OrientacaoPagina::Paisagem);
        // The HTML has a "Município" header cell exactly when the column is kept.
        QCOMPARE(html.contains(QStringLiteral(">Município<")), !semMunicipio);
        const QString pdf = b.home.filePath(QStringLiteral("relacao.pdf"));
        int paginas = 0;
        // No parent widget is given; the page count comes back through the last argument and must
        // be 1 for two lines.
        QVERIFY(gravaPdfRelatorio(doc, pdf, nullptr, &paginas));
        QCOMPARE(paginas, 1);
        QFile f(pdf);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A written PDF starts with the "%PDF-" signature.
        QVERIFY(f.read(5) == "%PDF-");
        // Query 1 or no year: no base year line.
        c.idOpcao = 1;
        // Here both conditions hold at once, idOpcao 1 and an empty third-column title, with the
        // year still 2008.
        QVERIFY(montaListagem(b.att(), b.modulo().dados().qInstituicoes, &c, 2008, QString(), QStringLiteral("31")).anoBase.isEmpty());
    }
};

QTEST_MAIN(AdministracaoTest)
#include "Administracao_test.moc"
