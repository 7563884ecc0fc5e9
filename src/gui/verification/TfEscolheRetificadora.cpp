// The choice of the version to compare with (see TfEscolheRetificadora.h).
#include "verification/TfEscolheRetificadora.h"

#include "widgets/Servicos.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kovan::gui {

// The window flags give a title bar without the usual window buttons; Esc still rejects through
// QDialog.
TfEscolheRetificadora::TfEscolheRetificadora(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("fEscolheRetificadora"));
    setWindowTitle(QStringLiteral("Comparar com a Prestação:"));
    resize(218, 194);
    auto *l = new QVBoxLayout(this);
    Tab = new QTableWidget(0, 2, this);
    Tab->setObjectName(QStringLiteral("Tab"));
    Tab->setHorizontalHeaderLabels({QStringLiteral("Id Nº"), QStringLiteral("Ano")});
    Tab->verticalHeader()->hide();
    Tab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Tab->setSelectionBehavior(QAbstractItemView::SelectRows);
    Tab->setSelectionMode(QAbstractItemView::SingleSelection);
    // The id column is about 15 average characters wide, and the year column takes the rest.
    Tab->setColumnWidth(0, Tab->fontMetrics().averageCharWidth() * 15);
    Tab->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(Tab, 1);
    auto *botoes = new QHBoxLayout;
    OK = new QPushButton(QStringLiteral("OK"), this);
    OK->setObjectName(QStringLiteral("OK"));
    OK->setDefault(true);
    Cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    Cancelar->setObjectName(QStringLiteral("Cancelar"));
    botoes->addStretch();
    botoes->addWidget(OK);
    botoes->addWidget(Cancelar);
    l->addLayout(botoes);
    connect(OK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Cancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A double-click makes the clicked row current before accepting, so escolhida reads that row.
    connect(Tab, &QTableWidget::cellDoubleClicked, this, &QDialog::accept);
    // Centres the dialog on the primary screen, using the size set above.
    if (const QScreen *s = QApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

// Every call rebuilds the rows, and the first row becomes current, so OK without a click picks the
// first version.
void TfEscolheRetificadora::preenche(const std::vector<verificacao::VersaoComparavel> &versoes)
{
    // clearContents keeps the row count, which is then set to the new number of versions.
    Tab->clearContents();
    Tab->setRowCount(int(versoes.size()));
    for (int r = 0; r < int(versoes.size()); ++r) {
        auto *id = new QTableWidgetItem(QString::number(versoes[size_t(r)].idPrestacao));
        // The id is kept as data on the item, so escolhida reads it without parsing the cell text.
        id->setData(Qt::UserRole, versoes[size_t(r)].idPrestacao);
        id->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *ano = new QTableWidgetItem(QString::number(versoes[size_t(r)].ano));
        ano->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Tab->setItem(r, 0, id);
        Tab->setItem(r, 1, ano);
    }
    if (!versoes.empty())
        Tab->setCurrentCell(0, 0);
}

// Returns 0 when there is no current row or its cell is empty, and callers treat 0 as no choice.
int TfEscolheRetificadora::escolhida() const
{
    const int r = Tab->currentRow();
    if (r < 0 || !Tab->item(r, 0))
        return 0;
    return Tab->item(r, 0)->data(Qt::UserRole).toInt();
}

// The dialog is modal and reused; only an accepted run with a positive id counts as a choice.
std::optional<int> TfEscolheRetificadora::escolhe(const std::vector<verificacao::VersaoComparavel> &versoes)
{
    preenche(versoes);
    const bool ok = gui::executaModal(this) == QDialog::Accepted && escolhida() > 0;
    // The id is read before the rows are dropped below, because dropping them removes the current
    // row.
    const int id = escolhida();
    Tab->setRowCount(0);  // the list is closed after every run
    if (!ok)
        return std::nullopt;
    return id;
}

}  // namespace kovan::gui
