// The result rows of a check or comparison as kovan-cli prints them, in the
// listing formats of SaidaTabular.h, optionally with the PC's signature as the
// first column.
#pragma once

#include "SaidaTabular.h"

#include "verification/Pendencias.h"

#include <QString>
#include <QTextStream>
#include <vector>

namespace kovan::cli {

struct LinhaSaida {
    QString assinatura;
    verificacao::Pendencia p;
};

void imprimePendencias(QTextStream &out, const std::vector<LinhaSaida> &linhas, FormatoSaida formato,
                       bool comAssinatura);

}  // namespace kovan::cli
