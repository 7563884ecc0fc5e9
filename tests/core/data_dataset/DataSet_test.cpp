// The generic dataset against a real database: walking, locating, editing,
// inserting and deleting through the update statements, calculated and
// look-up fields, hooks and their order, nulls kept apart from 0 and "".
#include "data/dataset/DataSet.h"
#include "data/dataset/FormatoCampo.h"
#include "support/TestDatabase.h"

#include <algorithm>
#include <gtest/gtest.h>

using kovan::Campo;
using kovan::Cancelado;
using kovan::DataSet;
using kovan::OpcoesLocaliza;
using kovan::Registro;
using kovan::test::TestDatabase;

namespace {

// Tests the DataSet class against a database built in SetUp: an ITENS table whose ID is set by a
// trigger from a generator, a unique index on CODIGO, a GRUPOS look-up table, three items and two
// groups. SetUp then points the fixture dataset at ITENS with a select and with update, insert and
// delete statements. Each test drives the dataset through navigation, search, edit, post, cancel,
// delete, hooks, observers, transactions and columns read on demand. It checks both the dataset's
// own state and what the database holds, read back through noBanco. The FormatoCampo tests at the
// end call the free formatting helpers without a database.
class DataSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // gtest builds a new fixture for each test, so SetUp runs again and db and itens start
        // over every time.
        db = std::make_unique<TestDatabase>(TestDatabase::create());
        att().execute(QStringLiteral("CREATE TABLE ITENS (ID INTEGER NOT NULL, CODIGO VARCHAR(10) NOT NULL, "
                                     "NOME VARCHAR(40), QTD INTEGER, PRECO DOUBLE PRECISION, GRUPO VARCHAR(2))"));
        // This unique index is what makes the post fail in RefusedPostKeepsTheEditPending when B2
        // is renamed to A1.
        att().execute(QStringLiteral("CREATE UNIQUE INDEX ITENS_CODIGO ON ITENS (CODIGO)"));
        att().execute(QStringLiteral("CREATE GENERATOR NOVOITEM"));
        // The trigger sets ID on every insert, so a row added through the dataset has an ID it
        // does not know until the list is read again or a key query runs.
        att().execute(QStringLiteral("CREATE TRIGGER NOVO_ITEM FOR ITENS ACTIVE BEFORE INSERT POSITION 0 AS "
                                     "BEGIN NEW.ID = GEN_ID(NOVOITEM, 1); END"));
        att().execute(QStringLiteral("CREATE TABLE GRUPOS (IDGRUPO VARCHAR(2), DESCRICAO VARCHAR(30))"));
        // C3 has a null NOME and QTD and group 09, which has no GRUPOS row, while B2 has QTD 0;
        // this spread lets tests tell null from 0 and a missing look-up from a found one.
        for (const auto &[codigo, nome, qtd, grupo] : std::vector<std::tuple<QString, QVariant, QVariant, QString>>{
                 {"A1", "Caneta", 10, "01"}, {"B2", "caderno", 0, "02"}, {"C3", QVariant(), QVariant(), "09"}})
            att().execute(QStringLiteral("INSERT INTO ITENS (CODIGO, NOME, QTD, PRECO, GRUPO) VALUES (:C, :N, :Q, 1.5, :G)"),
                          {{"C", codigo}, {"N", nome}, {"Q", qtd}, {"G", grupo}});
        att().execute(QStringLiteral("INSERT INTO GRUPOS VALUES ('01', 'Escrita')"));
        att().execute(QStringLiteral("INSERT INTO GRUPOS VALUES ('02', 'Papel')"));
        itens.setAttachment(&att());
        itens.setSql(QStringLiteral("SELECT * FROM ITENS ORDER BY CODIGO"));
        // The update finds the row by :OLD_CODIGO, the value read before the edit, so an edit can
        // change the key column itself.
        itens.setSqlAlteracao(QStringLiteral("UPDATE ITENS SET CODIGO = :CODIGO, NOME = :NOME, QTD = :QTD, "
                                             "PRECO = :PRECO, GRUPO = :GRUPO WHERE CODIGO = :OLD_CODIGO"));
        itens.setSqlInsercao(QStringLiteral("INSERT INTO ITENS (CODIGO, NOME, QTD, PRECO, GRUPO) "
                                            "VALUES (:CODIGO, :NOME, :QTD, :PRECO, :GRUPO)"));
        // The delete also uses the old key, so it removes the row as it was read even if CODIGO
        // was changed and not posted.
        itens.setSqlExclusao(QStringLiteral("DELETE FROM ITENS WHERE CODIGO = :OLD_CODIGO"));
    }
    kovan::db::Attachment &att() { return db->att(); }
    // Reads one value straight from the database, apart from the dataset, so assertions see what
    // was actually written.
    QVariant noBanco(const QString &sql) { return att().scalar(sql); }

    std::unique_ptr<TestDatabase> db;
    // Statements are set in SetUp but the dataset is not opened there, so each test calls abre
    // itself.
    DataSet itens{QStringLiteral("itens")};
};

TEST_F(DataSetTest, WalksRowsWithEofAndBof)
{
    itens.abre();
    ASSERT_EQ(itens.quantidade(), 3);
    struct Passo {
        const char *op;
        int linha;
        bool eof, bof;
    };
    // Each step names an operation and the row, eof and bof expected after it; proximo at row 2
    // keeps row 2 and only sets eof, and anterior at row 0 stays at 0 with bof set.
    const Passo passos[] = {
        {"abre", 0, false, true},     {"proximo", 1, false, false}, {"proximo", 2, false, false},
        {"proximo", 2, true, false},  {"anterior", 1, false, false}, {"primeiro", 0, false, true},
        {"anterior", 0, false, true}, {"ultimo", 2, true, false},    {"vaiPara1", 1, false, false},
    };
    for (const Passo &p : passos) {
        const QString op = QString::fromLatin1(p.op);
        if (op == "proximo") itens.proximo();
        else if (op == "anterior") itens.anterior();
        else if (op == "primeiro") itens.primeiro();
        else if (op == "ultimo") itens.ultimo();
        else if (op == "vaiPara1") itens.vaiPara(1);
        EXPECT_EQ(itens.linha(), p.linha) << p.op;
        EXPECT_EQ(itens.eof(), p.eof) << p.op;
        EXPECT_EQ(itens.bof(), p.bof) << p.op;
    }
    // The usual loop visits every row once.
    QStringList codigos;
    for (itens.primeiro(); !itens.eof(); itens.proximo())
        codigos << itens.valor("CODIGO").toString();
    EXPECT_EQ(codigos, QStringList({"A1", "B2", "C3"}));

    // Re-reading returns to the same row by its key, even when rows arrived before it.
    itens.vaiPara(1);
    att().execute(QStringLiteral("INSERT INTO ITENS (CODIGO) VALUES ('A0')"));
    // A0 sorts before B2, so after re-reading B2 moves from index 1 to index 2; atualiza with the
    // CODIGO key finds it by value, so B2 stays current.
    itens.atualiza("CODIGO");
    EXPECT_EQ(itens.quantidade(), 4);
    EXPECT_EQ(itens.valor("CODIGO").toString(), "B2");

    // A dataset whose query returns no rows has eof and bof both set, row -1, and values that are
    // invalid rather than null.
    DataSet vazio(QStringLiteral("vazio"), &att());
    vazio.setSql(QStringLiteral("SELECT * FROM ITENS WHERE ID < 0"));
    vazio.abre();
    EXPECT_TRUE(vazio.eof());
    EXPECT_TRUE(vazio.bof());
    EXPECT_EQ(vazio.linha(), -1);
    EXPECT_FALSE(vazio.valor("CODIGO").isValid());
}

TEST_F(DataSetTest, LocatesByValueKeepingNullZeroAndEmptyApart)
{
    // D4 adds an empty NOME and a zero QTD, so null, 0 and empty text each have their own row.
    att().execute(QStringLiteral("INSERT INTO ITENS (CODIGO, NOME, QTD) VALUES ('D4', '', 0)"));
    itens.abre();
    struct Caso {
        const char *campo;
        QVariant valor;
        OpcoesLocaliza op;
        QString esperado;  // CODIGO of the row found, empty when none
    };
    // Judging by these cases, the first OpcoesLocaliza flag makes the match ignore case and the
    // second lets the value match a prefix: CADERNO finds caderno only with the first, and Can
    // finds Caneta only with the second.
    const Caso casos[] = {
        {"NOME", QStringLiteral("caderno"), {}, "B2"},
        {"NOME", QStringLiteral("CADERNO"), {}, ""},
        {"NOME", QStringLiteral("CADERNO"), {true, false}, "B2"},
        {"NOME", QStringLiteral("Can"), {false, true}, "A1"},
        {"NOME", QStringLiteral("can"), {true, true}, "A1"},
        {"QTD", QStringLiteral("10"), {}, "A1"},  // a typed number finds the integer
        {"QTD", 0, {}, "B2"},                     // 0 is not the null of C3
        {"QTD", QVariant(), {}, "C3"},
        {"NOME", QVariant(), {}, "C3"},           // null is not the "" of D4
        {"NOME", QString(""), {}, "D4"},
        {"CODIGO", QStringLiteral("Z9"), {}, ""},
    };
    for (const Caso &c : casos) {
        // Each search starts from the last row, so a failed search can be checked to leave the
        // current row at 3.
        itens.ultimo();
        const bool achou = itens.localiza(QString::fromLatin1(c.campo), c.valor, c.op);
        EXPECT_EQ(achou, !c.esperado.isEmpty()) << c.campo << " " << c.valor.toString().toStdString();
        if (achou)
            EXPECT_EQ(itens.valor("CODIGO").toString(), c.esperado) << c.campo;
        else
            EXPECT_EQ(itens.linha(), 3) << "a failed search does not move";
    }
    // The list form needs all given fields to match on one row: GRUPO 02 and QTD 0 are both B2's.
    EXPECT_TRUE(itens.localiza(QStringList{"GRUPO", "QTD"}, QVariantList{"02", 0}));
    EXPECT_EQ(itens.valor("CODIGO").toString(), "B2");
    // procura returns a row index; 09 is C3's group at index 2, while 9 finds nothing.
    EXPECT_EQ(itens.procura("GRUPO", "09"), 2);
    EXPECT_EQ(itens.procura("GRUPO", "9"), -1);  // texts are compared as texts
}

TEST_F(DataSetTest, PostAppliesUpdateWithOldValuesAndCancelRestores)
{
    itens.abre();
    ASSERT_TRUE(itens.localiza("CODIGO", "B2"));
    itens.edita();
    itens.setValor("CODIGO", "B9");  // the key itself changes: the update finds the row by :OLD_CODIGO
    itens.setValor("NOME", "Bloco");
    // valorOriginal keeps the value as read until the post, and that value is what fills
    // :OLD_CODIGO.
    EXPECT_EQ(itens.valorOriginal("CODIGO").toString(), "B2");
    EXPECT_TRUE(itens.modificado());
    EXPECT_EQ(noBanco("SELECT NOME FROM ITENS WHERE CODIGO = 'B2'").toString(), "caderno") << "nothing written before post";
    ASSERT_TRUE(itens.grava());
    EXPECT_EQ(itens.estado(), DataSet::Estado::Navegando);
    EXPECT_EQ(noBanco("SELECT COUNT(*) FROM ITENS WHERE CODIGO = 'B2'").toLongLong(), 0);
    EXPECT_EQ(noBanco("SELECT NOME FROM ITENS WHERE CODIGO = 'B9'").toString(), "Bloco");
    // The count staying at 3 shows the update renamed B2 in place rather than inserting B9.
    EXPECT_EQ(noBanco("SELECT COUNT(*) FROM ITENS").toLongLong(), 3);

    itens.setValor("NOME", "Rascunho");  // starts an edit by itself
    EXPECT_EQ(itens.estado(), DataSet::Estado::Editando);
    // cancela restores the values from before the edit and writes nothing to the database.
    itens.cancela();
    EXPECT_EQ(itens.valor("NOME").toString(), "Bloco");
    EXPECT_EQ(noBanco("SELECT NOME FROM ITENS WHERE CODIGO = 'B9'").toString(), "Bloco");

    // Moving away posts a pending edit.
    itens.setValor("QTD", 7);
    // proximo posts the pending QTD change before moving, so the database holds 7 without a call
    // to grava.
    itens.proximo();
    EXPECT_EQ(noBanco("SELECT QTD FROM ITENS WHERE CODIGO = 'B9'").toLongLong(), 7);
}

TEST_F(DataSetTest, RefusedPostKeepsTheEditPending)
{
    itens.abre();
    ASSERT_TRUE(itens.localiza("CODIGO", "B2"));
    itens.setValor("CODIGO", "A1");  // the unique index refuses it
    itens.setValor("NOME", "Perdido?");
    // A refused post throws the database error instead of returning false, and leaves the dataset
    // editing with the typed values intact, so the caller can correct the key and post again.
    EXPECT_THROW(itens.grava(), kovan::db::Error);
    EXPECT_EQ(itens.estado(), DataSet::Estado::Editando);
    EXPECT_EQ(itens.valor("NOME").toString(), "Perdido?");
    itens.setValor("CODIGO", "B5");
    ASSERT_TRUE(itens.grava());
    EXPECT_EQ(noBanco("SELECT NOME FROM ITENS WHERE CODIGO = 'B5'").toString(), "Perdido?");
    EXPECT_EQ(noBanco("SELECT NOME FROM ITENS WHERE CODIGO = 'A1'").toString(), "Caneta");
}

TEST_F(DataSetTest, InsertedRowGetsItsServerIdWhenReadAgain)
{
    itens.abre();
    // acrescenta appends a blank row at the end, so the count is 4 and the current index is 3
    // before anything is posted.
    itens.acrescenta();
    EXPECT_EQ(itens.quantidade(), 4);
    EXPECT_EQ(itens.linha(), 3);
    itens.setValor("CODIGO", "E5");
    itens.setValor("NOME", "Régua");
    itens.setValor("QTD", 0);
    itens.setValor("PRECO", QVariant());
    ASSERT_TRUE(itens.grava());
    EXPECT_TRUE(itens.valor("ID").isNull()) << "the server's id is not known before the list is read again";
    const qint64 idBanco = noBanco("SELECT ID FROM ITENS WHERE CODIGO = 'E5'").toLongLong();
    EXPECT_GT(idBanco, 3);
    // reabre reads the list again, which brings in the trigger's ID; QTD 0 and the null PRECO come
    // back as distinct values.
    itens.reabre();
    ASSERT_TRUE(itens.localiza("CODIGO", "E5"));
    EXPECT_EQ(itens.valor("ID").toLongLong(), idBanco);
    EXPECT_EQ(itens.valor("NOME").toString(), QStringLiteral("Régua"));
    EXPECT_EQ(itens.valor("QTD").toLongLong(), 0);
    EXPECT_FALSE(itens.valor("QTD").isNull());
    EXPECT_TRUE(itens.valor("PRECO").isNull());

    // With a key query the new row learns its id at once.
    itens.setConsultaChaveNova("ID", QStringLiteral("SELECT ID FROM ITENS WHERE CODIGO = :CODIGO"));
    itens.insere();
    itens.setValor("CODIGO", "F6");
    ASSERT_TRUE(itens.grava());
    EXPECT_EQ(itens.valor("ID").toLongLong(), noBanco("SELECT ID FROM ITENS WHERE CODIGO = 'F6'").toLongLong());

    // An insert cancelled leaves no row; one never touched is dropped when moving away.
    const int n = itens.quantidade();
    // insere then cancela removes the new row; acrescenta followed by a move with no value set
    // also drops the row, and both counts show nothing was written.
    itens.insere();
    itens.cancela();
    EXPECT_EQ(itens.quantidade(), n);
    itens.acrescenta();
    itens.primeiro();
    EXPECT_EQ(itens.quantidade(), n);
    EXPECT_EQ(noBanco("SELECT COUNT(*) FROM ITENS").toLongLong(), n);
}

TEST_F(DataSetTest, DeleteRemovesTheRowAndMovesToTheNext)
{
    itens.abre();
    ASSERT_TRUE(itens.localiza("CODIGO", "B2"));
    // Deleting B2 makes the next row, C3, current.
    ASSERT_TRUE(itens.exclui());
    EXPECT_EQ(itens.quantidade(), 2);
    EXPECT_EQ(itens.valor("CODIGO").toString(), "C3");
    EXPECT_EQ(noBanco("SELECT COUNT(*) FROM ITENS WHERE CODIGO = 'B2'").toLongLong(), 0);
    ASSERT_TRUE(itens.exclui());  // the last row: the current row becomes the new last
    EXPECT_EQ(itens.valor("CODIGO").toString(), "A1");
    ASSERT_TRUE(itens.exclui());
    EXPECT_TRUE(itens.vazio());
    EXPECT_EQ(itens.linha(), -1);
    // On an empty dataset exclui returns false rather than throwing.
    EXPECT_FALSE(itens.exclui());
    EXPECT_EQ(noBanco("SELECT COUNT(*) FROM ITENS").toLongLong(), 0);
}

TEST_F(DataSetTest, NullsStayApartFromZeroAndEmptyThroughEditAndPost)
{
    struct Caso {
        const char *campo;
        QVariant valor;
        const char *sqlNulo;  // counts the row as null in the database
    };
    // Each case writes one value into A1, checks the database with the SQL condition, reads the
    // list again and compares; QTD 0 and an empty NOME must not come back as null.
    const Caso casos[] = {
        {"QTD", QVariant(), "QTD IS NULL"},
        {"QTD", 0, "QTD = 0"},
        {"NOME", QVariant(), "NOME IS NULL"},
        {"NOME", QString(""), "NOME = ''"},
        {"PRECO", 0.0, "PRECO = 0"},
    };
    itens.abre();
    for (const Caso &c : casos) {
        ASSERT_TRUE(itens.localiza("CODIGO", "A1"));
        itens.setValor(c.campo, c.valor);
        ASSERT_TRUE(itens.grava());
        EXPECT_EQ(noBanco(QStringLiteral("SELECT COUNT(*) FROM ITENS WHERE CODIGO = 'A1' AND ") + c.sqlNulo).toLongLong(), 1)
            << c.sqlNulo;
        itens.reabre();
        ASSERT_TRUE(itens.localiza("CODIGO", "A1"));
        const QVariant lido = itens.valor(c.campo);
        // Null and the empty string both give the text "" in the textos cases below, so isNull is
        // what tells them apart here.
        EXPECT_EQ(lido.isNull(), c.valor.isNull()) << c.sqlNulo;
        EXPECT_TRUE(kovan::valoresIguais(lido, c.valor)) << c.sqlNulo;
        EXPECT_EQ(itens.texto(c.campo), kovan::textoValor(c.valor));
    }
}

TEST_F(DataSetTest, CalculatedAndLookupFieldsFollowTheRow)
{
    DataSet grupos(QStringLiteral("grupos"), &att());
    grupos.setSql(QStringLiteral("SELECT * FROM GRUPOS"));
    Campo total;
    total.nome = "TOTAL";
    total.formato = "0.00,";
    // The formula returns null when QTD is null, so C3 gets an empty TOTAL instead of 0; for A1,
    // 10 × 1.5 × 1000 = 15000, shown as 15.000,00 under the format.
    itens.defineCalculado(total, [](const Registro &r) -> QVariant {
        if (r["QTD"].isNull())
            return QVariant();
        return r["QTD"].toDouble() * r["PRECO"].toDouble() * 1000;
    });
    Campo grupo;
    grupo.nome = "NOMEGRUPO";
    // NOMEGRUPO shows the DESCRICAO of the GRUPOS row whose IDGRUPO equals this row's GRUPO;
    // grupos is opened after itens, so recalcula is needed to fill it.
    itens.defineLookup(grupo, "GRUPO", &grupos, "IDGRUPO", "DESCRICAO");
    itens.abre();
    EXPECT_TRUE(itens.campo(itens.indiceCampo("TOTAL")).calculado);
    EXPECT_TRUE(itens.valor("NOMEGRUPO").isNull()) << "look-up source closed";
    grupos.abre();
    itens.recalcula();
    struct Esperado {
        const char *codigo;
        QVariant total;
        const char *textoTotal;
        QVariant grupo;
    };
    const Esperado esperados[] = {
        {"A1", 15000.0, "15.000,00", "Escrita"},
        {"B2", 0.0, "0,00", "Papel"},
        {"C3", QVariant(), "", QVariant()},  // no quantity, no such group
    };
    for (const Esperado &e : esperados) {
        ASSERT_TRUE(itens.localiza("CODIGO", e.codigo));
        EXPECT_TRUE(kovan::valoresIguais(itens.valor("TOTAL"), e.total)) << e.codigo;
        EXPECT_EQ(itens.texto("TOTAL"), QString::fromUtf8(e.textoTotal)) << e.codigo;
        EXPECT_TRUE(kovan::valoresIguais(itens.valor("NOMEGRUPO"), e.grupo)) << e.codigo;
    }
    // While editing, both follow the values typed.
    ASSERT_TRUE(itens.localiza("CODIGO", "C3"));
    // With QTD 2 and PRECO 1.5, TOTAL becomes 2 × 1.5 × 1000 = 3000 as soon as the value is set,
    // and GRUPO 02 looks up Papel.
    itens.setValor("QTD", 2);
    itens.setValor("GRUPO", "02");
    EXPECT_DOUBLE_EQ(itens.valor("TOTAL").toDouble(), 3000.0);
    EXPECT_EQ(itens.valor("NOMEGRUPO").toString(), "Papel");
    // Writing to a calculated field throws std::logic_error.
    EXPECT_THROW(itens.setValor("TOTAL", 1), std::logic_error);
    ASSERT_TRUE(itens.grava());  // calculated fields are never written
    EXPECT_EQ(noBanco("SELECT QTD FROM ITENS WHERE CODIGO = 'C3'").toLongLong(), 2);
}

TEST_F(DataSetTest, HooksRunInOrderAndCanStopAnOperation)
{
    std::vector<std::string> eventos;
    auto &g = itens.ganchos();
    // registra builds a hook that records its own name, so each case can compare the exact order
    // of calls.
    auto registra = [&eventos](const char *nome) { return [&eventos, nome](DataSet &) { eventos.push_back(nome); }; };
    g.antesAbrir = registra("antesAbrir");
    g.depoisAbrir = registra("depoisAbrir");
    g.antesFechar = registra("antesFechar");
    g.antesEditar = registra("antesEditar");
    g.depoisEditar = registra("depoisEditar");
    g.antesInserir = registra("antesInserir");
    // This hook sets QTD, which is why campo:QTD comes between aoNovoRegistro and depoisInserir in
    // the append case.
    g.aoNovoRegistro = [&eventos](DataSet &ds) {
        eventos.push_back("aoNovoRegistro");
        ds.setValor("QTD", 1);
    };
    g.depoisInserir = registra("depoisInserir");
    g.antesGravar = registra("antesGravar");
    g.depoisGravar = registra("depoisGravar");
    g.antesExcluir = registra("antesExcluir");
    g.depoisExcluir = registra("depoisExcluir");
    g.antesCancelar = registra("antesCancelar");
    g.depoisCancelar = registra("depoisCancelar");
    g.depoisRolar = registra("depoisRolar");
    g.aoAlterarCampo = [&eventos](DataSet &, const QString &campo) { eventos.push_back("campo:" + campo.toStdString()); };

    using Passos = std::vector<std::string>;
    struct Caso {
        const char *nome;
        std::function<void()> acao;
        Passos esperado;
    };
    // Cases run in order on one dataset, each starting where the last one left off: the move lands
    // on B2, so the search for B2 finds the current row and fires nothing, and a post with no edit
    // pending fires nothing either.
    const std::vector<Caso> casos = {
        {"abre", [&] { itens.abre(); }, {"antesAbrir", "depoisAbrir", "depoisRolar"}},
        {"edita e grava", [&] { itens.setValor("NOME", "x"); itens.grava(); },
         {"antesEditar", "depoisEditar", "campo:NOME", "antesGravar", "depoisGravar"}},
        {"grava sem edição", [&] { itens.grava(); }, {}},
        {"move", [&] { itens.proximo(); }, {"depoisRolar"}},
        {"localiza a linha atual", [&] { itens.localiza("CODIGO", "B2"); }, {}},
        {"acrescenta e cancela", [&] { itens.acrescenta(); itens.cancela(); },
         {"antesInserir", "aoNovoRegistro", "campo:QTD", "depoisInserir", "depoisRolar", "antesCancelar",
          "depoisCancelar", "depoisRolar"}},
        {"exclui", [&] { itens.exclui(); }, {"antesExcluir", "depoisExcluir", "depoisRolar"}},
        {"fecha", [&] { itens.fecha(); }, {"antesFechar"}},
    };
    for (const Caso &c : casos) {
        eventos.clear();
        c.acao();
        EXPECT_EQ(eventos, c.esperado) << c.nome;
    }

    // The "antes" hooks stop their operation by throwing Cancelado.
    g = {};
    itens.abre();
    g.antesExcluir = [](DataSet &) { throw Cancelado(); };
    g.antesGravar = [](DataSet &) { throw Cancelado(); };
    EXPECT_FALSE(itens.exclui());
    // Cancelado thrown by antesExcluir makes exclui return false, and the 2 rows stay in the
    // table.
    EXPECT_EQ(noBanco("SELECT COUNT(*) FROM ITENS").toLongLong(), 2);
    itens.setValor("NOME", "nao");
    // A cancelled post returns false and keeps the edit pending, with nothing written.
    EXPECT_FALSE(itens.grava());
    EXPECT_EQ(itens.estado(), DataSet::Estado::Editando);
    EXPECT_EQ(noBanco("SELECT COUNT(*) FROM ITENS WHERE NOME = 'nao'").toLongLong(), 0);
}

TEST_F(DataSetTest, ObserversHearChangesExceptWhileSuspended)
{
    using E = DataSet::Evento;
    std::vector<std::pair<E, int>> ouvidos;
    // The returned id is what removeObservador takes later to stop the notifications.
    const int id = itens.adicionaObservador([&](const DataSet::Notificacao &n) { ouvidos.emplace_back(n.evento, n.linha); });
    itens.abre();
    ouvidos.clear();
    itens.vaiPara(1);
    itens.setValor("NOME", "x");
    itens.grava();
    // For vaiPara(1), setValor and grava, the listener hears the row move, then a state change and
    // a row change for the edit, then both again for the post; state changes carry row -1.
    const std::vector<std::pair<E, int>> esperado = {{E::LinhaAtual, 1}, {E::EstadoAlterado, -1}, {E::LinhaAlterada, 1},
                                                     {E::EstadoAlterado, -1}, {E::LinhaAlterada, 1}};
    EXPECT_EQ(ouvidos, esperado);
    ouvidos.clear();
    // While suspended, no notification arrives; on resuming, two arrive and the first is
    // Reiniciado.
    itens.suspendeExibicao();
    itens.primeiro();
    itens.exclui();
    EXPECT_TRUE(ouvidos.empty());
    itens.retomaExibicao();
    ASSERT_EQ(ouvidos.size(), 2u);
    EXPECT_EQ(ouvidos[0].first, E::Reiniciado);
    itens.removeObservador(id);
    ouvidos.clear();
    itens.proximo();
    EXPECT_TRUE(ouvidos.empty());
}

TEST_F(DataSetTest, TransactionGivenByTheCallerHoldsTheChanges)
{
    itens.abre();
    {
        kovan::db::Transaction tr(att());
        // With a transaction set, the dataset's insert and delete run inside tr, so they are kept
        // or undone with it.
        itens.setTransacao(&tr);
        itens.acrescenta();
        itens.setValor("CODIGO", "T1");
        itens.grava();
        itens.primeiro();
        itens.exclui();
        // Clearing it before tr is destroyed keeps the dataset from holding a pointer to a
        // transaction that no longer exists.
        itens.setTransacao(nullptr);
        // destroyed without commit: rolled back
    }
    // Both the insert of T1 and the delete of A1 were rolled back, so the count is back to 3.
    EXPECT_EQ(noBanco("SELECT COUNT(*) FROM ITENS WHERE CODIGO = 'T1'").toLongLong(), 0);
    EXPECT_EQ(noBanco("SELECT COUNT(*) FROM ITENS").toLongLong(), 3);
    {
        kovan::db::Transaction tr(att());
        itens.setTransacao(&tr);
        itens.acrescenta();
        itens.setValor("CODIGO", "T2");
        itens.grava();
        itens.setTransacao(nullptr);
        tr.commit();
    }
    EXPECT_EQ(noBanco("SELECT COUNT(*) FROM ITENS WHERE CODIGO = 'T2'").toLongLong(), 1);
}

TEST_F(DataSetTest, FieldsOfAStatementAndOfAnInMemoryTable)
{
    DataSet junta(QStringLiteral("junta"), &att());
    junta.setSql(QStringLiteral("SELECT i.*, g.DESCRICAO AS NOME, g.IDGRUPO FROM ITENS i LEFT JOIN GRUPOS g ON g.IDGRUPO = i.GRUPO "
                                "ORDER BY i.CODIGO"));
    Campo preco;
    preco.nome = "preco";
    preco.titulo = "Preço";
    preco.formato = "0.00,";
    // The lower-case name still matches the PRECO column, which takes its title and format from
    // here, as tituloOuNome and texto show below.
    junta.defineCampo(preco);
    // With default visibility off, camposVisiveis returns only PRECO of the two fields listed in
    // setOrdemExibicao.
    junta.setVisivelPadrao(false);
    junta.setOrdemExibicao({"NOME_1", "PRECO"});
    junta.abre();
    // The join's second NOME becomes NOME_1 and keeps its place among the columns, after GRUPO and
    // before IDGRUPO.
    EXPECT_EQ(junta.nomesCampos(),
              QStringList({"ID", "CODIGO", "NOME", "QTD", "PRECO", "GRUPO", "NOME_1", "IDGRUPO"}));
    EXPECT_EQ(junta.valor("NOME").toString(), "Caneta");
    EXPECT_EQ(junta.valor("NOME_1").toString(), "Escrita");
    // The repeated name is the statement's seventh column; the others keep their names.
    EXPECT_EQ(junta.posicaoRenomeada("NOME_1"), 7);
    // Names that were not renamed give 0.
    EXPECT_EQ(junta.posicaoRenomeada("NOME"), 0);
    EXPECT_EQ(junta.posicaoRenomeada("PRECO"), 0);
    EXPECT_EQ(junta.campo(junta.indiceCampo("PRECO")).tituloOuNome(), QStringLiteral("Preço"));
    EXPECT_EQ(junta.campo(junta.indiceCampo("QTD")).tipo, kovan::TipoCampo::Inteiro);
    EXPECT_EQ(junta.campo(junta.indiceCampo("PRECO")).tipo, kovan::TipoCampo::Real);
    // PRECO 1.5 under the format 0.00, is shown as 1,50.
    EXPECT_EQ(junta.texto("PRECO"), "1,50");
    const std::vector<int> visiveis = junta.camposVisiveis();
    ASSERT_EQ(visiveis.size(), 1u);  // NOME_1 was not declared, so it stays hidden
    EXPECT_EQ(junta.campo(visiveis[0]).nome, "PRECO");

    DataSet memoria(QStringLiteral("memoria"));
    Campo ano;
    ano.nome = "Ano";
    ano.tipo = kovan::TipoCampo::Inteiro;
    memoria.defineCampo(ano);
    // With no attachment and only fields from defineCampo, the dataset works as an in-memory
    // table.
    memoria.abre();
    EXPECT_TRUE(memoria.vazio());
    for (int a : {2021, 2020}) {
        memoria.acrescenta();
        memoria.setValor("ANO", a);
        ASSERT_TRUE(memoria.grava());
    }
    EXPECT_EQ(memoria.quantidade(), 2);
    EXPECT_TRUE(memoria.localiza("ANO", 2020));
    memoria.fecha();
    memoria.abre();
    EXPECT_TRUE(memoria.vazio()) << "closing empties an in-memory table";
}

TEST_F(DataSetTest, InMemoryRowsLoadedInBulk)
{
    DataSet memoria(QStringLiteral("memoria"));
    // carregaLinhas before any field is defined throws std::logic_error.
    EXPECT_THROW(memoria.carregaLinhas({}), std::logic_error);
    Campo nome;
    nome.nome = "NOME";
    nome.tipo = kovan::TipoCampo::Texto;
    memoria.defineCampo(nome);
    Campo valor;
    valor.nome = "VALOR";
    valor.tipo = kovan::TipoCampo::Real;
    memoria.defineCampo(valor);
    Campo dobro;
    dobro.nome = "DOBRO";
    memoria.defineCalculado(dobro, [](const Registro &r) { return QVariant(r["VALOR"].toDouble() * 2); });
    memoria.abre();
    memoria.acrescenta();
    memoria.setValor("NOME", "velho");
    std::vector<DataSet::Evento> ouvidos;
    memoria.adicionaObservador([&](const DataSet::Notificacao &n) { ouvidos.push_back(n.evento); });
    // A pending insert is dropped; short rows get the missing fields empty.
    memoria.carregaLinhas({{QStringLiteral("a"), 1.5}, {QStringLiteral("b")}});
    EXPECT_FALSE(memoria.editando());
    ASSERT_EQ(memoria.quantidade(), 2);
    EXPECT_EQ(memoria.linha(), 0);
    // Loaded rows get their calculated fields: 1.5 × 2 = 3.
    EXPECT_EQ(memoria.valor(0, "DOBRO").toDouble(), 3.0);
    EXPECT_TRUE(memoria.valor(1, "VALOR").isNull());
    EXPECT_EQ(memoria.procura("NOME", QStringLiteral("b")), 1);
    EXPECT_NE(std::find(ouvidos.begin(), ouvidos.end(), DataSet::Evento::Reiniciado), ouvidos.end());
    // Loading an empty list clears the rows and leaves no current row.
    memoria.carregaLinhas({});
    EXPECT_TRUE(memoria.vazio());
    EXPECT_EQ(memoria.linha(), -1);
}

// A list that selects two columns and reads the others of a row on demand:
// not at opening, once per row when asked (also by a calculated field, a look-up
// and a search), before an edit (so that the update writes the row's own values),
// inside the caller's transaction, and never for a new row.
TEST_F(DataSetTest, ColumnsOnDemandAreReadOncePerRowWhenNeeded)
{
    DataSet lista(QStringLiteral("lista"), &att());
    lista.setSql(QStringLiteral("SELECT ID, CODIGO FROM ITENS ORDER BY CODIGO"));
    lista.setSqlAlteracao(QStringLiteral("UPDATE ITENS SET CODIGO = :CODIGO, NOME = :NOME, QTD = :QTD, PRECO = :PRECO, "
                                         "GRUPO = :GRUPO WHERE ID = :OLD_ID"));
    lista.setSqlInsercao(QStringLiteral("INSERT INTO ITENS (CODIGO, NOME, QTD, PRECO, GRUPO) VALUES (:CODIGO, :NOME, :QTD, :PRECO, :GRUPO)"));
    std::vector<Campo> campos;
    for (const char *n : {"ID", "CODIGO", "NOME", "QTD", "PRECO", "GRUPO"}) {
        Campo c;
        c.nome = QString::fromLatin1(n);
        c.tipo = QByteArray(n) == "NOME" || QByteArray(n) == "GRUPO" ? kovan::TipoCampo::Texto : kovan::TipoCampo::Inteiro;
        campos.push_back(c);
    }
    // The query reads a whole row by its :ID; only fields the main select lacks become on demand,
    // so CODIGO is read from the list and NOME through this query.
    lista.defineSobDemanda(QStringLiteral("SELECT * FROM ITENS WHERE ID = :ID"), campos);
    Campo nomeLongo;
    nomeLongo.nome = "NOMELONGO";
    lista.defineCalculado(nomeLongo, [](const Registro &r) { return QVariant(r["CODIGO"].toString() + r["NOME"].toString()); });
    lista.abre();
    ASSERT_EQ(lista.quantidade(), 3);
    EXPECT_FALSE(lista.sobDemanda("CODIGO"));
    EXPECT_TRUE(lista.sobDemanda("NOME"));

    // Changed after the opening: the row is read when a value is asked for, then kept.
    att().execute(QStringLiteral("UPDATE ITENS SET NOME = 'Lápis' WHERE CODIGO = 'A1'"));
    // The row is read when NOME is first asked for, so the update made after opening is seen.
    EXPECT_EQ(lista.valor("NOME").toString(), QStringLiteral("Lápis"));
    EXPECT_EQ(lista.valor("NOMELONGO").toString(), QStringLiteral("A1Lápis")) << "calculated again with the row's values";
    att().execute(QStringLiteral("UPDATE ITENS SET NOME = 'Giz' WHERE CODIGO = 'A1'"));
    // Row 0 was already read, so the later change to Giz is not seen: the value read first is
    // kept.
    EXPECT_EQ(lista.valor(0, "NOME").toString(), QStringLiteral("Lápis"));
    EXPECT_EQ(lista.valor(1, "NOME").toString(), QStringLiteral("caderno")) << "any row, not only the current one";
    EXPECT_EQ(lista.valor(2, "QTD"), QVariant()) << "a null stays null";
    // A search by such a field reads the rows it needs.
    EXPECT_EQ(lista.procura("GRUPO", QStringLiteral("09")), 2);
    ASSERT_TRUE(lista.localiza("GRUPO", QStringLiteral("09")));
    EXPECT_EQ(lista.linha(), 2);

    // An edit reads them again: what was saved elsewhere meanwhile is not written over.
    lista.vaiPara(0);
    // Starting an edit reads the row again, so NOME shows Giz and the post writes Giz back, not
    // the older Lápis.
    lista.setValor("QTD", 11);
    EXPECT_EQ(lista.valor("NOME").toString(), QStringLiteral("Giz"));
    ASSERT_TRUE(lista.grava());
    EXPECT_EQ(noBanco(QStringLiteral("SELECT NOME FROM ITENS WHERE CODIGO = 'A1'")).toString(), QStringLiteral("Giz"));

    // The edit of a row not read yet writes its own values back, not nulls.
    att().execute(QStringLiteral("INSERT INTO ITENS (CODIGO, NOME, QTD, PRECO, GRUPO) VALUES ('D4', 'Régua', 7, 2.25, '01')"));
    lista.reabre();
    ASSERT_TRUE(lista.localiza("CODIGO", QStringLiteral("D4")));
    // D4 was never read before this edit; starting the edit reads it, so valorOriginal and the
    // update carry Régua, 7, 2.25 and 01 instead of nulls.
    lista.setValor("CODIGO", QStringLiteral("D5"));
    EXPECT_EQ(lista.valorOriginal("NOME").toString(), QStringLiteral("Régua"));
    ASSERT_TRUE(lista.grava());
    const auto d5 = att().query(QStringLiteral("SELECT NOME, QTD, PRECO, GRUPO FROM ITENS WHERE CODIGO = 'D5'"));
    ASSERT_EQ(d5.size(), 1u);
    EXPECT_EQ(d5[0].value("NOME").toString(), QStringLiteral("Régua"));
    EXPECT_EQ(d5[0].value("QTD").toInt(), 7);
    EXPECT_DOUBLE_EQ(d5[0].value("PRECO").toDouble(), 2.25);
    EXPECT_EQ(d5[0].value("GRUPO").toString(), QStringLiteral("01"));

    // A new row is not looked for in the table: its values are the ones given.
    lista.acrescenta();
    lista.setValor("CODIGO", QStringLiteral("E6"));
    // A new row is not read from the table, so NOME starts null.
    EXPECT_TRUE(lista.valor("NOME").isNull());
    lista.setValor("NOME", QStringLiteral("Cola"));
    ASSERT_TRUE(lista.grava());
    EXPECT_EQ(lista.valor("NOME").toString(), QStringLiteral("Cola"));
    EXPECT_EQ(noBanco(QStringLiteral("SELECT NOME FROM ITENS WHERE CODIGO = 'E6'")).toString(), QStringLiteral("Cola"));

    // Inside the caller's transaction: a row it wrote and did not commit is read whole.
    {
        kovan::db::Transaction tr(att());
        lista.setTransacao(&tr);
        // This insert runs in tr and is not committed; the on-demand read also runs in tr, so it
        // sees F7's NOME.
        att().execute(QStringLiteral("INSERT INTO ITENS (CODIGO, NOME, QTD) VALUES ('F7', 'Tesoura', 3)"), {}, &tr);
        lista.reabre();
        ASSERT_TRUE(lista.localiza("CODIGO", QStringLiteral("F7")));
        EXPECT_EQ(lista.valor("NOME").toString(), QStringLiteral("Tesoura"));
        lista.fecha();
        lista.setTransacao(nullptr);
    }

    // A statement that selects the column itself leaves nothing on demand.
    lista.setSql(QStringLiteral("SELECT * FROM ITENS ORDER BY CODIGO"));
    lista.abre();
    EXPECT_FALSE(lista.sobDemanda("NOME"));
    EXPECT_EQ(lista.valor("NOME").toString(), QStringLiteral("Giz"));

    // When the row cannot be read, a value reads empty and an edit does not start.
    lista.setSql(QStringLiteral("SELECT ID, CODIGO FROM ITENS ORDER BY CODIGO"));
    // The on-demand query names a table that does not exist, so every read of a row fails.
    lista.defineSobDemanda(QStringLiteral("SELECT * FROM TABELA_INEXISTENTE WHERE ID = :ID"), campos);
    lista.reabre();
    EXPECT_TRUE(lista.valor("NOME").isNull());
    EXPECT_THROW(lista.edita(), kovan::db::Error);
    // The failed read leaves the dataset out of edit state.
    EXPECT_FALSE(lista.editando());
}

TEST(FormatoCampo, NumbersAndDatesAsTheyAreShown)
{
    struct Caso {
        QVariant valor;
        const char *formato;
        const char *esperado;
    };
    // textoExibicao applies the field's format; under 0.00, a value is rounded to two places,
    // grouped by points and split by a comma, so 1234567.891 gives 1.234.567,89 and -0.001 gives
    // 0,00 with no minus sign.
    const Caso casos[] = {
        {1234567.891, "0.00,", "1.234.567,89"},
        {-1234.5, "0.00,", "-1.234,50"},
        {0.004, "0.00,", "0,00"},
        {-0.001, "0.00,", "0,00"},
        {999.96, "0.0,", "1.000,0"},
        {1234567.5, "0.,", "1.234.568"},
        {12.5, "0.##", "12,5"},
        {qint64(1500), "0.00,", "1.500,00"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "dd/mm/yyyy", "05/03/2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)), "dd/mm/yyyy hh:nn", "05/03/2024 14:07"},
        {QVariant(), "0.00,", ""},
    };
    for (const Caso &c : casos) {
        Campo campo;
        campo.formato = c.formato;
        EXPECT_EQ(kovan::textoExibicao(c.valor, campo), QString::fromUtf8(c.esperado)) << c.formato;
    }
    struct Texto {
        QVariant valor;
        const char *esperado;
    };
    // textoValor takes no field format: a whole double loses its decimals (3.0 gives 3) and a
    // datetime at midnight shows only the date.
    const Texto textos[] = {
        {QVariant(), ""},
        {qint64(0), "0"},
        {QString(""), ""},
        {1.5, "1,5"},
        {3.0, "3"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), "05/03/2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(8, 0, 1)), "05/03/2024 08:00:01"},
    };
    for (const Texto &t : textos)
        EXPECT_EQ(kovan::textoValor(t.valor), QString::fromUtf8(t.esperado)) << t.esperado;
}

TEST(FormatoCampo, EditMaskFilledByTheDigitsOfTheValue)
{
    struct Caso {
        const char *mascara, *valor, *esperado;
    };
    // aplicaMascara places the value's digits into the 9 slots; a value already fully or partly
    // masked gives the same result, one with fewer digits than slots comes back unchanged, and an
    // empty mask returns the value as it is.
    const Caso casos[] = {
        {"99.999.999/9999-99", "12345678000195", "12.345.678/0001-95"},
        {"99.999.999/9999-99", "12.345.678/0001-95", "12.345.678/0001-95"},
        {"99.999.999/9999-99", "12345678/000195", "12.345.678/0001-95"},  // partly written
        {"99.999.999/9999-99", "1234567800019", "1234567800019"},         // a digit short
        {"99.999.999/9999-99", "", ""},
        {"99999-999", "30140-071", "30140-071"},
        {"", "12345", "12345"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(kovan::aplicaMascara(QString::fromUtf8(c.mascara), QString::fromUtf8(c.valor)), QString::fromUtf8(c.esperado))
            << c.mascara << " " << c.valor;
}

TEST(FormatoCampo, TypedNumbersReadAsTheFieldKind)
{
    using kovan::TipoCampo;
    struct Caso {
        const char *texto;
        TipoCampo tipo;
        QVariant esperado;
    };
    // numeroDigitado gives qlonglong for Inteiro, double for Real, and null when the text does not
    // read as that kind; 4,2 is not an integer, and 1.234,56 reads the point as a thousands
    // separator.
    const Caso casos[] = {
        {"42", TipoCampo::Inteiro, qlonglong(42)},
        {"-7", TipoCampo::Inteiro, qlonglong(-7)},
        {"4,2", TipoCampo::Inteiro, QVariant()},
        {"abc", TipoCampo::Inteiro, QVariant()},
        {"1.234,56", TipoCampo::Real, 1234.56},
        {"0,5", TipoCampo::Real, 0.5},
        {"2.5", TipoCampo::Real, 2.5},  // a point when the Brazilian reading fails
        {"abc", TipoCampo::Real, QVariant()},
    };
    for (const Caso &c : casos) {
        const QVariant v = kovan::numeroDigitado(QString::fromUtf8(c.texto), c.tipo);
        EXPECT_EQ(v.isNull(), c.esperado.isNull()) << c.texto;
        EXPECT_EQ(v, c.esperado) << c.texto;
    }
}

}  // namespace
