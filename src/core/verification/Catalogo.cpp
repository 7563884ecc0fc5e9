// The building blocks of the rule catalogues (see Catalogo.h).
#include "verification/Catalogo.h"

#include <QDate>

namespace kovan::verificacao {

// Any earlier load is discarded. A closed dataset counts as zero rows. For a code that appears on
// several rows, only the first row's value is kept: rows "1.1" = 10 then "1.1" = 20 give 10.
void Contas::carrega(const DataSet &ds)
{
    m_valor.clear();
    m_quantidade = ds.ativo() ? ds.quantidade() : 0;
    const int cConta = ds.indiceCampo(QStringLiteral("IDCONTA"));
    const int cValor = ds.indiceCampo(QStringLiteral("VALOR"));
    for (int l = 0; l < m_quantidade; ++l) {
        const QString codigo = ds.valor(l, cConta).toString();
        if (!m_valor.contains(codigo))
            m_valor.insert(codigo, ds.valor(l, cValor).toDouble());
    }
}

qint64 Contas::centavos(const QString &codigo) const
{
    const auto it = m_valor.constFind(codigo);
    // Absent and zero both give 0 here, so callers that must tell them apart also test presente.
    return it == m_valor.constEnd() ? 0 : verificacao::centavos(*it);
}

// The lambda copies f, the campo pointer and n. The text campo points to must therefore outlive
// the Cond, as the string literals of the catalogues do.
Cond curto(Fonte f, const char *campo, int n)
{
    return {[=](const Contexto &c) { return comprimento(c.v(f, campo)) < n; }};
}
// Length below 1, that is, length 0.
Cond comprimentoZero(Fonte f, const char *campo) { return curto(f, campo, 1); }
Cond vazio(Fonte f, const char *campo)
{
    return {[=](const Contexto &c) { return verificacao::vazio(c.v(f, campo)); }};
}
Cond nulo(Fonte f, const char *campo)
{
    return {[=](const Contexto &c) { return verificacao::nulo(c.v(f, campo)); }};
}
Cond semResposta(Fonte f, const char *campo)
{
    return {[=](const Contexto &c) { return verificacao::semResposta(c.v(f, campo)); }};
}
Cond zero(Fonte f, const char *campo)
{
    return {[=](const Contexto &c) { return valorZero(c.v(f, campo)); }};
}
Cond igual(Fonte f, const char *campo, qint64 valor)
{
    return {[=](const Contexto &c) { return inteiro(c.v(f, campo)) == valor; }};
}
Cond maior(Fonte f, const char *campo, qint64 valor)
{
    return {[=](const Contexto &c) { return inteiro(c.v(f, campo)) > valor; }};
}
Cond menor(Fonte f, const char *campo, qint64 valor)
{
    return {[=](const Contexto &c) { return inteiro(c.v(f, campo)) < valor; }};
}
// The expected text is converted once, when the rule is built. aparado trims only the field's
// value, never valor.
Cond texto(Fonte f, const char *campo, const char *valor, bool aparado)
{
    const QString esperado = QString::fromUtf8(valor);
    return {[=](const Contexto &c) {
        const QString t = textoCampo(c.v(f, campo));
        return (aparado ? t.trimmed() : t) == esperado;
    }};
}
Cond todosNao(Fonte f, const char *a, const char *b, const char *d)
{
    // Each of the three fields goes through inteiro, and the condition holds only when their sum
    // is exactly 6.
    return {[=](const Contexto &c) { return inteiro(c.v(f, a)) + inteiro(c.v(f, b)) + inteiro(c.v(f, d)) == 6; }};
}
Cond semLinhas(Fonte f)
{
    return {[=](const Contexto &c) { return c.ds(f).vazio(); }};
}

namespace {
// Accepts a date, the date part of a date-time, or text read as dd/MM/yyyy from its first ten
// characters after trimming; "05/03/2020 10:00" gives 5 March 2020. Other text gives an invalid
// QDate.
QDate comoData(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    return QDate::fromString(textoCampo(v).trimmed().left(10), QStringLiteral("dd/MM/yyyy"));
}
}  // namespace

Cond inicioAposFim(Fonte f)
{
    return {[=](const Contexto &c) {
        const QVariant i = c.v(f, "DATAINICIO"), t = c.v(f, "DATAFIM");
        return !verificacao::nulo(i) && !verificacao::nulo(t) && comoData(i) > comoData(t);
    }};
}

Cond anoApos(int ano)
{
    return {[=](const Contexto &c) { return c.ano > ano; }};
}
Cond anoAntes(int ano)
{
    return {[=](const Contexto &c) { return c.ano < ano; }};
}
Cond anoEntre(int de, int ate)
{
    return {[=](const Contexto &c) { return c.ano >= de && c.ano <= ate; }};
}
Cond versaoAntes2016()
{
    return {[](const Contexto &c) { return versaoAnterior2016(c.versao); }};
}
Cond classificacao(int valor) { return igual(&DadosTabelas::qDadosCadastrais, "CLASSIFICACAOSOCIEDADE", valor); }
Cond sedeForaDoEstado()
{
    // The SEDEUF text is compared untrimmed with the configured state.
    return {[](const Contexto &c) { return textoCampo(c.v(&DadosTabelas::qDadosCadastrais, "SEDEUF")) != c.idUFEstado; }};
}

Cond presente(const char *codigo, OrigemContas o)
{
    const QString k = QString::fromLatin1(codigo);
    return {[=](const Contexto &c) { return c.de(o).presente(k); }};
}
Cond contaZero(const char *codigo, OrigemContas o)
{
    const QString k = QString::fromLatin1(codigo);
    // Presence is tested first, so an account that is missing is not taken for one with value
    // zero.
    return {[=](const Contexto &c) { return c.de(o).presente(k) && c.de(o).centavos(k) == 0; }};
}
Cond totaisDiferentes(const char *a, OrigemContas oa, const char *b, OrigemContas ob)
{
    const QString ka = QString::fromLatin1(a), kb = QString::fromLatin1(b);
    return {[=](const Contexto &c) {
        const qint64 x = c.de(oa).centavos(ka), y = c.de(ob).centavos(kb);
        // Equal totals, or either total 0, give false: 150000 against 150000 is false, and so is 0
        // against 5.
        return x != 0 && y != 0 && x != y;
    }};
}
// The codes are converted once, when the condition is built. Only the PC's own accounts (c.contas)
// are read, and absent codes add 0. The absolute values keep opposite signs from cancelling out:
// -100 and 100 sum to 200, not 0.
Cond somaAbsolutaZero(std::initializer_list<const char *> codigos)
{
    QStringList l;
    for (const char *k : codigos)
        l << QString::fromLatin1(k);
    return {[=](const Contexto &c) {
        qint64 soma = 0;
        for (const QString &k : l)
            soma += qAbs(c.contas.centavos(k));
        return soma == 0;
    }};
}
Cond centavosMaiorQue(const char *codigo, qint64 limite)
{
    const QString k = QString::fromLatin1(codigo);
    return {[=](const Contexto &c) { return c.contas.centavos(k) > limite; }};
}

// The texts are converted once, when the rule is built; the run only tests c and adds the row.
Passo regra(Cond c, const char *tipo, const char *campo, const char *mensagem, const QString &problema)
{
    const QString t = QString::fromUtf8(tipo), k = QString::fromUtf8(campo), m = QString::fromUtf8(mensagem);
    return [=](Contexto &x) {
        if (c(x))
            x.adiciona(t, k, m, problema);
    };
}

// The gate is evaluated at run time, each time the step runs; the inner steps are moved into the
// lambda and run only when it holds.
Passo se(Cond gate, Catalogo passos)
{
    return [gate, passos = std::move(passos)](Contexto &x) {
        if (gate(x))
            executa(passos, x);
    };
}

// Moves the dataset's own cursor row by row, so conditions that read c.v(f, ...) see each row in
// turn. When the loop ends, the cursor is left at eof.
Passo paraCada(Fonte f, Catalogo passos)
{
    return [f, passos = std::move(passos)](Contexto &x) {
        DataSet &ds = x.d.*f;
        for (ds.primeiro(); !ds.eof(); ds.proximo())
            executa(passos, x);
    };
}

Passo funcao(void (*fn)(Contexto &))
{
    return [fn](Contexto &x) { fn(x); };
}

// Steps run in catalogue order on the shared context, so rows are added to the list in that order.
void executa(const Catalogo &c, Contexto &x)
{
    for (const Passo &p : c)
        p(x);
}

}  // namespace kovan::verificacao
