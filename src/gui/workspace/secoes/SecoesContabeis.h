// What is special in the accounting, activities and questionnaire sections:
// the budget (5.1) asks where its resources were applied only when the seat
// lies outside the configured state or the institution has addresses in
// other states. Every other of these sections is its description alone.
#pragma once

#include "workspace/secoes/FormularioSecao.h"

namespace kovan::ws {

class TscfOrcamento : public FormularioSecao {
    Q_OBJECT
public:
    explicit TscfOrcamento(QWidget *parent = nullptr);

protected:
    bool valorNomeado(const QString &nome) const override;
};

void registraSecoesContabeis();

}  // namespace kovan::ws
