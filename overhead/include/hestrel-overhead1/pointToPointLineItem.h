#pragma once
// The point-to-point measurement line on the main map: the line between the
// two measured positions with a marked cross at each end, and the range and
// bearing from point 1 to point 2 (geodesic on the display datum) in its hover
// text. Positions are projected (metres, display coordinate system) and are
// kept as the places they denote: after a change of the display coordinate
// system they are re-projected from their geographic form.
// Created hidden; GUI thread only.

#include <lxgeodesy1/coordLL.h>
#include <hestrel-overhead1/coordMetaTypes.h>
#include <lxgeodesy1/coordXY.h>
#include <lxgeoview2/item.h>

namespace hestrel::overhead {

class pointToPointLineItem_t : public lxgeoview::item_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    explicit pointToPointLineItem_t(QObject* parent);
    ~pointToPointLineItem_t() override;

    void updatePoints(const lxgeodesy::coordXY_t& first, const lxgeodesy::coordXY_t& second);
    const lxgeodesy::coordXY_t& point1() const;
    const lxgeodesy::coordXY_t& point2() const;
    double range() const;     // metres; unset = the largest double
    double bearing() const;   // radians; unset = the largest double

    void findHits(lxgeoview::hitDetector_t* detector) const override;
    std::string info(const lxgeoview::hit_t* hit) const override;
    void draw(const lxgeoview::drawContext_t* context) override;
    bool hitBounds(QRectF& bounds) const override;

private slots:
    void handleDisplayCSChanged();

private:
    struct private_t;
    private_t* d;
};

}
