// The human resources questionnaire of a PC as panels: one per answered
// question of the question plan, in question order, each either a title or a
// question with its yes/no heading, the answer ("Sim"/"Não") and, for a "Sim",
// the first (percentage) and second (amount) values that the plan asks for.
// Also the rule that shows a label in italics when the PC's notes hold one
// for it.
#pragma once

#include "data/Database.h"

#include <QString>
#include <vector>

namespace kovan::rais {

struct PainelRecursosHumanos {
    int idQuestao = 0;
    bool titulo = false;          // a title panel (Titulo "T")
    QString texto;                // the question or title
    QString perguntaSimNao;       // heading over the answer
    bool sim = false, nao = false;  // ValorLogico 1 / 2 (anything else: neither)
    bool mostraValor1 = false;    // Resposta1 "T" and the answer is "Sim"
    bool mostraValor2 = false;    // Resposta2 "T" and the answer is "Sim"
    QString pergunta1, pergunta2; // their headings
    QString valor1, valor2;       // the percentage and the amount, 2 decimals, right-aligned in 12
};

// The statement of the section: answers joined with the plan, ordered by IdQuestao.
QString sqlRecursosHumanos();
// One panel from a row of that statement.
PainelRecursosHumanos painelDe(const db::Row &r);
// Every panel of the PC. Throws db::Error.
std::vector<PainelRecursosHumanos> paineisRecursosHumanos(db::Attachment &att, int idPrestacao);

// Whether the notes text holds a note keyed by the index entry's code field and the label's text.
bool rotuloTemNota(const QString &textoNotas, const QString &campoCodigo, const QString &texto);

}  // namespace kovan::rais
