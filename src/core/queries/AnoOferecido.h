// The base year offered at start: the configured year when it has PCs, otherwise
// the latest year that has any (a fresh home keeps the default year, which no
// package carries, and every query by year would select nothing).
#pragma once

#include "data/Database.h"

namespace kovan {

// exercicio when some PC has that year or the database holds no PC at all;
// otherwise the latest PC year. A year below 1 (each institution's latest PC)
// is kept as it is.
int anoBaseOferecido(db::Attachment &att, int exercicio);

}  // namespace kovan
