#pragma once

#include "dxfDrawing.h"

#include <utility>
#include <vector>

namespace lxcad::importer {

// A multiline text as one single-line text per line, its formatting codes
// removed, each line placed as the text's attachment point lays it out.
std::vector<dxfText_t> explodeMText(const dxfEntity_t& mtext);

// A hatch as the straight pieces of its boundary; arcs, elliptic arcs and
// bulges become short chords.
std::vector<std::pair<dxfPoint_t, dxfPoint_t>> explodeHatch(const dxfEntity_t& hatch);

}
