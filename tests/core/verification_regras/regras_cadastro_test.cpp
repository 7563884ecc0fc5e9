// The registration and management rules on a clean PC: each case changes it
// once and must give exactly the listed rows (texts, kind and order).
#include "Casos.h"

using namespace kovan::test;

namespace {

// These are the Problema texts compared in each expected row, so the kind of a finding is part of
// what must match.
const char *const Erro = "Erro";
const char *const Aviso = "Aviso";

// The first member of the clean PC ("Ana Lúcia Gonçalves", of the deliberative body).
QString membro1(const char *atribuicoes)
{
    // Changes only the member with the lowest IdPessoa of this PC. The text contains ":p", so
    // verifica passes the PC's id for it.
    return QStringLiteral("UPDATE DadosMembros SET %1 WHERE IdPessoa = (SELECT MIN(IdPessoa) FROM DadosMembros "
                          "WHERE IdPrestacao = :p)")
        .arg(QString::fromUtf8(atribuicoes));
}
// Rows about one member carry the member's name as their Tipo, as in the CPF and mandate cases
// below. A long name is cut: "Maria da Conceição Albuquerque Figueiredo" becomes its first 30
// characters, "Maria da Conceição Albuquerque".
const char *const Ana = "Ana Lúcia Gonçalves";

}  // namespace

// A name of ' ab ' counts as not given, so the spaces do not count toward its length. An empty
// SedeUF and a NULL SedeLogradouro both count as not informed.
TEST_F(RegrasTest, CadastroEEnderecos)
{
    // Each case must give exactly these rows in this order. The change-of-seat question is asked
    // only after 2015: under mudaAno(2015) the missing answer passes. A seat outside state 31
    // brings in the in-state address checks, while a seat inside ignores them. OutrosEnderecosPais
    // = 0 is no answer, and 2 stops the OutrosEnderecos rows from being examined even with a NULL
    // CNPJ. A missing telephone is only an Aviso; missing address fields are Erro.
    rodaCasos({
        {"classificação sem resposta", {U("DadosCadastrais", "ClassificacaoSociedade = 0")},
         {P("Cadastro", "Classificação", "Não selecionada", Erro)}},
        {"nome curto", {U("DadosCadastrais", "NomeEntidade = ' ab '")}, {P("Cadastro", "Nome Empresarial", "Não informado", Erro)}},
        {"logradouro nulo", {U("DadosCadastrais", "SedeLogradouro = NULL")},
         {P("Endereço da Sede/Matriz", "Logradouro", "Não Informado", Erro)}},
        {"UF vazia", {U("DadosCadastrais", "SedeUF = ''")}, {P("Endereço da Sede/Matriz", "UF", "Não Informado", Erro)}},
        {"telefone é aviso", {U("DadosCadastrais", "SedeTelefone = NULL")},
         {P("Endereço da Sede/Matriz", "Telefone", "Não Informado", Aviso)}},
        {"mudança de sede depois de 2015", {U("DadosCadastrais", "Mudanca_Ender = NULL")},
         {P("Cadastro", "Mudança de sede?", "Não Informado", Erro)}},
        {"mudança de sede em 2015", mais(mudaAno(2015), {U("DadosCadastrais", "Mudanca_Ender = NULL")}), {}},
        {"sede fora do estado", {U("DadosCadastrais", "SedeUF = '35', EpufTelefone = NULL, EpufCnpj = ' '")},
         {P("Endereço principal no estado", "Telefone", "Não Informado", Aviso),
          P("Endereço principal no estado", "CNPJ", "Não Informado", Erro)}},
        {"sede no estado ignora o endereço no estado",
         {U("DadosCadastrais", "EpufLogradouro = NULL, EpufUF = NULL, EpufCnpj = NULL")}, {}},
        {"outros endereços sem resposta", {U("DadosCadastrais", "OutrosEnderecosPais = 0")},
         {P("Outros endereços", "Outros endereços no País", "Não Informado", Erro)}},
        {"outros endereços sem linhas", {D("OutrosEnderecos")},
         {P("Outros endereços", "Outros endereços", "Não relacionados", Erro)}},
        {"linha de outro endereço incompleta", {U("OutrosEnderecos", "UF = '', CEP = NULL")},
         {P("Outros endereços", "UF", "Não Informado", Erro), P("Outros endereços", "CEP", "Não Informado", Erro)}},
        {"outro endereço com o CNPJ da sede",
         {U("OutrosEnderecos", "Cnpj = (SELECT Cnpj FROM DadosCadastrais WHERE IdPrestacao = :p)")},
         {P("Outros endereços", "CNPJ", "Igual ao endereço principal", Aviso)}},
        {"outro endereço sem CNPJ", {U("OutrosEnderecos", "Cnpj = NULL")}, {P("Outros endereços", "CNPJ", "Não Informado", Erro)}},
        {"outros endereços não: linhas não examinadas", {U("DadosCadastrais", "OutrosEnderecosPais = 2"), U("OutrosEnderecos", "Cnpj = NULL")}, {}},
        {"exterior sem resposta", {U("DadosCadastrais", "OutrosEnderecosExterior = NULL")},
         {P("Outros Endereços", "Outros Endereços no Exterior", "Não Informado", Erro)}},
    });
}

// Setting all three kinds of founder to 2 counts as none chosen and gives a single Instituidor
// row.
TEST_F(RegrasTest, InstituicaoPorClassificacao)
{
    // The clean PC is a foundation, so its rules ask for the law and deed PDFs (Aviso), Direito, a
    // kind of founder and the founders' rows, and they skip the associative fields of DadosOutros.
    // With ClassificacaoSociedade = 4 the foundation rules give nothing even when broken, and the
    // member counts are asked instead. There, NULL gives an Aviso for each count, but 0 is an
    // answer and gives no row.
    rodaCasos({
        {"lei sem pdf", {U("DadosCadastrais", "LeiPdf = NULL")},
         {P("Instituição", "Arquivo Pdf Lei de autorização", "Não Informado", Aviso)}},
        {"escritura sem pdf", {U("DadosCadastrais", "EscrituraPdf = NULL")},
         {P("Instituição", "Arquivo Pdf Escritura de constituição", "Não Informado", Aviso)}},
        {"direito sem resposta", {U("DadosCadastrais", "Direito = 0")}, {P("Instituição", "Direito", "Não Informado", Erro)}},
        {"nenhum tipo de instituidor", {U("DadosCadastrais", "InstPoderPublico = 2, InstPessoaFisica = 2, InstPessoaJuridica = 2")},
         {P("Instituição", "Instituidor", "Não Informado", Erro)}},
        {"fundação sem instituidores", {D("DadosInstituidores")},
         {P("Instituição", "Nomes dos Instituidores", "Não relacionados", Erro)}},
        {"data da escritura", {U("DadosCadastrais", "EcData = NULL")},
         {P("Instituição", "Data da Escritura de Constituição", "Não Informada", Erro)}},
        {"portaria do MP", {U("DadosCadastrais", "PampPortaria = ''")},
         {P("Instituição", "Portaria/Resolução de Aprovação do MP", "Não Informado", Aviso)}},
        {"fundação ignora o quadro associativo", {U("DadosOutros", "DataUltimaAssembleia = NULL, MembrosRegistrados = NULL")}, {}},
        {"associação ignora as regras de fundação",
         {U("DadosCadastrais", "ClassificacaoSociedade = 4, LeiPdf = NULL, Direito = 0"), D("DadosInstituidores")}, {}},
        {"associação: membros nulos",
         {U("DadosCadastrais", "ClassificacaoSociedade = 4, AssembleiaMembros = NULL"),
          U("DadosOutros", "MembrosEmDia = NULL, MembrosEmAtraso = NULL")},
         {P("Instituição", "No. associados/membros inst.", "Não Informado", Aviso),
          P("Quadro Associativo", "No. assoc/membr em dia", "Não Informado", Aviso),
          P("Quadro Associativo", "No. assoc/membr em atraso", "Não Informado", Aviso)}},
        {"associação: contagem zero é informada",
         {U("DadosCadastrais", "ClassificacaoSociedade = 4, AssembleiaMembros = 0"),
          U("DadosOutros", "MembrosRegistrados = 0, MembrosEmDia = 0, MembrosEmAtraso = 0, MembrosSemContato = 0")},
         {}},
        {"associação: última eleição", {U("DadosCadastrais", "ClassificacaoSociedade = 4"), U("DadosOutros", "DataUltimaEleicao = NULL")},
         {P("Quadro Associativo", "Data da última eleição", "Não Informada", Aviso)}},
    });
}

// Code '14.' for the main area, with no name for the other area, is an Erro; a NULL Missao is only
// an Aviso.
TEST_F(RegrasTest, IdentificacaoEEstatuto)
{
    // The text has 303 characters with its spaces, yet the case expects the minimum-length error.
    // The spaces at both ends are therefore not counted, and 299 remain.
    const QString t299 = QStringLiteral("  ") + QString(299, QLatin1Char('a')) + QStringLiteral("  ");
    // Exactly 300 characters passes, so the minimum of 300 is inclusive.
    const QString t300 = QString(300, QLatin1Char('a'));
    // The CNPJ must have its digits: an empty mask, one repeated digit or too few digits fail.
    // Wrong check digits pass, so the rule does not test them. A two-digit natureza jurídica code
    // counts as not informed, while a four-digit code absent from the loaded NaturezaJuridica
    // table is only an Aviso. Isenta and LucroReal are asked only before 2009. The statute text is
    // spliced in by replacing ":t", so ":p" stays the only parameter.
    rodaCasos({
        {"início de atividades", {U("DadosCadastrais", "DataInicioAtividades = NULL")},
         {P("Instituição", "Data de Início de Atividades", "Não Informado", Erro)}},
        {"dotação zero", {U("DadosCadastrais", "DotacaoInicial = 0")}, {P("Dotação inicial", "Valor nominal", "Não Informado", Aviso)}},
        {"CNPJ de máscara vazia", {U("DadosCadastrais", "Cnpj = '  .   .   /    -  '")},
         {P("Identificação", "CNPJ", "Não Informado ou inválido", Erro)}},
        {"CNPJ de um dígito repetido", {U("DadosCadastrais", "Cnpj = '11.111.111/1111-11'")},
         {P("Identificação", "CNPJ", "Não Informado ou inválido", Erro)}},
        {"CNPJ curto", {U("DadosCadastrais", "Cnpj = '12'")}, {P("Identificação", "CNPJ", "Não Informado ou inválido", Erro)}},
        {"CNPJ com dígitos errados passa", {U("DadosCadastrais", "Cnpj = '11.222.333/0001-00'")}, {}},
        {"natureza jurídica curta", {U("DadosCadastrais", "CodigoNaturezaJuridica = '30'")},
         {P("Identificação", "Código da Natureza Jurídica", "Não Informado", Erro)}},
        {"natureza jurídica desconhecida", {U("DadosCadastrais", "CodigoNaturezaJuridica = '9998'")},
         {P("Identificação", "Código da Natureza Jurídica", "Código inválido", Aviso)}},
        {"inscrição municipal", {U("DadosCadastrais", "InscricaoMunicipal = NULL")},
         {P("Identificação", "Inscrição Municipal", "Não Informado", Erro)}},
        {"isenção antes de 2009", mais(mudaAno(2008), {U("DadosCadastrais", "Isenta = 0, LucroReal = NULL")}),
         {P("Identificação", "Isenção e imunidade", "Não Informadas", Erro),
          P("Identificação", "Inscrição no SIMPLES", "Não Informada", Erro)}},
        {"isenção depois de 2008", {U("DadosCadastrais", "Isenta = 0")}, {}},
        {"reformas do estatuto nulas", {U("DadosCadastrais", "EstatutoNumeroReformas = NULL")},
         {P("Estatuto", "Número de reformas", "Não Informado", Aviso)}},
        {"reforma sem data", {U("DadosCadastrais", "EstatutoDataUltimaReforma = NULL")},
         {P("Estatuto", "Data última reforma", "Não Informado", Aviso)}},
        {"estatuto de 299 caracteres", {U("DadosCadastrais", "EstatutoTranscricao = :t").replace(":t", "'" + t299 + "'")},
         {P("Estatuto", "Transcrição do Estatuto (MÍN. 300 CARACTERES)", "Não Informado", Erro)}},
        {"estatuto de 300 caracteres", {U("DadosCadastrais", "EstatutoTranscricao = :t").replace(":t", "'" + t300 + "'")}, {}},
        {"regimento sem resposta", {U("DadosCadastrais", "RegimentoInterno = 0")},
         {P("Regimento Interno", "Regimento", "Não Informado", Erro)}},
        {"regimento sem transcrição", {U("DadosCadastrais", "RiTranscricao = 'ab'")},
         {P("Regimento Interno", "Transcrição do Reg. Interno", "Não Informado", Erro)}},
        {"missão", {U("DadosCadastrais", "Missao = NULL")}, {P("Finalidade", "Missão", "Não Informada", Aviso)}},
        {"outra área sem nome", {U("DadosCadastrais", "PrincipalAreaAtuacao = '14.', PrincipalAreaOutra = NULL")},
         {P("Finalidade", "Principal Área de Atuacao", "Indicada outra mas não informada", Erro)}},
    });
}

// With OrgSocial = 2 the OS levels are not examined, so OsLegFederal = 0 gives no row. Deleting
// every DadosRegistros row gives its own Erro, apart from the OutrosReg answer.
TEST_F(RegrasTest, Registros)
{
    // As the case names show, 0 is no answer and 2 is no. The CEBAS question is asked up to 2018.
    // From 2019, a yes for CfSaude without its PDF gives a PDF Aviso, and no certificate asks
    // nothing. When all three levels of CEBAS, public utility, OSCIP or OS are 2, one combined
    // Erro is expected. The incentive row comes before the OS Federal row, and that order is part
    // of the expectation.
    rodaCasos({
        {"CEBAS sem resposta até 2018", {U("DadosCadastrais", "CertificadoFilantropia = 0")},
         {P("Registros", "CEBAS", "Não Informado", Erro)}},
        {"CEBAS: um certificado sem resposta", {U("DadosCadastrais", "CertificadoFilantropia = 1, CfSaude = 0")},
         {P("Registros", "CEBAS Saúde", "Não Informado", Aviso)}},
        {"CEBAS: três não", {U("DadosCadastrais", "CertificadoFilantropia = 1, CfAssSocial = 2, CfSaude = 2, CfEducacao = 2")},
         {P("Registros", "CEBAS: Ass.Social, Saúde, Educação", "Não Informado", Erro)}},
        {"CEBAS depois de 2018: sem pdf",
         mais(mudaAno(2019), {U("DadosCadastrais", "CertificadoFilantropia = 1, CfAssSocial = 2, CfSaude = 1, CfEducacao = 2")}),
         {P("Registros", "CEBAS Saúde", "Pdf Não Informado", Aviso)}},
        {"CEBAS depois de 2018: não perguntado sem certificado", mais(mudaAno(2019), {U("DadosCadastrais", "CertificadoFilantropia = 0")}), {}},
        {"utilidade pública sem resposta", {U("DadosCadastrais", "Dup = 0")},
         {P("Registros", "Declaração de Utilidade Pública", "Não Informado", Erro)}},
        {"utilidade pública estadual", {U("DadosCadastrais", "DupEstadual = NULL")},
         {P("Registros", "Decl. UTil. Públ. Estadual", "Não Informado", Aviso)}},
        {"utilidade pública: três não", {U("DadosCadastrais", "DupMunicipal = 2, DupEstadual = 2, DupFederal = 2")},
         {P("Registros", "Utilidade Pública Federal: Estadual, Municipal", "Não Informado", Erro)}},
        {"OSCIP", {U("DadosCadastrais", "Oscip = NULL")}, {P("Registros", "OSCIP", "Não Informado", Erro)}},
        {"OSCIP: três não", {U("DadosCadastrais", "OscipLegMunicipal = 2, OscipLegEstadual = 2, OscipLegFederal = 2")},
         {P("Registros", "OSCIP Federal: Estadual, Municipal", "Não Informado", Erro)}},
        {"incentivo fiscal vem antes dos níveis de OS", {U("DadosCadastrais", "OsLegFederal = 0, IncentivoFiscal = 0")},
         {P("Registros", "captação de recursos via incentivo fiscal", "Não Informado", Erro),
          P("Registros", "OS Federal", "Não Informado", Aviso)}},
        {"OS: três não", {U("DadosCadastrais", "OsLegMunicipal = 2, OsLegEstadual = 2, OsLegFederal = 2")},
         {P("Registros", "Organização Social: Federal, Estadual, Municipal", "Não Informado", Erro)}},
        {"OS não: níveis não examinados", {U("DadosCadastrais", "OrgSocial = 2, OsLegFederal = 0")}, {}},
        {"outros registros sem resposta", {U("DadosCadastrais", "OutrosReg = 0")},
         {P("Registros", "Outros Registros", "Não Informado", Erro)}},
        {"outros registros sem linhas", {D("DadosRegistros")},
         {P("Registros", "Outros Registros", "Nenhum registro informado", Erro)}},
        {"representante: UF vazia e telefone", {U("DadosCadastrais", "RlUF = ' ', RlTelefone = NULL")},
         {P("Representante legal", "UF", "Não Informado", Erro), P("Representante legal", "Telefone", "Não Informado", Aviso)}},
        {"representante: cargo", {U("DadosCadastrais", "RlCargo = NULL")}, {P("Representante legal", "Cargo", "Não Informado", Erro)}},
    });
}

// A mandate from 2015-06-01 ending 2014-12-31 is before both the 2016 exercise and its own start,
// giving two rows in that order. TipoMandato = 1 needs no end date. The birth date is asked only
// after 2016 and is tested at 2021.
TEST_F(RegrasTest, OrgaosEIntegrantes)
{
    // Declared sizes in DadosOrgaosGestao are compared with the members counted per organ. A size
    // of 0 is an Erro, and the real members then count as more than declared (Aviso); fewer
    // members than declared is an Erro. Members of an organ with no name are not counted, and
    // organ names match in any case. Deleting all members gives three rows. With every size also
    // at 0, only the deliberative and management size rows remain, since OciNumeroMembros = 0 adds
    // none.
    rodaCasos({
        {"reuniões do deliberativo", {U("DadosCadastrais", "ReuniaoConsSuperior = NULL")},
         {P("Aspectos da Gestão", "Reuniões do Órgão Deliberativo", "Não Informado", Aviso)}},
        {"deliberativo sem tamanho: e mais membros que o declarado", {U("DadosOrgaosGestao", "OdNumeroMembros = 0")},
         {P("Órgãos da Instituição", "Núm. membros Orgão deliberativo", "Não Informado", Erro),
          P("Informações dos integrantes", "Núm integrantes Órgão Delib", "Maior que informado", Aviso)}},
        {"deliberativo sem nome: seus membros não contam", {U("DadosOrgaosGestao", "OdDenominacao = NULL")},
         {P("Órgãos da Instituição", "Orgão deliberativo", "Não Informado", Aviso),
          P("Informações dos integrantes", "Núm integrantes Órgão Delib", "Menor que informado", Erro)}},
        {"gestão declarada maior", {U("DadosOrgaosGestao", "OgNumeroMembros = 3")},
         {P("Informações dos integrantes", "Núm integrantes Órgão Gestor", "Menor que informado", Erro)}},
        {"órgão superior de associação", {U("DadosCadastrais", "ClassificacaoSociedade = 2"), U("DadosOrgaosGestao", "OrgaoSuperior = NULL")},
         {P("Órgãos da Instituição", "Orgão Superior", "Não Informado", Aviso)}},
        {"reuniões do órgão superior", {U("DadosCadastrais", "ReuniaoOrgaoSuperior = NULL")},
         {P("Aspectos da Gestão", "Reuniões do Órgão Superior", "Não Informado", Aviso)}},
        {"controle interno", {U("DadosOrgaosGestao", "OciDenominacao = 'CF'")},
         {P("Órgãos da Instituição", "Orgão de Controle Interno", "Não Informado", Aviso)}},
        {"sem integrantes", {D("DadosMembros")},
         {P("Informações dos integrantes", "Integrantes da Instituição", "Não Informados", Erro),
          P("Informações dos integrantes", "Núm integrantes Órgão Delib", "Menor que informado", Erro),
          P("Informações dos integrantes", "Núm integrantes Órgão Gestor", "Menor que informado", Erro)}},
        {"sem tamanhos declarados nada é contado", {U("DadosOrgaosGestao", "OdNumeroMembros = 0, OgNumeroMembros = 0, OciNumeroMembros = 0"), D("DadosMembros")},
         {P("Órgãos da Instituição", "Núm. membros Orgão deliberativo", "Não Informado", Erro),
          P("Órgãos da Instituição", "Núm. membros do Orgão Gestão", "Não Informado", Erro)}},
        {"órgão em outras maiúsculas conta", {membro1("Orgao = 'conselho CURADOR'")}, {}},
        {"CPF repetido", {membro1("Cpf = '111.111.111-11'")}, {P(Ana, "CPF", "Inconsistente", Aviso)}},
        {"CPF ausente", {membro1("Cpf = NULL")}, {P(Ana, "CPF", "Não Informado", Erro)}},
        {"mandato terminado antes do exercício e antes do início",
         {membro1("InicioMandato = '2015-06-01', TerminoMandato = '2014-12-31'")},
         {P(Ana, "Término Mandato", "Anterior ao exercício", Aviso), P(Ana, "Término Mandato", "Anterior ao início", Erro)}},
        {"mandato sem término", {membro1("TerminoMandato = NULL")}, {P(Ana, "Término Mandato", "Não Informado", Aviso)}},
        {"mandato de outro tipo não tem término", {membro1("TerminoMandato = NULL, TipoMandato = 1")}, {}},
        {"nome curto", {membro1("Nome = 'A'")}, {P("Informações dos integrantes", "Nome", "Não Informado", Erro)}},
        {"nome longo cortado no local", {membro1("Nome = 'Maria da Conceição Albuquerque Figueiredo', Cep = NULL")},
         {P("Maria da Conceição Albuquerque", "CEP", "Não Informado", Erro)}},
        {"membro sem órgão", {membro1("Orgao = NULL")},
         {P(Ana, "Orgão", "Não Informado", Erro),
          P("Informações dos integrantes", "Núm integrantes Órgão Delib", "Menor que informado", Erro)}},
        {"nascimento depois de 2016", mais(mudaAno(2021), {membro1("Data_Nascto = NULL")}),
         {P(Ana, "Data de Nascimento", "Não Informada", Aviso)}},
        {"membro no exterior com estado de duas letras", {membro1("Estado = 'x', Email = 'SP', Cpf = NULL")}, {}},
        {"membro no exterior com estado de uma letra", {membro1("Estado = 'X', Email = 'S', Bairro = NULL")},
         {P(Ana, "Estado", "Não Informado", Erro), P(Ana, "País", "Não Informado", Erro)}},
    });
}
