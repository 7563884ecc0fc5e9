// Section 0.1 "Verificação dos dados informados": the open PC's verification
// notes as an outline in the order of the index, with "Apagar tudo" and
// "Imprimir".
#pragma once

#include "workspace/TCustomKovanChildForm.h"

class QLabel;
class QPushButton;
class QTextEdit;

namespace kovan::ws {

class TscfVerificacaoPendencias : public TCustomKovanChildForm {
    Q_OBJECT
public:
    explicit TscfVerificacaoPendencias(QWidget *parent = nullptr);

    void AbrirSecao(int IdPrestacao) override;

    QLabel *lbVazio;
    QTextEdit *reTexto;
    QPushButton *ApagarTudo, *Imprimir;

public Q_SLOTS:
    void ApagarTudoClick();
    void ImprimirClick();

private:
    int m_idPrestacao = 0;
    int m_idAnalise = 0;
    QString m_texto;  // the notes text as read
};

}  // namespace kovan::ws
