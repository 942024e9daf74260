#pragma once
// gpsSourceConfigWidget_t: the page of a GPS position source: the receiver
// (capability 6), the lever arm and the expected accuracies of a high- and
// a low-quality fix (metres, each above 0: the blend rejects an accuracy of
// 0). GUI thread only.

#include <vorn-gui-blended1/positionSourceConfigWidget.h>

class positionOffsetsWidget_t;
class sourceConfigWidget_t;

namespace vorn_common_qt_gui { class distanceEdit_t; }

class gpsSourceConfigWidget_t : public positionSourceConfigWidget_t {
    Q_OBJECT
public:
    explicit gpsSourceConfigWidget_t(QWidget* parent = nullptr);
    ~gpsSourceConfigWidget_t() override;

    void setDevice(vorn_common_qt::remoteBlendedDevice_t* device) override;
    // Shows a GPS record; a record of another kind changes nothing.
    void setConfig(const vorn_common_qt::blendedPositionSourceConfig_t& config) override;
    vorn_common_qt::blendedPositionSourceConfig_t* createConfig(vorn_common_qt_gui::errorText_t& errors) override;

private:
    sourceConfigWidget_t* sourceConfigWidget_ = nullptr;
    positionOffsetsWidget_t* offsetsWidget_ = nullptr;
    vorn_common_qt_gui::distanceEdit_t* highQualityAccuracyEdit_ = nullptr;
    vorn_common_qt_gui::distanceEdit_t* lowQualityAccuracyEdit_ = nullptr;
};
