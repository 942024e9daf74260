#pragma once
// overheadVesselItem_t: the map item of one vessel. Draws the vessel's outline
// at its position and heading and carries its decorations: under the outline
// the trail, position prediction, heading-deviation sector, heading line and
// edge badge (by vessel type, fixed at construction); over it the offsets,
// bearing lines and the primary vessel's steer vector (rebuilt whenever the
// vessel's offsets or bearing lines change). Follows the vessel's data store
// and settings; a primary or auxiliary vessel whose positions stop for 5 s
// flashes once a second until the next one.
//
// The vessel is its QObject parent and is not owned; once it is gone every
// handler does nothing. GUI thread only; bad positions are ignored silently.

#include <lxgeodesy1/coordLL.h>
#include <lxgeoview2/vesselItem.h>

#include <QVariant>

namespace hestrel::overhead {

class vessel_t;

class overheadVesselItem_t : public lxgeoview::vesselItem_t {
    Q_OBJECT
public:
    explicit overheadVesselItem_t(vessel_t* vessel);
    ~overheadVesselItem_t() override;

    // Places the vessel (raw datum, radians); out-of-range positions are ignored.
    void setCurrentPosition(const lxgeodesy::coordLL_t& ll);

    std::string info(const lxgeoview::hit_t* hit) const override;
    std::list<QAction*> actions() const override;

    // Whether the outline is filled by the stale-position flashing.
    bool isFlashing() const;

public slots:
    void clearTrails();

protected:
    vessel_t* vessel() const;

private slots:
    void handleVesselSettingsChanged();
    void handleTrailsColorChanged();
    void updatePositionPrediction();
    void updateHeadingLine();
    void updateOffsets();
    void updateBearingLines();
    void updateSteerVector();
    void checkDataStoreUpdate(unsigned id, double time, const QVariant& value);
    void flashVessel();
    void noticeVesselDeleted();
    void noticeTrailOffsetDeleted();

private:
    struct private_t;
    private_t* d;
};

}
