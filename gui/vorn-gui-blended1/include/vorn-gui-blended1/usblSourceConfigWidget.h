#pragma once
// usblSourceConfigWidget_t: the page of a USBL position source: a USBL
// device, its lever arm and the target measurement accuracy. Its targets are
// kept in the source tree. GUI thread only.

#include <vorn-gui-blended1/positionSourceConfigWidget.h>

class acousticSourceConfigWidget_t;

class usblSourceConfigWidget_t : public positionSourceConfigWidget_t {
    Q_OBJECT
public:
    explicit usblSourceConfigWidget_t(QWidget* parent = nullptr);
    ~usblSourceConfigWidget_t() override;

    void setDevice(vorn_common_qt::remoteBlendedDevice_t* device) override;
    // Shows a USBL record; a record of another kind changes nothing.
    void setConfig(const vorn_common_qt::blendedPositionSourceConfig_t& config) override;
    vorn_common_qt::blendedPositionSourceConfig_t* createConfig(vorn_common_qt_gui::errorText_t& errors) override;

private:
    sourceConfigWidget_t* sourceConfigWidget_ = nullptr;
    positionOffsetsWidget_t* offsetsWidget_ = nullptr;
    acousticSourceConfigWidget_t* acousticSourceConfigWidget_ = nullptr;
};
