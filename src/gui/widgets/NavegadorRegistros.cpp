// Record navigator (see NavegadorRegistros.h).
#include "widgets/NavegadorRegistros.h"

#include "app/Interacao.h"

#include <QHBoxLayout>
#include <QToolButton>

namespace kovan::gui {

namespace {
struct DefBotao {
    NavegadorRegistros::Botao botao;
    const char *texto, *dica, *nome;
};
// The table's order is the order in which the chosen buttons appear left to right.
const DefBotao kBotoes[] = {
    {NavegadorRegistros::Primeiro, "|◀", "Primeiro registro", "btPrimeiro"},
    {NavegadorRegistros::Anterior, "◀", "Registro anterior", "btAnterior"},
    {NavegadorRegistros::Proximo, "▶", "Próximo registro", "btProximo"},
    {NavegadorRegistros::Ultimo, "▶|", "Último registro", "btUltimo"},
    {NavegadorRegistros::Inserir, "+", "Incluir registro", "btInserir"},
    {NavegadorRegistros::Excluir, "−", "Excluir registro", "btExcluir"},
    {NavegadorRegistros::Gravar, "✔", "Gravar alterações", "btGravar"},
    {NavegadorRegistros::Cancelar, "✖", "Cancelar alterações", "btCancelar"},
};
}  // namespace

NavegadorRegistros::NavegadorRegistros(DataSet *ds, int botoes, QWidget *parent) : QWidget(parent), m_ds(ds)
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(1);
    for (const DefBotao &d : kBotoes) {
        // botoes is a bit mask of Botao values; with Movimento (1|2|4|8 = 15) only the four move
        // buttons are built.
        if (!(botoes & d.botao))
            continue;
        auto *b = new QToolButton(this);
        b->setText(QString::fromUtf8(d.texto));
        b->setToolTip(QString::fromUtf8(d.dica));
        b->setObjectName(QString::fromLatin1(d.nome));
        b->setMinimumWidth(28);
        const Botao qual = d.botao;
        // The button is captured by value, so each lambda runs its own action.
        connect(b, &QToolButton::clicked, this, [this, qual] { aciona(qual); });
        l->addWidget(b);
        m_botoes[d.botao] = b;
    }
    l->addStretch();
    // Every dataset notification re-evaluates the enabling, so the bar follows moves, edits and
    // re-reads.
    m_observador = m_ds->adicionaObservador([this](const DataSet::Notificacao &) { atualizaEstado(); });
    atualizaEstado();
}

NavegadorRegistros::~NavegadorRegistros() { m_ds->removeObservador(m_observador); }

QToolButton *NavegadorRegistros::botao(Botao b) const
{
    const auto it = m_botoes.find(b);
    return it == m_botoes.end() ? nullptr : it->second;
}

void NavegadorRegistros::aciona(Botao b)
{
    // A replacement action runs even when the dataset is closed; the built-in actions run only on
    // an open dataset.
    try {
        const auto s = m_substitutos.find(b);
        if (s != m_substitutos.end() && s->second) {
            s->second();
        } else if (m_ds->ativo()) {
            switch (b) {
            case Primeiro: m_ds->primeiro(); break;
            case Anterior: m_ds->anterior(); break;
            case Proximo: m_ds->proximo(); break;
            case Ultimo: m_ds->ultimo(); break;
            case Inserir: m_ds->insere(); break;
            case Excluir: m_ds->exclui(); break;
            case Gravar: m_ds->grava(); break;
            case Cancelar: m_ds->cancela(); break;
            }
        }
    } catch (const db::Error &e) {
        // Database errors show their own message; any other exception shows its what() text.
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
    } catch (const std::exception &e) {
        interacao().mensagem(QString::fromLocal8Bit(e.what()), Interacao::Icone::Erro);
    }
    // Enabling is refreshed and acionado is emitted even when the action threw.
    atualizaEstado();
    emit acionado(b);
}

void NavegadorRegistros::atualizaEstado()
{
    const bool ativo = m_ds->ativo();
    const bool editando = ativo && m_ds->editando();
    const bool temLinha = ativo && m_ds->linha() >= 0;
    const int linha = m_ds->linha();
    const int n = ativo ? m_ds->quantidade() : 0;
    auto habilita = [&](Botao b, bool e) {
        if (QToolButton *bt = botao(b))
            bt->setEnabled(e);
    };
    // While editing, moving stays enabled even at the ends; otherwise with 3 rows on row 2 the
    // next and last buttons are off and the first and prior buttons are on.
    habilita(Primeiro, temLinha && (linha > 0 || editando));
    habilita(Anterior, temLinha && (linha > 0 || editando));
    habilita(Proximo, temLinha && (linha < n - 1 || editando));
    habilita(Ultimo, temLinha && (linha < n - 1 || editando));
    habilita(Inserir, ativo && !m_substitutos.count(Inserir) ? true : ativo);
    // Deleting needs only an open dataset with a current row.
    habilita(Excluir, temLinha);
    habilita(Gravar, editando);
    habilita(Cancelar, editando);
}

}  // namespace kovan::gui
