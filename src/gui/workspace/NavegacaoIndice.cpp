// PC index tree, section navigation and the opening of a PC.
#include "workspace/NavegacaoIndice.h"

#include "app/TfAguarde.h"
#include "workspace/IndicePrestacao.h"
#include "workspace/PassosAbertura.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/SecoesMantidas.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QMouseEvent>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

namespace kovan::ws {

// The result is a 16x16 transparent pixmap. Indices 0 and 2 draw a heading (book), and every other
// index draws a page. Only 2 and 3 use the selected look, so, for example, index 5 draws an
// unselected page.
QPixmap imagemIndice(int i)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const bool selecionada = i == 2 || i == 3;
    if (i == 0 || i == 2) {
        // A heading: a closed book, opened when selected.
        g.setPen(QColor(0, 0, 96));
        g.setBrush(selecionada ? QColor(255, 200, 40) : QColor(40, 80, 170));
        if (selecionada) {
            g.drawPolygon(QPolygon({QPoint(1, 4), QPoint(8, 6), QPoint(8, 15), QPoint(1, 13)}));
            g.drawPolygon(QPolygon({QPoint(15, 4), QPoint(8, 6), QPoint(8, 15), QPoint(15, 13)}));
        } else {
            g.drawRect(3, 1, 10, 13);
            g.setPen(Qt::white);
            g.drawLine(5, 4, 11, 4);
        }
    } else {
        // A section: a page, highlighted when selected.
        g.setPen(QColor(64, 64, 64));
        g.setBrush(selecionada ? QColor(255, 255, 160) : Qt::white);
        g.drawPolygon(QPolygon({QPoint(3, 1), QPoint(10, 1), QPoint(13, 4), QPoint(13, 15), QPoint(3, 15)}));
        g.setPen(selecionada ? QColor(200, 0, 0) : QColor(80, 80, 160));
        // Three text lines are drawn on the page, at y 6, 9 and 12.
        for (int y = 6; y <= 12; y += 3)
            g.drawLine(5, y, 11, y);
    }
    return p;
}

QIcon iconeIndice(int imagem, int imagemSelecionada)
{
    QIcon icone;
    // The Normal pixmap is added only for indices 0 to 3. The Selected pixmap is always added,
    // even for an index outside that range.
    if (imagem >= 0 && imagem <= 3)
        icone.addPixmap(imagemIndice(imagem), QIcon::Normal);
    icone.addPixmap(imagemIndice(imagemSelecionada), QIcon::Selected);
    return icone;
}

namespace {

// These item data roles start at Qt::UserRole and keep each entry's index line and both image
// indices on its tree item.
enum Papel { PapelLinha = Qt::UserRole, PapelImagem, PapelImagemSelecionada };

// Entries go under pai, or to the top level of tree when pai is null. Children are added
// recursively under the item just made.
void adicionaNos(const std::vector<indice::NoIndice> &nos, QTreeWidgetItem *pai, QTreeWidget *tree)
{
    for (const indice::NoIndice &n : nos) {
        auto *it = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(tree);
        it->setText(0, n.texto);
        it->setData(0, PapelLinha, n.linha);
        it->setData(0, PapelImagem, n.imagem);
        it->setData(0, PapelImagemSelecionada, n.imagemSelecionada);
        it->setIcon(0, iconeIndice(n.imagem, n.imagemSelecionada));
        adicionaNos(n.filhos, it, nullptr);
    }
}

// Entries in tree order: each followed by its children, depth first.
QTreeWidgetItem *proximoNaOrdem(QTreeWidgetItem *it, QTreeWidget *tree)
{
    if (it->childCount() > 0)
        return it->child(0);
    // With no children, the walk climbs through the ancestors until one has a next sibling. After
    // the last entry of the tree, it returns null. Collapsed branches are visited too.
    while (it) {
        QTreeWidgetItem *pai = it->parent();
        const int i = pai ? pai->indexOfChild(it) : tree->indexOfTopLevelItem(it);
        const int n = pai ? pai->childCount() : tree->topLevelItemCount();
        if (i + 1 < n)
            return pai ? pai->child(i + 1) : tree->topLevelItem(i + 1);
        it = pai;
    }
    return nullptr;
}

}  // namespace

// The tree is set up and the site is given a layout if it lacks one, so section forms can be added
// to it. Mouse handling goes through eventFilter on the tree's viewport, and two callbacks are
// published in the shared navegacao() state.
NavegacaoIndice::NavegacaoIndice(QTreeWidget *tree, QWidget *site, QWidget *dono)
    : QObject(dono), m_tree(tree), m_site(site), m_dono(dono)
{
    registraSecoesPadrao();
    m_tree->setHeaderHidden(true);
    m_tree->setIndentation(19);
    m_tree->setFrameShape(QFrame::NoFrame);
    m_tree->setColumnCount(1);
    if (!m_site->layout()) {
        auto *l = new QVBoxLayout(m_site);
        l->setContentsMargins(0, 0, 0, 0);
    }
    connect(m_tree, &QTreeWidget::currentItemChanged, this, &NavegacaoIndice::selecaoMudou);
    m_tree->viewport()->installEventFilter(this);

    EstadoNavegacao &e = navegacao();
    e.caminhoSelecionado = [this] {
        QList<EntradaCaminho> l;
        // The list runs from the current item up to its top level. codigo is field 1 of each
        // caption's index line.
        for (QTreeWidgetItem *it = m_tree->currentItem(); it; it = it->parent())
            l << EntradaCaminho{it->text(0), CampoIndice(it->text(0), 1), it->data(0, PapelImagem).toInt()};
        return l;
    };
    e.reconstroiIndice = [this](const QString &legenda) { ReconstroiIndice(legenda); };

    // Built once at creation, before any PC is open.
    m_tree->setUpdatesEnabled(false);
    MontaIndice();
    m_tree->setUpdatesEnabled(true);
}

// The callbacks capture this. Clearing them stops the shared state from calling into a destroyed
// object.
NavegacaoIndice::~NavegacaoIndice()
{
    EstadoNavegacao &e = navegacao();
    e.caminhoSelecionado = nullptr;
    e.reconstroiIndice = nullptr;
}

void NavegacaoIndice::MontaIndice()
{
    // strIndiceSource is rebuilt from the current conditions. CampoIndice reads it afterwards.
    strIndiceSource = indice::linhasIndice(indice::condicoesAtuais());
    const bool antes = navegacao().suprimeAbertura;
    navegacao().suprimeAbertura = true;  // clearing the tree opens nothing
    // Clearing and refilling the tree emits currentItemChanged. m_revertendo makes selecaoMudou
    // ignore those signals. The earlier suppression value is put back afterwards rather than
    // reset.
    m_revertendo = true;
    m_tree->clear();
    adicionaNos(indice::montaArvore(strIndiceSource), nullptr, m_tree);
    m_revertendo = false;
    navegacao().suprimeAbertura = antes;
}

QString NavegacaoIndice::CampoIndice(const QString &texto, int n) const
{
    return indice::campoIndice(strIndiceSource, texto, n);
}

// The result is null when no section is on screen or it is not a TCustomKovanChildForm. The
// QPointer becomes null once that form is deleted.
TCustomKovanChildForm *NavegacaoIndice::secaoAtual() const
{
    return qobject_cast<TCustomKovanChildForm *>(navegacao().secaoAtual.data());
}

QTreeWidgetItem *NavegacaoIndice::item(const QString &texto) const
{
    // The first entry in depth-first order whose caption matches exactly is returned, so a
    // duplicate caption finds the earlier one.
    for (QTreeWidgetItem *it = m_tree->topLevelItemCount() ? m_tree->topLevelItem(0) : nullptr; it;
         it = proximoNaOrdem(it, m_tree))
        if (it->text(0) == texto)
            return it;
    return nullptr;
}

void NavegacaoIndice::AbreSecao(const QString &texto, QWidget *site)
{
    EstadoNavegacao &e = navegacao();
    // Field 5 of the entry's line gives the help topic, and field 3, trimmed, gives the section
    // class. An empty class leaves the area empty, with secaoAtual null.
    e.topicoAjuda = QStringLiteral("IDH_") + CampoIndice(texto, 5);
    const QString classe = CampoIndice(texto, 3).trimmed();

    // Every section form of the main window goes, without saving; a form kept
    // for the run is put back instead.
    if (m_dono)
        for (TCustomKovanChildForm *f : m_dono->findChildren<TCustomKovanChildForm *>()) {
            if (ehSecaoMantida(f))
                recolheSecao(f);
            else
                delete f;
        }
    e.secaoAtual = nullptr;
    if (classe.isEmpty())
        return;

    // A kept form for the class is reused before a new one is created.
    TCustomKovanChildForm *f = usaSecaoMantida(classe);
    if (!f)
        f = criaSecao(classe, m_dono);
    if (!f)
        return;  // a section not built yet: the area stays empty
    try {
        // An exception while opening on the current PC id is swallowed. The form is still placed
        // and shown.
        f->AbrirSecao(prestacaoAtual().IdPrestacaoAtual);
    } catch (...) {
        // The section shows what it could open.
    }
    try {
        f->lbHelpJumpId->setText(e.topicoAjuda);
        // The form is moved into the site and its layout. secaoAtual is set only after show
        // succeeds.
        f->setParent(site);
        if (site->layout())
            site->layout()->addWidget(f);
        f->show();
        e.secaoAtual = f;
    } catch (...) {
    }
}

// The save action is triggered if there is one, and then every receiver of the save and cancel
// actions is disconnected. This always returns true, so leaving is never refused.
bool NavegacaoIndice::passoSaidaPadrao()
{
    if (m_site)
        m_site->repaint();
    if (acaoSalvar)
        acaoSalvar->trigger();
    if (acaoSalvar)
        disconnect(acaoSalvar, &QAction::triggered, nullptr, nullptr);
    if (acaoCancelar)
        disconnect(acaoCancelar, &QAction::triggered, nullptr, nullptr);
    return true;
}

bool NavegacaoIndice::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj != m_tree->viewport())
        return QObject::eventFilter(obj, ev);
    switch (ev->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *m = static_cast<QMouseEvent *>(ev);
        if (m->button() != Qt::LeftButton)
            return false;
        // For an entry with children, the arrow zone is the indentation-wide strip just left of
        // its rectangle. For example, with a left edge of 38 and an indentation of 19, x from 19
        // to 37 is the arrow. A press there toggles the entry. A double click there is consumed
        // without toggling.
        const QPoint ponto = m->position().toPoint();
        QTreeWidgetItem *it = m_tree->itemAt(ponto);
        if (!it)
            return false;
        m_cliqueEmCurso = true;
        const QRect r = m_tree->visualItemRect(it);
        const bool naSeta = it->childCount() > 0 && ponto.x() < r.left() && ponto.x() >= r.left() - m_tree->indentation();
        if (naSeta) {
            // The arrow only folds or unfolds; the selection stays.
            if (ev->type() == QEvent::MouseButtonPress)
                it->setExpanded(!it->isExpanded());
            return true;
        }
        // Clicks on an entry are consumed after making it current. The tree's own mouse handling,
        // such as a double-click expand or a drag, therefore does not run. Presses outside any
        // entry pass through and do not start a click.
        m_tree->setFocus(Qt::MouseFocusReason);
        if (m_tree->currentItem() != it)
            m_tree->setCurrentItem(it);
        return true;
    }
    case QEvent::MouseMove:
        // Moves with the left button held and the matching release are swallowed while a click
        // started here is in progress. The release ends the click.
        return m_cliqueEmCurso && (static_cast<QMouseEvent *>(ev)->buttons() & Qt::LeftButton);
    case QEvent::MouseButtonRelease:
        if (m_cliqueEmCurso && static_cast<QMouseEvent *>(ev)->button() == Qt::LeftButton) {
            m_cliqueEmCurso = false;
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Every expanded entry that is not an ancestor of atual, or atual itself, is collapsed. Then the
// ancestors and atual are expanded, so only one branch stays open.
void NavegacaoIndice::expandeUnico(QTreeWidgetItem *atual)
{
    if (!atual)
        return;
    // Collapse the branch expanded before, keep the path to the new entry.
    QSet<QTreeWidgetItem *> caminho;
    for (QTreeWidgetItem *p = atual; p; p = p->parent())
        caminho.insert(p);
    for (QTreeWidgetItem *it = m_tree->topLevelItemCount() ? m_tree->topLevelItem(0) : nullptr; it;
         it = proximoNaOrdem(it, m_tree))
        if (it->isExpanded() && !caminho.contains(it))
            it->setExpanded(false);
    for (QTreeWidgetItem *p = atual->parent(); p; p = p->parent())
        p->setExpanded(true);
    atual->setExpanded(true);
}

void NavegacaoIndice::selecaoMudou(QTreeWidgetItem *atual, QTreeWidgetItem *anterior)
{
    if (m_revertendo)
        return;
    EstadoNavegacao &e = navegacao();
    // The leaving step runs only when passoSaida is enabled and there was a previous entry. A
    // custom passoSaida is used if set, otherwise passoSaidaPadrao. An exception counts as a
    // refusal, and the cursor is restored either way.
    if (e.passoSaida && anterior) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        bool permite = false;
        try {
            permite = passoSaida ? passoSaida() : passoSaidaPadrao();
        } catch (...) {
            permite = false;
        }
        QApplication::restoreOverrideCursor();
        if (!permite) {
            // On refusal, the previous entry is made current again under m_revertendo, so this
            // handler does not rerun for it.
            m_revertendo = true;
            m_tree->setCurrentItem(anterior);
            m_revertendo = false;
            return;
        }
    }
    expandeUnico(atual);
    // The section opens only when opening is not suppressed and there is an entry and a site.
    if (e.suprimeAbertura || !atual || !m_site)
        return;
    try {
        AbreSecao(atual->text(0), m_site);
    } catch (...) {
        // "Frame não encontrado" and the like: the area stays as the failed step left it.
    }
}

void NavegacaoIndice::ReconstroiIndice(const QString &legenda)
{
    EstadoNavegacao &e = navegacao();
    // The leaving step and opening are both off during the rebuild. The first entry with the given
    // caption is then selected, or none when it is missing. Afterwards the flags are set to false
    // and true, not to their earlier values.
    e.passoSaida = false;
    e.suprimeAbertura = true;
    m_tree->setUpdatesEnabled(false);
    MontaIndice();
    m_tree->setUpdatesEnabled(true);
    QTreeWidgetItem *it = m_tree->topLevelItemCount() ? m_tree->topLevelItem(0) : nullptr;
    while (it && it->text(0) != legenda)
        it = proximoNaOrdem(it, m_tree);
    m_tree->setCurrentItem(it);
    if (it && it->parent())
        it->parent()->setExpanded(true);
    e.suprimeAbertura = false;
    e.passoSaida = true;
}

void NavegacaoIndice::MostraInstituicoes()
{
    // Suppression is left on after this call, so selecting entries opens nothing until
    // AbrePrestacao or ReconstroiIndice turns it off.
    navegacao().suprimeAbertura = true;
    try {
        AbreSecao(indice::kLinhaInstituicoes, m_site);
    } catch (...) {
    }
}

void NavegacaoIndice::AbrePrestacao(DadosTabelas &dados, const SelecaoPrestacao &sel)
{
    EstadoNavegacao &e = navegacao();
    e.suprimeAbertura = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);

    MostraAguarde();
    // The waiting window hides its stop button. Its maximum equals the number of opening steps.
    // Errors from AbrirPrestacao are swallowed, and the index is still rebuilt.
    fAguarde()->Parar->setVisible(false);
    fAguarde()->Texto->setText(QStringLiteral("Abrindo a prestação de ") + sel.nomeInstituicao +
                               QStringLiteral(" do Exercício ") + QString::number(sel.ano));
    MaximoAguarde(passosAberturaPrestacao());  // one unit a step: the bar ends full
    try {
        dados.AbrirPrestacao(sel);
    } catch (...) {
    }
    FechaAguarde();

    MontaIndice();
    // The first top-level entry is selected under m_revertendo, so neither the leaving step nor
    // expandeUnico runs for it. Every top-level entry is then collapsed, and its section is opened
    // directly.
    m_revertendo = true;
    if (m_tree->topLevelItemCount() > 0)
        m_tree->setCurrentItem(m_tree->topLevelItem(0));
    m_revertendo = false;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i)
        m_tree->topLevelItem(i)->setExpanded(false);
    e.suprimeAbertura = false;
    try {
        if (m_tree->currentItem())
            AbreSecao(m_tree->currentItem()->text(0), m_site);
    } catch (...) {
    }
    QApplication::restoreOverrideCursor();
}

}  // namespace kovan::ws
