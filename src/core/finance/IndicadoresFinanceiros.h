// Calculation of the financial indicators and of their area statistics: the
// values of every indicator of the plan for the open PC or for every PC of its
// area and year (with the area means), the order statistics of the area, and
// the area's institutions that present an indicator. Long runs show the
// progress window and stop at "Parar" through the interaction layer.
#pragma once

#include "data/Database.h"

#include <QString>
#include <QVariant>
#include <vector>

namespace kovan {

// One row of the indicator list: a chapter (code of 2 characters), a
// sub-heading (3) or an indicator (longer), with its expression.
struct LinhaIndicador {
    QString codigo;
    QString nome;
    QString expressao;
    // Only indicators are calculated; headings are never stored.
    bool ehIndicador() const { return codigo.trimmed().size() > 3; }
};

// The indicator plan in code order (only the marked rows when somenteMarcados).
std::vector<LinhaIndicador> LePlanoIndicadores(db::Attachment &att, bool somenteMarcados = false);

struct PedidoCalculo {
    int idPrestacao = 0;   // the open PC
    int ano = 0;           // its year
    QString area;          // the institution's main area (PRINCIPALAREAATUACAO)
    bool todaArea = false; // every PC of the area and year, with the area means
    std::vector<LinhaIndicador> indicadores;  // the list as shown
};

struct ResultadoCalculo {
    bool semPrestacoes = false;  // no PC found: the message was shown, nothing stored
    bool interrompido = false;   // "Parar" was pressed
    int prestacoes = 0;          // PCs calculated
    int valores = 0;             // indicator values stored
    int falhas = 0;              // values that could not be calculated or stored
    bool mediasGravadas = false; // the area means were written
};

// Calculates and stores every indicator of the list for the PCs the request
// names. In area mode the means of the area ("A" rows) are computed in memory
// and written at the end in one transaction, never after "Parar". A value that
// cannot be calculated (a power of a base that is zero or negative, a result
// that is not a finite number) or stored is left out and counted. Shows
// "Não foi encontrada nenhuma Instituição para a área ..." when no PC is found
// and, when values failed, how many.
ResultadoCalculo CalculaIndicadores(db::Attachment &att, const PedidoCalculo &pedido);

struct ResultadoEstatisticas {
    bool interrompido = false;
    int indicadores = 0;  // indicators whose statistics were written
    int falhas = 0;       // rows that could not be stored
};

// The order statistics ("M", "Q1", "Q3", "D1", "D9" rows) of every listed row
// with an expression, from the non-zero values of the area's PCs of the year
// that do not amend another.
ResultadoEstatisticas CalculaEstatisticasArea(db::Attachment &att, int ano, const QString &area,
                                              const std::vector<LinhaIndicador> &indicadores);

// The non-zero values of an indicator among the area's PCs of the year (no
// amending PCs), in ascending order.
std::vector<double> ValoresDaArea(db::Attachment &att, const QString &indicador, int ano, const QString &area);

// The statement of the list of the area's institutions that present a
// non-zero value for an indicator (columns IDENTIFICACAO, NOME, VALOR;
// parameters idConta, ano and AreaAtua).
QString SqlInstituicoesDoIndicador();

// A plan row with what is stored for it: the PC's value and the area's
// statistics of the year (null where nothing is stored).
struct ValoresIndicador {
    QString codigo, nome;
    QVariant valor, media, informantes, decil1, quartil1, mediana, quartil3, decil9;
};

// Every plan row in code order with the PC's values and the statistics of the
// area and year.
std::vector<ValoresIndicador> LeValoresIndicadores(db::Attachment &att, int idPrestacao, int ano,
                                                   const QString &area);

// The description of a main area (PlanoAreas.NOME), empty when unknown.
QString DescricaoArea(db::Attachment &att, const QString &area);

}  // namespace kovan
