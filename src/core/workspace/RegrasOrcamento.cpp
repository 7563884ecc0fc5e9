// Budget application rule (see RegrasOrcamento.h).
#include "workspace/RegrasOrcamento.h"

namespace kovan {

// Tests run in order: a seat whose trimmed UF differs from the trimmed state code is NoEstado at
// once, so the other-addresses flag is read only for a seat inside the state.
AplicacaoRecursos aplicacaoRecursos(const QString &sedeUF, const QVariant &outrosEnderecosPais,
                                    const QStringList &ufsEnderecos, const QString &idUFEstado)
{
    const QString estado = idUFEstado.trimmed();
    if (sedeUF.trimmed() != estado)
        return AplicacaoRecursos::NoEstado;
    // A null flag or any value but 1 skips the loop; blank UFs never count, so only a non-blank UF
    // outside the state gives OutrosEstados.
    if (!outrosEnderecosPais.isNull() && outrosEnderecosPais.toInt() == 1)
        for (const QString &uf : ufsEnderecos)
            if (!uf.trimmed().isEmpty() && uf.trimmed() != estado)
                return AplicacaoRecursos::OutrosEstados;
    return AplicacaoRecursos::NaoSeAplica;
}

}  // namespace kovan
