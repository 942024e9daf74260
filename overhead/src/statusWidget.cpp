/*
 * Shows the primary vessel's position, motion, names, and distance and bearing to the current
 * point as a grid of titled value fields. buildForm lays the fields out from one table and sorts
 * them into name labels, number labels and the one range line edit; show() then writes a value by
 * its title. handleClockTimeout reads each value from the primary vessel's data store, and a value
 * that is missing or not recent shows as no data. Signals from the vessel, settings, project and
 * alert managers refresh the names or recolour the range field, and unit changes refit the field
 * widths.
 */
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
#include <QResizeEvent>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace hestrel::overhead {

namespace {
// Marks a value as not set. Each update method turns it into the no-data text, either by an
// equality test or by a range test that it fails.
constexpr double unset = std::numeric_limits<double>::max();
// Age limit passed to isDataRecent; a stored value older than this shows as no data.
constexpr double recency = 3.0;
// Radians per degree; every angle here is in radians.
constexpr double degree = M_PI / 180;

// Title and grid place of every value, row by row.
struct fieldPlace_t { const char* title; int row; int column; };
// Titles sit in columns 0, 2, 5, 7 and 9, and each value goes in the column after its title, so
// column 4 stays empty.
const fieldPlace_t fieldPlaces[] = {
    {"Latitude:", 0, 0},       {"Northing:", 0, 2},        {"Heading:", 0, 5},
    {"Project:", 0, 7},        {"Current Point:", 0, 9},   {"Longitude:", 1, 0},
    {"Easting:", 1, 2},        {"Speed:", 1, 5},           {"Ship Name:", 1, 7},
    {"Distance To Point:", 1, 9}, {"Height:", 2, 0},      {"Course:", 2, 5},
    {"Ship Offset:", 2, 7},    {"Bearing To Point:", 2, 9},
};
const char* const rangeTitle = "Distance To Point:";
// These fields show names rather than numbers, so they get a nameLabel_t and are not fitted to
// widest texts.
const char* const nameTitles[] = {"Project:", "Ship Name:", "Ship Offset:", "Current Point:"};

bool isNameTitle(const char* title) {
    for (const char* name : nameTitles)
        if (QLatin1String(name) == QLatin1String(title))
            return true;
    return false;
}

// True only when the store has the value and its time is within recency of now; on false, value is
// not to be used.
bool recentValue(const dataStore_t& store, unsigned id, double now, QVariant& value) {
    double time = 0;
    return store.getValue(id, time, value) && vorn_common_qt::isDataRecent(time, now, recency);
}

vorn_common_qt::distanceUnit_t guiDistance() { return vorn_common_qt_gui::guiSettings_t::get().distanceUnit(); }

// The widest texts a number field shows in the GUI's units now: the ends of
// its range, or what a vessel reaches in practice (a grid coordinate of eight
// digits, a height of three, 99.99 in the speed unit). A wider text still
// widens its field when it comes.
QStringList widestTexts(const QString& title) {
    using namespace vorn_common_qt;
    const auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    const latLonStringOptions_t options = gui.latLonOptions();
    const distanceUnit_t unit = gui.distanceUnit();
    // Values just inside the ends of the latitude and longitude ranges, in radians, tried with
    // both signs.
    const double nearPole = 89.9999999 * degree, nearAntimeridian = 179.9999999 * degree;
    QStringList texts{NoDataString};
    // Heading allows three decimals, and course and bearing two, matching the update methods.
    // Height is tried negative so that the minus sign is counted. A title not listed here gets
    // only the no-data text.
    if (title == QLatin1String("Latitude:"))
        texts << latitudeString(nearPole, options) << latitudeString(-nearPole, options);
    else if (title == QLatin1String("Longitude:"))
        texts << longitudeString(nearAntimeridian, options) << longitudeString(-nearAntimeridian, options);
    else if (title == QLatin1String("Northing:") || title == QLatin1String("Easting:"))
        texts << distanceString(9999999.999, unit, 3);
    else if (title == QLatin1String("Height:"))
        texts << distanceString(-999.999, unit, 3);
    else if (title == QLatin1String("Heading:"))
        texts << angleString(2 * M_PI, 3);
    else if (title == QLatin1String("Course:") || title == QLatin1String("Bearing To Point:"))
        texts << angleString(2 * M_PI, 2);
    else if (title == QLatin1String("Speed:"))
        texts << speedString(convertSpeed(99.99, gui.speedUnit(), speedMetresPerSecond), gui.speedUnit(), 2);
    else if (title == QLatin1String(rangeTitle))
        texts << distanceString(maximumRangeToPoint, unit, 3);
    return texts;
}

// Room a value field needs around its text: a line edit keeps a 2-pixel
// margin on each side inside its text margins.
int textRoom(const QWidget* field) {
    if (const auto* edit = qobject_cast<const QLineEdit*>(field))
        return 2 * 2 + edit->textMargins().left() + edit->textMargins().right();
    // A plain label needs no room beyond its text.
    return 0;
}

// A name field: as much of the name as fits, ending in an ellipsis, with the
// whole name in its tool tip. It asks for room for the whole name and makes
// do with the width of the default ship name.
class nameLabel_t : public QLabel {
public:
    explicit nameLabel_t(QWidget* parent) : QLabel(parent) {}
    // Keeps the whole name, shows the part that fits, and has the layout ask again for the new
    // size hint.
    void setName(const QString& name) {
        full_ = name;
        setToolTip(name);
        refit();
        updateGeometry();
    }
    const QString& name() const { return full_; }
    // Asks for the whole name's width, but never for less than the typical name's.
    QSize sizeHint() const override {
        return {std::max(typicalWidth(), fontMetrics().horizontalAdvance(full_)), QLabel::sizeHint().height()};
    }
    // The layout may shrink the label down to the typical width and no further.
    QSize minimumSizeHint() const override { return {typicalWidth(), QLabel::minimumSizeHint().height()}; }

protected:
    // The fitted text depends on the width, so a resize fits it again.
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        refit();
    }
    // It also depends on the font, so a font change fits it again.
    void changeEvent(QEvent* event) override {
        QLabel::changeEvent(event);
        if (event->type() == QEvent::FontChange)
            refit();
    }

private:
    int typicalWidth() const { return fontMetrics().horizontalAdvance(QStringLiteral("Primary Vessel")); }
    // full_ stays the whole name; only the shown text is cut. contentsRect leaves out the margins.
    void refit() { QLabel::setText(fontMetrics().elidedText(full_, Qt::ElideRight, contentsRect().width())); }
    QString full_;
};
}

// Value fields by title. buildForm fills the numbers and names maps and sets range, the one line
// edit. The two QPointers hold the objects whose names are shown.
struct statusWidget_t::private_t {
    std::map<QString, QLabel*> numbers;
    std::map<QString, nameLabel_t*> names;
    QLineEdit* range = nullptr;
    QPointer<corePoint_t> currentPoint;
    QPointer<offset_t> sensorOffset;
    QString datumName;

    // Null for a name title, which fitValueFields then skips.
    QWidget* numberField(const QString& title) const {
        if (title == QLatin1String(rangeTitle))
            return range;
        const auto found = numbers.find(title);
        return found == numbers.end() ? nullptr : found->second;
    }
    // A number field never shows less than its text: one wider than the
    // field was made for widens it.
    static void widenFor(QWidget* field, const QString& text) {
        const int needed = field->fontMetrics().horizontalAdvance(text) + textRoom(field);
        // Only ever grows; fitValueFields resets the width to zero before it measures.
        if (needed > field->minimumWidth())
            field->setMinimumWidth(needed);
    }
    // A name title goes to its name label. Any other title must be a number label, since at()
    // throws on an unknown key. The range field is never written through here.
    void show(const char* title, const QString& text) {
        const QString key = QLatin1String(title);
        if (const auto name = names.find(key); name != names.end()) {
            name->second->setName(text);
            return;
        }
        QLabel* label = numbers.at(key);
        label->setText(text);
        widenFor(label, text);
    }
};

statusWidget_t::statusWidget_t(QWidget* parent) : QWidget(parent), d(new private_t) {
    buildForm();
    // Only the vessel that is primary at construction is connected, so settings of a vessel made
    // primary later are not followed from here.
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
    auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this, [this] { fitValueFields(); });
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::speedUnitChanged, this, [this] { fitValueFields(); });
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::latLonFormatChanged, this, [this] { fitValueFields(); });
    // The style sheet is set before fitting, since a style sheet can change the range field's font
    // and margins.
    applyStyleSheet(d->range, getAlertStyleSheet(alertStylePlain));
    clearDeviceValues();
    fitValueFields();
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
        } else if (isNameTitle(place.title)) {
            auto* name = new nameLabel_t(this);
            name->setAlignment(Qt::AlignCenter);
            // Keyed by title so that show() can route a name to its label.
            d->names[QLatin1String(place.title)] = name;
            value = name;
        } else {
            auto* label = new QLabel(QStringLiteral("--"), this);
            label->setAlignment(Qt::AlignCenter);
            d->numbers[QLatin1String(place.title)] = label;
            value = label;
        }
        value->setFont(valueFont);
        value->setProperty("labelType", QStringLiteral("summaryLabel"));
        grid->addWidget(value, place.row, place.column + 1);
    }
    // Set after every field is made, through setName, so each name label starts with two dashes as
    // both its tool tip and its fitted text.
    for (const auto& [title, name] : d->names)
        name->setName(QStringLiteral("--"));
}

// Each number field as wide as the widest text it shows in the units now, so
// that no number is cut or scrolled and the panel keeps its width as values
// come and go.
void statusWidget_t::fitValueFields() {
    for (const fieldPlace_t& place : fieldPlaces) {
        const QString title = QLatin1String(place.title);
        QWidget* field = d->numberField(title);
        if (!field)
            continue;
        // Reset first so that a field can also narrow when a unit change makes its texts shorter.
        field->setMinimumWidth(0);
        for (const QString& text : widestTexts(title))
            private_t::widenFor(field, text);
        // The current text counts too, in case it is wider than the estimates.
        private_t::widenFor(field, valueText(title));
    }
}

// Gives an empty string for a title that matches no field.
QString statusWidget_t::valueText(const QString& title) const {
    if (title == QLatin1String(rangeTitle))
        return d->range->text();
    if (const auto name = d->names.find(title); name != d->names.end())
        return name->second->name();
    const auto found = d->numbers.find(title);
    return found == d->numbers.end() ? QString() : found->second->text();
}

QLineEdit* statusWidget_t::rangeField() const { return d->range; }

// Only the device values are cleared; the name fields keep what they show.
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
    // With no primary vessel, every device value reads as no data.
    if (!primary) {
        clearDeviceValues();
        return;
    }
    const double now = vorn_common_qt::dataTimestamp();
    const dataStore_t& store = primary->dataStore();
    QVariant v;
    // v is reused; each ternary reads it only when its own lookup succeeded and was recent.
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
    // The range field widens like any other number field does.
    private_t::widenFor(d->range, d->range->text());
}

void statusWidget_t::updateSensorPosition(const lxgeodesy::coordLL_t& p) {
    // unset lies far past both limits, so it fails this test without an equality check. Example: a
    // latitude of 1.6 rad, past π/2 ≈ 1.571, also shows no data.
    const bool valid = std::abs(p.latitude) <= M_PI_2 && std::abs(p.longitude) <= M_PI;
    const vorn_common_qt::latLonStringOptions_t options = vorn_common_qt_gui::guiSettings_t::get().latLonOptions();
    d->show("Latitude:", valid ? vorn_common_qt::latitudeString(p.latitude, options) : vorn_common_qt::NoDataString);
    d->show("Longitude:", valid ? vorn_common_qt::longitudeString(p.longitude, options) : vorn_common_qt::NoDataString);
}

void statusWidget_t::updateSensorProjectedPosition(const lxgeodesy::coordXY_t& p) {
    // Each coordinate is tested against unset only, so any other value shows.
    const bool valid = p.x != unset && p.y != unset;
    d->show("Easting:", valid ? vorn_common_qt::distanceString(p.x, guiDistance(), 3) : vorn_common_qt::NoDataString);
    d->show("Northing:", valid ? vorn_common_qt::distanceString(p.y, guiDistance(), 3) : vorn_common_qt::NoDataString);
}

void statusWidget_t::updateVesselCourse(double course) {
    // The range is inclusive, so a course of exactly 2π still shows, as widestTexts assumes.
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
    // A negative speed shows no data; there is no upper limit.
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
    // With no primary vessel the names are left as they were.
    if (!primary)
        return;
    const vesselSettings_t& settings = primary->vesselSettings();
    // Kept so that updateOffsetName can show the datum when no sensor offset is set.
    d->datumName = settings.datumName();
    // A vessel without an input device clears the device values at once, without waiting for the
    // next clock tick.
    if (!settings.inputDevice())
        clearDeviceValues();
    d->show("Ship Name:", settings.shipName());
    offset_t* offset = settings.sensorOffset();
    // followObject is given d->sensorOffset, the new offset and two handlers of this widget.
    followObject(d->sensorOffset, offset, this, &statusWidget_t::updateOffsetName,
                 &statusWidget_t::noticeSensorOffsetDeleted);
    // Called at once, so the name shows even when the offset has not changed.
    updateOffsetName();
}

void statusWidget_t::updateOffsetName() {
    // With no offset, or once it is gone, the datum name shows in its place.
    d->show("Ship Offset:", d->sensorOffset ? d->sensorOffset->name() : d->datumName);
}

// Unlike noticeCurrentPointDeleted, this leaves the shown name in place until the next
// updateOffsetName.
void statusWidget_t::noticeSensorOffsetDeleted() { d->sensorOffset = nullptr; }

void statusWidget_t::updateCurrentPoint() {
    corePoint_t* point = overheadSettings_t::instance().currentPoint();
    followObject(d->currentPoint, point, this, &statusWidget_t::updatePointName,
                 &statusWidget_t::noticeCurrentPointDeleted);
    // Called at once, so the name shows even when no change signal comes from the point.
    updatePointName();
}

void statusWidget_t::updatePointName() {
    d->show("Current Point:", d->currentPoint ? d->currentPoint->name() : vorn_common_qt::NoDataString);
}

void statusWidget_t::noticeCurrentPointDeleted() {
    // The name is refreshed at once, so no data replaces the deleted point's name.
    d->currentPoint = nullptr;
    updatePointName();
}

// Each alert level recolours only the range field; clearing returns it to the plain style the
// constructor set.
void statusWidget_t::handleWhiteAlert() { applyStyleSheet(d->range, getAlertStyleSheet(alertStyleWhite)); }
void statusWidget_t::handleYellowAlert() { applyStyleSheet(d->range, getAlertStyleSheet(alertStyleYellow)); }
void statusWidget_t::handleRedAlert() { applyStyleSheet(d->range, getAlertStyleSheet(alertStyleRed)); }
void statusWidget_t::handleClearAlerts() { applyStyleSheet(d->range, getAlertStyleSheet(alertStylePlain)); }

}
