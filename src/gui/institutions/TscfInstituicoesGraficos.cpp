// The institutions panel's page "Gráficos Financeiros": the table tGrafico
// (one row per year of the institution's PCs, account values in thousands and
// the ratios computed from them) and its seven charts.
#include "institutions/TscfInstituicoes.h"

#include "data/ModuloDados.h"
#include "data/instituicoes/TextosSituacao.h"
#include "widgets/NavegadorRegistros.h"
#include "widgets/VinculoCampos.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineSeries>
#include <QScrollArea>
#include <QSpinBox>
#include <QValueAxis>
#include <QVBoxLayout>
#include <set>

namespace kovan::gui {

// Looks in the stored fields first and then in the calculated ones. A field in neither map gives
// 0, so a bar chart draws a missing ratio as a zero-height bar.
double LinhaGrafico::valor(const QString &campo) const
{
    if (const auto it = valores.find(campo); it != valores.end())
        return it->second;
    if (const auto it = calculados.find(campo); it != calculados.end())
        return it->second;
    return 0;
}

// True when the field is in either map. Line series use this to skip years whose ratio was never
// calculated, for example a margin in a year without revenue.
bool LinhaGrafico::tem(const QString &campo) const { return valores.count(campo) || calculados.count(campo); }

const std::vector<std::pair<QString, QString>> &contasGrafico()
{
    // Built once on first call. Each pair is a field name of LinhaGrafico::valores and the account
    // code it is read from. montaTabelaGrafico matches these codes exactly against the trimmed
    // IDCONTA of ContasDemonstrativos.
    static const std::vector<std::pair<QString, QString>> c = {
        {QStringLiteral("Ativo"), QStringLiteral("01.")},
        {QStringLiteral("PatrimonioLiquido"), QStringLiteral("02.04.")},
        {QStringLiteral("Receitas"), QStringLiteral("03.")},
        {QStringLiteral("Despesas"), QStringLiteral("04.")},
        {QStringLiteral("SuperavDeficit"), QStringLiteral("05.04.99")},
        {QStringLiteral("ReceitaPublica"), QStringLiteral("03.01.01.062")},
        {QStringLiteral("FolhaPagamento"), QStringLiteral("04.01.")},
        {QStringLiteral("DespesaFinanceira"), QStringLiteral("04.06.")},
        {QStringLiteral("ResultOperacional"), QStringLiteral("05.03.99")},
        {QStringLiteral("ReceitaFinan"), QStringLiteral("05.03.05.01")},
        {QStringLiteral("AtivoCirc"), QStringLiteral("01.01.")},
        {QStringLiteral("PassivCirc"), QStringLiteral("02.01.")},
        {QStringLiteral("Investimento"), QStringLiteral("01.03.")},
        {QStringLiteral("Imobilizado"), QStringLiteral("01.04.")},
        {QStringLiteral("AtivIntang"), QStringLiteral("01.06.")},
        {QStringLiteral("RealLongoPrazo"), QStringLiteral("01.03.01.01")},
        {QStringLiteral("PassivoNcirc"), QStringLiteral("02.02.")},
    };
    return c;
}

// Works only on values already in l.valores. The calculated map is cleared first, so a row
// recalculated with new values keeps no ratio from before. Each ratio is stored only when its
// denominator passes the test, so a skipped ratio is absent rather than zero.
void calculaGrafico(LinhaGrafico &l)
{
    auto v = [&](const char *c) { return l.valor(QString::fromLatin1(c)); };
    auto &k = l.calculados;
    k.clear();
    // Always stored, even with no revenue. Example: ResultOperacional 30 and ReceitaFinan 10 give
    // 20; with Receitas 200, MargemOperacional is 20 / 200 * 100 = 10 (%).
    k[QStringLiteral("ResultadoOperacional")] = v("ResultOperacional") - v("ReceitaFinan");
    if (v("Receitas") != 0) {
        k[QStringLiteral("MargemOperacional")] = k[QStringLiteral("ResultadoOperacional")] / v("Receitas") * 100;
        k[QStringLiteral("MargemLiquida")] = v("SuperavDeficit") / v("Receitas") * 100;
    }
    if (v("PassivCirc") != 0)
        k[QStringLiteral("LiquidezCorrente")] = v("AtivoCirc") / v("PassivCirc");
    // The total liabilities, current plus non-current. The test below is > 0 rather than != 0, so
    // a negative total also leaves both ratios out.
    const double passivo = v("PassivCirc") + v("PassivoNcirc");
    if (passivo > 0) {
        // Example: AtivoCirc 50, RealLongoPrazo 10, PassivCirc 20 and PassivoNcirc 40 give
        // LiquidezGeral 60 / 60 = 1 and EndivCurtoPrazo 20 / 60 * 100 ≈ 33.3.
        k[QStringLiteral("LiquidezGeral")] = (v("AtivoCirc") + v("RealLongoPrazo")) / passivo;
        k[QStringLiteral("EndivCurtoPrazo")] = v("PassivCirc") / passivo * 100;
    }
    // Investments, fixed and intangible assets together. The two ratios below divide this by total
    // assets and by equity.
    const double imobilizado = v("Investimento") + v("Imobilizado") + v("AtivIntang");
    if (v("Ativo") != 0) {
        k[QStringLiteral("EndivGeral")] = passivo / v("Ativo") * 100;
        k[QStringLiteral("ImobAtivo")] = imobilizado / v("Ativo") * 100;
    }
    if (v("PatrimonioLiquido") != 0)
        k[QStringLiteral("ImobPatrLiq")] = imobilizado / v("PatrimonioLiquido") * 100;
}

// Walks the PC rows in the dataset's own order, one query per row. It stops as soon as anos
// distinct years have been collected. A later row with a year already seen replaces that year's
// row, and the year still counts once. With anos 0 the loop never runs; a negative value never
// matches the count, so every row is used.
std::vector<LinhaGrafico> montaTabelaGrafico(db::Attachment &att, const DataSet &prestacoes, int anos)
{
    std::map<int, LinhaGrafico> porAno;
    std::set<int> anosColetados;
    // The loop ends either when the rows run out or when exactly anos distinct years are in the
    // set.
    for (int l = 0; l < prestacoes.quantidade() && int(anosColetados.size()) != anos; ++l) {
        const int ano = inteiro(prestacoes.valor(l, QStringLiteral("ANO")));
        const QVariant id = prestacoes.valor(l, QStringLiteral("IDPRESTACAO"));
        LinhaGrafico linha;
        linha.ano = ano;
        std::map<QString, double> contas;
        // A failed query is swallowed. The year still gets a row, with every stored field 0.
        try {
            for (const db::Row &r : att.query(QStringLiteral("SELECT IDCONTA, VALOR FROM ContasDemonstrativos WHERE IDPRESTACAO = :ID"),
                                              {{QStringLiteral("ID"), id}}))
                contas[r.value(QStringLiteral("IDCONTA")).toString().trimmed()] = r.value(QStringLiteral("VALOR")).toDouble();
        } catch (const db::Error &) {
        }
        for (const auto &[campo, conta] : contasGrafico()) {
            const auto it = contas.find(conta);
            // Every field of contasGrafico is always stored. An account the PC lacks gives 0.0; a
            // present one is divided by 1000. Example: 1234500 becomes 1234.5 (R$ mil).
            linha.valores[campo] = it == contas.end() ? 0.0 : it->second / 1000.0;
        }
        // Which accounts the PC has matters for the margins: "03." missing leaves them empty.
        if (!contas.count(QStringLiteral("03.")))
            linha.valores[QStringLiteral("Receitas")] = 0;
        calculaGrafico(linha);
        // Assigning by year is how a duplicate year overwrites the earlier row.
        anosColetados.insert(ano);
        porAno[ano] = linha;
    }
    // std::map iterates keys in ascending order, so the rows come out in ascending year whatever
    // order the walk used.
    std::vector<LinhaGrafico> r;
    for (auto &[ano, linha] : porAno)
        r.push_back(linha);
    return r;
}

namespace {

// One plotted field of a chart: the legend caption, the LinhaGrafico field name, and whether it is
// drawn as a line (true) or as a bar set (false).
struct Serie {
    const char *titulo, *campo;
    bool linha;
};
struct DefGrafico {
    const char *titulo;
    std::vector<Serie> series;
};
// Seven charts, in order. montaGraficos pairs definition g with graficos[g], which
// criaPaginaGraficos creates in this same order. Reordering the list changes which view gets which
// data.
const std::vector<DefGrafico> &definicoesGraficos()
{
    static const std::vector<DefGrafico> d = {
        {"Ativo total (R$ mil)", {{"Ativo", "Ativo", false}}},
        {"Receitas x Custos e Despesas (R$ mil)", {{"Receitas", "Receitas", false}, {"Despesas", "Despesas", false}}},
        {"Resultado Operacional x margem líquida (R$ mil)",
         {{"Res. Operacional", "ResultadoOperacional", false}, {"Superávit/Déficit", "SuperavDeficit", false}}},
        {"Margem operacional e margem líquida/Receita (%)",
         {{"M. Operacional", "MargemOperacional", true}, {"Margem Líquida", "MargemLiquida", true}}},
        {"Índices de Liquidez Corrente e Geral (R$)",
         {{"Liquidez Corrente", "LiquidezCorrente", false}, {"Liquidez Geral", "LiquidezGeral", false}}},
        {"Grau de endividamento: de Curto Prazo e Geral (%)",
         {{"Endiv. Curto Prazo", "EndivCurtoPrazo", true}, {"Endiv. Geral", "EndivGeral", true}}},
        {"Grau de imobilização: do Ativo e do Patrim. líquido (%)",
         {{"do Ativo", "ImobAtivo", true}, {"do Patrimônio líquido", "ImobPatrLiq", true}}},
    };
    return d;
}

}  // namespace

// Builds the graphs page. The header holds the year count, a navigator over the institution list
// and the institution's name. Below it comes one empty QChartView per definition in a two-column
// grid. montaGraficos later fills those views with fresh charts.
QWidget *TscfInstituicoes::criaPaginaGraficos()
{
    auto *pagina = new QWidget;
    pagina->setObjectName(QStringLiteral("graficosFinanceiros"));
    auto *l = new QVBoxLayout(pagina);
    auto *cab = new QHBoxLayout;
    cab->addWidget(new QLabel(QStringLiteral("Número de anos"), pagina));
    edAno = new QSpinBox(pagina);
    edAno->setObjectName(QStringLiteral("edAno"));
    // This value is the anos passed to montaTabelaGrafico. The range keeps it between 3 and 20
    // years, with 6 as the start value.
    edAno->setRange(3, 20);
    edAno->setValue(6);
    cab->addWidget(edAno);
    auto *nav = new NavegadorRegistros(&m_dados.qInstituicoes, NavegadorRegistros::Movimento, pagina);
    cab->addWidget(nav);
    auto *vi = new VinculoCampos(&m_dados.qInstituicoes, this);
    vi->setHabilitaComLinha(false);
    auto *nome = new QLabel(pagina);
    vi->rotulo(nome, QStringLiteral("NOME"));
    cab->addWidget(nome, 1);
    l->addLayout(cab);
    // Any change in the year count rebuilds the table and all seven charts.
    connect(edAno, &QSpinBox::valueChanged, this, [this] { montaGraficos(); });

    auto *rolagem = new QScrollArea(pagina);
    rolagem->setWidgetResizable(true);
    auto *area = new QWidget;
    auto *grade = new QGridLayout(area);
    int i = 0;
    for (const DefGrafico &d : definicoesGraficos()) {
        auto *chart = new QChart;
        chart->setTitle(QString::fromUtf8(d.titulo));
        chart->legend()->setAlignment(Qt::AlignBottom);
        auto *view = new QChartView(chart, area);
        view->setMinimumSize(360, 240);
        view->setRenderHint(QPainter::Antialiasing);
        graficos.push_back(view);
        // Two charts per grid row: i / 2 is the row and i % 2 the column. The seventh chart (i =
        // 6) sits alone at row 3, column 0.
        grade->addWidget(view, i / 2, i % 2);
        ++i;
    }
    rolagem->setWidget(area);
    l->addWidget(rolagem, 1);
    return pagina;
}

// Rebuilds tGrafico for the current institution, then replaces every chart. With no open list, no
// current row, or any exception, the table stays empty and the charts get axes with no years.
// Called before criaPaginaGraficos, it has no views to fill.
void TscfInstituicoes::montaGraficos()
{
    tGrafico.clear();
    DataSet &q = m_dados.qInstituicoes;
    if (q.ativo() && q.linha() >= 0) {
        try {
            // The PC list is opened (or refreshed) before it is read, so the table uses the
            // current institution's PCs.
            m_dados.abrePrestacoes();
            tGrafico = montaTabelaGrafico(m_modulo.att(), m_dados.qPrestacoes, edAno->value());
        } catch (const std::exception &) {
        }
    }
    QStringList anos;
    for (const LinhaGrafico &l : tGrafico)
        anos << QString::number(l.ano);
    const auto &defs = definicoesGraficos();
    // Bounded by both sizes, so a missing view is skipped rather than indexed.
    for (size_t g = 0; g < defs.size() && g < graficos.size(); ++g) {
        // A fresh chart each time: axes and series of the previous institution go with the old one.
        QChart *antigo = graficos[g]->chart();
        auto *chart = new QChart;
        chart->setTitle(antigo->title());
        chart->legend()->setAlignment(Qt::AlignBottom);
        graficos[g]->setChart(chart);
        // Deleted only after the view has taken the new chart, so the view never points at a freed
        // chart.
        delete antigo;
        auto *eixoX = new QBarCategoryAxis;
        eixoX->append(anos);
        auto *eixoY = new QValueAxis;
        chart->addAxis(eixoX, Qt::AlignBottom);
        chart->addAxis(eixoY, Qt::AlignLeft);
        QBarSeries *barras = nullptr;
        // Both limits start at 0, so the Y axis always includes zero even when every value is
        // positive or every value is negative.
        double minimo = 0, maximo = 0;
        for (const Serie &s : defs[g].series) {
            const QString campo = QString::fromLatin1(s.campo);
            if (s.linha) {
                auto *serie = new QLineSeries;
                serie->setName(QString::fromUtf8(s.titulo));
                serie->setPointsVisible(true);  // a single year is a point, not a line
                // The x value is the row index k. Line points therefore land on the same positions
                // 0..n-1 as the year categories of the bar axis.
                for (int k = 0; k < int(tGrafico.size()); ++k) {
                    if (!tGrafico[size_t(k)].tem(campo))
                        continue;  // an empty field is not plotted
                    const double y = tGrafico[size_t(k)].valor(campo);
                    serie->append(k + 0.0, y);
                    minimo = std::min(minimo, y);
                    maximo = std::max(maximo, y);
                }
                chart->addSeries(serie);
                serie->attachAxis(eixoY);
                auto *eixoLinha = new QValueAxis;
                // A hidden axis from -0.5 to n - 0.5 lines the points up with the centres of the
                // bar categories. Example: with 6 years it spans -0.5..5.5, and k = 2 falls on the
                // third year. With no rows, max(0.5, -0.5) keeps a valid range.
                eixoLinha->setRange(-0.5, std::max(0.5, tGrafico.size() - 0.5));
                eixoLinha->setVisible(false);
                chart->addAxis(eixoLinha, Qt::AlignTop);
                serie->attachAxis(eixoLinha);
            } else {
                // All bar fields of one chart share a single QBarSeries, so their sets are drawn
                // side by side within each year.
                if (!barras) {
                    barras = new QBarSeries;
                    chart->addSeries(barras);
                }
                auto *conjunto = new QBarSet(QString::fromUtf8(s.titulo));
                for (const LinhaGrafico &l : tGrafico) {
                    // valor yields 0 for an absent ratio, so bar charts such as the liquidity
                    // chart show zero where a line chart would leave a gap.
                    const double y = l.valor(campo);
                    *conjunto << y;
                    minimo = std::min(minimo, y);
                    maximo = std::max(maximo, y);
                }
                barras->append(conjunto);
            }
        }
        if (barras) {
            // Attached only after all sets are appended. A chart with line series only never
            // creates a bar series.
            barras->attachAxis(eixoX);
            barras->attachAxis(eixoY);
        }
        // When every value is equal (for example all zero, or no rows), the range becomes
        // min..min+1 so the axis is never empty. applyNiceNumbers then rounds the ends to tidy
        // steps.
        eixoY->setRange(minimo, maximo > minimo ? maximo : minimo + 1);
        eixoY->applyNiceNumbers();
    }
}

}  // namespace kovan::gui
