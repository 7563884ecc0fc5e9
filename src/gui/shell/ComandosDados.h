// The main window's data commands that need no window of their own:
// organising every listed institution's PCs, the chart-of-accounts fix for the
// intangible amortisation account and the indicator plan.
#pragma once

#include <QStringList>

namespace kovan {
class DadosInstituicoes;
namespace db {
class Attachment;
}
}  // namespace kovan

namespace kovan::gui {

// Reopens the PC list of every listed institution (which normalises it), with
// the progress window, until the stop flag is set; then back to the first.
void organizaPrestacoes(DadosInstituicoes &dados);
// The fix of the account "(-) Amortização do Intangível".
void corrigeContaAmortizacao(db::Attachment &att);
// The 42 statements that replace the indicator plan.
QStringList scriptIndicadores();
void insereIndicadores(db::Attachment &att);

}  // namespace kovan::gui
