/*
 * A device with a quality string, set to the bad value on initialize. setQuality emits
 * qualityChanged only when the string changes.
 */
#include <hestrel1/qcDevice.h>

#include <vorn-common-qt-gui1/widgetQuality.h>

namespace hestrel::qc {

qcDevice_t::qcDevice_t(context_t* context, const QString& deviceType, QObject* parent)
    : device_t(context, deviceType, parent) {}

qcDevice_t::~qcDevice_t() = default;

// Without data a device's quality is bad until the engine says otherwise.
void qcDevice_t::initialize() {
    // The base class is initialized first, then quality is reset, so the reset is not undone by
    // the base.
    device_t::initialize();
    quality_ = vorn_common_qt_gui::widgetQuality_t::badString;
}

const QString& qcDevice_t::quality() const { return quality_; }

void qcDevice_t::setQuality(const QString& quality) {
    // Setting the same text again emits nothing.
    if (quality_ == quality)
        return;
    quality_ = quality;
    emit qualityChanged(quality);
}

}
