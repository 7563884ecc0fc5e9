// The list sections and the accounting and activities sections on a real
// database: the question that shows the list (stored answer, then the combo's
// text, storing nothing), the lawsuit risk totals and the transfer between the
// two lawsuit lists, the imports' exemption, the export's file name, the
// budget's application labels and page, the statements' registry groups, the
// older opinion lists for the state "RS", the volunteering panels, the
// formatted fields, the message of an unbuilt section, and screenshots.
#include "app/TextoRtf.h"
#include "gui/support/AmbienteTeste.h"
#include "widgets/BarraTotais.h"
#include "widgets/GradeLista.h"
#include "widgets/VisualizadorDocumento.h"
#include "workspace/IndicePrestacao.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/secoes/SecaoNaoEncontrada.h"
#include "workspace/secoes/TCustomFinanciamento.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPointer>

using namespace kovan;
using namespace kovan::gui;
using namespace kovan::ws;

namespace {

// The section is built by class name with no parent widget and then opened on the given PC. The
// caller owns it through the returned unique_ptr.
std::unique_ptr<TCustomKovanChildForm> secao(const char *classe, int idPrestacao)
{
    std::unique_ptr<TCustomKovanChildForm> f(criaSecao(QString::fromLatin1(classe), nullptr));
    f->AbrirSecao(idPrestacao);
    return f;
}

// It returns null when the section is not a list section of type TCustomFinanciamento.
TCustomFinanciamento *lista(const std::unique_ptr<TCustomKovanChildForm> &f)
{
    return qobject_cast<TCustomFinanciamento *>(f.get());
}

// It returns null when the section is not a FormularioSecao.
FormularioSecao *form(const std::unique_ptr<TCustomKovanChildForm> &f) { return qobject_cast<FormularioSecao *>(f.get()); }

// A child is found by object name and type. The lookup gives null if the name is absent or the
// widget has another type.
template <typename T>
T *campo(QWidget *f, const char *coluna)
{
    return f->findChild<T *>(QString::fromLatin1(coluna));
}

// It returns the index of the first tab whose text equals titulo exactly, or -1 when no tab
// matches. isTabVisible then receives that -1.
int tabIndex(QTabWidget *t, const QString &titulo)
{
    for (int i = 0; i < t->count(); ++i)
        if (t->tabText(i) == titulo)
            return i;
    return -1;
}

}  // namespace

class SecoesListaTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init()
    {
        amb = std::make_unique<test::AmbienteTeste>();
        amb->abre(amb->pc.pc2010);
    }
    // The export hook installed by one test is cleared here so it cannot reach the tests that
    // follow.
    void cleanup()
    {
        gui::GradeLista::defineExportador(nullptr);
        amb.reset();
    }

    // The PC is reopened after the inserts so its data module holds both rows. A stored answer of
    // 1 shows the list and the detail group. Answers of 2, 0 or null hide them. Afterwards the
    // combo alone decides, through Sim, Não and Sim again.
    void perguntaMostraListaPelaRespostaGuardadaEDepoisPeloCombo()
    {
        exec(QStringLiteral("INSERT INTO FinanciamentoAuxilios (IdPrestacao, Orgao, Valor, RecebidoNoAno) VALUES (:p, "
                            "'SECRETARIA DE SAÚDE', 1500.5, 700)"));
        exec(QStringLiteral("INSERT INTO FinanciamentoAuxilios (IdPrestacao, Orgao, Valor, RecebidoNoAno) VALUES (:p, "
                            "'PREFEITURA', 499.5, 300)"));
        amb->abre(amb->pc.pc2010);
        struct Caso {
            QVariant guardada;
            bool visivelAoAbrir;
        };
        for (const Caso &c : {Caso{1, true}, Caso{2, false}, Caso{0, false}, Caso{QVariant(), false}}) {
            exec(QStringLiteral("UPDATE DadosCadastrais SET TemAuxilios = :v WHERE IdPrestacao = :p"), c.guardada);
            auto f = secao("TscfFinanciamentoAuxilios", amb->pc.pc2010);
            TCustomFinanciamento *l = lista(f);
            QVERIFY(l);
            QCOMPARE(l->DBGrid1->model()->rowCount(), 2);
            QCOMPARE(!l->DBGrid1->isHidden(), c.visivelAoAbrir);
            QCOMPARE(!l->grupo(secoes::kGrupoDetalhe)->isHidden(), c.visivelAoAbrir);
            auto *cb = campo<QComboBox>(f.get(), "TEMAUXILIOS");
            for (const char *texto : {"Sim", "Não", "Sim"}) {
                cb->setCurrentIndex(cb->findText(QString::fromUtf8(texto)));
                const bool sim = QLatin1String(texto) == QLatin1String("Sim");
                QCOMPARE(!l->DBGrid1->isHidden(), sim);
                QCOMPARE(!l->grupo(secoes::kGrupoDetalhe)->isHidden(), sim);
            }
            // The detail follows the list's current row; totals of the member's own labels.
            l->mainDataSet()->primeiro();
            QCOMPARE(campo<QLineEdit>(f.get(), "ORGAO")->text(), QStringLiteral("SECRETARIA DE SAÚDE"));
            // The totals use the member's own labels. Valor gives 1500.5 + 499.5 = 2.000,00 and
            // RecebidoNoAno gives 700 + 300 = 1.000,00, in Brazilian format.
            QCOMPARE(l->pTotal->texto(QStringLiteral("Total recebido:")), QStringLiteral("2.000,00"));
            QCOMPARE(l->pTotal->texto(QStringLiteral("Total no ano:")), QStringLiteral("1.000,00"));
            l->mainDataSet()->vaiPara(1);
            QCOMPARE(campo<QLineEdit>(f.get(), "ORGAO")->text(), QStringLiteral("PREFEITURA"));
            // Nothing was stored.
            const QVariant guardada = amb->att().scalar(
                QStringLiteral("SELECT TemAuxilios FROM DadosCadastrais WHERE IdPrestacao = :p"),
                {{QStringLiteral("p"), amb->pc.pc2010}});
            QCOMPARE(guardada.isNull(), c.guardada.isNull());
            QCOMPARE(guardada.toInt(), c.guardada.toInt());
        }
    }

    void totaisPorRiscoEAcaoDeRiscoQuatro()
    {
        // PcTeste holds risk 0 (10) and risk 1 (20).
        for (const auto &[risco, valor] : {std::pair{1, 5.0}, {2, 30.0}, {3, 7.0}, {4, 1000.0}})
            exec(QStringLiteral("INSERT INTO OutrasAcoesJudiciais (IdPrestacao, Risco, Valor) VALUES (:p, %1, %2)")
                     .arg(risco)
                     .arg(valor));
        // The PC is reopened so the new rows are loaded. The full total is 10 + 20 + 5 + 30 + 7 +
        // 1000 = 1.072,00. Provável adds the two risk-1 rows (20 + 5 = 25), Possível is risk 2
        // (30) and Ausente is risk 3 (7). The risk 0 and risk 4 rows count only in the full total.
        amb->abre(amb->pc.pc2010);
        auto f = secao("TscfAcoesJudiciais", amb->pc.pc2010);
        TCustomFinanciamento *l = lista(f);
        QCOMPARE(l->pTotal->texto(QStringLiteral("Total do montante: R$ ")), QStringLiteral("1.072,00"));
        QCOMPARE(l->pTotal->texto(QStringLiteral("Provável: R$ ")), QStringLiteral("25,00"));
        QCOMPARE(l->pTotal->texto(QStringLiteral("Possível: R$ ")), QStringLiteral("30,00"));
        QCOMPARE(l->pTotal->texto(QStringLiteral("Ausente: R$ ")), QStringLiteral("7,00"));
        // Lawsuits are shown whatever the answer.
        QVERIFY(!l->DBGrid1->isHidden());
        QCOMPARE(l->DBGrid1->model()->rowCount(), 6);
        // Risk 4 has no class in the grid.
        DataSet *ds = l->mainDataSet();
        // procura returns the row index or a negative value. The risk 4 row exists, but its
        // CLASSIFICACAO comes out empty.
        const int quatro = ds->procura(QStringLiteral("RISCO"), 4);
        QVERIFY(quatro >= 0);
        QVERIFY(ds->valor(quatro, QStringLiteral("CLASSIFICACAO")).toString().isEmpty());
    }

    void transfereAcaoEntreAsListas()
    {
        // Before the transfer, qAcoesJudiciais holds the rows of 10 and 20, and qAcoesJudiciais2
        // holds one risk-2 row of 40.
        exec(QStringLiteral("INSERT INTO OutrasAcoesJudiciais2 (IdPrestacao, Risco, Valor) VALUES (:p, 2, 40)"));
        amb->abre(amb->pc.pc2010);
        auto reu = secao("TscfAcoesJudiciais", amb->pc.pc2010);
        TCustomFinanciamento *l = lista(reu);
        QCOMPARE(l->btTransfere->text(), QStringLiteral("Transferir para Ações Autor"));
        DataSet &q1 = amb->dados->qAcoesJudiciais, &q2 = amb->dados->qAcoesJudiciais2;
        QCOMPARE(q1.quantidade(), 2);
        QCOMPARE(q2.quantidade(), 1);
        q1.localiza(QStringLiteral("RISCO"), 1);  // the row of 20
        // Moving the row of 20 leaves 10 in the first list. The second list then totals 40 + 20 =
        // 60, and its Provável shows the moved risk-1 row's 20.
        l->btTransfere->click();
        QCOMPARE(q1.quantidade(), 1);
        QCOMPARE(q2.quantidade(), 2);
        QCOMPARE(l->DBGrid1->model()->rowCount(), 1);
        QCOMPARE(l->pTotal->texto(0), QStringLiteral("10,00"));
        QVERIFY(q2.procura(QStringLiteral("VALOR"), 20.0) >= 0);
        // The other member sees the row and its totals include it.
        auto autor = secao("TscfAcoesJudiciais2", amb->pc.pc2010);
        QCOMPARE(lista(autor)->btTransfere->text(), QStringLiteral("Transferir para Ações Réu"));
        QCOMPARE(lista(autor)->pTotal->texto(0), QStringLiteral("60,00"));
        QCOMPARE(lista(autor)->pTotal->texto(QStringLiteral("Provável: R$ ")), QStringLiteral("20,00"));
        // The second section is released before the failing case so only the first member is open.
        autor.reset();

        // A row that another window removed meanwhile: neither list changes and the message says why.
        const int idAcao = q1.valor(QStringLiteral("IDACAO")).toInt();
        exec(QStringLiteral("DELETE FROM OutrasAcoesJudiciais WHERE IdAcao = %1").arg(idAcao));
        amb->ui.mensagens.clear();
        QVERIFY(!l->transfere());
        QCOMPARE(amb->ui.mensagens.size(), 1);
        QVERIFY(amb->ui.mensagens.first().contains(QStringLiteral("não foi encontrada")));
        QCOMPARE(q1.quantidade(), 1);
        QCOMPARE(q2.quantidade(), 2);
        QCOMPARE(amb->att().scalar(QStringLiteral("SELECT COUNT(*) FROM OutrasAcoesJudiciais2")).toInt(), 2);
        QCOMPARE(l->pTotal->texto(0), QStringLiteral("10,00"));
    }

    void importacoesIsentaETotalDosPositivos()
    {
        // Four rows are added with values 0, -5, 100 (Imposto -1) and 50.25. The total 150,25 is
        // 100 + 50.25, so the negative row is not added in.
        exec(QStringLiteral("INSERT INTO OutrasImportacoes (IdPrestacao, Discriminacao, Valor, Imposto) VALUES (:p, 'ZERO', 0, 1)"));
        exec(QStringLiteral("INSERT INTO OutrasImportacoes (IdPrestacao, Discriminacao, Valor, Imposto) VALUES (:p, 'NEGATIVA', -5, 1)"));
        exec(QStringLiteral("INSERT INTO OutrasImportacoes (IdPrestacao, Discriminacao, Valor, Imposto) VALUES (:p, 'ISENTA', 100, -1)"));
        exec(QStringLiteral("INSERT INTO OutrasImportacoes (IdPrestacao, Discriminacao, Valor, Imposto) VALUES (:p, 'TAXADA', 50.25, 3)"));
        exec(QStringLiteral("UPDATE DadosCadastrais SET TemImportacoes = 1 WHERE IdPrestacao = :p"));
        amb->abre(amb->pc.pc2010);
        auto f = secao("TscfImportacoes", amb->pc.pc2010);
        TCustomFinanciamento *l = lista(f);
        QCOMPARE(l->pTotal->texto(0), QStringLiteral("150,25"));
        DataSet *ds = l->mainDataSet();
        auto *imposto = campo<QLineEdit>(f.get(), "IMPOSTO");
        struct Caso {
            const char *discriminacao;
            bool isenta;
        };
        // The exempt check box follows Imposto -1 and hides the tax field. Revisiting ISENTA
        // checks that the state is rebuilt on each row change. The last row, ZERO, shows its tax 1
        // as "1,00".
        for (const Caso &c : {Caso{"ISENTA", true}, Caso{"TAXADA", false}, Caso{"ISENTA", true}, Caso{"ZERO", false}}) {
            QVERIFY(ds->localiza(QStringLiteral("DISCRIMINACAO"), QString::fromLatin1(c.discriminacao)));
            QCOMPARE(l->cbIsenta->isChecked(), c.isenta);
            QCOMPARE(imposto->isHidden(), c.isenta);
        }
        QCOMPARE(imposto->text(), QStringLiteral("1,00"));
    }

    void exportaComNomeSemBarraEDoisPontos()
    {
        // The institution name contains "/" and ":". The export name drops both, so "FUNDAÇÃO A/B:
        // C" becomes "FUNDAÇÃO AB C" after the member title and the year.
        amb->att().execute(QStringLiteral("UPDATE Instituicoes SET Nome = 'FUNDAÇÃO A/B: C' WHERE IdInstituicao = :i"),
                           {{QStringLiteral("i"), amb->pc.idInstituicao}});
        exec(QStringLiteral("INSERT INTO FinanciamentoConvenio (IdPrestacao, Orgao, Valor) VALUES (:p, 'UNIÃO', 10)"));
        amb->abre(amb->pc.pc2010);
        QString nome;
        int linhas = -1;
        // The hook replaces the real export and only records the file name and the dataset's row
        // count.
        gui::GradeLista::defineExportador([&](const QString &n, DataSet &ds, QWidget *) {
            nome = n;
            linhas = ds.quantidade();
        });
        auto f = secao("TscfFinanciamentoConvenios", amb->pc.pc2010);
        TCustomFinanciamento *l = lista(f);
        QCOMPARE(l->DBGrid1->exportarExcel->text(), QStringLiteral("Exportar para o Excel"));
        l->DBGrid1->exportarExcel->trigger();
        QCOMPARE(nome, QStringLiteral("Convênios, Acordos ou Ajustes 2010 FUNDAÇÃO AB C"));
        QCOMPARE(linhas, 1);
        // The grid shows the member's columns under their titles.
        QCOMPARE(l->DBGrid1->model()->columnCount(), 3);
        QCOMPARE(l->DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Órgão"));
    }

    void orcamentoRotulosEPaginaDeAplicacao()
    {
        struct Caso {
            const char *sede;
            int outros;
            const char *ufEndereco;  // nullptr: no other address
            const char *rotulo;      // nullptr: page hidden
        };
        // The seat UF and the other address's UF pick the application label. With an address in a
        // different UF the label says "outros Estados". With one in the same UF, or with no
        // address and outros 2, the page is hidden. The tab count stays 3 either way.
        const Caso casos[] = {
            {"35", 2, nullptr, "Valor (R$) de recursos do orçamento aplicado no Estado de MG"},
            {"31", 1, "35", "Valor (R$) de recursos do orçamento aplicado em outros Estados"},
            {"31", 1, "31", nullptr},
            {"31", 2, nullptr, nullptr},
        };
        for (const Caso &c : casos) {
            // Addresses are cleared every round so no earlier case's address carries over.
            exec(QStringLiteral("DELETE FROM OutrosEnderecos"));
            exec(QStringLiteral("UPDATE DadosCadastrais SET SedeUF = '%1', OutrosEnderecosPais = %2 WHERE IdPrestacao = :p")
                     .arg(QString::fromLatin1(c.sede))
                     .arg(c.outros));
            if (c.ufEndereco)
                exec(QStringLiteral("INSERT INTO OutrosEnderecos (IdPrestacao, UF) VALUES (:p, '%1')")
                         .arg(QString::fromLatin1(c.ufEndereco)));
            auto f = secao("TscfOrcamento", amb->pc.pc2010);
            QTabWidget *t = form(f)->paginas();
            QVERIFY(t);
            QCOMPARE(t->count(), 3);
            const int aplicacao = tabIndex(t, QStringLiteral("Aplicação de recursos"));
            QCOMPARE(t->isTabVisible(aplicacao), c.rotulo != nullptr);
            if (c.rotulo) {
                QCOMPARE(form(f)->rotuloMostrado(QStringLiteral("VALORAPLICADO")), QString::fromUtf8(c.rotulo));
                // The percentage label is the value label with its leading phrase replaced.
                QCOMPARE(form(f)->rotuloMostrado(QStringLiteral("PERCENTUALAPLICADO")),
                         QString::fromUtf8(c.rotulo).replace(QStringLiteral("Valor (R$) de recursos"),
                                                             QStringLiteral("Percentual dos recursos")));
            }
        }
        // A recovered PC keeps the previous year's forecasts read-only.
        exec(QStringLiteral("UPDATE Prestacoes SET Recuperacao = 1 WHERE IdPrestacao = :p"));
        auto f = secao("TscfOrcamento", amb->pc.pc2010);
        QVERIFY(campo<QLineEdit>(f.get(), "RECEITASPREVISTASANT")->isReadOnly());
        QVERIFY(!campo<QLineEdit>(f.get(), "RECEITASREALIZADAS")->isReadOnly());
    }

    void informacoesBalancoPelaFormaDeRegistro()
    {
        struct Caso {
            int forma, publicou;
            bool cartorio, digital, publicacao;
        };
        // FormaRegistro 2 shows only the digital-book group, while 1 and 3 show the registry
        // group. PublicouBalanco 1 shows the publication place.
        for (const Caso &c : {Caso{2, 2, false, true, false}, Caso{1, 1, true, false, true}, Caso{3, 1, true, false, true}}) {
            exec(QStringLiteral("UPDATE DadosBalanco SET FormaRegistro = %1, PublicouBalanco = %2, LocalPublicacaoBalanco "
                                "= 'DIÁRIO OFICIAL' WHERE IdPrestacao = :p")
                     .arg(c.forma)
                     .arg(c.publicou));
            amb->abre(amb->pc.pc2010);
            auto f = secao("TscfInformacoesBalanco", amb->pc.pc2010);
            FormularioSecao *s = form(f);
            QCOMPARE(!s->grupo(QStringLiteral("Registro em Cartório"))->isHidden(), c.cartorio);
            QCOMPARE(!s->grupo(QStringLiteral("Registro em Autenticação de Livro Digital Contábil"))->isHidden(), c.digital);
            auto *local = campo<QLineEdit>(f.get(), "LOCALPUBLICACAOBALANCO");
            QCOMPARE(!local->isHidden(), c.publicacao);
            // The combo's text rules once the user changes it.
            auto *cb = campo<QComboBox>(f.get(), "FORMAREGISTRO");
            // The combos are found by item data for "2" and by text for "Sim". The place field
            // then reappears still holding the loaded text, even in the round where it opened
            // hidden.
            cb->setCurrentIndex(cb->findData(QStringLiteral("2")));
            QVERIFY(s->grupo(QStringLiteral("Registro em Cartório"))->isHidden());
            auto *pub = campo<QComboBox>(f.get(), "PUBLICOUBALANCO");
            pub->setCurrentIndex(pub->findText(QStringLiteral("Sim")));
            QVERIFY(!local->isHidden());
            QCOMPARE(local->text(), QStringLiteral("DIÁRIO OFICIAL"));
        }
    }

    void pareceresAntigosParaORioGrandeDoSul()
    {
        struct Caso {
            const char *estado;
            QVariant guardado;
            int itens;             // entries of the older AE list
            const char *mostrado;  // what it shows
            const char *rotulo;
        };
        // Outside RS the older AE list has 6 entries. In RS it has 5, but a stored answer of 1
        // that is not among them is added back, which makes 6, and it is still shown.
        const Caso casos[] = {
            {"MG", 2, 6, "Sem ressalva", "Transcrição do Parecer"},
            {"RS", 2, 5, "Sem ressalva", "Transcrição do Parecer"},
            // The stored answer left out of the rebuilt list still shows its text.
            {"RS", 1, 6, "Em tramitação", "Justificativa da Tramitação:"},
            {"MG", 1, 6, "Em tramitação", "Justificativa da Tramitação:"},
        };
        exec(QStringLiteral("UPDATE DadosOutros SET Auditoria = 1 WHERE IdPrestacao = :p"));
        for (const Caso &c : casos) {
            // The state comes from the global configuration and is not reset after the loop.
            configuracoes().Estado = QString::fromLatin1(c.estado);
            exec(QStringLiteral("UPDATE DadosBalanco SET ParecerAEAprovacao = :v WHERE IdPrestacao = :p"), c.guardado);
            auto f = secao("TscfPareceres", amb->pc.pc2010);
            FormularioSecao *s = form(f);
            QCOMPARE(s->paginas()->tabText(0), QStringLiteral("Declarações 2015 em diante"));
            QCOMPARE(s->paginas()->tabText(1), QStringLiteral("Declarações antes de 2015"));
            QComboBox *antigo = nullptr;
            // Two combos share this object name, one on each page. The one under page 1 is the
            // older list.
            for (QComboBox *cb : f->findChildren<QComboBox *>(QStringLiteral("PARECERAEAPROVACAO")))
                if (s->paginas()->widget(1)->isAncestorOf(cb))
                    antigo = cb;
            QVERIFY(antigo);
            QCOMPARE(antigo->currentText(), QString::fromUtf8(c.mostrado));
            QCOMPARE(antigo->count(), c.itens);
            QCOMPARE(s->rotuloMostrado(QStringLiteral("PARECERAE")), QString::fromUtf8(c.rotulo));
            // Choosing another answer on that page changes the label.
            antigo->setCurrentIndex(antigo->findData(QStringLiteral("3")));
            QCOMPARE(s->rotuloMostrado(QStringLiteral("PARECERAE")), QStringLiteral("Transcrição do Parecer"));
            // Older OCI list: approved, with reservations, not approved.
            for (QComboBox *cb : f->findChildren<QComboBox *>(QStringLiteral("PARECEROCIAPROVACAO")))
                if (s->paginas()->widget(1)->isAncestorOf(cb)) {
                    QCOMPARE(cb->count(), 3);
                    QCOMPARE(cb->itemText(0), QStringLiteral("Aprovado"));
                }
        }
        // Without an external audit the audit's groups are hidden on both pages.
        exec(QStringLiteral("UPDATE DadosOutros SET Auditoria = 2 WHERE IdPrestacao = :p"));
        auto f = secao("TscfPareceres", amb->pc.pc2010);
        QVERIFY(form(f)->grupo(QStringLiteral("Parecer da Auditoria Externa"))->isHidden());
        QVERIFY(form(f)->grupo(QStringLiteral("Opinião da Auditoria"))->isHidden());
        QVERIFY(!form(f)->grupo(QStringLiteral("Parecer do Órgão de Controle Interno"))->isHidden());
    }

    void voluntariadoDosEmpregadosPorApoio()
    {
        struct Caso {
            int estimulo;
            bool percentual, area;
        };
        // Stimulus 2 shows only the percentage, 3 shows the percentage and the area, and 1 shows
        // neither. The hours combo stays hidden while VoluntarioHoraTrabalho is 2.
        for (const Caso &c : {Caso{2, true, false}, Caso{3, true, true}, Caso{1, false, false}}) {
            exec(QStringLiteral("UPDATE DadosOutros SET VoluntarioExerce = 1, VoluntarioEstimulo = %1, "
                                "VoluntarioHoraTrabalho = 2 WHERE IdPrestacao = :p")
                     .arg(c.estimulo));
            auto f = secao("TscfDoacaoVoluntario", amb->pc.pc2010);
            QCOMPARE(!campo<QComboBox>(f.get(), "VOLUNTARIOPORCENTAGEM")->isHidden(), c.percentual);
            QCOMPARE(!campo<QComboBox>(f.get(), "VOLUNTARIOAREA")->isHidden(), c.area);
            QVERIFY(campo<QComboBox>(f.get(), "VOLUNTARIOCARGAHORA")->isHidden());
            auto *hora = campo<QComboBox>(f.get(), "VOLUNTARIOHORATRABALHO");
            // Choosing "Sim" shows the hours combo. Choosing "Não sei" for volunteering hides the
            // whole employee group.
            hora->setCurrentIndex(hora->findText(QStringLiteral("Sim")));
            QVERIFY(!campo<QComboBox>(f.get(), "VOLUNTARIOCARGAHORA")->isHidden());
            auto *exerce = campo<QComboBox>(f.get(), "VOLUNTARIOEXERCE");
            exerce->setCurrentIndex(exerce->findText(QStringLiteral("Não sei")));
            QVERIFY(form(f)->grupo(QStringLiteral("Participação dos empregados"))->isHidden());
        }
    }

    void textoFormatadoSomenteLeitura()
    {
        // The RTF holds text and an embedded object. The field is read-only and shows the text
        // followed by kMarcaObjetoRtf in place of the object.
        exec(QStringLiteral("UPDATE DadosBalanco SET ArqsNotasExplicativas = :v, NotasExplicativas = 'Nota 1' WHERE "
                            "IdPrestacao = :p"),
             QStringLiteral("{\\rtf1\\ansi Notas\\par{\\object{\\*\\objdata 00}}}"));
        amb->abre(amb->pc.pc2010);
        auto f = secao("TscfNotasExplicativas", amb->pc.pc2010);
        auto *arquivos = campo<QTextEdit>(f.get(), "ARQSNOTASEXPLICATIVAS");
        QVERIFY(arquivos->isReadOnly());
        QCOMPARE(arquivos->toPlainText(), QStringLiteral("Notas\n") + kMarcaObjetoRtf);
    }

    void documentosDoRelatorioDeAtividadesEDasDemonstracoes()
    {
        // 5.3: the button stays and refuses an empty document.
        {
            // The button exists even with no stored document. Clicking it gives the empty-file
            // message and opens nothing outside the program.
            auto f = secao("TscfAtividadesLivre", amb->pc.pc2010);
            QPushButton *b = nullptr;
            for (auto *p : f->findChildren<QPushButton *>())
                if (p->text() == QStringLiteral("Visualizar PDF do Relatório de atividades"))
                    b = p;
            QVERIFY(b && !b->isHidden());
            b->click();
            QCOMPARE(amb->ui.mensagens.value(0), QStringLiteral("O arquivo pdf está vazio!"));
            QVERIFY(amb->abertos.isEmpty());
        }
        // 3.4.2: a "Visualizar" button only where the column holds a document; it opens it.
        QByteArray documento;
        {
            // The painter ends when the block closes, which finishes the one-page PDF in the
            // buffer before it is stored.
            QBuffer b(&documento);
            b.open(QIODevice::WriteOnly);
            QPdfWriter w(&b);
            QPainter p(&w);
            p.drawText(100, 100, QStringLiteral("Balanço"));
        }
        exec(QStringLiteral("UPDATE DadosBalanco SET EscrituracaoDigital = 1, BalancoPdf = :v WHERE IdPrestacao = :p"),
             documento);
        amb->abre(amb->pc.pc2010);
        auto f = secao("TscfInformacoesBalanco", amb->pc.pc2010);
        // BalancoPdf holds the document, so its button is shown. DrePdf is empty, so its button is
        // hidden.
        QPushButton *balanco = campo<QPushButton>(f.get(), "BALANCOPDF");
        QVERIFY(balanco && !balanco->isHidden());
        QVERIFY(campo<QPushButton>(f.get(), "DREPDF")->isHidden());
        balanco->click();
        // Documents open in the program's own viewer, not outside.
        QVERIFY(amb->abertos.isEmpty());
        // The viewer is found among the top-level windows. The QPointer turns null once the closed
        // window is deleted, and QTRY_VERIFY waits for that.
        QPointer<TfDocumentoPdf> janela;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *j = qobject_cast<TfDocumentoPdf *>(w))
                janela = j;
        QVERIFY(janela);
        QCOMPARE(janela->paginas(), 1);
        janela->close();
        QTRY_VERIFY(janela.isNull());
    }

    void secaoAindaNaoConstruidaDizFrameNaoEncontrado()
    {
        const QStringList construidas = classesRegistradas();
        QString pendente;
        // The loop takes the first index class that has no registered build. The test is skipped
        // when every class has one.
        for (const indice::DefinicaoLinha &d : indice::definicoes())
            if (d.classe && !construidas.contains(QString::fromUtf8(d.classe))) {
                pendente = QString::fromUtf8(d.classe);
                break;
            }
        if (pendente.isEmpty())
            QSKIP("every index section is built");
        // An unbuilt class yields a SecaoNaoEncontrada that shows "Frame não encontrado".
        std::unique_ptr<TCustomKovanChildForm> f(criaSecao(pendente, nullptr));
        auto *n = qobject_cast<SecaoNaoEncontrada *>(f.get());
        QVERIFY(n);
        QCOMPARE(n->lbMensagem->text(), QStringLiteral("Frame não encontrado"));
        // These Parts' sections are all built.
        for (const char *c : {"TscfPorte", "TscfMantenedores", "TscfFinanciamentoAcordoColaboracao", "TscfObservacoes"})
            QVERIFY2(construidas.contains(QString::fromLatin1(c)), c);
    }

    void capturas()
    {
        // Fourteen convention rows are added, with Valor rising from 1000 to 14000, so the list
        // has enough rows to fill the capture.
        for (int i = 0; i < 14; ++i)
            exec(QStringLiteral("INSERT INTO FinanciamentoConvenio (IdPrestacao, Orgao, Data, Valor, "
                                "ContrapartidaInstituicao, ValorRecebido, ValorAplicado, Objeto) VALUES (:p, "
                                "'SECRETARIA DE ESTADO DE EDUCAÇÃO %1', '2010-03-%2', %3, 100, 900, 800, 'Ação "
                                "educacional nas escolas públicas')")
                     .arg(i + 1)
                     .arg(i + 1)
                     .arg(1000 * (i + 1)));
        exec(QStringLiteral("UPDATE DadosCadastrais SET TemConvenios = 1, OutrosEnderecosPais = 1, SedeUF = '35' WHERE "
                            "IdPrestacao = :p"));
        amb->abre(amb->pc.pc2010);
        struct Captura {
            const char *classe, *arquivo;
            int pagina;
        };
        for (const Captura &c : {Captura{"TscfFinanciamentoConvenios", "lista_convenios", -1},
                                 Captura{"TscfOrcamento", "orcamento_aplicacao", 2},
                                 Captura{"TscfPareceres", "pareceres_antes_2015", 1},
                                 Captura{"TscfAcoesJudiciais", "acoes_reu", -1}}) {
            auto f = secao(c.classe, amb->pc.pc2010);
            f->resize(1000, 720);
            // A page of -1 keeps the section's default page.
            if (c.pagina >= 0)
                form(f)->paginas()->setCurrentIndex(c.pagina);
            f->show();
            // Pending events are processed so the shown section is laid out before it is grabbed.
            QCoreApplication::processEvents();
            QVERIFY(f->grab().save(test::pastaCapturas() + QLatin1Char('/') + QString::fromLatin1(c.arquivo) +
                                   QStringLiteral(".png")));
        }
    }

private:
    // :p is bound to the 2010 PC and :v to v only when those placeholders appear in the SQL text.
    // Other values are put in with arg before the call.
    void exec(const QString &sql, const QVariant &v = QVariant())
    {
        db::Params p;
        if (sql.contains(QLatin1String(":p")))
            p.push_back({QStringLiteral("p"), amb->pc.pc2010});
        if (sql.contains(QLatin1String(":v")))
            p.push_back({QStringLiteral("v"), v});
        amb->att().execute(sql, p);
    }

    std::unique_ptr<test::AmbienteTeste> amb;
};

QTEST_MAIN(SecoesListaTest)
#include "SecoesLista_test.moc"
