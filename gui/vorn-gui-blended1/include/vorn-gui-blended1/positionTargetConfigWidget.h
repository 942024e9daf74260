#pragma once
// positionTargetConfigWidget_t: a target's name, position and expected
// accuracy, and "Calibrate Target Position", which surveys the position
// through the two calibration dialogs (children, each on an owned page).
//
// The record's position is in the standard datum; the form shows it in the
// display datum through the device's converter. When that conversion fails
// the fields stay empty with a note, and a position the operator did not
// edit goes back out exactly as it came in (no datum round trip). The device
// is held by a guarded pointer. GUI thread only.

#include <vorn-message-blended1/blendedPositionSourceConfig.h>

#include <vorn-common-qt1/xyz.h>

#include <QWidget>

#include <cstdint>

class QLabel;
class QLineEdit;
class QPushButton;
class positionTargetCalibConfigDialog_t;
class positionTargetCalibDialog_t;

namespace vorn_common_qt { class remoteBlendedDevice_t; }
namespace vorn_common_qt_gui {
class distanceEdit_t;
class errorText_t;
class latitudeEdit_t;
class longitudeEdit_t;
}

class positionTargetConfigWidget_t : public QWidget {
    Q_OBJECT
public:
    explicit positionTargetConfigWidget_t(QWidget* parent = nullptr);
    ~positionTargetConfigWidget_t() override;

    void setDevice(vorn_common_qt::remoteBlendedDevice_t* device);
    void setConfig(const vorn_common_qt::blendedPositionTargetConfig_t& config);
    // Fills the record from the form; false with the reasons in the error
    // text ("Target name is empty", "Failed to convert position to standard",
    // a field that holds no number). A position that does not read leaves
    // the record's position as it was.
    bool getConfig(vorn_common_qt::blendedPositionTargetConfig_t& config, vorn_common_qt_gui::errorText_t& errors) const;
    // A GPS source is listed by the device's position blender.
    bool hasGpsSource() const;
    // Checks the name, the port and a GPS source, then opens the set-up.
    void configureCalibration(uint8_t sourcePort, const vorn_common_qt::xyz_t& offsets);

    positionTargetCalibConfigDialog_t* calibConfigDialog() const;
    positionTargetCalibDialog_t* calibDialog() const;
    QLabel* noteLabel() const;

signals:
    void calibrationRequested();

private slots:
    void startCalibration();
    void applyTargetConfigFromCalibration();

private:
    struct private_t;
    private_t* d;
};
