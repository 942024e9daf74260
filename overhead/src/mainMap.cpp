/*
 * Main survey map built on map_t, with background layers for points, objects, fixes, CAD drawing
 * layers and plotted report positions, each rebuilt when its manager signals a change. Points and
 * objects are made a slice at a time into a hidden layer that shows once filled, while fixes and
 * CAD layers are filled at once. A replaced layer is hidden immediately and its items are deleted
 * in slices. The view's rotation combines the rotation mode, a user angle or vessel heading, and
 * the grid convergence at the map center, which setMapCenter recomputes. Zoom and center are saved
 * to and loaded from the project configuration in degrees.
 */
#include <hestrel-overhead1/mainMap.h>

#include <hestrel-overhead1/aisVessel.h>
#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/fixItem.h>
#include <hestrel-overhead1/joinedPointLineItem.h>
#include <hestrel-overhead1/layerManager.h>
#include <hestrel-overhead1/objectItem.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/pointItem.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/pointToPointLineItem.h>
#include <hestrel-overhead1/reportItem.h>
#include <hestrel-overhead1/reportLog.h>
#include <hestrel-overhead1/reportLoggingManager.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vesselTrackingMode.h>

#include "slicedWork.h"

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/fixManager.h>
#include <lxcad-geoview0/cadItem.h>
#include <lxcad0/cadDb.h>
#include <lxconfig4/config.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/vesselItem.h>
#include <lxgeoview2/view.h>

#include <QPointer>
#include <QTimer>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace hestrel::overhead {

namespace {
// Sentinel for no value. As a coordinate it fails isInRange, so setMapCenter ignores an unset
// center, and updatePointToPointCoords hides its line when any coordinate equals it.
constexpr double unset = std::numeric_limits<double>::max();
using geodetics = hestrel::geodetics::geodeticSettings_t;
}

struct mainMap_t::private_t {
    hestrel::context_t* context = nullptr;
    lxgeoview::layer_t* points = nullptr;
    lxgeoview::layer_t* objects = nullptr;
    lxgeoview::layer_t* fixes = nullptr;
    lxgeoview::layer_t* cad = nullptr;
    lxgeoview::layer_t* reports = nullptr;
    joinedPointLineItem_t* joinedLine = nullptr;
    pointToPointLineItem_t* pointToPointLine = nullptr;
    rotationMode_t rotationMode = rotationNorthUpTrue;
    // -1 marks an angle that is still to come from the user or from the vessel heading;
    // setViewAngle replaces it.
    double viewAngle = -1;
    // Convergence at the map center from the display system's factors, 0 when unknown.
    // setViewAngle subtracts it from angles in non-grid modes.
    double convergence = 0;
    vesselTrackingMode_t trackingMode = vesselTrackingKeepInView;
    // Every zoom change restarts it, so after a burst of zooms the first
    // projectConfigurationModified comes 500 ms after the last one. It is not single-shot: it
    // fires each interval until saveProjectSettings or useProjectDefaults stops it.
    QTimer modifiedTimer;
    // Becomes null if the primary vessel's item is deleted, which updateVesselPosition treats as
    // off screen.
    QPointer<lxgeoview::vesselItem_t> primaryItem;
    // The raw center last accepted by setMapCenter. handleDisplayCSChanged uses it to recompute
    // convergence; it stays unset until a center is set and again after useProjectDefaults.
    lxgeodesy::coordLL_t mapCenter{unset, unset};
    bool plotReports = false;
    // A large project's items are made and deleted a slice at a time.
    slicedWork_t pointsWork, objectsWork;
    // Keeps retired layers and their items until they are deleted slice by slice.
    slicedDelete_t<lxgeoview::item_t> retired;

    void retireLayer(lxgeoview::layer_t*& layer);
    // Asks only the points and objects layers that exist to redraw.
    void redrawSurvey() const {
        for (lxgeoview::layer_t* layer : {points, objects})
            if (layer)
                emit layer->requestUpdate();
    }
    using make_t = std::function<lxgeoview::item_t*(lxgeoview::layer_t*)>;
    void renewLayer(lxgeoview::layer_t*& layer, slicedWork_t* work, mainMap_t* map, size_t count, const make_t& make);
};

mainMap_t::mainMap_t(hestrel::context_t* context, QLayout* layout, QObject* parent)
    : map_t(shipManager_t::instance().ghostVessel(), layout, gridXY, parent), d(new private_t) {
    d->context = context;
    view()->setAttribute(Qt::WA_MouseTracking, true);
    view()->setZoomLimits(0.01, 70);

    d->modifiedTimer.setInterval(500);
    connect(&d->modifiedTimer, &QTimer::timeout, this, &mainMap_t::projectConfigurationModified);
    // qOverload selects the argument-less QTimer::start, which restarts the 500 ms interval.
    connect(view(), &lxgeoview::view_t::zoomChanged, &d->modifiedTimer, qOverload<>(&QTimer::start));
    connect(view(), &lxgeoview::view_t::mouseCoord, this, &mainMap_t::mouseCoord);

    d->joinedLine = new joinedPointLineItem_t(this);
    // The joined-point line enters the background first; every survey layer that renewLayer makes
    // is appended after it.
    model()->rootLayer()->background()->addChild(d->joinedLine);
    d->pointToPointLine = new pointToPointLineItem_t(this);
    d->pointToPointLine->setPen(QPen(Qt::darkRed, 5));
    model()->rootLayer()->foreground()->addChild(d->pointToPointLine);

    overheadSettings_t& settings = overheadSettings_t::instance();
    connect(&pointManager_t::instance(), &pointManager_t::pointListChanged, this, &mainMap_t::drawPoints);
    connect(&objectManager_t::instance(), &objectManager_t::objectListChanged, this, &mainMap_t::drawObjects);
    reportLoggingManager_t& reports = reportLoggingManager_t::instance();
    // Report plotting follows the logging settings at start and on each change;
    // setPlotReportPositions can also set it directly.
    d->plotReports = reports.reportLoggingSettings().plotPositions;
    connect(&reports, &reportLoggingManager_t::newReport, this, &mainMap_t::addReport);
    connect(&reports, &reportLoggingManager_t::clearReportItems, this, &mainMap_t::clearReports);
    connect(&reports, &reportLoggingManager_t::reportLoggingSettingsChanged, this,
            [this](const reportLoggingSettings_t& settings) { d->plotReports = settings.plotPositions; });
    connect(&hestrel::fixes::fixManager_t::instance(), &hestrel::fixes::fixManager_t::fixListChanged, this,
            &mainMap_t::drawFixes);
    connect(&layerManager_t::instance(), &layerManager_t::layersChanged, this, &mainMap_t::drawLayers);
    connect(&settings, &overheadSettings_t::showGridlinesChanged, this, &mainMap_t::setShowGridlines);
    connect(&settings, &overheadSettings_t::joinPointsChanged, this, &mainMap_t::drawPoints);
    connect(&settings, &overheadSettings_t::mapRotationModeChanged, this, &mainMap_t::setRotationMode);
    connect(&settings, &overheadSettings_t::mapRotationAngleChanged, this, &mainMap_t::setViewAngle);
    connect(&settings, &overheadSettings_t::liveModeChanged, this, &mainMap_t::handleNewLiveMode);
    connect(&settings, &overheadSettings_t::vesselTrackingModeChanged, this,
            &mainMap_t::handleVesselTrackingModeModified);
    connect(&geodetics::instance(), &geodetics::displayCSChanged, this, &mainMap_t::handleDisplayCSChanged);
    connect(&shipManager_t::instance(), &shipManager_t::auxiliaryVesselsModified, this,
            &mainMap_t::updateAuxiliaryVessels);
    connect(&shipManager_t::instance(), &shipManager_t::aisVesselsModified, this, &mainMap_t::updateAisVessels);
    // The survey items read the current point and the NoGo flags as they draw
    // (they hold no connection each): their layers redraw when those change.
    const auto redrawSurvey = [this] { d->redrawSurvey(); };
    alertManager_t& alerts = alertManager_t::instance();
    connect(&settings, &overheadSettings_t::newCurrentPoint, this, redrawSurvey);
    connect(&alerts, &alertManager_t::alertsModified, this, redrawSurvey);
    connect(&alerts, &alertManager_t::noGoWarnAlert, this, redrawSurvey);
    connect(&alerts, &alertManager_t::noGoAlertAlert, this, redrawSurvey);
    connect(&alerts, &alertManager_t::clearNoGoWarnings, this, redrawSurvey);
    connect(&alerts, &alertManager_t::clearNoGoAlerts, this, redrawSurvey);

    // Applies the current live mode's grid colour now, since the signal reports only later
    // changes.
    handleNewLiveMode();
    d->trackingMode = settings.vesselTrackingMode();
    // The model projects in the display system from the start, not only after
    // the first change of it.
    model()->setCoordSystem(lxgeodesy::coordSystemXY_t(geodetics::instance().displayCS()));
    // The vessels the ship manager holds already; later ones come with its signals.
    updateAuxiliaryVessels();
    updateAisVessels();
}

mainMap_t::~mainMap_t() { delete d; }

double mainMap_t::viewAngle() const { return d->viewAngle; }
double mainMap_t::convergence() const { return d->convergence; }

void mainMap_t::setPrimaryVessel(lxgeoview::vesselItem_t* item, dataStore_t* store) {
    d->primaryItem = item;
    if (item) {
        // Under the point-to-point line and every other vessel, whenever it comes.
        lxgeoview::layer_t* foreground = model()->rootLayer()->foreground();
        foreground->addChild(item);
        foreground->reorderChildren({vessel(), item, d->pointToPointLine});
    }
    // UniqueConnection: calling this again with the same store does not add a second connection,
    // so no update is handled twice.
    if (store)
        connect(store, &dataStore_t::valueChanged, this, &mainMap_t::checkDataStoreUpdate, Qt::UniqueConnection);
}

void mainMap_t::zoomIn() { view()->zoomIn(); }
void mainMap_t::zoomOut() { view()->zoomOut(); }

// A replaced layer leaves the map at once (hidden, silent) and its items are
// deleted a slice at a time, in the order they were made.
void mainMap_t::private_t::retireLayer(lxgeoview::layer_t*& layer) {
    // A null layer, one never drawn or already retired, is left alone.
    if (!layer)
        return;
    // The points and objects layers may still be filling, so their work is cancelled before the
    // layer is queued for deletion.
    if (layer == points)
        pointsWork.cancel();
    if (layer == objects)
        objectsWork.cancel();
    layer->setVisible(false);
    layer->blockSignals(true);
    // Children are queued before the layer itself, so each item is deleted while its layer still
    // exists.
    retired.add(layer->children());
    retired.add({layer});   // after its items
    // Clears the caller's pointer, so later calls see no layer; addReport then makes a new reports
    // layer.
    layer = nullptr;
}

// A fresh layer at the end of the background, replacing the old one; it shows
// once `work` has filled it, item by item from `make` (null when no item is
// left), with room made for `count` items.
void mainMap_t::private_t::renewLayer(lxgeoview::layer_t*& layer, slicedWork_t* work, mainMap_t* map, size_t count,
                                      const make_t& make) {
    retireLayer(layer);
    auto* fresh = new lxgeoview::layer_t(map);
    fresh->reserveChildren(count);
    layer = fresh;
    map->model()->rootLayer()->background()->addChild(fresh);
    // Without work, every item is made before returning. drawFixes and drawLayers depend on this,
    // because their make captures locals by reference.
    if (!work) {
        while (lxgeoview::item_t* item = make(fresh))
            fresh->addChild(item);
        return;
    }
    // The layer stays hidden and silent while the slices add items, so a half-filled layer neither
    // shows nor signals.
    fresh->setVisible(false);
    fresh->blockSignals(true);
    work->start(
        [fresh, make] {
            // One item per step; the step reports whether an item was made, and the second
            // function unblocks and shows the layer.
            lxgeoview::item_t* item = make(fresh);
            if (item)
                fresh->addChild(item);
            return item != nullptr;
        },
        [fresh] {
            fresh->blockSignals(false);
            fresh->setVisible(true);
        });
}

void mainMap_t::drawPoints() {
    // make re-reads the manager's list on every call, and i counts the items made so far: a list
    // of 3 points yields items for entries 0, 1 and 2, then null.
    d->renewLayer(d->points, &d->pointsWork, this, pointManager_t::instance().points().size(), [i = size_t(0)](lxgeoview::layer_t* layer) mutable -> lxgeoview::item_t* {
        const std::vector<point_t*>& points = pointManager_t::instance().points();
        return i < points.size() ? new pointItem_t(points[i++], layer) : nullptr;
    });
    // The joined line is rebuilt at once, not in slices, from every point flagged as joined in
    // list order. When joinPoints is off, the vector stays empty and the line is cleared.
    const bool join = overheadSettings_t::instance().joinPoints();
    std::vector<lxgeodesy::coordXY_t> joined;
    for (const point_t* point : pointManager_t::instance().points())
        if (join && point->joinedPoint())
            joined.push_back(point->projectedPosition());
    d->joinedLine->setPoints(joined);
}

void mainMap_t::drawObjects() {
    d->renewLayer(d->objects, &d->objectsWork, this, objectManager_t::instance().objects().size(), [i = size_t(0)](lxgeoview::layer_t* layer) mutable -> lxgeoview::item_t* {
        const std::vector<object_t*>& objects = objectManager_t::instance().objects();
        return i < objects.size() ? new objectItem_t(objects[i++], layer) : nullptr;
    });
}

void mainMap_t::drawFixes() {
    // A local copy of the list, which the lambda captures by reference; this holds only because no
    // work is passed and renewLayer finishes before returning.
    const QList<hestrel::fixes::fix_t*> fixes = hestrel::fixes::fixManager_t::instance().fixes();
    d->renewLayer(d->fixes, nullptr, this, size_t(fixes.size()), [&, i = qsizetype(0)](lxgeoview::layer_t* layer) mutable -> lxgeoview::item_t* {
        return i < fixes.size() ? new fixItem_t(fixes[i++], layer) : nullptr;
    });
}

void mainMap_t::drawLayers() {
    std::vector<const lxcad::cadLayer_t*> drawingLayers;
    // Only visible CAD objects that have a drawing database contribute, each with all its drawing
    // layers in order, and one cadItem_t is made per drawing layer.
    const std::vector<cadObject_t> layers = layerManager_t::instance().layers();
    for (const cadObject_t& cad : layers)
        if (cad.visible && cad.cadDb)
            for (const lxcad::cadLayer_t* drawingLayer : cad.cadDb->layers())
                drawingLayers.push_back(drawingLayer);
    d->renewLayer(d->cad, nullptr, this, drawingLayers.size(), [&, i = size_t(0)](lxgeoview::layer_t* layer) mutable -> lxgeoview::item_t* {
        if (i == drawingLayers.size())
            return nullptr;
        auto* item = new lxcad::geoview::cadItem_t(layer);
        item->setLayer(drawingLayers[i++]);
        return item;
    });
}

void mainMap_t::setPlotReportPositions(bool plot) { d->plotReports = plot; }

void mainMap_t::addReport(const reportLog_t& report) {
    if (!d->plotReports)
        return;
    // The reports layer is made lazily on the first plotted report, both at start and after
    // clearReports retires the previous one.
    if (!d->reports) {
        d->reports = new lxgeoview::layer_t(this);
        model()->rootLayer()->background()->addChild(d->reports);
    }
    d->reports->addChild(new reportItem_t(report, d->reports));
}

void mainMap_t::clearReports() { d->retireLayer(d->reports); }

namespace {
// Adds each vessel's map item that the layer does not hold yet, in list order;
// an item leaves the layer when its vessel deletes it.
template <typename vessel_t> void addVesselItems(lxgeoview::layer_t* layer, const std::vector<vessel_t*>& vessels) {
    for (vessel_t* v : vessels)
        if (v && v->overheadVesselItem())
            layer->addChild(v->overheadVesselItem());
}
}

void mainMap_t::updateAuxiliaryVessels() {
    addVesselItems(model()->rootLayer()->foreground(), shipManager_t::instance().auxiliaryVessels());
}

void mainMap_t::updateAisVessels() {
    addVesselItems(model()->rootLayer()->foreground(), shipManager_t::instance().aisVessels());
}

void mainMap_t::clearMap() {
    d->retireLayer(d->points);
    d->retireLayer(d->objects);
    d->retireLayer(d->cad);
}

void mainMap_t::checkDataStoreUpdate(unsigned id, double, const QVariant& value) {
    // Only raw datum position and heading are handled; other ids are ignored, and a heading value
    // that cannot convert to double is dropped.
    if (id == dataStoreId_t::rawDatumPosition)
        updateVesselPosition(dataStore_t::toCoordLL(value));
    else if (id == dataStoreId_t::heading && value.canConvert<double>())
        updateVesselHeading(value.toDouble());
}

void mainMap_t::updateVesselPosition(const lxgeodesy::coordLL_t& position) {
    // Positions out of range, including unset ones, move nothing.
    if (!isInRange(position))
        return;
    const bool offScreen = !d->primaryItem || !d->primaryItem->isOnScreen();
    // Center mode follows every position. Keep-in-view recenters only when the primary item is
    // missing or off screen, and any other tracking mode never moves the map here.
    if (d->trackingMode == vesselTrackingCenter || (d->trackingMode == vesselTrackingKeepInView && offScreen))
        setMapCenter(position);
}

void mainMap_t::handleVesselTrackingModeModified() {
    d->trackingMode = overheadSettings_t::instance().vesselTrackingMode();
}

void mainMap_t::setViewAngle(double angle) {
    // Grid modes use the angle as given. Other modes subtract the convergence to turn a true angle
    // into a grid one: 0.50 rad with convergence 0.02 becomes 0.48 before normalizing.
    d->viewAngle = isRotationModeGrid(d->rotationMode) ? angle : normalizeAngle(angle - d->convergence);
    view()->setOrientation(d->viewAngle);
}

namespace {
// True for modes whose angle arrives later, from the user or from each heading; all other modes
// start at angle 0.
bool angleComesLater(rotationMode_t mode) {
    return mode == rotationUserDefinedGrid || mode == rotationUserDefinedTrue || mode == rotationHeadingUp ||
           mode == rotationSternUp;
}
}

void mainMap_t::setRotationMode(rotationMode_t mode) {
    d->rotationMode = mode;
    // A waiting mode keeps -1; any other mode shows angle 0, which in a non-grid mode turns the
    // view by minus the convergence.
    if (angleComesLater(mode))
        d->viewAngle = -1;
    else
        setViewAngle(0);
}

void mainMap_t::updateVesselHeading(double heading) {
    // Heading turns the view only in heading-up and stern-up modes. Stern-up adds pi, so a heading
    // of 0.3 becomes 0.3 + pi before normalizing.
    if (d->rotationMode == rotationHeadingUp)
        setViewAngle(heading);
    else if (d->rotationMode == rotationSternUp)
        setViewAngle(normalizeAngle(heading + M_PI));
}

void mainMap_t::setMapCenter(const lxgeodesy::coordLL_t& center) {
    // An unset or out-of-range center changes nothing: not the view, the stored center, nor the
    // convergence.
    if (!isInRange(center))
        return;
    map_t::setMapCenter(center);
    d->mapCenter = center;
    // Reset first, so a failed conversion to the display system leaves 0 rather than the previous
    // center's convergence.
    d->convergence = 0;
    const geodetics& g = geodetics::instance();
    lxgeodesy::coordLL_t display;
    lxgeodesy::zone_t::factors_t factors;
    if (g.rawToDisplay(center, display) && g.displayCS().factors(display, factors))
        d->convergence = factors.convergence;
    // The angle is reapplied because the convergence it depends on may have changed.
    if (angleComesLater(d->rotationMode))
        d->viewAngle = -1;
    else
        setViewAngle(0);
    emit projectConfigurationModified();
}

void mainMap_t::handleDisplayCSChanged() {
    const lxgeodesy::coordSystem_t cs = geodetics::instance().displayCS();
    // An invalid system is still installed, after the warning and the alert message.
    if (!cs.isValid()) {
        qWarning("Desired coordinate system unavailable");
        emit newAlertMessage(QStringLiteral("Invalid display coordinate system"), 10);
    }
    model()->setCoordSystem(lxgeodesy::coordSystemXY_t(cs));
    // Recentering at the stored center recomputes convergence in the new system; with no center
    // set yet, it does nothing.
    setMapCenter(d->mapCenter);
}

void mainMap_t::updatePointToPointCoords(const lxgeodesy::coordXY_t& first, const lxgeodesy::coordXY_t& second) {
    if (first.x != unset && first.y != unset && second.x != unset && second.y != unset) {
        d->pointToPointLine->updatePoints(first, second);
        d->pointToPointLine->setVisible(true);
    } else {
        d->pointToPointLine->setVisible(false);
    }
}

void mainMap_t::saveProjectSettings(lxconfig::config_t& config) {
    // Stops pending modified notifications, since the state is being written now.
    d->modifiedTimer.stop();
    // What the view shows once painted: a hidden window has not painted since the load.
    config.setValue("zoom", view()->nextZoomScale(), 2);
    const geodetics& g = geodetics::instance();
    lxgeodesy::coordLL_t display, raw;
    // If the center cannot be converted back to raw coordinates, only the zoom is written.
    if (!g.displayXY2LL(view()->nextCenter(), display) || !g.displayToRaw(display, raw))
        return;
    // Stored in degrees; loadProjectSettings converts the values back to radians.
    config.setValue("center_lat", raw.latitude * 180.0 / M_PI, 12);
    config.setValue("center_lon", raw.longitude * 180.0 / M_PI, 12);
}

void mainMap_t::loadProjectSettings(lxconfig::config_t& config) {
    double zoom = 0;
    // A missing zoom key leaves the current zoom unchanged.
    if (config.getValue("zoom", zoom))
        setZoomLevel(zoom);
    double lat = 0, lon = 0;
    if (config.getValue("center_lat", lat) && config.getValue("center_lon", lon))
        setMapCenter(lxgeodesy::coordLL_t(lon * M_PI / 180.0, lat * M_PI / 180.0));
}

void mainMap_t::useProjectDefaults() {
    d->modifiedTimer.stop();
    // Back to unset, so a display-system change does not recenter until setMapCenter is called
    // again.
    d->mapCenter = lxgeodesy::coordLL_t(unset, unset);
    d->convergence = 0;
    // At once, not animated: the project's file is written from what the view shows.
    view()->enableZoomAnimation(false);
    view()->setZoomScale(1.0);
    view()->enableZoomAnimation(true);
    // The defaults are zoom scale 1 and XY center (0, 0) in the model's system.
    view()->setCenter(lxgeodesy::coordXY_t(0.0, 0.0));
    if (angleComesLater(d->rotationMode))
        d->viewAngle = -1;
    else
        setViewAngle(0);
    // A shown view takes the new values now; a hidden one at its first paint.
    view()->repaint();
}

mainMap_t* createMainMap(hestrel::context_t* context, QLayout* centralLayout, QObject* window) {
    auto* map = new mainMap_t(context, centralLayout, window);
    // The point and object managers can recenter the map through their own setMapCenter signals.
    QObject::connect(&pointManager_t::instance(), &pointManager_t::setMapCenter, map, &mainMap_t::setMapCenter);
    QObject::connect(&objectManager_t::instance(), &objectManager_t::setMapCenter, map, &mainMap_t::setMapCenter);
    return map;
}

}
