// Reading secrets on the terminal for kovan-cli: a password without echo (or a
// line of standard input when it is not a terminal), and the server login
// request of the connection answered on the terminal.
#pragma once

#include "data/Conexao.h"

#include <QString>

namespace kovan {

// Writes the prompt to stderr and reads one line: without echo when standard
// input is a terminal, else the next line of standard input. ok is false at
// the end of the input.
QString leSenha(const QString &prompt, bool *ok = nullptr);
// Writes the prompt to stderr and reads one line (with echo).
QString leLinha(const QString &prompt, bool *ok = nullptr);

// The server login asked on the terminal; refused when standard input is not a terminal.
class CredenciaisTerminal : public PedidoCredenciais {
public:
    bool pede(QString &login, QString &senha) override;
};

}  // namespace kovan
