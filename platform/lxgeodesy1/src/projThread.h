#pragma once
// Per-thread PROJ state: one context per thread and the operations of each
// coordinate system, made on first use in that thread and reused after.

#include "definition.h"

#include <proj.h>

#include <cstddef>
#include <vector>

namespace lxgeodesy {

enum class operation_t { projection = 0, shift = 1, standard = 2 };

// The operations a thread has made, three slots per definition index.
struct threadOperations_t {
    std::vector<PJ*> operations;
    std::vector<unsigned char> made;   // a slot was tried (so a failure is not retried)
};

// The calling thread's operations; null until it made its first one. Read on
// every conversion, so addressed directly rather than through the dynamic
// loader (the library is loaded with the program; a library opened later
// finds room for a variable this small).
extern constinit thread_local threadOperations_t* threadOperations
    __attribute__((tls_model("initial-exec"), visibility("hidden")));

// Makes the operation of a slot in the calling thread (once) and returns it.
__attribute__((visibility("hidden"))) PJ* makeOperation(definition_t const& def, operation_t kind, std::size_t slot);

// The calling thread's operation of that kind for a definition, or null when
// the definition has none or PROJ refused it.
inline PJ* threadOperation(definition_t const& def, operation_t kind) {
    std::size_t slot = def.index * 3 + std::size_t(kind);
    if (threadOperations_t const* t = threadOperations; t && slot < t->made.size() && t->made[slot])
        return t->operations[slot];
    return makeOperation(def, kind, slot);
}

}  // namespace lxgeodesy
