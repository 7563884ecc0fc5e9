// Section 2.2, the members of the institution's bodies, with the member
// dialogs ("Consultar") and the cross-check with the RAIS employees.
#pragma once

#include "data/dataset/DataSet.h"
#include "workspace/CruzamentoRais.h"
#include "workspace/secoes/FormularioSecao.h"
#include "workspace/TCustomKovanChildForm.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QTableWidget;
class QTextBrowser;

namespace kovan::ws {

class TscfMembrosOrgaos : public TCustomKovanChildForm {
    Q_OBJECT
public:
    explicit TscfMembrosOrgaos(QWidget *parent = nullptr);
    ~TscfMembrosOrgaos() override { soltaConjuntos(); }
    void AbrirSecao(int IdPrestacao) override;
    void CancelarAlteracoes() override;

    std::unique_ptr<DataSet> qMembros;
    QTableWidget *grade;
    QPushButton *btConsultar;
    QPushButton *btCruzamento;

public Q_SLOTS:
    void ConsultarClick();
    // The RAIS cross-check; returns the rows printed (none: the message).
    std::vector<LinhaCruzamento> CruzamentoClick();

private:
    void preencheGrade();
};

// The member dialogs: the member's row shown through the member descriptions.
class DialogoMembro : public QDialog {
    Q_OBJECT
public:
    DialogoMembro(bool estrangeiro, QWidget *parent = nullptr);
    // Opens the member (and, abroad, the body list) and shows the dialog modally.
    void abre(int IdPessoa, int IdPrestacao);
    FormularioSecao *formulario;
    QPushButton *btFechar;
    bool estrangeiro() const { return m_estrangeiro; }

private:
    bool m_estrangeiro;
};

// The run's two member dialogs (made at start, or on first use).
DialogoMembro *dialogoMembro(bool estrangeiro);
// TdlgEdicaoMembro.MostraIntegrante and TdlgEdicaoMembroEstrangeiro.MostraIntegranteEstrangeiro.
void MostraIntegrante(int IdPessoa, int IdPrestacao);
void MostraIntegranteEstrangeiro(int IdPessoa, int IdPrestacao);
// CarregaOrgaos: the names of the deliberative, management and internal control bodies that are set.
QStringList CarregaOrgaos(int IdPrestacao);

// The report "Relação de Integrantes/Membros que Recebem como CLT" as a formatted text.
QString relatorioCruzamento(const std::vector<LinhaCruzamento> &linhas, const QString &instituicao, int ano);

}  // namespace kovan::ws
