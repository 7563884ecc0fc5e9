// The statement engine.
#include "finance/Demonstrativo.h"

#include "data/Database.h"
#include "data/dataset/DataSet.h"
#include "workspace/DadosTabelas.h"

#include <QHash>
#include <algorithm>
#include <cmath>

namespace kovan::financas {

namespace {

// An index of 10000 or more is left empty.
constexpr double kIndiceMaximo = 10000.0;

// A null or invalid value counts as 0.
double numero(const QVariant &v) { return v.isNull() || !v.isValid() ? 0.0 : v.toDouble(); }

// The base's sign is dropped. For example, 150 on base 120 gives 125. A result of 10000 or more,
// such as 150 on base 1, becomes an empty cell.
QVariant indice(double valor, double base)
{
    const double q = valor / std::fabs(base) * 100.0;
    return q < kIndiceMaximo ? QVariant(q) : QVariant();
}

// The first row of each account code.
QHash<QString, int> porConta(const Extrato &e)
{
    // When a code repeats, only its first row is kept, so comparisons always use that row.
    QHash<QString, int> h;
    h.reserve(qsizetype(e.size()));
    for (int i = 0; i < int(e.size()); ++i)
        if (!h.contains(e[size_t(i)].idConta))
            h.insert(e[size_t(i)].idConta, i);
    return h;
}

// The value of an account in a preceding statement, when it has one.
std::optional<double> valorEm(const Extrato *e, const QHash<QString, int> &h, const QString &conta)
{
    // Each of these cases gives no value, which is different from a value of 0: no statement, an
    // absent code, or a null value.
    if (!e)
        return std::nullopt;
    const auto it = h.constFind(conta);
    if (it == h.constEnd())
        return std::nullopt;
    const QVariant &v = (*e)[size_t(*it)].valor;
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDouble();
}

// The percentage of each account code, for the AV columns (a zero shows nothing).
QHash<QString, double> percentuais(const Extrato *e)
{
    // Each code takes the percentage of its first row that has one. Rows with a null percentage
    // are skipped.
    QHash<QString, double> h;
    if (!e)
        return h;
    const std::vector<QVariant> av = analiseVertical(*e);
    for (size_t i = 0; i < e->size(); ++i)
        if (!h.contains((*e)[i].idConta) && !av[i].isNull())
            h.insert((*e)[i].idConta, av[i].toDouble());
    return h;
}

QVariant percentualDe(const QHash<QString, double> &h, const QString &conta)
{
    const auto it = h.constFind(conta);
    // A percentage of exactly 0 becomes an invalid QVariant, so the cell shows empty.
    return it != h.constEnd() && *it != 0.0 ? QVariant(*it) : QVariant();
}

// A year of 0 or less gives an empty caption suffix.
QString ano(int a) { return a > 0 ? QString::number(a) : QString(); }

// The AV columns show only in the full mode. The AH columns show in the full and variation modes,
// and only when the first preceding year is loaded. AHANTERIOR2 is hidden in variation mode, where
// only ah and ahAnterior are computed.
std::vector<ColunaDemonstrativo> colunasDe(const SecaoDemonstrativo &s, int modo, int y, const AnosAnteriores &a)
{
    const bool variacao = modo == ModoVariacao;
    const QString ah = variacao ? QStringLiteral(" Var - ") : QStringLiteral(" AH - ");
    const bool semAnteriores = modo == ModoSemAnteriores;
    const bool carregado1 = a.id1 > 0, carregado2 = a.id2 > 0;
    const bool av = modo == ModoCompleto;
    const bool ahBase = modo == ModoCompleto || variacao;
    const bool ahVisivel = ahBase && carregado1;

    const QString tValor = s.adicao == Adicao::Voluntariado ? QStringLiteral("nº Voluntários")
                           : semAnteriores                  ? QStringLiteral("              Valor ")
                                                            : QStringLiteral("     Valor - ") + ano(y);
    // Volunteer counts are shown without decimals.
    const QString fValor = s.adicao == Adicao::Voluntariado ? QStringLiteral("0.,") : QStringLiteral("0.00,");
    const QString valor = QStringLiteral("0.00,"), pct = QStringLiteral("0.0,"), idx = QStringLiteral("0.,");
    auto t = [&](const QString &prefixo, int aa, const char *inicial) {
        // Without preceding years the fixed caption is used. Otherwise the caption is the prefix
        // plus the year, and it is empty when that year is 0.
        return semAnteriores ? QString::fromLatin1(inicial) : aa > 0 ? prefixo + ano(aa) : QString();
    };
    return {
        {QStringLiteral("SEQUENCIA"), QStringLiteral("Código"), QString(), s.mostraSequencia},
        {QStringLiteral("IDCONTA"), QStringLiteral("Código"), QString(), true},
        {QStringLiteral("NOME"), QStringLiteral("Nome"), QString(), true},
        {QStringLiteral("VALOR"), tValor, fValor, true},
        {QStringLiteral("AV"), t(QStringLiteral("AV - "), y, "       AV"), pct, av},
        {QStringLiteral("VALORANOANTERIOR"), t(QStringLiteral("     Valor - "), a.ano1, "    Ano Anterior 1"), valor,
         carregado1},
        {QStringLiteral("AVANTERIOR"), t(QStringLiteral("AV - "), a.ano1, "       AV 1"), pct, av && carregado1},
        {QStringLiteral("VALORANOANTERIOR2"), t(QStringLiteral("     Valor - "), a.ano2, "    Ano Anterior 2"), valor,
         carregado2},
        {QStringLiteral("AVANTERIOR2"), t(QStringLiteral("AV - "), a.ano2, "       AV 2"), pct, av && carregado2},
        {QStringLiteral("AH"), t(ah, y, "       AH"), idx, ahVisivel},
        {QStringLiteral("AHANTERIOR"), t(ah, a.ano1, "       AH 1"), idx, ahVisivel},
        {QStringLiteral("AHANTERIOR2"), t(ah, a.ano2, "       AH 2"), idx, !variacao && ahVisivel && carregado2},
        {QStringLiteral("PERC"), QStringLiteral("%"), QStringLiteral("0.00"), s.mostraPerc},
    };
}

}  // namespace

// The pointer refers into colunas and stays valid only while that vector is unchanged.
const ColunaDemonstrativo *Demonstrativo::coluna(const QString &campo) const
{
    for (const ColunaDemonstrativo &c : colunas)
        if (c.campo == campo)
            return &c;
    return nullptr;
}

bool Demonstrativo::visivel(const QString &campo) const
{
    const ColunaDemonstrativo *c = coluna(campo);
    return c && c->visivel;
}

// SEQUENCIA is left out even when visible.
QStringList Demonstrativo::camposVisiveis() const
{
    QStringList r;
    for (const ColunaDemonstrativo &c : colunas)
        if (c.visivel && c.campo != QLatin1String("SEQUENCIA"))
            r << c.campo;
    return r;
}

// The list is expected in year-descending order. For example, with years 2023, 2023, 2022, 2020
// and the second 2023 open, id1 is 2022, and id2 stays empty because no 2021 exists. With 2023,
// 2021, 2020, id1 stays empty and id2 is 2020, counted from 2021.
AnosAnteriores escolheAnteriores(const SelecaoPrestacao &sel)
{
    AnosAnteriores r;
    const auto &pcs = sel.pcsDaInstituicao;
    const int n = int(pcs.size());
    int i = 0;
    while (i < n && pcs[size_t(i)].id != sel.idPrestacao)
        ++i;
    if (i >= n)
        return r;
    const int y = pcs[size_t(i)].ano;
    // The first PC of a year before the open one: that year's last delivered version.
    int j = i;
    // j stops at the first PC of a year older than the open one. Other versions of the open year
    // are skipped.
    while (j < n && pcs[size_t(j)].ano > y - 1)
        ++j;
    // No older PC leaves both ids at 0.
    if (j >= n)
        return r;
    if (pcs[size_t(j)].ano == y - 1) {
        r.id1 = pcs[size_t(j)].id;
        r.ano1 = y - 1;
    }
    // The year before the PC reached, counted from that PC's year.
    const int d = pcs[size_t(j)].ano;
    int k = j;
    while (k < n && pcs[size_t(k)].ano > d - 1)
        ++k;
    if (k < n && pcs[size_t(k)].ano == d - 1) {
        r.id2 = pcs[size_t(k)].id;
        r.ano2 = d - 1;
    }
    return r;
}

// A row without a level gets the same seven blanks as levels 4 and 5.
QString recuoNivel(std::optional<int> nivel)
{
    if (!nivel)
        return QStringLiteral("       ");
    switch (*nivel) {
    case 1: return QStringLiteral(" ");
    case 2: return QStringLiteral("   ");
    case 3: return QStringLiteral("     ");
    case 4:
    case 5: return QStringLiteral("       ");
    default: return QString();
    }
}

// The starting base is the first row's value, even if that row is not level 1.
std::vector<QVariant> analiseVertical(const Extrato &extrato)
{
    std::vector<QVariant> r(extrato.size());
    if (extrato.empty())
        return r;
    // Every row is measured against the nearest level-1 row above it (or the first row).
    double base = numero(extrato.front().valor);
    for (size_t i = 0; i < extrato.size(); ++i) {
        const ContaLida &c = extrato[i];
        const double v = numero(c.valor);
        // A missing level counts as 4. A level-1 row with value 0 gets 0, which percentualDe later
        // shows as empty.
        if (c.nivel.value_or(4) == 1) {
            base = v;
            r[i] = base != 0.0 ? 100.0 : 0.0;
        } else if (base > 0.0) {
            r[i] = v / base * 100.0;
        }
    }
    return r;
}

Demonstrativo calculaDemonstrativo(const SecaoDemonstrativo &secao, int ano, const Extrato &atual,
                                   const Extrato *anterior1, int ano1, const Extrato *anterior2, int ano2)
{
    Demonstrativo d;
    d.modo = secao.modo;
    d.ano = ano;
    // This mode never shows preceding years, whatever the caller passes.
    if (d.modo == ModoSemAnteriores)
        anterior1 = anterior2 = nullptr;
    if (anterior1) {
        // The 1 only marks the year as loaded so that colunasDe shows its columns.
        // abreDemonstrativo replaces it with the real id.
        d.anteriores.id1 = 1;
        d.anteriores.ano1 = ano1;
    }
    if (anterior2) {
        d.anteriores.id2 = 1;
        d.anteriores.ano2 = ano2;
    }
    d.colunas = colunasDe(secao, d.modo, ano, d.anteriores);

    const bool variacao = d.modo == ModoVariacao;
    const QHash<QString, int> h1 = anterior1 ? porConta(*anterior1) : QHash<QString, int>();
    const QHash<QString, int> h2 = anterior2 ? porConta(*anterior2) : QHash<QString, int>();
    // av0 comes from the first preceding year and feeds avAnterior; av1 comes from the current
    // rows and feeds av.
    const QHash<QString, double> av0 = percentuais(anterior1), av1 = percentuais(&atual), av2 = percentuais(anterior2);

    d.linhas.reserve(atual.size());
    for (const ContaLida &c : atual) {
        LinhaDemonstrativo l;
        l.conta = c;
        l.nome = recuoNivel(c.nivel) + c.nomeConta;
        l.avAnterior = percentualDe(av0, c.idConta);
        l.av = percentualDe(av1, c.idConta);
        l.avAnterior2 = percentualDe(av2, c.idConta);

        const double v = numero(c.valor);
        const std::optional<double> v1 = valorEm(anterior1, h1, c.idConta);
        const std::optional<double> v2 = valorEm(anterior2, h2, c.idConta);
        // For example, v = 120, v1 = 100 and v2 = 90 give ah = 20 and ahAnterior = 10. A year
        // missing the account leaves its difference empty.
        if (variacao) {
            // Year-on-year differences; a year without the account leaves its difference empty.
            if (v2)
                l.valorAnoAnterior2 = *v2;
            if (v1) {
                l.valorAnoAnterior = *v1;
                l.ah = v - *v1;
                if (v2)
                    l.ahAnterior = *v1 - *v2;
            }
        } else if (v2 && *v2 > 0.0) {
            // Index on the oldest year shown.
            l.ahAnterior2 = 100.0;
            l.valorAnoAnterior2 = *v2;
            l.ah = indice(v, *v2);
            if (v1 && *v1 != 0.0) {
                l.valorAnoAnterior = *v1;
                l.ahAnterior = indice(*v1, *v2);
            }
        } else {
            if (v2 && *v2 != 0.0)
                l.valorAnoAnterior2 = *v2;
            if (v1 && *v1 > 0.0) {
                l.ahAnterior = 100.0;
                l.valorAnoAnterior = *v1;
                l.ah = indice(v, *v1);
            } else if (v1 && *v1 != 0.0) {
                l.valorAnoAnterior = *v1;
            }
        }
        d.linhas.push_back(std::move(l));
    }
    return d;
}

// The query must bind IdPrestacao and return, in this order: code, name, level, sequence, value,
// previous value, note and PERC.
Extrato leExtrato(db::Attachment &att, const QString &sql, int idPrestacao)
{
    Extrato e;
    db::Statement st(att, sql);
    st.bind(QStringLiteral("IdPrestacao"), idPrestacao);
    st.execute();
    while (st.fetch()) {
        ContaLida c;
        c.idConta = st.value(0).toString();
        c.nomeConta = st.value(1).toString();
        const QVariant nivel = st.value(2);
        // A null level leaves nivel empty, which recuoNivel and analiseVertical then handle.
        if (!nivel.isNull() && nivel.isValid())
            c.nivel = nivel.toInt();
        c.sequencia = st.value(3).toString();
        c.valor = st.value(4);
        c.valorAnterior = st.value(5);
        c.nota = st.value(6).toString();
        c.perc = st.value(7);
        e.push_back(std::move(c));
    }
    st.close();
    return e;
}

Demonstrativo abreDemonstrativo(db::Attachment &att, const SecaoDemonstrativo &secao, const SelecaoPrestacao &sel)
{
    // This version uses the section's own account ranges.
    return abreDemonstrativo(att, secao, sel, secao.faixas);
}

Demonstrativo abreDemonstrativo(db::Attachment &att, const SecaoDemonstrativo &secao, const SelecaoPrestacao &sel,
                                const QList<FaixaContas> &faixas)
{
    // The SQL is built once and reused for the current PC and for each preceding PC.
    const QString sql = sqlDemonstrativo(secao.forma, faixas);
    return abreDemonstrativo(secao, sel, [&att, &sql](int id) { return leExtrato(att, sql, id); });
}

Demonstrativo abreDemonstrativo(const SecaoDemonstrativo &secao, const SelecaoPrestacao &sel, const LeitorExtrato &le)
{
    // This read is outside any try, so its failure reaches the caller.
    const Extrato atual = le(sel.idPrestacao);
    AnosAnteriores a;
    // A PC id of 0 or less has no list entry to start from, so no preceding years are chosen.
    if (secao.modo != ModoSemAnteriores && sel.idPrestacao > 0)
        a = escolheAnteriores(sel);
    std::optional<Extrato> e1, e2;
    // A preceding year that cannot be read is left out.
    try {
        if (a.id1 > 0)
            e1 = le(a.id1);
    } catch (const std::exception &) {
    }
    try {
        if (a.id2 > 0)
            e2 = le(a.id2);
    } catch (const std::exception &) {
    }
    // ano1 and ano2 are passed even when not loaded; they are used only when the matching pointer
    // is non-null.
    Demonstrativo d = calculaDemonstrativo(secao, sel.ano, atual, e1 ? &*e1 : nullptr, a.ano1, e2 ? &*e2 : nullptr, a.ano2);
    // The real ids replace the markers. A year that was not chosen or could not be read gets 0.
    d.anteriores.id1 = e1 ? a.id1 : 0;
    d.anteriores.id2 = e2 ? a.id2 : 0;
    return d;
}

// SEQUENCIA and the hidden stored fields are not served here; they return an invalid value.
QVariant valorColuna(const LinhaDemonstrativo &l, const QString &campo)
{
    if (campo == QLatin1String("IDCONTA")) return l.conta.idConta;
    if (campo == QLatin1String("NOME")) return l.nome;
    if (campo == QLatin1String("VALOR")) return l.conta.valor;
    if (campo == QLatin1String("AV")) return l.av;
    if (campo == QLatin1String("VALORANOANTERIOR")) return l.valorAnoAnterior;
    if (campo == QLatin1String("AVANTERIOR")) return l.avAnterior;
    if (campo == QLatin1String("VALORANOANTERIOR2")) return l.valorAnoAnterior2;
    if (campo == QLatin1String("AVANTERIOR2")) return l.avAnterior2;
    if (campo == QLatin1String("AH")) return l.ah;
    if (campo == QLatin1String("AHANTERIOR")) return l.ahAnterior;
    if (campo == QLatin1String("AHANTERIOR2")) return l.ahAnterior2;
    if (campo == QLatin1String("PERC")) return l.conta.perc;
    return {};
}

void preencheDataSet(const Demonstrativo &d, DataSet &ds)
{
    // Closing the dataset and clearing its SQL leave it purely in memory before the fields are
    // redefined.
    ds.fecha();
    ds.setSql(QString());
    auto campo = [](const QString &nome, const QString &titulo, TipoCampo tipo, bool visivel, const QString &formato,
                    int largura) {
        Campo c;
        c.nome = nome;
        c.titulo = titulo;
        c.tipo = tipo;
        c.visivel = visivel;
        c.formato = formato;
        c.largura = largura;
        c.somenteLeitura = true;
        return c;
    };
    QStringList ordem;
    for (const ColunaDemonstrativo &c : d.colunas) {
        const bool texto = c.formato.isEmpty();
        // The widths are 60 for NOME, 12 for other text, 16 for VALOR*, 12 for AH* and 9 for the
        // rest, each widened to the trimmed caption plus 2. For example, "Valor - 2023" has 12
        // characters, and 14 is less than 16, so the width is 16.
        const int base = c.campo == QLatin1String("NOME")              ? 60
                         : texto                                       ? 12
                         : c.campo.startsWith(QLatin1String("VALOR")) ? 16
                         : c.campo.startsWith(QLatin1String("AH"))    ? 12
                                                                       : 9;
        const int largura = std::max(base, int(c.titulo.trimmed().size()) + 2);
        ds.defineCampo(campo(c.campo, c.titulo, texto ? TipoCampo::Texto : TipoCampo::Real, c.visivel, c.formato, largura));
        ordem << c.campo;
    }
    // These fields are defined after the columns and left out of ordem, so they are stored but
    // never displayed.
    ds.defineCampo(campo(QStringLiteral("NOMECONTA"), QString(), TipoCampo::Texto, false, QString(), 0));
    ds.defineCampo(campo(QStringLiteral("MULTIPLICADOR"), QString(), TipoCampo::Inteiro, false, QString(), 0));
    ds.defineCampo(campo(QStringLiteral("NOTAEXPLICATIVA"), QString(), TipoCampo::Memo, false, QString(), 0));
    ds.defineCampo(campo(QStringLiteral("VALORANTERIOR"), QString(), TipoCampo::Real, false, QString(), 0));
    ds.setOrdemExibicao(ordem);
    ds.abre();
    // Display stays suspended while rows are appended and resumes after positioning. primeiro is
    // called only when a row exists.
    ds.suspendeExibicao();
    for (const LinhaDemonstrativo &l : d.linhas) {
        ds.acrescenta();
        ds.setValor(QStringLiteral("SEQUENCIA"), l.conta.sequencia);
        ds.setValor(QStringLiteral("IDCONTA"), l.conta.idConta);
        ds.setValor(QStringLiteral("NOME"), l.nome);
        ds.setValor(QStringLiteral("VALOR"), l.conta.valor);
        ds.setValor(QStringLiteral("AV"), l.av);
        ds.setValor(QStringLiteral("VALORANOANTERIOR"), l.valorAnoAnterior);
        ds.setValor(QStringLiteral("AVANTERIOR"), l.avAnterior);
        ds.setValor(QStringLiteral("VALORANOANTERIOR2"), l.valorAnoAnterior2);
        ds.setValor(QStringLiteral("AVANTERIOR2"), l.avAnterior2);
        ds.setValor(QStringLiteral("AH"), l.ah);
        ds.setValor(QStringLiteral("AHANTERIOR"), l.ahAnterior);
        ds.setValor(QStringLiteral("AHANTERIOR2"), l.ahAnterior2);
        ds.setValor(QStringLiteral("PERC"), l.conta.perc);
        ds.setValor(QStringLiteral("NOMECONTA"), l.conta.nomeConta);
        // MULTIPLICADOR stores the level and is null when the row has none.
        ds.setValor(QStringLiteral("MULTIPLICADOR"), l.conta.nivel ? QVariant(*l.conta.nivel) : QVariant());
        ds.setValor(QStringLiteral("NOTAEXPLICATIVA"), l.conta.nota);
        ds.setValor(QStringLiteral("VALORANTERIOR"), l.conta.valorAnterior);
        ds.grava();
    }
    if (!ds.vazio())
        ds.primeiro();
    ds.retomaExibicao();
}

}  // namespace kovan::financas
