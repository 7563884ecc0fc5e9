// The unpacked package seen as tables (see PacoteLido.h).
#include "packages/copia/PacoteLido.h"

#include "packages/LayoutsPacote.h"

#include <QDir>
#include <QFileInfo>

namespace kovan::pacote {

namespace {

// Turns a cell into display text: an invalid or null value gives an empty string, a date is
// written as day/month/four-digit year (5 March 2021 becomes "05/03/2021"), and any other value
// uses QVariant's own string conversion.
QString textoDe(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return QString();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

// Columns of DADOSCADASTRAIS the PC row query takes, with their aliases.
const std::pair<const char *, const char *> kColunasCadastro[] = {
    {"NOMEENTIDADE", "NOME"},       {"CNPJ", "CNPJ"},
    {"SEDEUF", "SEDEUF"},           {"SEDEMUNICIPIO", "SEDEMUNICIPIO"},
    {"SEDELOGRADOURO", "SEDELOGRADOURO"}, {"SEDENUMERO", "SEDENUMERO"},
    {"SEDECOMPLEMENTO", "SEDECOMPLEMENTO"}, {"SEDEBAIRRO", "SEDEBAIRRO"},
    {"SEDECEP", "SEDECEP"},         {"EPUFUF", "EPUFUF"},
    {"EPUFMUNICIPIO", "EPUFMUNICIPIO"}, {"EPUFLOGRADOURO", "EPUFLOGRADOURO"},
    {"EPUFNUMERO", "EPUFNUMERO"},   {"EPUFCOMPLEMENTO", "EPUFCOMPLEMENTO"},
    {"EPUFBAIRRO", "EPUFBAIRRO"},   {"EPUFCEP", "EPUFCEP"},
    {"CLASSIFICACAOSOCIEDADE", "CLASSIFICACAOSOCIEDADE"}, {"DIREITO", "DIREITO"},
    {"IDPRESTACAO", "CIDPRESTACAO"},
};

}  // namespace

// The column is looked up through valor, which upper-cases it, so an absent column gives an empty
// string.
QString LinhaPrestacaoPacote::texto(const QString &coluna) const
{
    return textoDe(valor(coluna));
}

PacoteLido::PacoteLido(const QString &pasta)
{
    // Only regular files are listed, so subfolders never become tables.
    const QFileInfoList arquivos = QDir(pasta).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo &f : arquivos) {
        // A file counts as a table when its suffix is DB in any case; m_tabelas maps its
        // upper-case complete base name to its absolute path, which tabela() later opens from
        // disk.
        if (f.suffix().compare(QLatin1String("DB"), Qt::CaseInsensitive) == 0)
            m_tabelas.insert(f.completeBaseName().toUpper(), f.absoluteFilePath());
    }
}

PacoteLido::PacoteLido(MembrosPacote membros) : m_membros(std::move(membros))
{
    // Each member is indexed by its upper-case name, and a later duplicate replaces the earlier
    // index. A .DB member is keyed by its name without the last three characters ("Prestacoes.db"
    // gives key "PRESTACOES" and value "PRESTACOES.DB"), and tabela() finds that value in
    // m_indiceMembro.
    for (int i = 0; i < int(m_membros.size()); ++i) {
        const QString nome = m_membros[size_t(i)].nome.toUpper();
        m_indiceMembro.insert(nome, i);
        if (nome.endsWith(QLatin1String(".DB")))
            m_tabelas.insert(nome.chopped(3), nome);
    }
}

const QByteArray *PacoteLido::membro(const QString &nome) const
{
    // The name is upper-cased to match the keys built by the constructor, and the returned pointer
    // points into m_membros.
    const auto it = m_indiceMembro.constFind(nome.toUpper());
    return it == m_indiceMembro.constEnd() ? nullptr : &m_membros[size_t(it.value())].bytes;
}

const pdx::TabelaParadox &PacoteLido::tabela(const QString &nome)
{
    const QString chave = nome.toUpper();
    // Opened tables are cached under the upper-case name, so repeated calls return the same object
    // and the reference stays valid while this PacoteLido lives.
    auto it = m_abertas.constFind(chave);
    if (it != m_abertas.constEnd())
        return *it.value();
    const auto onde = m_tabelas.constFind(chave);
    if (onde == m_tabelas.constEnd())
        throw pdx::Erro(QStringLiteral("A tabela %1 não está no pacote.").arg(nome),
                        QStringLiteral("table %1 missing").arg(nome));
    std::shared_ptr<pdx::TabelaParadox> t;
    // A value found in the member index means the table is in memory; otherwise it is a file path
    // from the folder constructor. The .MB member beside the .DB is passed along with a presence
    // flag, as an empty array when absent, and the name given is the member's own name without
    // ".DB".
    const auto indice = m_indiceMembro.constFind(onde.value());
    if (indice != m_indiceMembro.constEnd()) {
        const MembroPacote &db = m_membros[size_t(indice.value())];
        const QByteArray *mb = membro(chave + QStringLiteral(".MB"));
        t = std::make_shared<pdx::TabelaParadox>(db.bytes, mb ? *mb : QByteArray(), mb != nullptr, db.nome.chopped(3));
    } else {
        t = std::make_shared<pdx::TabelaParadox>(onde.value());
    }
    m_abertas.insert(chave, t);
    return *t;
}

LinhaPrestacaoPacote PacoteLido::prestacao()
{
    const pdx::TabelaParadox &p = tabela(QStringLiteral("PRESTACOES"));
    if (p.numeroRegistros() < 1)
        throw pdx::Erro(QStringLiteral("A tabela PRESTACOES do pacote está vazia."), QStringLiteral("PRESTACOES empty"));
    LinhaPrestacaoPacote linha;
    const std::vector<QVariant> r = p.registro(0);
    // Every PRESTACOES column is recorded in colunasPrestacoes; when two fields share an
    // upper-case name, the first one's value is kept.
    for (size_t i = 0; i < p.campos().size(); ++i) {
        const QString nome = p.campos()[i].nome.toUpper();
        linha.colunasPrestacoes.insert(nome, true);
        if (!linha.valores.contains(nome))
            linha.valores.insert(nome, r[i]);
    }
    // Left join: the first registration row whose IDPRESTACAO is null or equals the PC's.
    for (const auto &[coluna, apelido] : kColunasCadastro)
        linha.valores.insert(QString::fromLatin1(apelido), QVariant());
    if (temTabela(QStringLiteral("DADOSCADASTRAIS"))) {
        const pdx::TabelaParadox &c = tabela(QStringLiteral("DADOSCADASTRAIS"));
        const int cId = c.indice(QStringLiteral("IDPRESTACAO"));
        // This is PRESTACOES' own IDPRESTACAO, because the registration value goes under the alias
        // CIDPRESTACAO.
        const QVariant idPc = linha.valor(QStringLiteral("IDPRESTACAO"));
        for (qint64 i = 0; i < c.numeroRegistros(); ++i) {
            const std::vector<QVariant> rc = c.registro(i);
            const QVariant id = cId >= 0 ? rc[size_t(cId)] : QVariant();
            // A row matches when its IDPRESTACAO is null, or the table lacks that column, or it
            // equals the PC's id as 64-bit integers: idPc 7 matches 7 or null but not 8, and a
            // null idPc matches only null rows.
            const bool casa = id.isNull() || (!idPc.isNull() && id.toLongLong() == idPc.toLongLong());
            if (!casa)
                continue;
            // Columns the registration table lacks keep the null value set before the loop.
            for (const auto &[coluna, apelido] : kColunasCadastro) {
                const int k = c.indice(QString::fromLatin1(coluna));
                if (k >= 0)
                    linha.valores.insert(QString::fromLatin1(apelido), rc[size_t(k)]);
            }
            // Only the first matching row is joined.
            break;
        }
    }
    return linha;
}

QHash<QString, QVariant> PacoteLido::instituicao()
{
    QHash<QString, QVariant> linha;
    if (!temTabela(kTabelaInstituicoes))
        return linha;
    const pdx::TabelaParadox &t = tabela(kTabelaInstituicoes);
    if (t.numeroRegistros() < 1)
        return linha;
    const std::vector<QVariant> r = t.registro(0);
    // As in prestacao(), duplicate upper-case column names keep the first value.
    for (size_t i = 0; i < t.campos().size(); ++i) {
        const QString nome = t.campos()[i].nome.toUpper();
        if (!linha.contains(nome))
            linha.insert(nome, r[i]);
    }
    return linha;
}

}  // namespace kovan::pacote
