#pragma once
// A plan map: owns a view framework model and its view widget, the grids drawn
// under everything else, and shows one vessel's map item on top. The main map,
// the ship-axes panel and the outline editor's preview are maps.
//
// GUI thread only. Positions in radians (latitude/longitude, raw datum) or
// metres of the model's coordinate system; the zoom is map units per pixel.
// Out-of-range centres and vessel positions are ignored. A map without a vessel works: it
// simply shows none.

#include <lxgeodesy1/coordLL.h>
#include <hestrel-overhead1/coordMetaTypes.h>
#include <lxgeodesy1/coordXY.h>

#include <QObject>
#include <QString>

class QLayout;

namespace lxgeoview {
class gridItem_t;
class model_t;
class vesselItem_t;
class view_t;
}

namespace hestrel::overhead {

class vessel_t;

class map_t : public QObject {
    Q_OBJECT
public:
    enum gridFlag_t : unsigned char { gridXY = 1, gridRelative = 2, gridLatLon = 4 };

    map_t(vessel_t* vessel, QLayout* layout, unsigned char gridFlags, QObject* parent = nullptr);
    ~map_t() override;

    lxgeoview::view_t* view() const;

public slots:
    virtual void setMapCenter(const lxgeodesy::coordLL_t& center);
    void setVesselPosition(const lxgeodesy::coordXY_t& position);
    void setVesselPosition(const lxgeodesy::coordLL_t& position);
    void setZoomLevel(double scale);
    void setShowGridlines(bool show);
    void setMouseTracking(bool on);
    void handleDistanceUnitsChanged();

signals:
    void newAlertMessage(const QString& message, unsigned level);

protected slots:
    void handleNewLiveMode();

protected:
    lxgeoview::model_t* model() const;
    // The vessel's map item; null for a map without a vessel.
    lxgeoview::vesselItem_t* vessel() const;
    static bool isInRange(const lxgeodesy::coordLL_t& position);

private:
    struct private_t;
    private_t* d;
};

// The map item of a vessel (vessel_t::overheadVesselItem), or null without a vessel.
lxgeoview::vesselItem_t* mapVesselItem(vessel_t* vessel);

}
