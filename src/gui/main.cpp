// kovan: the desktop program's entry point. The working folder is the home
// folder (scripts/run.sh starts the program there).
#include "app/InteracaoJanelas.h"
#include "app/SequenciaInicial.h"
#include "app/TraducaoQt.h"

#include <QApplication>
#include <QDir>
#include <QLocale>

int main(int argc, char **argv)
{
    kovan::preparaLocalidade();
    QApplication app(argc, argv);
    // Numbers, dates and texts follow Brazilian use whatever the machine's locale.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    kovan::instalaTraducoesQt(app);
    kovan::InteracaoJanelas janelas;
    kovan::instalaInteracao(&janelas);
    const int codigo = kovan::executaPrograma(app, QDir::currentPath());
    kovan::instalaInteracao(nullptr);
    return codigo;
}
