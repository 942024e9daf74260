#pragma once
// The overhead window's main map: the survey data (points, objects, fixes, CAD
// drawings, plotted reports) in background layers rebuilt whenever the owning
// manager announces a change, the vessels in the foreground, the map rotation
// and vessel tracking modes, the project keys "zoom", "center_lat" and
// "center_lon", and the point-to-point measurement line.
//
// GUI thread only. The view model's coordinate system is always the display
// coordinate system of geodeticSettings_t, set at construction and again on
// every displayCSChanged; items project through nothing else. Angles in
// radians; the map centre is kept in the raw datum.

#include <hestrel-overhead1/map.h>
#include <hestrel-overhead1/rotationMode.h>

#include <lxgeodesy1/coordSystemIdentifier.h>

#include <QVariant>

namespace hestrel {
class context_t;
}
namespace lxconfig {
class config_t;
}

namespace hestrel::overhead {

class dataStore_t;
class reportLog_t;

class mainMap_t : public map_t {
    Q_OBJECT
public:
    mainMap_t(hestrel::context_t* context, QLayout* layout, QObject* parent = nullptr);
    ~mainMap_t() override;

    void saveProjectSettings(lxconfig::config_t& config);
    void loadProjectSettings(lxconfig::config_t& config);
    // A project without settings: the view of a new map (zoom scale 1 over the
    // projected origin) and no map centre.
    void useProjectDefaults();

    // Puts the primary vessel's map item on the map and follows its data
    // store (position for tracking, heading for the heading modes). Either may
    // be null. The vessel model calls this once its primary vessel exists.
    void setPrimaryVessel(lxgeoview::vesselItem_t* item, dataStore_t* store);

    // The view angle last applied (radians), -1 while none applies.
    double viewAngle() const;
    double convergence() const;

signals:
    void mouseCoord(const lxgeodesy::coordXY_t& position);
    void projectConfigurationModified();

public slots:
    void zoomIn();
    void zoomOut();
    void setMapCenter(const lxgeodesy::coordLL_t& center) override;
    void drawPoints();
    void drawObjects();
    void drawFixes();
    void drawLayers();
    void addReport(const hestrel::overhead::reportLog_t& report);
    void clearReports();
    void updateVesselPosition(const lxgeodesy::coordLL_t& position);
    void updateVesselHeading(double heading);
    void setRotationMode(hestrel::overhead::rotationMode_t mode);
    void setViewAngle(double angle);
    void updatePointToPointCoords(const lxgeodesy::coordXY_t& first, const lxgeodesy::coordXY_t& second);
    // Put the map item of every auxiliary (AIS) vessel in the foreground, after
    // those already there.
    void updateAuxiliaryVessels();
    void updateAisVessels();
    void clearMap();
    // Whether report records are plotted; follows the report logging settings.
    void setPlotReportPositions(bool plot);

private slots:
    void handleDisplayCSChanged();
    void checkDataStoreUpdate(unsigned id, double time, const QVariant& value);
    void handleVesselTrackingModeModified();

private:
    struct private_t;
    private_t* d;
};

// The overhead window's step for its map: creates the main map into the
// window's central layout and lets the survey managers centre it ("Center Map
// on Point/Object"). The window relays the rest of the map's signals.
mainMap_t* createMainMap(hestrel::context_t* context, QLayout* centralLayout, QObject* window);

}
