#pragma once
// positionPredictionItem_t: where the vessel's primary offset will be after
// the settings' prediction time at its present course and speed: a line from
// the offset to the predicted position and a 15-pixel circle round it.
//
// Its parent must be the vessel's overheadVesselItem_t, whose vessel gives the
// prediction time. Positions in display-projection metres, unset is the
// largest double; course radians, speed metres per second. GUI thread only.

#include <lxgeodesy1/coordXY.h>
#include <lxgeoview2/decoration.h>

#include <QColor>

namespace hestrel::overhead {

class overheadVesselItem_t;

class positionPredictionItem_t : public lxgeoview::decoration_t {
    Q_OBJECT
public:
    explicit positionPredictionItem_t(overheadVesselItem_t* parent);
    ~positionPredictionItem_t() override;

    void setColor(const QColor& color);
    void updateVesselCourse(double course);
    void updateVesselSpeed(double speed);
    // Takes the start position and predicts from it.
    void updateSensorPosition(const lxgeodesy::coordXY_t& position);
    const lxgeodesy::coordXY_t& predictedPosition() const;

    void findHits(lxgeoview::hitDetector_t* detector) const override;
    std::string info(const lxgeoview::hit_t* hit) const override;
    void draw(const lxgeoview::drawContext_t* context, const lxgeoview::itemContext_t& item) override;

private:
    struct private_t;
    private_t* d;
};

}
