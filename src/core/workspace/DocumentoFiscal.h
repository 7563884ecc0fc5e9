// CPF and CNPJ numbers: check digits, formatting and the acceptance rule of
// the document-number field (a valid number, or a truly blank field when
// blanks are allowed).
#pragma once

#include <QString>

namespace kovan {

enum class TipoDocumento { CPF, CNPJ };

struct DocumentoValidado {
    bool valido = false;
    QString texto;  // "999.999.999-99" / "99.999.999/9999-99" when valid, else empty
};

// Removes ".", "-", "/" and blanks; the rest must be 11 (CPF) or 14 (CNPJ)
// digits whose two check digits follow the modulo-11 rules.
DocumentoValidado ValidaDocumento(const QString &texto, TipoDocumento tipo);

// The formatted number made of the first 9 (CPF) or 12 (CNPJ) digits of base
// (zeros on the left when shorter) and the two check digits they call for.
QString ComDigitosVerificadores(const QString &base, TipoDocumento tipo);

enum class ModoDocumento { CPF, CGC, AutoDetect };

// True when the text holds nothing but separators, blanks and the mask's blank character.
bool DocumentoEmBranco(const QString &texto, QChar branco = QLatin1Char('_'));

struct VerificacaoDocumento {
    bool aceito = false;
    QString texto;          // the formatted number (auto-detect mode puts it in the field)
    bool mensagemCnpj = false;  // a refusal reports the CNPJ message (else the CPF one)
};

// The field's check: a valid number is accepted; a blank field is accepted
// when blanks are allowed. A number of the wrong length is refused like one
// with wrong check digits (it is not blank).
VerificacaoDocumento VerificaDocumento(const QString &texto, ModoDocumento modo, bool permiteBranco,
                                       QChar branco = QLatin1Char('_'));

}  // namespace kovan
