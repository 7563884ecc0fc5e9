// The desktop's shared datasets over the run's connection (see ModuloDados.h).
#include "data/ModuloDados.h"

#include "app/Configuracao.h"
#include "data/Conexao.h"
#include "data/instituicoes/DefinicoesDados.h"
#include "queries/AnoOferecido.h"
#include "queries/MontaSelecao.h"

#include <QDebug>
#include <exception>

namespace kovan::gui {

namespace {
// The module that instancia() returns. Each module sets it at the end of inicia(). A module's
// destructor clears it only when it still points to that module, so destroying an older module
// leaves a newer one in place.
ModuloDados *g_instancia = nullptr;
}

// Owning form: m_proprio keeps the connection alive and m_att points into it. m_anoBase starts
// from the configured Exercicio and writes a saved year back through gravaExercicio.
ModuloDados::ModuloDados(std::unique_ptr<db::Attachment> att)
    : m_proprio(std::move(att)), m_att(m_proprio.get()),
      m_anoBase(configuracoes().Exercicio, [](int ano) { gravaExercicio(ano); })
{
    inicia();
}

// Borrowing form: m_proprio stays empty, so the destructor never frees the caller's connection.
ModuloDados::ModuloDados(db::Attachment &att)
    : m_att(&att), m_anoBase(configuracoes().Exercicio, [](int ano) { gravaExercicio(ano); })
{
    inicia();
}

void ModuloDados::inicia()
{
    setObjectName(QStringLiteral("dados"));
    // The datasets get the connection, and two callbacks (login, montaSelecao) that call back into
    // this module. That is why the destructor resets the datasets before the connection member is
    // destroyed.
    m_dados = std::make_unique<DadosInstituicoes>(*m_att);
    m_dados->login = [this] { return loginAtual(); };
    // An empty configured Estado falls back to "MG".
    m_dados->estado = configuracoes().Estado.isEmpty() ? QStringLiteral("MG") : configuracoes().Estado;
    m_dados->montaSelecao = [this](const QStringList &inicio) { return montaSelecao(inicio); };
    // A configured year without PCs offers the latest year that has some
    // (written back only when the user saves the year).
    try {
        // Example: the configured year is 2024, and anoBaseOferecido answers 2022. m_anoBase is
        // replaced by AnoBase(2022, ...), while the configuration still holds 2024. A failure
        // while reading only logs a warning and keeps the configured year.
        const int oferecido = anoBaseOferecido(*m_att, m_anoBase.ano());
        if (oferecido != m_anoBase.ano())
            m_anoBase = AnoBase(oferecido, [](int ano) { gravaExercicio(ano); });
    } catch (const std::exception &e) {
        qWarning() << "Ano-base oferecido:" << e.what();
    }
    // Set last, so until here instancia() still answers the previous module or nullptr.
    g_instancia = this;
}

ModuloDados::~ModuloDados()
{
    if (g_instancia == this)
        g_instancia = nullptr;
    // The datasets go before the connection they use.
    m_dados.reset();
    // m_planos holds only a module made by criaPlanos. The start sequence's module is not owned
    // here and is left alone.
    m_planos.reset();
}

ModuloDados *ModuloDados::instancia() { return g_instancia; }

DadosPlanos *ModuloDados::planos()
{
    if (m_planos)
        return m_planos.get();
    // With no module of its own, planos() falls back to the start sequence's TDadosPlanos, which
    // may still be nullptr.
    return TDadosPlanos::instancia();
}

DadosPlanos &ModuloDados::criaPlanos(const QString &login, const QString &senha)
{
    // This replaces any module made earlier here. From now on, planos() returns this one instead
    // of the start's.
    m_planos = std::make_unique<DadosPlanos>(*m_att);
    m_planos->cria(login, senha);
    return *m_planos;
}

QString ModuloDados::loginAtual() const
{
    // The reference module's LOGIN wins when it is non-empty. With no reference module, or with an
    // empty LOGIN, the configured Usuario is answered.
    const DadosPlanos *p = const_cast<ModuloDados *>(this)->planos();
    if (p && !p->login().login.isEmpty())
        return p->login().login;
    return configuracoes().Usuario;
}

void ModuloDados::leConsultas() { m_consultas = kovan::leConsultas(*m_att); }

bool ModuloDados::ativaConsulta(int idOpcao)
{
    // An empty optional means the id does not exist. The previously active query and the datasets'
    // copies are then left as they were.
    std::optional<OpcaoConsulta> c = leConsulta(*m_att, idOpcao);
    if (!c)
        return false;
    m_ativa = std::move(c);
    DadosInstituicoes &d = *m_dados;
    // The institution datasets get their own copies of the order, of whether the query tests
    // accounts, and of the title with the current year.
    d.ordemConsulta = m_ativa->ordem;
    d.consultaTestaContas = !m_ativa->contas.empty();
    d.tituloConsulta = tituloConsultaAtiva();
    return true;
}

QString ModuloDados::tituloConsultaAtiva() const
{
    // The description goes through ArvoreConsultas::texto with the current base year, so the title
    // follows year changes.
    return m_ativa ? ArvoreConsultas::texto(m_ativa->descricao, m_anoBase.ano()) : QString();
}

QStringList ModuloDados::montaSelecao(const QStringList &inicio)
{
    // Refreshed on every build; 0 tells the datasets there is no year.
    m_dados->anoSelecao = m_anoBase.temAno() ? m_anoBase.ano() : 0;
    // With no active query, the statement selects every institution.
    if (!m_ativa)
        return inicio + definicoes::selecaoTodasInstituicoes();
    const ContextoSelecao ctx = contextoSelecao();
    const QStringList linhas = MontaSelecao(inicio, *m_ativa, ctx);
    // In the home folder: the working folder is emptied by every package step.
    gravaSelecao(linhas, configuracoes().DatabasePath);
    return linhas;
}

ContextoSelecao ModuloDados::contextoSelecao()
{
    // Stays 0 unless the reference module's district dataset is open.
    int comarca = 0;
    const QString uf = configuracoes().IdUFEstado;
    // The district "CAPITAL" is the one of the reference module's current state.
    QString ufAtual = uf;
    // ufAtual stays the configured IdUFEstado unless the reference module's UF dataset is open and
    // its IDUF is not blank after trimming.
    if (DadosPlanos *p = planos()) {
        if (p->qComarcas.aberta())
            comarca = p->qComarcas.valor(QStringLiteral("IDCOMARCA")).toInt();
        if (p->qUF.aberta() && !p->qUF.valor(QStringLiteral("IDUF")).toString().trimmed().isEmpty())
            ufAtual = p->qUF.valor(QStringLiteral("IDUF")).toString().trimmed();
    }
    return leContexto(*m_att, uf, m_anoBase.temAno() ? m_anoBase.ano() : 0, ufAtual, comarca);
}

}  // namespace kovan::gui
