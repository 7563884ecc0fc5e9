// kovan-cli observacoes: the verification notes of one PC as the outline that
// section 0.1 shows (one row per paragraph: its kind, indent and text).
// Exit status: 0 listed (possibly nothing), 1 PC not found or unreadable, 2 usage error.
#include "AbreCasa.h"
#include "CliCommand.h"

#include "verification/ObservacoesVerificacao.h"
#include "verification/RegistroVerificacao.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

using namespace kovan::verificacao;

// Usage text shown after every usage error of this command.
const char *const kUso = "Uso: kovan-cli observacoes [--home DIR] --prestacao ID [--formato tabela|csv|json]\n";

// Entrada and Campo have their own names; Texto, and any value outside the three cases, falls out
// of the switch and becomes "Texto".
QString tipo(ParagrafoNota::Tipo t)
{
    switch (t) {
    case ParagrafoNota::Tipo::Entrada: return QStringLiteral("Entrada");
    case ParagrafoNota::Tipo::Campo: return QStringLiteral("Campo");
    case ParagrafoNota::Tipo::Texto: break;
    }
    return QStringLiteral("Texto");
}

// A field is written unchanged unless it holds ';', '"', LF or CR. Otherwise its quotes are
// doubled and it is wrapped in quotes, so a"b;c becomes "a""b;c".
QString csv(const QString &v)
{
    if (!v.contains(QLatin1Char(';')) && !v.contains(QLatin1Char('"')) && !v.contains(QLatin1Char('\n')) &&
        !v.contains(QLatin1Char('\r')))
        return v;
    return QLatin1Char('"') + QString(v).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

int executaObservacoes(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    const QString prestacao = kovan::cli::takeOption(args, QStringLiteral("prestacao"));
    // The format is lower-cased, so "JSON" is accepted, and an empty format means the outline
    // table.
    const QString formato = kovan::cli::takeOption(args, QStringLiteral("formato")).toLower();
    bool ok = false;
    const int id = prestacao.trimmed().toInt(&ok);
    // Every check is made in one condition: leftovers, an id that does not parse or is not
    // positive, or an unknown format. Only a leftover argument gets its own line before the usage
    // text.
    if (!args.isEmpty() || !ok || id <= 0 ||
        !(formato.isEmpty() || formato == QLatin1String("tabela") || formato == QLatin1String("csv") ||
          formato == QLatin1String("json"))) {
        if (!args.isEmpty())
            err << "Argumento inesperado: " << args.first() << "\n";
        err << kUso;
        return 2;
    }
    err.flush();
    kovan::Conexao conexao = kovan::cli::abreCasa(home);
    if (!conexao.ok())
        return 1;
    QList<ParagrafoNota> paragrafos;
    try {
        kovan::db::Attachment &att = *conexao.att;
        // The PC's existence is checked first, so a missing id gets its own message and status 1
        // instead of an empty outline.
        if (att.scalar(QStringLiteral("select count(*) from PRESTACOES where IDPRESTACAO = :P"), {{QStringLiteral("P"), id}})
                .toInt() == 0) {
            err << "Prestação de contas " << id << " não encontrada.\n";
            return 1;
        }
        // The stored verification text is split into paragraphs, matched against the full list of
        // index entries.
        paragrafos = ListarObservacoes(leRegistroVerificacao(att, id).texto, entradasIndiceTodas());
    } catch (const kovan::db::Error &e) {
        err << "Não foi possível ler as observações: " << e.message() << "\n";
        return 1;
    }
    if (formato == QLatin1String("csv")) {
        // CSV has a header row, and the indent is written as a plain number, never quoted.
        out << "Tipo;Recuo;Texto\n";
        for (const ParagrafoNota &p : paragrafos)
            out << tipo(p.tipo) << ';' << p.recuo << ';' << csv(p.texto) << "\n";
    } else if (formato == QLatin1String("json")) {
        QJsonArray a;
        for (const ParagrafoNota &p : paragrafos)
            a.append(QJsonObject{{QStringLiteral("Tipo"), tipo(p.tipo)},
                                 {QStringLiteral("Recuo"), p.recuo},
                                 {QStringLiteral("Texto"), p.texto}});
        // An empty list gives an empty JSON array, not a message.
        out << QString::fromUtf8(QJsonDocument(a).toJson(QJsonDocument::Indented));
    } else {
        // Only the table says that there are no notes; CSV prints just its header in that case.
        if (paragrafos.isEmpty())
            out << "Não há observações sobre o preenchimento.\n";
        for (const QString &l : linhasObservacoes(paragrafos))
            out << l << "\n";
    }
    return 0;
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("observacoes"),
                  QStringLiteral("observacoes [--home DIR] --prestacao ID [--formato tabela|csv|json]"),
                  QStringLiteral("Lista as observações da verificação dos dados informados de uma prestação de contas"),
                  executaObservacoes);
