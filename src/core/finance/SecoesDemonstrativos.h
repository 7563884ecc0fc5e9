// The statement sections of a PC as data: for each, its form class, index
// code, title, the ranges of account codes it shows, the shape of its
// statement query, its analysis mode, its extra columns and the small addition
// some of them make to the shared behaviour.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace kovan::financas {

// Codes compare as text: de <= code < ate, or de <= code <= ate when inclusive.
struct FaixaContas {
    QString de;
    QString ate;
    bool ateInclusive = false;
};

enum class FormaConsulta {
    PlanoCompleto,      // every chart account of the range, with the PC's values where it has them
    ContasDaPrestacao,  // only the accounts the PC has
};

// What a section adds to the shared statement form.
enum class Adicao {
    Nenhuma,
    Fluxo,            // DOAR and DFC: rows without a level look like level 1
    ValorAdicionado,  // V.2: totals' amounts hidden in the background colour
    Voluntariado,     // 6.4: the question and three pages of ranges
    Dirf,             // D.4: the question and the number of employees
};

// Analysis modes: 0 vertical and horizontal analysis, 1 no preceding year,
// 2 preceding years only, 3 preceding years with year-on-year differences.
enum ModoAnalise { ModoCompleto = 0, ModoSemAnteriores = 1, ModoSoAnteriores = 2, ModoVariacao = 3 };

struct SecaoDemonstrativo {
    QString classe;   // form class of the index line
    QString codigo;   // index code without the final point: "3.1.1", "D.4", "V.2"
    QString titulo;   // the section's title bar
    QList<FaixaContas> faixas;
    FormaConsulta forma = FormaConsulta::ContasDaPrestacao;
    int modo = ModoCompleto;
    bool mostraSequencia = false;
    bool mostraPerc = false;
    Adicao adicao = Adicao::Nenhuma;
};

// One page of the volunteering section: its caption and ranges.
struct PaginaVoluntariado {
    QString titulo;
    QList<FaixaContas> faixas;
};

const QList<SecaoDemonstrativo> &secoesDemonstrativos();
// By index code, with or without the final point ("3.1.1", "3.1.1.", "d.4"); nullptr when none.
const SecaoDemonstrativo *secaoPorCodigo(const QString &codigo);
const SecaoDemonstrativo *secaoPorClasse(const QString &classe);
const QList<PaginaVoluntariado> &paginasVoluntariado();
// The account of the number of employees shown under the DIRF statement.
QString contaEmpregadosDirf();

// The statement query of a section for the parameter :IdPrestacao, rows in display order.
QString sqlDemonstrativo(const SecaoDemonstrativo &secao);
// The same statement over other ranges (the volunteering pages).
QString sqlDemonstrativo(FormaConsulta forma, const QList<FaixaContas> &faixas);

}  // namespace kovan::financas
