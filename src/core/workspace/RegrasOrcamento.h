// Where the budget's application of resources is asked: for a seat outside
// the configured state, the amount applied in that state; for a seat inside
// it with addresses in other states, the amount applied in those states;
// otherwise the question does not apply and its page is hidden.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace kovan {

enum class AplicacaoRecursos { NoEstado, OutrosEstados, NaoSeAplica };

// sedeUF: SedeUF of the registration data; outrosEnderecosPais: its
// OutrosEnderecosPais (1 = has other addresses); ufsEnderecos: UF of each of
// the PC's other addresses; idUFEstado: the configured state's code.
AplicacaoRecursos aplicacaoRecursos(const QString &sedeUF, const QVariant &outrosEnderecosPais,
                                    const QStringList &ufsEnderecos, const QString &idUFEstado);

}  // namespace kovan
