// The accounting information, activities, social and questionnaire sections
// as data: accounting regime and taxes, explanatory notes, the accountant,
// statements' publication and registry, audits and opinions, chart of
// accounts, budget, activities, employees' volunteering, the opinion
// questionnaires and the filling data.
#include "workspace/MontaDescricao.h"

namespace kovan::secoes {

namespace {

// Builds the three-answer code list once, on the first call, as a function-local static, and hands
// back a reference that stays valid for the rest of the run. Every snn field below draws its codes
// from it.
const QList<Codigo> &simNaoNaoSei()
{
    // Codes "1" and "2" keep the usual Sim/Não meaning. "3" adds "Não sei", which none of the
    // rules in these sections test for. So a question answered "3" behaves like "2" for any group
    // that waits on "1".
    static const QList<Codigo> c = {{"1", "Sim"}, {"2", "Não"}, {"3", "Não sei"}};
    return c;
}

// A Codigos field, shown as a drop-down, offering the three answers above instead of the plain
// yes/no pair. The volunteering section uses it for all its questions except the two that list
// their own codes.
CampoSecao snn(const QString &rotulo, const QString &coluna) { return cod(rotulo, coluna, Tipo::Codigos, simNaoNaoSei()); }

// The common start of every section below: it fills only the class and the title. Each caller then
// sets exactly one row source: the shared dataset (conjunto), an own table with columns, or an own
// statement (consulta).
DescricaoSecao secao(const char *classe, const char *titulo)
{
    DescricaoSecao s;
    // The class name is a plain identifier, so Latin-1 is enough. Titles carry accented letters
    // such as "Contábil", so they are decoded as UTF-8.
    s.classe = QString::fromLatin1(classe);
    s.titulo = QString::fromUtf8(titulo);
    return s;
}

// Reads its own row of DadosBalanco and splits it into four groups. The first three carry no rule.
// The last carries nunca(), so its two-option question is never on screen, yet its column is still
// read and kept.
DescricaoSecao porte()
{
    DescricaoSecao s = secao("TscfPorte", "Empregabilidade, Regime Contábil e SPED");
    s.tabela = "DadosBalanco";
    // "*" selects the whole row. By the sql() rule this gives "SELECT * FROM DadosBalanco WHERE
    // IdPrestacao = :idPrestacao", which also brings the hidden RECURSOSTOTAIS without naming it.
    s.colunas = {"*"};
    s.grupos = {
        g("Empregados", {c("Ano-base - Numero de empregados com vínculo empregatício", "NUMEROEMPREGADOS", Tipo::Inteiro),
                         c("Empregados em 31/12 do ano-base com vínculo empregatício", "NUMEROEMPREGADOSFIM",
                           Tipo::Inteiro)}),
        g("Regime Contábil", {cod("Regime Contábil", "REGIMECONTABIL", Tipo::Opcoes,
                                  {{"1", "Caixa"}, {"2", "Competência"}, {"3", "Misto"},
                                   {"4", "Misto - Lei 4.320 de 17 de março de 1964"}})}),
        g("SPED", {cod("Quanto ao Sistema Público de Escrituração Digital (SPED), a Organização, com base na "
                       "legislação em vigor é:",
                       "ADOTASPED", Tipo::Opcoes,
                       {{"1", "Obrigada a adotar e apresentar o SPED"}, {"2", "Não é obrigada a adotar o SPED"},
                        {"3", "Não é obrigada a adotar o SPED mas, apresenta de forma facultativa"}})}),
        // Kept hidden: its value drives the index.
        g("Porte", {cod("Porte", "RECURSOSTOTAIS", Tipo::Opcoes,
                        {{"1", "MENOR do que R$ 434.000,00"}, {"2", "MAIOR do que R$ 434.000,00"}})},
          nunca()),
    };
    return s;
}

// Reads the shared dataset qOutrosDados2 instead of a query of its own. It turns the table of
// taxes below into one framed group holding two fields per tax.
DescricaoSecao tributos()
{
    DescricaoSecao s = secao("TscfTributosImunidade", "Tributos Abrangidos pela Imunidade ou Isenção Tributária");
    s.conjunto = "qOutrosDados2";
    // One list shared by every tax's situation field, codes "1" to "5". A tax that is paid, exempt
    // or immune is told apart only by this code; the value field next to it has no rule.
    const QList<Codigo> situacoes = {{"1", "Recolhe e/ou Paga"}, {"2", "É isenta"}, {"3", "É imune"},
                                     {"4", "Não se aplica"}, {"5", "Não sabe"}};
    // One row of the table: the column of the situation code, the column of the amount, and the
    // label shown.
    struct Tributo {
        const char *codigo, *valor, *rotulo;
    };
    // Static, so the table is laid out once. Its order is the order of the pairs on screen: 17
    // taxes, giving 34 fields.
    static const Tributo lista[] = {
        {"IRPJ", "IRPJ_V", "IRPJ - Imposto sobre a renda das pessoas jurídicas"},
        {"IR_APLIC_FIN", "IR_APLIC_FIN_V", "IR - Imposto de renda sobre aplicações financeiras"},
        {"IOF", "IOF_V", "IOF - Imposto sobre operações financeiras"},
        {"II", "II_V", "II - Imposto sobre a importação"},
        {"IE", "IE_V", "IE - Imposto sobre a exportação"},
        {"IPI", "IPI_V", "IPI - Imposto sobre produtos industrializados"},
        {"ITR", "ITR_V", "ITR - Imposto sobre a propriedade territorial rural"},
        {"ICMS", "ICMS_V", "ICMS - Imposto sobre circulação de mercadorias e serviços"},
        {"ITCMD", "ITCMD_V", "ITCMD - Imposto sobre transmissão causa mortis e doação"},
        {"IPVA", "IPVA_V", "IPVA - Imposto sobre a propriedade de veículos automotores"},
        {"IPTU", "IPTU_V", "IPTU - Imposto Predial e Territorial Urbano"},
        {"ISS", "ISS_V", "ISS - Imposto sobre serviços"},
        {"ITBI", "ITBI_V", "ITBI - Imposto sobre a transmissão de bens imóveis"},
        {"COFINS", "COFINS_V", "COFINS - Contribuição para o financiamento da seguridade social"},
        {"PIS", "PIS_V", "PIS - Programa de integração social"},
        {"INSSPATRONAL", "INSSPATRONAL_V", "INSS Patronal - Contribuição Social sobre a Folha de Pagamento"},
        {"CSLL", "CSLL_N", "CSLL - Contribuição social sobre o lucro líquido"},
    };
    QList<CampoSecao> campos;
    // Each situation field is added before its amount. That keeps the amount right after it, as
    // the field before it that a same-line field sits beside.
    for (const Tributo &t : lista) {
        // Labels carry accents and are decoded as UTF-8. Column names are plain ASCII and are
        // taken as Latin-1.
        campos << cod(QString::fromUtf8(t.rotulo), QString::fromLatin1(t.codigo), Tipo::Codigos, situacoes);
        campos << mesmaLinha(c("Valor (R$)", QString::fromLatin1(t.valor), Tipo::Valor));
    }
    // All 34 fields share one group with no rule, so every tax is always shown.
    s.grupos = {g("Tributos (impostos, taxas e contribuições)", campos)};
    return s;
}

// Reads the shared qDadosBalanco dataset and shows one unframed group: the year of the notes, a
// plain memo, a formatted memo for attached files, and a fixed notice with the paste keys.
DescricaoSecao notasExplicativas()
{
    DescricaoSecao s = secao("TscfNotasExplicativas", "Notas Explicativas da Administração às Demonstrações Financeiras");
    s.conjunto = "qDadosBalanco";
    s.grupos = {g("", {c("Notas Explicativas da Administração às Demonstrações Contábeis  do ano: ", "ANONOTASEXPL",
                         Tipo::Inteiro),
                       c("em formato texto não formatado:", "NOTASEXPLICATIVAS", Tipo::TextoLongo),
                       c("Arquivos anexados", "ARQSNOTASEXPLICATIVAS", Tipo::TextoFormatado),
                       aviso("Inclusão de arquivos (word, excel e outros). Copie arquivos através do Windows Explorer "
                             "e cole no campo abaixo com <ctrl+shift V>. (OBSERVE A TECLA SHIFT JUNTO COM CTRL E A "
                             "TECLA V)")})};
    return s;
}

// An own query on DadosBalanco. colunas keeps the table's mixed-case names for the statement,
// while each field names its column in upper case, as CampoSecao::coluna requires.
DescricaoSecao responsavelDemonstrativos()
{
    DescricaoSecao s = secao("TscfResponsavelDemonstrativos", "Responsável pelas Informações dos Demonstrativos");
    s.tabela = "DadosBalanco";
    s.colunas = {"idPrestacao", "CRNome", "CRCPF", "CRCRC", "CRUF", "CRTelefone", "CRFax", "CREmail"};
    s.grupos = {g("Responsável pelas Informações dos Demonstrativos Contábeis",
                  {c("Nome do Contabilista Responsável", "CRNOME", Tipo::Maiusculas), c("CPF", "CRCPF", Tipo::Cpf),
                   c("Registro no CRC", "CRCRC"), c("UF", "CRUF", Tipo::Estado), c("Telefone", "CRTELEFONE"),
                   c("Fax", "CRFAX"), c("Correio Eletrônico", "CREMAIL", Tipo::Minusculas)})};
    return s;
}

// Reads the shared qDadosBalanco dataset. Groups appear or hide by the answers to three questions:
// publication, digital bookkeeping and the form of registry.
DescricaoSecao informacoesBalanco()
{
    DescricaoSecao s = secao("TscfInformacoesBalanco", "Informações das Demonstrações Contábeis");
    s.conjunto = "qDadosBalanco";
    // Every PDF here is built alike: button "Visualizar", viewer title "Parecer", the file name
    // "temp.pdf" and false as the last argument. The pareceres section passes an empty file name
    // at this point instead.
    auto pdf = [](const char *rotulo, const char *coluna) {
        return docRotulado(QString::fromUtf8(rotulo), QStringLiteral("Visualizar"), QString::fromLatin1(coluna),
                           QStringLiteral("Parecer"), QStringLiteral("temp.pdf"), false);
    };
    // Shared by the vehicle and date fields, so both appear only while the publication question
    // holds "1" (Sim) and hide together for "2".
    const Regra publicou = valorEm("PUBLICOUBALANCO", {"1"});
    // The two registry groups split on FORMAREGISTRO. Code "2" shows only the digital-book PDF
    // group; "1" or "3" shows the notary fields instead. No one code shows both groups.
    s.grupos = {
        g("Publicação das Demonstrações Contábeis",
          {sn("A Organização Publicou suas Demonstrações Contábeis na Imprensa?", "PUBLICOUBALANCO"),
           visivelSe(c("Nome do veículo (jornal, revista, boletm etc)", "LOCALPUBLICACAOBALANCO"), publicou),
           visivelSe(c("Data da Publicação", "DATAPUBLICACAOBALANCO", Tipo::Data), publicou)}),
        g("Escrituração Contábil Digital (ECD)",
          {sn("A Organização teve sua escrituração transmitida via arquivo de Escrituração Contábil Digital (ECD)?",
              "ESCRITURACAODIGITAL")}),
        g("Anexar os documentos abaixo em formato PDF gerados pelo SPED Contábil",
          {pdf("Balanço Patrimonial", "BALANCOPDF"), pdf("Demonstração do Resultado", "DREPDF"),
           pdf("Recibo de entrega da ECD", "RECIBOPDF"), pdf("Termo de abertura do livro", "LIVROABERTURAPDF"),
           pdf("Termo de encerramento do livro", "LIVROENCERRAPDF")},
          valorEm("ESCRITURACAODIGITAL", {"1"})),
        g("Registro das Demonstrações Contábeis",
          {cod("Forma de Registro em  Cartório", "FORMAREGISTRO", Tipo::Codigos,
               {{"1", "Livro Próprio"}, {"2", "Autenticação de Livro Digital Contábil"}, {"3", "Sem registro"}})}),
        g("Registro em Cartório",
          {c("Transcrito às  folhas", "BALANCOTRANSCRITOASFOLHAS"), c("do Diário nº", "NUMERODIARIO"),
           c("Data de registro em cartório", "DATAREGISTROBALANCO", Tipo::Data),
           c("Número de registro do diário", "NUMEROREGISTRODIARIO"),
           c("Nome do cartório", "CARTORIOREGISTROBALANCO")},
          valorForaDe("FORMAREGISTRO", {"2"})),
        g("Registro em Autenticação de Livro Digital Contábil",
          {pdf("Termo de autenticação do livro digital", "AUTENTICACAOPDF")}, valorEm("FORMAREGISTRO", {"2"})),
    };
    return s;
}

// An own query on DadosOutros. Two questions, each in an unframed group, each open a framed group
// of details. The auditor's data needs AUDITORIA "1"; the three court ticks need AUDITORIATC "1".
DescricaoSecao auditoria()
{
    DescricaoSecao s = secao("TscfAuditoria", "Auditorias");
    s.tabela = "DadosOutros";
    s.colunas = {"IdPrestacao", "Auditoria", "AuditoriaNome", "AuditoriaLogradouro", "AuditoriaNumero",
                 "AuditoriaComplemento", "AuditoriaMunicipio", "AuditoriaUF", "AuditoriaCEP", "AuditoriaTC",
                 "AuditoriaTCMunicipio", "AuditoriaTCEstado", "AuditoriaTCUniao", "AuditoriaCVM", "AuditoriaCNAI"};
    // The Município field is given AUDITORIAUF, the column of the UF field just before it, as the
    // state whose municipalities it lists. The court question uses its own codes, where "3" means
    // "Não se aplica".
    s.grupos = {
        g("", {sn("AE - Contas verificadas por auditores externos independentes?", "AUDITORIA")}),
        g("Empresa ou Auditor que examinou as Demonstrações Contábeis no ano-base",
          {c("Nome da empresa/auditor", "AUDITORIANOME", Tipo::Maiusculas), c("Logradouro", "AUDITORIALOGRADOURO"),
           c("Número", "AUDITORIANUMERO"), c("Complemento", "AUDITORIACOMPLEMENTO"),
           c("UF", "AUDITORIAUF", Tipo::Estado), mun("Município", "AUDITORIAMUNICIPIO", "AUDITORIAUF"),
           c("Cep", "AUDITORIACEP"), sn("Possui registro na CVM?", "AUDITORIACVM"),
           c("Nº do Cadastro Nacional de Auditores Independentes (CNAI)", "AUDITORIACNAI")},
          valorEm("AUDITORIA", {"1"})),
        g("", {cod("TC - Contas verificadas pelo Tribunal de Contas?", "AUDITORIATC", Tipo::Codigos,
                   {{"1", "Sim"}, {"2", "Não"}, {"3", "Não se aplica"}})}),
        g("pelo Tribunal de Contas",
          {c("TCM - Município", "AUDITORIATCMUNICIPIO", Tipo::Marca), c("TCE - Estado", "AUDITORIATCESTADO", Tipo::Marca),
           c("TCU - União", "AUDITORIATCUNIAO", Tipo::Marca)},
          valorEm("AUDITORIATC", {"1"})),
    };
    return s;
}

// An own query on DadosBalanco, with its groups spread over two pages. The first page is for newer
// returns and the second for older ones. The older and newer groups store their codes in the same
// PARECEROCIAPROVACAO and PARECERAEAPROVACAO columns.
DescricaoSecao pareceres()
{
    DescricaoSecao s = secao("TscfPareceres", "Opinião e Pareceres");
    s.tabela = "DadosBalanco";
    s.colunas = {"idPrestacao", "ParecerOCIAprovacao", "ParecerOCI",         "ParecerOCIpdf", "ParecerAEAprovacao",
                 "ParecerAE",   "ParecerAEpdf",        "ParecerOSAprovacao", "ParecerOSpdf"};
    // AUDITORIA is not among the main columns. This further query, opened with the main one for
    // the same PC, is the one shown here that carries it, for the comAuditoria rule below.
    s.consultas = {{"qAuditoriaPareceres", "SELECT idPrestacao, Auditoria FROM DadosOutros WHERE IdPrestacao = :idPrestacao"}};
    const QString novas = QStringLiteral("Declarações 2015 em diante");
    const QString antigas = QStringLiteral("Declarações antes de 2015");
    // The order of this list is the order of the pages. Each group names its page by the same
    // string through naPagina.
    s.paginas = {novas, antigas};
    const QList<Codigo> ae = {{"1", "Em tramitação"},
                              {"2", "Sem ressalva"},
                              {"3", "Com Ressalva"},
                              {"5", "Adverso"},
                              {"6", "Com abstenção de opinião, por limitação na extensão"},
                              {"7", "Com abstenção de opinião, por incertezas"}};
    // Shared by the newer OCI and deliberative-body fields, and copied as the base of the older
    // OCI list.
    const QList<Codigo> orgaos = {{"1", "Em tramitação"}, {"2", "Aprovado"}, {"3", "Aprovado com Ressalvas"}, {"4", "Não Aprovado"}};
    // The older lists, rebuilt at opening: OCI without "Em tramitação", AE without it for the state "RS".
    QList<Codigo> oci = orgaos;
    oci[0].oferecido = nunca();
    QList<Codigo> aeAntigo = ae;
    // Example: with the configured state "RS", "@UF" reads "RS" and the rule fails, so the older
    // AE list offers codes 2, 3, 5, 6 and 7. In any other state all six codes are offered.
    aeAntigo[0].oferecido = valorForaDe(QStringLiteral("@UF"), {"RS"});
    CampoSecao ociAntigo = cod("OCI - Parecer do Órgão de Controle Interno:", "PARECEROCIAPROVACAO", Tipo::Codigos, oci);
    // Marks the list to be rebuilt at opening from the codes' rules. A stored "1" still shows its
    // text even when the rule no longer offers it.
    ociAntigo.listaReconstruida = true;
    CampoSecao aeAnt = cod("AE - Parecer da Auditoria Externa:", "PARECERAEAPROVACAO", Tipo::Codigos, aeAntigo);
    aeAnt.listaReconstruida = true;
    // Hides both AE groups, on both pages, unless the audit question in DadosOutros answered "1".
    const Regra comAuditoria = valorEm("AUDITORIA", {"1"});
    // Unlike the PDFs of informacoesBalanco, these pass an empty file name, and every one of them
    // is labelled "Documento".
    auto pdf = [](const char *coluna) {
        return docRotulado(QStringLiteral("Documento"), QStringLiteral("Visualizar"), QString::fromLatin1(coluna),
                           QStringLiteral("Parecer"), QString(), false);
    };
    // The transcription's label follows the code. With PARECERAEAPROVACAO "1" it reads
    // "Justificativa da Tramitação:"; with "2" the rule fails and the field keeps "Transcrição do
    // Parecer".
    s.grupos = {
        naPagina(g("Opinião da Auditoria",
                   {cod("Parecer da Auditoria Externa:", "PARECERAEAPROVACAO", Tipo::Codigos, ae), pdf("PARECERAEPDF")},
                   comAuditoria),
                 novas),
        naPagina(g("Parecer do Órgão de Controle Interno",
                   {cod("Parecer do Órgão de Controle Interno:", "PARECEROCIAPROVACAO", Tipo::Codigos, orgaos),
                    pdf("PARECEROCIPDF")}),
                 novas),
        naPagina(g("Parecer do Órgão Deliberativo e/ou Órgão Superior",
                   {cod("Parecer do Órgão Deliberativo e/ou Órgão Superior:", "PARECEROSAPROVACAO", Tipo::Codigos,
                        orgaos),
                    pdf("PARECEROSPDF")}),
                 novas),
        naPagina(g("Órgão de Controle Interno",
                   {ociAntigo, c("OCI - Transcrição do Parecer", "PARECEROCI", Tipo::TextoLongo)}),
                 antigas),
        naPagina(g("Parecer da Auditoria Externa",
                   {aeAnt, comRotulos(c("Transcrição do Parecer", "PARECERAE", Tipo::TextoLongo),
                                      {{valorEm("PARECERAEAPROVACAO", {"1"}), "Justificativa da Tramitação:"}})},
                   comAuditoria),
                 antigas),
    };
    return s;
}

// An own query on DadosOutros that reads only PlanoContas. One unframed group holds a notice, a
// help link to a topic and the formatted memo that receives the chart.
DescricaoSecao planoContas()
{
    DescricaoSecao s = secao("TscfPlanoContas", "Plano de Contas da Organização");
    s.tabela = "DadosOutros";
    s.colunas = {"IdPrestacao", "PlanoContas"};
    s.grupos = {g("", {aviso("Remeta, no espaço abaixo, o seu Plano de Contas Contábil e, se houver, o manual de "
                             "contabilização ou descrição das contas em uma das seguintes formas:"),
                       ajuda("clique aqui", "IDH_planodecontasdainstituicao"),
                       c("Plano de Contas", "PLANOCONTAS", Tipo::TextoFormatado)})};
    return s;
}

// Reads its own DadosOutros row plus three further queries. Those bring the seat's state, the
// other addresses' states and the PC's Recuperacao flag, all for the same idPrestacao.
DescricaoSecao orcamento()
{
    DescricaoSecao s = secao("TscfOrcamento", "Orçamento");
    s.tabela = "DadosOutros";
    s.colunas = {"*"};
    s.consultas = {
        {"qCadastroOrcamento",
         "SELECT IdPrestacao, SedeUF, OutrosEnderecosPais FROM DadosCadastrais WHERE IdPrestacao = :idPrestacao"},
        {"qEnderecosOrcamento", "SELECT IdPrestacao, UF FROM OutrosEnderecos WHERE IdPrestacao = :idPrestacao"},
        {"qPrestacaoOrcamento", "SELECT IdPrestacao, Recuperacao FROM Prestacoes WHERE IdPrestacao = :idPrestacao"},
    };
    // Page titles. Each is used both in paginas, which fixes the tab order, and in each group's
    // naPagina.
    const QString ano = QStringLiteral("Orçamento do ano");
    const QString proximo = QStringLiteral("Previsão para o próximo ano");
    const QString aplicacao = QStringLiteral("Aplicação de recursos");
    s.paginas = {ano, proximo, aplicacao};
    // RECUPERACAO comes from the qPrestacaoOrcamento query. While it holds "1", the two "previstas
    // no ano-base anterior" amounts are shown but cannot be changed.
    const Regra recuperada = valorEm("RECUPERACAO", {"1"});
    // The section computes this named condition itself. While it holds, the two labels switch to
    // the state wording, and "%UF" becomes the configured state's abbreviation; with "MG", the
    // text reads "...aplicado no Estado de MG".
    const Regra foraDoEstado = nomeada(QStringLiteral("sedeForaDoEstado"));
    // The Aplicação group is the only one on its page. When the named "aplicacaoRecursos"
    // condition fails, the group hides, and so does the whole third tab.
    s.grupos = {
        naPagina(g("Receitas",
                   {somenteLeituraSe(c("Receitas totais previstas, no ano-base anterior, para este ano",
                                       "RECEITASPREVISTASANT", Tipo::Valor),
                                     recuperada),
                    c("Revisão orçamentária de receitas durante o ano", "REVISAOORCAMENTARIAREC", Tipo::Valor),
                    c("Receitas totais realizadas neste ano", "RECEITASREALIZADAS", Tipo::Valor)}),
                 ano),
        naPagina(g("Despesas",
                   {somenteLeituraSe(c("Despesas totais previstas, no ano-base anterior, para este ano",
                                       "DESPESASPREVISTASANT", Tipo::Valor),
                                     recuperada),
                    c("Revisão orçamentária de despesas durante o ano", "REVISAOORCAMENTARIADESP", Tipo::Valor),
                    c("Despesas totais realizadas neste ano", "DESPESASREALIZADAS", Tipo::Valor)}),
                 ano),
        naPagina(g("", {c("Justificativa das diferenças entre o previsto e o realizado", "JUSTIFICATIVA",
                          Tipo::TextoLongo)}),
                 ano),
        naPagina(g("", {c("Receitas totais previstas para o próximo ano", "RECEITASPREVISTASPROX", Tipo::Valor),
                        c("Despesas totais previstas para o próximo ano", "DESPESASPREVISTASPROX", Tipo::Valor),
                        c("Indique os principais planos e projetos para o próximo ano", "PLANOSPROJETOS",
                          Tipo::TextoLongo)}),
                 proximo),
        naPagina(g("Aplicação de recursos",
                   {comRotulos(c("Valor (R$) de recursos do orçamento aplicado em outros Estados", "VALORAPLICADO",
                                 Tipo::Valor),
                               {{foraDoEstado, "Valor (R$) de recursos do orçamento aplicado no Estado de %UF"}}),
                    comRotulos(c("Percentual dos recursos do orçamento aplicado em outros Estados",
                                 "PERCENTUALAPLICADO", Tipo::Valor),
                               {{foraDoEstado, "Percentual dos recursos do orçamento aplicado no Estado de %UF"}})},
                   nomeada(QStringLiteral("aplicacaoRecursos"))),
                 aplicacao),
    };
    return s;
}

// An own query on DadosCadastrais that reads the three meeting memos. The extract field that
// follows names a column not in colunas.
DescricaoSecao atividadesGestao()
{
    DescricaoSecao s = secao("TscfAtividadesGestao", "Atividades desenvolvidas - Aspectos da Gestão");
    s.tabela = "DadosCadastrais";
    s.colunas = {"IdPrestacao", "ReuniaoConsSuperior", "ReuniaoOrgaoSuperior", "ReuniaoDiretoria"};
    // Builds one framed group per governing body: a notice naming the body, then a memo whose
    // label repeats the group's title.
    auto reunioes = [](const char *titulo, const char *orgao, const char *coluna) {
        // %1 is filled with the body's name, decoded from UTF-8 because names such as "Órgão"
        // carry accents.
        return g(QString::fromUtf8(titulo),
                 {aviso(QStringLiteral("Informe as datas e os principais assuntos tratados nas reuniões do %1 "
                                       "realizadas no ano-base.")
                            .arg(QString::fromUtf8(orgao))),
                  c(QString::fromUtf8(titulo), QString::fromLatin1(coluna), Tipo::TextoLongo)});
    };
    // Screen order here is deliberative body, management body, superior body. That differs from
    // the order of colunas, which does not decide what is shown.
    s.grupos = {
        reunioes("Reuniões do Órgão Deliberativo", "Órgão Deliberativo", "REUNIAOCONSSUPERIOR"),
        reunioes("Reuniões do Órgão de Gestão", "Órgão de Gestão", "REUNIAODIRETORIA"),
        reunioes("Reuniões do Órgão Superior", "Órgão Superior", "REUNIAOORGAOSUPERIOR"),
        g("", {extrato("Extrato do Estatuto/Regimento Interno referente à Gestão", "EXTRATOASPECTOSGESTAO")}),
    };
    return s;
}

// Uses a statement of its own instead of a table and columns. The LEFT JOIN keeps the DadosOutros
// row even when no DadosCadastrais row matches; SedeUF then reads as null.
DescricaoSecao atividadesLivre()
{
    DescricaoSecao s = secao("TscfAtividadesLivre", "Relatório de atividades com formato livre");
    s.consulta = "SELECT o.IdPrestacao, o.Atividades, o.AtividadesObservacao, o.ANORELATIV, o.ATIVIDADESPDF, "
                 "c.SedeUF FROM DadosOutros o LEFT JOIN DadosCadastrais c ON (c.IdPrestacao = o.IdPrestacao) "
                 "WHERE o.IdPrestacao = :idPrestacao";
    // Two unframed groups: the year, the text and the PDF of the report, then the extract of the
    // statute on activities.
    s.grupos = {
        g("", {c("Relatório das Atividades desenvolvidas pela Organização, no ano-base", "ANORELATIV", Tipo::Inteiro),
               c("Texto do relatório de atividades:", "ATIVIDADES", Tipo::TextoLongo),
               doc("Visualizar PDF do Relatório de atividades", "ATIVIDADESPDF", "Parecer", QString(), true)}),
        g("", {extrato("Extrato do Estatuto/Regimento Interno referente as atividades desenvolvidas",
                       "EXTRATOATIVIDADES")}),
    };
    return s;
}

// An own query on DadosOutros. A single snn question opens the framed group of details. Inside
// that group, three fields depend on other answers of the same group.
DescricaoSecao doacaoVoluntario()
{
    DescricaoSecao s = secao("TscfDoacaoVoluntario", "Participação dos Empregados em Programas de Trabalho Voluntário");
    s.tabela = "DadosOutros";
    s.colunas = {"idPrestacao",          "VoluntarioExerce",      "VoluntarioEstimulo",    "VoluntarioHoraTrabalho",
                 "VoluntarioPorcentagem", "VoluntarioCargaHora",  "VoluntarioArea",        "VoluntarioAvalicao",
                 "VoluntarioFuncionario", "VoluntarioInvestimento", "VoluntarioMissao",    "VoluntarioImagem",
                 "VoluntarioRelacao",    "VoluntarioMotiva",      "VoluntarioExperiencia"};
    // Example: VOLUNTARIOEXERCE "1" shows the group. VOLUNTARIOESTIMULO "2" then shows the
    // percentage but not the area, "3" shows both, and "1" shows neither. The hour load appears
    // only for VOLUNTARIOHORATRABALHO "1".
    s.grupos = {
        g("", {snn("Os empregados da Organização exercem algum trabalho voluntário ou participam de programas de "
                   "trabalho voluntário, dentro ou fora da Organização?",
                   "VOLUNTARIOEXERCE")}),
        g("Participação dos empregados",
          {snn("É compatível com a missão da Organização?", "VOLUNTARIOMISSAO"),
           snn("Melhora a imagem da Organização perante o seu grupo de colaboradores?", "VOLUNTARIOIMAGEM"),
           snn("Colabora na relação Organização x empregados?", "VOLUNTARIORELACAO"),
           snn("Permite a aplicação da experiência ou conhecimento adquirido externamente na própria Organização?",
               "VOLUNTARIOEXPERIENCIA"),
           cod("Quanto a essa participação, a Organização:", "VOLUNTARIOESTIMULO", Tipo::Codigos,
               {{"1", "Não se envolve"}, {"2", "Apóia"}, {"3", "Organiza e incentiva"}}),
           snn("Tais atividades são desenvolvidas durante o horáro de trabalho?", "VOLUNTARIOHORATRABALHO"),
           visivelSe(cod("Qual a carga horária média mensal permitida pela Organização para que seu funcionário se "
                         "dedique ao trabalho voluntário?",
                         "VOLUNTARIOCARGAHORA", Tipo::Codigos,
                         {{"1", "Até 10h"}, {"2", "entre 11h e 20h"}, {"3", "entre 21h e 30h"}, {"4", "mais de 30 horas"}}),
                     valorEm("VOLUNTARIOHORATRABALHO", {"1"})),
           visivelSe(cod("Qual a participação percentual do total de funcionários da Instituição  que está envolvida "
                         "em trabalhos voluntários deste tipo?",
                         "VOLUNTARIOPORCENTAGEM", Tipo::Codigos,
                         {{"1", "Entre 1 e 24%"}, {"2", "Entre 25 e 49%"}, {"3", "Entre 50 e 74%"}, {"4", "Entre 75 e 100%"}}),
                     valorEm("VOLUNTARIOESTIMULO", {"2", "3"})),
           visivelSe(cod("Qual é a área de atividade mais estimulada/ frequente?", "VOLUNTARIOAREA", Tipo::Codigos,
                         {{"1", "Nenhuma área em particular"},
                          {"2", "Educação"},
                          {"3", "Cultura"},
                          {"4", "Esporte e Lazer"},
                          {"5", "Saúde"},
                          {"6", "Assistência Social"},
                          {"7", "Defesa de Direitos e Cidadania"},
                          {"8", "Meio Ambiente"},
                          {"9", "Oportunidade de emprego e renda"},
                          {"10", "Atividades de Apoio Técnico e Administrativo"},
                          {"11", "Empreendedorismo Social"},
                          {"12", "Outras áreas"}}),
                     valorEm("VOLUNTARIOESTIMULO", {"3"})),
           snn("A Organização mantém um sistema de avaliação do desempenho do trabalho voluntário de seu funcionário?",
               "VOLUNTARIOAVALICAO"),
           snn("De seu corpo de voluntários, existe algum funcionário que, além de suas atividades normais, realiza "
               "trabalho voluntário dentro da Organização?",
               "VOLUNTARIOFUNCIONARIO"),
           c("Investimento anual da Organização em programas de trabalho voluntário (R$)", "VOLUNTARIOINVESTIMENTO",
             Tipo::Valor)},
          valorEm("VOLUNTARIOEXERCE", {"1"})),
    };
    return s;
}

// Builds a questionnaire: one unframed group with one Codigos field per question, in the order
// given, all on the same five-step scale. Only the fifth answer's text changes between
// questionnaires.
DescricaoSecao questionario(const char *classe, const char *titulo, const char *ultima,
                            const QList<std::pair<const char *, const char *>> &perguntas)
{
    DescricaoSecao s = secao(classe, titulo);
    s.tabela = "DadosOutros";
    s.colunas = {"*"};
    // Codes 1 to 4 go from full disagreement to full agreement. Code 5 takes the caller's text,
    // decoded as UTF-8.
    const QList<Codigo> escala = {{"1", "Discordo totalmente"},
                                  {"2", "Discordo parcialmente"},
                                  {"3", "Concordo parcialmente"},
                                  {"4", "Concordo totalmente"},
                                  {"5", QString::fromUtf8(ultima)}};
    QList<CampoSecao> campos;
    // Callers give columns in mixed case; toUpper turns "opDesempenho" into "OPDESEMPENHO" so the
    // field matches the rule for coluna. With "*", every questionnaire column of DadosOutros is in
    // the row.
    for (const auto &[pergunta, coluna] : perguntas)
        campos << cod(QString::fromUtf8(pergunta), QString::fromLatin1(coluna).toUpper(), Tipo::Codigos, escala);
    s.grupos = {g("", campos)};
    return s;
}

// An own query on DadosCadastrais with one framed group for the person who filled in the PC. The
// name and position are upper case and the e-mail lower case.
DescricaoSecao responsavelPreenchimento()
{
    DescricaoSecao s = secao("TscfResponsavelPreenchimento", "Responsável pelo Preenchimento");
    s.tabela = "DadosCadastrais";
    s.colunas = {"IdPrestacao", "NomeResponsavelInformacao", "RPITelefone", "RPICorreioEletronico", "RPICargo"};
    s.grupos = {g("Identificação do Responsável pelo preenchimento e/ou pela centralização das informações desta PC",
                  {c("Nome do Responsável", "NOMERESPONSAVELINFORMACAO", Tipo::Maiusculas),
                   c("Telefone", "RPITELEFONE"), c("Cargo na Organização", "RPICARGO", Tipo::Maiusculas),
                   c("Correio Eletrônico", "RPICORREIOELETRONICO", Tipo::Minusculas)})};
    return s;
}

// An own query on DadosOutros. A plain memo for remarks and a formatted memo for attached files
// share one unframed group.
DescricaoSecao observacoes()
{
    DescricaoSecao s = secao("TscfObservacoes", "Observações, Comentários ou Explicações");
    s.tabela = "DadosOutros";
    s.colunas = {"IdPrestacao", "Observacoes", "ARQUIVOSOBS"};
    s.grupos = {g("", {c("Observações, comentários ou explicações da Organização", "OBSERVACOES", Tipo::TextoLongo),
                       c("Arquivos anexados", "ARQUIVOSOBS", Tipo::TextoFormatado)})};
    return s;
}

}  // namespace

// Builds every section in this group anew on each call. Only simNaoNaoSei's codes and the tax
// table are kept between calls. The list's order follows the calls below, and the two
// questionnaires differ only in class, title, last answer and questions.
QList<DescricaoSecao> descricoesContabeis()
{
    return {
        porte(),
        tributos(),
        notasExplicativas(),
        responsavelDemonstrativos(),
        informacoesBalanco(),
        auditoria(),
        pareceres(),
        planoContas(),
        orcamento(),
        atividadesGestao(),
        atividadesLivre(),
        doacaoVoluntario(),
        questionario("TscfQuestionarioOpiniaoKovan", "Sobre o KOVAN e assessoria técnica", "Não sei/Não se aplica",
                     {{"Não tive problemas para instalar o KOVAN.", "OpProblemas"},
                      {"O desempenho do KOVAN foi satisfatório.", "opDesempenho"},
                      {"A navegação pelas telas do KOVAN foi de rápida assimilação.", "OpNavegacao"},
                      {"Não tive problemas para contatar o suporte técnico.", "opSuporte"},
                      {"Obtive do suporte técnico todos os auxílios e esclarecimentos sobre minhas dúvidas.", "opAuxilios"},
                      {"A documentação de orientação no uso do sistema foi satisfatória", "opExplicacoes"},
                      {"A evolução do sistema foi satisfatória", "opTecnologia"}}),
        questionario("TscfQuestionarioOpiniaoPrestacao", "Sobre a prestação de contas", "Não tenho opinião formada",
                     {{"O KOVAN cumpriu com a finalidade de simplificar a prestação de contas.", "opFinalidade"},
                      {"A manutenção deste roteiro básico de prestação de contas virá facilitar a organização das "
                       "informações  de minha Instituição durante o ano.",
                       "opManutencao"},
                      {"Minha Instituição teve dificuldades para obter os dados solicitados.", "opObterDados"},
                      {"Minha Instituição está mais esclarecida sobre o processo de prestação de contas.", "opEsclarecida"},
                      {"Minha Instituição acredita que este processo de prestação de contas é confiável.", "opConfiavel"}}),
        responsavelPreenchimento(),
        observacoes(),
    };
}

}  // namespace kovan::secoes
