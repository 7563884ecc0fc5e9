// Sample statements built from the embedded chart of accounts.
#include "samples/DemonstrativosAmostra.h"

#include "data/referencia/CargaReferencia.h"

#include <QHash>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <vector>

namespace kovan::amostras {

namespace {

// One account of the chart, indexed by its position in the sorted vector.
struct ContaPlano {
    QString codigo, nome;
    int nivel = 0;
    int pai = -1;  // the nearest account whose code begins this one's
    bool folha = true;
};

// Built once, on the first call, from the embedded table. Later calls reuse the same sorted
// vector, so indices such as pai stay valid.
const std::vector<ContaPlano> &plano()
{
    static const std::vector<ContaPlano> p = [] {
        std::vector<ContaPlano> r;
        const referencia::TabelaCsv t = referencia::tabelaEmbutida(QStringLiteral("PlanoDemonstrativos"));
        const int cCodigo = int(t.colunas.indexOf(QStringLiteral("IDCONTA")));
        const int cNome = int(t.colunas.indexOf(QStringLiteral("NOMECONTA")));
        // The account level is read from the MULTIPLICADOR column.
        const int cNivel = int(t.colunas.indexOf(QStringLiteral("MULTIPLICADOR")));
        for (const auto &l : t.linhas) {
            // Lines named "Total ..." are totals written as accounts of their own: never part of the tree.
            const QString nome = l[size_t(cNome)].toString();
            if (!nome.startsWith(QLatin1String("Total")))
                r.push_back({l[size_t(cCodigo)].toString(), nome, l[size_t(cNivel)].toInt()});
        }
        std::sort(r.begin(), r.end(), [](const ContaPlano &a, const ContaPlano &b) { return a.codigo < b.codigo; });
        // Codes that begin with another code come right after it in text order.
        std::vector<int> pilha;
        // Keeps a stack of the chain of accounts whose codes are prefixes of the current code, and
        // pops the entries that are not. Example: after "01.", "01.01." and "01.01.01.", the code
        // "01.02." pops two entries and gets "01." as parent. This relies on the sort above.
        for (int i = 0; i < int(r.size()); ++i) {
            while (!pilha.empty() && !r[size_t(i)].codigo.startsWith(r[size_t(pilha.back())].codigo))
                pilha.pop_back();
            if (!pilha.empty()) {
                r[size_t(i)].pai = pilha.back();
                r[size_t(pilha.back())].folha = false;
            }
            pilha.push_back(i);
        }
        return r;
    }();
    return p;
}

// A fraction in [0, 1) from the text (FNV-1a).
double sorteio(const QString &texto)
{
    // Same text, same fraction. Each UTF-16 unit is folded in with the FNV-1a basis and prime, the
    // bits are mixed, and h % 1000000 is scaled below 1.
    quint32 h = 2166136261u;
    for (const QChar c : texto) {
        h ^= c.unicode();
        h *= 16777619u;
    }
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return double(h % 1000000u) / 1000000.0;
}

// Totals written as accounts of their own ("Total ...", "Saldo no Final ...", "... 99"):
// left out so that every group is the plain sum of what the PC lists under it.
bool linhaDeTotal(const ContaPlano &c)
{
    // Only level-3 accounts count as totals. Trailing dots are removed first, so "05.04.99." is
    // tested as "05.04.99".
    if (c.nivel != 3)
        return false;
    QString codigo = c.codigo;
    while (codigo.endsWith(QLatin1Char('.')))
        codigo.chop(1);
    return codigo.endsWith(QLatin1String(".99")) || codigo.endsWith(QLatin1String(".9")) ||
           c.nome.startsWith(QLatin1String("Valor Adicionado"));
}

// Accounts under 16 or 21.01 are counts rather than money amounts.
bool contagem(const QString &codigo) { return codigo.startsWith(QLatin1String("16")) || codigo.startsWith(QLatin1String("21.01")); }

const QString kGenericaGrande = QStringLiteral("03.01.99.");
const QString kAjusteBalanco = QStringLiteral("02.04.04.");

std::vector<double> valoresDoAno(int inst, int ano, bool retificadora, std::vector<bool> &incluida)
{
    const std::vector<ContaPlano> &p = plano();
    std::vector<double> v(p.size(), 0.0);
    incluida.assign(p.size(), false);
    const QString chaveInst = QString::number(inst);
    // Adds x to account i and to every ancestor and marks them all included, so each group is the
    // sum of its included children.
    auto somaAcima = [&](int i, double x) {
        for (int k = i; k >= 0; k = p[size_t(k)].pai) {
            v[size_t(k)] += x;
            incluida[size_t(k)] = true;
        }
    };
    // Amounts grow 7 % a year from 2018, with 2 % more for a rectifying PC. A rectifying PC for
    // 2020 gives 1.16.
    const double crescimento = 1.0 + 0.07 * (ano - 2018) + (retificadora ? 0.02 : 0.0);
    for (int i = 0; i < int(p.size()); ++i) {
        const ContaPlano &c = p[size_t(i)];
        if (!c.folha || linhaDeTotal(c) || c.codigo == kGenericaGrande)
            continue;
        // The same accounts every year for an institution; generic accounts less often.
        const double escolha = sorteio(c.codigo + QLatin1Char('|') + chaveInst);
        // The number of employees is always there.
        if (escolha < (c.nivel == 5 ? 0.5 : 0.15) && c.codigo != QLatin1String("21.01.01"))
            continue;
        double x;
        if (contagem(c.codigo)) {
            // A count starts at 3 + 40·escolha and grows by 1 to 4 each year after 2018, rounded
            // to a whole number.
            x = std::round(3 + 40 * escolha + (ano - 2018) * (1 + 3 * sorteio(c.codigo + QStringLiteral("|c"))));
        } else {
            const double base = c.nivel == 5 ? 800 + 3000 * escolha : 5000 + 195000 * escolha;
            // The yearly variation lies in [-0.08, 0.08). A level-5 account with escolha 0.5 in
            // 2018 and no variation gives 2300.00.
            const double variacao = 0.16 * sorteio(c.codigo + QLatin1Char('|') + chaveInst + QLatin1Char('|') +
                                                   QString::number(ano)) - 0.08;
            x = std::round(base * (crescimento + variacao) * 100.0) / 100.0;
        }
        if (c.nome.startsWith(QLatin1String("(-)")))
            x = -x;
        somaAcima(i, x);
    }
    // One generic account at 15 % of its group.
    for (int i = 0; i < int(p.size()); ++i)
        if (p[size_t(i)].codigo == kGenericaGrande && p[size_t(i)].pai >= 0) {
            // The parent's total before the generic account is added. Adding 15/85 of it puts the
            // generic account at 15 % of the new total: a group of 8500 gets 1500 and ends at
            // 10000.
            const double grupo = v[size_t(p[size_t(i)].pai)];
            somaAcima(i, std::round(grupo * 0.15 / 0.85 * 100.0) / 100.0);
        }
    // The balance sheet balances through the accumulated surplus.
    int ativo = -1, passivo = -1, ajuste = -1;
    for (int i = 0; i < int(p.size()); ++i) {
        if (p[size_t(i)].codigo == QLatin1String("01."))
            ativo = i;
        else if (p[size_t(i)].codigo == QLatin1String("02."))
            passivo = i;
        else if (p[size_t(i)].codigo.startsWith(kAjusteBalanco) && p[size_t(i)].folha && ajuste < 0)
            ajuste = i;
    }
    // The asset-minus-liability difference is added to the first leaf under 02.04.04. and, through
    // its parents, to 02., so both sides end equal. Nothing is done if any of the three accounts
    // is missing.
    if (ativo >= 0 && passivo >= 0 && ajuste >= 0)
        somaAcima(ajuste, v[size_t(ativo)] - v[size_t(passivo)]);
    return v;
}

QString valorBrasileiro(double x)
{
    // Formats as Brazilian currency without the sign: 1234567.5 becomes "1.234.567,50". The minus
    // is put back afterwards.
    QString s = QString::number(std::fabs(x), 'f', 2);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    for (qsizetype i = s.indexOf(QLatin1Char(',')) - 3; i > 0; i -= 3)
        s.insert(i, QLatin1Char('.'));
    return x < 0 ? QLatin1Char('-') + s : s;
}

QString composicao(double total)
{
    const char *const itens[] = {"Receitas de eventos beneficentes", "Bazar e vendas de doações",
                                 "Reembolsos de despesas"};
    // Splits the total into 55 %, 30 % and the remainder, so the three parts always add up to the
    // total to the cent. Each item is written as name|value#.
    const double partes[] = {std::round(total * 55.0) / 100.0, std::round(total * 30.0) / 100.0};
    const double ultimo = std::round((total - partes[0] - partes[1]) * 100.0) / 100.0;
    return QString::fromUtf8(itens[0]) + QLatin1Char('|') + valorBrasileiro(partes[0]) + QLatin1Char('#') +
           QString::fromUtf8(itens[1]) + QLatin1Char('|') + valorBrasileiro(partes[1]) + QLatin1Char('#') +
           QString::fromUtf8(itens[2]) + QLatin1Char('|') + valorBrasileiro(ultimo) + QLatin1Char('#');
}

}  // namespace

QList<ContaAmostra> demonstrativosAmostra(int instituicao, int ano, bool retificadora)
{
    const std::vector<ContaPlano> &p = plano();
    std::vector<bool> incluida, incluidaAntes;
    const std::vector<double> v = valoresDoAno(instituicao, ano, retificadora, incluida);
    // The previous year uses the same institution and is never rectifying.
    const std::vector<double> antes = valoresDoAno(instituicao, ano - 1, false, incluidaAntes);
    QList<ContaAmostra> r;
    for (size_t i = 0; i < p.size(); ++i) {
        if (!incluida[i])
            continue;
        ContaAmostra c;
        c.idConta = p[i].codigo;
        c.valor = std::round(v[i] * 100.0) / 100.0;
        c.valorAnterior = std::round(antes[i] * 100.0) / 100.0;
        if (p[i].nivel == 5 && p[i].pai >= 0 && v[size_t(p[i].pai)] != 0.0) {
            // The share of the parent as a percentage with two decimals: 1500 of 10000 gives
            // 15.00. Any share above 10 %, of either sign, gets a composition note.
            const double perc = std::round(v[i] / v[size_t(p[i].pai)] * 10000.0) / 100.0;
            c.perc = perc;
            if (std::fabs(perc) > 10.0)
                c.nota = composicao(c.valor);
        }
        r << c;
    }
    return r;
}

}  // namespace kovan::amostras
