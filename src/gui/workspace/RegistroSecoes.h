// Section forms by class name: the index lines name the class of each
// section, and the navigation creates the form through this registry.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class QWidget;

namespace kovan::ws {

class TCustomKovanChildForm;

using FabricaSecao = std::function<TCustomKovanChildForm *(QWidget *pai)>;

// Adds (or replaces) the form of a class.
void registraSecao(const QString &classe, FabricaSecao fabrica);
// Every class that can be asked for: those of the index lines and TscfInstituicoes.
bool classeConhecida(const QString &classe);
// The form of a class. An index class whose form is not built yet gets a form
// that says "Frame não encontrado"; TscfInstituicoes (built by the main window)
// gives nullptr; any other name throws std::runtime_error "Frame não encontrado".
TCustomKovanChildForm *criaSecao(const QString &classe, QWidget *pai);
// Registers the section forms of the workspace (called by the navigation; once).
void registraSecoesPadrao();
QStringList classesRegistradas();

}  // namespace kovan::ws
