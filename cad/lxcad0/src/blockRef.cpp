/*
 * Stores a block reference's fields in one record that extends the shape record, and checks the
 * referenced block against the database.
 */
#include "shape_p.h"

#include <lxcad0/block.h>
#include <lxcad0/blockRef.h>

namespace lxcad {

struct blockRef_t::private_t : shape_t::private_t {
    block_t* block = nullptr;
    point_t refPoint, minBoundsPoint, maxBoundsPoint;
    // Scales start at zero, not one, so both must be set before the reference gives its block any
    // size.
    double xScale = 0, yScale = 0, rotation = 0;
};

blockRef_t::blockRef_t() : blockRef_t(new private_t) {}
// The base keeps the same record under its own type, so one allocation holds the shape's fields
// and the reference's fields.
blockRef_t::blockRef_t(private_t* record) : shape_t(shapeBlockRef, record), d(record) {}
blockRef_t::~blockRef_t() = default;

bool blockRef_t::setBlock(block_t* block)
{
    // On failure the block set before stays.
    if (!validateReference(database(), block))
        return false;
    d->block = block;
    return true;
}

block_t* blockRef_t::block() const { return d->block; }
void blockRef_t::setRefPoint(const point_t& p) { d->refPoint = p; }
const point_t& blockRef_t::refPoint() const { return d->refPoint; }
void blockRef_t::setMinBoundsPoint(const point_t& p) { d->minBoundsPoint = p; }
const point_t& blockRef_t::minBoundsPoint() const { return d->minBoundsPoint; }
void blockRef_t::setMaxBoundsPoint(const point_t& p) { d->maxBoundsPoint = p; }
const point_t& blockRef_t::maxBoundsPoint() const { return d->maxBoundsPoint; }
void blockRef_t::setXScale(double s) { d->xScale = s; }
double blockRef_t::xScale() const { return d->xScale; }
void blockRef_t::setYScale(double s) { d->yScale = s; }
double blockRef_t::yScale() const { return d->yScale; }
void blockRef_t::setRotation(double radians) { d->rotation = radians; }
double blockRef_t::rotation() const { return d->rotation; }

bool blockRef_t::canAttach(const cadDb_t* db) const
{
    // A reference attaches only if the shape checks pass and its block also passes the check for
    // the target database.
    return shape_t::canAttach(db) && validateReference(db, d->block);
}

}
