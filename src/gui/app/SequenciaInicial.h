// The program's start: title and help file, hourglass, Kovan.cfg (default file
// and first-run step), the login dialog, then the ordered creation of the data
// modules and windows (ModulosIniciais.h) and the main window.
#pragma once

#include "app/ModulosIniciais.h"

#include <QPointer>
#include <QString>

class QApplication;

namespace kovan {

class TdlgSplash;

inline constexpr char kTituloAplicacao[] = "DORIRuru";
inline constexpr char kArquivoAjuda[] = "KOVAN.HLP";
// Name of the application property that holds the help file.
inline constexpr char kPropriedadeAjuda[] = "arquivoAjuda";

class SequenciaInicial {
public:
    explicit SequenciaInicial(const QString &pastaTrabalho);
    ~SequenciaInicial();
    SequenciaInicial(const SequenciaInicial &) = delete;
    SequenciaInicial &operator=(const SequenciaInicial &) = delete;

    // Runs the start up to the creation of the modules. False when the
    // program must end now: the login was cancelled (nothing created) or a
    // module asked to end; codigoSaida() is then the exit status.
    bool executa();
    // Shows the main window, restores the cursor and destroys the loading
    // screen. False when there is no main window to show.
    bool mostraJanelaPrincipal();

    int codigoSaida() const { return m_contexto.codigoSaida; }
    ContextoInicial &contexto() { return m_contexto; }

private:
    void encerraLogin();

    QString m_pastaTrabalho;
    ContextoInicial m_contexto;
    QPointer<TdlgSplash> m_splash;
    bool m_cursorEspera = false;
};

// Start sequence and main loop: the program's whole run.
int executaPrograma(QApplication &app, const QString &pastaTrabalho);

}  // namespace kovan
