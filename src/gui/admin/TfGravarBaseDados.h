// The database maintenance window "Manutenção da Base de Dados" ("Leitura e
// Gravação da Base de Dados"): the operation Gravar / Restaurar / Apagar, one
// box per table group, "Ok"; and "Cópia completa", the full backup through
// the engine's backup service. Administrator only.
#pragma once

#include "admin/GruposBase.h"
#include "admin/ManutencaoBase.h"

#include <QDialog>
#include <functional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kovan::db {
class Attachment;
struct ConnectParams;
}

namespace kovan::gui {

class TfGravarBaseDados : public QDialog {
    Q_OBJECT
public:
    explicit TfGravarBaseDados(QWidget *parent = nullptr);
    ~TfGravarBaseDados() override;

    admin::Operacao operacao() const;
    void defineOperacao(admin::Operacao op);
    std::vector<const admin::GrupoTabelas *> gruposMarcados() const;
    QCheckBox *caixa(const QString &nome) const;
    QRadioButton *opcao(admin::Operacao op) const;
    QPushButton *btOk = nullptr, *btCopiaCompleta = nullptr;

    // Runs the chosen operation after "Ok" on the main connection. True when
    // the tables changed (the data modules and the main window must restart).
    // Cancelling the folder or file choice ends it quietly.
    bool executa(db::Attachment &att, const admin::ContextoManutencao &ctx);
    // "Cópia completa": the full backup of the database into a file the user names.
    void copiaCompleta(const db::ConnectParams &banco);

    // Replace the folder and file dialogs (tests).
    std::function<QString()> seletorPasta;
    std::function<QString()> seletorArquivo;
    std::function<QString()> seletorBackup;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void caixaInstituicaoMarcada(bool marcada);
    void operacaoMudou();

    QButtonGroup *m_operacao = nullptr;
    std::vector<std::pair<const admin::GrupoTabelas *, QCheckBox *>> m_caixas;
};

// True for the logged-in administrator; otherwise says so and returns false.
bool confereAdministrador();

}  // namespace kovan::gui
