/*
 * Draws a crosshair that shows the forward and starboard offsets as four arms of ten boxes around
 * a centre square, with a label for each offset. Each box fills red for the part of the offset
 * beyond its inner unit and is grey otherwise. Every setter asks for a redraw, and stern-up turns
 * the whole figure by 180 degrees.
 */
#include <hestrel-overhead1/crossHairItem.h>

#include "mapItemText.h"

#include <lxgeoview2/drawContext.h>

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace hestrel::overhead {

// The type name passed to the base item for every crosshair.
const std::string crossHairItem_t::TYPE = "com.pendrix.dravel/crossHairItem";

namespace {
const QColor green(Qt::green);
const QColor red(Qt::red);
const QColor gray(Qt::darkGray);
}

crossHairItem_t::crossHairItem_t(QObject* parent) : lxgeoview::item_t(TYPE, parent) {}
crossHairItem_t::~crossHairItem_t() = default;

void crossHairItem_t::setValues(double forward, double starboard) {
    forward_ = forward;
    starboard_ = starboard;
    emit requestUpdate();
}

// Zero in both directions leaves every arm grey and the centre green.
void crossHairItem_t::clear() { setValues(0, 0); }
double crossHairItem_t::forward() const { return forward_; }
double crossHairItem_t::starboard() const { return starboard_; }
bool crossHairItem_t::sternUp() const { return sternUp_; }

void crossHairItem_t::setSternUp(bool sternUp) {
    sternUp_ = sternUp;
    emit requestUpdate();
}

// Box i covers the unit from i - 1 to i: a value of 3.4 fills box 4 by 40 %.
double crossHairItem_t::boxFill(double v, int i) {
    // Values below 1 fill nothing, for example 0.5. Negative values fill nothing. A whole value
    // such as 3.0 fills boxes 1 to 3 and leaves box 4 empty.
    if (i <= std::floor(v))
        return 1;
    if (std::ceil(v) >= i && v >= 1)
        return v - (i - 1);
    return 0;
}

void crossHairItem_t::draw(const lxgeoview::drawContext_t* context) {
    QPainter* painter = context->painter();
    const QRect& bounds = context->pixelBounds();
    painter->save();
    painter->translate(context->coordToPixel(lxgeodesy::coordXY_t(0, 0)));
    if (sternUp_)
        painter->rotate(180);
    // Half the smaller side, less a 30-pixel margin, is split into 11 boxes: the centre plus ten
    // per arm. For example, a 400 by 300 view gives s ≈ 10.9 and a pitch p ≈ 13.9 with the 3-pixel
    // gap.
    const double s = (std::min(bounds.width(), bounds.height()) * 0.5 - 30) / 11;
    const double p = s + 3;

    // The centre turns green only while both offsets are under one unit.
    const bool inside = std::fabs(forward_) < 1 && std::fabs(starboard_) < 1;
    painter->setPen(inside ? green : gray);
    painter->setBrush(inside ? green : gray);
    painter->drawRect(QRectF(-s / 2, -s / 2, s, s));

    // After each 90-degree turn, the next arm points a quarter turn further clockwise: right for
    // positive starboard, down for negative forward, left for negative starboard, up for positive
    // forward. A negative value fills nothing, so only the arm on the offset's side lights up.
    const double arms[4] = {starboard_, -forward_, -starboard_, forward_};
    for (double v : arms) {
        for (int i = 1; i <= 10; ++i) {
            const QRectF box(i * p - s / 2, -s / 2, s, s);
            const double fill = boxFill(v, i);
            if (fill >= 1) {
                painter->setPen(red);
                painter->setBrush(red);
            } else if (fill > 0) {
                QLinearGradient shade(box.topLeft(), box.topRight());
                shade.setColorAt(0, red);
                shade.setColorAt(fill, red);
                // The tiny step makes the change from red to grey sharp at the fill point instead
                // of blending.
                shade.setColorAt(std::min(1.0, fill + 1e-6), gray);
                shade.setColorAt(1, gray);
                painter->setPen(QPen(QBrush(shade), 1));
                painter->setBrush(shade);
            } else {
                painter->setPen(gray);
                painter->setBrush(gray);
            }
            // Beyond 10 units, the outermost box becomes a triangle pointing outward to show the
            // offset is off the scale.
            if (i == 10 && v > 10)
                painter->drawPolygon(QPolygonF({box.topLeft(), QPointF(box.right(), box.center().y()), box.bottomLeft()}));
            else
                painter->drawRect(box);
        }
        painter->rotate(90);
    }

    QFont font = painter->font();
    font.setWeight(QFont::Bold);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    painter->setFont(font);
    painter->setPen(red);
    painter->setBackgroundMode(Qt::OpaqueMode);
    const QFontMetrics metrics(font);
    // Labels show magnitudes only, with precision 3 below 10 units and 0 from 10 upward.
    auto label = [](double v) { return mapText::distance(std::fabs(v), std::fabs(v) >= 10 ? 0 : 3); };

    // Each label is placed in a frame where its arm points up: one pitch to the
    // side of the arm, its middle half its height beyond 10 pitches out.
    auto drawLabel = [&](const QString& text, bool leftOfArm, bool armDown) {
        const QRect b = metrics.boundingRect(text);
        // Placed one pitch from the arm, so the label clears the boxes on the chosen side.
        const double x = leftOfArm ? -p - b.width() : p;
        const double middle = armDown ? 10 * p + b.height() / 2.0 : -10 * p - b.height() / 2.0;
        painter->drawText(QPointF(x - b.left(), middle - b.top() - b.height() / 2.0), text);
    };
    // Forward: upright on screen; stern up mirrors it to the other side.
    painter->save();
    if (sternUp_)
        painter->rotate(180);
    // The label goes below the centre when the offset points down on screen: negative forward, or
    // positive forward when the figure is turned stern-up.
    drawLabel(label(forward_), sternUp_, (sternUp_ ? -forward_ : forward_) < 0);
    painter->restore();
    // Starboard: turned so that its side of the horizontal axis points up.
    painter->save();
    painter->rotate(starboard_ >= 0 ? 90 : -90);
    // Always on the right of the arm and beyond its outer end.
    drawLabel(label(starboard_), false, false);
    painter->restore();
    painter->restore();
}

}
