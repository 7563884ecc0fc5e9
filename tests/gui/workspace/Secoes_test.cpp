// Section forms on a real database: screen notes, shared datasets shown
// read-only, the field-note path, and the registration and management
// sections with their edge cases (seat in the state, classification of the
// institution, endowment correction, years of the tax group, members and the
// RAIS cross-check, extracts, documents), the document-number field and the calculator.
#include "gui/support/AmbienteTeste.h"
#include "widgets/DocumentoEdit.h"
#include "widgets/PainelExtrato.h"
#include "workspace/JanelaPrestacao.h"
#include "workspace/NavegacaoIndice.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/TfCalcula.h"
#include "workspace/TfObsKovan.h"
#include "workspace/secoes/FormularioSecao.h"
#include "workspace/secoes/SecaoMembros.h"
#include "workspace/secoes/SecoesCadastro.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QSignalSpy>
#include <QBuffer>
#include <QPdfWriter>
#include <QPainter>
#include <QPointer>
#include <QApplication>
#include <QDir>
#include "widgets/VisualizadorDocumento.h"
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace kovan;
using namespace kovan::gui;
using namespace kovan::ws;

namespace {

// Builds a section form from its class name through criaSecao, with no parent, and opens it on the
// given PC id. The unique_ptr owns the form, so it is destroyed when the caller's scope or
// variable lets it go; reassigning one variable closes the old form before the new one is used.
std::unique_ptr<TCustomKovanChildForm> secao(const char *classe, int idPrestacao)
{
    std::unique_ptr<TCustomKovanChildForm> f(criaSecao(QString::fromLatin1(classe), nullptr));
    f->AbrirSecao(idPrestacao);
    return f;
}

// Looks up a child widget by object name, and the forms name their controls after upper-case
// column names such as "CNPJ". findChild yields nullptr when no child of type T has that name, so
// callers that may miss check the result first.
template <typename T>
T *campo(QWidget *f, const char *coluna)
{
    return f->findChild<T *>(QString::fromLatin1(coluna));
}

// Returns the n-th push button, counting from zero in findChildren order, whose text equals texto.
// n is decremented only on a text match, so with n = 1 the first "Pdf" button is skipped and the
// second one is returned. It returns null when fewer than n + 1 buttons match.
QPushButton *botao(QWidget *f, const QString &texto, int n = 0)
{
    for (auto *b : f->findChildren<QPushButton *>())
        if (b->text() == texto && n-- == 0)
            return b;
    return nullptr;
}

// Inserts one screen note with the fixed body 'Leia'. Tela is the section title the note belongs
// to, and Mostrar (1 or 0) decides, as the notes test shows, whether the note opens by itself when
// the section opens.
void notaDeTela(db::Attachment &a, const QString &tela, int mostrar, const QString &titulo)
{
    a.execute(QStringLiteral("INSERT INTO Observacoes (Tela, Mostrar, Observacao, Titulo) VALUES (:t, :m, 'Leia', :ti)"),
              {{QStringLiteral("t"), tela}, {QStringLiteral("m"), mostrar}, {QStringLiteral("ti"), titulo}});
}

}  // namespace

class SecoesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs before every test slot: a fresh environment with pc2010 opened, so each test starts
    // from the same database and shared datasets. cleanup drops it again so that no widget or row
    // carries over to the next slot.
    void init()
    {
        amb = std::make_unique<test::AmbienteTeste>();
        amb->abre(amb->pc.pc2010);
    }
    void cleanup() { amb.reset(); }

    // Cadastro gets one note with Mostrar 1 and one with Mostrar 0, and Identificação gets one
    // with Mostrar 0. The modal hook records the title shown and whether title and body are
    // read-only, ticks "do not show again" and accepts.
    void notasDeTela()
    {
        notaDeTela(amb->att(), QStringLiteral("Cadastro"), 1, QStringLiteral("Primeira"));
        notaDeTela(amb->att(), QStringLiteral("Cadastro"), 0, QStringLiteral("Segunda"));
        notaDeTela(amb->att(), QStringLiteral("Identificação"), 0, QStringLiteral("Calada"));
        QString tituloMostrado;
        bool somenteLeitura = false;
        // aoModal stands in for running the dialog. Its return value is the dialog result the form
        // sees, and amb->modais keeps the window title of each modal that was shown.
        amb->aoModal = [&](QDialog *d) {
            auto *obs = qobject_cast<TfObsKovan *>(d);
            tituloMostrado = obs->dbTitulo->text();
            somenteLeitura = obs->dbTitulo->isReadOnly() && obs->dbObs->isReadOnly();
            obs->cbNaoExibir->setChecked(true);  // "Não exibir esta observação novamente"
            obs->done(QDialog::Accepted);
            return int(QDialog::Accepted);
        };
        {
            // Opening Cadastro pops exactly one modal, and its title is "Primeira", the note with
            // Mostrar 1. "Segunda" is not shown by itself.
            auto f = secao("TscfCadastro", amb->pc.pc2010);
            QCOMPARE(amb->modais, QStringList{"Observações"});
            QCOMPARE(tituloMostrado, QStringLiteral("Primeira"));
            QVERIFY(somenteLeitura);
            QVERIFY(!f->btObs->isHidden());
        }
        // Ticking the box and accepting stores Mostrar = 0 for that note, so it no longer opens
        // when the section opens.
        QCOMPARE(amb->att().scalar(QStringLiteral("SELECT Mostrar FROM Observacoes WHERE Titulo = 'Primeira'")).toInt(), 0);
        // Now the first note is not shown by itself, the button stays.
        amb->modais.clear();
        {
            auto f = secao("TscfCadastro", amb->pc.pc2010);
            QVERIFY(amb->modais.isEmpty());
            QVERIFY(!f->btObs->isHidden());
            // Even with no note left to show by itself, the button still opens the notes dialog on
            // demand.
            f->btObs->click();
            QCOMPARE(amb->modais.size(), 1);
        }
        amb->modais.clear();
        {
            // Identificação has only a note with Mostrar 0, so nothing pops up but the button
            // shows. Dotação has no notes at all, so its button is hidden.
            auto f = secao("TscfIdentificacao", amb->pc.pc2010);
            QVERIFY(amb->modais.isEmpty());
            QVERIFY(!f->btObs->isHidden());
            auto g = secao("TscfDotacao", amb->pc.pc2010);
            QVERIFY(g->btObs->isHidden());
        }
        // Another section titled "Identificação" shares the notes.
        secoes::DescricaoSecao d = *secoes::descricao(QStringLiteral("TscfGovernanca"));
        d.titulo = QStringLiteral("Identificação");
        FormularioSecao outra(d);
        outra.AbrirSecao(amb->pc.pc2010);
        QVERIFY(!outra.btObs->isHidden());
    }

    void conjuntoCompartilhadoMostradoSemReabrirESomenteLeitura()
    {
        // The row is changed in the database after the PC was opened. The form must still show the
        // old CNPJ, which proves it reads the shared dataset loaded when the PC opened instead of
        // querying again.
        amb->att().execute(QStringLiteral("UPDATE DadosCadastrais SET Cnpj = '00.000.000/0000-00' WHERE IdPrestacao = :p"),
                           {{QStringLiteral("p"), amb->pc.pc2010}});
        auto f = secao("TscfIdentificacao", amb->pc.pc2010);
        auto *cnpj = campo<TDBCheckDocEdit>(f.get(), "CNPJ");
        QVERIFY(cnpj);
        QCOMPARE(cnpj->text(), QStringLiteral("11.222.333/0001-81"));  // the rows read when the PC was opened
        QCOMPARE(f->mainDataSet(), &amb->dados->qDadosCadastrais);
        // Every attempt to edit is cancelled.
        amb->dados->qDadosCadastrais.edita();
        QTRY_VERIFY(!amb->dados->qDadosCadastrais.editando());
        amb->dados->qDadosCadastrais.acrescenta();
        QTRY_VERIFY(!amb->dados->qDadosCadastrais.editando());
        QCOMPARE(amb->dados->qDadosCadastrais.quantidade(), 1);
    }

    void caminhoDaObservacaoDeCampo()
    {
        // Builds the PC window over the shared data and selects the "Cadastro" node in the index
        // on tab 1. The section form is then taken from the navigation, not built directly, so it
        // knows its place in the index tree.
        JanelaPrestacao janela(*amb->dados);
        janela.selecao = [this] { return SelecaoPrestacao::daBase(amb->att(), amb->pc.pc2010); };
        janela.Indice->setCurrentIndex(1);
        NavegacaoIndice *nav = janela.navegacao();
        janela.tvIndiceKovan->setCurrentItem(nav->item(QStringLiteral("Cadastro")));
        TCustomKovanChildForm *f = nav->secaoAtual();
        QVERIFY(f);
        QVERIFY(amb->dados->qAnaliseInformacao.vazio());
        // The path is built with no verification-notes dialog installed.
        const auto dialogoPadrao = TCustomKovanChildForm::abreAnaliseVerificacao();
        TCustomKovanChildForm::abreAnaliseVerificacao() = nullptr;
        // Holds, for one field, the texts and image indices of each node on its path, from the top
        // index entry down to the field itself.
        struct Caso {
            const char *coluna;
            QStringList textos;  // from the top entry down to the field
            QList<int> imagens;
        };
        const Caso casos[] = {
            {"SEDELOGRADOURO",
             {"Dados Cadastrais", "Cadastro", "Endereço da Sede/Matriz da Instituição", "Logradouro"},
             {0, 1, 3, 4}},
            {"NOMEENTIDADE", {"Dados Cadastrais", "Cadastro", "Nome Empresarial"}, {0, 1, 4}},
        };
        for (const Caso &c : casos) {
            QWidget *w = f->findChild<QWidget *>(QString::fromLatin1(c.coluna));
            QVERIFY(w);
            QVERIFY(f->ObservacaoClick(w));
            QStringList textos;
            QList<int> imagens;
            QStringList prefixos;
            // Walks the path by following only the first child at each level, and stops at a node
            // with no children.
            for (const TCustomKovanChildForm::NoCaminho *n = &f->caminhoCampo(); n;
                 n = n->filhos.isEmpty() ? nullptr : &n->filhos.first()) {
                textos << n->texto;
                imagens << n->imagem;
                prefixos << n->prefixo;
            }
            QCOMPARE(textos, c.textos);
            QCOMPARE(imagens, c.imagens);
            // Only the first two prefixes are compared, and prefixoChave must equal the
            // second-level prefix "( 1.1. )" for both fields.
            QCOMPARE(prefixos.mid(0, 2), (QStringList{"(1. )", "( 1.1. )"}));
            QCOMPARE(f->prefixoChave(), QStringLiteral("( 1.1. )"));
        }
        // Without the verification-notes dialog nothing is written.
        QCOMPARE(amb->dados->qAnaliseInformacao.quantidade(), 0);
        // With it, the PC's verification record is created and the dialog gets the path.
        QString prefixoRecebido;
        // With a hook installed, one click on NOMEENTIDADE creates the PC's verification record
        // (count goes from 0 to 1) and hands the dialog the key prefix.
        TCustomKovanChildForm::abreAnaliseVerificacao() = [&](const TCustomKovanChildForm::NoCaminho &, const QString &p) {
            prefixoRecebido = p;
        };
        QVERIFY(f->ObservacaoClick(f->findChild<QWidget *>(QStringLiteral("NOMEENTIDADE"))));
        TCustomKovanChildForm::abreAnaliseVerificacao() = dialogoPadrao;
        QCOMPARE(prefixoRecebido, QStringLiteral("( 1.1. )"));
        QCOMPARE(amb->dados->qAnaliseInformacao.quantidade(), 1);
        // No PC open: nothing.
        prestacaoAtual().IdPrestacaoAtual = 0;
        QVERIFY(!f->ObservacaoClick(f->lbCaption));
    }

    // The configured state drives the form. With "31" the message shows and the group is hidden,
    // and with "35" it is the other way round. The message text is compared in both cases, so it
    // is set even when hidden.
    void enderecoPrincipalNoEstado()
    {
        struct Caso {
            const char *idUF;
            bool mensagem;
        };
        for (const Caso c : {Caso{"31", true}, Caso{"35", false}}) {
            configuracoes().IdUFEstado = QString::fromLatin1(c.idUF);
            auto f = secao("TscfEnderecoPrincipalUF", amb->pc.pc2010);
            auto *e = static_cast<TscfEnderecoPrincipalUF *>(f.get());
            // For each case the message and the group are opposites, so exactly one of them is
            // visible.
            QCOMPARE(!e->lbMensagem->isHidden(), c.mensagem);
            QCOMPARE(e->grupo(QStringLiteral("Endereço Principal no Estado"))->isHidden(), c.mensagem);
            QCOMPARE(e->lbMensagem->text(),
                     QStringLiteral("Esta tela só é aberta para alteração quando o endereço da sede se situa em uma "
                                    "unidade federativa diferente de MG."));
            // The state shown is always the configured one.
            QCOMPARE(campo<QComboBox>(f.get(), "EPUFUF")->currentData().toString(), QString::fromLatin1(c.idUF));
        }
    }

    // Classifications 1 and 0 show the four constitution groups and hide the assembly group, while
    // 2 and 3 do the reverse. A value of 0 behaves like 1.
    void instituicaoConformeClassificacao()
    {
        struct Caso {
            int classificacao;
            bool assembleia, constituicao;
        };
        const Caso casos[] = {{1, false, true}, {2, true, false}, {3, true, false}, {0, false, true}};
        for (const Caso &c : casos) {
            amb->att().execute(QStringLiteral("UPDATE DadosCadastrais SET ClassificacaoSociedade = :c WHERE IdPrestacao = :p"),
                               {{QStringLiteral("c"), c.classificacao}, {QStringLiteral("p"), amb->pc.pc2010}});
            auto f = secao("TscfInstituicao", amb->pc.pc2010);
            auto *s = static_cast<FormularioSecao *>(f.get());
            QCOMPARE(!s->grupo(QStringLiteral("Assembleia de Instituição"))->isHidden(), c.assembleia);
            for (const char *g : {"Informações da Instituição/Constituição", "Escritura de Constituição",
                                  "Forma de Instituição", "Nomes dos Instituidores"})
                QVERIFY2(!s->grupo(QString::fromUtf8(g))->isHidden() == c.constituicao, g);
        }
    }

    // Changing a state refills its municipality list with that state's towns;
    // a town of the former state is not kept.
    void municipiosSeguemOEstado()
    {
        // UPDATE OR INSERT ... MATCHING is the Firebird upsert, so these rows are added or
        // overwritten by key and never duplicated.
        for (const char *sql : {"UPDATE OR INSERT INTO UF (IDUF, UF, SIGLA) VALUES ('31', 'Minas Gerais', 'MG') MATCHING (IDUF)",
                                "UPDATE OR INSERT INTO UF (IDUF, UF, SIGLA) VALUES ('35', 'São Paulo', 'SP') MATCHING (IDUF)",
                                "UPDATE OR INSERT INTO MUNICIPIOS (IDMUNICIPIO, NOMEMUNICIPIO, IDUF) VALUES ('3106200', 'Belo Horizonte', '31') MATCHING (IDMUNICIPIO)",
                                "UPDATE OR INSERT INTO MUNICIPIOS (IDMUNICIPIO, NOMEMUNICIPIO, IDUF) VALUES ('3550308', 'São Paulo', '35') MATCHING (IDMUNICIPIO)",
                                "UPDATE OR INSERT INTO MUNICIPIOS (IDMUNICIPIO, NOMEMUNICIPIO, IDUF) VALUES ('3509502', 'Campinas', '35') MATCHING (IDMUNICIPIO)"})
            amb->att().execute(QString::fromUtf8(sql));
        // The reference module holds the towns; read them again after the inserts.
        amb->planos->qCidade.abre(amb->att());
        amb->att().execute(QStringLiteral("UPDATE DadosCadastrais SET SedeUF = '31', SedeMunicipio = '3106200' WHERE IdPrestacao = :p"),
                           {{QStringLiteral("p"), amb->pc.pc2010}});
        auto f = secao("TscfCadastro", amb->pc.pc2010);
        auto *uf = campo<QComboBox>(f.get(), "SEDEUF");
        auto *municipio = campo<QComboBox>(f.get(), "SEDEMUNICIPIO");
        QVERIFY(uf && municipio);
        // Lists the current items of the town combo. Names show in upper case, such as "SÃO
        // PAULO", whatever case they were stored in.
        auto nomes = [municipio] {
            QStringList l;
            for (int i = 0; i < municipio->count(); ++i)
                l << municipio->itemText(i);
            return l;
        };
        QCOMPARE(municipio->currentData().toString(), QStringLiteral("3106200"));
        QVERIFY(nomes().contains(QStringLiteral("BELO HORIZONTE")));
        // Picking state 35 refills the list with its two towns, drops Belo Horizonte and clears
        // the selection to -1.
        uf->setCurrentIndex(uf->findData(QStringLiteral("35")));
        QVERIFY2(nomes().contains(QStringLiteral("CAMPINAS")) && nomes().contains(QStringLiteral("SÃO PAULO")), qPrintable(nomes().join(u',')));
        QVERIFY(!nomes().contains(QStringLiteral("BELO HORIZONTE")));
        QCOMPARE(municipio->currentIndex(), -1);
        municipio->setCurrentIndex(municipio->findData(QStringLiteral("3550308")));
        // Back to the first state: its towns again, and the chosen town of the other state is not kept.
        uf->setCurrentIndex(uf->findData(QStringLiteral("31")));
        QVERIFY(nomes().contains(QStringLiteral("BELO HORIZONTE")));
        QVERIFY(!nomes().contains(QStringLiteral("CAMPINAS")));
        QCOMPARE(municipio->currentIndex(), -1);
    }

    void documentoVazioOuGravadoEAberto()
    {
        // LeiPdf is empty here, so the Pdf button only reports an empty file, and nothing reaches
        // the external opener tracked in amb->abertos.
        auto f = secao("TscfInstituicao", amb->pc.pc2010);
        QPushButton *pdf = botao(f.get(), QStringLiteral("Pdf"));
        QVERIFY(pdf);
        pdf->click();
        QCOMPARE(amb->ui.mensagens, QStringList{"O arquivo pdf está vazio!"});
        QVERIFY(amb->abertos.isEmpty());

        // A real two-page PDF opens in the program's own window, from a file in
        // the working folder that goes away with the window.
        QByteArray conteudo;
        {
            // The writer and painter live inside this block. The painter is destroyed first
            // (reverse order of declaration) and then the writer, which finishes the PDF, so
            // conteudo is complete only after the closing brace.
            QBuffer b(&conteudo);
            b.open(QIODevice::WriteOnly);
            QPdfWriter w(&b);
            QPainter p(&w);
            p.drawText(100, 100, QStringLiteral("Lei de criação"));
            w.newPage();
            p.drawText(100, 100, QStringLiteral("Página 2"));
        }
        amb->att().execute(QStringLiteral("UPDATE DadosCadastrais SET LeiPdf = :d WHERE IdPrestacao = :p"),
                           {{QStringLiteral("d"), conteudo}, {QStringLiteral("p"), amb->pc.pc2010}});
        // Reopening the section makes it read the new bytes, and the assignment destroys the
        // previous form.
        f = secao("TscfInstituicao", amb->pc.pc2010);
        botao(f.get(), QStringLiteral("Pdf"))->click();
        // A valid PDF does not go to the external opener. It opens in a TfDocumentoPdf window,
        // found here among the top-level widgets.
        QVERIFY(amb->abertos.isEmpty());
        auto janelas = [] {
            QList<TfDocumentoPdf *> l;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *j = qobject_cast<TfDocumentoPdf *>(w))
                    l << j;
            return l;
        };
        QCOMPARE(janelas().size(), 1);
        // The QPointer turns null once the window is deleted, which is how the test waits for the
        // close to finish.
        QPointer<TfDocumentoPdf> janela = janelas().first();
        QCOMPARE(janela->windowTitle(), QStringLiteral("Lei"));
        QCOMPARE(janela->paginas(), 2);
        QVERIFY(janela->isMaximized());
        const QString arquivo = janela->arquivo();
        // The bytes are written to a temp file under home/dados/Temp whose name starts with "temp"
        // and ends in ".pdf". The default save name is the window title plus ".pdf" in home.
        QVERIFY2(arquivo.startsWith(amb->home.path() + QStringLiteral("/dados/Temp/temp")), qPrintable(arquivo));
        QVERIFY(arquivo.endsWith(QStringLiteral(".pdf")));
        QCOMPARE(janela->arquivoPadrao(), amb->home.path() + QStringLiteral("/Lei.pdf"));
        const QString copia = amb->home.path() + QStringLiteral("/copia.pdf");
        QVERIFY(janela->salvaComo(copia));
        QFile a(copia);
        QVERIFY(a.open(QIODevice::ReadOnly));
        // Save-as writes the stored bytes unchanged.
        QCOMPARE(a.readAll(), conteudo);
        janela->close();
        QTRY_VERIFY(janela.isNull());
        // Once the window is gone its temp file is removed.
        QVERIFY(!QFile::exists(arquivo));

        // Bytes that are not a PDF: a message, no window, no file left behind.
        amb->att().execute(QStringLiteral("UPDATE DadosCadastrais SET LeiPdf = :d WHERE IdPrestacao = :p"),
                           {{QStringLiteral("d"), QByteArray("%PDF-1.4 truncado")}, {QStringLiteral("p"), amb->pc.pc2010}});
        amb->ui.mensagens.clear();
        f = secao("TscfInstituicao", amb->pc.pc2010);
        botao(f.get(), QStringLiteral("Pdf"))->click();
        QVERIFY(janelas().isEmpty());
        QCOMPARE(amb->ui.mensagens.size(), 1);
        QVERIFY(amb->ui.mensagens.first().contains(QStringLiteral("não é um PDF válido")));
        QVERIFY(QDir(amb->home.path() + QStringLiteral("/dados/Temp")).entryList({QStringLiteral("*.pdf")}).isEmpty());
        // The CNPJ card of 1.7 is offered only when present.
        auto g = secao("TscfIdentificacao", amb->pc.pc2010);
        // No CNPJ card is stored, so the Identificação "Visualizar" button stays hidden.
        QVERIFY(botao(g.get(), QStringLiteral("Visualizar"))->isHidden());
    }

    void dotacaoAtualizadaPelaTabelaDeCorrecao()
    {
        db::Attachment &a = amb->att();
        a.execute(QStringLiteral("SET GENERATOR NOVOTIPOINDICE TO 115"));
        // Correction table 5 holds 1.0 from 2000-01-01, 2.0 from 2000-02-01 and 4.0 from
        // 2010-01-01. The updated value is the endowment times 4.0 over the index of the reference
        // date.
        a.execute(QStringLiteral("INSERT INTO Tabela (Nome, Tabela, DataIni, DataFin) VALUES ('IGP-DI', 5, '1990-01-01', '2030-12-31')"));
        for (const char *v : {"('2000-01-01', 1.0, 5)", "('2000-02-01', 2.0, 5)", "('2010-01-01', 4.0, 5)"})
            a.execute(QStringLiteral("INSERT INTO Correcao (Data, Valor, Tabela) VALUES ") + QString::fromLatin1(v));
        a.execute(QStringLiteral("INSERT INTO Moedas (IdMoeda, Nome, Inicio, Final) VALUES (1, 'Cruzeiro Real', '1993-08-01', '1994-06-30')"));
        a.execute(QStringLiteral("INSERT INTO Moedas (IdMoeda, Nome, Inicio, Final) VALUES (2, 'Real', '1994-07-01', NULL)"));
        struct Caso {
            const char *data;
            double dotacao;
            const char *esperado;
            const char *dica;
        };
        // Worked: 1000 on 2000-01-15 takes index 1.0, so 1000 × 4 / 1 = 4000. On 2000-02-01 it is
        // 1000 × 4 / 2 = 2000. On 1999-06-01 the first index, 1.0, is used, giving 4000. An
        // endowment of 0 leaves the result and the tooltips blank.
        const Caso casos[] = {
            {"2000-01-15", 1000, "4.000,00", "Valor do índice: 1.000000"},  // between two values: the earlier
            {"2000-02-01", 1000, "2.000,00", "Valor do índice: 2.000000"},
            {"1999-06-01", 1000, "4.000,00", "Valor do índice: 1.000000"},  // before the first value: the first
            {"2000-01-15", 0, "", ""},                                      // no nominal value: nothing
        };
        for (const Caso &c : casos) {
            a.execute(QStringLiteral("UPDATE DadosCadastrais SET DataReferencia = :d, DotacaoInicial = :v WHERE IdPrestacao = :p"),
                      {{QStringLiteral("d"), QDate::fromString(QString::fromLatin1(c.data), Qt::ISODate)},
                       {QStringLiteral("v"), c.dotacao},
                       {QStringLiteral("p"), amb->pc.pc2010}});
            auto f = secao("TscfDotacao", amb->pc.pc2010);
            QCOMPARE(campo<QComboBox>(f.get(), "TABELAINDICE")->currentText(), QStringLiteral("IGP-DI"));
            QCOMPARE(campo<QLineEdit>(f.get(), "VALORATUALIZADO")->text(), QString::fromLatin1(c.esperado));
            // An empty hint marks the zero case, which skips the tooltip checks. DOTACAOINICIAL's
            // tooltip names the currency in force, and 2000 falls in the open-ended "Real".
            if (*c.dica) {
                QCOMPARE(campo<QLineEdit>(f.get(), "DATAREFERENCIA")->toolTip(), QString::fromUtf8(c.dica));
                QCOMPARE(campo<QLineEdit>(f.get(), "VALORATUALIZADO")->toolTip(), QStringLiteral("Valor do índice: 4.000000"));
                QCOMPARE(campo<QLineEdit>(f.get(), "DOTACAOINICIAL")->toolTip(), QStringLiteral("Real"));
            }
        }
        // Leaving the value recomputes.
        auto f = secao("TscfDotacao", amb->pc.pc2010);
        auto *valor = campo<QLineEdit>(f.get(), "DOTACAOINICIAL");
        // setText does not emit editingFinished, so the signal is raised by hand. With the last
        // case still stored (index 1.0), 500 × 4 / 1 gives "2.000,00".
        valor->setText(QStringLiteral("500,00"));
        Q_EMIT valor->editingFinished();
        QCOMPARE(campo<QLineEdit>(f.get(), "VALORATUALIZADO")->text(), QStringLiteral("2.000,00"));
    }

    void identificacaoEEstatutoPorAnoERegimento()
    {
        struct Caso {
            int pc;
            bool grupo, lucroReal, simples;
        };
        // For pc2010 the tax group is hidden and only the SIMPLES question shows. For pc2002 the
        // group shows along with the lucro real question.
        const Caso casos[] = {{amb->pc.pc2010, false, false, true}, {amb->pc.pc2002, true, true, false}};
        for (const Caso &c : casos) {
            // The PC is opened before each case so the shared datasets hold that PC's rows.
            amb->abre(c.pc);
            auto f = secao("TscfIdentificacao", c.pc);
            auto *s = static_cast<FormularioSecao *>(f.get());
            QCOMPARE(!s->grupo(QStringLiteral("Isenção, Imunidade e Tributação"))->isHidden(), c.grupo);
            // LUCROREAL is bound to two controls, one per question, and the year decides which of
            // them is visible.
            const QList<QWidget *> lucro = s->controles(QStringLiteral("LUCROREAL"));
            QCOMPARE(lucro.size(), 2);
            QCOMPARE(!lucro[0]->isHidden(), c.simples);    // "A Instituição é inscrita no SIMPLES?"
            QCOMPARE(!lucro[1]->isHidden(), c.lucroReal);  // "... submetidas a lucro real?"
        }
        // The loop ended on pc2002, so pc2010 is opened again for the sections below.
        amb->abre(amb->pc.pc2010);
        auto f = secao("TscfEstatutosRegimento", amb->pc.pc2010);
        QVERIFY(!campo<QWidget>(f.get(), "RINUMEROREFORMAS")->isEnabled());
        QVERIFY(!campo<QWidget>(f.get(), "RITRANSCRICAO")->isEnabled());
        // Answering "Sim" enables them.
        campo<QComboBox>(f.get(), "REGIMENTOINTERNO")->setCurrentIndex(0);
        QVERIFY(campo<QWidget>(f.get(), "RINUMEROREFORMAS")->isEnabled());
        // 1.6: the contribution panel follows its question.
        auto q = secao("TscfQuadroAssociativo", amb->pc.pc2010);
        auto *qs = static_cast<FormularioSecao *>(q.get());
        QVERIFY(qs->grupo(QStringLiteral("Contribuição associativa"))->isHidden());
        // Answering the contribution question with index 0 makes the "Contribuição associativa"
        // group visible.
        campo<QComboBox>(q.get(), "CONTRIBUICAOASSOCIATIVA")->setCurrentIndex(0);
        QVERIFY(!qs->grupo(QStringLiteral("Contribuição associativa"))->isHidden());
    }

    void membrosDialogosECruzamentoComARais()
    {
        // The grid lists two members. Row 1 is painted pure blue (0, 0, 255) and row 0 is not, and
        // row 1 is the one that opens the foreign-member dialog.
        auto f = secao("TscfMembrosOrgaos", amb->pc.pc2010);
        auto *m = static_cast<TscfMembrosOrgaos *>(f.get());
        QCOMPARE(m->grade->rowCount(), 2);
        QCOMPARE(m->grade->item(0, 0)->text(), QStringLiteral("ANA RESIDENTE"));
        QVERIFY(m->grade->item(0, 0)->foreground().color() != QColor(0, 0, 255));
        QCOMPARE(m->grade->item(1, 0)->foreground().color(), QColor(0, 0, 255));

        QStringList vistos;
        amb->aoModal = [&](QDialog *d) {
            auto *dm = qobject_cast<DialogoMembro *>(d);
            if (!dm)
                return int(QDialog::Accepted);
            // The foreign dialog reuses the BAIRRO field for the country. For it the hook records
            // the country, the number of organs offered and the chosen organ. For a resident it
            // records the formatted CPF, the city and whether the CPF is read-only.
            if (dm->estrangeiro()) {
                vistos << campo<QLineEdit>(dm, "BAIRRO")->text();  // "País"
                vistos << QString::number(campo<QComboBox>(dm, "ORGAO")->count());
                vistos << campo<QComboBox>(dm, "ORGAO")->currentText();
            } else {
                vistos << campo<TDBCheckDocEdit>(dm, "CPF")->text();
                vistos << campo<QLineEdit>(dm, "CIDADE")->text();
                vistos << (campo<TDBCheckDocEdit>(dm, "CPF")->isReadOnly() ? "somente leitura" : "editável");
            }
            return int(QDialog::Accepted);
        };
        // Row 1 is consulted before row 0, which fixes the order of both lists checked below.
        m->grade->setCurrentCell(1, 0);
        m->btConsultar->click();
        m->grade->setCurrentCell(0, 0);
        m->btConsultar->click();
        QCOMPARE(vistos, (QStringList{"PORTUGAL", "2", "CONSELHO CURADOR", "111.444.777-35", "BELO HORIZONTE", "somente leitura"}));
        QCOMPARE(amb->modais, (QStringList{"TdlgEdicaoMembroEstrangeiro", "TdlgEdicaoMembro"}));

        // Nobody in the RAIS.
        QVERIFY(m->CruzamentoClick().empty());
        QCOMPARE(amb->ui.mensagens.last(), QStringLiteral("Não Existem Integrantes/Membros recebendo como CLT"));
        // The resident member employed twice.
        for (const char *cnpj : {"11222333000181", "99888777000166"})
            amb->att().execute(QStringLiteral("INSERT INTO DadosRAIS2 (IdPrestacao, Cnpj, Cpf, NomeEmpregado, SalJaneiro, "
                                              "SalDezembro, SalParcelaFinal) VALUES (:p, :c, '11144477735', 'ANA', 100, 50, 25)"),
                               {{QStringLiteral("p"), amb->pc.pc2010}, {QStringLiteral("c"), QString::fromLatin1(cnpj)}});
        QString relatorio;
        amb->aoModal = [&](QDialog *d) {
            relatorio = d->findChild<QTextBrowser *>(QStringLiteral("relatorio"))->toPlainText();
            return int(QDialog::Accepted);
        };
        const auto linhas = m->CruzamentoClick();
        QCOMPARE(int(linhas.size()), 2);
        QCOMPARE(linhas[0].saltot, 175.0);
        QCOMPARE(linhas[1].saltot, 350.0);
        QCOMPARE(linhas[1].cpf, QStringLiteral("111.444.777-35"));
        QVERIFY(relatorio.contains(QStringLiteral("Relação de Integrantes/Membros que Recebem como CLT")));
        QVERIFY(relatorio.contains(QStringLiteral("Ano-base: 2010")));
        QVERIFY(relatorio.contains(QStringLiteral("350,00")));
    }

    void extratoGravadoNaInstituicao()
    {
        struct Caso {
            const char *classe;
            const char *coluna;
        };
        // Each case pairs a section with its extract panel. The panel's object name is also the
        // Instituicoes column it writes to, and it is pasted into the SELECT below.
        for (const Caso c : {Caso{"TscfFinalidade", "EXTRATOFINALIDADE"}, Caso{"TscfInformacoesOrgaos", "EXTRATOGESTAO"}}) {
            auto f = secao(c.classe, amb->pc.pc2010);
            auto *painel = f->findChild<PainelExtrato *>(QString::fromLatin1(c.coluna));
            QVERIFY(painel);
            painel->texto->setPlainText(QStringLiteral("Extrato do promotor"));
            // Cancel empties the panel's text, while Gravar stores the text in the institution
            // row, not in the PC row.
            painel->btCancelar->click();
            QVERIFY(painel->texto->toPlainText().isEmpty());
            painel->texto->setPlainText(QStringLiteral("Extrato do promotor"));
            painel->btGravar->click();
            const QString gravado =
                amb->att()
                    .scalar(QStringLiteral("SELECT %1 FROM Instituicoes WHERE IdInstituicao = :i").arg(QString::fromLatin1(c.coluna)),
                            {{QStringLiteral("i"), amb->pc.idInstituicao}})
                    .toString();
            QVERIFY2(gravado.contains(QStringLiteral("Extrato do promotor")), c.coluna);
        }
        // 1.9 lists every area and the PC's, main areas among the choices of the main activity.
        auto f = secao("TscfFinalidade", amb->pc.pc2010);
        QCOMPARE(campo<QComboBox>(f.get(), "PRINCIPALAREAATUACAO")->currentText(), QStringLiteral("ASSISTENCIA SOCIAL"));
        QCOMPARE(f->findChild<QTableWidget *>(QStringLiteral("qPlanoAreasSecao"))->rowCount(), 2);
    }

    void campoDeDocumento()
    {
        // The dataset lists the PC's members sorted by Nome and writes back only CPF, keyed by
        // IDPESSOA. Its first row holds "111.444.777-35".
        DataSet ds(QStringLiteral("membros"), &amb->att());
        ds.setSql(QStringLiteral("SELECT IdPessoa, Cpf FROM DadosMembros WHERE IdPrestacao = :p ORDER BY Nome"));
        ds.defineAtualizacao(QStringLiteral("DadosMembros"), QStringLiteral("IDPESSOA"), {QStringLiteral("CPF")});
        ds.setParametro(QStringLiteral("p"), amb->pc.pc2010);
        ds.abre();
        TDBCheckDocEdit e;
        e.Mode = TDBCheckDocEdit::moCPF;
        // opMaskSave stores the masked text, so "52998224725" is saved as "529.982.247-25".
        // opAllowBlankValue lets a truly empty field through as null.
        e.Options = {TDBCheckDocEdit::opAllowBlankValue, TDBCheckDocEdit::opMaskSave, TDBCheckDocEdit::opUseMask};
        e.InvalidCPFMessage = QStringLiteral("CPF Inválido!");
        e.liga(&ds, QStringLiteral("CPF"));
        QCOMPARE(e.inputMask(), QStringLiteral("999.999.999-99;_"));
        QCOMPARE(e.text(), QStringLiteral("111.444.777-35"));
        struct Caso {
            const char *digitado;
            bool aceito;
            QVariant gravado;
        };
        // The cases are check digits that match, a changed last digit, one digit short (refused,
        // not treated as blank) and an empty field, which is stored as null.
        const Caso casos[] = {
            {"52998224725", true, QStringLiteral("529.982.247-25")},
            {"52998224726", false, QVariant()},  // last digit changed
            {"5299822472", false, QVariant()},   // one digit short: refused, not taken as blank
            {"", true, QVariant()},              // a truly empty field is blank
        };
        for (const Caso &c : casos) {
            amb->ui.mensagens.clear();
            // Each case edits the first row from a cleared field and is cancelled at its end, so
            // no typed value leaks into the next case.
            ds.primeiro();
            ds.edita();
            e.clear();
            QTest::keyClicks(&e, QString::fromLatin1(c.digitado));
            // The spy starts after typing, so it counts only the OnInvalidCheck raised by
            // confirmaValor.
            QSignalSpy invalido(&e, &TDBCheckDocEdit::OnInvalidCheck);
            QCOMPARE(e.confirmaValor(), c.aceito);
            QCOMPARE(invalido.count(), c.aceito ? 0 : 1);
            if (c.aceito) {
                QVERIFY(amb->ui.mensagens.isEmpty());
                QCOMPARE(ds.valor(QStringLiteral("CPF")).toString(), c.gravado.toString());
                QCOMPARE(ds.valor(QStringLiteral("CPF")).isNull(), c.gravado.isNull());
            } else {
                QCOMPARE(amb->ui.mensagens, QStringList{"CPF Inválido!"});
                // On refusal the whole displayed text is selected, ready to be typed over.
                QCOMPARE(e.selectedText(), e.displayText());  // all selected
            }
            ds.cancela();
        }
        // Esc restores the stored value.
        ds.edita();
        // Esc discards the typed "000" and puts back the stored CPF.
        e.setText(QStringLiteral("000"));
        QTest::keyClick(&e, Qt::Key_Escape);
        QCOMPARE(e.text(), QStringLiteral("111.444.777-35"));
        ds.cancela();
        // Typing into a field not being edited starts the edit.
        QTest::keyClick(&e, Qt::Key_Backspace);
        QVERIFY(ds.editando());
        ds.cancela();
    }

    void calculadora()
    {
        // fCalcula returns one shared calculator window. "2+3*4" gives 14, so multiplication binds
        // tighter, and "7,5+2,5" shows that the comma is the decimal mark.
        TfCalcula *c = fCalcula();
        struct Caso {
            const char *expressao, *resultado;
        };
        for (const Caso k : {Caso{"2+3*4", "14"}, Caso{"(10/4)*100", "250"}, Caso{"7,5+2,5", "10"}, Caso{"5/0,0005", "0"}}) {
            c->Expressao->setText(QString::fromLatin1(k.expressao));
            c->btCalcula->click();
            QCOMPARE(c->Resultado->text(), QString::fromLatin1(k.resultado));
        }
        // "0^2" is not accepted: the result stays empty and one message is shown.
        c->Expressao->setText(QStringLiteral("0^2"));
        c->btCalcula->click();
        QVERIFY(c->Resultado->text().isEmpty());
        QCOMPARE(amb->ui.mensagens.size(), 1);
        // Every section's calculator button shows it.
        auto f = secao("TscfGovernanca", amb->pc.pc2010);
        // The calculator is hidden first, so it can only be made visible by the section's button.
        // It then opens non-modal.
        c->hide();
        f->Calcula->click();
        QVERIFY(c->isVisible());
        QVERIFY(!c->isModal());
    }

private:
    // The test environment, recreated for each slot by init and released by cleanup.
    std::unique_ptr<test::AmbienteTeste> amb;
};

// QTEST_MAIN supplies main and the application, and runs every private slot between init and
// cleanup. The moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(SecoesTest)
#include "Secoes_test.moc"
