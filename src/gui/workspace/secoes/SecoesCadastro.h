// What is special in some registration and management sections: the
// classification of 1.1 and the index that follows it, the message of 1.2 for
// a seat in the configured state, the updated endowment of 1.5, the areas of
// 1.9 and the extracts of 1.9 and 2.1 kept on the institution row.
#pragma once

#include "workspace/DotacaoAtualizada.h"
#include "workspace/secoes/FormularioSecao.h"

class QLabel;

namespace kovan::gui {
class PainelExtrato;
}

namespace kovan::ws {

class TscfCadastro : public FormularioSecao {
    Q_OBJECT
public:
    explicit TscfCadastro(QWidget *parent = nullptr);
    void AbrirSecao(int IdPrestacao) override;
    // The classification shown moved so that section 1.6 must appear or disappear.
    void classificacaoMudou();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
};

class TscfEnderecoPrincipalUF : public FormularioSecao {
    Q_OBJECT
public:
    explicit TscfEnderecoPrincipalUF(QWidget *parent = nullptr);
    QLabel *lbMensagem;

protected:
    void aposPreencher() override;
};

class TscfDotacao : public FormularioSecao {
    Q_OBJECT
public:
    explicit TscfDotacao(QWidget *parent = nullptr);
    // Recomputes the updated value for the chosen table.
    void recalcula();
    ValorCorrigido ultimo;

protected:
    QList<secoes::Codigo> codigosDe(const secoes::CampoSecao &c) override;
    void aposPreencher() override;

private:
    QDate dataReferencia() const;
    bool m_recalculando = false;
};

class TscfFinalidade : public FormularioSecao {
    Q_OBJECT
public:
    explicit TscfFinalidade(QWidget *parent = nullptr);
    void AbrirSecao(int IdPrestacao) override;
    gui::PainelExtrato *extrato;

protected:
    QList<secoes::Codigo> codigosDe(const secoes::CampoSecao &c) override;
};

class TscfInformacoesOrgaos : public FormularioSecao {
    Q_OBJECT
public:
    explicit TscfInformacoesOrgaos(QWidget *parent = nullptr);
    void AbrirSecao(int IdPrestacao) override;
    gui::PainelExtrato *extrato;
};

}  // namespace kovan::ws
