// The RAIS section (see TscfRAIS.h).
#include "workspace/secoes/TscfRAIS.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "app/Valores.h"
#include "output/KitRelatorio.h"
#include "output/NomeExportacao.h"
#include "output/TfExcel.h"
#include "widgets/CursorEspera.h"
#include "widgets/GradeDados.h"
#include "widgets/Servicos.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/rais/ConsultaCpf.h"
#include "workspace/rais/DeclaracoesRais.h"
#include "workspace/rais/RelatorioRais.h"
#include "workspace/rais/VisaoRais.h"
#include "workspace/secoes/TscfRecursosHumanos.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kovan::ws {

namespace {

// Function-local static shared by every TscfRAIS. It stays empty until defineMostraRelatorio is
// called, and while empty ImprimirClick falls back to the standard report preview.
TscfRAIS::MostraRelatorio &mostraRelatorio()
{
    static TscfRAIS::MostraRelatorio f;
    return f;
}

// Builds a read-only column. The name is read as Latin-1 but the title as UTF-8, so accented
// titles such as "Vínc." keep their characters. A width of 0 and an unknown type are the defaults.
Campo coluna(const char *nome, const char *titulo, TipoCampo tipo = TipoCampo::Desconhecido, int largura = 0)
{
    Campo c;
    c.nome = QString::fromLatin1(nome);
    c.titulo = QString::fromUtf8(titulo);
    c.tipo = tipo;
    c.largura = largura;
    c.somenteLeitura = true;
    return c;
}

}  // namespace

// Affects every instance, current and later. Passing an empty function restores the standard
// preview.
void TscfRAIS::defineMostraRelatorio(MostraRelatorio f) { mostraRelatorio() = std::move(f); }

TscfRAIS::TscfRAIS(QWidget *parent) : TCustomKovanChildForm(parent)
{
    setObjectName(QStringLiteral("TscfRAIS"));
    lbCaption->setText(QStringLiteral("RAIS - Relação Anual de Informações Sociais"));
    DadosTabelas *dt = dadosTabelas();
    // Null when there are no tables' data. The three query datasets are then built without a
    // connection.
    db::Attachment *att = dt ? &dt->attachment() : nullptr;

    // The declarations, with the employee count of each (read once per opening).
    qDadosRAIS1 = std::make_unique<DataSet>(QStringLiteral("qDadosRAIS1"), att);
    qDadosRAIS1->setSql(rais::sqlDeclaracoes());
    qDadosRAIS1->setVisivelPadrao(false);
    Campo vinc = coluna("CONTAGEMVINCULOS", "Vínc.", TipoCampo::Inteiro, 6);
    // The count is looked up in m_vinculos by the key built from CNPJ and PREFIXO. A declaration
    // with no counted employees has no key, and QHash::value then gives 0.
    qDadosRAIS1->defineCalculado(vinc, [this](const Registro &r) {
        return QVariant(m_vinculos.value(rais::chaveDeclaracao(r[QStringLiteral("CNPJ")], r[QStringLiteral("PREFIXO")])));
    });
    Campo cnpj = coluna("CNPJ", "CNPJ", TipoCampo::Texto, 20);
    cnpj.mascara = QStringLiteral("99.999.999/9999-99");
    qDadosRAIS1->defineCampo(cnpj);
    qDadosRAIS1->defineCampo(coluna("RAZAOSOCIAL", "Razão Social (Nome Empresarial)", TipoCampo::Texto, 50));
    qDadosRAIS1->defineCampo(coluna("MUNICIPIO", "Municipio", TipoCampo::Texto, 25));
    qDadosRAIS1->defineCampo(coluna("IDRAIS", "IdRais", TipoCampo::Inteiro, 8));
    qDadosRAIS1->setOrdemExibicao({QStringLiteral("CONTAGEMVINCULOS"), QStringLiteral("CNPJ"), QStringLiteral("RAZAOSOCIAL"),
                                   QStringLiteral("MUNICIPIO"), QStringLiteral("IDRAIS")});
    // Runs before each opening, so the counts always belong to the PC being opened. This relies on
    // m_idPrestacao being set first, which AbrirSecao does. A failed count is logged rather than
    // thrown, so the opening continues and every row shows 0.
    qDadosRAIS1->ganchos().antesAbrir = [this](DataSet &) {
        m_vinculos.clear();
        if (DadosTabelas *d = dadosTabelas()) {
            try {
                m_vinculos = rais::contaVinculos(d->attachment(), m_idPrestacao);
            } catch (const std::exception &e) {
                qWarning("RAIS: contagem de vínculos: %s", e.what());
            }
        }
    };
    // Every row change re-reads the employees, but the unforced call returns early while the
    // declaration's IDRAIS stays the same.
    qDadosRAIS1->ganchos().depoisRolar = [this](DataSet &) { leEmpregados(false); };
    setMainDataSet(qDadosRAIS1.get());

    qDadosRAIS2 = std::make_unique<DataSet>(QStringLiteral("qDadosRAIS2"), att);
    qDadosRAIS2->setSql(rais::sqlEmpregados());
    rais::configuraListaEmpregados(*qDadosRAIS2);
    observaEstado(qDadosRAIS2.get());

    qDadosCadastrais = std::make_unique<DataSet>(QStringLiteral("qDadosCadastrais"), att);
    qDadosCadastrais->setSql(QStringLiteral("SELECT CNPJ, NomeEntidade, SedeMunicipio, SedeUF, EPUFMunicipio, TEMESOCIAL "
                                            "FROM DadosCadastrais c WHERE IdPrestacao = :IdPrestacao"));

    // Has no connection: it is filled in memory from qDadosRAIS2 by montaVisaoCalculada and starts
    // empty.
    tDadosRAIS2 = std::make_unique<DataSet>(QStringLiteral("tDadosRAIS2"));
    rais::esvaziaVisao(*tDadosRAIS2);

    // Print button and the eSocial flag (shown, not stored) under the title.
    auto *topo = new QHBoxLayout;
    Imprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    Imprimir->setToolTip(QStringLiteral("Imprime o relatório de vínculos da RAIS"));
    cbESocial = new QCheckBox(QStringLiteral("Organização desobrigada da entrega da RAIS devido ao preenchimento do "
                                             "eSocial (somente ano base 2019 em diante )"),
                              this);
    cbESocial->setObjectName(QStringLiteral("TEMESOCIAL"));
    // The user cannot click or focus the box. It only reflects the TEMESOCIAL field set in
    // AbrirSecao.
    cbESocial->setAttribute(Qt::WA_TransparentForMouseEvents);
    cbESocial->setFocusPolicy(Qt::NoFocus);
    usaPopup(cbESocial);
    topo->addWidget(cbESocial, 1);
    topo->addWidget(Imprimir);
    corpo()->addLayout(topo);

    DBGrid1 = new gui::GradeDados(qDadosRAIS1.get(), this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setFixedHeight(120);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The two properties tie the grid to its dataset by name and by address, carried as an
    // integer.
    DBGrid1->setProperty("kovanConjunto", QStringLiteral("qDadosRAIS1"));
    DBGrid1->setProperty("kovanDataSet", QVariant::fromValue(quintptr(qDadosRAIS1.get())));
    usaPopup(DBGrid1);

    auto *botoes = new QHBoxLayout;
    Exibir = new QPushButton(QStringLiteral("Exibir/Atualizar os vínculos"), this);
    Exibir->setObjectName(QStringLiteral("Exibir"));
    VerificaCPF = new QPushButton(QStringLiteral("CPF"), this);
    VerificaCPF->setObjectName(QStringLiteral("VerificaCPF"));
    VerificaCPF->setToolTip(QStringLiteral("Verificação do CPF junto à Receita Federal"));
    ExcluirRAIS = new QPushButton(QStringLiteral("Excluir Registro"), this);
    ExcluirRAIS->setObjectName(QStringLiteral("ExcluirRAIS"));
    // Stays hidden until atualizaExcluir finds more than one declaration.
    ExcluirRAIS->setVisible(false);
    lbVinculos = new QLabel(QStringLiteral("Vínculos:"), this);
    botoes->addWidget(Exibir);
    botoes->addWidget(VerificaCPF);
    botoes->addWidget(ExcluirRAIS);
    botoes->addWidget(lbVinculos);
    botoes->addStretch(1);
    connect(Exibir, &QPushButton::clicked, this, &TscfRAIS::ExibirClick);
    connect(VerificaCPF, &QPushButton::clicked, this, &TscfRAIS::VerificaCPFClick);
    // A lambda is needed because the slot returns bool.
    connect(ExcluirRAIS, &QPushButton::clicked, this, [this] { ExcluirRAISClick(); });
    connect(Imprimir, &QPushButton::clicked, this, &TscfRAIS::ImprimirClick);

    // The employees: the stored list or the computed view, one at a time.
    pilhaEmpregados = new QStackedWidget(this);
    gridRais2 = new gui::GradeDados(qDadosRAIS2.get(), pilhaEmpregados);
    gridRais2->setObjectName(QStringLiteral("gridRais2"));
    gridRais3 = new gui::GradeDados(tDadosRAIS2.get(), pilhaEmpregados);
    gridRais3->setObjectName(QStringLiteral("gridRais3"));
    PopupMenuRais2 = new QMenu(this);
    Observacao2 = PopupMenuRais2->addAction(QStringLiteral("Adicionar uma observação"));
    ExportarparaoMSExcel1 = PopupMenuRais2->addAction(QStringLiteral("Exportar para o MS Excel"));
    // Checked again each time the menu opens: the note action is enabled only while
    // abreAnaliseVerificacao returns something true.
    connect(PopupMenuRais2, &QMenu::aboutToShow, this, [this] { Observacao2->setEnabled(bool(abreAnaliseVerificacao())); });
    // The note goes to whichever grid is on top at that moment.
    connect(Observacao2, &QAction::triggered, this, [this] { ObservacaoClick(pilhaEmpregados->currentWidget()); });
    connect(ExportarparaoMSExcel1, &QAction::triggered, this, &TscfRAIS::ExportarparaoMSExcel1Click);
    for (gui::GradeDados *g : {gridRais2, gridRais3}) {
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        // A note on an employee names the employee, in either view.
        g->setProperty("kovanConjunto", QStringLiteral("qDadosRAIS2"));
        // Each grid carries its own dataset's address, even though both carry the name
        // qDadosRAIS2.
        g->setProperty("kovanDataSet", QVariant::fromValue(quintptr(g->dataSet())));
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this,
                [this, g](const QPoint &p) { PopupMenuRais2->popup(g->viewport()->mapToGlobal(p)); });
        connect(g, &QAbstractItemView::doubleClicked, this, &TscfRAIS::gridRais2DblClick);
        g->horizontalHeader()->setSectionsClickable(true);
        // Both headers are connected, but gridRais2TitleClick sorts only while the computed view
        // is shown.
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, &TscfRAIS::gridRais2TitleClick);
        pilhaEmpregados->addWidget(g);
    }
    pilhaEmpregados->setCurrentWidget(gridRais2);

    auto *alto = new QWidget(this);
    auto *va = new QVBoxLayout(alto);
    va->setContentsMargins(0, 0, 0, 0);
    va->addWidget(DBGrid1);
    va->addLayout(botoes);
    auto *divisor = new QSplitter(Qt::Vertical, this);
    divisor->addWidget(alto);
    divisor->addWidget(pilhaEmpregados);
    // Extra height goes to the employee grids, not to the declaration list.
    divisor->setStretchFactor(1, 1);
    corpo()->addWidget(divisor, 1);

    lbTotal = new QLabel(this);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    corpo()->addWidget(lbTotal);
    // m_temTotal is still false here, so the footer starts as the prefix with no value.
    atualizaTotal();
}

// soltaConjuntos runs first. The grids are then deleted by hand because the unique_ptr datasets
// are destroyed only after this body. The pointers are nulled so visaoCalculadaMostrada returns
// false from then on. The hooks capture this, so they are cleared before the datasets go.
TscfRAIS::~TscfRAIS()
{
    soltaConjuntos();
    // The grids go before their datasets.
    delete pilhaEmpregados;
    delete DBGrid1;
    pilhaEmpregados = nullptr;
    DBGrid1 = nullptr;
    qDadosRAIS1->ganchos() = DataSet::Ganchos();
}

void TscfRAIS::AbrirSecao(int IdPrestacao)
{
    // The id is stored before the base opening because the antesAbrir hook counts employees for
    // m_idPrestacao. Clearing m_idRaisAtual and closing the list keeps the next employee read from
    // being skipped on an unchanged IDRAIS.
    m_idPrestacao = IdPrestacao;
    m_idRaisAtual = QVariant();
    qDadosRAIS1->fecha();
    TCustomKovanChildForm::AbrirSecao(IdPrestacao);
    // No declaration: the employee list still opens, empty.
    if (!qDadosRAIS1->ativo() || qDadosRAIS1->vazio())
        leEmpregados(true);
    // A failure is only logged. The dataset then counts as inactive, and the eSocial box below is
    // left unchecked.
    try {
        qDadosCadastrais->fecha();
        qDadosCadastrais->setParametro(QStringLiteral("IdPrestacao"), IdPrestacao);
        qDadosCadastrais->abre();
    } catch (const std::exception &e) {
        qWarning("RAIS: dados cadastrais da prestação %d: %s", IdPrestacao, e.what());
    }
    // Checked only when the trimmed TEMESOCIAL is exactly "S". A null value, "N" or "s" all leave
    // it unchecked.
    cbESocial->setChecked(qDadosCadastrais->ativo() && !qDadosCadastrais->vazio() &&
                          qDadosCadastrais->valor(QStringLiteral("TEMESOCIAL")).toString().trimmed() == QLatin1String("S"));
    mostraLista();
    atualizaExcluir();
}

// Only the two stored lists can be editing. The computed view and the registration data are not
// touched.
void TscfRAIS::CancelarAlteracoes()
{
    for (DataSet *ds : {qDadosRAIS1.get(), qDadosRAIS2.get()})
        if (ds->editando())
            ds->cancela();
}

DataSet *TscfRAIS::conjuntoMostrado() { return visaoCalculadaMostrada() ? tDadosRAIS2.get() : qDadosRAIS2.get(); }

// False once the destructor has nulled pilhaEmpregados.
bool TscfRAIS::visaoCalculadaMostrada() const { return pilhaEmpregados && pilhaEmpregados->currentWidget() == gridRais3; }

void TscfRAIS::mostraLista()
{
    // The computed view is emptied every time the stored list returns, so an old view is never
    // shown again by mistake.
    rais::esvaziaVisao(*tDadosRAIS2);
    if (pilhaEmpregados)
        pilhaEmpregados->setCurrentWidget(gridRais2);
}

// The employees of the current declaration (and the total of its CNPJ); a
// change of declaration drops the computed view.
void TscfRAIS::leEmpregados(bool forca)
{
    const bool tem = qDadosRAIS1->ativo() && !qDadosRAIS1->vazio();
    const QVariant id = tem ? qDadosRAIS1->valor(QStringLiteral("IDRAIS")) : QVariant();
    // For example, moving between rows of declaration IDRAIS 7 returns here while qDadosRAIS2 is
    // open. Moving to IDRAIS 8, or finding qDadosRAIS2 closed after a failed opening, reads the
    // list again.
    if (!forca && id == m_idRaisAtual && qDadosRAIS2->ativo())
        return;
    m_idRaisAtual = id;
    if (visaoCalculadaMostrada())
        mostraLista();
    const QString cnpj = tem ? qDadosRAIS1->valor(QStringLiteral("CNPJ")).toString() : QString();
    // A failed opening is logged and leaves qDadosRAIS2 inactive, so the next unforced call tries
    // again.
    try {
        qDadosRAIS2->fecha();
        qDadosRAIS2->setParametro(QStringLiteral("IdPrestacao"), m_idPrestacao);
        qDadosRAIS2->setParametro(QStringLiteral("CNPJ"), cnpj);
        qDadosRAIS2->setParametro(QStringLiteral("Prefixo"), tem ? qDadosRAIS1->valor(QStringLiteral("PREFIXO")).toString() : QString());
        qDadosRAIS2->abre();
    } catch (const std::exception &e) {
        qWarning("RAIS: vínculos da declaração: %s", e.what());
    }
    // Reset first, so that a failure or a missing declaration leaves the footer without a value
    // instead of the previous CNPJ's total.
    m_temTotal = false;
    m_total = 0;
    if (DadosTabelas *dt = dadosTabelas(); dt && tem) {
        try {
            m_total = rais::totalRemuneracao(dt->attachment(), m_idPrestacao, cnpj);
            m_temTotal = true;
        } catch (const std::exception &e) {
            qWarning("RAIS: total de remuneração: %s", e.what());
        }
    }
    atualizaTotal();
}

// Empty when no total was read, so the footer then ends at "R$ ".
QString TscfRAIS::textoTotal() const { return m_temTotal ? FormataValor(0, 2, m_total).trimmed() : QString(); }

void TscfRAIS::atualizaTotal() { lbTotal->setText(QStringLiteral("Total de Remuneração: R$ ") + textoTotal()); }

// Hidden when there is one declaration or none, so the last declaration can never be deleted from
// here.
void TscfRAIS::atualizaExcluir() { ExcluirRAIS->setVisible(qDadosRAIS1->ativo() && qDadosRAIS1->quantidade() > 1); }

void TscfRAIS::ExibirClick()
{
    if (visaoCalculadaMostrada())
        mostraLista();
    // Forced, so the stored list is read again even for the same declaration.
    leEmpregados(true);
}

// A double click toggles between the two views; the wait cursor covers building the view.
void TscfRAIS::gridRais2DblClick()
{
    gui::CursorEspera espera;
    if (visaoCalculadaMostrada()) {
        mostraLista();
        return;
    }
    // Built from what qDadosRAIS2 holds now, so it reflects the last read of the stored list.
    rais::montaVisaoCalculada(*qDadosRAIS2, *tDadosRAIS2);
    pilhaEmpregados->setCurrentWidget(gridRais3);
    gridRais3->ajustaLarguras();
}

void TscfRAIS::gridRais2TitleClick(int coluna)
{
    if (!visaoCalculadaMostrada())
        return;
    // A column with no field, where campoDaColuna returns null, is ignored.
    if (const Campo *c = gridRais3->modelo()->campoDaColuna(coluna)) {
        gui::CursorEspera espera;
        rais::ordenaVisao(*tDadosRAIS2, c->nome);
    }
}

QString TscfRAIS::nomeExportacao() const
{
    DadosTabelas *dt = dadosTabelas();
    // Falls back to an empty CNPJ and year 0 when there is no declaration or no tables' data. The
    // parts are joined with "-".
    const QString cnpj = qDadosRAIS1->ativo() && !qDadosRAIS1->vazio() ? qDadosRAIS1->valor(QStringLiteral("CNPJ")).toString()
                                                                       : QString();
    const int ano = dt ? dt->selecao().ano : 0;
    return nomeExportacaoSecao({QStringLiteral("RAIS Vinculos"), cnpj, QString::number(ano),
                                dt ? dt->selecao().nomeInstituicao.trimmed() : QString()},
                               QStringLiteral("-"));
}

void TscfRAIS::ExportarparaoMSExcel1Click()
{
    DataSet *ds = conjuntoMostrado();
    // Exports whichever list is on top. Nothing happens while that list is closed.
    if (!ds || !ds->ativo())
        return;
    gui::ExportaDataSet(nomeExportacao(), *ds, this);
}

void TscfRAIS::VerificaCPFClick()
{
    DataSet *ds = conjuntoMostrado();
    // Needs a current row in the shown list. An invalid URL is ignored without a message.
    if (!ds || !ds->ativo() || ds->vazio() || ds->linha() < 0)
        return;
    const QUrl url = rais::urlConsultaCpf(rais::enderecoConsultaCpf(), ds->valor(QStringLiteral("CPF")).toString());
    if (url.isValid())
        gui::abreExterno(url);
}

bool TscfRAIS::ExcluirRAISClick()
{
    DadosTabelas *dt = dadosTabelas();
    // Returns false without asking when there are no tables or no declaration.
    if (!dt || !qDadosRAIS1->ativo() || qDadosRAIS1->vazio())
        return false;
    if (!interacao().confirma(QStringLiteral("Deseja realmente excluir esta declaração da RAIS?")))
        return false;
    const int idRais = qDadosRAIS1->valor(QStringLiteral("IDRAIS")).toInt();
    bool ok = true;
    {
        gui::CursorEspera espera;
        try {
            // Only db::Error is caught and shown; any other exception leaves this method.
            rais::excluiDeclaracao(dt->attachment(), m_idPrestacao, idRais);
        } catch (const db::Error &e) {
            ok = false;
            interacao().mensagem(e.message(), Interacao::Icone::Erro);
        }
        // Both lists read again (unchanged after a failure: nothing was deleted).
        mostraLista();
        m_idRaisAtual = QVariant();
        try {
            qDadosRAIS1->reabre();
        } catch (const std::exception &e) {
            qWarning("RAIS: declarações: %s", e.what());
        }
        // Same empty case as AbrirSecao: with no declaration left, the employee list is read empty
        // by force.
        if (!qDadosRAIS1->ativo() || qDadosRAIS1->vazio())
            leEmpregados(true);
        // The declaration count may have changed, so the delete button's visibility is recomputed.
        atualizaExcluir();
    }
    // The message comes after the block, so the wait cursor is gone while it shows.
    if (ok)
        interacao().mensagem(QStringLiteral("RAIS excluída."));
    return ok;
}

void TscfRAIS::ImprimirClick()
{
    DadosTabelas *dt = dadosTabelas();
    if (!dt)
        return;
    DocumentoRelatorio doc;
    try {
        gui::CursorEspera espera;
        // The report covers the whole PC and the configured state, not only the selected
        // declaration. An error is shown to the user and nothing is displayed.
        doc = rais::documentoRais(dt->attachment(), m_idPrestacao, configuracoes().IdUFEstado);
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
        return;
    }
    if (mostraRelatorio())
        mostraRelatorio()(doc, this);
    else
        gui::visualizaRelatorio(doc, this);
}

void registraSecoesRais()
{
    registraSecao(QStringLiteral("TscfRAIS"), [](QWidget *p) { return new TscfRAIS(p); });
    registraSecao(QStringLiteral("TscfRecursosHumanos"), [](QWidget *p) { return new TscfRecursosHumanos(p); });
}

}  // namespace kovan::ws
