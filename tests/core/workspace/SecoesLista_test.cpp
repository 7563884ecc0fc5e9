// The rules behind the list, accounting and activities sections: the totals
// bar (risks, positive values only), the export file name, where the budget's
// application is asked, the text of formatted documents, the lawsuit transfer
// on a real database, and the descriptions' statements run on a real schema.
#include "PcTeste.h"
#include "app/TextoRtf.h"
#include "data/esquema/Esquema.h"
#include "output/NomeExportacao.h"
#include "workspace/DescricaoSecoes.h"
#include "workspace/IndicePrestacao.h"
#include "workspace/RegrasOrcamento.h"
#include "workspace/TotaisLista.h"
#include "workspace/TransfereAcao.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace kovan;

namespace {

// An in-memory list of (risk, value) rows; a null risk or value where the optional is empty.
void enche(DataSet &ds, const QList<std::pair<QVariant, QVariant>> &linhas)
{
    // Fields are defined before the dataset opens; each pair is then appended and saved.
    // ASSERT_TRUE leaves only this helper on a failed save, and the calling test goes on.
    for (const char *nome : {"RISCO", "VALOR"}) {
        Campo c;
        c.nome = QString::fromLatin1(nome);
        c.tipo = QLatin1String(nome) == QLatin1String("RISCO") ? TipoCampo::Inteiro : TipoCampo::Real;
        ds.defineCampo(c);
    }
    ds.abre();
    for (const auto &[risco, valor] : linhas) {
        ds.acrescenta();
        ds.setValor(QStringLiteral("RISCO"), risco);
        ds.setValor(QStringLiteral("VALOR"), valor);
        ASSERT_TRUE(ds.grava());
    }
}

// Finds a section description by class name and records a failure when none exists.
const secoes::DescricaoSecao &desc(const char *classe)
{
    const secoes::DescricaoSecao *d = secoes::descricao(QString::fromLatin1(classe));
    EXPECT_NE(d, nullptr) << classe;
    return *d;
}

}  // namespace

// Sums of the seven rows: the overall total is 100 + 50.25 + 30 + 7 + 1000 + 5 = 1192.25, where
// the row without a value adds nothing. Risk 1 gives 150.25. Risk 2 gives 30, because its second
// row has no value. Risk 3 gives 7.
TEST(TotaisLista, RiscosDasAcoesEValoresPositivos)
{
    DataSet ds(QStringLiteral("acoes"));
    enche(ds, {{1, 100.0}, {1, 50.25}, {2, 30.0}, {3, 7.0}, {4, 1000.0}, {QVariant(), 5.0}, {2, QVariant()}});
    const QList<secoes::TotalSecao> acoes = desc("TscfAcoesJudiciais").lista.totais;
    ASSERT_EQ(acoes.size(), 4);
    struct Caso {
        const char *rotulo;
        double esperado;
    };
    // Risk 4 (and a row without risk) count only in the overall total.
    const Caso casos[] = {{"Total do montante: R$ ", 1192.25}, {"Provável: R$ ", 150.25}, {"Possível: R$ ", 30.0},
                          {"Ausente: R$ ", 7.0}};
    for (const Caso &c : casos) {
        bool achou = false;
        for (const secoes::TotalSecao &t : acoes)
            if (t.rotulo == QString::fromUtf8(c.rotulo)) {
                EXPECT_DOUBLE_EQ(secoes::somaTotal(ds, t), c.esperado) << c.rotulo;
                achou = true;
            }
        EXPECT_TRUE(achou) << c.rotulo;
    }
    // The total text uses a dot for thousands and a comma for decimals, always with two places,
    // zero included.
    EXPECT_EQ(secoes::textoTotal(1192.25), QStringLiteral("1.192,25"));
    EXPECT_EQ(secoes::textoTotal(0), QStringLiteral("0,00"));

    // Imports: a value of 0 or below is not summed.
    DataSet imp(QStringLiteral("importacoes"));
    // Only 100 and 200.5 are summed, giving 300.5, because this total has somentePositivos set and
    // drops 0 and -50.
    enche(imp, {{QVariant(), 0.0}, {QVariant(), -50.0}, {QVariant(), 100.0}, {QVariant(), 200.5}});
    const secoes::TotalSecao total = desc("TscfImportacoes").lista.totais.value(0);
    EXPECT_TRUE(total.somentePositivos);
    EXPECT_DOUBLE_EQ(secoes::somaTotal(imp, total), 300.5);
    // A closed list sums nothing.
    DataSet fechado(QStringLiteral("fechado"));
    EXPECT_DOUBLE_EQ(secoes::somaTotal(fechado, total), 0.0);
}

// The title, the year and the institution are joined by single spaces after forbidden characters
// are removed, and the result is trimmed at both ends. In the third case only " fim " survives the
// removal, so two spaces remain before "fim". In the fourth, the empty name leaves no trailing
// space.
TEST(NomeExportacaoSecao, TituloAnoENomeSemCaracteresProibidos)
{
    // The name a list section gives its export: title, the PC's year and the institution's name.
    struct Caso {
        const char *titulo;
        int ano;
        const char *instituicao, *esperado;
    };
    const Caso casos[] = {
        {"Convênios, Acordos ou Ajustes", 2023, "Fundação A/B: Ação", "Convênios, Acordos ou Ajustes 2023 Fundação AB Ação"},
        {"Contratos", 2015, "Nome//com::dois", "Contratos 2015 Nomecomdois"},
        {"Doações recebidas", 2009, "\"$&*/:<>?@\\ fim ", "Doações recebidas 2009  fim"},
        {" Importações", 2010, "", "Importações 2010"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(nomeExportacaoSecao({QString::fromUtf8(c.titulo), QString::number(c.ano), QString::fromUtf8(c.instituicao)}),
                  QString::fromUtf8(c.esperado))
            << c.instituicao;
}

// Arguments are the seat's state, the answer about other addresses, the states of those addresses
// and the configured state "31". A seat outside the configured state always gives NoEstado.
// Otherwise OutrosEstados needs answer 1 and at least one address whose state differs from "31"
// once trimmed. An empty state does not count.
TEST(RegrasOrcamento, AplicacaoDeRecursosPelaSedeEEnderecos)
{
    struct Caso {
        const char *sede;
        QVariant outros;
        QStringList ufs;
        AplicacaoRecursos esperado;
    };
    const Caso casos[] = {
        {"35", 2, {}, AplicacaoRecursos::NoEstado},                   // seat outside the state
        {"31", 1, {"31", "35"}, AplicacaoRecursos::OutrosEstados},    // an address in another state
        {"31", 2, {"35"}, AplicacaoRecursos::NaoSeAplica},            // the answer says there are no others
        {"31", 1, {"31", " 31", ""}, AplicacaoRecursos::NaoSeAplica}, // all in the state (or unknown)
        {"31", QVariant(), {"35"}, AplicacaoRecursos::NaoSeAplica},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(aplicacaoRecursos(QString::fromLatin1(c.sede), c.outros, c.ufs, QStringLiteral("31")), c.esperado)
            << c.sede << " " << c.ufs.join(',').toStdString();
}

TEST(TextoRtf, ParagrafosAcentosEObjetosAnexados)
{
    struct Caso {
        QByteArray rtf;
        const char *esperado;
    };
    const Caso casos[] = {
        {"texto simples", "texto simples"},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 Linha 1\\par Linha 2}", "Linha 1\nLinha 2"},
        {"{\\rtf1\\ansi A\\'e7\\'e3o\\tab x\\u8364?}", "Ação\tx€"},
        {"{\\rtf1 Veja:\\par{\\object\\objemb{\\*\\objclass Word.Document}{\\*\\objdata 0102ff}}\\par fim}",
         "Veja:\n[arquivo anexado]\n\nfim"},
        {"{\\rtf1 chaves \\{ e \\} e barra \\\\}", "chaves { e } e barra \\"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(TextoDeRtf(c.rtf), QString::fromUtf8(c.esperado)) << c.rtf.constData();
}

// Each class must have a description and appear among the index definitions. The first eighteen,
// up to TscfMantenedores and except TscfOutrosEnderecos, must also declare a list.
TEST(DescricaoSecoes, ListasEContabeisDoIndiceTemDescricao)
{
    // Every section class of the list and accounting parts of the index is described.
    const QStringList classes = {
        "TscfOutrosEnderecos", "TscfImoveis", "TscfAcoesJudiciais", "TscfAcoesJudiciais2",
        "TscfFinanciamentoAuxilios", "TscfFinanciamentoSubvencoes", "TscfFinanciamentoConvenios",
        "TscfFinanciamentoContratosGestao", "TscfFinanciamentoParcerias", "TscfFinanciamentosContratos",
        "TscfFinanciamentoFomento", "TscfFinanciamentoColaboracao", "TscfFinanciamentoAcordoColaboracao",
        "TscfDoacoesRecebidas", "TscfDoacoes", "TscfImportacoes", "TscfExportacoes", "TscfMantenedores",
        "TscfPorte", "TscfTributosImunidade", "TscfNotasExplicativas", "TscfResponsavelDemonstrativos",
        "TscfInformacoesBalanco", "TscfAuditoria", "TscfPareceres", "TscfPlanoContas", "TscfOrcamento",
        "TscfAtividadesGestao", "TscfAtividadesLivre", "TscfDoacaoVoluntario", "TscfQuestionarioOpiniaoKovan",
        "TscfQuestionarioOpiniaoPrestacao", "TscfResponsavelPreenchimento", "TscfObservacoes"};
    QStringList doIndice;
    // Index definitions without a class, such as headings, are skipped.
    for (const indice::DefinicaoLinha &d : indice::definicoes())
        if (d.classe)
            doIndice << QString::fromUtf8(d.classe);
    for (const QString &c : classes) {
        EXPECT_NE(secoes::descricao(c), nullptr) << c.toStdString();
        EXPECT_TRUE(doIndice.contains(c)) << c.toStdString();
        if (const secoes::DescricaoSecao *d = secoes::descricao(c); d && c != QLatin1String("TscfOutrosEnderecos") &&
                                                                  classes.indexOf(c) < 18)
            EXPECT_TRUE(d->lista.existe()) << c.toStdString();
    }
    // The taxes of 3.1 include the urban property tax the data carries.
    bool iptu = false;
    for (const secoes::CampoSecao &c : desc("TscfTributosImunidade").grupos[0].campos)
        iptu = iptu || (c.coluna == QLatin1String("IPTU") && c.rotulo == QStringLiteral("IPTU - Imposto Predial e Territorial Urbano"));
    EXPECT_TRUE(iptu);
}

// Labels and offered codes depend on other columns, which rotuloAtual and codigosOferecidos read
// through the leitor callback; the pseudo-column "@UF" yields the state. Approval "1" gives the
// justification label and "2" the transcription label. MG is offered six codes starting with "1";
// RS is offered five, not starting with "1".
TEST(DescricaoSecoes, RotulosEListasQueSeguemALinha)
{
    const secoes::DescricaoSecao &p = desc("TscfPareceres");
    const secoes::CampoSecao *transcricao = nullptr;
    const secoes::CampoSecao *aeAntigo = nullptr;
    for (const secoes::GrupoSecao &g : p.grupos)
        for (const secoes::CampoSecao &c : g.campos) {
            if (c.coluna == QLatin1String("PARECERAE"))
                transcricao = &c;
            // Of the fields on this column, only the one marked listaReconstruida is taken,
            // because its offered codes are what the cases check.
            if (c.coluna == QLatin1String("PARECERAEAPROVACAO") && c.listaReconstruida)
                aeAntigo = &c;
        }
    ASSERT_TRUE(transcricao && aeAntigo);
    struct Caso {
        const char *aprovacao, *uf, *rotulo;
        int codigosOferecidos;
    };
    const Caso casos[] = {{"1", "MG", "Justificativa da Tramitação:", 6},
                          {"2", "MG", "Transcrição do Parecer", 6},
                          {"1", "RS", "Justificativa da Tramitação:", 5}};
    for (const Caso &c : casos) {
        const auto leitor = [&](const QString &coluna) -> QVariant {
            if (coluna == QLatin1String("@UF"))
                return QString::fromLatin1(c.uf);
            return coluna == QLatin1String("PARECERAEAPROVACAO") ? QVariant(QString::fromLatin1(c.aprovacao)) : QVariant();
        };
        EXPECT_EQ(secoes::rotuloAtual(*transcricao, leitor, 2014, QString::fromLatin1(c.uf)), QString::fromUtf8(c.rotulo));
        const QList<secoes::Codigo> oferecidos = secoes::codigosOferecidos(*aeAntigo, leitor, 2014);
        EXPECT_EQ(oferecidos.size(), c.codigosOferecidos) << c.uf;
        EXPECT_EQ(oferecidos.first().valor == QLatin1String("1"), c.codigosOferecidos == 6);
    }
    // "%UF" in a label is the configured state's abbreviation.
    secoes::CampoSecao f;
    f.rotulo = QStringLiteral("Aplicado no Estado de %UF");
    EXPECT_EQ(secoes::rotuloAtual(f, [](const QString &) { return QVariant(); }, 2020, QStringLiteral("MG")),
              QStringLiteral("Aplicado no Estado de MG"));
}

// ---------------------------------------------------------------- on a real database

class SecoesBanco : public ::testing::Test {
protected:
    // Each test gets a freshly built database, so inserts and triggers never carry over between
    // tests.
    test::PcTeste pc = test::criaPcTeste();
    db::Attachment &att() { return pc.banco.att(); }
    // Counts the rows of pc2010 in the named table; the name goes into the statement text, not a
    // parameter.
    int conta(const char *tabela)
    {
        return att().scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdPrestacao = :p").arg(QString::fromLatin1(tabela)),
                            {{QStringLiteral("p"), pc.pc2010}})
            .toInt();
    }
    // Inserts one lawsuit for pc2010 with fixed details, the given risk and the given value, and
    // returns the highest IdAcao as its key.
    int acao(const char *tabela, int risco, double valor)
    {
        att().execute(QStringLiteral("INSERT INTO %1 (IdPrestacao, Natureza, Situacao, Risco, Valor, UF, Vara, Processo, "
                                     "Data_Autuacao) VALUES (:p, 'Ação civil pública', 'Em andamento', :r, :v, '31', "
                                     "'2ª Vara', '0001-22.2010', '2010-03-15')")
                          .arg(QString::fromLatin1(tabela)),
                      {{QStringLiteral("p"), pc.pc2010}, {QStringLiteral("r"), risco}, {QStringLiteral("v"), valor}});
        return test::ultimoId(att(), QString::fromLatin1(tabela), QStringLiteral("IdAcao"));
    }
};

// TransfereAcao copies the row into the other table under that table's next key and deletes the
// original. It returns the new key.
TEST_F(SecoesBanco, TransfereAcaoCopiaTudoComChaveNovaEApaga)
{
    // The plaintiff list already holds rows: the moved one gets the next key of its own table.
    for (int i = 0; i < 3; ++i)
        acao("OutrasAcoesJudiciais2", 2, 1);
    const int id = acao("OutrasAcoesJudiciais", 3, 1234.5);
    const int antes1 = conta("OutrasAcoesJudiciais"), antes2 = conta("OutrasAcoesJudiciais2");

    const int novo = TransfereAcao(att(), QStringLiteral("OutrasAcoesJudiciais"), QStringLiteral("OutrasAcoesJudiciais2"),
                                   id, pc.pc2010);
    EXPECT_EQ(conta("OutrasAcoesJudiciais"), antes1 - 1);
    EXPECT_EQ(conta("OutrasAcoesJudiciais2"), antes2 + 1);
    EXPECT_EQ(att().scalar(QStringLiteral("SELECT COUNT(*) FROM OutrasAcoesJudiciais WHERE IdAcao = :i"),
                           {{QStringLiteral("i"), id}})
                  .toInt(),
              0);
    // Three rows were put in the destination first, so the moved row gets key 4. The key comes
    // from the destination table, not from the row's old id.
    EXPECT_EQ(novo, 4);
    const auto r = att().query(QStringLiteral("SELECT * FROM OutrasAcoesJudiciais2 WHERE IdAcao = :i"),
                               {{QStringLiteral("i"), novo}});
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].value("IDPRESTACAO").toInt(), pc.pc2010);
    EXPECT_EQ(r[0].value("NATUREZA").toString(), QStringLiteral("Ação civil pública"));
    EXPECT_EQ(r[0].value("SITUACAO").toString(), QStringLiteral("Em andamento"));
    EXPECT_EQ(r[0].value("RISCO").toInt(), 3);
    EXPECT_DOUBLE_EQ(r[0].value("VALOR").toDouble(), 1234.5);
    EXPECT_EQ(r[0].value("UF").toString(), QStringLiteral("31"));
    EXPECT_EQ(r[0].value("VARA").toString(), QStringLiteral("2ª Vara"));
    EXPECT_EQ(r[0].value("PROCESSO").toString(), QStringLiteral("0001-22.2010"));
    EXPECT_EQ(r[0].value("DATA_AUTUACAO").toDate(), QDate(2010, 3, 15));  // the column the old insert lost

    // And back: the row returns to the defendant list, again under a new key.
    const int volta = TransfereAcao(att(), QStringLiteral("OutrasAcoesJudiciais2"), QStringLiteral("OutrasAcoesJudiciais"),
                                    novo, pc.pc2010);
    // Moved back, the row gets a fresh key in its first table instead of its old id, and that
    // table's count returns to where it started.
    EXPECT_NE(volta, id);
    EXPECT_EQ(conta("OutrasAcoesJudiciais"), antes1);
}

TEST_F(SecoesBanco, TransfereAcaoQueFalhaNaoMudaNenhumaLista)
{
    const int id = acao("OutrasAcoesJudiciais", 1, 10);
    const int antes1 = conta("OutrasAcoesJudiciais"), antes2 = conta("OutrasAcoesJudiciais2");
    // A row that is not there.
    EXPECT_THROW(TransfereAcao(att(), QStringLiteral("OutrasAcoesJudiciais"), QStringLiteral("OutrasAcoesJudiciais2"),
                               id + 100, pc.pc2010),
                 db::Error);
    // The delete refused after the copy was inserted: the copy goes too.
    att().execute(QStringLiteral("CREATE EXCEPTION NAO_APAGA 'nao apaga'"));
    // The trigger makes every delete from the source table fail. The transfer therefore breaks
    // after its copy has already been inserted.
    att().execute(QStringLiteral("CREATE TRIGGER NAO_APAGA_ACAO FOR OutrasAcoesJudiciais BEFORE DELETE AS BEGIN "
                                 "EXCEPTION NAO_APAGA; END"));
    EXPECT_THROW(TransfereAcao(att(), QStringLiteral("OutrasAcoesJudiciais"), QStringLiteral("OutrasAcoesJudiciais2"), id,
                               pc.pc2010),
                 db::Error);
    // Both counts equal their values from before either attempt. Neither failure left a copy in
    // the destination or removed the source row.
    EXPECT_EQ(conta("OutrasAcoesJudiciais"), antes1);
    EXPECT_EQ(conta("OutrasAcoesJudiciais2"), antes2);
}

// For every section description, each statement is run against the real schema with pc2010. Each
// field's column must then exist in the table its data source reads.
TEST_F(SecoesBanco, ConsultasDasDescricoesRodamEMostramColunasReais)
{
    // Shared datasets and the tables they read.
    const QHash<QString, QString> compartilhados = {
        {"qDadosCadastrais", "DADOSCADASTRAIS"}, {"qOutrosDados2", "DADOSOUTROS2"}, {"qOrgaosGestao", "DADOSORGAOSGESTAO"},
        {"qDadosBalanco", "DADOSBALANCO"},       {"qOutrosDados", "DADOSOUTROS"},   {"qOutrosImoveis", "OUTROSIMOVEIS"},
        {"qAcoesJudiciais", "OUTRASACOESJUDICIAIS"}, {"qAcoesJudiciais2", "OUTRASACOESJUDICIAIS2"},
        {"qImportacoes", "OUTRASIMPORTACOES"},   {"qExportacoes", "OUTRASEXPORTACOES"},
        {"qMantenedores", "OUTRASMANTENEDORES"}, {"qAuxilios", "FINANCIAMENTOAUXILIOS"},
        {"qSubvencoes", "FINANCIAMENTOSUBVENCOES"}, {"qConvenios", "FINANCIAMENTOCONVENIO"},
        {"qContratosGestao", "FINANCIAMENTOGESTAO"}, {"qParcerias", "FINANCIAMENTOPARCERIA"},
        {"qContratos", "FINANCIAMENTOCONTRATOS"}, {"qFomento", "FINANCIAMENTOFOMENTO"},
        {"qColaboracao", "FINANCIAMENTOCOLABORACAO"}, {"qAcorColaboracao", "FINANCIAMENTOACORCOLAB"},
        {"qDoacoesRecebidas", "OUTRASDOACOESREC"}, {"qDoacoes", "OUTRASDOACOES"}};
    // Columns computed by the open-PC module or by a section.
    const QStringList calculadas = {"NOME", "CLASSIFICACAO", "CIDADE", "ESTADO"};
    // The table of a statement is taken as the first word after its FROM, upper-cased.
    const QRegularExpression de(QStringLiteral("FROM\\s+(\\w+)"), QRegularExpression::CaseInsensitiveOption);
    for (const secoes::DescricaoSecao &d : secoes::descricoes()) {
        // Each statement the section runs for the PC is valid.
        QHash<QString, QString> tabelaDaFonte;
        // Under the empty key, a section without a shared dataset runs its own statement; its
        // table is the declared one, or the one its FROM names. A section with a shared dataset
        // takes that dataset's table from the map.
        if (d.conjunto.isEmpty()) {
            const QString sql = d.sql();
            EXPECT_NO_THROW(att().query(sql, {{QStringLiteral("idPrestacao"), pc.pc2010}})) << d.classe.toStdString();
            tabelaDaFonte[QString()] = d.tabela.isEmpty() ? de.match(sql).captured(1).toUpper() : d.tabela.toUpper();
        } else {
            tabelaDaFonte[QString()] = compartilhados.value(d.conjunto);
        }
        // Each named extra query is run as well, and its name maps to the table its FROM reads.
        for (const secoes::ConsultaSecao &q : d.consultas) {
            EXPECT_NO_THROW(att().query(q.sql, {{QStringLiteral("idPrestacao"), pc.pc2010}})) << q.nome.toStdString();
            tabelaDaFonte[q.nome] = de.match(q.sql).captured(1).toUpper();
        }
        // The shared dataset names are added to every section's map. QHash::insert replaces any
        // query already stored under the same name.
        for (auto it = compartilhados.cbegin(); it != compartilhados.cend(); ++it)
            tabelaDaFonte.insert(it.key(), it.value());
        // Each field's column belongs to the table its rows come from.
        QList<secoes::CampoSecao> campos = d.lista.grade;
        for (const secoes::GrupoSecao &g : d.grupos)
            campos << g.campos;
        for (const secoes::CampoSecao &c : campos) {
            // These fields are skipped: empty columns, computed columns, and sources whose rows
            // come from the plan, area accounts, instituidores or registros.
            if (c.coluna.isEmpty() || calculadas.contains(c.coluna) || c.fonte.startsWith(QLatin1String("qPlano")) ||
                c.fonte.startsWith(QLatin1String("qContasAreas")) || c.fonte == QLatin1String("qInstituidores") ||
                c.fonte == QLatin1String("qRegistros"))
                continue;
            // Extract fields read the institution itself, so their column must be in INSTITUICOES.
            if (c.tipo == secoes::Tipo::Extrato) {
                EXPECT_NE(esquema::tabela(QStringLiteral("INSTITUICOES"))->coluna(c.coluna), nullptr) << c.coluna.toStdString();
                continue;
            }
            const QString tabela = tabelaDaFonte.value(c.fonte);
            const esquema::Tabela *t = esquema::tabela(tabela);
            if (d.classe.startsWith(QLatin1String("Tdlg")) || d.classe == QLatin1String("TscfIdentificacao") ||
                d.classe == QLatin1String("TscfDotacao"))
                continue;  // dialogs and computed look-ups have their own checks
            // A source missing from the map gives an empty table name. If no table matches it, the
            // assertion stops this test and names the class and source.
            ASSERT_NE(t, nullptr) << d.classe.toStdString() << " " << c.fonte.toStdString();
            EXPECT_NE(t->coluna(c.coluna), nullptr) << d.classe.toStdString() << " " << c.coluna.toStdString();
        }
    }
}
