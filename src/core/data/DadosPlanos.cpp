// Reference data module: login check, reference lists and their rules.
#include "data/DadosPlanos.h"

#include "app/Configuracao.h"
#include "app/Interacao.h"

#include <stdexcept>

namespace kovan {

namespace {

// Insertion before the 1-based position pos, or at the end when past it.
void insereTexto(QString &s, int pos, const QString &texto)
{
    // Keeps the program's reference lists as ConsultaSimples members over one attachment and keeps
    // the dependent lists in step. qCidadeUF and qComarcas follow the current row of qUF,
    // qMunicipioComarca follows qComarcas, and qCidadeSede follows qUFSede. cria runs the login
    // check and then abreReferencias, which opens every list and resets the analysis type
    // descriptions to fixed texts. A table of editable lists drives generic update, insert and
    // delete statements. After each one, releEditavel reopens the list and its dependents and
    // moves back to the affected row. TDadosPlanos registers the last constructed instance for
    // instancia().
    s.insert(qMin(pos - 1, int(s.size())), texto);
}

}  // namespace

DadosPlanos::DadosPlanos(db::Attachment &att) : m_att(att) {}

usuarios::ResultadoLogin DadosPlanos::cria(const QString &login, const QString &senha)
{
    // qUsuario is opened before the check and reopened when the check rewrote the stored password,
    // so its rows match the table.
    qUsuario.abre(m_att);
    m_login = usuarios::verificaLogin(m_att, login, senha);
    if (m_login.senhaRegravada)
        qUsuario.abre(m_att);
    // An id that is not found gives -1, which vaiPara clamps to the first row when there are rows.
    if (m_login.idUsuario.isValid())
        qUsuario.vaiPara(qUsuario.procura(QStringLiteral("IDUSUARIO"), m_login.idUsuario));
    // A refused login still goes on to open the reference lists; it only sets m_encerrar and
    // clears administrador.
    if (!m_login.aceito) {
        m_login.administrador = false;
        interacao().mensagem(usuarios::mensagemLoginInvalido(), Interacao::Icone::Erro);
        m_encerrar = true;
    }
    // The global settings always receive the outcome, so a refused login leaves them without
    // administrator rights.
    configuracoes().Administrador = m_login.administrador;
    abreReferencias();
    return m_login;
}

const QStringList &DadosPlanos::nomesTiposAnalise()
{
    // Position i holds the fixed description of the analysis type with id i+1.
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
        // Only this list may fail. A db::Error from any other abre leaves the lists after it
        // unopened and reaches the caller.
        qNaturezaJuridica.abre(m_att);
    } catch (const db::Error &) {
        // The legal natures are optional for the rest of the program.
    }
    qPlanoAreas.abre(m_att);
    qPlanoDemonstrativos.abre(m_att);
    qUF.abre(m_att);
    qUFSede.abre(m_att);
    // The dependent lists take their parameter from the current row of qUF or qUFSede, so those
    // must be opened first. An empty parent gives a null idUF.
    abreCidadesUF();
    qCidadeSede.abre(m_att, {{QStringLiteral("idUF"), qUFSede.valor(QStringLiteral("IDUF"))}});
    abreComarcas();
    qTipoAnalise.abre(m_att);

    bool corrigiu = false;
    for (const db::Row &linha : qTipoAnalise.linhas()) {
        const int id = linha.value(QStringLiteral("IDTIPOANALISE")).toInt();
        // Ids outside 1 to 6 keep whatever description they have.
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
    // The list is read again only when a description was rewritten, so it shows the stored texts.
    if (corrigiu)
        qTipoAnalise.abre(m_att);
    qTipoAnalise.vaiPara(0);
}

void DadosPlanos::abreCidadesUF()
{
    // The parameter is the current qUF row's IDUF, or an invalid QVariant when qUF is empty.
    qCidadeUF.abre(m_att, {{QStringLiteral("idUF"), qUF.valor(QStringLiteral("IDUF"))}});
}

void DadosPlanos::abreComarcas()
{
    qComarcas.abre(m_att, {{QStringLiteral("idUF"), qUF.valor(QStringLiteral("IDUF"))}});
    // Reopening the comarcas resets their current row, so the municipalities must be reopened for
    // the new one.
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
    // A state's comarca ids start at idUF*1000. With idUF 35 and a last row id of 35007 the new id
    // is 35008. With no comarca, or a last id below 35000, it is 35000.
    const int base = idUF.toInt() * 1000;
    const int ultimo = qComarcas.valor(QStringLiteral("IDCOMARCA")).toInt();
    const int novo = ultimo < base ? base : ultimo + 1;
    m_att.execute(QStringLiteral("insert into comarcas (IDCOMARCA, NOME, IDUF) values (:IDCOMARCA, :NOME, :IDUF)"),
                  {{QStringLiteral("IDCOMARCA"), novo},
                   {QStringLiteral("NOME"), nome.isEmpty() ? QVariant() : QVariant(nome)},
                   {QStringLiteral("IDUF"), idUF}});
    abreComarcas();
    // Reopened so the new row is listed, then selected along with its municipalities.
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
    // qCidade is reopened too, because cidade() looks names up in it.
    qCidade.abre(m_att);
}

// What an editable list writes: its table, its key and the columns of its
// update and insert statements (the key is in them unless the server assigns it).
struct DadosPlanos::ListaEditavel {
    // Pointer to member; listaEditavel resolves it against this object to compare addresses.
    ConsultaSimples DadosPlanos::*lista;
    const char *tabela;
    const char *chave;
    QStringList alteracao, insercao;
};

const DadosPlanos::ListaEditavel *DadosPlanos::listaEditavel(const ConsultaSimples &lista) const
{
    static const ListaEditavel listas[] = {
        {&DadosPlanos::qUF, "UF", "IDUF",
         {"IDUF", "UF", "SIGLA", "BRASAO", "NOMEMP", "NOMEPGJ", "NOMEPF"},
         {"IDUF", "UF", "SIGLA", "BRASAO", "NOMEMP", "NOMEPGJ", "NOMEPF"}},
        {&DadosPlanos::qComarcas, "COMARCAS", "IDCOMARCA",
         {"IDCOMARCA", "NOME", "OBS", "IDUF", "PROMOTOR", "LOGRADOURO", "NUMERO", "COMPLEMENTO", "BAIRRO", "MUNICIPIO",
          "CEP", "FONE", "EMAIL"},
         {"IDCOMARCA", "NOME", "OBS", "IDUF", "PROMOTOR", "LOGRADOURO", "NUMERO", "COMPLEMENTO", "BAIRRO", "MUNICIPIO",
          "CEP", "FONE", "EMAIL"}},
        {&DadosPlanos::qMunicipioComarca, "MUNICIPIOCOMARCA", "IDMUNICIPIOCOMARCA", {"IDMUNICIPIO", "IDCOMARCA"},
         {"IDMUNICIPIO", "IDCOMARCA"}},
        {&DadosPlanos::qTipoAnalise, "ANALISESTIPOS", "IDTIPOANALISE",
         {"IDTIPOANALISE", "DESCRICAO", "TEXTOINICIAL", "TEXTOFINAL"},
         {"IDTIPOANALISE", "DESCRICAO", "TEXTOINICIAL", "TEXTOFINAL"}},
    };
    // Matches by address, so only this object's own members are found. Any other list gives
    // nullptr.
    for (const ListaEditavel &l : listas)
        if (&(this->*l.lista) == &lista)
            return &l;
    return nullptr;
}

bool DadosPlanos::editavel(const ConsultaSimples &lista) const { return listaEditavel(lista) != nullptr; }

namespace {

// The value to write: the one given (by column, any case), else the row's.
QVariant valorColuna(const QString &coluna, const QVariantMap &valores, const db::Row *linha)
{
    // The first key in map order that matches without regard to case wins.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        if (it.key().compare(coluna, Qt::CaseInsensitive) == 0)
            return it.value();
    // Without a row, as on insertion, a column that is not given is written as null.
    return linha ? linha->value(coluna) : QVariant();
}

}  // namespace

void DadosPlanos::alteraAtual(ConsultaSimples &lista, const QVariantMap &valores)
{
    const ListaEditavel *e = listaEditavel(lista);
    // Without an editable list or a current row, nothing is written and invalid_argument is
    // thrown.
    if (!e || lista.atual() < 0)
        throw std::invalid_argument("alteraAtual");
    const db::Row &linha = lista.linha(lista.atual());
    const QString chave = QString::fromLatin1(e->chave);
    db::Params p;
    QStringList sets;
    for (const QString &c : e->alteracao) {
        sets << c + QStringLiteral(" = :") + c;
        p.emplace_back(c, valorColuna(c, valores, &linha));
    }
    // The old key is bound as OLD_ plus the key, so the where clause still finds the row when the
    // update changes the key. For UF this gives "... where IDUF = :OLD_IDUF".
    p.emplace_back(QStringLiteral("OLD_") + chave, linha.value(chave));
    m_att.execute(QStringLiteral("update %1 set %2 where %3 = :OLD_%3").arg(QLatin1String(e->tabela), sets.join(QStringLiteral(", ")), chave),
                  p);
    // The key the row has after the update, used to select it again after reopening.
    const QVariant novaChave = e->alteracao.contains(chave) ? valorColuna(chave, valores, &linha) : linha.value(chave);
    releEditavel(lista, chave, novaChave);
}

void DadosPlanos::insere(ConsultaSimples &lista, const QVariantMap &valores)
{
    const ListaEditavel *e = listaEditavel(lista);
    if (!e)
        throw std::invalid_argument("insere");
    const QString chave = QString::fromLatin1(e->chave);
    db::Params p;
    QStringList marcas;
    for (const QString &c : e->insercao) {
        marcas << QStringLiteral(":") + c;
        p.emplace_back(c, valorColuna(c, valores, nullptr));
    }
    QVariant novaChave = valorColuna(chave, valores, nullptr);
    // When the key is not among the inserted columns, as for MUNICIPIOCOMARCA, returning reads
    // back the key the server gave, so the new row can be selected.
    if (e->insercao.contains(chave)) {
        m_att.execute(QStringLiteral("insert into %1 (%2) values (%3)")
                          .arg(QLatin1String(e->tabela), e->insercao.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))),
                      p);
    } else {
        const std::vector<db::Row> r = m_att.query(QStringLiteral("insert into %1 (%2) values (%3) returning %4")
                                                       .arg(QLatin1String(e->tabela), e->insercao.join(QStringLiteral(", ")),
                                                            marcas.join(QStringLiteral(", ")), chave),
                                                   p);
        // With no returned row, novaChave stays as given, and releEditavel falls back to the first
        // row if it finds no match.
        if (!r.empty())
            novaChave = r.front().at(0);
    }
    releEditavel(lista, chave, novaChave);
}

void DadosPlanos::excluiAtual(ConsultaSimples &lista)
{
    const ListaEditavel *e = listaEditavel(lista);
    if (!e || lista.atual() < 0)
        throw std::invalid_argument("excluiAtual");
    const QString chave = QString::fromLatin1(e->chave);
    // The position is kept so that, after reopening, the row now at that place can be selected.
    const int antes = lista.atual();
    m_att.execute(QStringLiteral("delete from %1 where %2 = :OLD_%2").arg(QLatin1String(e->tabela), chave),
                  {{QStringLiteral("OLD_") + chave, lista.linha(antes).value(chave)}});
    // The null key only reopens the list and its dependents; the selection is set next.
    releEditavel(lista, chave, QVariant());
    // The row that took the deleted one's place (or the new last one).
    if (&lista == &qUF)
        selecionaUF(qMin(antes, qUF.quantidade() - 1));
    else if (&lista == &qComarcas)
        selecionaComarca(qMin(antes, qComarcas.quantidade() - 1));
    else
        lista.vaiPara(qMin(antes, lista.quantidade() - 1));
}

void DadosPlanos::releEditavel(ConsultaSimples &lista, const QString &chave, const QVariant &valor)
{
    if (&lista == &qUF) {
        // qEstado is reopened too, because estado() and idUFDaSigla search it.
        qUF.abre(m_att);
        qEstado.abre(m_att);
        // qMax(0, ...) falls back to the first row when the key is not found.
        selecionaUF(qMax(0, qUF.procura(chave, valor)));
    } else if (&lista == &qComarcas) {
        abreComarcas();
        selecionaComarca(qMax(0, qComarcas.procura(chave, valor)));
    } else if (&lista == &qMunicipioComarca) {
        abreMunicipiosComarca();
        qMunicipioComarca.vaiPara(qMax(0, qMunicipioComarca.procura(chave, valor)));
    } else {
        lista.abre(m_att);
        lista.vaiPara(qMax(0, lista.procura(chave, valor)));
    }
}

QString DadosPlanos::idUFDaSigla(const QString &sigla, const QString &idUFEstado) const
{
    const QString s = sigla.trimmed();
    if (!s.isEmpty()) {
        // Compared as exact text, so the case of the abbreviation matters.
        const int i = qEstado.procura(QStringLiteral("SIGLA"), s);
        if (i >= 0)
            return qEstado.linha(i).value(QStringLiteral("IDUF")).toString();
    }
    // A blank or unknown abbreviation gives the given default.
    return idUFEstado;
}

QString DadosPlanos::idUFDaSigla(const QString &sigla) const
{
    return idUFDaSigla(sigla, configuracoes().IdUFEstado);
}

QString DadosPlanos::nomeDeslocadoArea(const QString &idConta, const QString &nome)
{
    // Indents two spaces per character of the trimmed id, so "123" gives six spaces.
    return QString(idConta.trimmed().size() * 2, QLatin1Char(' ')) + nome;
}

QString DadosPlanos::nomeDeslocadoConta(int multiplicador, const QString &nomeConta)
{
    // A negative multiplier gives no indent.
    return QString(qMax(0, multiplicador) * 2, QLatin1Char(' ')) + nomeConta;
}

QString DadosPlanos::codigoCnae(const QString &codigo, int exercicio)
{
    QString s = codigo.trimmed();
    const int l = int(s.size());
    // The length l is taken once, before any insertion, and the positions already count the
    // earlier insertions. For "12345" this gives "12.345" and then "12.34-5".
    if (exercicio <= 2003) {
        if (l > 2) insereTexto(s, 3, QStringLiteral("."));
        if (l > 4) insereTexto(s, 6, QStringLiteral("-"));
    } else if (exercicio <= 2005) {
        if (l > 1) insereTexto(s, 2, QStringLiteral("."));
        if (l > 3) insereTexto(s, 5, QStringLiteral("."));
        if (l > 5) insereTexto(s, 8, QStringLiteral("-"));
        if (l > 6) insereTexto(s, 10, QStringLiteral("/"));
    } else {
        // For "1234567" the dash goes before the 5th character, giving "1234-567", and the slash
        // before the 7th, giving "1234-5/67".
        if (l > 4) insereTexto(s, 5, QStringLiteral("-"));
        if (l > 6) insereTexto(s, 7, QStringLiteral("/"));
    }
    return s;
}

QString DadosPlanos::cidade(const QString &idMunicipio) const
{
    // A closed list gives an empty text instead of searching rows that are not there.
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
    // Each construction replaces the registered instance. The destructor clears it only while it
    // still points to this object, so a later instance stays registered.
    g_planos = this;
}

TDadosPlanos::~TDadosPlanos()
{
    if (g_planos == this)
        g_planos = nullptr;
}

TDadosPlanos *TDadosPlanos::instancia()
{
    // Null before any construction and after the registered instance is destroyed.
    return g_planos;
}

}  // namespace kovan
