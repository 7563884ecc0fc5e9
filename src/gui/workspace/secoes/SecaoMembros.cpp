// Members of the bodies: list, member dialogs and the RAIS cross-check report.
#include "workspace/secoes/SecaoMembros.h"

#include "app/Interacao.h"
#include "app/Valores.h"
#include "data/DadosPlanos.h"
#include "widgets/DocumentoEdit.h"
#include "widgets/Servicos.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QTextBrowser>
#include <QPointer>
#include <QVBoxLayout>

namespace kovan::ws {

namespace {

// Members living abroad: blue, aqua when selected.
class DelegadoExterior : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    // Only the selected-text colour changes here. The blue text of unselected rows comes from the
    // items themselves, which preencheGrade marks with UserRole true.
    void initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const override
    {
        QStyledItemDelegate::initStyleOption(o, i);
        if (i.data(Qt::UserRole).toBool())
            o->palette.setColor(QPalette::HighlightedText, QColor(0, 255, 255));
    }
};

}  // namespace

// qMembros exists only when data tables are available. Without it the grid stays empty and every
// button handler returns early.
TscfMembrosOrgaos::TscfMembrosOrgaos(QWidget *parent) : TCustomKovanChildForm(parent)
{
    setObjectName(QStringLiteral("TscfMembrosOrgaos"));
    lbCaption->setText(QStringLiteral("Informações dos Integrantes/Membros dos Órgãos"));
    if (DadosTabelas *dt = dadosTabelas()) {
        qMembros = std::make_unique<DataSet>(QStringLiteral("qMembros"), &dt->attachment());
        qMembros->setSql(QStringLiteral("SELECT IdPessoa, IdPrestacao, Nome, Orgao, Cargo, Estado, cpf FROM DadosMembros "
                                        "WHERE IdPrestacao = :idPrestacao ORDER BY Nome"));
        // Grid row i is filled from dataset record i, so a row number doubles as a record position
        // for vaiPara.
        setMainDataSet(qMembros.get());
    }
    grade = new QTableWidget(this);
    grade->setColumnCount(3);
    grade->setHorizontalHeaderLabels({QStringLiteral("Nome"), QStringLiteral("Órgão a que pertence"),
                                      QStringLiteral("Cargo na Instituição")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->setVisible(false);
    grade->horizontalHeader()->setStretchLastSection(true);
    grade->setColumnWidth(0, 320);
    grade->setColumnWidth(1, 220);
    grade->setItemDelegate(new DelegadoExterior(grade));
    grade->setProperty("kovanConjunto", QStringLiteral("qMembros"));
    grade->setProperty("kovanDataSet", QVariant::fromValue(quintptr(qMembros.get())));
    usaPopup(grade);
    corpo()->addWidget(grade, 1);
    auto *b = new QHBoxLayout;
    btConsultar = new QPushButton(QStringLiteral("Consultar"), this);
    btCruzamento = new QPushButton(QStringLiteral("Fazer Cruzamento com a RAIS"), this);
    b->addWidget(btConsultar);
    b->addWidget(btCruzamento);
    b->addStretch();
    corpo()->addLayout(b);
    connect(btConsultar, &QPushButton::clicked, this, &TscfMembrosOrgaos::ConsultarClick);
    // A double-click and "Consultar" both open the member at the dataset's current record.
    connect(grade, &QTableWidget::cellDoubleClicked, this, &TscfMembrosOrgaos::ConsultarClick);
    connect(btCruzamento, &QPushButton::clicked, this, [this] { CruzamentoClick(); });
    // Moving the selection moves the dataset's current record, which ConsultarClick reads.
    // Out-of-range rows are ignored, such as -1 when the selection is cleared.
    connect(grade, &QTableWidget::currentCellChanged, this, [this](int linha) {
        if (qMembros && qMembros->ativo() && linha >= 0 && linha < qMembros->quantidade())
            qMembros->vaiPara(linha);
    });
}

void TscfMembrosOrgaos::AbrirSecao(int IdPrestacao)
{
    TCustomKovanChildForm::AbrirSecao(IdPrestacao);
    // The grid is rebuilt after the base class opens the section for the new PC.
    preencheGrade();
}

void TscfMembrosOrgaos::CancelarAlteracoes()
{
    if (qMembros && qMembros->editando())
        qMembros->cancela();
}

void TscfMembrosOrgaos::preencheGrade()
{
    // With no dataset, or an inactive one, the grid gets zero rows.
    const int n = qMembros && qMembros->ativo() ? qMembros->quantidade() : 0;
    grade->setRowCount(n);
    static const char *const colunas[] = {"NOME", "ORGAO", "CARGO"};
    for (int i = 0; i < n; ++i) {
        // Members living abroad in blue (aqua when selected).
        const bool exterior = qMembros->valor(i, QStringLiteral("ESTADO")).toString().trimmed() == QLatin1String("X");
        for (int k = 0; k < 3; ++k) {
            auto *it = new QTableWidgetItem(qMembros->valor(i, QString::fromLatin1(colunas[k])).toString());
            if (exterior) {
                it->setForeground(QColor(0, 0, 255));
                it->setData(Qt::UserRole, true);
            }
            grade->setItem(i, k, it);
        }
    }
    // Selecting row 0 fires currentCellChanged, which makes the first member the dataset's current
    // record.
    if (n > 0)
        grade->setCurrentCell(0, 0);
}

void TscfMembrosOrgaos::ConsultarClick()
{
    // Needs an active dataset with at least one record.
    if (!qMembros || !qMembros->ativo() || qMembros->vazio())
        return;
    const int id = qMembros->valor(QStringLiteral("IDPESSOA")).toInt();
    const int pc = prestacaoAtual().IdPrestacaoAtual;
    // Members living abroad open the foreign-member dialog; all others open the resident dialog.
    if (qMembros->valor(QStringLiteral("ESTADO")).toString().trimmed() == QLatin1String("X"))
        MostraIntegranteEstrangeiro(id, pc);
    else
        MostraIntegrante(id, pc);
}

// Returns the cross-check lines. The result is empty when there are no data tables, on a
// db::Error, or when no member matches. The report dialog appears only when lines exist.
std::vector<LinhaCruzamento> TscfMembrosOrgaos::CruzamentoClick()
{
    std::vector<LinhaCruzamento> linhas;
    DadosTabelas *dt = dadosTabelas();
    if (!dt)
        return linhas;
    try {
        linhas = CruzamentoRais(dt->attachment(), prestacaoAtual().IdPrestacaoAtual);
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
        return linhas;
    }
    if (linhas.empty()) {
        interacao().mensagem(QStringLiteral("Não Existem Integrantes/Membros recebendo como CLT"));
        return linhas;
    }
    QDialog dlg(this);
    dlg.setWindowTitle(QStringLiteral("Relação de Integrantes/Membros que Recebem como CLT"));
    auto *v = new QVBoxLayout(&dlg);
    auto *t = new QTextBrowser(&dlg);
    t->setObjectName(QStringLiteral("relatorio"));
    // The institution name and base year come from the data tables' current selection.
    t->setHtml(relatorioCruzamento(linhas, dt->selecao().nomeInstituicao, dt->selecao().ano));
    v->addWidget(t);
    auto *bb = new QDialogButtonBox(QDialogButtonBox::Close, &dlg);
    QObject::connect(bb, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    v->addWidget(bb);
    dlg.resize(800, 500);
    // The dialog lives on the stack, so it and its widgets are destroyed when this method returns.
    gui::executaModal(&dlg);
    return linhas;
}

// Builds an HTML table with one row per line. Every text field is HTML-escaped, and the yearly
// value goes through FormataValor with 2 decimals and is trimmed.
QString relatorioCruzamento(const std::vector<LinhaCruzamento> &linhas, const QString &instituicao, int ano)
{
    QString h = QStringLiteral("<h3>Relação de Integrantes/Membros que Recebem como CLT</h3><p><b>") +
                instituicao.toHtmlEscaped() + QStringLiteral("</b><br>Ano-base: ") + QString::number(ano) +
                QStringLiteral("</p><table border=1 cellspacing=0 cellpadding=3><tr><th>Nome</th><th>Cargo</th>"
                               "<th>CPF</th><th>CNPJ RAIS</th><th>Valor Recebido no Ano</th></tr>");
    for (const LinhaCruzamento &l : linhas)
        h += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td><td>%4</td><td align=right>%5</td></tr>")
                 .arg(l.nome.toHtmlEscaped(), l.cargo.toHtmlEscaped(), l.cpf.toHtmlEscaped(), l.cnpj.toHtmlEscaped(),
                      FormataValor(0, 2, l.saltot).trimmed());
    return h + QStringLiteral("</table>");
}

// ---------------------------------------------------------------- member dialogs

namespace {

class FormularioMembro : public FormularioSecao {
public:
    FormularioMembro(const secoes::DescricaoSecao &d, int idPrestacao, QWidget *p)
        : FormularioSecao(d, p), m_idPrestacao(idPrestacao)
    {
    }

protected:
    // Only the ORGAO field of type Codigos gets its list from the PC's bodies; every other field
    // keeps its own codes.
    QList<secoes::Codigo> codigosDe(const secoes::CampoSecao &c) override
    {
        if (c.coluna != QLatin1String("ORGAO") || c.tipo != secoes::Tipo::Codigos)
            return c.codigos;
        QList<secoes::Codigo> l;
        for (const QString &n : CarregaOrgaos(m_idPrestacao))
            l << secoes::Codigo{n, n};
        return l;
    }

private:
    int m_idPrestacao;
};

}  // namespace

// Collects the non-blank denominations from the three body columns of every DadosOrgaosGestao row
// of the PC. Any std::exception ends the collection, keeping what was gathered so far.
QStringList CarregaOrgaos(int IdPrestacao)
{
    QStringList l;
    DadosTabelas *dt = dadosTabelas();
    if (!dt)
        return l;
    try {
        for (const db::Row &r : dt->attachment().query(
                 QStringLiteral("SELECT IdPrestacao, ODDenominacao, OGDenominacao, OCIDenominacao FROM "
                                "DadosOrgaosGestao WHERE IdPrestacao = :IdPrestacao"),
                 {{QStringLiteral("IdPrestacao"), IdPrestacao}}))
            for (const char *c : {"ODDENOMINACAO", "OGDENOMINACAO", "OCIDENOMINACAO"})
                if (const QString n = r.value(QString::fromLatin1(c)).toString(); !n.trimmed().isEmpty())
                    l << n;
    } catch (const std::exception &) {
    }
    return l;
}

// formulario stays null until abre. "Fechar" accepts the dialog, and the foreign-member dialog is
// shorter.
DialogoMembro::DialogoMembro(bool estrangeiro, QWidget *parent) : QDialog(parent), m_estrangeiro(estrangeiro)
{
    setObjectName(estrangeiro ? QStringLiteral("TdlgEdicaoMembroEstrangeiro") : QStringLiteral("TdlgEdicaoMembro"));
    setWindowTitle(estrangeiro ? QStringLiteral("Edição de integrante") : QStringLiteral("Informações sobre Integrante"));
    auto *v = new QVBoxLayout(this);
    formulario = nullptr;
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    connect(btFechar, &QPushButton::clicked, this, &QDialog::accept);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btFechar);
    v->addLayout(b);
    resize(640, estrangeiro ? 360 : 620);
}

// Each call replaces the previous member's form. The new form is inserted at index 0, above the
// "Fechar" row.
void DialogoMembro::abre(int IdPessoa, int IdPrestacao)
{
    const secoes::DescricaoSecao &d = m_estrangeiro ? secoes::membroEstrangeiro() : secoes::membroResidente();
    // On the first call formulario is null, and deleting a null pointer does nothing.
    delete formulario;  // the member shown last time
    formulario = new FormularioMembro(d, IdPrestacao, this);
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, formulario, 1);
    if (DataSet *ds = formulario->mainDataSet()) {
        ds->setParametro(QStringLiteral("IdPessoa"), IdPessoa);
        if (!m_estrangeiro) {
            // UF and Município: the resident's state and city by their codes.
            DadosTabelas *dt = dadosTabelas();
            Campo cidade;
            cidade.nome = QStringLiteral("CIDADE");
            cidade.tipo = TipoCampo::Texto;
            cidade.tamanho = 120;
            // CIDADE shows the city name for the MUNICIPIO code when the city table is open and
            // knows the code. Otherwise it shows the code itself.
            ds->defineCalculado(cidade, [dt](const Registro &r) -> QVariant {
                const QString cod = r[QStringLiteral("MUNICIPIO")].toString();
                if (!dt || !dt->planos() || !dt->planos()->qCidade.aberta())
                    return cod;
                const QString nome = dt->planos()->cidade(cod);
                return nome.isEmpty() ? cod : nome;
            });
            Campo sigla;
            sigla.nome = QStringLiteral("ESTADOSIGLA");
            sigla.tipo = TipoCampo::Texto;
            sigla.tamanho = 2;
            // ESTADOSIGLA stays null unless both the city and state tables are open.
            ds->defineCalculado(sigla, [dt](const Registro &r) -> QVariant {
                if (!dt || !dt->planos() || !dt->planos()->qCidade.aberta() || !dt->planos()->qEstado.aberta())
                    return QVariant();
                return dt->planos()->estado(r[QStringLiteral("ESTADO")].toString());
            });
        }
    }
    setWindowTitle(d.titulo);
    // The form is opened only after the calculated fields are defined, so they exist when its data
    // loads.
    formulario->AbrirSecao(IdPrestacao);
    // The document field only shows the CPF.
    for (auto *e : formulario->findChildren<gui::TDBCheckDocEdit *>()) {
        // Both the widget's own ReadOnly member and Qt's read-only state are set.
        e->ReadOnly = true;
        e->setReadOnly(true);
    }
}

DialogoMembro *dialogoMembro(bool estrangeiro)
{
    // One cached, parentless dialog per kind. If a dialog is destroyed, its QPointer becomes null
    // and a new dialog is built on the next request.
    static QPointer<DialogoMembro> dialogos[2];
    QPointer<DialogoMembro> &d = dialogos[estrangeiro ? 1 : 0];
    if (!d)
        d = new DialogoMembro(estrangeiro);
    return d.data();
}

void MostraIntegrante(int IdPessoa, int IdPrestacao)
{
    DialogoMembro *d = dialogoMembro(false);
    d->abre(IdPessoa, IdPrestacao);
    gui::executaModal(d);
    // The member's form goes with the showing; the dialog stays for the next member.
    delete d->formulario;
    d->formulario = nullptr;
}

void MostraIntegranteEstrangeiro(int IdPessoa, int IdPrestacao)
{
    DialogoMembro *d = dialogoMembro(true);
    d->abre(IdPessoa, IdPrestacao);
    gui::executaModal(d);
    // The member's form goes with the showing; the dialog stays for the next member.
    delete d->formulario;
    d->formulario = nullptr;
}

}  // namespace kovan::ws
