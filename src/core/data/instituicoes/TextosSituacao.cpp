// The fixed texts and code rules of institutions, PCs and public resources.
#include "data/instituicoes/TextosSituacao.h"

namespace kovan {

// An invalid or null value, or one that does not convert to int (such as "" or "abc"), gives 0.
int inteiro(const QVariant &valor)
{
    if (!valor.isValid() || valor.isNull())
        return 0;
    bool ok = false;
    const int v = valor.toInt(&ok);
    return ok ? v : 0;
}

QString situacaoPrestacaoTexto(const QVariant &situacao, const QVariant &ordem)
{
    const int s = inteiro(situacao), o = inteiro(ordem);
    QString texto;
    int n = -1;  // the amendment number of the suffix, -1 for none
    // Any situation outside 0..6 returns this text with no suffix. Situations 0 and 1 fall to the
    // default text below.
    if (s > 6 || s < 0)
        return QStringLiteral("Não prestou contas no exercício");
    switch (s) {
    case 2:
        texto = QStringLiteral("Verificação de Preenchimento");
        break;
    case 3:
        texto = QStringLiteral("Conclusão da Verificação - Pendências");
        break;
    case 4:
        texto = QStringLiteral("Solicitação de Retificação");
        break;
    case 5:
        texto = QStringLiteral("Recebimento da Retificação");
        break;
    case 6:
        texto = QStringLiteral("Conclusão da Análise");
        break;
    default:
        texto = QStringLiteral("Espera para Verificação de Preenchimento");
        break;
    }
    // The suffix number comes from ORDEM. Examples: s=5, o=2 gives "(2ª retificação)"; s=4, o=3
    // gives 3ª; s=4, o=1 gives no suffix; s=6, o=3 gives 2ª; s=6, o=1 gives no suffix.
    if (s == 5)
        n = o;
    else if (s == 4 && o >= 2)
        n = o;
    else if (s != 4 && o >= 2)
        n = o - 1;
    if (n >= 0)
        texto += QStringLiteral(" (") + QString::number(n) + QStringLiteral("ª retificação)");
    return texto;
}

QString textoSituacaoOrdem(int situacao)
{
    switch (situacao) {
    case 1: return QStringLiteral("Deve prestar contas");
    case 2: return QStringLiteral("Nova");
    case 3: return QStringLiteral("Em processo de extinção");
    case 4: return QStringLiteral("Extinta");
    case 9: return QStringLiteral("Não deve prestar contas");
    // Codes without a grouping text (0, 5 to 8, above 9) give an empty string.
    default: return QString();
    }
}

QString tipoRecursoTexto(const QVariant &tipo)
{
    // Null or blank gives "Não definido". The code is trimmed, then matched as text, so " 4 "
    // gives "Subvenção" while "04" and "7" give "Outro".
    const QString t = tipo.isNull() ? QString() : tipo.toString().trimmed();
    if (t.isEmpty())
        return QStringLiteral("Não definido");
    static const struct { const char *codigo; const char *texto; } tabela[] = {
        {"1", "Convênio"}, {"2", "Contrato de gestão"}, {"3", "Contrato"}, {"4", "Subvenção"},
        {"5", "Auxílio"},  {"6", "Termo de Parceria"},  {"8", "Termo de Fomento"},
        {"9", "Termo de Compromisso"},
    };
    for (const auto &l : tabela)
        if (t == QLatin1String(l.codigo))
            return QString::fromUtf8(l.texto);
    return QStringLiteral("Outro");
}

QString colunaDataSituacaoInstituicao(int situacao)
{
    // Situations 9 to 14 map to DATASITUACAO7 to DATASITUACAO12, so 9 gives "DATASITUACAO7". Any
    // other situation follows the PC rule: 1 to 8 keep their own number, and everything else is
    // empty.
    if (situacao >= 9 && situacao <= 14)
        return QStringLiteral("DATASITUACAO") + QString::number(situacao - 2);
    return colunaDataSituacaoPrestacao(situacao);
}

QString colunaDataSituacaoPrestacao(int situacao)
{
    if (situacao >= 1 && situacao <= 8)
        return QStringLiteral("DATASITUACAO") + QString::number(situacao);
    return QString();
}

QString nomeFundacaoNoFim(const QString &nome)
{
    static const QString prefixos[] = {
        QStringLiteral("FUNDACAO "), QStringLiteral("FUNDAÇAO "), QStringLiteral("FUNDAÇÃO "), QStringLiteral("FUNDACÃO ")};
    // Every prefix is exactly 9 characters (8 letters and a blank), so comparing the first 9
    // characters is enough. The match is case-sensitive: "FUNDAÇÃO ABC" becomes "ABC, FUNDAÇÃO",
    // while "Fundação ABC" is unchanged.
    const QString inicio = nome.left(9);
    for (const QString &p : prefixos)
        if (inicio == p)
            return (nome.mid(9) + QStringLiteral(", FUNDAÇÃO")).trimmed();
    return nome;
}

SituacaoFundacao situacaoFundacao(int situacao)
{
    switch (situacao) {
    case 3: return {QStringLiteral("Fundação Privada em Extinção"), QStringLiteral("silver")};
    case 4: return {QStringLiteral("Fundação Privada Extinta"), QStringLiteral("gray")};
    case 2: return {QStringLiteral("Fundação Privada Nova"), QStringLiteral("green")};
    case 1: return {QStringLiteral("Não Prestou Contas"), QStringLiteral("blue")};
    case 5: return {QStringLiteral("Pendências Administrativas"), QStringLiteral("maroon")};
    // Every situation other than 1 to 5 reads as regular, with an empty colour.
    default: return {QStringLiteral("Fundação Privada Regular"), QString()};
    }
}

}  // namespace kovan
