/*
 * Stores a text shape: reference point, rotation in radians, height, width scale, the string and
 * its font. A new text has height 1, width scale 1 and a default font, whose typeface stays empty
 * until set. The record extends the shape's record and is shared with it.
 */
#include "shape_p.h"

#include <lxcad0/text.h>

namespace lxcad {

struct text_t::private_t : shape_t::private_t {
    point_t refPoint;
    double rotation = 0, height = 1.0, widthScale = 1.0;
    std::string text;
    font_t font;
};

text_t::text_t() : text_t(new private_t) {}
text_t::text_t(private_t* record) : shape_t(shapeText, record), d(record) {}
text_t::~text_t() = default;
void text_t::setRefPoint(const point_t& p) { d->refPoint = p; }
const point_t& text_t::refPoint() const { return d->refPoint; }
void text_t::setRotation(double radians) { d->rotation = radians; }
double text_t::rotation() const { return d->rotation; }
void text_t::setHeight(double h) { d->height = h; }
double text_t::height() const { return d->height; }
void text_t::setWidthScale(double s) { d->widthScale = s; }
double text_t::widthScale() const { return d->widthScale; }
void text_t::setText(const std::string& text) { d->text = text; }
const std::string& text_t::text() const { return d->text; }
void text_t::setFont(const font_t& font) { d->font = font; }
const font_t& text_t::font() const { return d->font; }

}
