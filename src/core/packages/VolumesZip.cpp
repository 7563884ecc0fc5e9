// Joining the volumes of a split zip archive (see VolumesZip.h).
#include "packages/VolumesZip.h"

#include "packages/ArquivoZip.h"

#include <QFileInfo>
#include <QDir>

namespace kovan::pacote {

namespace {

// Reads n bytes little-endian starting at p, for example bytes 0x34 0x12 give 0x1234; the caller
// keeps p + n within b.
quint32 le(const QByteArray &b, qsizetype p, int n)
{
    quint32 v = 0;
    for (int i = n - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[p + i]);
    return v;
}

// Writes the low n bytes of v little-endian, the inverse of le.
void poe(QByteArray &b, qsizetype p, int n, quint32 v)
{
    for (int i = 0; i < n; ++i) {
        b[p + i] = char(v & 0xFF);
        v >>= 8;
    }
}

// Position of the end-of-central-directory record, -1 when absent.
qsizetype fimDoDiretorio(const QByteArray &b)
{
    // 22 bytes is the smallest end record; the backward search reaches at most 0xFFFF bytes
    // further, the longest comment it can carry.
    const qsizetype n = b.size();
    if (n < 22)
        return -1;
    const qsizetype limite = std::max<qsizetype>(0, n - 22 - 0xFFFF);
    // A signature only counts when the comment length stored at +20 fits inside the buffer, which
    // rejects the same four bytes appearing inside file data.
    for (qsizetype i = n - 22; i >= limite; --i) {
        if (b[i] == 'P' && b[i + 1] == 'K' && b[i + 2] == 5 && b[i + 3] == 6
            && i + 22 + qsizetype(le(b, i + 20, 2)) <= n)
            return i;
    }
    return -1;
}

[[noreturn]] void danificado(const QString &detalhe)
{
    throw ErroZip(QString(), QStringLiteral("o arquivo dividido em discos está danificado"), detalhe);
}

}  // namespace

int discoDoDiretorio(const QByteArray &ultimoVolume)
{
    const qsizetype e = fimDoDiretorio(ultimoVolume);
    if (e < 0)
        return -1;
    // Reads the end record's own disk number; in the last volume of a split set it equals the
    // number of volumes before it.
    return int(le(ultimoVolume, e + 4, 2));
}

QStringList nomesVolumes(const QString &ultimoVolume, int quantosAntes)
{
    const QFileInfo info(ultimoVolume);
    QStringList nomes;
    for (int k = 1; k <= quantosAntes; ++k)
        nomes << info.dir().filePath(info.completeBaseName() + QStringLiteral(".z%1").arg(k, 2, 10, QLatin1Char('0')));
    return nomes;
}

QByteArray juntaVolumes(const std::vector<QByteArray> &volumes)
{
    if (volumes.empty())
        danificado(QStringLiteral("no volumes"));
    const QByteArray &primeiro = volumes.front();
    qsizetype pulo = 0;
    // The first volume may begin with the split marker PK\x07\x08 or the "PK00" marker; it is
    // dropped so that the joined data starts at a local header.
    if (primeiro.size() >= 4 && primeiro.startsWith("PK")
        && ((primeiro[2] == 7 && primeiro[3] == 8) || (primeiro[2] == '0' && primeiro[3] == '0')))
        pulo = 4;  // split marker

    std::vector<qint64> inicios;
    QByteArray junto;
    // inicios[k] is where volume k starts in the joined data. Example: volumes of 100, 50 and 30
    // bytes with a marker give -4, 96 and 146, and a joined size of 176.
    qint64 pos = -pulo;
    for (const QByteArray &v : volumes) {
        inicios.push_back(pos);
        pos += v.size();
    }
    junto.reserve(qsizetype(pos));
    junto.append(primeiro.constData() + pulo, primeiro.size() - pulo);
    for (size_t i = 1; i < volumes.size(); ++i)
        junto.append(volumes[i]);

    const qsizetype eUltimo = fimDoDiretorio(volumes.back());
    if (eUltimo < 0)
        danificado(QStringLiteral("no end of central directory in the last volume"));
    const qsizetype e = qsizetype(inicios.back()) + eUltimo;
    // A zip64 locator (PK\x06\x07) sits 20 bytes before the end record; such archives are refused.
    if (e >= 4 && junto[e - 20] == 'P' && junto[e - 19] == 'K' && junto[e - 18] == 6 && junto[e - 17] == 7)
        danificado(QStringLiteral("zip64 split archives are not supported"));
    const quint32 esteDisco = le(junto, e + 4, 2);
    const quint32 discoDir = le(junto, e + 6, 2);
    const quint32 total = le(junto, e + 10, 2);
    const quint32 tamanhoDir = le(junto, e + 12, 4);
    const quint32 offsetDir = le(junto, e + 16, 4);
    // The end record must sit on the last disk, and the directory must start on that disk or an
    // earlier one.
    if (esteDisco != volumes.size() - 1 || discoDir > esteDisco)
        danificado(QStringLiteral("end record names disk %1 of %2 volumes").arg(esteDisco).arg(volumes.size()));
    if (total == 0xFFFF || tamanhoDir == 0xFFFFFFFFu || offsetDir == 0xFFFFFFFFu)
        danificado(QStringLiteral("zip64 values in the end record"));
    // The directory offset counts from the start of its own disk, so that disk's start in the
    // joined data is added.
    const qint64 inicioDir = inicios[discoDir] + offsetDir;
    if (inicioDir < 0 || inicioDir + qint64(tamanhoDir) > e)
        danificado(QStringLiteral("central directory outside the archive"));

    qsizetype p = qsizetype(inicioDir);
    const qsizetype fimDir = qsizetype(inicioDir + tamanhoDir);
    for (quint32 i = 0; i < total; ++i) {
        // Each entry has a fixed part of 46 bytes that begins with the signature 0x02014b50.
        if (p + 46 > fimDir || le(junto, p, 4) != 0x02014b50u)
            danificado(QStringLiteral("central directory entry %1 is broken").arg(i));
        const quint32 disco = le(junto, p + 34, 2);
        const quint32 offset = le(junto, p + 42, 4);
        if (disco >= volumes.size() || offset == 0xFFFFFFFFu)
            danificado(QStringLiteral("entry %1 on disk %2 at %3").arg(i).arg(disco).arg(offset));
        // The local-header offset is rebased the same way and the entry's disk is set to 0, making
        // the archive a single-disk one.
        const qint64 novo = inicios[disco] + offset;
        if (novo < 0 || novo >= inicioDir || novo > 0xFFFFFFFEll)
            danificado(QStringLiteral("entry %1 points outside the archive").arg(i));
        poe(junto, p + 34, 2, 0);
        poe(junto, p + 42, 4, quint32(novo));
        // Moves past the entry's name, extra field and comment, whose lengths are stored at +28,
        // +30 and +32.
        p += 46 + qsizetype(le(junto, p + 28, 2)) + le(junto, p + 30, 2) + le(junto, p + 32, 2);
    }
    if (p > fimDir)
        danificado(QStringLiteral("central directory overruns its size"));
    if (inicioDir > 0xFFFFFFFEll)
        danificado(QStringLiteral("joined archive too large"));
    // The end record is rewritten for one disk: both disk numbers become 0, the entries on this
    // disk become the total, and the directory offset becomes its joined position; its size at +12
    // is unchanged.
    poe(junto, e + 4, 2, 0);
    poe(junto, e + 6, 2, 0);
    poe(junto, e + 8, 2, total);
    poe(junto, e + 16, 4, quint32(inicioDir));
    return junto;
}

}  // namespace kovan::pacote
