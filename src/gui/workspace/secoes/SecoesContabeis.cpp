// Special accounting and activities sections (see SecoesContabeis.h).
#include "workspace/secoes/SecoesContabeis.h"

#include "app/Configuracao.h"
#include "data/dataset/DataSet.h"
#include "workspace/RegistroSecoes.h"
#include "workspace/RegrasOrcamento.h"

namespace kovan::ws {

TscfOrcamento::TscfOrcamento(QWidget *parent)
    : FormularioSecao(*secoes::descricao(QStringLiteral("TscfOrcamento")), parent)
{
}

// Answers the budget description's named conditions from the seat's state, the other-countries
// flag and the state of every extra address, all compared with the configured state; unknown names
// give false.
bool TscfOrcamento::valorNomeado(const QString &nome) const
{
    const DataSet *cadastro = conjunto(QStringLiteral("qCadastroOrcamento"));
    const DataSet *enderecos = conjunto(QStringLiteral("qEnderecosOrcamento"));
    QString sede;
    QVariant outros;
    // A closed or empty registration dataset leaves the seat empty and the flag null, and closed
    // addresses give no states.
    if (cadastro && cadastro->ativo() && !cadastro->vazio()) {
        sede = cadastro->valor(QStringLiteral("SEDEUF")).toString();
        outros = cadastro->valor(QStringLiteral("OUTROSENDERECOSPAIS"));
    }
    QStringList ufs;
    if (enderecos && enderecos->ativo())
        for (int i = 0; i < enderecos->quantidade(); ++i)
            ufs << enderecos->valor(i, QStringLiteral("UF")).toString();
    const AplicacaoRecursos a = aplicacaoRecursos(sede, outros, ufs, configuracoes().IdUFEstado);
    if (nome == QLatin1String("aplicacaoRecursos"))
        return a != AplicacaoRecursos::NaoSeAplica;
    // "sedeForaDoEstado" holds only for NoEstado, while "aplicacaoRecursos" holds for every case
    // except NaoSeAplica.
    if (nome == QLatin1String("sedeForaDoEstado"))
        return a == AplicacaoRecursos::NoEstado;
    return false;
}

void registraSecoesContabeis()
{
    registraSecao(QStringLiteral("TscfOrcamento"), [](QWidget *p) { return new TscfOrcamento(p); });
}

}  // namespace kovan::ws
