// What the section area shows for an index entry whose section form is not
// part of this program yet: the message "Frame não encontrado".
#pragma once

#include "workspace/TCustomKovanChildForm.h"

class QLabel;

namespace kovan::ws {

class SecaoNaoEncontrada : public TCustomKovanChildForm {
    Q_OBJECT
public:
    SecaoNaoEncontrada(const QString &classe, QWidget *parent = nullptr);
    QLabel *lbMensagem;
    const QString classe;
};

}  // namespace kovan::ws
