// The main window's toolbar of drop-down menus and its command strip (see TfMain.h).
#include "shell/TfMain.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "app/ModulosIniciais.h"
#include "data/ModuloDados.h"
#include "data/dataset/FormatoCampo.h"
#include "data/instituicoes/TextosSituacao.h"
#include "institutions/PainelConsultas.h"
#include "institutions/TscfInstituicoes.h"
#include "packages/copia/DadosCopia.h"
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

namespace {

// InstantPopup opens the menu on any click, since these buttons have no action of their own. The
// height of 30 matches the help button.
QToolButton *botaoMenu(const QString &texto, const QString &dica, const QString &nome, QMenu *menu, QWidget *pai)
{
    auto *b = new QToolButton(pai);
    b->setText(texto);
    b->setToolTip(dica);
    b->setObjectName(nome);
    b->setMenu(menu);
    b->setPopupMode(QToolButton::InstantPopup);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumHeight(30);
    return b;
}

// Tooltip and object name are set here so tests and style sheets can find each command button by
// name.
QPushButton *botaoComando(const QString &texto, const QString &dica, const QString &nome, QWidget *pai)
{
    auto *b = new QPushButton(texto, pai);
    b->setToolTip(dica);
    b->setObjectName(nome);
    return b;
}

// Read-only fields with a fixed width, which keeps the label and field pairs of the accountability
// panel from stretching.
QLineEdit *campoLeitura(QWidget *pai, int largura)
{
    auto *e = new QLineEdit(pai);
    e->setReadOnly(true);
    e->setFixedWidth(largura);
    return e;
}

}  // namespace

// Builds every menu and the shared actions that the other builders and callbacks rely on. acSalvar
// and acCancelar go to the navigation, and mnLer, mnGravar and the print actions are toggled by
// antesDeExibir and mudaAba. That is why the constructor calls this builder first.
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
    // The main manual is opened with the flag false; the three manuals of the collector submenu
    // are opened with it true.
    connect(acManualKovan, &QAction::triggered, this, [this] { mostraManual(QStringLiteral("Promotor.pdf"), false); });
    connect(acPreenchimento, &QAction::triggered, this, [this] { mostraManual(QStringLiteral("Preenchimento.pdf"), true); });
    connect(acEspecifico, &QAction::triggered, this, [this] { mostraManual(QStringLiteral("Especifico.pdf"), true); });
    connect(acAreas, &QAction::triggered, this, [this] { mostraManual(QStringLiteral("Areas.pdf"), true); });
    connect(acSobre, &QAction::triggered, this, &TfMain::sobre);
    // Closing the main window is the exit path of the help menu.
    connect(acSair, &QAction::triggered, this, &QWidget::close);

    // The help button is built by hand rather than with botaoMenu. It shows an icon instead of
    // text and pops its menu up itself on click.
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
    // Both package submenus stay disabled until antesDeExibir runs, before the first query list is
    // shown.
    mnLer->setEnabled(false);
    mnGravar->setEnabled(false);
    connect(acLerUma, &QAction::triggered, this, &TfMain::lerUmaPC);
    connect(acLerDiversas, &QAction::triggered, this, &TfMain::lerDiversasPCs);
    connect(acPrestacaoMarcada, &QAction::triggered, this, &TfMain::gravarPrestacaoMarcada);
    // The two bulk writes share one method and differ only in the copy mode passed.
    connect(acTodasInstituicao, &QAction::triggered, this, [this] { gravarPrestacoesInstituicao(pacote::ModoCopia::GravaPrestacoesInstituicao); });
    connect(acTodasSelecionadas, &QAction::triggered, this, [this] { gravarPrestacoesInstituicao(pacote::ModoCopia::GravaPrestacoesSelecionadas); });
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
        // The text setup window lives on the stack, so it is destroyed when the modal run returns.
        ws::TfTextosImpressao janela(m_modulo.att(), this);
        gui::executaModal(&janela);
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
    // The button is built for everyone; atualizaAdministrador then hides it unless the global
    // setting marks an administrator.
    btAdministrador = botaoMenu(QStringLiteral("Administrador"), QStringLiteral("Área do administrador do Kovan"),
                                QStringLiteral("btAdministrador"), mnAdministrador, Panel4);
    l->addWidget(btAdministrador);
    // The stretch keeps the menu buttons packed to the left.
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
    // The application context lets Ctrl+C, Ctrl+X and Ctrl+V fire while any window of the program
    // has focus, not only the main one.
    for (QAction *a : {acCopiar, acRecortar, acColar})
        a->setShortcutContext(Qt::ApplicationShortcut);
    // They act on the focused field.
    auto noCampo = [](const char *metodo) {
        QWidget *w = QApplication::focusWidget();
        // The slot is called by name. A focused widget that has no such method makes invokeMethod
        // return false, and nothing happens.
        if (w)
            QMetaObject::invokeMethod(w, metodo);
    };
    connect(acCopiar, &QAction::triggered, this, [noCampo] { noCampo("copy"); });
    connect(acRecortar, &QAction::triggered, this, [noCampo] { noCampo("cut"); });
    connect(acColar, &QAction::triggered, this, [noCampo] { noCampo("paste"); });
    // Registers the two actions on the main window so they belong to its action list.
    addActions({acSalvar, acCancelar});
}

void TfMain::criaFaixaComandos()
{
    // The fixed height of 96 keeps the command strip steady when the splitter above takes the
    // spare height. Inside it, PainelInstituicoes and painelprestacoes are shown one at a time by
    // mudaAba.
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
    // The four command buttons form a 2×2 grid: read and labels in column 0, listing and export in
    // column 1.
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
    // This bold font is reused below for the entity name of the open PC.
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
    // The memo spans both rows of column 2, and that column's stretch gives it all the spare
    // width.
    li->addWidget(memoObs, 0, 2, 2, 1);
    li->setColumnStretch(2, 1);
    l->addWidget(PainelInstituicoes, 1);

    painelprestacoes = new QFrame(Panel1);
    painelprestacoes->setObjectName(QStringLiteral("painelprestacoes"));
    auto *lp = new QGridLayout(painelprestacoes);
    lp->setContentsMargins(4, 2, 4, 2);
    lbNomeEntidade = new QLabel(painelprestacoes);
    lbNomeEntidade->setFont(f);
    lp->addWidget(lbNomeEntidade, 0, 0, 1, 8);
    edAssinatura = campoLeitura(painelprestacoes, 80);
    edIdPrestacao = campoLeitura(painelprestacoes, 70);
    edVersao = campoLeitura(painelprestacoes, 70);
    edExercicio = campoLeitura(painelprestacoes, 50);
    // Each pass places a label and its field in two consecutive columns. Assinat. goes in 0–1, Id
    // nº in 2–3, Versão in 4–5 and Exercicio in 6–7, so c ends at 8.
    int c = 0;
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
    // Ignoring the mouse makes both boxes display only. Their state is set solely by
    // preenchePainelPrestacoes.
    for (QCheckBox *k : {ckRetificadora, ckRecuperada})
        k->setAttribute(Qt::WA_TransparentForMouseEvents);
    lp->addWidget(ckRetificadora, 2, 0, 1, 3);
    lp->addWidget(ckRecuperada, 2, 3, 1, 4);
    btnVerificarPC = new QPushButton(QStringLiteral("Verificar PC"), painelprestacoes);
    btnVerificarPC->setObjectName(QStringLiteral("btnVerificarPC"));
    btnVerificarPC->setToolTip(QStringLiteral("Verificar prestação de contas atual"));
    connect(btnVerificarPC, &QPushButton::clicked, this, &TfMain::verificarPC);
    // Verify sits in column 7, and the compare button takes column 8 beside it, hidden until
    // preenchePainelPrestacoes finds an amendment.
    lp->addWidget(btnVerificarPC, 2, 7);
    btVerificaRetificadora = new QPushButton(QStringLiteral("Comparar  Retificadora"), painelprestacoes);
    btVerificaRetificadora->setObjectName(QStringLiteral("btVerificaRetificadora"));
    btVerificaRetificadora->setToolTip(QStringLiteral("Comparar a Retificadora com a Prestação Original"));
    btVerificaRetificadora->hide();
    connect(btVerificaRetificadora, &QPushButton::clicked, this, &TfMain::compararRetificadora);
    lp->addWidget(btVerificaRetificadora, 2, 8, Qt::AlignLeft);
    l->addWidget(painelprestacoes, 1);

    // This label acts as a button only through the event filter installed below, where a press
    // toggles the page control and the command strip.
    pnMaxMin = new QLabel(QStringLiteral("<>"), Panel1);
    pnMaxMin->setObjectName(QStringLiteral("pnMaxMin"));
    pnMaxMin->setToolTip(QStringLiteral("Maximizar/Minimizar o Painel"));
    pnMaxMin->setFrameShape(QFrame::Panel);
    pnMaxMin->setFrameShadow(QFrame::Raised);
    pnMaxMin->setAlignment(Qt::AlignCenter);
    pnMaxMin->setFixedWidth(24);
    pnMaxMin->installEventFilter(this);
    l->addWidget(pnMaxMin);
    // Auto-filled background is needed so the colour set through defineCorSituacao is actually
    // painted in this box.
    Situacao = new QFrame(Panel1);
    Situacao->setObjectName(QStringLiteral("Situacao"));
    Situacao->setFrameShape(QFrame::Box);
    Situacao->setFixedWidth(24);
    Situacao->setAutoFillBackground(true);
    l->addWidget(Situacao);
}

}  // namespace kovan::gui
