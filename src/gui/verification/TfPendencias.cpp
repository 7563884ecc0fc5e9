// The window "Pendências encontradas" (see TfPendencias.h).
#include "verification/TfPendencias.h"

#include "verification/CompararVersoes.h"
#include "verification/ModeloPendencias.h"
#include "verification/TfEscolheRetificadora.h"
#include "workspace/DadosTabelas.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>

namespace kovan::gui {

// The parent is kept, but Qt::Window makes this a separate top-level window. A gray bar with a
// bold white title and an initially hidden Imprimir button sits above a read-only,
// single-row-selection grid over m_lista.
TfPendencias::TfPendencias(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("fPendencias"));
    setWindowTitle(QStringLiteral("Pendências encontradas"));
    resize(676, 467);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);

    auto *barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("Panel1"));
    barra->setFixedHeight(24);
    barra->setAutoFillBackground(true);
    QPalette pb = barra->palette();
    pb.setColor(QPalette::Window, Qt::gray);
    barra->setPalette(pb);
    auto *lb = new QHBoxLayout(barra);
    lb->setContentsMargins(6, 0, 2, 0);
    m_titulo = new QLabel(QStringLiteral("Erros e avisos"), barra);
    QFont f(QStringLiteral("Tahoma"));
    f.setPixelSize(15);
    f.setBold(true);
    m_titulo->setFont(f);
    QPalette pt = m_titulo->palette();
    pt.setColor(QPalette::WindowText, Qt::white);
    m_titulo->setPalette(pt);
    lb->addWidget(m_titulo);
    lb->addStretch(1);
    Imprimir = new QPushButton(QStringLiteral("Imprimir"), barra);
    Imprimir->setObjectName(QStringLiteral("Imprimir"));
    Imprimir->setFlat(true);
    // Imprimir stays hidden until defineImpressao installs a print callback.
    Imprimir->setVisible(false);
    // aoImprimir is public and can be reset without defineImpressao, so it is checked again at
    // click time.
    connect(Imprimir, &QPushButton::clicked, this, [this] {
        if (aoImprimir)
            aoImprimir(*this);
    });
    lb->addWidget(Imprimir);
    l->addWidget(barra);

    // The model hooks m_lista's callbacks, so rows the check adds appear in the grid as they
    // arrive, and a cleared list resets it.
    m_modelo = new ModeloPendencias(m_lista, this);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("RxDBGrid1"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are four pixels taller than the font's line height.
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 4);
    m_grade->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    const int larguras[] = {172, 230, 190, 48};
    for (int c = 0; c < 4; ++c)
        m_grade->setColumnWidth(c, larguras[c]);
    l->addWidget(m_grade, 1);

    if (const QScreen *s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

TfPendencias::~TfPendencias() = default;

// Passing an empty function hides the button again.
void TfPendencias::defineImpressao(std::function<void(TfPendencias &)> f)
{
    aoImprimir = std::move(f);
    Imprimir->setVisible(bool(aoImprimir));
}

// A nonzero modo sends the run to the version comparison, which ignores idUFEstado.
bool TfPendencias::ExecutarVerificacao(DadosTabelas &dados, const QString &idUFEstado)
{
    if (modo != 0)
        return executaComparacao(dados);
    verificacao::OpcoesVerificacao op;
    op.idUFEstado = idUFEstado;
    // The window is shown before the check starts, so rows can appear while the run fills the
    // list.
    mostraParaExecucao();
    m_resultado = verificacao::verificaPrestacao(dados, dados.selecao(), m_lista, op);
    return concluiExecucao();
}

bool TfPendencias::executaComparacao(DadosTabelas &dados)
{
    using namespace verificacao;
    // A refused run neither shows the window nor touches the list; the caller reads the reason
    // from ultimoResultado().
    if (verificacaoEmAndamento()) {
        m_resultado = {Desfecho::Recusada, QStringLiteral("Uma verificação já está em andamento. Aguarde o seu término.")};
        return false;
    }
    std::vector<VersaoComparavel> versoes;
    try {
        // A failure to read the versions ends the run as Interrompida, with the database message.
        versoes = versoesParaComparar(dados.attachment(), dados.selecao().idPrestacao);
    } catch (const db::Error &e) {
        m_resultado = {Desfecho::Interrompida,
                       QStringLiteral("Não foi possível ler as versões da prestação de contas: %1").arg(e.message())};
        return false;
    }
    // With no older version, the result is Cancelada and carries kSemOutrasVersoes as the message
    // to show.
    if (versoes.empty()) {
        m_resultado = {Desfecho::Cancelada, kSemOutrasVersoes};
        return false;
    }
    // The chooser is created once, without a parent, and is owned by m_escolhe.
    if (!m_escolhe)
        m_escolhe = std::make_unique<TfEscolheRetificadora>();
    const std::optional<int> escolhida = m_escolhe->escolhe(versoes);
    // A cancelled choice leaves an empty message, so the caller has nothing to show; the list and
    // window stay as they were.
    if (!escolhida) {
        m_resultado = {Desfecho::Cancelada, QString()};
        return false;
    }
    mostraParaExecucao();
    m_resultado = comparaVersoes(dados, dados.selecao(), *escolhida, m_lista);
    return concluiExecucao();
}

// processEvents lets the window paint before the run holds the event loop.
void TfPendencias::mostraParaExecucao()
{
    show();
    raise();
    QApplication::processEvents();
}

// Returns true only when the finished list holds an error row.
bool TfPendencias::concluiExecucao()
{
    // A refused run returns false without changing the title.
    if (m_resultado.desfecho == verificacao::Desfecho::Recusada)
        return false;
    setWindowTitle(m_resultado.completa() ? QStringLiteral("Pendências encontradas")
                                          : QStringLiteral("Pendências encontradas (lista incompleta)"));
    // An empty and complete list closes the window and returns false. An empty but incomplete list
    // keeps the window open under the incomplete title.
    if (m_lista.vazia() && m_resultado.completa()) {
        close();
        return false;
    }
    // The first row is selected whenever there are rows.
    if (m_lista.quantidade() > 0)
        m_grade->selectRow(0);
    return m_lista.temErro();
}

}  // namespace kovan::gui
