// Saved queries read from and written to the database.
#include "queries/ConsultasBanco.h"

#include "data/Database.h"

namespace kovan {

namespace {

// Parents come first by Grupo, then display order within a group, with the id breaking ties; this
// is the list order that leConsultas promises.
const QString kSqlOpcoes = QStringLiteral("SELECT * from Opcoes\norder by Grupo, OrdemExibicao, idOpcao");
// A left join, so an area condition with no matching PlanoAreas row is still read, with a null
// Nome.
const QString kSqlAreas = QStringLiteral(
    "Select OpcoesAreas.*, PlanoAreas.Nome from OpcoesAreas left join PlanoAreas on "
    "(OpcoesAreas.idArea=PlanoAreas.idConta) where idOpcao=:idOpcao");
// An inner join through the where clause, so an account condition whose idConta has no
// PlanoDemonstrativos row is not read. The alias Nome is the column that contaDeCampos reads as
// NOME.
const QString kSqlContas = QStringLiteral(
    "Select OpcoesContas.*, PlanoDemonstrativos.NomeConta as Nome from OpcoesContas, "
    "PlanoDemonstrativos where idOpcao=:idOpcao and OpcoesContas.idConta=PlanoDemonstrativos.idConta");

// The 18 columns of Opcoes, in table order.
const char *const kColunas[] = {
    "IDOPCAO", "IDPRESTACAO", "IDINSTITUICAO", "USUARIO", "ANO", "AREA", "IDUF", "IDMUNICIPIO", "IDCOMARCA",
    "DESCRICAO", "OBS", "SITUACAO", "GRUPO", "SELECAO", "CLASSIFICACAOSOCIEDADE", "ORDEM", "AGRUPA", "ORDEMEXIBICAO"};

// The lambda holds a reference to linha, so it may only be called while that row is alive; every
// caller here passes it straight into a deCampos function that reads all its columns at once.
OpcaoConsulta::Campo campos(const db::Row &linha)
{
    return [&linha](const QString &coluna) { return linha.value(coluna); };
}

// A text column: empty texts are stored as such, not as null.
QVariant texto(const QString &t)
{
    // A null QString (as textoDe returns for a null column) becomes a non-null empty string, so
    // the column is written as '' instead of NULL.
    return t.isNull() ? QString(QLatin1String("")) : t;
}

// One parameter for each name in kColunas, with the same names, so the column lists that
// gravaConsulta builds from kColunas always find a bound value. Integer fields are bound as they
// are and text fields go through texto.
db::Params parametros(const OpcaoConsulta &o)
{
    return {
        {QStringLiteral("IDOPCAO"), o.idOpcao},
        {QStringLiteral("IDPRESTACAO"), o.idPrestacao},
        {QStringLiteral("IDINSTITUICAO"), o.idInstituicao},
        {QStringLiteral("USUARIO"), texto(o.usuario)},
        {QStringLiteral("ANO"), texto(o.ano)},
        {QStringLiteral("AREA"), texto(o.area)},
        {QStringLiteral("IDUF"), texto(o.idUF)},
        {QStringLiteral("IDMUNICIPIO"), texto(o.idMunicipio)},
        {QStringLiteral("IDCOMARCA"), o.idComarca},
        {QStringLiteral("DESCRICAO"), texto(o.descricao)},
        {QStringLiteral("OBS"), texto(o.obs)},
        {QStringLiteral("SITUACAO"), o.situacao},
        {QStringLiteral("GRUPO"), o.grupo},
        {QStringLiteral("SELECAO"), texto(o.selecao)},
        {QStringLiteral("CLASSIFICACAOSOCIEDADE"), o.classificacaoSociedade},
        {QStringLiteral("ORDEM"), o.ordem},
        {QStringLiteral("AGRUPA"), o.agrupa},
        {QStringLiteral("ORDEMEXIBICAO"), o.ordemExibicao},
    };
}

}  // namespace

// This reads only the Opcoes columns; areas and contas are left empty.
OpcaoConsulta consultaDaLinha(const db::Row &linha)
{
    return OpcaoConsulta::deCampos(campos(linha));
}

// Each row is read with consultaDaLinha alone, so the queries in the list carry no area or account
// conditions; leConsulta loads those for a single query.
std::vector<OpcaoConsulta> leConsultas(db::Attachment &att)
{
    std::vector<OpcaoConsulta> r;
    for (const db::Row &linha : att.query(kSqlOpcoes))
        r.push_back(consultaDaLinha(linha));
    return r;
}

// This makes three round trips: the Opcoes row, then its areas and its accounts, and the last two
// share one parameter set.
std::optional<OpcaoConsulta> leConsulta(db::Attachment &att, int idOpcao)
{
    const auto linhas = att.query(QStringLiteral("SELECT * from Opcoes where IDOPCAO = :IDOPCAO"),
                                  {{QStringLiteral("IDOPCAO"), idOpcao}});
    if (linhas.empty())
        return std::nullopt;
    OpcaoConsulta o = consultaDaLinha(linhas.front());
    // The parameter is spelled idOpcao to match the placeholder in kSqlAreas and kSqlContas.
    const db::Params p = {{QStringLiteral("idOpcao"), idOpcao}};
    for (const db::Row &linha : att.query(kSqlAreas, p))
        o.areas.push_back(OpcaoConsulta::areaDeCampos(campos(linha)));
    for (const db::Row &linha : att.query(kSqlContas, p))
        o.contas.push_back(OpcaoConsulta::contaDeCampos(campos(linha)));
    return o;
}

// This copies four fields per query and keeps the input order, so the tree gets the order that
// leConsultas produced.
std::vector<ItemConsulta> itensArvore(const std::vector<OpcaoConsulta> &consultas)
{
    std::vector<ItemConsulta> r;
    r.reserve(consultas.size());
    for (const OpcaoConsulta &o : consultas)
        r.push_back({o.idOpcao, o.grupo, o.ordemExibicao, o.descricao});
    return r;
}

// The ids come back in ascending order; a null id becomes 0 through inteiroDe.
std::vector<int> idsConsultas(db::Attachment &att)
{
    std::vector<int> ids;
    for (const db::Row &linha : att.query(QStringLiteral("Select idOpcao from Opcoes Order by idOpcao")))
        ids.push_back(inteiroDe(linha.at(0)));
    return ids;
}

// opcao is changed in place: preparaGravacao runs on it first, and a new id is stored back into
// it, so the caller sees the id that was written.
int gravaConsulta(db::Attachment &att, OpcaoConsulta &opcao)
{
    preparaGravacao(opcao);
    // Example: with ids {1,2,4} in use, menorIdLivre supplies the id, and the existence check
    // below then decides whether to insert or update.
    if (opcao.idOpcao <= 0)
        opcao.idOpcao = menorIdLivre(idsConsultas(att));
    const bool existe = att.scalar(QStringLiteral("select count(*) from Opcoes where IDOPCAO = :IDOPCAO"),
                                   {{QStringLiteral("IDOPCAO"), opcao.idOpcao}})
                            .toLongLong() > 0;
    // All three lists are built from kColunas in one pass, so the insert's column list and its
    // values list always line up position by position.
    QStringList colunas, valores, atribuicoes;
    for (const char *c : kColunas) {
        const QString nome = QString::fromLatin1(c);
        colunas << nome;
        valores << QLatin1Char(':') + nome;
        atribuicoes << nome + QStringLiteral(" = :") + nome;
    }
    db::Params p = parametros(opcao);
    if (existe) {
        // IDOPCAO is itself one of the SET assignments, so the row to change is found through this
        // separate OLD_IDOPCAO parameter; here it holds the same value.
        p.push_back({QStringLiteral("OLD_IDOPCAO"), opcao.idOpcao});
        att.execute(QStringLiteral("update Opcoes set ") + atribuicoes.join(QStringLiteral(", "))
                        + QStringLiteral(" where IDOPCAO = :OLD_IDOPCAO"),
                    p);
    } else {
        att.execute(QStringLiteral("insert into Opcoes (") + colunas.join(QStringLiteral(", "))
                        + QStringLiteral(") values (") + valores.join(QStringLiteral(", ")) + QLatin1Char(')'),
                    p);
    }
    return opcao.idOpcao;
}

// Only GRUPO changes, and nothing checks that the parent id exists.
void gravaGrupo(db::Attachment &att, int idOpcao, int grupo)
{
    att.execute(QStringLiteral("update Opcoes set GRUPO = :GRUPO where IDOPCAO = :IDOPCAO"),
                {{QStringLiteral("GRUPO"), grupo}, {QStringLiteral("IDOPCAO"), idOpcao}});
}

// The district and capital facts are read for idUFAtual and idComarcaAtual, while idUFEstado and
// ano are only copied into the result.
ContextoSelecao leContexto(db::Attachment &att, const QString &idUFEstado, int ano,
                           const QString &idUFAtual, int idComarcaAtual)
{
    ContextoSelecao c;
    c.idUFEstado = idUFEstado;
    c.ano = ano;
    c.idComarcaAtual = idComarcaAtual;
    const QString sqlMunicipios =
        QStringLiteral("Select * from municipiocomarca where idComarca=:idComarca order by idMunicipio");
    // Only the number of rows is kept; condicoes uses it to decide whether to restrict to the
    // district's municipalities.
    c.municipiosComarcaAtual =
        int(att.query(sqlMunicipios, {{QStringLiteral("idComarca"), idComarcaAtual}}).size());
    const auto comarcas = att.query(QStringLiteral("Select * from comarcas where idUF=:idUF order by idComarca"),
                                    {{QStringLiteral("idUF"), idUFAtual}});
    // The first district whose NOME, trimmed, equals CAPITAL in any case is used, and the loop
    // stops there even when that district has no municipalities, which leaves municipioCapital
    // empty.
    for (const db::Row &comarca : comarcas) {
        if (textoDe(comarca.value(QStringLiteral("NOME"))).trimmed().compare(QLatin1String("CAPITAL"), Qt::CaseInsensitive) != 0)
            continue;
        const auto municipios =
            att.query(sqlMunicipios, {{QStringLiteral("idComarca"), comarca.value(QStringLiteral("IDCOMARCA"))}});
        if (!municipios.empty())
            c.municipioCapital = textoDe(municipios.front().value(QStringLiteral("IDMUNICIPIO")));
        break;
    }
    return c;
}

// The columns refer to the aliases mn, dc, pt, pa, cd and UF, which are defined by the joins that
// MontaSelecao appends after these two lines.
QStringList cabecalhoInstituicoes()
{
    return {QStringLiteral("SELECT i.*, mn.NomeMunicipio, dc.PRINCIPALAREAATUACAO, dc.PRINCIPALAREAOUTRA, "
                           "dc.Direito, dc.AutorizaDivulgacao, dc.RCDataRegistro, pt.Versao, pt.Situacao, "
                           "pa.Nome, cd.Valor, UF.Sigla, dc.sedetelefone, dc.correioeletronico"),
            QStringLiteral("FROM Instituicoes i")};
}

// The lines are joined with LF only, unlike gravaLinhas, which ends every line with CR LF.
QString textoSelecao(const QStringList &linhas)
{
    return linhas.join(QLatin1Char('\n'));
}

}  // namespace kovan
