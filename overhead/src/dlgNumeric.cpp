/*
 * Shows, in a resizable window of its own, the primary vessel's heading, speed and course, and the
 * range and bearing to the current point, under a caption of the form "from to". On each
 * handleClockTimeout the values are read from the primary vessel's data store. A value that is
 * missing or not recent becomes the sentinel `unset`, which each update method shows as the
 * no-data string. The caption tracks the current point and the vessel's sensor offset through
 * followObject. QPointer fields and the "notice…Deleted" handlers null them when those objects are
 * deleted. Proximity-alert signals change the style of the range field only.
 */
#include <hestrel-overhead1/dlgNumeric.h>

#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/alertStyleSheet.h>
#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>

#include "followedObject.h"

#include <hestrel1/resizeWidget.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/timestamp.h>

#include <QGridLayout>
#include <QPointer>

#include <cmath>
#include <limits>

namespace hestrel::overhead {

namespace {
// The largest double stands for "no usable value". Speed, range and bearing test for it directly.
// Course and heading reject it through their upper bound of 2π.
constexpr double unset = std::numeric_limits<double>::max();
// Course and heading are taken as radians: a value outside 0 to 2π inclusive shows no data.
constexpr double twoPi = 2.0 * M_PI;
}

struct dlgNumeric_t::private_t {
    hestrel::resizeWidget_t *details = nullptr, *heading = nullptr, *speed = nullptr, *course = nullptr,
                            *range = nullptr, *bearing = nullptr;
    // A QPointer reads as null once the point is deleted, so updatePointDetails never reaches a
    // dead object.
    QPointer<corePoint_t> currentPoint;
    QPointer<offset_t> sensorOffset;
    // Used as the "from" side of the caption when there is no sensor offset. It stays empty until
    // updateVesselSettings runs.
    QString datumName;
};

dlgNumeric_t::dlgNumeric_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    // A window of its own that can be resized, not a tool window.
    setParent(parent, Qt::Window);
    setObjectName(QStringLiteral("dlgNumeric"));
    setWindowTitle(tr("Numeric Display"));
    resize(480, 188);
    auto* grid = new QGridLayout(this);
    // Builds one plain-styled field and places it in a six-column grid. The details field spans
    // all of row 0, heading, speed and course each take two columns of row 1, and range and
    // bearing each take three columns of row 3.
    auto field = [this, grid](const char* name, const QString& caption, int row, int column, int span) {
        auto* w = new hestrel::resizeWidget_t(this);
        w->setObjectName(QString::fromLatin1(name));
        w->setLabel(caption);
        w->setStyleSheet(getAlertStyleSheet(alertStylePlain));
        grid->addWidget(w, row, column, 1, span);
        return w;
    };
    d->details = field("details", QString(), 0, 0, 6);
    d->heading = field("heading", tr("Heading"), 1, 0, 2);
    d->speed = field("speed", tr("Speed"), 1, 2, 2);
    d->course = field("course", tr("Course"), 1, 4, 2);
    d->range = field("range", tr("Range"), 3, 0, 3);
    d->bearing = field("bearing", tr("Bearing"), 3, 3, 3);
    // Until the first clock tick, every number field shows no data.
    for (auto* w : {d->heading, d->speed, d->course, d->range, d->bearing})
        w->setText(vorn_common_qt::NoDataString);

    connect(&overheadSettings_t::instance(), &overheadSettings_t::newCurrentPoint, this,
            &dlgNumeric_t::updateCurrentPoint);
    // The connection is made only if a primary vessel exists now; a vessel that becomes primary
    // later is not connected here.
    if (vessel_t* primary = shipManager_t::instance().primaryVessel())
        connect(primary, &vessel_t::settingsModified, this, &dlgNumeric_t::updateVesselSettings);
    alertManager_t& alerts = alertManager_t::instance();
    connect(&alerts, &alertManager_t::whiteAlert, this, &dlgNumeric_t::handleWhiteAlert);
    connect(&alerts, &alertManager_t::yellowAlert, this, &dlgNumeric_t::handleYellowAlert);
    connect(&alerts, &alertManager_t::redAlert, this, &dlgNumeric_t::handleRedAlert);
    connect(&alerts, &alertManager_t::clearProximityAlerts, this, &dlgNumeric_t::handleClearAlerts);
}

dlgNumeric_t::~dlgNumeric_t() { delete d; }

void dlgNumeric_t::handleClockTimeout() {
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    const double now = vorn_common_qt::dataTimestamp();
    // Gives the stored value as a double, or `unset` when there is no primary vessel, the key is
    // absent, or its timestamp is not within recentWindow of now. For example, a heading stored
    // long ago shows as no data.
    auto recent = [&](unsigned key) {
        double time = 0;
        QVariant value;
        if (!primary || !primary->dataStore().getValue(key, time, value) ||
            !vorn_common_qt::isDataRecent(time, now, vorn_common_qt::recentWindow))
            return unset;
        return value.toDouble();
    };
    updateVesselCourse(recent(course));
    updateVesselHeading(recent(heading));
    updateVesselSpeed(recent(speed));
    updateRange(recent(rangeToPoint));
    updateBearing(recent(bearingToPoint));
}

// Course is shown with 2 decimals and heading (next) with 3. A negative value, or one above 2π,
// shows no data.
void dlgNumeric_t::updateVesselCourse(double value) {
    d->course->setText(value >= 0 && value <= twoPi ? vorn_common_qt::angleString(value, 2)
                                                    : vorn_common_qt::NoDataString);
}

void dlgNumeric_t::updateVesselHeading(double value) {
    d->heading->setText(value >= 0 && value <= twoPi ? vorn_common_qt::angleString(value, 3)
                                                     : vorn_common_qt::NoDataString);
}

// The speed unit is read from the GUI settings on each call, so a unit change shows on the next
// tick. A negative speed shows no data.
void dlgNumeric_t::updateVesselSpeed(double value) {
    d->speed->setText(value >= 0 && value != unset
                          ? vorn_common_qt::speedString(value, vorn_common_qt_gui::guiSettings_t::get().speedUnit(), 2)
                          : vorn_common_qt::NoDataString);
}

// Only `unset` is rejected here, so any other value, including a negative one, is formatted.
void dlgNumeric_t::updateRange(double value) {
    d->range->setText(value != unset ? vorn_common_qt::distanceString(
                                           value, vorn_common_qt_gui::guiSettings_t::get().distanceUnit(), 3)
                                     : vorn_common_qt::NoDataString);
}

// Unlike course and heading, bearing has a lower bound but no 2π upper bound.
void dlgNumeric_t::updateBearing(double value) {
    d->bearing->setText(value >= 0 && value != unset ? vorn_common_qt::angleString(value, 2)
                                                     : vorn_common_qt::NoDataString);
}

void dlgNumeric_t::updatePointDetails() {
    // The sensor offset's name takes priority; the datum name is used only when there is no
    // offset.
    const QString from = d->sensorOffset ? d->sensorOffset->name() : d->datumName;
    const QString to = d->currentPoint ? d->currentPoint->name() : vorn_common_qt::NoDataString;
    // For example, an offset named A and a point named B give "A to B". With no point set, the
    // no-data string takes B's place.
    d->details->setText(tr("%1 to %2").arg(from, to));
}

void dlgNumeric_t::updateVesselSettings() {
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    if (!primary)
        return;
    const vesselSettings_t& settings = primary->vesselSettings();
    d->datumName = settings.datumName();
    offset_t* offset = settings.sensorOffset();
    // The caption is refreshed whatever followObject returns, because the datum name read just
    // above may have changed even when the offset has not.
    followObject(d->sensorOffset, offset, this, &dlgNumeric_t::updatePointDetails,
                 &dlgNumeric_t::noticeSensorOffsetDeleted);
    updatePointDetails();
}

void dlgNumeric_t::updateCurrentPoint() {
    corePoint_t* current = overheadSettings_t::instance().currentPoint();
    // The point is the only caption input here, so the refresh depends on followObject's result.
    if (followObject(d->currentPoint, current, this, &dlgNumeric_t::updatePointDetails,
                     &dlgNumeric_t::noticeCurrentPointDeleted))
        updatePointDetails();
}

// Only clears the pointer; the caption is refreshed by the next update.
void dlgNumeric_t::noticeCurrentPointDeleted() { d->currentPoint = nullptr; }
void dlgNumeric_t::noticeSensorOffsetDeleted() { d->sensorOffset = nullptr; }

// Only the range field is restyled; handleClearAlerts restores the plain style that every field
// was given at construction.
void dlgNumeric_t::handleWhiteAlert() { applyStyleSheet(d->range, getAlertStyleSheet(alertStyleWhite)); }
void dlgNumeric_t::handleYellowAlert() { applyStyleSheet(d->range, getAlertStyleSheet(alertStyleYellow)); }
void dlgNumeric_t::handleRedAlert() { applyStyleSheet(d->range, getAlertStyleSheet(alertStyleRed)); }
void dlgNumeric_t::handleClearAlerts() { applyStyleSheet(d->range, getAlertStyleSheet(alertStylePlain)); }

}
