// RAIS declarations in the database (see DeclaracoesRais.h).
#include "workspace/rais/DeclaracoesRais.h"

namespace kovan::rais {

QString sqlDeclaracoes()
{
    // The caller binds :IdPrestacao; rows come in IdRAIS order.
    return QStringLiteral("SELECT * FROM DadosRAIS1 WHERE IdPrestacao = :IdPrestacao ORDER BY IdRAIS");
}

QString sqlEmpregados()
{
    // Employees of one declaration by CNPJ and prefix, where a null prefix compares as '', so
    // :Prefixo must be bound as '' for none. Cargo is the CBO name of the latest exercise not
    // after the PC's year, or the latest of all when every exercise is later: with exercises 5 and
    // 7 and year 6, exercise 5 is taken.
    return QStringLiteral(
        "SELECT r.*, (SELECT FIRST 1 c.Nome FROM CBO c WHERE c.CBO = r.CBO ORDER BY CASE WHEN c.Exercicio <= "
        "(SELECT p.Ano FROM Prestacoes p WHERE p.IdPrestacao = r.IdPrestacao) THEN 0 ELSE 1 END, c.Exercicio DESC) "
        "AS Cargo FROM DadosRAIS2 r WHERE r.IdPrestacao = :IdPrestacao AND r.CNPJ = :CNPJ AND "
        "COALESCE(r.Prefixo, '') = :Prefixo ORDER BY r.NomeEmpregado");
}

QString chaveDeclaracao(const QVariant &cnpj, const QVariant &prefixo)
{
    // Both parts are trimmed and a null prefix reads as empty, so CNPJ "123" with a null or an
    // empty prefix gives the same key "123|".
    return cnpj.toString().trimmed() + QLatin1Char('|') + prefixo.toString().trimmed();
}

QHash<QString, int> contaVinculos(db::Attachment &att, int idPrestacao)
{
    QHash<QString, int> n;
    // GROUP BY keeps a null and an empty prefix apart, so += merges groups whose keys coincide
    // after trimming; columns are read under upper-case names.
    for (const db::Row &r : att.query(QStringLiteral("SELECT CNPJ, Prefixo, COUNT(IdFuncionario) AS Vinculos FROM "
                                                     "DadosRAIS2 WHERE IdPrestacao = :IdPrestacao GROUP BY CNPJ, Prefixo"),
                                      {{QStringLiteral("IdPrestacao"), idPrestacao}}))
        n[chaveDeclaracao(r.value(QStringLiteral("CNPJ")), r.value(QStringLiteral("PREFIXO")))] +=
            r.value(QStringLiteral("VINCULOS")).toInt();
    return n;
}

double totalRemuneracao(db::Attachment &att, int idPrestacao, const QString &cnpj)
{
    // Twelve monthly columns plus the final instalment and the advance, fourteen in all.
    static const char *const colunas[] = {"SalJaneiro", "SalFevereiro", "SalMarco",    "SalAbril",   "SalMaio",
                                          "SalJunho",   "SalJulho",     "SalAgosto",   "SalSetembro", "SalOutubro",
                                          "SalNovembro", "SalDezembro", "SalParcelaFinal", "SalAdiantamento"};
    QStringList soma;
    // Each column is wrapped in COALESCE so one null month counts as 0 instead of making the row's
    // whole sum null.
    for (const char *c : colunas)
        soma << QStringLiteral("COALESCE(%1, 0)").arg(QLatin1String(c));
    // Prefix is not filtered, so the amount covers the CNPJ's employees under every prefix of the
    // PC.
    const QVariant v = att.scalar(QStringLiteral("SELECT SUM(%1) AS Montante FROM DadosRAIS2 WHERE IdPrestacao = "
                                                 ":IdPrestacao AND CNPJ = :CNPJ")
                                      .arg(soma.join(QStringLiteral(" + "))),
                                  {{QStringLiteral("IdPrestacao"), idPrestacao}, {QStringLiteral("CNPJ"), cnpj}});
    // With no matching rows SUM is null, returned as 0.
    return v.isNull() || !v.isValid() ? 0.0 : v.toDouble();
}

bool excluiDeclaracao(db::Attachment &att, int idPrestacao, int idRais)
{
    // Look-up, count and both deletes share one transaction, committed only at the end; the early
    // false return commits nothing.
    db::Transaction tr(att);
    const db::Params pc = {{QStringLiteral("IdPrestacao"), idPrestacao}, {QStringLiteral("IdRAIS"), idRais}};
    const auto declaracao = att.query(QStringLiteral("SELECT CNPJ, Prefixo FROM DadosRAIS1 WHERE IdPrestacao = "
                                                     ":IdPrestacao AND IdRAIS = :IdRAIS"),
                                      pc, &tr);
    // False when the declaration does not belong to this PC.
    if (declaracao.empty())
        return false;
    const QString cnpj = declaracao.front().value(QStringLiteral("CNPJ")).toString();
    const QString prefixo = declaracao.front().value(QStringLiteral("PREFIXO")).toString();
    // IdRAIS is bound too, so the count below leaves out the declaration being deleted.
    const db::Params chave = {{QStringLiteral("IdPrestacao"), idPrestacao},
                              {QStringLiteral("IdRAIS"), idRais},
                              {QStringLiteral("CNPJ"), cnpj},
                              {QStringLiteral("Prefixo"), prefixo}};
    // A duplicate of the same establishment keeps the employees it shares.
    const int outras = att.scalar(QStringLiteral("SELECT COUNT(*) FROM DadosRAIS1 WHERE IdPrestacao = :IdPrestacao AND "
                                                 "IdRAIS <> :IdRAIS AND CNPJ = :CNPJ AND COALESCE(Prefixo, '') = "
                                                 "COALESCE(CAST(:Prefixo AS VARCHAR(2)), '')"),
                                  chave, &tr)
                           .toInt();
    // Employees go only when no other declaration of the PC has the same CNPJ and prefix, a null
    // and an empty prefix counting as equal on both sides.
    if (outras == 0)
        att.execute(QStringLiteral("DELETE FROM DadosRAIS2 WHERE IdPrestacao = :IdPrestacao AND CNPJ = :CNPJ AND "
                                   "COALESCE(Prefixo, '') = COALESCE(CAST(:Prefixo AS VARCHAR(2)), '')"),
                    {{QStringLiteral("IdPrestacao"), idPrestacao}, {QStringLiteral("CNPJ"), cnpj},
                     {QStringLiteral("Prefixo"), prefixo}},
                    &tr);
    // The declaration row goes last, after its employees, whatever the count was.
    att.execute(QStringLiteral("DELETE FROM DadosRAIS1 WHERE IdPrestacao = :IdPrestacao AND IdRAIS = :IdRAIS"), pc, &tr);
    tr.commit();
    return true;
}

}  // namespace kovan::rais
