// List sections (see TCustomFinanciamento.h).
#include "workspace/secoes/TCustomFinanciamento.h"

#include "app/Interacao.h"
#include "output/NomeExportacao.h"
#include "widgets/BarraTotais.h"
#include "widgets/GradeLista.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/TotaisLista.h"
#include "workspace/TransfereAcao.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace kovan::ws {

using namespace secoes;

// The grid, the observer and every use of the dataset below depend on the section having a main
// dataset; without one DBGrid1 stays null and m_observador stays -1, and the destructor and
// aposRegras check for exactly these values.
TCustomFinanciamento::TCustomFinanciamento(const DescricaoSecao &d, QWidget *parent) : FormularioSecao(d, parent)
{
    const ListaSecao &lista = d.lista;
    DataSet *ds = mainDataSet();
    if (ds) {
        // Question and detail of the current row above, the list below, each with half the height.
        DBGrid1 = new gui::GradeLista(ds, lista.grade, lista.exporta, this);
        DBGrid1->setMinimumHeight(150);
        DBGrid1->nomeExportacao = [this] { return nomeExportacao(); };
        corpo()->addWidget(DBGrid1, 1);
        // The question and detail fields are refilled whenever the current row moves or the
        // dataset is reset. The observer's id is kept so the destructor can remove it, because the
        // lambda captures this.
        m_observador = ds->adicionaObservador([this](const DataSet::Notificacao &n) {
            if (n.evento == DataSet::Evento::LinhaAtual || n.evento == DataSet::Evento::Reiniciado)
                preencheLinhaAtual();
        });
    }
    auto *barra = new QWidget(this);
    auto *h = new QHBoxLayout(barra);
    h->setContentsMargins(0, 0, 0, 0);
    pTotal = new gui::BarraTotais(lista.totais, barra);
    // With no totals described, the bar is hidden, and recalculaTotais passes it an empty list.
    pTotal->setVisible(!lista.totais.isEmpty());
    h->addWidget(pTotal, 1);
    if (!lista.transfereTexto.isEmpty()) {
        btTransfere = new QPushButton(lista.transfereTexto, barra);
        btTransfere->setObjectName(QStringLiteral("btTransfere"));
        connect(btTransfere, &QPushButton::clicked, this, [this] { transfere(); });
        h->addWidget(btTransfere);
    }
    corpo()->addWidget(barra);
    // The checkbox exists only when the rule is on and the detail group exists. It stays disabled
    // because aposRegras sets it from the row's data.
    if (lista.regraIsenta)
        if (QGroupBox *g = grupo(kGrupoDetalhe)) {
            cbIsenta = new QCheckBox(QStringLiteral("Isenta"), g);
            cbIsenta->setObjectName(QStringLiteral("cbIsenta"));
            cbIsenta->setEnabled(false);
            static_cast<QFormLayout *>(g->layout())->addRow(cbIsenta);
        }
}

TCustomFinanciamento::~TCustomFinanciamento()
{
    // The observer is removed first, so a notification during teardown never reaches a
    // half-destroyed form.
    if (m_observador >= 0 && mainDataSet())
        mainDataSet()->removeObservador(m_observador);
    // The grid goes while the list's dataset (the section's own, for most members) still exists.
    delete DBGrid1;
}

bool TCustomFinanciamento::TemAlteracoes()
{
    // Pending edits count in either the list's dataset or the optional "qPergunta" dataset; a
    // missing dataset counts as no change.
    if (DataSet *ds = mainDataSet(); ds && ds->editando())
        return true;
    DataSet *p = conjunto(QStringLiteral("qPergunta"));
    return p && p->editando();
}

void TCustomFinanciamento::AbrirSecao(int IdPrestacao)
{
    FormularioSecao::AbrirSecao(IdPrestacao);
    // Totals are summed after the base class has opened the section, so they reflect the rows just
    // read.
    recalculaTotais();
}

void TCustomFinanciamento::recalculaTotais()
{
    QList<double> valores;
    DataSet *ds = mainDataSet();
    for (const TotalSecao &t : descricao().lista.totais)
        valores << (ds ? somaTotal(*ds, t) : 0.0);
    pTotal->mostra(valores);
}

bool TCustomFinanciamento::listaVisivel() const
{
    // A list marked always visible ignores the detail group's rule.
    return descricao().lista.sempreVisivel || detalheVisivel(kGrupoDetalhe);
}

void TCustomFinanciamento::aposRegras()
{
    const bool visivel = listaVisivel();
    if (DBGrid1)
        DBGrid1->setVisible(visivel);
    if (QGroupBox *g = grupo(kGrupoDetalhe))
        g->setVisible(visivel);
    if (cbIsenta) {
        DataSet *ds = mainDataSet();
        // Only the current row's IMPOSTO counts. An inactive or empty dataset gives a null value,
        // which leaves the box unchecked. IMPOSTO -1 ticks it; 0 or null clears it.
        const QVariant imposto = ds && ds->ativo() && !ds->vazio() ? ds->valor(QStringLiteral("IMPOSTO")) : QVariant();
        cbIsenta->setChecked(!imposto.isNull() && imposto.toDouble() == -1.0);
    }
}

QString TCustomFinanciamento::nomeExportacao() const
{
    DadosTabelas *dt = dadosTabelas();
    // The open PC's year (the selection's year may be another).
    return nomeExportacaoSecao({lbCaption->text(), QString::number(anoPc()), dt ? dt->selecao().nomeInstituicao : QString()});
}

bool TCustomFinanciamento::transfere()
{
    DadosTabelas *dt = dadosTabelas();
    DataSet *ds = mainDataSet();
    const ListaSecao &lista = descricao().lista;
    // Nothing is moved without tables, an active non-empty list, and a target table in the
    // description.
    if (!dt || !ds || !ds->ativo() || ds->vazio() || lista.transfereTabela.isEmpty())
        return false;
    const int idAcao = ds->valor(QStringLiteral("IDACAO")).toInt();
    const int idPrestacao = ds->valor(QStringLiteral("IDPRESTACAO")).toInt();
    try {
        // A thrown error becomes an error message and false, and the lists are then left
        // unrefreshed.
        TransfereAcao(dt->attachment(), descricao().tabela, lista.transfereTabela, idAcao, idPrestacao);
    } catch (const std::exception &e) {
        interacao().mensagem(QString::fromUtf8(e.what()), Interacao::Icone::Erro);
        return false;
    }
    // Both lists and their totals show the move at once.
    for (DataSet *l : {&dt->qAcoesJudiciais, &dt->qAcoesJudiciais2})
        try {
            if (l->ativo())
                l->atualiza();
        } catch (const std::exception &) {
        }
    recalculaTotais();
    return true;
}

TscfMantenedores::TscfMantenedores(QWidget *parent)
    : TCustomFinanciamento(*secoes::descricao(QStringLiteral("TscfMantenedores")), parent)
{
}

void registraSecoesLista()
{
    for (const DescricaoSecao &s : descricoes()) {
        // TscfMantenedores is skipped here and registered once below with its own subclass.
        if (!s.lista.existe() || s.classe == QLatin1String("TscfMantenedores"))
            continue;
        // The factory keeps the description's address, so the list returned by descricoes() must
        // stay in place while sections are created.
        const DescricaoSecao *p = &s;
        registraSecao(s.classe, [p](QWidget *pai) { return new TCustomFinanciamento(*p, pai); });
    }
    registraSecao(QStringLiteral("TscfMantenedores"), [](QWidget *p) { return new TscfMantenedores(p); });
}

}  // namespace kovan::ws
