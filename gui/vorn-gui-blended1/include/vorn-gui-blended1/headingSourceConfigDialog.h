#pragma once
// headingSourceConfigDialog_t: "Configure Heading Source": the device (of
// capability 0x200), the nominal accuracy and the correction of a new or an
// existing heading source. OK sends message 24 or 25 when every field reads and then closes;
// Cancel sends nothing. GUI thread only.

#include <vorn-gui-blended1/blendedSourceConfigDialog.h>

class headingSourceConfigWidget_t;

namespace vorn_common_qt { class blendedHeadingSource_t; }

class headingSourceConfigDialog_t : public blendedSourceConfigDialog_t {
    Q_OBJECT
public:
    explicit headingSourceConfigDialog_t(QWidget* parent = nullptr);
    ~headingSourceConfigDialog_t() override;

    void setDevice(vorn_common_qt::remoteBlendedDevice_t* device);
    // Null prepares a new source; the ports are those of the listed sources.
    void setSource(vorn_common_qt::blendedHeadingSource_t* source, const std::set<unsigned>& excludedPorts);
    headingSourceConfigWidget_t* headingSourceConfigWidget() const;

private slots:
    void submit();

private:
    headingSourceConfigWidget_t* editor_ = nullptr;
};
