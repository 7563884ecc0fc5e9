// What the package copy's files share: the progress window, the audit switch,
// messages of failures and the run's small texts.
#pragma once

#include "app/Interacao.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "packages/copia/CopiaTabelas.h"
#include "packages/copia/DadosCopia.h"
#include "packages/copia/PacoteLido.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <utility>

namespace kovan::pacote {

inline const QString kProblemaGravacao = QStringLiteral("Houve um problema na gravação dos dados!");

// Now as the run's log writes it ("dd/MM/yyyy HH:mm:ss").
QString agora();
// Lines joined with CR LF.
QString linhasTexto(const QStringList &linhas);
// The Portuguese text of a failure: the Paradox, zip or database message when there is one.
QString mensagemDe(const std::exception &e);
// A package value as the database takes it (booleans as 0/1, dates as timestamps).
QVariant valorDoPacote(const QVariant &v);
// Table copying followed in the progress window: each table's name, then its steps.
AcompanhaCopia acompanhaNaJanela(Interacao &ui);

// The audit flag is off while a bulk command runs.
struct SemAuditoria {
    Auditoria &a;
    bool antes;
    explicit SemAuditoria(Auditoria &x) : a(x), antes(x.ativa) { a.ativa = false; }
    ~SemAuditoria() { a.ativa = antes; }
};

// The progress window (0..100) for one operation, closed on every way out.
// Closing it clears the shared stop flag, so antesDeFechar keeps a pending
// request first.
template <typename AntesDeFechar>
class JanelaAguarde {
public:
    explicit JanelaAguarde(AntesDeFechar antesDeFechar) : m_antesDeFechar(std::move(antesDeFechar))
    {
        interacao().mostraAguarde();
        interacao().maximoAguarde(100);
    }
    ~JanelaAguarde()
    {
        m_antesDeFechar();
        interacao().fechaAguarde();
    }
    JanelaAguarde(const JanelaAguarde &) = delete;
    JanelaAguarde &operator=(const JanelaAguarde &) = delete;

private:
    AntesDeFechar m_antesDeFechar;
};

// The state of the package being read: its PC row and the CNPJ and name it carries.
struct DadosCopia::Estado {
    LinhaPrestacaoPacote pc;
    QString cnpj, nome;
};

}  // namespace kovan::pacote
