/*
 * Shows the overhead map settings (join points, gridlines, vessel tracking mode, rotation mode and
 * rotation angle) as read-only labels beside editable controls, and stores edited values in the
 * shared overheadSettings_t singleton. For each setting, an update method writes the label from
 * the singleton and then calls the matching reset method, which copies the same value into the
 * control. The singleton's change signals call these update methods, so the dialog follows changes
 * made elsewhere. Apply writes the values only after checkPassword succeeds and the angle is
 * valid. The settings keep the angle in radians, while the dialog and the project file use
 * degrees.
 */
#include <hestrel-overhead1/dlgMapSettings.h>

#include "settingRows.h"

#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/rotationMode.h>
#include <hestrel-overhead1/vesselTrackingMode.h>

#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace hestrel::overhead {

namespace {
// Keys for saveProjectSettings and loadProjectSettings; a value saved under one name is not found
// by loadProjectSettings once the name changes.
const char* const joinPointsKey = "show_join_points";
const char* const gridLinesKey = "show_grid_lines";
const char* const trackingModeKey = "vessel_tracking_mode";
const char* const rotationModeKey = "rotation_mode";
const char* const rotationAngleKey = "rotation_angle";

// Converts to degrees with up to six significant digits for the read-only label, e.g. 0.785398 rad
// gives "45", whereas the edit box gets a rounded, zero-padded form.
QString degreesText(double radians) { return QString::number(radians * 180.0 / M_PI, 'g', 6); }
}

// One label showing the stored value and one editable control for each setting; the angle uses a
// line edit instead of a combo.
struct dlgMapSettings_t::private_t {
    QLabel *joinPoints = nullptr, *gridlines = nullptr, *tracking = nullptr, *rotationMode = nullptr,
           *rotationAngle = nullptr;
    QComboBox *joinPointsCombo = nullptr, *gridlinesCombo = nullptr, *trackingCombo = nullptr,
              *rotationModeCombo = nullptr;
    QLineEdit* angleEdit = nullptr;
};

dlgMapSettings_t::dlgMapSettings_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgMapSettings"));
    setWindowTitle(tr("Map Settings"));
    resize(315, 287);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    auto* mapGroup = new QGroupBox(tr("Map Settings"), this);
    auto* mapGrid = new QGridLayout(mapGroup);
    d->joinPoints = makeValueLabel(mapGroup, right);
    // The combo index stands for the boolean: reset sets the index from the bool, and submit
    // treats any index other than 0 as true.
    d->joinPointsCombo = makeNoYesCombo(mapGroup, "joinPointsCombo");
    d->gridlines = makeValueLabel(mapGroup, right);
    d->gridlinesCombo = makeNoYesCombo(mapGroup, "gridlinesCombo");
    d->tracking = makeValueLabel(mapGroup, right);
    d->trackingCombo = new QComboBox(mapGroup);
    d->trackingCombo->setObjectName(QStringLiteral("trackingCombo"));
    // Items are added in enum order so that an item's index equals its vesselTrackingMode_t value,
    // which reset and submit rely on when they convert between the two.
    for (unsigned m = 0; m < vesselTrackingModeCount; ++m)
        d->trackingCombo->addItem(vesselTrackingModeString(vesselTrackingMode_t(m)));
    addSettingRow(mapGrid, tr("Join Points:"), d->joinPoints, d->joinPointsCombo);
    addSettingRow(mapGrid, tr("Display Gridlines:"), d->gridlines, d->gridlinesCombo);
    addSettingRow(mapGrid, tr("Vessel Tracking Mode:"), d->tracking, d->trackingCombo);

    auto* rotationGroup = new QGroupBox(tr("Map Rotation"), this);
    auto* rotationGrid = new QGridLayout(rotationGroup);
    d->rotationMode = makeValueLabel(rotationGroup, right);
    d->rotationModeCombo = new QComboBox(rotationGroup);
    d->rotationModeCombo->setObjectName(QStringLiteral("rotationModeCombo"));
    for (unsigned m = 0; m < rotationModeCount; ++m)
        d->rotationModeCombo->addItem(rotationModeString(rotationMode_t(m)));
    d->rotationAngle = makeValueLabel(rotationGroup, right);
    d->angleEdit = new QLineEdit(rotationGroup);
    d->angleEdit->setObjectName(QStringLiteral("angleEdit"));
    // Allows up to three digits with blanks shown as spaces, so the box can hold 0 to 999 but no
    // sign or decimal point; submit enforces the 0 to 360 limit.
    d->angleEdit->setInputMask(QStringLiteral("999; "));
    d->angleEdit->setText(QStringLiteral("000"));
    addSettingRow(rotationGrid, tr("Rotation Mode:"), d->rotationMode, d->rotationModeCombo);
    addSettingRow(rotationGrid, tr("Rotation Angle:"), d->rotationAngle, d->angleEdit);

    auto* buttonGroup = new QGroupBox(this);
    auto* buttons =
        new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Cancel, buttonGroup);
    (new QVBoxLayout(buttonGroup))->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(mapGroup);
    layout->addWidget(rotationGroup);
    layout->addWidget(buttonGroup);

    // Cancel only hides the dialog, and edits stay in the controls until Reset or a settings
    // change signal overwrites them.
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgMapSettings_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &dlgMapSettings_t::reset);
    // Keeps the angle box editable only while the selected rotation mode is user-defined.
    connect(d->rotationModeCombo, &QComboBox::currentIndexChanged, this, &dlgMapSettings_t::checkRotationMode);
    overheadSettings_t& settings = overheadSettings_t::instance();
    connect(&settings, &overheadSettings_t::joinPointsChanged, this, &dlgMapSettings_t::updateJoinPoints);
    connect(&settings, &overheadSettings_t::showGridlinesChanged, this, &dlgMapSettings_t::updateShowGridlines);
    connect(&settings, &overheadSettings_t::vesselTrackingModeChanged, this,
            &dlgMapSettings_t::updateVesselTrackingMode);
    connect(&settings, &overheadSettings_t::mapRotationModeChanged, this, &dlgMapSettings_t::updateRotationMode);
    connect(&settings, &overheadSettings_t::mapRotationAngleChanged, this, &dlgMapSettings_t::updateRotationAngle);
    // Fills every label and control from the current settings, which replaces the placeholder
    // "000".
    updateUi();
}

dlgMapSettings_t::~dlgMapSettings_t() { delete d; }

void dlgMapSettings_t::updateUi() {
    updateJoinPoints();
    updateShowGridlines();
    updateVesselTrackingMode();
    updateRotationMode();
    updateRotationAngle();
}

// Restores the controls from the singleton and leaves the labels alone, so nothing is stored.
void dlgMapSettings_t::reset() {
    resetJoinPoints();
    resetShowGridlines();
    resetVesselTrackingMode();
    resetRotationMode();
    resetRotationAngle();
}

// A change signal for one setting discards unsaved edits only in that setting's control.
void dlgMapSettings_t::updateJoinPoints() {
    d->joinPoints->setText(yesNoText(overheadSettings_t::instance().joinPoints()));
    resetJoinPoints();
}
void dlgMapSettings_t::resetJoinPoints() { d->joinPointsCombo->setCurrentIndex(overheadSettings_t::instance().joinPoints()); }

void dlgMapSettings_t::updateShowGridlines() {
    d->gridlines->setText(yesNoText(overheadSettings_t::instance().showGridlines()));
    resetShowGridlines();
}
void dlgMapSettings_t::resetShowGridlines() {
    d->gridlinesCombo->setCurrentIndex(overheadSettings_t::instance().showGridlines());
}

void dlgMapSettings_t::updateVesselTrackingMode() {
    d->tracking->setText(vesselTrackingModeString(overheadSettings_t::instance().vesselTrackingMode()));
    resetVesselTrackingMode();
}
void dlgMapSettings_t::resetVesselTrackingMode() {
    d->trackingCombo->setCurrentIndex(int(overheadSettings_t::instance().vesselTrackingMode()));
}

void dlgMapSettings_t::updateRotationMode() {
    d->rotationMode->setText(rotationModeString(overheadSettings_t::instance().mapRotationMode()));
    resetRotationMode();
}
void dlgMapSettings_t::resetRotationMode() {
    d->rotationModeCombo->setCurrentIndex(int(overheadSettings_t::instance().mapRotationMode()));
    // Called directly because currentIndexChanged is not emitted when the index is unchanged, and
    // the angle box's enabled state must still match.
    checkRotationMode();
}

void dlgMapSettings_t::checkRotationMode() {
    // Casting the combo index to rotationMode_t works because items were added in enum order.
    d->angleEdit->setEnabled(isRotationModeUserDefined(rotationMode_t(d->rotationModeCombo->currentIndex())));
}

void dlgMapSettings_t::updateRotationAngle() {
    d->rotationAngle->setText(degreesText(overheadSettings_t::instance().mapRotationAngle()));
    resetRotationAngle();
}
void dlgMapSettings_t::resetRotationAngle() {
    const double degrees = overheadSettings_t::instance().mapRotationAngle() * 180.0 / M_PI;
    // Rounds to whole degrees and pads to three digits to fit the input mask, e.g. 0.785398 rad
    // gives 45.0 and then "045", and 2π gives "360".
    d->angleEdit->setText(QStringLiteral("%1").arg(qRound(degrees), 3, 10, QLatin1Char('0')));
}

void dlgMapSettings_t::submit() {
    // Nothing is validated or written unless the password check passes.
    if (!checkPassword())
        return;
    const auto mode = rotationMode_t(d->rotationModeCombo->currentIndex());
    const bool userDefined = isRotationModeUserDefined(mode);
    bool ok = false;
    // Blank mask positions are spaces, so an empty box trims to "" and ok becomes false.
    const double degrees = d->angleEdit->text().trimmed().toDouble(&ok);
    // The angle is checked only in a user-defined mode; in other modes the box is ignored and the
    // stored angle stays unchanged.
    if (userDefined && !(ok && degrees >= 0.0 && degrees <= 360.0)) {
        vorn_common_qt_gui::errorText_t error;
        error << tr("Rotation Angle must be between 0 and 360.") << "\n";
        operatorPrompts_t::current().warning(tr("Error"), error.text().trimmed());
        return;
    }
    // The mode and angle were read before the first setter runs, so a change signal that refreshes
    // a control during these calls cannot alter what is written.
    overheadSettings_t& settings = overheadSettings_t::instance();
    settings.setJoinPoints(d->joinPointsCombo->currentIndex() != 0);
    settings.setShowGridlines(d->gridlinesCombo->currentIndex() != 0);
    settings.setVesselTrackingMode(vesselTrackingMode_t(d->trackingCombo->currentIndex()));
    settings.setMapRotationMode(mode);
    if (userDefined)
        settings.setMapRotationAngle(degrees * M_PI / 180.0);
    emit configurationModified();
    emit projectConfigurationModified();
    emit newAlertMessage(tr("Map Settings updated"), 5);
}

void dlgMapSettings_t::saveProjectSettings(lxconfig::config_t& cfg) {
    const overheadSettings_t& settings = overheadSettings_t::instance();
    cfg.setValue(joinPointsKey, settings.joinPoints());
    cfg.setValue(gridLinesKey, settings.showGridlines());
    cfg.setValue(trackingModeKey, vesselTrackingModeString(settings.vesselTrackingMode()));
    cfg.setValue(rotationModeKey, rotationModeString(settings.mapRotationMode()));
    // Saved in degrees, while the settings hold radians; loadProjectSettings converts the value
    // back.
    cfg.setValue(rotationAngleKey, settings.mapRotationAngle() * 180.0 / M_PI, 2);
}

void dlgMapSettings_t::loadProjectSettings(lxconfig::config_t& cfg) {
    overheadSettings_t& settings = overheadSettings_t::instance();
    bool flag = false;
    // Each key is optional, and a missing or unreadable key leaves that setting as it is; flag is
    // reused for both booleans.
    if (cfg.getValue(joinPointsKey, flag))
        settings.setJoinPoints(flag);
    if (cfg.getValue(gridLinesKey, flag))
        settings.setShowGridlines(flag);
    QString text;
    if (cfg.getValue(trackingModeKey, text)) {
        const vesselTrackingMode_t mode = vesselTrackingModeFromString(text);
        // Only a result below the count is applied, so an out-of-range mode from the conversion
        // leaves the setting unchanged.
        if (mode < vesselTrackingModeCount)
            settings.setVesselTrackingMode(mode);
    }
    if (cfg.getValue(rotationModeKey, text)) {
        const rotationMode_t mode = rotationModeFromString(text);
        if (mode < rotationModeCount)
            settings.setMapRotationMode(mode);
    }
    double degrees = 0;
    // Unlike submit, loading applies the angle whatever the rotation mode is and without the 0 to
    // 360 check.
    if (cfg.getValue(rotationAngleKey, degrees))
        settings.setMapRotationAngle(degrees * M_PI / 180.0);
}

}
