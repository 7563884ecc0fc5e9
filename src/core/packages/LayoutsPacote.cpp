// The package table layouts: the tables that make up a PC package, in copy
// order, with each table's columns (name, type, width) exactly as the package
// definition script creates them, their key columns, and the rules for the
// key columns that are never copied between databases.
#include "packages/LayoutsPacote.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace kovan::pacote {

namespace {

// Table, key column, column count, columns as "NAME TYPE" joined by ", ".
struct Definicao {
    // Table name in upper case. Catalogo indexes layouts by the upper-cased name, so lookups
    // through layoutPacote and layoutCopiaBase ignore letter case.
    const char *tabela;
    // Key column copied verbatim into LayoutTabela::chave. It is empty for PRESTACOES,
    // INSTITUICOES and every table in kDefinicoesCopia, none of which declares an AUTOINC column.
    const char *chave;
    // Declared column count. layoutDe compares it with the number of parsed parts through
    // Q_ASSERT, so the check runs only in builds with assertions. For example, CONTASAREAS
    // declares 3 and its text splits into three parts.
    int quantas;
    // Parts are separated by exactly ", " (comma and space). A comma inside a type, as in
    // "BLOB(0,1)", has no space after it, so that type stays one part. Within a part, the first
    // space separates the column name from its type.
    const char *colunas;
};

// The package definitions (the 32 content tables of the list, OUTRASDOTACAO,
// PRESTACOES) and, last, the layout of the optional "Instituicoes.DB".
const Definicao kDefinicoes[] = {
    {"CONTASAREAS", "IDCONTA", 3,
         "IDCONTA AUTOINC, IDAREA VARCHAR(5), IDPRESTACAO INTEGER"},
    {"CONTASDEMONSTRATIVOS", "IDDEMONSTRATIVO", 7,
         "IDDEMONSTRATIVO AUTOINC, IDCONTA VARCHAR(12), IDPRESTACAO INTEGER, VALOR FLOAT, "
         "VALORANTERIOR FLOAT, NOTAEXPLICATIVA BLOB, PERC FLOAT"},
    {"CONTASRECURSOSHUMANOS", "IDRH", 6,
         "IDRH AUTOINC, IDQUESTAO INTEGER, IDPRESTACAO INTEGER, VALORLOGICO INTEGER, "
         "VALORPERCENTUAL FLOAT, VALORDINHEIRO FLOAT"},
    {"DADOSATIVIDADES", "IDATIVIDADE", 7,
         "IDATIVIDADE AUTOINC, IDPRESTACAO INTEGER, NOME VARCHAR(150), VALOR FLOAT, "
         "RESULTADOS VARCHAR(250), DESCRICAO BLOB, TIPO INTEGER"},
    {"DADOSBALANCO", "IDBALANCO", 39,
         "idBalanco AUTOINC, idPrestacao INTEGER, NumeroDiario VARCHAR(10), ParecerAE BLOB(0,1), "
         "ParecerAEAprovacao INTEGER, ParecerAEpdf BLOB(0,3), ParecerOCI BLOB(0,1), "
         "ParecerOCIAprovacao INTEGER, ParecerOCIpdf BLOB(0,1), ParecerOSAprovacao INTEGER, "
         "ParecerOSpdf BLOB(0,3), DataPublicacaoBalanco DATE, PublicouBalanco INTEGER, "
         "LocalPublicacaoBalanco VARCHAR(31), CartorioRegistroBalanco VARCHAR(50), "
         "NumeroRegistroDiario VARCHAR(11), DataRegistroBalanco DATE, "
         "BalancoTranscritoAsFolhas VARCHAR(10), CREmail VARCHAR(50), CRFax VARCHAR(15), "
         "CRTelefone VARCHAR(15), CRUF VARCHAR(2), CRCRC VARCHAR(20), CRCPF VARCHAR(17), "
         "CRNome VARCHAR(50), NotasExplicativas BLOB(0,1), RecursosTotais INTEGER, "
         "NumeroEmpregados INTEGER, NumeroEmpregadosFim INTEGER, RegimeContabil INTEGER, "
         "ArqsNotasExplicativas BLOB(0,3), FormaRegistro INTEGER, EscrituracaoDigital INTEGER, "
         "AutenticacaoPDF BLOB(0,3), BalancoPDF BLOB(0,3), DrePDF BLOB(0,3), ReciboPDF BLOB(0,3), "
         "LivroAberturaPDF BLOB(0,3), LivroEncerraPDF BLOB(0,3)"},
    {"DADOSCADASTRAIS", "IDCADASTRO", 163,
         "IDCADASTRO AUTOINC, IDPRESTACAO INTEGER, CLASSIFICACAOSOCIEDADE INTEGER, "
         "NOMEENTIDADE VARCHAR(150), SIGLA VARCHAR(20), SEDELOGRADOURO VARCHAR(115), "
         "SEDENUMERO VARCHAR(10), SEDECOMPLEMENTO VARCHAR(20), SEDEBAIRRO VARCHAR(25), "
         "SEDEMUNICIPIO VARCHAR(12), SEDEUF VARCHAR(2), SEDECEP VARCHAR(9), "
         "SEDETELEFONE VARCHAR(15), SEDEFAX VARCHAR(15), SEDECAIXAPOSTAL VARCHAR(20), "
         "SEDEUFCAIXAPOSTAL VARCHAR(2), SEDECEPCAIXAPOSTAL VARCHAR(9), PAGINAINTERNET VARCHAR(60), "
         "CORREIOELETRONICO VARCHAR(50), EPUFLOGRADOURO VARCHAR(115), EPUFNUMERO VARCHAR(10), "
         "EPUFCOMPLEMENTO VARCHAR(20), EPUFBAIRRO VARCHAR(25), EPUFMUNICIPIO VARCHAR(12), "
         "EPUFUF VARCHAR(2), EPUFCEP VARCHAR(9), EPUFTELEFONE VARCHAR(15), EPUFFAX VARCHAR(15), "
         "EPUFCAIXAPOSTAL VARCHAR(20), EPUFUFCAIXAPOSTAL VARCHAR(2), EPUFCEPCAIXAPOSTAL VARCHAR(9), "
         "EPUFCNPJ VARCHAR(18), OUTROSENDERECOSPAIS INTEGER, OUTROSENDERECOSEXTERIOR INTEGER, "
         "FORMAINSTITUICAO INTEGER, DIREITO INTEGER, PAMPPORTARIA VARCHAR(15), PAMPDATA DATE, "
         "PAMPOBS BLOB(0,1), ECDATA DATE, ECTABELIAO VARCHAR(50), ECLIVRO VARCHAR(10), "
         "ECFOLHAS VARCHAR(10), RCDATAREGISTRO DATE, RCCARTORIO VARCHAR(50), RCNUMERO VARCHAR(10), "
         "RCLIVRO VARCHAR(10), DATAINICIOATIVIDADES DATE, INSTPODERPUBLICO INTEGER, "
         "INSTPESSOAFISICA INTEGER, INSTPESSOAJURIDICA INTEGER, NOMESINSTITUIDORES BLOB(0,1), "
         "DOTACAOINICIAL FLOAT, CNPJ VARCHAR(18), CODIGONATUREZAJURIDICA VARCHAR(4), "
         "CODIGOATIVIDADEECONOMICA VARCHAR(9), INSCRICAOESTADUAL VARCHAR(20), "
         "INSCRICAOMUNICIPAL VARCHAR(20), ISENTA INTEGER, LUCROREAL INTEGER, "
         "NOMERESPONSAVELINFORMACAO VARCHAR(60), RPITELEFONE VARCHAR(15), "
         "RPICORREIOELETRONICO VARCHAR(50), RPICargo VARCHAR(30), ESTATUTONUMEROREFORMAS INTEGER, "
         "ESTATUTODATAULTIMAREFORMA DATE, ESTATUTOTRANSCRICAO BLOB(0,1), REGIMENTOINTERNO INTEGER, "
         "RINUMEROREFORMAS INTEGER, RIDATAULTIMAREFORMA DATE, RITRANSCRICAO BLOB(0,1), "
         "MISSAO BLOB(0,1), PRINCIPALAREAATUACAO VARCHAR(20), PRINCIPALAREAOUTRA VARCHAR(40), "
         "CERTIFICADOFILANTROPIA INTEGER, CREDENCIAMENTOMEC INTEGER, CREDENCIAMENTOMCT INTEGER, "
         "DUPMUNICIPAL INTEGER, DUPESTADUAL INTEGER, DUPFEDERAL INTEGER, CNAS INTEGER, "
         "OSCIP INTEGER, ROUANET INTEGER, OUTROSREG INTEGER, OUTROSREGISTROS BLOB(0,1), "
         "NOMEREPRESENTANTELEGAL VARCHAR(60), RLLOGRADOURO VARCHAR(115), RLNUMERO VARCHAR(10), "
         "RLCOMPLEMENTO VARCHAR(20), RLBAIRRO VARCHAR(25), RLMUNICIPIO VARCHAR(12), "
         "RLUF VARCHAR(2), RLCEP VARCHAR(9), RLTELEFONE VARCHAR(15), RLFAX VARCHAR(15), "
         "RLCAIXAPOSTAL VARCHAR(20), RLUFCAIXAPOSTAL VARCHAR(2), RLCEPCAIXAPOSTAL VARCHAR(9), "
         "RLCORREIOELETRONICO VARCHAR(50), ReuniaoOrgaoSuperior BLOB(0,1), "
         "REUNIAOCONSSUPERIOR BLOB(0,1), REUNIAODIRETORIA BLOB(0,1), TEMAUXILIOS INTEGER, "
         "TEMCONTRATOSGESTAO INTEGER, TEMCONVENIOS INTEGER, TEMPARCERIAS INTEGER, "
         "TEMCONTRATOS INTEGER, TEMACOESJUDICIAIS INTEGER, TEMMANTENEDORES INTEGER, "
         "TEMEXPORTACOES INTEGER, TEMIMPORTACOES INTEGER, TEMVOLUNTARIOS INTEGER, "
         "TEMDOACOES INTEGER, TEMDOACOESREC INTEGER, TEMSUBVENCOES INTEGER, TEMFOMENTO INTEGER, "
         "TEMCOLABORACAO INTEGER, TEMACORDOCOLAB INTEGER, AutorizaDivulgacao INTEGER, "
         "TemDIRF INTEGER, CargoDivulgacao VARCHAR(30), NomeDivulgacao VARCHAR(60), "
         "QuestionariosRespondidos INTEGER, ObsDotacao BLOB(0,1), DataReferencia DATE, "
         "EncerramentoExercicio VARCHAR(5), ModalidadeMunicipal INTEGER, "
         "ModalidadeEstadual INTEGER, ModalidadeFNC INTEGER, ModalidadeAudioVisual INTEGER, "
         "ModalidadePRONAC INTEGER, RLCargo VARCHAR(50), ClassificacaoAntiga INTEGER, "
         "LeiAutorizacao VARCHAR(10), LAData DATE, LADataDO DATE, LADecretoLegislativo VARCHAR(10), "
         "LADLData DATE, LADLDataDO DATE, OrgEstrangAutorizFunc VARCHAR(10), OEData DATE, "
         "OEDataDO DATE, OrgSocial INTEGER, OSLegFederal INTEGER, OSLegEstadual INTEGER, "
         "OSLegMunicipal INTEGER, OSCIPLegFederal INTEGER, OSCIPLegEstadual INTEGER, "
         "OSCIPLegMunicipal INTEGER, EstatutoAdaptado INTEGER, AssembleiaData DATE, "
         "AssembleiaMembros INTEGER, DUP INTEGER, CFAssSocial INTEGER, CFSaude INTEGER, "
         "CFEducacao INTEGER, IncentivoFiscal INTEGER, MUDANCA_ENDER VARCHAR(1), "
         "CNPJ_PDF BLOB(0,3), LEIPDF BLOB(0,3), DECRETOPDF BLOB(0,3), AUTORIZACAOPDF BLOB(0,3), "
         "ESCRITURAPDF BLOB(0,3)"},
    {"DADOSINSTITUIDORES", "IDINSTITUIDOR", 3,
         "IDINSTITUIDOR AUTOINC, IDPRESTACAO INTEGER, NOME VARCHAR(100)"},
    {"DADOSMEMBROS", "IDPESSOA", 21,
         "IDPESSOA AUTOINC, IDPRESTACAO INTEGER, NOME VARCHAR(60), ORGAO VARCHAR(30), "
         "CARGO VARCHAR(30), CPF VARCHAR(15), CI VARCHAR(20), CIORGAOEXP VARCHAR(10), "
         "INICIOMANDATO DATE, TERMINOMANDATO DATE, EMAIL VARCHAR(50), DEDICACAO INTEGER, "
         "LOGRADOURO VARCHAR(40), NUMERO VARCHAR(10), COMPLEMENTO VARCHAR(20), BAIRRO VARCHAR(25), "
         "MUNICIPIO VARCHAR(25), ESTADO VARCHAR(2), CEP VARCHAR(9), FONE VARCHAR(15), "
         "TipoMandato INTEGER"},
    {"DADOSORGAOSGESTAO", "IDORGAO", 18,
         "IDORGAO AUTOINC, IDPRESTACAO INTEGER, ODDENOMINACAO VARCHAR(30), ODNUMEROMEMBROS INTEGER, "
         "ODFORMAELEICAO VARCHAR(100), OGDENOMINACAO VARCHAR(30), OGNUMEROMEMBROS INTEGER, "
         "OGFORMAELEICAO VARCHAR(100), OCINUMEROMEMBROS INTEGER, OCIFORMAELEICAO VARCHAR(100), "
         "OCIDENOMINACAO VARCHAR(30), OO1DENOMINACAO VARCHAR(30), OO2DENOMINACAO VARCHAR(30), "
         "OO3DENOMINACAO VARCHAR(30), OA1DENOMINACAO VARCHAR(30), OA2DENOMINACAO VARCHAR(30), "
         "OA3DENOMINACAO VARCHAR(30), OrgaoSuperior VARCHAR(30)"},
    {"DADOSOUTROS", "IDOUTRO", 142,
         "IDOUTRO AUTOINC, IdPrestacao INTEGER, AuditoriaLogradouro VARCHAR(115), "
         "Ressalvas BLOB(0,3), Atividades BLOB(0,3), AtividadesObservacao BLOB(0,3), "
         "AtividadesApresentacao BLOB(0,3), AuditoriaCVM INTEGER, AuditoriaTCUniao INTEGER, "
         "AuditoriaTCEstado INTEGER, AuditoriaTCMunicipio INTEGER, AuditoriaTC INTEGER, "
         "AuditoriaCEP VARCHAR(9), AuditoriaUF VARCHAR(2), AuditoriaMunicipio VARCHAR(12), "
         "AuditoriaComplemento VARCHAR(15), AuditoriaNumero VARCHAR(10), EticaCodigoFormal INTEGER, "
         "AuditoriaNome VARCHAR(60), Auditoria INTEGER, opAuxilios INTEGER, opEsclarecida INTEGER, "
         "opObterDados INTEGER, opManutencao INTEGER, opFinalidade INTEGER, opExplicacoes INTEGER, "
         "opSuporte INTEGER, opTecnologia INTEGER, opNavegacao INTEGER, opDesempenho INTEGER, "
         "opProblemas INTEGER, OpConfiavel INTEGER, IPI INTEGER, IsentaTarifas INTEGER, "
         "CofinsParcelada INTEGER, CulturaDificuldade INTEGER, VoluntarioFuncionario INTEGER, "
         "VoluntarioExperiencia INTEGER, VoluntarioMotiva INTEGER, VoluntarioRelacao INTEGER, "
         "VoluntarioImagem INTEGER, VoluntarioMissao INTEGER, VoluntarioInvestimento FLOAT, "
         "VoluntarioAvalicao INTEGER, VoluntarioArea INTEGER, VoluntarioCargaHora INTEGER, "
         "VoluntarioPorcentagem INTEGER, VoluntarioHoraTrabalho INTEGER, "
         "VoluntarioEstimulo INTEGER, VoluntarioExerce INTEGER, VoluntarioVoluntario INTEGER, "
         "EticaDiscute INTEGER, CulturaAcao INTEGER, CulturaMudouOutros VARCHAR(30), "
         "CulturaMudouRH INTEGER, CulturaMudouEstrutura INTEGER, CulturaMudouMissao INTEGER, "
         "CulturaMudouFoco INTEGER, Observacoes BLOB(0,3), EticaMissao INTEGER, "
         "EticaMelhoria INTEGER, EticaDireito INTEGER, EticaBemEstar INTEGER, "
         "EticaBalancoSocial INTEGER, EticaTransparencia INTEGER, EticaPermite INTEGER, "
         "EticaApoia INTEGER, CRMetas INTEGER, AtividadeCaptacao INTEGER, CRPRAvaliado INTEGER, "
         "CRPRSalario INTEGER, CRPRFormaRemuneracao INTEGER, CRPRExclusivoFundacao INTEGER, "
         "CRPRGrauInstrucao INTEGER, CRPRIdade INTEGER, CRPRSexo INTEGER, CRPRTempo INTEGER, "
         "CRPRExclusivoFuncao INTEGER, CRPRNivel VARCHAR(30), CRPRVinculo INTEGER, "
         "CRPRVoluntario INTEGER, CRConselhoSuperior INTEGER, ACResponsavel VARCHAR(30), "
         "CRCapacitacao INTEGER, CRProfissionais INTEGER, CRDepto VARCHAR(100), "
         "CaptacaoRecursos INTEGER, PlanosProjetos BLOB(0,3), DespesasPrevistasProx FLOAT, "
         "ReceitasPrevistasProx FLOAT, Justificativa BLOB(0,3), DespesasRealizadas FLOAT, "
         "RevisaoOrcamentariaDesp FLOAT, DespesasPrevistasAnt FLOAT, ReceitasRealizadas FLOAT, "
         "RevisaoOrcamentariaRec FLOAT, ReceitasPrevistasAnt FLOAT, Cofins1999 INTEGER, "
         "IOF INTEGER, CofinsProvisao INTEGER, Cofins INTEGER, CSLL INTEGER, IPVA INTEGER, "
         "IPTU INTEGER, IImportacao INTEGER, ICMSImportacao INTEGER, ICMS INTEGER, ISS INTEGER, "
         "ContribuicaoPatronal INTEGER, FGTS INTEGER, PISReceitas INTEGER, PISFolha INTEGER, "
         "CPMF INTEGER, CaptacaoFuturo INTEGER, IR INTEGER, IRPJ INTEGER, "
         "MedidasDesempenho INTEGER, EstabeleceParcerias INTEGER, DivulgaObjetivos INTEGER, "
         "MissaoPermeando INTEGER, TrocaExperiencia INTEGER, EstudaMercado INTEGER, "
         "Planeja INTEGER, AvaliaProjetos INTEGER, Marketing INTEGER, UsaInternet INTEGER, "
         "PlanoContas BLOB(0,3), PercentualAplicado FLOAT, ValorAplicado FLOAT, "
         "MembrosRegistrados INTEGER, MembrosEmDia INTEGER, MembrosEmAtraso INTEGER, "
         "MembrosSemContato INTEGER, DataUltimaAssembleia DATE, DataUltimaEleicao DATE, "
         "ContribuicaoAssociativa INTEGER, CAValor FLOAT, CAPeriodicidade VARCHAR(20), "
         "ANORELATIV INTEGER, AtividadesPDF BLOB(0,3), AuditoriaCNAI VARCHAR(30), "
         "ArquivosOBS BLOB(0,3)"},
    {"DADOSRAIS1", "IdRais", 30,
         "IdRais AUTOINC, IdPrestacao INTEGER, SequencialArquivo VARCHAR(6), "
         "NaturezaJuridica VARCHAR(4), Cnae VARCHAR(9), OptanteSimples VARCHAR(1), "
         "EmpresaPeqPorte VARCHAR(1), Microempresa VARCHAR(1), PAT VARCHAR(1), AnoBase VARCHAR(4), "
         "TipoRais INTEGER, Data_Base VARCHAR(2), CNPJ VARCHAR(14), UF VARCHAR(2), "
         "Municipio VARCHAR(30), IdMunicipio VARCHAR(7), RazaoSocial VARCHAR(52), "
         "Prefixo VARCHAR(2), TipoInscricao INTEGER, CEI VARCHAR(12), PAT5menos INTEGER, "
         "PAT5mais INTEGER, ServicoProprio FLOAT, Cozinhas FLOAT, RefeicaoConvenio FLOAT, "
         "RefeicaoTransp FLOAT, CestaAlimento FLOAT, AlimentoConvenio FLOAT, Encerramento INTEGER, "
         "DataEncerramento DATE"},
    {"DADOSRAIS2", "IdFuncionario", 53,
         "IdFuncionario AUTOINC, IdRAIS INTEGER, IdPrestacao INTEGER, CNPJ VARCHAR(14), "
         "Prefixo VARCHAR(2), PISPasep VARCHAR(11), NomeEmpregado VARCHAR(30), DataNascimento DATE, "
         "Nacionalidade VARCHAR(2), SalFevereiro FLOAT, GrauInstrucao VARCHAR(1), CPF VARCHAR(11), "
         "CTPS VARCHAR(11), DataAdmissao DATE, TAdm VARCHAR(2), SalContratual FLOAT, "
         "TSContr VARCHAR(1), Horas FLOAT, CBO VARCHAR(6), SalJaneiro FLOAT, Vinculo VARCHAR(2), "
         "SalAdiantamento FLOAT, SalAbril FLOAT, SalMaio FLOAT, SalJunho FLOAT, SalJulho FLOAT, "
         "SalAgosto FLOAT, SalSetembro FLOAT, SalOutubro FLOAT, SalNovembro FLOAT, "
         "SalDezembro FLOAT, SalMarco FLOAT, MesAdiantamento FLOAT, MesAnoDesligamento VARCHAR(4), "
         "CodDesligamento VARCHAR(2), SalParcelaFinal FLOAT, MesParcelaFinal FLOAT, "
         "RacaCor VARCHAR(1), DeficienteFisico VARCHAR(1), AnoChegada VARCHAR(4), Alvara INTEGER, "
         "Sexo INTEGER, AvisoPrevio FLOAT, Afasta1Motivo INTEGER, Afasta2Motivo INTEGER, "
         "Afasta3Motivo INTEGER, Afasta1DataI DATE, Afasta2DataI DATE, Afasta3DataI DATE, "
         "Afasta1DataF DATE, Afasta2DataF DATE, Afasta3DataF DATE, DiasAfasta INTEGER"},
    {"DADOSREGISTROS", "IDREGISTRO", 3,
         "IDREGISTRO AUTOINC, IDPRESTACAO INTEGER, REGISTRO VARCHAR(150)"},
    {"FINANCIAMENTOAUXILIOS", "IDFINANCIAMENTO", 8,
         "IDFINANCIAMENTO AUTOINC, IDPRESTACAO INTEGER, ORGAO VARCHAR(50), DATA DATE, VALOR FLOAT, "
         "VALORPROJETO FLOAT, OBJETO BLOB, RECEBIDONOANO FLOAT"},
    {"FINANCIAMENTOCONTRATOS", "IDFINANCIAMENTO", 10,
         "IDFINANCIAMENTO AUTOINC, IDPRESTACAO INTEGER, ORGAO VARCHAR(50), OBJETO BLOB, DATA DATE, "
         "VALOR FLOAT, DATAINICIO DATE, DATAFIM DATE, RECEBIDONOANO FLOAT, INTERVENIENTES BLOB"},
    {"FINANCIAMENTOCONVENIO", "IDFINANCIAMENTO", 13,
         "IDFINANCIAMENTO AUTOINC, IDPRESTACAO INTEGER, TIPOCONTA VARCHAR(2), ORGAO VARCHAR(50), "
         "DATA DATE, VALOR FLOAT, CONTRAPARTIDAINSTITUICAO FLOAT, OBJETO BLOB, VALORRECEBIDO FLOAT, "
         "VALORAPLICADO FLOAT, DATAINICIO DATE, DATAFIM DATE, INTERVENIENTES BLOB"},
    {"FINANCIAMENTOGESTAO", "IDFINANCIAMENTO", 10,
         "IDFINANCIAMENTO AUTOINC, IDPRESTACAO INTEGER, ORGAO VARCHAR(50), OBJETO BLOB, DATA DATE, "
         "VALOR FLOAT, DATAINICIO DATE, DATAFIM DATE, RECEBIDONOANO FLOAT, INTERVENIENTES BLOB"},
    {"FINANCIAMENTOPARCERIA", "IDFINANCIAMENTO", 10,
         "IDFINANCIAMENTO AUTOINC, IDPRESTACAO INTEGER, ORGAO VARCHAR(50), DATA DATE, OBJETO BLOB, "
         "VALOR FLOAT, DATAINICIO DATE, DATAFIM DATE, RECEBIDONOANO FLOAT, INTERVENIENTES BLOB"},
    {"FINANCIAMENTOSUBVENCOES", "IDFINANCIAMENTO", 9,
         "IDFINANCIAMENTO AUTOINC, IDPRESTACAO INTEGER, ORGAO VARCHAR(50), DATA DATE, VALOR FLOAT, "
         "VALORPROJETO FLOAT, OBJETO BLOB, RECEBIDONOANO FLOAT, INTERVENIENTES BLOB"},
    {"FINANCIAMENTOFOMENTO", "IDTFOMENTO", 12,
         "IDTFOMENTO AUTOINC, IDPRESTACAO INTEGER, ORGAO VARCHAR(50), OBJETO BLOB, DATA DATE, "
         "VALOR FLOAT, DATAINICIO DATE, DATAFIM DATE, RECEBIDONOANO FLOAT, APLICADONOANO FLOAT, "
         "INTERVENIENTES BLOB, CONTRAPARTIDA FLOAT"},
    {"FINANCIAMENTOACORCOLAB", "IDFINANCIAMENTO", 12,
         "IDFINANCIAMENTO AUTOINC, IDPRESTACAO INTEGER, ORGAO VARCHAR(50), OBJETO BLOB, DATA DATE, "
         "VALOR FLOAT, DATAINICIO DATE, DATAFIM DATE, RECEBIDONOANO FLOAT, APLICADONOANO FLOAT, "
         "INTERVENIENTES BLOB, CONTRAPARTIDA FLOAT"},
    {"FINANCIAMENTOCOLABORACAO", "IDFINANCIAMENTO", 12,
         "IDFINANCIAMENTO AUTOINC, IDPRESTACAO INTEGER, ORGAO VARCHAR(50), OBJETO BLOB, DATA DATE, "
         "VALOR FLOAT, DATAINICIO DATE, DATAFIM DATE, RECEBIDONOANO FLOAT, APLICADONOANO FLOAT, "
         "INTERVENIENTES BLOB, CONTRAPARTIDA FLOAT"},
    {"OUTRASACOESJUDICIAIS", "IDACAO", 10,
         "IDACAO AUTOINC, IDPRESTACAO INTEGER, NATUREZA BLOB, SITUACAO BLOB, RISCO INTEGER, "
         "VALOR FLOAT, UF VARCHAR(2), VARA VARCHAR(20), PROCESSO VARCHAR(35), DATA_AUTUACAO DATE"},
    {"OUTRASACOESJUDICIAIS2", "IDACAO", 10,
         "IDACAO AUTOINC, IDPRESTACAO INTEGER, NATUREZA BLOB, SITUACAO BLOB, RISCO INTEGER, "
         "VALOR FLOAT, UF VARCHAR(2), VARA VARCHAR(20), PROCESSO VARCHAR(35), DATA_AUTUACAO DATE"},
    {"OUTRASDOACOES", "IDDOACAO", 5,
         "IDDOACAO AUTOINC, IDPRESTACAO INTEGER, DESTINATARIO VARCHAR(50), CNPJ VARCHAR(18), "
         "VALOR FLOAT"},
    {"OUTRASDOACOESREC", "IDDOACAO", 5,
         "IDDOACAO AUTOINC, IDPRESTACAO INTEGER, DOADOR VARCHAR(50), CNPJ VARCHAR(18), VALOR FLOAT"},
    {"OUTRASEXPORTACOES", "IDEXPORTACAO", 5,
         "IDEXPORTACAO AUTOINC, IDPRESTACAO INTEGER, PRODUTO VARCHAR(50), PAIS VARCHAR(30), "
         "VALOR FLOAT"},
    {"OUTRASIMPORTACOES", "IDIMPORTACAO", 6,
         "IDIMPORTACAO AUTOINC, IDPRESTACAO INTEGER, DATAENTRADA DATE, DISCRIMINACAO VARCHAR(50), "
         "VALOR FLOAT, IMPOSTO FLOAT"},
    {"OUTRASMANTENEDORES", "IDFINANCIAMENTO", 5,
         "IDFINANCIAMENTO AUTOINC, IDPRESTACAO INTEGER, NOME VARCHAR(100), VALOR FLOAT, "
         "CNPJ VARCHAR(18)"},
    {"OUTROSENDERECOS", "IDENDERECO", 15,
         "IDENDERECO AUTOINC, IDPRESTACAO INTEGER, CNPJ CHARACTER(18), LOGRADOURO VARCHAR(40), "
         "NUMERO VARCHAR(10), COMPLEMENTO VARCHAR(20), BAIRRO VARCHAR(25), MUNICIPIO VARCHAR(12), "
         "UF VARCHAR(2), CEP VARCHAR(9), TELEFONE VARCHAR(15), FAX VARCHAR(15), "
         "CAIXAPOSTAL VARCHAR(20), CPUF VARCHAR(2), CPCEP VARCHAR(9)"},
    {"DADOSOUTROS2", "IDOUTRO", 31,
         "IDOUTRO AUTOINC, IdPrestacao INTEGER, CODIGOATIVIDADEECONOMICA2 VARCHAR(9), "
         "CODIGOATIVIDADEECONOMICA3 VARCHAR(9), TEMIMOVEIS INTEGER, TEMACOESJUDICIAIS2 INTEGER, "
         "IRPJ_V FLOAT, IR_APLIC_FIN_V FLOAT, IOF_V FLOAT, ITR_V FLOAT, II_V FLOAT, IE_V FLOAT, "
         "IPI_V FLOAT, ICMS_V FLOAT, ITCMD_V FLOAT, IPVA_V FLOAT, IPTU_V FLOAT, ISS_V FLOAT, "
         "ITBI_V FLOAT, INSSPATRONAL_V FLOAT, CSLL_N FLOAT, PIS_V FLOAT, COFINS_V FLOAT, "
         "PrevConselho INTEGER, AuditoriaInterna INTEGER, Compliance INTEGER, "
         "Anticorrupcao INTEGER, EticaRespSoc INTEGER, ManualCompras INTEGER, RecHumanos INTEGER, "
         "CondutaForn INTEGER"},
    {"OUTROSIMOVEIS", "IDIMOVEIS", 7,
         "IDIMOVEIS AUTOINC, IDPRESTACAO INTEGER, DESCRICAO BLOB, VALORCONTABIL FLOAT, "
         "VALORMERCADO FLOAT, MATRICULA VARCHAR(30), CARTORIO VARCHAR(50)"},
    {"OUTRASDOTACAO", "IDDOTACAO", 5,
         "IDDOTACAO AUTOINC, IDPRESTACAO INTEGER, VALOR FLOAT, DATA DATE, MOEDA CHAR(1)"},
    {"PRESTACOES", "", 25,
         "IDPRESTACAO INTEGER, IDINSTITUICAO INTEGER, ANO INTEGER, RETIFICADORA INTEGER, "
         "PROCESSO CHARACTER(15), ORDEM INTEGER, Recuperacao INTEGER, DataCriacao DATE, "
         "Versao CHARACTER(15), SiglaUF CHARACTER(15), ASSINATURA CHARACTER(6), DATALEITURA DATE, "
         "DATAALTERACAO DATE, USUARIOALTERACAO CHARACTER(10), DATAALTERACAO2 DATE, "
         "USUARIOALTERACAO2 CHARACTER(10), DATASITUACAO1 DATE, DATASITUACAO2 DATE, "
         "DATASITUACAO3 DATE, DATASITUACAO4 DATE, DATASITUACAO5 DATE, DATASITUACAO6 DATE, "
         "DATASITUACAO7 DATE, SITUACAO INTEGER, PRESTACAOREFERENCIA INTEGER"},
    {"INSTITUICOES", "", 34,
         "IDINSTITUICAO INTEGER, NOME CHARACTER(120), SIGLA CHARACTER(20), IDUF CHARACTER(2), "
         "IDMUNICIPIO CHARACTER(12), CNPJ CHARACTER(18), SITUACAO INTEGER, "
         "LOGRADOURO CHARACTER(115), NUMERO CHARACTER(10), COMPLEMENTO CHARACTER(20), "
         "CEP CHARACTER(9), BAIRRO CHARACTER(25), CLASSIFICACAOSOCIEDADE INTEGER, "
         "EPUF CHARACTER(2), EPMUNICIPIO CHARACTER(12), IDENTIFICACAO CHARACTER(15), "
         "DATACADASTRAMENTO DATE, DATAALTERACAO DATE, USUARIOALTERACAO CHARACTER(10), "
         "DATAALTERACAO2 DATE, USUARIOALTERACAO2 CHARACTER(10), DATASITUACAO1 DATE, "
         "DATASITUACAO2 DATE, DATASITUACAO3 DATE, DATASITUACAO4 DATE, DATASITUACAO5 DATE, "
         "DATASITUACAO6 DATE, DATASITUACAO7 DATE, ULTIMAPRESTACAO INTEGER, EXTRATOGESTAO BLOB, "
         "EXTRATOFINALIDADE BLOB, EXTRATOATIVIDADES BLOB, EXTRATODEMONSTRATIVOS BLOB, "
         "EXTRATOASPECTOSGESTAO BLOB"},
};

// Tables only whole-database copies carry (INSTITUICOES is the last entry of kDefinicoes).
const Definicao kDefinicoesCopia[] = {
    {"OPCOES", "", 18,
         "IDOPCAO INTEGER, IDPRESTACAO INTEGER, IDINSTITUICAO INTEGER, USUARIO VARCHAR(10), "
         "ANO CHAR(4), AREA VARCHAR(5), IDUF VARCHAR(2), IDMUNICIPIO VARCHAR(12), "
         "IDCOMARCA INTEGER, DESCRICAO VARCHAR(150), OBS BLOB, SITUACAO INTEGER, GRUPO INTEGER, "
         "SELECAO BLOB, CLASSIFICACAOSOCIEDADE INTEGER, ORDEM INTEGER, AGRUPA INTEGER, "
         "ORDEMEXIBICAO INTEGER"},
    {"OPCOESAREAS", "", 3,
         "IDOPCAOAREA INTEGER, IDOPCAO INTEGER, IDAREA VARCHAR(5)"},
    {"OPCOESCONTAS", "", 5,
         "IDOPCAOCONTA INTEGER, IDOPCAO INTEGER, IDCONTA VARCHAR(12), VALOR1 FLOAT, VALOR2 FLOAT"},
    {"QUERY", "", 6,
         "LANCAMENTO INTEGER, NOME VARCHAR(50), SQL BLOB, DATA DATE, ALTERACAO DATE, "
         "TIPO VARCHAR(1)"},
    {"ANALISESTIPOS", "", 4,
         "IDTIPOANALISE INTEGER, DESCRICAO VARCHAR(100), TEXTOINICIAL BLOB, TEXTOFINAL BLOB"},
    {"RECURSOSPUBLICOS", "", 10,
         "IDRECURSO INTEGER, IDINSTITUICAO INTEGER, TIPO VARCHAR(1), NUMERO VARCHAR(20), "
         "DATAPUBLICACAO DATE, VIGENCIAINICIO DATE, VIGENCIAFIM DATE, VALOR FLOAT, "
         "ORGAO VARCHAR(120), TIPOATENDIMENTO VARCHAR(120)"},
    {"OBSERVACOES", "", 5,
         "IdObservacao INTEGER, Tela VARCHAR(150), Mostrar INTEGER, Observacao BLOB, "
         "Titulo VARCHAR(120)"},
    {"COMARCAS", "", 13,
         "IDCOMARCA INTEGER, NOME VARCHAR(150), OBS BLOB, IDUF VARCHAR(2), PROMOTOR VARCHAR(80), "
         "LOGRADOURO VARCHAR(40), NUMERO VARCHAR(10), COMPLEMENTO VARCHAR(20), BAIRRO VARCHAR(25), "
         "MUNICIPIO VARCHAR(25), CEP VARCHAR(9), FONE VARCHAR(15), EMAIL VARCHAR(50)"},
    {"MUNICIPIOCOMARCA", "", 3,
         "IDMUNICIPIOCOMARCA INTEGER, IDMUNICIPIO VARCHAR(12), IDCOMARCA INTEGER"},
    {"PLANODEMONSTRATIVOS", "", 5,
         "IDCONTA VARCHAR(12), NOMECONTA VARCHAR(60), MULTIPLICADOR SMALLINT, "
         "IDCONTAIGUAL VARCHAR(30), SEQUENCIA VARCHAR(20)"},
    {"PLANOINDICADORES", "", 6,
         "IDCONTA VARCHAR(11), NOMECONTA VARCHAR(60), EXPRESSAO VARCHAR(255), "
         "MULTIPLICADOR INTEGER, DESCRICAO BLOB, DESCRICAORTF BLOB"},
    {"GRUPOS", "", 3,
         "IdGrupo VARCHAR(12), Descricao VARCHAR(120), Comentario BLOB(0,3)"},
    {"GRUPOSITENS", "", 3,
         "IdItem INTEGER, IdConta VARCHAR(12), IdGrupo VARCHAR(12)"},
    {"TABELA", "", 6,
         "IDTIPOINDICE INTEGER, NOME VARCHAR(50), TABELA INTEGER, DATAINI DATE, DATAFIN DATE, "
         "OBSERVACOES BLOB"},
    {"MOEDAS", "", 8,
         "IDMOEDA INTEGER, NOME VARCHAR(25), SIMBOLO VARCHAR(5), HISTORICO BLOB, INICIO DATE, "
         "FINAL DATE, CONVERSAO FLOAT, FORMATO VARCHAR(20)"},
    {"CORRECAO", "", 4,
         "IDINDICE INTEGER, DATA DATE, VALOR FLOAT, TABELA INTEGER"},
    {"NATUREZAJURIDICA", "", 3,
         "EXERCICIO INTEGER, CONATUREZAJURIDICA VARCHAR(5), NONATUREZAJURIDICA VARCHAR(100)"},
    {"CNAE", "", 3,
         "COCNAE VARCHAR(9), NOCNAE VARCHAR(200), EXERCICIO INTEGER"},
    {"CBO", "", 3,
         "EXERCICIO INTEGER, CBO VARCHAR(6), NOME VARCHAR(200)"},
    {"USUARIOS", "", 5,
         "IDUSUARIO INTEGER, LOGIN VARCHAR(10), NOME VARCHAR(60), SENHA VARCHAR(10), "
         "NIVELACESSO SMALLINT"},
    {"EXPORTACAO", "", 4,
         "IDEXPORTA INTEGER, NOME VARCHAR(30), DESCRICAO VARCHAR(60), OBS BLOB"},
    {"EXPORTACAO_CAMPOS", "", 9,
         "IDCAMPO INTEGER, IDEXPORTA INTEGER, ORDEM_EXIBICAO INTEGER, TABELA VARCHAR(30), "
         "TABELA_APELIDO VARCHAR(5), CAMPO VARCHAR(30), CAMPO_APELIDO VARCHAR(30), "
         "AGREGAR VARCHAR(1), DESCRICAO VARCHAR(60)"},
    {"EXPORTACAO_VALORES", "", 4,
         "IDVALOR INTEGER, IDCAMPO INTEGER, VALOR_DE VARCHAR(120), VALOR_ATE VARCHAR(120)"},
    {"EXPORTACAO_ORDEM", "", 4,
         "IDORDEM INTEGER, IDCAMPO INTEGER, ORDEM INTEGER, CRESCENTE VARCHAR(1)"},
};

// The package table list, in copy order (the first name is the PC's own row).
const char *const kListaPacote[] = {
    "PRESTACOES", "ANALISES", "CONTASAREAS", "CONTASDEMONSTRATIVOS", "CONTASRECURSOSHUMANOS",
    "DADOSATIVIDADES", "DADOSBALANCO", "DADOSCADASTRAIS", "DADOSINSTITUIDORES", "DADOSMEMBROS",
    "DADOSORGAOSGESTAO", "DADOSOUTROS", "DADOSRAIS1", "DADOSRAIS2", "DADOSREGISTROS",
    "FINANCIAMENTOAUXILIOS", "FINANCIAMENTOCONTRATOS", "FINANCIAMENTOCONVENIO", "FINANCIAMENTOGESTAO",
    "FINANCIAMENTOPARCERIA", "FINANCIAMENTOSUBVENCOES", "FINANCIAMENTOFOMENTO", "FINANCIAMENTOACORCOLAB",
    "FINANCIAMENTOCOLABORACAO", "OUTRASACOESJUDICIAIS", "OUTRASACOESJUDICIAIS2", "OUTRASDOACOES",
    "OUTRASDOACOESREC", "OUTRASEXPORTACOES", "OUTRASIMPORTACOES", "OUTRASMANTENEDORES", "OUTROSENDERECOS",
    "DADOSOUTROS2", "OUTROSIMOVEIS",
};

// Key columns never copied, whatever the table (upper case).
const char *const kChavesSempreExcluidas[] = {
    "IDINSTITUIDOR", "IDIMOVEIS", "IDPESSOA", "IDFUNCIONARIO", "IDREGISTRO", "IDFINANCIAMENTO", "IDTFOMENTO",
    "IDACAO", "IDDOACAO", "IDEXPORTACAO", "IDIMPORTACAO", "IDATIVIDADE", "IDANALISE", "IDDEMONSTRATIVO",
    "IDRH", "IDBALANCO", "IDCADASTRO", "IDORGAO", "IDOUTRO", "IDENDERECO",
};

// Key columns excluded only in one table: elsewhere the same name is a plain
// column (DADOSRAIS2.IDRAIS keeps the source key; CONTASDEMONSTRATIVOS.IDCONTA is an account code).
const std::pair<const char *, const char *> kChavesDeUmaTabela[] = {
    {"DADOSRAIS1", "IDRAIS"},
    {"CONTASAREAS", "IDCONTA"},
};

// Further columns left out when a package or copy is read into the main database.
const std::pair<const char *, const char *> kExcluidasNaLeitura[] = {
    {"INSTITUICOES", "IDINSTITUICAO"}, {"USUARIOS", "IDUSUARIO"},  {"PRESTACOES", "SITUACAO"},
    {"INDICES", "IDINDICE"},           {"MUNICIPIOCOMARCA", "IDMUNICIPIOCOMARCA"},
    {"OPCOESAREAS", "IDOPCAOAREA"},    {"OPCOESCONTAS", "IDOPCAOCONTA"},
};

// Turns one type text into a TipoColuna and writes its width through tamanho. "VARCHAR(12)" gives
// Varchar with 12, "DATE" gives Date with 0, and "BLOB(0,3)" gives MemoFormatado with 0. The name
// is upper-cased before comparing, so letter case in the definitions does not matter.
TipoColuna tipoDoTexto(const QString &tipo, int *tamanho)
{
    // Built once and anchored at both ends: a word, then an optional "(n)" or "(n,m)". It allows
    // no spaces, which is why layoutDe strips them before calling.
    static const QRegularExpression re(QStringLiteral("^(\\w+)(?:\\((\\d+)(?:,(\\d+))?\\))?$"));
    const auto m = re.match(tipo);
    // Only builds with assertions check that the text matched.
    Q_ASSERT(m.hasMatch());
    // The first capture is the type word. It is upper-cased here so that the comparisons below
    // accept any letter case.
    const QString nome = m.captured(1).toUpper();
    *tamanho = m.captured(2).toInt();
    // For the types up to CHAR the parsed width is kept as is, but campoParadox passes it on only
    // for Varchar and Char. CHARACTER and CHAR both map to Char.
    if (nome == QLatin1String("AUTOINC")) return TipoColuna::AutoInc;
    if (nome == QLatin1String("INTEGER")) return TipoColuna::Integer;
    if (nome == QLatin1String("SMALLINT")) return TipoColuna::SmallInt;
    if (nome == QLatin1String("FLOAT")) return TipoColuna::Float;
    if (nome == QLatin1String("DATE")) return TipoColuna::Date;
    if (nome == QLatin1String("VARCHAR")) return TipoColuna::Varchar;
    if (nome == QLatin1String("CHARACTER") || nome == QLatin1String("CHAR")) return TipoColuna::Char;
    // Every remaining name must be BLOB. Its parentheses mean something else: the first number is
    // not a width, and the second picks the kind of blob.
    Q_ASSERT(nome == QLatin1String("BLOB"));
    // The third capture selects the blob kind. Subtype 1 gives Memo and 3 gives MemoFormatado.
    // Plain "BLOB", or any other subtype, gives Blob.
    const int subtipo = m.captured(3).toInt();
    *tamanho = 0;
    if (subtipo == 1) return TipoColuna::Memo;
    if (subtipo == 3) return TipoColuna::MemoFormatado;
    return TipoColuna::Blob;
}

// Builds a table layout from one definition, keeping the columns in the order they are written.
// That order is the table's creation order, and indice and camposParadox rely on it as column
// positions. For example, "VALOR FLOAT" becomes a column named VALOR of type Float.
LayoutTabela layoutDe(const Definicao &d)
{
    LayoutTabela t;
    t.nome = QString::fromLatin1(d.tabela);
    t.chave = QString::fromLatin1(d.chave);
    // Splitting on ", " rather than on "," keeps the parenthesised blob subtypes inside their
    // part.
    for (const QString &parte : QString::fromLatin1(d.colunas).split(QStringLiteral(", "))) {
        // The first space ends the name, because column names contain no spaces. Everything after
        // it is type text.
        const qsizetype espaco = parte.indexOf(QLatin1Char(' '));
        ColunaPacote c;
        c.nome = parte.left(espaco);
        // Spaces left in the type text are removed so that the anchored expression in tipoDoTexto
        // can match.
        c.tipo = tipoDoTexto(parte.mid(espaco + 1).remove(QLatin1Char(' ')), &c.tamanho);
        t.colunas.push_back(c);
    }
    // In builds with assertions, a definition whose parsed column count differs from quantas stops
    // the program when the catalogue is first built.
    Q_ASSERT(int(t.colunas.size()) == d.quantas);
    return t;
}

// Removes each named column, matched case-insensitively through indice. Every name must exist in
// t. Each lookup happens after the previous erase, so the names can come in any order.
void retira(LayoutTabela &t, const QStringList &nomes)
{
    for (const QString &n : nomes)
        t.colunas.erase(t.colunas.begin() + t.indice(n));
}

// Parses definicoes as extra columns with layoutDe and inserts them, in the order written,
// directly after the column named apos, which must exist. For DADOSMEMBROS, TipoMandato is the
// last column, so DATA_NASCTO is simply appended: 21 columns become 22.
void insereApos(LayoutTabela &t, const QString &apos, const QString &definicoes)
{
    const LayoutTabela extra = layoutDe(Definicao{"", "", int(definicoes.count(QLatin1Char(',')) + 1),
                                                  qPrintable(definicoes)});
    // The insert position is one past apos; every later column shifts right by the number of
    // inserted columns.
    t.colunas.insert(t.colunas.begin() + t.indice(apos) + 1, extra.colunas.begin(), extra.colunas.end());
}

// The differences of the whole-database copy from the package layouts.
void ajustaParaCopia(LayoutTabela &t)
{
    // Table names are compared with exact case. The names come from kDefinicoes, where they are
    // upper case.
    const QString n = t.nome;
    // For DADOSCADASTRAIS, the copy drops the five columns just before MUDANCA_ENDER. It then adds
    // six columns after ESCRITURAPDF, the last column, so they go at the end: 163 − 5 + 6 = 164
    // columns.
    if (n == QLatin1String("DADOSCADASTRAIS")) {
        retira(t, {"DUP", "CFAssSocial", "CFSaude", "CFEducacao", "IncentivoFiscal"});
        insereApos(t, QStringLiteral("ESCRITURAPDF"),
                   QStringLiteral("CebasAssSocpdf BLOB(0,3), CebasEducPdf BLOB(0,3), CebasSaudePdf BLOB(0,3), "
                                  "Caracteristica INTEGER, CaracteristicaOutro VARCHAR(80), TemEsocial VARCHAR(1)"));
    } else if (n == QLatin1String("DADOSBALANCO")) {
        // ParecerOCIpdf is BLOB(0,1) (Memo) in the package but MemoFormatado in the copy. That
        // also makes it stop counting as text for ehTexto.
        t.colunas[size_t(t.indice(QStringLiteral("ParecerOCIpdf")))].tipo = TipoColuna::MemoFormatado;
        // LivroAberturaPDF and LivroEncerraPDF are the two columns after ReciboPDF. Removing them
        // and inserting two columns after ReciboPDF puts the new ones in their place, so the count
        // stays 39.
        retira(t, {"LivroAberturaPDF", "LivroEncerraPDF"});
        insereApos(t, QStringLiteral("ReciboPDF"), QStringLiteral("ANONOTASEXPL DATE, AdotaSped INTEGER"));
    } else if (n == QLatin1String("DADOSMEMBROS")) {
        // DADOSMEMBROS gains one column; the rest of the layout is unchanged.
        insereApos(t, QStringLiteral("TipoMandato"), QStringLiteral("DATA_NASCTO DATE"));
    } else if (n == QLatin1String("DADOSOUTROS2")) {
        // TEMACOESJUDICIAIS2 is the sixth column, so the 17 INTEGER columns land before IRPJ_V and
        // the copy has 31 + 17 = 48 columns. Their names differ from the FLOAT columns by the "_V"
        // suffix, so indice still tells them apart.
        insereApos(t, QStringLiteral("TEMACOESJUDICIAIS2"),
                   QStringLiteral("IRPJ INTEGER, IR_APLIC_FIN INTEGER, IOF INTEGER, ITR INTEGER, II INTEGER, IE INTEGER, "
                                  "IPI INTEGER, ICMS INTEGER, ITCMD INTEGER, IPVA INTEGER, IPTU INTEGER, ISS INTEGER, "
                                  "ITBI INTEGER, INSSPATRONAL INTEGER, CSLL INTEGER, PIS INTEGER, COFINS INTEGER"));
    } else if (n == QLatin1String("DADOSRAIS2")) {
        // Only the width changes: TAdm stays a VARCHAR, of width 1 instead of 2.
        t.colunas[size_t(t.indice(QStringLiteral("TAdm")))].tamanho = 1;
    } else if (n == QLatin1String("OUTRASACOESJUDICIAIS")) {
        // DATA_AUTUACAO is the last column, leaving 9. OUTRASACOESJUDICIAIS2 has a different name,
        // so it keeps its 10 columns.
        retira(t, {"DATA_AUTUACAO"});
    }
}

// Built once and then only read. The package layouts live in layouts; the copy layouts are
// separate copies in copia, changed by ajustaParaCopia, so editing them never touches the package
// layouts. The hashes store vector indices rather than pointers, because push_back during
// construction may reallocate and move the elements.
struct Catalogo {
    std::vector<LayoutTabela> layouts;
    // Upper-cased table name mapped to its index in layouts.
    QHash<QString, size_t> porNome;
    std::vector<LayoutTabela> copia;  // whole-database copy, in creation order
    // Upper-cased table name mapped to its index in copia. It is filled only through poeNaCopia.
    QHash<QString, size_t> copiaPorNome;

    // The index is recorded before the push_back, so it equals the new element's position. A
    // repeated name would replace the earlier hash entry, while both layouts would stay in copia.
    void poeNaCopia(LayoutTabela t)
    {
        copiaPorNome.insert(t.nome.toUpper(), copia.size());
        copia.push_back(std::move(t));
    }

    Catalogo()
    {
        // Every kDefinicoes entry, INSTITUICOES included, becomes a package layout in array order.
        for (const Definicao &d : kDefinicoes) {
            LayoutTabela t = layoutDe(d);
            porNome.insert(t.nome.toUpper(), layouts.size());
            layouts.push_back(std::move(t));
        }
        // Whole-database copy: the reference and administration tables,
        // PRESTACOES, then the PC content tables (a few left out).
        poeNaCopia(layouts[porNome.value(kTabelaInstituicoes)]);
        // Next come the 24 copy-only tables, in the order of kDefinicoesCopia, without adjustment.
        for (const Definicao &d : kDefinicoesCopia)
            poeNaCopia(layoutDe(d));
        // These four are left out of the copy. ANALISES has no entry in kDefinicoes, so it must be
        // skipped: porNome.value would otherwise return the default index 0 and copy CONTASAREAS
        // in its place.
        const QStringList fora = {QStringLiteral("ANALISES"), QStringLiteral("FINANCIAMENTOFOMENTO"),
                                  QStringLiteral("FINANCIAMENTOCOLABORACAO"), QStringLiteral("FINANCIAMENTOACORCOLAB")};
        QStringList conteudo;
        for (const char *n : kListaPacote)
            conteudo << QString::fromLatin1(n);
        // OUTRASDOTACAO is not in kListaPacote but has a layout, so it is added last. The copy
        // then holds 1 + 24 + (35 − 4) = 56 tables, with PRESTACOES first among the content
        // tables.
        conteudo << QStringLiteral("OUTRASDOTACAO");
        for (const QString &n : conteudo) {
            if (fora.contains(n))
                continue;
            // Taken by value, so ajustaParaCopia changes only the copy's version of the layout.
            LayoutTabela t = layouts[porNome.value(n)];
            ajustaParaCopia(t);
            poeNaCopia(std::move(t));
        }
    }
};

// A function-local static: the catalogue is built on first use, and the language makes that
// initialisation happen once even with concurrent callers. Every pointer handed out below points
// into this object and stays valid for the rest of the program.
const Catalogo &catalogo()
{
    static const Catalogo c;
    return c;
}

}  // namespace

// kListaPacote as a QStringList, built once. It includes ANALISES even though that table has no
// layout.
const QStringList &tabelasPacote()
{
    static const QStringList lista = [] {
        QStringList l;
        for (const char *n : kListaPacote)
            l << QString::fromLatin1(n);
        return l;
    }();
    return lista;
}

// Built anew on each call. It keeps the listed tables that have a package layout, which drops
// ANALISES, and then appends OUTRASDOTACAO, giving 33 + 1 = 34 names.
QStringList tabelasCriadasNoPacote()
{
    QStringList l;
    for (const QString &t : tabelasPacote())
        if (layoutPacote(t))
            l << t;
    l << QStringLiteral("OUTRASDOTACAO");
    return l;
}

// Case-insensitive lookup among the package layouts, INSTITUICOES included. It returns nullptr for
// an unknown name; tabelasCriadasNoPacote uses that to skip tables.
const LayoutTabela *layoutPacote(const QString &tabela)
{
    const Catalogo &c = catalogo();
    const auto it = c.porNome.constFind(tabela.toUpper());
    return it == c.porNome.constEnd() ? nullptr : &c.layouts[*it];
}

// Names in copy creation order, spelled as in the definitions. Built anew on each call.
QStringList tabelasCopiaBase()
{
    QStringList l;
    for (const LayoutTabela &t : catalogo().copia)
        l << t.nome;
    return l;
}

// Case-insensitive lookup among the copy layouts. It returns nullptr when the table is not in the
// copy, for example FINANCIAMENTOFOMENTO.
const LayoutTabela *layoutCopiaBase(const QString &tabela)
{
    const Catalogo &c = catalogo();
    const auto it = c.copiaPorNome.constFind(tabela.toUpper());
    return it == c.copiaPorNome.constEnd() ? nullptr : &c.copia[*it];
}

// Dereferences without a check. The catalogue constructor already depends on this name having a
// layout.
const LayoutTabela &layoutInstituicoes()
{
    return *layoutPacote(kTabelaInstituicoes);
}

// Linear, case-insensitive search that returns the first match, or -1 when absent. For example,
// "idprestacao" in DADOSOUTROS finds "IdPrestacao" at 1. retira and insereApos use the result as
// an offset without checking it.
int LayoutTabela::indice(const QString &coluna) const
{
    for (size_t i = 0; i < colunas.size(); ++i)
        if (colunas[i].nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

// Both names are upper-cased first. A name in kChavesSempreExcluidas is excluded in any table, so
// IDPESSOA is excluded wherever it appears. The pairs apply only to their own table: DADOSRAIS2's
// IdRAIS and CONTASDEMONSTRATIVOS's IDCONTA fall through to false.
bool colunaChaveExcluida(const QString &tabela, const QString &coluna)
{
    const QString c = coluna.toUpper();
    const QString t = tabela.toUpper();
    for (const char *k : kChavesSempreExcluidas)
        if (c == QLatin1String(k))
            return true;
    for (const auto &[tab, col] : kChavesDeUmaTabela)
        if (t == QLatin1String(tab) && c == QLatin1String(col))
            return true;
    return false;
}

// A superset of colunaChaveExcluida, used when reading into the main database. It also excludes
// IDPRESTACAO in any table whose upper-cased name starts with "PLANO", and the table/column pairs
// below. For example, PRESTACOES.SITUACAO is excluded here but not by colunaChaveExcluida.
bool colunaExcluidaNaLeitura(const QString &tabela, const QString &coluna)
{
    if (colunaChaveExcluida(tabela, coluna))
        return true;
    const QString c = coluna.toUpper();
    const QString t = tabela.toUpper();
    // Matched by name prefix, so the rule covers every table named PLANO…, not just the ones
    // listed in this file.
    if (t.startsWith(QLatin1String("PLANO")) && c == QLatin1String("IDPRESTACAO"))
        return true;
    for (const auto &[tab, col] : kExcluidasNaLeitura)
        if (t == QLatin1String(tab) && c == QLatin1String(col))
            return true;
    return false;
}

// Maps a column to a field for the pdx library. Only Varchar and Char pass their width, both as
// alpha fields, so the Char/Varchar distinction is not carried into the field. Integer becomes
// Longo, SmallInt Curto and Float Numero.
pdx::Campo campoParadox(const ColunaPacote &c)
{
    switch (c.tipo) {
    case TipoColuna::AutoInc: return pdx::campoDe(c.nome, pdx::Tipo::AutoInc);
    case TipoColuna::Integer: return pdx::campoDe(c.nome, pdx::Tipo::Longo);
    case TipoColuna::SmallInt: return pdx::campoDe(c.nome, pdx::Tipo::Curto);
    case TipoColuna::Float: return pdx::campoDe(c.nome, pdx::Tipo::Numero);
    case TipoColuna::Date: return pdx::campoDe(c.nome, pdx::Tipo::Data);
    case TipoColuna::Varchar:
    case TipoColuna::Char: return pdx::campoAlfa(c.nome, c.tamanho);
    case TipoColuna::Blob: return pdx::campoDe(c.nome, pdx::Tipo::Binario);
    case TipoColuna::Memo: return pdx::campoDe(c.nome, pdx::Tipo::Memo);
    case TipoColuna::MemoFormatado: return pdx::campoDe(c.nome, pdx::Tipo::MemoFormatado);
    }
    // Reached only for a value outside the enumeration; it then falls back to a Longo field.
    return pdx::campoDe(c.nome, pdx::Tipo::Longo);
}

// One field per column, in column order, so a field's position equals the column's position given
// by indice.
std::vector<pdx::Campo> camposParadox(const LayoutTabela &t)
{
    std::vector<pdx::Campo> campos;
    for (const ColunaPacote &c : t.colunas)
        campos.push_back(campoParadox(c));
    return campos;
}

// Varchar, Char and Memo count as text; MemoFormatado, Blob and every numeric or date type do not.
// So ParecerOCIpdf is text in the DADOSBALANCO package layout (Memo) but not in the copy layout
// (MemoFormatado).
bool ehTexto(TipoColuna t)
{
    return t == TipoColuna::Varchar || t == TipoColuna::Char || t == TipoColuna::Memo;
}

}  // namespace kovan::pacote
