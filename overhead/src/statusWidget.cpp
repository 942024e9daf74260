#include <hestrel-overhead1/statusWidget.h>

#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/alertStyleSheet.h>
#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel-overhead1/vesselSettings.h>

#include "followedObject.h"

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/timestamp.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <cmath>
#include <limits>
#include <map>

namespace hestrel::overhead {

namespace {
constexpr double unset = std::numeric_limits<double>::max();
constexpr double recency = 3.0;

// Title and grid place of every value, row by row.
struct fieldPlace_t { const char* title; int row; int column; };
const fieldPlace_t fieldPlaces[] = {
    {"Latitude:", 0, 0},       {"Northing:", 0, 2},        {"Heading:", 0, 5},
    {"Project:", 0, 7},        {"Current Point:", 0, 9},   {"Longitude:", 1, 0},
    {"Easting:", 1, 2},        {"Speed:", 1, 5},           {"Ship Name:", 1, 7},
    {"Distance To Point:", 1, 9}, {"Height:", 2, 0},      {"Course:", 2, 5},
    {"Ship Offset:", 2, 7},    {"Bearing To Point:", 2, 9},
};
const char* const rangeTitle = "Distance To Point:";

bool recentValue(const dataStore_t& store, unsigned id, double now, QVariant& value) {
    double time = 0;
    return store.getValue(id, time, value) && vorn_common_qt::isDataRecent(time, now, recency);
}

vorn_common_qt::distanceUnit_t guiDistance() { return vorn_common_qt_gui::guiSettings_t::get().distanceUnit(); }
}

struct statusWidget_t::private_t {
    std::map<QString, QLabel*> labels;
    QLineEdit* range = nullptr;
    QPointer<corePoint_t> currentPoint;
    QPointer<offset_t> sensorOffset;
    QString datumName;

    void show(const char* title, const QString& text) { labels.at(QLatin1String(title))->setText(text); }
};

statusWidget_t::statusWidget_t(QWidget* parent) : QWidget(parent), d(new private_t) {
    buildForm();
    if (vessel_t* primary = shipManager_t::instance().primaryVessel())
        connect(primary, &vessel_t::settingsModified, this, &statusWidget_t::updateVesselSettings);
    connect(&overheadSettings_t::instance(), &overheadSettings_t::newCurrentPoint, this,
            &statusWidget_t::updateCurrentPoint);
    connect(&projectManager_t::instance(), &projectManager_t::newProject, this, &statusWidget_t::updateProjectName);
    alertManager_t& alerts = alertManager_t::instance();
    connect(&alerts, &alertManager_t::whiteAlert, this, &statusWidget_t::handleWhiteAlert);
    connect(&alerts, &alertManager_t::yellowAlert, this, &statusWidget_t::handleYellowAlert);
    connect(&alerts, &alertManager_t::redAlert, this, &statusWidget_t::handleRedAlert);
    connect(&alerts, &alertManager_t::clearProximityAlerts, this, &statusWidget_t::handleClearAlerts);
    d->range->setStyleSheet(getAlertStyleSheet(alertStylePlain));
    clearDeviceValues();
}

statusWidget_t::~statusWidget_t() { delete d; }

void statusWidget_t::buildForm() {
    setObjectName(QStringLiteral("statusWidget"));
    resize(482, 100);
    setWindowTitle(tr("Dravel Status"));
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(0, 0, 0, 0);
    QFont valueFont = font();
    valueFont.setPointSize(15);
    valueFont.setBold(true);
    for (const fieldPlace_t& place : fieldPlaces) {
        auto* title = new QLabel(tr(place.title), this);
        title->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(title, place.row, place.column);
        QWidget* value = nullptr;
        if (QLatin1String(place.title) == QLatin1String(rangeTitle)) {
            // A line edit, so that the alert style sheets can colour it.
            d->range = new QLineEdit(QStringLiteral("--"), this);
            d->range->setFrame(false);
            d->range->setReadOnly(true);
            d->range->setFocusPolicy(Qt::NoFocus);
            d->range->setAlignment(Qt::AlignCenter);
            value = d->range;
        } else {
            auto* label = new QLabel(QStringLiteral("--"), this);
            label->setAlignment(Qt::AlignCenter);
            d->labels[QLatin1String(place.title)] = label;
            value = label;
        }
        value->setFont(valueFont);
        value->setProperty("labelType", QStringLiteral("summaryLabel"));
        grid->addWidget(value, place.row, place.column + 1);
    }
}

QString statusWidget_t::valueText(const QString& title) const {
    if (title == QLatin1String(rangeTitle))
        return d->range->text();
    const auto found = d->labels.find(title);
    return found == d->labels.end() ? QString() : found->second->text();
}

QLineEdit* statusWidget_t::rangeField() const { return d->range; }

void statusWidget_t::clearDeviceValues() {
    updateSensorPosition(lxgeodesy::coordLL_t(unset, unset));
    updateSensorProjectedPosition(lxgeodesy::coordXY_t(unset, unset));
    updateVesselHeading(unset);
    updateVesselHeight(unset);
    updateVesselSpeed(unset);
    updateVesselCourse(unset);
    updateRange(unset);
    updateBearing(unset);
}

void statusWidget_t::handleClockTimeout() {
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    if (!primary) {
        clearDeviceValues();
        return;
    }
    const double now = vorn_common_qt::dataTimestamp();
    const dataStore_t& store = primary->dataStore();
    QVariant v;
    updateRange(recentValue(store, rangeToPoint, now, v) ? v.toDouble() : unset);
    updateSensorPosition(recentValue(store, displayOffsetPosition, now, v) ? dataStore_t::toCoordLL(v)
                                                                           : lxgeodesy::coordLL_t(unset, unset));
    updateSensorProjectedPosition(recentValue(store, projectedOffsetPosition, now, v)
                                      ? dataStore_t::toCoordXY(v)
                                      : lxgeodesy::coordXY_t(unset, unset));
    updateVesselCourse(recentValue(store, dataStoreId_t::course, now, v) ? v.toDouble() : unset);
    updateVesselHeight(recentValue(store, dataStoreId_t::height, now, v) ? v.toDouble() : unset);
    updateVesselHeading(recentValue(store, dataStoreId_t::heading, now, v) ? v.toDouble() : unset);
    updateVesselSpeed(recentValue(store, dataStoreId_t::speed, now, v) ? v.toDouble() : unset);
    updateBearing(recentValue(store, bearingToPoint, now, v) ? v.toDouble() : unset);
}

void statusWidget_t::updateRange(double range) {
    d->range->setText(range == unset ? vorn_common_qt::NoDataString
                                     : vorn_common_qt::distanceString(range, guiDistance(), 3));
}

void statusWidget_t::updateSensorPosition(const lxgeodesy::coordLL_t& p) {
    const bool valid = std::abs(p.latitude) <= M_PI_2 && std::abs(p.longitude) <= M_PI;
    const vorn_common_qt::latLonStringOptions_t options = vorn_common_qt_gui::guiSettings_t::get().latLonOptions();
    d->show("Latitude:", valid ? vorn_common_qt::latitudeString(p.latitude, options) : vorn_common_qt::NoDataString);
    d->show("Longitude:", valid ? vorn_common_qt::longitudeString(p.longitude, options) : vorn_common_qt::NoDataString);
}

void statusWidget_t::updateSensorProjectedPosition(const lxgeodesy::coordXY_t& p) {
    const bool valid = p.x != unset && p.y != unset;
    d->show("Easting:", valid ? vorn_common_qt::distanceString(p.x, guiDistance(), 3) : vorn_common_qt::NoDataString);
    d->show("Northing:", valid ? vorn_common_qt::distanceString(p.y, guiDistance(), 3) : vorn_common_qt::NoDataString);
}

void statusWidget_t::updateVesselCourse(double course) {
    d->show("Course:", course >= 0 && course <= 2 * M_PI ? vorn_common_qt::angleString(course, 2)
                                                         : vorn_common_qt::NoDataString);
}

void statusWidget_t::updateVesselHeight(double height) {
    d->show("Height:", height == unset ? vorn_common_qt::NoDataString
                                       : vorn_common_qt::distanceString(height, guiDistance(), 3));
}

void statusWidget_t::updateVesselHeading(double heading) {
    d->show("Heading:", heading >= 0 && heading <= 2 * M_PI ? vorn_common_qt::angleString(heading, 3)
                                                            : vorn_common_qt::NoDataString);
}

void statusWidget_t::updateVesselSpeed(double speed) {
    d->show("Speed:", speed >= 0 && speed != unset
                          ? vorn_common_qt::speedString(speed, vorn_common_qt_gui::guiSettings_t::get().speedUnit(), 2)
                          : vorn_common_qt::NoDataString);
}

void statusWidget_t::updateBearing(double bearing) {
    // A bearing has no upper bound here: only "not set" and negatives are no data.
    d->show("Bearing To Point:", bearing >= 0 && bearing != unset ? vorn_common_qt::angleString(bearing, 2)
                                                                  : vorn_common_qt::NoDataString);
}

void statusWidget_t::updateProjectName() { d->show("Project:", projectManager_t::instance().currentProject()); }

void statusWidget_t::updateVesselSettings() {
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    if (!primary)
        return;
    const vesselSettings_t& settings = primary->vesselSettings();
    d->datumName = settings.datumName();
    if (!settings.inputDevice())
        clearDeviceValues();
    d->show("Ship Name:", settings.shipName());
    offset_t* offset = settings.sensorOffset();
    followObject(d->sensorOffset, offset, this, &statusWidget_t::updateOffsetName,
                 &statusWidget_t::noticeSensorOffsetDeleted);
    updateOffsetName();
}

void statusWidget_t::updateOffsetName() {
    d->show("Ship Offset:", d->sensorOffset ? d->sensorOffset->name() : d->datumName);
}

void statusWidget_t::noticeSensorOffsetDeleted() { d->sensorOffset = nullptr; }

void statusWidget_t::updateCurrentPoint() {
    corePoint_t* point = overheadSettings_t::instance().currentPoint();
    followObject(d->currentPoint, point, this, &statusWidget_t::updatePointName,
                 &statusWidget_t::noticeCurrentPointDeleted);
    updatePointName();
}

void statusWidget_t::updatePointName() {
    d->show("Current Point:", d->currentPoint ? d->currentPoint->name() : vorn_common_qt::NoDataString);
}

void statusWidget_t::noticeCurrentPointDeleted() {
    d->currentPoint = nullptr;
    updatePointName();
}

void statusWidget_t::handleWhiteAlert() { d->range->setStyleSheet(getAlertStyleSheet(alertStyleWhite)); }
void statusWidget_t::handleYellowAlert() { d->range->setStyleSheet(getAlertStyleSheet(alertStyleYellow)); }
void statusWidget_t::handleRedAlert() { d->range->setStyleSheet(getAlertStyleSheet(alertStyleRed)); }
void statusWidget_t::handleClearAlerts() { d->range->setStyleSheet(getAlertStyleSheet(alertStylePlain)); }

}
