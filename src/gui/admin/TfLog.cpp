// The activity log windows (see TfLog.h).
#include "admin/TfLog.h"

#include "app/Interacao.h"
#include "data/dataset/FormatoCampo.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "shell/Ajuda.h"
#include "widgets/GradeDados.h"
#include "widgets/NavegadorRegistros.h"

#include <QAbstractItemDelegate>
#include <QHBoxLayout>
#include <QLabel>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QPointer>
#include <QVBoxLayout>

namespace kovan::gui {

// The window keeps only a reference to lista, so that DataSet must outlive it; the destructor
// still uses it to remove the observer. Each ColunaLog names a field, its caption and its width,
// in the order the columns are shown.
TfLog::TfLog(DataSet &lista, const QString &titulo, std::vector<ColunaLog> colunas, bool ajuda, QWidget *parent)
    : QDialog(parent), m_lista(lista), m_colunas(std::move(colunas))
{
    setWindowTitle(QStringLiteral("Log - Registro de alterações"));
    auto *l = new QVBoxLayout(this);
    auto *barra = new QHBoxLayout;
    auto *lbTitulo = new QLabel(titulo, this);
    lbTitulo->setObjectName(QStringLiteral("lbTitulo"));
    QFont f = lbTitulo->font();
    f.setBold(true);
    lbTitulo->setFont(f);
    barra->addWidget(lbTitulo, 1);
    if (ajuda) {
        auto *btAjuda = new QPushButton(QStringLiteral("Ajuda"), this);
        btAjuda->setObjectName(QStringLiteral("btAjuda"));
        gui::ligaAjuda(btAjuda, QStringLiteral("IDH_Log"));
        barra->addWidget(btAjuda);
    }
    auto *fechar = new QPushButton(QStringLiteral("Fechar"), this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::accept);
    barra->addWidget(fechar);
    l->addLayout(barra);
    l->addWidget(new NavegadorRegistros(&m_lista, NavegadorRegistros::Movimento, this));
    auto *divisor = new QSplitter(Qt::Vertical, this);
    m_grade = new GradeDados(&m_lista, divisor);
    m_grade->setObjectName(QStringLiteral("GradeLog"));
    // Editing in the grid works because reabre also clears somenteLeitura on every column it
    // shows.
    m_grade->modelo()->setEditavel(true);
    m_grade->horizontalHeader()->setStretchLastSection(true);  // the grid fills the window's width
    // A change made in the grid is saved at once.
    connect(m_grade->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] {
        try {
            if (m_lista.editando())
                m_lista.grava();
        } catch (const db::Error &e) {
            interacao().mensagem(e.message(), Interacao::Icone::Erro);
            m_lista.cancela();
        }
    });
    m_historico = new QPlainTextEdit(divisor);
    m_historico->setObjectName(QStringLiteral("Historico"));
    m_historico->setReadOnly(true);
    divisor->addWidget(m_grade);
    divisor->addWidget(m_historico);
    // With factors 3 and 1 the grid gets about three quarters of the splitter's height and the
    // history one quarter.
    divisor->setStretchFactor(0, 3);
    divisor->setStretchFactor(1, 1);
    l->addWidget(divisor, 1);
    // The returned token is kept for the destructor. The history follows the current row and is
    // emptied when the list is closed or has no current row (linha() below 0).
    m_observador = m_lista.adicionaObservador([this](const DataSet::Notificacao &n) {
        if (n.evento == DataSet::Evento::LinhaAtual || n.evento == DataSet::Evento::Reiniciado || n.evento == DataSet::Evento::LinhaAlterada)
            m_historico->setPlainText(m_lista.ativo() && m_lista.linha() >= 0 ? textoValor(m_lista.valor(QStringLiteral("HISTORICO")))
                                                                              : QString());
    });
    // The list is reopened here and again in showEvent, so each showing of the window reads the
    // rows afresh.
    reabre();
    resize(900, 560);
}

// The observer's lambda captures this, so it must be removed before the window goes away.
TfLog::~TfLog() { m_lista.removeObservador(m_observador); }

void TfLog::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    reabre();
}

// The display order is set before reopening. If reopening fails, the message is shown and the
// field settings are left as they were.
void TfLog::reabre()
{
    QStringList ordem;
    for (const ColunaLog &c : m_colunas)
        ordem << QString::fromLatin1(c.campo);
    m_lista.setOrdemExibicao(ordem);
    try {
        m_lista.reabre();
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
        return;
    }
    // Only this window's columns show, with its captions and widths.
    for (int i = 0; i < m_lista.quantidadeCampos(); ++i) {
        // campo(i) only gives the name; the lookup by name returns the Campo pointer that can be
        // changed.
        Campo *c = m_lista.campo(m_lista.campo(i).nome);
        // Every field is hidden first, then shown again only if m_colunas lists it. A field not in
        // the list stays hidden even though the query returns it.
        c->visivel = false;
        for (const ColunaLog &col : m_colunas) {
            if (c->nome == QLatin1String(col.campo)) {
                c->visivel = true;
                c->titulo = QString::fromUtf8(col.titulo);
                c->largura = col.largura;
                c->somenteLeitura = false;
            }
        }
        // DATA gets its date and time format whether or not it is among the shown columns.
        if (c->nome == QLatin1String("DATA"))
            c->formato = QStringLiteral("dd/mm/yyyy hh:nn:ss");
    }
    m_lista.recalcula();
    // The date and time are shown whole, whatever the font's digits.
    const int larguraData = m_grade->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16;
    for (int k = 0; k < m_grade->model()->columnCount(); ++k)
        if (m_grade->model()->headerData(k, Qt::Horizontal).toString() == QLatin1String("Data/Hora")
            && m_grade->columnWidth(k) < larguraData)
            m_grade->setColumnWidth(k, larguraData);
    // On an empty list there is no row to move to, so positioning is skipped.
    if (!m_lista.vazio())
        m_lista.primeiro();
}

TfLog *criaTfLogCopia(DadosInstituicoes &d, QWidget *parent)
{
    // Four columns, with the help button.
    auto *j = new TfLog(d.qLogCopia, QStringLiteral("Log de cópias e restaurações de dados"),
                        {{"DATA", "Data/Hora", 20}, {"USUARIO", "Identificação", 13}, {"OBJETO", "Assinatura", 10}, {"HISTORICO", "Histórico", 45}},
                        true, parent);
    j->setObjectName(QStringLiteral("fLogCopia"));
    return j;
}

TfLog *criaTfLogEnvios(DadosInstituicoes &d, QWidget *parent)
{
    // Five columns, starting with the record number, and no help button.
    auto *j = new TfLog(d.qLogEnvio, QStringLiteral("Log de envios"),
                        {{"IDLOG", "Reg nº", 6}, {"DATA", "Data/Hora", 21}, {"USUARIO", "Identificação", 14}, {"OBJETO", "Assinatura", 14},
                         {"HISTORICO", "Histórico", 41}},
                        false, parent);
    j->setObjectName(QStringLiteral("fLogEnvios"));
    return j;
}

TfLog *criaTfLogInstituicao(DadosInstituicoes &d, QWidget *parent)
{
    // Five columns, with the help button.
    auto *j = new TfLog(d.qLog, QStringLiteral("Log de Intituições e Prestações de Contas"),
                        {{"IDLOG", "Reg nº", 6}, {"DATA", "Data/Hora", 21}, {"USUARIO", "Identificação", 12}, {"OBJETO", "Assinatura", 10},
                         {"HISTORICO", "Histórico", 38}},
                        true, parent);
    j->setObjectName(QStringLiteral("fLogInstituicao"));
    return j;
}

TfLog *janelaLog(JanelaLog qual, DadosInstituicoes &d, QWidget *parent)
{
    // One slot per JanelaLog value, indexed by its enum order (Copias 0, Envios 1, Instituicoes
    // 2). A QPointer turns null when its window is deleted anywhere, which makes the next call
    // build a new one.
    static QPointer<TfLog> janelas[3];
    QPointer<TfLog> &j = janelas[int(qual)];
    DataSet &lista = qual == JanelaLog::Copias ? d.qLogCopia : (qual == JanelaLog::Envios ? d.qLogEnvio : d.qLog);
    // If the window for this kind is bound to a different DataSet (another DadosInstituicoes
    // object), it is deleted and rebuilt over the lists of d.
    if (j && &j->lista() != &lista)
        delete j.data();
    // The parent passed here is used only when a window is created; while one lives, later parents
    // are ignored.
    if (!j)
        j = qual == JanelaLog::Copias ? criaTfLogCopia(d, parent)
                                      : (qual == JanelaLog::Envios ? criaTfLogEnvios(d, parent) : criaTfLogInstituicao(d, parent));
    return j.data();
}

}  // namespace kovan::gui
