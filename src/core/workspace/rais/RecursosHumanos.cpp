// Human resources panels (see RecursosHumanos.h).
#include "workspace/rais/RecursosHumanos.h"

#include "app/Valores.h"

namespace kovan::rais {

QString sqlRecursosHumanos()
{
    return QStringLiteral(
        "SELECT Contas.IdPrestacao, Contas.IdQuestao, Contas.ValorLogico, Contas.ValorPercentual, Contas.ValorDinheiro, "
        "Plano.Texto, Plano.Titulo, Plano.Resposta1, Plano.Resposta2, Plano.PerguntaSimNao, Plano.Pergunta1, "
        "Plano.Pergunta2 FROM ContasRecursosHumanos Contas JOIN PlanoRecursosHumanos Plano ON Contas.IdQuestao = "
        "Plano.IdQuestao WHERE Contas.IdPrestacao = :IdPrestacao ORDER BY Contas.IdQuestao");
}

PainelRecursosHumanos painelDe(const db::Row &r)
{
    // Reads a column by the upper-case name it is given and returns it as text, so a missing or
    // null column gives an empty string rather than failing.
    auto texto = [&r](const char *c) { return r.value(QString::fromLatin1(c)).toString(); };
    // A plan flag counts as set only when its trimmed text equals "T" in any case: " t " is set,
    // while "S", "F" or an empty value are not.
    auto marcado = [&texto](const char *c) { return texto(c).trimmed().compare(QLatin1String("T"), Qt::CaseInsensitive) == 0; };
    PainelRecursosHumanos p;
    p.idQuestao = r.value(QStringLiteral("IDQUESTAO")).toInt();
    p.titulo = marcado("TITULO");
    p.texto = texto("TEXTO");
    p.perguntaSimNao = texto("PERGUNTASIMNAO");
    p.pergunta1 = texto("PERGUNTA1");
    p.pergunta2 = texto("PERGUNTA2");
    const QVariant logico = r.value(QStringLiteral("VALORLOGICO"));
    // A null or invalid ValorLogico counts as 0. Any value other than 1 or 2 leaves both sim and
    // nao false, so the panel shows no answer.
    const int resposta = logico.isNull() || !logico.isValid() ? 0 : logico.toInt();
    p.sim = resposta == 1;
    p.nao = resposta == 2;
    // The value fields appear only when the plan asks for them and the answer is "Sim". A "Não",
    // or no answer, hides both even where the plan asks for a value.
    p.mostraValor1 = marcado("RESPOSTA1") && p.sim;
    p.mostraValor2 = marcado("RESPOSTA2") && p.sim;
    p.valor1 = FormataNumero(12, 2, r.value(QStringLiteral("VALORPERCENTUAL")).toDouble());
    p.valor2 = FormataNumero(12, 2, r.value(QStringLiteral("VALORDINHEIRO")).toDouble());
    return p;
}

std::vector<PainelRecursosHumanos> paineisRecursosHumanos(db::Attachment &att, int idPrestacao)
{
    std::vector<PainelRecursosHumanos> p;
    // One panel per joined row, in the statement's IdQuestao order. Because the join is inner, an
    // answer without a plan entry yields no panel.
    for (const db::Row &r : att.query(sqlRecursosHumanos(), {{QStringLiteral("IdPrestacao"), idPrestacao}}))
        p.push_back(painelDe(r));
    return p;
}

bool rotuloTemNota(const QString &textoNotas, const QString &campoCodigo, const QString &texto)
{
    if (textoNotas.isEmpty())
        return false;
    // The key is "<<(" + code field + ")" + trimmed label + "<<"; for code "C1" and label " Folha
    // " it is "<<(C1)Folha<<". Only the label is trimmed, and the match is a case-sensitive
    // substring search.
    return textoNotas.contains(QStringLiteral("<<(") + campoCodigo + QLatin1Char(')') + texto.trimmed() +
                               QStringLiteral("<<"));
}

}  // namespace kovan::rais
