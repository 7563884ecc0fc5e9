// Verification notes on a real database: the field-note command opening the
// note dialog, saving and reloading a note, another user's change asked about,
// the record created once, section 0.1 with its outline, "Apagar tudo" and the
// printout, and the italic look of fields with a note.
#include "gui/support/AmbienteTeste.h"
#include "output/KitRelatorio.h"
#include "verification/ObservacoesVerificacao.h"
#include "verification/RegistroVerificacao.h"
#include "verification/RelatorioVerificacao.h"
#include "verification/TfAnaliseVerificacao.h"
#include "widgets/GradeDados.h"
#include "workspace/JanelaPrestacao.h"
#include "workspace/NavegacaoIndice.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/secoes/SecaoAnalise.h"
#include "workspace/secoes/TCustomDemonstrativos.h"
#include "workspace/secoes/TscfVerificacaoPendencias.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace kovan;
using namespace kovan::ws;

namespace {

// Answers the questions from a list and counts them.
class Respostas : public Interacao {
public:
    // Construction makes this object the active Interacao, and destruction installs null rather
    // than any earlier handler. The tests therefore scope each instance in a block and keep only
    // one alive at a time.
    explicit Respostas(QList<bool> r) : respostas(std::move(r)) { instalaInteracao(this); }
    ~Respostas() override { instalaInteracao(nullptr); }
    void mensagem(const QString &t, Icone, const QString &) override { mensagens << t; }
    // Every question is recorded in perguntas. Answers are taken from the front of the list, and
    // once the list is used up every further question is answered false. For example,
    // Respostas({true}) says yes to the first question and no to any later one.
    bool confirma(const QString &t) override
    {
        perguntas << t;
        return respostas.isEmpty() ? false : respostas.takeFirst();
    }
    QList<bool> respostas;
    QStringList perguntas, mensagens;
};

// This is the marker the stored text holds for the "Nome Empresarial" field note under section
// code "( 1.1. )". The tests check whether it is present to tell whether that field still has a
// note.
const QString kNome = QStringLiteral("<<( 1.1. )Nome Empresarial<<");

}  // namespace

class NotasVerificacaoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test starts from a fresh environment with the 2010 PC open. The window's selection
    // callback points to that PC and is assigned before tab 1 is selected. The "Cadastro" section
    // is then opened into f.
    void init()
    {
        amb = std::make_unique<test::AmbienteTeste>();
        amb->abre(amb->pc.pc2010);
        janela = std::make_unique<JanelaPrestacao>(*amb->dados);
        janela->selecao = [this] { return SelecaoPrestacao::daBase(amb->att(), amb->pc.pc2010); };
        janela->Indice->setCurrentIndex(1);
        abreSecao(QStringLiteral("Cadastro"));
    }
    // The window was built from *amb->dados, so it is destroyed first and never outlives that data
    // module.
    void cleanup()
    {
        janela.reset();
        amb.reset();
    }

    void comandoAbreDialogoGravaERecarrega()
    {
        // A field without a note is shown in normal type, so the test first makes sure this one
        // starts non-italic.
        QWidget *nome = campo("NOMEENTIDADE");
        QVERIFY(nome);
        QVERIFY(!nome->font().italic());
        const QString digitado = QStringLiteral("Falta o nome << conferir >> no contrato");
        QStringList caminho;
        // Any modal other than the note dialog is rejected. The loop walks from the first
        // top-level item, always taking the first child, so caminho records the chain from the
        // root down to the leaf.
        amb->aoModal = [&](QDialog *d) {
            auto *dlg = qobject_cast<gui::TfAnaliseVerificacao *>(d);
            if (!dlg)
                return int(QDialog::Rejected);
            for (QTreeWidgetItem *it = dlg->NomeCampo->topLevelItem(0); it; it = it->childCount() ? it->child(0) : nullptr)
                caminho << it->text(0);
            // QCOMPARE returns from the function it is written in, so it is wrapped in a void
            // lambda. This lets the callback still return an int. A failure is recorded, but the
            // dialog is still filled in and accepted.
            [&] { QCOMPARE(dlg->NomeCampo->currentItem()->text(0), QStringLiteral("Nome Empresarial")); }();
            dlg->reTexto->setPlainText(digitado);
            dlg->btOk->click();
            return dlg->result();
        };
        // A single modal, the note dialog, must have been shown. Its chain must run part, section,
        // field, and the one save must leave exactly one type-1 record for the PC.
        QVERIFY(f->ObservacaoClick(nome));
        QCOMPARE(amb->modais, QStringList{QStringLiteral("TfAnaliseVerificacao")});
        QCOMPARE(caminho, (QStringList{"Dados Cadastrais", "Cadastro", "Nome Empresarial"}));
        QCOMPARE(contaRegistros(), 1);
        const QString guardado = textoGuardado();
        // The stored text opens with the part's marker "(1. )" and then holds the field's marker
        // kNome further in.
        QVERIFY(guardado.startsWith(QStringLiteral("<<(1. )Dados Cadastrais<<")));
        QVERIFY(guardado.contains(kNome));
        // The field now shows it has a note; the data module holds the new text.
        QVERIFY(nome->font().italic());
        // The data module's query must hold the same text as the database, so the field's italic
        // look and the table are read from one state.
        QCOMPARE(amb->dados->qAnaliseInformacao.valor(QStringLiteral("TEXTO")).toString(), guardado);

        // Opened again: the note is there; each level of the chain keeps its own note.
        QString lido;
        // On the second opening the dialog loads the saved note. The test types a note on the
        // section node, then moves back to the field node, where the field's own text must
        // reappear. This shows that each node keeps its text while the selection changes. Clearing
        // it then removes the field note.
        amb->aoModal = [&](QDialog *d) {
            auto *dlg = qobject_cast<gui::TfAnaliseVerificacao *>(d);
            lido = dlg->reTexto->toPlainText();
            QTreeWidgetItem *secao = dlg->NomeCampo->topLevelItem(0)->child(0);
            QTreeWidgetItem *campoNo = secao->child(0);
            dlg->NomeCampo->setCurrentItem(secao);
            dlg->reTexto->setPlainText(QStringLiteral("Cadastro incompleto"));
            dlg->NomeCampo->setCurrentItem(campoNo);
            [&] { QCOMPARE(dlg->reTexto->toPlainText(), digitado); }();
            dlg->reTexto->clear();  // the field's note is removed
            dlg->btOk->click();
            return dlg->result();
        };
        QVERIFY(f->ObservacaoClick(nome));
        QCOMPARE(lido, digitado);
        // The saved text is parsed back into a three-level chain with the same section code. The
        // section keeps "Cadastro incompleto" and the field ends with no text.
        QList<verificacao::NoObservacao> c = {{QStringLiteral("Dados Cadastrais"), QStringLiteral("(1. )"), {}},
                                             {QStringLiteral("Cadastro"), QStringLiteral("( 1.1. )"), {}},
                                             {QStringLiteral("Nome Empresarial"), {}, {}}};
        verificacao::carregaTextos(textoGuardado(), c, QStringLiteral("( 1.1. )"));
        QCOMPARE(c[1].texto, QStringLiteral("Cadastro incompleto"));
        QCOMPARE(c[2].texto, QString());
        // With its note gone, the field's marker leaves the stored text and the field loses its
        // italic look.
        QVERIFY(!textoGuardado().contains(kNome));
        QVERIFY(!nome->font().italic());

        // "Cancela" writes nothing.
        const QString antes = textoGuardado();
        // Text typed before "Cancela" is discarded, and the stored text stays byte for byte as
        // before.
        amb->aoModal = [&](QDialog *d) {
            auto *dlg = qobject_cast<gui::TfAnaliseVerificacao *>(d);
            dlg->reTexto->setPlainText(QStringLiteral("descartado"));
            dlg->btCancela->click();
            return dlg->result();
        };
        QVERIFY(f->ObservacaoClick(nome));
        QCOMPARE(textoGuardado(), antes);
    }

    void alteracaoDeOutroUsuarioPergunta()
    {
        QWidget *nome = campo("NOMEENTIDADE");
        // The test runs two rounds. In the first the user refuses to overwrite, and in the second
        // the user accepts. The other user's note embeds the flag, so each round checks its own
        // text and not one left over from the round before.
        for (const bool sobrescreve : {false, true}) {
            Respostas r({sobrescreve});
            // The other user's text is built from empty with Rewrite and holds a single note on
            // the CNPJ field under the same section code.
            const QString outro = verificacao::Rewrite(
                {}, {{QStringLiteral("Dados Cadastrais"), QStringLiteral("(1. )"), {}},
                     {QStringLiteral("Cadastro"), QStringLiteral("( 1.1. )"), {}},
                     {QStringLiteral("CNPJ"), {}, QStringLiteral("Nota do outro usuário %1").arg(sobrescreve)}},
                QStringLiteral("( 1.1. )"));
            bool gravou = true;
            amb->aoModal = [&](QDialog *d) {
                auto *dlg = qobject_cast<gui::TfAnaliseVerificacao *>(d);
                // Another user saves a note while this dialog is open.
                amb->att().execute(QStringLiteral("update ANALISES set TEXTO = :T where IDPRESTACAO = :P and TIPO = 1"),
                                   {{QStringLiteral("T"), outro}, {QStringLiteral("P"), amb->pc.pc2010}});
                dlg->reTexto->setPlainText(QStringLiteral("Minha nota"));
                // OkClick's result follows the answer to the single conflict question. Either way
                // no error message is shown.
                gravou = dlg->OkClick();
                return int(gravou ? QDialog::Accepted : QDialog::Rejected);
            };
            QVERIFY(f->ObservacaoClick(nome));
            QVERIFY2(r.mensagens.isEmpty(), qPrintable(r.mensagens.join('\n')));
            QCOMPARE(r.perguntas.size(), 1);
            QCOMPARE(gravou, sobrescreve);
            const QString t = textoGuardado();
            // Either way the other user's note survives; ours only when the user says so.
            QVERIFY(t.contains(QStringLiteral("Nota do outro usuário %1").arg(sobrescreve)));
            QCOMPARE(t.contains(QStringLiteral("Minha nota")), sobrescreve);
            QCOMPARE(contaRegistros(), 1);
        }
    }

    void registroCriadoUmaVez()
    {
        // The PC opens with no verification record in its data module.
        QVERIFY(amb->dados->qAnaliseInformacao.vazio());
        // Another user created the record after this PC was opened.
        amb->att().execute(QStringLiteral("insert into ANALISES (IDPRESTACAO, IDINSTITUICAO, TIPO, TITULO) "
                                          "values (:P, :I, 1, 'de outro')"),
                           {{QStringLiteral("P"), amb->pc.pc2010}, {QStringLiteral("I"), amb->pc.idInstituicao}});
        // The dialog is rejected straight away. Opening it is what looks for the record, and it
        // must find the row inserted by the other user instead of adding a second one.
        amb->aoModal = [](QDialog *) { return int(QDialog::Rejected); };
        QVERIFY(f->ObservacaoClick(campo("NOMEENTIDADE")));
        QCOMPARE(contaRegistros(), 1);
        // Created by us once, found afterwards.
        const int id = verificacao::garanteRegistroVerificacao(amb->att(), amb->pc.pc2009, amb->pc.idInstituicao, 1);
        QCOMPARE(verificacao::garanteRegistroVerificacao(amb->att(), amb->pc.pc2009, amb->pc.idInstituicao, 1), id);
        QCOMPARE(amb->att().scalar(QStringLiteral("select count(*) from ANALISES where IDPRESTACAO = :P and TIPO = 1"),
                                   {{QStringLiteral("P"), amb->pc.pc2009}}).toInt(), 1);
        QCOMPARE(amb->att().scalar(QStringLiteral("select TITULO from ANALISES where IDANALISE = :I"),
                                   {{QStringLiteral("I"), id}}).toString(),
                 QStringLiteral("Relatório de Verificação das Informações"));
    }

    void secaoVerificacaoSemRegistro()
    {
        // With no record, the section shows the empty-state label and its message and hides the
        // text box.
        abreSecao(QStringLiteral("Verificação dos dados informados"));
        auto *s = qobject_cast<TscfVerificacaoPendencias *>(f);
        QVERIFY(s);
        QVERIFY(!s->lbVazio->isHidden());
        QCOMPARE(s->lbVazio->text(), QStringLiteral("Não há observações sobre o preenchimento."));
        QVERIFY(s->reTexto->isHidden());
        QCOMPARE(s->lbCaption->text(), QStringLiteral("Verificação dos dados informados e pendências"));
    }

    void secaoVerificacaoListaEApagaTudo()
    {
        // The field name contains "(+)" so the test can check how the section displays it.
        const QString notas = verificacao::Rewrite(
            {}, {{QStringLiteral("Dados Cadastrais"), QStringLiteral("(1. )"), {}},
                 {QStringLiteral("Cadastro"), QStringLiteral("( 1.1. )"), {}},
                 {QStringLiteral("Receita (+) Doações"), {}, QStringLiteral("Conferir o valor")}},
            QStringLiteral("( 1.1. )"));
        // The record is made sure of and the notes are written straight to it. Gravacao::Gravado
        // is expected, since no other writer touched it.
        const int id = verificacao::garanteRegistroVerificacao(amb->att(), amb->pc.pc2010, amb->pc.idInstituicao, 1);
        QCOMPARE(verificacao::gravaTextoVerificacao(amb->att(), id, QString(), notas), verificacao::Gravacao::Gravado);
        abreSecao(QStringLiteral("Verificação dos dados informados"));
        auto *s = qobject_cast<TscfVerificacaoPendencias *>(f);
        QVERIFY(s);
        QVERIFY(s->lbVazio->isHidden());
        const QString mostrado = s->reTexto->toPlainText();
        // The displayed outline shows the field's "(+)" as "[+]". The other names and the note
        // text appear unchanged.
        for (const char *t : {"Dados Cadastrais", "Cadastro", "Receita [+] Doações", "Conferir o valor"})
            QVERIFY2(mostrado.contains(QString::fromUtf8(t)), qPrintable(mostrado));

        // The printout carries the PC's identification and the same outline.
        const DocumentoRelatorio doc = verificacao::documentoVerificacao(
            amb->att(), amb->pc.pc2010, verificacao::ListarObservacoes(notas, verificacao::entradasIndiceAtual()));
        QCOMPARE(doc.cabecalho.titulo,
                 QStringLiteral("Relatório de verificação dos dados informados e pendências sobre o preenchimento"));
        QVERIFY(doc.cabecalho.subtitulos.contains(QStringLiteral("Prestação de Contas do ano-base 2010")));
        QVERIFY(doc.corpoHtml.contains(QStringLiteral("Conferir o valor")));
        QTemporaryDir dir;
        int paginas = 0;
        // The PDF is written into a temporary directory and must come out as a single page.
        QVERIFY(gui::gravaPdfRelatorio(doc, dir.filePath(QStringLiteral("v.pdf")), nullptr, &paginas));
        QCOMPARE(paginas, 1);

        {
            // Answering no leaves the stored text unchanged. The same question is asked again in
            // the next block.
            Respostas r({false});
            s->ApagarTudo->click();
            QCOMPARE(r.perguntas, QStringList{QStringLiteral("Deseja apagar TODAS as observações?")});
            QCOMPARE(textoGuardado(), notas);
        }
        {
            // Answering yes empties the text and clears the display, but the record row itself
            // remains.
            Respostas r({true});
            s->ApagarTudo->click();
            QCOMPARE(r.perguntas.size(), 1);
            QCOMPARE(textoGuardado(), QString());
            QCOMPARE(contaRegistros(), 1);  // the record stays
            QCOMPARE(s->reTexto->toPlainText(), QString());
        }
        {
            // Nothing left: nothing asked.
            Respostas r({true});
            // Once nothing is stored, the button deletes without asking at all.
            s->ApagarTudo->click();
            QVERIFY(r.perguntas.isEmpty());
        }
    }

    void contaComNotaEmItalico()
    {
        abreSecao(QStringLiteral("Ativo"));
        auto *d = qobject_cast<TCustomDemonstrativos *>(f);
        QVERIFY(d);
        // The test finds account "01." in the statement's dataset, and its NOMECONTA cell starts
        // non-italic.
        QVERIFY(d->qDemonstrativos->localiza(QStringLiteral("IDCONTA"), QStringLiteral("01.")));
        const int linha = d->qDemonstrativos->linha();
        QVERIFY(!d->estilo(linha, QStringLiteral("NOMECONTA")).italico);
        amb->aoModal = [&](QDialog *dlg) {
            auto *n = qobject_cast<gui::TfAnaliseVerificacao *>(dlg);
            n->reTexto->setPlainText(QStringLiteral("Conferir o ativo"));
            n->btOk->click();
            return n->result();
        };
        // The grid is passed as the clicked widget. The note is stored under section code "(
        // 3.1.1. )" followed by the account id, and the row turns italic at once.
        QVERIFY(f->ObservacaoClick(d->RxDBGrid1));
        QVERIFY2(textoGuardado().contains(QStringLiteral("<<(  3.1.1. )01.-")), qPrintable(textoGuardado()));
        QVERIFY(d->estilo(linha, QStringLiteral("NOMECONTA")).italico);
        // Opened again later, the section still shows it.
        abreSecao(QStringLiteral("Cadastro"));
        abreSecao(QStringLiteral("Ativo"));
        d = qobject_cast<TCustomDemonstrativos *>(f);
        QVERIFY(d->qDemonstrativos->localiza(QStringLiteral("IDCONTA"), QStringLiteral("01.")));
        QVERIFY(d->estilo(d->qDemonstrativos->linha(), QStringLiteral("NOMECONTA")).italico);
    }

    void colarNaSecaoParaAInstituicao()
    {
        // Without notes "Co&lar" changes nothing.
        abreSecao(QStringLiteral("Para a Instituição"));
        auto *s = qobject_cast<TscfObservacoesPendencias *>(f);
        QVERIFY(s);
        // With no notes stored, "Co&lar" leaves the user's text untouched.
        s->reTexto->setPlainText(QStringLiteral("Prezados,"));
        QTest::mouseClick(s->SpeedButton2, Qt::LeftButton);
        QCOMPARE(s->reTexto->toPlainText(), QStringLiteral("Prezados,"));

        const QString notas = verificacao::Rewrite(
            {}, {{QStringLiteral("Dados Cadastrais"), QStringLiteral("(1. )"), {}},
                 {QStringLiteral("Cadastro"), QStringLiteral("( 1.1. )"), {}},
                 {QStringLiteral("CNPJ"), {}, QStringLiteral("não confere")}},
            QStringLiteral("( 1.1. )"));
        const int id = verificacao::garanteRegistroVerificacao(amb->att(), amb->pc.pc2010, amb->pc.idInstituicao, 1);
        QCOMPARE(verificacao::gravaTextoVerificacao(amb->att(), id, QString(), notas), verificacao::Gravacao::Gravado);
        // Even with the cursor at the start, the outline lands after "Prezados,". Each level gets
        // a bullet, and the note text sits indented under its field.
        s->reTexto->moveCursor(QTextCursor::Start);
        QTest::mouseClick(s->SpeedButton2, Qt::LeftButton);
        QCOMPARE(s->reTexto->toPlainText(), QStringLiteral("Prezados,\n• Dados Cadastrais\n  • Cadastro\n"
                                                           "      • CNPJ\n        não confere"));
    }

private:
    // The helper selects the tree item with this caption, and the navigation opens that section. f
    // is then set to the section just opened. A failing QVERIFY here ends only this helper, and
    // the calling test goes on.
    void abreSecao(const QString &legenda)
    {
        NavegacaoIndice *nav = janela->navegacao();
        janela->tvIndiceKovan->setCurrentItem(nav->item(legenda));
        f = nav->secaoAtual();
        QVERIFY(f);
    }
    // The helper looks a widget up by object name in the current section and returns null when
    // there is none.
    QWidget *campo(const char *nome) { return f->findChild<QWidget *>(QString::fromLatin1(nome)); }
    // It counts the 2010 PC's type-1 ANALISES rows straight from the database.
    int contaRegistros()
    {
        return amb->att()
            .scalar(QStringLiteral("select count(*) from ANALISES where IDPRESTACAO = :P and TIPO = 1"),
                    {{QStringLiteral("P"), amb->pc.pc2010}})
            .toInt();
    }
    // The text is read from the database record, not from the data module, so the tests see what
    // was actually written.
    QString textoGuardado() { return verificacao::leRegistroVerificacao(amb->att(), amb->pc.pc2010).texto; }

    std::unique_ptr<test::AmbienteTeste> amb;
    std::unique_ptr<JanelaPrestacao> janela;
    // f is refreshed by every abreSecao call and is never deleted here.
    TCustomKovanChildForm *f = nullptr;
};

QTEST_MAIN(NotasVerificacaoTest)
#include "NotasVerificacao_test.moc"
