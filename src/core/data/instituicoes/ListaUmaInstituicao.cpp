// The institution list narrowed to one institution: a batch of packages works
// on one institution at a time and finds it by an indexed query, so it never
// reads the whole list (which grows with the database).
#include "data/instituicoes/DadosInstituicoes.h"

namespace kovan {

namespace {
const QString kParametro = QStringLiteral("IDINSTITUICAOLISTA");
}

void DadosInstituicoes::abreUmaInstituicao(const QVariant &id)
{
    DataSet &q = qInstituicoes;
    // The institution's own row: a read neither shows nor needs the columns
    // the list joins from its latest PC.
    const QString sql = QStringLiteral("SELECT i.* FROM Instituicoes i WHERE i.idInstituicao = :") + kParametro;
    eventosRolagem = false;
    q.suspendeExibicao();
    struct Retoma {
        DataSet &q;
        ~Retoma() { q.retomaExibicao(); }
    } retoma{q};
    q.fecha();
    q.setSql(sql);
    q.setParametro(kParametro, id.isValid() && !id.isNull() ? id : QVariant(qint64(0)));
    m_umaInstituicao = true;
    q.abre();
    if (!q.vazio())
        q.primeiro();
}

}  // namespace kovan
