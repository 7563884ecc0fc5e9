// The statement section forms.
#include "workspace/secoes/TCustomDemonstrativos.h"

#include "app/Configuracao.h"
#include "data/dataset/FormatoCampo.h"
#include "finance/AvaliaExpressao.h"
#include "finance/RelatorioDemonstrativo.h"
#include "output/KitRelatorio.h"
#include "output/NomeExportacao.h"
#include "output/TfExcel.h"
#include "widgets/GradeDados.h"
#include "workspace/DadosTabelas.h"
#include "workspace/IndicePrestacao.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/TfCalcula.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovan::ws {

using namespace financas;

namespace {

// Converts the rules' RGB colour to a QColor.
QColor cor(const Cor &c) { return QColor(c.r, c.g, c.b); }

// The grid's cell style from the statement rules: text in the background
// colour is the background's colour (white over the grid's own background).
gui::ModeloDataSet::EstiloCelula estiloGrade(const EstiloCelula &e)
{
    gui::ModeloDataSet::EstiloCelula r;
    if (e.fundo)
        r.fundo = cor(*e.fundo);
    if (e.texto)
        r.texto = cor(*e.texto);
    if (e.textoComoFundo)
        r.texto = e.fundo ? cor(*e.fundo) : QColor(Qt::white);
    r.negrito = e.negrito;
    r.italico = e.italico;
    return r;
}

// Formats a number with a statement format string; the composition passes patterns such as
// "#,###,##0.00".
QString textoValor(double v, const QString &formato) { return formataNumero(v, formato); }

}  // namespace

TCustomDemonstrativos::TCustomDemonstrativos(const SecaoDemonstrativo &secao, QWidget *parent)
    : TCustomKovanChildForm(parent), m_secao(secao)
{
    setObjectName(secao.classe);
    lbCaption->setText(secao.titulo);
    // Cell styles look rows up in m_demo by grid row, so this dataset must keep the statement's
    // row order.
    qDemonstrativos = std::make_unique<DataSet>(QStringLiteral("qDemonstrativos"));

    Imprimir = new QToolButton(Panel1);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    Imprimir->setText(QStringLiteral("I"));
    Imprimir->setToolTip(QStringLiteral("Imprimir"));
    Imprimir->setAutoRaise(true);
    Imprimir->setFixedSize(22, 20);
    Imprimir->setStyleSheet(QStringLiteral("QToolButton { color: white; font-weight: bold; }"));
    connect(Imprimir, &QToolButton::clicked, this, &TCustomDemonstrativos::ImprimirClick);
    // The print button goes just before Calcula; if Calcula is not in that layout, indexOf gives
    // -1 and the button is appended at the end.
    if (auto *h = qobject_cast<QHBoxLayout *>(Panel1->layout()))
        h->insertWidget(h->indexOf(Calcula), Imprimir);

    m_superior = new QWidget(this);
    m_superior->setObjectName(QStringLiteral("areaSuperior"));
    auto *vs = new QVBoxLayout(m_superior);
    vs->setContentsMargins(0, 0, 0, 0);
    // The upper area starts empty and hidden; subclasses add their questions to it and show it.
    m_superior->setVisible(false);
    corpo()->addWidget(m_superior);

    auto *area = new QWidget(this);
    auto *g = new QGridLayout(area);
    g->setContentsMargins(0, 0, 0, 0);
    RxDBGrid1 = new gui::GradeDados(qDemonstrativos.get(), area);
    RxDBGrid1->setObjectName(QStringLiteral("RxDBGrid1"));
    RxDBGrid1->setToolTip(QStringLiteral("Dê um duplo clique sobre um campo numérico para ativar a calculadora."));
    // The grid is read-only; a double-click opens the calculator instead of an editor.
    RxDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    RxDBGrid1->setShowGrid(true);
    RxDBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Each cell's style is computed at paint time from the statement row, the field name and the
    // note marks, so a repaint is enough after these change.
    RxDBGrid1->modelo()->setEstiloCelula(
        [this](const DataSet &, int linha, const Campo &c) { return estiloGrade(estilo(linha, c.nome)); });
    // A field note on a row names its account ("code-name").
    RxDBGrid1->setProperty("kovanConjunto", QStringLiteral("qDemonstrativos"));
    // Stores the dataset's address as a number; it is only valid while qDemonstrativos lives.
    RxDBGrid1->setProperty("kovanDataSet", QVariant::fromValue(quintptr(qDemonstrativos.get())));
    usaPopup(RxDBGrid1);
    // The export action is added to the popup menu that usaPopup sets up for the grid.
    Exportar_para_o_Excel = PopupMenu->addAction(QStringLiteral("Exportar para o Excel"));
    connect(Exportar_para_o_Excel, &QAction::triggered, this, &TCustomDemonstrativos::Exportar_para_o_ExcelClick);
    connect(RxDBGrid1, &QAbstractItemView::clicked, this, &TCustomDemonstrativos::RxDBGrid1CellClick);
    connect(RxDBGrid1, &QAbstractItemView::doubleClicked, this, &TCustomDemonstrativos::RxDBGrid1DblClick);
    g->addWidget(RxDBGrid1, 0, 0);

    // The composition panel, over the grid.
    PainelNotasExpl = new QFrame(area);
    PainelNotasExpl->setObjectName(QStringLiteral("PainelNotasExpl"));
    static_cast<QFrame *>(PainelNotasExpl)->setFrameShape(QFrame::Panel);
    static_cast<QFrame *>(PainelNotasExpl)->setFrameShadow(QFrame::Raised);
    PainelNotasExpl->setAutoFillBackground(true);
    PainelNotasExpl->setMinimumSize(520, 360);
    PainelNotasExpl->setMaximumSize(640, 460);
    auto *p = new QVBoxLayout(PainelNotasExpl);
    lbAvisoNotas = new QLabel(QStringLiteral("Esta Conta Genérica ultrapassou 10% do total do grupo a que pertence. "
                                             "Lei 6404/1976 Art. 176 § 2"),
                              PainelNotasExpl);
    lbAvisoNotas->setWordWrap(true);
    lbAvisoNotas->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    lbContaNotas = new QLabel(PainelNotasExpl);
    lbContaNotas->setObjectName(QStringLiteral("lbContaNotas"));
    lbValorNotas = new QLabel(PainelNotasExpl);
    lbValorNotas->setObjectName(QStringLiteral("lbValorNotas"));
    auto *conta = new QHBoxLayout;
    conta->addWidget(lbContaNotas, 1);
    conta->addWidget(lbValorNotas);
    auto *titulo = new QLabel(QStringLiteral("Composição Analítica com descrição e valor"), PainelNotasExpl);
    titulo->setStyleSheet(QStringLiteral("font-weight: bold;"));
    // Two read-only columns: the item name stretches, the value fits its text.
    tOutros = new QTableWidget(0, 2, PainelNotasExpl);
    tOutros->setObjectName(QStringLiteral("tOutros"));
    tOutros->setHorizontalHeaderLabels({QStringLiteral("Conta"), QStringLiteral("Valor")});
    tOutros->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tOutros->verticalHeader()->setVisible(false);
    tOutros->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    tOutros->horizontalHeader()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    auto *total = new QHBoxLayout;
    total->addStretch(1);
    total->addWidget(new QLabel(QStringLiteral("Total"), PainelNotasExpl));
    lbTotalNotas = new QLabel(QStringLiteral("0,00"), PainelNotasExpl);
    lbTotalNotas->setObjectName(QStringLiteral("lbTotalNotas"));
    lbTotalNotas->setStyleSheet(QStringLiteral("font-weight: bold;"));
    total->addWidget(lbTotalNotas);
    BitBtn1 = new QPushButton(QStringLiteral("&Fechar"), PainelNotasExpl);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    connect(BitBtn1, &QPushButton::clicked, this, &TCustomDemonstrativos::BitBtn1Click);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(BitBtn1);
    p->addWidget(lbAvisoNotas);
    p->addLayout(conta);
    p->addWidget(titulo);
    p->addWidget(tOutros, 1);
    p->addLayout(total);
    p->addLayout(botoes);
    // Panel and grid share cell (0,0); the panel is centred over the grid and hidden until an
    // account's composition is shown.
    PainelNotasExpl->setVisible(false);
    g->addWidget(PainelNotasExpl, 0, 0, Qt::AlignCenter);
    corpo()->addWidget(area, 1);
}

TCustomDemonstrativos::~TCustomDemonstrativos()
{
    // Members are destroyed before QWidget deletes its children, so the grid is deleted here while
    // qDemonstrativos still exists.
    delete RxDBGrid1;  // the grid's model listens to the dataset
    // Cleared so the null check in NotasAlteradas sees no grid.
    RxDBGrid1 = nullptr;
    soltaConjuntos();
}

QString TCustomDemonstrativos::campoCodigoIndice() const
{
    // Finds the index row for this section's class and returns the text before its first ";":
    // "A;B;C" gives "A"; with no matching row the code is empty.
    for (const indice::DefinicaoLinha &d : indice::definicoes())
        if (d.classe && m_secao.classe == QLatin1String(d.classe))
            return indice::textoLinha(d).section(QLatin1Char(';'), 0, 0);
    return QString();
}

void TCustomDemonstrativos::AbrirSecao(int IdPrestacao)
{
    TCustomKovanChildForm::AbrirSecao(IdPrestacao);
    // The notes text is reread on every open from the verification data's TEXTO, and stays empty
    // when that dataset is closed, empty or lacks the column.
    m_textoNotas.clear();
    if (DadosTabelas *dt = dadosTabelas()) {
        DataSet &a = dt->qAnaliseInformacao;
        if (a.ativo() && !a.vazio() && a.temCampo(QStringLiteral("TEXTO")))
            m_textoNotas = a.valor(QStringLiteral("TEXTO")).toString();
    }
    // Loads the section's own account ranges; TscfVoluntariado reloads with a page's ranges when
    // its tab changes.
    carrega(m_secao.faixas);
}

void TCustomDemonstrativos::RecolherSecao()
{
    TCustomKovanChildForm::RecolherSecao();
    // Collapsing closes the composition panel and replaces the statement with one computed from no
    // data, so no rows of the previous PC stay on screen.
    BitBtn1Click();
    m_textoNotas.clear();
    m_demo = calculaDemonstrativo(m_secao, 0, {}, nullptr, 0, nullptr, 0);
    marcaNotas();
    preencheDataSet(m_demo, *qDemonstrativos);
}

void TCustomDemonstrativos::carrega(const QList<FaixaContas> &faixas)
{
    // The panel is closed first because its row would no longer match the reloaded statement.
    BitBtn1Click();
    DadosTabelas *dt = dadosTabelas();
    // Starts from an empty statement so that, without table data, the grid is emptied.
    m_demo = calculaDemonstrativo(m_secao, 0, {}, nullptr, 0, nullptr, 0);
    if (dt) {
        // The open PC and its own list of the institution's PCs.
        SelecaoPrestacao sel = dt->selecao();
        try {
            m_demo = leDemonstrativo(sel, faixas);
        } catch (const std::exception &e) {
            // The section shows what could be read: an empty grid at worst.
            qWarning("Demonstrativo %s: %s", qPrintable(m_secao.codigo), e.what());
            // On failure the empty statement keeps the selection's year, which the export name
            // uses.
            m_demo = calculaDemonstrativo(m_secao, sel.ano, {}, nullptr, 0, nullptr, 0);
        }
    }
    // Whether the PC's verification notes hold a note for each row.
    marcaNotas();
    // The marks are set before the dataset is filled, so the first paint of the new rows already
    // sees them.
    preencheDataSet(m_demo, *qDemonstrativos);
}

void TCustomDemonstrativos::marcaNotas()
{
    // One flag per row, all false, so an empty notes text marks nothing.
    m_temNota.assign(m_demo.linhas.size(), false);
    if (!m_textoNotas.isEmpty()) {
        const QString codigo = campoCodigoIndice();
        for (size_t i = 0; i < m_demo.linhas.size(); ++i)
            m_temNota[i] = temNotaConta(m_textoNotas, codigo, m_demo.linhas[i].conta.idConta,
                                        m_demo.linhas[i].conta.nomeConta);
    }
}

void TCustomDemonstrativos::NotasAlteradas()
{
    TCustomKovanChildForm::NotasAlteradas();
    // The flags depend only on the notes text, not on the dataset, so after reading it again a
    // repaint of the viewport is enough.
    m_textoNotas = textoNotas();
    marcaNotas();
    if (RxDBGrid1)
        RxDBGrid1->viewport()->update();
}

Demonstrativo TCustomDemonstrativos::leDemonstrativo(const SelecaoPrestacao &sel, const QList<FaixaContas> &faixas)
{
    DadosTabelas *dt = dadosTabelas();
    // Without table data the statement is empty but carries the selection's year.
    if (!dt)
        return calculaDemonstrativo(m_secao, sel.ano, {}, nullptr, 0, nullptr, 0);
    return abreDemonstrativo(dt->attachment(), m_secao, sel, faixas);
}

DadosLinhaEstilo TCustomDemonstrativos::dadosLinha(int linha) const
{
    DadosLinhaEstilo d;
    // Rows outside the statement give default data, so styles never index past m_demo.
    if (linha < 0 || linha >= int(m_demo.linhas.size()))
        return d;
    const LinhaDemonstrativo &l = m_demo.linhas[size_t(linha)];
    d.nivel = l.conta.nivel;
    d.nomeConta = l.conta.nomeConta;
    d.valor = l.conta.valor;
    d.perc = l.conta.perc;
    // A row without a flag counts as having no note.
    d.temNota = size_t(linha) < m_temNota.size() && m_temNota[size_t(linha)];
    return d;
}

EstiloCelula TCustomDemonstrativos::estilo(int linha, const QString &campo) const
{
    // Styles come from the section's addition type, the row data and colunaAtualUm(), which
    // TscfDIPJDIRF bases on the grid's current column.
    return estiloCelula(m_secao.adicao, dadosLinha(linha), campo, colunaAtualUm());
}

void TCustomDemonstrativos::RxDBGrid1CellClick(const QModelIndex &indice)
{
    if (!indice.isValid() || indice.row() >= int(m_demo.linhas.size()))
        return;
    const LinhaDemonstrativo &l = m_demo.linhas[size_t(indice.row())];
    // A single click opens the composition only on rows whose level and percentage allow it; other
    // clicks do nothing.
    if (composicaoDisponivel(l.conta.nivel, l.conta.perc))
        mostraComposicao(indice.row());
}

void TCustomDemonstrativos::mostraComposicao(int linha)
{
    const LinhaDemonstrativo &l = m_demo.linhas[size_t(linha)];
    // The composition is parsed from the account's note; each item keeps its label, its value when
    // it parsed, and the raw text.
    m_composicao = leComposicao(l.conta.nota);
    lbContaNotas->setText(l.conta.nomeConta.trimmed());
    lbValorNotas->setText(l.conta.valor.isNull() ? QString() : textoValor(l.conta.valor.toDouble(), QStringLiteral("0.00,")));
    tOutros->setRowCount(int(m_composicao.itens.size()));
    for (int i = 0; i < int(m_composicao.itens.size()); ++i) {
        const ItemComposicao &it = m_composicao.itens[size_t(i)];
        auto *nome = new QTableWidgetItem(it.rotulo);
        auto *valor = new QTableWidgetItem(it.valor ? textoValor(*it.valor, QStringLiteral("#,###,##0.00"))
                                                    : QStringLiteral("Valor inválido: ") + it.valorTexto);
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (!it.valor) {
            nome->setForeground(Qt::red);
            valor->setForeground(Qt::red);
        }
        tOutros->setItem(i, 0, nome);
        tOutros->setItem(i, 1, valor);
    }
    // With no items the total reads "0,00"; otherwise the parsed total.
    lbTotalNotas->setText(m_composicao.itens.empty() ? QStringLiteral("0,00")
                                                       : textoValor(m_composicao.total, QStringLiteral("##,###,##0.00")));
    // The grid is disabled while the panel is up, so Fechar must close it before the grid is used
    // again; raise keeps the panel above the grid in the shared cell.
    RxDBGrid1->setEnabled(false);
    PainelNotasExpl->setVisible(true);
    PainelNotasExpl->raise();
}

void TCustomDemonstrativos::BitBtn1Click()
{
    // Clears the composition and its table, hides the panel and reenables the grid; it also runs
    // before every reload and on collapse.
    m_composicao = Composicao();
    tOutros->setRowCount(0);
    PainelNotasExpl->setVisible(false);
    RxDBGrid1->setEnabled(true);
}

void TCustomDemonstrativos::RxDBGrid1DblClick(const QModelIndex &indice)
{
    const Campo *c = RxDBGrid1->modelo()->campoDaColuna(indice.column());
    TfCalcula *calc = fCalcula();
    // Only a non-null value in a Real column is copied into the calculator's expression; the
    // calculator opens in every case with whatever expression it holds.
    if (c && c->tipo == TipoCampo::Real) {
        const QVariant v = qDemonstrativos->valor(indice.row(), c->nome);
        if (!v.isNull() && v.isValid())
            calc->Expressao->setText(NumeroExpressao(v.toDouble()));
    }
    calc->show();
    calc->raise();
}

DocumentoRelatorio TCustomDemonstrativos::documento() const
{
    DadosRelatorioDemonstrativo d;
    // The report data: the configured organ, the final text, the standard header and the entity's
    // trimmed name when the registration data has one.
    d.orgao = configuracoes().Orgao;
    d.textoFinal = textoFinalImpressao();
    if (DadosTabelas *dt = dadosTabelas()) {
        d.cabecalho = cabecalhoPadrao(dt->attachment(), configuracoes().IdUFEstado);
        const DataSet &c = dt->qDadosCadastrais;
        if (c.ativo() && !c.vazio() && c.temCampo(QStringLiteral("NOMEENTIDADE")))
            d.entidade = c.valor(QStringLiteral("NOMEENTIDADE")).toString().trimmed();
    }
    return documentoDemonstrativo(m_secao, m_demo, d);
}

QString TCustomDemonstrativos::nomeExportacao() const
{
    DadosTabelas *dt = dadosTabelas();
    // The export name joins the title, the statement's year and the institution name, which is
    // empty without table data.
    return nomeExportacaoSecao({m_secao.titulo, QString::number(m_demo.ano), dt ? dt->selecao().nomeInstituicao : QString()});
}

void TCustomDemonstrativos::ImprimirClick()
{
    // The current row is remembered and restored after the preview, provided it is still within
    // the dataset.
    const int linha = qDemonstrativos->linha();
    gui::visualizaRelatorio(documento(), this);
    if (linha >= 0 && linha < qDemonstrativos->quantidade())
        qDemonstrativos->vaiPara(linha);
}

// Exports the grid's dataset under the name from nomeExportacao.
void TCustomDemonstrativos::Exportar_para_o_ExcelClick() { gui::ExportaDataSet(nomeExportacao(), *qDemonstrativos, this); }

// ---------------------------------------------------------------- 6.4

namespace {

QComboBox *comboSimNao(QWidget *pai, const QString &nome)
{
    auto *cb = new QComboBox(pai);
    cb->setObjectName(nome);
    // "Sim" is stored as 1 and "Não" as 2; the box starts with no choice, so a missing answer (-1)
    // leaves nothing selected.
    cb->addItem(QStringLiteral("Sim"), 1);
    cb->addItem(QStringLiteral("Não"), 2);
    cb->setCurrentIndex(-1);
    return cb;
}

// The answer stored in the open PC's registration data (-1 when none).
int respostaCadastro(const QString &coluna)
{
    DadosTabelas *dt = dadosTabelas();
    if (!dt)
        return -1;
    DataSet &c = dt->qDadosCadastrais;
    if (!c.ativo() || c.vazio() || !c.temCampo(coluna))
        return -1;
    const QVariant v = c.valor(coluna);
    // A null stored answer also gives -1.
    return v.isNull() ? -1 : v.toInt();
}

}  // namespace

TscfVoluntariado::TscfVoluntariado(QWidget *parent)
    : TCustomDemonstrativos(*secaoPorClasse(QStringLiteral("TscfVoluntariado")), parent)
{
    auto *l = qobject_cast<QVBoxLayout *>(areaSuperior()->layout());
    auto *h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("A Instituição utilizou-se de serviços de trabalhadores voluntários?"),
                            areaSuperior()));
    cbTemVoluntarios = comboSimNao(areaSuperior(), QStringLiteral("TEMVOLUNTARIOS"));
    h->addWidget(cbTemVoluntarios);
    h->addStretch(1);
    l->addLayout(h);
    Paginas = new QTabBar(areaSuperior());
    Paginas->setObjectName(QStringLiteral("Paginas"));
    // One tab per volunteer page, in the order of paginasVoluntariado(); switching tabs reloads
    // the grid with that page's account ranges.
    for (const PaginaVoluntariado &p : paginasVoluntariado())
        Paginas->addTab(p.titulo);
    l->addWidget(Paginas);
    areaSuperior()->setVisible(true);
    connect(cbTemVoluntarios, &QComboBox::currentIndexChanged, this, [this] { aplicaResposta(); });
    connect(Paginas, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0 && i < paginasVoluntariado().size())
            carrega(paginasVoluntariado()[i].faixas);
    });
}

void TscfVoluntariado::AbrirSecao(int IdPrestacao)
{
    // Signals are blocked so moving back to the first tab does not reload; the base open that
    // follows loads the section's own ranges.
    const QSignalBlocker b(Paginas);
    Paginas->setCurrentIndex(0);
    TCustomDemonstrativos::AbrirSecao(IdPrestacao);
    // findData(-1) finds nothing, so with no stored answer the box stays empty.
    cbTemVoluntarios->setCurrentIndex(cbTemVoluntarios->findData(respostaCadastro(QStringLiteral("TEMVOLUNTARIOS"))));
    aplicaResposta();
}

void TscfVoluntariado::aplicaResposta()
{
    // Compared by text: with no choice, or "Não", the grid and the tabs are both hidden.
    const bool sim = cbTemVoluntarios->currentText() == QLatin1String("Sim");
    RxDBGrid1->setVisible(sim);
    Paginas->setVisible(sim);
}

// ---------------------------------------------------------------- D.4

TscfDIPJDIRF::TscfDIPJDIRF(QWidget *parent)
    : TCustomDemonstrativos(*secaoPorClasse(QStringLiteral("TscfDIPJDIRF")), parent)
{
    auto *l = qobject_cast<QVBoxLayout *>(areaSuperior()->layout());
    auto *pergunta = new QLabel(QStringLiteral("DIRF - A Instituição, de acordo com a Instrução Normativa citada acima, "
                                               "está obrigada a apresentar a DIRF?"),
                                areaSuperior());
    pergunta->setWordWrap(true);
    cbTemDIRF = comboSimNao(areaSuperior(), QStringLiteral("TEMDIRF"));
    auto *h = new QHBoxLayout;
    h->addWidget(pergunta, 1);
    h->addWidget(cbTemDIRF);
    l->addLayout(h);
    qEmpregados = std::make_unique<DataSet>(QStringLiteral("qEmpregados"));
    RxDBGrid2 = new gui::GradeDados(qEmpregados.get(), areaSuperior());
    RxDBGrid2->setObjectName(QStringLiteral("RxDBGrid2"));
    RxDBGrid2->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The employees grid is limited to about two rows plus 8 pixels.
    RxDBGrid2->setMaximumHeight(RxDBGrid2->verticalHeader()->defaultSectionSize() * 2 + 8);
    // Positive values on white.
    RxDBGrid2->modelo()->setEstiloCelula([](const DataSet &ds, int linha, const Campo &c) {
        gui::ModeloDataSet::EstiloCelula e;
        // Only VALOR cells above zero get a white background; every other cell keeps the default.
        if (c.nome == QLatin1String("VALOR") && ds.valor(linha, c.nome).toDouble() > 0.0)
            e.fundo = Qt::white;
        return e;
    });
    connect(RxDBGrid2, &QAbstractItemView::doubleClicked, this, &TscfDIPJDIRF::RxDBGrid1DblClick);
    l->addWidget(RxDBGrid2);
    areaSuperior()->setVisible(true);
    connect(cbTemDIRF, &QComboBox::currentIndexChanged, this, [this] { aplicaResposta(); });
    // Entering a grid on column 0 moves to column 1; the DIRF rows repaint with the column.
    for (gui::GradeDados *g : {RxDBGrid1, RxDBGrid2})
        connect(g->selectionModel(), &QItemSelectionModel::currentChanged, this, [g](const QModelIndex &atual) {
            // Clicking row 3, column 0 moves the current cell to row 3, column 1; the repaint
            // updates the styles that depend on the current column.
            if (atual.isValid() && atual.column() == 0 && g->model()->columnCount() > 1)
                g->setCurrentIndex(g->model()->index(atual.row(), 1));
            g->viewport()->update();
        });
}

TscfDIPJDIRF::~TscfDIPJDIRF()
{
    // Deleted while qEmpregados still exists, since members are destroyed before the base
    // destructors delete the child widgets.
    delete RxDBGrid2;
    RxDBGrid2 = nullptr;
}

bool TscfDIPJDIRF::colunaAtualUm() const
{
    // True only while RxDBGrid1 has a current cell in column 1.
    return RxDBGrid1 && RxDBGrid1->currentIndex().isValid() && RxDBGrid1->currentIndex().column() == 1;
}

void TscfDIPJDIRF::AbrirSecao(int IdPrestacao)
{
    TCustomDemonstrativos::AbrirSecao(IdPrestacao);
    // The number of employees, read without preceding years.
    SecaoDemonstrativo empregados = secao();
    // A copy of the section switched to ModoSemAnteriores without percentages, read over one range
    // that starts and ends at the DIRF employees account.
    empregados.modo = ModoSemAnteriores;
    empregados.mostraPerc = false;
    const QList<FaixaContas> conta = {{contaEmpregadosDirf(), contaEmpregadosDirf(), true}};
    Demonstrativo d = calculaDemonstrativo(empregados, 0, {}, nullptr, 0, nullptr, 0);
    if (DadosTabelas *dt = dadosTabelas()) {
        try {
            d = abreDemonstrativo(dt->attachment(), empregados, dt->selecao(), conta);
        } catch (const std::exception &e) {
            // A failed read leaves the empty statement and only logs a warning.
            qWarning("Demonstrativo D.4, empregados: %s", e.what());
        }
    }
    preencheDataSet(d, *qEmpregados);
    cbTemDIRF->setCurrentIndex(cbTemDIRF->findData(respostaCadastro(QStringLiteral("TEMDIRF"))));
    aplicaResposta();
}

QString TscfDIPJDIRF::textoFinalImpressao() const
{
    DadosTabelas *dt = dadosTabelas();
    const DataSet *c = dt ? &dt->qDadosCadastrais : nullptr;
    // The DIRF answer goes to textoDirf, or a null value when the registration data is closed,
    // empty or lacks TEMDIRF.
    return textoDirf(c && c->ativo() && !c->vazio() && c->temCampo(QStringLiteral("TEMDIRF")) ? c->valor(QStringLiteral("TEMDIRF"))
                                                                                          : QVariant());
}

// Only the answer "Sim" (data 1) shows the statement grid; "Não" gives 2 and no choice gives 0,
// both hiding it, while the employees grid stays visible.
void TscfDIPJDIRF::aplicaResposta() { RxDBGrid1->setVisible(cbTemDIRF->currentData().toInt() == 1); }

// ---------------------------------------------------------------- registry

void registraSecoesDemonstrativos()
{
    for (const SecaoDemonstrativo &s : secoesDemonstrativos()) {
        // Sections with the Voluntariado or Dirf addition get their own classes, which look up
        // their description by class name; every other section is copied by value into its
        // factory.
        if (s.adicao == Adicao::Voluntariado)
            registraSecao(s.classe, [](QWidget *p) { return new TscfVoluntariado(p); });
        else if (s.adicao == Adicao::Dirf)
            registraSecao(s.classe, [](QWidget *p) { return new TscfDIPJDIRF(p); });
        else
            registraSecao(s.classe, [s](QWidget *p) { return new TCustomDemonstrativos(s, p); });
    }
}

}  // namespace kovan::ws
