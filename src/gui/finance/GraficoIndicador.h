// The bar chart of one indicator beside its area: the institution's value and
// the area's first decile, first quartile, median, third quartile and ninth
// decile, six bars without marks, legend or title.
#pragma once

#include <QChartView>

namespace kovan::gui {

struct ValoresGrafico {
    double valor = 0, decil1 = 0, quartil1 = 0, mediana = 0, quartil3 = 0, decil9 = 0;
};

class GraficoIndicador : public QChartView {
    Q_OBJECT
public:
    explicit GraficoIndicador(QWidget *parent = nullptr);
    // Shows the values; the chart is visible only when the value, the median or
    // the first decile is not 0.
    void mostra(const ValoresGrafico &v);
    // The six bars' captions, in order, and their values as shown.
    static QStringList titulos();
    QList<double> valores() const;
};

}  // namespace kovan::gui
