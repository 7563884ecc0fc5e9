// Totals bar of a list (see BarraTotais.h).
#include "widgets/BarraTotais.h"

#include "workspace/TotaisLista.h"

#include <QHBoxLayout>
#include <QLabel>

namespace kovan::gui {

// Keeps a copy of the totals so that texto(rotulo) can find a value label by its caption, and
// builds one caption/value label pair per total in the same order.
BarraTotais::BarraTotais(const QList<secoes::TotalSecao> &totais, QWidget *parent) : QFrame(parent), m_totais(totais)
{
    setObjectName(QStringLiteral("pTotal"));
    setFrameShape(QFrame::StyledPanel);
    auto *h = new QHBoxLayout(this);
    h->setContentsMargins(6, 3, 6, 3);
    for (int i = 0; i < totais.size(); ++i) {
        auto *r = new QLabel(totais[i].rotulo, this);
        auto *v = new QLabel(QStringLiteral("0,00"), this);
        // The first value label is named "dbTotal" and the rest "total" plus their index, so the
        // third total's label is "total2".
        v->setObjectName(i == 0 ? QStringLiteral("dbTotal") : QStringLiteral("total%1").arg(i));
        QFont f = v->font();
        f.setBold(true);
        v->setFont(f);
        v->setTextInteractionFlags(Qt::TextSelectableByMouse);
        h->addWidget(r);
        h->addWidget(v);
        h->addSpacing(14);
        m_rotulos << r;
        m_valores << v;
    }
    h->addStretch(1);
}

void BarraTotais::mostra(const QList<double> &valores)
{
    // valores.value(i) yields 0.0 for a missing position, so a list shorter than the bar shows
    // those totals as textoTotal(0); extra values are ignored.
    for (int i = 0; i < m_valores.size(); ++i)
        m_valores[i]->setText(secoes::textoTotal(valores.value(i)));
}

QString BarraTotais::texto(int i) const { return i >= 0 && i < m_valores.size() ? m_valores[i]->text() : QString(); }

QString BarraTotais::texto(const QString &rotulo) const
{
    // The first total whose caption matches wins; an unknown caption gives an empty string.
    for (int i = 0; i < m_totais.size(); ++i)
        if (m_totais[i].rotulo == rotulo)
            return texto(i);
    return QString();
}

}  // namespace kovan::gui
