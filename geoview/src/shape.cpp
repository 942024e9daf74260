#include <lxgeoview2/shape.h>

#include <lxgeoview2/drawContext.h>

#include <QPainter>

#include <cmath>

namespace lxgeoview {

namespace {

bool straightOnly(const QPainterPath& path) {
    for (int i = 0; i < path.elementCount(); ++i)
        if (path.elementAt(i).isCurveTo())
            return false;
    return true;
}

// A wide solid pen that the raster engine outlines and fills (a pen of one
// pixel or less it draws directly).
bool outlinedPen(const QPen& pen) {
    return pen.style() == Qt::SolidLine && !pen.isCosmetic() && pen.widthF() > 1.0;
}

// Whether painting with the brush changes any pixel: no brush, or a solid one
// fully transparent painted over, does not.
bool fills(const QBrush& brush, const QPainter& painter) {
    if (brush.style() == Qt::NoBrush)
        return false;
    return brush.style() != Qt::SolidPattern || brush.color().alpha() != 0 ||
           painter.compositionMode() != QPainter::CompositionMode_SourceOver;
}

}

// A symbol is drawn many times at one scale (vessels at their least size):
// the scaled path, and for a straight path the outline its halo pen strokes,
// are kept until the path, the scale or that pen changes.
struct shape_t::private_t {
    QPainterPath path;
    mutable int radius = -1;   // -1: not computed since the path changed
    QPen pen;
    QBrush brush;
    double deprecatedScale = 0.0;

    mutable bool scaledValid = false;
    mutable double scaledAt = 0.0;
    mutable QPainterPath scaled;
    mutable bool straight = true;
    mutable bool haloValid = false;
    mutable QPen haloPen;
    mutable QPainterPath halo;

    void forgetScaled() {
        scaledValid = false;
        haloValid = false;
    }
    const QPainterPath& scaledPath(double s) const;
    const QPainterPath& haloOutline(const QPen& pen) const;
};

const QPainterPath& shape_t::private_t::scaledPath(double s) const {
    if (scaledValid && scaledAt == s)
        return scaled;
    scaled = path;
    if (s != 1.0)
        for (int i = 0; i < scaled.elementCount(); ++i) {
            const QPainterPath::Element e = scaled.elementAt(i);
            scaled.setElementPositionAt(i, e.x * s, e.y * s);
        }
    scaledValid = true;
    scaledAt = s;
    haloValid = false;
    straight = straightOnly(path);
    return scaled;
}

// The area the raster engine fills when it strokes the scaled path with the
// pen: the same stroker, unturned, so the pixels are the same.
const QPainterPath& shape_t::private_t::haloOutline(const QPen& pen) const {
    if (haloValid && haloPen == pen)
        return halo;
    QPainterPathStroker stroker(pen);
    halo = stroker.createStroke(scaled);
    haloPen = pen;
    haloValid = true;
    return halo;
}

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
    d->forgetScaled();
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
    const QPainterPath& path = d->scaledPath(s);
    // The painter is left as found. Its transform changes once, in the steps
    // of its own translate, rotate and scale.
    QPainter* painter = context->painter();
    const QTransform transform = painter->worldTransform();
    QTransform placed = transform;
    const QPoint pixel = context->coordToPixel(lxgeodesy::coordXY_t(x, y));
    placed.translate(pixel.x(), pixel.y());
    placed.rotate(-(context->heading() + rotation - M_PI / 2) * 180.0 / M_PI);
    placed.scale(1.0, -1.0);
    painter->setWorldTransform(placed);
    const QPen halo = context->shadowPen();
    const QBrush brush = painter->brush();
    const bool haloByOutline = d->straight && brush.style() == Qt::NoBrush && outlinedPen(halo);
    if (haloByOutline && !fills(d->brush, *painter)) {
        // Neither the painter's pen nor its brush changes: painting with a
        // brush that fills nothing is stroking.
        painter->fillPath(d->haloOutline(halo), halo.brush());
        painter->strokePath(path, d->pen);
        painter->setWorldTransform(transform);
        return;
    }
    const QPen pen = painter->pen();
    if (haloByOutline) {
        painter->fillPath(d->haloOutline(halo), halo.brush());
    } else {
        painter->setPen(halo);
        painter->drawPath(path);
    }
    painter->setPen(d->pen);
    painter->setBrush(d->brush);
    painter->drawPath(path);
    painter->setWorldTransform(transform);
    painter->setPen(pen);
    painter->setBrush(brush);
}

}
