// The shipped reference data itself: every embedded file parses, keys are unique,
// texts fit their columns and the code page, and the tables agree with each other
// (municipalities and states, the chart of accounts and its levels, the indicator
// expressions and the chart, the query tree and its parents).
#include "support/CaminhosTeste.h"
#include "data/referencia/CargaReferencia.h"

#include "app/Cp1252.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <map>
#include <tuple>

using namespace kovan::referencia;

namespace {

const std::map<QString, TabelaCsv> &tabelas()
{
    // The embedded files are parsed once, on first use, into a function-local static shared by
    // every test below. The map's ordering keeps iteration sorted by table name.
    static const std::map<QString, TabelaCsv> todas = [] {
        std::map<QString, TabelaCsv> m;
        for (const QString &nome : tabelasEmbutidas())
            m.emplace(nome, tabelaEmbutida(nome));
        return m;
    }();
    return todas;
}

const TabelaCsv &tabela(const QString &nome)
{
    // An unknown name throws, which gtest reports as a failure of the calling test rather than
    // returning an empty table.
    const auto it = tabelas().find(nome);
    if (it == tabelas().end())
        throw std::runtime_error("sem a tabela " + nome.toStdString());
    return it->second;
}

QString valor(const TabelaCsv &t, size_t linha, const QString &coluna)
{
    // Values are read as text, so a NULL cell yields an empty string here. The column must be one
    // the file has.
    return t.linhas[linha][size_t(t.colunas.indexOf(coluna))].toString();
}

// Key columns of every shipped table.
const std::map<QString, QStringList> kChaves = {
    {"AnalisesTipos", {"IDTIPOANALISE"}},
    {"CBO", {"EXERCICIO", "CBO"}},
    {"Cnae", {"EXERCICIO", "COCNAE"}},
    {"Moedas", {"IDMOEDA"}},
    {"Municipios", {"IDMUNICIPIO"}},
    {"NaturezaJuridica", {"EXERCICIO", "CONATUREZAJURIDICA"}},
    {"Opcoes", {"IDOPCAO"}},
    {"OpcoesAreas", {"IDOPCAO", "IDAREA"}},
    {"OpcoesContas", {"IDOPCAO", "IDCONTA"}},
    {"PlanoAreas", {"IDCONTA"}},
    {"PlanoDemonstrativos", {"IDCONTA"}},
    {"PlanoIndicadores", {"IDCONTA"}},
    {"PlanoRecursosHumanos", {"IDQUESTAO"}},
    {"UF", {"IDUF"}},
};

TEST(DadosReferencia, CadaArquivoDaPastaEstaEmbutidoETemChave)
{
    // chopped(4) strips ".csv". Because QDir::Name sorts the names, the equality also requires
    // tabelasEmbutidas() to list the tables in that same order.
    const QStringList arquivos = QDir(QStringLiteral(KOVAN_SOURCE_DIR "/data"))
                                     .entryList({QStringLiteral("*.csv")}, QDir::Files, QDir::Name);
    QStringList esperadas;
    for (const QString &a : arquivos)
        esperadas << a.chopped(4);
    // This ties the embedded set to the files in the data folder, so a CSV added to the folder but
    // not embedded, or the reverse, fails here.
    EXPECT_EQ(tabelasEmbutidas(), esperadas);
    for (const QString &nome : esperadas)
        EXPECT_TRUE(kChaves.count(nome)) << "tabela sem chave declarada no teste: " << nome.toStdString();
}

TEST(DadosReferencia, ChavesSaoUnicasEPreenchidas)
{
    for (const auto &[nome, chave] : kChaves) {
        const TabelaCsv &t = tabela(nome);
        QSet<QString> vistas;
        // The key parts of a row are joined with '|', so a two-column key with parts "A" and "B"
        // is recorded as "A|B". A repeat of that text is a duplicate key.
        for (size_t r = 0; r < t.linhas.size(); ++r) {
            QStringList partes;
            for (const QString &c : chave) {
                // This is an ASSERT, so a key column missing from a file stops the whole test
                // instead of reporting once per row.
                ASSERT_GE(t.colunas.indexOf(c), 0) << nome.toStdString() << " sem a coluna " << c.toStdString();
                const QString v = valor(t, r, c);
                // linhasArquivo[r] maps the parsed row back to its line in the file, so the
                // message points at the CSV line to edit.
                EXPECT_FALSE(v.trimmed().isEmpty()) << nome.toStdString() << " linha " << t.linhasArquivo[r];
                partes << v;
            }
            const QString k = partes.join(u'|');
            EXPECT_FALSE(vistas.contains(k)) << nome.toStdString() << ": chave repetida " << k.toStdString();
            vistas.insert(k);
        }
        EXPECT_FALSE(t.linhas.empty()) << nome.toStdString();
    }
}

TEST(DadosReferencia, TextosCabemNasColunasENoWindows1252)
{
    struct Limite {
        const char *tabela, *coluna;
        int tamanho;
    };
    // Each limit is the width of the matching database column. The loader rejects longer text, so
    // a shipped file that broke a limit would make the real load fail.
    const Limite limites[] = {
        {"UF", "IDUF", 2}, {"UF", "UF", 43}, {"UF", "SIGLA", 2},
        {"Municipios", "IDMUNICIPIO", 12}, {"Municipios", "NOMEMUNICIPIO", 43}, {"Municipios", "IDUF", 2},
        {"Cnae", "COCNAE", 9}, {"Cnae", "NOCNAE", 200}, {"CBO", "CBO", 6}, {"CBO", "NOME", 200},
        {"NaturezaJuridica", "CONATUREZAJURIDICA", 4}, {"NaturezaJuridica", "NONATUREZAJURIDICA", 100},
        {"PlanoAreas", "IDCONTA", 5}, {"PlanoAreas", "NOME", 150},
        {"PlanoDemonstrativos", "IDCONTA", 12}, {"PlanoDemonstrativos", "NOMECONTA", 60},
        {"PlanoDemonstrativos", "IDCONTAIGUAL", 30}, {"PlanoDemonstrativos", "SEQUENCIA", 20},
        {"PlanoIndicadores", "IDCONTA", 11}, {"PlanoIndicadores", "NOMECONTA", 60}, {"PlanoIndicadores", "EXPRESSAO", 255},
        {"PlanoRecursosHumanos", "TEXTO", 50}, {"PlanoRecursosHumanos", "PERGUNTASIMNAO", 30},
        {"PlanoRecursosHumanos", "PERGUNTA1", 30}, {"PlanoRecursosHumanos", "PERGUNTA2", 30},
        {"Moedas", "NOME", 25}, {"Moedas", "SIMBOLO", 5}, {"Moedas", "FORMATO", 20},
        {"AnalisesTipos", "DESCRICAO", 100},
        {"Opcoes", "DESCRICAO", 150}, {"Opcoes", "AREA", 5}, {"Opcoes", "IDUF", 2}, {"Opcoes", "IDMUNICIPIO", 12},
        {"Opcoes", "USUARIO", 10},
    };
    for (const Limite &l : limites) {
        const TabelaCsv &t = tabela(QString::fromLatin1(l.tabela));
        const int c = t.colunas.indexOf(QString::fromLatin1(l.coluna));
        ASSERT_GE(c, 0) << l.tabela << "." << l.coluna;
        for (size_t r = 0; r < t.linhas.size(); ++r)
            EXPECT_LE(t.linhas[r][size_t(c)].toString().size(), l.tamanho)
                << l.tabela << "." << l.coluna << " linha " << t.linhasArquivo[r];
    }
    // This covers every value of every table, numeric and date columns included, each converted to
    // text first.
    for (const auto &[nome, t] : tabelas())
        for (size_t r = 0; r < t.linhas.size(); ++r)
            for (const QVariant &v : t.linhas[r])
                EXPECT_TRUE(kovan::fitsCp1252(v.toString())) << nome.toStdString() << " linha " << t.linhasArquivo[r];
}

TEST(DadosReferencia, MunicipiosPertencemAEstadosExistentes)
{
    const TabelaCsv &uf = tabela("UF");
    QSet<QString> estados;
    for (size_t r = 0; r < uf.linhas.size(); ++r)
        estados.insert(valor(uf, r, "IDUF"));
    // Municipalities are checked against this set, so it must hold all 27 state codes.
    EXPECT_EQ(estados.size(), 27);
    const TabelaCsv &m = tabela("Municipios");
    EXPECT_GT(m.linhas.size(), 5500u);
    for (size_t r = 0; r < m.linhas.size(); ++r) {
        const QString id = valor(m, r, "IDMUNICIPIO"), iduf = valor(m, r, "IDUF");
        EXPECT_TRUE(estados.contains(iduf)) << id.toStdString();
        // A municipality code is 7 characters and begins with its state code, so "3550308" must
        // sit under IDUF "35".
        EXPECT_TRUE(id.size() == 7 && id.startsWith(iduf)) << id.toStdString();
    }
}

// The nearest account whose code is a prefix of this one, by groups ("04.01.01.01" ->
// "04.01.01" or "04.01.01."), or an empty text.
QString contaMae(const QString &codigo, const QHash<QString, int> &niveis)
{
    // A trailing dot is dropped before splitting, so "04.01." splits into "04" and "01" and not
    // into a third empty group.
    QStringList grupos = codigo.endsWith(u'.') ? codigo.chopped(1).split(u'.') : codigo.split(u'.');
    // The loop stops with one group left, so a top-level code such as "04." or "04" always yields
    // an empty text.
    while (grupos.size() > 1) {
        grupos.removeLast();
        const QString base = grupos.join(u'.');
        // The dotted form is tried first, so when both "04.01.01." and "04.01.01" exist, the
        // dotted one is the parent.
        if (niveis.contains(base + u'.'))
            return base + u'.';
        if (niveis.contains(base))
            return base;
    }
    return {};
}

TEST(DadosReferencia, PlanoDeContasTemNiveisEContasMaes)
{
    const TabelaCsv &p = tabela("PlanoDemonstrativos");
    QHash<QString, int> niveis;
    for (size_t r = 0; r < p.linhas.size(); ++r)
        niveis.insert(valor(p, r, "IDCONTA"), valor(p, r, "MULTIPLICADOR").toInt());
    // The pattern needs two leading digits and a dot, then any number of digit groups, each
    // optionally followed by a dot. Both "05." and "05.04.99" match.
    static const QRegularExpression formato(QStringLiteral("^\\d{2}\\.(\\d+\\.?)*$"));
    QSet<QString> demonstrativos;
    // QHash order is arbitrary, but each account is checked only against the whole map, so order
    // does not matter.
    for (auto it = niveis.cbegin(); it != niveis.cend(); ++it) {
        const QString &codigo = it.key();
        const int nivel = it.value();
        EXPECT_TRUE(formato.match(codigo).hasMatch()) << codigo.toStdString();
        EXPECT_TRUE(nivel >= 1 && nivel <= 5) << codigo.toStdString();
        const QString mae = contaMae(codigo, niveis);
        // A level-1 account must have no parent; those accounts are the statement headings
        // collected for the check below.
        if (nivel == 1) {
            EXPECT_TRUE(mae.isEmpty()) << codigo.toStdString() << " sob " << mae.toStdString();
            demonstrativos.insert(codigo);
            continue;
        }
        ASSERT_FALSE(mae.isEmpty()) << "conta sem conta mãe: " << codigo.toStdString();
        // A parent must sit at a strictly lower level, though not necessarily exactly one lower.
        EXPECT_LT(niveis.value(mae), nivel) << codigo.toStdString() << " sob " << mae.toStdString();
    }
    // The statements the sections show, each with its level-1 heading.
    for (const char *d : {"01.", "02.", "03.", "04.", "05.", "06.", "07.", "08.", "09.", "10.", "11.", "12.", "13.",
                          "16.", "18.", "19.", "20.", "21.", "22."})
        EXPECT_TRUE(demonstrativos.contains(QString::fromLatin1(d))) << d;
    // IDCONTAIGUAL names an account of the chart.
    for (size_t r = 0; r < p.linhas.size(); ++r) {
        const QString igual = valor(p, r, "IDCONTAIGUAL");
        // An empty IDCONTAIGUAL means no equivalent account and is skipped.
        if (!igual.isEmpty()) {
            EXPECT_TRUE(niveis.contains(igual)) << valor(p, r, "IDCONTA").toStdString();
        }
    }
}

TEST(DadosReferencia, IndicadoresSaoOs41EReferemContasDoPlano)
{
    const TabelaCsv &ind = tabela("PlanoIndicadores");
    // The first and last codes pin the file order as well as the count.
    ASSERT_EQ(ind.linhas.size(), 41u);
    EXPECT_EQ(valor(ind, 0, "IDCONTA"), QStringLiteral("1."));
    EXPECT_EQ(valor(ind, 40, "IDCONTA"), QStringLiteral("5.2.3"));
    QSet<QString> contas;
    const TabelaCsv &p = tabela("PlanoDemonstrativos");
    for (size_t r = 0; r < p.linhas.size(); ++r)
        contas.insert(valor(p, r, "IDCONTA"));
    // A reference is a bracketed account code with an optional letters-and-dot prefix that is not
    // captured. "[05.04.99]" captures "05.04.99", and so does the same code behind such a prefix.
    static const QRegularExpression referencia(QStringLiteral("\\[(?:[A-Za-z]+\\.)?([^\\]]*)\\]"));
    int referencias = 0;
    for (size_t r = 0; r < ind.linhas.size(); ++r) {
        const QString codigo = valor(ind, r, "IDCONTA"), expressao = valor(ind, r, "EXPRESSAO");
        // Headings (codes of 2 or 3 characters) have no expression, and no expression holds a blank.
        EXPECT_EQ(codigo.size() <= 3, expressao.isEmpty()) << codigo.toStdString();
        EXPECT_FALSE(expressao.contains(u' ')) << codigo.toStdString();
        // The raw cell is checked, not its text, because an empty expression must be stored as
        // empty text and never as NULL.
        EXPECT_TRUE(ind.linhas[r][size_t(ind.colunas.indexOf("EXPRESSAO"))].isValid()) << "NULL em " << codigo.toStdString();
        // The loop's increment counts every reference found across all expressions. That total has
        // to exceed 60 below.
        for (auto m = referencia.globalMatch(expressao); m.hasNext(); ++referencias) {
            const QString conta = m.next().captured(1);
            EXPECT_TRUE(contas.contains(conta)) << codigo.toStdString() << " refere " << conta.toStdString();
        }
    }
    EXPECT_GT(referencias, 60);
}

TEST(DadosReferencia, ArvoreDeConsultasTemPaisEConsultasFixas)
{
    const TabelaCsv &o = tabela("Opcoes");
    QHash<int, int> pai;
    QHash<int, QString> selecao;
    for (size_t r = 0; r < o.linhas.size(); ++r) {
        // GRUPO is the parent query, and 0 marks a top-level entry.
        pai.insert(valor(o, r, "IDOPCAO").toInt(), valor(o, r, "GRUPO").toInt());
        selecao.insert(valor(o, r, "IDOPCAO").toInt(), valor(o, r, "SELECAO"));
    }
    // These queries must exist whatever the tree looks like.
    for (int fixa : {1, 35, 41, 43, 46, 47, 48, 49})
        EXPECT_TRUE(pai.contains(fixa)) << fixa;
    for (auto it = pai.cbegin(); it != pai.cend(); ++it) {
        // Every parent exists and the chain reaches the top without a cycle.
        int atual = it.key(), passos = 0;
        // Each entry climbs toward a parent of 0, taking at most 50 steps. A cycle uses up the
        // steps, and a parent that is not in the table stops the test at the ASSERT.
        while (pai.value(atual) != 0 && passos++ < 50) {
            ASSERT_TRUE(pai.contains(pai.value(atual))) << it.key();
            atual = pai.value(atual);
        }
        EXPECT_LT(passos, 50) << "ciclo a partir de " << it.key();
        // Option lines are split at carriage returns: every line break is CR LF.
        const QString s = selecao.value(it.key());
        // A non-empty selection must have a "Municipio=" line that starts after a CR LF.
        EXPECT_TRUE(s.contains(QStringLiteral("\r\nMunicipio=")) || s.isEmpty()) << it.key();
        // All three counts being equal means there is no lone LF and no lone CR, only CR LF pairs.
        EXPECT_EQ(s.count(u'\n'), s.count(QStringLiteral("\r\n"))) << it.key();
        EXPECT_EQ(s.count(u'\r'), s.count(QStringLiteral("\r\n"))) << it.key();
    }
    // The areas and accounts of a query name an existing query, area and account.
    auto chaves = [](const char *nome, const char *coluna) {
        QSet<QString> k;
        const TabelaCsv &t = tabela(QString::fromLatin1(nome));
        for (size_t r = 0; r < t.linhas.size(); ++r)
            k.insert(valor(t, r, QString::fromLatin1(coluna)));
        return k;
    };
    const auto areas = chaves("PlanoAreas", "IDCONTA"), contas = chaves("PlanoDemonstrativos", "IDCONTA");
    // Each tuple gives a link table, its column, and the set that column's values must belong to.
    // Both tables must also name an existing query.
    for (const auto &[nome, coluna, validos] : {std::tuple{"OpcoesAreas", "IDAREA", areas},
                                                std::tuple{"OpcoesContas", "IDCONTA", contas}}) {
        const TabelaCsv &t = tabela(QString::fromLatin1(nome));
        for (size_t r = 0; r < t.linhas.size(); ++r) {
            EXPECT_TRUE(pai.contains(valor(t, r, "IDOPCAO").toInt())) << nome << " linha " << t.linhasArquivo[r];
            EXPECT_TRUE(validos.contains(valor(t, r, QString::fromLatin1(coluna)))) << nome << " linha " << t.linhasArquivo[r];
        }
    }
}

TEST(DadosReferencia, TiposDeRelatorioTemOsNomesFixos)
{
    const TabelaCsv &t = tabela("AnalisesTipos");
    const std::map<int, QString> nomes = {
        {1, QStringLiteral("Verificação dos dados informados e pendências do ZEZIZazu")},
        {2, QStringLiteral("Observações e esclarecimentos sobre o preenchimento da prestação à Instituição")},
        {3, QStringLiteral("Promotor - Observações e esclarecimentos sobre o preenchimento para a Instituição")},
        {4, QStringLiteral("Observações sobre a prestação de contas ou a Instituição (CONFIDENCIAL)")},
        {5, QStringLiteral("Parecer do Auditor sobre a prestação de contas")},
        {6, QStringLiteral("Observações, notas e memória sobre a prestação de contas")},
    };
    // The table must have exactly six rows. nomes.at() throws for any other id, which fails the
    // test.
    ASSERT_EQ(t.linhas.size(), nomes.size());
    for (size_t r = 0; r < t.linhas.size(); ++r)
        EXPECT_EQ(valor(t, r, "DESCRICAO"), nomes.at(valor(t, r, "IDTIPOANALISE").toInt()));
}

TEST(DadosReferencia, CodigosPorExercicioAtendemAsBuscas)
{
    // Activity codes: CNAE 1.0 classes (5 digits) for the years up to 2003 and for
    // 2004, the fallback of later years; CNAE 2 classes and subclasses for 2006.
    const TabelaCsv &c = tabela("Cnae");
    std::map<int, QSet<QString>> porAno;
    for (size_t r = 0; r < c.linhas.size(); ++r) {
        const int ano = valor(c, r, "EXERCICIO").toInt();
        const QString codigo = valor(c, r, "COCNAE");
        // Before 2006 every code has 5 digits. From 2006 a code has either 5 digits (a class) or 7
        // (a subclass).
        EXPECT_TRUE(ano < 2006 ? codigo.size() == 5 : (codigo.size() == 5 || codigo.size() == 7)) << codigo.toStdString();
        porAno[ano].insert(codigo);
    }
    // operator[] creates an empty set for a missing year, so this equality alone would pass with
    // both years absent. The contains check on 2004 below rules that out.
    EXPECT_EQ(porAno[2003], porAno[2004]);
    EXPECT_TRUE(porAno[2004].contains(QStringLiteral("85316")));    // Serviços sociais com alojamento (CNAE 1.0)
    EXPECT_TRUE(porAno[2006].contains(QStringLiteral("94308")));    // Associações de defesa de direitos sociais
    EXPECT_TRUE(porAno[2006].contains(QStringLiteral("9430800")));  // the same as a subclass
    // Legal natures: the 2002 and 2009 lists, both with foundations and associations.
    const TabelaCsv &n = tabela("NaturezaJuridica");
    std::map<int, QSet<QString>> naturezas;
    for (size_t r = 0; r < n.linhas.size(); ++r)
        naturezas[valor(n, r, "EXERCICIO").toInt()].insert(valor(n, r, "CONATUREZAJURIDICA"));
    // Exactly two exercise years may appear, so a stray year in the file fails here.
    EXPECT_EQ(naturezas.size(), 2u);
    for (int ano : {2002, 2009})
        for (const char *codigo : {"3069", "3999", "1139"})
            EXPECT_TRUE(naturezas[ano].contains(QString::fromLatin1(codigo))) << ano << " " << codigo;
    EXPECT_TRUE(naturezas[2009].contains(QStringLiteral("3220")));   // Organização Religiosa, from 2003
    EXPECT_FALSE(naturezas[2002].contains(QStringLiteral("3220")));
    // Areas of activity: "01." to "14." ("14." is "Outros"), sub-areas under them.
    const TabelaCsv &a = tabela("PlanoAreas");
    QSet<QString> principais;
    for (size_t r = 0; r < a.linhas.size(); ++r) {
        const QString id = valor(a, r, "IDCONTA");
        // Codes of three characters are main areas. Any other code must have five characters and
        // start with a main area.
        if (id.size() == 3) {
            principais.insert(id);
            if (id == QStringLiteral("14.")) {
                EXPECT_EQ(valor(a, r, "NOME"), QStringLiteral("Outros"));
            }
        } else {
            EXPECT_EQ(id.size(), 5) << id.toStdString();
            // principais is filled while scanning, so a sub-area listed in the file before its
            // main area also fails.
            EXPECT_TRUE(principais.contains(id.left(3))) << id.toStdString();
        }
    }
    // The scan must have found exactly 14 main areas.
    EXPECT_EQ(principais.size(), 14);
}

}  // namespace
