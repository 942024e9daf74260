#pragma once
// Per-thread PROJ state: one context per thread and the operations of each
// coordinate system, made on first use in that thread and reused after.

#include "definition.h"

#include <proj.h>

namespace lxgeodesy {

enum class operation_t { projection = 0, shift = 1, standard = 2 };

// The calling thread's operation of that kind for a definition, or null when
// the definition has none or PROJ refused it.
PJ* threadOperation(definition_t const& def, operation_t kind);

}  // namespace lxgeodesy
