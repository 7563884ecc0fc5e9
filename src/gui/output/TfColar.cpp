// The paste window (see TfColar.h).
#include "output/TfColar.h"

#include "app/Interacao.h"
#include "data/dataset/FormatoCampo.h"
#include "output/ColagemLinhas.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <set>

namespace kovan::gui {

namespace {

// Blank or whitespace-only cells become a null value for every type.
QVariant converte(const QString &peca, const ColunaColar &c)
{
    const QString t = peca.trimmed();
    if (t.isEmpty())
        return QVariant();
    switch (c.tipo) {
    case TipoCampo::Inteiro:
    case TipoCampo::Real:
        return numeroDigitado(t, c.tipo);
    case TipoCampo::Data:
        // Date formats are tried in this order and the first valid one wins, giving midnight of
        // that day. Text that matches none becomes null.
        for (const char *f : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd", "dd/MM/yy"}) {
            const QDate d = QDate::fromString(t, QString::fromLatin1(f));
            if (d.isValid())
                return QDateTime(d, QTime(0, 0));
        }
        return QVariant();
    default:
        // Text longer than a positive tamanho is cut. For example, tamanho 3 turns "abcdef" into
        // "abc".
        return c.tamanho > 0 ? t.left(c.tamanho) : t;
    }
}

}  // namespace

TfColar::TfColar(std::vector<ColunaColar> colunas, QWidget *parent) : QDialog(parent), m_colunas(std::move(colunas))
{
    setObjectName(QStringLiteral("fColar"));
    setWindowTitle(QStringLiteral("Colar da área de transferência"));
    auto *l = new QVBoxLayout(this);
    auto *quadro = new QGroupBox(QStringLiteral(" Selecione os registros para colar "), this);
    auto *lq = new QVBoxLayout(quadro);
    m_grade = new QTableWidget(quadro);
    m_grade->setToolTip(QStringLiteral("Clique pressionado a tecla <ctrl> ou <shift> para selecionar mais de um  registro."));
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setColumnCount(int(m_colunas.size()));
    QStringList titulos;
    for (const ColunaColar &c : m_colunas)
        titulos << (c.titulo.isEmpty() ? c.nome : c.titulo);
    m_grade->setHorizontalHeaderLabels(titulos);
    for (int i = 0; i < int(m_colunas.size()); ++i)
        if (m_colunas[size_t(i)].largura > 0)
            m_grade->setColumnWidth(i, m_colunas[size_t(i)].largura * fontMetrics().averageCharWidth() + 12);
    lq->addWidget(m_grade);
    l->addWidget(quadro, 1);
    auto *lb = new QHBoxLayout;
    m_colarTodos = new QPushButton(QStringLiteral("Colar todos"), this);
    m_colarTodos->setObjectName(QStringLiteral("btColarTodos"));
    m_cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    lb->addStretch();
    lb->addWidget(m_colarTodos);
    lb->addWidget(m_cancelar);
    l->addLayout(lb);
    // colarTodos' result is ignored here: a refusal simply leaves the window open.
    connect(m_colarTodos, &QPushButton::clicked, this, [this] { colarTodos(); });
    connect(m_cancelar, &QPushButton::clicked, this, &QDialog::reject);
    resize(900, 420);
}

void TfColar::leAreaTransferencia() { defineTexto(QApplication::clipboard()->text()); }

void TfColar::defineTexto(const QString &original)
{
    // Cells a spreadsheet quoted (holding tabs or line breaks) are read whole;
    // blank lines are skipped.
    m_linhas.clear();
    m_textos.clear();
    // Cells map to the chosen columns by position. Extra cells are dropped, and columns past the
    // line's last cell get null.
    for (const LinhaColada &l : divideTextoColado(original)) {
        QVariantMap linha;
        for (int c = 0; c < int(m_colunas.size()); ++c)
            linha.insert(m_colunas[size_t(c)].nome,
                         c < l.celulas.size() ? converte(l.celulas[c], m_colunas[size_t(c)]) : QVariant());
        m_linhas.push_back(linha);
        // m_textos holds the raw line at the same index as its converted row, so the two stay
        // parallel.
        m_textos.push_back(l);
    }
    m_grade->setRowCount(int(m_linhas.size()));
    for (int r = 0; r < int(m_linhas.size()); ++r) {
        for (int c = 0; c < int(m_colunas.size()); ++c) {
            const ColunaColar &col = m_colunas[size_t(c)];
            Campo campo;
            campo.formato = col.formato;
            // Each value is shown through its column's display format rather than as the raw text.
            m_grade->setItem(r, c, new QTableWidgetItem(textoExibicao(m_linhas[size_t(r)].value(col.nome), campo)));
        }
    }
}

bool TfColar::colarTodos()
{
    // A set keeps the selected rows unique and in ascending order, so the chosen records follow
    // the grid order.
    std::set<int> selecionadas;
    for (const QModelIndex &i : m_grade->selectionModel()->selectedRows())
        selecionadas.insert(i.row());
    m_escolhidas.clear();
    m_textosEscolhidos.clear();
    // With no selection, every row is pasted after confirmation. Declining leaves the window open
    // with the previous choice cleared.
    if (selecionadas.empty()) {
        if (!interacao().confirma(QStringLiteral("Confirma a inclusão de todos estes registros? ")))
            return false;
        m_escolhidas = m_linhas;
        m_textosEscolhidos = m_textos;
    } else {
        if (!interacao().confirma(QStringLiteral("Confirma a inclusão dos registros selecionados? ")))
            return false;
        // Raw texts are picked by the same row indices, keeping them aligned with m_escolhidas.
        for (int r : selecionadas) {
            m_escolhidas.push_back(m_linhas[size_t(r)]);
            m_textosEscolhidos.push_back(m_textos[size_t(r)]);
        }
    }
    accept();
    return true;
}

}  // namespace kovan::gui
