/*
 * Stores a leader shape: its vertex list, flags for closed, arrow head, hook line and splined, the
 * kind of annotation it carries, and its arrow size and scale. The record extends the shape's
 * record and is shared with it, and points() hands out the vector itself so callers can edit it in
 * place.
 */
#include "shape_p.h"

#include <lxcad0/leader.h>

namespace lxcad {

struct leader_t::private_t : shape_t::private_t {
    std::vector<point_t> points;
    bool closed = false, hasArrowHead = false, hasHookLine = false, isSplined = false;
    annotationType_t annotationType = annoNone;
    // A new leader has arrow size 0.15 and scale 0.
    double arrowSize = 0.15, scale = 0;
};

leader_t::leader_t() : leader_t(new private_t) {}
leader_t::leader_t(private_t* record) : shape_t(shapeLeader, record), d(record) {}
leader_t::~leader_t() = default;
// Edits made through this reference change the leader directly; no setter or check runs.
std::vector<point_t>& leader_t::points() { return d->points; }
const std::vector<point_t>& leader_t::points() const { return d->points; }
void leader_t::setClosed(bool closed) { d->closed = closed; }
bool leader_t::isClosed() const { return d->closed; }
void leader_t::setHasArrowHead(bool on) { d->hasArrowHead = on; }
bool leader_t::hasArrowHead() const { return d->hasArrowHead; }
void leader_t::setHasHookLine(bool on) { d->hasHookLine = on; }
bool leader_t::hasHookLine() const { return d->hasHookLine; }
void leader_t::setIsSplined(bool on) { d->isSplined = on; }
bool leader_t::isSplined() const { return d->isSplined; }
void leader_t::setAnnotationType(annotationType_t type) { d->annotationType = type; }
leader_t::annotationType_t leader_t::annoType() const { return d->annotationType; }

std::string leader_t::annoTypeString() const
{
    switch (d->annotationType) {
    case annoText: return "Text";
    case annoFeatureControlFrame: return "FeatureControlFrame";
    case annoBlockRef: return "BlockRef";
    case annoNone: return "None";
    }
    // Reached only for a value outside the four listed annotation types.
    return "Unknown";
}

void leader_t::setArrowSize(double size) { d->arrowSize = size; }
double leader_t::arrowSize() const { return d->arrowSize; }
void leader_t::setScale(double scale) { d->scale = scale; }
double leader_t::scale() const { return d->scale; }

}
