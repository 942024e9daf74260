#pragma once

// Test helpers: an offscreen image with a view geometry and a painter, so that
// items can be drawn through a drawContext_t without a map widget.

#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/item.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <functional>
#include <string>
#include <vector>

namespace geoviewTest {

inline void ensureApplication() {
    static int argc = 1;
    static char name[] = "geoviewTest";
    static char* argv[] = {name, nullptr};
    static auto* app = new QApplication(argc, argv);   // lives to the end of the process
    (void)app;
}

inline const QColor background{Qt::black};
inline const QColor shadow{Qt::red};

// width x height pixels showing the projected point centre at scale units per pixel.
struct canvas_t {
    QImage image;
    QPainter painter;
    lxgeoview::viewContextRecord_t view;
    lxgeoview::drawRecord_t draw;

    canvas_t(int width, int height, double x = 0.0, double y = 0.0, double scale = 1.0, double heading = 0.0) {
        ensureApplication();
        image = QImage(width, height, QImage::Format_RGB32);
        image.fill(background);
        view.pixelBounds = QRect(0, 0, width, height);
        view.center = lxgeodesy::coordXY_t(x, y);
        view.scale = scale;
        view.heading = heading;
        view.headingChanged = true;   // first paint: build the transforms
        view.calcXYBounds();
        view.headingChanged = false;
        begin();
        draw.shadowPen.setColor(shadow);
    }
    ~canvas_t() { end(); }

    void begin() {
        painter.begin(&image);
        painter.setBackground(QBrush(background));
        painter.setPen(QColor(Qt::white));
        draw.painter = &painter;
    }
    void end() {
        if (painter.isActive())
            painter.end();
    }
    void clear() {
        end();
        image.fill(background);
        begin();
    }
    lxgeoview::drawContext_t context() { return lxgeoview::drawContext_t(&view, draw); }
    QColor at(int x, int y) {
        end();
        const QColor c = image.pixelColor(x, y);
        begin();
        return c;
    }
    // Pixels of one colour within the rectangle.
    int count(const QColor& colour, QRect area = QRect()) {
        end();
        if (area.isNull())
            area = image.rect();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += image.rect().contains(x, y) && image.pixelColor(x, y) == colour;
        begin();
        return n;
    }
    // Mean position of the pixels of one colour; (-1, -1) when there are none.
    QPointF centroid(const QColor& colour) {
        end();
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        begin();
        return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
    }
};

// An item that draws a filled square around a projected point and logs its draws.
class probeItem_t : public lxgeoview::item_t {
public:
    static const std::string TYPE;
    probeItem_t(std::string tag, std::vector<std::string>* log = nullptr, QObject* parent = nullptr)
        : item_t(TYPE, parent), tag_(std::move(tag)), log_(log) {}
    lxgeodesy::coordXY_t at{0.0, 0.0};
    QColor colour{Qt::white};
    int draws = 0;
    std::function<void(lxgeoview::hitDetector_t*)> hits;

    void draw(const lxgeoview::drawContext_t* context) override {
        ++draws;
        if (log_)
            log_->push_back(tag_);
        const QPoint p = context->coordToPixel(at);
        context->painter()->fillRect(p.x() - 2, p.y() - 2, 5, 5, colour);
    }
    void findHits(lxgeoview::hitDetector_t* detector) const override {
        if (hits)
            hits(detector);
    }
    using item_t::createDecorationList;
    using item_t::setHittable;

private:
    std::string tag_;
    std::vector<std::string>* log_;
};

inline const std::string probeItem_t::TYPE = "com.pendrix.geoViewTest/probe";

}
