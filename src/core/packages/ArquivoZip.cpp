// Safe unpacking and packing of package archives with libzip (see ArquivoZip.h).
#include "packages/ArquivoZip.h"

#include "packages/VolumesZip.h"

#include "app/Cp1252.h"
#include "app/Interacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

namespace kovan::pacote {

namespace {

// zip_discard frees the archive without writing anything. compactaPasta relies on this to drop a
// half-built archive when it throws, and releases the guard once zip_close has succeeded.
struct FechaZip {
    void operator()(zip_t *z) const { zip_discard(z); }
};
// Closes a member opened with zip_fopen_index when the Membro leaves scope, including when recusa
// throws mid-read.
struct FechaMembro {
    void operator()(zip_file_t *f) const { zip_fclose(f); }
};
using Zip = std::unique_ptr<zip_t, FechaZip>;
using Membro = std::unique_ptr<zip_file_t, FechaMembro>;

const QString kDanificado = QStringLiteral("o arquivo está danificado ou não é um pacote válido");
const QString kSenhaOuDano = QStringLiteral("senha incorreta ou arquivo danificado");

// Why a member name is refused, or empty when it is a plain file name.
QString nomeRecusado(const QByteArray &nome)
{
    if (nome.isEmpty())
        return QStringLiteral("nome vazio");
    // Any slash or backslash is refused, so every member is written directly inside the target
    // folder; a colon is refused as a drive or stream prefix.
    if (nome.contains('/') || nome.contains('\\'))
        return QStringLiteral("contém pasta");
    if (nome.contains(':'))
        return QStringLiteral("contém unidade de disco");
    // Any ".." substring is refused, so a harmless "a..b" is refused too. The single name "." is
    // also refused.
    if (nome == "." || nome.contains(".."))
        return QStringLiteral("contém \"..\"");
    // Only bytes below 0x20 are refused; bytes 0x80 and above pass, since the name is decoded as
    // Windows-1252.
    for (char c : nome)
        if (static_cast<unsigned char>(c) < 0x20)
            return QStringLiteral("contém caracteres de controle");
    return {};
}

QString textoErro(zip_error_t *e)
{
    return QString::fromLocal8Bit(zip_error_strerror(e));
}

// Where unpacked members go: files in a folder or byte arrays in memory.
class DestinoMembros {
public:
    virtual ~DestinoMembros() = default;
    // Before the first member (the archive's directory was read).
    virtual bool prepara(QString *, QString *) { return true; }
    // Starts member `nome` of `tamanho` declared bytes; a Portuguese reason and
    // an English detail in *motivo and *detalhe when it cannot.
    virtual bool abre(const QString &nome, qint64 tamanho, QString *motivo, QString *detalhe) = 0;
    virtual bool escreve(const char *dados, qint64 n, QString *motivo, QString *detalhe) = 0;
    virtual bool conclui(QString *motivo, QString *detalhe) = 0;
    // Drops everything written so far (the archive was refused).
    virtual void descarta() = 0;
};

// Writes each member as a file in m_pasta and records every path it opens, so descarta can delete
// all of them after a refusal.
class DestinoPasta final : public DestinoMembros {
public:
    explicit DestinoPasta(const QString &pasta) : m_pasta(pasta) {}
    bool prepara(QString *motivo, QString *detalhe) override
    {
        // mkpath also succeeds when the folder already exists.
        if (QDir().mkpath(m_pasta))
            return true;
        *motivo = QStringLiteral("Não foi possível criar a pasta %1").arg(QDir::toNativeSeparators(m_pasta));
        *detalhe = QStringLiteral("cannot create %1").arg(m_pasta);
        return false;
    }
    bool abre(const QString &nome, qint64, QString *motivo, QString *detalhe) override
    {
        // The name has passed nomeRecusado, so it has no separators and filePath always places it
        // directly in m_pasta.
        const QString destino = QDir(m_pasta).filePath(nome);
        QFile::remove(destino);  // never write through an existing link
        m_saida.setFileName(destino);
        if (!m_saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return falha(motivo, detalhe);
        // A path is recorded only after its open succeeds, so descarta removes only files this
        // extraction created.
        m_gravados << destino;
        return true;
    }
    bool escreve(const char *dados, qint64 n, QString *motivo, QString *detalhe) override
    {
        // A short write counts as a failure; falha fills both texts and returns false.
        return m_saida.write(dados, n) == n || falha(motivo, detalhe);
    }
    bool conclui(QString *motivo, QString *detalhe) override
    {
        // The file is closed whether or not the flush succeeded, so the next abre starts clean.
        const bool ok = m_saida.flush() || falha(motivo, detalhe);
        m_saida.close();
        return ok;
    }
    void descarta() override
    {
        // The current file is closed first so that it too can be removed.
        m_saida.close();
        for (const QString &f : m_gravados)
            QFile::remove(f);
        m_gravados.clear();
    }

private:
    bool falha(QString *motivo, QString *detalhe)
    {
        *motivo = QStringLiteral("não foi possível gravar %1").arg(QDir::toNativeSeparators(m_saida.fileName()));
        *detalhe = QStringLiteral("%1: %2").arg(m_saida.fileName(), m_saida.errorString());
        return false;
    }
    QString m_pasta;
    QFile m_saida;
    QStringList m_gravados;
};

// Keeps members as name and byte pairs in archive order. abre reserves the declared size, which
// Descompactador has already capped at membroMaximo.
class DestinoMemoria final : public DestinoMembros {
public:
    bool abre(const QString &nome, qint64 tamanho, QString *, QString *) override
    {
        m_membros.push_back({nome, QByteArray()});
        m_membros.back().bytes.reserve(qsizetype(tamanho));
        return true;
    }
    bool escreve(const char *dados, qint64 n, QString *, QString *) override
    {
        // Appends to the member opened last; Descompactador always calls abre before escreve.
        m_membros.back().bytes.append(dados, qsizetype(n));
        return true;
    }
    bool conclui(QString *, QString *) override { return true; }
    void descarta() override { m_membros.clear(); }
    MembrosPacote &membros() { return m_membros; }

private:
    MembrosPacote m_membros;
};

// Works in two passes. The first checks every name, method and declared size without writing
// anything; the second reads each member into the destination. Every refusal goes through recusa,
// which discards what the destination wrote before throwing, so a refused archive leaves no
// output.
class Descompactador {
public:
    Descompactador(const QString &arquivo, DestinoMembros &destino, const LimitesZip &limites)
        : m_arquivo(arquivo), m_destino(destino), m_limites(limites)
    {
    }

    [[noreturn]] void recusa(const QString &motivo, const QString &detalhe)
    {
        // The destination is cleared before the throw, because the exception skips every later
        // step.
        m_destino.descarta();
        throw ErroZip(m_arquivo, motivo, detalhe);
    }

    QStringList extrai(zip_t *z, const QString &senha)
    {
        const zip_int64_t n = zip_get_num_entries(z, 0);
        if (n < 0)
            recusa(kDanificado, QStringLiteral("no entry count"));
        // The count is refused before any name is read, so an archive with a huge directory costs
        // no further work.
        if (n > m_limites.membrosMaximo)
            recusa(QStringLiteral("o pacote contém arquivos demais (%1; o máximo é %2)").arg(n).arg(m_limites.membrosMaximo),
                   QStringLiteral("%1 members").arg(n));

        // Names and declared sizes first, before anything is written.
        QStringList nomes;
        // Names are kept upper-cased, so "A.TXT" and "a.txt" count as a repeat and cannot
        // overwrite each other on a case-insensitive file system.
        QSet<QString> vistos;
        std::vector<zip_uint64_t> tamanhos;
        qint64 totalDeclarado = 0;
        for (zip_int64_t i = 0; i < n; ++i) {
            // ZIP_FL_ENC_RAW gives the stored bytes, which are checked before being decoded as
            // Windows-1252.
            const char *bruto = zip_get_name(z, zip_uint64_t(i), ZIP_FL_ENC_RAW);
            if (!bruto)
                recusa(kDanificado, QStringLiteral("member %1 has no name").arg(i));
            const QByteArray nomeBruto(bruto);
            const QString motivo = nomeRecusado(nomeBruto);
            const QString nome = fromCp1252(nomeBruto);
            if (!motivo.isEmpty())
                recusa(QStringLiteral("o pacote contém um arquivo com nome não permitido (\"%1\": %2)").arg(nome, motivo),
                       QStringLiteral("unsafe member name '%1'").arg(nome));
            if (vistos.contains(nome.toUpper()))
                recusa(QStringLiteral("o pacote contém o arquivo \"%1\" repetido").arg(nome),
                       QStringLiteral("duplicate member name '%1'").arg(nome));
            vistos.insert(nome.toUpper());
            zip_stat_t st;
            zip_stat_init(&st);
            // The declared size is required: the read loop and the limits below are built on it.
            if (zip_stat_index(z, zip_uint64_t(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
                recusa(kDanificado, QStringLiteral("member '%1' has no size").arg(nome));
            // Methods the library cannot read are refused here: opening such a
            // member fails inside the library, and some of its failure paths
            // (an unknown encryption method, with libzip 1.7) lose memory.
            if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE
                && !zip_encryption_method_supported(st.encryption_method, 0))
                recusa(QStringLiteral("o pacote contém o arquivo \"%1\" com criptografia não suportada").arg(nome),
                       QStringLiteral("member '%1': encryption method %2").arg(nome).arg(st.encryption_method));
            if ((st.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(st.comp_method, 0))
                recusa(QStringLiteral("o pacote contém o arquivo \"%1\" com compressão não suportada").arg(nome),
                       QStringLiteral("member '%1': compression method %2").arg(nome).arg(st.comp_method));
            // Declared sizes are checked against the limits before any data is read; the read loop
            // checks the real counts again.
            if (st.size > zip_uint64_t(m_limites.membroMaximo))
                recusa(tamanhoExcedido(), QStringLiteral("member '%1' declares %2 bytes").arg(nome).arg(st.size));
            totalDeclarado += qint64(st.size);
            // Example: with a 100 MB total, members declaring 60 MB and then 50 MB are refused at
            // the second, before anything is written.
            if (totalDeclarado > m_limites.totalMaximo)
                recusa(tamanhoExcedido(), QStringLiteral("members declare more than %1 bytes").arg(m_limites.totalMaximo));
            nomes << nome;
            tamanhos.push_back(st.size);
        }

        // An empty password sets none. Otherwise the Windows-1252 bytes apply to every encrypted
        // member opened after this, matching the encoding compactaPasta uses.
        if (!senha.isEmpty()) {
            const QByteArray s = toCp1252(senha);
            zip_set_default_password(z, s.constData());
        }
        qint64 total = 0;
        // One 64 KiB buffer is reused for every member.
        std::vector<char> buffer(64 * 1024);
        for (zip_int64_t i = 0; i < n; ++i) {
            const QString &nome = nomes[int(i)];
            Membro m(zip_fopen_index(z, zip_uint64_t(i), 0));
            if (!m) {
                const int codigo = zip_error_code_zip(zip_get_error(z));
                // A wrong or missing password reports the password-or-damage text; any other open
                // failure reports damage.
                const bool senhaRuim = codigo == ZIP_ER_WRONGPASSWD || codigo == ZIP_ER_NOPASSWD;
                recusa(senhaRuim ? kSenhaOuDano : kDanificado,
                       QStringLiteral("cannot open member '%1': %2").arg(nome, textoErro(zip_get_error(z))));
            }
            const qint64 declarado = qint64(tamanhos[size_t(i)]);
            QString motivo, detalhe;
            if (!m_destino.abre(nome, declarado, &motivo, &detalhe))
                recusa(motivo, detalhe);
            qint64 lidos = 0;
            for (;;) {
                // Never ask past the declared size, except one byte that shows an overrun.
                const qint64 pedir = std::min<qint64>(qint64(buffer.size()), declarado - lidos + 1);
                const zip_int64_t r = zip_fread(m.get(), buffer.data(), zip_uint64_t(pedir));
                if (r < 0)
                    recusa(kSenhaOuDano, QStringLiteral("reading member '%1': %2")
                                             .arg(nome, QString::fromLocal8Bit(zip_file_strerror(m.get()))));
                if (r == 0)
                    break;
                lidos += r;
                total += r;
                // Real byte counts are compared with the declared size, so a directory that
                // understates a member cannot slip more data through.
                if (lidos > declarado)
                    recusa(kDanificado, QStringLiteral("member '%1' grows past its declared %2 bytes").arg(nome).arg(declarado));
                if (lidos > m_limites.membroMaximo || total > m_limites.totalMaximo)
                    recusa(tamanhoExcedido(), QStringLiteral("member '%1' exceeds the limits while unpacking").arg(nome));
                if (!m_destino.escreve(buffer.data(), r, &motivo, &detalhe))
                    recusa(motivo, detalhe);
            }
            // Fewer bytes than declared is refused with the password-or-damage text, since a wrong
            // traditional password can show up as a short or failed read.
            if (lidos != declarado)
                recusa(kSenhaOuDano, QStringLiteral("member '%1': %2 of %3 bytes").arg(nome).arg(lidos).arg(declarado));
            if (!m_destino.conclui(&motivo, &detalhe))
                recusa(motivo, detalhe);
        }
        return nomes;
    }

private:
    // Shifting right by 20 gives whole MB, rounded down.
    QString tamanhoExcedido() const
    {
        return QStringLiteral("o conteúdo do pacote excede o tamanho máximo permitido (%1 MB no total, %2 MB por arquivo)")
            .arg(m_limites.totalMaximo >> 20)
            .arg(m_limites.membroMaximo >> 20);
    }

    QString m_arquivo;
    DestinoMembros &m_destino;
    LimitesZip m_limites;
};

// ZIP_CHECKCONS asks libzip to check the archive's consistency while opening. When the open fails
// the source still belongs to this function and is freed here; when it succeeds the archive owns
// it and the Zip guard frees both.
QStringList extraiDeFonte(zip_source_t *fonte, const QString &arquivo, DestinoMembros &destino, const QString &senha,
                          const LimitesZip &limites)
{
    zip_error_t erro;
    zip_error_init(&erro);
    Zip z(zip_open_from_source(fonte, ZIP_CHECKCONS | ZIP_RDONLY, &erro));
    if (!z) {
        zip_source_free(fonte);
        const QString detalhe = textoErro(&erro);
        zip_error_fini(&erro);
        throw ErroZip(arquivo, kDanificado, detalhe);
    }
    zip_error_fini(&erro);
    QString motivo, detalhe;
    // prepara runs only after the archive opened, so a damaged file never creates the target
    // folder.
    if (!destino.prepara(&motivo, &detalhe))
        throw ErroZip(arquivo, motivo, detalhe);
    Descompactador d(arquivo, destino, limites);
    return d.extrai(z.get(), senha);
}

// The buffer source is created without taking ownership, so zipBytes must stay alive until
// extraiDeFonte returns, which it does as a parameter.
QStringList extraiBytes(const QByteArray &zipBytes, const QString &nomeArquivo, DestinoMembros &destino,
                        const QString &senha, const LimitesZip &limites)
{
    if (zipBytes.isEmpty())  // libzip would take it for an empty archive
        throw ErroZip(nomeArquivo, kDanificado, QStringLiteral("empty file"));
    zip_error_t erro;
    zip_error_init(&erro);
    zip_source_t *fonte = zip_source_buffer_create(zipBytes.constData(), zip_uint64_t(zipBytes.size()), 0, &erro);
    if (!fonte) {
        const QString detalhe = textoErro(&erro);
        zip_error_fini(&erro);
        throw ErroZip(nomeArquivo, kDanificado, detalhe);
    }
    zip_error_fini(&erro);
    return extraiDeFonte(fonte, nomeArquivo, destino, senha, limites);
}

const QString kNaoEArquivo = QStringLiteral("não é um arquivo comum");

// An input file opened for reading. Only regular files are read: a pipe, a
// device or a folder is refused at once (the open never waits for a writer,
// so a FIFO cannot hold the reader).
class ArquivoEntrada {
public:
    // `caminho` is the file actually opened and `arquivo` the name shown in errors; they differ
    // for earlier volumes. O_NONBLOCK is used only for the open and then cleared. Every failure
    // closes the descriptor before throwing.
    ArquivoEntrada(const QString &caminho, const QString &arquivo, qint64 maximo)
    {
        m_fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) {
            const int e = errno;
            throw ErroZip(arquivo, QStringLiteral("não foi possível ler o arquivo"),
                          QStringLiteral("%1: %2").arg(caminho, QString::fromLocal8Bit(std::strerror(e))));
        }
        struct stat st;
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            fecha();
            throw ErroZip(arquivo, kNaoEArquivo, QStringLiteral("%1: not a regular file").arg(caminho));
        }
        ::fcntl(m_fd, F_SETFL, ::fcntl(m_fd, F_GETFL) & ~O_NONBLOCK);
        // The size comes from fstat at open time, and le and tudo rely on it.
        m_tamanho = qint64(st.st_size);
        if (m_tamanho > maximo) {
            fecha();
            throw ErroZip(arquivo, QStringLiteral("o arquivo excede o tamanho máximo permitido"),
                          QStringLiteral("%1: %2 bytes").arg(caminho).arg(m_tamanho));
        }
        m_caminho = caminho;
        m_arquivo = arquivo;
    }
    ~ArquivoEntrada() { fecha(); }
    ArquivoEntrada(const ArquivoEntrada &) = delete;
    ArquivoEntrada &operator=(const ArquivoEntrada &) = delete;

    qint64 tamanho() const { return m_tamanho; }

    // n bytes from posicao (fewer at the end of the file).
    QByteArray le(qint64 posicao, qint64 n) const
    {
        // The buffer is sized to n and truncated to what was read. pread leaves the file offset
        // alone, and EINTR simply retries.
        QByteArray b(qsizetype(n), '\0');
        qint64 lidos = 0;
        while (lidos < n) {
            const ssize_t r = ::pread(m_fd, b.data() + lidos, size_t(n - lidos), off_t(posicao + lidos));
            if (r < 0 && errno == EINTR)
                continue;
            if (r < 0)
                throw ErroZip(m_arquivo, QStringLiteral("não foi possível ler o arquivo"),
                              QStringLiteral("%1: %2").arg(m_caminho, QString::fromLocal8Bit(std::strerror(errno))));
            if (r == 0)
                break;
            lidos += r;
        }
        b.truncate(qsizetype(lidos));
        return b;
    }

    QByteArray tudo() const { return le(0, m_tamanho); }

    // The end of the file, where the archive's directory record is looked for.
    QByteArray fim() const
    {
        // 22 is the fixed size of the zip end-of-directory record and 0xFFFF the longest archive
        // comment, so the record lies within the last 65 557 bytes. A smaller file is read whole.
        const qint64 n = std::min<qint64>(m_tamanho, 22 + 0xFFFF);
        return le(m_tamanho - n, n);
    }

    // A zip source that reads the file as needed; the source owns the descriptor from here on.
    zip_source_t *fonte()
    {
        // Once fdopen succeeds the FILE owns the descriptor, so m_fd is cleared to keep the
        // destructor from closing it a second time. If fdopen fails, m_fd stays set and the
        // destructor closes it.
        FILE *f = ::fdopen(m_fd, "rb");
        if (!f)
            throw ErroZip(m_arquivo, QStringLiteral("não foi possível ler o arquivo"), QStringLiteral("fdopen failed"));
        m_fd = -1;
        zip_error_t erro;
        zip_error_init(&erro);
        // Start 0 and length -1 make the source cover the whole file.
        zip_source_t *s = zip_source_filep_create(f, 0, -1, &erro);
        if (!s) {
            // The source was not created, so the FILE, and with it the descriptor, is still ours
            // to close.
            std::fclose(f);
            const QString detalhe = textoErro(&erro);
            zip_error_fini(&erro);
            throw ErroZip(m_arquivo, kDanificado, detalhe);
        }
        zip_error_fini(&erro);
        return s;
    }

private:
    void fecha()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = -1;
    }
    int m_fd = -1;
    qint64 m_tamanho = 0;
    QString m_caminho, m_arquivo;
};

}  // namespace

// what() carries the English detail; mensagem() builds the Portuguese text for the user.
ErroZip::ErroZip(const QString &arquivo, const QString &motivo, const QString &detalhe)
    : std::runtime_error(detalhe.toStdString()), m_arquivo(arquivo), m_motivo(motivo), m_detalhe(detalhe)
{
}

QString ErroZip::mensagem() const
{
    return QStringLiteral("Erro ao abrir o arquivo ") + QDir::toNativeSeparators(m_arquivo) + QStringLiteral(": ") + m_motivo;
}

namespace {

// Compressed bytes are never more than the uncompressed limit plus headers.
qint64 maximoArquivo(const LimitesZip &limites)
{
    // Example: a 512 MB total allows an input file of up to 576 MB.
    return limites.totalMaximo + (qint64(64) << 20);
}

QStringList extraiArquivo(const QString &arquivo, DestinoMembros &destino, const QString &senha, const LimitesZip &limites)
{
    const qint64 maximo = maximoArquivo(limites);
    ArquivoEntrada ultimo(arquivo, arquivo, maximo);
    if (ultimo.tamanho() == 0)  // libzip would take it for an empty archive
        throw ErroZip(arquivo, kDanificado, QStringLiteral("empty file"));
    // Only the end of the file is read to learn whether it is split; an
    // ordinary archive is then read by the zip library as it needs it, never
    // whole into memory.
    const int disco = discoDoDiretorio(ultimo.fim());
    // A result of zero or less is treated as an ordinary archive and streamed from the file.
    if (disco <= 0)
        return extraiDeFonte(ultimo.fonte(), arquivo, destino, senha, limites);

    // A split archive: the earlier volumes lie beside the last one.
    std::vector<QByteArray> volumes;
    qint64 soma = ultimo.tamanho();
    // Earlier volumes are taken in order. For each missing one the user is asked again until it
    // appears or the user cancels.
    const QStringList nomes = nomesVolumes(arquivo, disco);
    for (int k = 0; k < nomes.size(); ++k) {
        while (!QFileInfo::exists(nomes[k])) {
            if (!interacao().okCancela(QStringLiteral("Por favor, insira o disco nº") + QString::number(k + 1)
                                       + QStringLiteral(".")))
                throw ErroZip(arquivo, QStringLiteral("leitura cancelada: falta o disco nº%1").arg(k + 1),
                              QStringLiteral("volume %1 missing, cancelled by the user").arg(nomes[k]));
        }
        // Each volume gets the same regular-file and size checks and is read whole. soma starts
        // from the last volume's size and is refused once the running total passes maximo.
        volumes.push_back(ArquivoEntrada(nomes[k], arquivo, maximo).tudo());
        soma += volumes.back().size();
        if (soma > maximo)
            throw ErroZip(arquivo, QStringLiteral("o arquivo excede o tamanho máximo permitido"),
                          QStringLiteral("volumes exceed %1 bytes").arg(maximo));
    }
    // The last volume goes last, so juntaVolumes receives the volumes in disk order.
    volumes.push_back(ultimo.tudo());
    QByteArray junto;
    try {
        junto = juntaVolumes(volumes);
    } catch (const ErroZip &e) {
        // Rethrown under the chosen file's name, so the message names what the user opened.
        throw ErroZip(arquivo, e.motivo(), e.detalhe());
    }
    return extraiBytes(junto, arquivo, destino, senha, limites);
}

}  // namespace

bool arquivoDividido(const QString &arquivo, const LimitesZip &limites)
{
    // Same test as extraiArquivo, without extracting: an empty file counts as not split, and a
    // file that cannot be opened throws ErroZip.
    ArquivoEntrada ultimo(arquivo, arquivo, maximoArquivo(limites));
    return ultimo.tamanho() > 0 && discoDoDiretorio(ultimo.fim()) > 0;
}

QStringList descompactaBytes(const QByteArray &zipBytes, const QString &nomeArquivo, const QString &pasta,
                             const QString &senha, const LimitesZip &limites)
{
    DestinoPasta destino(pasta);
    return extraiBytes(zipBytes, nomeArquivo, destino, senha, limites);
}

QStringList descompacta(const QString &arquivo, const QString &pasta, const QString &senha, const LimitesZip &limites)
{
    DestinoPasta destino(pasta);
    return extraiArquivo(arquivo, destino, senha, limites);
}

MembrosPacote descompactaNaMemoria(const QString &arquivo, const QString &senha, const LimitesZip &limites)
{
    DestinoMemoria destino;
    extraiArquivo(arquivo, destino, senha, limites);
    // Moves the members out of the destination, which dies at return.
    return std::move(destino.membros());
}

MembrosPacote descompactaBytesNaMemoria(const QByteArray &zip, const QString &nomeArquivo, const QString &senha,
                                        const LimitesZip &limites)
{
    DestinoMemoria destino;
    extraiBytes(zip, nomeArquivo, destino, senha, limites);
    return std::move(destino.membros());
}

// Packs regular files, hidden ones included, in name order. The destination itself is skipped so
// an archive written into the same folder does not pack itself. Returns 0 without creating
// anything when no file is found, otherwise the count packed; failures throw ErroZip.
int compactaPasta(const QString &pasta, const QString &destino, const QString &senha)
{
    const QFileInfo infoDestino(destino);
    QStringList arquivos;
    const QFileInfoList lista = QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &f : lista)
        if (f.absoluteFilePath() != infoDestino.absoluteFilePath())
            arquivos << f.absoluteFilePath();
    if (arquivos.isEmpty())
        return 0;

    const auto falha = [&](const QString &detalhe) {
        return ErroZip(destino, QStringLiteral("não foi possível gravar o pacote"), detalhe);
    };
    int erro = 0;
    zip_t *z = zip_open(QFile::encodeName(destino).constData(), ZIP_CREATE | ZIP_TRUNCATE, &erro);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, erro);
        const QString detalhe = textoErro(&e);
        zip_error_fini(&e);
        throw falha(detalhe);
    }
    Zip guarda(z);
    const QByteArray senhaBytes = toCp1252(senha);
    for (const QString &caminho : arquivos) {
        // With libzip the file's data is read when zip_close writes the archive, not here.
        zip_source_t *fonte = zip_source_file(z, QFile::encodeName(caminho).constData(), 0, -1);
        if (!fonte)
            throw falha(QStringLiteral("%1: %2").arg(caminho, QString::fromLocal8Bit(zip_strerror(z))));
        const QByteArray nome = toCp1252(QFileInfo(caminho).fileName());
        // ZIP_FL_ENC_GUESS lets libzip judge how the Windows-1252 name bytes are encoded;
        // ZIP_FL_OVERWRITE replaces an entry of the same name.
        const zip_int64_t idx = zip_file_add(z, nome.constData(), fonte, ZIP_FL_OVERWRITE | ZIP_FL_ENC_GUESS);
        if (idx < 0) {
            // A source that zip_file_add refused is still owned here and must be freed.
            zip_source_free(fonte);
            throw falha(QStringLiteral("%1: %2").arg(caminho, QString::fromLocal8Bit(zip_strerror(z))));
        }
        // Deflate at level 9, the highest.
        if (zip_set_file_compression(z, zip_uint64_t(idx), ZIP_CM_DEFLATE, 9) != 0)
            throw falha(QString::fromLocal8Bit(zip_strerror(z)));
        // Traditional PKWARE encryption with the Windows-1252 password, the same bytes extrai sets
        // when reading.
        if (!senha.isEmpty()
            && zip_file_set_encryption(z, zip_uint64_t(idx), ZIP_EM_TRAD_PKWARE, senhaBytes.constData()) != 0)
            throw falha(QString::fromLocal8Bit(zip_strerror(z)));
    }
    // If zip_close fails, z is still valid and the guard discards it when the exception leaves.
    if (zip_close(z) != 0)
        throw falha(QString::fromLocal8Bit(zip_strerror(z)));
    // zip_close freed z, so the guard must not free it again.
    guarda.release();
    return int(arquivos.size());
}

}  // namespace kovan::pacote
