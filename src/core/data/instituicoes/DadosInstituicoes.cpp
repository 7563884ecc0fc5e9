// The shared datasets of the main data module: construction, the log lists, the auxiliary queries,
// the log writer and the signature values.
#include "data/instituicoes/DadosInstituicoes.h"

#include "data/dataset/FormatoCampo.h"
#include "data/instituicoes/CamposDeclarados.h"
#include "data/instituicoes/DefinicoesDados.h"
#include "data/instituicoes/TextosSituacao.h"

#include <QDateTime>

namespace kovan {

// Each dataset gets its name and the shared attachment; nothing is opened here.
DadosInstituicoes::DadosInstituicoes(db::Attachment &att)
    : qInstituicoes(QStringLiteral("qInstituicoes"), &att), qPrestacoes(QStringLiteral("qPrestacoes"), &att),
      qRecursos(QStringLiteral("qRecursos"), &att), qLog(QStringLiteral("qLog"), &att),
      qLogCopia(QStringLiteral("qLogCopia"), &att), qLogEnvio(QStringLiteral("qLogEnvio"), &att),
      qidInstituicao(QStringLiteral("qidInstituicao"), &att), qPrestacaoProc(QStringLiteral("qPrestacaoProc"), &att),
      qInstituicoesProc(QStringLiteral("qInstituicoesProc"), &att), qUF(QStringLiteral("qUF"), &att),
      qIndices(QStringLiteral("qIndices"), &att), qCorrecao(QStringLiteral("qCorrecao"), &att),
      qUFRecursos(QStringLiteral("qUFRecursos"), &att), qMunicipiosRecursos(QStringLiteral("qMunicipiosRecursos"), &att),
      m_att(att)
{
    // Each history line is followed by CRLF, so {"Campo=NOME","Novo valor: X"} becomes
    // "Campo=NOME\r\nNovo valor: X\r\n". The row is written under the current login, and an error
    // from gravaLog reaches Auditoria, which absorbs it.
    auditoria.setGravador([this](const QString &tipo, const QString &objeto, const QStringList &historico) {
        QString texto;
        for (const QString &l : historico)
            texto += l + QStringLiteral("\r\n");
        gravaLog(loginAtual(), tipo, texto, objeto);
    });
    configuraLogs();
    configuraAuxiliares();
    configuraInstituicoes();
    configuraPrestacoes();
    configuraRecursos();
}

void DadosInstituicoes::configuraLogs()
{
    // The three log lists share the same fields and the same update target; they differ only in
    // their statements.
    for (DataSet *ds : {&qLog, &qLogCopia, &qLogEnvio}) {
        // TIPOOPERACAO is declared not visible, so aplicaCampos leaves it out of the display order
        // while still defining it.
        aplicaCampos(*ds, {{"IDLOG", "Reg nº"},
                           {"DATA", "Data/Hora"},
                           {"USUARIO", "Identificação"},
                           {"OBJETO", "Assinatura"},
                           {"HISTORICO", "Histórico"},
                           {"TIPOOPERACAO", "Tipo", false}});
        // Edits write to table Log keyed by IDLOG, with these five columns.
        ds->defineAtualizacao(QStringLiteral("Log"), QStringLiteral("IDLOG"),
                              {QStringLiteral("DATA"), QStringLiteral("USUARIO"), QStringLiteral("TIPOOPERACAO"),
                               QStringLiteral("HISTORICO"), QStringLiteral("OBJETO")});
    }
    qLog.setSql(definicoes::sqlLog());
    qLogCopia.setSql(definicoes::sqlLogCopia());
    qLogEnvio.setSql(definicoes::sqlLogEnvio());
}

void DadosInstituicoes::configuraAuxiliares()
{
    // The newest id (ids only grow): one row, whatever the size of the table.
    qidInstituicao.setSql(QStringLiteral("SELECT MAX(idInstituicao) AS IDINSTITUICAO FROM Instituicoes"));
    // The situation texts of the institution list read these columns of every PC.
    qPrestacaoProc.setSql(QStringLiteral("SELECT IdPrestacao, IdInstituicao, Ano, Ordem, Situacao FROM Prestacoes "
                                         "order by idInstituicao, Ano desc, Ordem desc"));
    // The index is built after each open and cleared before each close, so it never holds row
    // numbers of a closed list.
    qPrestacaoProc.ganchos().depoisAbrir = [this](DataSet &) { indexaPrestacoes(); };
    qPrestacaoProc.ganchos().antesFechar = [this](DataSet &) {
        m_pcsPorInstituicao.clear();
        m_pcPorId.clear();
    };
    qInstituicoesProc.setSql(QStringLiteral("SELECT Distinct i.* FROM Instituicoes i order by i.CNPJ"));
    qUF.setSql(QStringLiteral("SELECT * FROM  UF Where Sigla=:UF"));

    // Monetary correction: the index tables valid on a date, and the values of the current one.
    qIndices.setSql(QStringLiteral("SELECT * FROM Tabela where IdTipoIndice=116 and DATAINI<=:DataRef1 and "
                                   "DATAFIN>=:DataRef2 Order by Nome"));
    // Descricao is calculated and mirrors NOME for each row.
    qIndices.defineCalculado(campoDe({"Descricao", "Descrição"}), [](const Registro &r) { return r.valor(QStringLiteral("NOME")); });
    // The list shows the rows of one kind (IDTIPOINDICE 116), so a row is found by
    // its kind and its series number together.
    qIndices.setSqlAlteracao(QStringLiteral("update Tabela set NOME = :NOME, TABELA = :TABELA, DATAINI = :DATAINI, "
                                            "DATAFIN = :DATAFIN, OBSERVACOES = :OBSERVACOES "
                                            "where IDTIPOINDICE = :OLD_IDTIPOINDICE and TABELA = :OLD_TABELA"));
    qIndices.setSqlInsercao(QStringLiteral("insert into Tabela (NOME, TABELA, DATAINI, DATAFIN, OBSERVACOES) "
                                           "values (:NOME, :TABELA, :DATAINI, :DATAFIN, :OBSERVACOES)"));
    qIndices.setSqlExclusao(QStringLiteral("delete from Tabela where IDTIPOINDICE = :OLD_IDTIPOINDICE and TABELA = :OLD_TABELA"));
    // A pending change is posted when the list closes (moving posts it already).
    qIndices.ganchos().antesFechar = [](DataSet &ds) {
        // The change is posted only while a row is being edited or inserted.
        if (ds.editando())
            ds.grava();
    };
    qCorrecao.setSql(QStringLiteral("SELECT * FROM Correcao where Tabela=:TabelaNumero order by Data"));
    // Redefines VALOR with its caption and display format.
    qCorrecao.defineCampo(campoDe({"VALOR", "Valor", true, "0.00,"}));
    qCorrecao.defineAtualizacao(QStringLiteral("Correcao"), QStringLiteral("IDINDICE"),
                                {QStringLiteral("DATA"), QStringLiteral("VALOR"), QStringLiteral("TABELA")});
    // The parameter is taken from the current qIndices row before each open. With qIndices closed
    // it is null, and "Tabela=NULL" matches no row in SQL.
    qCorrecao.ganchos().antesAbrir = [this](DataSet &ds) {
        ds.setParametro(QStringLiteral("TabelaNumero"), qIndices.ativo() ? qIndices.valor(QStringLiteral("TABELA")) : QVariant());
    };
    qCorrecao.ganchos().aoNovoRegistro = [](DataSet &ds) {
        // A new correction row is tied to the series whose values are on show.
        ds.setValor(QStringLiteral("TABELA"), ds.parametro(QStringLiteral("TabelaNumero")));
    };

    qUFRecursos.setSql(QStringLiteral("SELECT * FROM  UF"));
    qMunicipiosRecursos.setSql(QStringLiteral("SELECT * FROM Municipios ORDER BY NomeMunicipio"));
}

void DadosInstituicoes::abre()
{
    // Each log list is reopened on its own, with its error absorbed, so one failing list does not
    // stop the others or qUF.
    for (DataSet *ds : {&qLog, &qLogCopia, &qLogEnvio}) {
        try {
            ds->reabre();
        } catch (const db::Error &) {
        }
    }
    try {
        // estado, for example "MG", selects the configuration's row of UF.
        qUF.setParametro(QStringLiteral("UF"), estado);
        qUF.reabre();
    } catch (const db::Error &) {
    }
}

// qPrestacaoProc is ordered by institution, then newest year and order first, so each
// institution's vector lists its row numbers newest first. If rows 3 and 4 belong to institution
// 5, m_pcsPorInstituicao[5] is {3, 4}.
void DadosInstituicoes::indexaPrestacoes()
{
    m_pcsPorInstituicao.clear();
    m_pcPorId.clear();
    const int cInst = qPrestacaoProc.indiceCampo(QStringLiteral("IDINSTITUICAO"));
    const int cId = qPrestacaoProc.indiceCampo(QStringLiteral("IDPRESTACAO"));
    // Without either column both indexes stay empty.
    if (cInst < 0 || cId < 0)
        return;
    for (int l = 0; l < qPrestacaoProc.quantidade(); ++l) {
        m_pcsPorInstituicao[qPrestacaoProc.valor(l, cInst).toLongLong()].push_back(l);
        const qint64 id = qPrestacaoProc.valor(l, cId).toLongLong();
        // For a repeated id the first, newest, row is kept.
        if (!m_pcPorId.contains(id))
            m_pcPorId.insert(id, l);
    }
}

void DadosInstituicoes::gravaLog(const QString &usuario, const QString &tipoOperacao, const QString &historico, const QString &objeto)
{
    // DATA is the client's current date and time. An error from the insert goes to the caller.
    m_att.execute(definicoes::sqlInsercaoLog(), {{QStringLiteral("DATA"), QDateTime::currentDateTime()},
                                                {QStringLiteral("USUARIO"), usuario},
                                                {QStringLiteral("TIPOOPERACAO"), tipoOperacao},
                                                {QStringLiteral("HISTORICO"), historico},
                                                {QStringLiteral("OBJETO"), objeto}});
    // qLog is re-read only when it is already open, and an error while re-reading is absorbed.
    if (qLog.ativo()) {
        try {
            qLog.reabre();
        } catch (const db::Error &) {
        }
    }
}

void DadosInstituicoes::preencheAssinatura(const QString &assinatura)
{
    // A PC is used only when the list is open and has a current row (linha() >= 0).
    const bool temPC = qPrestacoes.ativo() && qPrestacoes.linha() >= 0;
    // Without a PC every PC value is a null QVariant.
    auto pc = [&](const char *campo) { return temPC ? qPrestacoes.valor(QString::fromLatin1(campo)) : QVariant(); };
    QString nomeEntidade;
    if (temPC) {
        try {
            // When the query fails the entity name stays empty.
            nomeEntidade = m_att.scalar(QStringLiteral("SELECT NOMEENTIDADE FROM DadosCadastrais WHERE IdPrestacao = :IdPrestacao"),
                                        {{QStringLiteral("IdPrestacao"), pc("IDPRESTACAO")}})
                               .toString();
        } catch (const db::Error &) {
        }
    }
    const QVariant criacao = pc("DATACRIACAO");
    strAssinatura.define(QStringLiteral("Arquivo"), QStringLiteral("backup mp"));
    // The creation date is written as day/month/four-digit year; a null date gives an empty text.
    strAssinatura.define(QStringLiteral("DataCriacao"),
                         criacao.isNull() ? QString() : criacao.toDateTime().toString(QStringLiteral("dd/MM/yyyy")));
    strAssinatura.define(QStringLiteral("Assinatura"), assinatura);
    strAssinatura.define(QStringLiteral("Versao"), textoValor(pc("VERSAO")));
    strAssinatura.define(QStringLiteral("VersaoEstado"), estado);
    strAssinatura.define(QStringLiteral("Ano"), textoValor(pc("ANO")));
    strAssinatura.define(QStringLiteral("Instituicao"), nomeEntidade);
    // The CNPJ comes from the current institution row, whether or not there is a current PC.
    strAssinatura.define(QStringLiteral("CNPJ"),
                         qInstituicoes.ativo() ? textoValor(qInstituicoes.valor(QStringLiteral("CNPJ"))) : QString());
    strAssinatura.define(QStringLiteral("Retificadora"), textoValor(pc("RETIFICADORA")));
}

}  // namespace kovan
