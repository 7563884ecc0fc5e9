// The opinion sections on a real database and real widgets: the record created
// once on first opening, the text stored when the user leaves or saves, the
// question when another user changed it, "Co&lar", the letter of a generated
// PC drawn into a PDF and read back, and "Textos para impressão".
#include "gui/support/AmbienteTeste.h"
#include "gui/support/FixturaGui.h"
#include "output/KitRelatorio.h"
#include "shell/TfMain.h"
#include "support/InteracaoGravada.h"
#include "support/PcsAmostra.h"
#include "verification/Analises.h"
#include "verification/DocumentoAnalise.h"
#include "verification/TfTextosImpressao.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/secoes/SecaoAnalise.h"

#include <QAction>
#include <QBuffer>
#include <QMenu>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPdfDocument>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>

using namespace kovan;
using namespace kovan::ws;

namespace {

// Creates the section by class name from the registry and opens it on the PC; qobject_cast gives
// null for an unknown class or one that is not a SecaoAnalise, and destroying the returned pointer
// is the section being left.
std::unique_ptr<SecaoAnalise> abre(const char *classe, int idPrestacao)
{
    auto *f = qobject_cast<SecaoAnalise *>(criaSecao(QString::fromLatin1(classe), nullptr));
    if (f)
        f->AbrirSecao(idPrestacao);
    return std::unique_ptr<SecaoAnalise>(f);
}

// What a user does when typing: the document notices the change.
void digita(QTextEdit *e, const QString &texto)
{
    // Appending through a cursor changes the document the way typing does, so earlier text stays
    // and TemAlteracoes becomes true.
    QTextCursor c(e->document());
    c.movePosition(QTextCursor::End);
    c.insertText(texto);
}

// Counts ANALISES rows of one PC and type, so the tests can check that exactly one record exists.
int quantas(db::Attachment &att, int pc, int tipo)
{
    return att.scalar(QStringLiteral("SELECT COUNT(*) FROM ANALISES WHERE IDPRESTACAO = :P AND TIPO = :T"),
                      {{QStringLiteral("P"), pc}, {QStringLiteral("T"), tipo}})
        .toInt();
}

// Builds a 40 by 48 dark blue PNG in memory; the tests call it again to compare with the stored
// BRASAO bytes.
QByteArray imagemPng()
{
    QImage img(40, 48, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// Six analysis types, described as Tipo 1 to Tipo 6, give the types grid rows 0 to 5.
void insereTipos(db::Attachment &att)
{
    for (int t = 1; t <= 6; ++t)
        att.execute(QStringLiteral("INSERT INTO ANALISESTIPOS (IDTIPOANALISE, DESCRICAO) VALUES (:T, :D)"),
                    {{QStringLiteral("T"), t}, {QStringLiteral("D"), QStringLiteral("Tipo %1").arg(t)}});
}

}  // namespace

class PareceresTest : public QObject {
    Q_OBJECT
private slots:
    void init() { reiniciaConfiguracoes(); }
    // fonteObservacoes is static, so a lambda that captured one slot's locals must be removed
    // before the next slot runs.
    void cleanup()
    {
        TscfObservacoesPendencias::fonteObservacoes() = nullptr;
        reiniciaConfiguracoes();
    }

    void primeiraAberturaCriaORegistroUmaVez()
    {
        test::AmbienteTeste amb;
        amb.abre(amb.pc.pc2010);
        {
            auto f = abre("TscfParecerPromotor", amb.pc.pc2010);
            QVERIFY(f);
            QCOMPARE(f->tipo(), 3);
            QCOMPARE(f->lbCaption->text(),
                     QStringLiteral("Promotor - Observações e esclarecimentos sobre o preenchimento para a Organização"));
            QCOMPARE(f->Titulo->text(), QStringLiteral("Observações e esclarecimentos sobre o preenchimento da prestação de contas"));
            QVERIFY(!f->reTexto->isReadOnly());
            QVERIFY(!f->Titulo->isReadOnly());
            QVERIFY(!f->TemAlteracoes());
            // Only the pendências section has the paste button.
            QVERIFY(!f->findChild<QToolButton *>(QStringLiteral("SpeedButton2")));
        }
        QCOMPARE(quantas(amb.att(), amb.pc.pc2010, 3), 1);
        const auto r = analises::leAnalise(amb.att(), amb.pc.pc2010, 3);
        QCOMPARE(r->autor.toInt(), 1);
        QCOMPARE(r->dataInicio, QDate::currentDate());
        QCOMPARE(r->idInstituicao, amb.pc.idInstituicao);
        // The returned pointer is a temporary that is destroyed at once; opening a second time
        // must not add a record.
        abre("TscfParecerPromotor", amb.pc.pc2010);
        QCOMPARE(quantas(amb.att(), amb.pc.pc2010, 3), 1);
        // Every opinion section is registered under its class.
        for (const char *c : {"TscfObservacoesPendencias", "TscfObservacoesCAO", "TscfParecerAuditor", "TscfObservacoesNotas"})
            QVERIFY2(abre(c, amb.pc.pc2010), c);
        // Together with the promoter section, these four classes leave one record for each type
        // from 2 to 6.
        for (int t = 2; t <= 6; ++t)
            QCOMPARE(quantas(amb.att(), amb.pc.pc2010, t), 1);
    }

    void textoGravadoAoSairEAoGravar()
    {
        test::AmbienteTeste amb;
        amb.abre(amb.pc.pc2010);
        {
            // The CAO section is type 4, the type read back below.
            auto f = abre("TscfObservacoesCAO", amb.pc.pc2010);
            digita(f->reTexto, QStringLiteral("Conferir a ata de eleição"));
            f->edSolicitante->setText(QStringLiteral("Dr. Fulano"));
            QVERIFY(f->TemAlteracoes());
        }  // leaving the section
        auto r = analises::leAnalise(amb.att(), amb.pc.pc2010, 4);
        QVERIFY(r->texto.contains(QStringLiteral("Conferir a ata de eleição")));
        QCOMPARE(r->dataAlteracao, QDate::currentDate());
        // The requester is filled but must not end up in the stored text, and after reopening the
        // field is empty again.
        QVERIFY2(!r->texto.contains(QStringLiteral("Fulano")), "the requester is never stored");

        auto f = abre("TscfObservacoesCAO", amb.pc.pc2010);
        QCOMPARE(f->reTexto->toPlainText(), QStringLiteral("Conferir a ata de eleição"));
        QVERIFY(f->edSolicitante->text().isEmpty());
        f->Titulo->setText(QStringLiteral("Notas confidenciais"));
        digita(f->reTexto, QStringLiteral(" e o balanço"));
        // BitBtn1 saves the title as well as the text and leaves nothing pending.
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        QVERIFY(!f->TemAlteracoes());
        r = analises::leAnalise(amb.att(), amb.pc.pc2010, 4);
        QCOMPARE(r->titulo, QStringLiteral("Notas confidenciais"));
        QVERIFY(r->texto.contains(QStringLiteral("Conferir a ata de eleição e o balanço")));

        // Cancelling brings back what is stored.
        digita(f->reTexto, QStringLiteral(" RASCUNHO"));
        QTest::mouseClick(f->btCancel, Qt::LeftButton);
        QCOMPARE(f->reTexto->toPlainText(), QStringLiteral("Conferir a ata de eleição e o balanço"));
    }

    void sairDoTextoOuDoTituloGrava()
    {
        // The window must be active, or setFocus produces no focus change and nothing triggers the
        // save.
        test::AmbienteTeste amb;
        amb.abre(amb.pc.pc2010);
        auto f = abre("TscfParecerAuditor", amb.pc.pc2010);
        f->show();
        f->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.get()));
        f->reTexto->setFocus();
        QTRY_VERIFY(f->reTexto->hasFocus());
        digita(f->reTexto, QStringLiteral("Sem ressalvas"));
        f->Titulo->setFocus();
        // QTRY_ waits, because the text is only stored once the focus change has been processed.
        QTRY_VERIFY(analises::leAnalise(amb.att(), amb.pc.pc2010, 5)->texto.contains(QStringLiteral("Sem ressalvas")));
        f->Titulo->setText(QStringLiteral("Parecer final"));
        f->reTexto->setFocus();
        QTRY_COMPARE(analises::leAnalise(amb.att(), amb.pc.pc2010, 5)->titulo, QStringLiteral("Parecer final"));
    }

    void outroUsuarioAlterouOTextoPerguntaAntesDeSobrescrever()
    {
        test::AmbienteTeste amb;
        amb.abre(amb.pc.pc2010);
        auto f = abre("TscfParecerAuditor", amb.pc.pc2010);
        // A second connection changes TEXTO behind the section's back, as another user would.
        std::unique_ptr<db::Attachment> outra = amb.pc.banco.openAnother();
        outra->execute(QStringLiteral("UPDATE ANALISES SET TEXTO = 'parecer do colega' WHERE IDANALISE = :ID"),
                       {{QStringLiteral("ID"), f->registro().id}});
        test::InteracaoGravada ui;
        digita(f->reTexto, QStringLiteral("meu parecer"));
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        // With no answer recorded, the overwrite question is answered no, so the colleague's text
        // stays stored.
        QCOMPARE(ui.perguntas, QStringList{analises::perguntaSobrescrever()});
        QCOMPARE(analises::leAnalise(amb.att(), amb.pc.pc2010, 5)->texto, QStringLiteral("parecer do colega"));
        QVERIFY2(f->TemAlteracoes(), "the user's text stays on screen");
        ui.respostas = {true};
        QTest::mouseClick(f->BitBtn1, Qt::LeftButton);
        QVERIFY(analises::leAnalise(amb.att(), amb.pc.pc2010, 5)->texto.contains(QStringLiteral("meu parecer")));
        QVERIFY(!f->TemAlteracoes());
    }

    void colarAcrescentaAsNotasNoFimESemNotasNaoFazNada()
    {
        test::AmbienteTeste amb;
        amb.abre(amb.pc.pc2010);
        auto f = abre("TscfObservacoesPendencias", amb.pc.pc2010);
        auto *tipo2 = qobject_cast<TscfObservacoesPendencias *>(f.get());
        QVERIFY(tipo2);
        QCOMPARE(tipo2->SpeedButton2->text(), QStringLiteral("Co&lar"));
        digita(f->reTexto, QStringLiteral("Prezados,"));
        // Saved first, so the HTML snapshot and a state with nothing pending are the baseline for
        // the paste checks.
        f->SalvarAlteracoes();
        const QString antes = f->reTexto->toHtml();

        // An empty list of notes leaves the text and its pending state untouched.
        tipo2->colaObservacoes({});
        QCOMPARE(f->reTexto->toHtml(), antes);
        QVERIFY(!f->TemAlteracoes());
        // No note listing installed, or one that finds no note: nothing changes.
        QTest::mouseClick(tipo2->SpeedButton2, Qt::LeftButton);
        int pedida = 0;
        TscfObservacoesPendencias::fonteObservacoes() = [&](int id) {
            pedida = id;
            return QStringList();
        };
        QTest::mouseClick(tipo2->SpeedButton2, Qt::LeftButton);
        // The source is asked with the id of the open PC.
        QCOMPARE(pedida, amb.pc.pc2010);
        QCOMPARE(f->reTexto->toHtml(), antes);
        QVERIFY(!f->TemAlteracoes());

        // The cursor is put at the start, yet the notes go after the existing text, one line each.
        f->reTexto->moveCursor(QTextCursor::Start);
        TscfObservacoesPendencias::fonteObservacoes() = [](int) {
            return QStringList{QStringLiteral("Cadastro"), QStringLiteral("    CNPJ: não confere")};
        };
        QTest::mouseClick(tipo2->SpeedButton2, Qt::LeftButton);
        QCOMPARE(f->reTexto->toPlainText(), QStringLiteral("Prezados,\nCadastro\n    CNPJ: não confere"));
        QVERIFY(f->TemAlteracoes());
    }

    void cartaDoTipo3DeUmaPrestacaoGeradaEmPdf()
    {
        test::PcsAmostra amostra(1, {2020}, 1);
        QVERIFY(!amostra.pcs.empty());
        const test::PcAmostra &pc = amostra.pcs.front();
        db::Attachment &att = amostra.att();
        // The heading names of state 31 and the opening and closing texts of type 3 are what the
        // letter prints.
        att.execute(QStringLiteral("UPDATE UF SET NOMEMP = 'Ministério Público do Estado', NOMEPGJ = 'Procuradoria-Geral "
                                   "de Justiça', NOMEPF = 'Promotoria de Tutela de Fundações' WHERE IDUF = '31'"));
        att.execute(QStringLiteral("UPDATE ANALISESTIPOS SET TEXTOINICIAL = 'Senhor Presidente,', "
                                   "TEXTOFINAL = 'Atenciosamente,' WHERE IDTIPOANALISE = 3"));
        Configuracoes &c = configuracoes();
        c.IdUFEstado = QStringLiteral("31");
        c.Local = QStringLiteral("Capital");
        c.Orgao = QStringLiteral("Centro de Apoio Operacional");
        c.Promotor3 = QStringLiteral("Beatriz Campos Lima");
        c.Cargo3 = QStringLiteral("Promotora de Justiça");
        c.Rodape1 = QStringLiteral("Rua Dias Adorno, 367");
        c.Rodape2 = QStringLiteral("Belo Horizonte - MG");
        c.Rodape3 = QStringLiteral("fundacoes@exemplo.mp");

        // Creates, or reads if it exists, the type 3 record of the sample PC, with author 1.
        analises::RegistroAnalise r = analises::garanteAnalise(att, pc.id, 3, 1);
        const QString assinatura =
            att.scalar(QStringLiteral("SELECT ASSINATURA FROM PRESTACOES WHERE IDPRESTACAO = :P"), {{QStringLiteral("P"), pc.id}})
                .toString();
        // A text long enough for a second page.
        auto documento = [&](int paragrafos) {
            QString t;
            for (int i = 1; i <= paragrafos; ++i)
                t += QStringLiteral("<p>Item %1: informar a composição da conta.</p>").arg(i);
            r.texto = t;
            return analises::documentoAnalise(att, r, QStringLiteral("Ofício 7/2021"));
        };
        int n = 10;
        // Starting at 10 paragraphs and adding 3 at a time until the letter reaches two pages; the
        // next check fails if one step jumps straight to three pages.
        while (gui::contaPaginas(documento(n)) < 2)
            n += 3;
        const DocumentoRelatorio doc = documento(n);
        QCOMPARE(gui::contaPaginas(doc), 2);

        QTemporaryDir pasta;
        const QString arquivo = pasta.filePath(QStringLiteral("carta.pdf"));
        QString erro;
        QVERIFY2(gui::gravaPdfRelatorio(doc, arquivo, &erro), qPrintable(erro));
        QPdfDocument pdf;
        QCOMPARE(pdf.load(arquivo), QPdfDocument::Error::None);
        QCOMPARE(pdf.pageCount(), 2);
        // simplified() collapses the PDF's line breaks and runs of spaces, so phrases split across
        // lines still match.
        const QString p1 = pdf.getAllText(0).text().simplified();
        const QString p2 = pdf.getAllText(1).text().simplified();
        const QString hoje = analises::dataPorExtenso(QDate::currentDate());
        // First page: the state's heading, office, requester and the addressee block.
        for (const QString &s : {QStringLiteral("Ministério Público do Estado"), QStringLiteral("Centro de Apoio Operacional"),
                                 QStringLiteral("Ofício 7/2021"), pc.instituicao.simplified(),
                                 QStringLiteral("Prestação de Contas do ano-base 2020"),
                                 QStringLiteral("Id Prestação:") + assinatura, r.titulo, QStringLiteral("Senhor Presidente,"),
                                 QStringLiteral("Item 1:"), QStringLiteral("Pág. 1 de 2"), QStringLiteral("Rua Dias Adorno, 367"),
                                 QStringLiteral("fundacoes@exemplo.mp")})
            QVERIFY2(p1.contains(s), qPrintable(s + QStringLiteral(" | ") + p1));
        // Later page: the short header with the title and the office, no addressee.
        for (const QString &s : {QStringLiteral("Ministério Público do Estado"), r.titulo,
                                 QStringLiteral("Centro de Apoio Operacional"), QStringLiteral("Pág. 2 de 2"),
                                 QStringLiteral("Belo Horizonte - MG")})
            QVERIFY2(p2.contains(s), qPrintable(s + QStringLiteral(" | ") + p2));
        QVERIFY(!p2.contains(QStringLiteral("Ofício 7/2021")));
        QVERIFY(!p2.contains(QStringLiteral("Prestação de Contas do ano-base")));
        // The end of the letter, in order: the closing text, the date line, then
        // only the lower centre signature (the upper ones are empty).
        const QString todo = p1 + QLatin1Char(' ') + p2;
        int anterior = -1;
        for (const QString &s : {QStringLiteral("Senhor Presidente,"), QStringLiteral("Item 1:"),
                                 QStringLiteral("Item %1:").arg(n), QStringLiteral("Atenciosamente,"),
                                 QStringLiteral("Capital, ") + hoje, QStringLiteral("Beatriz Campos Lima"),
                                 QStringLiteral("Promotora de Justiça")}) {
            // Each phrase is searched only after the previous match; a missing phrase gives -1 and
            // fails the check, so the order is proven.
            const int i = todo.indexOf(s, anterior + 1);
            QVERIFY2(i > anterior, qPrintable(s + QStringLiteral(" | ") + todo));
            anterior = i;
        }
        // The signature lands on the second page.
        QVERIFY(p2.contains(QStringLiteral("Beatriz Campos Lima")));
        QDir().mkpath(QStringLiteral("screenshots"));
        // The first page is rendered as an image into a screenshots folder under the working
        // directory.
        QVERIFY(pdf.render(0, QSize(827, 1169)).save(QStringLiteral("screenshots/carta_parecer_pagina1.png")));
    }

    void textosParaImpressaoIdaEVolta()
    {
        test::AmbienteTeste amb;
        insereTipos(amb.att());
        // Kovan.cfg is written into this folder, and Solicitante is set so the test can check it
        // is written back too.
        configuracoes().DatabasePath = amb.home.path();
        configuracoes().IdUFEstado = QStringLiteral("31");
        configuracoes().Solicitante = QStringLiteral("Gabinete");
        {
            TfTextosImpressao j(amb.att());
            QCOMPARE(j.windowTitle(), QStringLiteral("Textos para impressão"));
            QCOMPARE(j.cbUF->currentData().toString(), QStringLiteral("31"));
            j.edNomeMP->setText(QStringLiteral("Ministério Público de Minas"));
            j.edNomePF->setText(QStringLiteral("Promotoria de Fundações"));
            j.edOrgao->setText(QStringLiteral("CAO Terceiro Setor"));
            j.edLocal->setText(QStringLiteral("Capital"));
            // The date label starts with a comma because the place is printed in front of it.
            QCOMPARE(j.lbData->text(), QStringLiteral(", ") + analises::dataPorExtenso(QDate::currentDate()) + QStringLiteral("."));
            // The arrays start at 0 and the stored keys at 1: edRodape[2] becomes Rodape3,
            // edCargo[0] Cargo1 and edOrgaoAssinatura[1] Orgao2.
            j.edRodape[2]->setText(QStringLiteral("Telefone 3330-0000"));
            j.edPromotor[2]->setText(QStringLiteral("Beatriz Lima"));
            j.edCargo[0]->setText(QStringLiteral("Promotor de Justiça"));
            j.edOrgaoAssinatura[1]->setText(QStringLiteral("PJ Fundações"));
            // Types 1 and 6 print no opening or closing text.
            const struct {
                int linha;
                bool textos;
            } casos[] = {{0, false}, {1, true}, {2, true}, {3, true}, {4, true}, {5, false}};
            for (const auto &c : casos) {
                j.grTipos->setCurrentCell(c.linha, 0);
                QCOMPARE(!j.pnTextos->isHidden(), c.textos);
            }
            // Row 2 is type 3; moving to row 3 afterwards leaves that type with the typed texts,
            // as textosDoTipo later shows.
            j.grTipos->setCurrentCell(2, 0);
            digita(j.reTextoInicial, QStringLiteral("Senhor Presidente,"));
            digita(j.reTextoFinal, QStringLiteral("Atenciosamente,"));
            j.grTipos->setCurrentCell(3, 0);
            // Another state's lines are kept apart.
            j.cbUF->setCurrentIndex(j.cbUF->findData(QStringLiteral("35")));
            QVERIFY(j.edNomeMP->text().isEmpty());
            j.edNomeMP->setText(QStringLiteral("MP de São Paulo"));
            j.cbUF->setCurrentIndex(j.cbUF->findData(QStringLiteral("31")));
            QCOMPARE(j.edNomeMP->text(), QStringLiteral("Ministério Público de Minas"));
            QVERIFY(j.GravaClick());
        }
        QFile cfg(QDir(amb.home.path()).filePath(QStringLiteral("Kovan.cfg")));
        QVERIFY(cfg.open(QIODevice::ReadOnly));
        const QString linhas = QString::fromLatin1(cfg.readAll());
        // Only ASCII prefixes are searched, such as Promotor de Justi, so the check does not
        // depend on how accented letters are written to the file.
        for (const char *l : {"Local=Capital", "Orgao=CAO Terceiro Setor", "Promotor3=Beatriz Lima", "Cargo1=Promotor de Justi",
                              "Orgao2=PJ Funda", "Rodape3=Telefone 3330-0000", "Solicitante=Gabinete"})
            QVERIFY2(linhas.contains(QString::fromLatin1(l)), l);
        QCOMPARE(configuracoes().Promotor3, QStringLiteral("Beatriz Lima"));
        const db::Row uf = amb.att().query(QStringLiteral("SELECT NOMEMP, NOMEPF FROM UF WHERE IDUF = '31'")).front();
        QCOMPARE(uf.value(QStringLiteral("NOMEMP")).toString(), QStringLiteral("Ministério Público de Minas"));
        QCOMPARE(uf.value(QStringLiteral("NOMEPF")).toString(), QStringLiteral("Promotoria de Fundações"));
        QCOMPARE(amb.att().scalar(QStringLiteral("SELECT NOMEMP FROM UF WHERE IDUF = '35'")).toString(),
                 QStringLiteral("MP de São Paulo"));
        const analises::TextosTipo t3 = analises::textosDoTipo(amb.att(), 3);
        QVERIFY(analises::htmlTextoFormatado(t3.inicial).contains(QStringLiteral("Senhor Presidente,")));
        QVERIFY(analises::htmlTextoFormatado(t3.final).contains(QStringLiteral("Atenciosamente,")));
        // Type 2 got no opening text, because only type 3 was edited.
        QVERIFY(analises::textosDoTipo(amb.att(), 2).inicial.isEmpty());

        // Opened again, the window shows what was saved.
        TfTextosImpressao j(amb.att());
        QCOMPARE(j.edNomeMP->text(), QStringLiteral("Ministério Público de Minas"));
        QCOMPARE(j.edLocal->text(), QStringLiteral("Capital"));
        QCOMPARE(j.edPromotor[2]->text(), QStringLiteral("Beatriz Lima"));
        j.grTipos->setCurrentCell(2, 0);
        QCOMPARE(j.reTextoInicial->toPlainText(), QStringLiteral("Senhor Presidente,"));
        // Closing keeps a type's text typed after the last save.
        digita(j.reTextoFinal, QStringLiteral(" Cordialmente."));
        // Even rejecting the window stores the type's text.
        j.reject();
        QVERIFY(analises::htmlTextoFormatado(analises::textosDoTipo(amb.att(), 3).final)
                    .contains(QStringLiteral("Atenciosamente, Cordialmente.")));
    }

    void brasaoDeQualquerFormatoEExclusaoSoComConfirmacao()
    {
        test::AmbienteTeste amb;
        configuracoes().IdUFEstado = QStringLiteral("31");
        QTemporaryDir pasta;
        const QString png = pasta.filePath(QStringLiteral("brasao.png"));
        {
            QFile f(png);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(imagemPng());
        }
        const QString lixo = pasta.filePath(QStringLiteral("brasao.bmp"));
        {
            QFile f(lixo);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Text with an image extension cannot be loaded; the stored picture must stay the PNG.
            f.write("isto não é uma imagem");
        }
        auto brasao = [&] {
            return amb.att().scalar(QStringLiteral("SELECT BRASAO FROM UF WHERE IDUF = '31'")).toByteArray();
        };
        test::InteracaoGravada ui;
        TfTextosImpressao j(amb.att());
        QVERIFY(j.carregaBrasao(png));
        QCOMPARE(brasao(), imagemPng());
        QVERIFY(!j.imBrasao->pixmap().isNull());

        QVERIFY(!j.carregaBrasao(lixo));
        // The exact message the window gives for a file it could not load.
        QCOMPARE(ui.mensagens, QStringList{QStringLiteral("Não coseguiu carregar ") + lixo});
        QCOMPARE(brasao(), imagemPng());

        // A stray space bar on the picture changes nothing.
        j.imBrasao->setFocus();
        QTest::keyClick(j.imBrasao, Qt::Key_Space);
        QCOMPARE(brasao(), imagemPng());

        ui.respostas = {false};
        // With no confirmation, the picture stays; a yes clears the column to NULL and empties the
        // picture on screen.
        QVERIFY(!j.excluiBrasao());
        QCOMPARE(ui.perguntas.size(), 1);
        QCOMPARE(brasao(), imagemPng());
        ui.respostas = {true};
        QVERIFY(j.excluiBrasao());
        QVERIFY(brasao().isEmpty());
        QVERIFY(amb.att().scalar(QStringLiteral("SELECT BRASAO FROM UF WHERE IDUF = '31'")).isNull());
        QVERIFY(j.imBrasao->pixmap().isNull());
    }

    void menuDeUtilitariosAbreOsTextosParaImpressao()
    {
        test::BancoGui b;
        test::InteracaoGui ui;
        b.consulta(1, 0, QStringLiteral("Todas"));
        gui::TfMain janela(b.modulo());
        // The menu entry is found by its exact text.
        QAction *item = nullptr;
        for (QAction *a : janela.mnUtilitarios->actions())
            if (a->text() == QStringLiteral("Configurar Textos para Impressão"))
                item = a;
        QVERIFY(item);
        QStringList abertas;
        // Intercepts each modal window, records its object name and rejects it so nothing blocks;
        // cleared afterwards so later code runs modal windows again.
        gui::defineExecutorModal([&](QDialog *d) {
            abertas << d->objectName();
            return int(QDialog::Rejected);
        });
        item->trigger();
        gui::defineExecutorModal(nullptr);
        QCOMPARE(abertas, QStringList{QStringLiteral("TfTextosImpressao")});
    }
};

QTEST_MAIN(PareceresTest)
#include "Pareceres_test.moc"
