#include <lxcad0/color.h>

namespace lxcad {

struct color_t::private_t : QSharedData {
    // Every colour the importer hands out is set explicitly; a fresh one
    // follows its layer, the least surprising default for hand-built shapes.
    colorMode_t mode = colorByLayer;
    QColor customColor;
};

namespace {
const QColor invalidColor;
}

color_t::color_t() = default;
color_t::color_t(const color_t& other) = default;
color_t& color_t::operator=(const color_t& other) = default;
color_t::~color_t() = default;

color_t::private_t& color_t::record()
{
    if (!d)
        d = new private_t;
    return *d;
}

void color_t::setMode(colorMode_t mode) { record().mode = mode; }
colorMode_t color_t::mode() const { return d ? d->mode : colorByLayer; }

void color_t::setCustomColor(const QColor& color)
{
    private_t& r = record();
    r.customColor = color;
    r.mode = colorCustom;
}

const QColor& color_t::customColor() const { return d ? d->customColor : invalidColor; }

}
