// kovan-cli versao: prints the program's version text.
#include "CliCommand.h"
#include "app/Version.h"

#include <QTextStream>

// Registers "versao". It ignores any arguments, prints the version text and always returns 0.
KOVAN_CLI_COMMAND(QStringLiteral("versao"), QStringLiteral("versao"),
                  QStringLiteral("Mostra a versão do programa"),
                  [](const QStringList &) {
                      QTextStream(stdout) << "Kovan Promotor " << KOVAN_VERSION_TEXT << "\n";
                      return 0;
                  });
