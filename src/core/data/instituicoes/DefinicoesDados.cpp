// The statements and column lists of the shared datasets (see DefinicoesDados.h).
#include "data/instituicoes/DefinicoesDados.h"

#include "data/esquema/Esquema.h"

namespace kovan::definicoes {

namespace {

// The stored columns of a table of the schema, without its server id.
QStringList colunasSemId(const char *nome)
{
    // A table name that the schema does not know gives an empty list.
    const esquema::Tabela *t = esquema::tabela(QString::fromLatin1(nome));
    if (!t)
        return {};
    QStringList c = t->nomesColunas();
    // The id column is removed by its upper-cased name, and removeAll drops every copy of it.
    c.removeAll(t->colunaId.toUpper());
    return c;
}

}  // namespace

// Each of these three passes a schema table name and leaves out that table's server id.
QStringList colunasInstituicoes() { return colunasSemId("INSTITUICOES"); }
QStringList colunasPrestacoes() { return colunasSemId("PRESTACOES"); }
QStringList colunasRecursos() { return colunasSemId("RECURSOSPUBLICOS"); }

QStringList colunasListaInstituicoes()
{
    // ULTIMAPRESTACAO is the column that the join in selecaoTodasInstituicoes uses to reach the
    // institution's latest PC.
    return {QStringLiteral("IDINSTITUICAO"), QStringLiteral("NOME"), QStringLiteral("SIGLA"), QStringLiteral("CNPJ"),
            QStringLiteral("SITUACAO"), QStringLiteral("CLASSIFICACAOSOCIEDADE"), QStringLiteral("IDENTIFICACAO"),
            QStringLiteral("ULTIMAPRESTACAO")};
}

QString sqlLinhaInstituicao()
{
    return QStringLiteral("SELECT * FROM Instituicoes WHERE IDINSTITUICAO = :IDINSTITUICAO");
}

QStringList inicioSelecaoInstituicoes()
{
    // Each list column gets the "i." alias, giving "i.IDINSTITUICAO, i.NOME, ...".
    QStringList colunas;
    for (const QString &c : colunasListaInstituicoes())
        colunas << QStringLiteral("i.") + c;
    // The result is two lines: the select list and the FROM. The extra columns name the aliases
    // mn, dc, pt, pa, cd and UF, which only the joins of selecaoTodasInstituicoes define.
    return {QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) +
                QStringLiteral(", mn.NomeMunicipio, dc.PRINCIPALAREAATUACAO, dc.PRINCIPALAREAOUTRA, pt.Versao, pa.Nome, "
                               "cd.Valor, UF.Sigla, dc.sedetelefone, dc.correioeletronico"),
            QStringLiteral("FROM Instituicoes i")};
}

QStringList selecaoTodasInstituicoes()
{
    // Every join is a left join, so an institution without a PC, registration data, area,
    // municipality, UF or account row still appears with nulls. pt joins only the PC named by
    // UltimaPrestacao, and the where clause keeps ids above zero.
    return {QStringLiteral("left join Prestacoes pt        on (i.idInstituicao=pt.idInstituicao and "),
            QStringLiteral(" i.UltimaPrestacao=pt.idPrestacao)"),
            QStringLiteral("left join DadosCadastrais dc   on (pt.idPrestacao=dc.idPrestacao) "),
            QStringLiteral("left join PlanoAreas pa        on (dc.PRINCIPALAREAATUACAO=pa.idConta)"),
            QStringLiteral("left join Municipios mn        on (i.idMunicipio=mn.idMunicipio)"),
            QStringLiteral("left join UF                   on (i.idUF=uf.idUF)"),
            QStringLiteral("left join ContasDemonstrativos cd on (pt.idPrestacao=cd.idPrestacao"),
            QStringLiteral(" and cd.idConta='01.'"),
            QStringLiteral(")"),
            QStringLiteral("where (i.idInstituicao>0 "),
            QStringLiteral(")"),
            QString(),
            QStringLiteral("order by i.Nome")};
}

QString sqlPrestacoes()
{
    // l is the newest Log row (highest idLog) for the PC's signature with the given user and
    // operation. b is the newest row of either the Bloqueio or the Autorizado kind, shown as
    // Bloqueado. The caller must set all eleven named parameters, including each numbered copy.
    return QStringLiteral(
        "SELECT p.*, l.Data, b.TipoOperacao as Bloqueado FROM Prestacoes p "
        "left join Log l on (l.Objeto=p.Assinatura and l.Usuario=:Identificacao and l.TipoOperacao=:TipoOperacao and "
        "l.idLog in (Select Max(idLog) from Log c where c.Objeto=p.Assinatura and c.Usuario=:Identificacao3 and "
        "c.TipoOperacao=:TipoOperacao3)) "
        "left join Log b on (b.Objeto=p.Assinatura and b.Usuario=:Identificacao2 and (b.TipoOperacao=:Bloqueio or "
        "b.TipoOperacao=:Autorizado) and b.idLog in (Select Max(idLog) from Log d where d.Objeto=p.Assinatura and "
        "d.Usuario=:Identificacao4 and (d.TipoOperacao=:Bloqueio4 or d.TipoOperacao=:Autorizado4))) "
        "WHERE idInstituicao=:idInstituicao order by Ano desc, Ordem desc");
}

QString sqlRecursos()
{
    return QStringLiteral("SELECT r.* FROM RecursosPublicos r where idinstituicao=:idinstituicao Order by VigenciaInicio");
}

QString sqlLog()
{
    // The five kinds excluded here are exactly those listed by sqlLogCopia and sqlLogEnvio, so
    // each row with a TipoOperacao appears in one of the three lists. A null TipoOperacao fails
    // every comparison and appears in none.
    return QStringLiteral("SELECT * FROM Log where TipoOperacao<>'Rest. dado' and TipoOperacao<>'Rest.BD' and "
                          "TipoOperacao<>'Cópia BD' and TipoOperacao<>'Copia dado' and TipoOperacao<>'Envio' "
                          "Order by Data Desc");
}

QString sqlLogCopia()
{
    // The institution name is null when no Identificacao matches the user. A user matching several
    // institutions repeats the log row.
    return QStringLiteral("SELECT l.*, i.Nome FROM Log l left join Instituicoes i on (i.Identificacao=l.Usuario) "
                          "Where TipoOperacao='Rest. dado' or TipoOperacao='Rest.BD' or TipoOperacao='Cópia BD' or "
                          "TipoOperacao='Copia dado' Order by Data Desc");
}

QString sqlLogEnvio()
{
    return QStringLiteral("SELECT l.*, i.Nome FROM Log l left join Instituicoes i on (i.Identificacao=l.Usuario) "
                          "Where TipoOperacao='Envio' Order by Data Desc");
}

QString sqlInsercaoLog()
{
    // The five named parameters match the keys that gravaLog supplies.
    return QStringLiteral("insert into Log (DATA, USUARIO, TIPOOPERACAO, HISTORICO, OBJETO) "
                          "values (:DATA, :USUARIO, :TIPOOPERACAO, :HISTORICO, :OBJETO)");
}

QStringList tabelasConteudoPC()
{
    // The names are unquoted identifiers, so the engine ignores their letter case.
    return {// the content deletion script
            QStringLiteral("DadosCadastrais"), QStringLiteral("DadosOrgaosGestao"), QStringLiteral("DadosMembros"),
            QStringLiteral("DadosBalanco"), QStringLiteral("ContasDemonstrativos"), QStringLiteral("ContasAreas"),
            QStringLiteral("OutrosEnderecos"), QStringLiteral("OutrasMantenedores"), QStringLiteral("OutrasImportacoes"),
            QStringLiteral("OutrasExportacoes"), QStringLiteral("OutrasDoacoesRec"), QStringLiteral("OutrasDoacoes"),
            QStringLiteral("OutrasAcoesJudiciais"), QStringLiteral("FinanciamentoSubvencoes"),
            QStringLiteral("FinanciamentoParceria"), QStringLiteral("FinanciamentoGestao"),
            QStringLiteral("FinanciamentoConvenio"), QStringLiteral("FinanciamentoContratos"),
            QStringLiteral("FinanciamentoAuxilios"), QStringLiteral("DadosRegistros"), QStringLiteral("DadosRAIS2"),
            QStringLiteral("DadosRAIS1"), QStringLiteral("DadosOutros"), QStringLiteral("DadosAtividades"),
            QStringLiteral("ContasRecursosHumanos"), QStringLiteral("DadosInstituidores"),
            // the other tables that hold a PC's rows, so that a deleted PC leaves nothing behind
            QStringLiteral("Analises"), QStringLiteral("DadosOutros2"), QStringLiteral("OutrosImoveis"),
            QStringLiteral("OutrasAcoesJudiciais2"), QStringLiteral("FinanciamentoFomento"),
            QStringLiteral("FinanciamentoAcorColab"), QStringLiteral("FinanciamentoColaboracao"),
            QStringLiteral("OutrasDotacao")};
}

}  // namespace kovan::definicoes
