// Database maintenance operations with their correction and log rows (see ManutencaoBase.h).
#include "admin/ManutencaoBase.h"

#include "admin/CorrecaoBase.h"
#include "admin/ErroManutencao.h"
#include "app/Interacao.h"
#include "app/Sistema.h"
#include "data/instituicoes/DefinicoesDados.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>

namespace kovan::admin {

namespace {

// Current date and time in the default locale's short format. gravaBase and restauraBase take it
// before the copy for the "Início" line, and fechamento takes it again after the work for the end
// line.
QString agora() { return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat); }

// These are the closing lines shared by every maintenance log text: end time, computer name,
// network user, KOVAN login and a rule line. It is called only after the operation has finished,
// so the end time is the real finishing time.
QStringList fechamento(const ContextoManutencao &ctx)
{
    return {QStringLiteral("Fim da gravação: ") + agora(),
            QStringLiteral("Identificação do computador na rede: ") + NomeComputador(),
            QStringLiteral("Usuário da rede: ") + ctx.usuarioRede,
            QStringLiteral("Usuário KOVAN: ") + ctx.login,
            QStringLiteral("________________")};
}

// Inserts one activity-log row, with the lines joined by CRLF. USUARIO and OBJETO are cut to their
// first 15 and 20 characters. A db::Error from the insert is caught here.
void gravaLog(db::Attachment &att, const ContextoManutencao &ctx, const QString &tipo, const QStringList &linhas)
{
    try {
        att.execute(definicoes::sqlInsercaoLog(), {{QStringLiteral("DATA"), QDateTime::currentDateTime()},
                                                   {QStringLiteral("USUARIO"), ctx.identificacao.left(15)},
                                                   {QStringLiteral("TIPOOPERACAO"), tipo},
                                                   {QStringLiteral("HISTORICO"), linhas.join(QStringLiteral("\r\n"))},
                                                   {QStringLiteral("OBJETO"), ctx.assinatura.left(20)}});
    } catch (const db::Error &e) {
        // A log row that cannot be written does not fail or undo the maintenance already done; the
        // caller still gets its result.
        qWarning("maintenance: log row not written: %s", qPrintable(e.message()));
    }
}

}  // namespace

// Only db::Error from the correction is caught and shown as an error message; the caller carries
// on. Any other exception type passes through to the caller.
void corrige(db::Attachment &att, const ContextoManutencao &ctx)
{
    try {
        aplicaCorrecao(att, ctx.home, ctx.login);
    } catch (const db::Error &e) {
        interacao().mensagem(e.message(), Interacao::Icone::Erro);
    }
}

// The order is correction, start time, copy, then log row. gravaCopiaBase throwing leaves this
// function before gravaLog, so a failed copy writes no log row. Pass corrigir false when corrige
// was already run for this attachment.
ResultadoGravacao gravaBase(db::Attachment &att, const std::vector<const GrupoTabelas *> &grupos,
                            const QString &pastaDestino, const ContextoManutencao &ctx, bool corrigir)
{
    if (corrigir)
        corrige(att, ctx);
    const QString inicio = agora();
    ResultadoGravacao r = gravaCopiaBase(att, tabelasDosGrupos(grupos, Operacao::Gravar), ctx.home, pastaDestino);
    QStringList log{QStringLiteral("Gravação da base de dados"), QStringLiteral("Início: ") + inicio};
    log << linhasResumo(r.linhas);
    // The label and the path go in as two separate log lines.
    log << QStringLiteral("Nome do arquivo gravado: ") << QDir::toNativeSeparators(r.arquivo);
    log << fechamento(ctx);
    gravaLog(att, ctx, QStringLiteral("Cópia BD"), log);
    return r;
}

// This has the same shape as gravaBase. The file read is named in the first two log lines, and a
// throwing restore skips the log row.
ResultadoRestauracao restauraBase(db::Attachment &att, const std::vector<const GrupoTabelas *> &grupos,
                                  const QString &arquivo, const ContextoManutencao &ctx, bool corrigir)
{
    if (corrigir)
        corrige(att, ctx);
    const QString inicio = agora();
    ResultadoRestauracao r = restauraCopiaBase(att, arquivo, tabelasDosGrupos(grupos, Operacao::Restaurar), ctx.home);
    QStringList log{QStringLiteral("Restauração da base de dados - Leitura do arquivo: "), QDir::toNativeSeparators(arquivo),
                    QStringLiteral("Início: ") + inicio};
    log << linhasResumo(r.linhas);
    log << fechamento(ctx);
    gravaLog(att, ctx, QStringLiteral("Rest.BD"), log);
    return r;
}

// The correction always runs here, with no flag to skip it, and this operation writes no log row.
// An empty table list returns an empty result without asking the user or touching the database. An
// example is a choice made only of the institutions group, which tabelasDosGrupos leaves out for
// Apagar.
std::optional<ResultadoApagar> apagaBase(db::Attachment &att, const std::vector<const GrupoTabelas *> &grupos,
                                         const ContextoManutencao &ctx, bool pergunta)
{
    corrige(att, ctx);
    const QStringList tabelas = tabelasDosGrupos(grupos, Operacao::Apagar);
    if (tabelas.isEmpty())
        return ResultadoApagar{};
    // The question gets the row count of the tables and whether USUARIOS is among them. A "Não"
    // answer returns nullopt before anything is erased. With pergunta false the question is
    // skipped.
    if (pergunta && !interacao().confirma(perguntaApagar(contaLinhas(att, tabelas), tabelas.contains(QStringLiteral("USUARIOS")))))
        return std::nullopt;
    return apagaTabelas(att, tabelas, ctx.home);
}

}  // namespace kovan::admin
