// "Leitura de arquivo": the institution choice when one package is read. It
// shows the institution list, the package's year, CNPJ and name, and the
// buttons "Instituição SELECIONADA acima", "Intituição NÃO CADASTRADA (nova)"
// and "Cancelar" (the default is the one the reading proposes).
#pragma once

#include "packages/copia/DadosCopia.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace kovan::gui {

class TfSelecaoInstituicao : public QDialog {
    Q_OBJECT
public:
    TfSelecaoInstituicao(DataSet &instituicoes, const pacote::SelecaoInstituicao::Pacote &pacote, QWidget *parent = nullptr);
    pacote::SelecaoInstituicao::Resultado resultado() const { return m_resultado; }
    QPushButton *botaoSelecionada() const { return m_selecionada; }
    QPushButton *botaoNova() const { return m_nova; }

private:
    pacote::SelecaoInstituicao::Resultado m_resultado = pacote::SelecaoInstituicao::Resultado::Cancelar;
    QPushButton *m_selecionada, *m_nova, *m_cancelar;
};

// The reading's question answered with the window.
class SelecaoInstituicaoJanela : public pacote::SelecaoInstituicao {
public:
    explicit SelecaoInstituicaoJanela(QWidget *parent) : m_parent(parent) {}
    Resultado escolhe(DataSet &instituicoes, const Pacote &pacote) override;

private:
    QWidget *m_parent;
};

}  // namespace kovan::gui
