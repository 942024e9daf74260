/*
 * Draws a small fixed map panel with its own vessel at the origin and a crosshair that points
 * toward a target in the ship's frame. Heading, range and bearing arrive through the primary
 * vessel's data store. When all three have arrived since the last draw, updateVectorLines turns
 * the target offset into along-heading and starboard components for the crosshair, then clears the
 * flags. The panel's vessel copies only the primary vessel's outline. The zoom is recomputed from
 * that outline on settings changes and 100 ms after the last resize. A stern-up rotation mode
 * turns the view by π.
 */
#include <hestrel-overhead1/directionWidget.h>

#include <hestrel-overhead1/crossHairItem.h>
#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/map.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel-overhead1/vesselSettings.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/view.h>

#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace hestrel::overhead {

struct directionWidget_t::private_t {
    map_t* map = nullptr;
    vessel_t* vessel = nullptr;
    crossHairItem_t* crossHair = nullptr;
    double range = 0;
    double bearing = 0;
    double heading = 0;
    // Each flag means a fresh value has arrived since the last draw.
    bool bearingSet = false;
    bool headingSet = false;
    bool rangeSet = false;
    QTimer scaleTimer;
};

directionWidget_t::directionWidget_t(QWidget* parent) : QWidget(parent), d(new private_t) {
    setWindowTitle(tr("Ship Axes Panel"));
    setMinimumSize(150, 150);
    auto* layout = new QVBoxLayout(this);
    // A vessel of the panel's own, so the outline shown follows the primary
    // vessel's shape but not its position or heading.
    d->vessel = new vessel_t(vesselInvalid);
    d->map = new map_t(d->vessel, layout, 0, this);
    d->map->setVesselPosition(lxgeodesy::coordXY_t(0, 0));
    lxgeoview::view_t* view = d->map->view();
    // Pan and zoom are off, so only updateVesselScale changes the zoom.
    view->enablePan(false);
    view->enableZoom(false);
    view->enableZoomAnimation(false);
    view->setCenter(lxgeodesy::coordXY_t(0, 0));
    // The view hands out its model as const, but the crosshair has to be added to the root layer.
    auto* model = const_cast<lxgeoview::model_t*>(view->model());
    d->crossHair = new crossHairItem_t(model->rootLayer());
    model->rootLayer()->foreground()->addChild(d->crossHair);
    // Every resize restarts this single-shot timer, so a drag of many resizes rescales once, 100
    // ms after the last one.
    d->scaleTimer.setSingleShot(true);
    d->scaleTimer.setInterval(100);
    connect(&d->scaleTimer, &QTimer::timeout, this, &directionWidget_t::updateVesselScale);
    connect(&overheadSettings_t::instance(), &overheadSettings_t::mapRotationModeChanged, this,
            &directionWidget_t::handleMapRotationModeChanged);
    // Without a primary vessel at construction, no data store is followed and no shape is copied.
    if (vessel_t* primary = shipManager_t::instance().primaryVessel()) {
        followDataStore(&primary->dataStore());
        connect(primary, &vessel_t::settingsModified, this, &directionWidget_t::handlePrimaryVesselSettingsChanged);
        handlePrimaryVesselSettingsChanged();
    }
}

directionWidget_t::~directionWidget_t() {
    // The map shows the vessel's item: it goes first.
    delete d->map;
    delete d->vessel;
    delete d;
}

map_t* directionWidget_t::map() const { return d->map; }
crossHairItem_t* directionWidget_t::crossHair() const { return d->crossHair; }

void directionWidget_t::followDataStore(dataStore_t* store) {
    if (store)
        connect(store, &dataStore_t::valueChanged, this, &directionWidget_t::checkDataStoreUpdate,
                Qt::UniqueConnection);
}

void directionWidget_t::handleMapRotationModeChanged(rotationMode_t mode) {
    const bool sternUp = mode == rotationSternUp;
    d->map->view()->setOrientation(sternUp ? M_PI : 0);
    d->crossHair->setSternUp(sternUp);
}

void directionWidget_t::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    d->scaleTimer.start();
}

void directionWidget_t::handlePrimaryVesselSettingsChanged() {
    const vessel_t* primary = shipManager_t::instance().primaryVessel();
    if (!primary)
        return;
    // Starting from the panel vessel's own settings keeps everything except the shape, plus the
    // points for a custom shape.
    vesselSettings_t settings(d->vessel->vesselSettings());
    const shipShapeType_t shape = primary->vesselSettings().shipShapeType();
    settings.setShipShapeType(shape);
    if (shape == shipShapeCustom)
        settings.setPoints(primary->vesselSettings().shipPoints());
    d->vessel->setVesselSettings(settings);
    updateVesselScale();
}

// The zoom at which the primary vessel's whole outline fits the panel.
void directionWidget_t::updateVesselScale() {
    const vessel_t* primary = shipManager_t::instance().primaryVessel();
    if (!primary)
        return;
    double mx = 0, my = 0;
    // mx and my are the largest absolute x and y of the outline points.
    for (const QPointF& p : primary->vesselSettings().shipPoints()) {
        mx = std::max(mx, std::fabs(p.x()));
        my = std::max(my, std::fabs(p.y()));
    }
    lxgeoview::view_t* view = d->map->view();
    const double w = view->width(), h = view->height();
    // An empty or flat outline, or a view with no size yet, leaves the zoom unchanged.
    if (mx == 0 || my == 0 || w == 0 || h == 0)
        return;
    // The larger ratio wins so both axes fit: an outline of ±20 by ±50 in a 200×100 view gives
    // max(0.2, 1.0) = 1.0.
    view->setZoomScale(std::max(2 * mx / w, 2 * my / h));
}

void directionWidget_t::checkDataStoreUpdate(unsigned id, double, const QVariant& value) {
    bool ok = false;
    // A value that is not numeric counts as 0, so a bad range leaves the crosshair cleared.
    double v = value.toDouble(&ok);
    if (!ok)
        v = 0;
    if (id == dataStoreId_t::heading)
        updateHeading(v);
    else if (id == dataStoreId_t::rangeToPoint)
        updateRange(v);
    else if (id == dataStoreId_t::bearingToPoint)
        updateBearing(v);
}

void directionWidget_t::updateBearing(double bearing) {
    d->bearing = bearing;
    d->bearingSet = true;
    updateVectorLines();
}

void directionWidget_t::updateHeading(double heading) {
    d->heading = heading;
    d->headingSet = true;
    updateVectorLines();
}

void directionWidget_t::updateRange(double range) {
    d->range = range;
    d->rangeSet = true;
    updateVectorLines();
}

void directionWidget_t::clear() { d->crossHair->clear(); }

void directionWidget_t::updateVectorLines() {
    // While the panel is hidden, nothing is drawn and the flags stay set, so a later update can
    // draw once the panel is visible.
    if (!isVisible() || !d->bearingSet || !d->headingSet || !d->rangeSet)
        return;
    clear();
    // A zero range leaves the crosshair cleared and the flags still set, so the next single update
    // redraws.
    if (d->range == 0)
        return;
    // Turns a bearing clockwise from north into an angle anticlockwise from east: a bearing of π/2
    // (east) gives a = 0, so east = range and north = 0.
    const double a = std::fmod(M_PI_2 - d->bearing, 2 * M_PI);
    const double east = d->range * std::cos(a);
    const double north = d->range * std::sin(a);
    const double h = d->heading;
    // The first value is the along-heading distance and the second the distance to starboard. With
    // heading 0, bearing 0 and range 10, the result is (10, 0).
    d->crossHair->setValues(east * std::sin(h) + north * std::cos(h), east * std::cos(h) - north * std::sin(h));
    // The next draw waits until all three values have arrived again.
    d->bearingSet = d->headingSet = d->rangeSet = false;
}

}
