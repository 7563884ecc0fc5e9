// The selection builder (MontaSelecao) and the "Selecao.txt" copy of its result.
#include "queries/MontaSelecao.h"

#include "app/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <cmath>
#include <utility>

namespace kovan {

namespace {

// The apostrophe quotes text literals; the double quote in kAspas is used for the area comparison.
const QChar kApostrofo = QLatin1Char('\'');
const QChar kAspas = QLatin1Char('"');

// Queries whose id fixes the situation of the PC they list.
constexpr std::pair<int, int> kSituacaoFixaPorConsulta[] = {
    {49, 6}, {46, 7}, {35, 1}, {43, 2}, {41, 3}, {48, 4}, {47, 5},
};

// Order clauses by the query's ORDEM.
const std::pair<int, const char *> kOrdens[] = {
    {1, "order by i.Nome"},
    {2, "order by NomeMunicipio, i.Nome"},
    {3, "order by UF.Sigla, i.Nome"},
    {4, "order by i.Situacao, i.Nome"},
    {5, "order by PRINCIPALAREAATUACAO, i.Nome"},
    {6, "order by Valor"},
    {7, "order by i.Identificacao"},
    {8, "order by i.ClassificacaoSociedade"},
};

// The empty literal of dialect 1 that marks the version in force of a year.
const QString kVazio = QStringLiteral("\"\"");

// A PC situation number from the option SituacaoPrestacao: a whole number goes
// in as such; anything else goes in as a quoted literal, so that it cannot
// change the statement (the server then refuses the comparison).
QString situacaoPrestacaoSql(const QString &valor)
{
    // Example: " 3 " becomes 3, and "3 or 1=1" becomes '3 or 1=1', with any apostrophes inside
    // doubled by literalSql.
    bool ok = false;
    const qlonglong n = valor.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : literalSql(valor, kApostrofo);
}

// The fragments come in a fixed order (Prestacoes, DadosCadastrais, the optional labels table,
// PlanoAreas, Municipios/UF, ContasDemonstrativos), and the later joins use the aliases of the
// earlier ones.
void juncoes(QStringList &l, const OpcaoConsulta &o, const ContextoSelecao &c,
             const EtiquetasSelecao &e)
{
    // This line opens a parenthesis that each branch below closes.
    l << QStringLiteral("left join Prestacoes pt        on (i.idInstituicao=pt.idInstituicao and ");
    // The year's version in force (with an empty or null AssinaturaReferencia) is used only for a
    // query above id 1, with situacao above 1 and a base year; otherwise each institution's latest
    // PC is used.
    if (o.idOpcao > 1 && o.situacao > 1 && c.ano >= 1) {
        l << QStringLiteral(" pt.Ano=") + QString::number(c.ano) + QStringLiteral(" and ");
        l << QStringLiteral(" (pt.AssinaturaReferencia=") + kVazio
                 + QStringLiteral(" or pt.AssinaturaReferencia is null)) ");
    } else {
        l << QStringLiteral(" i.UltimaPrestacao=pt.idPrestacao)");
    }
    l << QStringLiteral("left join DadosCadastrais dc   on (pt.idPrestacao=dc.idPrestacao) ");
    // At most one labels table is joined: members when the labels are for members, or else the
    // balance sheet when the accountant is chosen.
    if (e.ativo) {
        if (e.destino == 1)
            l << QStringLiteral("left join DadosMembros m on  (m.idPrestacao   = pt.idPrestacao)");
        else if (e.responsavel == 1)
            l << QStringLiteral("left join DadosBalanco b on  (b.idPrestacao   = pt.idPrestacao)");
    }
    l << QStringLiteral("left join PlanoAreas pa        on (dc.PRINCIPALAREAATUACAO=pa.idConta)");

    // The residential address: the member's own for member labels (whatever
    // the disabled "aos cuidados do" still holds), the legal representative's
    // for institution labels in his care.
    const bool membroResidencial = e.ativo && e.destino == 1 && e.endereco == 1;
    // The representative's address applies only to institution labels with the residential address
    // and responsavel 0; in every other case the institution's own municipality and state are
    // used.
    const bool representanteResidencial =
        e.ativo && e.destino != 1 && e.endereco == 1 && e.responsavel == 0;
    if (membroResidencial) {
        l << QStringLiteral("left join Municipios mn        on (m.Municipio=mn.idMunicipio)");
        l << QStringLiteral("left join UF                   on (m.Estado=uf.idUF)");
    } else if (representanteResidencial) {
        l << QStringLiteral("left join Municipios mn        on (dc.RLMunicipio=mn.idMunicipio)");
        l << QStringLiteral("left join UF                   on (dc.RLUF=uf.idUF)");
    } else {
        l << QStringLiteral("left join Municipios mn        on (i.idMunicipio=mn.idMunicipio)");
        l << QStringLiteral("left join UF                   on (i.idUF=uf.idUF)");
    }

    // Without account conditions the join takes account '01.'; with conditions it takes only the
    // first account, and the value bounds in subSelecaoPrestacoes test that account's cd.Valor.
    l << QStringLiteral("left join ContasDemonstrativos cd on (pt.idPrestacao=cd.idPrestacao");
    if (o.contas.empty())
        l << QStringLiteral(" and cd.idConta='01.'");
    else
        l << QStringLiteral(" and cd.idConta=") + literalSql(o.contas.front().idConta, kApostrofo);
    l << QStringLiteral(")");
}

// naoEm turns the filter into "not in", so it keeps the institutions whose PC does not match.
void subSelecaoPrestacoes(QStringList &l, const OpcaoConsulta &o, const ContextoSelecao &c,
                          const OpcoesSelecao &op, bool naoEm)
{
    l << (naoEm ? QStringLiteral("and  i.idInstituicao not in (")
                : QStringLiteral("and  i.idInstituicao in ("));
    l << QStringLiteral("  Select p.idInstituicao")
      << QStringLiteral("  From Instituicoes, Prestacoes p")
      << QStringLiteral("  left join DadosCadastrais c on (p.idPrestacao=c.idPrestacao)");
    // With no base year the latest PC is used, as in juncoes; with one, that year's version in
    // force is used.
    if (c.ano < 1) {
        l << QStringLiteral("  Where Instituicoes.UltimaPrestacao=p.idPrestacao ");
    } else {
        l << QStringLiteral("  Where Instituicoes.idInstituicao=p.idInstituicao ");
        l << QStringLiteral("  and p.Ano=") + QString::number(c.ano)
                 + QStringLiteral(" and (p.AssinaturaReferencia=") + kVazio
                 + QStringLiteral(" or p.AssinaturaReferencia is null)");
    }
    const QString situacaoPrestacao = op.valor(QStringLiteral("SituacaoPrestacao"));
    if (!situacaoPrestacao.trimmed().isEmpty())
        l << QStringLiteral("  and p.Situacao=") + situacaoPrestacaoSql(situacaoPrestacao);
    // The SQLPrestacao option is appended exactly as written; when it is absent this adds an empty
    // line.
    l << op.valor(QStringLiteral("SQLPrestacao"));
    if (!o.area.trimmed().isEmpty())
        l << QStringLiteral("  and c.PrincipalAreaAtuacao=") + literalSql(o.area, kAspas);
    // The list of areas is not written into the statement; it is read back from OpcoesAreas by the
    // query's id, so only saved areas count.
    if (!o.areas.empty()) {
        l << QStringLiteral("  and p.idPrestacao in (")
          << QStringLiteral("    Select Distinct idPrestacao")
          << QStringLiteral("    From ContasAreas")
          << QStringLiteral("    Where idArea in (")
          << QStringLiteral("      Select idArea")
          << QStringLiteral("      From OpcoesAreas")
          << QStringLiteral("      where idOpcao=") + QString::number(o.idOpcao)
          << QStringLiteral("    )")
          << QStringLiteral("  )");
    }
    // With exactly one account, the bounds go in as numbers. Here cd is the outer statement's
    // join, which juncoes already limited to that account.
    if (o.contas.size() == 1) {
        const OpcaoConta &conta = o.contas.front();
        if (conta.valor1.isValid())
            l << QStringLiteral("    and (cd.Valor>=") + numeroSql(conta.valor1.toDouble())
                     + QStringLiteral(") ");
        if (conta.valor2.isValid())
            l << QStringLiteral("    and (cd.Valor<=") + numeroSql(conta.valor2.toDouble())
                     + QStringLiteral(") ");
    } else if (o.contas.size() > 1) {
        l << QStringLiteral("  and p.idPrestacao in (")
          << QStringLiteral("    Select Distinct idPrestacao")
          << QStringLiteral("    From ContasDemonstrativos cd, OpcoesContas oc")
          << QStringLiteral("    Where cd.idConta=oc.idConta")
          << QStringLiteral("    and oc.idOpcao=") + QString::number(o.idOpcao)
          << QStringLiteral("    and (oc.Valor1 is null or cd.Valor>=oc.Valor1)")
          << QStringLiteral("    and (oc.Valor2 is null or cd.Valor<=oc.Valor2)")
          << QStringLiteral("  )");
    }
    // This closes the "in (" opened at the start.
    l << QStringLiteral("  )");
}

void condicoes(QStringList &l, const OpcaoConsulta &o, const ContextoSelecao &c,
               const OpcoesSelecao &op)
{
    // The municipality field also carries the words CAPITAL, INTERIOR and OUTRA UF, which are
    // compared after trimming and upper-casing.
    const QString municipio = o.idMunicipio.trimmed().toUpper();
    const bool capitalOuInterior =
        municipio == QLatin1String("CAPITAL") || municipio == QLatin1String("INTERIOR");
    // INTERIOR means "not the capital": it uses the same capital code as CAPITAL, compared with
    // <>. The MUNICIPIO=sim option inverts any municipality in the same way.
    const bool municipioInvertido =
        municipio == QLatin1String("INTERIOR") || op.sim(QStringLiteral("MUNICIPIO"));
    const bool classificacaoInvertida = op.sim(QStringLiteral("CLASSIFICACAOSOCIEDADE"));
    const bool situacaoInvertida = op.sim(QStringLiteral("SITUACAO"));
    // Situation 1 always uses "not in"; the PRESTACAO=sim option inverts the other situations as
    // well.
    const bool naoEm = o.situacao == 1 || op.sim(QStringLiteral("PRESTACAO"));

    // The always-true first condition lets each later fragment begin with "and". The parenthesis
    // opened here is closed after the conditions.
    l << QStringLiteral("where (i.idInstituicao>0 ");
    // Query ids of 1 or less get no conditions beyond the base one.
    if (o.idOpcao > 1) {
        for (const auto &[consulta, situacao] : kSituacaoFixaPorConsulta)
            if (o.idOpcao == consulta)
                l << QStringLiteral("  and pt.SITUACAO=") + QString::number(situacao);

        // idUF "2", CAPITAL and INTERIOR all limit the list to institutions whose epUF is the
        // office's state.
        if (o.idUF.trimmed() == QLatin1String("2") || capitalOuInterior)
            l << QStringLiteral("  and i.epUF=") + literalSql(c.idUFEstado, kApostrofo);
        if (municipio == QLatin1String("OUTRA UF"))
            l << QStringLiteral("  and i.idUF<>") + literalSql(c.idUFEstado, kApostrofo);

        // The district filter is applied only when the current district has at least one
        // municipality, so an empty district does not filter out every institution.
        if (o.idComarca == 2 && c.municipiosComarcaAtual > 0) {
            l << QStringLiteral("  and i.epMunicipio in (")
              << QStringLiteral("    Select Distinct idMunicipio")
              << QStringLiteral("    From MunicipioComarca")
              << QStringLiteral("    where idComarca=") + QString::number(c.idComarcaAtual)
              << QStringLiteral("    )");
        }

        // The comparison uses epMunicipio when it is filled and idMunicipio when it is empty.
        // Example: for INTERIOR with capital code 123, both tests become <>'123'. When no capital
        // code is known, the trimmed word itself is compared.
        if (!municipio.isEmpty() && municipio != QLatin1String("OUTRA UF")) {
            QString codigo = o.idMunicipio.trimmed();
            if (capitalOuInterior && !c.municipioCapital.trimmed().isEmpty())
                codigo = c.municipioCapital.trimmed();
            const QString literal = literalSql(codigo, kApostrofo);
            const QString op2 = municipioInvertido ? QStringLiteral("<>") : QStringLiteral("=");
            l << QStringLiteral("and  (((i.epMunicipio='') and (i.idMunicipio") + op2 + literal
                     + QStringLiteral(")) ");
            l << QStringLiteral("  or  ((i.epMunicipio<>'') and (i.epMunicipio") + op2 + literal
                     + QStringLiteral("))) ");
        }

        // Only situations 2 to 6 are compared with the institution's Situacao; situations 1 and 7
        // act only through the PC sub-select below.
        if (o.situacao > 1 && o.situacao < 7)
            l << (situacaoInvertida ? QStringLiteral("and  i.Situacao<>") : QStringLiteral("and  i.Situacao="))
                     + QString::number(o.situacao);

        if (o.classificacaoSociedade > 0)
            l << (classificacaoInvertida ? QStringLiteral("and  i.ClassificacaoSociedade<>")
                                         : QStringLiteral("and  i.ClassificacaoSociedade="))
                     + QString::number(o.classificacaoSociedade);

        // Situations 1, 5, 6 and 7 add the PC sub-select; for situation 1 it is a "not in".
        if (o.situacao == 1 || o.situacao == 5 || o.situacao == 6 || o.situacao == 7)
            subSelecaoPrestacoes(l, o, c, op, naoEm);
    }
    // This closes the where parenthesis before the raw SQLInstituicao option is appended, so that
    // option is joined to the conditions by its own text.
    l << QStringLiteral(")");
    l << op.valor(QStringLiteral("SQLInstituicao"));
}

void ordem(QStringList &l, const OpcaoConsulta &o, const OpcoesSelecao &op)
{
    // A custom Ordem option replaces the ORDEM choice completely; it is appended after "order by"
    // as written.
    const QString propria = op.valor(QStringLiteral("Ordem"));
    if (!propria.trimmed().isEmpty()) {
        l << QStringLiteral("order by ") + propria;
        return;
    }
    // When ORDEM is not 1 to 8, no order clause is added.
    for (const auto &[numero, clausula] : kOrdens)
        if (o.ordem == numero)
            l << QString::fromLatin1(clausula);
}

}  // namespace

// Example: O'Brien with the apostrophe becomes 'O''Brien'.
QString literalSql(const QString &valor, QChar aspas)
{
    QString dobrado = valor;
    dobrado.replace(aspas, QString(2, aspas));
    return aspas + dobrado + aspas;
}

QString numeroSql(double valor)
{
    // Infinity and NaN are written as 0.
    if (!std::isfinite(valor))
        return QStringLiteral("0");
    // Fifteen significant digits, the shortest form that reads back the
    // bound as typed (1234.5, 1000, 0.01); an exponent only beyond 1e15.
    QString t = QString::number(valor, 'g', 15);
    // Negative zero is written as 0.
    if (t == QLatin1String("-0"))
        t = QStringLiteral("0");
    return t;
}

// linhas is taken by value, extended and returned, so the caller's list is left unchanged.
// Fragments are appended as joins, then the where clause, then the order clause.
QStringList MontaSelecao(QStringList linhas, const OpcaoConsulta &opcao,
                         const ContextoSelecao &contexto, int idInstituicao,
                         const EtiquetasSelecao &etiquetas, const QString &pastaInicial)
{
    const OpcoesSelecao op = opcao.opcoes();
    juncoes(linhas, opcao, contexto, etiquetas);
    // A single institution keeps the same joins and order but skips every condition of the query,
    // including the SQLInstituicao option.
    if (idInstituicao > 0)
        linhas << QStringLiteral("where i.idInstituicao=") + QString::number(idInstituicao);
    else
        condicoes(linhas, opcao, contexto, op);
    ordem(linhas, opcao, op);
    // The file is written only after the statement is complete, and the result of gravaSelecao is
    // not checked.
    if (!pastaInicial.isEmpty())
        gravaSelecao(linhas, pastaInicial);
    return linhas;
}

bool gravaSelecao(const QStringList &linhas, const QString &pasta)
{
    return gravaLinhas(linhas, QDir(pasta).filePath(QStringLiteral("Selecao.txt")));
}

bool gravaLinhas(const QStringList &linhas, const QString &caminho)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves the earlier file as it was.
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString &linha : linhas)
        bytes += toCp1252(linha) + "\r\n";
    // commit is reached only when every byte was written; a short write returns false without
    // replacing the file.
    return arquivo.write(bytes) == bytes.size() && arquivo.commit();
}

}  // namespace kovan
