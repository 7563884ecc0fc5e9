// The main window: layout, tabs and availability rules (see TfMain.h); its
// bars are built in TfMainBarras.cpp, its status bar in TfMainStatus.cpp.
#include "shell/TfMain.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "app/ModulosIniciais.h"
#include "data/ModuloDados.h"
#include "data/dataset/FormatoCampo.h"
#include "data/instituicoes/TextosSituacao.h"
#include "institutions/PainelConsultas.h"
#include "institutions/TscfInstituicoes.h"
#include "verification/TfPendencias.h"
#include "verification/TfTextosImpressao.h"
#include "widgets/CursorEspera.h"
#include "widgets/Servicos.h"
#include "workspace/DadosTabelas.h"
#include "workspace/NavegacaoIndice.h"
#include "workspace/TCustomKovanChildForm.h"
#include "workspace/TfObsKovan.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTimer>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovan::gui {

// Builds the pieces in a fixed order. criaBarra runs first because criaAreaTrabalho hands acSalvar
// and acCancelar to the index navigation at once, and those would still be null otherwise.
// criaStatus must come before the status panels are written below. instalaReacoes runs last
// because its callbacks write labels made by the other builders.
TfMain::TfMain(ModuloDados &modulo, QWidget *parent) : QMainWindow(parent), m_modulo(modulo)
{
    setObjectName(QStringLiteral("fMain"));
    auto *centro = new QWidget(this);
    auto *l = new QVBoxLayout(centro);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    setCentralWidget(centro);
    criaBarra();
    criaAreaTrabalho();
    criaFaixaComandos();
    criaStatus();
    // Stacks the pieces from top to bottom: toolbar, splitter, command strip. The splitter alone
    // has stretch 1, so it takes all the spare height when the window grows.
    l->addWidget(Panel4);
    l->addWidget(PCSite, 1);
    l->addWidget(Panel1);
    instalaReacoes();

    // Creation: the administrator's button, the help caption, status panels 4
    // and 6, the institutions area shown and the PC area hidden, the caption.
    atualizaAdministrador();
    acManualKovan->setText(QStringLiteral("Exibir Manual do KOVAN Promotor"));
    status[4]->clear();
    status[6]->setText(QStringLiteral("Nenhuma Instituição Selecionada"));
    PainelInstituicoes->show();
    painelprestacoes->hide();
    setWindowTitle(configuracoes().TituloPrincipal);
    // With the institutions query not yet active, this leaves the tab "Abrir a prestação" and the
    // list buttons disabled until a list with rows is shown.
    atualizaDisponibilidade();
    resize(1200, 780);
}

// The child forms are deleted by hand here because m_tabelas, a member, is destroyed only after
// this body ends. The forms therefore go while their data module still exists. The callbacks and
// observers set on DadosInstituicoes are removed last. The module is held by reference and can
// outlive this window, and those lambdas capture this.
TfMain::~TfMain()
{
    // The open PC's section and notes go before its data module.
    for (auto *f : findChildren<ws::TCustomKovanChildForm *>())
        delete f;
    if (m_tabelas) {
        ws::descartaObsKovan();
        // The global registration is cleared only when it still points at this window's module, so
        // a module registered by someone else is left alone.
        if (kovan::dadosTabelas() == m_tabelas.get())
            defineDadosTabelas(nullptr);
    }
    DadosInstituicoes &d = m_modulo.dados();
    d.qInstituicoes.removeObservador(m_obsInstituicoes);
    d.qPrestacoes.removeObservador(m_obsPrestacoes);
    d.aoRolarInstituicao = nullptr;
    d.aoRolarPrestacao = nullptr;
    d.selecionaPrimeiraConsulta = nullptr;
}

// Needs acSalvar and acCancelar already built by criaBarra. Panel1, mnLer and ckCalculaTotal are
// read by the lambdas below only when those lambdas run.
void TfMain::criaAreaTrabalho()
{
    PCSite = new QSplitter(Qt::Horizontal, this);
    PCSite->setObjectName(QStringLiteral("PCSite"));
    Indice = new QTabWidget(PCSite);
    Indice->setObjectName(QStringLiteral("Indice"));
    consultas = new PainelConsultas(m_modulo, Indice);
    Indice->addTab(consultas, QStringLiteral("Instituições"));
    auto *indicePC = new QWidget(Indice);
    indicePC->setObjectName(QStringLiteral("IndicePrestacao"));
    auto *li = new QVBoxLayout(indicePC);
    auto *titulo = new QLabel(QStringLiteral("Índice da prestação de contas"), indicePC);
    titulo->setObjectName(QStringLiteral("TituloIndice"));
    li->addWidget(titulo);
    tvIndiceKovan = new QTreeWidget(indicePC);
    tvIndiceKovan->setObjectName(QStringLiteral("tvIndiceKovan"));
    li->addWidget(tvIndiceKovan, 1);
    Indice->addTab(indicePC, QStringLiteral("Abrir a prestação"));
    Indice->setMinimumWidth(260);
    FrameSite = new QWidget(PCSite);
    FrameSite->setObjectName(QStringLiteral("FrameSite"));
    auto *lf = new QVBoxLayout(FrameSite);
    lf->setContentsMargins(0, 0, 0, 0);
    PCSite->addWidget(Indice);
    PCSite->addWidget(FrameSite);
    // Only FrameSite stretches, so widening the window enlarges the section area and keeps the
    // index width. The 300/900 split is just the starting size.
    PCSite->setStretchFactor(1, 1);
    PCSite->setSizes({300, 900});
    m_nav = new ws::NavegacaoIndice(tvIndiceKovan, FrameSite, this);
    m_nav->acaoSalvar = acSalvar;
    m_nav->acaoCancelar = acCancelar;
    connect(Indice, &QTabWidget::currentChanged, this, &TfMain::mudaAba);

    // Runs before the query list is shown. It returns the institutions panel to its institutions
    // page and re-enables the package menus that criaBarra started disabled. It also copies the
    // check box into calculaTotal, so the next list computes the total only when the box is
    // ticked.
    consultas->antesDeExibir = [this] {
        if (m_painel)
            m_painel->mostraPagina(TscfInstituicoes::TabInstituicoes);
        Panel1->show();
        mnLer->setEnabled(true);
        mnGravar->setEnabled(true);
        acImprimirListagem->setEnabled(true);
        acEtiquetas->setEnabled(true);
        btImpressao->setEnabled(true);
        m_modulo.dados().calculaTotal = ckCalculaTotal->isChecked();
    };
    // Rebuilds the panel only when there is none, for example after the tab "Abrir a prestação"
    // emptied the area through mostraSecao(nullptr).
    consultas->abrePainelInstituicoes = [this] {
        if (!m_painel)
            abrePainelInstituicoes();
    };
    connect(consultas, &PainelConsultas::consultaSelecionada, this, [this] {
        const auto &c = m_modulo.consultaAtiva();
        // A null active query clears the memo, so no observation is left over from the previous
        // query.
        memoObs->setPlainText(c ? c->obs : QString());
    });
    connect(consultas, &PainelConsultas::instituicoesExibidas, this, &TfMain::listaAberta);
}

void TfMain::instalaReacoes()
{
    DadosInstituicoes &d = m_modulo.dados();
    d.selecionaPrimeiraConsulta = [this] { consultas->selecionaPrimeira(); };
    // When the cursor reaches another institution, panels 1, 4, 5 and 6 are cleared first so
    // nothing of the previous one remains. Panel 3 and the situation colour change only when
    // st.fundacao is set; otherwise they keep their old values.
    d.aoRolarInstituicao = [this](const DadosInstituicoes::StatusInstituicao &st) {
        if (st.outraInstituicao) {
            for (int i : {1, 4, 5, 6})
                status[i]->clear();
        }
        if (st.fundacao) {
            status[3]->setText(st.painel3);
            defineCorSituacao(st.cor);
        }
        status[4]->setText(st.identificacao);
        status[6]->setText(st.nome);
        if (m_painel)
            m_painel->instituicaoMudou();
    };
    d.aoRolarPrestacao = [this](const QString &p1, const QString &p5) {
        status[1]->setText(p1);
        status[5]->setText(p5);
    };
    // The returned ids are kept so the destructor can remove these observers. When the query is
    // reopened, the count and total are rewritten only if a count text exists; an empty count
    // keeps the previous labels.
    m_obsInstituicoes = d.qInstituicoes.adicionaObservador([this](const DataSet::Notificacao &n) {
        if (n.evento == DataSet::Evento::Reiniciado) {
            atualizaDisponibilidade();
            const DadosInstituicoes &d = m_modulo.dados();
            if (d.qInstituicoes.ativo() && !d.textoContagem.isEmpty()) {
                NumeroInstituicoes->setText(d.textoContagem);
                lbValor->setText(d.textoTotal);
            }
            preencheStatus();
        }
    });
    // Panels 1 and 5 follow the current accountability row. When the query is closed, or it has no
    // current row (linha below 0), the previous text stays. A RETIFICADORA of 1 adds " (ret)" to
    // panel 5; any other value adds nothing.
    m_obsPrestacoes = d.qPrestacoes.adicionaObservador([this](const DataSet::Notificacao &n) {
        if (n.evento == DataSet::Evento::LinhaAtual || n.evento == DataSet::Evento::Reiniciado) {
            const DataSet &p = m_modulo.dados().qPrestacoes;
            if (p.ativo() && p.linha() >= 0) {
                status[1]->setText(QStringLiteral("Ano ") + textoValor(p.valor(QStringLiteral("ANO"))));
                status[5]->setText(QStringLiteral("Prest. nº ") + textoValor(p.valor(QStringLiteral("ASSINATURA"))) +
                                   (inteiro(p.valor(QStringLiteral("RETIFICADORA"))) == 1 ? QStringLiteral(" (ret)") : QString()));
            }
        }
    });
}

void TfMain::atualizaAdministrador() { btAdministrador->setVisible(configuracoes().Administrador); }

void TfMain::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // m_mostrada limits FormShow to the first showing. Later shows, such as a restore after
    // minimising, do not rebuild the query tree or the panel.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TfMain::FormShow()
{
    // Keeps the wait cursor until FormShow returns, because building the tree and opening the
    // panel both hit the database.
    CursorEspera espera;
    atualizaAdministrador();
    Indice->setCurrentIndex(0);
    consultas->MontaArvoreConsultas();
    abrePainelInstituicoes();
    Panel1->show();
    PainelMenu->show();
    // The first call uses the sizes at this point. The queued call runs after the event loop has
    // done the real layout, when the viewport width is final.
    ajustaLarguraConsultas();
    QTimer::singleShot(0, this, &TfMain::ajustaLarguraConsultas);  // once the first layout is done
}

void TfMain::ajustaLarguraConsultas()
{
    // The query tree gets the width of its longest caption (up to almost half the window).
    // Every caption counts, in open and closed branches alike.
    QTreeWidget *lista = consultas->lista();
    // The width of an item is its depth times the indentation, plus the text advance, plus 8.
    // Example: indentation 20 and a second-level caption 150 px wide give 2*20+150+8 = 198. With a
    // viewport of 180, falta is 18. In a 1000 px splitter whose first pane is 300, the cap is
    // 450-300 = 150, so the pane grows by min(22, 150) = 22.
    int largura = 0;
    for (QTreeWidgetItemIterator it(lista); *it; ++it) {
        int nivel = 1;
        for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++nivel;
        largura = std::max(largura, nivel * lista->indentation() + lista->fontMetrics().horizontalAdvance((*it)->text(0)) + 8);
    }
    const int falta = largura - lista->viewport()->width();
    QList<int> tamanhos = PCSite->sizes();
    // Nothing changes when the longest caption already fits, or when the splitter does not have
    // both panes.
    if (falta <= 0 || tamanhos.size() < 2)
        return;
    // The max(0, …) gives a growth of zero once the first pane already has 45% of the width, so
    // the tree never pushes past that share. The width added is taken from the section pane.
    const int acrescimo = std::min(falta + 4, std::max(0, PCSite->width() * 45 / 100 - tamanhos[0]));
    tamanhos[0] += acrescimo;
    tamanhos[1] -= acrescimo;
    PCSite->setSizes(tamanhos);
}

bool TfMain::eventFilter(QObject *o, QEvent *e)
{
    // Only objects that have this window installed as their filter reach here. pnMaxMin reacts to
    // a single press; the status bar and its panels react to a double click. Returning true
    // swallows the event.
    if (e->type() == QEvent::MouseButtonPress && o == pnMaxMin) {
        alternaPaineis();
        return true;
    }
    if (e->type() == QEvent::MouseButtonDblClick && (o == statusBar() || std::find(std::begin(status), std::end(status), o) != std::end(status))) {
        alternaPaineis();
        return true;
    }
    return QMainWindow::eventFilter(o, e);
}

void TfMain::alternaPaineis()
{
    // The hidden state of Indice serves as the toggle. Panel1 follows it, and panel 0 shows "<>"
    // while both are visible and "><" while they are hidden.
    const bool mostrar = Indice->isHidden();
    Indice->setVisible(mostrar);
    Panel1->setVisible(mostrar);
    status[0]->setText(mostrar ? QStringLiteral("<>") : QStringLiteral("><"));
}

void TfMain::atualizaDisponibilidade()
{
    const DataSet &q = m_modulo.dados().qInstituicoes;
    const bool temLinhas = q.ativo() && !q.vazio();
    // Tab 1 is "Abrir a prestação". It and the list commands need an active query with at least
    // one row.
    Indice->setTabEnabled(1, temLinhas);
    btListagem->setEnabled(temLinhas);
    btEtiquetas->setEnabled(temLinhas);
    btImpressao->setEnabled(temLinhas);
    btExportar->setEnabled(temLinhas);
}

void TfMain::listaAberta()
{
    DadosInstituicoes &d = m_modulo.dados();
    // An empty count text shows the placeholder instead of a blank label. An open panel reopens
    // its section so it reflects the new list.
    NumeroInstituicoes->setText(d.textoContagem.isEmpty() ? QStringLiteral("Nenhuma Instituição Selecionada.") : d.textoContagem);
    lbValor->setText(d.textoTotal);
    atualizaDisponibilidade();
    if (m_painel)
        m_painel->AbrirSecao();
}

void TfMain::mostraSecao(QWidget *secao)
{
    // deleteLater defers the destruction until control returns to the event loop. A call that
    // comes from inside the old section therefore does not destroy it while its code is still
    // running.
    if (m_secao) {
        m_secao->hide();
        m_secao->deleteLater();
    }
    // qobject_cast gives null for any other kind of section and for nullptr. The m_painel checks
    // elsewhere then skip the panel callbacks.
    m_painel = qobject_cast<TscfInstituicoes *>(secao);
    m_secao = secao;
    if (secao) {
        secao->setParent(FrameSite);
        FrameSite->layout()->addWidget(secao);
        secao->show();
    }
}

void TfMain::abrePainelInstituicoes()
{
    // Each call makes a new panel, and mostraSecao discards the previous one. AbrirSecao runs only
    // after the panel is placed in FrameSite.
    auto *painel = new TscfInstituicoes(m_modulo, FrameSite);
    painel->mostraStatus5 = [this](const QString &t) { status[5]->setText(t); };
    mostraSecao(painel);
    painel->AbrirSecao();
}

void TfMain::mudaAba(int aba)
{
    if (aba == 0) {
        PainelMenu->show();
        btPrestacao->setEnabled(true);
        acImprimirListagem->setEnabled(true);
        acEtiquetas->setEnabled(true);
        acImprimirDados->setEnabled(false);
        PainelInstituicoes->show();
        painelprestacoes->hide();
        // The open PC's section goes before the new institutions panel takes the area.
        m_nav->MostraInstituicoes();  // the open PC's section goes
        abrePainelInstituicoes();
    } else {
        // The open PC's index and sections are shown here; the area is empty until they exist.
        mostraSecao(nullptr);
        PainelMenu->hide();
        btPrestacao->setEnabled(false);
        acImprimirListagem->setEnabled(false);
        acEtiquetas->setEnabled(false);
        acImprimirDados->setEnabled(true);
        painelprestacoes->show();
        PainelInstituicoes->hide();
        preenchePainelPrestacoes();
        // The open PC: its data module, the index and the first entry.
        if (!m_tabelas)
            adotaDadosTabelas(std::make_unique<DadosTabelas>(m_modulo.att(), m_modulo.planos()));
        m_nav->AbrePrestacao(*m_tabelas, SelecaoPrestacao::deDados(m_modulo.dados()));
    }
}

void TfMain::adotaDadosTabelas(std::unique_ptr<DadosTabelas> tabelas)
{
    // The previous module's notes window and global registration are released before it is
    // replaced. Passing null leaves no module registered.
    if (m_tabelas) {
        ws::descartaObsKovan();
        if (kovan::dadosTabelas() == m_tabelas.get())
            defineDadosTabelas(nullptr);
    }
    m_tabelas = std::move(tabelas);
    if (!m_tabelas)
        return;
    // Yields an empty QVariant when there is no planos module, so the open-PC module then has no
    // user id.
    m_tabelas->idUsuario = [this] { return m_modulo.planos() ? m_modulo.planos()->login().idUsuario : QVariant(); };
    m_tabelas->aoAbrirPrestacao = [this](const QString &ano, const QString &nome) {
        status[1]->setText(ano);
        status[6]->setText(nome);
    };
    defineDadosTabelas(m_tabelas.get());
}

bool TfMain::garantePrestacoes()
{
    DadosInstituicoes &d = m_modulo.dados();
    // Returns false without opening anything when there is no current institution.
    if (!d.qInstituicoes.ativo() || d.qInstituicoes.linha() < 0)
        return false;
    const QVariant id = d.qInstituicoes.valor(QStringLiteral("IDINSTITUICAO"));
    try {
        // The accountabilities are reopened only when the query is closed or was opened for
        // another institution. Switching tabs again for the same institution does not reload it. A
        // failed open returns false instead of throwing.
        if (!d.qPrestacoes.ativo() || !valoresIguais(d.qPrestacoes.parametro(QStringLiteral("idInstituicao")), id))
            d.abrePrestacoes();
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

void TfMain::preenchePainelPrestacoes()
{
    DadosInstituicoes &d = m_modulo.dados();
    // The result is not used; temPC below covers the closed case and the case with no row.
    garantePrestacoes();
    const DataSet &p = d.qPrestacoes;
    const bool temPC = p.ativo() && p.linha() >= 0;
    auto valor = [&](const char *c) { return temPC ? textoValor(p.valor(QString::fromLatin1(c))) : QString(); };
    edAssinatura->setText(valor("ASSINATURA"));
    edIdPrestacao->setText(valor("IDPRESTACAO"));
    edVersao->setText(valor("VERSAO"));
    edExercicio->setText(valor("ANO"));
    // The compare button follows this box, so it is visible only while the current PC has
    // RETIFICADORA 1.
    ckRetificadora->setChecked(temPC && inteiro(p.valor(QStringLiteral("RETIFICADORA"))) == 1);
    btVerificaRetificadora->setVisible(ckRetificadora->isChecked());
    ckRecuperada->setChecked(temPC && inteiro(p.valor(QStringLiteral("RECUPERACAO"))) == 1);
    QString nome;
    if (temPC) {
        // idPrestacaoAtual changes only when there is a current PC; without one it keeps its
        // previous value.
        d.idPrestacaoAtual = inteiro(p.valor(QStringLiteral("IDPRESTACAO")));
        try {
            nome = textoValor(m_modulo.att().scalar(QStringLiteral("SELECT NOMEENTIDADE FROM DadosCadastrais WHERE IdPrestacao = :ID"),
                                                    {{QStringLiteral("ID"), p.valor(QStringLiteral("IDPRESTACAO"))}}));
        } catch (const db::Error &) {
        }
    }
    lbNomeEntidade->setText(nome);
}

}  // namespace kovan::gui
