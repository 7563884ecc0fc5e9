// The written analyses of a PC (see Analises.h).
#include "verification/Analises.h"

#include "app/Interacao.h"
#include "data/Database.h"

#include <stdexcept>

namespace kovan::analises {

namespace {

// One column list shared by every SELECT here, so registro finds the same names whichever query
// produced the row.
const QString kColunas = QStringLiteral("IDANALISE, IDINSTITUICAO, IDPRESTACAO, TIPO, TITULO, AUTOR, DATAINICIO, "
                                        "DATAALTERACAO, TEXTO");

// Maps a row by column name. autor stays a QVariant, so a null author is kept as null rather than
// turned into text.
RegistroAnalise registro(const db::Row &r)
{
    RegistroAnalise a;
    a.id = r.value(QStringLiteral("IDANALISE")).toInt();
    a.idInstituicao = r.value(QStringLiteral("IDINSTITUICAO")).toInt();
    a.idPrestacao = r.value(QStringLiteral("IDPRESTACAO")).toInt();
    a.tipo = r.value(QStringLiteral("TIPO")).toInt();
    a.titulo = r.value(QStringLiteral("TITULO")).toString();
    a.autor = r.value(QStringLiteral("AUTOR"));
    a.dataInicio = r.value(QStringLiteral("DATAINICIO")).toDate();
    a.dataAlteracao = r.value(QStringLiteral("DATAALTERACAO")).toDate();
    a.texto = r.value(QStringLiteral("TEXTO")).toString();
    return a;
}

// Runs inside tr when one is given, otherwise with nullptr. When several records share the PC and
// type, the ORDER BY makes the one with the lowest IDANALISE win.
std::optional<RegistroAnalise> le(db::Attachment &att, int idPrestacao, int tipo, db::Transaction *tr)
{
    const std::vector<db::Row> linhas =
        att.query(QStringLiteral("SELECT %1 FROM ANALISES WHERE IDPRESTACAO = :P AND TIPO = :T ORDER BY IDANALISE")
                      .arg(kColunas),
                  {{QStringLiteral("P"), idPrestacao}, {QStringLiteral("T"), tipo}}, tr);
    if (linhas.empty())
        return std::nullopt;
    return registro(linhas.front());
}

}  // namespace

// Built once on the first call; the pointers tipoAnalise hands out point into this static vector
// and stay valid afterwards.
const std::vector<TipoAnalise> &tiposAnalise()
{
    static const std::vector<TipoAnalise> tipos = {
        {1, "TscfVerificacaoPendencias", "Verificação dos dados informados e pendências",
         "Relatório de Verificação das Informações"},
        {2, "TscfObservacoesPendencias",
         "Observações e esclarecimentos sobre o preenchimento da prestação à Instituição",
         "Observações e esclarecimentos sobre o preenchimento da prestação de contas"},
        {3, "TscfParecerPromotor",
         "Promotor - Observações e esclarecimentos sobre o preenchimento para a Organização",
         "Observações e esclarecimentos sobre o preenchimento da prestação de contas"},
        {4, "TscfObservacoesCAO", "Observações sobre a prestação de contas ou a Organização (CONFIDENCIAL)",
         "Observações sobre a Instituição - CONFIDENCIAL"},
        {5, "TscfParecerAuditor", "Parecer do Auditor sobre a prestação de contas",
         "Parecer do Auditor sobre a prestação de contas"},
        {6, "TscfObservacoesNotas", "Observações, notas e memória sobre a prestação de contas",
         "Observações, notas e memória sobre a prestação de contas"},
    };
    return tipos;
}

const TipoAnalise *tipoAnalise(int tipo)
{
    for (const TipoAnalise &t : tiposAnalise())
        if (t.tipo == tipo)
            return &t;
    return nullptr;
}

std::optional<RegistroAnalise> leAnalise(db::Attachment &att, int idPrestacao, int tipo)
{
    return le(att, idPrestacao, tipo, nullptr);
}

RegistroAnalise garanteAnalise(db::Attachment &att, int idPrestacao, int tipo, const QVariant &autor,
                               const std::function<void()> &aposIniciar)
{
    // Fast path without a transaction; the locking work below runs only when no record is found.
    if (std::optional<RegistroAnalise> a = leAnalise(att, idPrestacao, tipo))
        return *a;
    // t is nullptr for an unknown type; the record is then still created, with an empty title.
    const TipoAnalise *t = tipoAnalise(tipo);
    // A lock conflict means another connection is creating or changing the
    // same PC's records right now: look again once it is done.
    constexpr int kTentativas = 5;
    // Each attempt opens a new transaction. Only db::Error is retried, and the fifth failing
    // attempt rethrows it. The std::runtime_error for a missing PC is not caught, so it ends the
    // call at once.
    for (int tentativa = 1;; ++tentativa) {
        try {
            db::Transaction tr(att);
            if (aposIniciar)
                aposIniciar();
            // The PC's row is the lock that serialises the creation of its records.
            const std::vector<db::Row> pc = att.query(
                QStringLiteral("SELECT IDINSTITUICAO FROM PRESTACOES WHERE IDPRESTACAO = :P WITH LOCK"),
                {{QStringLiteral("P"), idPrestacao}}, &tr);
            if (pc.empty())
                throw std::runtime_error("Prestação de contas não encontrada.");
            // Looks again after taking the lock. Another connection may have committed its record
            // between the first read and the lock, and returning that record keeps one record per
            // PC and type.
            if (std::optional<RegistroAnalise> a = le(att, idPrestacao, tipo, &tr)) {
                tr.commit();
                return *a;
            }
            att.execute(QStringLiteral("INSERT INTO ANALISES (IDINSTITUICAO, IDPRESTACAO, TITULO, AUTOR, DATAINICIO, "
                                       "TIPO) VALUES (:I, :P, :TITULO, :A, :D, :T)"),
                        {{QStringLiteral("I"), pc.front().value(QStringLiteral("IDINSTITUICAO"))},
                         {QStringLiteral("P"), idPrestacao},
                         {QStringLiteral("TITULO"), t ? QString::fromUtf8(t->tituloPadrao) : QString()},
                         {QStringLiteral("A"), autor},
                         {QStringLiteral("D"), QDate::currentDate()},
                         {QStringLiteral("T"), tipo}},
                        &tr);
            // Re-read inside the same transaction to get the IDANALISE and other values the
            // database assigned to the new row.
            std::optional<RegistroAnalise> nova = le(att, idPrestacao, tipo, &tr);
            tr.commit();
            if (!nova)
                throw std::runtime_error("O relatório criado não foi encontrado.");
            return *nova;
        } catch (const db::Error &) {
            if (tentativa >= kTentativas)
                throw;
        }
    }
}

QString perguntaSobrescrever()
{
    return QStringLiteral("Este relatório foi alterado por outro usuário depois que foi aberto aqui.\n"
                          "Deseja gravar o seu texto no lugar do que ele gravou?");
}

Gravacao gravaAnalise(db::Attachment &att, RegistroAnalise &lido, const QString &titulo, const QString &texto)
{
    // Nothing changed against what was read: no transaction is opened and DATAALTERACAO is left as
    // it is.
    if (titulo == lido.titulo && texto == lido.texto)
        return Gravacao::SemAlteracao;
    db::Transaction tr(att);
    // Locking the record row keeps other writers out until commit, so the comparison below and the
    // UPDATE see the same stored text.
    const std::vector<db::Row> atual =
        att.query(QStringLiteral("SELECT %1 FROM ANALISES WHERE IDANALISE = :ID WITH LOCK").arg(kColunas),
                  {{QStringLiteral("ID"), lido.id}}, &tr);
    if (atual.empty())
        throw std::runtime_error("O relatório não existe mais na base de dados.");
    const RegistroAnalise gravado = registro(atual.front());
    // Compares the stored row with what was read, not with the new text. A record saved by someone
    // else but still equal to lido asks no question.
    const bool alteradoPorOutro = gravado.titulo != lido.titulo || gravado.texto != lido.texto;
    // The question is asked while the row lock is held; a no rolls back and nothing is written.
    if (alteradoPorOutro && !interacao().confirma(perguntaSobrescrever())) {
        tr.rollback();
        return Gravacao::Recusado;
    }
    att.execute(QStringLiteral("UPDATE ANALISES SET TITULO = :TITULO, TEXTO = :TEXTO, DATAALTERACAO = :D "
                               "WHERE IDANALISE = :ID"),
                {{QStringLiteral("TITULO"), titulo},
                 {QStringLiteral("TEXTO"), texto},
                 {QStringLiteral("D"), QDate::currentDate()},
                 {QStringLiteral("ID"), lido.id}},
                &tr);
    const std::vector<db::Row> novo =
        att.query(QStringLiteral("SELECT %1 FROM ANALISES WHERE IDANALISE = :ID").arg(kColunas),
                  {{QStringLiteral("ID"), lido.id}}, &tr);
    tr.commit();
    // When the re-read finds no row, lido keeps its old values, yet Gravado is still returned.
    if (!novo.empty())
        lido = registro(novo.front());
    return Gravacao::Gravado;
}

}  // namespace kovan::analises
