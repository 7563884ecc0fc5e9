// Names tied to packages: the receipt number of a package read, and the file
// names of the packages and whole-database copies this system writes.
#pragma once

#include <QDateTime>
#include <QString>

namespace kovan::pacote {

// The receipt number (the PC's signature) of a package: the signature file's
// Assinatura unless it is "000000"; then 6 characters of the file name
// (without folder) starting at character 3 when Versao begins with "2" and the
// name with "pc", at character 4 when Versao begins with "2" otherwise, and at
// character (name length - 10) when Versao does not begin with "2". When the
// file name begins with "bk", "bk" is appended. Name prefixes are compared
// without regard to letter case.
QString numeroRecibo(const QString &assinatura, const QString &versao, const QString &arquivo);

// A receipt number is made of ASCII letters and digits only (it reaches file
// names, log texts and SQL); anything else is a malformed one.
bool reciboValido(const QString &recibo);

// "mpp" + year (4 digits) + CNPJ without ".", "/" and "-" + suffix + ".dpc".
// Characters that cannot be part of a file name are dropped from the CNPJ and the suffix.
QString nomeArquivoPacote(int ano, const QString &cnpj, const QString &sufixo);

// "Base de Dados yyyy-mm-dd-hh.nn.dpc" for a whole-database copy written at quando.
QString nomeArquivoCopiaBase(const QDateTime &quando);

// Kinds of package told by the signature's Arquivo value.
// "MP-VORN": the institution is identified by CNPJ only.
bool arquivoIdentificaPorCnpj(const QString &arquivo);
// "BACKUP" or a value beginning with "PRESTA": must not overwrite an existing PC of the same signature.
bool arquivoNaoSobrescreve(const QString &arquivo);

}  // namespace kovan::pacote
