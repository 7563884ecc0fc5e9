// Writer of unkeyed Paradox 7 tables (see GravadorParadox.h).
#include "packages/paradox/GravadorParadox.h"

#include "packages/paradox/ValoresParadox.h"

#include "app/Cp1252.h"

#include <QFileInfo>
#include <QDir>
#include <QSaveFile>
#include <QSet>
#include <cstring>

namespace kovan::pdx {

using namespace detalhe;

namespace {

// Size of every .MB block, including the header block the constructor writes; blob offsets are
// always multiples of it.
constexpr int kTamanhoMb = 4096;
// Blobs up to this size are packed into 16-byte chunks of a shared block; a blob of 2049 bytes
// gets a type-2 block of its own instead.
constexpr int kLimiteSubAlocado = 2048;  // longer blobs get a block of their own
// Chunks below 0x15 (336 bytes) hold the block header and the 64 five-byte entries that start at
// offset 12 (12 + 64 * 5 = 332), so data starts at chunk 0x15.
constexpr int kPrimeiroPedaco = 0x15;    // first data chunk of a sub-allocated block

[[noreturn]] void definicaoInvalida(const QString &detalhe)
{
    throw Erro(QStringLiteral("Definição de tabela inválida."), detalhe);
}

// QSaveFile writes to a temporary file and replaces the target only on commit, so a failed write
// leaves any earlier file in place.
void gravaArquivo(const QString &caminho, const QByteArray &dados)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(dados) != dados.size() || !f.commit())
        throw Erro(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(QFileInfo(caminho).fileName()),
                   QStringLiteral("%1: %2").arg(caminho, f.errorString()));
}

}  // namespace

GravadorParadox::GravadorParadox(const QString &caminhoDb, std::vector<Campo> campos)
    : m_caminhoDb(caminhoDb), m_campos(std::move(campos))
{
    // Same 1..255 range that the reader accepts for the field count.
    if (m_campos.empty() || m_campos.size() > 255)
        definicaoInvalida(QStringLiteral("%1 fields").arg(m_campos.size()));
    QSet<QString> nomes;
    for (size_t i = 0; i < m_campos.size(); ++i) {
        const Campo &c = m_campos[i];
        const QByteArray nome = toCp1252(c.nome);
        // Names are checked as Windows-1252 bytes: at most 25 bytes and no NUL, because the header
        // stores names one after another, each ended by a NUL.
        if (nome.isEmpty() || nome.size() > 25 || nome.contains('\0'))
            definicaoInvalida(QStringLiteral("field name '%1'").arg(c.nome));
        // Names are compared in upper case, so 'Nome' and 'NOME' count as duplicates.
        if (nomes.contains(c.nome.toUpper()))
            definicaoInvalida(QStringLiteral("duplicate field name '%1'").arg(c.nome));
        nomes.insert(c.nome.toUpper());
        const int bytes = bytesNoRegistro(c.tipo, c.tamanho);
        if (bytes == 0)
            definicaoInvalida(QStringLiteral("field '%1': bad type or size").arg(c.nome));
        // At most one autoincrement field is allowed; its index drives the numbering in adiciona.
        if (c.tipo == Tipo::AutoInc) {
            if (m_campoAutoInc >= 0)
                definicaoInvalida(QStringLiteral("two autoincrement fields"));
            m_campoAutoInc = int(i);
        }
        if (ehBlob(c.tipo))
            m_temBlob = true;
        // Offsets accumulate field footprints in field order, so each field starts where the
        // previous one ends.
        m_deslocamentos.push_back(m_tamanhoRegistro);
        m_tamanhoRegistro += bytes;
    }
    m_codigoBloco = 0;
    // Picks the smallest block of 2, 4, 16 or 32 KiB whose space after the 6-byte block header
    // fits one record. A 3000-byte record gets code 4, since 2042 < 3000 <= 4090.
    for (int codigo : {2, 4, 16, 32}) {
        if (m_tamanhoRegistro <= codigo * 1024 - 6) {
            m_codigoBloco = codigo;
            break;
        }
    }
    if (m_codigoBloco == 0)
        definicaoInvalida(QStringLiteral("record of %1 bytes is too long").arg(m_tamanhoRegistro));
    // The .MB starts as one zeroed 4096-byte header block. Blobs are appended after it, so no blob
    // offset is below 4096, which the reader requires.
    if (m_temBlob) {
        m_mb = QByteArray(kTamanhoMb, '\0');
        char *h = m_mb.data();
        h[0] = 0;
        poe16(h + 1, 1);
        const unsigned char fixo[] = {0x82, 0x73, 0x02, 0x00, 0x29, 0x00};
        std::memcpy(h + 5, fixo, sizeof fixo);
        poe16(h + 0x0B, 0x1000);
        poe16(h + 0x0D, 0x1000);
        h[0x10] = 0x10;
        poe16(h + 0x11, 0x40);
        poe16(h + 0x13, 0x0800);
    }
}

// Each call increments the modification counter and writes it into the block, the .MB header and
// the returned tail, so all three agree. Blobs over kLimiteSubAlocado get consecutive type-2
// blocks of their own; shorter ones take chunks from the current type-3 block.
QByteArray GravadorParadox::gravaBlob(const QByteArray &dados)
{
    // Returns the 10-byte tail for a blob stored in the .MB.
    const qint64 comp = dados.size();
    ++m_modificacao;
    quint32 posicao = 0;
    if (comp > kLimiteSubAlocado) {
        // The 9-byte block header plus the data, rounded up to whole blocks; 5000 bytes give (9 +
        // 5000 + 4095) / 4096 = 2 blocks.
        const qint64 pedacos = (9 + comp + kTamanhoMb - 1) / kTamanhoMb;
        const qint64 off = m_mb.size();
        if (pedacos > 0xFFFF || off + pedacos * kTamanhoMb > qint64(0xFFFFF000u))
            throw Erro(QStringLiteral("Dado longo grande demais para a tabela."),
                       QStringLiteral("blob of %1 bytes does not fit the blob file").arg(comp));
        m_mb.append(QByteArray(pedacos * kTamanhoMb, '\0'));
        char *b = m_mb.data() + off;
        b[0] = 2;
        poe16(b + 1, quint16(pedacos));
        poe32(b + 3, quint32(comp));
        poe16(b + 7, m_modificacao);
        std::memcpy(b + 9, dados.constData(), size_t(comp));
        // The offset is block-aligned, so its low byte is free; 0xFF there marks a single-blob
        // block.
        posicao = quint32(off) | 0xFF;
    } else {
        // Rounds up to 16-byte chunks: 100 bytes take 7 chunks.
        const int pedacos = int((comp + 15) / 16);
        // A new type-3 block is started for the first small blob, when all 64 entries are used
        // (m_entradaSub below 0), or when the remaining chunks of the 256 in a block cannot hold
        // this blob.
        if (m_blocoSub < 0 || m_entradaSub < 0 || m_pedacoSub + pedacos > kTamanhoMb / 16) {
            m_blocoSub = m_mb.size();
            if (m_blocoSub + kTamanhoMb > qint64(0xFFFFF000u))
                throw Erro(QStringLiteral("Dado longo grande demais para a tabela."),
                           QStringLiteral("blob file exceeds 4 GiB"));
            m_mb.append(QByteArray(kTamanhoMb, '\0'));
            char *b = m_mb.data() + m_blocoSub;
            b[0] = 3;
            poe16(b + 1, 1);
            // Entries are handed out from 63 downward while chunks grow upward from 0x15.
            m_entradaSub = 63;
            m_pedacoSub = kPrimeiroPedaco;
        }
        char *b = m_mb.data() + m_blocoSub;
        char *e = b + 12 + 5 * m_entradaSub;
        e[0] = char(m_pedacoSub);
        e[1] = char(pedacos);
        poe16(e + 2, m_modificacao);
        // Bytes used in the last chunk, from 1 to 16; for 100 bytes this is 100 - 6 * 16 = 4.
        e[4] = char(comp - (pedacos - 1) * 16);
        std::memcpy(b + m_pedacoSub * 16, dados.constData(), size_t(comp));
        // The block offset ORed with the entry index; the reader splits them again with the mask
        // 0xFF.
        posicao = quint32(m_blocoSub) | quint32(m_entradaSub);
        --m_entradaSub;
        m_pedacoSub += pedacos;
    }
    // The .MB header always carries the latest counter value.
    poe16(m_mb.data() + 3, m_modificacao);
    QByteArray cauda(10, '\0');
    poe32(cauda.data(), posicao);
    poe32(cauda.data() + 4, quint32(comp));
    poe16(cauda.data() + 8, m_modificacao);
    return cauda;
}

void GravadorParadox::adiciona(const std::vector<QVariant> &valores)
{
    if (valores.size() > m_campos.size())
        throw Erro(QStringLiteral("Registro com mais valores que campos."),
                   QStringLiteral("record of %1 values for %2 fields").arg(valores.size()).arg(m_campos.size()));
    QByteArray reg(m_tamanhoRegistro, '\0');
    for (size_t i = 0; i < m_campos.size(); ++i) {
        const Campo &c = m_campos[i];
        // Missing trailing values become invalid QVariants, which are treated as null.
        QVariant v = i < valores.size() ? valores[i] : QVariant();
        char *p = reg.data() + m_deslocamentos[i];
        if (int(i) == m_campoAutoInc) {
            // A null autoincrement gets one more than the highest number seen so far. An explicit
            // larger value raises the counter, so with the counter at 5, an explicit 10 makes the
            // next null become 11.
            if (!v.isValid() || v.isNull())
                v = QVariant::fromValue<qint64>(qint64(m_autoInc) + 1);
            codifica(c, v, p);
            const qint64 n = v.toLongLong();
            if (n > m_autoInc)
                m_autoInc = qint32(n);
            continue;
        }
        if (!ehBlob(c.tipo)) {
            codifica(c, v, p);
            continue;
        }
        // Null, empty text and empty blobs all leave the field zeroed; its stored length of 0 is
        // read back as null.
        if (!v.isValid() || v.isNull())
            continue;
        // QByteArray values are stored as they are; any other value is converted to text and
        // encoded as Windows-1252.
        const QByteArray dados = v.typeId() == QMetaType::QByteArray ? v.toByteArray() : toCp1252(v.toString());
        if (dados.isEmpty())
            continue;
        // Size byte minus the 10-byte tail; a Memo with size byte 20 has 10 leader bytes.
        const int lider = c.tamanho - 10;
        if (dados.size() > 0x7FFFFFFF)
            throw Erro(QStringLiteral("Dado longo grande demais para a tabela."), QStringLiteral("blob too long"));
        // Data that fits the leader stays entirely in the record, with only its length in the tail
        // and position 0, and the .MB is untouched. Longer data puts its first lider bytes in the
        // leader and all of its bytes in the .MB.
        if (dados.size() <= lider) {
            std::memcpy(p, dados.constData(), size_t(dados.size()));
            poe32(p + lider + 4, quint32(dados.size()));
        } else {
            std::memcpy(p, dados.constData(), size_t(lider));
            const QByteArray cauda = gravaBlob(dados);
            std::memcpy(p + lider, cauda.constData(), 10);
        }
    }
    m_dados.append(reg);
    ++m_numRegistros;
}

// Builds the header and the chained data blocks in one zero-filled buffer, so every byte not set
// below stays 0.
QByteArray GravadorParadox::bytesDb() const
{
    const int n = int(m_campos.size());
    QByteArray nomes;
    for (const Campo &c : m_campos)
        nomes.append(toCp1252(c.nome)).append('\0');
    const QByteArray idOrdem("ANSIINTL");
    // After the fixed 0x78 bytes come 2 bytes per field for type and size, 4 bytes, 4 bytes per
    // field, and a 261-byte table-name area. The names follow, then the 2-byte field numbers, then
    // the sort-order name with its NUL. With 3 fields the names start at 120 + 6 + 4 + 12 + 261 =
    // 403.
    const int posNomes = 0x78 + 2 * n + 4 + 4 * n + 261;
    const int posNumeros = posNomes + int(nomes.size());
    const int usado = posNumeros + 2 * n + int(idOrdem.size()) + 1;
    // Rounds the header up to a multiple of 0x800; a used size of 500 gives 2048.
    const int tamanhoCabecalho = (usado + 0x7FF) / 0x800 * 0x800;
    if (tamanhoCabecalho > 0xFFFF)
        definicaoInvalida(QStringLiteral("header too long"));

    const int tamanhoBloco = m_codigoBloco * 1024;
    // For 100-byte records in 2 KiB blocks, (2048 - 6) / 100 = 20 records fit per block, so 45
    // records need 3 blocks.
    const int porBloco = (tamanhoBloco - 6) / m_tamanhoRegistro;
    const qint64 numBlocos = (m_numRegistros + porBloco - 1) / porBloco;
    if (numBlocos > 0xFFFF)
        throw Erro(QStringLiteral("Tabela grande demais para o formato Paradox."),
                   QStringLiteral("%1 blocks needed").arg(numBlocos));

    QByteArray out(tamanhoCabecalho + numBlocos * tamanhoBloco, '\0');
    char *h = out.data();
    poe16(h + 0x00, quint16(m_tamanhoRegistro));
    poe16(h + 0x02, quint16(tamanhoCabecalho));
    h[0x04] = 2;
    h[0x05] = char(m_codigoBloco);
    poe32(h + 0x06, quint32(m_numRegistros));
    poe16(h + 0x0A, quint16(numBlocos));
    poe16(h + 0x0C, quint16(numBlocos));
    // Block numbers are 1-based; 0 means no blocks, which the reader requires when there are no
    // records.
    poe16(h + 0x0E, numBlocos > 0 ? 1 : 0);
    poe16(h + 0x10, quint16(numBlocos));
    poe16(h + 0x21, quint16(n));
    poe32(h + 0x25, 0xFF00FF00u);
    h[0x29] = char(0x62);
    h[0x2D] = 2;
    h[0x2E] = 1;
    h[0x39] = 0x0C;
    poe16(h + 0x3A, quint16(numBlocos));
    h[0x3E] = 0x1F;
    h[0x3F] = 0x0F;
    poe32(h + 0x49, quint32(m_autoInc));
    poe16(h + 0x51, quint16(usado));
    h[0x56] = 0x20;
    poe16(h + 0x58, 0x010C);
    poe16(h + 0x5A, 0x010C);
    poe16(h + 0x64, quint16(n + 1));
    poe16(h + 0x66, quint16(posNumeros - 0x58));
    poe16(h + 0x6A, 1252);
    h[0x6C] = 1;
    h[0x6D] = 1;
    poe16(h + 0x6E, quint16(usado - 0x61));
    // Each field's type code and size byte, in field order.
    for (int i = 0; i < n; ++i) {
        h[0x78 + 2 * i] = char(m_campos[size_t(i)].tipo);
        h[0x78 + 2 * i + 1] = char(m_campos[size_t(i)].tamanho);
    }
    // The name is cut at 260 bytes, so the 261-byte area always keeps a trailing NUL.
    const QByteArray nomeTabela = toCp1252(QFileInfo(m_caminhoDb).fileName()).left(260);
    std::memcpy(h + 0x78 + 2 * n + 4 + 4 * n, nomeTabela.constData(), size_t(nomeTabela.size()));
    std::memcpy(h + posNomes, nomes.constData(), size_t(nomes.size()));
    for (int i = 0; i < n; ++i)
        poe16(h + posNumeros + 2 * i, quint16(i + 1));
    std::memcpy(h + posNumeros + 2 * n, idOrdem.constData(), size_t(idOrdem.size()));

    // Blocks are chained in file order: block b (0-based) points to number b + 2 (1-based), and
    // the last one points to 0.
    for (qint64 b = 0; b < numBlocos; ++b) {
        char *bloco = h + tamanhoCabecalho + b * tamanhoBloco;
        const qint64 primeiro = b * porBloco;
        const qint64 quantos = std::min<qint64>(porBloco, m_numRegistros - primeiro);
        poe16(bloco + 0, b + 1 < numBlocos ? quint16(b + 2) : 0);
        poe16(bloco + 2, quint16(b));
        // Offset of the last record in the block; a full block of 20 records of 100 bytes stores
        // 1900, which is the value the reader checks.
        poe16(bloco + 4, quint16(qint16((quantos - 1) * m_tamanhoRegistro)));
        std::memcpy(bloco + 6, m_dados.constData() + primeiro * m_tamanhoRegistro, size_t(quantos * m_tamanhoRegistro));
    }
    return out;
}

QByteArray GravadorParadox::bytesMb() const
{
    return m_mb;
}

// Writes the .DB first, then the .MB beside it with the same base name. Each write throws Erro on
// failure; a failed .MB write leaves the new .DB already written.
void GravadorParadox::fecha()
{
    gravaArquivo(m_caminhoDb, bytesDb());
    if (m_temBlob) {
        const QFileInfo info(m_caminhoDb);
        gravaArquivo(info.dir().filePath(info.completeBaseName() + QStringLiteral(".MB")), m_mb);
    }
}

}  // namespace kovan::pdx
