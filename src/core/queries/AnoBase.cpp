// The base year of the selection and its write-back to Exercicio.
#include "queries/AnoBase.h"

#include <utility>

namespace kovan {

AnoBase::AnoBase(int exercicio, GravaExercicio grava) : m_ano(exercicio), m_grava(std::move(grava)) {}

void AnoBase::edita(int ano)
{
    m_edicao = ano;
}

void AnoBase::cancela()
{
    m_edicao.reset();
}

void AnoBase::grava()
{
    // With no edit pending, the saved year stays and is still passed to the callback. The edit is
    // cleared before the callback runs.
    m_ano = m_edicao.value_or(m_ano);
    m_edicao.reset();
    if (m_grava)
        m_grava(m_ano);
}

void AnoBase::gravaSeEditando()
{
    if (emEdicao())
        grava();
}

VisibilidadeAnoBase visibilidadeAnoBase(const OpcaoConsulta &opcao)
{
    VisibilidadeAnoBase v;
    // Example: situacao 0 and idOpcao 3 show only the panel.
    v.grupo = opcao.situacao > 0;
    v.painel = v.grupo || opcao.idOpcao != 1;
    return v;
}

}  // namespace kovan
