// The list sections as data: a yes/no question on a flag column of the PC,
// the list of rows as a grid, the current row's detail fields and the totals
// bar (other addresses, properties, lawsuits, public funding, donations,
// imports, exports) and the maintainers.
#include "workspace/MontaDescricao.h"

namespace kovan::secoes {

namespace {

// One yes/no section as plain C strings: membro reads classe, flag and tabelaFlag as Latin-1 and
// titulo and pergunta as UTF-8. A tabelaFlag starting with 'q' names a dataset; anything else
// names a database table.
struct Membro {
    const char *classe, *titulo, *pergunta, *flag;
    const char *tabelaFlag;  // table of the flag, or the shared dataset ("q...") that holds it
};

// The question group: the flag read by the section's own query (or from a shared dataset).
DescricaoSecao membro(const Membro &m)
{
    // The question group built here is always grupos[0], and at most one query is added; the 1.3
    // section below relies on both when it rewrites consultas[0] and extends grupos[0].
    DescricaoSecao s;
    s.classe = QString::fromLatin1(m.classe);
    s.titulo = QString::fromUtf8(m.titulo);
    // Upper-cased so the field matches the column names the section lists use, e.g. "TemImoveis"
    // becomes "TEMIMOVEIS".
    const QString flag = QString::fromLatin1(m.flag).toUpper();
    const QString tabela = QString::fromLatin1(m.tabelaFlag);
    QString fonte = tabela;
    // A table name gets the section its own query, read as "qPergunta". For "TemImoveis" in
    // "DadosOutros2" the query is "SELECT IdPrestacao, TEMIMOVEIS FROM DadosOutros2 WHERE
    // IdPrestacao = :idPrestacao". A name such as "qDadosCadastrais" adds no query, and the flag
    // is read from that shared dataset.
    if (!tabela.startsWith(QLatin1Char('q'))) {
        fonte = QStringLiteral("qPergunta");
        s.consultas << ConsultaSecao{fonte, QStringLiteral("SELECT IdPrestacao, %1 FROM %2 WHERE IdPrestacao = :idPrestacao")
                                                .arg(flag, tabela)};
    }
    // A single untitled group holding the yes/no field. It names kGrupoDetalhe, the same name
    // detalheELista gives the detail group, so the answer and that group are linked.
    s.grupos << g(QString(), {de(sn(QString::fromUtf8(m.pergunta), flag, kGrupoDetalhe), fonte)});
    return s;
}

// Appends the detail group after the question group, so it becomes grupos.last(). It then sets the
// list's grid columns and totals bar; an empty totals list leaves the bar without entries.
void detalheELista(DescricaoSecao &s, const QList<CampoSecao> &detalhes, const QList<CampoSecao> &grade,
                   const QList<TotalSecao> &totais)
{
    s.grupos << detalhe(kGrupoDetalhe, detalhes);
    s.lista.grade = grade;
    s.lista.totais = totais;
}

// Shorthands for the three field kinds the list sections use most; each only fixes the Tipo passed
// to c.
CampoSecao valor(const QString &rotulo, const QString &coluna) { return c(rotulo, coluna, Tipo::Valor); }
CampoSecao data(const QString &rotulo, const QString &coluna) { return c(rotulo, coluna, Tipo::Data); }
CampoSecao texto(const QString &rotulo, const QString &coluna) { return c(rotulo, coluna, Tipo::TextoLongo); }

// One funding member: the labels of its detail fields and of its totals.
struct Financiamento {
    // The question of the funding section; its flag always lives in DadosCadastrais here, so each
    // funding section gets its own qPergunta query.
    Membro m;
    const char *conjunto;  // the open PC's dataset of the list
    // Detail fields and totals differ per member; the grid columns are fixed in financiamento.
    QList<CampoSecao> detalhes;
    QList<TotalSecao> totais;
};

DescricaoSecao financiamento(const Financiamento &f)
{
    // The list is the open PC's dataset of the table, read when the PC was opened.
    DescricaoSecao s = membro(f.m);
    s.conjunto = QString::fromLatin1(f.conjunto);
    // Every funding section shows the same three grid columns, so each member's detail list must
    // hold ORGAO, DATA and VALOR for the grid to have data.
    QList<CampoSecao> grade = {c("Órgão", "ORGAO"), data("Data", "DATA"), valor("Valor", "VALOR")};
    detalheELista(s, f.detalhes, grade, f.totais);
    return s;
}

// Totals shared by the three "Termos" members (fomento, colaboração, acordo de cooperação). Each
// sums one column over all rows: the empty third element has no values, unlike the risk totals in
// acoes, and the flag is false.
QList<TotalSecao> totaisTermos()
{
    return {{"Total Convênios:", "VALOR", {}, false},
            {"Contrapartidas:", "CONTRAPARTIDA", {}, false},
            {"Recebido:", "RECEBIDONOANO", {}, false},
            {"Aplicado:", "APLICADONOANO", {}, false}};
}

// Detail fields shared by the three "Termos" members; only the label of the ORGAO field changes.
// The value columns match those summed by totaisTermos.
QList<CampoSecao> detalhesTermos(const QString &orgao)
{
    return {c(orgao, "ORGAO"),
            data("Data assinatura", "DATA"),
            valor("Valor total do projeto", "VALOR"),
            valor("Contrapartida", "CONTRAPARTIDA"),
            valor("Valor recebido no ano", "RECEBIDONOANO"),
            valor("Valor aplicado no ano", "APLICADONOANO"),
            data("Data de início", "DATAINICIO"),
            data("Data de término", "DATAFIM"),
            texto("Objeto", "OBJETO"),
            texto("Interveniente(s)", "INTERVENIENTES")};
}

// Builds one of the two lawsuit sections. conjunto picks the section's own table: exactly
// "qAcoesJudiciais" gives OutrasAcoesJudiciais, any other name gives OutrasAcoesJudiciais2.
// outraTabela and botao configure the list's transfer of a row to the other section.
DescricaoSecao acoes(const Membro &m, const char *conjunto, const char *outraTabela, const char *botao)
{
    DescricaoSecao s = membro(m);
    s.conjunto = QString::fromLatin1(conjunto);
    s.tabela = QString::fromLatin1(conjunto) == QLatin1String("qAcoesJudiciais") ? QStringLiteral("OutrasAcoesJudiciais")
                                                                                  : QStringLiteral("OutrasAcoesJudiciais2");
    detalheELista(s,
                  {texto("Natureza da Ação", "NATUREZA"), texto("Classificação de risco", "SITUACAO"),
                   valor("Montante (R$)", "VALOR"),
                   cod("Risco", "RISCO", Tipo::Codigos, {{"1", "1 - Provável"}, {"2", "2 - Possível"}, {"3", "3 - Remoto"}}),
                   c("Processo", "PROCESSO"), c("Vara", "VARA"), c("UF", "UF", Tipo::Estado),
                   data("Data Autuação", "DATA_AUTUACAO")},
                  {valor("Valor", "VALOR"), c("Classificação de risco", "CLASSIFICACAO"), c("Processo", "PROCESSO"),
                   c("Vara", "VARA"), data("Data Autuação", "DATA_AUTUACAO")},
                  {{"Total do montante: R$ ", "VALOR", {}, false},
                   {"Provável: R$ ", "VALOR", {1}, false},
                   {"Possível: R$ ", "VALOR", {2}, false},
                   {"Ausente: R$ ", "VALOR", {3}, false}});
    // grupos.last() is the detail group that detalheELista just appended, not the question group.
    s.grupos.last().detalhe = false;  // always shown, whatever the answer
    // The list stays visible even when the answer is no, matching the detail group above.
    s.lista.sempreVisivel = true;
    // The réu section transfers to OutrasAcoesJudiciais2 and the autora section to
    // OutrasAcoesJudiciais, so each one points at the other's table.
    s.lista.transfereTabela = QString::fromLatin1(outraTabela);
    s.lista.transfereTexto = QString::fromUtf8(botao);
    return s;
}

}  // namespace

// Builds the list sections in a fixed order. descricoes appends this result after the registration
// and accounting sections.
QList<DescricaoSecao> descricoesListas()
{
    QList<DescricaoSecao> d;

    // 1.3
    {
        // The flag lives in DadosCadastrais, so membro added a qPergunta query for it.
        DescricaoSecao s = membro({"TscfOutrosEnderecos", "Outros Endereços",
                                   "A Organização possui outros endereços na cidade, neste estado ou no Brasil?",
                                   "OutrosEnderecosPais", "DadosCadastrais"});
        // Replaces that query so it also reads OutrosEnderecosExterior, which the second yes/no
        // field below needs from the same qPergunta row.
        s.consultas[0].sql = QStringLiteral("SELECT IdPrestacao, OutrosEnderecosPais, OutrosEnderecosExterior FROM "
                                            "DadosCadastrais WHERE IdPrestacao = :idPrestacao");
        // A second yes/no field in the question group. It is read from qPergunta and names no
        // detail group.
        s.grupos[0].campos << de(sn("(Não relacionar os endereços no exterior)", "OUTROSENDERECOSEXTERIOR"), "qPergunta");
        // The section's own list query. LEFT JOINs keep an address whose municipality or state has
        // no match; its Cidade and Estado are then null. The aliases feed the grid's CIDADE and
        // ESTADO columns, and rows come in idEndereco order.
        s.consulta = QStringLiteral(
            "SELECT oe.idEndereco, oe.idPrestacao, oe.Logradouro, oe.Numero, oe.Complemento, oe.Bairro, oe.UF, "
            "oe.Municipio, oe.CEP, oe.Telefone, oe.Fax, oe.CaixaPostal, oe.CPCEP, oe.CPUF, oe.CNPJ, "
            "UPPER(m.NomeMunicipio) AS Cidade, uf.Sigla AS Estado FROM OutrosEnderecos oe "
            "LEFT JOIN Municipios m ON (m.IdMunicipio = oe.Municipio) LEFT JOIN UF uf ON (uf.IdUF = oe.UF) "
            "WHERE oe.IdPrestacao = :idPrestacao ORDER BY oe.idEndereco");
        detalheELista(s,
                      {c("Logradouro", "LOGRADOURO"), c("Número", "NUMERO"), c("Complemento", "COMPLEMENTO"),
                       c("Bairro", "BAIRRO"), c("UF", "UF", Tipo::Estado), mun("Município", "MUNICIPIO", "UF"),
                       c("Cep", "CEP"), c("Telefone", "TELEFONE"), c("Fax", "FAX"), c("Caixa Postal", "CAIXAPOSTAL"),
                       c("Cep Cx.Postal", "CPCEP"), c("UF CP", "CPUF", Tipo::Estado),
                       c("CNPJ (deste endereço)", "CNPJ", Tipo::Cnpj)},
                      {c("Logradouro", "LOGRADOURO"), c("Número", "NUMERO"), c("Bairro", "BAIRRO"),
                       c("Cidade", "CIDADE", Tipo::Maiusculas), c("Estado", "ESTADO"), c("Cep", "CEP")},
                      {});
        d << s;
    }

    // 3.3.2
    {
        // The flag is in DadosOutros2, so it is read by a qPergunta query of its own; the rows
        // come from the open PC's qOutrosImoveis.
        DescricaoSecao s = membro({"TscfImoveis", "Imóveis próprios",
                                   "A Organização possui bens imóveis de sua propriedade?", "TemImoveis", "DadosOutros2"});
        s.conjunto = QStringLiteral("qOutrosImoveis");
        // The grid's first column NOME is not edited in the detail panel, which edits DESCRICAO
        // instead; DadosTabelas::nomeImovel derives a property name from a description.
        detalheELista(s,
                      {texto("Descrição", "DESCRICAO"), valor("Valor Contábil", "VALORCONTABIL"),
                       valor("Valor de Mercado", "VALORMERCADO"), c("Matrícula", "MATRICULA"), c("Cartório", "CARTORIO")},
                      {c("Imóvel", "NOME"), valor("Valor Contábil", "VALORCONTABIL"),
                       valor("Valor de Mercado", "VALORMERCADO"), c("Matrícula", "MATRICULA"), c("Cartório", "CARTORIO")},
                      {{"Total do Valor Contábil: R$ ", "VALORCONTABIL", {}, false},
                       {"Total do Valor de Mercado: R$ ", "VALORMERCADO", {}, false}});
        d << s;
    }

    // 3.6.1 and 3.6.2
    d << acoes({"TscfAcoesJudiciais", "Ações Judiciais ou Processos Administrativos em que a Organização é Ré",
                "A Organização é RÉ em processos judiciais ou administrativos no exercício?", "TemAcoesJudiciais",
                "DadosCadastrais"},
               "qAcoesJudiciais", "OutrasAcoesJudiciais2", "Transferir para Ações Autor");
    // The flag name is already upper case, and membro would upper-case it anyway. It lives in
    // DadosOutros2, while the réu flag above lives in DadosCadastrais.
    d << acoes({"TscfAcoesJudiciais2", "Ações Judiciais ou Processos Administrativos em que a Organização é Autora",
                "A Organização é AUTORA em processos judiciais ou administrativos no exercício?", "TEMACOESJUDICIAIS2",
                "DadosOutros2"},
               "qAcoesJudiciais2", "OutrasAcoesJudiciais", "Transferir para Ações Réu");

    // 4.2.1 to 4.2.9
    const Financiamento financiamentos[] = {
        {{"TscfFinanciamentoAuxilios", "Auxílios e Contribuições",
          "A Organização recebeu, no ano-base, Auxílios ou Contribuições?", "TemAuxilios", "DadosCadastrais"},
         "qAuxilios",
         {c("Órgão que forneceu o Auxílio ou Contribuição", "ORGAO"), data("Data assinatura", "DATA"),
          valor("Valor recebido", "VALOR"), valor("Valor do projeto", "VALORPROJETO"),
          valor("Recebido no Ano", "RECEBIDONOANO"), texto("Objeto", "OBJETO")},
         {{"Total recebido:", "VALOR", {}, false}, {"Total no ano:", "RECEBIDONOANO", {}, false}}},
        {{"TscfFinanciamentoSubvencoes", "Subvenções Sociais", "A Organização recebeu, no ano-base, Subvenções Sociais?",
          "TemSubvencoes", "DadosCadastrais"},
         "qSubvencoes",
         {c("Órgão que forneceu a Subvenção", "ORGAO"), data("Data assinatura", "DATA"),
          valor("Valor da Subvenção", "VALOR"), valor("Valor do projeto", "VALORPROJETO"),
          valor("Recebido no Ano", "RECEBIDONOANO"), texto("Interveniente(s)", "INTERVENIENTES"),
          texto("Objeto", "OBJETO")},
         {{"Total montante:", "VALOR", {}, false}, {"Total no ano:", "RECEBIDONOANO", {}, false}}},
        {{"TscfFinanciamentoConvenios", "Convênios, Acordos ou Ajustes",
          "A Organização firmou, no ano-base, Convênios, Acordos ou Ajustes com Órgãos da Administração Pública?",
          "TemConvenios", "DadosCadastrais"},
         "qConvenios",
         {c("Órgão com quem foi feito o Convênio, Acordo ou Ajuste", "ORGAO"), data("Data do Convênio", "DATA"),
          valor("Valor do Convênio", "VALOR"), valor("Contrapartida", "CONTRAPARTIDAINSTITUICAO"),
          valor("Valor recebido no ano", "VALORRECEBIDO"), valor("Valor aplicado no ano", "VALORAPLICADO"),
          data("Data de início", "DATAINICIO"), data("Data de término", "DATAFIM"), texto("Objeto", "OBJETO"),
          texto("Interveniente(s)", "INTERVENIENTES")},
         {{"Total Convênios:", "VALOR", {}, false},
          {"Contrapartidas:", "CONTRAPARTIDAINSTITUICAO", {}, false},
          {"Recebido:", "VALORRECEBIDO", {}, false},
          {"Aplicado:", "VALORAPLICADO", {}, false}}},
        {{"TscfFinanciamentoContratosGestao", "Contratos de Gestão", "A Organização firmou, no ano-base, Contratos de Gestão?",
          "TemContratosGestao", "DadosCadastrais"},
         "qContratosGestao",
         {c("Órgão com quem foi celebrado o Contrato de Gestão", "ORGAO"), data("Data do Contrato", "DATA"),
          valor("Valor do Contrato", "VALOR"), valor("Valor Recebido no Ano", "RECEBIDONOANO"),
          data("Início do Projeto", "DATAINICIO"), data("Fim do Projeto", "DATAFIM"), texto("Objeto", "OBJETO"),
          texto("Interveniente(s)", "INTERVENIENTES")},
         {{"Total Contratos:", "VALOR", {}, false}, {"Total no ano:", "RECEBIDONOANO", {}, false}}},
        {{"TscfFinanciamentoParcerias", "Termos de Parceria", "A Organização firmou, no ano-base, Termos de  Parcerias?",
          "TemParcerias", "DadosCadastrais"},
         "qParcerias",
         {c("Órgão com quem foi firmado o Termo de Parceria", "ORGAO"), data("Data Assinatura", "DATA"),
          valor("Valor total do projeto", "VALOR"), valor("Recebido no Ano", "RECEBIDONOANO"),
          data("Início do projeto", "DATAINICIO"), data("Fim do projeto", "DATAFIM"), texto("Objeto", "OBJETO"),
          texto("Interveniente(s)", "INTERVENIENTES")},
         {{"Total Projetos:", "VALOR", {}, false}, {"Total ano:", "RECEBIDONOANO", {}, false}}},
        {{"TscfFinanciamentosContratos", "Contratos",
          "A Organização firmou Contratos, no ano-base, com órgão da administração pública direta e indireta de "
          "qualquer dos poderes da União, dos Estados, do Distrito Federal e dos Municípios?",
          "TemContratos", "DadosCadastrais"},
         "qContratos",
         {c("Órgão com quem foi firmado o Contrato", "ORGAO"), data("Data do Contrato", "DATA"),
          valor("Valor do Contrato", "VALOR"), valor("Valor Recebido no Ano", "RECEBIDONOANO"),
          data("Data início", "DATAINICIO"), data("Data fim", "DATAFIM"), texto("Objeto", "OBJETO"),
          texto("Interveniente(s)", "INTERVENIENTES")},
         {{"Total Contratos:", "VALOR", {}, false}, {"Total no ano:", "RECEBIDONOANO", {}, false}}},
        {{"TscfFinanciamentoFomento", "Termos de Fomento",
          "A Organização manteve, no ano-base, Termos de fomento com Órgãos da Administração Pública?", "TemFomento",
          "DadosCadastrais"},
         "qFomento",
         detalhesTermos("Órgão com quem foi feito o Termo de Fomento"),
         totaisTermos()},
        {{"TscfFinanciamentoColaboracao", "Termos de Colaboração",
          "A Organização manteve, no ano-base, Termos de colaboração com Órgãos da Administração Pública?",
          "TemColaboracao", "DadosCadastrais"},
         "qColaboracao",
         detalhesTermos("Órgão com quem foi feito o Termo de Colaboração"),
         totaisTermos()},
        {{"TscfFinanciamentoAcordoColaboracao", "Acordos de Cooperação",
          "A Organização manteve, no ano-base, Termos de colaboração com Órgãos da Administração Pública?",
          "TemAcordoColab", "DadosCadastrais"},
         "qAcorColaboracao",
         detalhesTermos("Órgão com quem foi feito o Acordo de Cooperação"),
         totaisTermos()},
    };
    // One section per member, in array order (4.2.1 to 4.2.9).
    for (const Financiamento &f : financiamentos)
        d << financiamento(f);

    // 4.3: not a member of the list base, but described the same way (no detail panel).
    {
        // The flag comes from the shared qDadosCadastrais, so no query is added. detalheELista is
        // not called, so the section has only the question group and no detail panel.
        DescricaoSecao s = membro({"TscfMantenedores", "Mantenedores da Organização",
                                   "A Organização recebeu recursos de Mantenedores no exercício?", "TemMantenedores",
                                   "qDadosCadastrais"});
        s.conjunto = QStringLiteral("qMantenedores");
        s.lista.grade = {c("Nome", "NOME"), c("CNPJ", "CNPJ"), valor("Valor (R$)", "VALOR")};
        s.lista.totais = {{"Total do montante: R$ ", "VALOR", {}, false}};
        // Number format of the totals bar, e.g. 1234567.5 shown with group separators and two
        // decimals.
        s.lista.formatoTotal = QStringLiteral("###,###,##0.00");
        s.lista.exporta = false;
        d << s;
    }

    // 4.4 and 5.5
    {
        // The same three fields serve as both the detail panel and the grid.
        DescricaoSecao s = membro({"TscfDoacoesRecebidas", "Doações recebidas",
                                   "A Organização recebeu doações individuais de valores superiores a R$50.000,00 no "
                                   "exercício?",
                                   "TemDoacoesRec", "DadosCadastrais"});
        s.conjunto = QStringLiteral("qDoacoesRecebidas");
        const QList<CampoSecao> campos = {c("Nome do doador", "DOADOR"), c("CPF/CNPJ", "CNPJ"),
                                          valor("Valor (R$)", "VALOR")};
        detalheELista(s, campos, campos, {{"Total do montante: R$ ", "VALOR", {}, false}});
        s.lista.formatoTotal = QStringLiteral("###,###,##0.00");
        d << s;
    }
    {
        DescricaoSecao s = membro({"TscfDoacoes", "Doações realizadas",
                                   "A Organização realizou doações individuais de valores superiores a R$ 5.000,00 no "
                                   "ano-base?",
                                   "TemDoacoes", "DadosCadastrais"});
        s.conjunto = QStringLiteral("qDoacoes");
        const QList<CampoSecao> campos = {c("Nome do beneficiário", "DESTINATARIO"), c("CPF/CNPJ", "CNPJ"),
                                          valor("Valor (R$)", "VALOR")};
        detalheELista(s, campos, campos, {{"Total do montante: R$ ", "VALOR", {}, false}});
        s.lista.formatoTotal = QStringLiteral("###,###,##0.00");
        d << s;
    }

    // 7.1 and 7.2
    {
        DescricaoSecao s = membro({"TscfImportacoes", "Importações", "A Organização realizou Importações no exercício?",
                                   "TemImportacoes", "qDadosCadastrais"});
        s.conjunto = QStringLiteral("qImportacoes");
        // The tax field shows only when the trimmed IMPOSTO text is not "-1"; a null IMPOSTO reads
        // as "" and so still shows.
        detalheELista(s,
                      {c("Discriminação", "DISCRIMINACAO"), data("Data de entrada", "DATAENTRADA"),
                       valor("Valor (R$)", "VALOR"),
                       visivelSe(valor("Imposto Recolhido (R$)", "IMPOSTO"), valorForaDe("IMPOSTO", {"-1"}))},
                      {c("Discriminação", "DISCRIMINACAO"), data("Data de entrada", "DATAENTRADA"),
                       valor("Valor (R$)", "VALOR")},
                      {{"Total do montante: R$ ", "VALOR", {}, true}});
        s.lista.formatoTotal = QStringLiteral("###,###,##0.00");
        s.lista.regraIsenta = true;
        d << s;
    }
    {
        // Like the imports section, the flag comes from qDadosCadastrais, so no query is added.
        DescricaoSecao s = membro({"TscfExportacoes", "Exportações", "A Organização efetuou Exportações no exercício?",
                                   "TemExportacoes", "qDadosCadastrais"});
        s.conjunto = QStringLiteral("qExportacoes");
        const QList<CampoSecao> campos = {c("Produto", "PRODUTO"), c("País de Destino", "PAIS"),
                                          valor("Valor (US$ - FOB)", "VALOR")};
        detalheELista(s, campos, campos, {{"Total do montante: R$ ", "VALOR", {}, false}});
        s.lista.formatoTotal = QStringLiteral("###,###,##0.00");
        d << s;
    }
    return d;
}

}  // namespace kovan::secoes
