// The maintenance correction (see CorrecaoBase.h).
#include "admin/CorrecaoBase.h"

#include "app/Cp1252.h"
#include "data/instituicoes/DefinicoesDados.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace kovan::admin {

// The trailing space is part of the statement. The log trims it, while Correcao.txt gets it
// followed by CRLF.
QString sqlCorrecao() { return QStringLiteral("Update Instituicoes set Situacao='1' where Situacao='5' "); }

// If Correcao.txt cannot be opened, it is skipped without an error. The update and its log row
// share one transaction, so the row is stored only when the update commits. The user name is cut
// to 15 characters.
int aplicaCorrecao(db::Attachment &att, const QString &home, const QString &login)
{
    QFile f(QDir(home).filePath(QStringLiteral("Correcao.txt")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(toCp1252(sqlCorrecao() + QStringLiteral("\r\n")));
    db::Transaction tr(att);
    const int n = att.execute(sqlCorrecao(), {}, &tr);
    att.execute(definicoes::sqlInsercaoLog(),
                {{QStringLiteral("DATA"), QDateTime::currentDateTime()},
                 {QStringLiteral("USUARIO"), login.left(15)},
                 {QStringLiteral("TIPOOPERACAO"), QStringLiteral("Correção")},
                 {QStringLiteral("HISTORICO"), sqlCorrecao().trimmed() + QStringLiteral("\r\n")
                                                    + QStringLiteral("Instituições alteradas: %1").arg(n)},
                 {QStringLiteral("OBJETO"), QStringLiteral("Instituições")}},
                &tr);
    tr.commit();
    return n;
}

}  // namespace kovan::admin
