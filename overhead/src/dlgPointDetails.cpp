/*
 * A tool dialog that edits one point, or several points at once. With one point every field is
 * open, and the position can be typed as latitude/longitude or northing/easting, taken from the
 * primary vessel's input device, or picked on the map. With several points only type, visibility,
 * joined flag and watch circle can change, and each list shows a value only when all points agree.
 * setPoints loads and displays the points, the lat/lon and grid fields keep each other in step
 * through the geodetic settings, and submit validates the form, writes it back into the held
 * points and accepts. A map pick runs from the checked Get Point button through setPointRequest
 * and receiveMapPoint, with handleSetPointRequest making the dialog transparent and endPick
 * restoring it.
 */
#include <hestrel-overhead1/dlgPointDetails.h>

#include <hestrel-overhead1/dlgPoints.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/pointType.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel-overhead1/vesselSettings.h>

#include "pointEditor.h"
#include "surveyRows.h"

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/device.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-common-qt1/units.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace hestrel::overhead {

namespace {
using geodetics = hestrel::geodetics::geodeticSettings_t;
// Shown in the name field when more than one point is loaded; the field is then disabled, and
// submit writes names only for a single point.
const QString multipleName = QStringLiteral("*Multiple*");

using pointEditor::toGui;
using pointEditor::toMetres;

// The vessel's input device as a remote device, or null.
vorn_common_qt::remoteDevice_t* primaryRemoteDevice() {
    const vessel_t* vessel = shipManager_t::instance().primaryVessel();
    // A missing vessel, input device or remote device at any step yields null, so callers need
    // only one check.
    hestrel::device_t* device = vessel ? vessel->vesselSettings().inputDevice() : nullptr;
    return device ? device->remoteDevice() : nullptr;
}

bool primaryHasInputDevice() {
    const vessel_t* vessel = shipManager_t::instance().primaryVessel();
    // Only needs an input device to exist; useHere still returns quietly if that device has no
    // remote device.
    return vessel && vessel->vesselSettings().inputDevice();
}
}

struct dlgPointDetails_t::private_t {
    QLineEdit* name = nullptr;
    vorn_common_qt_gui::latitudeEdit_t* latitude = nullptr;
    vorn_common_qt_gui::longitudeEdit_t* longitude = nullptr;
    QLineEdit *northing = nullptr, *easting = nullptr;
    QComboBox *type = nullptr, *visible = nullptr, *joined = nullptr;
    QGroupBox *pointData = nullptr, *noGo = nullptr;
    QLineEdit *watchCircle = nullptr, *noGoWarn = nullptr, *noGoAlert = nullptr;
    // Working copies of the points: receiveMapPoint and submit change them in place, and points()
    // returns them.
    QVector<point_t> points;
    // The name the single point had when the editor received it.
    QString receivedName;
    // Decides in validateInputs whether the name rules apply even to an unchanged name.
    bool newPoint = true;
    QPushButton *useHere = nullptr, *getPoint = nullptr;

    // False for an empty list as well as for several points, so every per-point path also skips
    // the empty case.
    bool single() const { return points.size() == 1; }
};

dlgPointDetails_t::dlgPointDetails_t(QWidget* parent) : QDialog(parent), d(new private_t) {
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    buildForm();
    makeConnections();
    // Set before any points are loaded; setPoints checks it again.
    d->useHere->setEnabled(primaryHasInputDevice());
}

dlgPointDetails_t::~dlgPointDetails_t() {
    disconnectChildren(this);
    delete d;
}

void dlgPointDetails_t::buildForm() {
    setObjectName(QStringLiteral("dlgPointDetails"));
    setWindowTitle(tr("Point Details"));
    auto lineEdit = [this](const char* name, const char* mask, const char* text) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        // The mask is applied before the text so that the starting text is laid out by the mask.
        edit->setInputMask(QLatin1String(mask));
        edit->setText(QLatin1String(text));
        return edit;
    };
    auto yesNoCombo = [this](const char* name) {
        auto* combo = new QComboBox(this);
        combo->setObjectName(QLatin1String(name));
        combo->addItems({tr("No"), tr("Yes")});
        return combo;
    };

    auto* info = new QGroupBox(tr("Point Information"), this);
    auto* infoForm = new QFormLayout(info);
    d->name = new QLineEdit(this);
    d->name->setObjectName(QStringLiteral("nameLineEdit"));
    d->latitude = new vorn_common_qt_gui::latitudeEdit_t(this);
    d->latitude->setObjectName(QStringLiteral("latitudeEdit"));
    d->longitude = new vorn_common_qt_gui::longitudeEdit_t(this);
    d->longitude->setObjectName(QStringLiteral("longitudeEdit"));
    // The mask allows eight integer digits and three decimals; the part after the semicolon makes
    // a space the blank character.
    d->northing = lineEdit("northingLineEdit", "99999999.999; ", "00000000.000");
    d->easting = lineEdit("eastingLineEdit", "99999999.999; ", "00000000.000");
    d->type = new QComboBox(this);
    d->type->setObjectName(QStringLiteral("typeCombo"));
    // setPoints, submit and checkPointType treat a list index as the pointType_t value itself.
    for (unsigned t = pointAnchor; t < pointUnknown; ++t)
        d->type->addItem(pointTypeString(pointType_t(t)));
    d->visible = yesNoCombo("isVisibleCombo");
    infoForm->addRow(tr("Point Name:"), d->name);
    infoForm->addRow(tr("Latitude:"), d->latitude);
    infoForm->addRow(tr("Longitude:"), d->longitude);
    infoForm->addRow(tr("Northing:"), d->northing);
    infoForm->addRow(tr("Easting:"), d->easting);
    infoForm->addRow(tr("Type:"), d->type);
    infoForm->addRow(tr("Visible:"), d->visible);

    d->pointData = new QGroupBox(tr("Point Data"), this);
    d->pointData->setObjectName(QStringLiteral("pointDataGroup"));
    auto* dataForm = new QFormLayout(d->pointData);
    // Starts showing only the decimal point; setPoints fills the real value through
    // updateDistances.
    d->watchCircle = lineEdit("watchCircleLineEdit", "9999.999; ", ".");
    d->joined = yesNoCombo("joinedPointCombo");
    dataForm->addRow(tr("Watch Circle:"), d->watchCircle);
    dataForm->addRow(tr("Joined Point:"), d->joined);

    d->noGo = new QGroupBox(tr("NoGo Data"), this);
    d->noGo->setObjectName(QStringLiteral("noGoGroup"));
    auto* noGoForm = new QFormLayout(d->noGo);
    d->noGoWarn = lineEdit("noGoWarnLineEdit", "9999.999; ", "");
    d->noGoAlert = lineEdit("noGoAlertLineEdit", "9999.999; ", "");
    noGoForm->addRow(tr("NoGo Warn:"), d->noGoWarn);
    noGoForm->addRow(tr("NoGo Alert:"), d->noGoAlert);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // Action-role buttons neither accept nor reject, so Use Here and Get Point leave the dialog
    // open.
    d->useHere = buttons->addButton(tr("Use Here"), QDialogButtonBox::ActionRole);
    d->useHere->setObjectName(QStringLiteral("useHereButton"));
    d->getPoint = new QPushButton(QIcon(QStringLiteral(":/getPoint.png")), QString(), this);
    d->getPoint->setObjectName(QStringLiteral("getPointButton"));
    // While checked, a map pick is in progress; receiveMapPoint accepts a point only in this
    // state.
    d->getPoint->setCheckable(true);
    d->getPoint->setToolTip(tr("Get point"));
    buttons->addButton(d->getPoint, QDialogButtonBox::ActionRole);
    // Keys are this editor's own: no default button takes Enter.
    for (QAbstractButton* b : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(b))
            push->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &dlgPointDetails_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(info);
    layout->addWidget(d->pointData);
    layout->addWidget(d->noGo);
    layout->addWidget(buttons);
    // A fixed size lets the dialog shrink and grow as checkPointType swaps the NoGo and Point Data
    // groups.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Stays hidden until checkPointType finds the NoGo type selected.
    d->noGo->hide();
}

void dlgPointDetails_t::makeConnections() {
    // Distances are shown in the GUI unit, so a unit change redraws them from the stored metre
    // values.
    connect(&vorn_common_qt_gui::guiSettings_t::get(), &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &dlgPointDetails_t::updateDistances);
    connect(d->useHere, &QPushButton::clicked, this, &dlgPointDetails_t::useHere);
    connect(d->getPoint, &QPushButton::toggled, this, &dlgPointDetails_t::handleGetPointToggled);
    // Changing the type swaps which group of distance fields is shown.
    connect(d->type, &QComboBox::currentIndexChanged, this, &dlgPointDetails_t::checkPointType);
    for (vorn_common_qt_gui::coordinateEdit_t* edit :
         {static_cast<vorn_common_qt_gui::coordinateEdit_t*>(d->latitude),
          static_cast<vorn_common_qt_gui::coordinateEdit_t*>(d->longitude)}) {
        // Finishing a coordinate or switching its hemisphere both recompute northing and easting.
        connect(edit, &vorn_common_qt_gui::coordinateEdit_t::editingFinished, this,
                &dlgPointDetails_t::updateValuesFromLatLon);
        connect(edit, &vorn_common_qt_gui::coordinateEdit_t::dirComboIndexChanged, this,
                &dlgPointDetails_t::updateValuesFromLatLon);
    }
    // Grid edits go the other way, redrawing latitude and longitude.
    connect(d->northing, &QLineEdit::editingFinished, this, &dlgPointDetails_t::updateValuesFromXY);
    connect(d->easting, &QLineEdit::editingFinished, this, &dlgPointDetails_t::updateValuesFromXY);
    // Only a vessel that is primary at construction gets connected.
    if (vessel_t* vessel = shipManager_t::instance().primaryVessel())
        connect(vessel, &vessel_t::settingsModified, this, &dlgPointDetails_t::handlePrimaryVesselSettingsChanged);
    // A change of current point may lock or unlock the Visible list.
    connect(&overheadSettings_t::instance(), &overheadSettings_t::newCurrentPoint, this,
            &dlgPointDetails_t::checkCurrentPoint);
}

const QVector<point_t>& dlgPointDetails_t::points() const { return d->points; }
bool dlgPointDetails_t::newPoint() const { return d->newPoint; }

void dlgPointDetails_t::setPoints(QVector<point_t> points, bool newPoint) {
    d->points = std::move(points);
    d->newPoint = newPoint;
    // Used by validateInputs to tell an unchanged name from one the operator typed; empty when
    // several points are loaded.
    d->receivedName = d->single() ? d->points.front().name() : QString();
    d->name->setText(d->single() ? d->receivedName : multipleName);
    // For example, a single point named A1 gives the title "Point Details (A1)", and several
    // points give "Point Details (*Multiple*)".
    setWindowTitle(d->name->text().isEmpty() ? tr("Point Details") : tr("Point Details (%1)").arg(d->name->text()));

    // Each list shows the value all points share, and no selection otherwise.
    auto common = [this](QComboBox* combo, auto value) {
        // Example: types 2, 2 and 3 differ, so the list gets index -1 and shows no selection;
        // types 2, 2, 2 select index 2.
        const auto first = value(d->points.front());
        bool same = true;
        for (const point_t& p : d->points)
            same = same && value(p) == first;
        combo->setCurrentIndex(same ? int(first) : -1);
    };
    // The lambda reads front(), so an empty list must never reach it.
    if (!d->points.isEmpty()) {
        // A point of unknown type maps to -1 and leaves the type list blank.
        common(d->type, [](const point_t& p) { return p.type() < pointUnknown ? int(p.type()) : -1; });
        common(d->visible, [](const point_t& p) { return int(p.isVisible()); });
        common(d->joined, [](const point_t& p) { return int(p.joinedPoint()); });
    }
    updateDistances();
    if (d->single()) {
        const lxgeodesy::coordLL_t& display = d->points.front().displayPosition();
        // A stored position out of range is shown as 0, 0 instead.
        showDisplayPosition(surveyText::inRange(display) ? display : lxgeodesy::coordLL_t(0, 0));
        // Fills northing and easting from the position just shown.
        updateValuesFromLatLon();
        checkCurrentPoint();
    }
    checkPointType();
    // Per-point controls are usable only when exactly one point is loaded.
    for (QWidget* w : std::initializer_list<QWidget*>{d->name, d->latitude, d->longitude, d->easting, d->northing,
                                                       d->noGoWarn, d->noGoAlert, d->getPoint, d->useHere})
        w->setEnabled(d->single());
    // Use Here also needs an input device on the primary vessel.
    if (d->single())
        d->useHere->setEnabled(primaryHasInputDevice());
}

void dlgPointDetails_t::updateDistances() {
    if (d->points.isEmpty())
        return;
    // Circles are compared at six significant digits. If any differs, the field is cleared and the
    // method returns before the NoGo fields and Joined list are touched.
    const QString firstCircle = QString::number(d->points.front().watchCircle(), 'g', 6);
    for (const point_t& p : d->points)
        if (QString::number(p.watchCircle(), 'g', 6) != firstCircle) {
            d->watchCircle->clear();
            return;
        }
    const point_t& first = d->points.front();
    // A single NoGo point shows its warn and alert distances, with a zero circle and Joined set to
    // No.
    if (d->single() && first.type() == pointNoGo) {
        d->noGoWarn->setText(surveyText::fixed(toGui(first.noGoWarnDistance()), 8, 3));
        d->noGoAlert->setText(surveyText::fixed(toGui(first.noGoAlertDistance()), 8, 3));
        d->watchCircle->setText(surveyText::fixed(0, 8, 3));
        d->joined->setCurrentIndex(0);
        return;
    }
    // Otherwise the NoGo fields show zero and the shared circle is shown in the GUI unit.
    d->noGoWarn->setText(surveyText::fixed(0, 8, 3));
    d->noGoAlert->setText(surveyText::fixed(0, 8, 3));
    d->watchCircle->setText(surveyText::fixed(toGui(first.watchCircle()), 8, 3));
    bool sameJoined = true;
    for (const point_t& p : d->points)
        sameJoined = sameJoined && p.joinedPoint() == first.joinedPoint();
    // Joined stays blank, index -1, unless every point has the same flag.
    d->joined->setCurrentIndex(sameJoined ? int(first.joinedPoint()) : -1);
}

bool dlgPointDetails_t::editorPosition(lxgeodesy::coordLL_t& display) const {
    // coordLL_t takes longitude before latitude here, as in useHere.
    display = lxgeodesy::coordLL_t(d->longitude->radians(), d->latitude->radians());
    return surveyText::inRange(display);
}

void dlgPointDetails_t::showDisplayPosition(const lxgeodesy::coordLL_t& display) {
    d->latitude->setLatitude(display.latitude);
    d->longitude->setLongitude(display.longitude);
}

void dlgPointDetails_t::updateValuesFromLatLon() {
    lxgeodesy::coordLL_t display;
    // An out-of-range position warns and leaves the grid fields as they were.
    if (!editorPosition(display)) {
        operatorPrompts_t::current().warning(tr("Invalid Coordinates"), tr("Please enter valid coordinates and try again"));
        return;
    }
    pointEditor::showGrid(display, d->northing, d->easting);
}

void dlgPointDetails_t::updateValuesFromXY() {
    double x = 0, y = 0;
    surveyText::number(d->easting->text(), x);
    surveyText::number(d->northing->text(), y);
    lxgeodesy::coordLL_t display;
    // The typed values are in the GUI unit and are converted to metres before the grid-to-lat/lon
    // conversion.
    if (!geodetics::instance().displayXY2LL(lxgeodesy::coordXY_t(toMetres(x), toMetres(y)), display)) {
        operatorPrompts_t::current().warning(
            tr("Invalid Coordinates"), tr("Cannot convert XY to Lat/Lon.  Please enter valid coordinates and try again"));
        return;
    }
    showDisplayPosition(display);
}

void dlgPointDetails_t::useHere() {
    vorn_common_qt::remoteDevice_t* device = primaryRemoteDevice();
    if (!device)
        return;
    const auto position = device->displayPosition();
    // A position that is not recent within 3 of the data timestamp, or is not valid, is ignored
    // silently.
    if (!position.isRecent(vorn_common_qt::dataTimestamp(), 3) || !position.value.isValid())
        return;
    showDisplayPosition(lxgeodesy::coordLL_t(position.value.longitude, position.value.latitude));
    updateValuesFromLatLon();
}

void dlgPointDetails_t::handlePrimaryVesselSettingsChanged() {
    // Use Here needs both an input device and a single point.
    d->useHere->setEnabled(primaryHasInputDevice() && d->single());
}

void dlgPointDetails_t::handleGetPointToggled(bool on) {
    if (on)
        emit setPointRequest();
}

void dlgPointDetails_t::endPick() {
    d->getPoint->setChecked(false);
    setWindowOpacity(1.0);
}

void dlgPointDetails_t::receiveMapPoint(const lxgeodesy::coordXY_t& point) {
    // Read before endPick, which unchecks the button.
    const bool wanted = d->getPoint->isChecked() && d->single();
    endPick();
    if (!wanted)
        return;
    // Tells the map side that this pick is finished.
    emit cancelPointRequest();
    lxgeodesy::coordLL_t display, raw;
    // A pick that cannot be converted leaves the point and fields unchanged.
    if (!pointEditor::pickedPosition(point, display, raw))
        return;
    // The raw position goes straight into the held point; submit sets the position again from the
    // editor fields.
    d->points.front().setPosition(raw);
    showDisplayPosition(display);
    updateValuesFromLatLon();
}

// Transparent rather than hidden, since hideEvent would call endPick and end the pick.
void dlgPointDetails_t::handleSetPointRequest() { setWindowOpacity(0.0); }
void dlgPointDetails_t::handleCancelPointRequest() { endPick(); }

void dlgPointDetails_t::checkPointType() {
    // A blank type, index -1, counts as not NoGo and shows Point Data.
    const bool noGo = d->type->currentIndex() == pointNoGo;
    d->noGo->setVisible(noGo);
    d->pointData->setVisible(!noGo);
}

void dlgPointDetails_t::checkCurrentPoint() {
    if (!d->single())
        return;
    // The current point is forced visible, and its Visible list is locked.
    const bool current = d->points.front().currentPoint();
    if (current)
        d->visible->setCurrentIndex(1);
    d->visible->setEnabled(!current);
}

bool dlgPointDetails_t::validateInputs() {
    vorn_common_qt_gui::errorText_t error;
    if (d->single()) {
        const QString name = d->name->text();
        if (name.isEmpty())
            error << tr("Invalid point name") << "\n";
        // The name rules hold for a name the operator gives; a point imported or
        // taken from lease data keeps its stored name through other edits.
        const bool named = d->newPoint || name != d->receivedName;
        if (named && surveyText::hasForbiddenCharacter(name))
            error << tr("Point name cannot contain commas, single quotes, or double quotes.") << "\n";
        // The duplicate check runs only when the parent is the points page.
        const auto* page = qobject_cast<const dlgPoints_t*>(parentWidget());
        if (named && page && page->doesNameExist(name))
            error << tr("A Point with the name %1 already exists.  Please select a new name.").arg(name) << "\n";
        lxgeodesy::coordLL_t display, raw;
        // A position must be both in range and convertible to raw coordinates.
        if (!editorPosition(display) || !geodetics::instance().displayToRaw(display, raw))
            error << tr("Invalid point position") << "\n";
    }
    double warn = 0, alert = 0, circle = 0;
    if (d->type->currentIndex() == pointNoGo) {
        const bool warnOk = surveyText::number(d->noGoWarn->text(), warn);
        const bool alertOk = surveyText::number(d->noGoAlert->text(), alert);
        if (!warnOk)
            error << tr("Invalid value for NoGo Warning") << "\n";
        if (!alertOk)
            error << tr("Invalid value for NoGo Alert") << "\n";
        // Example: warn 100 and alert 50 pass; warn 50 and alert 50 fail, since alert must be
        // strictly smaller.
        if (warnOk && alertOk && alert >= warn)
            error << tr("NoGo Warn value must be greater than NoGo Alert value") << "\n";
    } else if (!surveyText::number(d->watchCircle->text(), circle) &&
               !(d->points.size() > 1 && surveyText::isBlank(d->watchCircle->text()))) {
        error << tr("Invalid value for Watch Circle") << "\n";
    }
    if (error.isEmpty())
        return true;
    operatorPrompts_t::current().warning(tr("Error"), error.text().trimmed());
    return false;
}

void dlgPointDetails_t::submit() {
    // With no points loaded, Ok does nothing and the dialog stays open.
    if (d->points.isEmpty() || !validateInputs())
        return;
    if (d->single()) {
        lxgeodesy::coordLL_t display, raw;
        // validateInputs has already checked the range, so only the raw conversion can still fail.
        editorPosition(display);
        if (!geodetics::instance().displayToRaw(display, raw)) {
            operatorPrompts_t::current().warning(tr("Invalid Coordinates"), tr("Failed to convert the coordinates"));
            return;
        }
        d->points.front().setName(d->name->text());
        d->points.front().setPosition(raw);
    }
    const int type = d->type->currentIndex();
    const bool noGo = type == pointNoGo;
    double warn = 0, alert = 0, circle = 0;
    if (noGo) {
        surveyText::number(d->noGoWarn->text(), warn);
        surveyText::number(d->noGoAlert->text(), alert);
    }
    // True only when a non-NoGo type has a number typed in the circle field.
    const bool circleTyped = !noGo && surveyText::number(d->watchCircle->text(), circle);
    for (point_t& p : d->points) {
        // A blank type, meaning the points differed, leaves each point's type.
        if (type >= 0)
            p.setType(unsigned(type));
        // A blank Visible list changes nothing, and the current point's visibility is never
        // changed.
        if (d->visible->currentIndex() >= 0 && !p.currentPoint())
            p.setVisible(d->visible->currentIndex() != 0);
        if (noGo) {
            p.setJoinedPoint(false);
            p.setWatchCircle(0);
        } else {
            // Setting a point to NoGo always clears its joined flag and circle.
            if (d->joined->currentIndex() >= 0)
                p.setJoinedPoint(d->joined->currentIndex() != 0);
            // A single point always takes the field, so blank text writes the circle value left by
            // the failed parse; several points change only when a number was typed.
            if (circleTyped || d->points.size() == 1)
                p.setWatchCircle(toMetres(circle));
        }
        // Every point gets these distances, which are zero unless the type is NoGo.
        p.setNoGoWarnDistance(toMetres(warn));
        p.setNoGoAlertDistance(toMetres(alert));
    }
    accept();
}

void dlgPointDetails_t::closeEvent(QCloseEvent* event) {
    // Closing or hiding ends any pick, so the dialog never stays transparent or left checked.
    endPick();
    event->accept();
}

void dlgPointDetails_t::hideEvent(QHideEvent* event) {
    endPick();
    event->accept();
}

void dlgPointDetails_t::keyPressEvent(QKeyEvent* event) {
    // The Escape callback cancels a pick on the map side as well as in the dialog.
    pointEditor::handleEscape(this, event, [this] {
        emit cancelPointRequest();
        endPick();
    });
}

}
