#pragma once

#include <vorn-decode/nmeaMsg.h>

#include <span>
#include <string_view>
#include <vector>

namespace vorn {

// The one table of sentences the engine knows: each declared once with the
// number of fields its decoder needs, checked before the decoder runs. A
// sentence without decoder is recognised but makes no sentence object.
struct nmeaSentence_t {
    std::string_view id;
    int type;
    size_t minimumFields;
    bool (*decode)(const std::vector<std::string_view>& fields, nmeaMsg_t& msg);
};

std::span<const nmeaSentence_t> nmeaSentences();
const nmeaSentence_t* findNmeaSentence(std::string_view id);
}
