// The RAIS declarations of a PC in the database: the statements of the
// declarations and of a declaration's employees (with one occupation name per
// code), the employee count of every declaration read at once, the yearly pay
// total of a CNPJ, and the deletion of a surplus declaration.
#pragma once

#include "data/Database.h"

#include <QHash>
#include <QString>

namespace kovan::rais {

// qDadosRAIS1: the PC's declarations by IdRAIS (parameter IdPrestacao).
QString sqlDeclaracoes();
// qDadosRAIS2: the employees of a declaration by name, with the occupation
// name as CARGO (parameters IdPrestacao, CNPJ, Prefixo). An occupation code
// present for several years gives the name of the newest year not after the
// PC's year (else the newest), so no employee is listed twice.
QString sqlEmpregados();

// The key under which a declaration's employees meet: CNPJ and prefix, trimmed.
QString chaveDeclaracao(const QVariant &cnpj, const QVariant &prefixo);
// The number of employees of every declaration of the PC, by chaveDeclaracao.
QHash<QString, int> contaVinculos(db::Attachment &att, int idPrestacao);

// What the PC's employees of that CNPJ (every prefix) received in the year:
// the twelve months, the final instalment and the advance, empty amounts
// counting 0; 0 when there is no one.
double totalRemuneracao(db::Attachment &att, int idPrestacao, const QString &cnpj);

// Deletes a declaration of the PC in one transaction: its row and, unless
// another declaration of the same PC has the same CNPJ and prefix, the PC's
// employees with that CNPJ and prefix. Rows of other PCs are never touched.
// False when the PC has no such declaration. Throws db::Error (nothing deleted).
bool excluiDeclaracao(db::Attachment &att, int idPrestacao, int idRais);

}  // namespace kovan::rais
