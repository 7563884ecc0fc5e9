// The labels window: choices, print settings with their rules, and "Imprimir".
#include "output/TfMalaDireta.h"

#include "app/Interacao.h"
#include "data/dataset/DataSet.h"
#include "output/DesenhoEtiquetas.h"
#include "output/GeometriaEtiqueta.h"
#include "output/TfExcel.h"
#include "queries/MontaSelecao.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cmath>

namespace kovan::gui {

namespace {

// The radio buttons get ids equal to their positions in itens, and those ids are what opcoes(),
// todas() and aplicaHabilitacao compare. The QButtonGroup is returned through the reference.
// padrao must be a valid position, since button() returns null for an unknown id.
QGroupBox *grupo(const QString &titulo, const QStringList &itens, QButtonGroup *&botoes, int padrao, QWidget *pai)
{
    auto *caixa = new QGroupBox(titulo, pai);
    auto *l = new QVBoxLayout(caixa);
    botoes = new QButtonGroup(caixa);
    for (int i = 0; i < itens.size(); ++i) {
        auto *r = new QRadioButton(itens[i], caixa);
        botoes->addButton(r, i);
        l->addWidget(r);
    }
    botoes->button(padrao)->setChecked(true);
    return caixa;
}

// This makes a millimetre field with one decimal and 0.5 mm steps. QDoubleSpinBox clamps entered
// values to [minimo, maximo].
QDoubleSpinBox *medida(double minimo, double maximo, QWidget *pai)
{
    auto *s = new QDoubleSpinBox(pai);
    s->setDecimals(1);
    s->setSingleStep(0.5);
    s->setRange(minimo, maximo);
    s->setSuffix(QStringLiteral(" mm"));
    return s;
}

}  // namespace

TfMalaDireta::TfMalaDireta(OrigemEtiquetas origem, QWidget *parent) : QDialog(parent), m_origem(std::move(origem))
{
    setObjectName(QStringLiteral("fMalaDireta"));
    setWindowTitle(QStringLiteral("Emissão de Etiquetas"));
    auto *principal = new QVBoxLayout(this);

    auto *opcoes = new QGroupBox(QStringLiteral("Opçoes de exibição"), this);
    auto *lo = new QHBoxLayout(opcoes);
    auto *col1 = new QVBoxLayout;
    auto *col2 = new QVBoxLayout;
    // In m_destino, id 0 means institutions and id 1 means members. m_selecao starts at id 1,
    // "Todas as Instituições".
    col1->addWidget(grupo(QStringLiteral("Emitir etiquetas para"),
                          {QStringLiteral("as Instituições"), QStringLiteral("os integrantes das Instituições")},
                          m_destino, 0, opcoes));
    col1->addWidget(grupo(QStringLiteral("Utilizar o endereço"),
                          {QStringLiteral("da Instituição"), QStringLiteral("residencial")}, m_endereco, 0, opcoes));
    col1->addWidget(grupo(QStringLiteral("Imprimir"),
                          {QStringLiteral("Somente a Instituição selecionada"), QStringLiteral("Todas as Instituições")},
                          m_selecao, 1, opcoes));
    col2->addWidget(grupo(QStringLiteral("aos cuidados do"),
                          {QStringLiteral("Responsável legal"), QStringLiteral("Contador responsável"),
                           QStringLiteral("Responsável pelas informações"), QStringLiteral("(nenhum)")},
                          m_responsavel, 0, opcoes));
    col2->addWidget(grupo(QStringLiteral("Exibir primeiro"),
                          {QStringLiteral("o nome da Instituição"), QStringLiteral("o nome do integrante/responsável")},
                          m_primeiro, 0, opcoes));
    m_cbVisualizar = new QCheckBox(QStringLiteral("Visualizar antes de imprimir"), opcoes);
    m_cbVisualizar->setChecked(true);
    m_cbExcel = new QCheckBox(QStringLiteral("Exportar para o MS Excel"), opcoes);
    col2->addWidget(m_cbVisualizar);
    col2->addWidget(m_cbExcel);
    lo->addLayout(col1);
    lo->addLayout(col2);
    principal->addWidget(opcoes);

    m_impressao = new QGroupBox(QStringLiteral("Opções para impressão"), this);
    auto *li = new QHBoxLayout(m_impressao);
    auto *f1 = new QFormLayout;
    auto *f2 = new QFormLayout;
    m_numColunas = new QSpinBox(m_impressao);
    m_numColunas->setRange(1, kMaxColunasEtiqueta);
    m_numLinhas = new QSpinBox(m_impressao);
    m_numLinhas->setRange(1, kMaxLinhasEtiqueta);
    m_alturaEtiqueta = medida(0.5, 999, m_impressao);
    m_espacoColunas = medida(0, 999, m_impressao);
    m_margemEsquerda = medida(0, kMaxMargemEtiqueta, m_impressao);
    m_margemSuperior = medida(0, kMaxMargemEtiqueta, m_impressao);
    m_margemInferior = medida(0, kMaxMargemEtiqueta, m_impressao);
    m_margemDireita = medida(0, kMaxMargemEtiqueta, m_impressao);
    m_alturaPapel = medida(1, 9999, m_impressao);
    m_larguraPapel = medida(1, 9999, m_impressao);
    m_tamanhoPapel = new QComboBox(m_impressao);
    for (const PapelEtiqueta &p : papeisEtiqueta())
        m_tamanhoPapel->addItem(p.nome);
    m_etiqueta = new QSpinBox(m_impressao);
    m_etiqueta->setRange(1, kMaxLinhasEtiqueta);
    f1->addRow(QStringLiteral("Colunas:"), m_numColunas);
    f1->addRow(QStringLiteral("Linhas:"), m_numLinhas);
    f1->addRow(QStringLiteral("Altura da etiqueta:"), m_alturaEtiqueta);
    f1->addRow(QStringLiteral("Espaço entre as colunas:"), m_espacoColunas);
    // This is the number of the label to start printing at. etiquetaInicial converts it into a
    // position with posicaoInicialEtiqueta.
    f1->addRow(QStringLiteral("Iniciar a impressão a partir da etiqueta nº"), m_etiqueta);
    f2->addRow(QStringLiteral("Esquerda:"), m_margemEsquerda);
    f2->addRow(QStringLiteral("Superior:"), m_margemSuperior);
    f2->addRow(QStringLiteral("Inferior:"), m_margemInferior);
    f2->addRow(QStringLiteral("Direita:"), m_margemDireita);
    f2->addRow(QStringLiteral("Tamanho do papel:"), m_tamanhoPapel);
    f2->addRow(QStringLiteral("Altura:"), m_alturaPapel);
    f2->addRow(QStringLiteral("Largura:"), m_larguraPapel);
    li->addLayout(f1);
    li->addLayout(f2);
    principal->addWidget(m_impressao);

    auto *botoes = new QDialogButtonBox(this);
    QPushButton *botaoImprimir = botoes->addButton(QStringLiteral("Imprimir"), QDialogButtonBox::AcceptRole);
    botaoImprimir->setDefault(true);
    botoes->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    // Accepting does not close the dialog by itself. imprimir calls accept() only after the
    // geometry check passes, so invalid settings keep the window open.
    connect(botoes, &QDialogButtonBox::accepted, this, [this]() { imprimir(); });
    connect(botoes, &QDialogButtonBox::rejected, this, &QDialog::reject);
    principal->addWidget(botoes);

    // The saved settings are loaded before any change handler is connected, so filling the fields
    // cannot start a recalculation.
    carrega(leEtiquetaIni(arquivoEtiquetaIni(m_origem.pastaInicial)));

    for (QButtonGroup *g : {m_destino, m_endereco, m_responsavel, m_primeiro})
        connect(g, &QButtonGroup::idClicked, this, [this](int) { aplicaHabilitacao(); });
    // The double fields react on editingFinished, so recalculation runs when the user leaves the
    // field or presses Enter, not on each keystroke. The integer fields react on valueChanged.
    connect(m_alturaEtiqueta, &QDoubleSpinBox::editingFinished, this, &TfMalaDireta::alturaMudou);
    connect(m_espacoColunas, &QDoubleSpinBox::editingFinished, this, &TfMalaDireta::alturaMudou);
    connect(m_numLinhas, &QSpinBox::valueChanged, this, [this](int) { linhasMudaram(); });
    connect(m_etiqueta, &QSpinBox::valueChanged, this, [this](int) { linhasMudaram(); });
    connect(m_margemSuperior, &QDoubleSpinBox::editingFinished, this, &TfMalaDireta::margemMudou);
    connect(m_margemInferior, &QDoubleSpinBox::editingFinished, this, &TfMalaDireta::margemMudou);
    connect(m_tamanhoPapel, &QComboBox::currentIndexChanged, this, [this](int) { papelEscolhido(); });
    connect(m_alturaPapel, &QDoubleSpinBox::editingFinished, this, &TfMalaDireta::tamanhoDigitado);
    connect(m_larguraPapel, &QDoubleSpinBox::editingFinished, this, &TfMalaDireta::tamanhoDigitado);
    connect(m_cbExcel, &QCheckBox::toggled, this, [this](bool) { excelMudou(); });
    aplicaHabilitacao();
    excelMudou();
}

// m_ajustando stays set while filling, so signals raised by setValue do not recompute sizes from
// half-loaded settings. A paper name not in the list makes findText return -1 and leaves the list
// with no selection.
void TfMalaDireta::carrega(const ConfiguracaoEtiqueta &c)
{
    m_ajustando = true;
    m_numColunas->setValue(c.numColunas);
    m_numLinhas->setValue(c.numLinhas);
    m_alturaEtiqueta->setValue(c.alturaEtiqueta);
    m_espacoColunas->setValue(c.espacoColunas);
    m_margemEsquerda->setValue(c.margemEsquerda);
    m_margemSuperior->setValue(c.margemSuperior);
    m_margemInferior->setValue(c.margemInferior);
    m_margemDireita->setValue(c.margemDireita);
    m_tamanhoPapel->setCurrentIndex(m_tamanhoPapel->findText(c.tamanhoPapel));
    m_alturaPapel->setValue(c.alturaPapel);
    m_larguraPapel->setValue(c.larguraPapel);
    m_ajustando = false;
}

OpcoesEtiquetas TfMalaDireta::opcoes() const
{
    // The ids follow the order destino, endereço, responsável, primeiro, which is the order
    // OpcoesEtiquetas is built with.
    return {m_destino->checkedId(), m_endereco->checkedId(), m_responsavel->checkedId(), m_primeiro->checkedId()};
}

ConfiguracaoEtiqueta TfMalaDireta::configuracao() const
{
    ConfiguracaoEtiqueta c;
    c.numColunas = m_numColunas->value();
    c.numLinhas = m_numLinhas->value();
    c.alturaEtiqueta = m_alturaEtiqueta->value();
    c.espacoColunas = m_espacoColunas->value();
    c.margemEsquerda = m_margemEsquerda->value();
    c.margemSuperior = m_margemSuperior->value();
    c.margemInferior = m_margemInferior->value();
    c.margemDireita = m_margemDireita->value();
    c.tamanhoPapel = m_tamanhoPapel->currentText();
    c.alturaPapel = m_alturaPapel->value();
    c.larguraPapel = m_larguraPapel->value();
    return c;
}

int TfMalaDireta::etiquetaInicial() const
{
    return posicaoInicialEtiqueta(m_etiqueta->value(), configuracao());
}

bool TfMalaDireta::todas() const
{
    return m_selecao->checkedId() == 1;
}

bool TfMalaDireta::exportar() const
{
    return m_cbExcel->isChecked();
}

// For members (destino 1), the responsible choice is disabled and the address and first-name
// choices are all enabled. For institutions, only "Responsável legal" (id 0) lets the address be
// chosen. Any other choice forces "da Instituição" and locks it. "(nenhum)" (id 3) also disables
// "Exibir primeiro". For example, choosing "Contador responsável" resets the address to the
// institution's and locks it, while "Exibir primeiro" stays enabled.
void TfMalaDireta::aplicaHabilitacao()
{
    const bool membros = m_destino->checkedId() == 1;
    for (QAbstractButton *b : m_responsavel->buttons())
        b->setEnabled(!membros);
    if (membros) {
        for (QButtonGroup *g : {m_endereco, m_primeiro})
            for (QAbstractButton *b : g->buttons())
                b->setEnabled(true);
        return;
    }
    const bool legal = m_responsavel->checkedId() == 0;
    if (!legal)
        m_endereco->button(0)->setChecked(true);
    for (QAbstractButton *b : m_endereco->buttons())
        b->setEnabled(legal);
    for (QAbstractButton *b : m_primeiro->buttons())
        b->setEnabled(m_responsavel->checkedId() != 3);
}

// When the label height or the column spacing is edited, linhasParaAltura recomputes the rows. The
// flag keeps the resulting valueChanged of the rows field from recomputing the height back.
void TfMalaDireta::alturaMudou()
{
    if (m_ajustando)
        return;
    m_ajustando = true;
    m_numLinhas->setValue(linhasParaAltura(configuracao()));
    m_ajustando = false;
}

// This is the reverse direction: a new row count, or a new start label, recomputes the label
// height from the current settings.
void TfMalaDireta::linhasMudaram()
{
    if (m_ajustando)
        return;
    m_ajustando = true;
    m_alturaEtiqueta->setValue(alturaParaLinhas(configuracao()));
    m_ajustando = false;
}

// A top or bottom margin change recomputes the label height for the current rows. papelEscolhido
// and tamanhoDigitado call this after releasing the flag, so a new paper height rescales the
// labels too.
void TfMalaDireta::margemMudou()
{
    if (m_ajustando)
        return;
    m_ajustando = true;
    // The spin box keeps the rows within 1 to 15 already.
    m_alturaEtiqueta->setValue(alturaParaLinhas(configuracao()));
    m_ajustando = false;
}

void TfMalaDireta::papelEscolhido()
{
    if (m_ajustando)
        return;
    // A name papelEtiqueta does not find returns here, leaving the typed sizes untouched.
    const PapelEtiqueta *p = papelEtiqueta(m_tamanhoPapel->currentText());
    if (!p)
        return;
    m_ajustando = true;
    m_alturaPapel->setValue(p->altura);
    m_larguraPapel->setValue(p->largura);
    m_ajustando = false;
    margemMudou();
}

// The typed sizes are rounded to whole millimetres; for example, 296.6 becomes 297. A paper with
// that width and height is then selected. When none matches, the list is cleared to -1, and the
// currentIndexChanged this raises reaches papelEscolhido while the flag is still set, so it does
// nothing.
void TfMalaDireta::tamanhoDigitado()
{
    if (m_ajustando)
        return;
    m_ajustando = true;
    m_alturaPapel->setValue(std::round(m_alturaPapel->value()));
    m_larguraPapel->setValue(std::round(m_larguraPapel->value()));
    const PapelEtiqueta *p = papelDoTamanho(m_larguraPapel->value(), m_alturaPapel->value());
    m_tamanhoPapel->setCurrentIndex(p ? m_tamanhoPapel->findText(p->nome) : -1);
    m_ajustando = false;
    margemMudou();
}

// When exporting, the print settings and the preview box are hidden and adjustSize shrinks the
// window. imprimir also skips the geometry check in that case.
void TfMalaDireta::excelMudou()
{
    const bool excel = m_cbExcel->isChecked();
    m_impressao->setVisible(!excel);
    m_cbVisualizar->setVisible(!excel);
    adjustSize();
}

// The geometry is checked only when printing, and a failure keeps the dialog open. accept() runs
// before the query, so the window is already closed while the list loads. Without a connection
// this returns false after closing.
bool TfMalaDireta::imprimir()
{
    const ConfiguracaoEtiqueta config = configuracao();
    if (!exportar()) {
        const QString invalida = validaGeometria(config);
        if (!invalida.isEmpty()) {
            QMessageBox::warning(this, windowTitle(), invalida);
            return false;
        }
    }
    const OpcoesEtiquetas o = ajustaOpcoesEtiquetas(opcoes());
    const int inicio = etiquetaInicial();
    accept();
    if (!m_origem.att)
        return false;
    // With "Todas" chosen, 0 is passed where the marked institution's id would go.
    const QString sql = sqlEtiquetas(o, m_origem.consulta, m_origem.contexto,
                                     todas() ? 0 : m_origem.idInstituicaoMarcada, m_origem.pastaInicial);
    DataSet lista(QStringLiteral("qEtiquetas"), m_origem.att);
    defineCamposEtiquetas(lista);
    lista.setSql(sql);
    interacao().mostraAguarde();
    try {
        lista.abre();
    } catch (const db::Error &e) {
        interacao().fechaAguarde();
        // When opening fails, the statement is written line by line to Etiquetas.txt in
        // pastaInicial. It is also shown in the error message.
        gravaLinhas(sql.split(u'\n'), QDir(m_origem.pastaInicial).filePath(QStringLiteral("Etiquetas.txt")));
        qWarning("Etiquetas: %s", qPrintable(e.message()));
        interacao().mensagem(QStringLiteral("Erro ao abrir o arquivo: \n") + sql, Interacao::Icone::Erro);
        return false;
    }
    // The export path opens no preview and writes no settings file. The list goes to the export
    // window with the base name "Enderecos".
    if (exportar()) {
        interacao().fechaAguarde();
        ExportaDataSet(QStringLiteral("Enderecos"), lista, parentWidget());
        return true;
    }
    std::vector<Etiqueta> etiquetas;
    try {
        interacao().maximoAguarde(lista.quantidade());
        limpaParada();
        etiquetas = etiquetasDaLista(lista, o, LocalidadesEtiqueta::le(*m_origem.att), inicio);
    } catch (const db::Error &e) {
        interacao().fechaAguarde();
        interacao().mensagem(QStringLiteral("Erro ler : ") + e.message(), Interacao::Icone::Erro);
        return false;
    }
    // The stored settings hold the height recomputed from the rows, while the preview uses the
    // settings as entered. They are stored only when the labels were built, never on export or
    // failure.
    ConfiguracaoEtiqueta gravada = config;
    gravada.alturaEtiqueta = alturaParaLinhas(config);
    gravaEtiquetaIni(gravada, arquivoEtiquetaIni(m_origem.pastaInicial));  // a failure is ignored
    interacao().fechaAguarde();
    visualizaEtiquetas(etiquetas, config, parentWidget());
    return true;
}

}  // namespace kovan::gui
