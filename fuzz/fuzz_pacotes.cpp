// libFuzzer target over everything that reads a PC package from outside: the
// zip container (safe unpacking, split-volume joining), the Paradox reader and
// the signature file. The first input byte picks the path:
//   0: the rest is a package archive: unpacked, then every table and Kovan.sgn read;
//   1: the rest is u32 LE length + .DB bytes + .MB bytes: the table read;
//   2: the rest is split into volumes at each 0x1E byte and joined;
//   3: the rest is a signature file: keys read, receipt number derived.
#include "packages/ArquivoAssinatura.h"
#include "packages/ArquivoZip.h"
#include "packages/NomesPacote.h"
#include "packages/PastaTrabalho.h"
#include "packages/VolumesZip.h"
#include "packages/paradox/TabelaParadox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstring>

using namespace kovan;

namespace {

void leTabela(const pdx::TabelaParadox &t)
{
    for (qint64 i = 0; i < t.numeroRegistros(); ++i)
        t.registro(i);
    // The cells too, every byte of their views touched (out of bounds shows under ASan).
    std::vector<pdx::Celula> celulas;
    volatile unsigned soma = 0;
    for (qint64 i = 0; i < t.numeroRegistros(); ++i) {
        t.celulas(i, celulas);
        for (const pdx::Celula &c : celulas)
            for (const char b : c.bytes())
                soma = soma + static_cast<unsigned char>(b);
    }
}

void lePacote(const QByteArray &zip)
{
    static QTemporaryDir dir;
    const QString pasta = dir.filePath(QStringLiteral("Temp"));
    pacote::esvaziaPasta(pasta);
    pacote::LimitesZip limites;
    limites.totalMaximo = 16 << 20;
    limites.membroMaximo = 8 << 20;
    limites.membrosMaximo = 100;
    QStringList membros;
    try {
        membros = pacote::descompactaBytes(zip, QStringLiteral("fuzz.dpc"), pasta, pacote::kSenhaPacotesPadrao, limites);
    } catch (const pacote::ErroZip &) {
        return;
    }
    for (const QString &m : membros) {
        if (m.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive)) {
            try {
                leTabela(pdx::TabelaParadox(QDir(pasta).filePath(m)));
            } catch (const pdx::Erro &) {
            }
        } else if (m.compare(QLatin1String("Kovan.sgn"), Qt::CaseInsensitive) == 0) {
            pacote::ArquivoAssinatura a;
            a.carrega(QDir(pasta).filePath(m));
            pacote::numeroRecibo(a.valor(pacote::chave::Assinatura), a.valor(pacote::chave::Versao), QStringLiteral("pc123456.dpc"));
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArray resto(reinterpret_cast<const char *>(data) + 1, qsizetype(size - 1));
    switch (data[0] % 4) {
    case 0:
        lePacote(resto);
        break;
    case 1: {
        if (resto.size() < 4)
            break;
        quint32 n;
        std::memcpy(&n, resto.constData(), 4);
        const QByteArray db = resto.mid(4, qsizetype(std::min<quint64>(n, quint64(resto.size() - 4))));
        const QByteArray mb = resto.mid(4 + db.size());
        try {
            leTabela(pdx::TabelaParadox(db, mb, !mb.isEmpty(), QStringLiteral("FUZZ")));
        } catch (const pdx::Erro &) {
        }
        break;
    }
    case 2: {
        std::vector<QByteArray> volumes;
        for (const QByteArray &v : resto.split('\x1e'))
            volumes.push_back(v);
        try {
            pacote::juntaVolumes(volumes);
        } catch (const pacote::ErroZip &) {
        }
        break;
    }
    case 3: {
        const auto a = pacote::ArquivoAssinatura::deBytes(resto);
        pacote::numeroRecibo(a.valor(pacote::chave::Assinatura), a.valor(pacote::chave::Versao), a.valor(pacote::chave::Arquivo));
        break;
    }
    }
    return 0;
}
