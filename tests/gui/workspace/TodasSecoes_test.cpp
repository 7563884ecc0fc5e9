// Every list, accounting, activities, social and questionnaire section of the
// PC index opened through the index for generated PCs read from packages (a
// foundation and an association, a year before and one after 2015): each
// entry opens its form, not the "Frame não encontrado" message, and the form
// shows that PC's values as the database holds them.
#include "app/TextoRtf.h"
#include "data/DadosPlanos.h"
#include "gui/support/AmbienteTeste.h"
#include "support/PcsAmostra.h"
#include "widgets/BarraTotais.h"
#include "widgets/GradeLista.h"
#include "workspace/IndicePrestacao.h"
#include "workspace/JanelaPrestacao.h"
#include "workspace/NavegacaoIndice.h"
#include "workspace/TotaisLista.h"
#include "workspace/secoes/SecaoNaoEncontrada.h"
#include "workspace/secoes/TCustomFinanciamento.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTreeWidget>

using namespace kovan;
using namespace kovan::gui;
using namespace kovan::ws;

namespace {

const int kLinhas = 5;

// Lists: the table whose rows of the PC the grid must show, and the condition of its first total.
struct Lista {
    // classe is matched against the classe of the index definitions, and tabela is the table whose
    // rows are counted for the PC. A null condicaoTotal skips the total check. An empty one sums
    // every row of the PC. Any other value is SQL appended after the IdPrestacao filter, as " AND
    // Valor > 0" for imports.
    const char *classe, *tabela, *condicaoTotal;
};
// Every entry must open as a TCustomFinanciamento through the index, so a list section that opens
// as another form type fails here.
const Lista kListas[] = {
    {"TscfOutrosEnderecos", "OutrosEnderecos", nullptr},
    {"TscfImoveis", "OutrosImoveis", ""},
    {"TscfAcoesJudiciais", "OutrasAcoesJudiciais", ""},
    {"TscfAcoesJudiciais2", "OutrasAcoesJudiciais2", ""},
    {"TscfFinanciamentoAuxilios", "FinanciamentoAuxilios", ""},
    {"TscfFinanciamentoSubvencoes", "FinanciamentoSubvencoes", ""},
    {"TscfFinanciamentoConvenios", "FinanciamentoConvenio", ""},
    {"TscfFinanciamentoContratosGestao", "FinanciamentoGestao", ""},
    {"TscfFinanciamentoParcerias", "FinanciamentoParceria", ""},
    {"TscfFinanciamentosContratos", "FinanciamentoContratos", ""},
    {"TscfFinanciamentoFomento", "FinanciamentoFomento", ""},
    {"TscfFinanciamentoColaboracao", "FinanciamentoColaboracao", ""},
    {"TscfFinanciamentoAcordoColaboracao", "FINANCIAMENTOACORCOLAB", ""},
    {"TscfMantenedores", "OutrasMantenedores", ""},
    {"TscfDoacoesRecebidas", "OutrasDoacoesRec", ""},
    {"TscfDoacoes", "OutrasDoacoes", ""},
    {"TscfImportacoes", "OutrasImportacoes", " AND Valor > 0"},
    {"TscfExportacoes", "OutrasExportacoes", ""},
};

// Single-record sections: a control and the value it must show.
enum class Como { Texto, Maiusculas, Rtf, Codigo };
// controle is the object name searched with findChild inside the section. sql has no WHERE; the
// test appends the IdPrestacao filter. como says how the stored value becomes the expected text.
struct CampoMostrado {
    const char *classe, *controle, *sql;
    Como como;
};
// One entry per single-record section, each naming one control and the column it shows.
const CampoMostrado kCampos[] = {
    {"TscfPorte", "NUMEROEMPREGADOS", "SELECT NumeroEmpregados FROM DadosBalanco", Como::Texto},
    {"TscfTributosImunidade", "ITR", "SELECT ITR FROM DadosOutros2", Como::Codigo},
    {"TscfNotasExplicativas", "NOTASEXPLICATIVAS", "SELECT NotasExplicativas FROM DadosBalanco", Como::Texto},
    {"TscfResponsavelDemonstrativos", "CRNOME", "SELECT CRNome FROM DadosBalanco", Como::Maiusculas},
    {"TscfInformacoesBalanco", "LOCALPUBLICACAOBALANCO", "SELECT LocalPublicacaoBalanco FROM DadosBalanco", Como::Texto},
    {"TscfAuditoria", "AUDITORIANOME", "SELECT AuditoriaNome FROM DadosOutros", Como::Maiusculas},
    {"TscfPareceres", "PARECEROCI", "SELECT ParecerOCI FROM DadosBalanco", Como::Texto},
    {"TscfPlanoContas", "PLANOCONTAS", "SELECT PlanoContas FROM DadosOutros", Como::Rtf},
    {"TscfOrcamento", "JUSTIFICATIVA", "SELECT Justificativa FROM DadosOutros", Como::Texto},
    {"TscfAtividadesGestao", "REUNIAODIRETORIA", "SELECT ReuniaoDiretoria FROM DadosCadastrais", Como::Texto},
    {"TscfAtividadesLivre", "ATIVIDADES", "SELECT Atividades FROM DadosOutros", Como::Texto},
    {"TscfDoacaoVoluntario", "VOLUNTARIOEXERCE", "SELECT VoluntarioExerce FROM DadosOutros", Como::Codigo},
    {"TscfQuestionarioOpiniaoKovan", "OPDESEMPENHO", "SELECT opDesempenho FROM DadosOutros", Como::Codigo},
    {"TscfQuestionarioOpiniaoPrestacao", "OPFINALIDADE", "SELECT opFinalidade FROM DadosOutros", Como::Codigo},
    {"TscfResponsavelPreenchimento", "NOMERESPONSAVELINFORMACAO", "SELECT NomeResponsavelInformacao FROM DadosCadastrais",
     Como::Maiusculas},
    {"TscfObservacoes", "OBSERVACOES", "SELECT Observacoes FROM DadosOutros", Como::Texto},
};

// Returns what a control shows. For a combo box this is its currentData, so the stored code is
// compared rather than the caption. An unhandled control type returns a marker text, so the
// comparison fails and prints it.
QString mostrado(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        return e->toPlainText();
    if (auto *e = qobject_cast<QTextEdit *>(w))
        return e->toPlainText();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentData().toString();
    return QStringLiteral("<controle desconhecido>");
}

// Stored text may carry carriage returns that the editor does not show. Both sides are stripped
// before comparing, so "a\r\nb" and "a\nb" match.
QString semCr(QString s) { return s.remove(QLatin1Char('\r')); }

}  // namespace

// Opens the sections of each sample PC through the index tree, as a user would, and checks each
// form against the database.
class TodasSecoesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Sample PCs, global data and settings are set up once. Then a fresh window per PC opens every
    // list and single-record section. The modal executor and the global tables are cleared at the
    // end.
    void abreCadaSecaoComOsValoresDaPc()
    {
        test::PcsAmostra amostra(2, {2012, 2016}, kLinhas);
        QCOMPARE(int(amostra.pcs.size()), 4);
        db::Attachment &a = amostra.att();
        DadosPlanos planos(a);
        DadosTabelas dados(a, &planos);
        dados.idUsuario = [] { return QVariant(1); };
        defineDadosTabelas(&dados);
        test::InteracaoTeste ui;
        test::TempDir home;
        // These settings place the program in MG. The check at 417 relies on it, since the
        // budget's other-state page depends on where the institution is.
        configuracoes().Estado = QStringLiteral("MG");
        configuracoes().IdUFEstado = QStringLiteral("31");
        configuracoes().DatabasePath = home.path();
        defineExecutorModal([](QDialog *) { return int(QDialog::Accepted); });

        // Collect each PC's classification and whether its year is before 2015, so the end of the
        // test can prove both kinds and both periods were covered.
        QSet<int> classificacoes, antesDe2015;
        for (const test::PcAmostra &pc : amostra.pcs) {
            classificacoes << pc.classificacao;
            antesDe2015 << (pc.ano < 2015 ? 1 : 0);
            const db::Params p = {{QStringLiteral("p"), pc.id}};
            JanelaPrestacao janela(dados);
            janela.resize(1200, 800);
            // Supplies this PC's selection read from the base.
            janela.selecao = [&] { return SelecaoPrestacao::daBase(a, pc.id); };
            janela.Indice->setCurrentIndex(1);
            NavegacaoIndice *nav = janela.navegacao();
            // Looks up the first index definition with that class, selects the tree item carrying
            // its caption and returns the section the navigation then shows. It returns null when
            // no definition has the class or no item has the caption.
            auto abre = [&](const char *classe) -> TCustomKovanChildForm * {
                for (const indice::DefinicaoLinha &d : indice::definicoes())
                    if (d.classe && QLatin1String(d.classe) == QLatin1String(classe)) {
                        QTreeWidgetItem *it = nav->item(QString::fromUtf8(d.legenda));
                        if (!it)
                            return nullptr;
                        janela.tvIndiceKovan->setCurrentItem(it);
                        return nav->secaoAtual();
                    }
                return nullptr;
            };
            // Institution and year of the PC, appended to failure messages so a failure names the
            // PC.
            const QByteArray contexto = QStringLiteral("%1 %2").arg(pc.instituicao).arg(pc.ano).toUtf8();

            for (const Lista &l : kListas) {
                TCustomKovanChildForm *f = abre(l.classe);
                QVERIFY2(f, l.classe + QByteArray(" ") + contexto);
                QVERIFY2(!qobject_cast<SecaoNaoEncontrada *>(f), l.classe);
                auto *lista = qobject_cast<TCustomFinanciamento *>(f);
                QVERIFY2(lista, l.classe);
                // Rows of this PC in the list's table, counted directly in the database.
                const int linhas = a.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdPrestacao = :p")
                                                .arg(QString::fromLatin1(l.tabela)),
                                            p)
                                       .toInt();
                QCOMPARE(linhas, kLinhas);
                QCOMPARE(lista->DBGrid1->model()->rowCount(), linhas);
                QVERIFY2(!lista->DBGrid1->isHidden(), l.classe);  // the questions answer "Sim"
                if (l.condicaoTotal) {
                    const secoes::TotalSecao t = lista->descricao().lista.totais.first();
                    // The condition follows the parameter; for imports the query ends in
                    // "IdPrestacao = :p AND Valor > 0".
                    const double soma = a.scalar(QStringLiteral("SELECT SUM(%1) FROM %2 WHERE IdPrestacao = :p%3")
                                                     .arg(t.coluna, QString::fromLatin1(l.tabela),
                                                          QString::fromLatin1(l.condicaoTotal)),
                                                 p)
                                            .toDouble();
                    // The strip's first total must match the database sum formatted by textoTotal.
                    QCOMPARE(lista->pTotal->texto(0), secoes::textoTotal(soma));
                }
            }
            for (const CampoMostrado &c : kCampos) {
                TCustomKovanChildForm *f = abre(c.classe);
                QVERIFY2(f, c.classe + QByteArray(" ") + contexto);
                QVERIFY2(!qobject_cast<SecaoNaoEncontrada *>(f), c.classe);
                QWidget *w = f->findChild<QWidget *>(QString::fromLatin1(c.controle));
                QVERIFY2(w, c.controle);
                const QVariant v = a.scalar(QString::fromLatin1(c.sql) + QStringLiteral(" WHERE IdPrestacao = :p"), p);
                // A NULL column expects an empty control.
                QString esperado = v.isNull() ? QString() : v.toString();
                switch (c.como) {
                case Como::Maiusculas: esperado = esperado.toUpper(); break;
                // The column holds RTF; the control shows the plain text that TextoDeRtf extracts
                // from it.
                case Como::Rtf: esperado = TextoDeRtf(v.toString().toLatin1()); break;
                // Codes compare as integers. A stored 3 expects "3", while NULL or 0 expects an
                // empty value, since mostrado reads a combo box's currentData.
                case Como::Codigo:
                    esperado = v.isNull() ? QString() : QString::number(v.toInt());
                    if (esperado == QLatin1String("0"))
                        esperado.clear();
                    break;
                case Como::Texto: break;
                }
                QCOMPARE(semCr(mostrado(w)), semCr(esperado));
            }
            // The opinions open on their pages; the budget's application page is asked
            // for these institutions (an address in another state).
            QVERIFY(abre("TscfPareceres"));
            // The opinions section opened just above must have a page widget.
            QVERIFY(qobject_cast<FormularioSecao *>(nav->secaoAtual())->paginas());
            auto *orcamento = qobject_cast<FormularioSecao *>(abre("TscfOrcamento"));
            // The application page of the budget is its third tab.
            QVERIFY(orcamento->paginas()->isTabVisible(2));
            QCOMPARE(orcamento->rotuloMostrado(QStringLiteral("VALORAPLICADO")),
                     QStringLiteral("Valor (R$) de recursos do orçamento aplicado em outros Estados"));
            // Screenshots of the first PC's sections as a user sees them.
            if (&pc == &amostra.pcs.front()) {
                struct Captura {
                    const char *classe;
                    int pagina;
                };
                // A page of -1 keeps the tab the section opens on; otherwise that tab is selected
                // before the picture is taken.
                for (const Captura &c : {Captura{"TscfFinanciamentoConvenios", -1}, Captura{"TscfAcoesJudiciais", -1},
                                         Captura{"TscfImportacoes", -1}, Captura{"TscfPareceres", 1},
                                         Captura{"TscfOrcamento", 0}, Captura{"TscfTributosImunidade", -1},
                                         Captura{"TscfInformacoesBalanco", -1}, Captura{"TscfDoacaoVoluntario", -1}}) {
                    TCustomKovanChildForm *f = abre(c.classe);
                    if (c.pagina >= 0)
                        qobject_cast<FormularioSecao *>(f)->paginas()->setCurrentIndex(c.pagina);
                    // The window is shown and events are processed before grab, so the picture
                    // reflects the laid-out section.
                    janela.show();
                    QCoreApplication::processEvents();
                    // Each picture is named amostra_ followed by the class, in the capture folder.
                    QVERIFY(janela.grab().save(test::pastaCapturas() + QStringLiteral("/amostra_") +
                                               QString::fromLatin1(c.classe) + QStringLiteral(".png")));
                }
            }
        }
        // The sample must include both classifications.
        QCOMPARE(classificacoes, (QSet<int>{1, 2}));  // a foundation and an association
        // Both 0 and 1 must appear: at least one PC before 2015 and one from 2015 on.
        QCOMPARE(antesDe2015, (QSet<int>{0, 1}));
        defineExecutorModal(nullptr);
        defineDadosTabelas(nullptr);
    }
};

QTEST_MAIN(TodasSecoesTest)
#include "TodasSecoes_test.moc"
