// Whole-database copy: writing and restoring (see CopiaBaseDados.h).
#include "admin/CopiaBaseDados.h"

#include "admin/ErroManutencao.h"
#include "app/Cp1252.h"
#include "app/Interacao.h"
#include "data/esquema/Esquema.h"
#include "data/esquema/EsquemaDDL.h"
#include "packages/ArquivoZip.h"
#include "packages/LayoutsPacote.h"
#include "packages/NomesPacote.h"
#include "packages/PastaTrabalho.h"
#include "packages/copia/ColunasBanco.h"
#include "packages/paradox/GravadorParadox.h"
#include "packages/paradox/TabelaParadox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cmath>

namespace kovan::admin {

namespace {

using esquema::TipoColuna;

// Maps a schema column with no copy layout to a Paradox field. Text widths are capped at 255, so a
// 300-character column becomes a 255-wide Alfa field. The return after the switch covers any enum
// value not listed.
pdx::Campo campoDaColunaBase(const esquema::Coluna &c)
{
    switch (c.tipo) {
    case TipoColuna::Inteiro: return pdx::campoDe(c.nome, pdx::Tipo::Longo);
    case TipoColuna::Curto: return pdx::campoDe(c.nome, pdx::Tipo::Curto);
    case TipoColuna::Duplo: return pdx::campoDe(c.nome, pdx::Tipo::Numero);
    case TipoColuna::Data: return pdx::campoDe(c.nome, pdx::Tipo::DataHora);
    case TipoColuna::Texto:
    case TipoColuna::TextoFixo: return pdx::campoAlfa(c.nome, std::min(c.tamanho, 255));
    case TipoColuna::Memo: return pdx::campoDe(c.nome, pdx::Tipo::Memo);
    case TipoColuna::Blob: return pdx::campoDe(c.nome, pdx::Tipo::Binario);
    }
    return pdx::campoDe(c.nome, pdx::Tipo::Longo);
}

bool ehTextoPdx(pdx::Tipo t) { return t == pdx::Tipo::Alfa || t == pdx::Tipo::Memo; }

// A database value as a field of the copy stores it.
QVariant paraArquivo(const QVariant &v, const ColunaCopia &c)
{
    // A null or missing value is stored as an invalid QVariant, which leaves the field empty.
    if (!v.isValid() || v.isNull())
        return QVariant();
    const pdx::Tipo t = c.campo.tipo;
    if (c.anoComoData) {
        // A year held in an integer column goes into a date field as 1 January of that year: 2023
        // becomes 2023-01-01, and 0 or a negative year stays empty.
        const int ano = v.toInt();
        return ano > 0 ? QVariant(QDate(ano, 1, 1)) : QVariant();
    }
    if (ehTextoPdx(t)) {
        // Raw bytes are decoded as CP1252, and NUL characters are removed from the text.
        QString s = v.typeId() == QMetaType::QByteArray ? fromCp1252(v.toByteArray()) : v.toString();
        s.remove(QChar(0));
        return s;
    }
    switch (t) {
    case pdx::Tipo::Binario:
    case pdx::Tipo::MemoFormatado:
        // Binary and formatted-memo fields take bytes unchanged, while text is encoded to CP1252.
        return v.typeId() == QMetaType::QByteArray ? v.toByteArray() : toCp1252(v.toString());
    case pdx::Tipo::DataHora: return v.toDateTime();
    case pdx::Tipo::Data: return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    case pdx::Tipo::Numero: return v.toDouble();
    default:
        // Integer fields round doubles to the nearest whole number, halves away from zero: 2.5
        // gives 3 and -2.5 gives -3.
        if (v.typeId() == QMetaType::Double)
            return QVariant::fromValue<qint64>(std::llround(v.toDouble()));
        return QVariant::fromValue<qint64>(v.toLongLong());
    }
}

// A value of a copy as the main table's column takes it.
QVariant paraBanco(const QVariant &v, const esquema::Coluna *c)
{
    if (!v.isValid() || v.isNull())
        return QVariant();
    // Reverses paraArquivo. A date in an integer column gives back its year, bytes in a text
    // column are decoded as CP1252, and text in a blob column is encoded. When c is null, only the
    // generic conversions below apply.
    const bool data = v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime;
    if (c) {
        switch (c->tipo) {
        case TipoColuna::Inteiro:
        case TipoColuna::Curto:
            if (data)  // a year kept as a date
                return QVariant::fromValue<qint64>(v.typeId() == QMetaType::QDate ? v.toDate().year()
                                                                                  : v.toDateTime().date().year());
            break;
        case TipoColuna::Memo:
        case TipoColuna::Texto:
        case TipoColuna::TextoFixo:
            if (v.typeId() == QMetaType::QByteArray)
                return fromCp1252(v.toByteArray());
            break;
        case TipoColuna::Blob:
            if (v.typeId() == QMetaType::QString)
                return toCp1252(v.toString());
            break;
        default: break;
        }
    }
    switch (v.typeId()) {
    // The generic rules: bool becomes 0 or 1, a time becomes "HH:mm:ss" text, and every other
    // value passes through unchanged.
    case QMetaType::Bool: return QVariant::fromValue<qint64>(v.toBool() ? 1 : 0);
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default: return v;
    }
}

// Progress in whole steps of the progress window (not one redraw per row).
class Progresso {
public:
    // The window always runs from 0 to 100, and each row adds 100/total. With 400 rows each row
    // adds 0.25, so the bar moves one step every 4 rows. With total 0 it never moves.
    explicit Progresso(qint64 total) : m_porLinha(total > 0 ? 100.0 / double(total) : 0)
    {
        interacao().mostraAguarde();
        interacao().maximoAguarde(100);
    }
    // The window is closed on scope exit, so it also closes when an exception leaves the copy or
    // the restore.
    ~Progresso() { interacao().fechaAguarde(); }
    void tabela(const QString &t)
    {
        interacao().textoAguarde(t);
        interacao().processaEventos();
    }
    void linha()
    {
        m_acumulado += m_porLinha;
        // Fractions accumulate until a whole step is reached. With 50 rows each row adds 2, so
        // every row advances the bar by 2.
        if (m_acumulado >= 1.0) {
            interacao().avanca(m_acumulado);
            m_acumulado = 0;
            interacao().processaEventos();
        }
    }

private:
    double m_porLinha;
    double m_acumulado = 0;
};

// Files of a folder by upper-case name.
QHash<QString, QString> arquivosDaPasta(const QString &pasta)
{
    QHash<QString, QString> h;
    for (const QString &n : QDir(pasta).entryList(QDir::Files))
        h.insert(n.toUpper(), QDir(pasta).filePath(n));
    return h;
}

// Empties the working folder when the work on it ends, however it ends.
struct EsvaziaAoSair {
    QString pasta;
    // Declared right after the folder is first emptied, so every later return or throw empties it
    // again.
    ~EsvaziaAoSair() { pacote::esvaziaPasta(pasta); }
};

// Shows a null key as "(nulo)" in the duplicate-key message.
QString textoValor(const QVariant &v) { return v.isValid() ? v.toString() : QStringLiteral("(nulo)"); }

}  // namespace

// Returns an empty list when the table has no copy layout, and gravaCopiaBase then skips that
// table. Layout columns come first, in layout order, adjusted to the database column: AutoInc
// becomes Longo, a Date over an integer column becomes a year-as-date, a Date over a Data column
// becomes DataHora, and a wider text column is widened (layout 40, schema 80 gives 80, capped at
// 255). Schema columns the layout lacks are appended after them.
std::vector<ColunaCopia> colunasCopia(const QString &tabela)
{
    const pacote::LayoutTabela *layout = pacote::layoutCopiaBase(tabela);
    if (!layout)
        return {};
    const esquema::Tabela *base = esquema::tabela(tabela);
    std::vector<ColunaCopia> v;
    for (const pacote::ColunaPacote &l : layout->colunas) {
        ColunaCopia c;
        c.campo = pacote::campoParadox(l);
        const esquema::Coluna *m = base ? base->coluna(l.nome) : nullptr;
        if (m) {
            if (l.tipo == pacote::TipoColuna::AutoInc)
                c.campo = pdx::campoDe(l.nome, pdx::Tipo::Longo);
            else if (l.tipo == pacote::TipoColuna::Date && (m->tipo == TipoColuna::Inteiro || m->tipo == TipoColuna::Curto))
                c.anoComoData = true;
            else if (l.tipo == pacote::TipoColuna::Date && m->tipo == TipoColuna::Data)
                c.campo = pdx::campoDe(l.nome, pdx::Tipo::DataHora);
            else if ((l.tipo == pacote::TipoColuna::Varchar || l.tipo == pacote::TipoColuna::Char) && m->tamanho > l.tamanho)
                c.campo = pdx::campoAlfa(l.nome, std::min(m->tamanho, 255));
        } else if (l.tipo == pacote::TipoColuna::AutoInc) {
            c.campo = pdx::campoDe(l.nome, pdx::Tipo::Longo);
        }
        v.push_back(c);
    }
    if (base)
        for (const esquema::Coluna &m : base->colunas)
            if (layout->indice(m.nome) < 0)
                v.push_back(ColunaCopia{campoDaColunaBase(m), false});
    return v;
}

// The upper-case id column of a table with a server id, or empty otherwise. Restore uses it to
// detect duplicate keys.
QString chaveServidor(const QString &tabela)
{
    const esquema::Tabela *t = esquema::tabela(tabela);
    return t && t->temIdServidor() ? t->colunaId.toUpper() : QString();
}

// Empties the working folder, then writes one Paradox file per table that has both a layout and a
// database table. It zips the folder into a temporary file and moves that file into pastaDestino.
// Any failure becomes an ErroManutencao, and the folder is emptied again on exit.
ResultadoGravacao gravaCopiaBase(db::Attachment &att, const QStringList &tabelas, const QString &home,
                                 const QString &pastaDestino, const QDateTime &quando)
{
    const QString pasta = pacote::pastaTrabalho(home);
    QString erro;
    if (!pacote::esvaziaPasta(pasta, &erro))
        throw ErroManutencao(erro);
    EsvaziaAoSair esvazia{pasta};
    if (!QDir(pastaDestino).exists())
        throw ErroManutencao(QStringLiteral("A pasta ") + QDir::toNativeSeparators(pastaDestino)
                             + QStringLiteral(" não existe."));

    // The tables that go into the copy, and their rows for the progress.
    QStringList lista;
    qint64 total = 0;
    // Tables without a copy layout or absent from the database are skipped without notice. Row
    // counts are summed beforehand only to size the progress bar.
    for (const QString &t : tabelas) {
        if (colunasCopia(t).empty() || !att.hasTable(t))
            continue;
        lista << t.toUpper();
        total += att.scalar(QStringLiteral("select count(*) from ") + t).toLongLong();
    }
    ResultadoGravacao r;
    Progresso progresso(total);
    try {
        for (const QString &t : lista) {
            progresso.tabela(t);
            const std::vector<ColunaCopia> colunas = colunasCopia(t);
            std::vector<pdx::Campo> campos;
            for (const ColunaCopia &c : colunas)
                campos.push_back(c.campo);
            pdx::GravadorParadox gravador(QDir(pasta).filePath(t + QStringLiteral(".DB")), campos);
            db::Statement st(att, QStringLiteral("Select * from ") + t);
            st.execute();
            const QStringList nomes = st.columnNames();
            // Maps each copy column to its result column by upper-case name. A column the query
            // lacks keeps -1, and its field is written as null.
            std::vector<int> origem(colunas.size(), -1);
            for (size_t k = 0; k < colunas.size(); ++k)
                origem[k] = int(nomes.indexOf(colunas[k].campo.nome.toUpper()));
            qint64 n = 0;
            while (st.fetch()) {
                std::vector<QVariant> valores(colunas.size());
                for (size_t k = 0; k < colunas.size(); ++k)
                    if (origem[k] >= 0)
                        valores[k] = paraArquivo(st.value(origem[k]), colunas[k]);
                gravador.adiciona(valores);
                ++n;
                progresso.linha();
            }
            // The statement and the file are closed before the next table starts.
            st.close();
            gravador.fecha();
            r.linhas.emplace_back(t, n);
            r.total += n;
        }
    } catch (const pdx::Erro &e) {
        throw ErroManutencao(QStringLiteral("Houve um problema na gravação dos dados! ") + e.mensagem());
    } catch (const db::Error &e) {
        throw ErroManutencao(QStringLiteral("Houve um problema na gravação dos dados! ") + e.message());
    }

    // The zip is built inside the working folder and then moved. A return of 0 from compactaPasta
    // is treated as a failure.
    const QString temp = QDir(pasta).filePath(QStringLiteral("temp.tmp"));
    try {
        if (pacote::compactaPasta(pasta, temp) == 0)
            throw ErroManutencao(QStringLiteral("Houve um problema na gravação dos dados!"));
    } catch (const pacote::ErroZip &e) {
        throw ErroManutencao(QStringLiteral("Houve um problema na gravação dos dados! ") + e.motivo());
    }
    r.arquivo = QDir(pastaDestino).filePath(pacote::nomeArquivoCopiaBase(quando));
    // Any file of the same name is removed first. If rename fails (for instance across volumes),
    // the temporary file is made owner-writable and copied, and then removed.
    QFile::remove(r.arquivo);
    if (!QFile::rename(temp, r.arquivo)) {
        QFile::setPermissions(temp, QFile::permissions(temp) | QFileDevice::WriteOwner);
        if (!QFile::copy(temp, r.arquivo))
            throw ErroManutencao(QStringLiteral("Não foi possível gravar o arquivo ")
                                 + QDir::toNativeSeparators(r.arquivo));
        QFile::remove(temp);
    }
    return r;
}

// Runs before rows are inserted. For each table with a server id, a trigger whose source already
// contains "IS NULL" is kept. Otherwise the generator is created if missing and the trigger is
// rewritten: the leading "CREATE TRIGGER" of criaGatilho's text becomes "CREATE OR ALTER TRIGGER",
// so an existing trigger is replaced.
void garanteGatilhosCondicionais(db::Attachment &att, const QStringList &tabelas)
{
    for (const QString &nome : tabelas) {
        const esquema::Tabela *t = esquema::tabela(nome);
        if (!t || !t->temIdServidor() || !att.hasTable(t->nome))
            continue;
        const QVariant fonte = att.scalar(QStringLiteral("select RDB$TRIGGER_SOURCE from RDB$TRIGGERS where RDB$TRIGGER_NAME = :N"),
                                          {{QStringLiteral("N"), t->gatilho()}});
        if (fonte.isValid() && fonte.toString().contains(QStringLiteral("IS NULL"), Qt::CaseInsensitive))
            continue;
        if (!att.scalar(QStringLiteral("select 1 from RDB$GENERATORS where RDB$GENERATOR_NAME = :N"),
                        {{QStringLiteral("N"), t->gerador()}})
                 .isValid())
            att.execute(esquema::criaGerador(*t));
        QString sql = esquema::criaGatilho(*t);
        sql.replace(0, int(qstrlen("CREATE TRIGGER")), QStringLiteral("CREATE OR ALTER TRIGGER"));
        att.execute(sql);
    }
}

// Raises each generator to the largest id now in its table, and never lowers it. With a max of 120
// and a current value of 100, gen_id(g, 20) brings it to 120. An empty table gives a max of 0,
// which changes nothing unless the generator is negative.
void ajustaGeradores(db::Attachment &att, const QStringList &tabelas)
{
    for (const QString &nome : tabelas) {
        const esquema::Tabela *t = esquema::tabela(nome);
        if (!t || !t->temIdServidor() || !att.hasTable(t->nome))
            continue;
        const qint64 maior = att.scalar(QStringLiteral("select max(") + t->colunaId + QStringLiteral(") from ") + t->nome).toLongLong();
        const qint64 atual = att.scalar(QStringLiteral("select gen_id(") + t->gerador() + QStringLiteral(", 0) from RDB$DATABASE")).toLongLong();
        if (maior > atual)
            att.scalar(QStringLiteral("select gen_id(") + t->gerador() + QStringLiteral(", ") + QString::number(maior - atual)
                       + QStringLiteral(") from RDB$DATABASE"));
    }
}

// Unzips the copy into the working folder, restores the tables whose file and database table both
// exist and lists the rest as absent. It prepares triggers, opens every source before writing,
// then inserts all rows in one transaction. Generators are adjusted after the commit.
ResultadoRestauracao restauraCopiaBase(db::Attachment &att, const QString &arquivo, const QStringList &tabelas,
                                       const QString &home)
{
    const QString pasta = pacote::pastaTrabalho(home);
    QString erro;
    if (!pacote::esvaziaPasta(pasta, &erro))
        throw ErroManutencao(erro);
    EsvaziaAoSair esvazia{pasta};
    try {
        // An empty list of extracted files is treated as a failure.
        if (pacote::descompacta(arquivo, pasta).isEmpty())
            throw ErroManutencao(QStringLiteral("Houve um problema na gravação dos dados!"));
    } catch (const pacote::ErroZip &e) {
        throw ErroManutencao(e.mensagem());
    }
    const QHash<QString, QString> arquivos = arquivosDaPasta(pasta);

    ResultadoRestauracao r;
    QStringList presentes;
    for (const QString &t : tabelas) {
        if (arquivos.contains(t.toUpper() + QStringLiteral(".DB")) && att.hasTable(t))
            presentes << t.toUpper();
        else
            r.ausentes << t.toUpper();
    }
    try {
        // Triggers are prepared before any rows are inserted.
        garanteGatilhosCondicionais(att, presentes);
    } catch (const db::Error &e) {
        throw ErroManutencao(QStringLiteral("Não foi possível preparar as tabelas para a restauração: ") + e.message());
    }

    qint64 total = 0;
    std::vector<std::unique_ptr<pdx::TabelaParadox>> fontes;
    try {
        // Every source file is opened before the transaction starts, so a damaged copy stops the
        // restore before anything is inserted.
        for (const QString &t : presentes) {
            fontes.push_back(std::make_unique<pdx::TabelaParadox>(arquivos.value(t + QStringLiteral(".DB"))));
            total += fontes.back()->numeroRegistros();
        }
    } catch (const pdx::Erro &e) {
        throw ErroManutencao(QStringLiteral("A cópia está danificada: ") + e.mensagem());
    }

    Progresso progresso(total);
    pacote::ColunasBanco colunasBanco(att);
    // A single transaction covers every table, and it is committed only after the loop, so an
    // error thrown inside the loop leaves it uncommitted.
    db::Transaction tr(att);
    for (size_t i = 0; i < size_t(presentes.size()); ++i) {
        const QString &t = presentes[qsizetype(i)];
        const pdx::TabelaParadox &fonte = *fontes[i];
        progresso.tabela(t);
        const esquema::Tabela *definicao = esquema::tabela(t);
        const QString chave = chaveServidor(t);

        std::vector<int> campos;
        QStringList nomes;
        std::vector<const esquema::Coluna *> tipos;
        int cChave = -1;
        // Only the first field of each name is taken, and only if the database table has that
        // column. cChave is the key's position in nomes, or -1 when the copy has no key column.
        for (size_t k = 0; k < fonte.campos().size(); ++k) {
            const QString n = fonte.campos()[k].nome.toUpper();
            if (nomes.contains(n) || !colunasBanco.tem(t, n))
                continue;
            if (n == chave)
                cChave = int(nomes.size());
            campos.push_back(int(k));
            nomes << n;
            tipos.push_back(definicao ? definicao->coluna(n) : nullptr);
        }
        qint64 n = 0;
        // A table with no matching columns or no rows inserts nothing and is reported with 0 rows.
        if (!nomes.isEmpty() && fonte.numeroRegistros() > 0) {
            QSet<qint64> existentes;
            // The ids already in the table are collected, and each new id is added as it is
            // inserted. A key repeated in the copy, or already present in the table, stops the
            // whole restore, e.g. "Erro ao restaurar a tabela T, linha 7: já existe um registro
            // com ID = 5."
            if (cChave >= 0)
                for (const db::Row &row : att.query(QStringLiteral("select ") + chave + QStringLiteral(" from ") + t, {}, &tr))
                    if (row.at(0).isValid())
                        existentes.insert(row.at(0).toLongLong());
            QStringList parametros;
            for (const QString &c : nomes)
                parametros << QLatin1Char(':') + c;
            db::Statement insercao(att,
                                   QStringLiteral("insert into ") + t + QStringLiteral(" (") + nomes.join(QStringLiteral(", "))
                                       + QStringLiteral(") values (") + parametros.join(QStringLiteral(", ")) + QLatin1Char(')'),
                                   &tr);
            for (qint64 linha = 0; linha < fonte.numeroRegistros(); ++linha) {
                const QString onde = QStringLiteral("Erro ao restaurar a tabela %1, linha %2: ").arg(t).arg(linha + 1);
                std::vector<QVariant> valores;
                try {
                    valores = fonte.registro(linha);
                } catch (const pdx::Erro &e) {
                    throw ErroManutencao(onde + e.mensagem());
                }
                insercao.clearBindings();
                for (int k = 0; k < int(nomes.size()); ++k) {
                    const QVariant v = paraBanco(valores[size_t(campos[size_t(k)])], tipos[size_t(k)]);
                    // A null key is neither checked nor recorded.
                    if (k == cChave && v.isValid()) {
                        const qint64 id = v.toLongLong();
                        if (existentes.contains(id))
                            throw ErroManutencao(onde + QStringLiteral("já existe um registro com %1 = %2.").arg(chave, textoValor(v)));
                        existentes.insert(id);
                    }
                    insercao.bind(nomes[k], v);
                }
                try {
                    insercao.run(&tr);
                } catch (const db::Error &e) {
                    throw ErroManutencao(onde + e.message());
                }
                ++n;
                progresso.linha();
            }
        }
        // Each restored table is listed, including tables that got 0 rows.
        r.linhas.emplace_back(t, n);
        r.total += n;
    }
    try {
        tr.commit();
    } catch (const db::Error &e) {
        throw ErroManutencao(QStringLiteral("Erro ao gravar a restauração: ") + e.message());
    }
    try {
        // This runs after the commit, so a failure here only warns, and the restored rows are kept
        // and reported.
        ajustaGeradores(att, presentes);
    } catch (const db::Error &e) {
        interacao().mensagem(QStringLiteral("Os geradores de chaves não puderam ser ajustados: ") + e.message(),
                             Interacao::Icone::Aviso);
    }
    return r;
}

// One line per table in the form "TABELA: n linha(s)", in the order given.
QStringList linhasResumo(const LinhasPorTabela &linhas)
{
    QStringList l;
    for (const auto &[t, n] : linhas)
        l << QStringLiteral("%1: %2 linha(s)").arg(t).arg(n);
    return l;
}

}  // namespace kovan::admin
