// "Textos para impressão": what the analysis letters print besides their own
// text. "Gerais": the state's heading lines and coat of arms (table UF), the
// office, the place before the date and the footer lines; "Específicos": the
// opening and closing texts of each analysis type (AnalisesTipos);
// "Assinaturas": the three signature blocks. The settings go to Kovan.cfg.
#pragma once

#include <QByteArray>
#include <QDialog>
#include <QString>
#include <array>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTextEdit;

namespace kovan::db {
class Attachment;
}

namespace kovan::ws {

class TfTextosImpressao : public QDialog {
    Q_OBJECT
public:
    explicit TfTextosImpressao(db::Attachment &att, QWidget *parent = nullptr);

    // "Gravar": the settings into Kovan.cfg, the states' heading lines and the
    // types' texts into the database. False (with a message) when something failed.
    bool GravaClick();
    // Loads a picture file (any format Qt reads) as the chosen state's coat of
    // arms and stores it; "Não coseguiu carregar " + the file when it cannot.
    bool carregaBrasao(const QString &arquivo);
    // Clears the chosen state's coat of arms after the user confirms.
    bool excluiBrasao();
    // The state shown on "Gerais" (index of cbUF) and the type shown on "Específicos" (row of grTipos).
    void selecionaUF(int indice);
    void selecionaTipo(int linha);

    QTabWidget *PageControl;
    // Gerais
    QComboBox *cbUF;
    QLineEdit *edNomeMP, *edNomePGJ, *edNomePF;
    QLabel *imBrasao;
    QPushButton *btCarregaBrasao, *btExcluiBrasao;
    QLineEdit *edOrgao, *edLocal;
    QLabel *lbData;
    std::array<QLineEdit *, 3> edRodape;
    // Específicos
    QTableWidget *grTipos;
    QWidget *pnTextos;
    QTextEdit *reTextoInicial, *reTextoFinal;
    // Assinaturas
    std::array<QLineEdit *, 3> edPromotor, edCargo, edOrgaoAssinatura;
    QPushButton *Grava, *GravaFecha;

    void done(int resultado) override;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    struct Estado {
        QString id, nome, nomeMP, nomePGJ, nomePF;
        QByteArray brasao;
        bool alterado = false;
    };
    struct Tipo {
        int id = 0;
        QString descricao, inicial, final;
        bool alterado = false;
    };
    void carrega();
    void guardaUF();
    void guardaTipo();
    void mostraBrasao();
    bool gravaTipos();
    void procuraBrasao();

    db::Attachment &m_att;
    std::vector<Estado> m_estados;
    std::vector<Tipo> m_tipos;
    int m_uf = -1, m_tipo = -1;
};

}  // namespace kovan::ws
