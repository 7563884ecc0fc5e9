// Table layouts of the main database (see Esquema.h). Each table is one line of
// compact column definitions, "NAME TYPE" separated by commas, where TYPE is
//   I integer, S smallint, F double, D date, Vn varchar(n), Cn char(n),
//   M memo (text blob), B binary blob,
// followed by "*" for a column that only the main database has (PC packages
// lack it) and "!" for NOT NULL.
#include "data/esquema/Esquema.h"

#include <QHash>
#include <stdexcept>

namespace kovan::esquema {

namespace {

// One table's layout as static literals, turned into a Tabela by monta when tabelas() is first
// called. Holding plain char pointers lets the three arrays below stay constant data, so no
// QString is built until a table is first asked for.
struct Definicao {
    // Table name exactly as the database uses it; tabela() finds it again by upper-casing both
    // sides, so the spelling here needs no particular case.
    const char *nome;
    // Name of the table's id column, spelled as in colunas; in every entry that has one, it is the
    // first column listed (DADOSBALANCO's "idBalanco" included). The entries with an empty id
    // column are also exactly those with an empty sufixo.
    const char *colunaId;
    // Word copied unchanged into Tabela::sufixo; it is "" exactly when colunaId is "".
    const char *sufixo;
    // Comma-separated column definitions in the format given at the top of the file, split by
    // monta and read one at a time by parseColuna; a bad entry throws when tabelas() first builds
    // its vector.
    const char *colunas;
};

// Core tables: institutions, PCs, log, users, saved queries, public resources,
// monetary correction, screen notes, saved SQL, export definitions, account groups.
const Definicao kNucleo[] = {
    {"INSTITUICOES", "IDINSTITUICAO", "INSTITUICAO",
         "IDINSTITUICAO I, NOME V120, SIGLA V20, IDUF V2, IDMUNICIPIO V12, CNPJ V18, SITUACAO I, "
         "LOGRADOURO V115, NUMERO V10, COMPLEMENTO V20, CEP V9, BAIRRO V25, CLASSIFICACAOSOCIEDADE I, "
         "EPUF V2, EPMUNICIPIO V12, IDENTIFICACAO V15, DATACADASTRAMENTO D, DATAALTERACAO D, "
         "USUARIOALTERACAO V10, DATAALTERACAO2 D, USUARIOALTERACAO2 V10, DATASITUACAO1 D, "
         "DATASITUACAO2 D, DATASITUACAO3 D, DATASITUACAO4 D, DATASITUACAO5 D, DATASITUACAO6 D, "
         "DATASITUACAO7 D, DATASITUACAO8 D, DATASITUACAO9 D, DATASITUACAO10 D, DATASITUACAO11 D, "
         "DATASITUACAO12 D, ULTIMAPRESTACAO I, EXTRATOGESTAO B, EXTRATOFINALIDADE B, "
         "EXTRATOATIVIDADES B, EXTRATODEMONSTRATIVOS B, EXTRATOASPECTOSGESTAO B, AREATUACAO V40, "
         "DATAINSTITUICAO D, DATAEXTINCAO D, NOMEPC V120, CNPJPC V18"},
    // ASSINATURA and ASSINATURAREFERENCIA hold 8 characters, so that a signature
    // with the two-letter mark appended to replaced versions is kept whole.
    {"PRESTACOES", "IDPRESTACAO", "PRESTACAO",
         "IDPRESTACAO I, IDINSTITUICAO I, ANO I, RETIFICADORA I, PROCESSO V15, ORDEM I, "
         "RECUPERACAO I, DATACRIACAO D, VERSAO V15, SIGLAUF V15, ASSINATURA V8, DATALEITURA D, "
         "DATAALTERACAO D, USUARIOALTERACAO V10, DATAALTERACAO2 D, USUARIOALTERACAO2 V10, "
         "DATASITUACAO1 D, DATASITUACAO2 D, DATASITUACAO3 D, DATASITUACAO4 D, DATASITUACAO5 D, "
         "DATASITUACAO6 D, DATASITUACAO7 D, DATASITUACAO8 D, SITUACAO I, PRESTACAOREFERENCIA I, "
         "ASSINATURAREFERENCIA V8, LOG M"},
    // USUARIO also receives an institution's IDENTIFICACAO (15 characters).
    {"LOG", "IDLOG", "LOG",
         "IDLOG I, DATA D, USUARIO V15, TIPOOPERACAO V10, HISTORICO M, OBJETO V20"},
    // SENHA holds a salted password hash (Argon2id encoded string), never the password.
    {"USUARIOS", "IDUSUARIO", "USUARIO",
         "IDUSUARIO I, LOGIN V10, NOME V60, SENHA V128, NIVELACESSO S"},
    {"OPCOES", "", "",
         "IDOPCAO I, IDPRESTACAO I, IDINSTITUICAO I, USUARIO V10, ANO V4, AREA V5, IDUF V2, "
         "IDMUNICIPIO V12, IDCOMARCA I, DESCRICAO V150, OBS M, SITUACAO I, GRUPO I, SELECAO M, "
         "CLASSIFICACAOSOCIEDADE I, ORDEM I, AGRUPA I, ORDEMEXIBICAO I"},
    {"OPCOESAREAS", "IDOPCAOAREA", "OPCAOAREA", "IDOPCAOAREA I, IDOPCAO I, IDAREA V5"},
    {"OPCOESCONTAS", "IDOPCAOCONTA", "OPCAOCONTA",
         "IDOPCAOCONTA I, IDOPCAO I, IDCONTA V12, VALOR1 F, VALOR2 F"},
    {"RECURSOSPUBLICOS", "IDRECURSO", "RECURSO",
         "IDRECURSO I!, IDINSTITUICAO I, TIPO V1, NUMERO V20, DATAPUBLICACAO D, VIGENCIAINICIO D, "
         "VIGENCIAFIM D, VALOR F, ORGAO V120, TIPOATENDIMENTO V120, ORGANIZACAO V120, CNPJ V18, "
         "UF V2, MUNICIPIO V12, TIPOORGAO V11"},
    {"TABELA", "IDTIPOINDICE", "TIPOINDICE",
         "IDTIPOINDICE I, NOME V50, TABELA I, DATAINI D, DATAFIN D, OBSERVACOES M"},
    {"CORRECAO", "IDINDICE", "INDICE", "IDINDICE I, DATA D, VALOR F, TABELA I"},
    {"MOEDAS", "", "",
         "IDMOEDA I, NOME V25, SIMBOLO V5, HISTORICO M, INICIO D, FINAL D, CONVERSAO F, FORMATO V20"},
    {"OBSERVACOES", "IdObservacao", "OBSERVACAO",
         "IdObservacao I, Tela V150, Mostrar I, Observacao M, Titulo V120"},
    {"QUERY", "", "", "LANCAMENTO I, NOME V50, SQL M, DATA D, ALTERACAO D, TIPO V1"},
    {"EXPORTACAO", "IDEXPORTA", "EXPORTA", "IDEXPORTA I, NOME V30, DESCRICAO V60, OBS M"},
    {"EXPORTACAO_CAMPOS", "IDCAMPO", "CAMPO",
         "IDCAMPO I, IDEXPORTA I, ORDEM_EXIBICAO I, TABELA V30, TABELA_APELIDO V5, CAMPO V30, "
         "CAMPO_APELIDO V30, AGREGAR V1, DESCRICAO V60"},
    {"EXPORTACAO_VALORES", "IDVALOR", "VALOR",
         "IDVALOR I, IDCAMPO I, VALOR_DE V120, VALOR_ATE V120"},
    {"EXPORTACAO_ORDEM", "IDORDEM", "ORDEM", "IDORDEM I, IDCAMPO I, ORDEM I, CRESCENTE V1"},
    {"GRUPOS", "", "", "IdGrupo V12, Descricao V120, Comentario M"},
    {"GRUPOSITENS", "", "", "IdItem I, IdConta V12, IdGrupo V12"},
};

// Reference tables: states, municipalities, districts, code lists and plans.
const Definicao kReferencia[] = {
    {"UF", "", "",
         "IDUF V2, UF V43, SIGLA V2, BRASAO B, NOMEMP V200, NOMEPGJ V200, NOMEPF V255"},
    {"MUNICIPIOS", "", "", "IDMUNICIPIO V12, NOMEMUNICIPIO V43, IDUF V2"},
    {"COMARCAS", "", "",
         "IDCOMARCA I, NOME V150, OBS M, IDUF V2, PROMOTOR V80, LOGRADOURO V40, NUMERO V10, "
         "COMPLEMENTO V20, BAIRRO V25, MUNICIPIO V25, CEP V9, FONE V15, EMAIL V50"},
    {"MUNICIPIOCOMARCA", "IDMUNICIPIOCOMARCA", "MUNICIPIOCOMARCA",
         "IDMUNICIPIOCOMARCA I, IDMUNICIPIO V12, IDCOMARCA I"},
    {"NATUREZAJURIDICA", "", "", "EXERCICIO I, CONATUREZAJURIDICA V5, NONATUREZAJURIDICA V100"},
    {"CNAE", "", "", "COCNAE V9, NOCNAE V200, EXERCICIO I"},
    {"CBO", "", "", "EXERCICIO I, CBO V6, NOME V200"},
    {"PLANOAREAS", "", "", "IDCONTA V5, NOME V150"},
    {"PLANODEMONSTRATIVOS", "", "",
         "IDCONTA V12, NOMECONTA V60, MULTIPLICADOR S, IDCONTAIGUAL V30, SEQUENCIA V20"},
    {"PLANOINDICADORES", "", "",
         "IDCONTA V11, NOMECONTA V60, EXPRESSAO V255, MULTIPLICADOR I, DESCRICAO M, DESCRICAORTF M"},
    {"PLANORECURSOSHUMANOS", "", "",
         "IdQuestao I, Texto V50, Titulo V1, Resposta1 V1, Resposta2 V1, PerguntaSimNao V30, "
         "Pergunta1 V30, Pergunta2 V30"},
    {"ANALISESTIPOS", "", "", "IDTIPOANALISE I, DESCRICAO V100, TEXTOINICIAL M, TEXTOFINAL M"},
};

// Tables of a PC's content, keyed by IDPRESTACAO. Columns in package order;
// main-only columns marked "*".
const Definicao kConteudo[] = {
    {"CONTASAREAS", "IDCONTA", "CONTA",
         "IDCONTA I, IDAREA V5, IDPRESTACAO I"},
    // IDCONTA also keys the area statistics rows: a two-letter prefix, a main
    // area code (up to 20) and an indicator code (up to 11) fit in 40.
    {"CONTASDEMONSTRATIVOS", "IDDEMONSTRATIVO", "DEMONSTRATIVO",
         "IDDEMONSTRATIVO I, IDCONTA V40, IDPRESTACAO I, IDINSTITUICAO I*, VALOR F, VALORANTERIOR F, "
         "NOTAEXPLICATIVA M, PERC F"},
    {"CONTASRECURSOSHUMANOS", "IDRH", "RH",
         "IDRH I, IDQUESTAO I, IDPRESTACAO I, IDINSTITUICAO I*, VALORLOGICO I, VALORPERCENTUAL F, "
         "VALORDINHEIRO F"},
    {"DADOSATIVIDADES", "IDATIVIDADE", "ATIVIDADE",
         "IDATIVIDADE I, IDPRESTACAO I, NOME V150, VALOR F, RESULTADOS V250, DESCRICAO M, TIPO I"},
    {"DADOSBALANCO", "idBalanco", "BALANCO",
         "idBalanco I, idPrestacao I, IDINSTITUICAO I*, NumeroDiario V10, ParecerAE M, "
         "ParecerAEAprovacao I, ParecerAEpdf B, ParecerOCI M, ParecerOCIAprovacao I, ParecerOCIpdf B, "
         "ParecerOSAprovacao I, ParecerOSpdf B, DataPublicacaoBalanco D, PublicouBalanco I, "
         "LocalPublicacaoBalanco V31, CartorioRegistroBalanco V50, NumeroRegistroDiario V11, "
         "DataRegistroBalanco D, BalancoTranscritoAsFolhas V10, CREmail V50, CRFax V15, CRTelefone V15, "
         "CRUF V2, CRCRC V20, CRCPF V17, CRNome V50, NotasExplicativas M, RecursosTotais I, "
         "NumeroEmpregados I, NumeroEmpregadosFim I, RegimeContabil I, ArqsNotasExplicativas M, "
         "FormaRegistro I, EscrituracaoDigital I, AutenticacaoPDF B, BalancoPDF B, DrePDF B, ReciboPDF B, "
         "LivroAberturaPDF B, LivroEncerraPDF B, ADOTASPED I*, ANONOTASEXPL I*"},
    {"DADOSCADASTRAIS", "IDCADASTRO", "CADASTRO",
         "IDCADASTRO I, IDPRESTACAO I, IDINSTITUICAO I*, CLASSIFICACAOSOCIEDADE I, NOMEENTIDADE V150, "
         "SIGLA V20, SEDELOGRADOURO V115, SEDENUMERO V10, SEDECOMPLEMENTO V20, SEDEBAIRRO V25, "
         "SEDEMUNICIPIO V12, SEDEUF V2, SEDECEP V9, SEDETELEFONE V15, SEDEFAX V15, SEDECAIXAPOSTAL V20, "
         "SEDEUFCAIXAPOSTAL V2, SEDECEPCAIXAPOSTAL V9, PAGINAINTERNET V60, CORREIOELETRONICO V50, "
         "EPUFLOGRADOURO V115, EPUFNUMERO V10, EPUFCOMPLEMENTO V20, EPUFBAIRRO V25, EPUFMUNICIPIO V12, "
         "EPUFUF V2, EPUFCEP V9, EPUFTELEFONE V15, EPUFFAX V15, EPUFCAIXAPOSTAL V20, "
         "EPUFUFCAIXAPOSTAL V2, EPUFCEPCAIXAPOSTAL V9, EPUFCNPJ V18, OUTROSENDERECOSPAIS I, "
         "OUTROSENDERECOSEXTERIOR I, FORMAINSTITUICAO I, DIREITO I, PAMPPORTARIA V15, PAMPDATA D, "
         "PAMPOBS M, ECDATA D, ECTABELIAO V50, ECLIVRO V10, ECFOLHAS V10, RCDATAREGISTRO D, "
         "RCCARTORIO V50, RCNUMERO V10, RCLIVRO V10, DATAINICIOATIVIDADES D, INSTPODERPUBLICO I, "
         "INSTPESSOAFISICA I, INSTPESSOAJURIDICA I, NOMESINSTITUIDORES M, DOTACAOINICIAL F, CNPJ V18, "
         "CODIGONATUREZAJURIDICA V4, CODIGOATIVIDADEECONOMICA V9, INSCRICAOESTADUAL V20, "
         "INSCRICAOMUNICIPAL V20, ISENTA I, LUCROREAL I, NOMERESPONSAVELINFORMACAO V60, RPITELEFONE V15, "
         "RPICORREIOELETRONICO V50, RPICargo V30, ESTATUTONUMEROREFORMAS I, ESTATUTODATAULTIMAREFORMA D, "
         "ESTATUTOTRANSCRICAO M, REGIMENTOINTERNO I, RINUMEROREFORMAS I, RIDATAULTIMAREFORMA D, "
         "RITRANSCRICAO M, MISSAO M, PRINCIPALAREAATUACAO V20, PRINCIPALAREAOUTRA V40, "
         "CERTIFICADOFILANTROPIA I, CREDENCIAMENTOMEC I, CREDENCIAMENTOMCT I, DUPMUNICIPAL I, "
         "DUPESTADUAL I, DUPFEDERAL I, CNAS I, OSCIP I, ROUANET I, OUTROSREG I, OUTROSREGISTROS M, "
         "NOMEREPRESENTANTELEGAL V60, RLLOGRADOURO V115, RLNUMERO V10, RLCOMPLEMENTO V20, RLBAIRRO V25, "
         "RLMUNICIPIO V12, RLUF V2, RLCEP V9, RLTELEFONE V15, RLFAX V15, RLCAIXAPOSTAL V20, "
         "RLUFCAIXAPOSTAL V2, RLCEPCAIXAPOSTAL V9, RLCORREIOELETRONICO V50, ReuniaoOrgaoSuperior M, "
         "REUNIAOCONSSUPERIOR M, REUNIAODIRETORIA M, TEMAUXILIOS I, TEMCONTRATOSGESTAO I, TEMCONVENIOS I, "
         "TEMPARCERIAS I, TEMCONTRATOS I, TEMACOESJUDICIAIS I, TEMMANTENEDORES I, TEMEXPORTACOES I, "
         "TEMIMPORTACOES I, TEMVOLUNTARIOS I, TEMDOACOES I, TEMDOACOESREC I, TEMSUBVENCOES I, "
         "TEMFOMENTO I, TEMCOLABORACAO I, TEMACORDOCOLAB I, AutorizaDivulgacao I, TemDIRF I, "
         "CargoDivulgacao V30, NomeDivulgacao V60, QuestionariosRespondidos I, ObsDotacao M, "
         "DataReferencia D, EncerramentoExercicio V5, ModalidadeMunicipal I, ModalidadeEstadual I, "
         "ModalidadeFNC I, ModalidadeAudioVisual I, ModalidadePRONAC I, RLCargo V50, "
         "ClassificacaoAntiga I, LeiAutorizacao V10, LAData D, LADataDO D, LADecretoLegislativo V10, "
         "LADLData D, LADLDataDO D, OrgEstrangAutorizFunc V10, OEData D, OEDataDO D, OrgSocial I, "
         "OSLegFederal I, OSLegEstadual I, OSLegMunicipal I, OSCIPLegFederal I, OSCIPLegEstadual I, "
         "OSCIPLegMunicipal I, EstatutoAdaptado I, AssembleiaData D, AssembleiaMembros I, DUP I, "
         "CFAssSocial I, CFSaude I, CFEducacao I, IncentivoFiscal I, MUDANCA_ENDER V1, CNPJ_PDF B, "
         "LEIPDF B, DECRETOPDF B, AUTORIZACAOPDF B, ESCRITURAPDF B, CEBASASSSOCPDF B*, CEBASEDUCPDF B*, "
         "CEBASSAUDEPDF B*, CARACTERISTICA I*, CARACTERISTICAOUTRO V80*, TEMESOCIAL V1*"},
    {"DADOSINSTITUIDORES", "IDINSTITUIDOR", "INSTITUIDOR",
         "IDINSTITUIDOR I, IDPRESTACAO I, NOME V100"},
    {"DADOSMEMBROS", "IDPESSOA", "PESSOA",
         "IDPESSOA I, IDPRESTACAO I, NOME V60, ORGAO V30, CARGO V30, CPF V15, CI V20, CIORGAOEXP V10, "
         "INICIOMANDATO D, TERMINOMANDATO D, EMAIL V50, DEDICACAO I, LOGRADOURO V40, NUMERO V10, "
         "COMPLEMENTO V20, BAIRRO V25, MUNICIPIO V25, ESTADO V2, CEP V9, FONE V15, TipoMandato I, "
         "DATA_NASCTO D*"},
    {"DADOSORGAOSGESTAO", "IDORGAO", "GESTAO",
         "IDORGAO I, IDPRESTACAO I, IDINSTITUICAO I*, ODDENOMINACAO V30, ODNUMEROMEMBROS I, "
         "ODFORMAELEICAO V100, OGDENOMINACAO V30, OGNUMEROMEMBROS I, OGFORMAELEICAO V100, "
         "OCINUMEROMEMBROS I, OCIFORMAELEICAO V100, OCIDENOMINACAO V30, OO1DENOMINACAO V30, "
         "OO2DENOMINACAO V30, OO3DENOMINACAO V30, OA1DENOMINACAO V30, OA2DENOMINACAO V30, "
         "OA3DENOMINACAO V30, OrgaoSuperior V30"},
    {"DADOSOUTROS", "IDOUTRO", "OUTRO",
         "IDOUTRO I, IdPrestacao I, IDINSTITUICAO I*, AuditoriaLogradouro V115, Ressalvas M, "
         "Atividades M, AtividadesObservacao M, AtividadesApresentacao M, AuditoriaCVM I, "
         "AuditoriaTCUniao I, AuditoriaTCEstado I, AuditoriaTCMunicipio I, AuditoriaTC I, "
         "AuditoriaCEP V9, AuditoriaUF V2, AuditoriaMunicipio V12, AuditoriaComplemento V15, "
         "AuditoriaNumero V10, EticaCodigoFormal I, AuditoriaNome V60, Auditoria I, opAuxilios I, "
         "opEsclarecida I, opObterDados I, opManutencao I, opFinalidade I, opExplicacoes I, opSuporte I, "
         "opTecnologia I, opNavegacao I, opDesempenho I, opProblemas I, OpConfiavel I, IPI I, "
         "IsentaTarifas I, CofinsParcelada I, CulturaDificuldade I, VoluntarioFuncionario I, "
         "VoluntarioExperiencia I, VoluntarioMotiva I, VoluntarioRelacao I, VoluntarioImagem I, "
         "VoluntarioMissao I, VoluntarioInvestimento F, VoluntarioAvalicao I, VoluntarioArea I, "
         "VoluntarioCargaHora I, VoluntarioPorcentagem I, VoluntarioHoraTrabalho I, VoluntarioEstimulo I, "
         "VoluntarioExerce I, VoluntarioVoluntario I, EticaDiscute I, CulturaAcao I, "
         "CulturaMudouOutros V30, CulturaMudouRH I, CulturaMudouEstrutura I, CulturaMudouMissao I, "
         "CulturaMudouFoco I, Observacoes M, EticaMissao I, EticaMelhoria I, EticaDireito I, "
         "EticaBemEstar I, EticaBalancoSocial I, EticaTransparencia I, EticaPermite I, EticaApoia I, "
         "CRMetas I, AtividadeCaptacao I, CRPRAvaliado I, CRPRSalario I, CRPRFormaRemuneracao I, "
         "CRPRExclusivoFundacao I, CRPRGrauInstrucao I, CRPRIdade I, CRPRSexo I, CRPRTempo I, "
         "CRPRExclusivoFuncao I, CRPRNivel V30, CRPRVinculo I, CRPRVoluntario I, CRConselhoSuperior I, "
         "ACResponsavel V30, CRCapacitacao I, CRProfissionais I, CRDepto V100, CaptacaoRecursos I, "
         "PlanosProjetos M, DespesasPrevistasProx F, ReceitasPrevistasProx F, Justificativa M, "
         "DespesasRealizadas F, RevisaoOrcamentariaDesp F, DespesasPrevistasAnt F, ReceitasRealizadas F, "
         "RevisaoOrcamentariaRec F, ReceitasPrevistasAnt F, Cofins1999 I, IOF I, CofinsProvisao I, "
         "Cofins I, CSLL I, IPVA I, IPTU I, IImportacao I, ICMSImportacao I, ICMS I, ISS I, "
         "ContribuicaoPatronal I, FGTS I, PISReceitas I, PISFolha I, CPMF I, CaptacaoFuturo I, IR I, "
         "IRPJ I, MedidasDesempenho I, EstabeleceParcerias I, DivulgaObjetivos I, MissaoPermeando I, "
         "TrocaExperiencia I, EstudaMercado I, Planeja I, AvaliaProjetos I, Marketing I, UsaInternet I, "
         "PlanoContas M, PercentualAplicado F, ValorAplicado F, MembrosRegistrados I, MembrosEmDia I, "
         "MembrosEmAtraso I, MembrosSemContato I, DataUltimaAssembleia D, DataUltimaEleicao D, "
         "ContribuicaoAssociativa I, CAValor F, CAPeriodicidade V20, ANORELATIV I, AtividadesPDF B, "
         "AuditoriaCNAI V30, ArquivosOBS M"},
    {"DADOSRAIS1", "IdRais", "RAIS",
         "IdRais I, IdPrestacao I, IDINSTITUICAO I*, SequencialArquivo V6, NaturezaJuridica V4, Cnae V9, "
         "OptanteSimples V1, EmpresaPeqPorte V1, Microempresa V1, PAT V1, AnoBase V4, TipoRais I, "
         "Data_Base V2, CNPJ V14, UF V2, Municipio V30, IdMunicipio V7, RazaoSocial V52, Prefixo V2, "
         "TipoInscricao I, CEI V12, PAT5menos I, PAT5mais I, ServicoProprio F, Cozinhas F, "
         "RefeicaoConvenio F, RefeicaoTransp F, CestaAlimento F, AlimentoConvenio F, Encerramento I, "
         "DataEncerramento D"},
    {"DADOSRAIS2", "IdFuncionario", "FUNCIONARIO",
         "IdFuncionario I, IdRAIS I, IdPrestacao I, IDINSTITUICAO I*, CNPJ V14, Prefixo V2, PISPasep V11, "
         "NomeEmpregado V30, DataNascimento D, Nacionalidade V2, SalFevereiro F, GrauInstrucao V1, "
         "CPF V11, CTPS V11, DataAdmissao D, TAdm V2, SalContratual F, TSContr V1, Horas F, CBO V6, "
         "SalJaneiro F, Vinculo V2, SalAdiantamento F, SalAbril F, SalMaio F, SalJunho F, SalJulho F, "
         "SalAgosto F, SalSetembro F, SalOutubro F, SalNovembro F, SalDezembro F, SalMarco F, "
         "MesAdiantamento F, MesAnoDesligamento V4, CodDesligamento V2, SalParcelaFinal F, "
         "MesParcelaFinal F, RacaCor V1, DeficienteFisico V1, AnoChegada V4, Alvara I, Sexo I, "
         "AvisoPrevio F, Afasta1Motivo I, Afasta2Motivo I, Afasta3Motivo I, Afasta1DataI D, "
         "Afasta2DataI D, Afasta3DataI D, Afasta1DataF D, Afasta2DataF D, Afasta3DataF D, DiasAfasta I"},
    {"DADOSREGISTROS", "IDREGISTRO", "REGISTRO",
         "IDREGISTRO I, IDPRESTACAO I, REGISTRO V150"},
    {"FINANCIAMENTOAUXILIOS", "IDFINANCIAMENTO", "AUXILIO",
         "IDFINANCIAMENTO I, IDPRESTACAO I, IDINSTITUICAO I*, ORGAO V50, DATA D, VALOR F, VALORPROJETO F, "
         "OBJETO M, RECEBIDONOANO F"},
    {"FINANCIAMENTOCONTRATOS", "IDFINANCIAMENTO", "CONTRATO",
         "IDFINANCIAMENTO I, IDPRESTACAO I, IDINSTITUICAO I*, ORGAO V50, OBJETO M, DATA D, VALOR F, "
         "DATAINICIO D, DATAFIM D, RECEBIDONOANO F, INTERVENIENTES M"},
    {"FINANCIAMENTOCONVENIO", "IDFINANCIAMENTO", "CONVENIO",
         "IDFINANCIAMENTO I, IDPRESTACAO I, IDINSTITUICAO I*, TIPOCONTA V2, ORGAO V50, DATA D, VALOR F, "
         "CONTRAPARTIDAINSTITUICAO F, OBJETO M, VALORRECEBIDO F, VALORAPLICADO F, DATAINICIO D, "
         "DATAFIM D, INTERVENIENTES M"},
    {"FINANCIAMENTOGESTAO", "IDFINANCIAMENTO", "CONTRATOGESTAO",
         "IDFINANCIAMENTO I, IDPRESTACAO I, IDINSTITUICAO I*, ORGAO V50, OBJETO M, DATA D, VALOR F, "
         "DATAINICIO D, DATAFIM D, RECEBIDONOANO F, INTERVENIENTES M"},
    {"FINANCIAMENTOPARCERIA", "IDFINANCIAMENTO", "PARCERIA",
         "IDFINANCIAMENTO I, IDPRESTACAO I, IDINSTITUICAO I*, ORGAO V50, DATA D, OBJETO M, VALOR F, "
         "DATAINICIO D, DATAFIM D, RECEBIDONOANO F, INTERVENIENTES M"},
    {"FINANCIAMENTOSUBVENCOES", "IDFINANCIAMENTO", "SUBVENCAO",
         "IDFINANCIAMENTO I, IDPRESTACAO I, IDINSTITUICAO I*, ORGAO V50, DATA D, VALOR F, VALORPROJETO F, "
         "OBJETO M, RECEBIDONOANO F, INTERVENIENTES M"},
    {"FINANCIAMENTOFOMENTO", "IDTFOMENTO", "TFOMENTO",
         "IDTFOMENTO I, IDPRESTACAO I, ORGAO V50, OBJETO M, DATA D, VALOR F, DATAINICIO D, DATAFIM D, "
         "RECEBIDONOANO F, APLICADONOANO F, INTERVENIENTES M, CONTRAPARTIDA F"},
    {"FINANCIAMENTOACORCOLAB", "IDFINANCIAMENTO", "ACORCOLAB",
         "IDFINANCIAMENTO I, IDPRESTACAO I, ORGAO V50, OBJETO M, DATA D, VALOR F, DATAINICIO D, "
         "DATAFIM D, RECEBIDONOANO F, APLICADONOANO F, INTERVENIENTES M, CONTRAPARTIDA F"},
    {"FINANCIAMENTOCOLABORACAO", "IDFINANCIAMENTO", "COLABORACAO",
         "IDFINANCIAMENTO I, IDPRESTACAO I, ORGAO V50, OBJETO M, DATA D, VALOR F, DATAINICIO D, "
         "DATAFIM D, RECEBIDONOANO F, APLICADONOANO F, INTERVENIENTES M, CONTRAPARTIDA F"},
    {"OUTRASACOESJUDICIAIS", "IDACAO", "ACAO",
         "IDACAO I, IDPRESTACAO I, IDINSTITUICAO I*, NATUREZA M, SITUACAO M, RISCO I, VALOR F, UF V2, "
         "VARA V20, PROCESSO V35, DATA_AUTUACAO D"},
    {"OUTRASACOESJUDICIAIS2", "IDACAO", "ACAO2",
         "IDACAO I, IDPRESTACAO I, NATUREZA M, SITUACAO M, RISCO I, VALOR F, UF V2, VARA V20, "
         "PROCESSO V35, DATA_AUTUACAO D"},
    {"OUTRASDOACOES", "IDDOACAO", "DOACAO",
         "IDDOACAO I, IDPRESTACAO I, IDINSTITUICAO I*, DESTINATARIO V50, CNPJ V18, VALOR F"},
    {"OUTRASDOACOESREC", "IDDOACAO", "DOACAOREC",
         "IDDOACAO I, IDPRESTACAO I, IDINSTITUICAO I*, DOADOR V50, CNPJ V18, VALOR F"},
    {"OUTRASEXPORTACOES", "IDEXPORTACAO", "EXPORTACAO",
         "IDEXPORTACAO I, IDPRESTACAO I, PRODUTO V50, PAIS V30, VALOR F"},
    {"OUTRASIMPORTACOES", "IDIMPORTACAO", "IMPORTACAO",
         "IDIMPORTACAO I, IDPRESTACAO I, DATAENTRADA D, DISCRIMINACAO V50, VALOR F, IMPOSTO F"},
    {"OUTRASMANTENEDORES", "IDFINANCIAMENTO", "MANTENEDOR",
         "IDFINANCIAMENTO I, IDPRESTACAO I, NOME V100, VALOR F, CNPJ V18"},
    {"OUTROSENDERECOS", "IDENDERECO", "ENDERECO",
         "IDENDERECO I, IDPRESTACAO I, CNPJ C18, LOGRADOURO V40, NUMERO V10, COMPLEMENTO V20, BAIRRO V25, "
         "MUNICIPIO V12, UF V2, CEP V9, TELEFONE V15, FAX V15, CAIXAPOSTAL V20, CPUF V2, CPCEP V9"},
    {"DADOSOUTROS2", "IDOUTRO", "OUTRO2",
         "IDOUTRO I, IdPrestacao I, CODIGOATIVIDADEECONOMICA2 V9, CODIGOATIVIDADEECONOMICA3 V9, "
         "TEMIMOVEIS I, TEMACOESJUDICIAIS2 I, IRPJ I*, IR_APLIC_FIN I*, IOF I*, ITR I*, II I*, IE I*, "
         "IPI I*, ICMS I*, ITCMD I*, IPVA I*, IPTU I*, ISS I*, ITBI I*, INSSPATRONAL I*, CSLL I*, PIS I*, "
         "COFINS I*, IRPJ_V F, IR_APLIC_FIN_V F, IOF_V F, ITR_V F, II_V F, IE_V F, IPI_V F, ICMS_V F, "
         "ITCMD_V F, IPVA_V F, IPTU_V F, ISS_V F, ITBI_V F, INSSPATRONAL_V F, CSLL_N F, PIS_V F, "
         "COFINS_V F, PrevConselho I, AuditoriaInterna I, Compliance I, Anticorrupcao I, EticaRespSoc I, "
         "ManualCompras I, RecHumanos I, CondutaForn I"},
    {"OUTROSIMOVEIS", "IDIMOVEIS", "IMOVEL",
         "IDIMOVEIS I, IDPRESTACAO I, DESCRICAO M, VALORCONTABIL F, VALORMERCADO F, MATRICULA V30, "
         "CARTORIO V50"},
    {"OUTRASDOTACAO", "IDDOTACAO", "DOTACAO",
         "IDDOTACAO I, IDPRESTACAO I, VALOR F, DATA D, MOEDA C1"},
    {"ANALISES", "IDANALISE", "ANALISE",
         "IDANALISE I, IDINSTITUICAO I, IDPRESTACAO I, TITULO V150, AUTOR I, DATAINICIO D, "
         "DATAALTERACAO D, TEXTO M, TIPO I, DATARESPOSTA D"},
};

// Indexes, in the order the maintenance creates them.
std::vector<Indice> montaIndices()
{
    // Index columns are spelled in upper case even where the table definition mixes case
    // (IDBALANCO here, idBalanco in DADOSBALANCO), so any match against a Tabela must ignore case
    // as Tabela::coluna does. Column order inside an entry is key order: CORRECAO_IDX2 (TABELA,
    // DATA) and CORRECAO_IDX3 (DATA, TABELA) are distinct indexes. The literal
    // PRESTACOES_ASSINATURA_UNICA must stay equal to kIndiceAssinaturaUnica, the name
    // garanteAssinaturaUnica looks up in RDB$INDICES. PRESTACOES_IDX1 is the only Descendente
    // entry.
    return {
        {QStringLiteral("DADOSCADASTRAIS_IDX1"), QStringLiteral("DADOSCADASTRAIS"), {QStringLiteral("IDCADASTRO")}, TipoIndice::Normal},
        {QStringLiteral("DADOSCADASTRAIS_IDX2"), QStringLiteral("DADOSCADASTRAIS"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDCADASTRO")}, TipoIndice::Normal},
        {QStringLiteral("ANALISES0"), QStringLiteral("ANALISES"), {QStringLiteral("IDANALISE")}, TipoIndice::Unico},
        {QStringLiteral("ANALISES_IDX1"), QStringLiteral("ANALISES"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDANALISE")}, TipoIndice::Unico},
        {QStringLiteral("ANALISESTIPOS_IDX1"), QStringLiteral("ANALISESTIPOS"), {QStringLiteral("IDTIPOANALISE")}, TipoIndice::Normal},
        {QStringLiteral("CBO_IDX1"), QStringLiteral("CBO"), {QStringLiteral("CBO"), QStringLiteral("EXERCICIO")}, TipoIndice::Normal},
        {QStringLiteral("CNAE_IDX1"), QStringLiteral("CNAE"), {QStringLiteral("COCNAE"), QStringLiteral("EXERCICIO")}, TipoIndice::Normal},
        {QStringLiteral("COMARCASINDEX1"), QStringLiteral("COMARCAS"), {QStringLiteral("IDCOMARCA")}, TipoIndice::Normal},
        {QStringLiteral("CONTASAREAS0"), QStringLiteral("CONTASAREAS"), {QStringLiteral("IDAREA"), QStringLiteral("IDPRESTACAO")}, TipoIndice::Unico},
        {QStringLiteral("CONTASDEMONSTRATIVOS0"), QStringLiteral("CONTASDEMONSTRATIVOS"), {QStringLiteral("IDCONTA"), QStringLiteral("IDPRESTACAO")}, TipoIndice::Unico},
        {QStringLiteral("CONTASDEMONSTRATIVOS1"), QStringLiteral("CONTASDEMONSTRATIVOS"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDCONTA")}, TipoIndice::Unico},
        {QStringLiteral("INDICEDEMONSTRATIVO"), QStringLiteral("CONTASDEMONSTRATIVOS"), {QStringLiteral("IDDEMONSTRATIVO")}, TipoIndice::Normal},
        {QStringLiteral("CONTASRECURSOSHUMANOS0"), QStringLiteral("CONTASRECURSOSHUMANOS"), {QStringLiteral("IDQUESTAO"), QStringLiteral("IDPRESTACAO")}, TipoIndice::Unico},
        {QStringLiteral("CORRECAO_IDX1"), QStringLiteral("CORRECAO"), {QStringLiteral("IDINDICE")}, TipoIndice::Normal},
        {QStringLiteral("CORRECAO_IDX2"), QStringLiteral("CORRECAO"), {QStringLiteral("TABELA"), QStringLiteral("DATA")}, TipoIndice::Normal},
        {QStringLiteral("CORRECAO_IDX3"), QStringLiteral("CORRECAO"), {QStringLiteral("DATA"), QStringLiteral("TABELA")}, TipoIndice::Normal},
        {QStringLiteral("DADOSATIVIDADES0"), QStringLiteral("DADOSATIVIDADES"), {QStringLiteral("IDATIVIDADE")}, TipoIndice::Unico},
        {QStringLiteral("DADOSBALANCO_IDX2"), QStringLiteral("DADOSBALANCO"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDBALANCO")}, TipoIndice::Normal},
        {QStringLiteral("DADOSINSTITUIDORES0"), QStringLiteral("DADOSINSTITUIDORES"), {QStringLiteral("IDINSTITUIDOR")}, TipoIndice::Unico},
        {QStringLiteral("DADOSMEMBROS_IDX1"), QStringLiteral("DADOSMEMBROS"), {QStringLiteral("IDPESSOA")}, TipoIndice::Normal},
        {QStringLiteral("DADOSMEMBROS_IDX2"), QStringLiteral("DADOSMEMBROS"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("NOME")}, TipoIndice::Normal},
        {QStringLiteral("DADOSORGAOSGESTAO_IDX1"), QStringLiteral("DADOSORGAOSGESTAO"), {QStringLiteral("IDORGAO")}, TipoIndice::Normal},
        {QStringLiteral("DADOSORGAOSGESTAO_IDX2"), QStringLiteral("DADOSORGAOSGESTAO"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDORGAO")}, TipoIndice::Normal},
        {QStringLiteral("DADOSOUTROS_IDX1"), QStringLiteral("DADOSOUTROS"), {QStringLiteral("IDOUTRO")}, TipoIndice::Normal},
        {QStringLiteral("DADOSOUTROS_IDX2"), QStringLiteral("DADOSOUTROS"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDOUTRO")}, TipoIndice::Normal},
        {QStringLiteral("DADOSOUTROS2_IDX1"), QStringLiteral("DADOSOUTROS2"), {QStringLiteral("IDOUTRO")}, TipoIndice::Normal},
        {QStringLiteral("DADOSOUTROS2_IDX2"), QStringLiteral("DADOSOUTROS2"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDOUTRO")}, TipoIndice::Normal},
        {QStringLiteral("DADOSRAIS1_IDX1"), QStringLiteral("DADOSRAIS1"), {QStringLiteral("IDRAIS")}, TipoIndice::Normal},
        {QStringLiteral("DADOSRAIS1_IDX2"), QStringLiteral("DADOSRAIS1"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDRAIS")}, TipoIndice::Normal},
        {QStringLiteral("DADOSRAIS2_IDX1"), QStringLiteral("DADOSRAIS2"), {QStringLiteral("IDFUNCIONARIO")}, TipoIndice::Normal},
        {QStringLiteral("DADOSRAIS2_IDX2"), QStringLiteral("DADOSRAIS2"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("CNPJ"), QStringLiteral("IDRAIS")}, TipoIndice::Normal},
        {QStringLiteral("DADOSRAIS2_IDX3"), QStringLiteral("DADOSRAIS2"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDRAIS"), QStringLiteral("CNPJ")}, TipoIndice::Normal},
        {QStringLiteral("DADOSREGISTROS0"), QStringLiteral("DADOSREGISTROS"), {QStringLiteral("IDREGISTRO")}, TipoIndice::Unico},
        {QStringLiteral("FINANCIAMENTOAUXILIOS0"), QStringLiteral("FINANCIAMENTOAUXILIOS"), {QStringLiteral("IDFINANCIAMENTO")}, TipoIndice::Unico},
        {QStringLiteral("FINANCIAMENTOCONTRATOS0"), QStringLiteral("FINANCIAMENTOCONTRATOS"), {QStringLiteral("IDFINANCIAMENTO")}, TipoIndice::Unico},
        {QStringLiteral("FINANCIAMENTOCONVENIO0"), QStringLiteral("FINANCIAMENTOCONVENIO"), {QStringLiteral("IDFINANCIAMENTO")}, TipoIndice::Unico},
        {QStringLiteral("FINANCIAMENTOGESTAO0"), QStringLiteral("FINANCIAMENTOGESTAO"), {QStringLiteral("IDFINANCIAMENTO")}, TipoIndice::Unico},
        {QStringLiteral("FINANCIAMENTOPARCERIA0"), QStringLiteral("FINANCIAMENTOPARCERIA"), {QStringLiteral("IDFINANCIAMENTO")}, TipoIndice::Unico},
        {QStringLiteral("FINANCIAMENTOSUBVENCOES0"), QStringLiteral("FINANCIAMENTOSUBVENCOES"), {QStringLiteral("IDFINANCIAMENTO")}, TipoIndice::Unico},
        {QStringLiteral("GRUPOS_IDX1"), QStringLiteral("GRUPOS"), {QStringLiteral("IDGRUPO")}, TipoIndice::Normal},
        {QStringLiteral("GRUPOS_IDX2"), QStringLiteral("GRUPOS"), {QStringLiteral("DESCRICAO")}, TipoIndice::Normal},
        {QStringLiteral("GRUPOSITENS_IDX1"), QStringLiteral("GRUPOSITENS"), {QStringLiteral("IDITEM")}, TipoIndice::Normal},
        {QStringLiteral("GRUPOSITENS_IDX2"), QStringLiteral("GRUPOSITENS"), {QStringLiteral("IDGRUPO"), QStringLiteral("IDCONTA")}, TipoIndice::Normal},
        {QStringLiteral("GRUPOSITENS_IDX3"), QStringLiteral("GRUPOSITENS"), {QStringLiteral("IDCONTA"), QStringLiteral("IDGRUPO")}, TipoIndice::Normal},
        {QStringLiteral("CLASSIFICACAO"), QStringLiteral("INSTITUICOES"), {QStringLiteral("CLASSIFICACAOSOCIEDADE")}, TipoIndice::Normal},
        {QStringLiteral("CNPJS"), QStringLiteral("INSTITUICOES"), {QStringLiteral("CNPJ")}, TipoIndice::Normal},
        {QStringLiteral("MUNICIPIOS"), QStringLiteral("INSTITUICOES"), {QStringLiteral("EPMUNICIPIO")}, TipoIndice::Normal},
        {QStringLiteral("NOMES"), QStringLiteral("INSTITUICOES"), {QStringLiteral("NOME")}, TipoIndice::Normal},
        {QStringLiteral("RDB$PRIMARY60"), QStringLiteral("INSTITUICOES"), {QStringLiteral("IDINSTITUICAO")}, TipoIndice::Unico},
        {QStringLiteral("SITUACOES"), QStringLiteral("INSTITUICOES"), {QStringLiteral("SITUACAO")}, TipoIndice::Normal},
        {QStringLiteral("UF"), QStringLiteral("INSTITUICOES"), {QStringLiteral("IDUF")}, TipoIndice::Normal},
        {QStringLiteral("LOG_IDX1"), QStringLiteral("LOG"), {QStringLiteral("IDLOG")}, TipoIndice::Normal},
        {QStringLiteral("LOG_IDX2"), QStringLiteral("LOG"), {QStringLiteral("DATA"), QStringLiteral("USUARIO")}, TipoIndice::Normal},
        {QStringLiteral("LOG_IDX3"), QStringLiteral("LOG"), {QStringLiteral("TIPOOPERACAO"), QStringLiteral("DATA")}, TipoIndice::Normal},
        {QStringLiteral("LOG_IDX4"), QStringLiteral("LOG"), {QStringLiteral("OBJETO"), QStringLiteral("USUARIO"), QStringLiteral("TIPOOPERACAO")}, TipoIndice::Normal},
        {QStringLiteral("MOEDAS_IDX1"), QStringLiteral("MOEDAS"), {QStringLiteral("IDMOEDA")}, TipoIndice::Normal},
        {QStringLiteral("MUNICIPIOS0"), QStringLiteral("MUNICIPIOS"), {QStringLiteral("IDMUNICIPIO")}, TipoIndice::Unico},
        {QStringLiteral("NATUREZAJURIDICA_IDX1"), QStringLiteral("NATUREZAJURIDICA"), {QStringLiteral("CONATUREZAJURIDICA"), QStringLiteral("EXERCICIO")}, TipoIndice::Normal},
        {QStringLiteral("NATUREZAJURIDICA_IDX2"), QStringLiteral("NATUREZAJURIDICA"), {QStringLiteral("EXERCICIO"), QStringLiteral("CONATUREZAJURIDICA")}, TipoIndice::Normal},
        {QStringLiteral("OBSERVACOES_IDX1"), QStringLiteral("OBSERVACOES"), {QStringLiteral("IDOBSERVACAO")}, TipoIndice::Normal},
        {QStringLiteral("OPCOES_IDX1"), QStringLiteral("OPCOES"), {QStringLiteral("IDOPCAO")}, TipoIndice::Normal},
        {QStringLiteral("OPCOESAREAS_IDX1"), QStringLiteral("OPCOESAREAS"), {QStringLiteral("IDOPCAOAREA")}, TipoIndice::Normal},
        {QStringLiteral("OPCOESAREAS_IDX2"), QStringLiteral("OPCOESAREAS"), {QStringLiteral("IDOPCAO"), QStringLiteral("IDAREA")}, TipoIndice::Normal},
        {QStringLiteral("OPCOESCONTAS_IDX1"), QStringLiteral("OPCOESCONTAS"), {QStringLiteral("IDOPCAOCONTA")}, TipoIndice::Normal},
        {QStringLiteral("OPCOESCONTAS_IDX2"), QStringLiteral("OPCOESCONTAS"), {QStringLiteral("IDOPCAO"), QStringLiteral("IDCONTA")}, TipoIndice::Normal},
        {QStringLiteral("OUTRASACOESJUDICIAIS0"), QStringLiteral("OUTRASACOESJUDICIAIS"), {QStringLiteral("IDACAO")}, TipoIndice::Unico},
        {QStringLiteral("OUTRASDOACOES0"), QStringLiteral("OUTRASDOACOES"), {QStringLiteral("IDDOACAO")}, TipoIndice::Unico},
        {QStringLiteral("OUTRASDOACOESREC0"), QStringLiteral("OUTRASDOACOESREC"), {QStringLiteral("IDDOACAO")}, TipoIndice::Unico},
        {QStringLiteral("INDICEDOTACAO"), QStringLiteral("OUTRASDOTACAO"), {QStringLiteral("IDDOTACAO")}, TipoIndice::Normal},
        {QStringLiteral("OUTRASEXPORTACOES0"), QStringLiteral("OUTRASEXPORTACOES"), {QStringLiteral("IDEXPORTACAO")}, TipoIndice::Unico},
        {QStringLiteral("OUTRASIMPORTACOES0"), QStringLiteral("OUTRASIMPORTACOES"), {QStringLiteral("IDIMPORTACAO")}, TipoIndice::Unico},
        {QStringLiteral("OUTRASMANTENEDORES0"), QStringLiteral("OUTRASMANTENEDORES"), {QStringLiteral("IDFINANCIAMENTO")}, TipoIndice::Unico},
        {QStringLiteral("OUTROSENDERECOS0"), QStringLiteral("OUTROSENDERECOS"), {QStringLiteral("IDENDERECO")}, TipoIndice::Unico},
        {QStringLiteral("PLANOAREAS0"), QStringLiteral("PLANOAREAS"), {QStringLiteral("IDCONTA")}, TipoIndice::Unico},
        {QStringLiteral("PLANODEMONSTRATIVOS_IDX1"), QStringLiteral("PLANODEMONSTRATIVOS"), {QStringLiteral("IDCONTA")}, TipoIndice::Normal},
        {QStringLiteral("PLANODEMONSTRATIVOS_IDX2"), QStringLiteral("PLANODEMONSTRATIVOS"), {QStringLiteral("SEQUENCIA"), QStringLiteral("IDCONTA")}, TipoIndice::Normal},
        {QStringLiteral("PLANODEMONSTRATIVOS_IDX3"), QStringLiteral("PLANODEMONSTRATIVOS"), {QStringLiteral("NOMECONTA")}, TipoIndice::Normal},
        {QStringLiteral("PLANOINDICADORES_IDX1"), QStringLiteral("PLANOINDICADORES"), {QStringLiteral("IDCONTA")}, TipoIndice::Normal},
        {QStringLiteral("PLANORECURSOSHUMANOS0"), QStringLiteral("PLANORECURSOSHUMANOS"), {QStringLiteral("IDQUESTAO")}, TipoIndice::Unico},
        {QStringLiteral("ASSINATURA"), QStringLiteral("PRESTACOES"), {QStringLiteral("ASSINATURA"), QStringLiteral("SIGLAUF"), QStringLiteral("ANO")}, TipoIndice::Normal},
        // A signature names one PC version: never stored twice (see AssinaturaUnica.h).
        {QStringLiteral("PRESTACOES_ASSINATURA_UNICA"), QStringLiteral("PRESTACOES"), {QStringLiteral("ASSINATURA")}, TipoIndice::Unico},
        {QStringLiteral("PRESTACOES_IDX1"), QStringLiteral("PRESTACOES"), {QStringLiteral("IDINSTITUICAO"), QStringLiteral("ANO"), QStringLiteral("ORDEM")}, TipoIndice::Descendente},
        {QStringLiteral("PRESTACOES_IDX2"), QStringLiteral("PRESTACOES"), {QStringLiteral("IDINSTITUICAO"), QStringLiteral("ANO"), QStringLiteral("ASSINATURAREFERENCIA")}, TipoIndice::Normal},
        {QStringLiteral("RDB$PRIMARY57"), QStringLiteral("PRESTACOES"), {QStringLiteral("IDPRESTACAO")}, TipoIndice::Unico},
        {QStringLiteral("QUERY_IDX1"), QStringLiteral("QUERY"), {QStringLiteral("LANCAMENTO")}, TipoIndice::Normal},
        {QStringLiteral("QUERY_IDX2"), QStringLiteral("QUERY"), {QStringLiteral("NOME"), QStringLiteral("DATA")}, TipoIndice::Normal},
        {QStringLiteral("TABELA_IDX1"), QStringLiteral("TABELA"), {QStringLiteral("IDTIPOINDICE"), QStringLiteral("TABELA")}, TipoIndice::Normal},
        {QStringLiteral("UF_IDX1"), QStringLiteral("UF"), {QStringLiteral("IDUF")}, TipoIndice::Normal},
        {QStringLiteral("UF_IDX2"), QStringLiteral("UF"), {QStringLiteral("SIGLA")}, TipoIndice::Normal},
        {QStringLiteral("UF_IDX3"), QStringLiteral("UF"), {QStringLiteral("UF")}, TipoIndice::Normal},
        {QStringLiteral("USUARIOS0"), QStringLiteral("USUARIOS"), {QStringLiteral("IDUSUARIO")}, TipoIndice::Unico},
        {QStringLiteral("CONTASRECURSOSHUMANOS_IDX1"), QStringLiteral("CONTASRECURSOSHUMANOS"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDRH")}, TipoIndice::Normal},
        {QStringLiteral("FINANCIAMENTOAUXILIOS_IDX1"), QStringLiteral("FINANCIAMENTOAUXILIOS"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDFINANCIAMENTO")}, TipoIndice::Normal},
        {QStringLiteral("FINANCIAMENTOCONTRATOS_IDX1"), QStringLiteral("FINANCIAMENTOCONTRATOS"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDFINANCIAMENTO")}, TipoIndice::Normal},
        {QStringLiteral("FINANCIAMENTOCONVENIO_IDX1"), QStringLiteral("FINANCIAMENTOCONVENIO"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDFINANCIAMENTO")}, TipoIndice::Normal},
        {QStringLiteral("FINANCIAMENTOGESTAO_IDX1"), QStringLiteral("FINANCIAMENTOGESTAO"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDFINANCIAMENTO")}, TipoIndice::Normal},
        {QStringLiteral("FINANCIAMENTOPARCERIA_IDX1"), QStringLiteral("FINANCIAMENTOPARCERIA"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDFINANCIAMENTO")}, TipoIndice::Normal},
        {QStringLiteral("FINANCIAMENTOSUBVENCOES_IDX1"), QStringLiteral("FINANCIAMENTOSUBVENCOES"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDFINANCIAMENTO")}, TipoIndice::Normal},
        {QStringLiteral("MUNICIPIOCOMARCA_IDX1"), QStringLiteral("MUNICIPIOCOMARCA"), {QStringLiteral("IDMUNICIPIO"), QStringLiteral("IDCOMARCA")}, TipoIndice::Normal},
        {QStringLiteral("MUNICIPIOCOMARCA_IDX2"), QStringLiteral("MUNICIPIOCOMARCA"), {QStringLiteral("IDCOMARCA"), QStringLiteral("IDMUNICIPIO")}, TipoIndice::Normal},
        {QStringLiteral("OBSERVACOES_IDX2"), QStringLiteral("OBSERVACOES"), {QStringLiteral("TELA")}, TipoIndice::Normal},
        {QStringLiteral("OUTRASACOESJUDICIAIS_IDX1"), QStringLiteral("OUTRASACOESJUDICIAIS"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("VALOR"), QStringLiteral("IDACAO")}, TipoIndice::Normal},
        {QStringLiteral("OUTRASDOACOES_IDX1"), QStringLiteral("OUTRASDOACOES"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDDOACAO")}, TipoIndice::Normal},
        {QStringLiteral("OUTRASDOACOESREC_IDX1"), QStringLiteral("OUTRASDOACOESREC"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDDOACAO")}, TipoIndice::Normal},
        {QStringLiteral("OUTRASDOTACAO_IDX1"), QStringLiteral("OUTRASDOTACAO"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDDOTACAO")}, TipoIndice::Normal},
        {QStringLiteral("OUTRASEXPORTACOES_IDX1"), QStringLiteral("OUTRASEXPORTACOES"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDEXPORTACAO")}, TipoIndice::Normal},
        {QStringLiteral("OUTRASIMPORTACOES_IDX1"), QStringLiteral("OUTRASIMPORTACOES"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDIMPORTACAO")}, TipoIndice::Normal},
        {QStringLiteral("OUTRASMANTENEDORES_IDX1"), QStringLiteral("OUTRASMANTENEDORES"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDFINANCIAMENTO")}, TipoIndice::Normal},
        {QStringLiteral("OUTROSENDERECOS_IDX1"), QStringLiteral("OUTROSENDERECOS"), {QStringLiteral("IDPRESTACAO"), QStringLiteral("IDENDERECO")}, TipoIndice::Normal},
        {QStringLiteral("EXPORTACAO_IDX0"), QStringLiteral("EXPORTACAO"), {QStringLiteral("IDEXPORTA")}, TipoIndice::Normal},
        {QStringLiteral("EXPORTACAO_IDX1"), QStringLiteral("EXPORTACAO"), {QStringLiteral("NOME")}, TipoIndice::Normal},
        {QStringLiteral("EXPORTACAO_CAMPOS_IDX0"), QStringLiteral("EXPORTACAO_CAMPOS"), {QStringLiteral("IDCAMPO")}, TipoIndice::Normal},
        {QStringLiteral("EXPORTACAO_CAMPOS_IDX1"), QStringLiteral("EXPORTACAO_CAMPOS"), {QStringLiteral("IDEXPORTA"), QStringLiteral("TABELA"), QStringLiteral("CAMPO")}, TipoIndice::Normal},
        {QStringLiteral("EXPORTACAO_CAMPOS_IDX2"), QStringLiteral("EXPORTACAO_CAMPOS"), {QStringLiteral("IDEXPORTA"), QStringLiteral("CAMPO"), QStringLiteral("TABELA")}, TipoIndice::Normal},
        {QStringLiteral("EXPORTACAO_VALORES_IDX0"), QStringLiteral("EXPORTACAO_VALORES"), {QStringLiteral("IDVALOR")}, TipoIndice::Normal},
        {QStringLiteral("EXPORTACAO_VALORES_IDX1"), QStringLiteral("EXPORTACAO_VALORES"), {QStringLiteral("IDCAMPO")}, TipoIndice::Normal},
        {QStringLiteral("EXPORTACAO_ORDEM_IDX0"), QStringLiteral("EXPORTACAO_ORDEM"), {QStringLiteral("IDORDEM")}, TipoIndice::Normal},
        {QStringLiteral("EXPORTACAO_ORDEM_IDX1"), QStringLiteral("EXPORTACAO_ORDEM"), {QStringLiteral("IDCAMPO")}, TipoIndice::Normal},
        {QStringLiteral("RECURSOSPUBLICOS_ORDEM_IDX0"), QStringLiteral("RECURSOSPUBLICOS"), {QStringLiteral("IDRECURSO")}, TipoIndice::Normal},
        {QStringLiteral("RECURSOSPUBLICOS_ORDEM_IDX1"), QStringLiteral("RECURSOSPUBLICOS"), {QStringLiteral("IDINSTITUICAO")}, TipoIndice::Normal},
    };
}

// Reads one definition such as " IDINSTITUICAO I*". Trimming drops the space left after the comma
// split, and a malformed entry throws std::logic_error. All definitions are parsed while tabelas()
// initializes its function-local static, so one bad entry makes that first call throw; such a
// static is not marked initialized after a throwing initializer, so the next call retries the
// whole build.
Coluna parseColuna(const QString &definicao)
{
    const QStringList partes = definicao.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Name and type code must be exactly two words: "NOME" with no type, or "NOME V 20" with a
    // split type, has another part count and throws here.
    if (partes.size() != 2)
        throw std::logic_error("bad column definition");
    Coluna c;
    c.nome = partes[0];
    QString t = partes[1];
    // Markers come off the end in any order or number: "I*" sets somenteBase, "I!" sets naoNulo,
    // "I*!" or "I!*" sets both. After the loop only the type letter and any size remain.
    while (t.endsWith(QLatin1Char('*')) || t.endsWith(QLatin1Char('!'))) {
        if (t.endsWith(QLatin1Char('*')))
            c.somenteBase = true;
        else
            c.naoNulo = true;
        t.chop(1);
    }
    // The type letter is case-sensitive, unlike column names: a lower-case "v" reaches the default
    // branch and throws.
    switch (t.at(0).toLatin1()) {
    case 'I': c.tipo = TipoColuna::Inteiro; break;
    case 'S': c.tipo = TipoColuna::Curto; break;
    case 'F': c.tipo = TipoColuna::Duplo; break;
    case 'D': c.tipo = TipoColuna::Data; break;
    case 'V': c.tipo = TipoColuna::Texto; break;
    case 'C': c.tipo = TipoColuna::TextoFixo; break;
    case 'M': c.tipo = TipoColuna::Memo; break;
    case 'B': c.tipo = TipoColuna::Blob; break;
    default: throw std::logic_error("bad column type");
    }
    // Only V and C carry a size: "V120" gives 120, "C18" gives 18, and toInt yields 0 when the
    // digits are missing. Any other type leaves tamanho at Coluna's default.
    if (c.tipo == TipoColuna::Texto || c.tipo == TipoColuna::TextoFixo)
        c.tamanho = t.mid(1).toInt();
    return c;
}

// Converts one Definicao into a Tabela. The literals hold only ASCII, so fromLatin1 keeps every
// character, and an empty colunaId or sufixo becomes an empty QString.
Tabela monta(const Definicao &d)
{
    Tabela t;
    t.nome = QString::fromLatin1(d.nome);
    t.colunaId = QString::fromLatin1(d.colunaId);
    t.sufixo = QString::fromLatin1(d.sufixo);
    // Columns keep the order of the definition string, so for the PC content tables
    // Tabela::colunas and nomesColunas follow package column order.
    for (const QString &def : QString::fromLatin1(d.colunas).split(QLatin1Char(',')))
        t.colunas.push_back(parseColuna(def));
    return t;
}

// One Tabela per Definicao entry, none merged or skipped: core tables first, then reference
// tables, then PC content tables. tabelas() returns them in this order, and tabela() keys its map
// from this same vector.
std::vector<Tabela> montaTodas()
{
    std::vector<Tabela> v;
    for (const auto &d : kNucleo)
        v.push_back(monta(d));
    for (const auto &d : kReferencia)
        v.push_back(monta(d));
    for (const auto &d : kConteudo)
        v.push_back(monta(d));
    return v;
}

}  // namespace

// Finds a column by a case-insensitive linear scan, so "IDBALANCO" finds the column defined as
// idBalanco. The pointer aims into colunas and stays valid while this Tabela is neither changed
// nor destroyed; for tables from tabelas() that is the whole run. Returns nullptr when no column
// matches. Because parseColuna always gives a non-empty name, an empty query also gives nullptr.
const Coluna *Tabela::coluna(const QString &n) const
{
    for (const Coluna &c : colunas)
        if (c.nome.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// Column names upper-cased, in definition order. With pacote true the main-database-only columns
// ("*") are left out, so DADOSMEMBROS ends at TIPOMANDATO without DATA_NASCTO. With pacote false
// every column is listed.
QStringList Tabela::nomesColunas(bool pacote) const
{
    QStringList r;
    for (const Coluna &c : colunas)
        if (!pacote || !c.somenteBase)
            r << c.nome.toUpper();
    return r;
}

// Built on the first call and never changed afterwards, so references and pointers into it,
// including those held by tabela()'s map, stay valid for the rest of the program; C++ makes that
// first initialization thread-safe.
const std::vector<Tabela> &tabelas()
{
    static const std::vector<Tabela> todas = montaTodas();
    return todas;
}

// Same one-time, lazy build as tabelas(), holding the list from montaIndices in its creation
// order.
const std::vector<Indice> &indices()
{
    static const std::vector<Indice> todos = montaIndices();
    return todos;
}

// Looks a table up ignoring case and surrounding spaces: " prestacoes " finds PRESTACOES. An
// unknown or empty name gives nullptr.
const Tabela *tabela(const QString &nome)
{
    // Filled once, from the vector tabelas() keeps for the whole run, so the stored pointers stay
    // valid. Keys are upper case; if two tables shared a name, the later insert would replace the
    // earlier one.
    static const QHash<QString, const Tabela *> porNome = [] {
        QHash<QString, const Tabela *> h;
        for (const Tabela &t : tabelas())
            h.insert(t.nome.toUpper(), &t);
        return h;
    }();
    // The name is trimmed and upper-cased here so that it matches the upper-cased keys stored
    // above.
    return porNome.value(nome.trimmed().toUpper(), nullptr);
}

}  // namespace kovan::esquema
