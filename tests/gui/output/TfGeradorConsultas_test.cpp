// The query generator window on a real database: saved statements numbered
// and dated, "Fechar" keeping the statement's text, "Executar" refusing
// writes, "Limpar" asking first, and the paste column chooser refusing an
// empty choice.
#include "data/esquema/Esquema.h"
#include "data/esquema/EsquemaDDL.h"
#include "output/TfCampos.h"
#include "output/TfGeradorConsultas.h"
#include "support/InteracaoGravada.h"
#include "support/TestDatabase.h"
#include "widgets/NavegadorRegistros.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QtTest>

using namespace kovan;
using namespace kovan::gui;

// Each slot gets a new database in init, and cleanup destroys it, so statements saved in one slot
// never reach another.
class TfGeradorConsultasTest : public QObject {
    Q_OBJECT

    std::unique_ptr<test::TestDatabase> banco;

    db::Attachment &att() { return banco->att(); }

private slots:
    void init()
    {
        // Only QUERY and UF are created from the schema, and UF gets one row, so a select on UF
        // returns exactly one record.
        banco = std::make_unique<test::TestDatabase>(test::TestDatabase::create());
        for (const char *nome : {"QUERY", "UF"}) {
            const esquema::Tabela *t = esquema::tabela(QString::fromLatin1(nome));
            // The slot stops here if the schema has no table of that name, before execute would be
            // given a null table.
            QVERIFY(t);
            att().execute(esquema::criaTabela(*t));
        }
        att().execute(QStringLiteral("insert into UF (IDUF, UF, SIGLA) values ('31', 'Minas Gerais', 'MG')"));
    }
    void cleanup() { banco.reset(); }

    void consultasSalvasNumeradasEFecharGuardaOTexto()
    {
        test::InteracaoGravada gravada;
        {
            TfGeradorConsultas w(att(), 0);
            w.salvas().acrescenta();
            // On an empty QUERY table the first new statement gets LANCAMENTO 1 and the next one
            // 2.
            QCOMPARE(w.salvas().valor(QStringLiteral("LANCAMENTO")).toInt(), 1);
            w.salvas().setValor(QStringLiteral("NOME"), QStringLiteral("Estados"));
            w.memo()->setPlainText(QStringLiteral("select * from UF"));
            QVERIFY(w.salvas().grava());
            w.salvas().acrescenta();
            QCOMPARE(w.salvas().valor(QStringLiteral("LANCAMENTO")).toInt(), 2);
            w.salvas().setValor(QStringLiteral("NOME"), QStringLiteral("Siglas"));
            w.memo()->setPlainText(QStringLiteral("select SIGLA from UF"));
            // The second statement is never saved by grava; after fechar, the query finds its row
            // with the memo text.
            w.fechar();  // the pending statement is saved with its text
        }
        const auto linhas = att().query(QStringLiteral("select LANCAMENTO, NOME, SQL, DATA, ALTERACAO, TIPO from QUERY order by LANCAMENTO"));
        QCOMPARE(linhas.size(), size_t(2));
        QCOMPARE(linhas[0].at(2).toString(), QStringLiteral("select * from UF"));
        QCOMPARE(linhas[1].at(2).toString(), QStringLiteral("select SIGLA from UF"));
        // DATA and ALTERACAO are filled without the test setting them, and TIPO is stored as D.
        QVERIFY(linhas[0].at(3).toDateTime().isValid());
        QVERIFY(linhas[0].at(4).toDateTime().isValid());
        QCOMPARE(linhas[0].at(5).toString(), QStringLiteral("D"));

        // Reopened, the texts are there; closing does not wipe them.
        TfGeradorConsultas w(att(), 0);
        // Two saved statements are listed; moving to the first makes the memo show that record's
        // text.
        QCOMPARE(w.salvas().quantidade(), 2);
        w.salvas().primeiro();
        QCOMPARE(w.memo()->toPlainText(), QStringLiteral("select * from UF"));
        // Closing with nothing edited must leave the stored SQL as it was.
        w.fechar();
        QCOMPARE(att().scalar(QStringLiteral("select SQL from QUERY where LANCAMENTO = 1")).toString(),
                 QStringLiteral("select * from UF"));
    }

    void executarSomenteLeitura()
    {
        test::InteracaoGravada gravada;
        TfGeradorConsultas w(att(), 0);
        w.memo()->setPlainText(QStringLiteral("select * from UF"));
        w.executar();
        // One record because init inserted a single UF row.
        QCOMPARE(w.status()->text(), QStringLiteral("1 registros"));
        w.memo()->setPlainText(QStringLiteral("delete from UF"));
        // The delete is refused with a status text, and the count check proves the row survived.
        w.executar();
        QVERIFY(w.status()->text().startsWith(QStringLiteral("Somente consultas")));
        QCOMPARE(att().scalar(QStringLiteral("select count(*) from UF")).toInt(), 1);
        // An ordinary user cannot paste.
        w.memo()->setPlainText(QStringLiteral("select * from UF"));
        // The select runs again so there are results on screen when colar is tried.
        w.executar();
        w.colar();
        QCOMPARE(gravada.mensagens.value(0), QStringLiteral("Somente o administrador pode incluir registros colados."));
    }

    void limparPerguntaAntes()
    {
        test::InteracaoGravada gravada;
        TfGeradorConsultas w(att(), 0);
        w.memo()->setPlainText(QStringLiteral("select * from UF where SIGLA = 'MG'"));
        // The recorded answers are used in order: false first keeps the text, then true clears it.
        gravada.respostas = {false};
        w.limpar();
        QCOMPARE(gravada.perguntas.value(0), QStringLiteral("Deseja apagar as linhas desta consulta"));
        QVERIFY(!w.memo()->toPlainText().isEmpty());
        gravada.respostas = {true};
        w.limpar();
        QVERIFY(w.memo()->toPlainText().isEmpty());
    }

    void camposSemSelecaoRecusa()
    {
        test::InteracaoGravada gravada;
        // Three columns offered, none ticked, so ok() refuses and records exactly one message.
        TfCampos c({{QStringLiteral("ID"), TipoCampo::Inteiro}, {QStringLiteral("NOME"), TipoCampo::Texto, 20},
                    {QStringLiteral("VALOR"), TipoCampo::Real}});
        QVERIFY(!c.ok());
        QCOMPARE(gravada.mensagens.size(), 1);
        // Ticked columns come in "Ord" order.
        c.grade()->item(0, 4)->setCheckState(Qt::Checked);
        c.grade()->item(2, 4)->setCheckState(Qt::Checked);
        c.grade()->item(2, 0)->setData(Qt::EditRole, -1);
        const auto escolhidas = c.escolhidas();
        QCOMPARE(escolhidas.size(), size_t(2));
        QCOMPARE(escolhidas[0].nome, QStringLiteral("VALOR"));
        QCOMPARE(escolhidas[1].nome, QStringLiteral("ID"));
        QVERIFY(c.ok());
    }
};

QTEST_MAIN(TfGeradorConsultasTest)
#include "TfGeradorConsultas_test.moc"
