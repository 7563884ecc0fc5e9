// The package container: unpacking a zip archive (optionally with the
// traditional zip password, optionally split into volumes) into the working
// folder or into memory, safely, and packing a folder into an archive (deflate level 9).
//
// Unpacking refuses, before writing anything, member names with a folder part,
// "..", a drive letter or an absolute path, names repeated with other letter
// case, too many members and declared sizes over the limits; while streaming it
// stops any member that grows past its declared size or the limits. Every
// member is read to its end, so a wrong password that slips past the zip
// header check still fails (as "wrong password or damaged").
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace kovan::pacote {

// The password that collector packages are encrypted with (a setting; this is its default).
inline const QString kSenhaPacotesPadrao = QStringLiteral("27.816.059/0007-31");

struct LimitesZip {
    qint64 totalMaximo = qint64(512) << 20;   // uncompressed bytes of the whole archive
    qint64 membroMaximo = qint64(256) << 20;  // uncompressed bytes of one member
    int membrosMaximo = 1000;
};

// An archive that cannot be read or written.
class ErroZip : public std::runtime_error {
public:
    ErroZip(const QString &arquivo, const QString &motivo, const QString &detalhe);
    // "Erro ao abrir o arquivo " + file + ": " + reason.
    QString mensagem() const;
    QString motivo() const { return m_motivo; }     // Portuguese
    QString detalhe() const { return m_detalhe; }   // English, for stderr
    QString arquivo() const { return m_arquivo; }

private:
    QString m_arquivo, m_motivo, m_detalhe;
};

// Unpacks every member of arquivo into pasta (overwriting files of the same
// names) and returns the member names. Only a regular file is read (a pipe,
// a device or a folder is refused at once), and it is read as the zip library
// needs it, never held whole in memory (split archives excepted: their
// volumes are joined in memory). When arquivo is the last volume of a
// split archive, the earlier volumes are looked for beside it; a missing one
// is asked for with "Por favor, insira o disco nº" + n + "." (OK looks again,
// Cancel abandons). On failure nothing unpacked stays and ErroZip is thrown.
QStringList descompacta(const QString &arquivo, const QString &pasta, const QString &senha = QString(),
                        const LimitesZip &limites = LimitesZip());

// The same over an archive already in memory (no volumes); for tests and fuzzing.
QStringList descompactaBytes(const QByteArray &zip, const QString &nomeArquivo, const QString &pasta,
                             const QString &senha = QString(), const LimitesZip &limites = LimitesZip());

// One unpacked member: its name as stored and its bytes.
struct MembroPacote {
    QString nome;
    QByteArray bytes;
};
using MembrosPacote = std::vector<MembroPacote>;

// The same checks and limits as descompacta, but the members stay in memory
// (package reading needs no files on disk). Throws ErroZip.
MembrosPacote descompactaNaMemoria(const QString &arquivo, const QString &senha = QString(),
                                   const LimitesZip &limites = LimitesZip());
// True when the file is the last volume of a split archive, whose unpacking
// may ask the user for the earlier volumes. Throws ErroZip when the file
// cannot be read, as descompactaNaMemoria would.
bool arquivoDividido(const QString &arquivo, const LimitesZip &limites = LimitesZip());
MembrosPacote descompactaBytesNaMemoria(const QByteArray &zip, const QString &nomeArquivo,
                                        const QString &senha = QString(), const LimitesZip &limites = LimitesZip());

// Packs every file of pasta (not subfolders, not the destination itself) into
// destino, deflate level 9, replacing an existing file. A non-empty senha
// encrypts with the traditional zip password (only to imitate collector
// packages). Returns the number of files packed (0: nothing to pack). Throws ErroZip.
int compactaPasta(const QString &pasta, const QString &destino, const QString &senha = QString());

}  // namespace kovan::pacote
