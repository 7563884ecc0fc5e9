// Loading of the embedded reference tables into a database (see CargaReferencia.h).
#include "data/referencia/CargaReferencia.h"

#include "app/Cp1252.h"
#include "app/Interacao.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace kovan::referencia {

// The QString is kept as given, so mensagem() returns the text with no round trip through
// std::string; what() returns its UTF-8 form.
ErroCarga::ErroCarga(const QString &mensagem)
    : std::runtime_error(mensagem.toStdString()), m_mensagem(mensagem)
{
}

namespace {

const QString kPasta = QStringLiteral(":/referencia");

// The kind of value a column holds, from the system tables.
enum class Tipo { Texto, Memo, Binario, Inteiro, Real, Data, Outro };

// Only the kind of value and the text length of a column are kept; converte uses both.
struct Coluna {
    Tipo tipo = Tipo::Outro;
    int tamanho = 0;  // characters, for texts
};

// The sub-type matters only for code 261, where sub-type 1 is a memo and any other sub-type is
// binary.
Tipo tipoDe(int fieldType, int subType)
{
    switch (fieldType) {
    case 7: case 8: case 16:
        return Tipo::Inteiro;  // SMALLINT, INTEGER, BIGINT (and NUMERIC stored in them)
    case 10: case 11: case 27:
        return Tipo::Real;     // FLOAT, D_FLOAT, DOUBLE PRECISION
    case 12: case 35:
        return Tipo::Data;     // DATE, TIMESTAMP (a dialect 1 DATE)
    case 14: case 37: case 40:
        return Tipo::Texto;    // CHAR, VARCHAR, CSTRING
    case 261:
        return subType == 1 ? Tipo::Memo : Tipo::Binario;
    default:
        return Tipo::Outro;
    }
}

// Columns of a table, upper-cased names; empty when the table does not exist.
QHash<QString, Coluna> colunasDe(db::Attachment &att, db::Transaction &tr, const QString &tabela)
{
    QHash<QString, Coluna> colunas;
    // Names in the system tables are padded, hence trim. Character length, when present, is the
    // text size in characters, with the field length in bytes as the fallback.
    const auto linhas = att.query(QStringLiteral(
        "select trim(rf.rdb$field_name) as nome, f.rdb$field_type as tipo, f.rdb$field_sub_type as subtipo, "
        "coalesce(f.rdb$character_length, f.rdb$field_length) as tamanho "
        "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
        "where rf.rdb$relation_name = :TABELA"),
        {{QStringLiteral("TABELA"), tabela.toUpper()}}, &tr);
    for (const db::Row &r : linhas) {
        Coluna c;
        c.tipo = tipoDe(r.value(QStringLiteral("TIPO")).toInt(), r.value(QStringLiteral("SUBTIPO")).toInt());
        c.tamanho = r.value(QStringLiteral("TAMANHO")).toInt();
        // Names are keyed upper-cased, so header columns match in any case.
        colunas.insert(r.value(QStringLiteral("NOME")).toString().toUpper(), c);
    }
    return colunas;
}

[[noreturn]] void valorInvalido(const TabelaCsv &t, size_t linha, const QString &coluna, const QString &o_que)
{
    throw ErroCarga(QStringLiteral("Arquivo de referência %1.csv, linha %2, coluna %3: %4")
                        .arg(t.nome)
                        .arg(t.linhasArquivo[linha])
                        .arg(coluna, o_que));
}

// The value to bind for one field, converted to the column's type.
QVariant converte(const TabelaCsv &t, size_t linha, int indice, const Coluna &coluna)
{
    const QVariant &campo = t.linhas[linha][size_t(indice)];
    // A NULL field (an unquoted empty field) binds as NULL, whatever the column type.
    if (!campo.isValid())
        return {};
    const QString texto = campo.toString();
    const QString nomeColuna = t.colunas[indice];
    switch (coluna.tipo) {
    case Tipo::Texto:
    case Tipo::Memo:
        if (!fitsCp1252(texto))
            valorInvalido(t, linha, nomeColuna, QStringLiteral("caractere que não existe no Windows-1252"));
        // Only Texto columns are length-checked; memos are not, and a size of 0 skips the check.
        // Example: "ABCDE" in a column of 4 fails with "texto de 5 caracteres, a coluna aceita 4".
        if (coluna.tipo == Tipo::Texto && coluna.tamanho > 0 && texto.size() > coluna.tamanho) {
            valorInvalido(t, linha, nomeColuna, QStringLiteral("texto de %1 caracteres, a coluna aceita %2")
                                                     .arg(texto.size())
                                                     .arg(coluna.tamanho));
        }
        return texto;
    case Tipo::Binario:
        return texto.toUtf8();
    case Tipo::Outro:
        return texto;  // converted by the engine
    default:
        break;
    }
    // For numbers and dates, surrounding blanks are ignored and a blank value binds NULL. Texts
    // above keep their blanks as written.
    const QString limpo = texto.trimmed();
    if (limpo.isEmpty())
        return {};
    bool ok = false;
    if (coluna.tipo == Tipo::Inteiro) {
        // toLongLong refuses decimals, such as "1.0", and values beyond 64 bits.
        const qlonglong v = limpo.toLongLong(&ok);
        if (!ok)
            valorInvalido(t, linha, nomeColuna, QStringLiteral("\"%1\" não é um número inteiro").arg(texto));
        return v;
    }
    if (coluna.tipo == Tipo::Real) {
        // A point is the decimal mark; a comma is refused rather than read as a thousands separator.
        QLocale c = QLocale::c();
        // With group separators rejected, "1,5" and "1,000" both fail while "1.5" passes. isfinite
        // then refuses "inf" and "nan".
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        const double v = c.toDouble(limpo, &ok);
        if (!ok || !std::isfinite(v))
            valorInvalido(t, linha, nomeColuna, QStringLiteral("\"%1\" não é um número").arg(texto));
        return v;
    }
    // Dates: yyyy-MM-dd, optionally followed by a time of day.
    static const QRegularExpression formatoData(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}(:\\d{2})?)?$"));
    QDateTime data;
    if (formatoData.match(limpo).hasMatch()) {
        data = limpo.size() == 10 ? QDateTime(QDate::fromString(limpo, Qt::ISODate), QTime(0, 0))
                                  : QDateTime::fromString(limpo, limpo.size() == 16 ? QStringLiteral("yyyy-MM-dd hh:mm")
                                                                                     : QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    if (!data.isValid())
        valorInvalido(t, linha, nomeColuna, QStringLiteral("\"%1\" não é uma data (aaaa-mm-dd)").arg(texto));
    return data;
}

}  // namespace

QStringList tabelasEmbutidas()
{
    QStringList nomes;
    // Sorted by name, so the load order is alphabetical. chopped(4) removes ".csv".
    const QStringList arquivos = QDir(kPasta).entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    for (const QString &arquivo : arquivos)
        nomes << arquivo.chopped(4);
    return nomes;
}

TabelaCsv tabelaEmbutida(const QString &nome)
{
    QFile arquivo(kPasta + u'/' + nome + QStringLiteral(".csv"));
    // A missing resource is a load error. The content is read as UTF-8.
    if (!arquivo.open(QIODevice::ReadOnly))
        throw ErroCarga(QStringLiteral("Não há dados de referência para a tabela %1.").arg(nome));
    return leCsv(QString::fromUtf8(arquivo.readAll()), nome);
}

std::vector<std::pair<QString, int>> carregaTabelas(db::Attachment &att, const std::vector<TabelaCsv> &tabelas)
{
    std::vector<std::pair<QString, int>> resultado;
    // One transaction covers the checks and every insert. tr.commit() is reached only after every
    // table is written; any throw leaves before it.
    db::Transaction tr(att);

    // Every table and column must exist before anything is written.
    std::vector<QHash<QString, Coluna>> colunas;
    QStringList faltando;
    // colunas gets one entry per table, even for a missing one, so colunas[k] matches tabelas[k]
    // in the insert loop.
    for (const TabelaCsv &t : tabelas) {
        colunas.push_back(colunasDe(att, tr, t.nome));
        // An empty column set means the table does not exist, and its columns are then not listed
        // one by one.
        if (colunas.back().isEmpty()) {
            faltando << t.nome;
            continue;
        }
        for (const QString &c : t.colunas) {
            if (!colunas.back().contains(c.toUpper()))
                faltando << t.nome + u'.' + c;
        }
    }
    // Every missing table and column is gathered first, so one message names them all.
    if (!faltando.isEmpty()) {
        throw ErroCarga(QStringLiteral("O banco de dados não tem as tabelas ou colunas de referência: %1.")
                            .arg(faltando.join(QStringLiteral(", "))));
    }
    // Reference data goes into a new database only: loading it twice would repeat every row.
    QStringList comDados;
    for (const TabelaCsv &t : tabelas) {
        // "FIRST 1 1" returns a value only when the table holds at least one row. The table name
        // goes into the SQL text because identifiers cannot be bound as parameters.
        if (att.scalar(QStringLiteral("SELECT FIRST 1 1 FROM %1").arg(t.nome.toUpper()), {}, &tr).isValid())
            comDados << t.nome;
    }
    if (!comDados.isEmpty()) {
        throw ErroCarga(QStringLiteral("As tabelas de referência já têm dados: %1. Os dados de referência são "
                                       "carregados somente num banco de dados novo.")
                            .arg(comDados.join(QStringLiteral(", "))));
    }

    Interacao &ui = interacao();
    // The progress maximum is the total row count, advanced per table below.
    size_t total = 0;
    for (const TabelaCsv &t : tabelas)
        total += t.linhas.size();
    ui.mostraAguarde();
    ui.maximoAguarde(double(total));
    // The destructor closes the wait display on a normal return and on every throw.
    struct Fecha {
        Interacao &ui;
        ~Fecha() { ui.fechaAguarde(); }
    } fecha{ui};

    for (size_t k = 0; k < tabelas.size(); ++k) {
        const TabelaCsv &t = tabelas[k];
        ui.textoAguarde(QStringLiteral("Gravando a tabela de referência %1...").arg(t.nome));
        // Events are processed before the stop flag is read so that a stop request can arrive. The
        // flag is checked once per table, not per row.
        ui.processaEventos();
        if (paradaSolicitada())
            throw ErroCarga(QStringLiteral("Carga das tabelas de referência interrompida; nada foi gravado."));

        QStringList nomes, parametros;
        std::vector<Coluna> tipos;
        // Parameters are named C0, C1, ... by header position. Every column was checked above, so
        // value() finds each one.
        for (int i = 0; i < t.colunas.size(); ++i) {
            nomes << t.colunas[i].toUpper();
            parametros << QStringLiteral(":C%1").arg(i);
            tipos.push_back(colunas[k].value(t.colunas[i].toUpper()));
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(t.nome.toUpper(), nomes.join(QStringLiteral(", ")),
                                     parametros.join(QStringLiteral(", ")));
        // One prepared statement per table, reused for every row.
        db::Statement insere(att, sql, &tr);
        for (size_t r = 0; r < t.linhas.size(); ++r) {
            for (int i = 0; i < t.colunas.size(); ++i)
                insere.bind(QStringLiteral("C%1").arg(i), converte(t, r, i, tipos[size_t(i)]));
            try {
                insere.run(&tr);
            } catch (const db::Error &e) {
                throw ErroCarga(QStringLiteral("Arquivo de referência %1.csv, linha %2: %3")
                                    .arg(t.nome)
                                    .arg(t.linhasArquivo[r])
                                    .arg(e.message()));
            }
        }
        ui.avanca(double(t.linhas.size()));
        // The result lists tables in load order, with the rows inserted for each.
        resultado.emplace_back(t.nome, int(t.linhas.size()));
    }
    tr.commit();
    return resultado;
}

std::vector<std::pair<QString, int>> carregaReferencias(db::Attachment &att)
{
    std::vector<TabelaCsv> tabelas;
    // Every file is parsed before carregaTabelas runs, so a malformed file stops the load before
    // the database is touched.
    for (const QString &nome : tabelasEmbutidas())
        tabelas.push_back(tabelaEmbutida(nome));
    return carregaTabelas(att, tabelas);
}

}  // namespace kovan::referencia
