// The labels' address list and label texts.
#include "output/ConsultaEtiquetas.h"

#include "app/Interacao.h"
#include "data/dataset/DataSet.h"
#include "queries/OpcaoConsulta.h"


namespace kovan {

namespace {

// Columns of the person a label is addressed to: name, e-mail, phone, role.
struct Pessoa {
    // SQL expressions, not names: each is copied into the column list as written, and cargo may be
    // a quoted literal that gives every row the same role.
    const char *nome, *email, *telefone, *cargo;
};

const Pessoa kMembro = {"m.Nome", "m.Email", "m.Fone", "m.Cargo"};
const Pessoa kRepresentante = {"dc.NOMEREPRESENTANTELEGAL", "dc.RLCorreioEletronico", "dc.RLTelefone",
                               "'Representante Legal'"};
const Pessoa kContador = {"b.CRNome", "b.CREmail", "b.CRTelefone", "'Contador Responsável'"};
const Pessoa kInformacoes = {"dc.NOMERESPONSAVELINFORMACAO", "dc.RPICorreioEletronico", "dc.RPITelefone",
                             "'Responsável pelas Informações'"};

// One line of the column list, "  expr as alias,", always with a trailing comma; the last line of
// each list (i.Situacao) has none, so the list closes before "from". Expressions are read as UTF-8
// for the accented literals.
QString coluna(const char *expressao, const char *alias)
{
    return QStringLiteral("  %1 as %2,").arg(QString::fromUtf8(expressao), QString::fromLatin1(alias));
}

// Adds the four person columns under the fixed aliases eNome, eEmail, eTelefone and eCargo, so the
// label and field code read the same names whichever person was chosen.
void pessoa(QStringList &l, const Pessoa &p)
{
    l << coluna(p.nome, "eNome") << coluna(p.email, "eEmail") << coluna(p.telefone, "eTelefone")
      << coluna(p.cargo, "eCargo");
}

QString texto(const DataSet &ds, int linha, const char *campo)
{
    return ds.valor(linha, QString::fromLatin1(campo)).toString().trimmed();
}

}  // namespace

OpcoesEtiquetas ajustaOpcoesEtiquetas(OpcoesEtiquetas o)
{
    // A residential address is kept only for members (destino 1) or the legal representative
    // (responsavel 0): institutions with the accountant chosen and residential asked get the
    // institution's address.
    if (o.destino != 1 && o.responsavel != 0)
        o.endereco = 0;
    return o;
}

QStringList colunasEtiquetas(const OpcoesEtiquetas &opcoes)
{
    // The choices are adjusted first, so the column list matches what selecaoEtiquetas reports for
    // the same input.
    const OpcoesEtiquetas o = ajustaOpcoesEtiquetas(opcoes);
    QStringList l{QStringLiteral("Select distinct")};
    const bool membros = o.destino == 1;
    if (o.endereco == 1) {
        // Residential: the member's or the legal representative's own address.
        const bool m = membros;
        // With a residential address the person is only ever the member or the legal
        // representative; the adjustment above leaves no other case.
        pessoa(l, m ? kMembro : kRepresentante);
        l << coluna("i.Nome", "cNome") << coluna(m ? "m.Logradouro" : "dc.RLLogradouro", "eEndereco")
          << coluna(m ? "m.Numero" : "dc.RLNumero", "eNumero")
          << coluna(m ? "m.Complemento" : "dc.RLComplemento", "eComplemento")
          << coluna(m ? "m.Bairro" : "dc.RLBairro", "eBairro") << coluna(m ? "m.Municipio" : "dc.RLMunicipio", "eMunicipio")
          << coluna(m ? "m.Estado" : "dc.RLUF", "eUF") << coluna("mn.NomeMunicipio", "Cidade")
          << coluna("uf.Sigla", "Estado") << coluna("dc.PRINCIPALAREAATUACAO", "Area")
          << coluna(m ? "m.CEP" : "dc.RLCEP", "eCEP") << QStringLiteral("  i.Situacao");
    } else {
        if (membros)
            pessoa(l, kMembro);
        else if (o.responsavel == 1)
            pessoa(l, kContador);
        else if (o.responsavel == 2)
            pessoa(l, kInformacoes);
        else
            pessoa(l, kRepresentante);
        // The institution's address: its own municipality and state codes go under eMunicipio and
        // eUF, the aliases textoEtiqueta looks up by code.
        l << coluna("i.Nome", "cNome") << coluna("i.Logradouro", "eEndereco") << coluna("i.Numero", "eNumero")
          << coluna("i.Complemento", "eComplemento") << coluna("i.Bairro", "eBairro")
          << coluna("mn.NomeMunicipio", "Cidade") << coluna("uf.Sigla", "Estado")
          << coluna("i.EPMunicipio", "eMunicipio") << coluna("i.EPUF", "eUF") << coluna("i.CEP", "eCEP")
          << coluna("dc.PRINCIPALAREAATUACAO", "Area") << QStringLiteral("  dc.Direito,")
          << QStringLiteral("  i.Situacao");
    }
    l << QStringLiteral("from Instituicoes i ");
    return l;
}

EtiquetasSelecao selecaoEtiquetas(const OpcoesEtiquetas &opcoes)
{
    const OpcoesEtiquetas o = ajustaOpcoesEtiquetas(opcoes);
    EtiquetasSelecao e;
    e.ativo = true;
    e.destino = o.destino;
    e.endereco = o.endereco;
    e.responsavel = o.responsavel;
    return e;
}

QString sqlEtiquetas(const OpcoesEtiquetas &o, const OpcaoConsulta &consulta, const ContextoSelecao &contexto,
                     int idInstituicao, const QString &pastaInicial)
{
    // MontaSelecao receives the same options twice, as columns and as selecaoEtiquetas, both
    // adjusted the same way; its lines are joined with line breaks.
    return MontaSelecao(colunasEtiquetas(o), consulta, contexto, idInstituicao, selecaoEtiquetas(o), pastaInicial)
        .join(u'\n');
}

void defineCamposEtiquetas(DataSet &ds)
{
    struct Coluna {
        const char *nome;
        const char *titulo;
        bool visivel;
    };
    // Names are the aliases in upper case. EUF and EMUNICIPIO are hidden and left out of the
    // display order, yet textoEtiqueta still reads them to build the city line.
    static const Coluna colunas[] = {
        {"CNOME", "Instituição", true},   {"ENOME", "Responsável", true},  {"EENDERECO", "Endereço", true},
        {"ENUMERO", "Número", true},       {"ECOMPLEMENTO", "Complemento", true}, {"EBAIRRO", "Bairro", true},
        {"ECEP", "CEP", true},             {"CIDADE", "Município", true},   {"ESTADO", "UF", true},
        {"EEMAIL", "email", true},         {"ETELEFONE", "Telefone", true}, {"ECARGO", "eCargo", true},
        {"EUF", "eUF", false},             {"EMUNICIPIO", "Cód. Município", false},
    };
    QStringList ordem;
    for (const Coluna &c : colunas) {
        Campo campo;
        campo.nome = QString::fromLatin1(c.nome);
        campo.titulo = QString::fromUtf8(c.titulo);
        campo.visivel = c.visivel;
        campo.tipo = TipoCampo::Texto;
        ds.defineCampo(campo);
        if (c.visivel)
            ordem << campo.nome;
    }
    ds.setVisivelPadrao(false);
    ds.setOrdemExibicao(ordem);
}

LocalidadesEtiqueta LocalidadesEtiqueta::le(db::Attachment &att)
{
    LocalidadesEtiqueta l;
    // Ids are stored as trimmed text so they match the trimmed codes textoEtiqueta reads; a
    // repeated id keeps the last name read.
    for (const db::Row &r : att.query(QStringLiteral("Select idMunicipio, NomeMunicipio from Municipios")))
        l.municipios.insert(r.at(0).toString().trimmed(), r.at(1).toString().trimmed());
    for (const db::Row &r : att.query(QStringLiteral("Select idUF, Sigla from UF")))
        l.siglas.insert(r.at(0).toString().trimmed(), r.at(1).toString().trimmed());
    return l;
}

Etiqueta textoEtiqueta(const DataSet &ds, int linha, const OpcoesEtiquetas &o, const LocalidadesEtiqueta &l)
{
    const QString instituicao = texto(ds, linha, "CNOME");
    QStringList titulo;
    // A person's name is shown unless responsavel is 3 ("(nenhum)") for institutions; labels for
    // members always carry the person's name.
    const bool comPessoa = o.responsavel != 3 || o.destino == 1;
    if (comPessoa && o.primeiro == 1)
        titulo << texto(ds, linha, "ENOME") << instituicao;
    else if (comPessoa)
        titulo << instituicao << texto(ds, linha, "ENOME");
    else
        titulo << instituicao;

    QStringList linhas;
    linhas << texto(ds, linha, "EENDERECO") + QStringLiteral(", ") + texto(ds, linha, "ENUMERO") + QStringLiteral(" ")
                  + texto(ds, linha, "ECOMPLEMENTO") + QStringLiteral(" - ") + texto(ds, linha, "EBAIRRO");
    // The city line is the municipality's name by code, plus " - " and the acronym when the state
    // code is known; an unknown municipality code gives an empty name.
    QString cidade = l.municipios.value(texto(ds, linha, "EMUNICIPIO"));
    const QString sigla = l.siglas.value(texto(ds, linha, "EUF"));
    if (!sigla.isEmpty())
        cidade += QStringLiteral(" - ") + sigla;
    linhas << cidade << QStringLiteral("CEP ") + texto(ds, linha, "ECEP");
    // Empty names are dropped (a null QString compares equal to an empty one), so a label without
    // a person gets no blank title line; the address lines are kept as built.
    titulo.removeAll(QString());
    return {titulo.join(u'\n'), linhas.join(u'\n')};
}

std::vector<Etiqueta> etiquetasDaLista(const DataSet &ds, const OpcoesEtiquetas &o, const LocalidadesEtiqueta &l,
                                       int inicio)
{
    // Starts with inicio - 1 empty labels: inicio 3 gives two blanks, so the first real label
    // takes the third position; inicio 0 or 1 gives none.
    std::vector<Etiqueta> etiquetas(size_t(std::max(0, inicio - 1)));
    etiquetas.reserve(etiquetas.size() + size_t(ds.quantidade()));
    for (int i = 0; i < ds.quantidade() && !paradaSolicitada(); ++i) {
        // A row whose label throws is reported by institution and person name and skipped, and the
        // progress still advances, so the list goes on.
        try {
            etiquetas.push_back(textoEtiqueta(ds, i, o, l));
        } catch (const std::exception &e) {
            interacao().mensagem(QStringLiteral("Erro ler ") + texto(ds, i, "CNOME") + u'/' + texto(ds, i, "ENOME")
                                 + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        }
        interacao().avanca(1);
    }
    return etiquetas;
}

}  // namespace kovan
