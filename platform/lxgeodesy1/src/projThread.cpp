/*
 * Creates and owns each thread's PROJ context and operations. makeOperation builds the context on
 * a thread's first call, points threadOperations at the thread's slots so the inline fast path can
 * read them, grows the tables and tries each slot's PROJ text once. The thread_local owner
 * destroys the operations and then the context when the thread ends.
 */
#include "projThread.h"

#include <vector>

namespace lxgeodesy {

constinit thread_local threadOperations_t* threadOperations = nullptr;

namespace {

// Owns a thread's context and operations, released when the thread ends.
struct threadProj_t {
    PJ_CONTEXT* context = nullptr;
    threadOperations_t slots;

    ~threadProj_t() {
        // Cleared so the inline fast path stops reading these slots once they are destroyed.
        threadOperations = nullptr;
        for (PJ* p : slots.operations)
            if (p) proj_destroy(p);
        if (context) proj_context_destroy(context);
    }
};

thread_local threadProj_t threadProj;

std::string const& textOf(definition_t const& def, operation_t kind) {
    switch (kind) {
    case operation_t::projection: return def.projectionText;
    case operation_t::shift: return def.shiftText;
    case operation_t::standard: break;
    }
    return def.standardText;
}

}  // namespace

PJ* makeOperation(definition_t const& def, operation_t kind, std::size_t slot) {
    threadProj_t& tp = threadProj;
    if (!tp.context) {
        tp.context = proj_context_create();
        // Conversions must not depend on the network or print to the console.
        proj_context_set_enable_network(tp.context, 0);
        proj_log_level(tp.context, PJ_LOG_NONE);
    }
    threadOperations = &tp.slots;
    if (slot >= tp.slots.made.size()) {
        // Leaves room beyond the slot asked for: slot 7 grows both tables to 10 entries.
        tp.slots.made.resize(slot + 3, 0);
        tp.slots.operations.resize(slot + 3, nullptr);
    }
    if (!tp.slots.made[slot]) {
        tp.slots.made[slot] = 1;
        std::string const& text = textOf(def, kind);
        // Empty text, as for the projection of a geographic system, leaves the slot null.
        if (!text.empty()) tp.slots.operations[slot] = proj_create(tp.context, text.c_str());
    }
    return tp.slots.operations[slot];
}

}  // namespace lxgeodesy
