// The printable index and its three-state ticking (see IndiceImpressao.h).
#include "output/IndiceImpressao.h"

#include "app/Configuracao.h"
#include "workspace/PrestacaoAtual.h"

namespace kovan::impressao {

namespace {

// Each value names one test in vale. A line whose test fails is left out of the index altogether.
enum class Condicao { Sempre, EnderecoNoEstado, Associativa, ComEmpregados };

// One row of the index table. The number of leading blanks in the code is the level that nivelDe
// reads later. For example, "   3.1.1. " has three blanks, which puts it under "  3.1. " at level
// 2.
struct Linha {
    const char *codigo;   // with its leading blanks and trailing blank
    const char *legenda;
    const char *secao;    // " " for a heading that controls nothing
    Condicao condicao;
};

// Line 1.2 exists as the PC index's own line does: whenever the configured
// state's acronym differs from its IdUF code.
const Linha kLinhas[] = {
    {"0. ", "Todos os dados", "ppReport1", Condicao::Sempre},
    {" 1. ", "Dados Cadastrais", "ppDadosCadastrais", Condicao::Sempre},
    {"  1.1. ", "Cadastro", "ppCadastro", Condicao::Sempre},
    {"  1.2. ", "Endereço Principal no Estado", "ppEnderecoPrincipalUF", Condicao::EnderecoNoEstado},
    {"  1.3. ", "Outros Endereços", "ppOutrosEnderecos", Condicao::Sempre},
    {"  1.4. ", "Instituição e Dotação Inicial", "ppInstituicao", Condicao::Sempre},
    {"  1.5. ", "Quadro Associativo", "ppQuadroAssociativo", Condicao::Associativa},
    {"  1.6. ", "Identificação", "ppIdentificacao", Condicao::Sempre},
    {"  1.7. ", "Estatuto e Regimento Interno", "ppEstatutosRegimento", Condicao::Sempre},
    {"  1.8. ", "Finalidade", "ppFinalidade", Condicao::Sempre},
    {"  1.9. ", "Registros", "ppRegistros", Condicao::Sempre},
    {"  1.A. ", "Representante Legal da Organização", "ppRepresentanteLegal", Condicao::Sempre},
    {" 2. ", "Gestão", "ppGestao", Condicao::Sempre},
    {"  2.1. ", "Informações sobre os órgãos da Organização", "ppInformacoesOrgaos", Condicao::Sempre},
    {"  2.2. ", "Informações dos Integrantes dos órgãos da Organização", "ppMembrosOrgaos", Condicao::Sempre},
    {" 3. ", "Demonstrativos Financeiros", "ppDemonstrativosFinanceiros", Condicao::Sempre},
    {"  3.1. ", "Demonstrativos Financeiros", "ppDemonstrativos", Condicao::Sempre},
    {"   3.1.1. ", "Ativo, passivo, receitas, despesas, mutações do patrimônio, DFC e DOAR", "ppPlanoDemonstrativo",
     Condicao::Sempre},
    {"   3.1.8. ", "Notas explicativas da administração às demonstrações financeiras", "ppNotasExplicativas",
     Condicao::Sempre},
    {"  3.2. ", "Composição do Ativo Não Circulante", " ", Condicao::Sempre},
    {"   3.2.1 ", "Composição Analítica das Contas do Ativo Não Circulante", "ppVariacaoAtivoPermanente",
     Condicao::Sempre},
    {"   3.2.2 ", "Descrição dos Bens Imóveis Próprios", "ppImoveis", Condicao::Sempre},
    {"  3.4. ", "Informações dos Demonstrativos Financeiros", "ppInformacoesDemonstrativos", Condicao::Sempre},
    {"   3.4.1. ", "Responsável pelas informações dos demonstrativos financeiros ou o contador",
     "ppResponsavelDemonstrativos", Condicao::Sempre},
    {"   3.4.2. ", "Informações do Balanço", "ppInformacoesBalanco", Condicao::Sempre},
    {"  3.5. ", "Pareceres", "ppParecer", Condicao::Sempre},
    {"   3.5.1. ", "Auditorias", "ppAuditorias", Condicao::Sempre},
    {"   3.5.2. ", "Pareceres", "ppPareceres", Condicao::Sempre},
    {"  3.6. ", "Ações Judiciais ou Processos Administrativos", " ", Condicao::Sempre},
    {"   3.6.1 ", "Ações - Réu", "ppAcoesJudiciais", Condicao::Sempre},
    {"   3.6.2 ", "Ações - Autor", "ppAcoesJudiciais2", Condicao::Sempre},
    {"  3.7. ", "Plano de contas da Organização", "ppPlanoContas", Condicao::Sempre},
    {"  3.8. ", "Espelho da DIPJ", "ppEspelhoDIPJ", Condicao::Sempre},
    {"  3.9. ", "Demonstração do Valor Adicionado", "ppValorAdicionado", Condicao::Sempre},
    {" 4. ", "Fontes de Recursos", "ppFontesdeRecursos", Condicao::Sempre},
    {"  4.1. ", "Demonstrativo de Fontes de Recursos", "ppFontesRecursos", Condicao::Sempre},
    {"  4.2. ", "Financiamento com Recursos do Orçamento Público", "ppFinanciamentos", Condicao::Sempre},
    {"   4.2.1. ", "Auxílios e Contribuições", "ppFinanciamentoAuxilios", Condicao::Sempre},
    {"   4.2.2. ", "Subvenções Sociais", "ppFinanciamentoSubvencoes", Condicao::Sempre},
    {"   4.2.3. ", "Convênios, Acordos ou Ajustes", "ppFinanciamentoConvenios", Condicao::Sempre},
    {"   4.2.4. ", "Contratos de Gestão", "ppFinanciamentoContratosGestao", Condicao::Sempre},
    {"   4.2.5. ", "Termos de Parceria", "ppFinanciamentoParcerias", Condicao::Sempre},
    {"   4.2.6. ", "Contratos", "ppFinanciamentosContratos", Condicao::Sempre},
    {"   4.2.7. ", "Termos de Compromisso", "ppFinanciamentoFomento", Condicao::Sempre},
    {"   4.2.8. ", "Termos de Colaboração", "ppFinanciamentoColaboracao", Condicao::Sempre},
    {"   4.2.9. ", "Acordos de Colaboração", "ppFinanciamentoAcordoColaboracao", Condicao::Sempre},
    {"  4.3. ", "Mantenedores da Organização", "ppMantenedores", Condicao::Sempre},
    {"  4.4. ", "Doações recebidas", "ppDoacoesRecebidas", Condicao::Sempre},
    {" 5. ", "Relatório das Atividades Desenvolvidas", "ppRelatorioAtividadesDesenvolvidas", Condicao::Sempre},
    {"  5.1. ", "Orçamento", "ppOrcamento", Condicao::Sempre},
    {"  5.2. ", "Aspectos da Gestão", "ppAtividadesGestao", Condicao::Sempre},
    {"  5.3. ", "Relatório de Atividades", "ppRelatorioAtividades", Condicao::Sempre},
    {"   5.3.2 ", "Relatório livre", "ppAtividadesLivre", Condicao::Sempre},
    {"  5.5. ", "Doações Realizadas", "ppDoacoes", Condicao::Sempre},
    {" 6. ", "Informações Sociais", "ppInformacoesSociais", Condicao::ComEmpregados},
    {"  6.1. ", "Benefícios e Estruturas de Remuneração", "ppRecursosHumanos", Condicao::ComEmpregados},
    {" 7. ", "Importações/Exportações", "ppOutrasInformacoes", Condicao::Sempre},
    {"  7.1. ", "Importações", "ppImportacoes", Condicao::Sempre},
    {"  7.2. ", "Exportações", "ppExportacoes", Condicao::Sempre},
    {" 8. ", "Responsável pelo Preenchimento", "ppResponsavelPreenchimento", Condicao::Sempre},
    {" 9. ", "Observações, Comentários ou Explicações", "ppObservacoes", Condicao::Sempre},
};

// Whether a line with condition c is kept for the open PC and the configured state.
bool vale(Condicao c, const CondicoesIndice &v)
{
    switch (c) {
    case Condicao::Sempre: return true;
    case Condicao::EnderecoNoEstado: return v.estado != v.idUFEstado;
    case Condicao::Associativa: return v.classificacao > 1;
    case Condicao::ComEmpregados: return v.empregados > 0;
    }
    // Reached only for a value outside the enumerators, and keeps such a line.
    return true;
}

// Counts the leading blanks of the whole "code;caption;..." line. Since the code comes first, this
// is the code's level: "0. " gives 0 and "  4.2. " gives 2.
int nivelDe(const QString &linha)
{
    int n = 0;
    while (n < linha.size() && linha.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

// Makes codes comparable: trims, drops every trailing dot and uppercases. " 4.2.6. " becomes
// "4.2.6", "1.a" matches "1.A." and "3.2.1 " matches "3.2.1".
QString codigoLimpo(QString codigo)
{
    codigo = codigo.trimmed();
    while (codigo.endsWith(QLatin1Char('.')))
        codigo.chop(1);
    return codigo.toUpper();
}

}  // namespace

// Lines come in table order with initial state 0. Lines that fail their condition are absent, so
// node indexes depend on the conditions and callers should find nodes through porCodigo. Codes and
// captions hold accents and are read as UTF-8.
QStringList linhasIndiceImpressao(const CondicoesIndice &c)
{
    QStringList l;
    for (const Linha &x : kLinhas)
        if (vale(x.condicao, c))
            l << QString::fromUtf8(x.codigo) + QLatin1Char(';') + QString::fromUtf8(x.legenda) + QLatin1Char(';') +
                     QString::fromLatin1(x.secao) + QStringLiteral(";0");
    return l;
}

// Reads the open PC and the configuration again on every call.
CondicoesIndice condicoesAtuais()
{
    CondicoesIndice c;
    c.classificacao = prestacaoAtual().ClassificacaoAtual;
    c.empregados = prestacaoAtual().NumeroEmpregadosAtual;
    c.estado = configuracoes().Estado;
    c.idUFEstado = configuracoes().IdUFEstado;
    return c;
}

// Builds the tree in one pass with a stack of open ancestors: a line's parent is the nearest
// earlier line of lower level. For example, "0." (level 0) is node 0, " 1." has parent 0, "  1.1."
// has parent 1, "  1.2." pops 1.1 and also gets parent 1, and " 2." pops back down to node 0. A
// missing field reads as empty, so the state becomes 0.
ArvoreImpressao::ArvoreImpressao(const QStringList &linhas)
{
    std::vector<int> pilha;  // the open ancestors, outermost first
    for (const QString &linha : linhas) {
        const QStringList f = linha.split(QLatin1Char(';'));
        NoImpressao n;
        n.nivel = nivelDe(linha);
        n.codigo = f.value(0).trimmed();
        n.legenda = f.value(1).trimmed();
        // A heading's " " section becomes empty once trimmed, which is how secoesMarcadas skips
        // it.
        n.secao = f.value(2).trimmed();
        n.estado = f.value(3).trimmed().toInt();
        // Pops every ancestor at the same or a deeper level, so a sibling or an uncle closes the
        // earlier branches.
        while (!pilha.empty() && m_nos[size_t(pilha.back())].nivel >= n.nivel)
            pilha.pop_back();
        n.pai = pilha.empty() ? -1 : pilha.back();
        const int i = int(m_nos.size());
        // Children are appended in line order, so filhos keeps ascending indexes.
        if (n.pai >= 0)
            m_nos[size_t(n.pai)].filhos.push_back(i);
        m_nos.push_back(n);
        pilha.push_back(i);
    }
}

void ArvoreImpressao::defineDescendentes(int i, int estado)
{
    for (int f : m_nos[size_t(i)].filhos) {
        m_nos[size_t(f)].estado = estado;
        defineDescendentes(f, estado);
    }
}

// Out-of-range indexes are ignored. The node's new state is decided first, then each ancestor is
// recomputed from its direct children, then the descendants are overwritten. The ancestor pass
// reads only direct children, and node i already holds its new state, so setting the descendants
// afterwards does not change the ancestors' results.
void ArvoreImpressao::alterna(int i)
{
    if (i < 0 || i >= quantidade())
        return;
    NoImpressao &n = m_nos[size_t(i)];
    // A partly ticked node (2) counts as not ticked, so a double click ticks it fully.
    const bool desmarca = n.estado == 1;
    n.estado = desmarca ? 0 : 1;
    for (int p = n.pai; p >= 0; p = m_nos[size_t(p)].pai) {
        NoImpressao &a = m_nos[size_t(p)];
        bool algum = false, todos = true;
        for (int f : a.filhos) {
            const int e = m_nos[size_t(f)].estado;
            algum = algum || e != 0;
            todos = todos && e == 1;
        }
        // When unticking, no child can be 1 any more, so the ancestor becomes 2 if any child is
        // non-zero and 0 otherwise. When ticking, it becomes 1 only if every child is 1. For
        // example, ticking 1.1 while the other children of 1 are 0 leaves both node 1 and node 0
        // at 2.
        if (desmarca)
            a.estado = algum ? 2 : 0;
        else
            a.estado = todos ? 1 : 2;
    }
    defineDescendentes(i, n.estado);
}

// The range check comes before estado(i), which uses at(). Since alterna ticks both 0 and 2, this
// always leaves node i at 1.
void ArvoreImpressao::marca(int i)
{
    if (i >= 0 && i < quantidade() && estado(i) != 1)
        alterna(i);
}

// Linear search that returns the first node whose normalized code matches; "4.2.6", "4.2.6." and "
// 4.2.6. " all find the same node.
int ArvoreImpressao::porCodigo(const QString &codigo) const
{
    const QString procurado = codigoLimpo(codigo);
    for (int i = 0; i < quantidade(); ++i)
        if (codigoLimpo(m_nos[size_t(i)].codigo) == procurado)
            return i;
    return -1;
}

// Partly ticked ancestors contribute their own sections too. Ticking only 4.2.1 yields
// ppFinanciamentoAuxilios, ppFinanciamentos, ppFontesdeRecursos and ppReport1.
QSet<QString> ArvoreImpressao::secoesMarcadas() const
{
    QSet<QString> s;
    for (const NoImpressao &n : m_nos)
        if (n.estado != 0 && !n.secao.isEmpty())
            s.insert(n.secao);
    return s;
}

}  // namespace kovan::impressao
