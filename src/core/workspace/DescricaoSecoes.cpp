// The registration and management sections as data.
#include "workspace/DescricaoSecoes.h"

#include "workspace/MontaDescricao.h"

namespace kovan::secoes {

// Rule builders; the aggregate order is tipo, coluna, valores, ano. sempre returns a
// value-initialised Regra.
Regra sempre() { return {}; }
Regra valorEm(const QString &coluna, const QStringList &valores) { return {Regra::Tipo::ValorEm, coluna, valores, 0}; }
Regra valorForaDe(const QString &coluna, const QStringList &valores)
{
    return {Regra::Tipo::ValorForaDe, coluna, valores, 0};
}
Regra anoAntesDe(int ano) { return {Regra::Tipo::AnoAntesDe, {}, {}, ano}; }
Regra anoDesde(int ano) { return {Regra::Tipo::AnoDesde, {}, {}, ano}; }
Regra preenchido(const QString &coluna) { return {Regra::Tipo::Preenchido, coluna, {}, 0}; }
// The name is stored in coluna; vale reads it as a value named "?" followed by that name.
Regra nomeada(const QString &nome) { return {Regra::Tipo::Nomeada, nome, {}, 0}; }
Regra nunca() { return {Regra::Tipo::Nunca, {}, {}, 0}; }

// Decides a rule against the current row. valor maps a column (or a "?"-prefixed name) to its
// value, and ano is the PC's year.
bool vale(const Regra &r, const LeitorValor &valor, int ano)
{
    switch (r.tipo) {
    case Regra::Tipo::Sempre: return true;
    case Regra::Tipo::Nunca: return false;
    case Regra::Tipo::Nomeada: return valor(QLatin1Char('?') + r.coluna).toBool();
    // The value is compared as trimmed text, so " 2" matches "2". A null value becomes "", which
    // is in no list used here: ValorEm is then false and ValorForaDe true.
    case Regra::Tipo::ValorEm: return r.valores.contains(valor(r.coluna).toString().trimmed());
    case Regra::Tipo::ValorForaDe: return !r.valores.contains(valor(r.coluna).toString().trimmed());
    // The year limit is exclusive here and inclusive in AnoDesde. With 2004, a 2003 PC passes only
    // anoAntesDe and a 2004 PC passes only anoDesde, so exactly one of such a pair holds.
    case Regra::Tipo::AnoAntesDe: return ano < r.ano;
    case Regra::Tipo::AnoDesde: return ano >= r.ano;
    case Regra::Tipo::Preenchido: {
        const QVariant v = valor(r.coluna);
        // Filled means not null and not empty; byte arrays are judged by their bytes and anything
        // else by its text. A numeric 0 gives "0", so it counts as filled.
        return !v.isNull() && !(v.typeId() == QMetaType::QByteArray ? v.toByteArray().isEmpty() : v.toString().isEmpty());
    }
    }
    // Reached only for a tipo outside the listed cases; such a rule holds.
    return true;
}

// Built once on first call; the returned reference stays valid. The yes code "1" is what the
// valorEm(..., {"1"}) rules below test.
const QList<Codigo> &simNao()
{
    static const QList<Codigo> c = {{"1", "Sim"}, {"2", "Não"}};
    return c;
}

// The first conditional label whose rule holds wins; otherwise the plain label is used. "%UF" is
// replaced in either case, e.g. "Sede em %UF" with "SP" gives "Sede em SP". The copy keeps replace
// from changing the stored text.
QString rotuloAtual(const CampoSecao &c, const LeitorValor &valor, int ano, const QString &siglaEstado)
{
    for (const RotuloCondicional &r : c.rotulos)
        if (vale(r.quando, valor, ano))
            return QString(r.texto).replace(QStringLiteral("%UF"), siglaEstado);
    return QString(c.rotulo).replace(QStringLiteral("%UF"), siglaEstado);
}

// Keeps, in their declared order, only the codes whose oferecido rule holds for this row and year;
// the result can be empty.
QList<Codigo> codigosOferecidos(const CampoSecao &c, const LeitorValor &valor, int ano)
{
    QList<Codigo> l;
    for (const Codigo &k : c.codigos)
        if (vale(k.oferecido, valor, ano))
            l << k;
    return l;
}

QString DescricaoSecao::sql() const
{
    if (!consulta.isEmpty())
        return consulta;
    return QStringLiteral("SELECT %1 FROM %2 WHERE IdPrestacao = :idPrestacao").arg(colunas.join(QStringLiteral(", ")), tabela);
}

namespace {

// Registration (1.x) and management (2.x) sections, in display order.
QList<DescricaoSecao> monta()
{
    QList<DescricaoSecao> d;

    // 1.1
    {
        DescricaoSecao s;
        s.classe = "TscfCadastro";
        s.titulo = "Cadastro";
        s.tabela = "DadosCadastrais";
        // Columns read from the table; the fields below name them in capitals.
        s.colunas = QStringList{"IdPrestacao", "ClassificacaoSociedade", "NomeEntidade", "Sigla", "SedeLogradouro",
                                "SedeNumero", "SedeComplemento", "SedeBairro", "SedeMunicipio", "SedeUF", "SedeCep",
                                "SedeTelefone", "SedeFax", "SedeCaixaPostal", "SedeCepCaixaPostal",
                                "SedeUFCaixaPostal", "PaginaInternet", "CorreioEletronico", "ClassificacaoAntiga",
                                "Direito", "MUDANCA_ENDER"};
        QList<CampoSecao> sede = endereco("SEDE");
        // This question stores "S" or "N", not the "1" and "2" of simNao.
        sede << c("Página na Internet", "PAGINAINTERNET") << c("Correio Eletrônico", "CORREIOELETRONICO", Tipo::Minusculas)
             << cod("Houve mudança de Endereço da Sede?", "MUDANCA_ENDER", Tipo::Codigos, {{"S", "Sim"}, {"N", "Não"}});
        // The two CLASSIFICACAOSOCIEDADE fields offer disjoint codes and show on DIREITO "2" and
        // "1". So at most one shows; with DIREITO null or any other value, neither does.
        s.grupos = {
            g("", {c("Nome Empresarial", "NOMEENTIDADE", Tipo::Maiusculas),
                   c("Nome Fantasia / Sigla / Nome pelo qual a Organização é mais conhecida", "SIGLA",
                     Tipo::Maiusculas)}),
            g("Endereço da Sede/Matriz da Instituição", sede),
            g("Classificação da Instituição (Lei 10.406 de 10/01/2002 - Código Civil)",
              {cod("Natureza jurídica", "DIREITO", Tipo::Opcoes,
                   {{"1", "1. Direito público interno"}, {"2", "2. Direito privado"}}),
               visivelSe(cod("Classificação", "CLASSIFICACAOSOCIEDADE", Tipo::Opcoes,
                             {{"1", "1. Fundação"}, {"2", "2. Associação"}, {"3", "3. Organização Religiosa"}}),
                         valorEm("DIREITO", {"2"})),
               visivelSe(cod("Classificação", "CLASSIFICACAOSOCIEDADE", Tipo::Opcoes,
                             {{"4", "4 .Autarquias, inclusive as associações públicas"},
                              {"5", "5. Demais entidades de caráter público criada por lei"},
                              {"6", "6. Estrutura de direito privado (código civil, art. 41, § único)"}}),
                         valorEm("DIREITO", {"1"}))}),
        };
        d << s;
    }

    // 1.2
    {
        DescricaoSecao s;
        s.classe = "TscfEnderecoPrincipalUF";
        s.titulo = "Endereço Principal neste Estado";
        s.tabela = "DadosCadastrais";
        s.colunas = QStringList{"IdPrestacao", "SedeUF", "EPUFLogradouro", "EPUFNumero", "EPUFComplemento",
                                "EPUFBairro", "EPUFMunicipio", "EPUFUF", "EPUFCep", "EPUFTelefone", "EPUFFax",
                                "EPUFCaixaPostal", "EPUFUFCaixaPostal", "EPUFCEPCaixaPostal", "EPUFCNPJ"};
        QList<CampoSecao> ep = endereco("EPUF");
        // Places the CNPJ field at index 9 of the address fields built by endereco; the list must
        // already hold at least nine fields.
        ep.insert(9, c("CNPJ (deste endereço)", "EPUFCNPJ", Tipo::Cnpj));
        s.grupos = {g("Endereço Principal no Estado", ep)};
        d << s;
    }

    // 1.4
    {
        DescricaoSecao s;
        s.classe = "TscfInstituicao";
        s.titulo = "Instituição";
        s.tabela = "DadosCadastrais";
        s.colunas = QStringList{"IdPrestacao", "ClassificacaoSociedade", "FormaInstituicao", "PAMPPortaria",
                                "PAMPData", "PAMPObs", "ECData", "ECTabeliao", "ECLivro", "ECFolhas",
                                "RCDataRegistro", "RCCartorio", "RCNumero", "RCLivro", "DataInicioAtividades",
                                "InstPoderPublico", "InstPessoaFisica", "InstPessoaJuridica", "NomesInstituidores",
                                "DotacaoInicial", "LeiAutorizacao", "LAData", "LADataDO", "LADecretoLegislativo",
                                "LADLData", "LADLDataDO", "OrgEstrangAutorizFunc", "OEData", "OEDataDO",
                                "AssembleiaData", "AssembleiaMembros", "LEIPDF", "DECRETOPDF", "AUTORIZACAOPDF",
                                "ESCRITURAPDF"};
        // The two rules are complements. Codes 1, 4, 5, 6 and a null value select the fundacao
        // groups, and codes 2 and 3 the associacao group. Groups given no rule always show.
        const Regra fundacao = valorForaDe("CLASSIFICACAOSOCIEDADE", {"2", "3"});
        const Regra associacao = valorEm("CLASSIFICACAOSOCIEDADE", {"2", "3"});
        s.grupos = {
            g("Informações da Instituição/Constituição",
              {c("No. Ato/Portaria de aprovação do MP", "PAMPPORTARIA"), c("Data Aprovação", "PAMPDATA", Tipo::Data),
               c("No. Lei de autorização", "LEIAUTORIZACAO"), c("Data Autorização", "LADATA", Tipo::Data),
               c("Publicação Autoriz.", "LADATADO", Tipo::Data),
               c("No. Decreto Legislativo de constituição", "LADECRETOLEGISLATIVO"),
               c("Data Decreto", "LADLDATA", Tipo::Data), c("Publicação Decreto", "LADLDATADO", Tipo::Data),
               doc("Pdf", "LEIPDF", "Lei", "", true), doc("Pdf", "DECRETOPDF", "Decreto", "", true)},
              fundacao),
            g("Autorização para funcionamento de organizações estrangeiras sem fins econômicos no Brasil",
              {c("No. Decreto de Autorização", "ORGESTRANGAUTORIZFUNC"), c("Data Aut. Extr.", "OEDATA", Tipo::Data),
               c("Publicação Dec Extr", "OEDATADO", Tipo::Data),
               doc("Pdf", "AUTORIZACAOPDF", "Autorização", "", true)}),
            g("Escritura de Constituição",
              {c("Data Escrituração", "ECDATA", Tipo::Data), c("Tabelião", "ECTABELIAO"),
               c("Livro Const.", "ECLIVRO"), c("Folhas", "ECFOLHAS"),
               doc("Pdf", "ESCRITURAPDF", "Escritura", "", true)},
              fundacao),
            g("Registro em Cartório",
              {c("Data Registro", "RCDATAREGISTRO", Tipo::Data), c("Cartório", "RCCARTORIO"),
               c("Número", "RCNUMERO"), c("Livro Registro", "RCLIVRO")}),
            g("Início das Atividades", {c("Data Início", "DATAINICIOATIVIDADES", Tipo::Data)}),
            g("Assembleia de Instituição",
              {c("Data da Assembleia", "ASSEMBLEIADATA", Tipo::Data),
               c("No. associados/membros instituidores", "ASSEMBLEIAMEMBROS", Tipo::Inteiro)},
              associacao),
            g("Forma de Instituição",
              {cod("Forma de Instituição", "FORMAINSTITUICAO", Tipo::Opcoes,
                   {{"1", "Testamento"}, {"2", "Escritura Pública"}, {"3", "Por Lei e Escritura Pública"}})},
              fundacao),
            g("Instituidor",
              {c("Poder Público", "INSTPODERPUBLICO", Tipo::Marca), c("Pessoa Física", "INSTPESSOAFISICA", Tipo::Marca),
               c("Pessoa Jurídica", "INSTPESSOAJURIDICA", Tipo::Marca)}),
            g("Nomes dos Instituidores", {lista("Nomes dos Instituidores", "qInstituidores", "NOME=Nome")},
              fundacao),
            g("Observações/Comentários", {c("Observações/Comentários", "PAMPOBS", Tipo::TextoLongo)}),
        };
        d << s;
    }

    // 1.5
    {
        DescricaoSecao s;
        s.classe = "TscfDotacao";
        s.titulo = "Dotação Inicial";
        s.tabela = "DadosCadastrais";
        s.colunas = QStringList{"IdPrestacao", "DotacaoInicial", "DataReferencia", "ObsDotacao"};
        s.grupos = {g("", {c("Valor nominal da Dotação inicial ou do Capital/Investimento inicial ou do Patrimônio "
                             "Social inicial da Instituição (sem atualização/correção ou adições)",
                             "DOTACAOINICIAL", Tipo::Valor),
                           c("Data de Referência - Dotação inicial (fundações) ou Capital/Investimento inicial ou "
                             "Patrimônio Social inicial (associações ou organizações religiosas)",
                             "DATAREFERENCIA", Tipo::Data),
                           c("Valor atualizado", "VALORATUALIZADO", Tipo::Valor),
                           c("Índice de ajuste", "TABELAINDICE", Tipo::Codigos),
                           c("Observações ou descrição da Dotação inicial ou do Capital/Investimento inicial ou do "
                             "Patrimônio Social inicial da Organização (quando não puder ser representada por valor "
                             "monetário)",
                             "OBSDOTACAO", Tipo::TextoLongo)})};
        d << s;
    }

    // 1.6
    {
        DescricaoSecao s;
        s.classe = "TscfQuadroAssociativo";
        s.titulo = "Quadro Associativo";
        s.tabela = "DadosOutros";
        s.colunas = QStringList{"IDOUTRO", "IdPrestacao", "MembrosRegistrados", "MembrosEmDia", "MembrosEmAtraso",
                                "MembrosSemContato", "DataUltimaAssembleia", "DataUltimaEleicao",
                                "ContribuicaoAssociativa", "CAValor", "CAPeriodicidade"};
        // Code and text are the same string, so the stored value is the period's text itself.
        QList<Codigo> periodos;
        for (const char *p : {"MENSAL", "BIMESTRAL", "TRIMESTRAL", "SEMESTRAL", "ANUAL", "[outra - especificar]"})
            periodos << Codigo{QString::fromUtf8(p), QString::fromUtf8(p)};
        s.grupos = {
            g("", {c("Número de Membros ou Associados registrados", "MEMBROSREGISTRADOS", Tipo::Inteiro),
                   c("Número de Membros ou Associados que estão rigorosamente em dia com as obrigações associativas",
                     "MEMBROSEMDIA", Tipo::Inteiro),
                   c("Número de Membros ou Associados que NÃO estão rigorosamente em dia com as obrigações "
                     "associativas",
                     "MEMBROSEMATRASO", Tipo::Inteiro),
                   c("Número de Membros ou Associados não localizados ou sem contato", "MEMBROSSEMCONTATO",
                     Tipo::Inteiro),
                   c("Data da última Assembleia Geral realizada", "DATAULTIMAASSEMBLEIA", Tipo::Data),
                   c("Data da Assembleia que elegeu o atual Conselho de Administração (ou outra denominação) ou a "
                     "atual Diretoria",
                     "DATAULTIMAELEICAO", Tipo::Data),
                   sn("A Instituição recebe contribuições monetárias de seus associados para a sua manutenção?",
                      "CONTRIBUICAOASSOCIATIVA", "Contribuição associativa")}),
            detalhe("Contribuição associativa",
                    {c("Valor da contribuição", "CAVALOR", Tipo::Valor),
                     cod("Periodicidade da contribuição", "CAPERIODICIDADE", Tipo::Codigos, periodos)}),
        };
        d << s;
    }

    // 1.7
    {
        DescricaoSecao s;
        s.classe = "TscfIdentificacao";
        s.titulo = "Identificação";
        // Read from the shared qDadosCadastrais instead of a query of its own; the fields marked
        // with de are read from qOutrosDados2.
        s.conjunto = "qDadosCadastrais";
        s.grupos = {
            g("Cadastro Nacional da Pessoa Jurídica - CNPJ",
              {c("Número de Inscrição", "CNPJ", Tipo::Cnpj), c("Natureza Jurídica", "CODIGONATUREZAJURIDICA"),
               c("Descrição da Natureza Jurídica", "DESCRICAONATUREZAJURIDICA"),
               c("Código da Atividade Econômica Principal", "CNAECODIGO"),
               c("Descrição da Atividade Econômica Principal", "DESCRICAOATIVIDADEECONOMICA"),
               de(c("Código da Atividade Econômica Secundária", "CNAECODIGO2"), "qOutrosDados2"),
               de(c("Descrição da Atividade Econômica Secundária", "DESCRICAOATIVIDADEECONOMICA2"), "qOutrosDados2"),
               de(c("Código da Atividade Econômica Secundária", "CNAECODIGO3"), "qOutrosDados2"),
               de(c("Descrição da Atividade Econômica Secundária", "DESCRICAOATIVIDADEECONOMICA3"), "qOutrosDados2"),
               doc("Visualizar", "CNPJ_PDF", "Parecer", "", false)}),
            g("Inscrições Estadual e Municipal",
              {c("Inscrição Estadual", "INSCRICAOESTADUAL"), c("Inscrição Municipal", "INSCRICAOMUNICIPAL")}),
            g("Isenção, Imunidade e Tributação",
              {visivelSe(sn("A Instituição é inscrita no SIMPLES?", "LUCROREAL"), anoDesde(2004)),
               visivelSe(sn("A Instituição possui parte de suas atividades submetidas a lucro real?", "LUCROREAL"),
                         anoAntesDe(2004)),
               cod("A Instituição, em relação aos tributos, é:", "ISENTA", Tipo::Opcoes,
                   {{"1", "Isenta"}, {"2", "Imune"}, {"3", "Submetida a tributação"}})},
              anoAntesDe(2009)),
            g("Exercício Social",
              {c("Data de Encerramento do Exercício Social (DD/MM):", "ENCERRAMENTOEXERCICIO")}),
        };
        d << s;
    }

    // 1.8
    {
        DescricaoSecao s;
        s.classe = "TscfEstatutosRegimento";
        s.titulo = "Estatuto/Contrato Social e Regimento Interno";
        s.conjunto = "qDadosCadastrais";
        // Holds when the answer to "Possui Regimento Interno?" is "1", the Sim code of simNao.
        // Until then the three regimento fields are disabled but still shown.
        const Regra comRegimento = valorEm("REGIMENTOINTERNO", {"1"});
        s.grupos = {
            g("Código Civil", {sn("O Estatuto da Organização já está adaptado às disposições contidas no Código Civil "
                                  "- Lei 10.406 de 10/01/2002?",
                                  "ESTATUTOADAPTADO")}),
            g("Estatuto/Contrato/Compromisso",
              {c("Número de Reformas:", "ESTATUTONUMEROREFORMAS", Tipo::Inteiro),
               c("Data da Última Reforma:", "ESTATUTODATAULTIMAREFORMA", Tipo::Data),
               c("Transcrição do Estatuto/Contrato/Compromisso Consolidado", "ESTATUTOTRANSCRICAO", Tipo::TextoLongo)}),
            g("Regimento Interno",
              {sn("Possui Regimento Interno?", "REGIMENTOINTERNO"),
               habilitadoSe(c("Número de Reformas:", "RINUMEROREFORMAS", Tipo::Inteiro), comRegimento),
               habilitadoSe(c("Data da Última Reforma:", "RIDATAULTIMAREFORMA", Tipo::Data), comRegimento),
               habilitadoSe(c("Transcrição do Regimento Interno Consolidado", "RITRANSCRICAO", Tipo::TextoLongo),
                            comRegimento)}),
        };
        d << s;
    }

    // 1.9
    {
        DescricaoSecao s;
        s.classe = "TscfFinalidade";
        s.titulo = "Propósito e Finalidade";
        s.tabela = "DadosCadastrais";
        s.colunas = QStringList{"IdPrestacao", "Missao", "PrincipalAreaAtuacao", "PrincipalAreaOutra"};
        s.grupos = {
            g("", {c("Propósito da Organização", "MISSAO", Tipo::TextoLongo),
                   c("Atividade Principal/Predominante", "PRINCIPALAREAATUACAO", Tipo::Codigos),
                   c("Descrição suscinta", "PRINCIPALAREAOUTRA")}),
            g("Outras Áreas", {lista("Áreas de atuação", "qPlanoAreasSecao", "IDCONTA=Código|NOMEDESLOCADO=Área"),
                               lista("Áreas da Organização", "qContasAreasSecao", "IDAREA=Código|NOMEDESLOCADO=Área")}),
        };
        d << s;
    }

    // 1.A
    {
        DescricaoSecao s;
        s.classe = "TscfRegistros";
        s.titulo = "Registros, Qualificações , Títulos, Credenciamentos, Caracterização";
        s.conjunto = "qDadosCadastrais";
        const QList<Codigo> caracteristicas = {
            {"1", "Comunitária"}, {"2", "De Apoio"}, {"3", "Empresarial"},
            {"4", "Familiar com gestão profissional"}, {"5", "Familiar com gestão familiar"},
            {"6", "Gestora de fundo patrimonial"}, {"7", "Independente"}, {"8", "Pública de direito privado"},
            {"9", "Outra"}};
        s.grupos = {
            g("CEBAS", {sne("CEBAS - Certificado de Entidade Beneficente de Assist. Social?", "CERTIFICADOFILANTROPIA"),
                        c("Ass. Social", "CFASSSOCIAL", Tipo::Marca), c("Educação", "CFEDUCACAO", Tipo::Marca),
                        c("Saúde", "CFSAUDE", Tipo::Marca),
                        doc("Ver", "CEBASASSSOCPDF", "Certificado CEBAS Assistência Social", "temp.pdf", false),
                        doc("Ver", "CEBASEDUCPDF", "Certificado CEBAS Educação", "temp.pdf", false),
                        doc("Ver", "CEBASSAUDEPDF", "Certificado CEBAS Saúde", "temp.pdf", false)}),
            g("Qualificações", {sne("CNAS - Conselho Nacional de Assistência Social?", "CNAS"),
                                sne("OSCIP - Qualificação como Org. Soc. Civil Interesse Público?", "OSCIP"),
                                c("OSCIP Federal", "OSCIPLEGFEDERAL", Tipo::Marca),
                                c("OSCIP Estadual", "OSCIPLEGESTADUAL", Tipo::Marca),
                                c("OSCIP Municipal", "OSCIPLEGMUNICIPAL", Tipo::Marca),
                                sne("MEC - Credenciamento no Ministério da Educação?", "CREDENCIAMENTOMEC"),
                                sne("MCT - Credenciamento no Ministério da Ciência e Tecnologia?", "CREDENCIAMENTOMCT"),
                                sne("OS - Qualificação como Organização Social?", "ORGSOCIAL"),
                                c("OS Federal", "OSLEGFEDERAL", Tipo::Marca),
                                c("OS Estadual", "OSLEGESTADUAL", Tipo::Marca),
                                c("OS Municipal", "OSLEGMUNICIPAL", Tipo::Marca)}),
            g("Incentivos", {sn("Projeto(s) em Leis de Incentivo à Cultura?", "ROUANET"),
                             c("PRONAC", "MODALIDADEPRONAC", Tipo::Marca),
                             c("Fundo Nacional de Cultura", "MODALIDADEFNC", Tipo::Marca),
                             c("Lei Incentivo Estadual", "MODALIDADEESTADUAL", Tipo::Marca),
                             c("Lei do Audiovisual", "MODALIDADEAUDIOVISUAL", Tipo::Marca),
                             c("Lei Incentivo Municipal", "MODALIDADEMUNICIPAL", Tipo::Marca),
                             sn("Declaração de Utilidade Pública?", "DUP"),
                             c("Federal", "DUPFEDERAL", Tipo::Marca), c("Estadual", "DUPESTADUAL", Tipo::Marca),
                             c("Municipal", "DUPMUNICIPAL", Tipo::Marca),
                             sn("Possui outros registros ou credenciamentos?", "OUTROSREG"),
                             sn("A Instituição tem projeto(s) aprovado(s) para captação de recursos via leis de "
                                "incentivo fiscal?",
                                "INCENTIVOFISCAL")}),
            g("Registros ou credenciamentos, não relacionados acima, que a Organização possui.",
              {lista("Registros", "qRegistros", "REGISTRO=Registro")}),
            g("Caracterização",
              {cod("A Associação ou Fundação caracteriza-se como uma Organização?", "CARACTERISTICA", Tipo::Codigos,
                   caracteristicas),
               visivelSe(c("Outra", "CARACTERISTICAOUTRO"), valorEm("CARACTERISTICA", {"9"}))}),
        };
        d << s;
    }

    // 1.B
    {
        DescricaoSecao s;
        s.classe = "TscfRepresentanteLegal";
        s.titulo = "Representante Legal da Organização";
        s.tabela = "DadosCadastrais";
        s.colunas = QStringList{"IdPrestacao", "NomeRepresentanteLegal", "RLCargo", "RLLogradouro", "RLNumero",
                                "RLComplemento", "RLBairro", "RLMunicipio", "RLUF", "RLCep", "RLTelefone", "RLFax",
                                "RLCaixaPostal", "RLUFCaixaPostal", "RLCEPCaixaPostal", "RLCorreioEletronico"};
        QList<CampoSecao> rl = {c("Nome do Representante Legal da Organização", "NOMEREPRESENTANTELEGAL", Tipo::Maiusculas),
                                c("Cargo na Organização", "RLCARGO", Tipo::Maiusculas)};
        // The address fields sit between the cargo and the e-mail.
        rl << endereco("RL") << c("Correio Eletrônico", "RLCORREIOELETRONICO", Tipo::Minusculas);
        s.grupos = {g("", rl)};
        d << s;
    }

    // 2.1
    {
        DescricaoSecao s;
        s.classe = "TscfInformacoesOrgaos";
        s.titulo = "Informações dos Órgãos da Organização - Conforme Estatuto/Contrato e Regimento Interno";
        s.conjunto = "qOrgaosGestao";
        s.grupos = {
            g("Órgão Superior", {c("Denominação", "ORGAOSUPERIOR", Tipo::Maiusculas)}),
            g("Órgão Deliberativo", {c("Denominação", "ODDENOMINACAO", Tipo::Maiusculas),
                                     c("OD - nº integrantes/membros", "ODNUMEROMEMBROS", Tipo::Inteiro)}),
            g("Órgão de Gestão", {c("Denominação", "OGDENOMINACAO", Tipo::Maiusculas),
                                  c("OG - nº integrantes/membros", "OGNUMEROMEMBROS", Tipo::Inteiro)}),
            g("Órgão de Controle Interno", {c("Denominação", "OCIDENOMINACAO", Tipo::Maiusculas),
                                            c("OCI - nº integrantes/membros", "OCINUMEROMEMBROS", Tipo::Inteiro)}),
            g("Outros órgãos de Gestão", {c("Denominação 1", "OO1DENOMINACAO", Tipo::Maiusculas),
                                          c("Denominação 2", "OO2DENOMINACAO", Tipo::Maiusculas),
                                          c("Denominação 3", "OO3DENOMINACAO", Tipo::Maiusculas)}),
            g("Outros órgãos Auxiliares", {c("Denominação 1", "OA1DENOMINACAO", Tipo::Maiusculas),
                                           c("Denominação 2", "OA2DENOMINACAO", Tipo::Maiusculas),
                                           c("Denominação 3", "OA3DENOMINACAO", Tipo::Maiusculas)}),
        };
        d << s;
    }

    // 2.3
    {
        DescricaoSecao s;
        s.classe = "TscfGovernanca";
        s.titulo = "Gestão e Governança";
        // All eight questions are read from the shared qOutrosDados2.
        s.conjunto = "qOutrosDados2";
        s.grupos = {g("A Associação ou Fundação tem/há:",
                      {sn("No estatuto da organização há a previsão do Conselho Independente?", "PREVCONSELHO"),
                       sn("Há na estrutura organizacional e implantada a atividade de auditoria Interna?",
                          "AUDITORIAINTERNA"),
                       sn("A Organização tem formalizada e implantado um programa de conformidade (compliance)?",
                          "COMPLIANCE"),
                       sn("A Organização tem formalizado um Código de Conduta Ética e Responsabilidade Social?",
                          "ETICARESPSOC"),
                       sn("A Organização tem um Regulamento ou Manual de Boas Práticas de Compras e Contratações?",
                          "MANUALCOMPRAS"),
                       sn("A Organização tem um Regulamento ou Manual de Boas Práticas de Recursos Humanos?",
                          "RECHUMANOS"),
                       sn("A Organização tem formalizada e implantado um programa de Integridade tendo como foco "
                          "medidas anticorrupção?",
                          "ANTICORRUPCAO"),
                       sn("Nas relações comerciais a Organização tem um Código de Conduta do Forncecedor Implantado?",
                          "CONDUTAFORN")})};
        d << s;
    }
    return d;
}

}  // namespace

// Built once on first call, in the order monta, accounting, lists. The references and pointers
// handed out stay valid for the rest of the run.
const QList<DescricaoSecao> &descricoes()
{
    static const QList<DescricaoSecao> d = monta() + descricoesContabeis() + descricoesListas();
    return d;
}

// The dialog for one member; its query takes both the PC id and the person id.
const DescricaoSecao &membroResidente()
{
    static const DescricaoSecao d = [] {
        DescricaoSecao s;
        s.classe = "TdlgEdicaoMembro";
        s.titulo = "Integrante";
        s.consulta = "Select * from DadosMembros where IdPrestacao=:IdPrestacao and idPessoa=:idPessoa";
        s.grupos = {
            g("", {c("Nome", "NOME", Tipo::Maiusculas), c("Cargo na Instituição", "CARGO", Tipo::Maiusculas),
                   c("Órgão a que pertence", "ORGAO", Tipo::Maiusculas), c("Carteira de Identidade", "CI"),
                   c("Órgão Exp.", "CIORGAOEXP"), c("CPF", "CPF", Tipo::Cpf),
                   c("Data de Nascto.", "DATA_NASCTO", Tipo::Data)}),
            g(" Mandato ", {c("Início", "INICIOMANDATO", Tipo::Data), c("Término", "TERMINOMANDATO", Tipo::Data),
                            cod(" Tipo de mandato ", "TIPOMANDATO", Tipo::Opcoes,
                                {{"1", "Indeterminado"}, {"2", "Vitalício"}})}),
            g(" Endereço Residencial ",
              {c("Logradouro", "LOGRADOURO"), c("Número", "NUMERO"), c("Complemento", "COMPLEMENTO"),
               c("Bairro", "BAIRRO"), c("Cep", "CEP"), c("Telefone", "FONE"),
               c("Correio Eletrônico", "EMAIL", Tipo::Minusculas), c("UF", "ESTADOSIGLA"),
               c("Município", "CIDADE")}),
            g("", {cod(" Dedicação ", "DEDICACAO", Tipo::Opcoes,
                       {{"1", "Integral"}, {"2", "Um turno"}, {"3", "Esporádica"}})}),
        };
        return s;
    }();
    return d;
}

const DescricaoSecao &membroEstrangeiro()
{
    // Reuses DadosMembros columns for other data: CI holds the nationality, BAIRRO the country,
    // MUNICIPIO the city and EMAIL the state. The query selects by IdPessoa alone.
    static const DescricaoSecao d = [] {
        DescricaoSecao s;
        s.classe = "TdlgEdicaoMembroEstrangeiro";
        s.titulo = "Integrante estrangeiro";
        s.consulta = "SELECT * FROM DadosMembros WHERE IdPessoa = :IdPessoa";
        s.grupos = {
            g("", {c("Nome", "NOME", Tipo::Maiusculas), c("Cargo na Instituição", "CARGO", Tipo::Maiusculas),
                   c("Órgão a que pertence", "ORGAO", Tipo::Codigos), c("Nacionalidade", "CI", Tipo::Maiusculas)}),
            g(" Domicílio ", {c("Endereço completo", "LOGRADOURO"), c("País", "BAIRRO"), c("Cidade", "MUNICIPIO"),
                              c("Estado", "EMAIL")}),
        };
        return s;
    }();
    return d;
}

// Linear search returning the first section with that classe, or nullptr. The two member dialogs
// are not in this list, so they are never found here.
const DescricaoSecao *descricao(const QString &classe)
{
    for (const DescricaoSecao &s : descricoes())
        if (s.classe == classe)
            return &s;
    return nullptr;
}

}  // namespace kovan::secoes
