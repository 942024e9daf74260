#pragma once
// The map item of one survey point: its symbol by point type, watch circle or
// NoGo circles, name and current-point emphasis; hit test and hover text. The
// point is not owned; an item that outlives it draws and answers nothing.
// GUI thread only; lengths in pixels unless said otherwise.

#include <hestrel-overhead1/corePointItem.h>

#include <QRect>
#include <QString>

class QPainter;

namespace hestrel::overhead {

class point_t;

class pointItem_t : public corePointItem_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    pointItem_t(point_t* point, QObject* parent);
    ~pointItem_t() override;

    void findHits(lxgeoview::hitDetector_t* detector) const override;
    std::string info(const lxgeoview::hit_t* hit) const override;
    void draw(const lxgeoview::drawContext_t* context) override;
    bool restoresPainter() const override;
    bool hitBounds(QRectF& bounds) const override;

protected:
    void calculateOnScreen(const lxgeoview::drawContext_t& context) override;

private:
    point_t* point() const;   // null once destroyed
    double circleRadius(const point_t& point) const;
    void drawSymbol(QPainter* painter, const point_t& point, int alpha, double scale, unsigned type);
    QString labelName_;
    QRect labelBox_;
};

}
