#include <lxcad0/color.h>

namespace lxcad {

struct color_t::private_t {
    // Every colour the importer hands out is set explicitly; a fresh one
    // follows its layer, the least surprising default for hand-built shapes.
    colorMode_t mode = colorByLayer;
    QColor customColor;
};

color_t::color_t() : d(new private_t) {}
color_t::color_t(const color_t& other) : d(new private_t(*other.d)) {}
color_t& color_t::operator=(const color_t& other) { *d = *other.d; return *this; }
color_t::~color_t() { delete d; }

void color_t::setMode(colorMode_t mode) { d->mode = mode; }
colorMode_t color_t::mode() const { return d->mode; }
void color_t::setCustomColor(const QColor& color) { d->customColor = color; d->mode = colorCustom; }
const QColor& color_t::customColor() const { return d->customColor; }

}
