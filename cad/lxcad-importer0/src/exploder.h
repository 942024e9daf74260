#pragma once

#include "dxfDrawing.h"

#include <utility>
#include <vector>

namespace lxcad::importer {

// A multiline text as one single-line text per line, its formatting codes
// removed, each line placed as the text's attachment point lays it out.
std::vector<dxfText_t> explodeMText(const dxfEntity_t& mtext);

// One piece of an exploded hatch: a line, or a filled triangle given as the
// four corners of a solid (the last one repeated).
struct hatchPiece_t {
    std::vector<dxfPoint_t> points;
    bool filled = false;
};

// A solid hatch of one boundary loop becomes filled triangles; any other hatch
// becomes the straight pieces of its boundary. Arcs, elliptic arcs and bulges
// become short chords.
std::vector<hatchPiece_t> explodeHatch(const dxfEntity_t& hatch);

}
