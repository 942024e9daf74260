/*
 * Paints one CAD layer into an lxgeoview map. cadItem_t holds the layer through a QPointer, so a
 * deleted layer reads as null and leaves the item off screen. It caches the layer's extent, which
 * extentOf works out on the first calculateOnScreen after each setLayer. draw refreshes the
 * on-screen state, then hands the layer to a layerPainter_t, which walks the shapes with the
 * drawing-to-pixel transform. For each shape it resolves ByBlock and ByLayer colour and line style
 * against an inherited_t for the enclosing block reference. It descends into referenced blocks
 * with a composed transform, stopped by a chain of open blocks, a depth limit and a shape budget.
 */
#include <lxcad-geoview0/cadItem.h>

#include <lxcad0/block.h>
#include <lxcad0/blockRef.h>
#include <lxcad0/cadLayer.h>
#include <lxcad0/ellipse.h>
#include <lxcad0/leader.h>
#include <lxcad0/lineStyle.h>
#include <lxcad0/pointEntity.h>
#include <lxcad0/polyline.h>
#include <lxcad0/text.h>
#include <lxgeoview2/drawContext.h>

#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace lxcad::geoview {

// Identifies this kind of item to item_t through the constructor.
const std::string cadItem_t::TYPE = "com.pendrix.geoView/cadItem";

namespace {

// The layer's own shapes are at depth 0 and drawBlockRef refuses at depth 16, so references at
// depths 0 to 15 expand and shapes are drawn at most 16 blocks deep.
constexpr int maxNesting = 16;          // deeper block nesting (or a block inside itself) is not drawn
constexpr double dashUnit = 4.0;        // pixels per unit of a normalised dash pattern
constexpr double chordPixels = 4.0;     // longest chord when an ellipse becomes a polygon
constexpr double minTextPixels = 2.0;   // smaller texts are not drawn
// Length in pixels of each side of a leader's arrowhead; the sides lie 0.3 radians to either side
// of the first segment.
constexpr double arrowPixels = 8.0;

// What ByBlock and ByLayer mean where a shape is drawn: at the top level, or
// inside a block reference, which passes on its own colour, style and layer.
struct inherited_t {
    // Used by ByBlock shapes; at the top level draw passes white.
    QColor color;
    // Used by ByBlock line styles; null at the top level, which penFor turns into a solid pen.
    const lineStyle_t* lineStyle = nullptr;
    // Stands in for shapes with no layer and for shapes on layer "0"; at the top level it is the
    // drawn layer itself.
    const cadLayer_t* layer = nullptr;
};

// One instance serves a single draw call, so chain_ and budget_ start fresh with every paint.
class layerPainter_t {
public:
    layerPainter_t(const lxgeoview::drawContext_t* context, const QColor& fallback)
        : context_(context), painter_(context->painter()), fallback_(fallback)
    {
    }

    // Depth 0 is the layer itself, whose visibility draw has already checked. Deeper down, each
    // shape's own layer is tested, so a block's parts can vanish while the reference's layer stays
    // visible.
    void drawOwner(const compositeEntity_t* owner, const QTransform& toPixel, const inherited_t& outer, int depth)
    {
        for (const shape_t* shape : owner->shapes()) {
            if (depth > 0 && shape->drawLayer() && !shape->drawLayer()->isVisible())
                continue;   // a frozen or hidden layer hides its part of a block too
            // Every visited shape costs one unit, block references included, but only drawBlockRef
            // checks the budget: when it runs out, the current block's remaining shapes are still
            // drawn and only further expansion stops.
            --budget_;
            drawShape(shape, toPixel, outer, depth);
        }
    }

private:
    // Shapes of a block on layer "0" take the properties of the reference's layer.
    const cadLayer_t* layerOf(const shape_t* shape, const inherited_t& outer) const
    {
        // For example, a block shape on layer "0" inside a reference on layer "WALLS" resolves to
        // WALLS, and so does a shape with no layer. Since draw starts with a non-null outer layer,
        // each level passes a non-null layer on.
        const cadLayer_t* layer = shape->drawLayer() ? shape->drawLayer() : outer.layer;
        if (outer.layer && (!layer || layer->name() == "0"))
            layer = outer.layer;
        return layer;
    }

    QColor colorOf(const shape_t* shape, const inherited_t& outer) const
    {
        QColor c;
        // A mode outside these three cases, or a layer or ByBlock colour that is invalid, leaves c
        // invalid, and then the item's pen colour is used.
        switch (shape->color().mode()) {
        case colorCustom: c = shape->color().customColor(); break;
        case colorByBlock: c = outer.color; break;
        case colorByLayer:
            if (const cadLayer_t* layer = layerOf(shape, outer))
                c = layer->color();
            break;
        }
        return c.isValid() ? c : fallback_;
    }

    // ByBlock takes the enclosing reference's style and ByLayer takes the resolved layer's style.
    // A null result, or any non-custom style, gives penFor's solid pen.
    const lineStyle_t* lineStyleOf(const shape_t* shape, const inherited_t& outer) const
    {
        const lineStyle_t* style = shape->lineStyle();
        if (style && style->type() == lineStyleByBlock)
            return outer.lineStyle;
        if (style && style->type() == lineStyleByLayer) {
            const cadLayer_t* layer = layerOf(shape, outer);
            return layer ? layer->lineStyle() : nullptr;
        }
        return style;
    }

    static QPen penFor(const QColor& color, const lineStyle_t* style)
    {
        // Width 0 is Qt's cosmetic one-pixel pen, so line width and dash lengths stay in pixels at
        // every zoom.
        QPen pen(color, 0);
        if (!style || style->type() != lineStyleCustom || style->customDashPattern().empty())
            return pen;
        // Even entries are dashes, odd ones gaps; a dot (0) is one pixel.
        QList<qreal> pattern;
        // For example, the ratios {2, 1, 0} become 8, 4 and 1 pixels: the dot is raised to one
        // pixel so it still shows.
        for (double v : style->customDashPattern())
            pattern << std::max(v * dashUnit, 1.0);
        // Qt needs an even count, so an odd list is repeated. {8, 4, 1} becomes {8, 4, 1, 8, 4,
        // 1}, and on the second pass each entry swaps between dash and gap.
        if (pattern.size() % 2)
            pattern << pattern;
        pen.setDashPattern(pattern);
        return pen;
    }

    void stroke(const QPainterPath& path, const QPen& pen, bool filled)
    {
        // The brush is cleared so drawPath never fills with a brush left from earlier painting.
        // The shadow pen goes first so the halo lies under the fill and the shape's own pen.
        painter_->setBrush(Qt::NoBrush);
        painter_->setPen(context_->shadowPen());
        painter_->drawPath(path);
        if (filled)
            painter_->fillPath(path, pen.color());
        painter_->setPen(pen);
        painter_->drawPath(path);
    }

    static QPainterPath pathThrough(const std::vector<point_t>& points, const QTransform& toPixel, bool closed)
    {
        QPainterPath path;
        for (std::size_t i = 0; i < points.size(); ++i) {
            const QPointF p = toPixel.map(QPointF(points[i].x, points[i].y));
            i == 0 ? path.moveTo(p) : path.lineTo(p);
        }
        // Two points closed would only retrace their segment, so closing needs three or more; no
        // points give an empty path.
        if (closed && points.size() > 2)
            path.closeSubpath();
        return path;
    }

    static QPainterPath ellipsePath(const ellipse_t* e, const QTransform& toPixel)
    {
        const double a = e->majorRadius(), b = e->minorRadius();
        double t1 = 0, sweep = 2 * M_PI;
        if (!e->isClosed()) {
            // The model keeps angles from the major axis; the outline runs on parameters.
            auto parameter = [&](double angle) { return std::atan2(a * std::sin(angle), b * std::cos(angle)); };
            // For example, with a = 2, b = 1 and a start at 45 degrees, the parameter is atan(2),
            // about 63.4 degrees: the inverse of the conversion the importer makes.
            t1 = parameter(e->startAngle());
            // This keeps the sweep in (0, 2π]. A start of 350° and an end of 10° give fmod(-340°)
            // = -340°, plus a full turn = 20°. Equal angles give a full turn.
            sweep = std::fmod(parameter(e->endAngle()) - t1, 2 * M_PI);
            if (sweep <= 0)
                sweep += 2 * M_PI;
        }
        // The major radius times the transform's linear scale, sqrt|det|, estimates the outline's
        // size in pixels.
        const double pixels = a * std::sqrt(std::fabs(toPixel.determinant()));
        // For example, a full circle 100 pixels in radius needs ceil(100 × 2π / 4) = 158 chords.
        // The clamp keeps tiny arcs at 8 chords and huge ones at 720.
        const int n = std::clamp(int(std::ceil(pixels * sweep / chordPixels)), 8, 720);
        // Each outline point is rotated about the origin, moved to the centre and then mapped to
        // pixels.
        const QTransform local = QTransform().translate(e->center().x, e->center().y).rotateRadians(e->rotation()) * toPixel;
        QPainterPath path;
        for (int i = 0; i <= n; ++i) {
            const double t = t1 + sweep * i / n;
            const QPointF p = local.map(QPointF(a * std::cos(t), b * std::sin(t)));
            i == 0 ? path.moveTo(p) : path.lineTo(p);
        }
        if (e->isClosed())
            path.closeSubpath();
        return path;
    }

    void drawText(const text_t* t, const QTransform& toPixel, const QColor& color)
    {
        const QPointF origin = toPixel.map(QPointF(t->refPoint().x, t->refPoint().y));
        const double r = t->rotation();
        // along and up are the pixel images of one drawing unit along the text's baseline and
        // perpendicular to it, so they carry the view's scale and rotation.
        const QPointF along = toPixel.map(QPointF(t->refPoint().x + std::cos(r), t->refPoint().y + std::sin(r))) - origin;
        const QPointF up = toPixel.map(QPointF(t->refPoint().x - std::sin(r), t->refPoint().y + std::cos(r))) - origin;
        // For example, a 0.5 m high text in a view where one metre spans 10 pixels gets 0.5 × 10 =
        // 5 pixels.
        const double height = t->height() * std::hypot(up.x(), up.y());
        if (height < minTextPixels || t->text().empty())
            return;
        QFont font;   // the application's font unless the drawing names a typeface
        if (!t->font().typeface().empty())
            font.setFamily(QString::fromStdString(t->font().typeface()));
        font.setBold(t->font().isBold());
        font.setItalic(t->font().isItalic());
        font.setPixelSize(std::max(1, int(std::lround(height))));
        QPainterPath path;
        // The glyph outline is built at the origin on its baseline and moved into place
        // afterwards.
        path.addText(0, 0, font, QString::fromLocal8Bit(t->text().c_str()));
        QTransform place;
        place.translate(origin.x(), origin.y());
        // Points are scaled, then rotated to the mapped baseline, then moved to the origin, so
        // widthScale stretches along the baseline only.
        place.rotateRadians(std::atan2(along.y(), along.x()));
        place.scale(t->widthScale(), 1);
        // Text gets a halo and a fill in the shape colour; its line style is not used.
        painter_->setPen(context_->shadowPen());
        painter_->drawPath(place.map(path));
        painter_->fillPath(place.map(path), color);
    }

    void drawLeader(const leader_t* l, const QTransform& toPixel, const QPen& pen)
    {
        stroke(pathThrough(l->points(), toPixel, l->isClosed()), pen, false);
        // The arrowhead needs a second point to find its direction.
        if (!l->hasArrowHead() || l->points().size() < 2)
            return;
        const QPointF tip = toPixel.map(QPointF(l->points()[0].x, l->points()[0].y));
        const QPointF next = toPixel.map(QPointF(l->points()[1].x, l->points()[1].y));
        const double angle = std::atan2(next.y() - tip.y(), next.x() - tip.x());
        QPainterPath arrow(tip);
        for (double side : {-0.3, 0.3})
            arrow.lineTo(tip + arrowPixels * QPointF(std::cos(angle + side), std::sin(angle + side)));
        arrow.closeSubpath();
        // The head is filled and outlined with a solid pen, whatever dash pattern the leader has.
        stroke(arrow, QPen(pen.color(), 0), true);
    }

    void drawBlockRef(const blockRef_t* ref, const QTransform& toPixel, const inherited_t& outer, int depth,
                      const QColor& color, const lineStyle_t* style)
    {
        // A block met again inside itself is drawn once; deep nesting stops.
        const block_t* block = ref->block();
        // chain_ holds only the blocks on the current path, so the same block referenced twice
        // side by side is drawn both times; only a block inside itself is cut off.
        if (!block || depth >= maxNesting || budget_ <= 0 || std::find(chain_.begin(), chain_.end(), block) != chain_.end())
            return;
        // Block coordinates are scaled, rotated and moved to the insertion point, then taken into
        // pixels by the outer transform.
        const QTransform inner = QTransform()
                                     .translate(ref->refPoint().x, ref->refPoint().y)
                                     .rotateRadians(ref->rotation())
                                     .scale(ref->xScale(), ref->yScale());
        chain_.push_back(block);
        drawOwner(block, inner * toPixel, inherited_t{color, style, layerOf(ref, outer)}, depth + 1);
        chain_.pop_back();
    }

    void drawShape(const shape_t* shape, const QTransform& toPixel, const inherited_t& outer, int depth)
    {
        // These are resolved once per shape even when the shape uses only some of them: a point
        // ignores its line style, and text uses only its colour.
        const QColor color = colorOf(shape, outer);
        const lineStyle_t* style = lineStyleOf(shape, outer);
        const QPen pen = penFor(color, style);
        switch (shape->type()) {
        case shapeBlockRef:
            drawBlockRef(static_cast<const blockRef_t*>(shape), toPixel, outer, depth, color, style);
            break;
        case shapeEllipse: stroke(ellipsePath(static_cast<const ellipse_t*>(shape), toPixel), pen, false); break;
        case shapePoint: {
            const point_t& p = static_cast<const pointEntity_t*>(shape)->position();
            const QPointF c = toPixel.map(QPointF(p.x, p.y));
            QPainterPath cross;
            // The cross measures 4 pixels each way at every zoom.
            cross.moveTo(c - QPointF(2, 0));
            cross.lineTo(c + QPointF(2, 0));
            cross.moveTo(c - QPointF(0, 2));
            cross.lineTo(c + QPointF(0, 2));
            stroke(cross, QPen(color, 0), false);
            break;
        }
        case shapePolyline: {
            auto* line = static_cast<const polyline_t*>(shape);
            // A filled polyline is always closed so its fill has an outline.
            stroke(pathThrough(line->points(), toPixel, line->isClosed() || line->isFilled()), pen, line->isFilled());
            break;
        }
        case shapeText: drawText(static_cast<const text_t*>(shape), toPixel, color); break;
        case shapeLeader: drawLeader(static_cast<const leader_t*>(shape), toPixel, pen); break;
        }
    }

    const lxgeoview::drawContext_t* context_;
    QPainter* painter_;
    QColor fallback_;
    std::vector<const block_t*> chain_;   // the blocks being drawn, outermost first
    // Shapes one paint may draw: blocks nested many times over stop expanding.
    long budget_ = 1000000;
};

// The layer's extent in drawing coordinates, block references by their bounds;
// nothing for a layer without shapes.
std::optional<QRectF> extentOf(const cadLayer_t* layer)
{
    // The sentinels let the first add set all four bounds; if no add runs they stay inverted,
    // which the x0 > x1 check below turns into no extent.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    auto add = [&](double x, double y, double margin = 0) {
        x0 = std::min(x0, x - margin);
        y0 = std::min(y0, y - margin);
        x1 = std::max(x1, x + margin);
        y1 = std::max(y1, y + margin);
    };
    for (const shape_t* s : layer->shapes()) {
        switch (s->type()) {
        case shapeBlockRef: {
            auto* r = static_cast<const blockRef_t*>(s);
            // The importer stores an inverted box when it found no bounds. Then only the insertion
            // point counts.
            if (r->minBoundsPoint().x <= r->maxBoundsPoint().x) {
                add(r->minBoundsPoint().x, r->minBoundsPoint().y);
                add(r->maxBoundsPoint().x, r->maxBoundsPoint().y);
            } else {
                add(r->refPoint().x, r->refPoint().y);
            }
            break;
        }
        case shapeEllipse: {
            auto* e = static_cast<const ellipse_t*>(s);
            // A square of half-side majorRadius around the centre, whatever the rotation or arc.
            add(e->center().x, e->center().y, e->majorRadius());
            break;
        }
        case shapePoint: add(static_cast<const pointEntity_t*>(s)->position().x, static_cast<const pointEntity_t*>(s)->position().y); break;
        case shapePolyline:
            for (const point_t& p : static_cast<const polyline_t*>(s)->points())
                add(p.x, p.y);
            break;
        case shapeText: {
            auto* t = static_cast<const text_t*>(s);
            // A rough box that needs no font: height times character count in every direction, so
            // a 2 m high "ABC" reaches 6 m each way.
            add(t->refPoint().x, t->refPoint().y, t->height() * double(t->text().size()));
            break;
        }
        case shapeLeader:
            for (const point_t& p : static_cast<const leader_t*>(s)->points())
                add(p.x, p.y);
            break;
        }
    }
    if (x0 > x1)
        return std::nullopt;
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

}

// extent may be empty for a layer without shapes. That is a valid cached value, so extentKnown
// records separately whether it was worked out. The extent is recomputed only after setLayer.
struct cadItem_t::private_t {
    QPointer<const cadLayer_t> layer;
    std::optional<QRectF> extent;
    bool extentKnown = false;
};

cadItem_t::cadItem_t(QObject* parent) : item_t(TYPE, parent), d(new private_t) {}
cadItem_t::~cadItem_t() { delete d; }

void cadItem_t::setLayer(const cadLayer_t* layer)
{
    // Drops every connection from the previous layer to this item. Setting the same layer again
    // therefore reconnects it once and never twice.
    if (d->layer)
        disconnect(d->layer, nullptr, this, nullptr);
    d->layer = layer;
    d->extentKnown = false;
    if (layer)
        connect(layer, &cadLayer_t::visibilityChanged, this, &cadItem_t::requestUpdate);
    // Asks for a repaint even when the layer is null, so the old drawing is cleared.
    emit requestUpdate();
}

const cadLayer_t* cadItem_t::layer() const { return d->layer; }

void cadItem_t::calculateOnScreen(const lxgeoview::drawContext_t& context)
{
    // Also reached after the layer was deleted, since the QPointer then reads as null.
    if (!d->layer) {
        setOnScreen(false);
        return;
    }
    if (!d->extentKnown) {
        d->extent = extentOf(d->layer);
        d->extentKnown = true;
    }
    // A margin keeps the halo and wide texts of shapes at the edge.
    const QRectF view = context.drawingCoordBounds().boundingRect();
    // The margin is ten times the context's scale, added on each side of the extent.
    const double margin = 10 * context.scale();
    setOnScreen(d->extent && d->extent->adjusted(-margin, -margin, margin, margin).intersects(view));
}

void cadItem_t::draw(const lxgeoview::drawContext_t* context)
{
    calculateOnScreen(*context);
    // calculateOnScreen leaves isOnScreen false for a null layer, so the layer is never
    // dereferenced here while null.
    if (!isOnScreen() || !d->layer->isVisible())
        return;
    QPainter* painter = context->painter();
    // layerPainter_t changes pen, brush and render hints, and restore hands the painter back
    // unchanged.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    // At the top level ByBlock means white and no line style, and the layer stands in for shapes
    // with no layer.
    layerPainter_t(context, pen().color()).drawOwner(d->layer, context->coordToPixel(), inherited_t{QColor(Qt::white), nullptr, d->layer}, 0);
    painter->restore();
}

}
