// "Emissão de Etiquetas": address labels for the institutions of the main
// window's list (or the members of their bodies), addressed to the
// institution or in the care of a person, printed several to a sheet as
// Etiqueta.ini lays them out, or exported as a spreadsheet ("Enderecos").
#pragma once

#include "data/Database.h"
#include "output/ConfiguracaoEtiqueta.h"
#include "output/ConsultaEtiquetas.h"
#include "queries/OpcaoConsulta.h"

#include <QDialog>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QSpinBox;

namespace kovan::gui {

// What the window needs from the main window.
struct OrigemEtiquetas {
    db::Attachment *att = nullptr;
    OpcaoConsulta consulta;       // the current saved query
    ContextoSelecao contexto;     // its year, state and district
    int idInstituicaoMarcada = 0; // the institution marked in the list
    QString pastaInicial;         // the home folder (Etiqueta.ini, Etiquetas.txt)
};

class TfMalaDireta : public QDialog {
    Q_OBJECT
public:
    explicit TfMalaDireta(OrigemEtiquetas origem, QWidget *parent = nullptr);

    // The choices and settings as the controls hold them.
    OpcoesEtiquetas opcoes() const;
    ConfiguracaoEtiqueta configuracao() const;
    int etiquetaInicial() const;
    bool todas() const;
    bool exportar() const;

    // "Imprimir": refuses settings that leave no room (message, window stays
    // open); otherwise closes the window, builds the list and opens the print
    // preview or the export. False when refused or the list failed.
    bool imprimir();

    // Controls, for tests.
    QButtonGroup *destino() const { return m_destino; }
    QButtonGroup *endereco() const { return m_endereco; }
    QButtonGroup *responsavel() const { return m_responsavel; }
    QButtonGroup *primeiro() const { return m_primeiro; }
    QSpinBox *numLinhas() const { return m_numLinhas; }
    QSpinBox *numColunas() const { return m_numColunas; }
    QDoubleSpinBox *alturaEtiqueta() const { return m_alturaEtiqueta; }
    QDoubleSpinBox *margemSuperior() const { return m_margemSuperior; }
    QDoubleSpinBox *margemInferior() const { return m_margemInferior; }
    QDoubleSpinBox *margemEsquerda() const { return m_margemEsquerda; }
    QDoubleSpinBox *margemDireita() const { return m_margemDireita; }
    QDoubleSpinBox *espacoColunas() const { return m_espacoColunas; }
    QDoubleSpinBox *alturaPapel() const { return m_alturaPapel; }
    QDoubleSpinBox *larguraPapel() const { return m_larguraPapel; }
    QComboBox *tamanhoPapel() const { return m_tamanhoPapel; }
    QSpinBox *etiqueta() const { return m_etiqueta; }
    QCheckBox *cbExcel() const { return m_cbExcel; }

private:
    void aplicaHabilitacao();
    void carrega(const ConfiguracaoEtiqueta &c);
    void alturaMudou();
    void linhasMudaram();
    void margemMudou();
    void papelEscolhido();
    void tamanhoDigitado();
    void excelMudou();

    OrigemEtiquetas m_origem;
    bool m_ajustando = false;
    QButtonGroup *m_destino, *m_endereco, *m_responsavel, *m_primeiro, *m_selecao;
    QCheckBox *m_cbVisualizar, *m_cbExcel;
    QGroupBox *m_impressao;
    QSpinBox *m_numColunas, *m_numLinhas, *m_etiqueta;
    QDoubleSpinBox *m_alturaEtiqueta, *m_espacoColunas, *m_margemEsquerda, *m_margemSuperior, *m_margemInferior,
        *m_margemDireita, *m_alturaPapel, *m_larguraPapel;
    QComboBox *m_tamanhoPapel;
};

}  // namespace kovan::gui
