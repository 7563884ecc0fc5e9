// Kept section forms (see SecoesMantidas.h).
#include "workspace/SecoesMantidas.h"

#include "workspace/RegistroSecoes.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QHash>
#include <QLayout>
#include <QPointer>
#include <QWidget>

namespace kovan::ws {

namespace {

// Keeps one entry per kept class: its owner, its built form and whether the navigation has it on
// screen. The form is held by QPointer, so a form deleted elsewhere reads as null and is rebuilt
// on demand. mantemSecao registers an entry or moves it to a new owner. constroi builds a missing
// form through criaSecao. usaSecaoMantida marks a form in use, and recolheSecao runs RecolherSecao
// only for a form in use, then hides the form and returns it to its owner. Entries are found by
// class name, or by form pointer through a linear scan.
struct Mantida {
    QPointer<QWidget> dono;
    QPointer<TCustomKovanChildForm> form;
    bool emUso = false;  // placed in the section area
};

QHash<QString, Mantida> &mantidas()
{
    static QHash<QString, Mantida> m;
    return m;
}

TCustomKovanChildForm *constroi(const QString &classe, Mantida &m)
{
    // An existing form is reused; with the owner gone nothing is built and the null form is
    // returned.
    if (m.form || !m.dono)
        return m.form.data();
    TCustomKovanChildForm *f = criaSecao(classe, m.dono);
    // criaSecao gives nullptr for TscfInstituicoes, so such an entry stays unbuilt; an exception
    // from criaSecao passes on to the caller.
    if (!f)
        return nullptr;
    // Built hidden and not in use: it appears only once the navigation places it and marks it.
    f->hide();
    m.form = f;
    m.emUso = false;
    return f;
}

Mantida *entradaDe(const TCustomKovanChildForm *f)
{
    if (!f)
        return nullptr;
    for (Mantida &m : mantidas())
        if (m.form == f)
            return &m;
    return nullptr;
}

}  // namespace

TCustomKovanChildForm *mantemSecao(const QString &classe, QWidget *dono, bool agora)
{
    Mantida &m = mantidas()[classe];
    // A different owner drops the old form and resets the entry. This includes the first call for
    // a class, where the fresh entry has a null owner.
    if (m.dono != dono) {
        delete m.form.data();
        m = Mantida{dono, nullptr, false};
    }
    return agora ? constroi(classe, m) : m.form.data();
}

void constroiSecoesMantidas()
{
    for (auto it = mantidas().begin(); it != mantidas().end(); ++it)
        constroi(it.key(), it.value());
}

TCustomKovanChildForm *secaoMantida(const QString &classe)
{
    auto it = mantidas().find(classe);
    if (it == mantidas().end())
        return nullptr;
    return constroi(classe, it.value());
}

bool ehSecaoMantida(const TCustomKovanChildForm *f) { return entradaDe(f) != nullptr; }

void recolheSecao(TCustomKovanChildForm *f)
{
    Mantida *m = entradaDe(f);
    if (!m)
        return;
    // RecolherSecao runs once per use; a second recolheSecao finds emUso false and only hides and
    // re-parents the form.
    if (m->emUso) {
        m->emUso = false;
        try {
            f->RecolherSecao();
        } catch (...) {
            // Whatever could not be stored was reported by the section.
        }
    }
    f->hide();
    // The form leaves the section area's layout first, so that layout keeps no item for a widget
    // that is no longer its child.
    if (QWidget *pai = f->parentWidget(); pai && pai != m->dono && pai->layout())
        pai->layout()->removeWidget(f);
    if (f->parentWidget() != m->dono)
        f->setParent(m->dono);
}

TCustomKovanChildForm *usaSecaoMantida(const QString &classe)
{
    // A class that is not kept gives nullptr, and entradaDe(nullptr) marks nothing.
    TCustomKovanChildForm *f = secaoMantida(classe);
    if (Mantida *m = entradaDe(f))
        m->emUso = true;
    return f;
}

void esqueceSecoesMantidas()
{
    // Deletion goes through the guard, so forms already destroyed read as null.
    for (Mantida &m : mantidas())
        delete m.form.data();
    mantidas().clear();
}

}  // namespace kovan::ws
