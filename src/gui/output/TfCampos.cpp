// The paste column chooser (see TfCampos.h).
#include "output/TfCampos.h"

#include "app/Interacao.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace kovan::gui {

namespace {

// These codes are only the labels shown in the "Tipo" column; any type not listed shows as
// ftUnknown.
QString codigoTipo(TipoCampo t)
{
    switch (t) {
    case TipoCampo::Texto: return QStringLiteral("ftString");
    case TipoCampo::Inteiro: return QStringLiteral("ftInteger");
    case TipoCampo::Real: return QStringLiteral("ftFloat");
    case TipoCampo::Data: return QStringLiteral("ftDateTime");
    case TipoCampo::Memo: return QStringLiteral("ftMemo");
    case TipoCampo::Binario: return QStringLiteral("ftBlob");
    default: return QStringLiteral("ftUnknown");
    }
}

}  // namespace

TfCampos::TfCampos(std::vector<ColunaColar> campos, QWidget *parent) : QDialog(parent), m_campos(std::move(campos))
{
    setWindowTitle(QStringLiteral("Colunas para importação"));
    auto *l = new QVBoxLayout(this);
    // Five columns: Ord (editable), three read-only descriptive columns, and a Sel check box.
    m_grade = new QTableWidget(int(m_campos.size()), 5, this);
    m_grade->setHorizontalHeaderLabels(
        {QStringLiteral("Ord"), QStringLiteral("Nome"), QStringLiteral("Tipo"), QStringLiteral("Tam."), QStringLiteral("Sel")});
    m_grade->verticalHeader()->hide();
    for (int i = 0; i < int(m_campos.size()); ++i) {
        const ColunaColar &c = m_campos[size_t(i)];
        auto *ord = new QTableWidgetItem;
        // The row index is stored as an int, so Ord starts out as the field's original order and
        // is edited as a number.
        ord->setData(Qt::EditRole, i);
        m_grade->setItem(i, 0, ord);
        for (int col = 1; col <= 3; ++col) {
            auto *item = new QTableWidgetItem(col == 1 ? c.nome : col == 2 ? codigoTipo(c.tipo) : QString::number(c.tamanho));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            m_grade->setItem(i, col, item);
        }
        auto *sel = new QTableWidgetItem;
        // Sel can be ticked but not edited as text.
        sel->setFlags((sel->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        sel->setCheckState(Qt::Unchecked);
        m_grade->setItem(i, 4, sel);
    }
    m_grade->resizeColumnsToContents();
    l->addWidget(m_grade);
    auto *botoes = new QDialogButtonBox(this);
    botoes->addButton(QStringLiteral("Ok"), QDialogButtonBox::AcceptRole);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    // Accepting goes through ok(), which may refuse and leave the dialog open.
    connect(botoes, &QDialogButtonBox::accepted, this, [this]() { ok(); });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    l->addWidget(botoes);
}

std::vector<ColunaColar> TfCampos::escolhidas() const
{
    std::vector<std::pair<int, int>> ordem;  // Ord, row
    for (int i = 0; i < m_grade->rowCount(); ++i)
        if (m_grade->item(i, 4)->checkState() == Qt::Checked)
            ordem.emplace_back(m_grade->item(i, 0)->data(Qt::EditRole).toInt(), i);
    // The sort is stable, so equal Ord values keep row order. For example, rows 0, 1 and 2 with
    // Ord 5, 1 and 1 give rows 1, 2 and 0.
    std::stable_sort(ordem.begin(), ordem.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<ColunaColar> r;
    for (const auto &[ord, linha] : ordem)
        r.push_back(m_campos[size_t(linha)]);
    return r;
}

bool TfCampos::ok()
{
    // With nothing ticked, the dialog stays open after the warning.
    if (escolhidas().empty()) {
        interacao().mensagem(QStringLiteral("Selecione ao menos uma coluna (Sel) para a colagem."),
                             Interacao::Icone::Aviso);
        return false;
    }
    accept();
    return true;
}

}  // namespace kovan::gui
