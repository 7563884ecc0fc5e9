// The PC data printout window (see TrDados.h).
#include "output/TrDados.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "output/ImpressaoDados.h"
#include "output/KitRelatorio.h"
#include "widgets/CursorEspera.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace kovan::gui {

// Shows the open PC's printable index as a tree that the user ticks with double clicks, and prints
// the ticked parts. FormCreate builds an impressao::ArvoreImpressao from the current conditions
// and mirrors each node into a QTreeWidgetItem, kept in m_itens at the node's index. Tick states
// live only in m_arvore: a double click calls alterna on the node, and mostraEstados then copies
// every state back onto the items. showEvent checks that a PC is open and reads its datasets
// again. BitBtn1Click saves or cancels the section's pending edits, reads the PC again and hands
// the built document to saida.
TrDados::TrDados(DadosTabelas *dados, ws::TCustomKovanChildForm *secao, QWidget *parent)
    : QDialog(parent), m_dados(dados), m_secao(secao)
{
    setObjectName(QStringLiteral("TrDados"));
    setWindowTitle(QStringLiteral("Impressão de dados para conferência de digitação"));
    // Closing only hides the dialog and never deletes it, so the object the caller holds stays
    // valid after exec returns.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto *l = new QVBoxLayout(this);
    auto *painel = new QGroupBox(
        QStringLiteral("Selecione/exclua as informações para impressão, listadas abaixo, com um duplo clique"), this);
    auto *lp = new QVBoxLayout(painel);
    tvIndiceKovan = new QTreeWidget(painel);
    tvIndiceKovan->setObjectName(QStringLiteral("tvIndiceKovan"));
    tvIndiceKovan->setHeaderHidden(true);
    // The double click is kept for ticking; otherwise every tick would also fold or unfold the
    // node.
    tvIndiceKovan->setExpandsOnDoubleClick(false);
    lp->addWidget(tvIndiceKovan);
    l->addWidget(painel, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    BitBtn1 = new QPushButton(QStringLiteral("Imprimir"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btCancelar->setObjectName(QStringLiteral("btCancelar"));
    botoes->addWidget(BitBtn1);
    botoes->addWidget(btCancelar);
    l->addLayout(botoes);
    resize(560, 620);

    // By default the document goes to the print preview with this dialog as parent; tests replace
    // saida to capture it.
    saida = [this](const DocumentoRelatorio &doc) { visualizaRelatorio(doc, this); };
    connect(tvIndiceKovan, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *it) {
        // tvIndiceKovanDblClick reads the current item rather than the clicked one, so the clicked
        // item must become current first.
        tvIndiceKovan->setCurrentItem(it);
        tvIndiceKovanDblClick();
    });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(btCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Runs last, once tvIndiceKovan exists, because it fills that widget.
    FormCreate();
}

void TrDados::FormCreate()
{
    m_arvore = impressao::ArvoreImpressao(impressao::linhasIndiceImpressao(impressao::condicoesAtuais()));
    tvIndiceKovan->clear();
    // The items are filled with nulls to match the node count so that a child can find its
    // parent's item by index. A parent must therefore come before its children in node order.
    m_itens.assign(size_t(m_arvore.quantidade()), nullptr);
    for (int i = 0; i < m_arvore.quantidade(); ++i) {
        const impressao::NoImpressao &n = m_arvore.no(i);
        const QString texto = n.codigo + QLatin1Char(' ') + n.legenda;
        QTreeWidgetItem *it = n.pai >= 0 ? new QTreeWidgetItem(m_itens[size_t(n.pai)], {texto})
                                         : new QTreeWidgetItem(tvIndiceKovan, {texto});
        // Stores the node index on the item, which is how a double click maps an item back to its
        // node in m_arvore.
        it->setData(0, Qt::UserRole, i);
        // The check mark only shows the state: a single click never changes it.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_itens[size_t(i)] = it;
    }
    mostraEstados();
    // With an empty index, nothing is selected or expanded.
    if (!m_itens.empty()) {
        tvIndiceKovan->setCurrentItem(m_itens.front());
        m_itens.front()->setExpanded(true);
    }
}

// Returns null for any index outside 0..size-1, for example -1 from no() when a code is missing.
QTreeWidgetItem *TrDados::item(int no) const
{
    return no >= 0 && no < int(m_itens.size()) ? m_itens[size_t(no)] : nullptr;
}

void TrDados::mostraEstados()
{
    for (int i = 0; i < int(m_itens.size()); ++i) {
        // State 1 becomes Checked, 2 becomes PartiallyChecked, and any other value becomes
        // Unchecked.
        const int e = m_arvore.estado(i);
        m_itens[size_t(i)]->setData(0, Qt::CheckStateRole,
                                    e == 1 ? Qt::Checked : (e == 2 ? Qt::PartiallyChecked : Qt::Unchecked));
    }
    // Repaints the whole viewport at once so that every changed mark shows together.
    tvIndiceKovan->viewport()->update();
}

void TrDados::tvIndiceKovanDblClick()
{
    QTreeWidgetItem *it = tvIndiceKovan->currentItem();
    if (!it)
        return;
    // Only the model changes here. All items are refreshed next, so any state that alterna changes
    // on other nodes is shown too.
    m_arvore.alterna(it->data(0, Qt::UserRole).toInt());
    mostraEstados();
}

void TrDados::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Centres the dialog on the available area of the parent's screen.
    if (parentWidget() && parentWidget()->screen())
        move(parentWidget()->screen()->availableGeometry().center() - rect().center());
    if (prestacaoAtual().IdPrestacaoAtual <= 0 || !m_dados) {
        // The rejection is queued to the event loop, so the dialog closes after the show has
        // finished rather than during it.
        QTimer::singleShot(0, this, &QDialog::reject);
        return;
    }
    // Each of the three datasets is reopened only if it is already active. A read failure is only
    // logged, and the remaining datasets are still reopened.
    for (DataSet *ds : {&m_dados->qDadosCadastrais, &m_dados->qOutrosDados, &m_dados->qOutrosEnderecos}) {
        try {
            if (ds->ativo())
                ds->reabre();
        } catch (const db::Error &erro) {
            qWarning("Impressão de dados: %s não pôde ser lido de novo: %s", qPrintable(ds->nome()),
                     qPrintable(erro.message()));
        }
    }
}

bool TrDados::BitBtn1Click()
{
    // When nothing is ticked, the PC is not read and no document is built.
    if (!m_arvore.algumaMarcada()) {
        interacao().mensagem(QStringLiteral("Selecione os itens desejados, com duplo-clique, antes de imprimir."));
        return false;
    }
    if (!m_dados)
        return false;
    DocumentoRelatorio doc;
    {
        // The wait cursor lasts only for this block and is restored before the document is
        // delivered through saida.
        CursorEspera espera;
        // The PC is read again below: the section's pending edits are saved
        // first, or cancelled when they cannot be, never silently lost.
        if (m_secao && m_secao->TemAlteracoes()) {
            m_secao->SalvarAlteracoes();
            // If edits are still pending after the save, the save did not take them, so they are
            // cancelled before the PC is read again.
            if (m_secao->TemAlteracoes())
                m_secao->CancelarAlteracoes();
        }
        try {
            // Reads the current selection again so the document shows saved data. On a database
            // error, a message is shown, nothing is output and false is returned.
            m_dados->AbrirPrestacao(m_dados->selecao());
        } catch (const db::Error &e) {
            interacao().mensagem(QStringLiteral("Não foi possível ler a prestação de contas: ") + e.message(),
                                 Interacao::Icone::Erro);
            return false;
        }
        impressao::ContextoImpressao ctx;
        // The header, state abbreviation and state id all come from the program settings.
        ctx.cabecalho = cabecalhoPadrao(m_dados->attachment(), configuracoes().IdUFEstado);
        ctx.siglaEstado = configuracoes().Estado;
        ctx.idUFEstado = configuracoes().IdUFEstado;
        doc = impressao::documentoImpressao(*m_dados, m_arvore, ctx);
    }
    // An empty saida still builds the document and returns true; the document just goes nowhere.
    if (saida)
        saida(doc);
    return true;
}

}  // namespace kovan::gui
