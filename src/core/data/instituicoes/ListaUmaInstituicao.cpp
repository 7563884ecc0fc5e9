// The institution list narrowed to one institution: a batch of packages works
// on one institution at a time and finds it by an indexed query, so it never
// reads the whole list (which grows with the database).
#include "data/instituicoes/DadosInstituicoes.h"

#include "data/instituicoes/DefinicoesDados.h"

namespace kovan {

namespace {
const QString kParametro = QStringLiteral("IDINSTITUICAOLISTA");
}

void DadosInstituicoes::abreUmaInstituicao(const QVariant &id)
{
    DataSet &q = qInstituicoes;
    // The same columns, joins and order as the whole list, with the one row.
    QStringList linhas = definicoes::inicioSelecaoInstituicoes() + definicoes::selecaoTodasInstituicoes();
    for (QString &l : linhas)
        if (l.startsWith(QLatin1String("where (i.idInstituicao>0")))
            l = QStringLiteral("where (i.idInstituicao = :") + kParametro + QLatin1Char(' ');
    eventosRolagem = false;
    q.suspendeExibicao();
    struct Retoma {
        DataSet &q;
        ~Retoma() { q.retomaExibicao(); }
    } retoma{q};
    q.fecha();
    q.setSql(linhas.join(QLatin1Char('\n')));
    q.setParametro(kParametro, id.isValid() && !id.isNull() ? id : QVariant(qint64(0)));
    m_umaInstituicao = true;
    q.abre();
    if (!q.vazio())
        q.primeiro();
}

}  // namespace kovan
