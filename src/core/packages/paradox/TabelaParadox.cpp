// Bounds-checked reader of Paradox tables (see TabelaParadox.h).
#include "packages/paradox/TabelaParadox.h"

#include "packages/paradox/ValoresParadox.h"

#include "app/Cp1252.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kovan::pdx {

using namespace detalhe;

namespace {

constexpr qint64 kTamanhoMaximo = qint64(1) << 31;  // .DB/.MB files above 2 GiB are refused

// Returns the whole file, or an empty array with *existe false when the file does not exist; any
// other failure throws Erro naming the table.
QByteArray leArquivo(const QString &caminho, const QString &nome, bool *existe)
{
    QFile f(caminho);
    *existe = f.exists();
    if (!*existe)
        return {};
    if (!f.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw Erro(QStringLiteral("Não foi possível abrir a tabela %1.").arg(nome),
                   QStringLiteral("%1: cannot open: %2").arg(caminho, f.errorString()));
    if (f.size() > kTamanhoMaximo)
        throw Erro(QStringLiteral("A tabela %1 é grande demais.").arg(nome),
                   QStringLiteral("%1: file of %2 bytes").arg(caminho).arg(f.size()));
    // One read into a buffer of the file's size (QFile::readAll is many times
    // slower on big files).
    const qint64 tamanho = f.size();
    // Left uninitialized because every byte is overwritten, or the short-read check below throws.
    QByteArray dados(tamanho, Qt::Uninitialized);
    qint64 lidos = 0;
    // Loops because read may return fewer bytes than asked; a return of 0 or -1 ends the loop, and
    // the check below reports the short read.
    while (lidos < tamanho) {
        const qint64 n = f.read(dados.data() + lidos, tamanho - lidos);
        if (n <= 0)
            break;
        lidos += n;
    }
    if (lidos != tamanho)
        throw Erro(QStringLiteral("Não foi possível ler a tabela %1.").arg(nome),
                   QStringLiteral("%1: short read (%2 of %3 bytes)").arg(caminho).arg(lidos).arg(tamanho));
    return dados;
}

// NAME.MB beside NAME.DB, whatever the letter case (packages come from Windows).
QString caminhoMbDe(const QString &caminhoDb)
{
    const QFileInfo info(caminhoDb);
    const QString procurado = info.completeBaseName() + QStringLiteral(".MB");
    // Tries the exact name first, then a case-insensitive scan, so Clientes.DB finds CLIENTES.mb.
    // With no match it returns the exact name, so a later read reports the file as absent.
    const QStringList nomes = info.dir().entryList({procurado}, QDir::Files | QDir::CaseSensitive);
    if (!nomes.isEmpty())
        return info.dir().filePath(nomes.first());
    for (const QString &n : info.dir().entryList(QDir::Files))
        if (n.compare(procurado, Qt::CaseInsensitive) == 0)
            return info.dir().filePath(n);
    return info.dir().filePath(procurado);
}

}  // namespace

// The .MB path is resolved now, but the file is read only when a blob needs it.
TabelaParadox::TabelaParadox(const QString &caminhoDb)
    : m_nome(QFileInfo(caminhoDb).completeBaseName()), m_caminhoMb(caminhoMbDe(caminhoDb))
{
    bool existe = false;
    m_db = leArquivo(caminhoDb, m_nome, &existe);
    if (!existe)
        throw Erro(QStringLiteral("A tabela %1 não foi encontrada.").arg(m_nome),
                   QStringLiteral("%1: no such file").arg(caminhoDb));
    analisa();
}

// Builds from memory: the .MB counts as already loaded, and temMb says whether one exists.
TabelaParadox::TabelaParadox(const QByteArray &db, const QByteArray &mb, bool temMb, const QString &nome)
    : m_nome(nome), m_db(db), m_mb(mb), m_mbCarregado(true), m_temMb(temMb)
{
    analisa();
}

// Every structural check goes through here, so the user always sees the same message while the
// detail names the failed check.
void TabelaParadox::falha(const QString &detalhe) const
{
    throw Erro(QStringLiteral("A tabela %1 está danificada ou não é uma tabela Paradox.").arg(m_nome),
               QStringLiteral("%1.DB: %2").arg(m_nome, detalhe));
}

// Checks the whole header and walks the block chain once, storing the offset of each record so
// later reads index straight into m_db. Any inconsistency throws through falha.
void TabelaParadox::analisa()
{
    const char *d = m_db.constData();
    const qsizetype tamanho = m_db.size();
    // All the fixed fields read below lie before 0x78, so shorter files are refused before any of
    // them is read.
    if (tamanho < 0x78)
        falha(QStringLiteral("file of %1 bytes is shorter than a header").arg(tamanho));

    m_tamanhoRegistro = le16(d + 0x00);
    const qsizetype tamanhoCabecalho = le16(d + 0x02);
    const int tipoArquivo = static_cast<unsigned char>(d[0x04]);
    const int codigoBloco = static_cast<unsigned char>(d[0x05]);
    const quint32 numRegistros = le32(d + 0x06);
    const int primeiroBloco = le16(d + 0x0E);
    // Read as signed, so a value above 0x7FFF turns negative and fails the range check below.
    const int numCampos = static_cast<qint16>(le16(d + 0x21));
    const quint32 cripto1 = le32(d + 0x25);
    const int versao = static_cast<unsigned char>(d[0x39]);

    if (tipoArquivo != 0 && tipoArquivo != 2)
        falha(QStringLiteral("file type %1 is not a data table").arg(tipoArquivo));
    if (versao < 3 || versao > 15)
        falha(QStringLiteral("unknown file version %1").arg(versao));
    if (codigoBloco < 1 || codigoBloco > 32)
        falha(QStringLiteral("block size code %1").arg(codigoBloco));
    const qsizetype tamanhoBloco = qsizetype(codigoBloco) * 1024;
    // A record must fit a block after the block's 6-byte header, the same limit the writer uses
    // when it picks the block size.
    if (m_tamanhoRegistro < 1 || m_tamanhoRegistro > tamanhoBloco - 6)
        falha(QStringLiteral("record size %1 for blocks of %2").arg(m_tamanhoRegistro).arg(tamanhoBloco));
    if (tamanhoCabecalho < 0x78 || tamanhoCabecalho > tamanho)
        falha(QStringLiteral("header size %1 in a file of %2 bytes").arg(tamanhoCabecalho).arg(tamanho));
    if (numCampos < 1 || numCampos > 255)
        falha(QStringLiteral("%1 fields").arg(numCampos));

    const bool extra = versao >= 5;  // 4.x and later data files carry 0x58..0x77
    // Only 0 and 0xFF00FF00 are accepted. With 0xFF00FF00, a nonzero value at 0x5C in version 5
    // and later headers also marks the table as encrypted.
    if (cripto1 != 0 && cripto1 != 0xFF00FF00u)
        throw Erro(QStringLiteral("A tabela %1 está protegida por senha e não pode ser lida.").arg(m_nome),
                   QStringLiteral("%1.DB: encrypted table").arg(m_nome));
    if (cripto1 == 0xFF00FF00u && extra && le32(d + 0x5C) != 0)
        throw Erro(QStringLiteral("A tabela %1 está protegida por senha e não pode ser lida.").arg(m_nome),
                   QStringLiteral("%1.DB: encrypted table").arg(m_nome));

    // Variable part of the header.
    const qsizetype inicio = extra ? 0x78 : 0x58;
    // The table-name area is 261 bytes from version 0x0C on and 79 bytes before.
    const qsizetype tamanhoNomeTabela = versao >= 0x0C ? 261 : 79;
    const qsizetype fimTipos = inicio + 2 * qsizetype(numCampos);
    // Skips the type bytes, 4 bytes, one 4-byte entry per field and the name area; for version
    // 0x0C with 2 fields, names start at 120 + 4 + 4 + 8 + 261 = 397.
    qsizetype pos = fimTipos + 4 + 4 * qsizetype(numCampos) + tamanhoNomeTabela;
    if (pos > tamanhoCabecalho)
        falha(QStringLiteral("field descriptors run past the header"));

    m_campos.clear();
    m_deslocamentos.clear();
    m_blobs.clear();
    int soma = 0;
    for (int i = 0; i < numCampos; ++i) {
        Campo c;
        const int codigo = static_cast<unsigned char>(d[inicio + 2 * i]);
        c.tipo = static_cast<Tipo>(codigo);
        c.tamanho = static_cast<unsigned char>(d[inicio + 2 * i + 1]);
        // Unknown type codes also give 0 here, so a stray type byte is reported before the cast
        // value is ever used.
        const int bytes = bytesNoRegistro(c.tipo, c.tamanho);
        if (bytes == 0)
            falha(QStringLiteral("field %1: unknown type 0x%2 or bad size %3")
                      .arg(i + 1).arg(codigo, 2, 16, QLatin1Char('0')).arg(c.tamanho));
        m_deslocamentos.push_back(soma);
        m_blobs.push_back(ehBlob(c.tipo));
        soma += bytes;
        m_campos.push_back(c);
    }
    // The sum check keeps every field inside the record, so decoding never reads past it.
    if (soma != m_tamanhoRegistro)
        falha(QStringLiteral("fields take %1 bytes but records have %2").arg(soma).arg(m_tamanhoRegistro));

    for (int i = 0; i < numCampos; ++i) {
        const char *inicioNome = d + pos;
        // The search is bounded by the header end, so a name with no NUL fails instead of running
        // into the data blocks.
        const void *nul = std::memchr(inicioNome, 0, size_t(tamanhoCabecalho - pos));
        if (!nul)
            falha(QStringLiteral("field name %1 runs past the header").arg(i + 1));
        const qsizetype n = static_cast<const char *>(nul) - inicioNome;
        if (n == 0)
            falha(QStringLiteral("field %1 has no name").arg(i + 1));
        m_campos[size_t(i)].nome = fromCp1252(inicioNome, n);
        pos += n + 1;
    }

    // Data blocks along the chain.
    m_registros.clear();
    // Only whole blocks are counted; a partial block at the end can never be followed.
    const qsizetype blocosPresentes = (tamanho - tamanhoCabecalho) / tamanhoBloco;
    if (primeiroBloco == 0) {
        if (numRegistros != 0)
            falha(QStringLiteral("no first block but %1 records").arg(numRegistros));
        return;
    }
    // Indexed by 1-based block number with slot 0 unused; a loop in the chain fails here instead
    // of running forever.
    std::vector<bool> visitados(size_t(blocosPresentes) + 1, false);
    int bloco = primeiroBloco;
    const qsizetype porBloco = (tamanhoBloco - 6) / m_tamanhoRegistro;
    while (bloco != 0) {
        if (bloco > blocosPresentes)
            falha(QStringLiteral("block %1 beyond the %2 blocks in the file").arg(bloco).arg(blocosPresentes));
        if (visitados[size_t(bloco)])
            falha(QStringLiteral("block chain loops back to block %1").arg(bloco));
        visitados[size_t(bloco)] = true;
        const qsizetype base = tamanhoCabecalho + qsizetype(bloco - 1) * tamanhoBloco;
        const int proximo = le16(d + base);
        const int ultimo = static_cast<qint16>(le16(d + base + 4));
        // A last-record offset of minus the record size marks an empty block, which adds no
        // records but still continues the chain.
        if (ultimo != -m_tamanhoRegistro) {
            // The offset must be a whole number of records inside the block: for 100-byte records
            // and 20 per block, 1900 means 20 records and 2000 fails.
            if (ultimo < 0 || ultimo % m_tamanhoRegistro != 0 || ultimo / m_tamanhoRegistro >= porBloco)
                falha(QStringLiteral("block %1: last record offset %2").arg(bloco).arg(ultimo));
            const int quantos = ultimo / m_tamanhoRegistro + 1;
            // Checked block by block, so a damaged chain cannot grow m_registros past the header's
            // count.
            if (m_registros.size() + size_t(quantos) > numRegistros)
                falha(QStringLiteral("more records in the blocks than the %1 in the header").arg(numRegistros));
            for (int r = 0; r < quantos; ++r)
                m_registros.push_back(base + 6 + qsizetype(r) * m_tamanhoRegistro);
        }
        bloco = proximo;
    }
    // Fewer records than the header states also fails.
    if (m_registros.size() != numRegistros)
        falha(QStringLiteral("header says %1 records, blocks hold %2").arg(numRegistros).arg(m_registros.size()));
}

// Linear search ignoring case; the first match wins, and -1 means the field is absent.
int TabelaParadox::indice(const QString &nomeCampo) const
{
    for (size_t i = 0; i < m_campos.size(); ++i)
        if (m_campos[i].nome.compare(nomeCampo, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Loads lazily, so it runs at most once even when the file is missing; m_temMb records whether the
// file was there.
void TabelaParadox::carregaMb() const
{
    if (m_mbCarregado)
        return;
    m_mbCarregado = true;
    bool existe = false;
    m_mb = leArquivo(m_caminhoMb, m_nome, &existe);
    m_temMb = existe;
}

// The last 10 bytes of the field hold the .MB position and the length. A length that fits the
// leader means the data lies in the record itself, as the writer stores short blobs.
Celula TabelaParadox::leBlob(const Campo &c, const char *p) const
{
    const int lider = c.tamanho - 10;
    const quint32 posicao = le32(p + lider);
    const quint32 comprimento = le32(p + lider + 4);
    Celula dados;
    dados.natureza = c.tipo == Tipo::Memo ? Celula::Natureza::Texto : Celula::Natureza::Bytes;
    // Length 0 is null, matching how the writer stores empty data.
    if (comprimento == 0)
        return {};
    if (comprimento <= quint32(lider)) {
        dados.dados = p;
        dados.tamanho = comprimento;
    } else {
        carregaMb();
        const auto falhaMb = [&](const QString &detalhe) -> void {
            throw Erro(QStringLiteral("O arquivo de dados longos da tabela %1 (%1.MB) está danificado.").arg(m_nome),
                       QStringLiteral("%1.MB: field %2: %3").arg(m_nome, c.nome, detalhe));
        };
        if (!m_temMb)
            throw Erro(QStringLiteral("Falta o arquivo de dados longos da tabela %1 (%1.MB).").arg(m_nome),
                       QStringLiteral("%1.MB: missing, needed by field %2").arg(m_nome, c.nome));
        const qint64 tam = m_mb.size();
        const char *mb = m_mb.constData();
        // The high 24 bits give the block offset and the low byte the entry index; 0xFF marks a
        // single-blob block.
        const qint64 off = posicao & 0xFFFFFF00u;
        const int idx = int(posicao & 0xFF);
        // The offset must be a whole block past the .MB header block, with at least 3 bytes to
        // read.
        if (off < 4096 || off % 4096 != 0 || off + 3 > tam)
            falhaMb(QStringLiteral("blob offset %1 outside the file").arg(off));
        const int tipoBloco = static_cast<unsigned char>(mb[off]);
        if (tipoBloco == 2) {
            if (idx != 0xFF || off + 9 > tam)
                falhaMb(QStringLiteral("bad single-blob entry"));
            // The length in the block header must equal the field's length and fit both the block
            // count and the file.
            const qint64 pedacos = le16(mb + off + 1);
            const quint32 compBloco = le32(mb + off + 3);
            if (compBloco != comprimento || 9 + qint64(comprimento) > pedacos * 4096
                || off + 9 + qint64(comprimento) > tam)
                falhaMb(QStringLiteral("single blob of %1 bytes does not fit its block").arg(comprimento));
            qint64 inicio = off + 9;
            qint64 n = comprimento;
            // Graphic data has 8 leading bytes, which the cell leaves out.
            if (c.tipo == Tipo::Grafico) {
                if (n < 8)
                    falhaMb(QStringLiteral("graphic blob shorter than its header"));
                inicio += 8;
                n -= 8;
            }
            dados.dados = mb + inicio;
            dados.tamanho = n;
        } else if (tipoBloco == 3) {
            // Requires the whole 4096-byte block, so the entry and the chunks it names are in
            // range.
            if (idx > 63 || off + 4096 > tam)
                falhaMb(QStringLiteral("bad sub-allocated entry %1").arg(idx));
            const char *e = mb + off + 12 + 5 * idx;
            const int desloc = static_cast<unsigned char>(e[0]);
            const int pedacos = static_cast<unsigned char>(e[1]);
            const int ultimos = static_cast<unsigned char>(e[4]);
            // The entry must describe exactly this blob: 7 chunks with 4 bytes in the last give 6
            // * 16 + 4 = 100. The data must also start at or after chunk 0x15 and end inside the
            // block.
            if (desloc == 0 || pedacos == 0 || ultimos < 1 || ultimos > 16
                || quint32((pedacos - 1) * 16 + ultimos) != comprimento || desloc < 0x15
                || desloc * 16 + qint64(comprimento) > 4096)
                falhaMb(QStringLiteral("sub-allocated entry %1 does not match a blob of %2 bytes").arg(idx).arg(comprimento));
            dados.dados = mb + off + desloc * 16;
            dados.tamanho = comprimento;
        } else {
            falhaMb(QStringLiteral("blob points at a block of type %1").arg(tipoBloco));
        }
    }
    return dados;
}

// Blob fields go through leBlob and all others through decodificaCelula on the field's bytes; the
// cell points into m_db or m_mb.
Celula TabelaParadox::celulaDe(const char *registro, size_t campo) const
{
    const Campo &c = m_campos[campo];
    const char *p = registro + m_deslocamentos[campo];
    return m_blobs[campo] ? leBlob(c, p) : decodificaCelula(c, p);
}

// Reuses the caller's vector to avoid an allocation per record; an index out of range gives an
// empty vector.
void TabelaParadox::celulas(qint64 i, std::vector<Celula> &celulas) const
{
    if (i < 0 || i >= numeroRegistros()) {
        celulas.clear();
        return;
    }
    celulas.resize(m_campos.size());
    const char *r = m_db.constData() + m_registros[size_t(i)];
    for (size_t k = 0; k < m_campos.size(); ++k)
        celulas[k] = celulaDe(r, k);
}

// An index out of range gives an empty vector rather than throwing; a damaged or missing .MB still
// throws Erro.
std::vector<QVariant> TabelaParadox::registro(qint64 i) const
{
    std::vector<QVariant> valores;
    if (i < 0 || i >= numeroRegistros())
        return valores;
    const char *r = m_db.constData() + m_registros[size_t(i)];
    valores.reserve(m_campos.size());
    for (size_t k = 0; k < m_campos.size(); ++k)
        valores.push_back(paraVariant(celulaDe(r, k)));
    return valores;
}

// A blob error in any record throws out of the whole call.
std::vector<std::vector<QVariant>> TabelaParadox::registros() const
{
    std::vector<std::vector<QVariant>> todos;
    todos.reserve(m_registros.size());
    for (qint64 i = 0; i < numeroRegistros(); ++i)
        todos.push_back(registro(i));
    return todos;
}

}  // namespace kovan::pdx
