/*
 * Edits a position target's name, latitude, longitude and expected accuracy, and launches a
 * two-step calibration. Positions are stored in the standard datum but shown in the device's
 * display datum. setConfig records both the stored values and the text shown, and getConfig
 * returns the stored values unchanged unless a coordinate was edited, so an untouched round trip
 * skips conversion. Calibration runs in order: configureCalibration validates and opens the
 * settings dialog; its acceptance triggers startCalibration; the survey dialog's acceptance
 * triggers applyTargetConfigFromCalibration, which reloads the form from the survey result.
 */
#include <vorn-gui-blended1/positionTargetConfigWidget.h>

#include <vorn-gui-blended1/blendedTexts.h>
#include <vorn-gui-blended1/positionTargetCalibConfigDialog.h>
#include <vorn-gui-blended1/positionTargetCalibDialog.h>

#include <vorn-common-qt-gui1/dialogPage.h>
#include <vorn-common-qt-gui1/distanceEdit.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>
#include <vorn-common-qt1/coordConverter.h>
#include <vorn-message-blended1/blendedPositionTargetCalibrator.h>
#include <vorn-message-blended1/positionBlender.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

#include <cmath>
#include <limits>

using vorn_common_qt::position_t;

namespace {
// Used for the field label, the keypad prompt and the field name passed to readDistance.
const QString expectedAccuracyField = QObject::tr("Expected Accuracy");

// The text and hemisphere of a coordinate editor, to tell an edit.
QString shownCoordinate(const vorn_common_qt_gui::coordinateEdit_t* edit) {
    // Includes the hemisphere index, so flipping only the hemisphere still counts as an edit.
    return edit->lineEdit()->text() + QLatin1Char('/') + QString::number(edit->dirCombo()->currentIndex());
}
}

struct positionTargetConfigWidget_t::private_t {
    QPointer<vorn_common_qt::remoteBlendedDevice_t> device;
    positionTargetCalibConfigDialog_t* calibConfigDialog = nullptr;
    positionTargetCalibDialog_t* calibDialog = nullptr;
    vorn_common_qt_gui::dialogPage_t* calibConfigPage = nullptr;
    vorn_common_qt_gui::dialogPage_t* calibPage = nullptr;
    QLineEdit* nameLineEdit = nullptr;
    vorn_common_qt_gui::latitudeEdit_t* latitudeEdit = nullptr;
    vorn_common_qt_gui::longitudeEdit_t* longitudeEdit = nullptr;
    vorn_common_qt_gui::distanceEdit_t* accuracyEdit = nullptr;
    QLabel* noteLabel = nullptr;
    // The stored position (standard datum) and how the form showed it.
    double storedLatitude = 0.0, storedLongitude = 0.0;
    QString shownLatitude, shownLongitude;

    // Null when no device is set or the device has been destroyed.
    const vorn_common_qt::coordConverter_t* converter() const { return device ? device->coordConverter() : nullptr; }
};

positionTargetConfigWidget_t::positionTargetConfigWidget_t(QWidget* parent) : QWidget(parent), d(new private_t) {
    // Both calibration dialogs are children of this widget, and each is wrapped in a dialogPage_t
    // that the destructor deletes.
    d->calibConfigDialog = new positionTargetCalibConfigDialog_t(this);
    d->calibConfigPage = new vorn_common_qt_gui::dialogPage_t(d->calibConfigDialog);
    d->calibDialog = new positionTargetCalibDialog_t(this);
    d->calibPage = new vorn_common_qt_gui::dialogPage_t(d->calibDialog);

    setObjectName(QStringLiteral("positionTargetConfigWidget"));
    setWindowTitle(tr("Form"));
    resize(391, 165);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(this);
    group->setObjectName(QStringLiteral("targetGroup"));
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->setObjectName(QStringLiteral("gridLayout"));
    auto title = [&](int row, const char* name, const QString& text) {
        auto* label = new QLabel(text, group);
        label->setObjectName(QLatin1String(name));
        grid->addWidget(label, row, 0);
    };
    title(0, "nameTitleLabel", tr("Target Name:"));
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 1);
    d->nameLineEdit = new QLineEdit(group);
    d->nameLineEdit->setObjectName(QStringLiteral("nameLineEdit"));
    setKeypad(d->nameLineEdit, "full", tr("Target Name"));
    grid->addWidget(d->nameLineEdit, 0, 2);
    title(1, "latitudeTitleLabel", tr("Target Latitude:"));
    d->latitudeEdit = new vorn_common_qt_gui::latitudeEdit_t(group);
    d->latitudeEdit->setObjectName(QStringLiteral("latitudeEdit"));
    d->latitudeEdit->setFocusPolicy(Qt::TabFocus);
    grid->addWidget(d->latitudeEdit, 1, 2);
    title(2, "longitudeTitleLabel", tr("Target Longitude:"));
    d->longitudeEdit = new vorn_common_qt_gui::longitudeEdit_t(group);
    d->longitudeEdit->setObjectName(QStringLiteral("longitudeEdit"));
    d->longitudeEdit->setFocusPolicy(Qt::TabFocus);
    grid->addWidget(d->longitudeEdit, 2, 2);
    title(3, "accuracyTitleLabel", expectedAccuracyField + QLatin1Char(':'));
    d->accuracyEdit = new vorn_common_qt_gui::distanceEdit_t(group);
    d->accuracyEdit->setObjectName(QStringLiteral("accuracyEdit"));
    d->accuracyEdit->setFocusPolicy(Qt::TabFocus);
    d->accuracyEdit->allowNegative(false);
    d->accuracyEdit->setKeypadPrompt(expectedAccuracyField);
    grid->addWidget(d->accuracyEdit, 3, 2);
    auto* calibrate = new QPushButton(tr("Calibrate Target Position"), group);
    calibrate->setObjectName(QStringLiteral("calibrateButton"));
    grid->addWidget(calibrate, 4, 0, 1, 3);
    d->noteLabel = new QLabel(group);
    d->noteLabel->setObjectName(QStringLiteral("noteLabel"));
    d->noteLabel->setWordWrap(true);
    d->noteLabel->hide();
    grid->addWidget(d->noteLabel, 5, 0, 1, 3);
    setTabOrder(d->latitudeEdit, d->longitudeEdit);
    setTabOrder(d->longitudeEdit, d->accuracyEdit);

    // The button only emits calibrationRequested. The owner answers by calling
    // configureCalibration with the port and offsets it knows.
    connect(calibrate, &QPushButton::clicked, this, &positionTargetConfigWidget_t::calibrationRequested);
    connect(d->calibConfigDialog, &QDialog::accepted, this, &positionTargetConfigWidget_t::startCalibration);
    connect(d->calibDialog, &QDialog::accepted, this, &positionTargetConfigWidget_t::applyTargetConfigFromCalibration);
}

positionTargetConfigWidget_t::~positionTargetConfigWidget_t() {
    // The pages are deleted by hand before d.
    delete d->calibConfigPage;
    delete d->calibPage;
    delete d;
}

positionTargetCalibConfigDialog_t* positionTargetConfigWidget_t::calibConfigDialog() const { return d->calibConfigDialog; }
positionTargetCalibDialog_t* positionTargetConfigWidget_t::calibDialog() const { return d->calibDialog; }
QLabel* positionTargetConfigWidget_t::noteLabel() const { return d->noteLabel; }

void positionTargetConfigWidget_t::setDevice(vorn_common_qt::remoteBlendedDevice_t* device) { d->device = device; }

void positionTargetConfigWidget_t::setConfig(const vorn_common_qt::blendedPositionTargetConfig_t& config) {
    d->nameLineEdit->setText(QString::fromUtf8(config.name));
    d->storedLatitude = config.latitude;
    d->storedLongitude = config.longitude;
    position_t display;
    const vorn_common_qt::coordConverter_t* converter = d->converter();
    // Only a successful conversion fills the edits and hides the note.
    if (converter && converter->standard2display(position_t(config.latitude, config.longitude), display)) {
        d->latitudeEdit->setLatitude(display.latitude);
        d->longitudeEdit->setLongitude(display.longitude);
        d->noteLabel->hide();
    } else {
        // Showing 0, 0 here would send 0, 0 back on OK.
        d->latitudeEdit->lineEdit()->clear();
        d->longitudeEdit->lineEdit()->clear();
        d->noteLabel->setText(tr("The stored position cannot be shown in the display datum; "
                                 "it is kept unless a new one is entered."));
        d->noteLabel->show();
    }
    // The snapshot is taken after filling, including the cleared case, so getConfig can tell an
    // untouched form from an edited one.
    d->shownLatitude = shownCoordinate(d->latitudeEdit);
    d->shownLongitude = shownCoordinate(d->longitudeEdit);
    // The stored accuracy is in metres.
    d->accuracyEdit->setDistance(config.accuracy, vorn_common_qt::distanceMetres);
}

bool positionTargetConfigWidget_t::getConfig(vorn_common_qt::blendedPositionTargetConfig_t& config,
                                             vorn_common_qt_gui::errorText_t& errors) const {
    bool ok = true;
    config.name = d->nameLineEdit->text().toUtf8();
    if (config.name.isEmpty()) {
        errors << tr("Target name is empty") << "\n";
        ok = false;
    }
    // If text and hemisphere are unchanged, the stored standard-datum values go back as they were.
    // For example, empty edits left by a failed conversion keep the stored position.
    if (shownCoordinate(d->latitudeEdit) == d->shownLatitude && shownCoordinate(d->longitudeEdit) == d->shownLongitude) {
        config.latitude = d->storedLatitude;
        config.longitude = d->storedLongitude;
    } else {
        const double lat = d->latitudeEdit->radians(), lon = d->longitudeEdit->radians();
        position_t standard;
        const vorn_common_qt::coordConverter_t* converter = d->converter();
        // Non-finite or max() radians, a missing converter or a failed conversion all give one
        // error and leave the config's position as it was.
        if (!std::isfinite(lat) || !std::isfinite(lon) || lat == std::numeric_limits<double>::max()
            || lon == std::numeric_limits<double>::max() || !converter
            || !converter->display2standard(position_t(lat, lon), standard)) {
            errors << tr("Failed to convert position to standard") << "\n";
            ok = false;
        } else {
            config.latitude = standard.latitude;
            config.longitude = standard.longitude;
        }
    }
    double accuracy = 0;
    // The accuracy must stay finite after narrowing to float, so 1e40, which becomes infinity as a
    // float, is refused.
    if (!readDistance(*d->accuracyEdit, expectedAccuracyField, errors, accuracy) || !std::isfinite(float(accuracy))) {
        ok = false;
    } else {
        config.accuracy = float(accuracy);
    }
    // Returns false on any error, and config may already be partly filled.
    return ok;
}

bool positionTargetConfigWidget_t::hasGpsSource() const {
    if (!d->device)
        return false;
    // Scans the device's blender for any GPS-type source; the result is false when no device is
    // set.
    vorn_common_qt::positionBlender_t* blender = d->device->positionBlender();
    for (unsigned i = 0; i < blender->sourceCount(); ++i)
        if (blender->sourceAt(i)->positionSourceType() == vorn_common_qt::blendedPositionSourceGps)
            return true;
    return false;
}

void positionTargetConfigWidget_t::configureCalibration(uint8_t sourcePort, const vorn_common_qt::xyz_t& offsets) {
    vorn_common_qt_gui::errorText_t errors;
    const QString name = d->nameLineEdit->text();
    if (name.isEmpty())
        errors << tr("Target name is empty") << "\n";
    if (sourcePort == 255)
        errors << tr("No source device is selected") << "\n";
    if (!hasGpsSource())
        errors << tr("The blended solution requires at least one other ") << tr("fully configured position source (e.g. GPS) in ")
               << tr("order to calibrate a target") << "\n";
    // Stops if report() had errors to show.
    if (errors.report(this))
        return;
    // The filter settings keep their defaults here; the settings dialog fills them in.
    vorn_common_qt::blendedPositionTargetCalibConfig_t settings;
    settings.sourcePort = sourcePort;
    settings.targetName = name.toUtf8();
    settings.offsets = offsets;
    // The device is set before the config because setConfig resolves the device label.
    d->calibConfigDialog->setDevice(d->device);
    d->calibConfigDialog->setConfig(settings);
    d->calibConfigPage->show();
}

// Runs when the settings dialog is accepted. It hands the validated config to the survey dialog,
// whose setConfig starts a fresh calibration, then shows that dialog.
void positionTargetConfigWidget_t::startCalibration() {
    d->calibDialog->setDevice(d->device);
    d->calibDialog->setConfig(d->calibConfigDialog->config());
    d->calibPage->show();
}

// Only refreshes the form from the survey result; nothing is saved until the owner calls
// getConfig.
void positionTargetConfigWidget_t::applyTargetConfigFromCalibration() { setConfig(d->calibDialog->targetConfig()); }
