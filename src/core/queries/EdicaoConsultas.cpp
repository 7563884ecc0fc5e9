// Renaming and deleting saved queries (see EdicaoConsultas.h).
#include "queries/EdicaoConsultas.h"

namespace kovan {

void gravaDescricao(db::Attachment &att, int idOpcao, const QString &descricao)
{
    // The description is trimmed and then cut to its first 150 characters.
    att.execute(QStringLiteral("update Opcoes set DESCRICAO = :DESCRICAO where IDOPCAO = :IDOPCAO"),
                {{QStringLiteral("DESCRICAO"), descricao.trimmed().left(150)}, {QStringLiteral("IDOPCAO"), idOpcao}});
}

void excluiConsulta(db::Attachment &att, int idOpcao)
{
    // Every statement below runs on tr, and the commit comes only after all five have run without
    // throwing.
    db::Transaction tr(att);
    const db::Params id{{QStringLiteral("IDOPCAO"), idOpcao}};
    // The query's own parent is read first; when it is null, because the column is null or no row
    // has this id, its children move to group 0.
    const QVariant grupo = att.scalar(QStringLiteral("select GRUPO from Opcoes where IDOPCAO = :IDOPCAO"), id, &tr);
    // Children are re-parented before the row is deleted. The IDOPCAO <> PROPRIA test leaves out a
    // row that lists itself as its own parent.
    att.execute(QStringLiteral("update Opcoes set GRUPO = :GRUPO where GRUPO = :PAI and IDOPCAO <> :PROPRIA"),
                {{QStringLiteral("GRUPO"), grupo.isNull() ? QVariant(0) : grupo},
                 {QStringLiteral("PAI"), idOpcao},
                 {QStringLiteral("PROPRIA"), idOpcao}},
                &tr);
    // The area and account conditions are deleted before the Opcoes row they belong to.
    att.execute(QStringLiteral("delete from OpcoesAreas where IDOPCAO = :IDOPCAO"), id, &tr);
    att.execute(QStringLiteral("delete from OpcoesContas where IDOPCAO = :IDOPCAO"), id, &tr);
    att.execute(QStringLiteral("delete from Opcoes where IDOPCAO = :IDOPCAO"), id, &tr);
    tr.commit();
}

}  // namespace kovan
