#pragma once

#include <QPointer>
#include <QWidget>

#include <set>
#include <string>

class QLabel;

namespace vorn_common_qt {
class remoteController_t;
class remoteDevice_t;
struct blendedSourceConfig_t;
}
namespace vorn_common_qt_gui { class deviceSelectWidget_t; }

// "Source Device:" at the top of every source form: picks the engine device
// (by port) that feeds a blended source, offering only devices of the right
// kind and never a blended device. The selection lives in the selector.
class sourceConfigWidget_t : public QWidget {
    Q_OBJECT
public:
    explicit sourceConfigWidget_t(QWidget* parent = nullptr);
    ~sourceConfigWidget_t() override;

    // Lists the devices of the blended device's controller.
    void init(vorn_common_qt::remoteDevice_t* blendedDevice);
    // Devices that feed other sources and are not offered; the blended
    // devices the controller lists now are never offered either.
    void setExcludedDevices(const std::set<unsigned>& portIds);
    void setConfig(const vorn_common_qt::blendedSourceConfig_t& config);
    // Writes the selected port (low 8 bits) into the configuration.
    void getConfig(vorn_common_qt::blendedSourceConfig_t& config) const;
    // Devices need every bit of the mask; with no types the selector's
    // current ones stay. The blended type is never allowed.
    void setRequirements(int capabilityMask, const std::set<std::string>& types);

    vorn_common_qt_gui::deviceSelectWidget_t* deviceSelectWidget() const;

private:
    QPointer<vorn_common_qt::remoteController_t> controller_;
    QLabel* label_ = nullptr;
    vorn_common_qt_gui::deviceSelectWidget_t* deviceSelectWidget_ = nullptr;
};
