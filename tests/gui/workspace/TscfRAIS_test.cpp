// The RAIS and human resources sections on a real database: "Excluir Registro"
// only with more than one declaration and the deletion through the window, the
// computed view by double click (sorted by the year's total, then by a column
// title) and when it is dropped, the employee counts and the footer total, the
// export's name, the CPF look-up in the desktop's browser, printing that
// leaves the current declaration alone, the questionnaire panels, and the
// report of a generated PC written to PDF and read back.
#include "app/Configuracao.h"
#include "gui/support/AmbienteTeste.h"
#include "output/KitRelatorio.h"
#include "support/PcsAmostra.h"
#include "widgets/GradeDados.h"
#include "workspace/IndicePrestacao.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/rais/ConsultaCpf.h"
#include "workspace/rais/RelatorioRais.h"
#include "workspace/rais/TextosRais.h"
#include "workspace/secoes/TscfRAIS.h"
#include "workspace/secoes/TscfRecursosHumanos.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPdfDocument>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QUrlQuery>

using namespace kovan;
using namespace kovan::ws;

namespace {

// Answers every question with yes and records the messages.
class ConfirmaSim : public Interacao {
public:
    void mensagem(const QString &t, Icone, const QString &) override { mensagens << t; }
    bool confirma(const QString &t) override
    {
        perguntas << t;
        return true;
    }
    QStringList mensagens, perguntas;
};

// The CNPJ given to most of the declarations the tests insert. The export-name test expects these
// exact digits in the file name.
const char *const kX = "11222333000181";

// Reads one field from every row of the data set, in row order, so a comparison checks the order
// as well as the content. Callers pass the field name in upper case, the way the grids and data
// sets here name it.
QStringList coluna(const DataSet &ds, const char *campo)
{
    QStringList r;
    for (int i = 0; i < ds.quantidade(); ++i)
        r << ds.valor(i, QString::fromLatin1(campo)).toString();
    return r;
}

}  // namespace

class TscfRAISTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each test gets a fresh environment opened on pc2010. `declaracao` and `empregado` write
    // their rows against that PC.
    void init()
    {
        amb = std::make_unique<test::AmbienteTeste>();
        amb->abre(amb->pc.pc2010);
    }
    void cleanup()
    {
        // The print hook set in `imprimirDeixaADeclaracaoAtual` captures a local by reference, so
        // it is removed before the next test can print through it.
        TscfRAIS::defineMostraRelatorio(nullptr);
        amb.reset();
    }

    void excluirSoComMaisDeUmaDeclaracao()
    {
        declaracao(kX, "01");
        empregado(kX, "01", "ANA", 1000, "12345678909");
        {
            // The inner scope destroys this first form before a second declaration is inserted and
            // a new form is opened.
            auto f = abre();
            QVERIFY(f->ExcluirRAIS->isHidden());
            QCOMPARE(f->DBGrid1->model()->rowCount(), 1);
        }
        declaracao(kX, "02");
        empregado(kX, "02", "BETO", 500, "");
        // A new form is opened because the second declaration is inserted after the first form was
        // built.
        auto f = abre();
        QVERIFY(!f->ExcluirRAIS->isHidden());
        // The second declaration goes, with its employee.
        f->qDadosRAIS1->vaiPara(1);
        // The computed view is switched on here so that the check after the deletion can show the
        // view is dropped along with the rows.
        f->gridRais2DblClick();
        QVERIFY(f->visaoCalculadaMostrada());
        ConfirmaSim sim;
        // `ConfirmaSim` is installed only around the click, and `amb->ui` is put back before any
        // `QVERIFY`. A failing check therefore never leaves the local `sim` installed.
        instalaInteracao(&sim);
        const bool ok = f->ExcluirRAISClick();
        instalaInteracao(&amb->ui);
        QVERIFY(ok);
        QCOMPARE(sim.perguntas, QStringList{"Deseja realmente excluir esta declaração da RAIS?"});
        QCOMPARE(sim.mensagens, QStringList{"RAIS excluída."});
        QVERIFY(f->ExcluirRAIS->isHidden());
        QVERIFY(!f->visaoCalculadaMostrada());  // the computed view is dropped with the rows
        // Only declaration 01 is left, and the employee list falls back to it, so ANA is its only
        // employee.
        QCOMPARE(f->DBGrid1->model()->rowCount(), 1);
        QCOMPARE(coluna(*f->qDadosRAIS2, "NOMEEMPREGADO"), QStringList{"ANA"});
        // BETO's row went with declaration 02, leaving one row in the table.
        QCOMPARE(amb->att().scalar(QStringLiteral("SELECT COUNT(*) FROM DadosRAIS2")).toInt(), 1);
        // Saying no deletes nothing.
        declaracao(kX, "03");
        f = abre();
        // Here `amb->ui` is installed again, and its answer is taken as no, so the click reports
        // false.
        QVERIFY(!f->ExcluirRAISClick());
        // Declarations 01 and 03 are both still there: 01 survived the earlier deletion and 03 was
        // just added.
        QCOMPARE(amb->att().scalar(QStringLiteral("SELECT COUNT(*) FROM DadosRAIS1")).toInt(), 2);
    }

    void visaoCalculadaContagensETotal()
    {
        declaracao(kX, "01");
        declaracao(kX, "02");
        empregado(kX, "01", "carla", 500, "1");
        empregado(kX, "01", "Ana", 3000, "2");
        empregado(kX, "01", "beto", 0, "3");
        empregado(kX, "02", "DORA", 100, "4");
        auto f = abre();
        // The form is shown and exposed so that `visualRect` returns real geometry for the
        // simulated mouse clicks.
        f->resize(900, 600);
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.get()));
        // "Vínc." of each declaration; the footer covers the CNPJ's every prefix.
        const int vinc = f->DBGrid1->modelo()->colunaDoCampo(QStringLiteral("CONTAGEMVINCULOS"));
        QCOMPARE(f->DBGrid1->model()->headerData(vinc, Qt::Horizontal).toString(), QStringLiteral("Vínc."));
        // Declaration 01 has three employees (carla, Ana, beto) and declaration 02 has one (DORA).
        QCOMPARE(f->DBGrid1->model()->index(0, vinc).data().toString(), QStringLiteral("3"));
        QCOMPARE(f->DBGrid1->model()->index(1, vinc).data().toString(), QStringLiteral("1"));
        // The footer adds January salaries across both prefixes: 500 + 3000 + 0 + 100 = 3600.
        QCOMPARE(f->lbTotal->text(), QStringLiteral("Total de Remuneração: R$ 3.600,00"));
        // The stored list is ordered by name, not in insertion order, since carla was inserted
        // first.
        QCOMPARE(coluna(*f->qDadosRAIS2, "NOMEEMPREGADO"), (QStringList{"Ana", "beto", "carla"}));

        // A real double click shows the computed view, from the highest total.
        gui::GradeDados *g = f->gridRais2;
        const QPoint celula = g->visualRect(g->model()->index(0, 0)).center();
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, celula);
        QVERIFY(f->visaoCalculadaMostrada());
        QCOMPARE(f->conjuntoMostrado(), f->tDadosRAIS2.get());
        // The computed view is sorted by the year's total, highest first: Ana 3000, carla 500,
        // beto 0.
        QCOMPARE(coluna(*f->tDadosRAIS2, "NOMEEMPREGADO"), (QStringList{"Ana", "carla", "beto"}));
        // A column title sorts the view.
        const int nome = f->gridRais3->modelo()->colunaDoCampo(QStringLiteral("NOMEEMPREGADO"));
        // Emitting `sectionClicked` acts like a click on the computed grid's title. It sorts the
        // view by name.
        Q_EMIT f->gridRais3->horizontalHeader()->sectionClicked(nome);
        QCOMPARE(coluna(*f->tDadosRAIS2, "NOMEEMPREGADO"), (QStringList{"Ana", "beto", "carla"}));
        // The next double click is the stored list again; its titles sort nothing.
        f->gridRais2DblClick();
        QVERIFY(!f->visaoCalculadaMostrada());
        // A title click on the stored list is expected to leave the name order as it was.
        f->gridRais2TitleClick(f->gridRais2->modelo()->colunaDoCampo(QStringLiteral("SALJANEIRO")));
        QCOMPARE(coluna(*f->qDadosRAIS2, "NOMEEMPREGADO"), (QStringList{"Ana", "beto", "carla"}));
        // Another declaration drops the view and lists its own employees.
        f->gridRais2DblClick();
        QVERIFY(f->visaoCalculadaMostrada());
        // Moving to the second declaration drops the computed view without another double click.
        f->qDadosRAIS1->vaiPara(1);
        QVERIFY(!f->visaoCalculadaMostrada());
        QCOMPARE(coluna(*f->qDadosRAIS2, "NOMEEMPREGADO"), QStringList{"DORA"});
        // The footer is still 3.600,00 because it covers every prefix of the CNPJ, not only the
        // current declaration.
        QCOMPARE(f->textoTotal(), QStringLiteral("3.600,00"));
        // "Exibir/Atualizar os vínculos" reads the list again and leaves the view.
        f->gridRais2DblClick();
        // EVA is inserted after the form has read its data, so she appears only because
        // `ExibirClick` reads the list again.
        empregado(kX, "02", "EVA", 1, "5");
        f->ExibirClick();
        QVERIFY(!f->visaoCalculadaMostrada());
        QCOMPARE(coluna(*f->qDadosRAIS2, "NOMEEMPREGADO"), (QStringList{"DORA", "EVA"}));
    }

    void totalComColunaVazia()
    {
        declaracao(kX, "01");
        // Nobody received an advance or a final instalment.
        amb->att().execute(QStringLiteral("INSERT INTO DadosRAIS2 (IdPrestacao, CNPJ, Prefixo, NomeEmpregado, SalMarco) "
                                          "VALUES (:p, :c, '01', 'ANA', 1234.5)"),
                           {{QStringLiteral("p"), amb->pc.pc2010}, {QStringLiteral("c"), QString::fromLatin1(kX)}});
        auto f = abre();
        // Only SalMarco holds a value and the other month columns are null. The total is still
        // 1234.5, shown as "1.234,50".
        QCOMPARE(f->textoTotal(), QStringLiteral("1.234,50"));
    }

    void exportaComONomeDaRegra()
    {
        declaracao(kX, "01");
        empregado(kX, "01", "ANA", 1, "1");
        // The slash, colon and asterisk in this name are expected to disappear from the export
        // name. Spaces and accented letters are kept: "FUNDAÇÃO A/B: C*" becomes "FUNDAÇÃO AB C".
        amb->att().execute(QStringLiteral("UPDATE Instituicoes SET Nome = 'FUNDAÇÃO A/B: C*' WHERE IdInstituicao = :i"),
                           {{QStringLiteral("i"), amb->pc.idInstituicao}});
        // The environment is opened again so that the renamed institution is the one the form
        // reads.
        amb->abre(amb->pc.pc2010);
        auto f = abre();
        // The name is made of "RAIS Vinculos", the CNPJ, the PC's year and the cleaned institution
        // name, joined by hyphens.
        QCOMPARE(f->nomeExportacao(), QStringLiteral("RAIS Vinculos-11222333000181-2010-FUNDAÇÃO AB C"));
        QCOMPARE(f->conjuntoMostrado(), f->qDadosRAIS2.get());
        QCOMPARE(f->PopupMenuRais2->actions().size(), 2);
        QCOMPARE(f->ExportarparaoMSExcel1->text(), QStringLiteral("Exportar para o MS Excel"));
        f->gridRais2DblClick();
        // After the double click, the data set used for export is the computed one, `tDadosRAIS2`,
        // no longer `qDadosRAIS2`.
        QCOMPARE(f->conjuntoMostrado(), f->tDadosRAIS2.get());
        // A note on an employee names the employee, in either view.
        bool forma = false;
        // `gridRais3` is the grid of the computed view. The note text is taken from the current
        // employee's name. `forma` is filled in but not checked.
        QCOMPARE(TCustomKovanChildForm::textoDoCampo(f->gridRais3, forma), QStringLiteral("RAIS - ANA"));
    }

    void consultaCpfNoNavegador()
    {
        declaracao(kX, "01");
        // This declaration has no employees, so no row is selected and clicking opens nothing.
        auto vazio = abre();
        vazio->VerificaCPFClick();
        QVERIFY(amb->abertos.isEmpty());  // nobody selected
        empregado(kX, "01", "ANA", 1, "12345678909");
        empregado(kX, "01", "BETO", 2, "");
        // The look-up address is stored before the form that uses it is opened.
        QVERIFY(gravaConfiguracao(rais::kChaveConsultaCpf, QStringLiteral("https://exemplo.gov.br/Aplicacoes/ATCTA/cpf/ConsultaPublica.asp")));
        auto f = abre();
        // An employee with an empty CPF opens nothing in the browser either.
        f->qDadosRAIS2->vaiPara(1);  // BETO, without a CPF
        f->VerificaCPFClick();
        QVERIFY(amb->abertos.isEmpty());
        f->qDadosRAIS2->vaiPara(0);
        f->VerificaCPFClick();
        QCOMPARE(amb->abertos.size(), 1);
        // The CPF is appended to the configured address as the `CPF` query parameter.
        QCOMPARE(amb->abertos.first().toString(),
                 QStringLiteral("https://exemplo.gov.br/Aplicacoes/ATCTA/cpf/ConsultaPublica.asp?CPF=12345678909"));
    }

    void imprimirDeixaADeclaracaoAtual()
    {
        declaracao(kX, "01");
        // A second CNPJ is added so the report can be seen to hold more than the current
        // declaration.
        declaracao("99888777000166", "01");
        empregado(kX, "01", "ANA", 1, "12345678909");
        empregado("99888777000166", "01", "BETO", 2, "98765432100");
        auto f = abre();
        f->qDadosRAIS1->vaiPara(1);
        DocumentoRelatorio visto;
        // The hook receives the document in place of showing it, so the test can read its title
        // and HTML.
        TscfRAIS::defineMostraRelatorio([&](const DocumentoRelatorio &d, QWidget *) { visto = d; });
        f->ImprimirClick();
        QCOMPARE(visto.titulo, QStringLiteral("RAIS - Relação Anual de Informações Sociais"));
        QVERIFY(visto.corpoHtml.contains(QStringLiteral("123.456.789-09")));
        // Both declarations' CPFs appear, formatted as 000.000.000-00, even though only the second
        // declaration is selected.
        QVERIFY(visto.corpoHtml.contains(QStringLiteral("987.654.321-00")));
        // After printing, the cursor is still on the second declaration and its employee list is
        // unchanged.
        QCOMPARE(f->qDadosRAIS1->linha(), 1);
        QCOMPARE(coluna(*f->qDadosRAIS2, "NOMEEMPREGADO"), QStringList{"BETO"});
    }

    void recursosHumanosPaineis()
    {
        // `titulo` "T" marks a heading row. `r1` and `r2` "T" give the question one or both value
        // fields. `logico` goes to ValorLogico, where the checks below read 1 as "Sim" and 2 as
        // "Não".
        struct Questao {
            int id;
            const char *texto, *titulo, *r1, *r2;
            QVariant logico;
        };
        // The rows are inserted out of id order (4, 2, 3) so that the check on panel order is
        // meaningful.
        const Questao qs[] = {{4, "Vale transporte", "", "T", "", 2},
                              {2, "Benefícios", "T", "", "", QVariant()},
                              {3, "Plano de saúde", "", "T", "T", 1}};
        for (const Questao &q : qs) {
            amb->att().execute(QStringLiteral("INSERT INTO PlanoRecursosHumanos (IdQuestao, Texto, Titulo, Resposta1, Resposta2, "
                                              "PerguntaSimNao, Pergunta1, Pergunta2) VALUES (:q, :t, :x, :r1, :r2, 'Oferece?', "
                                              "'% atendidos', 'Valor anual')"),
                               {{QStringLiteral("q"), q.id}, {QStringLiteral("t"), QString::fromUtf8(q.texto)},
                                {QStringLiteral("x"), QString::fromLatin1(q.titulo)}, {QStringLiteral("r1"), QString::fromLatin1(q.r1)},
                                {QStringLiteral("r2"), QString::fromLatin1(q.r2)}});
            amb->att().execute(QStringLiteral("INSERT INTO ContasRecursosHumanos (IdQuestao, IdPrestacao, ValorLogico, "
                                              "ValorPercentual, ValorDinheiro) VALUES (:q, :p, :l, 75, 1500.5)"),
                               {{QStringLiteral("q"), q.id}, {QStringLiteral("p"), amb->pc.pc2010}, {QStringLiteral("l"), q.logico}});
        }
        // The PC's notes already hold one for the health plan.
        QString codigo;
        // This finds the index code of the human resources section, taken as the first
        // ';'-separated field of its index line. The note marker "<<(code)Plano de saúde<<" needs
        // that code to attach the note to the health-plan question.
        for (const indice::DefinicaoLinha &d : indice::definicoes())
            if (d.classe && QLatin1String(d.classe) == QLatin1String("TscfRecursosHumanos"))
                codigo = indice::textoLinha(d).section(QLatin1Char(';'), 0, 0);
        amb->att().execute(QStringLiteral("INSERT INTO Analises (IdPrestacao, Tipo, Texto) VALUES (:p, 1, :t)"),
                           {{QStringLiteral("p"), amb->pc.pc2010},
                            {QStringLiteral("t"), QStringLiteral("<<(%1)Plano de saúde<<nota<<").arg(codigo)}});
        // The environment is opened again so the section reads the questions, answers and note
        // inserted above.
        amb->abre(amb->pc.pc2010);
        std::unique_ptr<TCustomKovanChildForm> base(criaSecao(QStringLiteral("TscfRecursosHumanos"), nullptr));
        auto *f = qobject_cast<TscfRecursosHumanos *>(base.get());
        QVERIFY(f);
        f->AbrirSecao(amb->pc.pc2010);
        QCOMPARE(f->lbCaption->text(), QStringLiteral("Benefícios Básicos e Estruturas de Remuneração"));
        QCOMPARE(f->paineis().size(), 3);
        QCOMPARE(f->paineis().at(0), f->painel(2));  // by question
        // The heading question gets a 23-pixel panel with no answer buttons. Panels for questions
        // with answers are 57 pixels high.
        QCOMPARE(f->painel(2)->height(), 23);
        QVERIFY(!f->painel(2)->findChild<QRadioButton *>());
        // "Não": no values.
        QFrame *vt = f->painel(4);
        QCOMPARE(vt->height(), 57);
        QVERIFY(vt->findChild<QRadioButton *>(QStringLiteral("nao"))->isChecked());
        QVERIFY(!vt->findChild<QRadioButton *>(QStringLiteral("sim"))->isChecked());
        // Question 4 is answered "Não", so its value field is not created even though `r1` enables
        // it.
        QVERIFY(!vt->findChild<QLineEdit *>(QStringLiteral("valor1")));
        // "Sim": both values with their headings.
        QFrame *ps = f->painel(3);
        QVERIFY(ps->findChild<QRadioButton *>(QStringLiteral("sim"))->isChecked());
        QCOMPARE(ps->findChild<QLineEdit *>(QStringLiteral("valor1"))->text().trimmed(), QStringLiteral("75,00"));
        // The values are shown with a decimal comma and no thousands separator (1500.5 becomes
        // "1500,50"), unlike the footer of the RAIS section.
        QCOMPARE(ps->findChild<QLineEdit *>(QStringLiteral("valor2"))->text().trimmed(), QStringLiteral("1500,50"));
        QCOMPARE(ps->findChild<QLabel *>(QStringLiteral("pergunta2"))->text(), QStringLiteral("Valor anual"));
        QCOMPARE(ps->findChild<QRadioButton *>(QStringLiteral("sim"))->toolTip(), QStringLiteral("Plano de saúde"));
        // Italics only for the label with a note.
        QVERIFY(ps->findChild<QLabel *>(QStringLiteral("rotulo"))->font().italic());
        QVERIFY(!vt->findChild<QLabel *>(QStringLiteral("rotulo"))->font().italic());
        QCOMPARE(vt->findChild<QLabel *>(QStringLiteral("rotulo"))->toolTip(), QStringLiteral("Clique para adicionar uma observação"));
        // Clicking an answer changes only the screen.
        ps->findChild<QRadioButton *>(QStringLiteral("nao"))->click();
        QVERIFY(!ps->findChild<QRadioButton *>(QStringLiteral("sim"))->isChecked());
        // ValorLogico in the database is still 1 after the click.
        QCOMPARE(amb->att().scalar(QStringLiteral("SELECT ValorLogico FROM ContasRecursosHumanos WHERE IdQuestao = 3")).toInt(), 1);
    }

    void relatorioEmPdfLidoDeVolta()
    {
        // This builds one institution, base year 2016, 3 rows per list and 50 RAIS employees.
        test::PcsAmostra amostra(1, {2016}, 3, 50);
        QCOMPARE(int(amostra.pcs.size()), 1);
        const int pc = amostra.pcs.front().id;
        db::Attachment &att = amostra.att();
        // The generated PC holds two declarations, which share the 50 employees.
        QCOMPARE(att.scalar(QStringLiteral("SELECT COUNT(*) FROM DadosRAIS1 WHERE IdPrestacao = :p"), {{QStringLiteral("p"), pc}}).toInt(), 2);
        QCOMPARE(att.scalar(QStringLiteral("SELECT COUNT(*) FROM DadosRAIS2 WHERE IdPrestacao = :p"), {{QStringLiteral("p"), pc}}).toInt(), 50);
        // MIN picks one definite CPF, so the test knows in advance which number to search for in
        // the PDF.
        const QString cpf = att.scalar(QStringLiteral("SELECT MIN(CPF) FROM DadosRAIS2 WHERE IdPrestacao = :p"),
                                       {{QStringLiteral("p"), pc}}).toString();
        QCOMPARE(cpf.size(), 11);
        // "31" matches the `idUFEstado` the sample PCs were read with.
        const DocumentoRelatorio doc = rais::documentoRais(att, pc, QStringLiteral("31"));
        const QString arquivo = amostra.home.file(QStringLiteral("rais.pdf"));
        QString erro;
        int paginas = 0;
        QVERIFY2(gui::gravaPdfRelatorio(doc, arquivo, &erro, &paginas), qPrintable(erro));
        // Each declaration starts a page, so two declarations give at least two pages.
        QVERIFY(paginas >= 2);  // each declaration starts a page
        QPdfDocument pdf;
        QCOMPARE(pdf.load(arquivo), QPdfDocument::Error::None);
        QString texto;
        // The text of all pages is joined so each phrase can be searched across the whole report.
        for (int i = 0; i < pdf.pageCount(); ++i)
            texto += pdf.getAllText(i).text() + QLatin1Char('\n');
        for (const char *t : {"RAIS - Relação Anual de Informações Sociais", "Janeiro", "Fevereiro", "Março", "Dezembro",
                              "Salário contratual", "Nome do empregado", "Relatório completo da Instituição"})
            QVERIFY2(texto.contains(QString::fromUtf8(t)), t);
        // The CPF is searched in the same formatting the report applies, through `rais::textoCpf`.
        QVERIFY2(texto.contains(rais::textoCpf(cpf)), qPrintable(rais::textoCpf(cpf)));
        QVERIFY(texto.contains(QStringLiteral("Masculino")) || texto.contains(QStringLiteral("Feminino")));
    }

private:
    // Builds the section by class name. If the object is not a `TscfRAIS`, `base` deletes it and
    // null is returned. Otherwise ownership passes to the returned pointer and the section is
    // opened on pc2010.
    std::unique_ptr<TscfRAIS> abre()
    {
        std::unique_ptr<TCustomKovanChildForm> base(criaSecao(QStringLiteral("TscfRAIS"), nullptr));
        auto *f = qobject_cast<TscfRAIS *>(base.get());
        if (!f)
            return nullptr;
        base.release();
        f->AbrirSecao(amb->pc.pc2010);
        return std::unique_ptr<TscfRAIS>(f);
    }
    // Inserts a declaration for pc2010 with fixed company data and base year 2010. The CNPJ and
    // prefix are what employees and the grids match on.
    void declaracao(const char *cnpj, const char *prefixo)
    {
        amb->att().execute(QStringLiteral("INSERT INTO DadosRAIS1 (IdPrestacao, CNPJ, Prefixo, RazaoSocial, Municipio, AnoBase) "
                                          "VALUES (:p, :c, :x, 'FUNDACAO TESTE', 'BELO HORIZONTE', '2010')"),
                           {{QStringLiteral("p"), amb->pc.pc2010}, {QStringLiteral("c"), QString::fromLatin1(cnpj)},
                            {QStringLiteral("x"), QString::fromLatin1(prefixo)}});
    }
    // Only January's salary is filled, so the totals and sorts in the tests come from the
    // `janeiro` values alone.
    void empregado(const char *cnpj, const char *prefixo, const char *nome, double janeiro, const char *cpf)
    {
        amb->att().execute(QStringLiteral("INSERT INTO DadosRAIS2 (IdPrestacao, CNPJ, Prefixo, NomeEmpregado, SalJaneiro, CPF) "
                                          "VALUES (:p, :c, :x, :n, :j, :cpf)"),
                           {{QStringLiteral("p"), amb->pc.pc2010}, {QStringLiteral("c"), QString::fromLatin1(cnpj)},
                            {QStringLiteral("x"), QString::fromLatin1(prefixo)}, {QStringLiteral("n"), QString::fromUtf8(nome)},
                            {QStringLiteral("j"), janeiro}, {QStringLiteral("cpf"), QString::fromLatin1(cpf)}});
    }

    // The environment is replaced in `init` and destroyed in `cleanup`, so no data carries over
    // between tests.
    std::unique_ptr<test::AmbienteTeste> amb;
};

QTEST_MAIN(TscfRAISTest)
#include "TscfRAIS_test.moc"
