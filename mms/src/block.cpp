/*
 * Holds a lease block's id, area, block and protraction texts, its centre and its outline vertices
 * in a private struct that the block owns and frees in its destructor. Setters overwrite fields
 * without checks; the centre starts as unsetPosition() and the points start empty until the
 * readers set them.
 */
#include <lxmms0/block.h>

#include "sourceDatum.h"

namespace lxmms {

struct block_t::private_t {
    unsigned id = 0;
    std::string area;
    std::string block;
    std::string protraction;
    lxgeodesy::coordLL_t centre = unsetPosition();
    std::vector<lxgeodesy::coordLL_t> points;
};

block_t::block_t(QObject* parent) : QObject(parent), d(new private_t) {}

// This constructor leaves the centre unset and the points empty; readers fill them in afterwards.
block_t::block_t(unsigned id, const std::string& area, const std::string& block, const std::string& protraction,
                 QObject* parent)
    : QObject(parent), d(new private_t) {
    d->id = id;
    d->area = area;
    d->block = block;
    d->protraction = protraction;
}

block_t::~block_t() { delete d; }

unsigned block_t::id() const { return d->id; }
const std::string& block_t::area() const { return d->area; }
const std::string& block_t::block() const { return d->block; }
const std::string& block_t::protraction() const { return d->protraction; }
lxgeodesy::coordLL_t block_t::centerCoordinates() const { return d->centre; }
const std::vector<lxgeodesy::coordLL_t>& block_t::points() const { return d->points; }

void block_t::setId(unsigned id) { d->id = id; }
void block_t::setArea(const std::string& area) { d->area = area; }
void block_t::setBlock(const std::string& block) { d->block = block; }
void block_t::setProtraction(const std::string& protraction) { d->protraction = protraction; }
void block_t::setCenterCoordinates(lxgeodesy::coordLL_t centre) { d->centre = centre; }
void block_t::setPoints(const std::vector<lxgeodesy::coordLL_t>& points) { d->points = points; }

// Compares ids only, so two blocks with the same id but different texts or geometry are equal.
bool block_t::operator==(const block_t& other) const { return d->id == other.d->id; }

}  // namespace lxmms
