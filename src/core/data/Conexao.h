// Connecting the main data module to the database: the local file
// DatabasePath/dados/Kovan.gdb or the configured server, the server login
// dialog on failure, and the steps that follow a successful connection (saved
// queries, the configured state, tables added after the first release).
#pragma once

#include "data/Database.h"

#include <QString>
#include <memory>

namespace kovan {

// The server login dialog ("Senha do Servidor de Banco de Dados"). The desktop
// shows a real dialog, kovan-cli asks on the terminal or refuses.
class PedidoCredenciais {
public:
    virtual ~PedidoCredenciais() = default;
    // Shows the dialog with both fields emptied. True when closed with "OK";
    // login and senha then hold what was typed.
    virtual bool pede(QString &login, QString &senha) = 0;
};

// For callers that cannot ask: every request is cancelled.
class RecusaCredenciais : public PedidoCredenciais {
public:
    bool pede(QString &, QString &) override { return false; }
};

// What connecting needs from the configuration (already decoded).
struct ConfigConexao {
    QString databasePath;   // home folder
    QString serverName;     // "host:/path"; empty for the local file
    QString dbUsuario;      // decoded DBUsuario; empty gives usuarioPadrao
    QString password;       // decoded Password; empty gives senhaPadrao
    QString estado;         // configured state acronym (Estado)
    QString usuarioPadrao = QStringLiteral("SYSDBA");
    QString senhaPadrao = QStringLiteral("lanternox");
};

struct Conexao {
    std::unique_ptr<db::Attachment> att;   // null when the program must end
    QString usuario;        // credentials that opened the connection (to be stored scrambled)
    QString senha;
    QString sufixoTitulo;   // " - Interbase - Servidor: ..." or " - Interbase - Arquivo: ..."
    bool consultasAbertas = false;  // the saved queries could be read
    QString idUFEstado;     // IdUF of the configured state, upper case; empty when not found

    bool ok() const { return att != nullptr; }
};

namespace conexao {
QString caminhoLocal(const QString &databasePath);
QString mensagemSemArquivo();
QString mensagemCancelada();
QString mensagemSemServidor();
QString mensagemCorrecao();
QString mensagemEmUso();
// True when the failure means another program holds the database file.
bool emUso(const db::Error &e);
}  // namespace conexao

// Connects and runs the steps after the connection. Messages go through
// interacao(); a failed result (ok() false) means the program must end.
Conexao conecta(const ConfigConexao &cfg, PedidoCredenciais &credenciais);

// The main data module's connection with the global settings: re-reads
// Kovan.cfg, connects, then stores the credentials scrambled, the normalised
// year and the configured state's code (IdUFEstado).
Conexao conectaDados(PedidoCredenciais &credenciais);

}  // namespace kovan
