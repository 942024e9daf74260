/*
 * Edits one vessel's settings. Each row shows the stored value in a bold label beside an editor.
 * updateVesselSettings rewrites the labels, tracks the input device and resets the offset combos;
 * it runs on settingsModified and on distance-unit changes. resetVesselSettings copies the stored
 * values into the editors; it runs on Reset and from updateUi. Apply checks the password,
 * validates every editor, overwrites a copy of the settings and hands it back to the vessel.
 * Durations are stored in seconds and edited in minutes. Heading is stored in radians and edited
 * in degrees. The watch circle is stored in metres and shown in the GUI distance unit.
 */
#include <hestrel-overhead1/dlgShipSettings.h>

#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel1/device.h>
#include <hestrel1/deviceStore.h>
#include <lxcommon-qt-gui0/colorPicker.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePort.h>
#include <vorn-common-qt-gui1/deviceSelectWidget.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <cmath>

namespace hestrel::overhead {

namespace {
// Returns references to the shared display strings rather than building new ones.
const QString& yesNo(bool on) { return on ? vorn_common_qt::YesString : vorn_common_qt::NoString; }
vorn_common_qt::distanceUnit_t displayUnit() { return vorn_common_qt_gui::guiSettings_t::get().distanceUnit(); }
// Compiled once and shared by the ship-name and status checks. The trailing dash in the class is
// literal, so the class matches a comma, either quote, a parenthesis or a dash.
const QRegularExpression& forbidden() {
    static const QRegularExpression chars(QStringLiteral("[,'\"()-]"));
    return chars;
}
// The current value of a row: bold, right-aligned.
QLabel* valueLabel(QWidget* parent) {
    auto* label = new QLabel(QStringLiteral("--"), parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}
// Index 0 is No and index 1 is Yes. The code reads any index other than 0 as true and writes 1 or
// 0, so this item order must hold.
QComboBox* yesNoCombo(QWidget* parent) {
    auto* combo = new QComboBox(parent);
    combo->addItems({QObject::tr("No"), QObject::tr("Yes")});
    return combo;
}
}

struct dlgShipSettings_t::private_t {
    // A QPointer, so it reads as null once the device object is destroyed, even before
    // noticeInputDeviceDeleted runs.
    QPointer<vorn_common_qt::remoteDevice_t> remote;
    vorn_common_qt_gui::deviceSelectWidget_t* device = nullptr;
    QLineEdit *posFilter = nullptr, *name = nullptr, *mmsi = nullptr, *status = nullptr, *datumName = nullptr,
              *predictionDuration = nullptr, *trailsDuration = nullptr, *watchCircle = nullptr, *heading = nullptr;
    QComboBox *prediction = nullptr, *trailsSource = nullptr, *offset = nullptr, *steerVector = nullptr,
              *edgeBadge = nullptr, *watchCircleEnabled = nullptr, *headingLine = nullptr;
    rizerudi_ra_vod::colorPicker_t* color = nullptr;
    QPushButton* useHeading = nullptr;
    QLabel *deviceLabel = nullptr, *posFilterLabel = nullptr, *nameLabel = nullptr, *mmsiLabel = nullptr,
           *statusLabel = nullptr, *datumNameLabel = nullptr, *predictionLabel = nullptr,
           *predictionDurationLabel = nullptr, *trailsSourceLabel = nullptr, *trailsDurationLabel = nullptr,
           *offsetLabel = nullptr, *colorLabel = nullptr, *steerVectorLabel = nullptr, *edgeBadgeLabel = nullptr,
           *watchCircleEnabledLabel = nullptr, *watchCircleLabel = nullptr, *headingLineLabel = nullptr,
           *headingLabel = nullptr;
    // The caption, value label and combo of the steer-vector row, kept so all three can be hidden
    // together for non-primary vessels.
    QWidget* steerVectorRow[3] = {};
    QGroupBox* headingGroup = nullptr;
};

dlgShipSettings_t::dlgShipSettings_t(vessel_t& vessel) : vesselDialog_t(vessel), d(new private_t) {
    setObjectName(QStringLiteral("dlgShipSettings"));
    setWindowTitle(tr("Ship Settings"));
    auto* layout = new QVBoxLayout(this);
    QGridLayout* grid = nullptr;
    QGroupBox* group = nullptr;
    // Replaces the shared group and grid, so every row and masked editor made afterwards goes into
    // the most recently created group.
    auto newGroup = [&](const QString& title) {
        group = new QGroupBox(title, this);
        grid = new QGridLayout(group);
        layout->addWidget(group);
        return group;
    };
    // Appends one row below the existing ones: caption in column 0, value label in column 1
    // (handed back through current), editor in column 2. It returns the caption so callers can
    // keep it.
    auto row = [&](const QString& text, QLabel*& current, QWidget* editor, const char* name) {
        const int r = grid->rowCount();
        auto* label = new QLabel(text, group);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        grid->addWidget(label, r, 0);
        current = valueLabel(group);
        grid->addWidget(current, r, 1);
        editor->setObjectName(QString::fromLatin1(name));
        grid->addWidget(editor, r, 2);
        return label;
    };
    // The mask's blank character is a space, so unfilled positions read back as spaces. That is
    // why the readers call trimmed() or remove(' ').
    auto masked = [&](const char* mask, const char* placeholder) {
        auto* edit = new QLineEdit(group);
        edit->setInputMask(QString::fromLatin1(mask));
        edit->setText(QString::fromLatin1(placeholder));
        return edit;
    };

    newGroup(tr("Ship Position"));
    d->device = new vorn_common_qt_gui::deviceSelectWidget_t(group);
    d->device->setMinimumWidth(150);
    row(tr("Input Device:"), d->deviceLabel, d->device, "deviceSelectWidget");
    d->posFilter = masked("99; ", "00");
    row(tr("Position Filter Time Constant (seconds):"), d->posFilterLabel, d->posFilter, "posFilterLineEdit");

    newGroup(tr("Ship Information"));
    d->name = new QLineEdit(group);
    d->name->setMinimumWidth(150);
    row(tr("Ship Name:"), d->nameLabel, d->name, "nameLineEdit");
    d->mmsi = masked("999999999; ", "000000000");
    row(tr("MMSI:"), d->mmsiLabel, d->mmsi, "mmsiLineEdit");
    d->status = new QLineEdit(group);
    row(tr("Ship Status:"), d->statusLabel, d->status, "statusLineEdit");
    d->datumName = new QLineEdit(group);
    row(tr("Ship Datum Name:"), d->datumNameLabel, d->datumName, "datumNameLineEdit");

    newGroup(tr("Position Prediction"));
    d->prediction = yesNoCombo(group);
    row(tr("Display Position Prediction:"), d->predictionLabel, d->prediction, "displayPosPredictionCombo");
    d->predictionDuration = masked("999; ", "000");
    row(tr("Position Prediction Duration (minutes):"), d->predictionDurationLabel, d->predictionDuration,
        "posPredictionDurationLineEdit");

    newGroup(tr("Offsets"));
    d->trailsSource = new QComboBox(group);
    d->trailsSource->setMinimumWidth(150);
    row(tr("Trail Source:"), d->trailsSourceLabel, d->trailsSource, "trailsSourceCombo");
    d->trailsDuration = masked("999; ", "000");
    row(tr("Trail Duration (minutes):"), d->trailsDurationLabel, d->trailsDuration, "trailsDurationLineEdit");
    d->offset = new QComboBox(group);
    d->offset->setMinimumWidth(150);
    row(tr("Primary Offset:"), d->offsetLabel, d->offset, "offsetCombo");

    newGroup(tr("Drawing"));
    d->color = new rizerudi_ra_vod::colorPicker_t(group);
    row(tr("Ship Color:"), d->colorLabel, d->color, "colorButton");
    d->steerVector = yesNoCombo(group);
    // row returns the caption, and the other two entries are the value label and combo it just
    // placed.
    d->steerVectorRow[0] = row(tr("Display Steer Vector:"), d->steerVectorLabel, d->steerVector, "steerVectorCombo");
    d->steerVectorRow[1] = d->steerVectorLabel;
    d->steerVectorRow[2] = d->steerVector;
    d->edgeBadge = yesNoCombo(group);
    row(tr("Display Edge Badge:"), d->edgeBadgeLabel, d->edgeBadge, "edgeBadgeCombo");
    d->watchCircleEnabled = yesNoCombo(group);
    row(tr("Watch Circle Enabled:"), d->watchCircleEnabledLabel, d->watchCircleEnabled, "watchCircleEnabledCombo");
    d->watchCircle = masked("999.9; ", "000.0");
    row(tr("Watch Circle:"), d->watchCircleLabel, d->watchCircle, "watchCircleLineEdit");

    d->headingGroup = newGroup(tr("Heading"));
    d->headingGroup->setObjectName(QStringLiteral("headingGroupBox"));
    d->headingLine = yesNoCombo(group);
    row(tr("Display Heading Line:"), d->headingLineLabel, d->headingLine, "displayHdgLineCombo");
    d->heading = masked("999.99; ", "000.00");
    d->heading->setMaxLength(6);
    row(tr("Desired Heading:"), d->headingLabel, d->heading, "headingLineEdit");
    d->useHeading = new QPushButton(tr("Use Heading"), group);
    d->useHeading->setObjectName(QStringLiteral("useHeadingButton"));
    // Put in the editor column of a fresh row under Desired Heading.
    grid->addWidget(d->useHeading, grid->rowCount(), 2);

    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    resize(698, 512);

    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgShipSettings_t::submit);
    // Cancel only hides the dialog, so the instance and its connections live on for the next
    // showing.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this,
            &dlgShipSettings_t::resetVesselSettings);
    // These two toggles enable or disable the value editors they govern.
    connect(d->watchCircleEnabled, &QComboBox::currentIndexChanged, this, &dlgShipSettings_t::checkWatchCircle);
    connect(d->useHeading, &QPushButton::clicked, this, &dlgShipSettings_t::useHeading);
    connect(d->prediction, &QComboBox::currentIndexChanged, this, &dlgShipSettings_t::checkPositionPrediction);
    connect(&vessel.offsetManager(), &offsetManager_t::offsetListChanged, this,
            &dlgShipSettings_t::updateOffsetSources);
    connect(&vessel, &vessel_t::settingsModified, this, &dlgShipSettings_t::updateVesselSettings);
    connect(&vorn_common_qt_gui::guiSettings_t::get(), &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &dlgShipSettings_t::updateVesselSettings);

    // The steer vector row and the Heading group show only for the primary vessel. The name can be
    // edited only for primary and auxiliary vessels.
    const bool primary = vessel.type() == vesselPrimary;
    for (QWidget* w : d->steerVectorRow)
        w->setVisible(primary);
    d->headingGroup->setVisible(primary);
    d->name->setEnabled(primary || vessel.type() == vesselAuxiliary);
    // Fills the offset combos before the labels are written and the editor enabled states are
    // synced. The other editors are loaded only later, by resetVesselSettings.
    updateOffsetSources();
    updateVesselSettings();
    checkWatchCircle();
    checkPositionPrediction();
}

dlgShipSettings_t::~dlgShipSettings_t() { delete d; }

// The device widget gets its controller and allowed types before updateUi. That way,
// resetVesselSettings selects the stored input device in an initialised widget.
void dlgShipSettings_t::setController(vorn_common_qt::remoteController_t* controller) {
    d->device->init(controller);
    d->device->setAllowedTypes({vorn_common_qt::deviceNameSim.toStdString(),
                                vorn_common_qt::deviceNameBlended.toStdString(),
                                vorn_common_qt::deviceNameSoltavin.toStdString()});
    updateUi();
}

void dlgShipSettings_t::updateUi() {
    updateVesselSettings();
    resetVesselSettings();
}

void dlgShipSettings_t::checkWatchCircle() { d->watchCircle->setEnabled(d->watchCircleEnabled->currentIndex() != 0); }

void dlgShipSettings_t::checkPositionPrediction() {
    d->predictionDuration->setEnabled(d->prediction->currentIndex() != 0);
}

// Both combos list the same offsets in the offset manager's order. Clearing loses the selections,
// so they are restored from the stored settings afterwards.
void dlgShipSettings_t::updateOffsetSources() {
    d->trailsSource->clear();
    d->offset->clear();
    for (const offset_t* o : vessel().offsetManager().offsets()) {
        d->trailsSource->addItem(o->name());
        d->offset->addItem(o->name());
    }
    resetOffsetSettings();
}

void dlgShipSettings_t::resetOffsetSettings() {
    const vesselSettings_t& s = vessel().vesselSettings();
    // With no stored offset, the first entry is selected. A stored name missing from the list
    // gives -1 and no selection; submit then sees an empty name and offsetOrDatum falls back to
    // the datum offset if no offset matches it.
    d->offset->setCurrentIndex(s.sensorOffset() ? d->offset->findText(s.sensorOffset()->name(), Qt::MatchExactly | Qt::MatchCaseSensitive) : 0);
    d->trailsSource->setCurrentIndex(
        s.trailOffset() ? d->trailsSource->findText(s.trailOffset()->name(), Qt::MatchExactly | Qt::MatchCaseSensitive) : 0);
}

void dlgShipSettings_t::updateVesselSettings() {
    // This also resets both offset combos to the stored offsets, so an unsaved offset choice is
    // lost whenever settings change or the distance unit changes.
    updateOffsetSources();
    const vesselSettings_t& s = vessel().vesselSettings();
    const auto unit = displayUnit();
    setWindowTitle(tr("Ship Settings (%1)").arg(s.shipName()));
    d->posFilterLabel->setText(QString::number(s.posFilterTimeConstant()));
    d->nameLabel->setText(s.shipName());
    d->mmsiLabel->setText(QString::number(s.mmsi()));
    d->statusLabel->setText(s.status());
    d->datumNameLabel->setText(s.datumName());
    d->predictionLabel->setText(yesNo(s.showPositionPrediction()));
    // Seconds shown as minutes, for example 90 s becomes 1.5.
    d->predictionDurationLabel->setText(QString::number(s.positionPredictionTime() / 60.0, 'g', 6));
    d->trailsDurationLabel->setText(QString::number(s.trailDuration() / 60.0, 'g', 6));
    d->colorLabel->setText(s.shipColor().name());
    d->steerVectorLabel->setText(yesNo(s.showSteerVector()));
    d->edgeBadgeLabel->setText(yesNo(s.showEdgeBadge()));
    d->watchCircleEnabledLabel->setText(yesNo(s.watchCircleEnabled()));
    d->watchCircleLabel->setText(vorn_common_qt::distanceString(s.watchCircle(), unit, 1));
    d->headingLineLabel->setText(yesNo(s.showHeadingLine()));
    // Radians shown as degrees with two decimals, for example pi/2 becomes 90.00.
    d->headingLabel->setText(QString::number(s.desiredHeading() * 180.0 / M_PI, 'f', 2));

    vorn_common_qt::remoteDevice_t* remote = s.inputDevice() ? s.inputDevice()->remoteDevice() : nullptr;
    // Reconnects only when the device object changes. All signals from the old device to this
    // dialog are dropped, so a replaced device cannot update the label.
    if (remote != d->remote) {
        if (d->remote)
            disconnect(d->remote, nullptr, this, nullptr);
        d->remote = remote;
        if (remote) {
            connect(remote, &vorn_common_qt::remoteDevice_t::customNameChanged, this,
                    &dlgShipSettings_t::updateInputDeviceLabel);
            connect(remote, &QObject::destroyed, this, &dlgShipSettings_t::noticeInputDeviceDeleted);
        }
    }
    updateInputDeviceLabel();
    // Use Heading needs an input device to read a heading from.
    d->useHeading->setEnabled(s.inputDevice() != nullptr);
    updateOffsetSettings();
}

void dlgShipSettings_t::updateOffsetSettings() {
    const vesselSettings_t& s = vessel().vesselSettings();
    d->offsetLabel->setText(s.sensorOffset() ? s.sensorOffset()->name() : vorn_common_qt::NoDataString);
    d->trailsSourceLabel->setText(s.trailOffset() ? s.trailOffset()->name() : vorn_common_qt::NoDataString);
}

void dlgShipSettings_t::updateInputDeviceLabel() {
    // The description is cut to the default maximum length. With no device the label shows the
    // no-data string.
    d->deviceLabel->setText(d->remote ? d->remote->description(vorn_common_qt::remoteDevice_t::defaultMaxDescLength)
                                      : vorn_common_qt::NoDataString);
}

// Runs on the device's destroyed signal. It clears the pointer and shows the no-data label.
void dlgShipSettings_t::noticeInputDeviceDeleted() {
    d->remote = nullptr;
    updateInputDeviceLabel();
}

void dlgShipSettings_t::resetVesselSettings() {
    const vesselSettings_t& s = vessel().vesselSettings();
    d->name->setText(s.shipName());
    // Zero-padded to the nine-digit mask, for example 12345 becomes 000012345.
    d->mmsi->setText(QStringLiteral("%1").arg(s.mmsi(), 9, 10, QChar('0')));
    d->status->setText(s.status());
    d->watchCircleEnabled->setCurrentIndex(s.watchCircleEnabled() ? 1 : 0);
    // Converted from metres to the display unit. The width 5 and one decimal match the ddd.d mask.
    d->watchCircle->setText(zeroPadded(
        vorn_common_qt::convertDistance(s.watchCircle(), vorn_common_qt::distanceMetres, displayUnit()), 5, 1));
    d->datumName->setText(s.datumName());
    d->color->setSelectedColor(s.shipColor());
    // With no input device the selector is set to none, which submit reads back as noPortId.
    if (s.inputDevice())
        d->device->selectDevice(unsigned(s.inputDevice()->portId()));
    else
        d->device->selectNone();
    d->steerVector->setCurrentIndex(s.showSteerVector() ? 1 : 0);
    d->prediction->setCurrentIndex(s.showPositionPrediction() ? 1 : 0);
    d->headingLine->setCurrentIndex(s.showHeadingLine() ? 1 : 0);
    d->edgeBadge->setCurrentIndex(s.showEdgeBadge() ? 1 : 0);
    // Padded with zeros to the three digits of the minutes mask, as are the trail duration and,
    // with two digits, the filter constant.
    d->predictionDuration->setText(QStringLiteral("%1").arg(s.positionPredictionTime() / 60, 3, 10, QChar('0')));
    d->heading->setText(zeroPadded(s.desiredHeading() * 180.0 / M_PI, 6, 2));
    d->trailsDuration->setText(QStringLiteral("%1").arg(s.trailDuration() / 60, 3, 10, QChar('0')));
    d->posFilter->setText(QStringLiteral("%1").arg(s.posFilterTimeConstant(), 2, 10, QChar('0')));
    resetOffsetSettings();
}

// Collects every failure, then reports them together; it returns what reportValidation returns.
bool dlgShipSettings_t::validateInputs() {
    vorn_common_qt_gui::errorText_t errors;
    const QString name = d->name->text();
    const shipManager_t& ships = shipManager_t::instance();
    // An auxiliary vessel whose name would share settings keys with this one.
    auto otherAuxiliary = [&]() -> const vessel_t* {
        for (const vessel_t* v : ships.auxiliaryVessels())
            if (v != &vessel() && isSameVesselName(v->shipName(), name))
                return v;
        return nullptr;
    };
    if (name.isEmpty())
        errors << tr("Ship Name cannot be blank.") << "\n";
    if (name.contains(forbidden()))
        errors << tr("Ship name cannot contain commas, single quotes, double quotes, dashes, or parentheses.") << "\n";
    // The ghost ship's name is reserved for every vessel type.
    if (isSameVesselName(name, GHOST_SHIP_NAME))
        errors << tr("Cannot use the same name as the %1.").arg(GHOST_SHIP_NAME) << "\n";
    if (vessel().type() == vesselPrimary && otherAuxiliary())
        errors << tr("Auxiliary ship with the name %1 already exists.").arg(name) << "\n";
    // An auxiliary is checked against the primary first, and against other auxiliaries only when
    // the primary does not match, so at most one name clash is reported.
    if (vessel().type() == vesselAuxiliary) {
        if (ships.primaryVessel() && isSameVesselName(ships.primaryVessel()->shipName(), name))
            errors << tr("Primary ship already has the name %1.").arg(name) << "\n";
        else if (otherAuxiliary())
            errors << tr("Auxiliary ship with the name %1 already exists.").arg(name) << "\n";
    }
    const QString datumName = d->datumName->text();
    const offset_t* sameName = vessel().offsetManager().offsetForName(datumName);
    // The datum name may match the datum offset itself but no other offset. Blankness is checked
    // only when no offset matched.
    if (sameName && !sameName->datumOffset())
        errors << tr("Ship Datum Name cannot be the same as any existing offsets.  Please select a new datum name.")
               << "\n";
    else if (datumName.isEmpty())
        errors << tr("Ship Datum Name cannot be blank.") << "\n";
    const QString mmsi = d->mmsi->text().trimmed();
    // A field of only zeros, or blank after trimming, counts as no MMSI and skips both checks. For
    // example, 12345 followed by blanks trims to five characters, fails the length check, and also
    // fails the first-digit check because it starts with 1.
    if (mmsi.contains(QRegularExpression(QStringLiteral("[^0]")))) {
        if (mmsi.size() != 9)
            errors << tr("MMSI must be 9 digits.") << "\n";
        const int first = mmsi.left(1).toInt();
        if (first < 2 || first > 7)
            errors << tr("First digit of MMSI must be between 2 and 7.") << "\n";
    }
    if (d->status->text().contains(forbidden()))
        errors << tr("Status cannot contain commas, single quotes, double quotes, or parentheses.") << "\n";
    bool ok = false;
    // Mask blanks are removed before parsing. The value is converted to metres, so the 0 to 999
    // limit applies in metres whatever unit is displayed.
    const double circle = vorn_common_qt::convertDistance(d->watchCircle->text().remove(' ').toDouble(&ok),
                                                          displayUnit(), vorn_common_qt::distanceMetres);
    if (!ok || circle < 0.0 || circle > 999.0)
        errors << tr("Watch circle value must be between 0 and 999.") << "\n";
    // A blank field fails, because toUInt cannot parse an empty string. For example, "05 " trims
    // to 5.
    auto unsignedAtMost = [](QLineEdit* edit, unsigned limit) {
        bool read = false;
        const unsigned value = edit->text().trimmed().toUInt(&read);
        return read && value <= limit;
    };
    // The duration is checked only while prediction is on, matching the disabled editor. submit
    // still writes it, so a blank field there is stored as 0.
    if (d->prediction->currentIndex() != 0 && !unsignedAtMost(d->predictionDuration, 999))
        errors << tr("Position Prediction Time must be between 0 and 999.") << "\n";
    if (!unsignedAtMost(d->trailsDuration, 999))
        errors << tr("Trail Duration must be between 0 and 999.") << "\n";
    if (!unsignedAtMost(d->posFilter, 60))
        errors << tr("Position Filter Time Constant must be between 0 and 60.") << "\n";
    // Degrees, with both 0 and 360 allowed.
    const double heading = d->heading->text().trimmed().toDouble(&ok);
    if (!ok || heading < 0.0 || heading > 360.0)
        errors << tr("Heading must be between 0 and 360.") << "\n";
    return reportValidation(errors);
}

void dlgShipSettings_t::submit() {
    // Nothing is written unless the password check and every validation pass.
    if (!checkPassword() || !validateInputs())
        return;
    offsetManager_t& offsets = vessel().offsetManager();
    // A name that no longer matches an offset falls back to the datum offset.
    auto offsetOrDatum = [&](const QString& name) {
        offset_t* o = offsets.offsetForName(name);
        return o ? o : &offsets.datumOffset();
    };
    // Starts from a copy of the stored settings, so fields this dialog does not edit keep their
    // values.
    vesselSettings_t s(vessel().vesselSettings());
    s.setShipName(d->name->text());
    s.setMmsi(d->mmsi->text().trimmed().toUInt());
    s.setStatus(d->status->text());
    s.setWatchCircleEnabled(d->watchCircleEnabled->currentIndex() != 0);
    s.setWatchCircle(vorn_common_qt::convertDistance(d->watchCircle->text().remove(' ').toDouble(), displayUnit(),
                                                     vorn_common_qt::distanceMetres));
    s.setDatumName(d->datumName->text());
    s.setShipColor(d->color->selectedColor());
    const unsigned port = d->device->selectedDevice();
    // noPortId means no device was chosen and stores a null input device.
    s.setInputDevice(port == vorn_common_qt::noPortId ? nullptr : hestrel::deviceStore_t::instance().deviceForPortId(int(port)));
    s.setTrailOffset(offsetOrDatum(d->trailsSource->currentText()));
    s.setShowSteerVector(d->steerVector->currentIndex() != 0);
    s.setShowPositionPrediction(d->prediction->currentIndex() != 0);
    // Minutes back to seconds, for example 005 becomes 300.
    s.setPositionPredictionTime(d->predictionDuration->text().trimmed().toUInt() * 60);
    s.setTrailDuration(d->trailsDuration->text().trimmed().toUInt() * 60);
    s.setShowEdgeBadge(d->edgeBadge->currentIndex() != 0);
    s.setPosFilterTimeConstant(d->posFilter->text().trimmed().toUInt());
    s.setShowHeadingLine(d->headingLine->currentIndex() != 0);
    // Degrees back to radians.
    s.setDesiredHeading(d->heading->text().trimmed().toDouble() * M_PI / 180.0);
    s.setSensorOffset(offsetOrDatum(d->offset->currentText()));
    // The vessel receives the whole settings object at once; then the configuration change and a
    // confirmation alert are emitted.
    vessel().setVesselSettings(s);
    emit configurationModified();
    emit newAlertMessage(tr("Ship Settings updated"), 5);
}

void dlgShipSettings_t::useHeading() {
    // When no recent heading is available the field is left unchanged. The degrees are padded to
    // the same 6.2 form that resetVesselSettings writes.
    if (const auto degrees = recentHeadingDegrees(vessel().vesselSettings().inputDevice()))
        d->heading->setText(zeroPadded(*degrees, 6, 2));
}

}
