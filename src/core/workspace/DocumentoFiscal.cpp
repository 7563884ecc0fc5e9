// CPF and CNPJ check digits and the document-number field's acceptance rule.
#include "workspace/DocumentoFiscal.h"

namespace kovan {

namespace {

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

}  // namespace

DocumentoValidado ValidaDocumento(const QString &texto, TipoDocumento tipo)
{
    const QString d = limpa(texto);
    const int tamanho = tipo == TipoDocumento::CPF ? 11 : 14;
    if (d.size() != tamanho)
        return {};
    for (QChar c : d)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    if (tipo == TipoDocumento::CPF) {
        static const int p1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
        static const int p2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
        if (digitoVerificador(d, p1, 9) != d.at(9).digitValue() || digitoVerificador(d, p2, 10) != d.at(10).digitValue())
            return {};
        return {true, d.left(3) + QLatin1Char('.') + d.mid(3, 3) + QLatin1Char('.') + d.mid(6, 3) + QLatin1Char('-') +
                          d.mid(9, 2)};
    }
    static const int p1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int p2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    if (digitoVerificador(d, p1, 12) != d.at(12).digitValue() || digitoVerificador(d, p2, 13) != d.at(13).digitValue())
        return {};
    return {true, d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('.') + d.mid(5, 3) + QLatin1Char('/') +
                      d.mid(8, 4) + QLatin1Char('-') + d.mid(12, 2)};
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
