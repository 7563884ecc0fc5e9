// Placeholder of an unbuilt section (see SecaoNaoEncontrada.h).
#include "workspace/secoes/SecaoNaoEncontrada.h"

#include <QLabel>
#include <QVBoxLayout>

namespace kovan::ws {

SecaoNaoEncontrada::SecaoNaoEncontrada(const QString &nomeClasse, QWidget *parent)
    : TCustomKovanChildForm(parent), classe(nomeClasse)
{
    // The object name is the requested class name, also kept in classe; the caption and the
    // centred label, which gets all the spare height of the body, both read "Frame não
    // encontrado".
    setObjectName(nomeClasse);
    lbCaption->setText(QStringLiteral("Frame não encontrado"));
    lbMensagem = new QLabel(QStringLiteral("Frame não encontrado"), this);
    lbMensagem->setObjectName(QStringLiteral("lbMensagem"));
    lbMensagem->setAlignment(Qt::AlignCenter);
    corpo()->addWidget(lbMensagem, 1);
}

}  // namespace kovan::ws
