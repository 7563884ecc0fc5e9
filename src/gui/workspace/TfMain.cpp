// The main window: layout, tabs, availability rules and the status bar (see TfMain.h).
#include "workspace/TfMain.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "app/ModulosIniciais.h"
#include "data/dataset/FormatoCampo.h"
#include "data/instituicoes/TextosSituacao.h"
#include "workspace/CursorEspera.h"
#include "workspace/DadosTabelas.h"
#include "workspace/NavegacaoIndice.h"
#include "workspace/TCustomKovanChildForm.h"
#include "workspace/TfObsKovan.h"
#include "workspace/ModuloDados.h"
#include "workspace/PainelConsultas.h"
#include "workspace/TscfInstituicoes.h"
#include "verification/TfPendencias.h"
#include "verification/TfTextosImpressao.h"
#include "workspace/Servicos.h"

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

namespace {

// Builds the main window from four pieces created in order: the top bar of menu buttons, the split
// work area and the command strip below it, then the seven-panel status bar. The work area holds
// the tab widget (institution queries and the PC index) beside the section site, and hands the
// index tree and site to a NavegacaoIndice. mudaAba switches between the institutions panel and
// the open PC, whose DadosTabelas is made on first use and installed as the process-wide data
// module. Callbacks and dataset observers on the institution data keep the status panels, counts
// and command availability current. The destructor removes each of them.
QToolButton *botaoMenu(const QString &texto, const QString &dica, const QString &nome, QMenu *menu, QWidget *pai)
{
    auto *b = new QToolButton(pai);
    b->setText(texto);
    b->setToolTip(dica);
    b->setObjectName(nome);
    b->setMenu(menu);
    // InstantPopup: a click opens the menu at once, with no separate arrow part.
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(30);
    return b;
}

QPushButton *botaoComando(const QString &texto, const QString &dica, const QString &nome, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setToolTip(dica);
    b->setObjectName(nome);
    return b;
}

QLineEdit *campoLeitura(QWidget *pai, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setReadOnly(true);
    e->setFixedWidth(largura);
    return e;
}

}  // namespace

TfMain::TfMain(ModuloDados &modulo, QWidget *parent) : QMainWindow(parent), m_modulo(modulo)
{
    setObjectName(QStringLiteral("fMain"));
    auto *centro = new QWidget(this);
    auto *l = new QVBoxLayout(centro);
    l->setContentsMargins(2, 2, 2, 2);
    l->setSpacing(2);
    setCentralWidget(centro);
    // Order matters: the work area hands the shared actions from criaBarra to the navigation, and
    // instalaReacoes runs last because its callbacks write into panels and labels made by the
    // steps before.
    criaBarra();
    criaAreaTrabalho();
    criaFaixaComandos();
    criaStatus();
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
    // Tab 1 and the listing commands start enabled only if the institutions dataset already has
    // rows.
    atualizaDisponibilidade();
    resize(1200, 780);
}

TfMain::~TfMain()
{
    // The open PC's section and notes go before its data module.
    for (auto *f : findChildren<ws::TCustomKovanChildForm *>())
        delete f;
    // The process-wide data module is cleared only while it is still this window's, so one
    // installed by someone else stays.
    if (m_tabelas) {
        ws::descartaObsKovan();
        if (kovan::dadosTabelas() == m_tabelas.get())
            defineDadosTabelas(nullptr);
    }
    // Every reaction installed by instalaReacoes is removed, so the data of the module passed in
    // never calls into a destroyed window.
    DadosInstituicoes &d = m_modulo.dados();
    d.qInstituicoes.removeObservador(m_obsInstituicoes);
    d.qPrestacoes.removeObservador(m_obsPrestacoes);
    d.aoRolarInstituicao = nullptr;
    d.aoRolarPrestacao = nullptr;
    d.selecionaPrimeiraConsulta = nullptr;
}

void TfMain::criaBarra()
{
    Panel4 = new QWidget(this);
    Panel4->setObjectName(QStringLiteral("Panel4"));
    auto *l = new QHBoxLayout(Panel4);
    l->setContentsMargins(2, 2, 2, 2);

    mnAjuda = new QMenu(this);
    acManualKovan = mnAjuda->addAction(QStringLiteral("Manual Kovan"));
    mnManualColetor = mnAjuda->addMenu(QStringLiteral("Manual Kovan Coletor"));
    QAction *acPreenchimento = mnManualColetor->addAction(QStringLiteral("Preenchimento e Operação"));
    QAction *acEspecifico = mnManualColetor->addAction(QStringLiteral("Específico por Estado"));
    QAction *acAreas = mnManualColetor->addAction(QStringLiteral("Descrição áreas de atuação"));
    mnAjuda->addSeparator();
    acSobre = mnAjuda->addAction(QStringLiteral("Sobre o Kovan"));
    mnAjuda->addSeparator();
    acSair = mnAjuda->addAction(QStringLiteral("Sair do Kovan"));
    connect(acManualKovan, &QAction::triggered, this, [this] { mostraManual(QStringLiteral("Promotor.pdf"), false); });
    connect(acPreenchimento, &QAction::triggered, this, [this] { mostraManual(QStringLiteral("Preenchimento.pdf"), true); });
    connect(acEspecifico, &QAction::triggered, this, [this] { mostraManual(QStringLiteral("Especifico.pdf"), true); });
    connect(acAreas, &QAction::triggered, this, [this] { mostraManual(QStringLiteral("Areas.pdf"), true); });
    connect(acSobre, &QAction::triggered, this, &TfMain::sobre);
    connect(acSair, &QAction::triggered, this, &QWidget::close);

    btAjuda = new QToolButton(Panel4);
    btAjuda->setObjectName(QStringLiteral("btAjuda"));
    btAjuda->setToolTip(QStringLiteral("Manuais e Ajuda do Kovan"));
    btAjuda->setIcon(style()->standardIcon(QStyle::SP_DialogHelpButton));
    btAjuda->setIconSize(QSize(24, 24));
    btAjuda->setMinimumHeight(30);
    // The help menu opens under the button, 5 pixels higher.
    connect(btAjuda, &QToolButton::clicked, this,
            [this] { mnAjuda->popup(btAjuda->mapToGlobal(QPoint(0, btAjuda->height() - 5))); });
    l->addWidget(btAjuda);

    mnPrestacao = new QMenu(this);
    mnLer = mnPrestacao->addMenu(QStringLiteral("Ler prestações de contas"));
    acLerUma = mnLer->addAction(QStringLiteral("Ler uma PC"));
    acLerDiversas = mnLer->addAction(QStringLiteral("Ler diversas PC's"));
    mnGravar = mnPrestacao->addMenu(QStringLiteral("Gravar prestações de contas"));
    acPrestacaoMarcada = mnGravar->addAction(QStringLiteral("Prestação marcada"));
    acTodasInstituicao = mnGravar->addAction(QStringLiteral("Todas as prestações da Instituição marcada"));
    acTodasSelecionadas = mnGravar->addAction(QStringLiteral("Prestações de todas as Instituições selecionadas"));
    mnPrestacao->addSeparator();
    acOrganizar = mnPrestacao->addAction(QStringLiteral("Organizar as Prestações"));
    // Reading and writing PCs stay disabled until the query panel first shows its institutions
    // (antesDeExibir).
    mnLer->setEnabled(false);
    mnGravar->setEnabled(false);
    connect(acLerUma, &QAction::triggered, this, &TfMain::lerUmaPC);
    connect(acLerDiversas, &QAction::triggered, this, &TfMain::lerDiversasPCs);
    connect(acPrestacaoMarcada, &QAction::triggered, this, &TfMain::gravarPrestacaoMarcada);
    // The argument picks the scope: 1 for the marked institution, 2 for every selected
    // institution.
    connect(acTodasInstituicao, &QAction::triggered, this, [this] { gravarPrestacoesInstituicao(1); });
    connect(acTodasSelecionadas, &QAction::triggered, this, [this] { gravarPrestacoesInstituicao(2); });
    connect(acOrganizar, &QAction::triggered, this, &TfMain::organizarPrestacoes);
    btPrestacao = botaoMenu(QStringLiteral("Prestação de Contas"), QStringLiteral("Operações com a Prestação de Contas"),
                            QStringLiteral("btPrestacao"), mnPrestacao, Panel4);
    l->addWidget(btPrestacao);

    mnImpressao = new QMenu(this);
    acImprimirDados = mnImpressao->addAction(QStringLiteral("Imprimir Informações Cadastradas da PC"));
    acImprimirDados->setEnabled(false);  // only on the tab "Abrir a prestação"
    connect(acImprimirDados, &QAction::triggered, this, &TfMain::imprimirDados);
    mnImpressao->addSeparator();
    acImprimirListagem = mnImpressao->addAction(QStringLiteral("Imprimir Listagem das Instituições"));
    connect(acImprimirListagem, &QAction::triggered, this, &TfMain::listagem);
    acEtiquetas = mnImpressao->addAction(QStringLiteral("Imprimir Etiquetas de endereçamento"));
    connect(acEtiquetas, &QAction::triggered, this, &TfMain::etiquetas);
    btImpressao = botaoMenu(QStringLiteral("Impressão de dados"), QStringLiteral("Impressão de dados para conferência"),
                            QStringLiteral("btImpressao"), mnImpressao, Panel4);
    l->addWidget(btImpressao);

    mnUtilitarios = new QMenu(this);
    acCorrigirConta = mnUtilitarios->addAction(QStringLiteral("Corrigir Conta (-) Amortização do Intangível"));
    acInserirIndicadores = mnUtilitarios->addAction(QStringLiteral("Inserir os Indicadores Financeiros"));
    connect(acCorrigirConta, &QAction::triggered, this, &TfMain::corrigirConta);
    connect(acInserirIndicadores, &QAction::triggered, this, &TfMain::inserirIndicadores);
    acGerarConsultas = mnUtilitarios->addAction(QStringLiteral("Gerar Consultas"));
    connect(acGerarConsultas, &QAction::triggered, this, &TfMain::gerarConsultas);
    QAction *acTextosImpressao = mnUtilitarios->addAction(QStringLiteral("Configurar Textos para Impressão"));
    acTextosImpressao->setObjectName(QStringLiteral("acTextosImpressao"));
    connect(acTextosImpressao, &QAction::triggered, this, [this] {
        // The dialog lives on the stack for its modal run only.
        ws::TfTextosImpressao janela(m_modulo.att(), this);
        ws::executaModal(&janela);
    });
    btUtilitarios = botaoMenu(QStringLiteral("Utilitários"), QStringLiteral("Backup e Restauração de Prestações de Contas"),
                              QStringLiteral("btUtilitarios"), mnUtilitarios, Panel4);
    l->addWidget(btUtilitarios);

    mnAdministrador = new QMenu(this);
    acUsuarios = mnAdministrador->addAction(QStringLiteral("Usuários"));
    mnLog = mnAdministrador->addMenu(QStringLiteral("Log"));
    acLogCopia = mnLog->addAction(QStringLiteral("Cópias e leituras"));
    acLogEnvio = mnLog->addAction(QStringLiteral("Envio - VORN"));
    acLogInstituicoes = mnLog->addAction(QStringLiteral("Instituições"));
    connect(acUsuarios, &QAction::triggered, this, &TfMain::usuarios);
    connect(acLogCopia, &QAction::triggered, this, &TfMain::logCopias);
    connect(acLogEnvio, &QAction::triggered, this, &TfMain::logEnvios);
    connect(acLogInstituicoes, &QAction::triggered, this, &TfMain::logInstituicoes);
    mnAdministrador->addSeparator();
    acBaseDados = mnAdministrador->addAction(QStringLiteral("Base de Dados"));
    connect(acBaseDados, &QAction::triggered, this, &TfMain::baseDados);
    btAdministrador = botaoMenu(QStringLiteral("Administrador"), QStringLiteral("Área do administrador do Kovan"),
                                QStringLiteral("btAdministrador"), mnAdministrador, Panel4);
    l->addWidget(btAdministrador);
    l->addStretch();

    // Shared actions.
    acSalvar = new QAction(QStringLiteral("Salvar alterações"), this);
    acCancelar = new QAction(QStringLiteral("Cancelar alterações"), this);
    acCopiar = new QAction(QStringLiteral("&Copiar"), this);
    acCopiar->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    acRecortar = new QAction(QStringLiteral("&Recortar"), this);
    acRecortar->setShortcut(QKeySequence(QStringLiteral("Ctrl+X")));
    acColar = new QAction(QStringLiteral("Co&lar"), this);
    acColar->setShortcut(QKeySequence(QStringLiteral("Ctrl+V")));
    for (QAction *a : {acCopiar, acRecortar, acColar})
        a->setShortcutContext(Qt::ApplicationShortcut);
    // They act on the focused field.
    auto noCampo = [](const char *metodo) {
        // The slot is invoked by name on the focused widget; a widget without copy, cut or paste
        // makes the call fail with no effect.
        QWidget *w = QApplication::focusWidget();
        if (w)
            QMetaObject::invokeMethod(w, metodo);
    };
    connect(acCopiar, &QAction::triggered, this, [noCampo] { noCampo("copy"); });
    connect(acRecortar, &QAction::triggered, this, [noCampo] { noCampo("cut"); });
    connect(acColar, &QAction::triggered, this, [noCampo] { noCampo("paste"); });
    addActions({acSalvar, acCancelar});
}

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
    // Only the section site takes extra width when the window grows; 300 and 900 are the starting
    // split.
    PCSite->setStretchFactor(1, 1);
    PCSite->setSizes({300, 900});
    // The navigation takes the index tree, the section site and this window as owner of the
    // section forms.
    m_nav = new ws::NavegacaoIndice(tvIndiceKovan, FrameSite, this);
    m_nav->acaoSalvar = acSalvar;
    m_nav->acaoCancelar = acCancelar;
    connect(Indice, &QTabWidget::currentChanged, this, &TfMain::mudaAba);

    // Run by the query panel before it shows institutions. It returns the panel to its list page,
    // enables the PC and printing commands, and passes the Calcula total choice into the data.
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
    // A panel already on screen is kept with its state; only a missing one is created.
    consultas->abrePainelInstituicoes = [this] {
        if (!m_painel)
            abrePainelInstituicoes();
    };
    connect(consultas, &PainelConsultas::consultaSelecionada, this, [this] {
        const auto &c = m_modulo.consultaAtiva();
        // The active query's note, or empty text when no query is active.
        memoObs->setPlainText(c ? c->obs : QString());
    });
    connect(consultas, &PainelConsultas::instituicoesExibidas, this, &TfMain::listaAberta);
}

void TfMain::criaFaixaComandos()
{
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(96);
    auto *l = new QHBoxLayout(Panel1);
    l->setContentsMargins(2, 2, 2, 2);

    PainelMenu = new QFrame(Panel1);
    PainelMenu->setObjectName(QStringLiteral("PainelMenu"));
    auto *lm = new QGridLayout(PainelMenu);
    lm->setContentsMargins(2, 2, 2, 2);
    btLerPC = botaoComando(QStringLiteral("Ler PC"), QStringLiteral("Realiza a leitura de uma Prestação de Contas"),
                           QStringLiteral("btLerPC"), PainelMenu);
    btListagem = botaoComando(QStringLiteral("Listagem"), QStringLiteral("Emite uma Relação das Instituiçoes Selecionadas"),
                              QStringLiteral("btListagem"), PainelMenu);
    btExportar = botaoComando(QStringLiteral("Exportar"),
                              QStringLiteral("Exporta a lista de Instituições selecionadas para o MS Excel"),
                              QStringLiteral("btExportar"), PainelMenu);
    btEtiquetas = botaoComando(QStringLiteral("Etiquetas"),
                               QStringLiteral("Imprime Etiquetas de Endereços para as Instituiçoes Selecionadas"),
                               QStringLiteral("btEtiquetas"), PainelMenu);
    // A 2 by 2 grid: Ler PC and Etiquetas in column 0, Listagem and Exportar in column 1.
    lm->addWidget(btLerPC, 0, 0);
    lm->addWidget(btEtiquetas, 1, 0);
    lm->addWidget(btListagem, 0, 1);
    lm->addWidget(btExportar, 1, 1);
    connect(btLerPC, &QPushButton::clicked, this, &TfMain::lerPC);
    connect(btEtiquetas, &QPushButton::clicked, this, &TfMain::etiquetas);
    connect(btListagem, &QPushButton::clicked, this, &TfMain::listagem);
    connect(btExportar, &QPushButton::clicked, this, &TfMain::exportar);
    l->addWidget(PainelMenu);

    PainelInstituicoes = new QFrame(Panel1);
    PainelInstituicoes->setObjectName(QStringLiteral("PainelInstituicoes"));
    auto *li = new QGridLayout(PainelInstituicoes);
    li->setContentsMargins(4, 2, 4, 2);
    li->addWidget(new QLabel(QStringLiteral("Consulta Ativa:"), PainelInstituicoes), 0, 0);
    NumeroInstituicoes = new QLabel(QStringLiteral("Nenhuma Instituição selecionada"), PainelInstituicoes);
    NumeroInstituicoes->setObjectName(QStringLiteral("NumeroInstituicoes"));
    QFont f = NumeroInstituicoes->font();
    f.setBold(true);
    NumeroInstituicoes->setFont(f);
    li->addWidget(NumeroInstituicoes, 0, 1);
    lbValor = new QLabel(QStringLiteral(" "), PainelInstituicoes);
    lbValor->setObjectName(QStringLiteral("lbValor"));
    li->addWidget(lbValor, 1, 1);
    ckCalculaTotal = new QCheckBox(QStringLiteral("Calcula total"), PainelInstituicoes);
    ckCalculaTotal->setObjectName(QStringLiteral("ckCalculaTotal"));
    li->addWidget(ckCalculaTotal, 1, 0);
    memoObs = new QPlainTextEdit(PainelInstituicoes);
    memoObs->setObjectName(QStringLiteral("memoObs"));
    memoObs->setReadOnly(true);
    li->addWidget(memoObs, 0, 2, 2, 1);
    li->setColumnStretch(2, 1);
    l->addWidget(PainelInstituicoes, 1);

    painelprestacoes = new QFrame(Panel1);
    painelprestacoes->setObjectName(QStringLiteral("painelprestacoes"));
    auto *lp = new QGridLayout(painelprestacoes);
    lp->setContentsMargins(4, 2, 4, 2);
    lbNomeEntidade = new QLabel(painelprestacoes);
    // Reuses the bold font made for the institution count.
    lbNomeEntidade->setFont(f);
    lp->addWidget(lbNomeEntidade, 0, 0, 1, 8);
    edAssinatura = campoLeitura(painelprestacoes, 80);
    edIdPrestacao = campoLeitura(painelprestacoes, 70);
    edVersao = campoLeitura(painelprestacoes, 70);
    edExercicio = campoLeitura(painelprestacoes, 50);
    int c = 0;
    // Each pair fills two columns of row 1, labels in 0, 2, 4 and 6 and fields in 1, 3, 5 and 7; c
    // ends at 8, the stretch column.
    for (auto [rotulo, campo] : {std::pair{"Assinat.", edAssinatura}, {"Id nº", edIdPrestacao}, {"Versão", edVersao},
                                 {"Exercicio", edExercicio}}) {
        // Each label right next to its field.
        auto *rotuloCampo = new QLabel(QString::fromUtf8(rotulo), painelprestacoes);
        rotuloCampo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        rotuloCampo->setBuddy(campo);
        lp->addWidget(rotuloCampo, 1, c++);
        lp->addWidget(campo, 1, c++);
    }
    lp->setColumnStretch(8, 1);  // the spare width goes after the last field
    ckRetificadora = new QCheckBox(QStringLiteral("Retificadora"), painelprestacoes);
    ckRecuperada = new QCheckBox(QStringLiteral("Recuperada do ano anterior"), painelprestacoes);
    // The boxes only display the PC's flags: mouse clicks pass through them, so the user cannot
    // toggle them.
    for (QCheckBox *k : {ckRetificadora, ckRecuperada})
        k->setAttribute(Qt::WA_TransparentForMouseEvents);
    lp->addWidget(ckRetificadora, 2, 0, 1, 3);
    lp->addWidget(ckRecuperada, 2, 3, 1, 4);
    btnVerificarPC = new QPushButton(QStringLiteral("Verificar PC"), painelprestacoes);
    btnVerificarPC->setObjectName(QStringLiteral("btnVerificarPC"));
    btnVerificarPC->setToolTip(QStringLiteral("Verificar prestação de contas atual"));
    connect(btnVerificarPC, &QPushButton::clicked, this, &TfMain::verificarPC);
    lp->addWidget(btnVerificarPC, 2, 7);
    btVerificaRetificadora = new QPushButton(QStringLiteral("Comparar  Retificadora"), painelprestacoes);
    btVerificaRetificadora->setObjectName(QStringLiteral("btVerificaRetificadora"));
    btVerificaRetificadora->setToolTip(QStringLiteral("Comparar a Retificadora com a Prestação Original"));
    // preenchePainelPrestacoes shows it only when the PC is a rectification.
    btVerificaRetificadora->hide();
    connect(btVerificaRetificadora, &QPushButton::clicked, this, &TfMain::compararRetificadora);
    lp->addWidget(btVerificaRetificadora, 2, 8, Qt::AlignLeft);
    l->addWidget(painelprestacoes, 1);

    pnMaxMin = new QLabel(QStringLiteral("<>"), Panel1);
    pnMaxMin->setObjectName(QStringLiteral("pnMaxMin"));
    pnMaxMin->setToolTip(QStringLiteral("Maximizar/Minimizar o Painel"));
    pnMaxMin->setFrameShape(QFrame::Panel);
    pnMaxMin->setFrameShadow(QFrame::Raised);
    pnMaxMin->setAlignment(Qt::AlignCenter);
    pnMaxMin->setFixedWidth(24);
    // eventFilter turns a press on this label into alternaPaineis.
    pnMaxMin->installEventFilter(this);
    l->addWidget(pnMaxMin);
    Situacao = new QFrame(Panel1);
    Situacao->setObjectName(QStringLiteral("Situacao"));
    Situacao->setFrameShape(QFrame::Box);
    Situacao->setFixedWidth(24);
    Situacao->setAutoFillBackground(true);
    // Filled with the foundation's situation colour by defineCorSituacao.
    l->addWidget(Situacao);
}

void TfMain::criaStatus()
{
    // Widths for a 6-pixel character, scaled to the font in use.
    const int larguras[7] = {20, 50, 20, 150, 80, 150, 500};
    // The longest text each panel takes: the panel is never narrower.
    const char *const maiores[7] = {"><", "Ano 0000", "", "Fundação Privada em Extinção", "WWWWWWWWWW",
                                    "Prest. nº 0000000000 (ret)", ""};
    // The scale is at least 1, so a narrow font never shrinks the panels. An average width of 9
    // pixels gives 1.5, which makes panel 3 225 pixels wide.
    const double escala = std::max(1.0, fontMetrics().averageCharWidth() / 6.0);
    for (int i = 0; i < 7; ++i) {
        status[i] = new QLabel(this);
        status[i]->setObjectName(QStringLiteral("status%1").arg(i));
        status[i]->setFrameShape(QFrame::Panel);
        status[i]->setFrameShadow(QFrame::Sunken);
        const int texto = status[i]->fontMetrics().horizontalAdvance(QString::fromUtf8(maiores[i]));
        // Takes the larger of the scaled base width and the longest text plus four frame widths
        // and 8 pixels. Panels 2 and 6 have an empty longest text and take the scaled base only.
        const int largura = std::max(int(larguras[i] * escala), texto > 0 ? texto + 4 * status[i]->frameWidth() + 8 : 0);
        // Panels 0 to 5 keep a fixed width; panel 6 may grow and takes the stretch in addWidget.
        if (i < 6)
            status[i]->setFixedWidth(largura);
        else
            status[i]->setMinimumWidth(largura);
        statusBar()->addWidget(status[i], i == 6 ? 1 : 0);
    }
    status[0]->setText(QStringLiteral("<>"));
    status[0]->setAlignment(Qt::AlignCenter);
    // A double click on the bar or on any panel reaches eventFilter and toggles the panels.
    statusBar()->installEventFilter(this);
    for (QLabel *s : status)
        s->installEventFilter(this);
}

void TfMain::instalaReacoes()
{
    DadosInstituicoes &d = m_modulo.dados();
    d.selecionaPrimeiraConsulta = [this] { consultas->selecionaPrimeira(); };
    // A move to another institution clears panels 1, 4, 5 and 6 before the new values are written.
    // Panel 3 and the colour change only for a foundation, so for other institutions they keep
    // their last value.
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
    // The year and PC number panels take the texts prepared by the institution data.
    d.aoRolarPrestacao = [this](const QString &p1, const QString &p5) {
        status[1]->setText(p1);
        status[5]->setText(p5);
    };
    // Reiniciado means the list was reopened. The count and total are replaced only when a count
    // text exists; otherwise the labels keep what they had.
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
    m_obsPrestacoes = d.qPrestacoes.adicionaObservador([this](const DataSet::Notificacao &n) {
        // A current-row move or a reopen of the PC list refreshes the year and PC number; an
        // inactive list or no row leaves them as they were. RETIFICADORA 1 appends "(ret)":
        // signature 123 shows "Prest. nº 123 (ret)".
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

void TfMain::preencheStatus()
{
    // The list (re)opened on its first row without a scroll: the panels of that
    // row and of its institution's latest PC, as a move to it would fill them.
    const DadosInstituicoes &d = m_modulo.dados();
    const DataSet &q = d.qInstituicoes;
    // With no list, no row or no data, every institution panel is cleared and panel 6 says no
    // institution is selected.
    if (!q.ativo() || q.linha() < 0 || q.vazio()) {
        for (int i : {1, 3, 4, 5})
            status[i]->clear();
        status[6]->setText(QStringLiteral("Nenhuma Instituição Selecionada"));
        return;
    }
    // CLASSIFICACAOSOCIEDADE 1 marks a foundation; only then are panel 3 and the colour set from
    // SITUACAO.
    if (inteiro(q.valor(QStringLiteral("CLASSIFICACAOSOCIEDADE"))) == 1) {
        const SituacaoFundacao sf = situacaoFundacao(inteiro(q.valor(QStringLiteral("SITUACAO"))));
        status[3]->setText(sf.texto);
        defineCorSituacao(sf.cor);
    }
    status[4]->setText(textoValor(q.valor(QStringLiteral("IDENTIFICACAO"))));
    status[6]->setText(textoValor(q.valor(QStringLiteral("NOME"))));
    status[1]->clear();
    status[5]->clear();
    try {
        // The institution's latest PC: highest year first, then highest Ordem within that year. A
        // failed query is logged and panels 1 and 5 stay empty.
        const auto pc = m_modulo.att().query(
            QStringLiteral("SELECT FIRST 1 Ano, Assinatura, Retificadora FROM Prestacoes WHERE IdInstituicao = :i "
                           "ORDER BY Ano DESC, Ordem DESC"),
            {{QStringLiteral("i"), q.valor(QStringLiteral("IDINSTITUICAO"))}});
        if (!pc.empty()) {
            status[1]->setText(QStringLiteral("Ano ") + textoValor(pc[0].value(QStringLiteral("ANO"))));
            status[5]->setText(QStringLiteral("Prest. nº ") + textoValor(pc[0].value(QStringLiteral("ASSINATURA")))
                               + (inteiro(pc[0].value(QStringLiteral("RETIFICADORA"))) == 1 ? QStringLiteral(" (ret)")
                                                                                             : QString()));
        }
    } catch (const std::exception &e) {
        qWarning() << "Barra de status:" << e.what();
    }
    if (m_painel)
        m_painel->instituicaoMudou();
}

void TfMain::defineCorSituacao(const QString &cor)
{
    QPalette p = Situacao->palette();
    // An empty colour falls back to the window's button colour, and the name silver becomes
    // #C0C0C0; any other text goes to QColor as given. The raw text is kept in the property cor.
    p.setColor(QPalette::Window, cor.isEmpty() ? palette().color(QPalette::Button) : QColor(cor == QLatin1String("silver") ? QStringLiteral("#C0C0C0") : cor));
    Situacao->setPalette(p);
    Situacao->setProperty("cor", cor);
}

// A panel number outside 0 to 6 gives an empty string.
QString TfMain::textoStatus(int painel) const { return painel >= 0 && painel < 7 ? status[painel]->text() : QString(); }

void TfMain::atualizaAdministrador() { btAdministrador->setVisible(configuracoes().Administrador); }

void TfMain::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    // FormShow runs on the first show only; later show events skip it.
    if (!m_mostrada) {
        m_mostrada = true;
        FormShow();
    }
}

void TfMain::FormShow()
{
    // The wait cursor lasts until FormShow returns, covering the query tree and the institutions
    // panel.
    CursorEspera espera;
    atualizaAdministrador();
    Indice->setCurrentIndex(0);
    consultas->MontaArvoreConsultas();
    abrePainelInstituicoes();
    Panel1->show();
    PainelMenu->show();
    ajustaLarguraConsultas();
    // Run twice: now, and again from the event loop once the first layout has given the viewport
    // its real width.
    QTimer::singleShot(0, this, &TfMain::ajustaLarguraConsultas);  // once the first layout is done
}

void TfMain::ajustaLarguraConsultas()
{
    // The query tree gets the width of its longest caption (up to almost half the window).
    // Every caption counts, in open and closed branches alike.
    QTreeWidget *lista = consultas->lista();
    int largura = 0;
    for (QTreeWidgetItemIterator it(lista); *it; ++it) {
        // Levels count from 1 for a top item, so each caption is offset by one indentation per
        // level, plus 8 pixels. A second-level caption 150 pixels wide with indentation 20 needs
        // 2*20+150+8 = 198.
        int nivel = 1;
        for (QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++nivel;
        largura = std::max(largura, nivel * lista->indentation() + lista->fontMetrics().horizontalAdvance((*it)->text(0)) + 8);
    }
    const int falta = largura - lista->viewport()->width();
    QList<int> tamanhos = PCSite->sizes();
    if (falta <= 0 || tamanhos.size() < 2)
        return;
    // The growth is the shortfall plus 4, capped so the index pane stops at 45% of the splitter.
    // With a splitter of 1000, a pane of 300 and a shortfall of 200, min(204, 150) gives 150; a
    // pane already past 45% gets 0.
    const int acrescimo = std::min(falta + 4, std::max(0, PCSite->width() * 45 / 100 - tamanhos[0]));
    tamanhos[0] += acrescimo;
    tamanhos[1] -= acrescimo;
    PCSite->setSizes(tamanhos);
}

bool TfMain::eventFilter(QObject *o, QEvent *e)
{
    // A press on the max/min label toggles the panels at once and is consumed.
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
    // The tabs and the command strip both follow the tabs' current visibility; panel 0 shows <>
    // while they are visible and >< while they are hidden.
    const bool mostrar = Indice->isHidden();
    Indice->setVisible(mostrar);
    Panel1->setVisible(mostrar);
    status[0]->setText(mostrar ? QStringLiteral("<>") : QStringLiteral("><"));
}

void TfMain::atualizaDisponibilidade()
{
    const DataSet &q = m_modulo.dados().qInstituicoes;
    const bool temLinhas = q.ativo() && !q.vazio();
    // Tab 1 and the listing, label, printing and export commands need at least one institution
    // row.
    Indice->setTabEnabled(1, temLinhas);
    btListagem->setEnabled(temLinhas);
    btEtiquetas->setEnabled(temLinhas);
    btImpressao->setEnabled(temLinhas);
    btExportar->setEnabled(temLinhas);
}

void TfMain::listaAberta()
{
    DadosInstituicoes &d = m_modulo.dados();
    NumeroInstituicoes->setText(d.textoContagem.isEmpty() ? QStringLiteral("Nenhuma Instituição Selecionada.") : d.textoContagem);
    lbValor->setText(d.textoTotal);
    atualizaDisponibilidade();
    // An institutions panel on screen reloads its section for the new list.
    if (m_painel)
        m_painel->AbrirSecao();
}

void TfMain::mostraSecao(QWidget *secao)
{
    // The previous section is hidden at once and deleted later, so any of its handlers still
    // running can finish.
    if (m_secao) {
        m_secao->hide();
        m_secao->deleteLater();
    }
    // m_painel keeps the section only when it is the institutions panel; any other section, or
    // nullptr, clears it.
    m_painel = qobject_cast<TscfInstituicoes *>(secao);
    m_secao = secao;
    if (secao) {
        // Re-parented into the site and added to the layout made in criaAreaTrabalho.
        secao->setParent(FrameSite);
        FrameSite->layout()->addWidget(secao);
        secao->show();
    }
}

void TfMain::abrePainelInstituicoes()
{
    auto *painel = new TscfInstituicoes(m_modulo, FrameSite);
    // Lets the panel write its own text into status panel 5.
    painel->mostraStatus5 = [this](const QString &t) { status[5]->setText(t); };
    mostraSecao(painel);
    // The panel loads its data only after it is on screen.
    painel->AbrirSecao();
}

void TfMain::mudaAba(int aba)
{
    // Tab 0 shows institutions: the navigation first removes the open PC's section, then a new
    // institutions panel replaces what the site shows.
    if (aba == 0) {
        PainelMenu->show();
        btPrestacao->setEnabled(true);
        acImprimirListagem->setEnabled(true);
        acEtiquetas->setEnabled(true);
        acImprimirDados->setEnabled(false);
        PainelInstituicoes->show();
        painelprestacoes->hide();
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
        // The signature, id, version, year and flags come from the current PC row of the list.
        preenchePainelPrestacoes();
        // The open PC: its data module, the index and the first entry.
        if (!m_tabelas)
            adotaDadosTabelas(std::make_unique<DadosTabelas>(m_modulo.att(), m_modulo.planos()));
        // The data module is made only the first time tab 1 is chosen and reused afterwards; the
        // list's current institution and PC tell the navigation which PC to open.
        m_nav->AbrePrestacao(*m_tabelas, SelecaoPrestacao::deDados(m_modulo.dados()));
    }
}

void TfMain::adotaDadosTabelas(std::unique_ptr<DadosTabelas> tabelas)
{
    // The old module's notes window goes, and the module stops being the process-wide one, before
    // the move below destroys it.
    if (m_tabelas) {
        ws::descartaObsKovan();
        if (kovan::dadosTabelas() == m_tabelas.get())
            defineDadosTabelas(nullptr);
    }
    m_tabelas = std::move(tabelas);
    // A null argument only releases the current module.
    if (!m_tabelas)
        return;
    // The user id is read on each request and is empty when there is no planos module.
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
    // With no current institution row there is nothing to open, so false.
    if (!d.qInstituicoes.ativo() || d.qInstituicoes.linha() < 0)
        return false;
    const QVariant id = d.qInstituicoes.valor(QStringLiteral("IDINSTITUICAO"));
    try {
        // The PC list is reopened only when it is closed or was opened for another institution; a
        // failed open gives false.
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
    // The result is not used: the fields show whatever qPrestacoes holds, or stay empty when it
    // has no current row.
    garantePrestacoes();
    const DataSet &p = d.qPrestacoes;
    const bool temPC = p.ativo() && p.linha() >= 0;
    auto valor = [&](const char *c) { return temPC ? textoValor(p.valor(QString::fromLatin1(c))) : QString(); };
    edAssinatura->setText(valor("ASSINATURA"));
    edIdPrestacao->setText(valor("IDPRESTACAO"));
    edVersao->setText(valor("VERSAO"));
    edExercicio->setText(valor("ANO"));
    ckRetificadora->setChecked(temPC && inteiro(p.valor(QStringLiteral("RETIFICADORA"))) == 1);
    btVerificaRetificadora->setVisible(ckRetificadora->isChecked());
    ckRecuperada->setChecked(temPC && inteiro(p.valor(QStringLiteral("RECUPERACAO"))) == 1);
    QString nome;
    if (temPC) {
        // Stored as the current PC id of the institution data.
        d.idPrestacaoAtual = inteiro(p.valor(QStringLiteral("IDPRESTACAO")));
        try {
            // A database error leaves the entity name empty.
            nome = textoValor(m_modulo.att().scalar(QStringLiteral("SELECT NOMEENTIDADE FROM DadosCadastrais WHERE IdPrestacao = :ID"),
                                                    {{QStringLiteral("ID"), p.valor(QStringLiteral("IDPRESTACAO"))}}));
        } catch (const db::Error &) {
        }
    }
    lbNomeEntidade->setText(nome);
}

}  // namespace kovan::gui
