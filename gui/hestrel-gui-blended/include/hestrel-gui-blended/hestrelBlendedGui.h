#pragma once
// hestrelBlendedGui_t: the GUI of one blended device. It keeps the device's
// sources in the console's settings file under the keys of the device's
// port and, on loading, asks the engine to re-create them; it builds the
// device's "Configuration..." and "Status..." pages, its attitude quality
// display and its graphs.
//
// Saving writes the model's mirror only once the engine has answered (it
// reported its rate): before that, the keys are written back as they were
// loaded, so a save without an engine drops nothing, and a removal made
// through the engine stays removed. Every change of the mirror (the
// engine's answers) is announced with configurationModified, so that the
// console's settings keep up with it. Loading with no stored keys for the
// port sends nothing. GUI thread only.

#include <vorn-common-qt-gui1/hestrelDeviceGui.h>

namespace vorn_common_qt_gui {

class hestrelBlendedGui_t : public hestrelDeviceGui_t {
    Q_OBJECT
public:
    explicit hestrelBlendedGui_t(QObject* parent = nullptr);
    ~hestrelBlendedGui_t() override;

    // Binds the model and watches its mirror; one model per GUI.
    void setDevice(vorn_common_qt::remoteDevice_t* device) override;
    void saveSettings(lxconfig::config_t& cfg) override;
    void loadSettings(lxconfig::config_t& cfg) override;
    qualityConfigWidget_t* createQualityConfigWidget() override;
    deviceGraphSet_t* createGraphSet() override;
    // Without a blended model: nothing. A second call replaces the first's pages.
    void buildPages() override;
    // The blended keys of the device's port (rate, sources, legacy "rb"
    // entries, forbidden inputs), so that a save drops those it no longer writes.
    bool ownsSettingsKey(const std::string& key) const override;

private:
    struct private_t;
    private_t* d;
};

}
