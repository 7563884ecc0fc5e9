// Navigation state shared by the PC index and the section forms: the current
// help topic, the section on screen, the opening suppression and leaving-step
// flags, and what a section may ask of the index (the selected entry's path,
// a rebuild keeping the selected caption).
#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <functional>

class QWidget;

namespace kovan::ws {

// One entry on the path from the selected index entry up to its top heading.
struct EntradaCaminho {
    QString legenda;  // the entry's caption
    QString codigo;   // field 1 of its line, blanks included
    int imagem = 0;
};

struct EstadoNavegacao {
    QString topicoAjuda = QStringLiteral("IDH_DadosCadastrais");
    QPointer<QWidget> secaoAtual;
    bool suprimeAbertura = false;
    bool passoSaida = true;
    // The selected entry first, then its parents up to the top level.
    std::function<QList<EntradaCaminho>()> caminhoSelecionado;
    std::function<void(const QString &legenda)> reconstroiIndice;
};

EstadoNavegacao &navegacao();

}  // namespace kovan::ws
