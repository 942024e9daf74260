#pragma once
// positionSourceConfigWidget_t: base of the type pages of "Configure
// Position Source" (GPS, range/bearing, USBL, LBL). It carries what every
// position source has: the device selector's port and the lever-arm
// offsets. A page never sends anything; the dialog asks it for a record.
// The device is held by a guarded pointer. GUI thread only.

#include <QPointer>
#include <QWidget>

class positionOffsetsWidget_t;
class sourceConfigWidget_t;

namespace vorn_common_qt {
class blendedPositionSourceConfig_t;
class remoteBlendedDevice_t;
}
namespace vorn_common_qt_gui { class errorText_t; }

class positionSourceConfigWidget_t : public QWidget {
    Q_OBJECT
public:
    explicit positionSourceConfigWidget_t(QWidget* parent = nullptr);
    ~positionSourceConfigWidget_t() override;

    // Binds the page once: initBase and the selector's requirements.
    virtual void setDevice(vorn_common_qt::remoteBlendedDevice_t* device) = 0;
    // Base: selects the record's port and shows its offsets.
    virtual void setConfig(const vorn_common_qt::blendedPositionSourceConfig_t& config);
    // A new record of the page's type (the caller owns it), or null with the
    // reasons written into the error text.
    virtual vorn_common_qt::blendedPositionSourceConfig_t* createConfig(vorn_common_qt_gui::errorText_t& errors) = 0;

    sourceConfigWidget_t* sourceConfigWidget() const;
    vorn_common_qt::remoteBlendedDevice_t* device() const;

protected:
    void initBase(vorn_common_qt::remoteBlendedDevice_t* device, sourceConfigWidget_t* selector,
                  positionOffsetsWidget_t* offsets);
    // The selected port and the offsets; false when an offset does not read.
    bool getBaseConfig(vorn_common_qt::blendedPositionSourceConfig_t& config, vorn_common_qt_gui::errorText_t& errors) const;

private:
    QPointer<vorn_common_qt::remoteBlendedDevice_t> device_;
    sourceConfigWidget_t* sourceConfigWidget_ = nullptr;
    positionOffsetsWidget_t* offsetsWidget_ = nullptr;
};

// The form shared by the pages: a vertical layout without margins holding
// the selector, the offsets editor and then the page's own widgets.
void buildPositionPage(positionSourceConfigWidget_t* page, const QString& objectName, const QSize& size,
                       sourceConfigWidget_t*& selector, positionOffsetsWidget_t*& offsets);
