// Widening columns of databases created before a column grew: the account
// code of ContasDemonstrativos, narrower in older databases, is widened in
// place with its rows and unique index kept, and only once.
#include "data/esquema/EsquemaDDL.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace kovan;

namespace {

int formatos(db::Attachment &att)
{
    return att.scalar(QStringLiteral("SELECT RDB$FORMAT FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = 'CONTASDEMONSTRATIVOS'"))
        .toInt();
}

TEST(AlargaColunas, ContaDeDemonstrativosAntigaAlargadaUmaVez)
{
    test::TestDatabase banco = test::TestDatabase::create();
    db::Attachment &att = banco.att();
    // The table as the first databases had it, with its unique index and a row.
    esquema::Tabela antiga = *esquema::tabela(QStringLiteral("CONTASDEMONSTRATIVOS"));
    for (esquema::Coluna &c : antiga.colunas)
        if (c.nome == QLatin1String("IDCONTA"))
            c.tamanho = 12;
    att.execute(esquema::criaTabela(antiga));
    att.execute(QStringLiteral("CREATE UNIQUE INDEX CONTASDEMONSTRATIVOS0 ON CONTASDEMONSTRATIVOS (IDCONTA, IDPRESTACAO)"));
    att.execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdDemonstrativo, IdConta, IdPrestacao, Valor) "
                               "VALUES (1, '01.01.', 7, 12.5)"));
    const QString chave = QStringLiteral("Q101.015.1.23");  // 13 characters
    const db::Params linha = {{QStringLiteral("c"), chave}};
    EXPECT_THROW(att.execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdDemonstrativo, IdConta, IdPrestacao) "
                                            "VALUES (2, :c, -2010)"),
                             linha),
                 db::Error);

    EXPECT_EQ(esquema::alargaColunas(att), QStringList{QStringLiteral("CONTASDEMONSTRATIVOS.IDCONTA")});
    att.execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdDemonstrativo, IdConta, IdPrestacao) "
                               "VALUES (2, :c, -2010)"),
                linha);
    EXPECT_EQ(att.scalar(QStringLiteral("SELECT IdConta FROM ContasDemonstrativos WHERE IdPrestacao = -2010")).toString(),
              chave);
    EXPECT_DOUBLE_EQ(att.scalar(QStringLiteral("SELECT Valor FROM ContasDemonstrativos WHERE IdConta = '01.01.'")).toDouble(),
                     12.5);
    EXPECT_THROW(att.execute(QStringLiteral("INSERT INTO ContasDemonstrativos (IdDemonstrativo, IdConta, IdPrestacao) "
                                            "VALUES (3, :c, -2010)"),
                             linha),
                 db::Error);  // the unique index still holds

    // Later connections find the column wide enough and change nothing.
    const int depois = formatos(att);
    EXPECT_TRUE(esquema::alargaColunas(att).isEmpty());
    EXPECT_EQ(formatos(att), depois);
    // Every key of the widest area and indicator codes fits the declared width.
    const esquema::Coluna *c = esquema::tabela(QStringLiteral("CONTASDEMONSTRATIVOS"))->coluna(QStringLiteral("IDCONTA"));
    const int area = esquema::tabela(QStringLiteral("DADOSCADASTRAIS"))->coluna(QStringLiteral("PRINCIPALAREAATUACAO"))->tamanho;
    const int indicador = esquema::tabela(QStringLiteral("PLANOINDICADORES"))->coluna(QStringLiteral("IDCONTA"))->tamanho;
    EXPECT_GE(c->tamanho, 2 + area + indicador);
}

}  // namespace
