// The result rows of a check or comparison as kovan-cli prints them: an
// aligned table, CSV (";" separated, a header line, quotes where needed) or
// JSON, optionally with the PC's signature as the first column.
#pragma once

#include "verification/Pendencias.h"

#include <QString>
#include <QTextStream>
#include <vector>

namespace kovan::cli {

enum class FormatoSaida { Tabela, Csv, Json };

// "tabela" (or empty), "csv", "json", any case. False for another text.
bool leFormatoSaida(const QString &texto, FormatoSaida &formato);

struct LinhaSaida {
    QString assinatura;
    verificacao::Pendencia p;
};

void imprimePendencias(QTextStream &out, const std::vector<LinhaSaida> &linhas, FormatoSaida formato,
                       bool comAssinatura);

}  // namespace kovan::cli
