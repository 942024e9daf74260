/*
 * Grows a bounding box by the extents of lxcad shapes after an affine transform, descending into
 * the blocks that references insert. Each reference composes its insertion transform with the one
 * above it. chain_t carries the stack of blocks being expanded, a shared work budget and a sine
 * and cosine cache through the recursion. Ellipses are bounded exactly from their parametric
 * extremes, texts by an estimated rectangle, and points, polylines and leaders by their points.
 */
#include "extents.h"

#include <lxcad0/block.h>
#include <lxcad0/blockRef.h>
#include <lxcad0/ellipse.h>
#include <lxcad0/leader.h>
#include <lxcad0/pointEntity.h>
#include <lxcad0/polyline.h>
#include <lxcad0/text.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace lxcad::importer {

namespace {

// Block references are not expanded once this many blocks are on the chain.
constexpr int maxNesting = 32;

// std::fmod(x, a full turn): x itself when it is less than a turn either way,
// as fmod then leaves it.
double turnRemainder(double x) { return std::fabs(x) < fullTurn ? x : std::fmod(x, fullTurn); }

// std::atan2(y, x): an axis-aligned ellipse has a zero coordinate here, whose
// angle follows from the signs alone (±0, ±π or ±π/2, as atan2 gives them).
double axisAngle(double y, double x)
{
    if (y == 0 && !std::isnan(x))
        return std::signbit(x) ? std::copysign(M_PI, y) : y;
    if (x == 0 && !std::isnan(y))
        return std::copysign(M_PI_2, y);
    return std::atan2(y, x);
}

void addPoint(box_t& box, const affine_t& t, double x, double y)
{
    t.apply(x, y);
    box.add(x, y);
}

// The ellipse as c + u cos p + v sin p over the swept parameter range; the
// extremes lie at the sweep's ends and where a coordinate's derivative vanishes.
void addEllipse(box_t& box, const ellipse_t* e, const affine_t& t, angleTable_t& angles)
{
    const double a = e->majorRadius(), b = e->minorRadius();
    double cx = e->center().x, cy = e->center().y;
    t.apply(cx, cy);
    const auto [sinR, cosR] = angles.sinCos(e->rotation());
    const double ux0 = a * cosR, uy0 = a * sinR, vx0 = -b * sinR, vy0 = b * cosR;
    // The axes u = a(cos r, sin r) and v = b(-sin r, cos r) are directions, so only t's linear
    // part maps them. The image is still c + u cos p + v sin p, even under non-uniform scaling.
    const double ux = t.a * ux0 + t.b * uy0, uy = t.c * ux0 + t.d * uy0;
    const double vx = t.a * vx0 + t.b * vy0, vy = t.c * vx0 + t.d * vy0;
    double p1 = 0, sweep = fullTurn;
    if (!e->isClosed()) {
        auto parameter = [&](double angle) {
            const auto [s, c] = angles.sinCos(angle);
            // Turns a geometric angle θ into the ellipse parameter p, with tan p = (a / b) tan θ;
            // for a circle the two coincide.
            return std::atan2(a * s, b * c);
        };
        p1 = parameter(e->startAngle());
        // The sweep is folded into (0, full turn], so equal start and end angles give the whole
        // ellipse.
        sweep = turnRemainder(parameter(e->endAngle()) - p1);
        if (sweep <= 0)
            sweep += fullTurn;
    }
    auto at = [&](double p) {
        const auto [s, c] = angles.sinCos(p);
        box.add(cx + ux * c + vx * s, cy + uy * c + vy * s);
    };
    at(p1);
    at(p1 + sweep);
    // x(p) is extreme where -ux sin p + vx cos p = 0, that is at atan2(vx, ux) and half a turn
    // further, and likewise for y; only those inside the sweep are added.
    for (double p0 : {axisAngle(vx, ux), axisAngle(vy, uy)})
        for (double p : {p0, p0 + M_PI}) {
            double offset = turnRemainder(p - p1);
            if (offset < 0)
                offset += fullTurn;
            if (offset <= sweep)
                at(p);
        }
}

void addText(box_t& box, const text_t* text, const affine_t& t, angleTable_t& angles)
{
    // Boxes the text as a rectangle of estimated width along its baseline and its height above it,
    // with the corners rotated about the reference point and then mapped through t.
    const double w = double(text->text().size()) * text->height() * text->widthScale() * glyphWidth;
    const double h = text->height();
    const auto [s, c] = angles.sinCos(text->rotation());
    const double x = text->refPoint().x, y = text->refPoint().y;
    for (auto [dx, dy] : {std::pair{0.0, 0.0}, {w, 0.0}, {0.0, h}, {w, h}})
        addPoint(box, t, x + dx * c - dy * s, y + dx * s + dy * c);
}

}

std::pair<double, double> angleTable_t::sinCos(double angle)
{
    std::uint64_t bits;
    static_assert(sizeof bits == sizeof angle);
    std::memcpy(&bits, &angle, sizeof bits);
    // A direct-mapped cache keyed by the exact bit pattern; the top five bits of the product pick
    // the slot, 0 to 31, and another angle in the same slot overwrites it.
    entry_t& e = entries_[(bits * 0x9E3779B97F4A7C15ull) >> 59];   // 32 entries
    if (!e.set || e.bits != bits)
        e = entry_t{bits, true, std::sin(angle), std::cos(angle)};
    return {e.sin, e.cos};
}

void box_t::add(double x, double y)
{
    minX = std::min(minX, x);
    minY = std::min(minY, y);
    maxX = std::max(maxX, x);
    maxY = std::max(maxY, y);
}

affine_t affine_t::insertion(double x, double y, double xScale, double yScale, double rotation)
{
    const double c = std::cos(rotation), s = std::sin(rotation);
    // Scales along the block's axes, rotates, then moves to the insertion point.
    return affine_t{c * xScale, -s * yScale, s * xScale, c * yScale, x, y};
}

affine_t affine_t::then(const affine_t& o) const
{
    // The result applies this transform first and o second, so inner.then(t) maps block
    // coordinates through the insertion and then the parent's t.
    return affine_t{o.a * a + o.b * c, o.a * b + o.b * d, o.c * a + o.d * c, o.c * b + o.d * d,
                    o.a * tx + o.b * ty + o.tx, o.c * tx + o.d * ty + o.ty};
}

void affine_t::apply(double& x, double& y) const
{
    // nx is held aside because y needs the old x.
    const double nx = a * x + b * y + tx;
    y = c * x + d * y + ty;
    x = nx;
}

struct chain_t {
    std::vector<const compositeEntity_t*> blocks;   // being expanded, outermost first
    // A reference to the caller's count, shared through the whole walk and left reduced
    // afterwards.
    long& budget;
    angleTable_t& angles;
};

static void addOwner(box_t& box, const compositeEntity_t* owner, const affine_t& t, chain_t& chain);

static void addShape(box_t& box, const shape_t* shape, const affine_t& t, chain_t& chain)
{
    // A shape type not listed here adds nothing.
    switch (shape->type()) {
    case shapeBlockRef: {
        auto* ref = static_cast<const blockRef_t*>(shape);
        const block_t* block = ref->block();
        // A block inserts itself only once on a path: a reference is skipped when its block is
        // null, is already on the chain, the chain is full or the budget is spent.
        if (block && chain.blocks.size() < maxNesting && chain.budget > 0 &&
            std::find(chain.blocks.begin(), chain.blocks.end(), block) == chain.blocks.end()) {
            const affine_t inner = affine_t::insertion(ref->refPoint().x, ref->refPoint().y, ref->xScale(),
                                                       ref->yScale(), ref->rotation());
            // The block is on the chain only while it is being expanded, so only blocks on the
            // current path count as cycles; one block inserted twice side by side is expanded both
            // times.
            chain.blocks.push_back(block);
            addOwner(box, block, inner.then(t), chain);
            chain.blocks.pop_back();
        }
        break;
    }
    case shapeEllipse: addEllipse(box, static_cast<const ellipse_t*>(shape), t, chain.angles); break;
    case shapePoint: {
        const point_t& p = static_cast<const pointEntity_t*>(shape)->position();
        addPoint(box, t, p.x, p.y);
        break;
    }
    case shapePolyline:
        for (const point_t& p : static_cast<const polyline_t*>(shape)->points())
            addPoint(box, t, p.x, p.y);
        break;
    case shapeText: addText(box, static_cast<const text_t*>(shape), t, chain.angles); break;
    case shapeLeader:
        for (const point_t& p : static_cast<const leader_t*>(shape)->points())
            addPoint(box, t, p.x, p.y);
        break;
    }
}

static void addOwner(box_t& box, const compositeEntity_t* owner, const affine_t& t, chain_t& chain)
{
    for (const shape_t* s : owner->shapes()) {
        // Each shape inside an owner costs one unit even after the budget is spent; only further
        // block expansion stops, and the remaining shapes still add to the box.
        --chain.budget;
        addShape(box, s, t, chain);
    }
}

void addExtents(box_t& box, const shape_t* shape, const affine_t& t, long& budget, angleTable_t& angles)
{
    // The top-level shape itself costs nothing from the budget.
    chain_t chain{{}, budget, angles};
    addShape(box, shape, t, chain);
}

void addExtents(box_t& box, const compositeEntity_t* owner, const affine_t& t, long& budget, angleTable_t& angles)
{
    // The owner starts on the chain, so references back to it are not expanded.
    chain_t chain{{owner}, budget, angles};
    addOwner(box, owner, t, chain);
}

}
