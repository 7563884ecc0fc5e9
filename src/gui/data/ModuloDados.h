// What the desktop's windows share for the whole run over the run's
// connection: the main data module's datasets (institutions, PCs, public
// resources, logs), the base year and the active saved query; the reference
// data module of the start (or one made here). Windows reach it through
// ModuloDados::instancia().
#pragma once

#include "data/DadosPlanos.h"
#include "data/Database.h"
#include "data/instituicoes/DadosInstituicoes.h"
#include "queries/AnoBase.h"
#include "queries/ConsultasBanco.h"

#include <QObject>
#include <memory>
#include <optional>

namespace kovan::gui {

class ModuloDados : public QObject {
    Q_OBJECT
public:
    // Owns the connection.
    explicit ModuloDados(std::unique_ptr<db::Attachment> att);
    // Borrows a connection (tests).
    explicit ModuloDados(db::Attachment &att);
    ~ModuloDados() override;

    // The module of the run, or nullptr before it exists.
    static ModuloDados *instancia();

    db::Attachment &att() { return *m_att; }
    DadosInstituicoes &dados() { return *m_dados; }
    // The reference data: the one made here, else the start's module (nullptr before it exists).
    DadosPlanos *planos();
    // Creates a reference data module of its own and runs the login check (tests).
    DadosPlanos &criaPlanos(const QString &login, const QString &senha);
    AnoBase &anoBase() { return m_anoBase; }

    // --- saved queries
    const std::vector<OpcaoConsulta> &consultas() const { return m_consultas; }
    void leConsultas();  // throws db::Error
    // Makes a query the active one (read with its areas and accounts); false when it does not exist.
    bool ativaConsulta(int idOpcao);  // throws db::Error
    const std::optional<OpcaoConsulta> &consultaAtiva() const { return m_ativa; }
    // Title of the active query in the tree.
    QString tituloConsultaAtiva() const;
    // The institution list's statement for the active query (the selection builder).
    QStringList montaSelecao(const QStringList &inicio);
    // The year, state and district facts the selection builder uses now.
    ContextoSelecao contextoSelecao();

    // The logged-in user's LOGIN.
    QString loginAtual() const;

private:
    void inicia();

    std::unique_ptr<db::Attachment> m_proprio;
    db::Attachment *m_att;
    std::unique_ptr<DadosInstituicoes> m_dados;
    std::unique_ptr<DadosPlanos> m_planos;
    AnoBase m_anoBase;
    std::vector<OpcaoConsulta> m_consultas;
    std::optional<OpcaoConsulta> m_ativa;
};

}  // namespace kovan::gui
