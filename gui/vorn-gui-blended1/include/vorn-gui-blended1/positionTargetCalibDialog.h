#pragma once
// positionTargetCalibDialog_t: "Position Target Calibration": runs one
// survey of a target's position (a calibrator on the device, a child of the
// dialog), shows its progress and its events (the last 100 lines), and on
// "Accept Position" keeps the surveyed target record for its host.
//
// Without a device nothing starts, and "Reset" does nothing. When the device
// goes the survey stops. The elapsed time runs on a monotonic clock (tests
// may give their own); event times are data times plus the GUI's offset.
// A failing datum conversion is logged once per failure streak. GUI thread only.

#include <vorn-message-blended1/blendedPositionSourceConfig.h>
#include <vorn-message-blended1/blendedPositionTargetCalibrator.h>

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace vorn_common_qt { class remoteBlendedDevice_t; }

class positionTargetCalibDialog_t : public QDialog {
    Q_OBJECT
public:
    explicit positionTargetCalibDialog_t(QWidget* parent = nullptr);
    ~positionTargetCalibDialog_t() override;

    void setDevice(vorn_common_qt::remoteBlendedDevice_t* device);
    // Starts a survey with these settings (only with a device).
    void setConfig(const vorn_common_qt::blendedPositionTargetCalibConfig_t& config);
    const vorn_common_qt::blendedPositionTargetConfig_t& targetConfig() const;
    // Seconds of a monotonic clock, for the elapsed time.
    void setClock(std::function<double()> clock);
    vorn_common_qt::blendedPositionTargetCalibrator_t* calibrator() const;
    QPushButton* acceptButton() const;
    QPushButton* resetButton() const;

private slots:
    void resetCalibration();
    void stopCalibration();
    void acceptCalibration();
    void updateAcceptButton();
    void updateElapsedTime();
    void updateCalibState();
    void addEvent(const QString& desc);

private:
    struct private_t;
    private_t* d;
};
