// Grid of a list section (see GradeLista.h).
#include "widgets/GradeLista.h"

#include "output/TfExcel.h"

#include <QAction>
#include <QMenu>

namespace kovan::gui {

namespace {
GradeLista::Exportador &exportador()
{
    // Function-local static: one exporter shared by every list grid, empty until defineExportador
    // sets it.
    static GradeLista::Exportador e;
    return e;
}

QString formatoDe(secoes::Tipo t)
{
    switch (t) {
    case secoes::Tipo::Valor: return QStringLiteral("0.00,");
    case secoes::Tipo::Data: return QStringLiteral("dd/mm/yyyy");
    // Other types get no format, which configuraColunas reads as keeping the field's own format.
    default: return QString();
    }
}
}  // namespace

void GradeLista::defineExportador(Exportador e) { exportador() = std::move(e); }

void GradeLista::configuraColunas(DataSet &ds, const QList<secoes::CampoSecao> &colunas)
{
    QStringList ordem;
    for (const secoes::CampoSecao &c : colunas)
        ordem << c.coluna;
    // An inactive dataset gets only the listed columns as visible fields, with the default
    // visibility of other fields turned off.
    if (!ds.ativo()) {
        ds.setVisivelPadrao(false);
        for (const secoes::CampoSecao &c : colunas) {
            Campo f;
            f.nome = c.coluna;
            f.titulo = c.rotulo;
            f.formato = formatoDe(c.tipo);
            f.visivel = true;
            ds.defineCampo(f);
        }
    } else {
        // An active dataset's fields are shown only when listed; a listed field takes the column's
        // caption, and its format only when formatoDe gives one.
        for (int i = 0; i < ds.quantidadeCampos(); ++i) {
            Campo *f = ds.campo(ds.campo(i).nome);
            const int k = int(ordem.indexOf(f->nome));
            f->visivel = k >= 0;
            if (k >= 0) {
                f->titulo = colunas[k].rotulo;
                if (!formatoDe(colunas[k].tipo).isEmpty())
                    f->formato = formatoDe(colunas[k].tipo);
            }
        }
    }
    // The columns appear in the order of the list.
    ds.setOrdemExibicao(ordem);
}

GradeLista::GradeLista(DataSet *ds, const QList<secoes::CampoSecao> &colunas, bool comExportacao, QWidget *parent)
    : GradeDados(ds, parent), m_ds(ds)
{
    // Saved before configuraColunas changes them, so the destructor can put them back.
    for (int i = 0; i < ds->quantidadeCampos(); ++i) {
        const Campo &f = ds->campo(i);
        m_salvos << Salvo{f.nome, f.titulo, f.formato, f.visivel};
    }
    configuraColunas(*ds, colunas);
    // The grid reads the new columns.
    ds->suspendeExibicao();
    ds->retomaExibicao();
    setObjectName(QStringLiteral("DBGrid1"));
    // A list grid is read-only, whatever GradeDados set.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    if (comExportacao) {
        PopupMenuGrid = new QMenu(this);
        exportarExcel = PopupMenuGrid->addAction(QStringLiteral("Exportar para o Excel"));
        connect(exportarExcel, &QAction::triggered, this, &GradeLista::exporta);
        setContextMenuPolicy(Qt::CustomContextMenu);
        connect(this, &QWidget::customContextMenuRequested, this,
                [this](const QPoint &p) { PopupMenuGrid->popup(viewport()->mapToGlobal(p)); });
    }
}

GradeLista::~GradeLista()
{
    // Back to the settings the dataset had (fields of a re-read dataset may differ: only those found).
    // The open PC's datasets keep their columns' order.
    m_ds->setOrdemExibicao({});
    for (const Salvo &s : m_salvos)
        if (Campo *f = m_ds->campo(s.nome)) {
            f->titulo = s.titulo;
            f->formato = s.formato;
            f->visivel = s.visivel;
        }
}


void GradeLista::exporta()
{
    DataSet *ds = dataSet();
    if (!ds)
        return;
    // An installed exporter takes precedence over ExportaDataSet; the name comes from
    // nomeExportacao, or "Tabela" when it is not set.
    const QString nome = nomeExportacao ? nomeExportacao() : QStringLiteral("Tabela");
    if (exportador())
        exportador()(nome, *ds, this);
    else
        ExportaDataSet(nome, *ds, this);
}

}  // namespace kovan::gui
