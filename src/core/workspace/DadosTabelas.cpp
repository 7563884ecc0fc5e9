// The open PC's datasets: statements, calculated fields and the opening pass.
#include "workspace/DadosTabelas.h"
#include "workspace/PassosAbertura.h"

#include "app/Interacao.h"
#include "data/DadosPlanos.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "finance/Calcula.h"
#include "finance/EstatisticasArea.h"
#include "workspace/PrestacaoAtual.h"

#include <QDate>

namespace kovan {

namespace {

// Module-wide pointer, null until defineDadosTabelas sets it; nothing here creates or deletes what
// it points to.
DadosTabelas *g_dadosTabelas = nullptr;

// Field description for a text column; tamanho 0 and an empty title are the defaults.
Campo campoTexto(const QString &nome, int tamanho = 0, const QString &titulo = QString())
{
    Campo c;
    c.nome = nome;
    c.titulo = titulo;
    c.tipo = TipoCampo::Texto;
    c.tamanho = tamanho;
    return c;
}

// Field description for a numeric column, with its display format string.
Campo campoReal(const QString &nome, const QString &titulo = QString(), const QString &formato = QString())
{
    Campo c;
    c.nome = nome;
    c.titulo = titulo;
    c.tipo = TipoCampo::Real;
    c.formato = formato;
    return c;
}

// Every row of the table for the PC: doPc("DadosBalanco") gives "SELECT * FROM DadosBalanco WHERE
// IdPrestacao = :IdPrestacao".
QString doPc(const QString &tabela)
{
    return QStringLiteral("SELECT * FROM %1 WHERE IdPrestacao = :IdPrestacao").arg(tabela);
}

// Accounts of the PC with their plan name and multiplier. The left join keeps accounts that have
// no plan row, and their name comes back null. The condition is pasted verbatim into the WHERE
// clause.
QString contasComPlano(const QString &condicao, const QString &ordem = QStringLiteral("c.IdConta"))
{
    return QStringLiteral("SELECT c.*, p.NomeConta, p.Multiplicador FROM ContasDemonstrativos c "
                          "LEFT JOIN PlanoDemonstrativos p ON (p.IdConta = c.IdConta) "
                          "WHERE c.IdPrestacao = :IdPrestacao and %1 ORDER BY %2")
        .arg(condicao, ordem);
}

// Like contasComPlano but with a fixed column list, and always ordered by IdConta.
QString dipj(const QString &condicao)
{
    return QStringLiteral("SELECT c.IdPrestacao, c.Valor, c.ValorAnterior, c.IdConta, p.NomeConta, p.Multiplicador "
                          "FROM ContasDemonstrativos c LEFT JOIN PlanoDemonstrativos p ON (p.IdConta = c.IdConta) "
                          "WHERE c.IdPrestacao = :IdPrestacao and %1 ORDER BY c.IdConta")
        .arg(condicao);
}

// Every dataset in opening order, with the text the progress window shows after it.
struct Passo {
    // Member pointer to the dataset opened at this step.
    DataSet DadosTabelas::*ds;
    // The name dataSet matches case-insensitively and nomesDataSets returns.
    const char *nome;
    const char *textoDepois;  // nullptr: opened with the next ones, no text of its own
};

}  // namespace

// Return and replace the module-wide pointer; callers get null before the first
// defineDadosTabelas.
DadosTabelas *dadosTabelas() { return g_dadosTabelas; }
void defineDadosTabelas(DadosTabelas *d) { g_dadosTabelas = d; }

// ---------------------------------------------------------------- selection

SelecaoPrestacao SelecaoPrestacao::deDados(const DadosInstituicoes &dados)
{
    // Reads the current rows of the institutions and PCs lists. A list that is closed or not
    // positioned on a row leaves its fields at their defaults.
    SelecaoPrestacao s;
    const DataSet &pcs = dados.qPrestacoes;
    const DataSet &inst = dados.qInstituicoes;
    if (inst.ativo() && inst.linha() >= 0) {
        s.idInstituicao = inst.valor(QStringLiteral("IDINSTITUICAO")).toInt();
        s.nomeInstituicao = inst.valor(QStringLiteral("NOME")).toString();
        s.areaInstituicao = inst.valor(QStringLiteral("PRINCIPALAREAATUACAO")).toString();
    }
    if (pcs.ativo() && pcs.linha() >= 0) {
        s.idPrestacao = pcs.valor(QStringLiteral("IDPRESTACAO")).toInt();
        s.ano = pcs.valor(QStringLiteral("ANO")).toInt();
        s.retificadora = pcs.valor(QStringLiteral("RETIFICADORA")).toInt();
        // All rows of the PC list are copied in the list's order. That order decides which PC
        // counts as the first listed of a year in AbrirPrestacao and releDataSetsDasRegras.
        for (int i = 0; i < pcs.quantidade(); ++i)
            s.pcsDaInstituicao.push_back({pcs.valor(i, QStringLiteral("IDPRESTACAO")).toInt(),
                                          pcs.valor(i, QStringLiteral("ANO")).toInt(),
                                          pcs.valor(i, QStringLiteral("RETIFICADORA")).toInt()});
    }
    return s;
}

SelecaoPrestacao SelecaoPrestacao::daBase(db::Attachment &att, int idPrestacao)
{
    SelecaoPrestacao s;
    const auto pc = att.query(QStringLiteral("SELECT IdInstituicao, Ano, Retificadora FROM Prestacoes "
                                             "WHERE IdPrestacao = :id"),
                              {{QStringLiteral("id"), idPrestacao}});
    // An unknown PC returns a default-constructed selection.
    if (pc.empty())
        return s;
    s.idPrestacao = idPrestacao;
    s.idInstituicao = pc[0].value(QStringLiteral("IDINSTITUICAO")).toInt();
    s.ano = pc[0].value(QStringLiteral("ANO")).toInt();
    s.retificadora = pc[0].value(QStringLiteral("RETIFICADORA")).toInt();
    // The area comes from the registry data of the institution's UltimaPrestacao, not from this
    // PC. The left join leaves it null when that PC has no registry row.
    const auto inst = att.query(QStringLiteral("SELECT i.Nome, dc.PrincipalAreaAtuacao FROM Instituicoes i "
                                               "LEFT JOIN DadosCadastrais dc ON (dc.IdPrestacao = i.UltimaPrestacao) "
                                               "WHERE i.IdInstituicao = :id"),
                                {{QStringLiteral("id"), s.idInstituicao}});
    if (!inst.empty()) {
        s.nomeInstituicao = inst[0].value(QStringLiteral("NOME")).toString();
        s.areaInstituicao = inst[0].value(QStringLiteral("PRINCIPALAREAATUACAO")).toString();
    }
    // Newest year first and, within a year, the highest Ordem first; this decides which PC counts
    // as the first of a year.
    for (const db::Row &r : att.query(QStringLiteral("SELECT IdPrestacao, Ano, Retificadora FROM Prestacoes "
                                                     "WHERE IdInstituicao = :id ORDER BY Ano DESC, Ordem DESC"),
                                      {{QStringLiteral("id"), s.idInstituicao}}))
        s.pcsDaInstituicao.push_back({r.value(QStringLiteral("IDPRESTACAO")).toInt(),
                                      r.value(QStringLiteral("ANO")).toInt(),
                                      r.value(QStringLiteral("RETIFICADORA")).toInt()});
    return s;
}

// ---------------------------------------------------------------- module

DadosTabelas::DadosTabelas(db::Attachment &att, DadosPlanos *planos) : m_att(att), m_planos(planos)
{
    // Only assigns statements, hooks and calculated fields; the datasets are opened by
    // AbrirPrestacao.
    configura();
}

// Returns an empty string when the plan lists are missing, the city list is closed or the id is
// null. Otherwise the id's trimmed text (an integer 3550 becomes "3550") is looked up in the map
// that preparaReferencias fills.
QString DadosTabelas::cidade(const QVariant &id) const
{
    if (!m_planos || !m_planos->qCidade.aberta() || id.isNull())
        return QString();
    return m_nomeCidade.value(id.toString().trimmed());
}

// Same as cidade, but against the state list and the map of state abbreviations.
QString DadosTabelas::estado(const QVariant &id) const
{
    if (!m_planos || !m_planos->qEstado.aberta() || id.isNull())
        return QString();
    return m_siglaEstado.value(id.toString().trimmed());
}

// Tries "code|year" keys in the order given and takes the first hit. Only with soCodigo does a
// miss fall back to the first row of that code in any year. On false, formatado and descricao keep
// what they held.
bool DadosTabelas::cnae(const QString &codigo, const std::vector<int> &exercicios, bool soCodigo,
                        QString &formatado, QString &descricao) const
{
    if (!m_planos || !m_planos->qCNAE.aberta())
        return false;
    int linha = -1;
    for (int ano : exercicios) {
        linha = m_cnaePorCodigoAno.value(codigo + QLatin1Char('|') + QString::number(ano), -1);
        if (linha >= 0)
            break;
    }
    if (linha < 0 && soCodigo)
        linha = m_cnaePorCodigo.value(codigo, -1);
    if (linha < 0)
        return false;
    // The maps store row positions in qCNAE, and preparaReferencias rebuilds them right after each
    // re-read of the list, which keeps the positions valid.
    const db::Row &r = m_planos->qCNAE.linha(linha);
    // The formatted code uses the row's own year, which may differ from the PC's year.
    formatado = DadosPlanos::codigoCnae(r.value(QStringLiteral("COCNAE")).toString(),
                                        r.value(QStringLiteral("EXERCICIO")).toInt());
    descricao = r.value(QStringLiteral("NOCNAE")).toString();
    return true;
}

// 1, 2 and 3 map to the three labels. Null or any other value, including text that does not read
// as a number, gives an empty string.
QString DadosTabelas::classificacaoRisco(const QVariant &risco)
{
    if (risco.isNull())
        return QString();
    switch (risco.toInt()) {
    case 1: return QStringLiteral("Provável");
    case 2: return QStringLiteral("Possível");
    case 3: return QStringLiteral("Ausente");
    default: return QString();
    }
}

// Text before the first carriage return, trimmed: "Sede\r\nRua B" gives "Sede". Without a carriage
// return the description is returned whole and untrimmed.
QString DadosTabelas::nomeImovel(const QString &descricao)
{
    const int cr = descricao.indexOf(QLatin1Char('\r'));
    return cr < 0 ? descricao : descricao.left(cr).trimmed();
}

// Code "1234" and name "Nome" give "123-4 - NOME"; the whole result is upper-cased.
QString DadosTabelas::descricaoNatureza(const QString &codigo, const QString &nome)
{
    return (codigo.left(3) + QLatin1Char('-') + codigo.mid(3, 1) + QStringLiteral(" - ") + nome).toUpper();
}

// Uses m_nomeConta, which stays empty until preparaReferencias has run.
QString DadosTabelas::expressaoNomes(const QString &expressao) const
{
    return CalculaNomes(expressao, m_nomeConta);
}

void DadosTabelas::configura()
{
    struct Simples {
        DataSet DadosTabelas::*ds;
        const char *tabela;
    };
    // Each of these tables is read whole for the PC through doPc; the table names are pasted into
    // the SQL as written.
    static const Simples simples[] = {
        {&DadosTabelas::qDadosCadastrais, "DadosCadastrais"},
        {&DadosTabelas::qOutrosDados, "DadosOutros"},
        {&DadosTabelas::qOutrosDados2, "DadosOutros2"},
        {&DadosTabelas::qInstituidores, "DadosInstituidores"},
        {&DadosTabelas::qAtividades, "DadosAtividades"},
        {&DadosTabelas::qDadosBalanco, "DadosBalanco"},
        {&DadosTabelas::qDadosMembros, "DadosMembros"},
        {&DadosTabelas::qOrgaosGestao, "DadosOrgaosGestao"},
        {&DadosTabelas::qAuxilios, "FinanciamentoAuxilios"},
        {&DadosTabelas::qContratos, "FinanciamentoContratos"},
        {&DadosTabelas::qConvenios, "FinanciamentoConvenio"},
        {&DadosTabelas::qContratosGestao, "FinanciamentoGestao"},
        {&DadosTabelas::qParcerias, "FinanciamentoParceria"},
        {&DadosTabelas::qSubvencoes, "FinanciamentoSubvencoes"},
        {&DadosTabelas::qFomento, "FinanciamentoFomento"},
        {&DadosTabelas::qColaboracao, "FinanciamentoColaboracao"},
        {&DadosTabelas::qAcorColaboracao, "FINANCIAMENTOACORCOLAB"},
        {&DadosTabelas::qAcoesJudiciais, "OutrasAcoesJudiciais"},
        {&DadosTabelas::qAcoesJudiciais2, "OutrasAcoesJudiciais2"},
        {&DadosTabelas::qDoacoes, "OutrasDoacoes"},
        {&DadosTabelas::qDoacoesRecebidas, "OutrasDoacoesRec"},
        {&DadosTabelas::qMantenedores, "OutrasMantenedores"},
        {&DadosTabelas::qExportacoes, "OutrasExportacoes"},
        {&DadosTabelas::qImportacoes, "OutrasImportacoes"},
        {&DadosTabelas::qDadosRAIS1, "DadosRAIS1"},
        {&DadosTabelas::qOutrosImoveis, "OutrosImoveis"},
    };
    for (const Simples &s : simples) {
        (this->*s.ds).setAttachment(&m_att);
        (this->*s.ds).setSql(doPc(QString::fromLatin1(s.tabela)));
    }

    // Binds a dataset to the module's attachment and gives it its statement.
    auto sql = [this](DataSet &ds, const QString &s) {
        ds.setAttachment(&m_att);
        ds.setSql(s);
    };
    sql(qRegistros, QStringLiteral("SELECT Registro FROM DadosRegistros WHERE IdPrestacao = :IdPrestacao"));
    // qContasAreas below reads the same rows, ordered by name.
    sql(qAreas, QStringLiteral("SELECT PlanoAreas.Nome FROM ContasAreas, PlanoAreas WHERE ContasAreas.IdPrestacao = "
                               ":IdPrestacao and ContasAreas.IdArea = PlanoAreas.IdConta"));
    sql(qContasAreas, QStringLiteral("SELECT PlanoAreas.Nome FROM ContasAreas, PlanoAreas WHERE "
                                     "ContasAreas.IdPrestacao = :IdPrestacao and ContasAreas.IdArea = "
                                     "PlanoAreas.IdConta ORDER BY PlanoAreas.Nome"));
    sql(qRecursosHumanos, QStringLiteral("SELECT * FROM ContasRecursosHumanos c, PlanoRecursosHumanos p WHERE "
                                         "c.IdQuestao = p.IdQuestao and c.IdPrestacao = :IdPrestacao"));
    // The left joins keep addresses whose town or state code has no match.
    sql(qOutrosEnderecos, QStringLiteral("SELECT oe.*, m.nomemunicipio, uf.sigla FROM outrosenderecos oe "
                                         "LEFT JOIN municipios m ON (oe.municipio = m.idmunicipio) "
                                         "LEFT JOIN uf ON (oe.uf = uf.iduf) WHERE oe.IdPrestacao = :IdPrestacao"));
    // IdConta is text, so the ranges compare as strings: "06.99" falls below "07" and is kept,
    // "12.01" is kept, and "13" is not.
    sql(qDemonstrativos,
        QStringLiteral("SELECT ContasDemonstrativos.*, SUBSTRING(ContasDemonstrativos.IdConta FROM 1 FOR 2) as "
                       "TipoConta, PlanoDemonstrativos.NomeConta, PlanoDemonstrativos.Multiplicador, "
                       "PlanoDemonstrativos.Sequencia, PlanoDemonstrativos.idConta FROM ContasDemonstrativos, "
                       "PlanoDemonstrativos WHERE ContasDemonstrativos.IdConta = PlanoDemonstrativos.IdConta and "
                       "ContasDemonstrativos.IdPrestacao = :IdPrestacao and ((ContasDemonstrativos.IdConta >= '01' "
                       "and ContasDemonstrativos.IdConta < '07') or (ContasDemonstrativos.IdConta >= '12' and "
                       "ContasDemonstrativos.IdConta < '13')) ORDER BY PlanoDemonstrativos.Sequencia, "
                       "PlanoDemonstrativos.idConta"));
    // Every account of the PC with no range filter; the rules load it as the full statement set.
    sql(qDemonstrativosTodos,
        QStringLiteral("SELECT c.Valor, c.IdConta, c.Perc, c.NotaExplicativa, p.Multiplicador, p.NomeConta "
                       "FROM ContasDemonstrativos c LEFT JOIN PlanoDemonstrativos p ON (p.IdConta = c.IdConta) "
                       "WHERE c.IdPrestacao = :IdPrestacao"));
    // Bound to the previous year's PC instead of the open one.
    sql(qDemonstrativosAnterior,
        QStringLiteral("SELECT Valor, IdConta FROM ContasDemonstrativos WHERE IdPrestacao = :IdPrestacao"));
    sql(qDemonstrativosRetificada,
        QStringLiteral("SELECT c.Valor, c.IdConta, p.NomeConta FROM ContasDemonstrativos c LEFT JOIN "
                       "PlanoDemonstrativos p ON (p.IdConta = c.IdConta) WHERE c.IdPrestacao = :IdPrestacao"));
    // A text range from "18" up to, but not including, "21".
    sql(qDIPJ, dipj(QStringLiteral("c.IdConta >= '18' and c.IdConta < '21'")));
    sql(qDIRF, dipj(QStringLiteral("c.IdConta >= '21.02' and c.IdConta < '21.03'")));
    // Only the single account '21.01.01', joined to its plan row.
    sql(qEmpregados, QStringLiteral("SELECT * FROM ContasDemonstrativos c, PlanoDemonstrativos p WHERE "
                                    "c.IdConta = p.IdConta and c.IdPrestacao = :IdPrestacao and "
                                    "c.IdConta = '21.01.01'"));
    sql(qAtivoPermanente, contasComPlano(QStringLiteral("c.IdConta >= '07' and c.IdConta < '08'")));
    // With <= on text, "09" itself is included, but "09.01" sorts after "09" and is not.
    sql(qFontesRecursos, contasComPlano(QStringLiteral("c.IdConta >= '08' and c.IdConta <= '09'")));
    sql(qIndicadoresSociais, contasComPlano(QStringLiteral("c.IdConta >= '09' and c.IdConta < '10'")));
    sql(qValorAdicionado, contasComPlano(QStringLiteral("c.IdConta >= '10' and c.IdConta < '12'")));
    sql(qVoluntariado, contasComPlano(QStringLiteral("c.IdConta >= '16' and c.IdConta < '17'")));
    // One row holding the count of the PC's RAIS employees.
    sql(qVinculos, QStringLiteral("SELECT Count(DadosRAIS2.idFuncionario) as Vinculos FROM DadosRAIS2 WHERE "
                                  "DadosRAIS2.IdPrestacao = :IdPrestacao"));
    // Read by year, not by PC; the opening pass binds Ano.
    sql(qNaturezaJuridica,
        QStringLiteral("SELECT * FROM NaturezaJuridica WHERE Exercicio = :Ano ORDER BY NoNaturezaJuridica"));
    // Bound to :idConta and :Ano. It is not in the opening list, so AbrirPrestacao never opens it;
    // only dataSet finds it, by name.
    sql(qIndicadoresAreas,
        QStringLiteral("SELECT * FROM ContasDemonstrativos WHERE idconta = :idConta and idPrestacao = :Ano"));
    // Updates and deletes find the row by the IDDEMONSTRATIVO it was read with.
    qIndicadoresAreas.setSqlAlteracao(QStringLiteral(
        "update ContasDemonstrativos set IDCONTA = :IDCONTA, IDPRESTACAO = :IDPRESTACAO, IDINSTITUICAO = "
        ":IDINSTITUICAO, VALOR = :VALOR, VALORANTERIOR = :VALORANTERIOR where IDDEMONSTRATIVO = "
        ":OLD_IDDEMONSTRATIVO"));
    qIndicadoresAreas.setSqlInsercao(QStringLiteral(
        "insert into ContasDemonstrativos (IDCONTA, IDPRESTACAO, IDINSTITUICAO, VALOR, VALORANTERIOR) values "
        "(:IDCONTA, :IDPRESTACAO, :IDINSTITUICAO, :VALOR, :VALORANTERIOR)"));
    qIndicadoresAreas.setSqlExclusao(
        QStringLiteral("delete from ContasDemonstrativos where IDDEMONSTRATIVO = :OLD_IDDEMONSTRATIVO"));

    configuraCadastrais();

    // The auditor's city and state come from the stored codes, through cidade and estado.
    qOutrosDados.defineCalculado(campoTexto(QStringLiteral("AUDITORIACIDADE"), 43),
                                 [this](const Registro &r) { return QVariant(cidade(r[QStringLiteral("AUDITORIAMUNICIPIO")])); });
    qOutrosDados.defineCalculado(campoTexto(QStringLiteral("AUDITORIAESTADO"), 2),
                                 [this](const Registro &r) { return QVariant(estado(r[QStringLiteral("AUDITORIAUF")])); });

    // Secondary activities: the PC's year, then 2006, then 2004; never by code alone.
    for (const QString &n : {QStringLiteral("2"), QStringLiteral("3")}) {
        // n is captured by value for each suffix. m_sel is read when the field is evaluated, so
        // the years follow the PC opened last: year 2010 tries 2010, 2006 and 2004, while year
        // 2003 tries only 2004.
        auto atividade = [this, n](const Registro &r, bool descricao) -> QVariant {
            const QString codigo = r[QStringLiteral("CODIGOATIVIDADEECONOMICA") + n].toString();
            std::vector<int> anos;
            if (m_sel.ano > 2003)
                anos = {m_sel.ano, 2006};
            anos.push_back(2004);
            QString f, d;
            if (codigo.isEmpty() || !cnae(codigo, anos, false, f, d))
                return QVariant();
            return descricao ? d : f;
        };
        // One lookup feeds both fields: false gives the formatted code, true the description.
        qOutrosDados2.defineCalculado(campoTexto(QStringLiteral("CNAECODIGO") + n, 20),
                                      [atividade](const Registro &r) { return atividade(r, false); });
        qOutrosDados2.defineCalculado(campoTexto(QStringLiteral("DESCRICAOATIVIDADEECONOMICA") + n, 200),
                                      [atividade](const Registro &r) { return atividade(r, true); });
    }

    // State abbreviations from the stored state codes, through estado.
    qDadosBalanco.defineCalculado(campoTexto(QStringLiteral("CRESTADO"), 2),
                                  [this](const Registro &r) { return QVariant(estado(r[QStringLiteral("CRUF")])); });
    qOutrosEnderecos.defineCalculado(campoTexto(QStringLiteral("CPESTADO"), 2),
                                     [this](const Registro &r) { return QVariant(estado(r[QStringLiteral("CPUF")])); });

    // Members: the city and state of residents; abroad the city as written and "ext".
    qDadosMembros.defineCalculado(campoTexto(QStringLiteral("CIDADE"), 120), [this](const Registro &r) -> QVariant {
        // Both member fields need the city list to be open, so while it is closed even a member
        // abroad gets null.
        if (!m_planos || !m_planos->qCidade.aberta())
            return QVariant();
        const QVariant mun = r[QStringLiteral("MUNICIPIO")];
        // State "X" marks a member abroad; the stored municipality text is shown as typed.
        if (r[QStringLiteral("ESTADO")].toString() == QLatin1String("X"))
            return mun.toString();
        return cidade(mun);
    });
    qDadosMembros.defineCalculado(campoTexto(QStringLiteral("ESTADOSIGLA"), 3), [this](const Registro &r) -> QVariant {
        if (!m_planos || !m_planos->qCidade.aberta())
            return QVariant();
        if (r[QStringLiteral("ESTADO")].toString() == QLatin1String("X"))
            return QStringLiteral("ext");
        return estado(r[QStringLiteral("ESTADO")]);
    });

    // Both judicial lists get the same label from RISCO.
    for (DataSet *ds : {&qAcoesJudiciais, &qAcoesJudiciais2})
        ds->defineCalculado(campoTexto(QStringLiteral("CLASSIFICACAO"), 10),
                            [](const Registro &r) { return QVariant(classificacaoRisco(r[QStringLiteral("RISCO")])); });
    qOutrosImoveis.defineCalculado(campoTexto(QStringLiteral("NOME"), 200), [](const Registro &r) {
        return QVariant(nomeImovel(r[QStringLiteral("DESCRICAO")].toString()));
    });
    // First two characters of the account: "18.01.02" gives "18".
    qDIPJ.defineCalculado(campoTexto(QStringLiteral("TIPOCONTA"), 2),
                          [](const Registro &r) { return QVariant(r[QStringLiteral("IDCONTA")].toString().left(2)); });

    // The analysis and indicator datasets carry their own statements and hooks.
    configuraAnalise();
    configuraIndicadores();
}

void DadosTabelas::configuraCadastrais()
{
    DataSet &q = qDadosCadastrais;
    struct Lugar {
        const char *campo, *coluna;
        bool cidade;
    };
    // Each entry makes one calculated field. City fields are 43 characters wide and read through
    // cidade; state fields are 2 wide and read through estado.
    static const Lugar lugares[] = {
        {"SEDECIDADE", "SEDEMUNICIPIO", true},   {"EPCIDADE", "EPUFMUNICIPIO", true},
        {"RLCIDADE", "RLMUNICIPIO", true},       {"SEDEESTADO", "SEDEUF", false},
        {"SEDECPESTADO", "SEDEUFCAIXAPOSTAL", false}, {"EPESTADO", "EPUFUF", false},
        {"EPCPESTADO", "EPUFUFCAIXAPOSTAL", false},  {"RLESTADO", "RLUF", false},
        {"RLCPESTADO", "RLUFCAIXAPOSTAL", false},
    };
    for (const Lugar &l : lugares) {
        // The column name is captured by value, so each field keeps its own column after the loop
        // ends.
        const QString coluna = QString::fromLatin1(l.coluna);
        if (l.cidade)
            q.defineCalculado(campoTexto(QString::fromLatin1(l.campo), 43),
                              [this, coluna](const Registro &r) { return QVariant(cidade(r[coluna])); });
        else
            q.defineCalculado(campoTexto(QString::fromLatin1(l.campo), 2),
                              [this, coluna](const Registro &r) { return QVariant(estado(r[coluna])); });
    }

    // Main activity: the PC's year (after 2003), then 2004, then the code alone.
    auto atividade = [this](const Registro &r, bool descricao) -> QVariant {
        // Unlike the secondary activities, there is no 2006 step and there is a last try by code
        // alone. Year 2010 tries 2010, then 2004, then the first row of that code in any year;
        // year 2002 starts at 2004.
        const QString codigo = r[QStringLiteral("CODIGOATIVIDADEECONOMICA")].toString();
        std::vector<int> anos;
        if (m_sel.ano > 2003)
            anos.push_back(m_sel.ano);
        anos.push_back(2004);
        QString f, d;
        if (codigo.isEmpty() || !cnae(codigo, anos, true, f, d))
            return QVariant();
        return descricao ? d : f;
    };
    q.defineCalculado(campoTexto(QStringLiteral("CNAECODIGO"), 20),
                      [atividade](const Registro &r) { return atividade(r, false); });
    q.defineCalculado(campoTexto(QStringLiteral("DESCRICAOATIVIDADEECONOMICA"), 200),
                      [atividade](const Registro &r) { return atividade(r, true); });

    // Reads the plan module's nature list, not this module's qNaturezaJuridica. The first row with
    // the code wins, and an empty or unknown code gives null.
    q.defineCalculado(campoTexto(QStringLiteral("DESCRICAONATUREZAJURIDICA"), 120),
                      [this](const Registro &r) -> QVariant {
                          if (!m_planos || !m_planos->qNaturezaJuridica.aberta())
                              return QVariant();
                          const QString codigo = r[QStringLiteral("CODIGONATUREZAJURIDICA")].toString();
                          const int i = m_naturezaPorCodigo.value(codigo, -1);
                          if (codigo.isEmpty() || i < 0)
                              return QVariant();
                          return descricaoNatureza(
                              codigo, m_planos->qNaturezaJuridica.linha(i).value(QStringLiteral("NONATUREZAJURIDICA")).toString());
                      });
    // The area's NOME is returned as stored, without formatting; an unknown code gives null.
    q.defineCalculado(campoTexto(QStringLiteral("DESCRICAOAREAATUACAO"), 150), [this](const Registro &r) -> QVariant {
        if (!m_planos || !m_planos->qPlanoAreas.aberta())
            return QVariant();
        const int i = m_areaPorCodigo.value(r[QStringLiteral("PRINCIPALAREAATUACAO")].toString(), -1);
        return i < 0 ? QVariant() : m_planos->qPlanoAreas.linha(i).value(QStringLiteral("NOME"));
    });
}

void DadosTabelas::configuraAnalise()
{
    // Only the PC's analysis rows of type 1 are listed.
    DataSet &q = qAnaliseInformacao;
    q.setAttachment(&m_att);
    q.setSql(QStringLiteral("SELECT * FROM analises WHERE IdPrestacao = :IdPrestacao and Tipo = 1"));
    const QString colunas = QStringLiteral("IDINSTITUICAO, IDPRESTACAO, TITULO, AUTOR, DATAINICIO, DATAALTERACAO, "
                                           "TEXTO, TIPO, DATARESPOSTA");
    q.setSqlAlteracao(QStringLiteral("update analises set IDINSTITUICAO = :IDINSTITUICAO, IDPRESTACAO = :IDPRESTACAO, "
                                     "TITULO = :TITULO, AUTOR = :AUTOR, DATAINICIO = :DATAINICIO, DATAALTERACAO = "
                                     ":DATAALTERACAO, TEXTO = :TEXTO, TIPO = :TIPO, DATARESPOSTA = :DATARESPOSTA "
                                     "where IDANALISE = :OLD_IDANALISE"));
    q.setSqlInsercao(QStringLiteral("insert into analises (%1) values (:IDINSTITUICAO, :IDPRESTACAO, :TITULO, :AUTOR, "
                                    ":DATAINICIO, :DATAALTERACAO, :TEXTO, :TIPO, :DATARESPOSTA)")
                         .arg(colunas));
    q.setSqlExclusao(QStringLiteral("delete from analises where IDANALISE = :OLD_IDANALISE"));

    // A new report row is filled and stored at once; every stored change re-reads the row.
    q.ganchos().depoisInserir = [this](DataSet &ds) {
        // AUTOR is null when no idUsuario callback is set.
        ds.setValor(QStringLiteral("AUTOR"), idUsuario ? idUsuario() : QVariant());
        // The PC comes from prestacaoAtual and the institution from m_sel; AbrirPrestacao sets
        // both together.
        ds.setValor(QStringLiteral("IDPRESTACAO"), prestacaoAtual().IdPrestacaoAtual);
        ds.setValor(QStringLiteral("IDINSTITUICAO"), m_sel.idInstituicao);
        ds.setValor(QStringLiteral("TITULO"), QStringLiteral("Relatório de Verificação das Informações"));
        // Only the date, with no time part.
        ds.setValor(QStringLiteral("DATAINICIO"), QDate::currentDate());
        ds.setValor(QStringLiteral("TIPO"), 1);
        ds.grava();
    };
    // Rebinds to the current PC before re-reading, so the list shows that PC's stored rows even if
    // another PC was opened after the dataset was read.
    auto releia = [](DataSet &ds) {
        ds.setParametro(QStringLiteral("IdPrestacao"), prestacaoAtual().IdPrestacaoAtual);
        ds.reabre();
    };
    q.ganchos().depoisGravar = releia;
    q.ganchos().depoisExcluir = releia;
}

void DadosTabelas::configuraIndicadores()
{
    DataSet &q = qIndicadores;
    q.setAttachment(&m_att);
    // The statement is rebuilt before each open, following somenteMarcados. The left join from the
    // plan lists every indicator, with null values where the PC stored none.
    q.ganchos().antesAbrir = [this](DataSet &ds) {
        QStringList l = {QStringLiteral("SELECT "), QStringLiteral("  p.*, "), QStringLiteral("  d.* "),
                         QStringLiteral("FROM "), QStringLiteral("  PlanoIndicadores p "),
                         QStringLiteral("  LEFT JOIN ContasDemonstrativos d "),
                         QStringLiteral("       ON ((d.IdConta=p.IdConta) and (d.IdPrestacao = :IdPrestacao)) ")};
        if (somenteMarcados)
            l << QStringLiteral("where Multiplicador=1 ");
        l << QStringLiteral("order by p.idConta ");
        const QString sql = l.join(QLatin1Char('\n'));
        // Replaced only when the filter flag has changed the text since the last open.
        if (ds.sql() != sql)
            ds.setSql(sql);
        ds.setParametro(QStringLiteral("IdPrestacao"), prestacaoAtual().IdPrestacaoAtual);
        // Statistics are reloaded at every open, for the year in m_sel.
        carregaEstatisticasArea();
    };
    // Edits write to PlanoIndicadores, not to the PC's values, and find the row by the IDCONTA it
    // was read with.
    q.setSqlAlteracao(QStringLiteral("update PlanoIndicadores set IDCONTA = :IDCONTA, NOMECONTA = :NOMECONTA, "
                                     "EXPRESSAO = :EXPRESSAO, MULTIPLICADOR = :MULTIPLICADOR, DESCRICAO = :DESCRICAO, "
                                     "DESCRICAORTF = :DESCRICAORTF where IDCONTA = :OLD_IDCONTA"));
    q.setSqlInsercao(QStringLiteral("insert into PlanoIndicadores (IDCONTA, NOMECONTA, EXPRESSAO, MULTIPLICADOR, "
                                    "DESCRICAO, DESCRICAORTF) values (:IDCONTA, :NOMECONTA, :EXPRESSAO, "
                                    ":MULTIPLICADOR, :DESCRICAO, :DESCRICAORTF)"));
    q.setSqlExclusao(QStringLiteral("delete from PlanoIndicadores where IDCONTA = :OLD_IDCONTA"));

    // The list shows the mark, the name, the value and the area's statistics.
    q.setVisivelPadrao(false);
    q.setOrdemExibicao({QStringLiteral("MARCADO"), QStringLiteral("NOMECONTA"), QStringLiteral("VALOR"),
                        QStringLiteral("VALORAREA"), QStringLiteral("INFORMACOESAREA"), QStringLiteral("DECIL1"),
                        QStringLiteral("QUARTIL1"), QStringLiteral("MEDIANA"), QStringLiteral("QUARTIL3"),
                        QStringLiteral("DECIL9")});
    Campo c = campoTexto(QStringLiteral("IDCONTA"), 11, QStringLiteral("Código"));
    c.visivel = false;
    q.defineCampo(c);
    Campo nome = campoTexto(QStringLiteral("NOMECONTA"), 60, QStringLiteral("Indicador"));
    nome.largura = 45;
    q.defineCampo(nome);
    q.defineCampo(campoReal(QStringLiteral("VALOR"), QStringLiteral("Valor"), QStringLiteral("0.00,")));
    // Same test as the somenteMarcados filter: MULTIPLICADOR 1 shows "*".
    q.defineCalculado(campoTexto(QStringLiteral("MARCADO"), 1, QStringLiteral(" ")), [](const Registro &r) {
        return QVariant(r[QStringLiteral("MULTIPLICADOR")].toInt() == 1 ? QStringLiteral("*") : QString());
    });
    Campo campoExpressao = campoTexto(QStringLiteral("EXPRESSAONOMES"), 500);
    campoExpressao.visivel = false;
    // Hidden column holding the expression with account names, from expressaoNomes.
    q.defineCalculado(campoExpressao, [this](const Registro &r) {
        return QVariant(expressaoNomes(r[QStringLiteral("EXPRESSAO")].toString()));
    });
    struct Estatistica {
        const char *campo, *titulo, *prefixo;
        bool anterior;  // the mean's row also gives the number of informing institutions
    };
    static const Estatistica estatisticas[] = {
        {"VALORAREA", "Média", "A", false},     {"INFORMACOESAREA", "no. inf.", "A", true},
        {"MEDIANA", "Mediana", "M", false},     {"QUARTIL1", "1º Quartil", "Q1", false},
        {"QUARTIL3", "3º Quartil", "Q3", false}, {"DECIL1", "1º Decil", "D1", false},
        {"DECIL9", "9º Decil", "D9", false},
    };
    // Each statistic column finds its row by the ChaveEstatistica key of its prefix, the
    // institution's area and the indicator's IDCONTA. INFORMACOESAREA reads VALORANTERIOR of the
    // "A" row and shows no decimals; the others read VALOR. A missing row gives null.
    for (const Estatistica &e : estatisticas) {
        const QString prefixo = QString::fromLatin1(e.prefixo);
        const bool anterior = e.anterior;
        q.defineCalculado(campoReal(QString::fromLatin1(e.campo), QString::fromUtf8(e.titulo),
                                    anterior ? QStringLiteral("0.,") : QStringLiteral("0.00,")),
                          [this, prefixo, anterior](const Registro &r) -> QVariant {
                              const QString chave = ChaveEstatistica(prefixo, m_sel.areaInstituicao,
                                                                     r[QStringLiteral("IDCONTA")].toString());
                              auto it = m_estatisticasArea.constFind(chave);
                              if (it == m_estatisticasArea.constEnd())
                                  return QVariant();
                              return it->value(anterior ? QStringLiteral("VALORANTERIOR") : QStringLiteral("VALOR"));
                          });
    }
    // After a post or a delete the plan row is already stored (applied at once).
}

// With m_sel.ano 2015 the query binds -2015. The map is cleared first, so a failed query leaves it
// empty. For a repeated IDCONTA the first row read is kept, and the calculated columns find rows
// through that key.
void DadosTabelas::carregaEstatisticasArea()
{
    // The area statistics rows of the year (IdPrestacao = -year), read once for
    // every indicator instead of one query per indicator and statistic.
    m_estatisticasArea.clear();
    try {
        for (const db::Row &r : m_att.query(QStringLiteral("SELECT IdConta, Valor, ValorAnterior FROM "
                                                           "ContasDemonstrativos WHERE IdPrestacao = :Ano"),
                                            {{QStringLiteral("Ano"), -m_sel.ano}})) {
            const QString k = r.value(QStringLiteral("IDCONTA")).toString();
            if (!m_estatisticasArea.contains(k))
                m_estatisticasArea.insert(k, r);
        }
    } catch (const db::Error &) {
        // Without statistics the columns stay empty.
    }
}

// Every lookup map is emptied before anything else, so without plan lists each lookup misses
// instead of reading stale rows.
void DadosTabelas::preparaReferencias()
{
    m_cnaePorCodigoAno.clear();
    m_cnaePorCodigo.clear();
    m_naturezaPorCodigo.clear();
    m_areaPorCodigo.clear();
    m_nomeConta.clear();
    m_nomeCidade.clear();
    m_siglaEstado.clear();
    if (!m_planos)
        return;
    // The lists the look-ups read are read again, so that they find rows
    // added since (each on its own: a list that cannot be read stays closed).
    for (ConsultaSimples *c : {&m_planos->qCidade, &m_planos->qEstado, &m_planos->qCNAE, &m_planos->qNaturezaJuridica,
                               &m_planos->qPlanoAreas, &m_planos->qPlanoDemonstrativos}) {
        try {
            // A list that fails to open is closed. The loops below skip the closed CNAE, nature,
            // area and account lists through the aberta() test.
            c->abre(m_att);
        } catch (const db::Error &) {
            c->fecha();  // look-ups against closed lists are skipped
        }
    }
    for (const db::Row &r : m_planos->qCidade.linhas()) {
        const QString k = r.value(QStringLiteral("IDMUNICIPIO")).toString().trimmed();
        // In every map built here, the first row of a repeated key wins.
        if (!m_nomeCidade.contains(k))
            m_nomeCidade.insert(k, r.value(QStringLiteral("NOMEMUNICIPIO")).toString());
    }
    for (const db::Row &r : m_planos->qEstado.linhas()) {
        const QString k = r.value(QStringLiteral("IDUF")).toString().trimmed();
        if (!m_siglaEstado.contains(k))
            m_siglaEstado.insert(k, r.value(QStringLiteral("SIGLA")).toString());
    }
    const auto &cn = m_planos->qCNAE;
    for (int i = 0; cn.aberta() && i < cn.quantidade(); ++i) {
        const QString c = cn.linha(i).value(QStringLiteral("COCNAE")).toString();
        // The key is code, "|", year, e.g. "X|2006", the same form cnae builds for each year it
        // tries.
        const QString k = c + QLatin1Char('|') + cn.linha(i).value(QStringLiteral("EXERCICIO")).toString();
        if (!m_cnaePorCodigoAno.contains(k))
            m_cnaePorCodigoAno.insert(k, i);
        if (!m_cnaePorCodigo.contains(c))
            m_cnaePorCodigo.insert(c, i);
    }
    const auto &nj = m_planos->qNaturezaJuridica;
    for (int i = 0; nj.aberta() && i < nj.quantidade(); ++i) {
        const QString c = nj.linha(i).value(QStringLiteral("CONATUREZAJURIDICA")).toString();
        if (!m_naturezaPorCodigo.contains(c))
            m_naturezaPorCodigo.insert(c, i);
    }
    const auto &pa = m_planos->qPlanoAreas;
    // The area and account maps use the plan's IDCONTA text as stored, untrimmed, unlike the city
    // and state keys.
    for (int i = 0; pa.aberta() && i < pa.quantidade(); ++i) {
        const QString c = pa.linha(i).value(QStringLiteral("IDCONTA")).toString();
        if (!m_areaPorCodigo.contains(c))
            m_areaPorCodigo.insert(c, i);
    }
    const auto &pd = m_planos->qPlanoDemonstrativos;
    for (int i = 0; pd.aberta() && i < pd.quantidade(); ++i) {
        const QString c = pd.linha(i).value(QStringLiteral("IDCONTA")).toString();
        if (!m_nomeConta.contains(c))
            m_nomeConta.insert(c, pd.linha(i).value(QStringLiteral("NOMECONTA")).toString());
    }
}

namespace {

// AbrirPrestacao opens the datasets in this order, and dataSet and nomesDataSets use these names.
// Each text is shown after its dataset opens and names what opens next. The six entries without
// text open without advancing the progress.
const Passo kPassos[] = {
    {&DadosTabelas::qDadosCadastrais, "qDadosCadastrais", "Outros dados"},
    {&DadosTabelas::qOutrosDados, "qOutrosDados", "Instituidores"},
    {&DadosTabelas::qOutrosDados2, "qOutrosDados2", "Instituidores"},
    {&DadosTabelas::qInstituidores, "qInstituidores", "Áreas"},
    {&DadosTabelas::qAreas, "qAreas", "Atividades"},
    {&DadosTabelas::qAtividades, "qAtividades", "Dados do Balanço"},
    {&DadosTabelas::qDadosBalanco, "qDadosBalanco", "Integrantes"},
    {&DadosTabelas::qDadosMembros, "qDadosMembros", "Órgãos de Gestão"},
    {&DadosTabelas::qOrgaosGestao, "qOrgaosGestao", "Endereços"},
    {&DadosTabelas::qOutrosEnderecos, "qOutrosEnderecos", "Registros"},
    {&DadosTabelas::qRegistros, "qRegistros", "Auxílios"},
    {&DadosTabelas::qAuxilios, "qAuxilios", "Contratos"},
    {&DadosTabelas::qContratos, "qContratos", "Convênios"},
    {&DadosTabelas::qConvenios, "qConvenios", "Contratos de Gestão"},
    {&DadosTabelas::qContratosGestao, "qContratosGestao", "Parcerias"},
    {&DadosTabelas::qParcerias, "qParcerias", "Subvenções"},
    {&DadosTabelas::qSubvencoes, "qSubvencoes", "Ações Judiciais Ré"},
    {&DadosTabelas::qFomento, "qFomento", "Termos de Fomento"},
    {&DadosTabelas::qColaboracao, "qColaboracao", "Termos de Colaboração"},
    {&DadosTabelas::qAcorColaboracao, "qAcorColaboracao", "Acordos de Colaboração"},
    {&DadosTabelas::qAcoesJudiciais, "qAcoesJudiciais", "Ações Judiciais Autora"},
    {&DadosTabelas::qAcoesJudiciais2, "qAcoesJudiciais2", "Doações Realizadas"},
    {&DadosTabelas::qDoacoes, "qDoacoes", "Doações Recebidas"},
    {&DadosTabelas::qDoacoesRecebidas, "qDoacoesRecebidas", "Exportações"},
    {&DadosTabelas::qExportacoes, "qExportacoes", "Importações"},
    {&DadosTabelas::qImportacoes, "qImportacoes", "Mantenedores"},
    {&DadosTabelas::qMantenedores, "qMantenedores", "Recursos Humanos"},
    {&DadosTabelas::qRecursosHumanos, "qRecursosHumanos", "Áreas de Atuação"},
    {&DadosTabelas::qContasAreas, "qContasAreas", "Demonstrativos Financeiros"},
    {&DadosTabelas::qDemonstrativos, "qDemonstrativos", "DIPJ"},
    {&DadosTabelas::qDemonstrativosTodos, "qDemonstrativosTodos", nullptr},
    {&DadosTabelas::qDemonstrativosAnterior, "qDemonstrativosAnterior", nullptr},
    {&DadosTabelas::qDemonstrativosRetificada, "qDemonstrativosRetificada", "DIPJ"},
    {&DadosTabelas::qDIPJ, "qDIPJ", nullptr},
    {&DadosTabelas::qDIRF, "qDIRF", nullptr},
    {&DadosTabelas::qEmpregados, "qEmpregados", "Ativo Permanente"},
    {&DadosTabelas::qAtivoPermanente, "qAtivoPermanente", "Fontes de Recursos"},
    {&DadosTabelas::qFontesRecursos, "qFontesRecursos", "Indicadores Sociais"},
    {&DadosTabelas::qIndicadoresSociais, "qIndicadoresSociais", "Voluntariado"},
    {&DadosTabelas::qVoluntariado, "qVoluntariado", "Valor Adicionado"},
    {&DadosTabelas::qValorAdicionado, "qValorAdicionado", "Análises das informações"},
    {&DadosTabelas::qAnaliseInformacao, "qAnaliseInformacao", "Indicadores financeiros"},
    {&DadosTabelas::qIndicadores, "qIndicadores", "RAIS"},
    {&DadosTabelas::qDadosRAIS1, "qDadosRAIS1", "Vínculos RAIS"},
    {&DadosTabelas::qVinculos, "qVinculos", nullptr},
    {&DadosTabelas::qOutrosImoveis, "qOutrosImoveis", "Nat. Jurídica"},
    {&DadosTabelas::qNaturezaJuridica, "qNaturezaJuridica", nullptr},
};

}  // namespace

// A case-insensitive match over the opening list, then qIndicadoresAreas: "QDIPJ" finds qDIPJ, and
// an unknown name gives nullptr.
DataSet *DadosTabelas::dataSet(const QString &nome)
{
    for (const Passo &p : kPassos)
        if (nome.compare(QLatin1String(p.nome), Qt::CaseInsensitive) == 0)
            return &(this->*p.ds);
    if (nome.compare(QLatin1String("qIndicadoresAreas"), Qt::CaseInsensitive) == 0)
        return &qIndicadoresAreas;
    return nullptr;
}

// 41 of the 47 steps carry a text, so this returns 41, the same number as the avanca(1) calls in
// AbrirPrestacao.
int passosAberturaPrestacao()
{
    int n = 0;
    for (const Passo &p : kPassos)
        n += p.textoDepois ? 1 : 0;
    return n;
}

// Names come in opening order. qIndicadoresAreas is not among them, so loops over these names
// never reach it.
QStringList DadosTabelas::nomesDataSets() const
{
    QStringList l;
    for (const Passo &p : kPassos)
        l << QString::fromLatin1(p.nome);
    return l;
}

void DadosTabelas::AbrirPrestacao(const SelecaoPrestacao &sel)
{
    // Stored first because the calculated fields and the statistics read m_sel, and the analysis
    // and indicator hooks read prestacaoAtual, while the datasets open below.
    m_sel = sel;
    PrestacaoAtual &atual = prestacaoAtual();
    atual.IdPrestacaoAtual = sel.idPrestacao;
    const int ano = sel.ano;

    // Previous year's PC: the first listed of year - 1. Amending PC: the first
    // listed of the same year that does not amend, unless this one does not.
    m_anterior = -1;
    // The first PC of the previous year in list order; with daBase's order, that is the one with
    // the highest Ordem.
    for (const auto &pc : sel.pcsDaInstituicao)
        if (pc.ano == ano - 1) {
            m_anterior = pc.id;
            break;
        }
    m_retificada = -1;
    // Only a PC whose own value is not 2 looks for one: the first PC of the same year with
    // retificadora 2, in list order. Otherwise the value stays -1.
    if (sel.retificadora != 2)
        for (const auto &pc : sel.pcsDaInstituicao)
            if (pc.ano == ano && pc.retificadora == 2) {
                m_retificada = pc.id;
                break;
            }

    // The lookup maps are rebuilt before any dataset opens, so calculated fields evaluated on the
    // fresh rows find them.
    preparaReferencias();

    Interacao &ui = interacao();
    ui.textoAguarde(QStringLiteral("Dados Cadastrais"));

    for (const Passo &p : kPassos) {
        DataSet &ds = this->*p.ds;
        try {
            // Closed first, so a failed open leaves the dataset inactive; the code after it checks
            // ativo() before reading.
            ds.fecha();
            if (&ds == &qDemonstrativosAnterior)
                ds.setParametro(QStringLiteral("IdPrestacao"), m_anterior);
            else if (&ds == &qDemonstrativosRetificada)
                ds.setParametro(QStringLiteral("IdPrestacao"), m_retificada);
            else if (&ds == &qNaturezaJuridica)
                ds.setParametro(QStringLiteral("Ano"), ano < 2003 ? 2002 : 2009);
            else if (&ds != &qIndicadores)
                ds.setParametro(QStringLiteral("IdPrestacao"), sel.idPrestacao);
            ds.abre();
        } catch (const std::exception &) {
            // A table that cannot be read leaves its dataset closed; the pass goes on.
        }
        // Zero when the registry data is missing or empty.
        if (&ds == &qDadosCadastrais)
            atual.ClassificacaoAtual =
                ds.ativo() && !ds.vazio() ? ds.valor(QStringLiteral("CLASSIFICACAOSOCIEDADE")).toInt() : 0;
        if (&ds == &qDadosBalanco) {
            const bool tem = ds.ativo() && !ds.vazio();
            // Becomes 1 only when the stored flag is 1. Anything else, including no balance row,
            // gives 2.
            atual.RecursosTotaisAtual =
                tem && ds.valor(QStringLiteral("RECURSOSTOTAIS")).toInt() == 1 ? 1 : 2;
            // The number of employees is read as an integer; 0 when there is no balance row.
            atual.NumeroEmpregadosAtual = tem ? ds.valor(QStringLiteral("NUMEROEMPREGADOS")).toInt() : 0;
        }
        if (p.textoDepois) {
            // The progress advances after the dataset, even when it failed to open.
            ui.avanca(1);
            ui.textoAguarde(QString::fromUtf8(p.textoDepois));
        }
    }

    // Called once, after the whole pass, with the year as text and the entity name from the
    // registry row; the name is empty when that dataset is closed.
    if (aoAbrirPrestacao)
        aoAbrirPrestacao(QString::number(ano),
                         qDadosCadastrais.ativo() ? qDadosCadastrais.valor(QStringLiteral("NOMEENTIDADE")).toString()
                                                  : QString());
}

}  // namespace kovan
