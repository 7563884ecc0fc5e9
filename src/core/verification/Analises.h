// The written analyses of a PC (table ANALISES): one formatted text per PC and
// type, with its title, author and dates. Here: the six types and their
// sections, reading a PC's record of a type, creating it once (two users who
// open the same section at once still get one record), and saving an edited
// text without silently overwriting what another user stored meanwhile.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <vector>

namespace kovan {
namespace db {
class Attachment;
}

namespace analises {

struct TipoAnalise {
    int tipo;
    const char *classe;        // the section form
    const char *cabecalho;     // header caption of the section
    const char *tituloPadrao;  // TITULO of a new record
};

// Types 1 to 6, in order.
const std::vector<TipoAnalise> &tiposAnalise();
// nullptr for an unknown type.
const TipoAnalise *tipoAnalise(int tipo);

struct RegistroAnalise {
    int id = 0;
    int idInstituicao = 0;
    int idPrestacao = 0;
    int tipo = 0;
    QString titulo;
    QVariant autor;
    QDate dataInicio, dataAlteracao;
    QString texto;
};

// The PC's record of a type, if there is one (the first by IDANALISE).
std::optional<RegistroAnalise> leAnalise(db::Attachment &att, int idPrestacao, int tipo);

// The PC's record of a type, created when there is none: the type's default
// title, the author, today as DATAINICIO, the PC's institution. The creation
// locks the PC's row and looks again inside its own transaction, so two
// connections creating at once end with one record. aposIniciar, when given,
// runs right after the creating transaction started (tests use it to create
// the record from another connection at the worst moment). Throws db::Error,
// or std::runtime_error when the PC does not exist.
RegistroAnalise garanteAnalise(db::Attachment &att, int idPrestacao, int tipo, const QVariant &autor,
                               const std::function<void()> &aposIniciar = {});

enum class Gravacao { Gravado, SemAlteracao, Recusado };

// The question asked when the stored text changed since it was read.
QString perguntaSobrescrever();

// Stores a new title and text over the record as it was read (lido). When the
// stored title or text is no longer what lido holds (another user saved in
// between), asks perguntaSobrescrever() through interacao(); a no leaves the
// database as it is (Recusado). Stores DATAALTERACAO = today. On success lido
// becomes what the database now holds. Throws db::Error, or std::runtime_error
// when the record no longer exists.
Gravacao gravaAnalise(db::Attachment &att, RegistroAnalise &lido, const QString &titulo, const QString &texto);

}  // namespace analises
}  // namespace kovan
