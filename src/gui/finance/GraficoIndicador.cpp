// Bar chart of the selected indicator (see GraficoIndicador.h). Each bar is a
// set of its own in a stacked series, so that each has its colour and its
// caption under it.
#include "finance/GraficoIndicador.h"

#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QStackedBarSeries>
#include <QValueAxis>

namespace kovan::gui {

GraficoIndicador::GraficoIndicador(QWidget *parent) : QChartView(parent)
{
    setObjectName(QStringLiteral("grafico"));
    setRenderHint(QPainter::Antialiasing);
    // Starts hidden; only mostra makes it visible.
    setMinimumHeight(140);
    setVisible(false);
}

QStringList GraficoIndicador::titulos()
{
    return {QStringLiteral("Instituição"), QStringLiteral("1º decil"),  QStringLiteral("1º quartil"),
            QStringLiteral("Mediana"),     QStringLiteral("3º quartil"), QStringLiteral("9º decil")};
}

void GraficoIndicador::mostra(const ValoresGrafico &v)
{
    // Only these three values are tested. Non-zero quartiles or ninth decile with these three at
    // zero still hide the chart.
    if (v.valor == 0 && v.mediana == 0 && v.decil1 == 0) {
        setVisible(false);
        return;
    }
    const double valores[] = {v.valor, v.decil1, v.quartil1, v.mediana, v.quartil3, v.decil9};
    const QColor verde(Qt::darkGreen), cores[] = {QColor(Qt::blue), verde, verde, QColor(Qt::red), verde, verde};
    const QStringList nomes = titulos();
    auto *serie = new QStackedBarSeries;
    double menor = 0, maior = 0;
    // Set i holds its value only at category i and zeros elsewhere, so stacking leaves one
    // coloured bar per category. Example: i = 3 gives {0, 0, 0, mediana, 0, 0}, drawn in red.
    for (int i = 0; i < 6; ++i) {
        auto *conjunto = new QBarSet(nomes[i]);
        for (int j = 0; j < 6; ++j)
            *conjunto << (j == i ? valores[i] : 0.0);
        conjunto->setColor(cores[i]);
        conjunto->setBorderColor(cores[i]);
        serie->append(conjunto);
        // menor and maior start at 0, so the axis always includes zero. Example: values 5 to 12
        // give the range 0 to 12; values -3 to -1 give -3 to 0.
        menor = std::min(menor, valores[i]);
        maior = std::max(maior, valores[i]);
    }
    serie->setBarWidth(0.6);
    auto *grafico = new QChart;
    grafico->addSeries(serie);
    auto *eixoX = new QBarCategoryAxis;
    eixoX->append(nomes);
    grafico->addAxis(eixoX, Qt::AlignBottom);
    serie->attachAxis(eixoX);
    auto *eixoY = new QValueAxis;
    // A range of zero width is widened by one unit, then applyNiceNumbers rounds the ends.
    eixoY->setRange(menor, maior == menor ? menor + 1 : maior);
    eixoY->applyNiceNumbers();
    grafico->addAxis(eixoY, Qt::AlignLeft);
    serie->attachAxis(eixoY);
    grafico->legend()->setVisible(false);
    grafico->setMargins(QMargins(2, 2, 2, 2));
    // setChart releases the view's ownership of the previous chart, so that chart is deleted here
    // instead of being kept.
    QChart *antigo = chart();
    setChart(grafico);
    if (antigo && antigo != grafico)
        delete antigo;
    setVisible(true);
}

QList<double> GraficoIndicador::valores() const
{
    QList<double> l;
    const QChart *c = chart();
    if (!c || c->series().isEmpty())
        return l;
    // Reads back the diagonal: set i's value at category i gives the six values in mostra's order.
    // The result is empty when no chart has been shown.
    const auto *serie = qobject_cast<const QStackedBarSeries *>(c->series().first());
    if (!serie)
        return l;
    const QList<QBarSet *> conjuntos = serie->barSets();
    for (int i = 0; i < conjuntos.size(); ++i)
        l << conjuntos[i]->at(i);
    return l;
}

}  // namespace kovan::gui
