// A real database holding the schema, the reference tables the rules read and
// one PC read from a generated package that passes every rule (year 2016),
// plus the means to check it after changes made inside a transaction that is
// rolled back, so that every case starts from the clean PC.
#pragma once

#include "data/DadosPlanos.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "support/TestDatabase.h"
#include "verification/Verificacao.h"
#include "workspace/DadosTabelas.h"

#include <QStringList>
#include <memory>
#include <ostream>
#include <vector>

namespace kovan::verificacao {
inline std::ostream &operator<<(std::ostream &o, const Pendencia &p)
{
    return o << "{" << p.Tipo.toStdString() << " | " << p.Campo.toStdString() << " | " << p.Mensagem.toStdString()
             << " | " << p.Problema.toStdString() << "}";
}
}  // namespace kovan::verificacao

namespace kovan::test {

class PcLimpo {
public:
    PcLimpo();
    db::Attachment &att() { return banco.att(); }
    int idPrestacao() const { return m_id; }

    // Runs the statements (":p" is the PC's id) in a transaction, checks the
    // PC inside it, rolls back and returns the rows.
    std::vector<verificacao::Pendencia> verifica(const QStringList &sql, verificacao::ResultadoVerificacao *r = nullptr);

    TestDatabase banco;
    TempDir home;
    std::unique_ptr<DadosInstituicoes> instituicoes;
    std::unique_ptr<DadosPlanos> planos;
    std::unique_ptr<DadosTabelas> dados;
    verificacao::ListaPendencias lista;
    verificacao::OpcoesVerificacao::Releitura releitura = verificacao::OpcoesVerificacao::Releitura::Completa;

private:
    int m_id = 0;
};

// The statements that move the clean PC to another year and keep it clean there
// (later years read columns that packages do not carry).
QStringList mudaAno(int ano);

}  // namespace kovan::test
