#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <utility>

namespace lxcad {
class compositeEntity_t;
class shape_t;
}

namespace lxcad::importer {

inline constexpr double fullTurn = 2 * M_PI;
// Text without font metrics: an average glyph is about 0.6 of the height wide.
inline constexpr double glyphWidth = 0.6;

// An axis-aligned box that starts inverted, as a drawing's extents do before
// anything is added.
struct box_t {
    double minX = 1e20, minY = 1e20, maxX = -1e20, maxY = -1e20;

    void add(double x, double y);
    bool isEmpty() const { return minX > maxX; }
};

// x' = a x + b y + tx, y' = c x + d y + ty
struct affine_t {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static affine_t insertion(double x, double y, double xScale, double yScale, double rotation);
    affine_t then(const affine_t& outer) const;   // this first, then outer
    void apply(double& x, double& y) const;
};

// The sine and cosine of angles, kept for the angles met again: a drawing's
// circles all have their extremes at the same few angles, and many of its
// arcs and texts share their angles. Each pair is what std::sin and std::cos
// give for that angle.
class angleTable_t {
public:
    std::pair<double, double> sinCos(double angle);   // sine, cosine

private:
    struct entry_t {
        std::uint64_t bits = 0;   // of the angle: -0 and +0 have sines of their own signs
        bool set = false;
        double sin = 0, cos = 0;
    };
    std::array<entry_t, 32> entries_;
};

// Adds the geometric extents of a shape, as placed by the transform; block
// references add their block's shapes. A block met again inside itself, or
// nesting deeper than a sane drawing, adds nothing more; so does every block
// once the budget of shapes to visit is spent (a drawing that nests blocks
// many times over then gets bounds from what was visited).
void addExtents(box_t& box, const lxcad::shape_t* shape, const affine_t& transform, long& budget,
                angleTable_t& angles);
void addExtents(box_t& box, const lxcad::compositeEntity_t* owner, const affine_t& transform, long& budget,
                angleTable_t& angles);

}
