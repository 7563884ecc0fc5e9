// The whole start on a fresh home with a real database: after the login the
// start sequence creates every module in its fixed order, the main window
// gets the open-PC data module made at start, and the shared dialogs and log
// windows exist before the main loop (the log windows' help button opens the
// manual or says where it was looked for). The section forms, the export
// window and the search window made at start are the ones used later, each
// showing the data of the PC or list it is used for.
#include "admin/TfLog.h"
#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "app/ModulosIniciais.h"
#include "app/SequenciaInicial.h"
#include "app/TdlgSplash.h"
#include "data/CriaBanco.h"
#include "data/ModuloDados.h"
#include "data/ModulosDados.h"
#include "data/dataset/DataSet.h"
#include "institutions/TscfInstituicoes.h"
#include "output/TfExcel.h"
#include "shell/ModulosTrabalho.h"
#include "shell/TfMain.h"
#include "support/InteracaoGravada.h"
#include "verification/Analises.h"
#include "widgets/GradeDados.h"
#include "workspace/DadosTabelas.h"
#include "workspace/NavegacaoIndice.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/secoes/SecaoAnalise.h"
#include "workspace/secoes/TCustomDemonstrativos.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <optional>
#include <tuple>

using namespace kovan;

namespace {

void preparaHome(const QString &home, const std::function<void(db::Attachment &)> &dados = {})
{
    ArquivoConfiguracao cfg;
    cfg.defineLinhas(linhasPadraoConfiguracao());
    cfg.escreve(chave::ServerName, QString());
    cfg.escreve(QStringLiteral("1stExec"), QStringLiteral("1"));
    cfg.escreve(chave::DatabasePath, home);
    QVERIFY(cfg.salva(QDir(home).filePath(QStringLiteral("Kovan.cfg"))));
    const auto r = criaBanco(QDir(home).filePath(QStringLiteral("dados/Kovan.gdb")), [&dados](db::Attachment &att) {
        att.execute(QStringLiteral("insert into UF (IDUF, UF, SIGLA) values ('43', 'Rio Grande do Sul', 'RS')"));
        if (dados)
            dados(att);
    });
    QVERIFY2(r.ok, qPrintable(r.erro));
}

QWidget *janelaDeNome(const QString &nome)
{
    // By object name, or by class for the windows that have none.
    for (QWidget *w : QApplication::allWidgets())
        if (w->objectName() == nome || QString::fromLatin1(w->metaObject()->className()).section(u':', -1) == nome)
            return w;
    return nullptr;
}

// Runs the start with "ana" logging in for RS; the sequence is left for the caller.
bool inicia(SequenciaInicial &seq)
{
    QTimer::singleShot(0, [] {
        auto *d = qobject_cast<TdlgSplash *>(QApplication::activeModalWidget());
        QVERIFY(d);
        d->UsuarioNome->setText(QStringLiteral("ana"));
        d->Estado->setText(QStringLiteral("RS"));
        QTest::mouseClick(d->Abrir, Qt::LeftButton);
    });
    return seq.executa();
}

// One institution with two PCs, each with its own cash flow account and real estate.
void duasPrestacoes(db::Attachment &att)
{
    att.execute(QStringLiteral("insert into PLANODEMONSTRATIVOS (IDCONTA, NOMECONTA, MULTIPLICADOR, SEQUENCIA) "
                               "values ('22.', 'Caixa gerado', 1, '001')"));
    att.execute(QStringLiteral("insert into INSTITUICOES (NOME, IDUF) values ('FUNDACAO SUL', '43')"));
    const int inst = att.scalar(QStringLiteral("select max(IDINSTITUICAO) from INSTITUICOES")).toInt();
    for (const auto &[ano, assinatura, caixa, imovel] :
         {std::tuple{2021, "A2021", 111.0, "Casa A"}, std::tuple{2022, "B2022", 222.0, "Casa B"}}) {
        att.execute(QStringLiteral("insert into PRESTACOES (IDINSTITUICAO, ANO, ORDEM, RETIFICADORA, ASSINATURA) "
                                   "values (:I, :A, 1, 2, :S)"),
                    {{QStringLiteral("I"), inst}, {QStringLiteral("A"), ano}, {QStringLiteral("S"), QString::fromLatin1(assinatura)}});
        const int pc = att.scalar(QStringLiteral("select max(IDPRESTACAO) from PRESTACOES")).toInt();
        att.execute(QStringLiteral("insert into CONTASDEMONSTRATIVOS (IDPRESTACAO, IDCONTA, VALOR) values (:P, '22.', :V)"),
                    {{QStringLiteral("P"), pc}, {QStringLiteral("V"), caixa}});
        att.execute(QStringLiteral("insert into OUTROSIMOVEIS (IDPRESTACAO, DESCRICAO) values (:P, :D)"),
                    {{QStringLiteral("P"), pc}, {QStringLiteral("D"), QString::fromLatin1(imovel)}});
    }
}

// The value of the cash flow account on the statement form (nullopt when absent).
std::optional<double> caixaMostrado(ws::TCustomDemonstrativos *f)
{
    for (const auto &l : f->demonstrativo().linhas)
        if (l.conta.idConta.trimmed() == QLatin1String("22."))
            return l.conta.valor.toDouble();
    return std::nullopt;
}

}  // namespace

class InicioCompletoTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void criaTodosOsModulosEmOrdem()
    {
        // The factories are referenced so that their registrations are linked, as in the program.
        static const void *volatile fabricaTabelas = reinterpret_cast<const void *>(&gui::criaTDadosTabelas);
        static const void *volatile fabricaDados = reinterpret_cast<const void *>(&criaTdados);
        QVERIFY(fabricaTabelas && fabricaDados);
        QStringList nomes;
        for (const ModuloInicial &m : modulosIniciais())
            nomes << m.nome;
        QCOMPARE(nomes, QStringList({"Tdados", "TfMain", "TfAguarde", "TDadosPlanos", "TscfImoveis", "TscfParecerAuditor",
                                     "TdlgEdicaoMembro", "TscfDFC", "TfExcel", "TDadosTabelas", "TfCalcula",
                                     "TfProcuraInstituicao", "TdlgEdicaoMembroEstrangeiro", "TfObsKovan", "fLogCopia",
                                     "fLogEnvios", "fLogInstituicao"}));

        QTemporaryDir home;
        preparaHome(home.path());
        test::InteracaoGravada gravada;
        reiniciaConfiguracoes();
        {
            SequenciaInicial seq(home.path());
            QVERIFY(inicia(seq));
            QVERIFY2(gravada.mensagens.isEmpty(), qPrintable(gravada.mensagens.join('\n')));
            auto *janela = qobject_cast<gui::TfMain *>(seq.contexto().janelaPrincipal);
            QVERIFY(janela);
            // The open-PC data module was made at start and handed to the main window.
            QVERIFY(janela->dadosTabelas());
            QCOMPARE(dadosTabelas(), janela->dadosTabelas());
            for (const char *nome : {"TfAguarde", "TfCalcula", "TfObsKovan", "TdlgEdicaoMembro", "TdlgEdicaoMembroEstrangeiro",
                                     "fLogCopia", "fLogEnvios", "fLogInstituicao"})
                QVERIFY2(janelaDeNome(QString::fromLatin1(nome)), nome);
            // The section forms, the export window and the search window made at
            // start belong to the main window and wait hidden.
            for (const char *nome : {"TscfImoveis", "TscfParecerAuditor", "TscfDFC", "fProcuraInstituicao"}) {
                auto *w = janela->findChild<QWidget *>(QString::fromLatin1(nome));
                QVERIFY2(w && w->isHidden(), nome);
            }
            QVERIFY(janela->findChild<gui::TfExcel *>());
            // The log windows are the run's shared ones, owned by the main window.
            auto *log = qobject_cast<gui::TfLog *>(janelaDeNome(QStringLiteral("fLogInstituicao")));
            QCOMPARE(log->parent(), janela);
            QCOMPARE(gui::janelaLog(gui::JanelaLog::Instituicoes, gui::ModuloDados::instancia()->dados()), log);
            // "Ajuda" without the manual in the home folder says where it was looked for.
            auto *ajuda = log->findChild<QPushButton *>(QStringLiteral("btAjuda"));
            QVERIFY(ajuda);
            QTest::mouseClick(ajuda, Qt::LeftButton);
            QCOMPARE(gravada.mensagens.size(), 1);
            QVERIFY(gravada.mensagens[0].contains(QStringLiteral("Promotor.pdf")));

            QVERIFY(seq.mostraJanelaPrincipal());
            QVERIFY(janela->isVisible());
            QVERIFY(janela->windowTitle().startsWith(QStringLiteral("KOVAN Promotor - RS (")));
        }
        reiniciaConfiguracoes();
    }

    void modulosDoInicioSaoReusados()
    {
        QTemporaryDir home;
        preparaHome(home.path(), duasPrestacoes);
        test::InteracaoGravada gravada;
        reiniciaConfiguracoes();
        {
            SequenciaInicial seq(home.path());
            QVERIFY(inicia(seq));
            auto *janela = qobject_cast<gui::TfMain *>(seq.contexto().janelaPrincipal);
            QVERIFY(janela);
            DadosTabelas *dados = janela->dadosTabelas();
            ws::NavegacaoIndice *nav = janela->navegacaoIndice();
            QVERIFY(dados && nav);
            auto *dfc = janela->findChild<ws::TCustomDemonstrativos *>(QStringLiteral("TscfDFC"));
            auto *auditor = janela->findChild<ws::SecaoAnalise *>(QStringLiteral("TscfParecerAuditor"));
            auto *imoveis = janela->findChild<ws::TCustomKovanChildForm *>(QStringLiteral("TscfImoveis"));
            QVERIFY(dfc && auditor && imoveis);
            QVERIFY(!caixaMostrado(dfc));  // nothing is read at start

            db::Attachment &att = dados->attachment();
            const int pcA = att.scalar(QStringLiteral("select IDPRESTACAO from PRESTACOES where ASSINATURA = 'A2021'")).toInt();
            const int pcB = att.scalar(QStringLiteral("select IDPRESTACAO from PRESTACOES where ASSINATURA = 'B2022'")).toInt();
            // Opens a PC and then the entry with that caption, as the index does.
            auto abre = [&](int pc, const QString &legenda) -> ws::TCustomKovanChildForm * {
                if (prestacaoAtual().IdPrestacaoAtual != pc)
                    nav->AbrePrestacao(*dados, SelecaoPrestacao::daBase(att, pc));
                QTreeWidgetItem *it = nav->item(legenda);
                if (!it)
                    return nullptr;
                nav->arvore()->setCurrentItem(it);
                return nav->secaoAtual();
            };
            const QString caixa = QStringLiteral("Demonstração dos Fluxos de Caixa - DFC");
            const QString parecer = QStringLiteral("Parecer do Auditor");
            const QString bens = QStringLiteral("Descrição dos Bens Imóveis Próprios");

            // The cash flow section: the same form for both PCs, each with its own value.
            QCOMPARE(abre(pcA, caixa), dfc);
            QCOMPARE(dfc->parentWidget(), nav->site());
            QVERIFY(!dfc->isHidden());
            QCOMPARE(caixaMostrado(dfc), std::optional<double>(111.0));
            QCOMPARE(abre(pcB, caixa), dfc);
            QCOMPARE(caixaMostrado(dfc), std::optional<double>(222.0));
            QCOMPARE(dfc->qDemonstrativos->quantidade(), 1);

            // Another entry puts it back, empty; the real estate form is also the one made at start.
            QCOMPARE(abre(pcB, bens), imoveis);
            QVERIFY(dfc->isHidden());
            QCOMPARE(dfc->parentWidget(), janela);
            QCOMPARE(dfc->qDemonstrativos->quantidade(), 0);
            QVERIFY(imoveis->mainDataSet());
            QCOMPARE(imoveis->mainDataSet()->quantidade(), 1);
            QCOMPARE(imoveis->mainDataSet()->valor(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("Casa B"));
            QCOMPARE(abre(pcA, bens), imoveis);
            QCOMPARE(imoveis->mainDataSet()->valor(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("Casa A"));

            // The auditor's opinion: what was typed for one PC is stored when the
            // form is put back and never shows on the next PC.
            QCOMPARE(abre(pcA, parecer), auditor);
            QCOMPARE(auditor->registro().idPrestacao, pcA);
            auditor->reTexto->insertPlainText(QStringLiteral("Parecer da prestação A"));  // as typed
            auditor->edSolicitante->setText(QStringLiteral("Promotoria"));
            QCOMPARE(abre(pcB, parecer), auditor);
            QCOMPARE(auditor->registro().idPrestacao, pcB);
            QCOMPARE(auditor->reTexto->toPlainText(), QString());
            QCOMPARE(auditor->edSolicitante->text(), QString());
            QVERIFY(!auditor->reTexto->isReadOnly());
            const auto gravado = analises::leAnalise(att, pcA, auditor->tipo());
            QVERIFY(gravado);
            QVERIFY2(gravado->texto.contains(QStringLiteral("Parecer da prestação A")), qPrintable(gravado->texto));
            QCOMPARE(abre(pcA, parecer), auditor);
            QCOMPARE(auditor->reTexto->toPlainText(), QStringLiteral("Parecer da prestação A"));
            QVERIFY(janela->findChildren<ws::SecaoAnalise *>().size() == 1);

            // The export window: the one made at start, prepared afresh for every list.
            auto *excel = janela->findChild<gui::TfExcel *>();
            QCOMPARE(gui::fExcel(), excel);
            QStringList nomes;
            for (const QString &base : {QStringLiteral("Primeira"), QStringLiteral("Segunda")}) {
                QTimer::singleShot(0, [&] {
                    auto *j = qobject_cast<gui::TfExcel *>(QApplication::activeModalWidget());
                    QCOMPARE(j, excel);
                    nomes << j->NomeArquivo->text();
                    QVERIFY(j->rbExcel->isChecked());
                    j->rbCsv->setChecked(true);  // the next use starts on "Excel" again
                    j->btCancelar->click();
                });
                gui::ExportaDataSet(base, *dfc->qDemonstrativos, dfc);
            }
            QCOMPARE(nomes.size(), 2);
            QVERIFY(nomes[0].startsWith(QStringLiteral("Primeira (")));
            QVERIFY(nomes[1].startsWith(QStringLiteral("Segunda (")));

            // The search window: the one made at start, for every institutions panel on the list.
            gui::TfProcuraInstituicao *procura = gui::fProcuraInstituicao();
            QVERIFY(procura);
            QCOMPARE(procura->parent(), janela);
            DataSet &lista = gui::ModuloDados::instancia()->dados().qInstituicoes;
            QCOMPARE(&procura->lista(), &lista);
            for (int vez = 0; vez < 2; ++vez) {
                janela->abrePainelInstituicoes();  // a new panel each time
                gui::TscfInstituicoes *painel = janela->painelInstituicoes();
                QVERIFY(painel);
                painel->mostraProcuraModal = false;
                if (!lista.ativo())
                    lista.abre();
                const int coluna = painel->GradeInstituicao->modelo()->colunaDoCampo(QStringLiteral("NOME"));
                QVERIFY(coluna >= 0);
                painel->procuraDigitando(QStringLiteral("F"), coluna);
                QCOMPARE(painel->procuraInstituicao(), procura);
                QCOMPARE(procura->caixa()->count(), lista.quantidade());
                QCOMPARE(procura->caixa()->currentText(), QStringLiteral("F"));
                procura->hide();
            }
            QVERIFY2(gravada.mensagens.isEmpty(), qPrintable(gravada.mensagens.join('\n')));
        }
        reiniciaConfiguracoes();
    }
};

QTEST_MAIN(InicioCompletoTest)
#include "InicioCompleto_test.moc"
