#pragma once
// positionTargetCalibConfigDialog_t: "Configure Target Calibration": the
// limits of one target survey (minimum sample count, maximum standard
// deviation, each with its filter on or off) for the source device and
// target its host gives. "Start" accepts only when every check passes;
// otherwise the reasons are reported, one line each, and it stays open. The
// device is held by a guarded pointer. GUI thread only.

#include <vorn-message-blended1/blendedPositionTargetCalibrator.h>

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace vorn_common_qt { class remoteBlendedDevice_t; }

class positionTargetCalibConfigDialog_t : public QDialog {
    Q_OBJECT
public:
    explicit positionTargetCalibConfigDialog_t(QWidget* parent = nullptr);
    ~positionTargetCalibConfigDialog_t() override;

    void setDevice(vorn_common_qt::remoteBlendedDevice_t* device);
    void setConfig(const vorn_common_qt::blendedPositionTargetCalibConfig_t& config);
    const vorn_common_qt::blendedPositionTargetCalibConfig_t& config() const;
    QPushButton* startButton() const;

private slots:
    void submit();
    void updateFilterSampleCount();
    void updateFilterStdDev();

private:
    QPointer<vorn_common_qt::remoteBlendedDevice_t> device_;
    vorn_common_qt::blendedPositionTargetCalibConfig_t config_;
    QLabel* deviceNameLabel_ = nullptr;
    QLabel* targetNameLabel_ = nullptr;
    QComboBox* filterSampleCountCombo_ = nullptr;
    QLineEdit* minSampleCountLineEdit_ = nullptr;
    QComboBox* filterStdDevCombo_ = nullptr;
    QLineEdit* maxStdDevLineEdit_ = nullptr;
    QPushButton* startButton_ = nullptr;
};

// A bold value label, right-aligned and vertically centred, showing "--"
// as plain text (device and target names are never markup).
QLabel* calibValueLabel(const char* name, QWidget* parent);
