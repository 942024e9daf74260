/*
 * Lets the user pick the source device that feeds a blended source, from the devices of the
 * controller behind the blended device's port. init stores that controller and binds the selector
 * to it, and must run before setExcludedDevices, which reads the stored controller. Blended
 * devices are kept out twice: by port in setExcludedDevices and by type name in setRequirements.
 * setConfig and getConfig move the selected port between the selector and a blendedSourceConfig_t.
 */
#include <vorn-gui-blended1/sourceConfigWidget.h>

#include <vorn-common-qt-gui1/deviceSelectWidget.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePort.h>
#include <vorn-message-blended1/blendedSourceConfig.h>

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

sourceConfigWidget_t::sourceConfigWidget_t(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("sourceConfigWidget"));
    setWindowTitle(tr("Form"));
    resize(400, 35);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(this);
    outer->addWidget(group);
    auto* row = new QHBoxLayout(group);
    label_ = new QLabel(tr("Source Device:"), group);
    label_->setObjectName(QStringLiteral("label"));
    deviceSelectWidget_ = new vorn_common_qt_gui::deviceSelectWidget_t(group);
    deviceSelectWidget_->setObjectName(QStringLiteral("deviceSelectWidget"));
    row->addWidget(label_);
    row->addWidget(deviceSelectWidget_);
}

sourceConfigWidget_t::~sourceConfigWidget_t() = default;

void sourceConfigWidget_t::init(vorn_common_qt::remoteDevice_t* blendedDevice) {
    vorn_common_qt::remotePort_t* port = blendedDevice ? blendedDevice->port() : nullptr;
    // A null device or port leaves the controller null, and setExcludedDevices then adds no ports.
    controller_ = port ? port->controller() : nullptr;
    deviceSelectWidget_->init(controller_);
    // Resets the exclusions to just the blended devices' ports of the new controller.
    setExcludedDevices({});
}

// A selector that allows every kind would offer blended devices too: their
// ports are excluded by name of kind, as the controller lists them now.
void sourceConfigWidget_t::setExcludedDevices(const std::set<unsigned>& portIds) {
    // The caller's ports are kept and the blended devices' ports are added to them.
    std::set<unsigned> excluded = portIds;
    if (controller_)
        for (const vorn_common_qt::remoteDevice_t* device : controller_->devices())
            if (device && device->port() && device->deviceInfo().typeName == vorn_common_qt::deviceNameBlended)
                excluded.insert(device->port()->id());
    deviceSelectWidget_->setExcludedDevices(excluded);
}

void sourceConfigWidget_t::setConfig(const vorn_common_qt::blendedSourceConfig_t& config) {
    deviceSelectWidget_->selectDevice(config.port);
}

void sourceConfigWidget_t::getConfig(vorn_common_qt::blendedSourceConfig_t& config) const {
    // Only the low 8 bits of the selected id are kept, since the config's port is one byte; for
    // example 0x105 is stored as 5.
    config.port = uint8_t(deviceSelectWidget_->selectedDevice() & 0xFF);
}

void sourceConfigWidget_t::setRequirements(int capabilityMask, const std::set<std::string>& types) {
    deviceSelectWidget_->setRequiredCapabilities(uint32_t(capabilityMask), true);
    // An empty type set falls back to the selector's current allowed types, so earlier limits
    // stay; either way the blended type is removed afterwards.
    std::set<std::string> allowed = types.empty() ? deviceSelectWidget_->allowedTypes() : types;
    allowed.erase(vorn_common_qt::deviceNameBlended.toStdString());
    deviceSelectWidget_->setAllowedTypes(allowed);
}

vorn_common_qt_gui::deviceSelectWidget_t* sourceConfigWidget_t::deviceSelectWidget() const { return deviceSelectWidget_; }
