#pragma once
// rangeBearingSourceConfigWidget_t: the page of a range/bearing position
// source: the sensor (capability 0x800) and its lever arm. Its targets are
// kept in the source tree. GUI thread only.

#include <vorn-gui-blended1/positionSourceConfigWidget.h>

class rangeBearingSourceConfigWidget_t : public positionSourceConfigWidget_t {
    Q_OBJECT
public:
    explicit rangeBearingSourceConfigWidget_t(QWidget* parent = nullptr);
    ~rangeBearingSourceConfigWidget_t() override;

    void setDevice(vorn_common_qt::remoteBlendedDevice_t* device) override;
    vorn_common_qt::blendedPositionSourceConfig_t* createConfig(vorn_common_qt_gui::errorText_t& errors) override;

private:
    sourceConfigWidget_t* sourceConfigWidget_ = nullptr;
    positionOffsetsWidget_t* offsetsWidget_ = nullptr;
};
