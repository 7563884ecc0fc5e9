// The totals bar under a list: each total's label followed by its value
// ("0,00" until computed).
#pragma once

#include "workspace/DescricaoSecoes.h"

#include <QFrame>
#include <QList>

class QLabel;

namespace kovan::gui {

class BarraTotais : public QFrame {
    Q_OBJECT
public:
    BarraTotais(const QList<secoes::TotalSecao> &totais, QWidget *parent = nullptr);
    void mostra(const QList<double> &valores);
    int quantidade() const { return int(m_valores.size()); }
    // The text shown for a total (by position or by its label).
    QString texto(int i) const;
    QString texto(const QString &rotulo) const;
    QLabel *rotulo(int i) const { return m_rotulos.value(i); }

private:
    QList<secoes::TotalSecao> m_totais;
    QList<QLabel *> m_rotulos;
    QList<QLabel *> m_valores;
};

}  // namespace kovan::gui
