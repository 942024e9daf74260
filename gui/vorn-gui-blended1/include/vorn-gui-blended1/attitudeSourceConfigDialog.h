#pragma once
// attitudeSourceConfigDialog_t: "Configure Attitude Source": the device (of
// capability 0x100) and the corrections of a new or an existing attitude
// source. OK sends message 22 or 23 when every field reads and then closes;
// Cancel sends nothing. GUI thread only.

#include <vorn-gui-blended1/blendedSourceConfigDialog.h>

class attitudeSourceConfigWidget_t;

namespace vorn_common_qt { class blendedAttitudeSource_t; }

class attitudeSourceConfigDialog_t : public blendedSourceConfigDialog_t {
    Q_OBJECT
public:
    explicit attitudeSourceConfigDialog_t(QWidget* parent = nullptr);
    ~attitudeSourceConfigDialog_t() override;

    void setDevice(vorn_common_qt::remoteBlendedDevice_t* device);
    // Null prepares a new source; the ports are those of the listed sources.
    void setSource(vorn_common_qt::blendedAttitudeSource_t* source, const std::set<unsigned>& excludedPorts);
    attitudeSourceConfigWidget_t* attitudeSourceConfigWidget() const;

private slots:
    void submit();

private:
    attitudeSourceConfigWidget_t* editor_ = nullptr;
};
