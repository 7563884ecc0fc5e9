// Sorting the institution list by a column: the sort expression found in the
// statement and the ORDER BY rewriting; the CNPJ check digits.
#include "app/Interacao.h"
#include "institutions/OrdenaInstituicoes.h"
#include "widgets/CampoCnpj.h"
#include "workspace/DocumentoFiscal.h"

#include <QtTest>

using namespace kovan::gui;

// Checks expressaoOrdem and reordena as plain functions on SQL text, then ValidaDocumento and the
// CampoCnpj widget on CNPJ text.
class OrdenaInstituicoesTest : public QObject {
    Q_OBJECT
private slots:
    // expressaoOrdem maps a column name of the result to the upper-cased expression in the select
    // list that produced it.
    void expressao_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("campo");
        QTest::addColumn<QString>("esperado");
        const QString s = QStringLiteral("SELECT i.*, mn.NomeMunicipio, (pt.Versao), pa.Nome, dc.Sedetelefone as Fone FROM Instituicoes i "
                                         "left join Prestacoes pt on (i.idInstituicao=pt.idInstituicao) order by i.Nome");
        QTest::newRow("alias e ponto") << s << "NOMEMUNICIPIO" << "MN.NOMEMUNICIPIO";
        QTest::newRow("parêntese antes do alias") << s << "VERSAO" << "PT.VERSAO";
        // NOME first appears inside NomeMunicipio, followed by a letter, so that place is rejected
        // and the field is credited to i.*, even though pa.Nome comes later.
        QTest::newRow("primeira ocorrência seguida de letra: do .*") << s << "NOME" << "I.NOME";
        // A name given with AS maps to the expression before it, not to the alias.
        QTest::newRow("expressão nomeada com AS") << s << "FONE" << "DC.SEDETELEFONE";
        QTest::newRow("coluna de i.*") << s << "CNPJ" << "I.CNPJ";
        // With no alias and no .* the name itself is returned.
        QTest::newRow("sem alias nem .*") << "SELECT NOME FROM X" << "CNPJ" << "CNPJ";
    }
    void expressao()
    {
        QFETCH(QString, sql);
        QFETCH(QString, campo);
        QFETCH(QString, esperado);
        QCOMPARE(expressaoOrdem(sql, campo), esperado);
    }

    // reordena upper-cases the statement, puts the expression first in ORDER BY and drops its
    // earlier place; alterada is false when it already led the order.
    void reordenacao_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("expressao");
        QTest::addColumn<bool>("alterada");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("sem order by") << "select * from x" << "I.NOME" << true << "SELECT * FROM X ORDER BY I.NOME";
        QTest::newRow("vai para a frente") << "select * from x order by i.Nome" << "MN.NOMEMUNICIPIO" << true
                                           << "SELECT * FROM X ORDER BY MN.NOMEMUNICIPIO, I.NOME";
        QTest::newRow("já é a primeira") << "select * from x order by mn.NomeMunicipio, i.Nome" << "MN.NOMEMUNICIPIO" << false
                                         << "SELECT * FROM X ORDER BY MN.NOMEMUNICIPIO, I.NOME";
        QTest::newRow("única e no fim") << "select * from x order by i.Nome" << "I.NOME" << false << "SELECT * FROM X ORDER BY I.NOME";
        QTest::newRow("sai do resto da ordem") << "select * from x order by i.Nome, i.CNPJ" << "I.CNPJ" << true
                                               << "SELECT * FROM X ORDER BY I.CNPJ, I.NOME";
        // Dropping I.NOME must not remove I.NOMEPC, which only shares its start.
        QTest::newRow("não corta outra coluna de mesmo início") << "select * from x order by i.Nome, i.NomePC" << "I.NOME" << false
                                                                << "SELECT * FROM X ORDER BY I.NOME, I.NOMEPC";
        // I.NOMEPC stays when I.NOME, its prefix, is put in front.
        QTest::newRow("prefixo mais adiante fica") << "select * from x order by i.CNPJ, i.NomePC" << "I.NOME" << true
                                                   << "SELECT * FROM X ORDER BY I.NOME, I.CNPJ, I.NOMEPC";
    }
    void reordenacao()
    {
        QFETCH(QString, sql);
        QFETCH(QString, expressao);
        QFETCH(bool, alterada);
        QFETCH(QString, esperado);
        const Reordenacao r = reordena(sql, expressao);
        QCOMPARE(r.alterada, alterada);
        QCOMPARE(r.sql, esperado);
        // A second double click on the same column changes nothing.
        QVERIFY(!reordena(r.sql, expressao).alterada);
    }

    // ValidaDocumento gives the formatted CNPJ, or empty text when invalid. For 112223330001, the
    // weights 5,4,3,2,9,8,7,6,5,4,3,2 sum to 102, 102 mod 11 is 3 and 11−3 gives 8; with that 8
    // and the weights 6 to 2 the sum is 120, 120 mod 11 is 10 and 11−10 gives 1, hence -81.
    void cnpj_data()
    {
        QTest::addColumn<QString>("texto");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("válido em dígitos") << "11222333000181" << "11.222.333/0001-81";
        QTest::newRow("válido formatado") << "11.222.333/0001-81" << "11.222.333/0001-81";
        QTest::newRow("segundo dígito errado") << "11.222.333/0001-82" << "";
        QTest::newRow("primeiro dígito errado") << "11.222.333/0001-91" << "";
        QTest::newRow("resto abaixo de dois dá zero") << "12.345.678/0001-95" << "12.345.678/0001-95";
        // Too few digits and a letter in place of a digit both give empty text.
        QTest::newRow("curto") << "11.222.333/0001" << "";
        QTest::newRow("letras") << "11.222.333/0001-8A" << "";
    }
    void cnpj()
    {
        QFETCH(QString, texto);
        QFETCH(QString, esperado);
        QCOMPARE(kovan::ValidaDocumento(texto, kovan::TipoDocumento::CNPJ).texto, esperado);
    }

    void campoCnpjRecusaInvalido()
    {
        // Records each message instead of showing it and refuses every confirmation.
        struct Gravada : kovan::Interacao {
            void mensagem(const QString &t, Icone, const QString &) override { m << t; }
            bool confirma(const QString &) override { return false; }
            QStringList m;
        } ui;
        // Installed globally for the widget's messages; the nullptr at the end removes it so no
        // pointer to this local object remains after the slot.
        kovan::instalaInteracao(&ui);
        CampoCnpj campo;
        QStringList aceitos;
        connect(&campo, &CampoCnpj::aceito, this, [&](const QString &v) { aceitos << v; });
        struct Caso {
            const char *digitado;
            bool aceito;
            const char *valor;
        };
        const Caso casos[] = {{"11222333000181", true, "11.222.333/0001-81"},
                              {"11222333000182", false, ""},
                              {"112223", false, ""},  // half-typed is not blank
                              {"", true, ""}};
        for (const Caso &c : casos) {
            ui.m.clear();
            aceitos.clear();
            // keyClicks appends to the text, so the field is cleared before each case.
            campo.clear();
            QTest::keyClicks(&campo, QString::fromLatin1(c.digitado));
            QCOMPARE(campo.verifica(), c.aceito);
            // A case is accepted exactly when no message was shown; a refused one shows only "CNPJ
            // Inválido!".
            QCOMPARE(ui.m.isEmpty(), c.aceito);
            if (!c.aceito)
                QCOMPARE(ui.m, QStringList{QStringLiteral("CNPJ Inválido!")});
            else
                QCOMPARE(aceitos, QStringList{QString::fromLatin1(c.valor)});
        }
        kovan::instalaInteracao(nullptr);
    }
};

QTEST_MAIN(OrdenaInstituicoesTest)
#include "OrdenaInstituicoes_test.moc"
