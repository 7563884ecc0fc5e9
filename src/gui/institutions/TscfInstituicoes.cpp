// The institutions panel: layout, page changes, the institution grid with its
// colours, sorting, searching, multiple selection and bulk deletion, and the
// search window.
#include "institutions/TscfInstituicoes.h"

#include "app/Interacao.h"
#include "data/ModuloDados.h"
#include "data/dataset/FormatoCampo.h"
#include "data/instituicoes/TextosSituacao.h"
#include "institutions/OrdenaInstituicoes.h"
#include "widgets/CursorEspera.h"
#include "widgets/GradeDados.h"
#include "widgets/NavegadorRegistros.h"
#include "widgets/VinculoCampos.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace kovan::gui {

namespace {

// Text colour of an institution row.
QColor corInstituicao(const DataSet &ds, int linha)
{
    // Situation codes 3 and 4 are checked before the classification, so a row in extinction or
    // extinct is grey whatever its classification. Otherwise the CLASSIFICACAOSOCIEDADE code picks
    // the colour, and a code outside the listed ones returns an invalid QColor.
    const int situacao = inteiro(ds.valor(linha, QStringLiteral("SITUACAO")));
    if (situacao == 3)
        return QColor(Qt::lightGray);  // silver
    if (situacao == 4)
        return QColor(Qt::gray);
    switch (inteiro(ds.valor(linha, QStringLiteral("CLASSIFICACAOSOCIEDADE")))) {
    case 1: return QColor(Qt::black);
    case 2: return QColor(Qt::blue);
    case 3: return QColor(0x00, 0x80, 0x00);     // green
    case 11: return QColor(0x80, 0x00, 0x00);    // maroon
    case 12: return QColor(0x00, 0x80, 0x80);    // teal
    case 13: return QColor(0xFF, 0x00, 0xFF);    // fuchsia
    case 14: return QColor(0x00, 0xFF, 0xFF);    // aqua
    default: return QColor();
    }
}

// Pairs a sample colour with its UTF-8 label; criaPaginaLista turns each entry into a swatch and a
// text label.
struct ItemLegenda {
    QColor cor;
    const char *texto;
};
// The order of the entries sets their place in the legend grid, three to a row, so these ten
// entries fill rows 0 to 3 and the last row holds one.
const ItemLegenda kLegenda[] = {
    {QColor(Qt::black), "Fundação"},
    {QColor(Qt::blue), "Associação"},
    {QColor(0x00, 0x80, 0x00), "Fundação de Direito Público"},
    {QColor(Qt::red), "Fundação de Prev. Complementar"},
    {QColor(0x80, 0x00, 0x00), "Organização Religiosa"},
    {QColor(0x00, 0x80, 0x80), "Autarquia"},
    {QColor(0xFF, 0x00, 0xFF), "Outra entidade de caráter público criada por lei"},
    {QColor(0x00, 0xFF, 0xFF), "Partidos Políticos"},
    {QColor(Qt::lightGray), "Instituição em processo de extinção"},
    {QColor(Qt::gray), "Instituição extinta "},
};

}  // namespace

// --- search window

TfProcuraInstituicao::TfProcuraInstituicao(DataSet &lista, QWidget *parent) : QDialog(parent), m_lista(lista)
{
    // The dialog works on the data set it is given; defineCampo must run before it is shown,
    // because that call chooses the field and fills the combo box.
    setObjectName(QStringLiteral("fProcuraInstituicao"));
    setWindowTitle(QStringLiteral("Procura "));
    auto *l = new QVBoxLayout(this);
    m_rotulo = new QLabel(QStringLiteral("Procura por"), this);
    m_caixa = new QComboBox(this);
    m_caixa->setEditable(true);
    m_caixa->setInsertPolicy(QComboBox::NoInsert);
    m_caixa->setMinimumWidth(420);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setDefault(true);
    l->addWidget(m_rotulo);
    l->addWidget(m_caixa);
    l->addWidget(ok, 0, Qt::AlignRight);
    // Picking an entry jumps to the row kept as that item's data, which defineCampo set to the row
    // index; the bounds check works because there is one item per row.
    connect(m_caixa, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < m_lista.quantidade())
            m_lista.vaiPara(m_caixa->itemData(i).toInt());
    });
    // OK jumps to the first row whose text starts with what was typed, then closes the dialog
    // whether or not a row matched.
    connect(ok, &QPushButton::clicked, this, [this] {
        procura(m_caixa->currentText());
        accept();
    });
}

// The field and title are stored before the lookup, so an unknown field still changes the label
// but leaves the box empty. Otherwise the box is rebuilt with one item per row: that row's text in
// the column, with the row index as data.
void TfProcuraInstituicao::defineCampo(const QString &campo, const QString &titulo)
{
    m_campo = campo;
    m_rotulo->setText(titulo);
    m_caixa->clear();
    const int c = m_lista.indiceCampo(campo);
    if (c < 0)
        return;
    for (int l = 0; l < m_lista.quantidade(); ++l)
        m_caixa->addItem(m_lista.texto(l, c), l);
}

// Scans from the first row and stops at the first case-insensitive prefix match. For example,
// "fun" moves to the first row that begins with "Fundação" and returns true; empty text or an
// unknown field returns false without moving.
bool TfProcuraInstituicao::procura(const QString &texto)
{
    const int c = m_lista.indiceCampo(m_campo);
    if (c < 0 || texto.isEmpty())
        return false;
    for (int l = 0; l < m_lista.quantidade(); ++l) {
        if (m_lista.texto(l, c).startsWith(texto, Qt::CaseInsensitive)) {
            m_lista.vaiPara(l);
            return true;
        }
    }
    return false;
}

namespace {
// One static QPointer is shared by the whole run; QPointer turns null once the dialog is
// destroyed, so fProcuraInstituicao then returns null.
QPointer<TfProcuraInstituicao> &procuraDaExecucao()
{
    static QPointer<TfProcuraInstituicao> janela;
    return janela;
}
}  // namespace

TfProcuraInstituicao *fProcuraInstituicao() { return procuraDaExecucao().data(); }
void defineProcuraInstituicao(TfProcuraInstituicao *janela) { procuraDaExecucao() = janela; }

// --- the panel

TscfInstituicoes::TscfInstituicoes(ModuloDados &modulo, QWidget *parent)
    : QWidget(parent), m_modulo(modulo), m_dados(modulo.dados())
{
    // mostraPagina compares the current tab index with TabInstituicoes, TabCadastro,
    // TabPrestacoes, tabRecursos and graficosFinanceiros, so the order of the addTab calls below
    // has to match those values.
    setObjectName(QStringLiteral("scfInstituicoes"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    auto *titulo = new QLabel(QStringLiteral("Organizações selecionadas"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.2);
    titulo->setFont(f);
    l->addWidget(titulo);

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setDocumentMode(true);
    PageControl1->addTab(criaPaginaLista(), QStringLiteral("Lista de Organizações"));
    PageControl1->addTab(criaPaginaCadastro(), QStringLiteral("Cadastro"));
    PageControl1->addTab(criaPaginaPrestacoes(), QStringLiteral("Prestações de Contas"));
    PageControl1->addTab(criaPaginaRecursos(), QStringLiteral("Recursos Públicos"));
    PageControl1->addTab(criaPaginaGraficos(), QStringLiteral("Gráficos Financeiros"));
    l->addWidget(PageControl1, 1);

    PainelNavegacaoInstituicao = new NavegadorRegistros(&m_dados.qInstituicoes, NavegadorRegistros::Todos, this);
    PainelNavegacaoInstituicao->setObjectName(QStringLiteral("PainelNavegacaoInstituicao"));
    l->addWidget(PainelNavegacaoInstituicao);

    connect(PageControl1, &QTabWidget::currentChanged, this, &TscfInstituicoes::mostraPagina);
    // Any clipboard change re-enables or disables the paste buttons, through atualizaColar.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TscfInstituicoes::atualizaColar);
    // A change of current row, or a reset, in the accountabilities data set refreshes the display
    // of the current accountability; the destructor drops this registration through
    // m_observadores.
    observa(m_dados.qPrestacoes, [this](const DataSet::Notificacao &n) {
        if (n.evento == DataSet::Evento::LinhaAtual || n.evento == DataSet::Evento::Reiniciado)
            atualizaEstaPrestacao();
    });
}

TscfInstituicoes::~TscfInstituicoes()
{
    // Every observer is removed, so the data sets, which outlive the panel, stop calling into it;
    // recursosExibidos is cleared so that moving between rows no longer re-reads resources.
    for (auto &[ds, id] : m_observadores)
        ds->removeObservador(id);
    m_dados.recursosExibidos = false;
}

QWidget *TscfInstituicoes::criaPaginaLista()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("TabInstituicoes"));
    auto *lp = new QVBoxLayout(pagina);
    lp->setContentsMargins(0, 0, 0, 0);
    PainelInstituicao = new QWidget(pagina);
    PainelInstituicao->setObjectName(QStringLiteral("PainelInstituicao"));
    auto *l = new QVBoxLayout(PainelInstituicao);
    l->setContentsMargins(0, 0, 0, 0);
    GradeInstituicao = new GradeDados(&m_dados.qInstituicoes, PainelInstituicao);
    GradeInstituicao->setObjectName(QStringLiteral("GradeInstituicao"));
    // corInstituicao colours the text of each row by its situation and classification.
    GradeInstituicao->modelo()->setCorTexto(corInstituicao);
    GradeInstituicao->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid itself gets key presses and its viewport gets double clicks; both are handled in
    // eventFilter.
    GradeInstituicao->installEventFilter(this);
    GradeInstituicao->viewport()->installEventFilter(this);
    GradeInstituicao->setContextMenuPolicy(Qt::CustomContextMenu);
    l->addWidget(GradeInstituicao, 1);

    popup = new QMenu(GradeInstituicao);
    acSelecionarDiversas = popup->addAction(QStringLiteral("Ligar Selecionar diversas Instituições"));
    acExcluirSelecionadas = popup->addAction(QStringLiteral("Excluir as Instituições selecionadas"));
    acExcluirSelecionadas->setEnabled(false);
    connect(acSelecionarDiversas, &QAction::triggered, this, &TscfInstituicoes::alternaSelecaoDiversas);
    connect(acExcluirSelecionadas, &QAction::triggered, this, &TscfInstituicoes::excluiSelecionadas);
    connect(GradeInstituicao, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popup->popup(GradeInstituicao->viewport()->mapToGlobal(p)); });
    // The delete action is enabled only while more than one row is marked, the same threshold that
    // excluiSelecionadas checks.
    connect(GradeInstituicao->modelo(), &ModeloDataSet::marcasMudaram, this,
            [this] { acExcluirSelecionadas->setEnabled(GradeInstituicao->modelo()->marcadas().size() > 1); });
    // In marking mode, a click on any column except column 0 toggles the mark of that row.
    connect(GradeInstituicao, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (GradeInstituicao->modelo()->marcacao() && i.column() != 0)
            GradeInstituicao->modelo()->alternaMarca(i.row());
    });

    auto *legenda = new QWidget(PainelInstituicao);
    legenda->setObjectName(QStringLiteral("Legenda"));
    auto *ll = new QGridLayout(legenda);
    ll->setContentsMargins(2, 2, 2, 2);
    int i = 0;
    for (const ItemLegenda &item : kLegenda) {
        auto *amostra = new QLabel(legenda);
        amostra->setFixedSize(12, 12);
        amostra->setStyleSheet(QStringLiteral("background:%1; border:1px solid #808080;").arg(item.cor.name()));
        auto *texto = new QLabel(QString::fromUtf8(item.texto), legenda);
        // Three to a row, so that the list beside the query tree can give it room.
        ll->addWidget(amostra, i / 3, (i % 3) * 2);
        // Worked placement: item 7 goes to row 7/3 = 2, with its swatch in column (7%3)*2 = 2 and
        // its text in column 3.
        ll->addWidget(texto, i / 3, (i % 3) * 2 + 1);
        ++i;
    }
    l->addWidget(legenda);
    lbTotal = new QLabel(PainelInstituicao);
    lbTotal->setObjectName(QStringLiteral("lbTotal"));
    l->addWidget(lbTotal);
    lp->addWidget(PainelInstituicao);
    return pagina;
}

void TscfInstituicoes::atualizaColar()
{
    // The paste buttons belong to other pages and may not exist yet, hence the null checks.
    const bool temTexto = !QApplication::clipboard()->text().isEmpty();
    if (btColarCadastro)
        btColarCadastro->setEnabled(temTexto);
    if (btColarRecursos)
        btColarRecursos->setEnabled(temTexto);
}

// Steps run in this order: paste state, lookup lists, then the institution list if it is not open.
// A failure to open is swallowed so that the list page still appears, and the tooltip reflects
// whether any rows came back.
void TscfInstituicoes::AbrirSecao()
{
    atualizaColar();
    abreListas();
    try {
        if (!m_dados.qInstituicoes.ativo())
            m_dados.abreInstituicoes();
    } catch (const std::exception &) {
    }
    PageControl1->setCurrentIndex(TabInstituicoes);
    // setCurrentIndex emits currentChanged only when the index actually changes, so this direct
    // call makes the page setup run even if the list page was already current.
    mostraPagina(TabInstituicoes);
    const bool temLinhas = m_dados.qInstituicoes.ativo() && !m_dados.qInstituicoes.vazio();
    GradeInstituicao->setToolTip(temLinhas ? QStringLiteral("Duplo clique sobre uma coluna para procurar")
                                           : QStringLiteral("Escolha uma consulta ou clique no botão Selecionar para ver as Instituições."));
    lbTotal->setText(m_dados.textoTotal);
}

int TscfInstituicoes::pagina() const { return PageControl1->currentIndex(); }

void TscfInstituicoes::mostraPagina(int p)
{
    // Any other page is first made current; the currentChanged signal then re-enters here with a
    // matching index and does the setup.
    if (PageControl1->currentIndex() != p) {
        PageControl1->setCurrentIndex(p);  // comes back here through currentChanged
        return;
    }
    PainelNavegacaoInstituicao->setVisible(p == TabInstituicoes || p == TabCadastro);
    // While the resources page shows, every move re-reads them (the scroll reaction);
    // the registration form follows the rows only while its page shows.
    m_dados.recursosExibidos = p == tabRecursos;
    // The registration form is un-suspended only on entering its page, and the municipalities are
    // refreshed before the form re-reads the row. Every other page suspends it.
    if (p == TabCadastro && m_vCadastro->suspenso()) {
        m_vCadastro->setSuspenso(false);
        atualizaMunicipios();  // the form's municipalities are those of the row's states
        m_vCadastro->atualiza();
    } else if (p != TabCadastro) {
        m_vCadastro->setSuspenso(true);
    }
    // An error while opening a page's data is shown as an error message instead of leaving the
    // page half built.
    try {
        switch (p) {
        case graficosFinanceiros:
            montaGraficos();
            break;
        case TabPrestacoes:
            // Accountabilities are opened only when an institution row is current; the counters
            // are then refreshed and the first accountability becomes current.
            if (m_dados.qInstituicoes.ativo() && m_dados.qInstituicoes.linha() >= 0)
                m_dados.abrePrestacoes();
            atualizaContagens();
            if (m_dados.qPrestacoes.ativo())
                m_dados.qPrestacoes.primeiro();
            atualizaEstaPrestacao();
            break;
        case tabRecursos:
            m_dados.abreRecursos();
            break;
        default:
            break;
        }
    } catch (const std::exception &e) {
        interacao().mensagem(QString::fromLocal8Bit(e.what()), Interacao::Icone::Erro);
    }
}

void TscfInstituicoes::atualizaContagens()
{
    // With no accountabilities the year count is forced to 0, ignoring contagemAnos. For example,
    // n=3 and contagemAnos=2 give "3 prestações" and "2 anos-base", while n=0 gives "Nenhuma
    // prestação" and "Nenhum ano-base".
    const int n = m_dados.qPrestacoes.ativo() ? m_dados.qPrestacoes.quantidade() : 0;
    lbContagemPrestacoes->setText(n >= 2   ? QString::number(n) + QStringLiteral(" prestações")
                                  : n == 1 ? QStringLiteral("1 prestação")
                                           : QStringLiteral("Nenhuma prestação"));
    const int a = n > 0 ? m_dados.contagemAnos : 0;
    lbContagemAnos->setText(a >= 2   ? QString::number(a) + QStringLiteral(" anos-base")
                            : a == 1 ? QStringLiteral("1 ano-base")
                                     : QStringLiteral("Nenhum ano-base"));
}

void TscfInstituicoes::instituicaoMudou()
{
    // Only the open page's data is reloaded: accountabilities with their counters, or the charts.
    // Errors are swallowed, and the status text is sent only when it is non-empty and the callback
    // is set.
    lbTotal->setText(m_dados.textoTotal);
    try {
        if (pagina() == TabPrestacoes) {
            m_dados.abrePrestacoes();
            atualizaContagens();
            atualizaEstaPrestacao();
        } else if (pagina() == graficosFinanceiros) {
            montaGraficos();
        }
    } catch (const std::exception &) {
    }
    const QString t = textoNatureza();
    if (!t.isEmpty() && mostraStatus5)
        mostraStatus5(t);
}

QString TscfInstituicoes::textoNatureza() const
{
    // QMap::value returns an empty QString for a missing key, so codes below 2, or not listed,
    // produce no text. For example, 12 gives "12.Autarquia…" and 1 gives an empty string.
    static const QMap<int, QString> naturezas = {
        {2, QStringLiteral(" 2.Associação")},
        {3, QStringLiteral(" 3.Fundação de Direito Público")},
        {4, QStringLiteral(" 4.Fundação de Previdência Complementar (Entidade Fechada - § 1º, Art.31, Lei complementar nº 109/2001)")},
        {11, QStringLiteral("11.Organização Religiosa")},
        {12, QStringLiteral("12.Autarquia inclusive as Associações Públicas")},
        {13, QStringLiteral("13.Outra entidade de caráter público criada por lei")},
        {14, QStringLiteral("14.Partidária")},
        {15, QStringLiteral("15. Instituída pelo Poder Público de Direito Privado")},
        {16, QStringLiteral("16. Cooperativa Social (Lei N. 9.867/1999)")},
    };
    const DataSet &q = m_dados.qInstituicoes;
    if (!q.ativo() || q.linha() < 0)
        return QString();
    const int n = inteiro(q.valor(QStringLiteral("CLASSIFICACAOSOCIEDADE")));
    return n >= 2 ? naturezas.value(n) : QString();
}

// --- sorting and searching

void TscfInstituicoes::ordenaPorColuna(int coluna)
{
    // Sorting rewrites the ORDER BY of the current statement and reopens the list, with
    // sqlPersonalizado raised for the duration. The search window is then pointed at the sorted
    // column and shown.
    const Campo *c = GradeInstituicao->modelo()->campoDaColuna(coluna);
    if (!c)
        return;
    DataSet &q = m_dados.qInstituicoes;
    m_dados.sqlPersonalizado = true;
    {
        CursorEspera espera;
        const QString f = c->nome.toUpper();
        const QString s = q.sql().toUpper();
        garanteProcura();
        // A repeated column the list named "NOME_1" is known to the statement
        // only by its place in the select list.
        const int posicao = q.posicaoRenomeada(f);
        // Example: if the field is a repeated column listed third, posicao is 3 and the statement
        // is ordered by "3"; otherwise the ordering expression is derived from the statement and
        // the field name.
        const Reordenacao r = reordena(s, posicao > 0 ? QString::number(posicao) : expressaoOrdem(s, f));
        // The list is closed and reopened only when reordena changed the statement; if the new one
        // fails, the old statement is restored and reopened, and a second failure is swallowed.
        if (r.alterada) {
            try {
                q.fecha();
                q.setSql(r.sql);
                m_dados.abreInstituicoes();
            } catch (const std::exception &) {
                try {
                    q.fecha();
                    q.setSql(s);
                    m_dados.abreInstituicoes();
                } catch (const std::exception &) {
                }
            }
        }
        // The search box is refilled after reopening, so its items follow the new row order.
        m_procura->defineCampo(f, c->tituloOuNome());
    }
    mostraProcura();
    // When the search window is modal, exec blocks, so the flag is lowered only after the window
    // closes.
    m_dados.sqlPersonalizado = false;
}

void TscfInstituicoes::procuraDigitando(const QString &caractere, int coluna)
{
    // The typed character becomes the start of the search text, and focus goes to the box so that
    // typing continues there.
    const Campo *c = GradeInstituicao->modelo()->campoDaColuna(coluna);
    if (!c)
        return;
    garanteProcura();
    m_procura->defineCampo(c->nome, c->tituloOuNome());
    m_procura->caixa()->setEditText(caractere);
    m_procura->caixa()->setFocus();
    mostraProcura();
}

TfProcuraInstituicao *TscfInstituicoes::garanteProcura()
{
    // The run-wide window is reused only if it works on this same institution data set; otherwise
    // the panel creates its own child dialog.
    if (!m_procura) {
        TfProcuraInstituicao *daExecucao = fProcuraInstituicao();
        if (daExecucao && &daExecucao->lista() == &m_dados.qInstituicoes)
            m_procura = daExecucao;
        else
            m_procura = new TfProcuraInstituicao(m_dados.qInstituicoes, this);
    }
    return m_procura;
}

void TscfInstituicoes::mostraProcura()
{
    // Modal mode blocks until the window closes; otherwise show returns at once and the window
    // stays open beside the grid.
    if (mostraProcuraModal)
        m_procura->exec();
    else
        m_procura->show();
}

bool TscfInstituicoes::eventFilter(QObject *o, QEvent *e)
{
    // A double click anywhere in the viewport sorts by the clicked column, or by the current
    // column when no cell is under the mouse. The event is consumed either way.
    if (o == GradeInstituicao->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        const auto *me = static_cast<QMouseEvent *>(e);
        const QModelIndex i = GradeInstituicao->indexAt(me->position().toPoint());
        ordenaPorColuna(i.isValid() ? i.column() : GradeInstituicao->currentIndex().column());
        return true;
    }
    if (o == GradeInstituicao && e->type() == QEvent::KeyPress) {
        const auto *ke = static_cast<QKeyEvent *>(e);
        // Escape is always consumed; only on the list page with the list open does it move to the
        // previous row.
        if (ke->key() == Qt::Key_Escape) {
            if (pagina() == TabInstituicoes && m_dados.qInstituicoes.ativo())
                m_dados.qInstituicoes.anterior();
            return true;
        }
        const QString t = ke->text();
        // Only printable text with no Ctrl or Alt starts a search, so control characters and
        // shortcuts pass through. A current column of -1 is clamped to 0.
        if (!t.isEmpty() && t.at(0).unicode() >= 32 && !(ke->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            procuraDigitando(t, std::max(0, GradeInstituicao->currentIndex().column()));
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// --- multiple selection

void TscfInstituicoes::alternaSelecaoDiversas()
{
    // Toggling the mode repaints the viewport and disables the delete action; the action comes
    // back only when marcasMudaram fires with more than one mark.
    ModeloDataSet *m = GradeInstituicao->modelo();
    const bool ligar = !m->marcacao();
    m->setMarcacao(ligar);
    GradeInstituicao->viewport()->update();
    acSelecionarDiversas->setText(ligar ? QStringLiteral("Desligar Selecionar diversas Instituições")
                                        : QStringLiteral("Ligar Selecionar diversas Instituições"));
    acExcluirSelecionadas->setEnabled(false);
}

void TscfInstituicoes::excluiSelecionadas()
{
    ModeloDataSet *m = GradeInstituicao->modelo();
    const QList<int> marcadas = m->marcadas();
    if (marcadas.size() < 2)
        return;
    DataSet &q = m_dados.qInstituicoes;
    // Per-row confirmation is turned off for the loop, since the one question below covers all the
    // rows; it is turned back on at the end even if the user declines.
    m_dados.confirmaExclusoes = false;
    Interacao &ui = interacao();
    if (ui.confirma(QStringLiteral("Deseja excluir todos os ") + QString::number(marcadas.size()) +
                    QStringLiteral(" registros selecionados?"))) {
        // The ids first: row numbers shift as rows go.
        std::vector<QVariant> ids;
        for (int l : marcadas)
            ids.push_back(q.valor(l, QStringLiteral("IDINSTITUICAO")));
        ui.mostraAguarde();
        ui.maximoAguarde(double(ids.size()));
        // Each id is searched for again before deleting. A row that cannot be found, or that fails
        // to delete, is skipped, and the progress bar still advances one step per id, so it always
        // reaches its maximum.
        for (const QVariant &id : ids) {
            try {
                if (q.localiza(QStringLiteral("IDINSTITUICAO"), id))
                    q.exclui();
            } catch (const std::exception &) {
            }
            ui.avanca(1);
        }
        // The marks are cleared after the loop because they refer to row numbers that the
        // deletions have shifted.
        m->limpaMarcas();
        ui.fechaAguarde();
    }
    m_dados.confirmaExclusoes = true;
}

}  // namespace kovan::gui
