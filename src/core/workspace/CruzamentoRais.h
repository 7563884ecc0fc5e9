// Members of the institution's bodies paid as employees: each member's CPF
// looked up among the PC's RAIS employees, with a running total of what each
// employment paid in the year.
#pragma once

#include "data/Database.h"

#include <QString>
#include <vector>

namespace kovan {

struct LinhaCruzamento {
    QString cpf;    // as stored on the member
    QString nome;
    QString cargo;  // the member's post
    QString cnpj;   // of the RAIS row
    double saltot = 0;  // the member's salaries of the RAIS rows taken so far
};

// The CPF without punctuation: characters 1-3, 5-7, 9-11 and 13-14 of "999.999.999-99".
QString CpfSemPontuacao(const QString &cpf);

// Rows sorted by SALTOT ascending (stable). Throws db::Error.
std::vector<LinhaCruzamento> CruzamentoRais(db::Attachment &att, int idPrestacao);

}  // namespace kovan
