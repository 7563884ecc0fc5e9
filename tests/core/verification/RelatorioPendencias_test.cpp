// The printout of the result list as a report description.
#include "verification/RelatorioPendencias.h"

#include <gtest/gtest.h>

using namespace kovan;
using namespace kovan::verificacao;

// The list holds one error and one warning whose type contains HTML special characters. The state
// header gives only two lines, and the second is empty.
TEST(RelatorioPendencias, PaginaCabecalhoRodapeEColunas)
{
    ListaPendencias l;
    l.AdicionarPendencia(QStringLiteral("Cadastro"), QStringLiteral("Nome Empresarial"), QStringLiteral("Não informado"), kErro);
    l.AdicionarPendencia(QStringLiteral("Ana <Lu> & Cia"), QStringLiteral("CPF"), QStringLiteral("Inconsistente"), kAviso);
    CabecalhoRelatorio c;
    // The empty second line is replaced in the same way as the absent third.
    c.linhas = {QStringLiteral("Ministério Público do Estado"), QString()};
    const DocumentoRelatorio d = relatorioPendencias(l, c, QStringLiteral("Fundação Exemplo"));

    EXPECT_EQ(d.titulo, QStringLiteral("Pendências"));
    EXPECT_EQ(d.autor, QStringLiteral("Kovan"));
    EXPECT_EQ(d.assunto, QStringLiteral("Kovan"));
    EXPECT_EQ(d.papel, PapelRelatorio::A4);
    EXPECT_EQ(d.orientacao, OrientacaoPagina::Retrato);
    EXPECT_DOUBLE_EQ(d.margens.superior, 6.35);
    EXPECT_DOUBLE_EQ(d.margens.inferior, 6.35);
    EXPECT_DOUBLE_EQ(d.margens.esquerda, 10.16);
    EXPECT_DOUBLE_EQ(d.margens.direita, 2.54);
    EXPECT_EQ(d.cabecalho.titulo, QStringLiteral("Pendências encontradas na prestação de contas"));
    // The state's own lines; the design's texts where the state has none.
    EXPECT_EQ(d.cabecalho.linhas, (QStringList{QStringLiteral("Ministério Público do Estado"),
                                               QStringLiteral("Procuradoria Geral de Justiça"),
                                               QStringLiteral("Promotoria de Fundações")}));
    EXPECT_EQ(d.rodape, QStringLiteral("Fundação Exemplo"));

    const QString &h = d.corpoHtml;
    // indexOf returns -1 when a text is absent. Once the first text is known to be present, each
    // EXPECT_LT also proves that the later text is present and comes after it: the headings first,
    // then the rows in insertion order.
    const auto pos = [&](const char *t) { return h.indexOf(QString::fromUtf8(t)); };
    EXPECT_GE(pos("Local do aviso"), 0);
    EXPECT_LT(pos("Local do aviso"), pos("Campo"));
    EXPECT_LT(pos("Campo"), pos("Mensagem"));
    EXPECT_LT(pos("Mensagem"), pos("Nome Empresarial"));
    // The type is written HTML-escaped, so its angle brackets and ampersand cannot form markup.
    EXPECT_LT(pos("Nome Empresarial"), pos("Ana &lt;Lu&gt; &amp; Cia"));
    EXPECT_GE(pos("Inconsistente"), 0);
}
