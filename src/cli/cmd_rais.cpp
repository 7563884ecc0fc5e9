// kovan-cli rais: the RAIS declarations of a PC with their employee counts and
// the yearly pay total the section's footer shows (every declaration of the
// same CNPJ), or with --calculado the computed salary view of every employee
// of every declaration (the section's view: same fields, order and sorting),
// as an aligned table, as CSV (field names, plain numbers with "." and full
// precision) or as JSON.
#include "CliCommand.h"
#include "ComandoPrestacao.h"
#include "SaidaTabular.h"

#include "data/dataset/DataSet.h"
#include "data/instituicoes/ListagemInstituicoes.h"
#include "workspace/DadosTabelas.h"
#include "workspace/rais/DeclaracoesRais.h"
#include "workspace/rais/VisaoRais.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTextStream>

namespace {

using kovan::Campo;
using kovan::DataSet;
using kovan::TipoCampo;

// Usage text shown with every usage error of this command.
const char *const kUso =
    "Uso: kovan-cli rais [--home DIR] --prestacao ID [--formato tabela|csv|json] [--calculado]\n";

// Only Inteiro and Real count as numbers; text, dates and other kinds are formatted differently in
// CSV and JSON.
bool numerico(const Campo &c) { return c.tipo == TipoCampo::Inteiro || c.tipo == TipoCampo::Real; }

// Null or invalid values become an empty string. Numbers go through numeroPlano, dates use ISO
// form such as 2000-01-31, and everything else uses its plain string.
QString textoPlano(const QVariant &v, const Campo &c)
{
    if (v.isNull() || !v.isValid())
        return QString();
    if (numerico(c))
        return kovan::cli::numeroPlano(v);
    if (c.tipo == TipoCampo::Data)
        return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

// The header uses field names, not titles. Numeric values are written bare, and every other value
// passes through campoCsv for quoting.
QString csv(const DataSet &ds)
{
    QStringList nomes;
    for (int c = 0; c < ds.quantidadeCampos(); ++c)
        nomes << ds.campo(c).nome;
    QString s = nomes.join(QLatin1Char(';')) + QLatin1Char('\n');
    for (int l = 0; l < ds.quantidade(); ++l) {
        QStringList v;
        for (int c = 0; c < ds.quantidadeCampos(); ++c) {
            const QString t = textoPlano(ds.valor(l, c), ds.campo(c));
            v << (numerico(ds.campo(c)) ? t : kovan::campoCsv(t));
        }
        s += v.join(QLatin1Char(';')) + QLatin1Char('\n');
    }
    return s;
}

// Each row becomes an object keyed by field name. A null stays JSON null, numbers are doubles, and
// the rest uses the same text as CSV.
QJsonArray json(const DataSet &ds)
{
    QJsonArray a;
    for (int l = 0; l < ds.quantidade(); ++l) {
        QJsonObject o;
        for (int c = 0; c < ds.quantidadeCampos(); ++c) {
            const Campo &f = ds.campo(c);
            const QVariant v = ds.valor(l, c);
            if (v.isNull() || !v.isValid())
                o.insert(f.nome, QJsonValue());
            else if (numerico(f))
                o.insert(f.nome, v.toDouble());
            else
                o.insert(f.nome, textoPlano(v, f));
        }
        a.append(o);
    }
    return a;
}

// Names are Latin-1, while titles are decoded as UTF-8 because several carry accents; formato
// defaults to empty.
Campo campo(const char *nome, const char *titulo, TipoCampo tipo, const QString &formato = QString())
{
    Campo c;
    c.nome = QString::fromLatin1(nome);
    c.titulo = QString::fromUtf8(titulo);
    c.tipo = tipo;
    c.formato = formato;
    return c;
}

// The declarations with their employee counts and the footer's total.
void declaracoes(kovan::db::Attachment &att, int idPrestacao, DataSet &ds)
{
    // Every field is defined before abre opens the data set.
    ds.defineCampo(campo("IDRAIS", "IdRais", TipoCampo::Inteiro));
    Campo cnpj = campo("CNPJ", "CNPJ", TipoCampo::Texto);
    cnpj.mascara = QStringLiteral("99.999.999/9999-99");
    ds.defineCampo(cnpj);
    ds.defineCampo(campo("PREFIXO", "Prefixo", TipoCampo::Texto));
    ds.defineCampo(campo("RAZAOSOCIAL", "Razão Social (Nome Empresarial)", TipoCampo::Texto));
    ds.defineCampo(campo("MUNICIPIO", "Municipio", TipoCampo::Texto));
    ds.defineCampo(campo("ANOBASE", "Ano-Base", TipoCampo::Texto));
    ds.defineCampo(campo("VINCULOS", "Vínc.", TipoCampo::Inteiro));
    ds.defineCampo(campo("TOTAL", "Total de Remuneração", TipoCampo::Real, QStringLiteral("0.00,")));
    ds.abre();
    // The employee counts are read once for the whole PC and looked up per declaration by CNPJ and
    // prefix.
    const QHash<QString, int> vinculos = kovan::rais::contaVinculos(att, idPrestacao);
    QHash<QString, double> totais;
    for (const kovan::db::Row &r : att.query(kovan::rais::sqlDeclaracoes(), {{QStringLiteral("IdPrestacao"), idPrestacao}})) {
        const QString c = r.value(QStringLiteral("CNPJ")).toString();
        // The pay total is computed once per CNPJ. Two declarations with the same CNPJ but
        // different prefixes show the same total, the one the footer gives for every declaration
        // of that CNPJ.
        if (!totais.contains(c))
            totais.insert(c, kovan::rais::totalRemuneracao(att, idPrestacao, c));
        ds.acrescenta();
        // These six columns are copied under the same name from the query row.
        for (const char *f : {"IDRAIS", "CNPJ", "PREFIXO", "RAZAOSOCIAL", "MUNICIPIO", "ANOBASE"})
            ds.setValor(QString::fromLatin1(f), r.value(QString::fromLatin1(f)));
        // A declaration with no entry in the counts gets 0, QHash's default value.
        ds.setValor(QStringLiteral("VINCULOS"),
                    vinculos.value(kovan::rais::chaveDeclaracao(c, r.value(QStringLiteral("PREFIXO")))));
        ds.setValor(QStringLiteral("TOTAL"), totais.value(c));
        ds.grava();
    }
}

// The computed view of every declaration, one after the other.
void visaoCalculada(kovan::db::Attachment &att, int idPrestacao, DataSet &todos)
{
    kovan::rais::esvaziaVisao(todos);
    // One employee list is reused for every declaration: it is closed, its three parameters are
    // set, and it is reopened.
    DataSet lista(QStringLiteral("qDadosRAIS2"), &att);
    lista.setSql(kovan::rais::sqlEmpregados());
    kovan::rais::configuraListaEmpregados(lista);
    DataSet visao(QStringLiteral("tDadosRAIS2"));
    // The column names are taken once, before the loop, from the freshly emptied view.
    const QStringList nomes = [&] {
        kovan::rais::esvaziaVisao(visao);
        return visao.nomesCampos();
    }();
    for (const kovan::db::Row &r : att.query(kovan::rais::sqlDeclaracoes(), {{QStringLiteral("IdPrestacao"), idPrestacao}})) {
        lista.fecha();
        lista.setParametro(QStringLiteral("IdPrestacao"), idPrestacao);
        lista.setParametro(QStringLiteral("CNPJ"), r.value(QStringLiteral("CNPJ")).toString());
        lista.setParametro(QStringLiteral("Prefixo"), r.value(QStringLiteral("PREFIXO")).toString());
        lista.abre();
        kovan::rais::montaVisaoCalculada(lista, visao);
        for (int l = 0; l < visao.quantidade(); ++l) {
            todos.acrescenta();
            for (int c = 0; c < nomes.size(); ++c)
                if (const QVariant v = visao.valor(l, c); !v.isNull() && v.isValid())
                    todos.setValor(nomes[c], v);
            todos.grava();
        }
    }
}

int executaRais(QStringList args)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QString home = kovan::cli::takeHome(args);
    const QString idTexto = kovan::cli::takeOption(args, QStringLiteral("prestacao"));
    const bool calculado = kovan::cli::takeFlag(args, QStringLiteral("calculado"));
    kovan::cli::FormatoSaida formato;
    if (!kovan::cli::takeFormato(args, &formato, err, kUso))
        return 2;
    if (!kovan::cli::semArgumentosSobrando(args, err, kUso))
        return 2;
    int idPrestacao = 0;
    if (!kovan::cli::idPrestacaoValido(idTexto, &idPrestacao, err, kUso))
        return 2;
    return kovan::cli::executaNaPrestacao(
        home, idPrestacao, err, QStringLiteral("Não foi possível ler a RAIS"),
        [&](kovan::db::Attachment &att, const kovan::SelecaoPrestacao &sel) {
        // The data set name follows the chosen view: tDadosRAIS2 for the computed one, qDadosRAIS1
        // for the declarations.
        DataSet ds(calculado ? QStringLiteral("tDadosRAIS2") : QStringLiteral("qDadosRAIS1"));
        if (calculado)
            visaoCalculada(att, idPrestacao, ds);
        else
            declaracoes(att, idPrestacao, ds);
        // CSV carries only the rows. JSON wraps them with the PC id, year and institution under
        // "vinculos" or "declaracoes", and the table adds a title line.
        if (formato == kovan::cli::FormatoSaida::Csv) {
            out << csv(ds);
        } else if (formato == kovan::cli::FormatoSaida::Json) {
            const QJsonObject raiz{{QStringLiteral("prestacao"), idPrestacao},
                                   {QStringLiteral("ano"), sel.ano},
                                   {QStringLiteral("instituicao"), sel.nomeInstituicao},
                                   {calculado ? QStringLiteral("vinculos") : QStringLiteral("declaracoes"), json(ds)}};
            out << QString::fromUtf8(QJsonDocument(raiz).toJson(QJsonDocument::Indented));
        } else {
            // The table title shows the institution and the year taken from the stored PC.
            out << "RAIS - " << sel.nomeInstituicao << " - Ano-base: " << sel.ano << "\n\n" << kovan::listagem(ds, kovan::FormatoListagem::Tabela);
        }
        return 0;
    });
}

}  // namespace

KOVAN_CLI_COMMAND(QStringLiteral("rais"),
                  QStringLiteral("rais [--home DIR] --prestacao ID [--formato tabela|csv|json] [--calculado]"),
                  QStringLiteral("Lista as declarações da RAIS de uma prestação de contas (ou os vínculos calculados)"),
                  [](const QStringList &args) { return executaRais(args); });
