// Code-to-text tables of the PC data printout (see TextosImpressao.h).
#include "output/TextosImpressao.h"

#include "data/dataset/FormatoCampo.h"

#include <QHash>
#include <QMap>

namespace kovan::impressao {

namespace {

struct Tabela {
    QMap<QString, QString> textos;
    std::optional<QString> outro;  // anything not listed; nullopt: the stored value
    std::optional<QString> vazio;  // an empty value; nullopt: as any other
};

const QHash<QString, const Tabela *> &tabelas()
{
    // Neither `outro` nor `vazio` is set, so an empty value or an unlisted code such as "4" prints
    // exactly as stored.
    static const Tabela respostas{{{"0", "Não informado"}, {"1", "Sim"}, {"2", "Não"}, {"3", "Em tramitação"}}, {}, {}};
    static const Tabela marcas{{{"0", "Não inf."}, {"1", "Sim"}, {"2", "Não"}, {"3", "Não se aplica"}}, {}, {}};
    // There is no "0" entry and only `outro` is set. So "0", any other unlisted code and an empty
    // value all fall through the lookup and print "Não Informado".
    static const Tabela governanca{{{"1", "Sim"}, {"2", "Não"}}, QStringLiteral("Não Informado"), {}};
    // An unknown classification prints "Não informado" when empty or 0, else the stored code.
    static const Tabela classificacao{{{"0", "Não informado"},
                                       {"1", "Fundação"},
                                       {"2", "Associação"},
                                       {"3", "Organização Religiosa"},
                                       {"4", "Autarquia"},
                                       {"5", "Outra entidade de caráter público criada por lei"}},
                                      {},
                                      QStringLiteral("Não informado")};
    static const Tabela direito{{{"0", "Não informado"}, {"1", "Público interno"}, {"2", "Privado"}}, {}, {}};
    static const Tabela forma{{{"0", "Não informado"}, {"1", "Testamento"}, {"2", "Escritura Pública"}}, {}, {}};
    // `outro` is set, so "0", an empty value and any code outside 1 to 9 print "Não informado".
    static const Tabela caracteristica{{{"1", "Comunitária"},
                                        {"2", "De Apoio"},
                                        {"3", "Empresarial"},
                                        {"4", "Familiar com gestão profissional"},
                                        {"5", "Familiar com gestão familiar"},
                                        {"6", "Familiar com gestão familiar"},
                                        {"7", "Independente"},
                                        {"8", "Pública de direito privado"},
                                        {"9", "Outra"}},
                                       QStringLiteral("Não informado"),
                                       {}};
    static const Tabela dedicacao{{{"0", "Não informado"}, {"1", "Integral"}, {"2", "Um turno"}, {"3", "Esporádica"}}, {}, {}};
    // With neither fallback set, an empty value prints as an empty text and an unlisted code such
    // as "8" prints as "8".
    static const Tabela parecerAE{{{"0", "Não informado"},
                                   {"1", "Em tramitação"},
                                   {"2", "Sem Ressalva"},
                                   {"3", "Com Ressalva"},
                                   {"4", "Não aprovado"},
                                   {"5", "Adverso"},
                                   {"6", "Com abstenção de opinião, por limitação na extensão"},
                                   {"7", "Com abstenção de opinião, por incertezas"}},
                                  {},
                                  {}};
    static const Tabela parecerOCI{{{"0", "Não informado"},
                                    {"1", "Em tramitação"},
                                    {"2", "Aprovado"},
                                    {"3", "Aprovado com Ressalvas"},
                                    {"4", "Não aprovado"}},
                                   {},
                                   {}};
    static const Tabela risco{{{"0", "Não informado"}, {"1", "Provável"}, {"2", "Possível"}, {"3", "Ausente"}}, {}, {}};
    // `outro` ends with a full stop. An empty value or an unlisted code prints that text.
    static const Tabela sped{{{"1", "Obrigada a adotar e apresentar o SPED"},
                              {"2", "Não é obrigada a adotar o SPED"},
                              {"3", "Não é obrigada a adotar o SPED"}},
                             QStringLiteral("Não informado."),
                             {}};
    // Shared opening sentence: each entry of regimeContabil appends its own method name to it.
    static const QString regime =
        QStringLiteral("Na apropriação de Receitas, Custos e Despesas, no ano-base, adotou-se o regime contábil ");
    static const Tabela regimeContabil{{{"1", regime + " de Caixa"},
                                        {"2", regime + " por Competência"},
                                        {"3", regime + " Misto"},
                                        {"4", regime + " Misto - Lei 4.320 de 17 de março de 1964"}},
                                       QStringLiteral("Não informado."),
                                       {}};

    // Filled once by an immediately invoked lambda. Keys are upper case because textoCalculado
    // upper-cases the column name before the lookup. Several keys point to the same static table,
    // which lives as long as the hash.
    static const QHash<QString, const Tabela *> t = [] {
        QHash<QString, const Tabela *> h;
        // Each of these columns uses the answers table.
        for (const char *c : {"CERTIFICADOFILANTROPIA", "CNAS", "OSCIP", "CREDENCIAMENTOMEC", "CREDENCIAMENTOMCT",
                              "ORGSOCIAL", "ROUANET", "DUP", "OUTROSREG", "INCENTIVOFISCAL", "CONTRIBUICAOASSOCIATIVA"})
            h.insert(QString::fromLatin1(c), &respostas);
        // Each of these columns uses the flags table, whose "3" means not applicable.
        for (const char *c : {"TEMAUXILIOS", "TEMSUBVENCOES", "TEMCONVENIOS", "TEMCONTRATOSGESTAO", "TEMPARCERIAS",
                              "TEMCONTRATOS", "TEMFOMENTO", "TEMCOLABORACAO", "TEMACORDOCOLAB", "TEMMANTENEDORES",
                              "TEMDOACOESREC", "TEMDOACOES", "VOLUNTARIOEXERCE", "TEMIMPORTACOES", "TEMEXPORTACOES",
                              "AUDITORIA", "AUDITORIACVM", "AUDITORIACNAI", "AUDITORIATC"})
            h.insert(QString::fromLatin1(c), &marcas);
        // These governance columns use the table whose unlisted codes, "0" and empty values print
        // "Não Informado".
        for (const char *c : {"PREVCONSELHO", "AUDITORIAINTERNA", "COMPLIANCE", "ETICARESPSOC", "MANUALCOMPRAS",
                              "RECHUMANOS", "ANTICORRUPCAO", "CONDUTAFORN"})
            h.insert(QString::fromLatin1(c), &governanca);
        h.insert(QStringLiteral("CLASSIFICACAOSOCIEDADE"), &classificacao);
        h.insert(QStringLiteral("DIREITO"), &direito);
        h.insert(QStringLiteral("FORMAINSTITUICAO"), &forma);
        h.insert(QStringLiteral("CARACTERISTICA"), &caracteristica);
        h.insert(QStringLiteral("DEDICACAO"), &dedicacao);
        h.insert(QStringLiteral("PARECERAEAPROVACAO"), &parecerAE);
        h.insert(QStringLiteral("PARECEROCIAPROVACAO"), &parecerOCI);
        h.insert(QStringLiteral("RISCO"), &risco);
        h.insert(QStringLiteral("ADOTASPED"), &sped);
        h.insert(QStringLiteral("REGIMECONTABIL"), &regimeContabil);
        return h;
    }();
    return t;
}

}  // namespace

// Tries three cases in order. First the one column whose text depends on another column. Then the
// table lookup, which returns nullopt when the column has no table. Finally the empty-value text,
// the listed text, the `outro` text or the code itself.
std::optional<QString> textoCalculado(const QString &coluna, const QVariant &valor,
                                      const std::function<QVariant(const QString &)> &linha)
{
    // Column names match case-insensitively: "risco" and "RISCO" find the same table.
    const QString nome = coluna.toUpper();
    // This column has no table. Its stored text shows only when the row's main area, rendered by
    // textoCodigo, is "14."; otherwise it returns an empty string, not nullopt. Without `linha`
    // the area is empty, so the text is always hidden.
    if (nome == QLatin1String("PRINCIPALAREAOUTRA")) {
        const QString area = linha ? textoCodigo(linha(QStringLiteral("PRINCIPALAREAATUACAO"))) : QString();
        return area == QLatin1String("14.") ? valor.toString() : QString();
    }
    // value() gives nullptr for a column with no table, which reaches the caller as nullopt.
    const Tabela *t = tabelas().value(nome);
    if (!t)
        return std::nullopt;
    // The code is compared as the text textoCodigo produces for the value, so table keys must
    // match that form.
    const QString c = textoCodigo(valor);
    // `vazio` is checked before the lookup. For classificacao an empty value prints "Não
    // informado", while an unlisted "7" prints "7".
    if (c.isEmpty() && t->vazio)
        return *t->vazio;
    const auto i = t->textos.constFind(c);
    if (i != t->textos.cend())
        return *i;
    // Without `outro` the code text itself is returned, e.g. "9" in the risk table prints "9".
    return t->outro ? *t->outro : c;
}

// Only the first two characters choose the title: "0123" gives "Ativo" and "22.01" gives
// "Demonstração dos Fluxos de Caixa". A shorter prefix or an unlisted pair gives an empty QString
// from value().
QString tituloGrupoContas(const QString &prefixo)
{
    static const QMap<QString, QString> t = {{"01", "Ativo"},
                                             {"02", "Passivo e Patrimônio Líquido"},
                                             {"03", "Receitas"},
                                             {"04", "Custos e Despesas"},
                                             {"05", "Demonstração do Resultado do Período"},
                                             {"06", "Demonstrativo de Mutações do Patrimônio Líquido"},
                                             {"22", "Demonstração dos Fluxos de Caixa"},
                                             {"12", "Demonstrativo de Origens e Aplicações de Recursos - DOAR"}};
    return t.value(prefixo.left(2));
}

// As tituloGrupoContas: "1801" gives "Espelho da DIPJ - Ativo"; any other first pair, or a prefix
// shorter than two characters, gives an empty text.
QString tituloGrupoDipj(const QString &prefixo)
{
    static const QMap<QString, QString> t = {{"18", "Espelho da DIPJ - Ativo"},
                                             {"19", "Espelho da DIPJ - Passivo"},
                                             {"20", "Espelho da DIPJ - Origens e Aplicações de Recursos"}};
    return t.value(prefixo.left(2));
}

}  // namespace kovan::impressao
