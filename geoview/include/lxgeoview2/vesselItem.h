#pragma once

#include <lxgeoview2/geodesy.h>
#include <lxgeoview2/item.h>
#include <lxgeoview2/shape.h>

namespace lxgeoview {

class decorationList_t;
class itemContext_t;

// A vessel on the map: a symbol at its geographic position turned to its
// heading corrected for grid convergence, at a fixed size on screen or at its
// true size within limits, with decorations drawn under and over it. It is hit
// at its reference position.
class vesselItem_t : public item_t {
    Q_OBJECT
public:
    static const std::string TYPE;

    enum scaleMode_t {
        SCALE_FIXED = 0,    // symbol units are pixels times the fixed scale
        SCALE_DYNAMIC = 1   // symbol units are metres on the ground
    };
    enum decorationType_t { DECORATION_FOREGROUND = 0, DECORATION_BACKGROUND = 1 };

    explicit vesselItem_t(QObject* parent = nullptr);
    ~vesselItem_t() override;

    void setShape(const shape_t& shape);          // without a known heading
    void setHeadingShape(const shape_t& shape);   // turned to the heading, +y the bow
    void setPen(const QPen& pen) override;
    void setBrush(const QBrush& brush) override;

    void setPosition(double time, const lxgeodesy::coordLL_t& position);   // WGS84, radians
    const lxgeodesy::coordLL_t& position() const;
    const lxgeodesy::coordXY_t& projectedPosition() const;   // unset until it projects
    const lxgeodesy::zone_t::factors_t& factors() const;
    void setHeading(double time, double heading);   // true, radians clockwise from north
    double heading() const;                         // 0 when never set

    void setScalingMode(scaleMode_t mode);
    scaleMode_t scalingMode() const;
    void setFixedScale(double scale);
    double fixedScale() const;
    void setMinDynamicScale(double scale);
    double minDynamicScale() const;
    void setDynamicScale(double minimum, double maximum);
    double maxDynamicScale() const;
    double currentScale() const;   // chosen by the last draw

    decorationList_t& decorationList(decorationType_t type);

    void findHits(hitDetector_t* detector) const override;
    void draw(const drawContext_t* context) override;
    bool restoresPainter() const override;

protected:
    void calculateOnScreen(const drawContext_t& context) override;
    void modelChanged() override;

private:
    void projectPosition();
    void drawDecorations(decorationType_t type, const drawContext_t* context, const itemContext_t& item);

    struct private_t;
    private_t* d;
};

}
