// Rule catalogue of the registration data ("Dados Cadastrais") and the
// management data ("Gestão"): one row per test, in the order they run, plus
// the named functions for the CNPJ, the legal-nature look-up and the members
// of the bodies.
#include "verification/Catalogo.h"

#include "app/Texto.h"

#include <QDate>

namespace kovan::verificacao {

namespace {

// Builds, once, the ordered list of registration and management tests. Each Fonte alias below
// points at a DataSet member of DadosTabelas. Most tests are declarative rows that combine field
// conditions on those sources. The CNPJ, the legal-nature code and the members of the bodies get
// plain functions wrapped by funcao. Those functions receive the Contexto, read fields and the
// year from it, and report through x.adiciona. Rows reach the result list in catalogue order, so
// reordering entries reorders the report.
constexpr Fonte DC = &DadosTabelas::qDadosCadastrais;
constexpr Fonte DO = &DadosTabelas::qOutrosDados;
constexpr Fonte OE = &DadosTabelas::qOutrosEnderecos;
constexpr Fonte INS = &DadosTabelas::qInstituidores;
constexpr Fonte REG = &DadosTabelas::qRegistros;
constexpr Fonte OG = &DadosTabelas::qOrgaosGestao;
// MEM names the same dataset that regraIntegrantes steps through with primeiro and proximo.
constexpr Fonte MEM = &DadosTabelas::qDadosMembros;

// These are references to the shared kind texts. Pendencia::erro compares against kErro, so only
// rows added with Erro make temErro true.
const QString &Erro = kErro;
const QString &Aviso = kAviso;

// Rule 34: blanks, too short or one repeated digit; the check digits are not computed.
void regraCnpj(Contexto &x)
{
    // Entries are matched against the trimmed text exactly, so the masked form is required.
    // Fourteen bare zeros, for example, are not in the list.
    static const QStringList repetidos = {
        "00.000.000/0000-00", "11.111.111/1111-11", "22.222.222/2222-22", "33.333.333/3333-33",
        "44.444.444/4444-44", "55.555.555/5555-55", "66.666.666/6666-66", "77.777.777/7777-77",
        "88.888.888/8888-88", "99.999.999/9999-99"};
    const QString cnpj = textoCampo(x.v(DC, "CNPJ"));
    const QString aparado = Apara(cnpj);
    // A null CNPJ gives "", size 0, and is reported. "  12.345.678/0001-90" is also reported
    // because the untrimmed text starts with two blanks, even though it is long once trimmed.
    if (aparado.size() <= 2 || cnpj.startsWith(QLatin1String("  ")) || repetidos.contains(aparado))
        x.adiciona(QStringLiteral("Identificação"), QStringLiteral("CNPJ"), QStringLiteral("Não Informado ou inválido"),
                   Erro);
}

// Rule 35b: a code of 3 or more characters that the legal-nature table of the PC's year does not hold.
void regraNaturezaJuridica(Contexto &x)
{
    const QVariant v = x.v(DC, "CODIGONATUREZAJURIDICA");
    // Codes shorter than 3 are left to the preceding "Não Informado" row, so a code is reported as
    // missing or as invalid, never both.
    if (comprimento(v) < 3)
        return;
    const QString codigo = Apara(textoCampo(v));
    const DataSet &nj = x.d.qNaturezaJuridica;
    const int c = nj.indiceCampo(QStringLiteral("CONATUREZAJURIDICA"));
    // The scan is linear and compares trimmed texts with case kept. An empty table makes every
    // code of 3 or more characters invalid.
    for (int l = 0; l < nj.quantidade(); ++l)
        if (Apara(textoCampo(nj.valor(l, c))) == codigo)
            return;
    x.adiciona(QStringLiteral("Identificação"), QStringLiteral("Código da Natureza Jurídica"),
               QStringLiteral("Código inválido"), Aviso);
}

// A QDateTime loses its time. Any other value is parsed from the first 10 trimmed characters, so
// "31/12/2020 10:00" becomes 31/12/2020. Unparsable text gives an invalid QDate, and callers check
// validity before comparing.
QDate dataDe(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(Apara(textoCampo(v)).left(10), QStringLiteral("dd/MM/yyyy"));
}

// Rule 45: the members of the bodies, counted against the declared sizes.
void regraIntegrantes(Contexto &x)
{
    const qint64 od = inteiro(x.v(OG, "ODNUMEROMEMBROS"));
    const qint64 ogn = inteiro(x.v(OG, "OGNUMEROMEMBROS"));
    const qint64 oci = inteiro(x.v(OG, "OCINUMEROMEMBROS"));
    // Null sizes read as 0. When the declared sizes sum to 0 or less, no member test runs at all.
    if (od + ogn + oci <= 0)
        return;
    // The counters start at the declared sizes and drop by one per member of the matching body.
    // For example, OD 5 with 4 matching members leaves 1, which gives "Menor que informado". A
    // value of -1 gives "Maior que informado".
    qint64 deliberativo = od, gestao = ogn, controle = oci;
    const QString integrantes = QStringLiteral("Informações dos integrantes");
    const QString naoInformado = QStringLiteral("Não Informado");
    const QString naoInformada = QStringLiteral("Não Informada");
    DataSet &m = x.d.qDadosMembros;
    // With no members, the counters keep their full values, so each body declared with a positive
    // size is also reported below as "Menor que informado".
    if (m.vazio()) {
        x.adiciona(integrantes, QStringLiteral("Integrantes da Instituição"), QStringLiteral("Não Informados"), Erro);
    } else {
        // The denominations are compared in upper case with the member's body. Only bodies of 3 or
        // more characters are compared, so an empty denomination never matches.
        const QString ogDen = textoCampo(x.v(OG, "OGDENOMINACAO")).toUpper();
        const QString odDen = textoCampo(x.v(OG, "ODDENOMINACAO")).toUpper();
        const QString ociDen = textoCampo(x.v(OG, "OCIDENOMINACAO")).toUpper();
        static const QStringList cpfsRepetidos = {"111.111.111-11", "222.222.222-22", "333.333.333-33",
                                                  "444.444.444-44", "555.555.555-55", "666.666.666-66",
                                                  "777.777.777-77", "888.888.888-88", "999.999.999-99",
                                                  "000.000.000-00"};
        for (m.primeiro(); !m.eof(); m.proximo()) {
            // The name is the place column of the member's rows and is cut to that column's width.
            const QString membro = textoCampo(x.v(MEM, "NOME")).left(kLarguraTipo);
            auto curtoM = [&](const char *campo, int n) { return comprimento(x.v(MEM, campo)) < n; };
            auto add = [&](const QString &campo, const QString &msg, const QString &p) { x.adiciona(membro, campo, msg, p); };
            // A missing name is reported under the general place, since the member's own place
            // would be blank.
            if (curtoM("NOME", 3))
                x.adiciona(integrantes, QStringLiteral("Nome"), naoInformado, Erro);
            if (!curtoM("ORGAO", 3)) {
                const QString orgao = textoCampo(x.v(MEM, "ORGAO")).toUpper();
                // The else-if order gives precedence to gestão, then deliberativo, then controle.
                // If two bodies share a denomination, their members count only for the first. A
                // body that matches none decrements nothing.
                if (orgao == ogDen)
                    --gestao;
                else if (orgao == odDen)
                    --deliberativo;
                else if (orgao == ociDen)
                    --controle;
            } else {
                add(QStringLiteral("Orgão"), naoInformado, Erro);
            }
            // A state of "X", in any case, selects the second set of tests. Every other value,
            // empty included, takes this branch.
            if (textoCampo(x.v(MEM, "ESTADO")).toUpper() != QLatin1String("X")) {
                if (curtoM("CARGO", 3))
                    add(QStringLiteral("Cargo"), naoInformado, Erro);
                if (!curtoM("CPF", 3)) {
                    if (cpfsRepetidos.contains(textoCampo(x.v(MEM, "CPF"))))
                        add(QStringLiteral("CPF"), QStringLiteral("Inconsistente"), Aviso);
                } else {
                    add(QStringLiteral("CPF"), naoInformado, Erro);
                }
                if (curtoM("CI", 3))
                    add(QStringLiteral("CI"), naoInformado, Erro);
                if (curtoM("INICIOMANDATO", 3))
                    add(QStringLiteral("Início Mandato"), naoInformado, Erro);
                // The end of the mandate is tested only when TIPOMANDATO reads 0, null included.
                if (inteiro(x.v(MEM, "TIPOMANDATO")) == 0) {
                    if (!curtoM("TERMINOMANDATO", 3)) {
                        const QDate termino = dataDe(x.v(MEM, "TERMINOMANDATO"));
                        const QDate inicio = dataDe(x.v(MEM, "INICIOMANDATO"));
                        // For example, with x.ano 2020 and an end of 31/12/2019 the result is an
                        // Aviso. An invalid end or start date skips the test silently.
                        if (termino.isValid() && termino.year() < x.ano)
                            add(QStringLiteral("Término Mandato"), QStringLiteral("Anterior ao exercício"), Aviso);
                        if (inicio.isValid() && termino.isValid() && inicio > termino)
                            add(QStringLiteral("Término Mandato"), QStringLiteral("Anterior ao início"), Erro);
                    } else {
                        add(QStringLiteral("Término Mandato"), naoInformado, Aviso);
                    }
                }
                if (curtoM("LOGRADOURO", 3))
                    add(QStringLiteral("Logradouro"), naoInformado, Erro);
                // This checks the untrimmed text for having no characters, unlike the length tests
                // around it.
                if (verificacao::vazio(x.v(MEM, "ESTADO")))
                    add(QStringLiteral("UF"), naoInformado, Erro);
                if (curtoM("MUNICIPIO", 3))
                    add(QStringLiteral("Município"), naoInformado, Erro);
                if (curtoM("CEP", 3))
                    add(QStringLiteral("CEP"), naoInformado, Erro);
                // The birth date is asked only for years after 2016.
                if (x.ano > 2016 && curtoM("DATA_NASCTO", 3))
                    add(QStringLiteral("Data de Nascimento"), naoInformada, Aviso);
            } else {
                if (curtoM("CARGO", 3))
                    add(QStringLiteral("Cargo"), naoInformado, Erro);
                if (curtoM("CI", 3))
                    add(QStringLiteral("Nacionalidade"), naoInformada, Erro);
                if (curtoM("LOGRADOURO", 3))
                    add(QStringLiteral("Endereço completo"), naoInformado, Erro);
                if (curtoM("MUNICIPIO", 3))
                    add(QStringLiteral("Cidade"), naoInformada, Erro);
                if (curtoM("EMAIL", 2))
                    add(QStringLiteral("Estado"), naoInformado, Erro);
                if (curtoM("BAIRRO", 3))
                    add(QStringLiteral("País"), naoInformado, Erro);
            }
        }
    }
    (void)controle;  // the internal-control counter is not reported
    const QString delib = QStringLiteral("Núm integrantes Órgão Delib");
    const QString gestor = QStringLiteral("Núm integrantes Órgão Gestor");
    // The comparison uses the counters left by the loop. A negative value means more members than
    // declared.
    if (deliberativo < 0)
        x.adiciona(integrantes, delib, QStringLiteral("Maior que informado"), Aviso);
    if (deliberativo > 0)
        x.adiciona(integrantes, delib, QStringLiteral("Menor que informado"), Erro);
    if (gestao < 0)
        x.adiciona(integrantes, gestor, QStringLiteral("Maior que informado"), Aviso);
    if (gestao > 0)
        x.adiciona(integrantes, gestor, QStringLiteral("Menor que informado"), Erro);
}

// The outside-the-state address of 12e: the row's CNPJ equal to the main one.
Cond cnpjIgualAoPrincipal()
{
    return quando([](const Contexto &c) {
        const QVariant v = c.v(OE, "CNPJ");
        // The 3-character floor stops two blank CNPJs from counting as equal. The blank case is
        // left to the catalogue row that follows.
        return comprimento(v) >= 3 && Apara(textoCampo(v)) == Apara(textoCampo(c.v(DC, "CNPJ")));
    });
}

// A certificate of the registrations (year after 2018).
Catalogo certificadoRecente(const char *resposta, const char *arquivo, const char *campo)
{
    // The second row needs the answer to be exactly 1, so an unanswered question yields only the
    // first row.
    return {regra(semResposta(DC, resposta), "Registros", campo, "Não Informado", Aviso),
            regra(igual(DC, resposta, 1) && vazio(DC, arquivo), "Registros", campo, "Pdf Não Informado", Aviso)};
}

Catalogo concatena(std::initializer_list<Catalogo> partes)
{
    Catalogo r;
    for (const Catalogo &p : partes)
        r.insert(r.end(), p.begin(), p.end());
    return r;
}

// A family of registrations: the three levels and the all-"Não" test, when the flag is 1.
Passo niveis(const char *flag, const char *mun, const char *cMun, const char *est, const char *cEst,
             const char *fed, const char *cFed, const char *campoSoma)
{
    // The four rows apply only when the family's flag is 1. The last one is the sole Erro and
    // needs all three levels to read 2.
    return se(igual(DC, flag, 1), {
        regra(semResposta(DC, mun), "Registros", cMun, "Não Informado", Aviso),
        regra(semResposta(DC, est), "Registros", cEst, "Não Informado", Aviso),
        regra(semResposta(DC, fed), "Registros", cFed, "Não Informado", Aviso),
        regra(igual(DC, mun, 2) && igual(DC, est, 2) && igual(DC, fed, 2), "Registros", campoSoma, "Não Informado", Erro),
    });
}

}  // namespace

// The catalogue is a function-local static, so it is built on the first call, and C++ makes that
// initialisation happen once even with concurrent callers. The returned reference stays valid for
// the rest of the program.
const Catalogo &catalogoCadastro()
{
    // Order matters in several places. The short-code row precedes regraNaturezaJuridica, and the
    // equal-CNPJ row precedes the missing-CNPJ row for other addresses. The statute transcription
    // needs 300 trimmed characters, so 299 is reported. After 2018, the CEBAS questions are asked
    // only when the flag is 1. In earlier years, the flag itself is tested first.
    static const Catalogo c = {
        // Registration and addresses
        regra(semResposta(DC, "CLASSIFICACAOSOCIEDADE"), "Cadastro", "Classificação", "Não selecionada", Erro),
        regra(curto(DC, "NOMEENTIDADE", 3), "Cadastro", "Nome Empresarial", "Não informado", Erro),
        regra(curto(DC, "SEDELOGRADOURO", 3), "Endereço da Sede/Matriz", "Logradouro", "Não Informado", Erro),
        regra(vazio(DC, "SEDEUF"), "Endereço da Sede/Matriz", "UF", "Não Informado", Erro),
        regra(curto(DC, "SEDEMUNICIPIO", 3), "Endereço da Sede/Matriz", "Município", "Não Informado", Erro),
        regra(curto(DC, "SEDECEP", 3), "Endereço da Sede/Matriz", "CEP", "Não Informado", Erro),
        regra(curto(DC, "SEDETELEFONE", 3), "Endereço da Sede/Matriz", "Telefone", "Não Informado", Aviso),
        regra(anoApos(2015) && curto(DC, "MUDANCA_ENDER", 1), "Cadastro", "Mudança de sede?", "Não Informado", Erro),
        se(sedeForaDoEstado(), {
            regra(curto(DC, "EPUFLOGRADOURO", 3), "Endereço principal no estado", "Logradouro", "Não Informado", Erro),
            regra(vazio(DC, "EPUFUF"), "Endereço principal no estado", "UF", "Não Informado", Erro),
            regra(curto(DC, "EPUFMUNICIPIO", 3), "Endereço principal no estado", "Município", "Não Informado", Erro),
            regra(curto(DC, "EPUFCEP", 3), "Endereço principal no estado", "CEP", "Não Informado", Erro),
            regra(curto(DC, "EPUFTELEFONE", 3), "Endereço principal no estado", "Telefone", "Não Informado", Aviso),
            regra(curto(DC, "EPUFCNPJ", 3), "Endereço principal no estado", "CNPJ", "Não Informado", Erro),
        }),
        regra(semResposta(DC, "OUTROSENDERECOSPAIS"), "Outros endereços", "Outros endereços no País", "Não Informado", Erro),
        regra(igual(DC, "OUTROSENDERECOSPAIS", 1) && semLinhas(OE), "Outros endereços", "Outros endereços", "Não relacionados", Erro),
        se(igual(DC, "OUTROSENDERECOSPAIS", 1), {paraCada(OE, {
            regra(curto(OE, "LOGRADOURO", 3), "Outros endereços", "Logradouro", "Não Informado", Erro),
            regra(vazio(OE, "UF"), "Outros endereços", "UF", "Não Informado", Erro),
            regra(curto(OE, "MUNICIPIO", 3), "Outros endereços", "Município", "Não Informado", Erro),
            regra(curto(OE, "CEP", 3), "Outros endereços", "CEP", "Não Informado", Erro),
            regra(cnpjIgualAoPrincipal(), "Outros endereços", "CNPJ", "Igual ao endereço principal", Aviso),
            regra(curto(OE, "CNPJ", 3), "Outros endereços", "CNPJ", "Não Informado", Erro),
        })}),
        regra(semResposta(DC, "OUTROSENDERECOSEXTERIOR"), "Outros Endereços", "Outros Endereços no Exterior", "Não Informado", Erro),

        // Founding, by classification
        se(classificacao(1), {
            regra(!vazio(DC, "LEIAUTORIZACAO") && vazio(DC, "LEIPDF"), "Instituição", "Arquivo Pdf Lei de autorização", "Não Informado", Aviso),
            regra(!vazio(DC, "LADECRETOLEGISLATIVO") && vazio(DC, "DECRETOPDF"), "Instituição", "Arquivo Pdf Decreto de constituição", "Não Informado", Aviso),
            regra(!vazio(DC, "ORGESTRANGAUTORIZFUNC") && vazio(DC, "AUTORIZACAOPDF"), "Instituição", "Arquivo Pdf autorização empr.estrangeira", "Não Informado", Aviso),
            regra(!vazio(DC, "ECTABELIAO") && vazio(DC, "ESCRITURAPDF"), "Instituição", "Arquivo Pdf Escritura de constituição", "Não Informado", Aviso),
            regra(semResposta(DC, "DIREITO"), "Instituição", "Direito", "Não Informado", Erro),
            regra(semResposta(DC, "FORMAINSTITUICAO"), "Instituição", "Forma de Instituicao", "Não Informado", Erro),
            regra(igual(DC, "INSTPODERPUBLICO", 2) && igual(DC, "INSTPESSOAFISICA", 2) && igual(DC, "INSTPESSOAJURIDICA", 2),
                  "Instituição", "Instituidor", "Não Informado", Erro),
            regra(semLinhas(INS), "Instituição", "Nomes dos Instituidores", "Não relacionados", Erro),
            regra(curto(DC, "ECDATA", 3), "Instituição", "Data da Escritura de Constituição", "Não Informada", Erro),
            regra(curto(DC, "ECTABELIAO", 3), "Instituição", "Tabelião Escrit. Constituição", "Não Informado", Erro),
            regra(curto(DC, "PAMPPORTARIA", 3), "Instituição", "Portaria/Resolução de Aprovação do MP", "Não Informado", Aviso),
        }),
        se(!classificacao(1), {
            regra(curto(DC, "ASSEMBLEIADATA", 3), "Instituição", "Data da Assembléia de Instituição", "Não Informada", Aviso),
            regra(comprimentoZero(DC, "ASSEMBLEIAMEMBROS"), "Instituição", "No. associados/membros inst.", "Não Informado", Aviso),
            regra(curto(DO, "DATAULTIMAASSEMBLEIA", 3), "Quadro Associativo", "Data últ. Assembléia", "Não Informada", Aviso),
            regra(curto(DO, "DATAULTIMAELEICAO", 3), "Quadro Associativo", "Data da última eleição", "Não Informada", Aviso),
            regra(comprimentoZero(DO, "MEMBROSREGISTRADOS"), "Quadro Associativo", "No. assoc/membr registrados", "Não Informado", Aviso),
            regra(comprimentoZero(DO, "MEMBROSEMDIA"), "Quadro Associativo", "No. assoc/membr em dia", "Não Informado", Aviso),
            regra(comprimentoZero(DO, "MEMBROSEMATRASO"), "Quadro Associativo", "No. assoc/membr em atraso", "Não Informado", Aviso),
            regra(comprimentoZero(DO, "MEMBROSSEMCONTATO"), "Quadro Associativo", "No. assoc/membr sem contato", "Não Informado", Aviso),
        }),

        // Start, endowment, identification
        regra(nulo(DC, "DATAINICIOATIVIDADES"), "Instituição", "Data de Início de Atividades", "Não Informado", Erro),
        regra(zero(DC, "DOTACAOINICIAL"), "Dotação inicial", "Valor nominal", "Não Informado", Aviso),
        regra(curto(DC, "DATAREFERENCIA", 3), "Dotação inicial", "Data de referência", "Não Informada", Aviso),
        funcao(regraCnpj),
        regra(curto(DC, "CODIGONATUREZAJURIDICA", 3), "Identificação", "Código da Natureza Jurídica", "Não Informado", Erro),
        funcao(regraNaturezaJuridica),
        regra(curto(DC, "CODIGOATIVIDADEECONOMICA", 3), "Identificação", "Código da Atividade Econômica", "Não Informado", Erro),
        regra(curto(DC, "INSCRICAOESTADUAL", 3), "Identificação", "Inscrição Estadual", "Não Informado", Erro),
        regra(curto(DC, "INSCRICAOMUNICIPAL", 3), "Identificação", "Inscrição Municipal", "Não Informado", Erro),
        regra(curto(DC, "ENCERRAMENTOEXERCICIO", 3), "Identificação", "Encerramento do Exercicio", "Não Informado", Erro),
        regra(anoAntes(2009) && semResposta(DC, "ISENTA"), "Identificação", "Isenção e imunidade", "Não Informadas", Erro),
        regra(anoAntes(2009) && semResposta(DC, "LUCROREAL"), "Identificação", "Inscrição no SIMPLES", "Não Informada", Erro),

        // Statute, internal rules, purpose
        regra(nulo(DC, "ESTATUTONUMEROREFORMAS"), "Estatuto", "Número de reformas", "Não Informado", Aviso),
        regra(maior(DC, "ESTATUTONUMEROREFORMAS", 0) && nulo(DC, "ESTATUTODATAULTIMAREFORMA"), "Estatuto", "Data última reforma", "Não Informado", Aviso),
        regra(curto(DC, "ESTATUTOTRANSCRICAO", 300), "Estatuto", "Transcrição do Estatuto (MÍN. 300 CARACTERES)", "Não Informado", Erro),
        regra(semResposta(DC, "REGIMENTOINTERNO"), "Regimento Interno", "Regimento", "Não Informado", Erro),
        regra(igual(DC, "REGIMENTOINTERNO", 1) && nulo(DC, "RINUMEROREFORMAS"), "Regimento Interno", "Número de reformas", "Não Informado", Aviso),
        regra(igual(DC, "REGIMENTOINTERNO", 1) && curto(DC, "RITRANSCRICAO", 3), "Regimento Interno", "Transcrição do Reg. Interno", "Não Informado", Erro),
        regra(curto(DC, "MISSAO", 3), "Finalidade", "Missão", "Não Informada", Aviso),
        regra(curto(DC, "PRINCIPALAREAATUACAO", 3), "Finalidade", "Principal Área de Atuacao", "Não Informado", Erro),
        regra(texto(DC, "PRINCIPALAREAATUACAO", "14.", false) && curto(DC, "PRINCIPALAREAOUTRA", 3), "Finalidade", "Principal Área de Atuacao", "Indicada outra mas não informada", Erro),

        // Registrations: the certificates by year
        se(anoApos(2018) && igual(DC, "CERTIFICADOFILANTROPIA", 1), concatena({
            certificadoRecente("CFASSSOCIAL", "CEBASASSSOCPDF", "CEBAS Assistência social"),
            certificadoRecente("CFSAUDE", "CEBASSAUDEPDF", "CEBAS Saúde"),
            certificadoRecente("CFEDUCACAO", "CEBASEDUCPDF", "CEBAS Educação"),
            {regra(todosNao(DC, "CFASSSOCIAL", "CFSAUDE", "CFEDUCACAO"), "Registros", "CEBAS: Ass.Social, Saúde, Educação", "Não Informado", Erro)},
        })),
        se(!anoApos(2018), {
            regra(semResposta(DC, "CERTIFICADOFILANTROPIA"), "Registros", "CEBAS", "Não Informado", Erro),
            se(igual(DC, "CERTIFICADOFILANTROPIA", 1), {
                regra(semResposta(DC, "CFASSSOCIAL"), "Registros", "CEBAS Assistência social", "Não Informado", Aviso),
                regra(semResposta(DC, "CFSAUDE"), "Registros", "CEBAS Saúde", "Não Informado", Aviso),
                regra(semResposta(DC, "CFEDUCACAO"), "Registros", "CEBAS Educação", "Não Informado", Aviso),
                regra(todosNao(DC, "CFASSSOCIAL", "CFSAUDE", "CFEDUCACAO"), "Registros", "CEBAS: Ass.Social, Saúde, Educação", "Não Informado", Erro),
            }),
        }),
        // Registrations: the three families
        regra(semResposta(DC, "DUP"), "Registros", "Declaração de Utilidade Pública", "Não Informado", Erro),
        niveis("DUP", "DUPMUNICIPAL", "Decl. UTil. Públ. Municipal", "DUPESTADUAL", "Decl. UTil. Públ. Estadual",
               "DUPFEDERAL", "Decl. UTil. Públ. Federal", "Utilidade Pública Federal: Estadual, Municipal"),
        regra(semResposta(DC, "OSCIP"), "Registros", "OSCIP", "Não Informado", Erro),
        niveis("OSCIP", "OSCIPLEGMUNICIPAL", "OSCIP Municipal", "OSCIPLEGESTADUAL", "OSCIP Estadual",
               "OSCIPLEGFEDERAL", "OSCIP Federal", "OSCIP Federal: Estadual, Municipal"),
        regra(semResposta(DC, "ORGSOCIAL"), "Registros", "OS", "Não Informado", Erro),
        regra(semResposta(DC, "INCENTIVOFISCAL"), "Registros", "captação de recursos via incentivo fiscal", "Não Informado", Erro),
        niveis("ORGSOCIAL", "OSLEGMUNICIPAL", "OS Municipal", "OSLEGESTADUAL", "OS Estadual",
               "OSLEGFEDERAL", "OS Federal", "Organização Social: Federal, Estadual, Municipal"),
        regra(semResposta(DC, "OUTROSREG"), "Registros", "Outros Registros", "Não Informado", Erro),
        regra(igual(DC, "OUTROSREG", 1) && semLinhas(REG), "Registros", "Outros Registros", "Nenhum registro informado", Erro),

        // Legal representative
        regra(curto(DC, "NOMEREPRESENTANTELEGAL", 3), "Representante legal", "Nome", "Não Informado", Erro),
        regra(curto(DC, "RLLOGRADOURO", 3), "Representante legal", "Logradouro", "Não Informado", Erro),
        regra(curto(DC, "RLCARGO", 3), "Representante legal", "Cargo", "Não Informado", Erro),
        regra(comprimentoZero(DC, "RLUF"), "Representante legal", "UF", "Não Informado", Erro),
        regra(curto(DC, "RLMUNICIPIO", 3), "Representante legal", "Município", "Não Informado", Erro),
        regra(curto(DC, "RLCEP", 3), "Representante legal", "CEP", "Não Informado", Erro),
        regra(curto(DC, "RLTELEFONE", 3), "Representante legal", "Telefone", "Não Informado", Aviso),

        // Bodies of the institution
        regra(!curto(OG, "ODDENOMINACAO", 3) && curto(DC, "REUNIAOCONSSUPERIOR", 3), "Aspectos da Gestão", "Reuniões do Órgão Deliberativo", "Não Informado", Aviso),
        regra(!curto(OG, "ODDENOMINACAO", 3) && semResposta(OG, "ODNUMEROMEMBROS"), "Órgãos da Instituição", "Núm. membros Orgão deliberativo", "Não Informado", Erro),
        regra(curto(OG, "ODDENOMINACAO", 3), "Órgãos da Instituição", "Orgão deliberativo", "Não Informado", Aviso),
        regra(!curto(OG, "OGDENOMINACAO", 3) && curto(DC, "REUNIAODIRETORIA", 3), "Aspectos da Gestão", "Reuniões do Órgão de Gestão", "Não Informado", Aviso),
        regra(!curto(OG, "OGDENOMINACAO", 3) && semResposta(OG, "OGNUMEROMEMBROS"), "Órgãos da Instituição", "Núm. membros do Orgão Gestão", "Não Informado", Erro),
        regra(curto(OG, "OGDENOMINACAO", 3), "Órgãos da Instituição", "Orgão de gestão", "Não Informado", Aviso),
        regra(!curto(OG, "ORGAOSUPERIOR", 1) && curto(DC, "REUNIAOORGAOSUPERIOR", 3), "Aspectos da Gestão", "Reuniões do Órgão Superior", "Não Informado", Aviso),
        regra(curto(OG, "OCIDENOMINACAO", 3), "Órgãos da Instituição", "Orgão de Controle Interno", "Não Informado", Aviso),
        regra(classificacao(2) && curto(OG, "ORGAOSUPERIOR", 3), "Órgãos da Instituição", "Orgão Superior", "Não Informado", Aviso),

        // Members of the bodies
        funcao(regraIntegrantes),
    };
    // This returns the same object on every call, so callers may keep the reference.
    return c;
}

}  // namespace kovan::verificacao
