// Table copy between a package and the main database (see CopiaTabelas.h).
#include "packages/copia/CopiaTabelas.h"

#include "app/Cp1252.h"
#include "packages/LayoutsPacote.h"
#include "packages/paradox/GravadorParadox.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QSet>
#include <QTime>
#include <cmath>

namespace kovan::pacote {

namespace {

// Both the row count and the package-to-database copy skip these two tables.
bool pulaNaLeitura(const QString &tabela)
{
    return tabela.compare(QLatin1String("PRESTACOES"), Qt::CaseInsensitive) == 0
           || tabela.compare(kTabelaInstituicoes, Qt::CaseInsensitive) == 0;
}

// A database value as the package field of this layout type stores it.
QVariant valorParaPacote(const QVariant &v, const ColunaPacote &c)
{
    // An invalid or null value gives a null QVariant, whatever the layout type.
    if (!v.isValid() || v.isNull())
        return QVariant();
    // Byte arrays are decoded as Windows-1252, and other values are converted with toString.
    auto texto = [&]() { return v.typeId() == QMetaType::QByteArray ? fromCp1252(v.toByteArray()) : v.toString(); };
    switch (c.tipo) {
    case TipoColuna::Varchar:
    case TipoColuna::Char: {
        QString s = texto();
        // NUL characters are dropped and the text is cut to tamanho when that is positive. For
        // example, tamanho 3 turns "ABCDE" into "ABC", while tamanho 0 keeps the whole text.
        s.remove(QChar(0));
        return c.tamanho > 0 ? s.left(c.tamanho) : s;
    }
    case TipoColuna::Memo: return texto();
    case TipoColuna::Blob:
    case TipoColuna::MemoFormatado:
        // Blobs and formatted memos stay as bytes. Text given for them is encoded to Windows-1252.
        return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : toCp1252(v.toString());
    case TipoColuna::Date:
        // A timestamp keeps only its date.
        if (v.typeId() == QMetaType::QDateTime)
            return v.toDateTime().date();
        return v.toDate();
    case TipoColuna::Float: return v.toDouble();
    case TipoColuna::Integer:
    case TipoColuna::SmallInt:
    case TipoColuna::AutoInc:
        // Doubles are rounded to the nearest integer with halves away from zero, so 2.5 gives 3
        // and -2.5 gives -3.
        if (v.typeId() == QMetaType::Double)
            return QVariant::fromValue<qint64>(std::llround(v.toDouble()));
        return QVariant::fromValue<qint64>(v.toLongLong());
    }
    // Reached only when tipo holds a value outside the listed enumerators.
    return v;
}

// Advances the progress in whole steps, so a window is not redrawn per row.
class Passos {
public:
    // porLinha is each row's share of the progress. The AcompanhaCopia is held by reference, so it
    // must outlive this object.
    Passos(const AcompanhaCopia &a, double porLinha) : m_a(a), m_porLinha(porLinha) {}
    // Any fraction still accumulated is reported when the object goes out of scope.
    ~Passos() { descarrega(); }
    void linha()
    {
        // With 63 steps over 200 rows, porLinha is 0.315. Three rows reach 0.945, the fourth
        // reaches 1.26, and only then is avanca called once with 1.26.
        m_acumulado += m_porLinha;
        if (m_acumulado >= 1.0)
            descarrega();
    }
    void descarrega()
    {
        // Nothing is sent when nothing has accumulated or there is no callback, but the
        // accumulator is reset either way.
        if (m_acumulado > 0 && m_a.avanca)
            m_a.avanca(m_acumulado);
        m_acumulado = 0;
    }

private:
    const AcompanhaCopia &m_a;
    double m_porLinha;
    double m_acumulado = 0;
};

}  // namespace

QVariant valorParaBanco(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    switch (v.typeId()) {
    // Dates, numbers and strings fall through to the default case unchanged.
    case QMetaType::Bool: return QVariant::fromValue<qint64>(v.toBool() ? 1 : 0);
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return v;
    }
}

QVariant valorParaBanco(const pdx::Celula &c)
{
    using N = pdx::Celula::Natureza;
    switch (c.natureza) {
    case N::Nulo: return QVariant();
    case N::Inteiro:
    // Integers and logicals are both read from the inteiro member.
    case N::Logico: return QVariant::fromValue<qint64>(c.inteiro);
    case N::Real: return c.real;
    case N::Data: return c.data();
    case N::Hora: {
        // The cell stores milliseconds. For example, 45296000 ms is 45296 s, which splits into 12,
        // 34 and 56. These fill positions 0-1, 3-4 and 6-7 of the eight-colon string, giving
        // "12:34:56".
        const qint64 s = c.inteiro / 1000;
        const int partes[3] = {int(s / 3600), int(s / 60 % 60), int(s % 60)};
        QString texto(8, QLatin1Char(':'));
        for (int i = 0; i < 3; ++i) {
            texto[3 * i] = QLatin1Char(char('0' + partes[i] / 10));
            texto[3 * i + 1] = QLatin1Char(char('0' + partes[i] % 10));
        }
        return texto;
    }
    // The date and time are read as UTC, so the stored values are not shifted by the local time
    // zone.
    case N::DataHora: return QDateTime(c.data(), c.hora(), Qt::UTC);
    case N::Texto:
    // The bytes are copied out of the cell buffer, which is reused for the next record.
    case N::Bytes: return QByteArray(c.dados, c.tamanho);
    }
    return QVariant();
}

qint64 contaLinhasPacote(PacoteLido &pacote)
{
    qint64 total = 0;
    // Tables the main database lacks are counted here too, although the copy later skips them.
    for (const QString &t : tabelasPacote()) {
        if (pulaNaLeitura(t) || !pacote.temTabela(t))
            continue;
        total += pacote.tabela(t).numeroRegistros();
    }
    return total;
}

qint64 copiaPacoteParaBanco(PacoteLido &pacote, db::Attachment &att, db::Transaction &tr, ColunasBanco &colunas,
                            qint64 idPrestacao, const QVariant &idInstituicao, const AcompanhaCopia &acompanha)
{
    const qint64 total = contaLinhasPacote(pacote);
    // The 63 steps are shared by all rows. For example, 126 rows give 0.5 per row, and zero rows
    // give no progress at all.
    Passos passos(acompanha, total > 0 ? 63.0 / double(total) : 0.0);
    qint64 copiadas = 0;
    for (const QString &t : tabelasPacote()) {
        if (pulaNaLeitura(t) || !pacote.temTabela(t))
            continue;
        if (acompanha.tabela)
            acompanha.tabela(t);
        const pdx::TabelaParadox &fonte = pacote.tabela(t);
        // This check comes after the tabela callback, so the window names the table even when it
        // is skipped.
        if (colunas.colunas(t).isEmpty())
            continue;  // the main database has no such table

        // Columns to copy: those both sides have, neither a key nor excluded.
        std::vector<int> campos;
        QStringList nomes;
        QSet<QString> vistos;
        int cPrestacao = -1, cInstituicao = -1;
        // A name seen twice (case-insensitively) keeps its first field. Positions in campos and
        // nomes match, and cPrestacao and cInstituicao are positions in nomes, not source field
        // indices.
        for (size_t i = 0; i < fonte.campos().size(); ++i) {
            const QString n = fonte.campos()[i].nome.toUpper();
            if (vistos.contains(n) || !colunas.tem(t, n) || ColunasBanco::autoIncremento(t, n)
                || colunaExcluidaNaLeitura(t, n))
                continue;
            vistos.insert(n);
            if (n == QLatin1String("IDPRESTACAO"))
                cPrestacao = int(nomes.size());
            if (n == QLatin1String("IDINSTITUICAO"))
                cInstituicao = int(nomes.size());
            campos.push_back(int(i));
            nomes << n;
        }

        std::unique_ptr<db::Statement> exclusaoPropria, insercaoPropria;
        // The delete runs before the emptiness check below, so the PC's old rows are removed even
        // when the package table has no rows or shares no copied columns.
        db::Statement &exclusao =
            att.comando(QStringLiteral("Delete from ") + t + QStringLiteral(" Where idPrestacao=:IDPRESTACAO"), &tr, exclusaoPropria);
        exclusao.bind(QStringLiteral("IDPRESTACAO"), idPrestacao);
        exclusao.execute(&tr);
        if (nomes.isEmpty() || fonte.numeroRegistros() == 0)
            continue;
        QStringList parametros;
        for (const QString &n : nomes)
            parametros << QLatin1Char(':') + n;
        // Parameter names equal the column names. For example, columns A and B give "insert into T
        // (A, B)  values (:A, :B) ".
        const QString sql = QStringLiteral("insert into ") + t + QStringLiteral(" (") + nomes.join(QStringLiteral(", "))
                            + QStringLiteral(") ") + QStringLiteral(" values (") + parametros.join(QStringLiteral(", "))
                            + QStringLiteral(") ");
        db::Statement &insercao = att.comando(sql, &tr, insercaoPropria);
        // Every cell of a record is decoded (a damaged value refuses the table
        // even in a column that is not copied) into one vector for all records;
        // the copied ones go to the statement without a QVariant of the reader.
        const QVariant prestacao = QVariant::fromValue<qint64>(idPrestacao);
        // The vector is declared outside the record loop so its storage is reused for every
        // record.
        std::vector<pdx::Celula> celulas;
        for (qint64 r = 0; r < fonte.numeroRegistros(); ++r) {
            fonte.celulas(r, celulas);
            for (int k = 0; k < int(nomes.size()); ++k) {
                // IDPRESTACAO and IDINSTITUICAO always get the receiving PC and institution,
                // whatever the package row holds.
                if (k == cPrestacao)
                    insercao.bind(nomes[k], prestacao);
                else if (k == cInstituicao)
                    insercao.bind(nomes[k], idInstituicao);
                else
                    insercao.bind(nomes[k], valorParaBanco(celulas[size_t(campos[size_t(k)])]));
            }
            insercao.run(&tr);
            ++copiadas;
            passos.linha();
        }
        // The progress is flushed after each table, so no fraction carries over into the next one.
        passos.descarrega();
    }
    return copiadas;
}

qint64 copiaBancoParaPacote(db::Attachment &att, const QString &pasta, qint64 idPrestacao, const QVariant &idInstituicao,
                            const AcompanhaCopia &acompanha)
{
    // Read the PC's rows of every table first: the progress needs their total.
    struct Fonte {
        const LayoutTabela *layout;
        std::vector<db::Row> linhas;
    };
    std::vector<Fonte> fontes;
    qint64 total = 0;
    // Every table the package is created with gets a file, even an empty one. Rows are read only
    // for tables that are in the package list and exist in the database.
    const QStringList criadas = tabelasCriadasNoPacote();
    for (const QString &t : criadas) {
        const LayoutTabela *layout = layoutPacote(t);
        if (!layout)
            continue;
        Fonte f{layout, {}};
        if (tabelasPacote().contains(t, Qt::CaseInsensitive) && att.hasTable(t)) {
            // The id is a qint64 written as a number, so no quoting is needed.
            f.linhas = att.query(QStringLiteral("Select * from ") + t + QStringLiteral(" Where idPrestacao=")
                                 + QString::number(idPrestacao));
            total += qint64(f.linhas.size());
        }
        fontes.push_back(std::move(f));
    }
    Passos passos(acompanha, total > 0 ? 63.0 / double(total) : 0.0);
    qint64 escritas = 0;
    for (const Fonte &f : fontes) {
        const LayoutTabela &layout = *f.layout;
        if (acompanha.tabela)
            acompanha.tabela(layout.nome);
        // The file is pasta/NAME.DB, with the table name upper-cased.
        pdx::GravadorParadox gravador(QDir(pasta).filePath(layout.nome.toUpper() + QStringLiteral(".DB")),
                                      camposParadox(layout));
        if (!f.linhas.empty()) {
            // Source column -> layout column, for the columns that travel.
            const db::Row &primeira = f.linhas.front();
            std::vector<std::pair<int, int>> mapa;  // (source column, layout column)
            int cPrestacao = -1, cInstituicao = -1;
            for (int i = 0; i < primeira.size(); ++i) {
                const QString n = primeira.columns().at(i).toUpper();
                const int k = layout.indice(n);
                // Columns are dropped when the layout lacks them, when the layout column is
                // auto-increment, or when they are excluded keys.
                if (k < 0 || layout.colunas[size_t(k)].tipo == TipoColuna::AutoInc || colunaChaveExcluida(layout.nome, n))
                    continue;
                // A second source column that maps to the same layout column is ignored, so the
                // first one wins.
                if (std::any_of(mapa.begin(), mapa.end(), [k](const auto &p) { return p.second == k; }))
                    continue;
                if (n == QLatin1String("IDPRESTACAO"))
                    cPrestacao = k;
                if (n == QLatin1String("IDINSTITUICAO"))
                    cInstituicao = k;
                mapa.emplace_back(i, k);
            }
            for (const db::Row &linha : f.linhas) {
                // Layout columns that nothing maps to stay as default-constructed QVariants.
                std::vector<QVariant> valores(layout.colunas.size());
                for (const auto &[i, k] : mapa) {
                    const ColunaPacote &c = layout.colunas[size_t(k)];
                    if (k == cPrestacao)
                        valores[size_t(k)] = QVariant::fromValue<qint64>(idPrestacao);
                    else if (k == cInstituicao)
                        valores[size_t(k)] = valorParaPacote(idInstituicao, c);
                    else
                        valores[size_t(k)] = valorParaPacote(linha.at(i), c);
                }
                gravador.adiciona(valores);
                ++escritas;
                passos.linha();
            }
        }
        // fecha is called for every table, empty ones included.
        gravador.fecha();
        passos.descarrega();
    }
    return escritas;
}

}  // namespace kovan::pacote
