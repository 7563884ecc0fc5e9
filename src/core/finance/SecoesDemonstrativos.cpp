// The statement sections as data and their statement queries.
#include "finance/SecoesDemonstrativos.h"

namespace kovan::financas {

namespace {

// The upper bound is exclusive unless the caller asks otherwise.
FaixaContas faixa(const char *de, const char *ate, bool inclusive = false)
{
    return {QString::fromLatin1(de), QString::fromLatin1(ate), inclusive};
}

QList<SecaoDemonstrativo> montaSecoes()
{
    using F = FormaConsulta;
    // Titles are read as UTF-8 because they carry accented letters; class names and codes are
    // Latin-1. Sections that pass no addition get Adicao::Nenhuma.
    auto s = [](const char *classe, const char *codigo, const char *titulo, QList<FaixaContas> faixas, F forma,
                int modo, bool sequencia, bool perc, Adicao adicao = Adicao::Nenhuma) {
        return SecaoDemonstrativo{QString::fromLatin1(classe), QString::fromLatin1(codigo), QString::fromUtf8(titulo),
                                  std::move(faixas), forma, modo, sequencia, perc, adicao};
    };
    // Codes compare as text. The inclusive bound of 3.1.1 adds only the account coded exactly
    // "02": "02.01" sorts after "02" and is excluded. Because Passivo starts at "02", that one
    // account falls in both sections. An exclusive range such as 04–05 takes "04" and every "04.x"
    // but not "05". The D.4 range takes "21.02" and its sub-accounts; contaEmpregadosDirf's
    // "21.01.01" lies outside it. 6.4 reuses the ranges of the first volunteering page.
    return {
        s("TscfDemonstrativoAtivo", "3.1.1", "Balanço Patrimonial: Ativo", {faixa("01", "02", true)},
          F::PlanoCompleto, 0, false, true),
        s("TscfDemonstrativoPassivo", "3.1.2", "Balanço Patrimonial: Passivo e Patrimônio Líquido",
          {faixa("02", "03")}, F::PlanoCompleto, 0, false, true),
        s("TscfDemonstrativoReceitas", "3.1.3", "Demonstrativos Financeiros: Receitas", {faixa("03", "04")},
          F::PlanoCompleto, 0, false, true),
        s("TscfDemonstrativoDespesas", "3.1.4", "Custos e Despesas", {faixa("04", "05")}, F::PlanoCompleto, 0, false,
          true),
        s("TscfDemonstrativoResultado", "3.1.5", "Demonstração do Resultado do Período", {faixa("05", "06")},
          F::PlanoCompleto, 2, false, false),
        s("TscfDemonstrativoMutacoes", "3.1.6", "Demonstração das Mutações do Patrimônio Líquido",
          {faixa("06", "07")}, F::PlanoCompleto, 2, false, false),
        s("TscfDOAR", "3.1.7", "Demonstrativo de Origens e Aplicações de Recursos - DOAR", {faixa("12", "14")},
          F::ContasDaPrestacao, 3, false, false, Adicao::Fluxo),
        s("TscfDFC", "3.1.8", "Demonstrativo de Fluxo de Caixa - DFC", {faixa("22", "23")}, F::ContasDaPrestacao, 3,
          false, false, Adicao::Fluxo),
        s("TscfVariacaoAtivoPermanente", "3.3.1", "Composição do Ativo Não Circulante", {faixa("07", "08")},
          F::ContasDaPrestacao, 0, true, true),
        s("TscfDIPJAtivo", "D.1", "Espelho da DIPJ: Ativo", {faixa("18", "19")}, F::ContasDaPrestacao, 0, false,
          false),
        s("TscfDIPJPassivo", "D.2", "Espelho da DIPJ: Passivo", {faixa("19", "20")}, F::ContasDaPrestacao, 0, false,
          false),
        s("TscfDIPJDOAR", "D.3", "Espelho da DIPJ: Origens e Aplicações de Recursos", {faixa("20", "21")},
          F::ContasDaPrestacao, 2, false, false),
        s("TscfDIPJDIRF", "D.4", "Espelho da DIPJ: DIRF", {faixa("21.02", "21.03")}, F::ContasDaPrestacao, 2, false,
          false, Adicao::Dirf),
        s("TscfValorAdicionado", "V.2", "Demonstração do Valor Adicionado", {faixa("10", "12")},
          F::ContasDaPrestacao, 2, false, false, Adicao::ValorAdicionado),
        s("TscfFontesRecursos", "4.1", "Fontes de Recursos da Instituição", {faixa("08", "09")},
          F::ContasDaPrestacao, 0, false, true),
        s("TscfVoluntariado", "6.4", "Voluntariado", paginasVoluntariado().first().faixas, F::ContasDaPrestacao, 1,
          true, true, Adicao::Voluntariado),
    };
}

// Trims, upper-cases and drops every trailing point: " d.4.. " becomes "D.4".
QString normalizaCodigo(QString codigo)
{
    codigo = codigo.trimmed().toUpper();
    while (codigo.endsWith(QLatin1Char('.')))
        codigo.chop(1);
    return codigo;
}

}  // namespace

const QList<PaginaVoluntariado> &paginasVoluntariado()
{
    // Built once, on the first call. montaSecoes calls this while building the section list, so
    // the pages exist before 6.4 copies the first page's ranges. The pages interleave the 16.x
    // ranges, and page 3 spans 16.6 up to but not including 16.8.
    static const QList<PaginaVoluntariado> p = {
        {QStringLiteral("Termo de adesão/Sexo/Ocupação"),
         {faixa("16.1", "16.2"), faixa("16.3", "16.4"), faixa("16.5", "16.6")}},
        {QStringLiteral("Grau de instrução/Idade"), {faixa("16.2", "16.3"), faixa("16.4", "16.5")}},
        {QStringLiteral("Horas doadas/Atividades"), {faixa("16.6", "16.8")}},
    };
    return p;
}

QString contaEmpregadosDirf() { return QStringLiteral("21.01.01"); }

const QList<SecaoDemonstrativo> &secoesDemonstrativos()
{
    // Built once, on the first call. The list lives until the program ends, so pointers returned
    // by secaoPorCodigo and secaoPorClasse stay valid.
    static const QList<SecaoDemonstrativo> s = montaSecoes();
    return s;
}

const SecaoDemonstrativo *secaoPorCodigo(const QString &codigo)
{
    // The stored codes are already upper case without a final point, so after normalising the
    // comparison is exact.
    const QString c = normalizaCodigo(codigo);
    for (const SecaoDemonstrativo &s : secoesDemonstrativos())
        if (s.codigo == c)
            return &s;
    return nullptr;
}

// Exact, case-sensitive match; the class name is not normalised.
const SecaoDemonstrativo *secaoPorClasse(const QString &classe)
{
    for (const SecaoDemonstrativo &s : secoesDemonstrativos())
        if (s.classe == classe)
            return &s;
    return nullptr;
}

QString sqlDemonstrativo(FormaConsulta forma, const QList<FaixaContas> &faixas)
{
    // The ranges are constants of this file, never outside input.
    const QString coluna = forma == FormaConsulta::PlanoCompleto ? QStringLiteral("p.IdConta") : QStringLiteral("c.IdConta");
    QStringList condicoes;
    for (const FaixaContas &f : faixas)
        condicoes << QStringLiteral("(%1 >= '%2' AND %1 %3 '%4')")
                         .arg(coluna, f.de, f.ateInclusive ? QStringLiteral("<=") : QStringLiteral("<"), f.ate);
    // The ranges are joined with OR and wrapped in one pair of parentheses, so the AND with the
    // IdPrestacao condition applies to all of them.
    const QString faixa = QLatin1Char('(') + condicoes.join(QStringLiteral(" OR ")) + QLatin1Char(')');
    const QString colunas = QStringLiteral(
        "SELECT %1 AS IdConta, p.NomeConta, p.Multiplicador, p.Sequencia, c.Valor, c.ValorAnterior, "
        "c.NotaExplicativa, c.Perc ").arg(coluna);
    // The PC's condition sits in the ON clause, not in WHERE, so plan accounts without a row for
    // the PC still appear, with null values. Moving it to WHERE would drop them.
    if (forma == FormaConsulta::PlanoCompleto)
        return colunas + QStringLiteral("FROM PlanoDemonstrativos p LEFT JOIN ContasDemonstrativos c ON "
                                        "(c.IdPrestacao = :IdPrestacao AND p.IdConta = c.IdConta) WHERE ") +
               faixa + QStringLiteral(" ORDER BY p.Sequencia, p.IdConta");
    // The inner join returns only the accounts the PC has. Both forms sort by Sequencia, then by
    // code.
    return colunas + QStringLiteral("FROM ContasDemonstrativos c JOIN PlanoDemonstrativos p ON "
                                    "(p.IdConta = c.IdConta) WHERE c.IdPrestacao = :IdPrestacao AND ") +
           faixa + QStringLiteral(" ORDER BY p.Sequencia, c.IdConta");
}

QString sqlDemonstrativo(const SecaoDemonstrativo &secao) { return sqlDemonstrativo(secao.forma, secao.faixas); }

}  // namespace kovan::financas
