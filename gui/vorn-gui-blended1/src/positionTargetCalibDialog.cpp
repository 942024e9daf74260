/*
 * Runs and displays a live position target calibration. resetCalibration replaces the calibrator
 * with a new one for the current device and config, then starts it. The calibrator's stateUpdated
 * and eventOccurred signals drive updateCalibState and addEvent. A 500 ms timer refreshes the
 * elapsed time from a replaceable clock. Accept Position copies the mean position and standard
 * deviation into the result and closes the dialog, while any rejection or the device's destruction
 * stops the survey. setDevice must precede setConfig, which does nothing without a device.
 */
#include <vorn-gui-blended1/positionTargetCalibDialog.h>

#include <vorn-gui-blended1/blendedTexts.h>
#include <vorn-gui-blended1/positionTargetCalibConfigDialog.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/coordConverter.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QDateTime>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using vorn_common_qt::NoDataString;

struct positionTargetCalibDialog_t::private_t {
    QPointer<vorn_common_qt::remoteBlendedDevice_t> device;
    vorn_common_qt::blendedPositionTargetCalibConfig_t config;
    vorn_common_qt::blendedPositionTargetConfig_t result;
    // Created by resetCalibration with this dialog as parent. It is deleted on each reset and on
    // accept, and is null before the first reset and after accepting.
    vorn_common_qt::blendedPositionTargetCalibrator_t* calibrator = nullptr;
    // Returns seconds from an arbitrary start. The constructor installs a monotonic default, and
    // setClock can replace it.
    std::function<double()> clock;
    // Clock reading at the last reset, subtracted from the clock to show elapsed time.
    double startTime = 0.0;
    // Set while converting the mean position for display keeps failing. It is cleared on success
    // and on reset.
    bool conversionFailing = false;
    QTimer timer;
    QLabel *deviceName = nullptr, *targetName = nullptr, *elapsedTime = nullptr, *minSampleCount = nullptr,
           *sampleCount = nullptr, *maxStdDev = nullptr, *stdDev = nullptr, *lat = nullptr, *lon = nullptr, *x = nullptr,
           *y = nullptr;
    QPlainTextEdit* events = nullptr;
    QPushButton *accept = nullptr, *reset = nullptr;

    // Blanks every per-sample readout. Names, limits and elapsed time keep their text.
    void showNoSample() {
        for (QLabel* l : {sampleCount, stdDev, lat, lon, x, y})
            l->setText(NoDataString);
    }
};

positionTargetCalibDialog_t::positionTargetCalibDialog_t(QWidget* parent) : QDialog(parent), d(new private_t) {
    // The timer is shared into the lambda so it lives as long as the clock does. elapsed() counts
    // milliseconds, so 1500 reads as 1.5 seconds.
    auto monotonic = std::make_shared<QElapsedTimer>();
    monotonic->start();
    d->clock = [monotonic] { return double(monotonic->elapsed()) / 1000.0; };

    setObjectName(QStringLiteral("positionTargetCalibDialog"));
    setWindowTitle(tr("Position Target Calibration"));
    resize(531, 462);
    auto* layout = new QVBoxLayout(this);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    auto* status = new QGroupBox(this);
    status->setObjectName(QStringLiteral("statusGroup"));
    layout->addWidget(status);
    auto* grid = new QGridLayout(status);
    grid->setObjectName(QStringLiteral("gridLayout"));
    // Expanding spacers in columns 1, 3 and 5 separate titles in columns 0 and 4 from their values
    // in columns 2 and 6.
    for (int column : {1, 3, 5})
        grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, column);
    // Puts a title at the given cell and its value label two columns to the right, then returns
    // the value label.
    auto pair = [&](int row, int column, const char* titleName, const QString& title, const char* valueName) {
        auto* t = new QLabel(title, status);
        t->setObjectName(QLatin1String(titleName));
        grid->addWidget(t, row, column);
        QLabel* value = calibValueLabel(valueName, status);
        grid->addWidget(value, row, column + 2);
        return value;
    };
    d->deviceName = pair(0, 0, "deviceTitleLabel", tr("Source Device:"), "deviceNameLabel");
    d->targetName = pair(0, 4, "targetTitleLabel", tr("Target Name:"), "targetNameLabel");
    d->elapsedTime = pair(2, 4, "elapsedTimeTitleLabel", tr("Elapsed Time:"), "elapsedTimeLabel");
    d->minSampleCount = pair(5, 0, "minSampleCountTitleLabel", tr("Min. Sample Count:"), "minSampleCountLabel");
    d->sampleCount = pair(5, 4, "sampleCountTitleLabel", tr("Sample Count:"), "sampleCountLabel");
    d->maxStdDev = pair(7, 0, "maxStdDevTitleLabel", tr("Max. Std. Deviation:"), "maxStdDevLabel");
    d->stdDev = pair(7, 4, "stdDevTitleLabel", tr("Std. Deviation:"), "stdDevLabel");
    d->lat = pair(8, 0, "latTitleLabel", tr("Latitude:"), "latLabel");
    d->x = pair(8, 4, "xTitleLabel", tr("X:"), "xLabel");
    d->lon = pair(9, 0, "lonTitleLabel", tr("Longitude:"), "lonLabel");
    d->y = pair(9, 4, "yTitleLabel", tr("Y:"), "yLabel");

    auto* eventsGroup = new QGroupBox(tr("Events"), this);
    eventsGroup->setObjectName(QStringLiteral("eventsGroup"));
    layout->addWidget(eventsGroup, 1);
    auto* eventsLayout = new QVBoxLayout(eventsGroup);
    eventsLayout->setObjectName(QStringLiteral("verticalLayout_2"));
    d->events = new QPlainTextEdit(eventsGroup);
    d->events->setObjectName(QStringLiteral("eventTextEdit"));
    d->events->setReadOnly(true);
    d->events->setUndoRedoEnabled(false);
    // Caps the log at 100 lines; once full, the oldest lines are dropped first.
    d->events->setMaximumBlockCount(100);
    eventsLayout->addWidget(d->events);

    auto* buttonsGroup = new QGroupBox(this);
    buttonsGroup->setObjectName(QStringLiteral("buttonsGroup"));
    layout->addWidget(buttonsGroup);
    auto* row = new QHBoxLayout(buttonsGroup);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    auto* box = new QDialogButtonBox(QDialogButtonBox::Cancel, Qt::Horizontal, buttonsGroup);
    box->setObjectName(QStringLiteral("buttonBox"));
    row->addWidget(box);
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(box, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // These action-role buttons go to their own slots below. The dialog is accepted only through
    // acceptCalibration.
    d->accept = box->addButton(tr("Accept Position"), QDialogButtonBox::ActionRole);
    d->reset = box->addButton(tr("Reset"), QDialogButtonBox::ActionRole);

    connect(&d->timer, &QTimer::timeout, this, &positionTargetCalibDialog_t::updateElapsedTime);
    connect(d->accept, &QPushButton::clicked, this, &positionTargetCalibDialog_t::acceptCalibration);
    connect(d->reset, &QPushButton::clicked, this, &positionTargetCalibDialog_t::resetCalibration);
    // Every rejection stops the survey: Cancel, Escape and the title-bar button.
    connect(this, &QDialog::rejected, this, &positionTargetCalibDialog_t::stopCalibration);
    // Accept starts disabled because no calibrator exists yet.
    updateAcceptButton();
}

positionTargetCalibDialog_t::~positionTargetCalibDialog_t() { delete d; }

// Drops every connection from the previous device before switching, so that device's destruction
// no longer stops a survey. The guarded pointer turns null if the device is deleted, and setConfig
// and resetCalibration test for that.
void positionTargetCalibDialog_t::setDevice(vorn_common_qt::remoteBlendedDevice_t* device) {
    if (d->device)
        disconnect(d->device, nullptr, this, nullptr);
    d->device = device;
    if (device)
        connect(device, &QObject::destroyed, this, &positionTargetCalibDialog_t::stopCalibration);
}

void positionTargetCalibDialog_t::setConfig(const vorn_common_qt::blendedPositionTargetCalibConfig_t& config) {
    // Ignored without a device, since the labels and the calibrator both need one.
    if (!d->device)
        return;
    d->config = config;
    d->deviceName->setText(portDescription(config.sourcePort, d->device));
    d->targetName->setText(QString::fromUtf8(config.targetName));
    // A disabled filter shows the not-available text instead of a leftover limit.
    d->minSampleCount->setText(config.filterBySampleCount ? QString::number(config.minSampleCount) : notAvailableString);
    d->maxStdDev->setText(config.filterByStdDev ? QString::number(config.maxStdDev, 'f', 2) : notAvailableString);
    // Each new config discards any running survey and starts a fresh one.
    resetCalibration();
}

const vorn_common_qt::blendedPositionTargetConfig_t& positionTargetCalibDialog_t::targetConfig() const { return d->result; }
void positionTargetCalibDialog_t::setClock(std::function<double()> clock) { d->clock = std::move(clock); }
vorn_common_qt::blendedPositionTargetCalibrator_t* positionTargetCalibDialog_t::calibrator() const { return d->calibrator; }
QPushButton* positionTargetCalibDialog_t::acceptButton() const { return d->accept; }
QPushButton* positionTargetCalibDialog_t::resetButton() const { return d->reset; }

void positionTargetCalibDialog_t::resetCalibration() {
    if (!d->device)
        return;
    // Deleting the old calibrator also cuts its connections, so only the new one feeds the
    // display. The state is shown right after starting, before any signal arrives, and the start
    // time is taken after the start call.
    d->events->clear();
    d->showNoSample();
    delete d->calibrator;
    d->conversionFailing = false;
    d->calibrator = new vorn_common_qt::blendedPositionTargetCalibrator_t(d->device, this);
    connect(d->calibrator, &vorn_common_qt::blendedPositionTargetCalibrator_t::eventOccurred, this,
            &positionTargetCalibDialog_t::addEvent);
    connect(d->calibrator, &vorn_common_qt::blendedPositionTargetCalibrator_t::stateUpdated, this,
            &positionTargetCalibDialog_t::updateCalibState);
    d->calibrator->startCalibration(d->config);
    updateCalibState();
    d->startTime = d->clock();
    updateElapsedTime();
    // Refreshes the elapsed time twice a second until stopCalibration.
    d->timer.start(500);
}

// The calibrator is stopped but kept, so its last state stays readable and Accept can still use
// it.
void positionTargetCalibDialog_t::stopCalibration() {
    if (d->calibrator)
        d->calibrator->stopCalibration();
    d->timer.stop();
}

void positionTargetCalibDialog_t::acceptCalibration() {
    // Stops first so the state read below no longer changes. The result starts from a default
    // config, so fields other than name, position and accuracy take default values.
    stopCalibration();
    if (!d->calibrator)
        return;
    const vorn_common_qt::blendedPositionTargetCalibState_t& state = d->calibrator->state();
    d->result = vorn_common_qt::blendedPositionTargetConfig_t();
    d->result.name = d->config.targetName;
    d->result.latitude = state.meanLatitude;
    d->result.longitude = state.meanLongitude;
    // The standard deviation is narrowed from double to the float accuracy field.
    d->result.accuracy = float(state.stdDev);
    delete d->calibrator;
    d->calibrator = nullptr;
    // Deleting the calibrator disables Accept. accept() then emits accepted, which the config
    // widget uses to load targetConfig().
    updateAcceptButton();
    accept();
}

void positionTargetCalibDialog_t::updateAcceptButton() {
    // Enabled only while a calibrator exists and reports that its limits are met.
    d->accept->setEnabled(d->calibrator && d->calibrator->state().limitsMet);
}

void positionTargetCalibDialog_t::updateElapsedTime() {
    const double elapsed = d->clock() - d->startTime;
    // Negative elapsed time, as from a replaced clock that is behind startTime, shows as 0.
    // Fractions are truncated, so 2.9 seconds shows as 2.
    d->elapsedTime->setText(elapsedTimeString(elapsed > 0.0 ? static_cast<long long>(elapsed) : 0));
}

void positionTargetCalibDialog_t::updateCalibState() {
    if (!d->calibrator) {
        d->showNoSample();
        updateAcceptButton();
        return;
    }
    const vorn_common_qt::blendedPositionTargetCalibState_t& state = d->calibrator->state();
    d->sampleCount->setText(QString::number(state.sampleCount));
    // Without a mean, every derived readout is blanked while the sample count stays visible.
    if (!state.meanAvailable) {
        for (QLabel* l : {d->stdDev, d->lat, d->lon, d->x, d->y})
            l->setText(NoDataString);
    } else {
        d->stdDev->setText(QString::number(state.stdDev, 'f', 2));
        // A destroyed device or a missing converter counts the same as a failed conversion.
        const vorn_common_qt::coordConverter_t* converter = d->device ? d->device->coordConverter() : nullptr;
        vorn_common_qt::position_t display;
        if (converter
            && converter->standard2display(vorn_common_qt::position_t(state.meanLatitude, state.meanLongitude), display)) {
            const vorn_common_qt::latLonStringOptions_t options = vorn_common_qt_gui::guiSettings_t::get().latLonOptions();
            d->lat->setText(vorn_common_qt::latitudeString(display.latitude, options));
            d->lon->setText(vorn_common_qt::longitudeString(display.longitude, options));
            d->conversionFailing = false;
        } else {
            d->lat->setText(NoDataString);
            d->lon->setText(NoDataString);
            // Once per streak: at every update it would push all else out of the 100 lines.
            if (!d->conversionFailing)
                addEvent(tr("Failed to convert lat/lon to display CS"));
            d->conversionFailing = true;
        }
        // X and Y are shown even when latitude and longitude could not be converted.
        d->x->setText(QString::number(state.meanX, 'f', 2));
        d->y->setText(QString::number(state.meanY, 'f', 2));
    }
    updateAcceptButton();
}

// Stamps each event with dataTimestamp() plus the GUI time offset, cut to whole seconds and shown
// as UTC hh:mm:ss. For example, 3661.7 seconds gives 01:01:01.
void positionTargetCalibDialog_t::addEvent(const QString& desc) {
    const double shifted = vorn_common_qt::dataTimestamp() + vorn_common_qt_gui::guiSettings_t::get().timeOffset();
    const QString time = QDateTime::fromSecsSinceEpoch(static_cast<qint64>(std::trunc(shifted)), Qt::UTC)
                             .toString(QStringLiteral("hh:mm:ss"));
    d->events->appendPlainText(QStringLiteral("%1: %2").arg(time, desc));
}
