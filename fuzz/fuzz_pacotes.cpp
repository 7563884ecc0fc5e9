// libFuzzer target over everything that reads a PC package from outside: the
// zip container (safe unpacking, split-volume joining), the Paradox reader and
// the signature file. The first input byte picks the path:
//   0: the rest is a package archive: unpacked in memory, then every table, the
//      PC row and Kovan.sgn read;
//   1: the rest is u32 LE length + .DB bytes + .MB bytes: the table read;
//   2: the rest is split into volumes at each 0x1E byte and joined;
//   3: the rest is a signature file: keys read, receipt number derived.
#include "packages/ArquivoAssinatura.h"
#include "packages/ArquivoZip.h"
#include "packages/NomesPacote.h"
#include "packages/VolumesZip.h"
#include "packages/copia/PacoteLido.h"
#include "packages/paradox/TabelaParadox.h"

#include <QCoreApplication>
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

// As a read does it: unpacked in memory, every table and the signature file
// through the package's own view of them.
void lePacote(const QByteArray &zip)
{
    pacote::LimitesZip limites;
    limites.totalMaximo = 16 << 20;
    limites.membroMaximo = 8 << 20;
    limites.membrosMaximo = 100;
    pacote::MembrosPacote membros;
    try {
        membros = pacote::descompactaBytesNaMemoria(zip, QStringLiteral("fuzz.dpc"), pacote::kSenhaPacotesPadrao, limites);
    } catch (const pacote::ErroZip &) {
        return;
    }
    QStringList nomes;
    for (const pacote::MembroPacote &m : membros)
        nomes << m.nome;
    pacote::PacoteLido lido(std::move(membros));
    for (const QString &m : nomes) {
        if (m.endsWith(QLatin1String(".DB"), Qt::CaseInsensitive)) {
            try {
                leTabela(lido.tabela(m.chopped(3)));
            } catch (const pdx::Erro &) {
            }
        } else if (m.compare(QLatin1String("Kovan.sgn"), Qt::CaseInsensitive) == 0) {
            pacote::ArquivoAssinatura a;
            a.carregaBytes(*lido.membro(m));
            pacote::numeroRecibo(a.valor(pacote::chave::Assinatura), a.valor(pacote::chave::Versao), QStringLiteral("pc123456.dpc"));
        }
    }
    try {
        lido.prestacao();
        lido.instituicao();
    } catch (const pdx::Erro &) {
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
