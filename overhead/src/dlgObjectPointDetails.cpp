/*
 * A tool dialog for entering one position in three ways: display-system latitude and longitude,
 * grid northing and easting, or range and bearing from a previous point. After any edit, the
 * matching update slot converts through the geodeticSettings singleton and rewrites the other
 * fields. The stored point is in raw coordinates and changes only on submit, on a map pick, or
 * through setPoint. Callers set the first-point state, then the previous point, then the point.
 * The get-point button starts a map pick, receiveMapPoint fills the fields, and endPick restores
 * the button and window.
 */
#include <hestrel-overhead1/dlgObjectPointDetails.h>

#include <hestrel-overhead1/operatorPrompts.h>

#include "pointEditor.h"
#include "surveyRows.h"

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/coordUV.h>
#include <vorn-common-qt1/units.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace hestrel::overhead {

namespace {
using geodetics = hestrel::geodetics::geodeticSettings_t;

using pointEditor::toGui;
using pointEditor::toMetres;
}

// Fields hold display values, while point and previousRaw are raw coordinates; all range and
// bearing maths works from previousDisplay.
struct dlgObjectPointDetails_t::private_t {
    vorn_common_qt_gui::latitudeEdit_t* latitude = nullptr;
    vorn_common_qt_gui::longitudeEdit_t* longitude = nullptr;
    QLineEdit *northing = nullptr, *easting = nullptr, *range = nullptr, *bearing = nullptr;
    QGroupBox *rangeBearingGroup = nullptr, *previousGroup = nullptr;
    QLabel *previousLatitude = nullptr, *previousLongitude = nullptr;
    QPushButton* getPoint = nullptr;
    // Raw coordinates returned by point(); written by setPoint, submit and receiveMapPoint, never
    // by the field-update slots.
    lxgeodesy::coordLL_t point;
    lxgeodesy::coordLL_t previousRaw;
    lxgeodesy::coordLL_t previousDisplay;
    // Reported by newPoint(); when true, setPoint zeroes every field instead of converting the
    // given point.
    bool newPoint = true;
    // While true, the range/bearing and previous-point groups are hidden and the update slots stop
    // after filling lat/lon or grid.
    bool firstPoint = true;
};

dlgObjectPointDetails_t::dlgObjectPointDetails_t(QWidget* parent) : QDialog(parent), d(new private_t) {
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    buildForm();
    // Both coordinate edits are cast to their shared base so one loop can wire them; a change of
    // the direction combo recomputes just as a finished edit does.
    for (vorn_common_qt_gui::coordinateEdit_t* edit :
         {static_cast<vorn_common_qt_gui::coordinateEdit_t*>(d->latitude),
          static_cast<vorn_common_qt_gui::coordinateEdit_t*>(d->longitude)}) {
        connect(edit, &vorn_common_qt_gui::coordinateEdit_t::editingFinished, this,
                &dlgObjectPointDetails_t::updateValuesFromLatLon);
        connect(edit, &vorn_common_qt_gui::coordinateEdit_t::dirComboIndexChanged, this,
                &dlgObjectPointDetails_t::updateValuesFromLatLon);
    }
    connect(d->northing, &QLineEdit::editingFinished, this, &dlgObjectPointDetails_t::updateValuesFromXY);
    connect(d->easting, &QLineEdit::editingFinished, this, &dlgObjectPointDetails_t::updateValuesFromXY);
    connect(d->range, &QLineEdit::editingFinished, this, &dlgObjectPointDetails_t::updateValuesFromRangeBearing);
    connect(d->bearing, &QLineEdit::editingFinished, this, &dlgObjectPointDetails_t::updateValuesFromRangeBearing);
    connect(d->getPoint, &QPushButton::toggled, this, &dlgObjectPointDetails_t::handleGetPointToggled);
    // Grid and range text depend on the display coordinate system and the distance unit, so a
    // change of either refreshes the fields.
    connect(&geodetics::instance(), &geodetics::displayCSChanged, this, &dlgObjectPointDetails_t::followSettings);
    connect(&vorn_common_qt_gui::guiSettings_t::get(), &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &dlgObjectPointDetails_t::followSettings);
    // The dialog starts as a first-point editor, with range/bearing hidden and the previous point
    // cleared.
    setIsFirstPoint(true);
}

dlgObjectPointDetails_t::~dlgObjectPointDetails_t() {
    // d is freed only after the connections are dropped, because every slot connected above reads
    // through d.
    disconnectChildren(this);
    delete d;
}

void dlgObjectPointDetails_t::buildForm() {
    setObjectName(QStringLiteral("dlgObjectPointDetails"));
    setWindowTitle(tr("Point Details"));
    resize(346, 370);
    // The mask fixes each field's shape; for example "99999999.999; " asks for 8 integer and 3
    // decimal digits and shows blanks as spaces, matching the zero-filled initial text.
    auto lineEdit = [this](const char* name, const char* mask, const char* text) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setInputMask(QLatin1String(mask));
        edit->setText(QLatin1String(text));
        return edit;
    };
    auto* position = new QGroupBox(this);
    auto* positionForm = new QFormLayout(position);
    d->latitude = new vorn_common_qt_gui::latitudeEdit_t(this);
    d->latitude->setObjectName(QStringLiteral("latitudeEdit"));
    d->latitude->setFocusPolicy(Qt::TabFocus);
    d->longitude = new vorn_common_qt_gui::longitudeEdit_t(this);
    d->longitude->setObjectName(QStringLiteral("longitudeEdit"));
    positionForm->addRow(tr("Latitude:"), d->latitude);
    positionForm->addRow(tr("Longitude:"), d->longitude);

    auto* grid = new QGroupBox(this);
    auto* gridForm = new QFormLayout(grid);
    d->northing = lineEdit("northingLineEdit", "99999999.999; ", "00000000.000");
    d->easting = lineEdit("eastingLineEdit", "99999999.999; ", "00000000.000");
    gridForm->addRow(tr("Northing:"), d->northing);
    gridForm->addRow(tr("Easting:"), d->easting);

    d->rangeBearingGroup = new QGroupBox(this);
    d->rangeBearingGroup->setObjectName(QStringLiteral("rangeBearingGroup"));
    auto* rangeForm = new QFormLayout(d->rangeBearingGroup);
    d->range = lineEdit("rangeLineEdit", "999999.999; ", "000000.000");
    d->bearing = lineEdit("bearingLineEdit", "999.99; ", "000.00");
    rangeForm->addRow(tr("Range:"), d->range);
    rangeForm->addRow(tr("Bearing:"), d->bearing);

    d->previousGroup = new QGroupBox(tr("Previous Point"), this);
    d->previousGroup->setObjectName(QStringLiteral("previousPointGroup"));
    auto* previousForm = new QFormLayout(d->previousGroup);
    d->previousLatitude = new QLabel(this);
    d->previousLatitude->setObjectName(QStringLiteral("previousLatitudeLabel"));
    d->previousLongitude = new QLabel(this);
    d->previousLongitude->setObjectName(QStringLiteral("previousLongitudeLabel"));
    previousForm->addRow(tr("Latitude:"), d->previousLatitude);
    previousForm->addRow(tr("Longitude:"), d->previousLongitude);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    // Checkable so it stays down while a map pick is pending; endPick releases it.
    d->getPoint = new QPushButton(QIcon(QStringLiteral(":/getPoint.png")), QString(), this);
    d->getPoint->setObjectName(QStringLiteral("getPointButton"));
    d->getPoint->setCheckable(true);
    d->getPoint->setToolTip(tr("Get point"));
    buttons->addButton(d->getPoint, QDialogButtonBox::ActionRole);
    // With autoDefault off, a button does not become the dialog default just by taking focus.
    for (QAbstractButton* b : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(b))
            push->setAutoDefault(false);
    // Ok runs submit, which validates before accepting; Cancel only closes, so d->point keeps its
    // earlier value.
    connect(buttons, &QDialogButtonBox::accepted, this, &dlgObjectPointDetails_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(position);
    layout->addWidget(grid);
    layout->addWidget(d->rangeBearingGroup);
    layout->addWidget(d->previousGroup);
    layout->addWidget(buttons);
}

const lxgeodesy::coordLL_t& dlgObjectPointDetails_t::point() const { return d->point; }
bool dlgObjectPointDetails_t::newPoint() const { return d->newPoint; }

// Only true clears the previous point, so setPreviousPoint must come after setIsFirstPoint(true)
// or its value is erased.
void dlgObjectPointDetails_t::setIsFirstPoint(bool first) {
    d->firstPoint = first;
    d->rangeBearingGroup->setHidden(first);
    d->previousGroup->setHidden(first);
    if (first) {
        d->previousRaw = lxgeodesy::coordLL_t();
        d->previousDisplay = lxgeodesy::coordLL_t();
    }
}

void dlgObjectPointDetails_t::setPreviousPoint(const lxgeodesy::coordLL_t& point) {
    // An invalid point is ignored and leaves the earlier previous point and labels untouched.
    if (!point.isValid())
        return;
    d->previousRaw = point;
    // previousRaw is stored before the conversion; the labels change only if conversion to display
    // succeeds.
    if (!geodetics::instance().rawToDisplay(point, d->previousDisplay)) {
        operatorPrompts_t::current().warning(tr("Invalid Coordinates"), tr("Failed to set the previous point"));
        return;
    }
    const auto options = vorn_common_qt_gui::guiSettings_t::get().latLonOptions();
    d->previousLatitude->setText(vorn_common_qt::latitudeString(d->previousDisplay.latitude, options));
    d->previousLongitude->setText(vorn_common_qt::longitudeString(d->previousDisplay.longitude, options));
}

void dlgObjectPointDetails_t::setPoint(const lxgeodesy::coordLL_t& point, bool newPoint) {
    d->point = point;
    d->newPoint = newPoint;
    // A new point shows all zeros; widths 12 and 3 give "00000000.000", the same shape as the grid
    // masks.
    if (newPoint) {
        showDisplayPosition(lxgeodesy::coordLL_t(0, 0));
        d->northing->setText(surveyText::fixed(0, 12, 3));
        d->easting->setText(surveyText::fixed(0, 12, 3));
        showRangeBearing(0, 0);
        return;
    }
    lxgeodesy::coordLL_t display;
    // For an existing point, the lat/lon fields are set and the other fields are derived from
    // them; if conversion fails, the fields keep their old contents.
    if (point.isValid() && geodetics::instance().rawToDisplay(point, display)) {
        showDisplayPosition(display);
        updateValuesFromLatLon();
    }
}

void dlgObjectPointDetails_t::showDisplayPosition(const lxgeodesy::coordLL_t& display) {
    d->latitude->setLatitude(display.latitude);
    d->longitude->setLongitude(display.longitude);
}

void dlgObjectPointDetails_t::showGrid(const lxgeodesy::coordLL_t& display) {
    pointEditor::showGrid(display, d->northing, d->easting);
}

// Range arrives in metres and is shown in the GUI unit at width 10 with 3 decimals; bearing
// arrives in radians, so π/2 is shown as 90.00.
void dlgObjectPointDetails_t::showRangeBearing(double range, double bearing) {
    d->range->setText(surveyText::fixed(toGui(range), 10, 3));
    d->bearing->setText(surveyText::fixed(bearing * 180.0 / M_PI, 6, 2));
}

void dlgObjectPointDetails_t::warnInvalidCoordinates() {
    operatorPrompts_t::current().warning(tr("Invalid Coordinates"), tr("Please enter valid coordinates and try again"));
}

void dlgObjectPointDetails_t::updateValuesFromLatLon() {
    // coordLL_t takes longitude first, then latitude.
    const lxgeodesy::coordLL_t display(d->longitude->radians(), d->latitude->radians());
    if (!surveyText::inRange(display)) {
        warnInvalidCoordinates();
        return;
    }
    showGrid(display);
    // A first point has no previous point to measure from.
    if (d->firstPoint)
        return;
    double range = 0, bearing = 0;
    // The inverse runs from the previous point to this one in the display system; under 0.001 the
    // points coincide and the bearing is shown as 0 rather than whatever the inverse returned.
    if (geodetics::instance().displayInverse(lxgeodesy::coordUV_t(d->previousDisplay), lxgeodesy::coordUV_t(display),
                                             range, bearing))
        showRangeBearing(range, range < 0.001 ? 0.0 : bearing);
}

// The fields follow a unit or display change. The editor is made at start-up
// and mostly hidden: a hidden one has no typed position to complain about.
void dlgObjectPointDetails_t::followSettings() {
    // A visible dialog always recomputes and warns on a bad position; a hidden one recomputes only
    // when the typed position is in range.
    if (isVisible() || surveyText::inRange(lxgeodesy::coordLL_t(d->longitude->radians(), d->latitude->radians())))
        updateValuesFromLatLon();
}

void dlgObjectPointDetails_t::updateValuesFromXY() {
    double x = 0, y = 0;
    // A field without a number is refused, not read as the grid origin.
    if (!surveyText::number(d->easting->text(), x) || !surveyText::number(d->northing->text(), y)) {
        warnInvalidCoordinates();
        return;
    }
    lxgeodesy::coordLL_t display;
    // Typed values are in the GUI distance unit and are converted to metres; x is easting and y is
    // northing.
    if (!geodetics::instance().displayXY2LL(lxgeodesy::coordXY_t(toMetres(x), toMetres(y)), display)) {
        warnInvalidCoordinates();
        return;
    }
    showDisplayPosition(display);
    if (d->firstPoint)
        return;
    double range = 0, bearing = 0;
    if (geodetics::instance().displayInverse(lxgeodesy::coordUV_t(d->previousDisplay), lxgeodesy::coordUV_t(display),
                                             range, bearing))
        showRangeBearing(range, bearing);
}

void dlgObjectPointDetails_t::updateValuesFromRangeBearing() {
    double range = 0, bearing = 0;
    if (!surveyText::number(d->range->text(), range) || !surveyText::number(d->bearing->text(), bearing)) {
        warnInvalidCoordinates();
        return;
    }
    lxgeodesy::coordUV_t to;
    // The traverse runs from previousDisplay by the range in metres, with bearing turned from
    // degrees to radians, so 90 becomes π/2; success is judged by the result's validity.
    geodetics::instance().displayTraverse(lxgeodesy::coordUV_t(d->previousDisplay), toMetres(range),
                                          bearing * M_PI / 180.0, to);
    if (!to.isValid()) {
        warnInvalidCoordinates();
        return;
    }
    // The typed range and bearing are left as entered; only the position and grid fields are
    // rewritten.
    showDisplayPosition(to.ll());
    showGrid(to.ll());
}

void dlgObjectPointDetails_t::submit() {
    // Only the lat/lon fields decide the result; grid and range edits count only because they
    // rewrote those fields. On failure the dialog stays open.
    const lxgeodesy::coordLL_t display(d->longitude->radians(), d->latitude->radians());
    lxgeodesy::coordLL_t raw;
    if (!surveyText::inRange(display) || !geodetics::instance().displayToRaw(display, raw)) {
        operatorPrompts_t::current().warning(tr("Error"), tr("Invalid position"));
        return;
    }
    d->point = raw;
    accept();
}

void dlgObjectPointDetails_t::handleGetPointToggled(bool checked) {
    // Only checking the button starts a pick; the unchecking done by endPick emits nothing.
    if (checked)
        emit setPointRequest();
}

// This undoes both handleSetPointRequest's transparency and the checked button, so no pick state
// outlives a pick.
void dlgObjectPointDetails_t::endPick() {
    d->getPoint->setChecked(false);
    setWindowOpacity(1.0);
}

// The dialog stays open but fully transparent while the operator picks on the map.
void dlgObjectPointDetails_t::handleSetPointRequest() { setWindowOpacity(0.0); }
void dlgObjectPointDetails_t::handleCancelPointRequest() { endPick(); }

void dlgObjectPointDetails_t::receiveMapPoint(const lxgeodesy::coordXY_t& point) {
    // The pending state is read before endPick clears it; a point that arrives with no pick
    // pending is dropped.
    const bool wanted = d->getPoint->isChecked();
    endPick();
    if (!wanted)
        return;
    // A pick that was pending is closed for other listeners as well.
    emit cancelPointRequest();
    lxgeodesy::coordLL_t display, raw;
    if (!pointEditor::pickedPosition(point, display, raw))
        return;
    // A picked point is stored at once as raw coordinates, unlike typed edits, which wait for
    // submit.
    d->point = raw;
    showDisplayPosition(display);
    updateValuesFromLatLon();
}

// Closing or hiding ends any pick, so the window is never left transparent with the button held
// down.
void dlgObjectPointDetails_t::closeEvent(QCloseEvent* event) {
    endPick();
    event->accept();
}

void dlgObjectPointDetails_t::hideEvent(QHideEvent* event) {
    endPick();
    event->accept();
}

void dlgObjectPointDetails_t::keyPressEvent(QKeyEvent* event) {
    // The callback both tells listeners the pick is cancelled and resets this dialog's pick state.
    pointEditor::handleEscape(this, event, [this] {
        emit cancelPointRequest();
        endPick();
    });
}

}
