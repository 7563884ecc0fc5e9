// The cell rules of the statements, as a table by level plus the value rules.
#include "finance/EstiloDemonstrativo.h"

#include "verification/ObservacoesVerificacao.h"

#include <cmath>

namespace kovan::financas {

namespace {

struct AparenciaNivel {
    int nivel;
    std::optional<Cor> fundo;
    std::optional<Cor> texto;
    bool negrito;
};

// Only levels 1 to 3 have a look. Any other level, including the -1 used for a missing level,
// keeps the default cell.
const AparenciaNivel kNiveis[] = {
    {1, kCinza, kBranco, true},
    {2, kPrata, std::nullopt, true},
    {3, std::nullopt, std::nullopt, true},
};

void aplicaNivel(EstiloCelula &e, int nivel)
{
    // Every matching entry is applied in table order. Each level appears once, so the one match
    // decides the look.
    for (const AparenciaNivel &a : kNiveis)
        if (a.nivel == nivel) {
            e.fundo = a.fundo;
            e.texto = a.texto;
            e.negrito = a.negrito;
        }
}

bool valorVermelho(const DadosLinhaEstilo &l)
{
    if (l.valor.isNull() || !l.valor.isValid())
        return false;
    const double v = l.valor.toDouble();
    // A zero value is never red. A positive value is red only when the trimmed account name begins
    // with "(-)".
    return v < 0.0 || (l.nomeConta.trimmed().startsWith(QLatin1String("(-)")) && v > 0.0);
}

// A null or invalid percentage counts as 0, so it never passes the 10 % tests.
double perc(const QVariant &p) { return p.isNull() || !p.isValid() ? 0.0 : p.toDouble(); }

}  // namespace

bool composicaoDisponivel(std::optional<int> nivel, const QVariant &p)
{
    // This test uses the absolute percentage, so -15 qualifies here.
    return nivel == 5 && std::fabs(perc(p)) > 10.0;
}

EstiloCelula estiloCelula(Adicao adicao, const DadosLinhaEstilo &l, const QString &campo, bool colunaAtualUm)
{
    EstiloCelula e;
    const int nivel = l.nivel.value_or(-1);
    aplicaNivel(e, nivel);
    // This test uses the signed percentage, and DIRF is left out of it.
    if (adicao != Adicao::Dirf && nivel == 5 && perc(l.perc) > 10.0)
        e.texto = kVermelho;
    const bool colunaValor = campo == QLatin1String("VALOR");
    if (adicao == Adicao::Dirf) {
        // While the grid's current column is 1 the value rule colours the whole row.
        if (colunaAtualUm) {
            if (valorVermelho(l))
                e.texto = kVermelho;
            // For DIRF level 1 to 3 rows, the amount is hidden only while column 1 is current.
            if (nivel >= 1 && nivel <= 3)
                e.textoComoFundo = true;
        }
    } else if (colunaValor && valorVermelho(l)) {
        e.texto = kVermelho;
    }
    e.italico = l.temNota;
    switch (adicao) {
    case Adicao::Fluxo:
        // Flow rows with no level or level 0 become headers. They override the colours set above,
        // including red.
        if (!l.nivel || nivel == 0) {
            e.fundo = kCinza;
            e.texto = kBranco;
            e.negrito = true;
        }
        break;
    case Adicao::ValorAdicionado:
        // In the value added statement, the amount is hidden in the VALOR column of rows with no
        // level or a level below 3.
        if (colunaValor && (!l.nivel || nivel < 3))
            e.textoComoFundo = true;
        break;
    default: break;
    }
    return e;
}

bool temNotaConta(const QString &textoNotas, const QString &campoCodigo, const QString &idConta,
                  const QString &nomeConta)
{
    if (textoNotas.isEmpty())
        return false;
    const QString prefixo = QLatin1Char('(') + campoCodigo + QLatin1Char(')');
    const QString nome = nomeConta.trimmed();
    // Both key forms are tried. For example, code field "X", idConta " 1.1 " and name "Caixa" give
    // "(X)Caixa" and "(X)1.1-Caixa".
    return verificacao::temNota(textoNotas, prefixo + nome) ||
           verificacao::temNota(textoNotas, prefixo + idConta.trimmed() + QLatin1Char('-') + nome);
}

}  // namespace kovan::financas
