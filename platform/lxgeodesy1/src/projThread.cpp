#include "projThread.h"

#include <vector>

namespace lxgeodesy {
namespace {

struct threadProj_t {
    PJ_CONTEXT* context = nullptr;
    std::vector<PJ*> operations;       // three slots per definition index
    std::vector<unsigned char> made;   // a slot was tried (so a failure is not retried)

    ~threadProj_t() {
        for (PJ* p : operations)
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

PJ* makeOperation(definition_t const& def, operation_t kind, std::size_t slot) {
    threadProj_t& tp = threadProj;
    if (!tp.context) {
        tp.context = proj_context_create();
        // Conversions must not depend on the network or print to the console.
        proj_context_set_enable_network(tp.context, 0);
        proj_log_level(tp.context, PJ_LOG_NONE);
    }
    if (slot >= tp.made.size()) {
        tp.made.resize(slot + 3, 0);
        tp.operations.resize(slot + 3, nullptr);
    }
    tp.made[slot] = 1;
    std::string const& text = textOf(def, kind);
    if (!text.empty()) tp.operations[slot] = proj_create(tp.context, text.c_str());
    return tp.operations[slot];
}

}  // namespace

PJ* threadOperation(definition_t const& def, operation_t kind) {
    std::size_t slot = def.index * 3 + std::size_t(kind);
    threadProj_t& tp = threadProj;
    if (slot < tp.made.size() && tp.made[slot]) return tp.operations[slot];
    return makeOperation(def, kind, slot);
}

}  // namespace lxgeodesy
