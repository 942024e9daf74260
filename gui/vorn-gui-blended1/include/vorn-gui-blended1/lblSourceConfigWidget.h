#pragma once
// lblSourceConfigWidget_t: the page of an LBL position source: an LBL
// device, its lever arm, the target measurement accuracy and its one
// target, which is part of the source's record and edited only here. GUI
// thread only.

#include <vorn-gui-blended1/positionSourceConfigWidget.h>

class acousticSourceConfigWidget_t;
class positionTargetConfigWidget_t;

class lblSourceConfigWidget_t : public positionSourceConfigWidget_t {
    Q_OBJECT
public:
    explicit lblSourceConfigWidget_t(QWidget* parent = nullptr);
    ~lblSourceConfigWidget_t() override;

    void setDevice(vorn_common_qt::remoteBlendedDevice_t* device) override;
    // Shows an LBL record; a record of another kind changes nothing.
    void setConfig(const vorn_common_qt::blendedPositionSourceConfig_t& config) override;
    vorn_common_qt::blendedPositionSourceConfig_t* createConfig(vorn_common_qt_gui::errorText_t& errors) override;
    positionTargetConfigWidget_t* targetConfigWidget() const;

private slots:
    void calibrateTarget();

private:
    sourceConfigWidget_t* sourceConfigWidget_ = nullptr;
    positionOffsetsWidget_t* offsetsWidget_ = nullptr;
    acousticSourceConfigWidget_t* acousticSourceConfigWidget_ = nullptr;
    positionTargetConfigWidget_t* targetConfigWidget_ = nullptr;
};
