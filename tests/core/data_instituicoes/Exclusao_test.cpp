// Deleting an institution (two questions, the count of its PCs) and a PC: the
// PCs, every content row of each PC and the institution's public resources go,
// and nothing of another institution is touched.
#include "BaseInstituicoes.h"

#include "data/esquema/Esquema.h"
#include "data/instituicoes/DefinicoesDados.h"

namespace kovan::test {
namespace {

// Fixture that fills one row of a PC in every schema table holding PC rows, and counts what is
// left of that PC afterwards.
class Exclusao : public BaseInstituicoes {
protected:
    // Every table of the schema that holds rows of a PC (saved queries use the column for something else).
    static QStringList tabelasComPC()
    {
        QStringList r;
        // Scans the schema for tables with an `IDPRESTACAO` column, skipping `PRESTACOES` itself
        // and `OPCOES`. Names are upper-cased so later comparisons ignore case.
        for (const esquema::Tabela &t : esquema::tabelas())
            if (t.coluna(QStringLiteral("IDPRESTACAO")) && t.nome.toUpper() != QLatin1String("PRESTACOES") &&
                t.nome.toUpper() != QLatin1String("OPCOES"))
                r << t.nome.toUpper();
        return r;
    }
    // One row of the PC in every content table.
    void preencheConteudo(qint64 pc)
    {
        // Exactly one row is inserted per table, so an untouched PC keeps `tabelasComPC().size()`
        // rows and a fully cleared one keeps 0.
        for (const QString &t : tabelasComPC()) {
            QString colunas = QStringLiteral("IDPRESTACAO"), valores = QStringLiteral(":P");
            // Tables with a unique code per PC get a code, so two PCs may both have a row.
            for (const char *codigo : {"IDCONTA", "IDAREA", "IDQUESTAO"}) {
                // A table gets `IDCONTA`, `IDAREA` or `IDQUESTAO` only when it has that column and
                // the column is not the table's own id column.
                const esquema::Tabela *tab = esquema::tabela(t);
                if (tab->coluna(QString::fromLatin1(codigo)) && tab->colunaId.toUpper() != QLatin1String(codigo)) {
                    colunas += QStringLiteral(", ") + codigo;
                    valores += QStringLiteral(", '1'");
                }
            }
            // `IDPRESTACAO` is bound as parameter `:P`; each extra code column named gets the
            // literal '1'.
            sql("INSERT INTO " + t + " (" + colunas + ") VALUES (" + valores + ")", {{"P", pc}});
        }
    }
    // Sums this PC's rows over every content table. The result is 0 after a full deletion, or the
    // table count when nothing was removed.
    qint64 restosDe(qint64 pc)
    {
        qint64 n = 0;
        for (const QString &t : tabelasComPC())
            n += conta(t, "IDPRESTACAO = " + QString::number(pc));
        return n;
    }
};

TEST_F(Exclusao, ContentListCoversEveryTableThatHoldsPCRows)
{
    QStringList lista;
    // Every table found holding PC rows must appear in the content list used for deletion,
    // compared upper-case; extra names in that list are not checked.
    for (const QString &t : definicoes::tabelasConteudoPC())
        lista << t.toUpper();
    for (const QString &t : tabelasComPC())
        EXPECT_TRUE(lista.contains(t)) << t.toStdString();
    // The schema scan is expected to find at least 34 such tables.
    EXPECT_GE(tabelasComPC().size(), 34);
}

TEST_F(Exclusao, InstitutionWithThreePCsAsksTwiceAndLeavesNothingBehind)
{
    struct Caso {
        const char *nome;
        bool confirma;
        std::deque<bool> respostas;
        int perguntas;
        bool exclui;
    };
    // A no at either question keeps everything. With `confirmaExclusoes` off, nothing is asked and
    // the deletion goes ahead.
    const Caso casos[] = {
        {"sim, sim", true, {true, true}, 2, true},
        {"não", true, {false}, 1, false},
        {"sim, não", true, {true, false}, 2, false},
        {"sem confirmar", false, {}, 0, true},
    };
    for (const Caso &c : casos) {
        // Each case creates fresh institutions, so rows kept by refused earlier cases remain in
        // the tables; every count below filters by id.
        const qint64 id = instituicao(QStringLiteral("ALVO ") + c.nome, QStringLiteral("ALVO"));
        std::vector<qint64> pcs = {prestacao(id, 2020, 1), prestacao(id, 2021, 1), prestacao(id, 2021, 2)};
        for (qint64 pc : pcs)
            preencheConteudo(pc);
        sql("INSERT INTO RECURSOSPUBLICOS (IDINSTITUICAO, NUMERO) VALUES (:I, 'R1')", {{"I", id}});
        sql("INSERT INTO RECURSOSPUBLICOS (IDINSTITUICAO, NUMERO) VALUES (:I, 'R2')", {{"I", id}});
        const qint64 vizinha = instituicao(QStringLiteral("VIZINHA ") + c.nome, QStringLiteral("VIZ"));
        const qint64 pcVizinha = prestacao(vizinha, 2021, 1);
        preencheConteudo(pcVizinha);
        sql("INSERT INTO RECURSOSPUBLICOS (IDINSTITUICAO, NUMERO) VALUES (:I, 'V1')", {{"I", vizinha}});

        abreEm(id);
        dados->confirmaExclusoes = c.confirma;
        // The recorded questions are cleared and the scripted answers replaced for each case.
        perguntas.perguntas.clear();
        perguntas.respostas = c.respostas;
        EXPECT_EQ(dados->qInstituicoes.exclui(), c.exclui) << c.nome;
        ASSERT_EQ(perguntas.perguntas.size(), c.perguntas) << c.nome;
        if (c.perguntas >= 1) {
            EXPECT_EQ(perguntas.perguntas[0], QStringLiteral("Deseja excluir esta instituição?"));
        }
        if (c.perguntas == 2) {
            // The second question reports the PC count, 3, from the three PCs created above.
            EXPECT_EQ(perguntas.perguntas[1],
                      QStringLiteral("Esta instituição já possui prestações cadastradas (3). Deseja exclui-la assim mesmo?"));
        }
        EXPECT_EQ(dados->confirmaExclusoes, c.confirma) << "the flag is restored";

        const QString onde = "IDINSTITUICAO = " + QString::number(id);
        EXPECT_EQ(conta("INSTITUICOES", onde), c.exclui ? 0 : 1) << c.nome;
        EXPECT_EQ(conta("PRESTACOES", onde), c.exclui ? 0 : 3) << c.nome;
        EXPECT_EQ(conta("RECURSOSPUBLICOS", onde), c.exclui ? 0 : 2) << c.nome;
        // When the deletion is refused, each of the three PCs still has one row in every content
        // table.
        for (qint64 pc : pcs)
            EXPECT_EQ(restosDe(pc), c.exclui ? 0 : tabelasComPC().size()) << c.nome;
        // The neighbour's institution, its PC content and its single resource must survive in
        // every case.
        EXPECT_EQ(conta("INSTITUICOES", "IDINSTITUICAO = " + QString::number(vizinha)), 1);
        EXPECT_EQ(restosDe(pcVizinha), tabelasComPC().size()) << c.nome;
        EXPECT_EQ(conta("RECURSOSPUBLICOS", "IDINSTITUICAO = " + QString::number(vizinha)), 1);
    }
}

TEST_F(Exclusao, PCDeletionAsksOnceAndTakesItsContent)
{
    const qint64 id = instituicao(QStringLiteral("COM DUAS"));
    const qint64 fica = prestacao(id, 2020, 1), sai = prestacao(id, 2021, 1);
    preencheConteudo(fica);
    preencheConteudo(sai);
    abreEm(id);
    dados->abrePrestacoes();
    DataSet &q = dados->qPrestacoes;
    ASSERT_TRUE(q.localiza("IDPRESTACAO", sai));
    perguntas.respostas = {false};
    EXPECT_FALSE(q.exclui());
    EXPECT_EQ(restosDe(sai), tabelasComPC().size());
    // The PC is located again before the second attempt so the cursor is surely on it.
    ASSERT_TRUE(q.localiza("IDPRESTACAO", sai));
    perguntas.respostas = {true};
    EXPECT_TRUE(q.exclui());
    // The same question was asked once per attempt, so it is recorded twice.
    EXPECT_EQ(perguntas.perguntas, QStringList({QStringLiteral("Deseja excluir esta prestação de contas?"),
                                                QStringLiteral("Deseja excluir esta prestação de contas?")}));
    EXPECT_EQ(conta("PRESTACOES", "IDPRESTACAO = " + QString::number(sai)), 0);
    EXPECT_EQ(restosDe(sai), 0);
    EXPECT_EQ(restosDe(fica), tabelasComPC().size());
    dados->excluiConteudoPC(0);  // no id, nothing to do
    // A negative id is also expected to delete nothing.
    dados->excluiConteudoPC(-5);
    EXPECT_EQ(restosDe(fica), tabelasComPC().size());
}

}  // namespace
}  // namespace kovan::test
