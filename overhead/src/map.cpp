/*
 * Base map that owns a geoview model and the view drawing it, places the view in the given layout,
 * and can show one vessel's map item in the model's foreground. The grid flags given at
 * construction decide which of the XY, relative and lat/lon grids are styled, shown and given
 * distance units, and the grid item joins the background only if at least one flag is set. Raw
 * positions pass through the geodetic settings' raw-to-view conversion before they reach the view
 * or the vessel item, and a failed conversion leaves both unchanged.
 */
#include <hestrel-overhead1/map.h>

#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/coordSystem.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeoview2/gridItem.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/vesselItem.h>
#include <lxgeoview2/view.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/timestamp.h>

#include <QLayout>
#include <QPointer>

#include <cmath>

namespace hestrel::overhead {

// A null vessel gives a null item, and the map then shows no vessel.
lxgeoview::vesselItem_t* mapVesselItem(vessel_t* vessel) { return vessel ? vessel->overheadVesselItem() : nullptr; }

struct map_t::private_t {
    lxgeoview::model_t* model = nullptr;
    QPointer<lxgeoview::view_t> view;
    unsigned char gridFlags = 0;
    lxgeoview::gridItem_t grid;
    vessel_t* vessel = nullptr;
    lxgeoview::vesselItem_t* vesselItem = nullptr;
};

map_t::map_t(vessel_t* vessel, QLayout* layout, unsigned char gridFlags, QObject* parent)
    : QObject(parent), d(new private_t) {
    d->model = new lxgeoview::model_t(this);
    d->view = new lxgeoview::view_t(d->model);
    d->gridFlags = gridFlags;
    d->vessel = vessel;
    d->vesselItem = mapVesselItem(vessel);
    if (layout)
        layout->addWidget(d->view);
    // Mouse tracking starts off; derived maps such as mainMap_t turn it on.
    d->view->setAttribute(Qt::WA_MouseTracking, false);
    if (d->vesselItem)
        d->model->rootLayer()->foreground()->addChild(d->vesselItem);

    if (gridFlags & gridXY) {
        auto& g = d->grid.xyGrid();
        g.setColor(Qt::darkRed);
        g.showLabels(lxgeoview::gridItem_t::EDGE_RIGHT, true);
        g.showLabels(lxgeoview::gridItem_t::EDGE_TOP, true);
        QPen pen = g.pen();
        pen.setStyle(Qt::DashLine);
        g.setPen(pen);
    }
    if (gridFlags & gridRelative) {
        auto& g = d->grid.relGrid();
        g.setColor(Qt::darkCyan);
        g.showLabels(lxgeoview::gridItem_t::EDGE_TOP, true);
        g.showLabels(lxgeoview::gridItem_t::EDGE_RIGHT, true);
    }
    if (gridFlags & gridLatLon) {
        auto& g = d->grid.llGrid();
        g.setColor(Qt::darkYellow);
        g.showLabels(lxgeoview::gridItem_t::EDGE_LEFT, true);
        g.showLabels(lxgeoview::gridItem_t::EDGE_BOTTOM, true);
        QPen pen = g.pen();
        pen.setStyle(Qt::DashDotDotLine);
        g.setPen(pen);
    }
    // Shows only the grids whose flag is set; the others stay hidden.
    setShowGridlines(true);
    if (gridFlags & (gridXY | gridRelative | gridLatLon))
        d->model->rootLayer()->background()->addChild(&d->grid);

    // A fixed starting coordinate system that derived maps can replace, as mainMap_t does with the
    // display system.
    d->model->setCoordSystem(
        lxgeodesy::coordSystemXY_t(lxgeodesy::getCoordSystem("utm_15n", lxgeodesy::DATUM_WGS84, -1)));
    if (d->vesselItem)
        d->vesselItem->setHeading(0, 0);
    connect(&vorn_common_qt_gui::guiSettings_t::get(), &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &map_t::handleDistanceUnitsChanged);
    // Sets the current distance unit now, since the signal reports only later changes.
    handleDistanceUnitsChanged();
}

map_t::~map_t() {
    // The view draws this map's model: it must not outlive it in its parent widget.
    delete d->view.data();
    // The grid is held by value: take it out of its layer before it goes.
    if (d->grid.parentItem())
        d->grid.parentItem()->removeChild(&d->grid);
    delete d;
}

lxgeoview::view_t* map_t::view() const { return d->view; }
lxgeoview::model_t* map_t::model() const { return d->model; }
lxgeoview::vesselItem_t* map_t::vessel() const { return d->vesselItem; }

// Bounds are in radians and inclusive. The unset sentinel used by mainMap_t fails these checks.
bool map_t::isInRange(const lxgeodesy::coordLL_t& p) {
    return p.latitude >= -M_PI_2 && p.latitude <= M_PI_2 && p.longitude >= -M_PI && p.longitude <= M_PI;
}

void map_t::setMapCenter(const lxgeodesy::coordLL_t& center) {
    lxgeodesy::coordLL_t standard;
    // When the raw-to-view conversion fails, the view keeps its old center.
    if (hestrel::geodetics::geodeticSettings_t::instance().rawToView(center, standard))
        d->view->setCenter(standard);
}

void map_t::setVesselPosition(const lxgeodesy::coordLL_t& position) {
    lxgeodesy::coordLL_t standard;
    if (d->vesselItem && hestrel::geodetics::geodeticSettings_t::instance().rawToView(position, standard))
        d->vesselItem->setPosition(vorn_common_qt::dataTimestamp(), standard);
}

void map_t::setVesselPosition(const lxgeodesy::coordXY_t& position) {
    if (!d->vesselItem)
        return;
    lxgeodesy::coordLL_t wgs84;   // the model's system projects from and to WGS84
    // The XY position is taken back through the model's own coordinate system, so it must be in
    // the system the model currently projects.
    if (d->model->coordSystem().toStandard(position, wgs84))
        d->vesselItem->setPosition(vorn_common_qt::dataTimestamp(), wgs84);
}

void map_t::setZoomLevel(double scale) {
    // Equal scales skip the call, so setting the current zoom again does not re-zoom the view.
    if (scale != d->view->zoomScale())
        d->view->setZoomScale(scale);
}

void map_t::setShowGridlines(bool show) {
    d->grid.xyGrid().setVisibility(show && (d->gridFlags & gridXY));
    d->grid.relGrid().setVisibility(show && (d->gridFlags & gridRelative));
    // A grid shows only when both show is true and its flag was set at construction, so true
    // cannot reveal a grid the map was built without.
    d->grid.llGrid().setVisibility(show && (d->gridFlags & gridLatLon));
}

void map_t::setMouseTracking(bool on) { d->view->setAttribute(Qt::WA_MouseTracking, on); }

void map_t::handleDistanceUnitsChanged() {
    const bool feet = vorn_common_qt_gui::guiSettings_t::get().distanceUnit() == vorn_common_qt::distanceUsSurveyFeet;
    const auto unit = feet ? lxgeoview::DISTANCE_US_SURVEY_FEET : lxgeoview::DISTANCE_METRES;
    // Only the XY and relative grids take distance units; the lat/lon grid is left as it is.
    if (d->gridFlags & gridXY)
        d->grid.xyGrid().setDisplayUnits(unit);
    if (d->gridFlags & gridRelative)
        d->grid.relGrid().setDisplayUnits(unit);
}

void map_t::handleNewLiveMode() {
    if (d->gridFlags & gridXY)
        d->grid.xyGrid().setColor(overheadSettings_t::instance().liveMode() ? Qt::darkGreen : Qt::darkRed);
}

}
