// The maintenance table groups (see GruposBase.h).
#include "admin/GruposBase.h"

namespace kovan::admin {

namespace {

// tabelas holds the group's table names separated by single spaces.
struct Definicao {
    const char *caixa, *nome, *titulo, *tabelas;
};

// Titles are read as UTF-8; the other texts are read as Latin-1.
const Definicao kGrupos[] = {
    {"cbInstituicao", "instituicoes", "Tabela de instituições", "INSTITUICOES"},
    {"cbSelecao", "consultas", "Tabela de Consultas", "OPCOES OPCOESAREAS OPCOESCONTAS QUERY"},
    {"cbTextos", "textos", "Textos das análises", "ANALISESTIPOS"},
    {"cbRecursos", "recursos", "Tabela de Recursos Públicos", "RECURSOSPUBLICOS"},
    {"cbObs", "observacoes", "Tabelas de observações", "OBSERVACOES"},
    {"cbComarcas", "comarcas", "Comarcas", "COMARCAS MUNICIPIOCOMARCA"},
    {"cbPlanos", "planos", "Planos de Indicadores Financeiros e Demonstrativos",
     "PLANODEMONSTRATIVOS PLANOINDICADORES GRUPOS GRUPOSITENS"},
    {"cbIndices", "indices", "Tabela de índices financeiros de reajuste", "TABELA MOEDAS CORRECAO"},
    {"cbIR", "ir", "Tabelas do IR (Nat. Jur. e CNAE)", "NATUREZAJURIDICA CNAE CBO"},
    {"cbUsuarios", "usuarios", "Tabela de usuários", "USUARIOS"},
    {"cbExportacao", "exportacao", "Tabela de Exportação",
     "EXPORTACAO EXPORTACAO_CAMPOS EXPORTACAO_VALORES EXPORTACAO_ORDEM"},
    {"cbAcoesJudiciais", "acoes", "Tabelas de Ações Judiciais", "OUTRASACOESJUDICIAIS"},
    {"cbRAIS", "rais", "Tabela de vínculos da RAIS", "DADOSRAIS1 DADOSRAIS2"},
    {"cbCadastro", "cadastro", "Tabelas de dados cadastrais",
     "OUTROSIMOVEIS DADOSOUTROS2 DADOSCADASTRAIS DADOSMEMBROS DADOSBALANCO DADOSORGAOSGESTAO"},
};

}  // namespace

const std::vector<GrupoTabelas> &gruposTabelas()
{
    // The list is built once, on first use, and never changes afterwards. This keeps pointers to
    // its elements valid, which tabelasDosGrupos and leGrupos compare by address.
    static const std::vector<GrupoTabelas> grupos = [] {
        std::vector<GrupoTabelas> v;
        for (const Definicao &d : kGrupos)
            v.push_back({QString::fromLatin1(d.caixa), QString::fromLatin1(d.nome), QString::fromUtf8(d.titulo),
                         QString::fromLatin1(d.tabelas).split(QLatin1Char(' '))});
        return v;
    }();
    return grupos;
}

// Matches either the group name or the checkbox name, trimmed and ignoring case; for example, "
// Planos " and "CBPLANOS" both find the plans group.
const GrupoTabelas *grupoTabelas(const QString &nome)
{
    for (const GrupoTabelas &g : gruposTabelas())
        if (g.nome.compare(nome.trimmed(), Qt::CaseInsensitive) == 0
            || g.caixa.compare(nome.trimmed(), Qt::CaseInsensitive) == 0)
            return &g;
    return nullptr;
}

// The institutions group is recognised by its checkbox name.
bool ehGrupoInstituicoes(const GrupoTabelas &g) { return g.caixa == QLatin1String("cbInstituicao"); }

// Tables come in kGrupos order, whatever the order of grupos, and each table appears once. The
// institutions table is left out when deleting. Only pointers from gruposTabelas() match.
QStringList tabelasDosGrupos(const std::vector<const GrupoTabelas *> &grupos, Operacao op)
{
    QStringList l;
    for (const GrupoTabelas &g : gruposTabelas()) {
        if (std::find(grupos.begin(), grupos.end(), &g) == grupos.end())
            continue;
        if (op == Operacao::Apagar && ehGrupoInstituicoes(g))
            continue;
        for (const QString &t : g.tabelas)
            if (!l.contains(t))
                l << t;
    }
    return l;
}

bool leGrupos(const QString &texto, std::vector<const GrupoTabelas *> &grupos, QString *erro)
{
    grupos.clear();
    for (const QString &parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        if (parte.trimmed().compare(QLatin1String("todos"), Qt::CaseInsensitive) == 0) {
            for (const GrupoTabelas &g : gruposTabelas())
                if (std::find(grupos.begin(), grupos.end(), &g) == grupos.end())
                    grupos.push_back(&g);
            continue;
        }
        const GrupoTabelas *g = grupoTabelas(parte);
        if (!g) {
            if (erro)
                *erro = QStringLiteral("Grupo de tabelas desconhecido: ") + parte.trimmed();
            return false;
        }
        if (std::find(grupos.begin(), grupos.end(), g) == grupos.end())
            grupos.push_back(g);
    }
    if (grupos.empty()) {
        if (erro)
            *erro = QStringLiteral("Nenhum grupo de tabelas escolhido.");
        return false;
    }
    return true;
}

// The text shown when deleting institutions is asked for, since tabelasDosGrupos leaves that group
// out.
QString mensagemInstituicoesApagar()
{
    return QStringLiteral("Você não pode utilizar este recursos para excluir as Instituições. ");
}

}  // namespace kovan::admin
