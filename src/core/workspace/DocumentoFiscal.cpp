// CPF and CNPJ check digits and the document-number field's acceptance rule.
#include "workspace/DocumentoFiscal.h"

namespace kovan {

namespace {

// The modulo-11 check digit of the first n digits under the given weights.
int digitoVerificador(const QString &digitos, const int *pesos, int n)
{
    int soma = 0;
    for (int i = 0; i < n; ++i)
        soma += digitos.at(i).digitValue() * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

QString limpa(const QString &texto)
{
    QString s;
    for (QChar c : texto)
        if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/') && !c.isSpace())
            s.append(c);
    return s;
}

// The weights of the two check digits: CPF 10..2 and 11..2; CNPJ 5..2,9..2 and 6..2,9..2.
struct Pesos {
    const int *primeiro;
    const int *segundo;
    int base;  // digits before the check digits
};

Pesos pesos(TipoDocumento tipo)
{
    static const int cpf1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int cpf2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int cnpj1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int cnpj2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    return tipo == TipoDocumento::CPF ? Pesos{cpf1, cpf2, 9} : Pesos{cnpj1, cnpj2, 12};
}

QString formata(const QString &d, TipoDocumento tipo)
{
    if (tipo == TipoDocumento::CPF)
        return d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') + d.mid(9, 2);
    return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') + d.mid(8, 4) +
           QLatin1Char('-') + d.mid(12, 2);
}

}  // namespace

DocumentoValidado ValidaDocumento(const QString &texto, TipoDocumento tipo)
{
    const QString d = limpa(texto);
    const Pesos p = pesos(tipo);
    if (d.size() != p.base + 2)
        return {};
    for (QChar c : d)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    if (digitoVerificador(d, p.primeiro, p.base) != d.at(p.base).digitValue() ||
        digitoVerificador(d, p.segundo, p.base + 1) != d.at(p.base + 1).digitValue())
        return {};
    return {true, formata(d, tipo)};
}

QString ComDigitosVerificadores(const QString &base, TipoDocumento tipo)
{
    const Pesos p = pesos(tipo);
    QString d = base.left(p.base).rightJustified(p.base, QLatin1Char('0'));
    d += QChar(u'0' + digitoVerificador(d, p.primeiro, p.base));
    d += QChar(u'0' + digitoVerificador(d, p.segundo, p.base + 1));
    return formata(d, tipo);
}

bool DocumentoEmBranco(const QString &texto, QChar branco)
{
    for (QChar c : limpa(texto))
        if (c != branco)
            return false;
    return true;
}

VerificacaoDocumento VerificaDocumento(const QString &texto, ModoDocumento modo, bool permiteBranco, QChar branco)
{
    VerificacaoDocumento v;
    DocumentoValidado r;
    if (modo == ModoDocumento::CGC) {
        r = ValidaDocumento(texto, TipoDocumento::CNPJ);
        v.mensagemCnpj = true;
    } else {
        r = ValidaDocumento(texto, TipoDocumento::CPF);
        if (!r.valido && modo == ModoDocumento::AutoDetect)
            r = ValidaDocumento(texto, TipoDocumento::CNPJ);
        v.mensagemCnpj = modo == ModoDocumento::AutoDetect && texto.trimmed().size() > 11;
    }
    v.texto = r.texto;
    // Only a field with no digit at all passes as blank: a number of the wrong
    // length is a wrong number, not an empty one.
    v.aceito = r.valido || (permiteBranco && DocumentoEmBranco(texto, branco));
    return v;
}

}  // namespace kovan
