// The saved-query tree of the main window (see PainelConsultas.h).
#include "institutions/PainelConsultas.h"

#include "app/Configuracao.h"
#include "app/Cp1252.h"
#include "app/Interacao.h"
#include "data/ModuloDados.h"
#include "queries/EdicaoConsultas.h"
#include "widgets/CursorEspera.h"

#include <QAction>
#include <QDebug>
#include <QDir>
#include <QDragEnterEvent>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace kovan::gui {

namespace {
// Item data in column 0. kId holds the query's idOpcao, and every handler that checks isValid()
// refuses items without it. kGrupo holds the group. kDescricao holds the raw description before
// the year is put into the caption.
constexpr int kId = Qt::UserRole, kGrupo = Qt::UserRole + 1, kDescricao = Qt::UserRole + 2;
}

// --- the tree

ListaGrupos::ListaGrupos(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("ListaGrupos"));
    setHeaderHidden(true);
    setToolTip(QStringLiteral("Escolha uma consulta e clique no botão Selecionar para ver as Instituições."));
    // Drops are accepted, but dragging starts only while defineArrasto has switched it on (Ctrl
    // held), so a plain click-and-drag never moves a query.
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDragEnabled(false);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
}

void ListaGrupos::defineArrasto(bool ligado)
{
    // m_arrastando gates the drag enter, move and drop handlers. While it is on, the viewport
    // shows the move cursor.
    m_arrastando = ligado;
    setDragEnabled(ligado);
    if (ligado)
        viewport()->setCursor(Qt::DragMoveCursor);
    else
        viewport()->unsetCursor();
}

void ListaGrupos::keyPressEvent(QKeyEvent *e)
{
    // Only Ctrl switches dragging on, but releasing any key switches it off, so dragging never
    // outlasts the keyboard gesture.
    if (e->key() == Qt::Key_Control)
        defineArrasto(true);
    QTreeWidget::keyPressEvent(e);
}

void ListaGrupos::keyReleaseEvent(QKeyEvent *e)
{
    // Also reached when Ctrl itself is released.
    defineArrasto(false);
    QTreeWidget::keyReleaseEvent(e);
}

void ListaGrupos::focusOutEvent(QFocusEvent *e)
{
    // Losing focus switches dragging off, so a Ctrl release that happens elsewhere cannot leave it
    // on.
    defineArrasto(false);
    QTreeWidget::focusOutEvent(e);
}

void ListaGrupos::dragEnterEvent(QDragEnterEvent *e)
{
    // Drags from other widgets or programs, or any drag while Ctrl is not held, are refused.
    if (m_arrastando && e->source() == this)
        e->acceptProposedAction();
    else
        e->ignore();
}

void ListaGrupos::dragMoveEvent(QDragMoveEvent *e)
{
    if (m_arrastando && e->source() == this)
        e->acceptProposedAction();
    else
        e->ignore();
}

void ListaGrupos::dropEvent(QDropEvent *e)
{
    // The tree never moves items itself: the queries decide, then the tree is redrawn.
    e->setDropAction(Qt::IgnoreAction);
    e->accept();
    // The drop position is in viewport coordinates, which itemAt and visualItemRect also use.
    if (m_arrastando && e->source() == this)
        soltaEm(e->position().toPoint());
}

void ListaGrupos::soltaEm(const QPoint &ponto)
{
    // The dragged query is taken to be the current item, which the drag started from.
    QTreeWidgetItem *arrastado = currentItem();
    if (!arrastado || !arrastado->data(0, kId).isValid())
        return;
    QTreeWidgetItem *alvo = itemAt(ponto);
    ArvoreConsultas::Ponto onde = ArvoreConsultas::Ponto::Vazio;
    int idAlvo = 0;
    if (alvo) {
        idAlvo = alvo->data(0, kId).toInt();
        const QRect r = visualItemRect(alvo);
        // A point left of the item's rectangle counts as its indentation; elsewhere it counts as
        // the item. Example: the rectangle starts at x = 40 and the drop is at x = 25, giving
        // Indentacao. Empty space gives Vazio with target 0.
        onde = ponto.x() < r.left() ? ArvoreConsultas::Ponto::Indentacao : ArvoreConsultas::Ponto::Item;
    }
    emit soltou(arrastado->data(0, kId).toInt(), idAlvo, onde);
}

// --- the panel

PainelConsultas::PainelConsultas(ModuloDados &modulo, QWidget *parent) : QWidget(parent), m_modulo(modulo)
{
    setObjectName(QStringLiteral("PainelConsultas"));
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(2, 2, 2, 2);
    m_cabecalho = new QToolButton(this);
    m_cabecalho->setObjectName(QStringLiteral("Consultas"));
    m_cabecalho->setText(QStringLiteral("Consultas"));
    m_cabecalho->setToolTip(QStringLiteral("Clique aqui para redesenhar/atualizar a lista de consultas abaixo"));
    m_cabecalho->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_cabecalho->setAutoRaise(false);
    // Clicking the header rereads the queries and rebuilds the tree.
    connect(m_cabecalho, &QToolButton::clicked, this, &PainelConsultas::MontaArvoreConsultas);
    l->addWidget(m_cabecalho);

    m_lista = new ListaGrupos(this);
    // Captions are never cut: the column takes the longest one, with a scroll bar when needed.
    m_lista->header()->setStretchLastSection(false);
    m_lista->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    l->addWidget(m_lista, 1);
    // While preencheNos clears and refills the tree, the current item keeps changing. m_montando
    // stops each of those changes from activating a query.
    connect(m_lista, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *atual, QTreeWidgetItem *) {
        if (!m_montando && atual)
            noSelecionado(atual);
    });
    // A double-click does the same as "Exibir/atualizar".
    connect(m_lista, &QTreeWidget::itemDoubleClicked, this, [this] { ExibeInstituicoes(); });
    connect(m_lista, &ListaGrupos::soltou, this, &PainelConsultas::reposiciona);
    // Editing the saved queries from the tree.
    m_lista->setContextMenuPolicy(Qt::ActionsContextMenu);
    auto *renomear = new QAction(QStringLiteral("Renomear consulta..."), m_lista);
    renomear->setObjectName(QStringLiteral("acRenomearConsulta"));
    connect(renomear, &QAction::triggered, this, [this] {
        QTreeWidgetItem *no = m_lista->currentItem();
        if (!no || !no->data(0, kId).isValid())
            return;
        bool ok = false;
        const QString nova = QInputDialog::getText(this, QStringLiteral("Renomear consulta"), QStringLiteral("Descrição:"),
                                                   QLineEdit::Normal, no->data(0, kDescricao).toString(), &ok);
        // A cancelled dialog or a blank description is dropped. Otherwise the text is written
        // untrimmed.
        if (ok && !nova.trimmed().isEmpty())
            renomeia(no->data(0, kId).toInt(), nova);
    });
    auto *excluir = new QAction(QStringLiteral("Excluir consulta"), m_lista);
    excluir->setObjectName(QStringLiteral("acExcluirConsulta"));
    connect(excluir, &QAction::triggered, this, [this] {
        if (QTreeWidgetItem *no = m_lista->currentItem(); no && no->data(0, kId).isValid())
            exclui(no->data(0, kId).toInt());
    });
    m_lista->addAction(renomear);
    m_lista->addAction(excluir);

    m_exibir = new QPushButton(QStringLiteral("Exibir/atualizar"), this);
    m_exibir->setObjectName(QStringLiteral("btExibir"));
    m_exibir->setToolTip(QStringLiteral("Clique para exibir as instituições da consulta selecionada"));
    connect(m_exibir, &QPushButton::clicked, this, &PainelConsultas::ExibeInstituicoes);
    l->addWidget(m_exibir);

    m_painelAno = new QWidget(this);
    m_painelAno->setObjectName(QStringLiteral("PainelAno"));
    m_painelAno->setFixedHeight(52);
    // Its place is kept while hidden, so "Exibir/atualizar" never moves.
    QSizePolicy politica = m_painelAno->sizePolicy();
    politica.setRetainSizeWhenHidden(true);
    m_painelAno->setSizePolicy(politica);
    auto *la = new QHBoxLayout(m_painelAno);
    la->setContentsMargins(0, 0, 0, 0);
    m_grupoAno = new QGroupBox(QStringLiteral(" Ano-base "), m_painelAno);
    m_grupoAno->setObjectName(QStringLiteral("GrupoAno"));
    auto *lg = new QHBoxLayout(m_grupoAno);
    lg->setContentsMargins(4, 2, 4, 2);
    m_ano = new QSpinBox(m_grupoAno);
    m_ano->setObjectName(QStringLiteral("Ano"));
    // The range accepts 0, which AnoBase may treat as having no year.
    m_ano->setRange(0, 9999);
    m_ano->setToolTip(QStringLiteral("Para aplicar a alteração do exercício, clique em selecionar."));
    m_ano->setValue(m_modulo.anoBase().ano());
    // Typing only starts or updates an edit in AnoBase. The year is saved by ✔, or by
    // "Exibir/atualizar" through gravaSeEditando.
    connect(m_ano, &QSpinBox::valueChanged, this, [this](int v) {
        if (v != m_modulo.anoBase().valorEditado())
            m_modulo.anoBase().edita(v);
        atualizaAno();
    });
    m_gravaAno = new QToolButton(m_grupoAno);
    m_gravaAno->setObjectName(QStringLiteral("btGravarAno"));
    m_gravaAno->setText(QStringLiteral("✔"));
    m_gravaAno->setToolTip(QStringLiteral("Gravar alterações"));
    connect(m_gravaAno, &QToolButton::clicked, this, [this] {
        m_modulo.anoBase().grava();
        atualizaAno();
    });
    m_cancelaAno = new QToolButton(m_grupoAno);
    m_cancelaAno->setObjectName(QStringLiteral("btCancelarAno"));
    m_cancelaAno->setText(QStringLiteral("✖"));
    m_cancelaAno->setToolTip(QStringLiteral("Cancelar alterações"));
    connect(m_cancelaAno, &QToolButton::clicked, this, [this] {
        m_modulo.anoBase().cancela();
        // The blocker keeps the reset value from re-entering the valueChanged handler and starting
        // a new edit.
        QSignalBlocker b(m_ano);
        m_ano->setValue(m_modulo.anoBase().ano());
        atualizaAno();
    });
    lg->addWidget(m_ano, 1);
    lg->addWidget(m_gravaAno);
    lg->addWidget(m_cancelaAno);
    la->addWidget(m_grupoAno);
    l->addWidget(m_painelAno);
    atualizaAno();
}

void PainelConsultas::atualizaAno()
{
    // Save and cancel are enabled only while AnoBase reports an edit in progress.
    const bool editando = m_modulo.anoBase().emEdicao();
    m_gravaAno->setEnabled(editando);
    m_cancelaAno->setEnabled(editando);
}

void PainelConsultas::preencheNos()
{
    m_montando = true;
    m_lista->clear();
    const int ano = m_modulo.anoBase().ano();
    std::vector<QTreeWidgetItem *> itens(m_arvore.nos().size(), nullptr);
    // Parents first: walk from the roots down.
    std::function<void(int, QTreeWidgetItem *)> adiciona = [&](int no, QTreeWidgetItem *pai) {
        const ArvoreConsultas::No &n = m_arvore.nos()[size_t(no)];
        auto *it = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(m_lista);
        // The caption carries the current year, while kDescricao keeps the raw text so a rename
        // starts from it.
        it->setText(0, ArvoreConsultas::texto(n.descricao, ano));
        it->setData(0, kId, n.idOpcao);
        it->setData(0, kGrupo, n.grupo);
        it->setData(0, kDescricao, n.descricao);
        itens[size_t(no)] = it;
        for (int f : n.filhos)
            adiciona(f, it);
    };
    for (int r : m_arvore.raizes())
        adiciona(r, nullptr);
    m_lista->expandAll();
    m_montando = false;
}

void PainelConsultas::MontaArvoreConsultas()
{
    // Wait cursor for the whole rebuild.
    CursorEspera espera;
    try {
        m_modulo.leConsultas();
    } catch (const db::Error &) {
        return;  // the query list could not be read: the tree stays as it is
    }
    m_arvore = ArvoreConsultas::monta(itensArvore(m_modulo.consultas()));
    preencheNos();
    selecionaPrimeira();
    // Lets pending events, such as repaints, run after the rebuild.
    QCoreApplication::processEvents();
}

void PainelConsultas::selecionaPrimeira()
{
    if (m_lista->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem *primeiro = m_lista->topLevelItem(0);
    // Setting the item that is already current emits no currentItemChanged, so noSelecionado is
    // called directly to activate it anyway.
    if (m_lista->currentItem() == primeiro)
        noSelecionado(primeiro);
    else
        m_lista->setCurrentItem(primeiro);
}

void PainelConsultas::noSelecionado(QTreeWidgetItem *item)
{
    CursorEspera espera;
    Interacao &ui = interacao();
    if (!item->data(0, kId).isValid()) {
        ui.mensagem(QStringLiteral("Esta consulta está vazia. Comunique ao suporte técnico."));
        return;
    }
    const int id = item->data(0, kId).toInt();
    bool ok = false;
    try {
        ok = m_modulo.ativaConsulta(id);
    } catch (const db::Error &) {
    }
    // First retry: reread the query list and activate once more. Database errors in either attempt
    // only count as failure.
    if (!ok) {
        try {
            m_modulo.leConsultas();
            ok = m_modulo.ativaConsulta(id);
        } catch (const db::Error &) {
        }
    }
    // After a second failure, the tree is rebuilt from whatever list could be read; on a read
    // error that is the previous list. No query is activated.
    if (!ok) {
        ui.mensagem(QStringLiteral("Falha ao gravar as definições para esta consulta. Comunique ao suporte técnico."),
                    Interacao::Icone::Erro);
        try {
            m_modulo.leConsultas();
        } catch (const db::Error &) {
        }
        m_arvore = ArvoreConsultas::monta(itensArvore(m_modulo.consultas()));
        preencheNos();
        return;
    }
    // The group and the whole year panel are shown or hidden separately. When hidden, the panel
    // keeps its space.
    const VisibilidadeAnoBase v = visibilidadeAnoBase(*m_modulo.consultaAtiva());
    m_grupoAno->setVisible(v.grupo);
    m_painelAno->setVisible(v.painel);
    emit consultaSelecionada();
}

void PainelConsultas::ExibeInstituicoes()
{
    CursorEspera espera;
    DadosInstituicoes &d = m_modulo.dados();
    // Both hooks are set from outside and may be empty.
    if (antesDeExibir)
        antesDeExibir();
    // A pending year edit is saved first, so the selection uses that year.
    m_modulo.anoBase().gravaSeEditando();
    atualizaAno();
    if (!d.qInstituicoes.ativo() && abrePainelInstituicoes)
        abrePainelInstituicoes();
    QTreeWidgetItem *no = m_lista->currentItem();
    bool achou = false;
    if (no && no->data(0, kId).isValid()) {
        try {
            achou = m_modulo.ativaConsulta(no->data(0, kId).toInt());
        } catch (const db::Error &) {
        }
    }
    if (achou) {
        // The file receives the statement left in qInstituicoes before reopening, in CP-1252 with
        // CRLF line ends. A failed write is silent.
        d.qInstituicoes.fecha();
        // The previous statement, in the home folder (the package steps empty the working folder).
        QFile f(QDir(configuracoes().DatabasePath).filePath(QStringLiteral("Instituicoes.txt")));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(toCp1252(QString(d.qInstituicoes.sql()).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
        f.close();
        try {
            // On failure, the message shows the failing statement. The list then falls back to the
            // first query read and reopens. A second failure is dropped and may leave the list
            // closed.
            d.abreInstituicoes();
        } catch (const std::exception &) {
            interacao().mensagem(QStringLiteral("Não foi possível selecionar as Instituições: ") + QStringLiteral("\n") +
                                     d.qInstituicoes.sql(),
                                 Interacao::Icone::Erro);
            try {
                if (!m_modulo.consultas().empty())
                    m_modulo.ativaConsulta(m_modulo.consultas().front().idOpcao);
                d.qInstituicoes.fecha();
                d.abreInstituicoes();
            } catch (const std::exception &) {
            }
        }
    }
    m_lista->expandAll();
    emit instituicoesExibidas();
}

bool PainelConsultas::renomeia(int idOpcao, const QString &descricao)
{
    bool gravou = false;
    try {
        gravaDescricao(m_modulo.att(), idOpcao, descricao);
        gravou = true;
    } catch (const std::exception &e) {
        qWarning() << "Renomear consulta" << idOpcao << ":" << e.what();
        interacao().mensagem(QStringLiteral("Falha ao gravar a consulta. As alterações foram perdidas."),
                             Interacao::Icone::Erro);
    }
    // The tree is rebuilt whether or not the write succeeded, so it shows the stored description.
    // Then the renamed query is selected again.
    MontaArvoreConsultas();
    selecionaConsulta(idOpcao);
    return gravou;
}

bool PainelConsultas::exclui(int idOpcao)
{
    // Query 1 is refused outright, before any confirmation.
    if (idOpcao == 1) {
        interacao().mensagem(QStringLiteral("A primeira consulta (todas as instituições) não pode ser excluída."),
                             Interacao::Icone::Aviso);
        return false;
    }
    QString descricao;
    // The description is found by scanning the tree. An id missing from the tree shows empty
    // quotes in the confirmation.
    for (const ArvoreConsultas::No &n : m_arvore.nos())
        if (n.idOpcao == idOpcao)
            descricao = n.descricao;
    if (!interacao().confirma(QStringLiteral("Deseja excluir a consulta \"%1\"?").arg(descricao)))
        return false;
    bool excluiu = false;
    try {
        excluiConsulta(m_modulo.att(), idOpcao);
        excluiu = true;
    } catch (const std::exception &e) {
        qWarning() << "Excluir consulta" << idOpcao << ":" << e.what();
        interacao().mensagem(QStringLiteral("Falha ao gravar a consulta. As alterações foram perdidas."),
                             Interacao::Icone::Erro);
    }
    MontaArvoreConsultas();
    return excluiu;
}

void PainelConsultas::selecionaConsulta(int idOpcao)
{
    // Selects the first item whose id matches. When none matches, the current item stays as it is.
    for (QTreeWidgetItemIterator it(m_lista); *it; ++it)
        if ((*it)->data(0, kId).toInt() == idOpcao) {
            m_lista->setCurrentItem(*it);
            return;
        }
}

void PainelConsultas::reposiciona(int idArrastado, int idAlvo, ArvoreConsultas::Ponto ponto)
{
    // solta has already changed m_arvore and answers the new group. An empty answer means the drop
    // changes nothing, and the tree is left untouched.
    const std::optional<int> grupo = m_arvore.solta(idArrastado, idAlvo, ponto);
    if (!grupo)
        return;
    try {
        gravaGrupo(m_modulo.att(), idArrastado, *grupo);
    } catch (const db::Error &) {
        // the failed write is dropped; the next rebuild shows the stored parent
    }
    // The redraw uses m_arvore as solta left it, even when the write failed.
    preencheNos();
    for (QTreeWidgetItemIterator it(m_lista); *it; ++it) {
        if ((*it)->data(0, kId).toInt() == idArrastado) {
            // m_montando makes reselecting the moved query only place the cursor, without
            // activating it.
            m_montando = true;
            m_lista->setCurrentItem(*it);
            m_montando = false;
            break;
        }
    }
}

}  // namespace kovan::gui
