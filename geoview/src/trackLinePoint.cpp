/*
 * Holds one waypoint of a track: its geographic position, its projection into a coordinate system
 * with the scale factors at that spot, and a filled rectangular marker. setPosition clears the
 * projection, so projectPosition must run before the point draws or counts as projected. The
 * owning line does this on insert and modify. The marker rectangle is cached and rebuilt at the
 * next draw after the size, the projection or the view bounds change. A copy carries all this
 * state, plus the name and pen, but not the QObject parent.
 */
#include <lxgeoview2/trackLinePoint.h>

#include <lxgeoview2/drawContext.h>

#include <QPainter>

#include <cmath>

namespace lxgeoview {

const std::string trackLinePoint_t::TYPE = "com.pendrix.geoView/trackLinePoint";

struct trackLinePoint_t::private_t {
    lxgeodesy::coordLL_t position;    // unset
    lxgeodesy::coordXY_t projected;   // unset
    lxgeodesy::zone_t::factors_t factors;
    QRect marker;
    bool markerDirty = true;
    unsigned width = POINT_SIZE;
    unsigned height = POINT_SIZE;
    unsigned halfWidth = POINT_SIZE / 2;
    unsigned halfHeight = POINT_SIZE / 2;
};

trackLinePoint_t::trackLinePoint_t(QObject* parent) : item_t(TYPE, parent), d(new private_t) {
    item_t::setPen(QPen(QColor(Qt::white)));
}

// A copy never takes the source's QObject parent: the parent would claim an
// object that its maker (a track line, a caller's variable) already owns.
trackLinePoint_t::trackLinePoint_t(const trackLinePoint_t& other) : trackLinePoint_t(nullptr) { *this = other; }

// Copies position, projection, factors and size in one step. The cached marker is then forced to
// rebuild, since it belonged to the source.
trackLinePoint_t& trackLinePoint_t::operator=(const trackLinePoint_t& other) {
    if (this == &other)
        return *this;
    *d = *other.d;
    setName(other.name());
    setPen(other.pen());
    d->markerDirty = true;
    return *this;
}

trackLinePoint_t::~trackLinePoint_t() { delete d; }

void trackLinePoint_t::setPosition(const lxgeodesy::coordLL_t& position) {
    d->position = position;
    d->projected = lxgeodesy::coordXY_t();
}

const lxgeodesy::coordLL_t& trackLinePoint_t::position() const { return d->position; }
const lxgeodesy::coordXY_t& trackLinePoint_t::projectedPosition() const { return d->projected; }
const lxgeodesy::zone_t::factors_t& trackLinePoint_t::factors() const { return d->factors; }

bool trackLinePoint_t::projectPosition(const lxgeodesy::coordSystemXY_t& system) {
    d->markerDirty = true;
    lxgeodesy::coordXY_t projected;
    lxgeodesy::zone_t::factors_t factors;
    // Projection and factors must both succeed. If either fails, both are reset, so a
    // half-projected point never passes isSet.
    if (system.fromStandard(d->position, projected) && system.factors(d->position, factors)) {
        d->projected = projected;
        d->factors = factors;
        return true;
    }
    d->projected = lxgeodesy::coordXY_t();
    d->factors = lxgeodesy::zone_t::factors_t();
    return false;
}

void trackLinePoint_t::setSize(unsigned width, unsigned height) {
    d->width = width;
    d->height = height;
    // Odd sizes centre the marker: 7 gives 3 pixels on each side. Even sizes put the extra pixel
    // on the left and top: 8 gives 4 left and 3 right.
    d->halfWidth = width / 2;
    d->halfHeight = height / 2;
    d->markerDirty = true;
}

void trackLinePoint_t::draw(const drawContext_t* context) {
    if (!d->projected.isSet())
        return;
    const double lat = d->position.latitude, lon = d->position.longitude;
    // Positions outside the radian ranges are not drawn. The negated form also rejects NaN.
    if (!(lat >= -M_PI / 2 && lat <= M_PI / 2 && lon >= -M_PI && lon <= M_PI))
        return;
    const QPoint p = context->coordToPixel(d->projected);
    if (!context->pixelBounds().contains(p))
        return;
    // The cached rectangle keeps the pixel position from its last rebuild until the view reports
    // changed bounds or the point is marked dirty.
    if (context->boundsChanged() || d->markerDirty) {
        d->markerDirty = false;
        d->marker = QRect(p.x() - int(d->halfWidth), p.y() - int(d->halfHeight), int(d->width), int(d->height));
    }
    QPainter* painter = context->painter();
    painter->save();
    painter->setBrush(Qt::NoBrush);
    painter->setPen(context->shadowPen());
    painter->drawRect(d->marker);
    painter->setBrush(QBrush(pen().color(), Qt::SolidPattern));
    painter->setPen(pen());
    painter->drawRect(d->marker);
    painter->restore();
}

}
