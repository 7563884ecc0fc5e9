// Section A.2: the open PC's indicators beside those of the two preceding
// years, on the statement form over the indicator plan.
#pragma once

#include "workspace/secoes/TCustomDemonstrativos.h"

namespace kovan::ws {

class TscfIndicadoresFinanceirosComparados : public TCustomDemonstrativos {
    Q_OBJECT
public:
    explicit TscfIndicadoresFinanceirosComparados(QWidget *parent = nullptr);
    financas::EstiloCelula estilo(int linha, const QString &campo) const override;
    DocumentoRelatorio documento() const override;

protected:
    financas::Demonstrativo leDemonstrativo(const SelecaoPrestacao &sel,
                                            const QList<financas::FaixaContas> &faixas) override;
};

void registraSecaoIndicadoresComparados();

}  // namespace kovan::ws
