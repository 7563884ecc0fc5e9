// The PC index lines and the tree built from them.
#include "workspace/IndicePrestacao.h"

#include "app/Configuracao.h"
#include "app/Texto.h"
#include "workspace/PrestacaoAtual.h"

namespace kovan {

// Holds a single function-local static, built on first call and returned by reference, so every
// caller reads and writes the same object; condicoesAtuais takes its values from it.
PrestacaoAtual &prestacaoAtual()
{
    static PrestacaoAtual p;
    return p;
}

}  // namespace kovan

namespace kovan::indice {

// Each row gives depth, code, caption, class name, help key and the condition for showing it; a
// row with no class name is a group header. Row order is the tree's order: montaArvore nests each
// row under the nearest shallower row before it. A row may be more than one level deeper than its
// header, as the depth-2 "D.1." rows under the depth-0 "D." header are, and it still becomes a
// direct child of that header.
const std::vector<DefinicaoLinha> &definicoes()
{
    static const std::vector<DefinicaoLinha> linhas = {
    {0, "0.", "Relatórios de análises e pendências", nullptr, nullptr, Condicao::Sempre},
    {1, "0.1.", "Verificação dos dados informados", "TscfVerificacaoPendencias", "Verificacao", Condicao::Sempre},
    {1, "0.2.", "Para a Instituição", "TscfObservacoesPendencias", "Observacoes", Condicao::Sempre},
    {1, "0.3.", "Do Promotor para a Instituição", "TscfParecerPromotor", "ParecerPromotor", Condicao::Sempre},
    {1, "0.4.", "Para o Promotor (confidencial)", "TscfObservacoesCAO", "ObservacoesCAO", Condicao::Sempre},
    {1, "0.5.", "Parecer do Auditor", "TscfParecerAuditor", "ParecerAuditor", Condicao::Sempre},
    {1, "0.6.", "Notas, observações, memória", "TscfObservacoesNotas", "ObservacoesNotas", Condicao::Sempre},
    {0, "1.", "Dados Cadastrais", nullptr, nullptr, Condicao::Sempre},
    {1, "1.1.", "Cadastro", "TscfCadastro", "cadastro", Condicao::Sempre},
    {1, "1.2.", "Endereço Principal neste Estado", "TscfEnderecoPrincipalUF", "enderecoprincipalnesteestado", Condicao::EstadoDiferenteDoCodigo},
    {1, "1.3.", "Outros Endereços", "TscfOutrosEnderecos", "outrosenderecos", Condicao::Sempre},
    {1, "1.4.", "Instituição", "TscfInstituicao", "instituicao", Condicao::Sempre},
    {1, "1.5.", "Dotação Inicial", "TscfDotacao", "dotacaoinicial", Condicao::Sempre},
    {1, "1.6.", "Quadro Associativo", "TscfQuadroAssociativo", "QuadroAssociativo", Condicao::Associacao},
    {1, "1.7.", "Identificação", "TscfIdentificacao", "identificacao", Condicao::Sempre},
    {1, "1.8.", "Estatuto e Regimento Interno", "TscfEstatutosRegimento", "estatutoeregimentointerno", Condicao::Sempre},
    {1, "1.9.", "Propósito e Finalidade", "TscfFinalidade", "finalidade", Condicao::Sempre},
    {1, "1.A.", "Registros", "TscfRegistros", "registros", Condicao::Sempre},
    {1, "1.B.", "Representante Legal da Instituição", "TscfRepresentanteLegal", "representantelegaldainstituicao", Condicao::Sempre},
    {0, "2.", "Gestão", nullptr, nullptr, Condicao::Sempre},
    {1, "2.1.", "Informações Sobre os Órgãos da Instituição", "TscfInformacoesOrgaos", "informacoessobreosorgaosdainstituicao", Condicao::Sempre},
    {1, "2.2.", "Informações dos Integrantes/Membros da Instituição", "TscfMembrosOrgaos", "informacoesdosintegrantesdosorgaosdainstituicao", Condicao::Sempre},
    {1, "2.3", "Gestão e Governança", "TscfGovernanca", "governanca", Condicao::Sempre},
    {0, "3.", "Demonstrações Contábeis e outros", nullptr, nullptr, Condicao::Sempre},
    {1, "3.0.", "Empregabilidade e Regime Contábil", "TscfPorte", "porte", Condicao::Sempre},
    {1, "3.1", "Tributos abrangidos pela Imunidade ou Isenção Tributária", "TscfTributosImunidade", "imune", Condicao::Sempre},
    {1, "3.1.", "Demonstrações Contábeis", nullptr, nullptr, Condicao::Sempre},
    {2, "3.1.1.", "Ativo", "TscfDemonstrativoAtivo", "ativo", Condicao::Sempre},
    {2, "3.1.2.", "Passivo e Patrimônio Líquido", "TscfDemonstrativoPassivo", "passivo", Condicao::Sempre},
    {2, "3.1.3.", "Receitas", "TscfDemonstrativoReceitas", "receitas", Condicao::Sempre},
    {2, "3.1.4.", "Custos e Despesas", "TscfDemonstrativoDespesas", "despesas", Condicao::Sempre},
    {2, "3.1.5.", "Demonstração do Resultado do Período", "TscfDemonstrativoResultado", "demonstrativofinanceirodesuperavitoudeficit", Condicao::Sempre},
    {2, "3.1.6.", "Demonstração das Mutações do Patrimônio Líquido", "TscfDemonstrativoMutacoes", "mutacoesdopatrimonio", Condicao::Sempre},
    {2, "3.1.7.", "Demonstrativo de Origens e Aplicações de Recursos - DOAR", "TscfDOAR", "demonstrativodeorigenseaplicacoesderecursos", Condicao::Sempre},
    {2, "3.1.8.", "Demonstração dos Fluxos de Caixa - DFC", "TscfDFC", "demonstrativodefluxodecaixa", Condicao::Sempre},
    {2, "3.1.9.", "Notas Explicativas da Administração às Demonstrações Contábeis", "TscfNotasExplicativas", "notasexplicativasdaadministracaoasdemonstracoesfinanceiras", Condicao::Sempre},
    {1, "3.3.", "Composição de Contas do Ativo Não Circulante", nullptr, nullptr, Condicao::Sempre},
    {2, "3.3.1", "Composição Analítica do Ativo Não Circulante", "TscfVariacaoAtivoPermanente", "composicaoevariacoesdoativopermanente", Condicao::Sempre},
    {2, "3.3.2", "Descrição dos Bens Imóveis Próprios", "TscfImoveis", "bensimoveis", Condicao::Sempre},
    {1, "3.4.", "Informações das Demonstrações Contábeis", nullptr, nullptr, Condicao::Sempre},
    {2, "3.4.1.", "Profissional de Contabilidade Responsável pelas Informações das Demonstrações Contábeis", "TscfResponsavelDemonstrativos", "responsavelpelasinformacoesdosdemonstrativosfinanceiros", Condicao::Sempre},
    {2, "3.4.2.", "Informações Demonstrações Contábeis", "TscfInformacoesBalanco", "informacoesdobalanco", Condicao::Sempre},
    {1, "3.5.", "Relatórios de Auditoria/Parecer", nullptr, nullptr, Condicao::Sempre},
    {2, "3.5.1.", "Auditorias", "TscfAuditoria", "auditorias", Condicao::Sempre},
    {2, "3.5.2.", "Pareceres", "TscfPareceres", "pareceres", Condicao::Sempre},
    {1, "3.6.", "Ações Judiciais ou Processos Administrativos", nullptr, nullptr, Condicao::Sempre},
    {2, "3.6.1", "Ações - Réu", "TscfAcoesJudiciais", "acoesjudiciaisouprocessosadministrativos", Condicao::Sempre},
    {2, "3.6.2", "Ações - Autor", "TscfAcoesJudiciais2", "acoesjudiciaisouprocessosadministrativos2", Condicao::Sempre},
    {1, "3.8.", "Plano de Contas da Instituição", "TscfPlanoContas", "planodecontasdainstituicao", Condicao::RecursosTotais},
    {0, "D.", "Espelho da DIPJ", nullptr, nullptr, Condicao::Sempre},
    {2, "D.1.", "DIPJ - Ativo", "TscfDIPJAtivo", "espelhodadipj", Condicao::Sempre},
    {2, "D.2.", "DIPJ - Passivo", "TscfDIPJPassivo", "espelhodadipj", Condicao::Sempre},
    {2, "D.3.", "DIPJ - Origens e Aplicações de Recursos", "TscfDIPJDOAR", "espelhodadipj", Condicao::Sempre},
    {2, "D.4.", "DIPJ - DIRF", "TscfDIPJDIRF", "dirf", Condicao::Sempre},
    {0, "V.", "Valor Adicionado", nullptr, nullptr, Condicao::RecursosTotais},
    {1, "V.2.", "Demonstração do Valor Adicionado", "TscfValorAdicionado", "demonstracaodovaloradicionado", Condicao::RecursosTotais},
    {0, "4.", "Fontes de Recursos", nullptr, nullptr, Condicao::Sempre},
    {1, "4.1.", "Demonstrativo de Fontes de Recursos", "TscfFontesRecursos", "demonstrativodefontesderecursos", Condicao::Sempre},
    {1, "4.2.", "Financiamento com Recursos do Orçamento Público", nullptr, nullptr, Condicao::Sempre},
    {2, "4.2.1.", "Auxílios e Contribuições", "TscfFinanciamentoAuxilios", "auxiliosecontribuicoes", Condicao::Sempre},
    {2, "4.2.2.", "Subvenções Sociais", "TscfFinanciamentoSubvencoes", "subvencoessociais", Condicao::Sempre},
    {2, "4.2.3.", "Convênios, Acordos ou Ajustes", "TscfFinanciamentoConvenios", "conveniosacordosouajustes", Condicao::Sempre},
    {2, "4.2.4.", "Contratos de Gestão", "TscfFinanciamentoContratosGestao", "contratosdegestao", Condicao::Sempre},
    {2, "4.2.5.", "Termos de Parceria", "TscfFinanciamentoParcerias", "termosdeparceria", Condicao::Sempre},
    {2, "4.2.6.", "Contratos", "TscfFinanciamentosContratos", "contratos", Condicao::Sempre},
    {2, "4.2.7.", "Termos de Fomento", "TscfFinanciamentoFomento", "fomentos", Condicao::Sempre},
    {2, "4.2.8.", "Termos de Colaboração", "TscfFinanciamentoColaboracao", "colaboracao", Condicao::Sempre},
    {2, "4.2.9.", "Acordos de Cooperação", "TscfFinanciamentoAcordoColaboracao", "colaboracao", Condicao::Sempre},
    {1, "4.3.", "Mantenedores da Instituição", "TscfMantenedores", "mantenedoresdainstituicao", Condicao::Sempre},
    {1, "4.4.", "Doações Recebidas", "TscfDoacoesRecebidas", "doacoesrecebidas", Condicao::Sempre},
    {0, "5.", "Relatório das Atividades Desenvolvidas", nullptr, nullptr, Condicao::Sempre},
    {1, "5.1.", "Orçamento", "TscfOrcamento", "orcamento", Condicao::Sempre},
    {1, "5.2.", "Aspectos da Gestão", "TscfAtividadesGestao", "aspectosdagestao", Condicao::Sempre},
    {1, "5.3.", "Relatório de Atividades", "TscfAtividadesLivre", "relatoriolivre", Condicao::Sempre},
    {1, "5.5.", "Doações Realizadas", "TscfDoacoes", "doacoesrealizadas", Condicao::Sempre},
    {0, "6.", "Informações Sociais", nullptr, nullptr, Condicao::Sempre},
    {1, "6.1.", "Recursos Humanos", nullptr, nullptr, Condicao::Sempre},
    {2, "6.1.1.", "RAIS", "TscfRAIS", "rais", Condicao::Sempre},
    {2, "6.1.2.", "Benefícios e Estruturas de Remuneração", "TscfRecursosHumanos", "beneficioseestruturasderemuneracao", Condicao::ComEmpregados},
    {2, "6.1.3.", "Trabalho Voluntário: Participação dos Empregados", "TscfDoacaoVoluntario", "trabalhovoluntarioparticipacaodosempregados", Condicao::ComEmpregados},
    {1, "6.4.", "Voluntariado Externo", "TscfVoluntariado", "voluntariadoexterno", Condicao::Sempre},
    {0, "7.", "Importação/Exportação", nullptr, nullptr, Condicao::RecursosTotais},
    {1, "7.1.", "Importações", "TscfImportacoes", "importacoes", Condicao::RecursosTotais},
    {1, "7.2.", "Exportações", "TscfExportacoes", "exportacoes", Condicao::RecursosTotais},
    {0, "8.", "Opinião Sobre o Sistema", nullptr, nullptr, Condicao::Sempre},
    {1, "8.1", "Sobre o KOVAN", "TscfQuestionarioOpiniaoKovan", "sobreokovan", Condicao::Sempre},
    {1, "8.2", "Sobre a Prestação de Contas", "TscfQuestionarioOpiniaoPrestacao", "sobreaprestacaodecontas", Condicao::Sempre},
    {0, "9.", "Preenchimento do KOVAN", nullptr, nullptr, Condicao::Sempre},
    {1, "9.1", "Responsável pelo Preenchimento", "TscfResponsavelPreenchimento", "responsavelpelopreenchimento", Condicao::Sempre},
    {1, "9.3", "Observações, Comentários ou Explicações", "TscfObservacoes", "observacoescomentariosouexplicacoes", Condicao::Sempre},
    {0, "A.", "Indicadores Financeiros", nullptr, nullptr, Condicao::Sempre},
    {1, "A.1", "Estatísticas e cálculos", "TscfIndicadoresFinanceiros", "IndicadoresFinanceiros", Condicao::Sempre},
    {1, "A.2", "Comparativo", "TscfIndicadoresFinanceirosComparados", "IndicadoresFinanceirosComparados", Condicao::Sempre},
    };
    // Built once on the first call; later calls return the same table.
    return linhas;
}

// Lays a row out as leading spaces (one per depth level), the code and a space, then ';'-separated
// fields. For example, "3.1.1." gives "  3.1.1. ;Ativo;TscfDemonstrativoAtivo;1;ativo", and
// profundidade reads the two spaces back as depth 2.
QString textoLinha(const DefinicaoLinha &d)
{
    QString s = QString(d.profundidade, QLatin1Char(' ')) + QString::fromUtf8(d.codigo) + QLatin1Char(' ') +
                QLatin1Char(';') + QString::fromUtf8(d.legenda) + QLatin1Char(';');
    // A header has no class, so " ;0" puts a blank where the class would be and keeps the 0/1 flag
    // at the same field position as a class row's "1".
    if (!d.classe)
        return s + QStringLiteral(" ;0");
    return s + QString::fromUtf8(d.classe) + QStringLiteral(";1;") + QString::fromUtf8(d.ajuda);
}

// Gathers the current accounting's classification, total-resources and employee-count values and
// the configured state and state id, which vale tests for each row.
Condicoes condicoesAtuais()
{
    Condicoes c;
    const PrestacaoAtual &p = prestacaoAtual();
    c.classificacaoAtual = p.ClassificacaoAtual;
    c.recursosTotaisAtual = p.RecursosTotaisAtual;
    c.numeroEmpregadosAtual = p.NumeroEmpregadosAtual;
    c.estado = configuracoes().Estado;
    c.idUFEstado = configuracoes().IdUFEstado;
    return c;
}

// Decides whether a row is shown under the given conditions.
bool vale(Condicao c, const Condicoes &cond)
{
    switch (c) {
    case Condicao::Sempre: return true;
    // The address row is shown only when the configured state differs from the state id.
    case Condicao::EstadoDiferenteDoCodigo: return cond.estado != cond.idUFEstado;
    // The comparisons against 2 are the shown values that turn these rows on; any other value
    // hides them.
    case Condicao::Associacao: return cond.classificacaoAtual == 2;
    case Condicao::RecursosTotais: return cond.recursosTotaisAtual == 2;
    case Condicao::ComEmpregados: return cond.numeroEmpregadosAtual > 0;
    }
    // Reached only for a value outside the listed cases, and such a row is hidden.
    return false;
}

// Keeps the table's order and drops the rows whose condition fails. The "V." and "7." headers
// carry the same RecursosTotais condition as every row under them, so they are dropped or kept
// together with their rows and no row is left under the wrong header.
QStringList linhasIndice(const Condicoes &cond)
{
    QStringList l;
    for (const DefinicaoLinha &d : definicoes())
        if (vale(d.condicao, cond))
            l << textoLinha(d);
    return l;
}

// Counts leading spaces only. An empty line, or one with no leading space, has depth 0.
int profundidade(const QString &linha)
{
    int n = 0;
    while (n < linha.size() && linha.at(n) == QLatin1Char(' '))
        ++n;
    return n;
}

namespace {

// Keeps the line's index so a node can be matched back to its line.
NoIndice noDaLinha(const QStringList &linhas, int i)
{
    NoIndice no;
    no.linha = i;
    no.texto = ExtraiParte(2, linhas.at(i), QStringLiteral(";")).trimmed();
    const QString img = ExtraiParte(4, linhas.at(i), QStringLiteral(";")).trimmed();
    // An empty field gives -2; otherwise the field is read as an int, and text that is not a
    // number gives 0.
    no.imagem = img.isEmpty() ? -2 : img.toInt();
    // A non-zero image selects image 3 and a zero image selects 2; -2 is non-zero, so a line with
    // an empty field also gets 3.
    no.imagemSelecionada = no.imagem != 0 ? 3 : 2;
    return no;
}

// Children of a node from line i: lines of the same depth become children,
// deeper ones were placed by the recursion, a shallower one ends the list.
void montaFilhos(const QStringList &linhas, int i, std::vector<NoIndice> &destino)
{
    const int d = profundidade(linhas.at(i));
    // The loop stops at the first line shallower than d, which closes this level. Each deeper line
    // is rescanned here and skipped.
    for (int k = i; k < linhas.size() && profundidade(linhas.at(k)) >= d; ++k) {
        if (profundidade(linhas.at(k)) != d)
            continue;
        // The recursion below writes only into the new node's own child list and leaves destino
        // unchanged. destino.back() therefore stays valid while the children are built.
        destino.push_back(noDaLinha(linhas, k));
        // Only a deeper line right after the node starts children. The first deeper line sets the
        // children's depth, even when it is more than one level below.
        if (k + 1 < linhas.size() && profundidade(linhas.at(k + 1)) > d)
            montaFilhos(linhas, k + 1, destino.back().filhos);
    }
}

}  // namespace

// Returns an empty tree for no lines. The top level is made of the lines at the first line's
// depth, so any line shallower than the first line ends the tree there, and the lines after it are
// left out.
std::vector<NoIndice> montaArvore(const QStringList &linhas)
{
    std::vector<NoIndice> topo;
    if (!linhas.isEmpty())
        montaFilhos(linhas, 0, topo);
    return topo;
}

// Fetches field n of a line. Text starting with '*' is read as a full line and split itself;
// otherwise the first line whose field 2 equals the text exactly, with spaces counted, is used.
// The result is an empty string when no line matches.
QString campoIndice(const QStringList &linhas, const QString &texto, int n)
{
    const QString sep = QStringLiteral(";");
    if (texto.startsWith(QLatin1Char('*')))
        return ExtraiParte(n, texto, sep);
    for (const QString &l : linhas)
        if (ExtraiParte(2, l, sep) == texto)
            return ExtraiParte(n, l, sep);
    return QString();
}

}  // namespace kovan::indice
