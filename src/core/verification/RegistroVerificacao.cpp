// The verification record in the database.
#include "verification/RegistroVerificacao.h"

#include "verification/ObservacoesVerificacao.h"
#include "workspace/DadosTabelas.h"
#include "workspace/PrestacaoAtual.h"

#include <QDate>

namespace kovan::verificacao {

namespace {

// Reads, creates once and stores the type-1 ANALISES record of a PC. Every read goes through le,
// which takes an optional transaction so that checks inside a writing transaction see that
// transaction's own changes. Creation locks the PRESTACOES row, looks for the record again, then
// inserts it. Saving locks the record row and writes only if the stored text still equals what the
// caller read. The DadosTabelas overloads work on the open PC and reload qAnaliseInformacao after
// creating.
RegistroVerificacao le(db::Attachment &att, int idPrestacao, db::Transaction *tr)
{
    RegistroVerificacao r;
    // The ORDER BY IDANALISE makes the lowest id win when several type-1 rows exist.
    const auto linhas = att.query(QStringLiteral("select IDANALISE, TEXTO from ANALISES where IDPRESTACAO = :P and "
                                                 "TIPO = 1 order by IDANALISE"),
                                  {{QStringLiteral("P"), idPrestacao}}, tr);
    // With no row, idAnalise stays 0 and texto stays empty, which callers read as "no record".
    if (!linhas.empty()) {
        r.idAnalise = linhas.front().value(QStringLiteral("IDANALISE")).toInt();
        r.texto = linhas.front().value(QStringLiteral("TEXTO")).toString();
    }
    return r;
}

}  // namespace

RegistroVerificacao leRegistroVerificacao(db::Attachment &att, int idPrestacao) { return le(att, idPrestacao, nullptr); }

int garanteRegistroVerificacao(db::Attachment &att, int idPrestacao, int idInstituicao, const QVariant &autor)
{
    // This first check runs outside any transaction, so the common case of an existing record
    // takes no lock.
    if (const RegistroVerificacao r = le(att, idPrestacao, nullptr); r.idAnalise > 0)
        return r.idAnalise;
    // A second user creating it at the same moment waits on the lock and then
    // finds the first one's record (or fails on the conflict and looks again).
    for (int tentativa = 0;; ++tentativa) {
        try {
            db::Transaction tr(att);
            // The selected row is not used. The lock is what serialises concurrent creators before
            // the second look.
            att.query(QStringLiteral("select IDPRESTACAO from PRESTACOES where IDPRESTACAO = :P with lock"),
                      {{QStringLiteral("P"), idPrestacao}}, &tr);
            if (const RegistroVerificacao r = le(att, idPrestacao, &tr); r.idAnalise > 0)
                return r.idAnalise;
            att.execute(QStringLiteral("insert into ANALISES (IDINSTITUICAO, IDPRESTACAO, TITULO, AUTOR, DATAINICIO, "
                                       "TIPO) values (:I, :P, :T, :A, :D, 1)"),
                        {{QStringLiteral("I"), idInstituicao},
                         {QStringLiteral("P"), idPrestacao},
                         {QStringLiteral("T"), kTituloVerificacao},
                         {QStringLiteral("A"), autor},
                         {QStringLiteral("D"), QDate::currentDate()}},
                        &tr);
            // The new id is taken by reading again inside the same transaction, which sees its own
            // insert.
            const int id = le(att, idPrestacao, &tr).idAnalise;
            tr.commit();
            return id;
        } catch (const db::Error &) {
            if (tentativa >= 2)
                throw;
        }
    }
}

int garanteRegistroVerificacao(DadosTabelas &dados)
{
    const int idPrestacao = prestacaoAtual().IdPrestacaoAtual;
    // With no open PC, it returns 0 without touching the database.
    if (idPrestacao <= 0)
        return 0;
    const int id = garanteRegistroVerificacao(dados.attachment(), idPrestacao, dados.selecao().idInstituicao,
                                              dados.idUsuario ? dados.idUsuario() : QVariant());
    // The reload only happens after a successful create or find. If the call above throws, the
    // exception passes through and nothing is reloaded.
    releRegistroVerificacao(dados);
    return id;
}

void releRegistroVerificacao(DadosTabelas &dados)
{
    // Errors are only logged, so the caller cannot tell whether qAnaliseInformacao was refreshed.
    try {
        dados.qAnaliseInformacao.setParametro(QStringLiteral("IdPrestacao"), prestacaoAtual().IdPrestacaoAtual);
        dados.qAnaliseInformacao.reabre();
    } catch (const std::exception &e) {
        qWarning("qAnaliseInformacao: %s", e.what());
    }
}

QStringList linhasVerificacao(db::Attachment &att, int idPrestacao)
{
    return linhasObservacoes(ListarObservacoes(leRegistroVerificacao(att, idPrestacao).texto, entradasIndiceAtual()));
}

Gravacao gravaTextoVerificacao(db::Attachment &att, int idAnalise, const QString &lido, const QString &novo,
                               QString *atual)
{
    db::Transaction tr(att);
    // The lock holds the row from the comparison through to the update, so no other save can come
    // in between.
    const auto linhas = att.query(QStringLiteral("select TEXTO from ANALISES where IDANALISE = :I with lock"),
                                  {{QStringLiteral("I"), idAnalise}}, &tr);
    const QString guardado = linhas.empty() ? QString() : linhas.front().value(QStringLiteral("TEXTO")).toString();
    // For example, if the caller read "A" and another user has since stored "B", nothing is
    // written, *atual gets "B" and the result is AlteradoPorOutro. A missing record gives the same
    // result with an empty *atual.
    if (linhas.empty() || guardado != lido) {
        if (atual)
            *atual = guardado;
        return Gravacao::AlteradoPorOutro;
    }
    att.execute(QStringLiteral("update ANALISES set TEXTO = :T, DATAALTERACAO = :D where IDANALISE = :I"),
                {{QStringLiteral("T"), novo}, {QStringLiteral("D"), QDate::currentDate()}, {QStringLiteral("I"), idAnalise}},
                &tr);
    tr.commit();
    return Gravacao::Gravado;
}

}  // namespace kovan::verificacao
