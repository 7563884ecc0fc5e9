// The texts the RAIS report prints for coded and unformatted values: CNPJ,
// PIS/Pasep and CPF with their separators placed by character position, and
// the texts of the sex, contractual salary type and schooling codes. An empty
// value prints empty; a code without a text prints as it is; a text shorter
// than its mask gets the separators only up to where it ends.
#pragma once

#include <QString>
#include <QVariant>

namespace kovan::rais {

QString textoCnpj(const QVariant &valor);          // 1-2 "." 3-5 "." 6-8 "/" 9-12 "-" 13-14
QString textoPisPasep(const QVariant &valor);      // 1-3 "." 4-8 "." 9-10 "." 11
QString textoCpf(const QVariant &valor);           // 1-3 "." 4-6 "." 7-9 "-" 10-11
QString textoSexo(const QVariant &valor);
QString textoTSContr(const QVariant &valor);
QString textoGrauInstrucao(const QVariant &valor);

// The text of any value as the report prints it by field name (the fields
// above through their handlers, every other value unchanged).
QString textoCampoRais(const QString &campo, const QVariant &valor);

}  // namespace kovan::rais
