// Editors bound to a DataSet's fields (see VinculoCampos.h).
#include "widgets/VinculoCampos.h"

#include "app/Interacao.h"
#include "data/dataset/FormatoCampo.h"
#include "widgets/CampoCnpj.h"
#include "widgets/ModeloDataSet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>

namespace kovan::gui {

// Date editors use this as their minimum date together with a blank special-value text, so this
// date shows as blank and stands for null.
QDate dataNula() { return QDate(1800, 1, 1); }

VinculoCampos::VinculoCampos(DataSet *ds, QObject *parent) : QObject(parent), m_ds(ds)
{
    m_observador = m_ds->adicionaObservador([this](const DataSet::Notificacao &n) {
        // Changes of edit state alone do not reshow the editors, and while suspended nothing is
        // reshown.
        if (n.evento != DataSet::Evento::EstadoAlterado && !m_suspenso)
            atualiza();
    });
}

void VinculoCampos::setSuspenso(bool suspenso)
{
    if (m_suspenso == suspenso)
        return;
    m_suspenso = suspenso;
    // Resuming reshows the current row, since moves made while suspended were not followed.
    if (!suspenso)
        atualiza();
}

VinculoCampos::~VinculoCampos() { m_ds->removeObservador(m_observador); }

void VinculoCampos::escreve(const QString &campo, const QVariant &valor)
{
    // Writes coming from editors being refilled by atualiza are ignored, as are writes with no
    // open dataset or with no row and no edit in progress.
    if (m_atualizando || !m_ds->ativo() || (m_ds->linha() < 0 && !m_ds->editando()))
        return;
    // A value equal to the stored one, or empty where the field is already empty, writes nothing,
    // so refilling or leaving an unchanged editor does not touch the dataset.
    if (valoresIguais(m_ds->valor(campo), valor) || (valorVazio(m_ds->valor(campo)) && valorVazio(valor)))
        return;
    try {
        m_ds->setValor(campo, valor);
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
    } catch (const std::exception &e) {
        interacao().mensagem(QString::fromLocal8Bit(e.what()), Interacao::Icone::Erro);
    }
}

void VinculoCampos::atualiza()
{
    m_atualizando = true;
    // A row counts as present while an insert is being edited, even before it has a row number.
    const bool temLinha = m_ds->ativo() && (m_ds->linha() >= 0 || m_ds->editando());
    for (auto &[w, mostra] : m_mostra) {
        mostra();
        // The editor is null for an option group with no buttons; that binding is still refreshed
        // but never enabled or disabled.
        if (m_habilitaComLinha && w)
            w->setEnabled(temLinha);
    }
    m_atualizando = false;
}

void VinculoCampos::texto(QLineEdit *e, const QString &campo)
{
    // The closures hold a QPointer, so an editor destroyed before the binding is skipped instead
    // of used.
    QPointer<QLineEdit> p(e);
    m_mostra.emplace_back(e, [this, p, campo] {
        if (!p)
            return;
        const Campo *c = m_ds->campo(campo);
        QString t = m_ds->ativo() ? m_ds->texto(campo) : QString();
        if (c && !c->mascara.isEmpty())
            t = aplicaMascara(c->mascara, t);
        p->setText(t);
        p->setCursorPosition(0);
    });
    connect(e, &QLineEdit::editingFinished, this, [this, p, campo] {
        if (!p || p->isReadOnly())
            return;
        const Campo *c = m_ds->campo(campo);
        // A blank editor writes null; numbers are read in Brazilian form, so "1.234,5" gives
        // 1234.5, an integer field keeps the whole part ("12,9" gives 12) and unreadable text
        // gives null.
        QVariant v = p->text().trimmed().isEmpty() ? QVariant() : QVariant(p->text());
        if (c && (c->tipo == TipoCampo::Inteiro || c->tipo == TipoCampo::Real) && v.isValid()) {
            bool ok = false;
            const double x = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(p->text().trimmed(), &ok);
            v = ok ? (c->tipo == TipoCampo::Inteiro ? QVariant(qlonglong(x)) : QVariant(x)) : QVariant();
        }
        escreve(campo, v);
    });
}

void VinculoCampos::cnpj(CampoCnpj *e, const QString &campo)
{
    QPointer<CampoCnpj> p(e);
    m_mostra.emplace_back(e, [this, p, campo] {
        if (p) {
            p->setText(m_ds->ativo() ? m_ds->texto(campo) : QString());
            // The modified flag is cleared after a refill so the shown value is not taken as a
            // user edit.
            p->setModified(false);
        }
    });
    connect(e, &CampoCnpj::aceito, this, [this, campo](const QString &v) { escreve(campo, v.isEmpty() ? QVariant() : QVariant(v)); });
}

void VinculoCampos::memo(QPlainTextEdit *e, const QString &campo)
{
    QPointer<QPlainTextEdit> p(e);
    m_mostra.emplace_back(e, [this, p, campo] {
        if (p)
            p->setPlainText(m_ds->ativo() ? m_ds->texto(campo) : QString());
    });
    // The memo writes on every change of its text, not only when left.
    connect(e, &QPlainTextEdit::textChanged, this, [this, p, campo] {
        if (p && !p->isReadOnly())
            escreve(campo, p->toPlainText());
    });
}

void VinculoCampos::rotulo(QLabel *l, const QString &campo)
{
    QPointer<QLabel> p(l);
    m_mostra.emplace_back(l, [this, p, campo] {
        if (p)
            p->setText(m_ds->ativo() ? m_ds->texto(campo) : QString());
    });
}

void VinculoCampos::data(QDateEdit *e, const QString &campo)
{
    e->setMinimumDate(dataNula());
    e->setSpecialValueText(QStringLiteral(" "));
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    QPointer<QDateEdit> p(e);
    m_mostra.emplace_back(e, [this, p, campo] {
        if (!p)
            return;
        const QVariant v = m_ds->ativo() ? m_ds->valor(campo) : QVariant();
        // A null value shows the minimum date, which the editor displays as blank.
        p->setDate(v.isNull() ? dataNula() : v.toDateTime().date());
    });
    connect(e, &QDateEdit::dateChanged, this, [this, p, campo](const QDate &d) {
        if (p && !p->isReadOnly())
            escreve(campo, d == dataNula() ? QVariant() : QVariant(QDateTime(d, QTime(0, 0))));
    });
}

void VinculoCampos::lista(QComboBox *c, const QString &campo)
{
    QPointer<QComboBox> p(c);
    m_mostra.emplace_back(c, [this, p, campo] {
        if (!p)
            return;
        const QVariant v = m_ds->ativo() ? m_ds->valor(campo) : QVariant();
        int i = -1;
        // The item whose data equals the value is chosen; a null value matches nothing and leaves
        // no item selected (index -1).
        for (int k = 0; k < p->count(); ++k)
            if (!v.isNull() && valoresIguais(p->itemData(k), v)) {
                i = k;
                break;
            }
        p->setCurrentIndex(i);
    });
    // activated fires only on a user's choice, so refills through setCurrentIndex write nothing.
    connect(c, &QComboBox::activated, this, [this, p, campo](int i) {
        if (p)
            escreve(campo, p->itemData(i));
    });
}

void VinculoCampos::opcoes(QButtonGroup *g, const QString &campo)
{
    QPointer<QButtonGroup> p(g);
    QWidget *w = g->buttons().isEmpty() ? nullptr : g->buttons().first()->parentWidget();
    m_mostra.emplace_back(w, [this, p, campo] {
        if (!p)
            return;
        // A null value reads as 0; all buttons are unticked when no button has the value's id.
        const int v = m_ds->ativo() ? m_ds->valor(campo).toInt() : 0;
        QAbstractButton *b = p->button(v);
        // Exclusivity is turned off while setting the buttons so that all of them can end up
        // unticked.
        p->setExclusive(false);
        for (QAbstractButton *x : p->buttons())
            x->setChecked(x == b);
        p->setExclusive(true);
    });
    connect(g, &QButtonGroup::idClicked, this, [this, campo](int id) { escreve(campo, id); });
}

void VinculoCampos::simNao(QCheckBox *c, const QString &campo)
{
    QPointer<QCheckBox> p(c);
    m_mostra.emplace_back(c, [this, p, campo] {
        // Only the value 1 ticks the box; 2, null and any other value show it unticked.
        if (p)
            p->setChecked(m_ds->ativo() && m_ds->valor(campo).toInt() == 1);
    });
    // Ticking writes 1 and unticking writes 2, never null.
    connect(c, &QCheckBox::clicked, this, [this, campo](bool marcado) { escreve(campo, marcado ? 1 : 2); });
}

}  // namespace kovan::gui
