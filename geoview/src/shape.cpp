#include <lxgeoview2/shape.h>

#include <lxgeoview2/drawContext.h>

#include <QPainter>

#include <cmath>

namespace lxgeoview {

struct shape_t::private_t {
    QPainterPath path;
    mutable int radius = -1;   // -1: not computed since the path changed
    QPen pen;
    QBrush brush;
    double deprecatedScale = 0.0;
};

shape_t::shape_t() : d(new private_t) {}
shape_t::shape_t(const shape_t& other) : d(new private_t(*other.d)) {}

shape_t& shape_t::operator=(const shape_t& other) {
    if (this != &other)
        *d = *other.d;
    return *this;
}

shape_t::~shape_t() { delete d; }

void shape_t::clear() { setPath(QPainterPath()); }

void shape_t::setPath(const QPainterPath& path) {
    d->path = path;
    d->radius = -1;
}

const QPainterPath& shape_t::path() const { return d->path; }
void shape_t::setPen(const QPen& pen) { d->pen = pen; }
void shape_t::setBrush(const QBrush& brush) { d->brush = brush; }
void shape_t::setScale(double scale) { d->deprecatedScale = scale; }

int shape_t::pathRadius() const {
    if (d->radius == -1) {
        const QRectF r = d->path.boundingRect();
        const double ax = std::max(std::fabs(r.left()), std::fabs(r.left() + r.width()));
        const double ay = std::max(std::fabs(r.top()), std::fabs(r.top() + r.height()));
        d->radius = int(std::ceil(std::hypot(ax, ay)));
    }
    return d->radius;
}

void shape_t::draw(const drawContext_t* context, double x, double y, double rotation, double scale) const {
    double s = scale;
    if (d->deprecatedScale != 0.0) {
        s = d->deprecatedScale;
        if (scale != 1.0 && scale != d->deprecatedScale)
            qWarning("shape_t::draw: Warning, ignoring scale_ (%f) and using deprecated setScale (%f)", scale,
                     d->deprecatedScale);
    }
    QPainterPath path = d->path;
    if (s != 1.0)
        for (int i = 0; i < path.elementCount(); ++i) {
            const QPainterPath::Element e = path.elementAt(i);
            path.setElementPositionAt(i, e.x * s, e.y * s);
        }
    QPainter* painter = context->painter();
    painter->save();
    painter->translate(context->coordToPixel(lxgeodesy::coordXY_t(x, y)));
    painter->rotate(-(context->heading() + rotation - M_PI / 2) * 180.0 / M_PI);
    painter->scale(1.0, -1.0);
    painter->setPen(context->shadowPen());
    painter->drawPath(path);
    painter->setPen(d->pen);
    painter->setBrush(d->brush);
    painter->drawPath(path);
    painter->restore();
}

}
