#pragma once
// deviceGuiManager_t: the console's device GUIs. It reads the metadata of the
// device-GUI plug-ins in a folder (the console's plugins/ folder beside its
// libraries) without loading them: a plug-in offers the factory interface
// "com.pendrix.vorn.hestrelDeviceGuiFactory/1.0" for the device type names
// listed under "deviceTypes". A plug-in is loaded only when a device of one of
// its types gets its client model; then the manager makes the device's GUI,
// binds it (setDevice), builds its pages and shows its menu under "Devices".
// After the GUI's pages the menu offers, each only when the GUI makes one:
// "Device Graphs..." (its quality displays and graph set, which follow the
// console's clock tick), "Quality Control..." (its quality-control panel),
// "Quality Control Settings...", "Quality Control Graphs..." and "Quality
// Settings..." (its quality configuration widget). A replaced model gets a
// new GUI; a removed one (or a removed device) takes its GUI with it.
//
// Settings: the GUIs save into the console's settings file. The manager
// keeps the stored settings as the last load read them or the last save
// wrote them (settingsSaved), so a GUI bound later (a new model after the
// engine link came back) loads what the operator last had, and every GUI
// loads once per settings load. While a device has no model its GUI is gone:
// a save then writes again what that GUI wrote last, so nothing of it drops
// out of the file. useDefaults (the console's "Reset Settings") resets every
// GUI and holds for the devices without one too: what their GUIs wrote is
// forgotten, and the next GUI of such a device, once built, resets and asks
// for a save (configurationModified), unless a settings load came first. A
// GUI's configurationModified is passed on.
//
// A plug-in that cannot be read or loaded, or whose root object does not
// offer the interface, is logged and skipped. Plug-ins stay loaded for the
// life of the process (the GUIs' code lives in them). GUI thread only.

#include <QObject>
#include <QString>
#include <QStringList>

#include <string>

namespace lxconfig { class config_t; }
namespace vorn_common_qt { class remoteDevice_t; }
namespace vorn_common_qt_gui {
class deviceGraphSet_t;
class hestrelDeviceGui_t;
class hestrelDeviceGuiFactory_t;
class hestrelPage_t;
}

class QMenu;

namespace hestrel {

class device_t;

class deviceGuiManager_t : public QObject {
    Q_OBJECT
public:
    static const QString devicesMenuTitle;
    static const QString deviceGraphsTitle;
    static const QString qcPanelTitle;
    static const QString qcSettingsTitle;
    static const QString qcGraphsTitle;
    static const QString qualitySettingsTitle;

    // The GUIs' menus go into that menu (not owned; may be null).
    explicit deviceGuiManager_t(QMenu* devicesMenu, QObject* parent = nullptr);
    ~deviceGuiManager_t() override;
    // Menus of GUIs made from now on go there.
    void setDevicesMenu(QMenu* devicesMenu);

    // "plugins" in the folder of the console's libraries.
    static QString defaultPluginDir();

    // Reads the metadata of every library in the folder, adding what it
    // offers; a type already offered keeps its first plug-in. Returns the
    // number of device-GUI plug-ins found there.
    int scan(const QString& dir);
    QStringList deviceTypes() const;
    // The plug-in file offering the type, or empty.
    QString pluginFile(const QString& type) const;
    // The type's factory, loading its plug-in on first use; null (logged once)
    // when the plug-in fails or no plug-in offers the type.
    vorn_common_qt_gui::hestrelDeviceGuiFactory_t* factory(const QString& type);

    // Follows the device's model from now on (and binds the one it has).
    void addDevice(device_t* device);
    // The device's GUI, or null.
    vorn_common_qt_gui::hestrelDeviceGui_t* gui(const device_t* device) const;
    vorn_common_qt_gui::deviceGraphSet_t* graphSet(const device_t* device) const;
    vorn_common_qt_gui::hestrelPage_t* graphsPage(const device_t* device) const;
    // The manager's page of that title for the device ("Device Graphs...",
    // "Quality Control...", ...), or null when it offers none.
    vorn_common_qt_gui::hestrelPage_t* page(const device_t* device, const QString& title) const;

    void saveSettings(lxconfig::config_t& cfg);
    void loadSettings(const lxconfig::config_t& cfg);
    // The settings file as a save has just laid it out.
    void settingsSaved(const lxconfig::config_t& cfg);
    // Whether a bound GUI claims the settings key as one it writes.
    bool ownsSettingsKey(const std::string& key) const;
    void useDefaults();

public slots:
    // One refresh of every quality display and graph set at that data time.
    void tick(double now);

signals:
    void guiCreated(hestrel::device_t* device, vorn_common_qt_gui::hestrelDeviceGui_t* gui);
    void configurationModified();

private:
    void bindModel(device_t* device, vorn_common_qt::remoteDevice_t* model);
    void addManagerPages(device_t* device, vorn_common_qt::remoteDevice_t* model);
    void dropGui(device_t* device);
    struct private_t;
    private_t* d;
};

}
