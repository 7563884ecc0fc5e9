// Full backup and restore through the engine's service manager (see CopiaCompleta.h).
#include "admin/CopiaCompleta.h"

#include "admin/ErroManutencao.h"
#include "app/Cp1252.h"
#include "data/Conexao.h"
#include "data/FbApi.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <ibase.h>

using namespace Firebird;

namespace kovan::admin {

namespace {

// The server part of a database text ("host:", "host/port:"), empty for a local file.
QString parteServidor(const QString &database)
{
    // A local database has no server part, so the local service manager and the plain file path
    // are used.
    if (!db::fb::isRemote(database))
        return {};
    const qsizetype dois = database.indexOf(QLatin1Char(':'), database.startsWith(QLatin1String("inet")) ? 7 : 0);
    // The colon is left out; caminhoNoServico skips it with mid(size + 1).
    return database.left(dois);
}

// Reads an n-byte little-endian integer, the form in which the service answers encode lengths and
// counts.
unsigned inteiro(const unsigned char *p, int n)
{
    return unsigned(isc_portable_integer(p, short(n)));
}

// One attachment to the service manager, released with the object.
class Servico {
public:
    // The user defaults to SYSDBA when none is given, and the password is sent only when present.
    // The provider is Remote for a server and Engine12 for a local file. On failure the builder
    // and provider are released and the error becomes an ErroManutencao. Because the constructor
    // throws, no destructor runs and no service is held.
    explicit Servico(const db::ConnectParams &p)
    {
        db::fb::prepareEmbeddedEngine();
        db::fb::Status st;
        IProvider *prov = db::fb::master()->getDispatcher();
        IXpbBuilder *spb = nullptr;
        try {
            spb = db::fb::util()->getXpbBuilder(st.get(), IXpbBuilder::SPB_ATTACH, nullptr, 0);
            spb->insertString(st.get(), isc_spb_user_name, toCp1252(p.user.isEmpty() ? QStringLiteral("SYSDBA") : p.user).constData());
            if (!p.password.isEmpty())
                spb->insertString(st.get(), isc_spb_password, toCp1252(p.password).constData());
            const bool remoto = db::fb::isRemote(p.database);
            spb->insertString(st.get(), isc_spb_config, remoto ? "Providers=Remote" : "Providers=Engine12");
            const QByteArray nome = nomeServico(p.database).toUtf8();
            m_svc = prov->attachServiceManager(st.get(), nome.constData(), spb->getBufferLength(st.get()),
                                               spb->getBuffer(st.get()));
        } catch (const FbException &e) {
            if (spb)
                spb->dispose();
            prov->release();
            throw ErroManutencao(QStringLiteral("Não foi possível acessar o serviço de cópia do banco de dados: ")
                                 + db::fb::toError(e).message());
        }
        // On success only the builder and provider are let go; the service attachment stays in
        // m_svc until the object dies.
        spb->dispose();
        prov->release();
    }
    // A failed detach falls back to release, so the destructor lets no exception out and still
    // drops the interface.
    ~Servico()
    {
        if (!m_svc)
            return;
        try {
            db::fb::Status st;
            m_svc->detach(st.get());
        } catch (const FbException &) {
            m_svc->release();
        }
    }
    // Copies are refused because each object owns one service attachment, which would otherwise be
    // detached twice.
    Servico(const Servico &) = delete;
    Servico &operator=(const Servico &) = delete;

    IService *operator->() { return m_svc; }

private:
    IService *m_svc = nullptr;
};

QString textoErro(const FbException &e) { return db::fb::toError(e).message(); }

// Naming "stdout" as the backup file makes the service stream the backup through query answers,
// which recebeBackup writes locally. The builder is disposed on both the success and the failure
// path.
void iniciaBackup(IService *svc, const QString &caminho)
{
    db::fb::Status st;
    IXpbBuilder *spb = db::fb::util()->getXpbBuilder(st.get(), IXpbBuilder::SPB_START, nullptr, 0);
    try {
        spb->insertTag(st.get(), isc_action_svc_backup);
        spb->insertString(st.get(), isc_spb_dbname, QFile::encodeName(caminho).constData());
        spb->insertString(st.get(), isc_spb_bkp_file, "stdout");
        svc->start(st.get(), spb->getBufferLength(st.get()), spb->getBuffer(st.get()));
    } catch (...) {
        spb->dispose();
        throw;
    }
    spb->dispose();
}

// The backup file "stdin" makes the service ask for the backup through query answers, which
// enviaBackup feeds. Without substitui the create option is used, which does not write over an
// existing database.
void iniciaRestauracao(IService *svc, const QString &caminho, bool substitui)
{
    db::fb::Status st;
    IXpbBuilder *spb = db::fb::util()->getXpbBuilder(st.get(), IXpbBuilder::SPB_START, nullptr, 0);
    try {
        spb->insertTag(st.get(), isc_action_svc_restore);
        spb->insertString(st.get(), isc_spb_bkp_file, "stdin");
        spb->insertString(st.get(), isc_spb_dbname, QFile::encodeName(caminho).constData());
        spb->insertInt(st.get(), isc_spb_options, substitui ? isc_spb_res_replace : isc_spb_res_create);
        svc->start(st.get(), spb->getBufferLength(st.get()), spb->getBuffer(st.get()));
    } catch (...) {
        spb->dispose();
        throw;
    }
    spb->dispose();
}

// Receives the backup the service writes to its standard output.
void recebeBackup(IService *svc, QFile &saida, qint64 total, const ProgressoCopia &progresso)
{
    // Asks the service for whatever output it has, up to its end.
    const unsigned char pedido[] = {isc_info_svc_to_eof};
    std::vector<unsigned char> buf(32 * 1024);  // the service takes buffers of up to 64 KB - 1
    qint64 feito = 0;
    for (;;) {
        db::fb::Status st;
        // Each answer is a run of items ending in isc_info_end, all of which must fit in buf.
        svc->query(st.get(), 0, nullptr, sizeof(pedido), pedido, unsigned(buf.size()), buf.data());
        const unsigned char *p = buf.data();
        const unsigned char *fim = buf.data() + buf.size();
        unsigned recebidos = 0;
        bool mais = false;
        while (p < fim && *p != isc_info_end) {
            const unsigned char item = *p++;
            if (item == isc_info_svc_to_eof) {
                // A data item is a two-byte length followed by that many bytes. For example, 0x10
                // 0x00 means 16 bytes follow.
                const unsigned n = inteiro(p, 2);
                p += 2;
                // A length reaching past the buffer would read outside it, so the answer is
                // refused.
                if (p + n > fim)
                    throw ErroManutencao(QStringLiteral("Resposta inválida do serviço de cópia."));
                if (n && saida.write(reinterpret_cast<const char *>(p), n) != qint64(n))
                    throw ErroManutencao(QStringLiteral("Não foi possível gravar o arquivo ")
                                         + QDir::toNativeSeparators(saida.fileName()) + QStringLiteral(": ")
                                         + saida.errorString());
                p += n;
                recebidos += n;
            } else if (item == isc_info_truncated || item == isc_info_data_not_ready || item == isc_info_svc_timeout) {
                mais = true;
                break;  // nothing meaningful follows
            } else {
                qWarning("backup service: unexpected item %d in the answer", int(item));
                throw ErroManutencao(QStringLiteral("Resposta inesperada do serviço de cópia."));
            }
        }
        feito += recebidos;
        // The total may be 0 when tamanhoBanco could not read the size; the callback then gets the
        // bytes done with an unknown total.
        if (progresso && recebidos)
            progresso(feito, total);
        // The backup has ended only when an answer brought no bytes and no marker of more to come.
        if (!recebidos && !mais)
            break;
    }
}

// Feeds the backup file to the service's standard input.
void enviaBackup(IService *svc, QFile &entrada, const ProgressoCopia &progresso)
{
    // The service says how many input bytes it wants (isc_info_svc_stdin); the next query sends up
    // to that many as an isc_info_svc_line item. The first query sends nothing, because nothing
    // has been asked for yet.
    const unsigned char pedido[] = {isc_info_svc_stdin, isc_info_svc_line};
    std::vector<unsigned char> buf(32 * 1024);  // the service takes buffers of up to 64 KB - 1
    std::vector<unsigned char> envio;
    unsigned pedidoEntrada = 0;
    qint64 feito = 0;
    const qint64 total = entrada.size();
    for (;;) {
        envio.clear();
        if (pedidoEntrada > 0) {
            // The cap keeps each piece within the buffer size and within the two-byte length
            // field.
            const qint64 n = std::min<qint64>(pedidoEntrada, 32 * 1024);
            // Near the end of the file the read returns fewer bytes, and the length sent is the
            // real count.
            QByteArray dados = entrada.read(n);
            envio.push_back(isc_info_svc_line);
            // The length goes low byte first. For example, 32768 bytes are sent as 0x00 0x80.
            envio.push_back(static_cast<unsigned char>(dados.size() & 0xFF));
            envio.push_back(static_cast<unsigned char>((dados.size() >> 8) & 0xFF));
            envio.insert(envio.end(), dados.begin(), dados.end());
            envio.push_back(isc_info_end);
            feito += dados.size();
            if (progresso)
                progresso(feito, total);
        }
        db::fb::Status st;
        svc->query(st.get(), unsigned(envio.size()), envio.empty() ? nullptr : envio.data(), sizeof(pedido), pedido,
                   unsigned(buf.size()), buf.data());
        const unsigned char *p = buf.data();
        const unsigned char *fim = buf.data() + buf.size();
        // Reset every round, so an answer that asks for nothing makes the next query send no data.
        pedidoEntrada = 0;
        bool linha = false, mais = false;
        while (p < fim && *p != isc_info_end) {
            const unsigned char item = *p++;
            if (item == isc_info_svc_stdin) {
                pedidoEntrada = inteiro(p, 4);
                p += 4;
            } else if (item == isc_info_svc_line) {
                const unsigned n = inteiro(p, 2);
                // Text lines from the service are skipped; only the fact that a non-empty one
                // arrived is kept.
                p += 2 + n;
                linha = linha || n > 0;
            } else if (item == isc_info_truncated || item == isc_info_data_not_ready || item == isc_info_svc_timeout) {
                mais = true;
                break;  // nothing meaningful follows
            } else {
                qWarning("backup service: unexpected item %d in the answer", int(item));
                throw ErroManutencao(QStringLiteral("Resposta inesperada do serviço de cópia."));
            }
        }
        // The restore is over once the service neither asks for input, nor reports a line, nor
        // says more is coming.
        if (!pedidoEntrada && !linha && !mais)
            break;
    }
}

// The expected backup size is the page count times the page size. Any database error gives 0,
// meaning unknown.
qint64 tamanhoBanco(const db::ConnectParams &base)
{
    try {
        auto att = db::Attachment::open(base);
        return att->scalar(QStringLiteral("select MON$PAGES * MON$PAGE_SIZE from MON$DATABASE")).toLongLong();
    } catch (const db::Error &) {
        return 0;
    }
}

// The file is rewound because restauraBackup restores the same open file twice on a server.
void restauraEm(const db::ConnectParams &base, const QString &caminho, QFile &entrada, bool substitui,
                const ProgressoCopia &progresso)
{
    entrada.seek(0);
    Servico svc(base);
    try {
        iniciaRestauracao(svc.operator->(), caminho, substitui);
        enviaBackup(svc.operator->(), entrada, progresso);
    } catch (const FbException &e) {
        throw ErroManutencao(QStringLiteral("A restauração da cópia completa falhou: ") + textoErro(e));
    }
}

// Opens a restored database and reads from it: the proof that it works.
void confereBanco(const db::ConnectParams &p)
{
    // Reading the system relations shows the file opens and its metadata is readable. PRESTACOES
    // is read only when the database has it.
    try {
        auto att = db::Attachment::open(p);
        att->scalar(QStringLiteral("select count(*) from RDB$RELATIONS"));
        if (att->hasTable(QStringLiteral("PRESTACOES")))
            att->scalar(QStringLiteral("select count(*) from PRESTACOES"));
    } catch (const db::Error &e) {
        throw ErroManutencao(QStringLiteral("O banco de dados restaurado não pôde ser aberto: ") + e.message());
    }
}

// If the database cannot be opened, there is nothing to drop, so the error is ignored.
void apagaBanco(const db::ConnectParams &p)
{
    try {
        db::Attachment::open(p)->dropDatabase();
    } catch (const db::Error &) {
        // nothing was created
    }
}

}  // namespace

// For example, "srv/3050:/dados/b.fdb" gives "srv/3050:service_mgr".
QString nomeServico(const QString &database)
{
    const QString servidor = parteServidor(database);
    return servidor.isEmpty() ? QStringLiteral("service_mgr") : servidor + QStringLiteral(":service_mgr");
}

// A local path is made absolute, since the service may resolve relative paths from another folder.
// A server path is everything after the server's colon.
QString caminhoNoServico(const QString &database)
{
    const QString servidor = parteServidor(database);
    if (servidor.isEmpty())
        return QFileInfo(database).absoluteFilePath();
    return database.mid(servidor.size() + 1);
}

// The backup goes into arquivo plus ".parcial" and takes arquivo's name only after it finished, so
// an existing arquivo is replaced only by a complete backup.
void fazBackup(const db::ConnectParams &base, const QString &arquivo, const ProgressoCopia &progresso)
{
    const qint64 total = tamanhoBanco(base);
    const QString parcial = arquivo + QStringLiteral(".parcial");
    QFile saida(parcial);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw ErroManutencao(QStringLiteral("Não foi possível criar o arquivo ") + QDir::toNativeSeparators(arquivo)
                             + QStringLiteral(": ") + saida.errorString());
    try {
        Servico svc(base);
        iniciaBackup(svc.operator->(), caminhoNoServico(base.database));
        recebeBackup(svc.operator->(), saida, total, progresso);
    } catch (const FbException &e) {
        saida.close();
        QFile::remove(parcial);
        throw ErroManutencao(QStringLiteral("A cópia completa falhou: ") + textoErro(e));
    } catch (...) {
        saida.close();
        QFile::remove(parcial);
        throw;
    }
    saida.close();
    // A backup that produced no bytes counts as a failure.
    if (saida.size() == 0) {
        QFile::remove(parcial);
        throw ErroManutencao(QStringLiteral("A cópia completa falhou: o serviço não enviou dados."));
    }
    // The old file is removed first because QFile::rename does not overwrite an existing file.
    QFile::remove(arquivo);
    if (!QFile::rename(parcial, arquivo)) {
        QFile::remove(parcial);
        throw ErroManutencao(QStringLiteral("Não foi possível gravar o arquivo ") + QDir::toNativeSeparators(arquivo));
    }
}

QString restauraBackup(const db::ConnectParams &base, const QString &arquivo, const ProgressoCopia &progresso)
{
    QFile entrada(arquivo);
    if (!entrada.open(QIODevice::ReadOnly))
        throw ErroManutencao(QStringLiteral("Não foi possível abrir o arquivo ") + QDir::toNativeSeparators(arquivo)
                             + QStringLiteral(": ") + entrada.errorString());
    const QString servidor = parteServidor(base.database);
    const QString caminho = caminhoNoServico(base.database);
    // The new copy sits beside the database under a name ending in a yyyyMMddhhmmss timestamp, so
    // it does not clash with an existing file.
    const QString novo = caminho + QStringLiteral(".restaurando-")
                         + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    db::ConnectParams pNovo = base;
    // On a server the new copy is reached through the same server part as the database.
    pNovo.database = servidor.isEmpty() ? novo : servidor + QLatin1Char(':') + novo;

    // A local file that another program has open is not replaced under it.
    if (servidor.isEmpty() && QFile::exists(caminho)) {
        // Only an "in use" failure stops the restore; any other open error (for example, a damaged
        // file) lets it go on.
        try {
            db::Attachment::open(base);
        } catch (const db::Error &e) {
            if (e.falha() == db::Error::Falha::EmUso)
                throw ErroManutencao(conexao::mensagemEmUso());
        }
    }

    // 1. Restore into a new file beside the database and prove that it opens.
    try {
        // The first restore creates a new file and does not overwrite, so the current database is
        // untouched at this step.
        restauraEm(base, novo, entrada, false, progresso);
        confereBanco(pNovo);
    } catch (...) {
        // If the restore or the check failed, the new copy is removed: as a file when local, by
        // dropping it through the server when remote.
        if (servidor.isEmpty())
            QFile::remove(novo);
        else
            apagaBanco(pNovo);
        throw;
    }

    // 2. The restored file takes the database's place.
    if (servidor.isEmpty()) {
        // A leftover ".anterior" is removed first, so the rename of the current file into it can
        // succeed.
        const QString anterior = caminho + QStringLiteral(".anterior");
        QFile::remove(anterior);
        // When the database file does not exist, there is nothing to move aside.
        if (QFile::exists(caminho) && !QFile::rename(caminho, anterior)) {
            QFile::remove(novo);
            throw ErroManutencao(QStringLiteral("O banco de dados atual não pôde ser substituído (está em uso?)."));
        }
        // If the new file cannot take the database's place, the previous file is renamed back.
        if (!QFile::rename(novo, caminho)) {
            QFile::rename(anterior, caminho);
            QFile::remove(novo);
            throw ErroManutencao(QStringLiteral("O banco de dados restaurado não pôde substituir o atual."));
        }
        try {
            // The database is checked again under its own name. On failure the restored file is
            // removed and the previous one returns.
            confereBanco(base);
        } catch (...) {
            QFile::remove(caminho);
            QFile::rename(anterior, caminho);
            throw;
        }
        QFile::remove(anterior);
        return caminho;
    }
    // A server's files are not ours to rename: it restores the checked backup
    // over the database, and the checked copy goes away afterwards.
    try {
        // On a server the checked backup is restored again, with replace, over the database
        // itself, reading the same file from its start.
        restauraEm(base, caminho, entrada, true, progresso);
        confereBanco(base);
    } catch (const ErroManutencao &e) {
        throw ErroManutencao(e.mensagem() + QStringLiteral("\nA cópia restaurada e conferida está no servidor em ") + novo);
    }
    // The checked copy is dropped only after the database itself was restored and opened.
    apagaBanco(pNovo);
    return caminho;
}

}  // namespace kovan::admin
