// The open-PC settings shared by the workspace: which PC is open and the
// conditions the PC index tests (classification, total resources, employees).
#pragma once

namespace kovan {

struct PrestacaoAtual {
    int IdPrestacaoAtual = 0;        // 0 or less when no PC is open
    int ClassificacaoAtual = 0;      // CLASSIFICACAOSOCIEDADE of the registration data
    int RecursosTotaisAtual = 0;     // 1 when RECURSOSTOTAIS is 1, otherwise 2
    int NumeroEmpregadosAtual = 0;   // NUMEROEMPREGADOS of the balance data
};

// The settings of the run (one workspace per program).
PrestacaoAtual &prestacaoAtual();

}  // namespace kovan
