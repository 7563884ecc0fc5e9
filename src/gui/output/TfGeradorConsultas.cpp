// The query generator window (see TfGeradorConsultas.h).
#include "output/TfGeradorConsultas.h"

#include "app/Interacao.h"
#include "app/TFProcuraStr.h"
#include "output/ConsultasSalvas.h"
#include "output/TfCampos.h"
#include "output/TfColar.h"
#include "output/TfExcel.h"
#include "widgets/GradeDados.h"
#include "widgets/NavegadorRegistros.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

namespace kovan::gui {

// m_salvas is the dataset of saved statements, set up by configuraConsultasSalvas before it is
// opened. A failing open only shows the database error. The window is still built, with the saved
// list not open.
TfGeradorConsultas::TfGeradorConsultas(db::Attachment &att, int nivelUsuario, QWidget *parent)
    : QDialog(parent), m_salvas(QStringLiteral("qQuery"), &att), m_gerador(att, nivelUsuario)
{
    setObjectName(QStringLiteral("fGeradorConsultas"));
    setWindowTitle(QStringLiteral("Gerador de Consultas para Pesquisa"));
    resize(900, 640);
    configuraConsultasSalvas(m_salvas);
    try {
        m_salvas.abre();
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
    }

    auto *l = new QVBoxLayout(this);
    auto *topo = new QSplitter(Qt::Horizontal, this);
    auto *esquerda = new QWidget(topo);
    auto *le = new QVBoxLayout(esquerda);
    le->setContentsMargins(0, 0, 0, 0);
    m_gradeSalvas = new GradeDados(&m_salvas, esquerda);
    m_navSalvas = new NavegadorRegistros(&m_salvas, 255, esquerda);
    le->addWidget(m_gradeSalvas);
    le->addWidget(m_navSalvas);
    m_memo = new QPlainTextEdit(topo);
    topo->addWidget(esquerda);
    topo->addWidget(m_memo);
    l->addWidget(topo, 1);

    auto *botoes = new QHBoxLayout;
    auto *executar = new QPushButton(QStringLiteral("Executar"), this);
    auto *exportar = new QPushButton(QStringLiteral("Exportar"), this);
    auto *limpar = new QPushButton(QStringLiteral("Limpar"), this);
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    // Turning off auto-default keeps Enter pressed in the dialog from clicking one of these
    // buttons, such as running the query.
    for (QPushButton *b : {executar, exportar, limpar, fechar}) {
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    botoes->addStretch();
    l->addLayout(botoes);

    m_gradeResultado = new GradeDados(&m_gerador.resultado(), this);
    m_navResultado = new NavegadorRegistros(&m_gerador.resultado(), 1 | 2 | 4 | 8 | 64 | 128, this);
    l->addWidget(m_gradeResultado, 2);
    l->addWidget(m_navResultado);
    m_status = new QLabel(this);
    l->addWidget(m_status);

    m_menu = new QMenu(this);
    m_menu->addAction(QStringLiteral("Procurar palavra"), this, [this]() { ProcuraNaGrade(m_gradeResultado); });
    m_menu->addAction(QStringLiteral("Colar da Área de Transferência"), this, &TfGeradorConsultas::colar);
    m_menu->addAction(QStringLiteral("MAIÚSCULAS/Minúsculas (todos)"), this, [this]() { converte(true); });
    m_menu->addAction(QStringLiteral("MAIÚSCULAS/Minúsculas (selecionado)"), this, [this]() { converte(false); });
    m_gradeResultado->setContextMenuPolicy(Qt::CustomContextMenu);
    // The requested point is mapped from the grid's viewport to screen coordinates so the menu
    // pops up under the cursor.
    connect(m_gradeResultado, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { m_menu->popup(m_gradeResultado->viewport()->mapToGlobal(p)); });

    connect(executar, &QPushButton::clicked, this, &TfGeradorConsultas::executar);
    connect(exportar, &QPushButton::clicked, this, &TfGeradorConsultas::exportar);
    connect(limpar, &QPushButton::clicked, this, &TfGeradorConsultas::limpar);
    connect(fechar, &QPushButton::clicked, this, &TfGeradorConsultas::fechar);
    connect(m_memo, &QPlainTextEdit::textChanged, this, &TfGeradorConsultas::sqlEditado);
    // The observer re-shows the statement whenever the current saved row changes or the dataset is
    // reset, so the memo follows the selected saved query. The handle is kept so the destructor
    // can detach the lambda, which captures this, before the window goes away.
    m_observador = m_salvas.adicionaObservador([this](const DataSet::Notificacao &n) {
        if (n.evento == DataSet::Evento::LinhaAtual || n.evento == DataSet::Evento::Reiniciado)
            mostraSql();
    });
    mostraSql();
}

TfGeradorConsultas::~TfGeradorConsultas()
{
    m_salvas.removeObservador(m_observador);
}

// m_mostrando guards against re-entry. setPlainText emits textChanged, which would otherwise run
// sqlEditado and write the same text back into the row. With no current row the memo is emptied.
// Comparing first avoids resetting an unchanged text, which would move the cursor.
void TfGeradorConsultas::mostraSql()
{
    if (m_mostrando)
        return;
    m_mostrando = true;
    const QString sql = m_salvas.linha() >= 0 ? m_salvas.valor(QStringLiteral("SQL")).toString() : QString();
    if (m_memo->toPlainText() != sql)
        m_memo->setPlainText(sql);
    m_mostrando = false;
}

// Each edit writes the whole memo into the SQL field of the current saved row. It is skipped while
// mostraSql fills the memo, and when the list is closed or has no row, so text typed then is not
// stored. The flag is held around setValor so a notification it raises cannot make mostraSql
// rewrite the memo while the user types.
void TfGeradorConsultas::sqlEditado()
{
    if (m_mostrando || !m_salvas.ativo() || m_salvas.linha() < 0)
        return;
    m_mostrando = true;
    m_salvas.setValor(QStringLiteral("SQL"), m_memo->toPlainText());
    m_mostrando = false;
}

void TfGeradorConsultas::executar()
{
    m_status->setText(QStringLiteral("Aguarde..."));
    // executa runs synchronously, so the repaint is needed for "Aguarde..." to appear before the
    // result text replaces it.
    m_status->repaint();
    m_status->setText(m_gerador.executa(m_memo->toPlainText()));
    m_gradeResultado->ajustaLarguras();
}

void TfGeradorConsultas::exportar()
{
    if (!m_gerador.aberto()) {
        interacao().mensagem(QStringLiteral("Execute a consulta antes de exportar."));
        return;
    }
    // The saved query's trimmed NOME becomes the base of the file name. "Consulta" is used when
    // there is no current row or the name is blank; for example, " Clientes " gives the base
    // "Clientes".
    QString base = m_salvas.linha() >= 0 ? m_salvas.valor(QStringLiteral("NOME")).toString().trimmed() : QString();
    ExportaDataSet(base.isEmpty() ? QStringLiteral("Consulta") : base, m_gerador.resultado(), this);
}

void TfGeradorConsultas::limpar()
{
    // Only texts longer than 20 characters ask before clearing. Clearing emits textChanged, so the
    // current saved row's SQL is emptied too, through sqlEditado.
    if (m_memo->toPlainText().size() > 20 && !interacao().confirma(QStringLiteral("Deseja apagar as linhas desta consulta")))
        return;
    m_memo->clear();
}

void TfGeradorConsultas::fechar()
{
    // The saved statement keeps its text: a pending edit is saved, never emptied.
    try {
        if (m_salvas.editando())
            m_salvas.grava();
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
        // If saving fails, the window stays open with the error, and the result dataset is left
        // open.
        return;
    }
    m_gerador.resultado().fecha();
    accept();
}

// The steps are: administrator check, an open result with a target table, TfCampos to pick
// columns, then TfColar reading the clipboard. Finally gerador.cola gets the chosen columns' names
// and kinds with the chosen rows' raw texts. A cancel at either window stops without changes.
void TfGeradorConsultas::colar()
{
    if (!m_gerador.administrador()) {
        interacao().mensagem(QStringLiteral("Somente o administrador pode incluir registros colados."),
                             Interacao::Icone::Aviso);
        return;
    }
    if (!m_gerador.aberto() || m_gerador.tabela().isEmpty()) {
        interacao().mensagem(m_gerador.aberto() ? m_gerador.motivoSemTabela()
                                                : QStringLiteral("Execute a consulta antes de colar."),
                             Interacao::Icone::Aviso);
        return;
    }
    std::vector<ColunaColar> campos;
    for (const ColunaColagem &c : m_gerador.colunasColagem()) {
        const Campo *f = m_gerador.resultado().campo(c.nome);
        // A column the result has no field for gets size 0.
        campos.push_back({c.nome, c.tipo, f ? f->tamanho : 0});
    }
    TfCampos escolha(campos, this);
    if (escolha.exec() != QDialog::Accepted)
        return;
    const std::vector<ColunaColar> escolhidas = escolha.escolhidas();
    TfColar janela(escolhidas, this);
    janela.leAreaTransferencia();
    if (janela.exec() != QDialog::Accepted)
        return;
    std::vector<ColunaColagem> colunas;
    for (const ColunaColar &c : escolhidas)
        colunas.push_back({c.nome, c.tipo});
    // The raw cell texts are passed so GeradorConsultas converts them and reports bad cells
    // itself.
    const ResultadoColagem r = m_gerador.cola(colunas, janela.textosEscolhidos());
    interacao().mensagem(r.mensagem, r.ok ? Interacao::Icone::Informacao : Interacao::Icone::Erro);
    if (r.ok)
        m_status->setText(QStringLiteral("%1 registros").arg(m_gerador.resultado().quantidade()));
}

void TfGeradorConsultas::converte(bool todos)
{
    DataSet &ds = m_gerador.resultado();
    const QString campo = m_gradeResultado->campoAtual();
    if (!ds.ativo() || ds.linha() < 0 || campo.isEmpty())
        return;
    if (todos && !interacao().confirma(
                     QStringLiteral("Deseja converter todos os registros, deste ponto para baixo, para letras minúsculas?")))
        return;
    const int de = ds.linha();
    const int ate = todos ? ds.quantidade() - 1 : de;
    QString mensagem;
    if (todos) {
        limpaParada();
        interacao().mostraAguarde();
        interacao().maximoAguarde(ate - de + 1);
    }
    // A negative count means failure, and mensagem explains it. A successful single-row conversion
    // shows nothing and moves to the next row, so repeated use walks down the column.
    const int n = m_gerador.converteCaixa(campo, de, ate, &mensagem);
    if (todos)
        interacao().fechaAguarde();
    if (n < 0 || todos)
        interacao().mensagem(mensagem, n < 0 ? Interacao::Icone::Aviso : Interacao::Icone::Informacao);
    if (!todos && n >= 0)
        ds.proximo();
}

}  // namespace kovan::gui
