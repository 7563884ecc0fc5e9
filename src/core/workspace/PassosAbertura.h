// How many steps opening a PC advances the progress bar by (one unit each):
// the bar's maximum, so that it ends exactly full.
#pragma once

namespace kovan {

int passosAberturaPrestacao();

}  // namespace kovan
