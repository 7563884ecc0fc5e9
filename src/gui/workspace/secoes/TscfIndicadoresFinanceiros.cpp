// Section A.1 (see TscfIndicadoresFinanceiros.h).
#include "workspace/secoes/TscfIndicadoresFinanceiros.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "finance/ExportaDescricoes.h"
#include "finance/GraficoIndicador.h"
#include "finance/RelatorioIndicadores.h"
#include "finance/TfMedia.h"
#include "output/KitRelatorio.h"
#include "widgets/GradeDados.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/TfCalcula.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace kovan::ws {

namespace {

// The hide option lives for the run.
bool g_somenteMarcados = false;

// Cells of these fields get the zero and negative text colours in aparenciaIndicador.
const char *const kCamposNumericos[] = {"VALOR",   "VALORAREA", "INFORMACOESAREA", "MEDIANA",
                                        "QUARTIL1", "QUARTIL3", "DECIL1",          "DECIL9"};

// The match is exact and case-sensitive against the field name.
bool ehNumerico(const QString &campo)
{
    for (const char *c : kCamposNumericos)
        if (campo == QLatin1String(c))
            return true;
    return false;
}

}  // namespace

// The trimmed code's length sets the row's look: 2 characters give the dark blue background with
// white bold text, 3 give the grey background in bold, and other lengths keep the defaults. In a
// numeric column, a zero is drawn in the background colour so it vanishes. For example, code "01"
// with value 0 gives text the colour of its own background, while code "0101" with value 0 gets
// white text.
AparenciaIndicador aparenciaIndicador(const QString &codigo, const QVariant &valor, bool colunaNumerica)
{
    AparenciaIndicador a;
    const int n = int(codigo.trimmed().size());
    if (n == 2) {
        a.fundo = QColor(0, 0, 128);
        a.texto = QColor(Qt::white);
        a.negrito = true;
    } else if (n == 3) {
        a.fundo = QColor(218, 218, 218);
        a.negrito = true;
    }
    // Null or invalid values keep the text colour chosen from the code.
    if (colunaNumerica && !valor.isNull() && valor.isValid()) {
        const double v = valor.toDouble();
        if (v == 0)
            a.texto = a.fundo.isValid() ? a.fundo : QColor(Qt::white);
        else if (v < 0)
            a.texto = QColor(Qt::red);
    }
    return a;
}

TscfIndicadoresFinanceiros::TscfIndicadoresFinanceiros(QWidget *parent) : TCustomKovanChildForm(parent)
{
    lbCaption->setText(QStringLiteral("Estatísticas e cálculos"));
    lbHelpJumpId->setText(QStringLiteral("IndicadoresFinanceiros"));

    // Title bar: the print button and the hide option.
    btImprimir = new QToolButton(Panel1);
    btImprimir->setObjectName(QStringLiteral("btImprimir"));
    btImprimir->setText(QStringLiteral("Imprimir"));
    btImprimir->setToolTip(QStringLiteral("Gravar as informações desta tela"));
    cbMarcados = new QCheckBox(QStringLiteral("Somente os marcados"), Panel1);
    cbMarcados->setObjectName(QStringLiteral("cbMarcados"));
    cbMarcados->setStyleSheet(QStringLiteral("color: white;"));
    // The box starts from the run-wide choice, so reopening the section keeps it.
    cbMarcados->setChecked(g_somenteMarcados);
    // The box and the button are placed only when the title panel uses a horizontal layout;
    // positions 1 and 2 put them after the first item.
    if (auto *h = qobject_cast<QHBoxLayout *>(Panel1->layout())) {
        h->insertWidget(1, cbMarcados);
        h->insertWidget(2, btImprimir);
    }

    // The area label and the menu "Cálculos".
    auto *barra = new QHBoxLayout;
    lbArea = new QLabel(this);
    lbArea->setObjectName(QStringLiteral("lbArea"));
    btCalculos = new QToolButton(this);
    btCalculos->setObjectName(QStringLiteral("btCalculos"));
    btCalculos->setText(QStringLiteral("Cálculos"));
    btCalculos->setPopupMode(QToolButton::InstantPopup);
    menuCalculos = new QMenu(btCalculos);
    acCalculadora = menuCalculos->addAction(QStringLiteral("Calculadora"));
    acIndicadores = menuCalculos->addAction(QStringLiteral("Indicadores Financeiros"));
    acIndicadoresArea = menuCalculos->addAction(QStringLiteral("Indicadores para toda a área e a média"));
    acEstatisticas = menuCalculos->addAction(QStringLiteral("Mediana, 1º e 9º decis, 1º e 3º quartis da área"));
    acInstituicoes = menuCalculos->addAction(QStringLiteral("Exibir as Instituições que apresentam este  indicador"));
    btCalculos->setMenu(menuCalculos);
    barra->addWidget(lbArea, 1);
    barra->addWidget(btCalculos);
    corpo()->addLayout(barra);

    grafico = new gui::GraficoIndicador(this);
    corpo()->addWidget(grafico);

    rxDBGrid1 = new gui::GradeDados(lista(), this);
    rxDBGrid1->setObjectName(QStringLiteral("rxDBGrid1"));
    // Each cell is styled from its row's IDCONTA. The cell's value is read only for the numeric
    // fields, so other columns get only the row colours.
    rxDBGrid1->modelo()->setEstiloCelula([](const DataSet &ds, int linha, const Campo &campo) {
        const bool numerico = ehNumerico(campo.nome);
        const AparenciaIndicador a = aparenciaIndicador(ds.valor(linha, QStringLiteral("IDCONTA")).toString(),
                                                        numerico ? ds.valor(linha, campo.nome) : QVariant(), numerico);
        gui::ModeloDataSet::EstiloCelula e;
        e.fundo = a.fundo;
        e.texto = a.texto;
        e.negrito = a.negrito;
        return e;
    });
    // A right click opens popupGrade at the cursor, mapped from viewport coordinates.
    rxDBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    popupGrade = new QMenu(rxDBGrid1);
    acExportarWord = popupGrade->addAction(QStringLiteral("Exportar para o Word"));
    corpo()->addWidget(rxDBGrid1, 1);

    gbDescricao = new QGroupBox(QStringLiteral(" Descrição "), this);
    auto *d = new QVBoxLayout(gbDescricao);
    Descricao = new QTextEdit(gbDescricao);
    Descricao->setObjectName(QStringLiteral("Descricao"));
    Descricao->setReadOnly(true);
    Descricao->setMaximumHeight(110);
    d->addWidget(Descricao);
    corpo()->addWidget(gbDescricao);

    connect(btImprimir, &QToolButton::clicked, this, &TscfIndicadoresFinanceiros::ImprimirClick);
    connect(cbMarcados, &QCheckBox::clicked, this, &TscfIndicadoresFinanceiros::cbMarcadosClick);
    connect(acCalculadora, &QAction::triggered, this, [] {
        fCalcula()->show();
        fCalcula()->raise();
    });
    connect(acIndicadores, &QAction::triggered, this, &TscfIndicadoresFinanceiros::IndicadoresClick);
    connect(acIndicadoresArea, &QAction::triggered, this, &TscfIndicadoresFinanceiros::IndicadoresAreaClick);
    connect(acEstatisticas, &QAction::triggered, this, &TscfIndicadoresFinanceiros::EstatisticasClick);
    connect(acInstituicoes, &QAction::triggered, this, &TscfIndicadoresFinanceiros::InstituicoesClick);
    connect(acExportarWord, &QAction::triggered, this, &TscfIndicadoresFinanceiros::ExportarWordClick);
    connect(rxDBGrid1, &QAbstractItemView::doubleClicked, this, &TscfIndicadoresFinanceiros::rxDBGrid1DblClick);
    connect(rxDBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { popupGrade->popup(rxDBGrid1->viewport()->mapToGlobal(p)); });
    // A move of the current row refreshes the description and the chart.
    connect(rxDBGrid1->modelo(), &gui::ModeloDataSet::linhaAtualMudou, this, [this] { linhaMudou(); });
}

TscfIndicadoresFinanceiros::~TscfIndicadoresFinanceiros() { soltaConjuntos(); }

DataSet *TscfIndicadoresFinanceiros::lista() const
{
    DadosTabelas *d = dadosTabelas();
    // The list is null when there are no tables, and every caller checks for that.
    return d ? &d->qIndicadores : nullptr;
}

void TscfIndicadoresFinanceiros::AbrirSecao(int IdPrestacao)
{
    TCustomKovanChildForm::AbrirSecao(IdPrestacao);
    DadosTabelas *d = dadosTabelas();
    if (!d)
        return;
    lbArea->setText(QStringLiteral("Área: ") + DescricaoArea(d->attachment(), d->selecao().areaInstituicao));
    // The option is handed to the tables before any reopen, so the read honours it.
    d->somenteMarcados = g_somenteMarcados;
    // An already active list is not read again here.
    if (!d->qIndicadores.ativo())
        reabreLista();
    rxDBGrid1->ajustaLarguras();
    linhaMudou();
}

void TscfIndicadoresFinanceiros::reabreLista()
{
    DataSet *l = lista();
    if (!l)
        return;
    // A failed refresh is swallowed, but linhaMudou still runs, so the description and chart match
    // the rows that remain.
    try {
        l->atualiza(QStringLiteral("IDCONTA"));
    } catch (const std::exception &) {
        // The list stays as it was.
    }
    linhaMudou();
}

std::vector<LinhaIndicador> TscfIndicadoresFinanceiros::linhasDaLista() const
{
    std::vector<LinhaIndicador> l;
    const DataSet *ds = lista();
    if (!ds || !ds->ativo())
        return l;
    // There is one entry per row, in dataset order, with the code, name and expression sent to the
    // calculations.
    for (int i = 0; i < ds->quantidade(); ++i)
        l.push_back({ds->valor(i, QStringLiteral("IDCONTA")).toString(), ds->valor(i, QStringLiteral("NOMECONTA")).toString(),
                     ds->valor(i, QStringLiteral("EXPRESSAO")).toString()});
    return l;
}

// Rich DESCRICAORTF is converted to plain text. Otherwise DESCRICAO is used, falling back to
// DESCRICAORTF only when DESCRICAO is empty and the value doesn't start with "{\rtf". For example,
// a plain "abc" with an empty DESCRICAO gives "abc", while an RTF value with an empty DESCRICAO
// gives an empty string.
QString TscfIndicadoresFinanceiros::textoDescricao(int linha) const
{
    const DataSet *ds = lista();
    if (!ds || linha < 0 || linha >= ds->quantidade())
        return QString();
    const QString formatada = ds->valor(linha, QStringLiteral("DESCRICAORTF")).toString();
    // Qt::mightBeRichText is a heuristic, so only text it accepts is parsed as HTML.
    if (!formatada.isEmpty() && Qt::mightBeRichText(formatada)) {
        QTextDocument doc;
        doc.setHtml(formatada);
        return doc.toPlainText();
    }
    const QString simples = ds->valor(linha, QStringLiteral("DESCRICAO")).toString();
    return simples.isEmpty() && !formatada.startsWith(QLatin1String("{\\rtf")) ? formatada : simples;
}

void TscfIndicadoresFinanceiros::linhaMudou()
{
    const DataSet *ds = lista();
    // Without an active list or a current row, the panel is cleared and the chart hidden.
    const int linha = ds && ds->ativo() ? ds->linha() : -1;
    if (linha < 0) {
        Descricao->clear();
        grafico->setVisible(false);
        return;
    }
    const QString formatada = ds->valor(linha, QStringLiteral("DESCRICAORTF")).toString();
    // The panel shows rich text as HTML, while textoDescricao and the Word export get plain text.
    if (!formatada.isEmpty() && Qt::mightBeRichText(formatada))
        Descricao->setHtml(formatada);
    else
        Descricao->setPlainText(textoDescricao(linha));
    try {
        auto v = [&](const char *campo) { return ds->valor(linha, QString::fromLatin1(campo)).toDouble(); };
        gui::ValoresGrafico g;
        g.valor = v("VALOR");
        g.mediana = v("MEDIANA");
        g.decil1 = v("DECIL1");
        g.decil9 = v("DECIL9");
        g.quartil1 = v("QUARTIL1");
        g.quartil3 = v("QUARTIL3");
        grafico->mostra(g);
    } catch (const std::exception &) {
        grafico->setVisible(false);
    }
}

// MULTIPLICADOR toggles: 1 becomes 0, and any other value, null included, becomes 1. A database
// error cancels the edit and shows its message.
void TscfIndicadoresFinanceiros::rxDBGrid1DblClick()
{
    DataSet *ds = lista();
    if (!ds || !ds->ativo() || ds->linha() < 0)
        return;
    try {
        ds->edita();
        ds->setValor(QStringLiteral("MULTIPLICADOR"), ds->valor(QStringLiteral("MULTIPLICADOR")).toInt() == 1 ? 0 : 1);
        ds->grava();
    } catch (const db::Error &e) {
        ds->cancela();
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
    }
}

void TscfIndicadoresFinanceiros::cbMarcadosClick()
{
    // The choice is saved for the run and in the tables, then the list is read again with it.
    g_somenteMarcados = cbMarcados->isChecked();
    if (DadosTabelas *d = dadosTabelas())
        d->somenteMarcados = g_somenteMarcados;
    reabreLista();
}

void TscfIndicadoresFinanceiros::calcula(bool todaArea)
{
    DadosTabelas *d = dadosTabelas();
    // A calculation needs an open PC, meaning an id above zero.
    if (!d || prestacaoAtual().IdPrestacaoAtual <= 0)
        return;
    PedidoCalculo p;
    p.idPrestacao = prestacaoAtual().IdPrestacaoAtual;
    // The PC id comes from the open PC, while the year and area come from the selection.
    p.ano = d->selecao().ano;
    p.area = d->selecao().areaInstituicao;
    p.todaArea = todaArea;
    p.indicadores = linhasDaLista();
    // For the whole area, the label changes to "Área " plus the area's description.
    if (todaArea)
        lbArea->setText(QStringLiteral("Área ") + DescricaoArea(d->attachment(), p.area));
    try {
        // A database error is reported, and the list is read again either way to show whatever was
        // stored.
        CalculaIndicadores(d->attachment(), p);
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
    }
    reabreLista();
}

void TscfIndicadoresFinanceiros::IndicadoresClick() { calcula(false); }

void TscfIndicadoresFinanceiros::IndicadoresAreaClick()
{
    if (interacao().confirma(QStringLiteral("Deseja Calcular os Indicadores para TODA a Área? ")))
        calcula(true);
}

void TscfIndicadoresFinanceiros::EstatisticasClick()
{
    DadosTabelas *d = dadosTabelas();
    if (!d || !interacao().confirma(QStringLiteral("Deseja calcular as estatísticas para esta área?")))
        return;
    try {
        // The statistics use the selection's year and area over the indicators now listed.
        CalculaEstatisticasArea(d->attachment(), d->selecao().ano, d->selecao().areaInstituicao, linhasDaLista());
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
    }
    reabreLista();
}

void TscfIndicadoresFinanceiros::InstituicoesClick()
{
    DadosTabelas *d = dadosTabelas();
    const DataSet *ds = lista();
    if (!d || !ds || !ds->ativo() || ds->linha() < 0)
        return;
    // This shows the current row's code and name for the selection's year and area.
    gui::MostraMedia(d->attachment(), ds->valor(QStringLiteral("IDCONTA")).toString(),
                     ds->valor(QStringLiteral("NOMECONTA")).toString(), d->selecao().ano, d->selecao().areaInstituicao,
                     DescricaoArea(d->attachment(), d->selecao().areaInstituicao));
}

void TscfIndicadoresFinanceiros::ExportarWordClick()
{
    const DataSet *ds = lista();
    if (!ds || !ds->ativo() || ds->linha() < 0)
        return;
    QStringList descricoes;
    // Only rows from the current one to the end are exported. For example, current row 3 of 10
    // exports rows 3 to 9, seven descriptions.
    for (int i = ds->linha(); i < ds->quantidade(); ++i)
        descricoes << textoDescricao(i);
    gui::ExportaParaWord(descricoes);
}

DocumentoRelatorio TscfIndicadoresFinanceiros::documentoDaLista() const
{
    DadosRelatorioIndicadores d;
    DadosTabelas *dt = dadosTabelas();
    const DataSet *ds = lista();
    // Without tables or a list, the report is built from empty data.
    if (!dt || !ds)
        return documentoIndicadores(d);
    d.cabecalho = cabecalhoPadrao(dt->attachment(), configuracoes().IdUFEstado);
    // The entity's name comes from the first registration row when there is one, otherwise from
    // the selection.
    d.nomeEntidade = dt->qDadosCadastrais.ativo() && !dt->qDadosCadastrais.vazio()
                         ? dt->qDadosCadastrais.valor(0, QStringLiteral("NOMEENTIDADE")).toString()
                         : dt->selecao().nomeInstituicao;
    d.descricaoArea = DescricaoArea(dt->attachment(), dt->selecao().areaInstituicao);
    d.ano = dt->selecao().ano;
    d.orgao = configuracoes().Orgao;
    // Rows are added only while the list is active. Values stay QVariant, so nulls reach the
    // report as nulls.
    for (int i = 0; ds->ativo() && i < ds->quantidade(); ++i) {
        auto v = [&](const char *campo) { return ds->valor(i, QString::fromLatin1(campo)); };
        d.linhas.push_back({v("IDCONTA").toString(), v("NOMECONTA").toString(), v("VALOR"), v("VALORAREA"),
                            v("INFORMACOESAREA"), v("DECIL1"), v("QUARTIL1"), v("MEDIANA"), v("QUARTIL3"),
                            v("DECIL9")});
    }
    return documentoIndicadores(d);
}

void TscfIndicadoresFinanceiros::ImprimirClick() { gui::visualizaRelatorio(documentoDaLista(), this); }

void registraSecoesFinanceiras()
{
    // A single form is registered under its class name.
    registraSecao(QStringLiteral("TscfIndicadoresFinanceiros"),
                  [](QWidget *p) { return new TscfIndicadoresFinanceiros(p); });
}

}  // namespace kovan::ws
