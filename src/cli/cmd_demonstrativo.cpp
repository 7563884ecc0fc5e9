// kovan-cli demonstrativo: one statement section of a PC exactly as its grid
// computes it (same engine): the account rows in grid order with the columns
// the section shows in its mode for this PC, as an aligned table, as CSV
// (field names, plain numbers with "." and full precision) or as JSON.
#include "CliCommand.h"
#include "ComandoPrestacao.h"
#include "SaidaTabular.h"

#include "data/dataset/DataSet.h"
#include "data/instituicoes/ListagemInstituicoes.h"
#include "finance/Demonstrativo.h"
#include "workspace/DadosTabelas.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

using namespace kovan::financas;

const char *const kUso =
    "Uso: kovan-cli demonstrativo [--home DIR] --prestacao ID --secao CODIGO [--formato tabela|csv|json]\n";

// Joins the codes of every known statement section, for example "A, B" for two sections. It is
// only used in the error message for a missing or unknown --secao.
QString codigosConhecidos()
{
    QStringList c;
    for (const SecaoDemonstrativo &s : secoesDemonstrativos())
        c << s.codigo;
    return c.join(QStringLiteral(", "));
}

// IDCONTA and NOME are the only text fields. Every other field is written as a number in CSV and
// JSON.
bool ehTexto(const QString &campo) { return campo == QLatin1String("IDCONTA") || campo == QLatin1String("NOME"); }

// Builds one output column per visible field, in camposVisiveis order, and flags the non-text ones
// as numeric. Each row's values are read with valorColuna in that same column order.
QString csv(const Demonstrativo &d)
{
    std::vector<kovan::cli::ColunaSaida> colunas;
    for (const QString &c : d.camposVisiveis())
        colunas.push_back({c, !ehTexto(c)});
    std::vector<QVariantList> valores;
    for (const LinhaDemonstrativo &l : d.linhas) {
        QVariantList v;
        for (const kovan::cli::ColunaSaida &c : colunas)
            v << valorColuna(l, c.nome);
        valores.push_back(v);
    }
    return kovan::cli::formataSaida(colunas, valores, kovan::cli::FormatoSaida::Csv);
}

// Emits one object with the section code and title, the PC id, the year, the column list (field
// and title) and one object per row keyed by field name.
QString json(const Demonstrativo &d, const SecaoDemonstrativo &secao, int idPrestacao)
{
    const QStringList campos = d.camposVisiveis();
    QJsonArray colunas, linhas;
    for (const QString &c : campos)
        colunas.append(QJsonObject{{QStringLiteral("campo"), c}, {QStringLiteral("titulo"), d.coluna(c)->titulo}});
    for (const LinhaDemonstrativo &l : d.linhas) {
        QJsonObject o;
        for (const QString &c : campos) {
            const QVariant v = valorColuna(l, c);
            // Text fields always become strings. A numeric value that is null or invalid becomes
            // JSON null, and anything else becomes a double. For example, an empty value gives
            // null and 12.5 gives 12.5.
            o.insert(c, ehTexto(c) ? QJsonValue(v.toString())
                        : v.isNull() || !v.isValid() ? QJsonValue(QJsonValue::Null)
                                                     : QJsonValue(v.toDouble()));
        }
        linhas.append(o);
    }
    const QJsonObject raiz{{QStringLiteral("secao"), secao.codigo},   {QStringLiteral("titulo"), secao.titulo},
                           {QStringLiteral("prestacao"), idPrestacao}, {QStringLiteral("ano"), d.ano},
                           {QStringLiteral("colunas"), colunas},      {QStringLiteral("linhas"), linhas}};
    return QString::fromUtf8(QJsonDocument(raiz).toJson(QJsonDocument::Indented));
}

// Fills a DataSet with the statement and hides its SEQUENCIA field, when there is one, so it is
// not among the listed columns.
QString tabela(const Demonstrativo &d)
{
    kovan::DataSet ds;
    preencheDataSet(d, ds);
    if (kovan::Campo *c = ds.campo(QStringLiteral("SEQUENCIA")))
        c->visivel = false;
    return kovan::listagem(ds, kovan::FormatoListagem::Tabela);
}

int executaDemonstrativo(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    const QString pcTexto = kovan::cli::takeOption(args, QStringLiteral("prestacao"));
    const QString secaoTexto = kovan::cli::takeOption(args, QStringLiteral("secao"));
    kovan::cli::FormatoSaida formato;
    if (!kovan::cli::takeFormato(args, &formato, err, kUso))
        return 2;
    if (!kovan::cli::semArgumentosSobrando(args, err, kUso))
        return 2;
    int idPrestacao = 0;
    if (!kovan::cli::idPrestacaoValido(pcTexto, &idPrestacao, err, kUso))
        return 2;
    // secaoPorCodigo gives null both for an empty and for an unknown code. Both cases list the
    // known codes and end with status 2.
    const SecaoDemonstrativo *secao = secaoPorCodigo(secaoTexto);
    if (!secao) {
        err << (secaoTexto.isEmpty() ? QStringLiteral("Informe a seção (--secao CODIGO).")
                                     : QStringLiteral("Seção desconhecida: %1.").arg(secaoTexto))
            << " Seções de demonstrativos: " << codigosConhecidos() << ".\n" << kUso;
        return 2;
    }
    // The lambda runs with the PC's attachment and selection, and its return value becomes the
    // command's status. The text passed here is the lead of the failure message.
    return kovan::cli::executaNaPrestacao(
        home, idPrestacao, err, QStringLiteral("Não foi possível ler o demonstrativo"),
        [&](kovan::db::Attachment &att, const kovan::SelecaoPrestacao &sel) {
        const Demonstrativo d = abreDemonstrativo(att, *secao, sel);
        if (formato == kovan::cli::FormatoSaida::Csv) {
            out << csv(d);
        } else if (formato == kovan::cli::FormatoSaida::Json) {
            out << json(d, *secao, idPrestacao);
        } else {
            // Only the table format gets a heading line (section, institution, base year) above
            // the data.
            out << secao->codigo << " " << secao->titulo << " - " << sel.nomeInstituicao << " - Ano-base: " << sel.ano
                << "\n\n"
                << tabela(d);
        }
        return 0;
    });
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("demonstrativo"),
                  QStringLiteral("demonstrativo [--home DIR] --prestacao ID --secao CODIGO [--formato tabela|csv|json]"),
                  QStringLiteral("Mostra um demonstrativo financeiro de uma prestação de contas"),
                  [](const QStringList &args) { return executaDemonstrativo(args); });
