// Reference data module: login check, reference lists and their rules.
#include "data/DadosPlanos.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"

namespace kovan {

namespace {

// Insertion before the 1-based position pos, or at the end when past it.
void insere(QString &s, int pos, const QString &texto)
{
    s.insert(qMin(pos - 1, int(s.size())), texto);
}

}  // namespace

DadosPlanos::DadosPlanos(db::Attachment &att) : m_att(att) {}

usuarios::ResultadoLogin DadosPlanos::cria(const QString &login, const QString &senha)
{
    qUsuario.abre(m_att);
    m_login = usuarios::verificaLogin(m_att, login, senha);
    if (m_login.senhaRegravada)
        qUsuario.abre(m_att);
    if (m_login.idUsuario.isValid())
        qUsuario.vaiPara(qUsuario.procura(QStringLiteral("IDUSUARIO"), m_login.idUsuario));
    if (!m_login.aceito) {
        m_login.administrador = false;
        interacao().mensagem(usuarios::mensagemLoginInvalido(), Interacao::Icone::Erro);
        m_encerrar = true;
    }
    configuracoes().Administrador = m_login.administrador;
    abreReferencias();
    return m_login;
}

const QStringList &DadosPlanos::nomesTiposAnalise()
{
    static const QStringList nomes = {
        QStringLiteral("Verificação dos dados informados e pendências do ZEZIZazu"),
        QStringLiteral("Observações e esclarecimentos sobre o preenchimento da prestação à Instituição"),
        QStringLiteral("Promotor - Observações e esclarecimentos sobre o preenchimento para a Instituição"),
        QStringLiteral("Observações sobre a prestação de contas ou a Instituição (CONFIDENCIAL)"),
        QStringLiteral("Parecer do Auditor sobre a prestação de contas"),
        QStringLiteral("Observações, notas e memória sobre a prestação de contas"),
    };
    return nomes;
}

void DadosPlanos::abreReferencias()
{
    qCidade.abre(m_att);
    qCNAE.abre(m_att);
    qEstado.abre(m_att);
    try {
        qNaturezaJuridica.abre(m_att);
    } catch (const db::Error &) {
        // The legal natures are optional for the rest of the program.
    }
    qPlanoAreas.abre(m_att);
    qPlanoDemonstrativos.abre(m_att);
    qUF.abre(m_att);
    qUFSede.abre(m_att);
    abreCidadesUF();
    qCidadeSede.abre(m_att, {{QStringLiteral("idUF"), qUFSede.valor(QStringLiteral("IDUF"))}});
    abreComarcas();
    qTipoAnalise.abre(m_att);

    bool corrigiu = false;
    for (const db::Row &linha : qTipoAnalise.linhas()) {
        const int id = linha.value(QStringLiteral("IDTIPOANALISE")).toInt();
        if (id < 1 || id > nomesTiposAnalise().size())
            continue;
        const QString fixo = nomesTiposAnalise().at(id - 1);
        if (linha.value(QStringLiteral("DESCRICAO")).toString() != fixo) {
            m_att.execute(QStringLiteral("update AnalisesTipos set DESCRICAO = :DESCRICAO "
                                         "where IDTIPOANALISE = :IDTIPOANALISE"),
                          {{QStringLiteral("DESCRICAO"), fixo}, {QStringLiteral("IDTIPOANALISE"), id}});
            corrigiu = true;
        }
    }
    if (corrigiu)
        qTipoAnalise.abre(m_att);
    qTipoAnalise.vaiPara(0);
}

void DadosPlanos::abreCidadesUF()
{
    qCidadeUF.abre(m_att, {{QStringLiteral("idUF"), qUF.valor(QStringLiteral("IDUF"))}});
}

void DadosPlanos::abreComarcas()
{
    qComarcas.abre(m_att, {{QStringLiteral("idUF"), qUF.valor(QStringLiteral("IDUF"))}});
    abreMunicipiosComarca();
}

void DadosPlanos::abreMunicipiosComarca()
{
    qMunicipioComarca.abre(m_att, {{QStringLiteral("idComarca"), qComarcas.valor(QStringLiteral("IDCOMARCA"))}});
}

void DadosPlanos::selecionaUF(int linha)
{
    qUF.vaiPara(linha);
    abreCidadesUF();
    abreComarcas();
}

void DadosPlanos::selecionaUFSede(int linha)
{
    qUFSede.vaiPara(linha);
    qCidadeSede.abre(m_att, {{QStringLiteral("idUF"), qUFSede.valor(QStringLiteral("IDUF"))}});
}

void DadosPlanos::selecionaComarca(int linha)
{
    qComarcas.vaiPara(linha);
    abreMunicipiosComarca();
}

int DadosPlanos::novaComarca(const QString &nome)
{
    const QString idUF = qUF.valor(QStringLiteral("IDUF")).toString().trimmed();
    abreComarcas();
    qComarcas.ultimo();
    const int base = idUF.toInt() * 1000;
    const int ultimo = qComarcas.valor(QStringLiteral("IDCOMARCA")).toInt();
    const int novo = ultimo < base ? base : ultimo + 1;
    m_att.execute(QStringLiteral("insert into comarcas (IDCOMARCA, NOME, IDUF) values (:IDCOMARCA, :NOME, :IDUF)"),
                  {{QStringLiteral("IDCOMARCA"), novo},
                   {QStringLiteral("NOME"), nome.isEmpty() ? QVariant() : QVariant(nome)},
                   {QStringLiteral("IDUF"), idUF}});
    abreComarcas();
    selecionaComarca(qComarcas.procura(QStringLiteral("IDCOMARCA"), novo));
    return novo;
}

void DadosPlanos::adicionaMunicipioComarca(const QString &idMunicipio)
{
    m_att.execute(QStringLiteral("insert into municipiocomarca (IDMUNICIPIO, IDCOMARCA) values (:IDMUNICIPIO, :IDCOMARCA)"),
                  {{QStringLiteral("IDMUNICIPIO"), idMunicipio},
                   {QStringLiteral("IDCOMARCA"), qComarcas.valor(QStringLiteral("IDCOMARCA"))}});
    abreMunicipiosComarca();
}

void DadosPlanos::adicionaMunicipio(const QString &idMunicipio, const QString &nome)
{
    m_att.execute(QStringLiteral("insert into municipios (IDMUNICIPIO, NOMEMUNICIPIO, IDUF) values (:ID, :NOME, :IDUF)"),
                  {{QStringLiteral("ID"), idMunicipio}, {QStringLiteral("NOME"), nome},
                   {QStringLiteral("IDUF"), qUF.valor(QStringLiteral("IDUF"))}});
    abreCidadesUF();
    qCidade.abre(m_att);
}

QString DadosPlanos::idUFDaSigla(const QString &sigla, const QString &idUFEstado) const
{
    const QString s = sigla.trimmed();
    if (!s.isEmpty()) {
        const int i = qEstado.procura(QStringLiteral("SIGLA"), s);
        if (i >= 0)
            return qEstado.linha(i).value(QStringLiteral("IDUF")).toString();
    }
    return idUFEstado;
}

QString DadosPlanos::idUFDaSigla(const QString &sigla) const
{
    return idUFDaSigla(sigla, configuracoes().IdUFEstado);
}

QString DadosPlanos::nomeDeslocadoArea(const QString &idConta, const QString &nome)
{
    return QString(idConta.trimmed().size() * 2, QLatin1Char(' ')) + nome;
}

QString DadosPlanos::nomeDeslocadoConta(int multiplicador, const QString &nomeConta)
{
    return QString(qMax(0, multiplicador) * 2, QLatin1Char(' ')) + nomeConta;
}

QString DadosPlanos::codigoCnae(const QString &codigo, int exercicio)
{
    QString s = codigo.trimmed();
    const int l = int(s.size());
    if (exercicio <= 2003) {
        if (l > 2) insere(s, 3, QStringLiteral("."));
        if (l > 4) insere(s, 6, QStringLiteral("-"));
    } else if (exercicio <= 2005) {
        if (l > 1) insere(s, 2, QStringLiteral("."));
        if (l > 3) insere(s, 5, QStringLiteral("."));
        if (l > 5) insere(s, 8, QStringLiteral("-"));
        if (l > 6) insere(s, 10, QStringLiteral("/"));
    } else {
        if (l > 4) insere(s, 5, QStringLiteral("-"));
        if (l > 6) insere(s, 7, QStringLiteral("/"));
    }
    return s;
}

QString DadosPlanos::cidade(const QString &idMunicipio) const
{
    if (!qCidade.aberta())
        return {};
    const int i = qCidade.procura(QStringLiteral("IDMUNICIPIO"), idMunicipio);
    return i < 0 ? QString() : qCidade.linha(i).value(QStringLiteral("NOMEMUNICIPIO")).toString();
}

QString DadosPlanos::estado(const QString &idUF) const
{
    if (!qEstado.aberta())
        return {};
    const int i = qEstado.procura(QStringLiteral("IDUF"), idUF);
    return i < 0 ? QString() : qEstado.linha(i).value(QStringLiteral("SIGLA")).toString();
}

namespace {
TDadosPlanos *g_planos = nullptr;
}

TDadosPlanos::TDadosPlanos(db::Attachment &att, QObject *parent) : QObject(parent), DadosPlanos(att)
{
    setObjectName(QStringLiteral("DadosPlanos"));
    g_planos = this;
}

TDadosPlanos::~TDadosPlanos()
{
    if (g_planos == this)
        g_planos = nullptr;
}

TDadosPlanos *TDadosPlanos::instancia()
{
    return g_planos;
}

}  // namespace kovan
