// What the workspace widget tests share: a real database with a small PC, the
// reference module and the open-PC module installed for the run, the messages
// shown and the dialogs that would have been shown modally.
#pragma once

#include "../../core/workspace/PcTeste.h"
#include "app/Configuracao.h"
#include "app/Interacao.h"
#include "data/DadosPlanos.h"
#include "widgets/Servicos.h"
#include "workspace/DadosTabelas.h"
#include "workspace/TfObsKovan.h"

#include <QDialog>
#include <QDir>
#include <QStringList>
#include <QUrl>
#include <memory>

namespace kovan::test {

class InteracaoTeste : public Interacao {
public:
    InteracaoTeste() { instalaInteracao(this); }
    ~InteracaoTeste() override { instalaInteracao(nullptr); }
    void mensagem(const QString &t, Icone, const QString &) override { mensagens << t; }
    bool confirma(const QString &) override { return false; }
    QStringList mensagens;
};

struct AmbienteTeste {
    PcTeste pc = criaPcTeste();
    std::unique_ptr<DadosPlanos> planos;
    std::unique_ptr<DadosTabelas> dados;
    InteracaoTeste ui;
    QStringList modais;   // object names (or titles) of the dialogs shown modally
    QList<QUrl> abertos;  // files and addresses opened outside
    std::function<int(QDialog *)> aoModal;  // optional: look at the dialog while "shown"
    TempDir home;

    AmbienteTeste()
    {
        planos = std::make_unique<DadosPlanos>(pc.banco.att());
        dados = std::make_unique<DadosTabelas>(pc.banco.att(), planos.get());
        dados->idUsuario = [] { return QVariant(1); };
        defineDadosTabelas(dados.get());
        Configuracoes &cfg = configuracoes();
        cfg.Estado = QStringLiteral("MG");
        cfg.IdUFEstado = QStringLiteral("31");
        cfg.DatabasePath = home.path();
        gui::defineExecutorModal([this](QDialog *d) {
            modais << (d->objectName().isEmpty() ? d->windowTitle() : d->objectName());
            return aoModal ? aoModal(d) : int(QDialog::Accepted);
        });
        gui::defineAbridorExterno([this](const QUrl &u) {
            abertos << u;
            return true;
        });
    }
    ~AmbienteTeste()
    {
        ws::descartaObsKovan();
        gui::defineExecutorModal(nullptr);
        gui::defineAbridorExterno(nullptr);
        defineDadosTabelas(nullptr);
    }
    db::Attachment &att() { return pc.banco.att(); }
    void abre(int idPrestacao) { dados->AbrirPrestacao(SelecaoPrestacao::daBase(att(), idPrestacao)); }
};

// Where the screenshots of the sections go (kept after the run).
inline QString pastaCapturas()
{
    const QString p = QDir::current().filePath(QStringLiteral("capturas"));
    QDir().mkpath(p);
    return p;
}

}  // namespace kovan::test
