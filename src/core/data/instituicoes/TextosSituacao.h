// The fixed texts and code rules of institutions, PCs and public resources:
// situation texts of the institution list, the order-group texts, the kinds of
// public resources, the situation date columns and the name rule of foundations.
#pragma once

#include <QString>
#include <QVariant>

namespace kovan {

// Situation text of an institution's PC in the list, from the PC's SITUACAO and ORDEM
// (null reads as 0): "Espera para Verificação de Preenchimento", ... with the
// " (Nª retificação)" suffix where it applies.
QString situacaoPrestacaoTexto(const QVariant &situacao, const QVariant &ordem);

// Text of an institution situation when the list is grouped by situation
// ("Deve prestar contas", "Nova", ...); empty for the situations without one.
QString textoSituacaoOrdem(int situacao);

// List text of a kind of public resource ("Convênio", ..., "Outro", "Não definido").
QString tipoRecursoTexto(const QVariant &tipo);

// The DATASITUACAO column stamped when an institution's situation becomes s; empty when none.
QString colunaDataSituacaoInstituicao(int situacao);
// The same for a PC's situation (DATASITUACAO1 to DATASITUACAO8).
QString colunaDataSituacaoPrestacao(int situacao);

// A name beginning with "FUNDACAO ", "FUNDAÇAO ", "FUNDAÇÃO " or "FUNDACÃO " becomes
// the rest + ", FUNDAÇÃO", trimmed; any other name is returned unchanged.
QString nomeFundacaoNoFim(const QString &nome);

// What the main window's status shows for a private foundation (legal nature 1)
// in each institution situation, and the colour of its situation box.
struct SituacaoFundacao {
    QString texto;
    QString cor;  // "silver", "gray", "green", "blue", "maroon" or "" for the standard colour
};
SituacaoFundacao situacaoFundacao(int situacao);

// Integer value of a column, null and empty reading as 0.
int inteiro(const QVariant &valor);

}  // namespace kovan
