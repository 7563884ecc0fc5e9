// Kovan.cfg and the global settings: the one in-memory line list of the run,
// the settings every subsystem reads, the default file and the first-run step,
// the version text and main window caption, and the re-read and write-back
// done around the database connection.
#pragma once

#include "app/ArquivoConfiguracao.h"

#include <QString>
#include <QStringList>

namespace kovan {

// Names of the keys of Kovan.cfg.
namespace chave {
inline const QString Titulo1 = QStringLiteral("Titulo1"), Titulo2 = QStringLiteral("Titulo2"),
                     Titulo3 = QStringLiteral("Titulo3");
inline const QString CidadeSede = QStringLiteral("CidadeSede");
inline const QString Estado = QStringLiteral("Estado");
inline const QString Ad = QStringLiteral("ad");
inline const QString PrimeiraExecucao = QStringLiteral("1stExec");
inline const QString DatabasePath = QStringLiteral("DatabasePath");
inline const QString ServerName = QStringLiteral("ServerName");
inline const QString Usuario = QStringLiteral("Usuario");
inline const QString Password = QStringLiteral("Password");
inline const QString DBUsuario = QStringLiteral("DBUsuario");
inline const QString UltimoDir = QStringLiteral("UltimoDir");
inline const QString Exercicio = QStringLiteral("Exercicio");
inline const QString Promotor1 = QStringLiteral("Promotor1"), Promotor2 = QStringLiteral("Promotor2"),
                     Promotor3 = QStringLiteral("Promotor3");
inline const QString Cargo1 = QStringLiteral("Cargo1"), Cargo2 = QStringLiteral("Cargo2"),
                     Cargo3 = QStringLiteral("Cargo3");
inline const QString Orgao1 = QStringLiteral("Orgao1"), Orgao2 = QStringLiteral("Orgao2"),
                     Orgao3 = QStringLiteral("Orgao3");
inline const QString Orgao = QStringLiteral("Orgao"), Solicitante = QStringLiteral("Solicitante");
inline const QString Rodape1 = QStringLiteral("Rodape1"), Rodape2 = QStringLiteral("Rodape2"),
                     Rodape3 = QStringLiteral("Rodape3");
inline const QString Local = QStringLiteral("Local");
}  // namespace chave

// Defaults kept in one place.
inline constexpr char kNomeArquivoConfiguracao[] = "Kovan.cfg";
inline constexpr char kServidorPadrao[] = "servidor:/Kovan.gdb";  // host of the default ServerName line
inline constexpr char kUsuarioBancoPadrao[] = "SYSDBA";           // database user when none is stored
inline constexpr char kSenhaBancoPadrao[] = "lanternox";          // database password when none is stored
inline constexpr int kExercicioPadrao = 2003;                      // year when none is stored
inline constexpr char kIdUFDesconhecido[] = "00";

// The global settings, read from Kovan.cfg and derived at start; live for the run.
struct Configuracoes {
    QString CidadeSede;
    QString DatabasePath;  // the home folder, absolute (the raw file value may be relative)
    QString Estado;
    QString Usuario;
    QString ServerName;
    QString Promotor1, Promotor2, Promotor3;
    QString Cargo1, Cargo2, Cargo3;
    QString Orgao1, Orgao2, Orgao3;
    QString Orgao, Solicitante;
    QString Rodape1, Rodape2, Rodape3;
    QString Local;
    QString UltimoDir;
    QString Password;  // the "Password" line as read at start, unused afterwards
    int Exercicio = 0;

    QString VersaoTexto;
    QString TituloPrincipal;
    QString IdUFEstado = QString::fromLatin1(kIdUFDesconhecido);
    QString SenhaUsuario;  // typed at login; never written anywhere
    bool Administrador = false;

    // Database credentials after decoding, with the defaults when none is stored.
    QString DBUsuario = QString::fromLatin1(kUsuarioBancoPadrao);
    QString DBSenha = QString::fromLatin1(kSenhaBancoPadrao);
};

Configuracoes &configuracoes();
// The one in-memory line list of Kovan.cfg.
ArquivoConfiguracao &arquivoConfiguracao();
// Back to a fresh state (empty list, default settings).
void reiniciaConfiguracoes();

// Reading and writing keys for every subsystem: le() reads the in-memory list;
// grava() changes it, updates the matching setting and saves the file to
// DatabasePath/Kovan.cfg at once. False when saving failed.
QString leConfiguracao(const QString &chave);
bool gravaConfiguracao(const QString &chave, const QString &valor);
bool salvaConfiguracao();
bool gravaUltimoDir(const QString &pasta);
bool gravaExercicio(int ano);

// Paths under the home folder, with the platform's separator.
QString caminhoConfiguracao();                 // DatabasePath/Kovan.cfg
QString caminhoBancoLocal();                   // DatabasePath/dados/Kovan.gdb
QString pastaTemporaria();                     // DatabasePath/dados/Temp
QString caminhoNaBase(const QString &relativo);  // relativo written with "/"
// A folder as written in the file, made absolute against pastaTrabalho
// ("\" read as a separator where it is not one, empty = pastaTrabalho).
QString resolvePasta(const QString &valor, const QString &pastaTrabalho);

// The 16 lines of the default Kovan.cfg.
QStringList linhasPadraoConfiguracao();

// "2024.0.0.2" -> "2024p Compilação 2".
QString versaoTexto(const QString &versaoArquivo);
// VersaoTexto of this build.
QString versaoTextoPrograma();

// The start steps that need no window, for the working folder pastaTrabalho:
// provisional DatabasePath, the default file (with its error message through
// interacao()) when Kovan.cfg is missing, loading, the first-run step, the
// keys read at start and VersaoTexto. Never throws. DatabasePath keeps the
// value the file holds (relative values against pastaTrabalho); with casaFixa
// (a home named on the command line) it is always pastaTrabalho, whatever the
// file says, so a copied home never reaches the folder it was copied from.
void iniciaConfiguracao(const QString &pastaTrabalho, bool casaFixa = false);

// After login: Usuario (an empty name deletes the line) and Estado, saved.
void gravaLogin(const QString &usuario, const QString &estado);

// The main data module's re-read: loads DatabasePath/Kovan.cfg again (the list
// in memory stays when that file cannot be read), reads its keys, decodes the
// database credentials and builds TituloPrincipal. Errors are swallowed.
void releConfiguracaoDados();

// " - Interbase - Servidor: " + ServerName, or " - Interbase - Arquivo: " + the local file.
QString sufixoConexao();
// After a successful connection with usuario/senha: appends the suffix to
// TituloPrincipal, stores the credentials scrambled, normalises Exercicio
// (whole number, 0 -> 2003), writes it back and saves.
void registraConexao(const QString &usuario, const QString &senha);

}  // namespace kovan
