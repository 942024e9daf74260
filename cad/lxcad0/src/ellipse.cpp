/*
 * Stores an ellipse or elliptical arc as a shape: centre, two radii, a rotation, and start and end
 * angles in radians, plus a closed flag. The record extends the shape's record and is handed to
 * the shape constructor, so the base class and this one work on the same object. Setting either
 * angle marks the ellipse open, and setClosed restores the full turn and the flag.
 */
#include "shape_p.h"

#include <lxcad0/ellipse.h>

#include <algorithm>

namespace lxcad {

namespace {
constexpr double fullTurn = 6.283185307179586;
}

struct ellipse_t::private_t : shape_t::private_t {
    point_t center;
    double majorRadius = 0, minorRadius = 0, rotation = 0;
    double startAngle = 0, endAngle = fullTurn;
    bool closed = true;
};

ellipse_t::ellipse_t() : ellipse_t(new private_t) {}
ellipse_t::ellipse_t(private_t* record) : shape_t(shapeEllipse, record), d(record) {}
ellipse_t::~ellipse_t() = default;

void ellipse_t::setCenter(const point_t& p) { d->center = p; }
const point_t& ellipse_t::center() const { return d->center; }
// A circle: both radii get the same value.
void ellipse_t::setRadius(double r) { d->majorRadius = d->minorRadius = r; }

void ellipse_t::setRadius(double r1, double r2)
{
    // The larger value always becomes the major radius, so setRadius(2, 5) stores major 5 and
    // minor 2.
    d->majorRadius = std::max(r1, r2);
    d->minorRadius = std::min(r1, r2);
}

double ellipse_t::majorRadius() const { return d->majorRadius; }
double ellipse_t::minorRadius() const { return d->minorRadius; }
void ellipse_t::setRotation(double radians) { d->rotation = radians; }
double ellipse_t::rotation() const { return d->rotation; }
// Any call marks the ellipse open, even one that passes the closed angles; only setClosed sets the
// flag again.
void ellipse_t::setStartAngle(double radians) { d->startAngle = radians; d->closed = false; }
double ellipse_t::startAngle() const { return d->startAngle; }
void ellipse_t::setEndAngle(double radians) { d->endAngle = radians; d->closed = false; }
double ellipse_t::endAngle() const { return d->endAngle; }

void ellipse_t::setClosed()
{
    d->startAngle = 0;
    d->endAngle = fullTurn;
    d->closed = true;
}

bool ellipse_t::isClosed() const { return d->closed; }

}
