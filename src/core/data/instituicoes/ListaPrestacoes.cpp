// The PC list of the current institution: its fields, its opening (which
// fixes the latest PC, the references and the first version of each year),
// and the rules of saving and deleting a PC with its content.
#include "data/instituicoes/DadosInstituicoes.h"

#include "app/Interacao.h"
#include "data/dataset/FormatoCampo.h"
#include "data/instituicoes/CamposDeclarados.h"
#include "data/instituicoes/DefinicoesDados.h"
#include "data/instituicoes/TextosSituacao.h"

#include <QDateTime>
#include <QSet>

namespace kovan {

namespace {
// Section name passed to auditoria for every audit entry made by the PC list.
const QString kPrestacoes = QStringLiteral("Prestações");
}

void DadosInstituicoes::configuraPrestacoes()
{
    DataSet &q = qPrestacoes;
    q.setSql(definicoes::sqlPrestacoes());
    q.setVisivelPadrao(false);
    aplicaCampos(q, {{"ORDEM", " Ord "},
                     {"IDPRESTACAO", "  Id nº"},
                     {"ASSINATURA", "Assinat."},
                     {"ANO", "  Ano"},
                     {"DATA", "Exportado em"},
                     {"PROCESSO", "Ass. Origem", false, "", "", true},
                     {"SIGLAUF", "UF", false},
                     {"RETIFICADORA", "Retif.", false},
                     {"VERSAO", "Versão", false},
                     {"DATALEITURA", "Lida em", false},
                     {"RECUPERACAO", "Rec.", false},
                     {"DATAALTERACAO", "Alterada em", false},
                     {"USUARIOALTERACAO", "Usuário", false},
                     {"DATAALTERACAO2", "Penúltima", false},
                     {"USUARIOALTERACAO2", "Alteração", false},
                     {"BLOQUEADO", "Blc", false}});
    // Saves go to Prestacoes keyed by IDPRESTACAO.
    q.defineAtualizacao(QStringLiteral("Prestacoes"), QStringLiteral("IDPRESTACAO"), definicoes::colunasPrestacoes());

    auto &g = q.ganchos();
    g.antesEditar = [this](DataSet &ds) { auditoria.antes(kPrestacoes, ds); };
    g.aoNovoRegistro = [this](DataSet &ds) {
        // A new PC takes the current institution's id, or null when the institution list is
        // closed. It is audited as an inclusion before RETIFICADORA and RECUPERACAO are set to 2.
        ds.setValor(QStringLiteral("IDINSTITUICAO"),
                    qInstituicoes.ativo() ? qInstituicoes.valor(QStringLiteral("IDINSTITUICAO")) : QVariant());
        auditoria.inclusao(kPrestacoes, ds);
        ds.setValor(QStringLiteral("RETIFICADORA"), 2);
        ds.setValor(QStringLiteral("RECUPERACAO"), 2);
    };
    g.aoAlterarCampo = [](DataSet &ds, const QString &campo) {
        if (campo != QLatin1String("SITUACAO"))
            return;
        // This works like the institution list, but uses the PC date column tied to the new
        // situation.
        const QString coluna = colunaDataSituacaoPrestacao(inteiro(ds.valor(campo)));
        if (!coluna.isEmpty() && ds.temCampo(coluna))
            ds.setValor(coluna, QDateTime::currentDateTime());
    };
    g.antesGravar = [this](DataSet &ds) { gravandoPrestacao(ds); };
    g.antesExcluir = [this](DataSet &ds) { excluindoPrestacao(ds); };
    g.depoisRolar = [this](DataSet &ds) {
        if (!aoRolarPrestacao || ds.linha() < 0)
            return;
        // For example, ASSINATURA 15 with RETIFICADORA 1 and ANO 2020 gives "Ano 2020" and "Prest.
        // nº 15 (ret)".
        QString painel5 = QStringLiteral("Prest. nº ") + textoValor(ds.valor(QStringLiteral("ASSINATURA")));
        if (inteiro(ds.valor(QStringLiteral("RETIFICADORA"))) == 1)
            painel5 += QStringLiteral(" (ret)");
        aoRolarPrestacao(QStringLiteral("Ano ") + textoValor(ds.valor(QStringLiteral("ANO"))), painel5);
    };
}

void DadosInstituicoes::gravandoPrestacao(DataSet &ds)
{
    auditoria.depois(kPrestacoes, ds);
    if (ds.estado() == DataSet::Estado::Editando)
        deslocaAlteracao(ds);
    // The SITUACAO default is set after the audit entry is taken.
    if (inteiro(ds.valor(QStringLiteral("SITUACAO"))) == 0)
        ds.setValor(QStringLiteral("SITUACAO"), 1);
}

void DadosInstituicoes::abrePrestacoes()
{
    DataSet &q = qPrestacoes;
    // The list is closed before its parameters change. Without a current institution, the id and
    // all four Identificacao parameters are null.
    q.fecha();
    const bool temInstituicao = qInstituicoes.ativo() && qInstituicoes.linha() >= 0;
    const QVariant id = temInstituicao ? qInstituicoes.valor(QStringLiteral("IDINSTITUICAO")) : QVariant();
    const QVariant identificacao = temInstituicao ? qInstituicoes.valor(QStringLiteral("IDENTIFICACAO")) : QVariant();
    q.setParametro(QStringLiteral("idInstituicao"), id);
    for (const char *p : {"Identificacao", "Identificacao2", "Identificacao3", "Identificacao4"})
        q.setParametro(QString::fromLatin1(p), identificacao);
    for (const char *p : {"TipoOperacao", "TipoOperacao3"})
        q.setParametro(QString::fromLatin1(p), QStringLiteral("Envio"));
    for (const char *p : {"Bloqueio", "Bloqueio4"})
        q.setParametro(QString::fromLatin1(p), QStringLiteral("Bloqueio"));
    for (const char *p : {"Autorizado", "Autorizado4"})
        q.setParametro(QString::fromLatin1(p), QStringLiteral("Autorizado"));
    q.abre();

    contagemAnos = 0;
    // An empty list leaves idPrestacaoAtual and contagemAnos at 0.
    if (q.vazio()) {
        idPrestacaoAtual = 0;
        return;
    }
    // 1. The current PC is the newest version of the latest year; the institution follows it.
    q.primeiro();
    idPrestacaoAtual = int(q.valor(QStringLiteral("IDPRESTACAO")).toLongLong());
    // ULTIMAPRESTACAO is written and the institution saved only when it differs from the first
    // row.
    if (temInstituicao && !valoresIguais(qInstituicoes.valor(QStringLiteral("ULTIMAPRESTACAO")), idPrestacaoAtual)) {
        qInstituicoes.setValor(QStringLiteral("ULTIMAPRESTACAO"), idPrestacaoAtual);
        qInstituicoes.grava();
    }
    // 2. The newest version of each year is the one in force: it references no later one.
    QSet<int> anos;
    // Walking forward, the first row seen for each year is its newest version, and its
    // ASSINATURAREFERENCIA is cleared. For example, with rows 2021 v3, 2021 v2 and 2020 v1, the
    // rows 2021 v3 and 2020 v1 are cleared.
    for (q.primeiro(); !q.eof(); q.proximo()) {
        const int ano = inteiro(q.valor(QStringLiteral("ANO")));
        if (anos.contains(ano))
            continue;
        anos.insert(ano);
        if (!valorVazio(q.valor(QStringLiteral("ASSINATURAREFERENCIA")))) {
            q.setValor(QStringLiteral("ASSINATURAREFERENCIA"), QStringLiteral(""));
            q.grava();
        }
    }
    // contagemAnos is the number of distinct years.
    contagemAnos = int(anos.size());
    // 3. The first version of each year amends nothing and has a situation.
    anos.clear();
    // Walking backward, the first row seen for each year is its oldest version.
    for (q.ultimo(); !q.bof(); q.anterior()) {
        const int ano = inteiro(q.valor(QStringLiteral("ANO")));
        if (anos.contains(ano))
            continue;
        anos.insert(ano);
        if (inteiro(q.valor(QStringLiteral("SITUACAO"))) == 0)
            q.setValor(QStringLiteral("SITUACAO"), 1);
        if (inteiro(q.valor(QStringLiteral("PRESTACAOREFERENCIA"))) != 0)
            q.setValor(QStringLiteral("PRESTACAOREFERENCIA"), 0);
        // The row is saved only when one of the two setValor calls above put it in editing.
        if (q.editando())
            q.grava();
    }
    // 4.
    q.primeiro();
}

void DadosInstituicoes::excluindoPrestacao(DataSet &ds)
{
    // Declining throws Cancelado, which stops the deletion before any content is touched.
    if (confirmaExclusoes && !interacao().confirma(QStringLiteral("Deseja excluir esta prestação de contas?")))
        throw Cancelado();
    // The content is removed here, in the before-delete hook, so it goes before the PC row itself.
    excluiConteudoPC(int(ds.valor(QStringLiteral("IDPRESTACAO")).toLongLong()));
}

void DadosInstituicoes::excluiConteudoPC(int idPrestacao)
{
    // An id of 0 or below deletes nothing.
    if (idPrestacao <= 0)
        return;
    // Each table is deleted separately in the order of tabelasConteudoPC, so an error in one does
    // not stop the others.
    for (const QString &tabela : definicoes::tabelasConteudoPC()) {
        try {
            m_att.execute(QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" WHERE IdPrestacao = :IdPrestacao"),
                          {{QStringLiteral("IdPrestacao"), idPrestacao}});
        } catch (const db::Error &) {
            // a table missing from an older database is no reason to stop
        }
    }
}

}  // namespace kovan
