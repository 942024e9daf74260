#pragma once

#include <hestrel1/device.h>

#include <vorn-common-qt-gui1/hestrelMainWindow.h>

#include <QColor>

class QAction;
class QDragEnterEvent;
class QDropEvent;

namespace vorn_common_qt_gui { class hestrelPageGroup_t; }

namespace hestrel {

class context_t;
class deviceGuiManager_t;
class dlgBusy_t;
class menuManager_t;

// The monitor's main window. initialize() builds it through the hooks
// makeDialogs, makeActions, makeConnections, buildMenus and makeCoordConverter
// (each override calls its base first), then loads the settings file: the
// devices first (loadDeviceSettings), then loadSettings. A save writes what
// the writers produce over the file's entries: a key no writer of this run has
// produced stays unchanged in its place. Closing saves, calls closeAll and ends the application. A reported
// configuration change (configurationModified) is passed to the controller
// context and saved right after; one still pending when the engine link
// drops is saved before the device models go. The status line says, for
// good, whether the engine is connected ("engineStatus").
//
// The base's own entries: File "Save Settings", "Save Snapshot",
// "Update Correction Service...", "Exit"; Settings "Reset Settings",
// "Update Correction Service..."; View "Hide All Windows"; Help "About...".
class baseMainWindow_t : public vorn_common_qt_gui::hestrelMainWindow_t {
    Q_OBJECT
public:
    static const QString saveSnapshotText;
    static const QString correctionServiceText;
    static const QString resetSettingsText;

    baseMainWindow_t(context_t* context, QWidget* parent = nullptr);
    ~baseMainWindow_t() override;

    void initialize();

    context_t* context() const;
    vorn_common_qt_gui::hestrelPageGroup_t* pageGroup() const;
    menuManager_t* menuManager() const;
    // The device GUIs made by the plug-ins of the console's plugins/ folder.
    deviceGuiManager_t* deviceGuiManager() const;
    dlgBusy_t* busyDialog() const;

    bool configOpInProgress() const;
    void setConfigOpInProgress(bool inProgress);

    // Device loading: serial devices of a kind return how many there were;
    // Ethernet devices of the kind number on from that count.
    virtual unsigned loadSerialDevices(lxconfig::config_t& cfg, deviceLoadType_t kind);
    virtual unsigned loadEthernetDevices(lxconfig::config_t& cfg, deviceLoadType_t kind, unsigned count);
    virtual void showBusyDialog(const QString& text);
    void hideBusyDialog();

    // Names the device, gives it its colour and adds it to the device store.
    void initializeDevice(device_t* device, const QString& name, const QColor& color);

    // Reads the current settings file and loads it (devices first); a missing
    // file loads defaults. False when the file exists but cannot be read.
    bool loadSettings();
    // Writes every writer's keys to the current settings file, atomically.
    bool saveSettings();

    // Runs once the window is initialised; nothing here.
    virtual void createMmsSystemOnce();

public slots:
    void saveSettings(lxconfig::config_t& cfg) override;
    void loadSettings(lxconfig::config_t& cfg) override;
    void closeAll() override;
    virtual void loadDeviceSettings(lxconfig::config_t& cfg);
    device_t* doAddNewDevice(const QString& type);
    device_t* doAddNewDevice(const QString& type, const QString& name);
    virtual device_t* doAddNewDevice(const QString& type, const QString& name, const QColor& color);
    // Asks, then resets: the operator's "Reset Settings".
    void resetSettings();
    // Saves a picture of the window; false when it cannot be written.
    bool saveSnapshot(const QString& file);

protected:
    virtual void makeDialogs();
    virtual void makeActions();
    virtual void makeConnections();
    virtual void buildMenus();
    virtual void makeCoordConverter();
    // Every page and device GUI back to its defaults, then the settings file
    // is rewritten.
    virtual void doResetSettings();
    void closeEvent(QCloseEvent* event) override;

private:
    void saveDeviceSettings(lxconfig::config_t& cfg) const;
    void updateDeviceList();
    // The device store follows the engine's device list: a device the engine
    // reports gets its client model (a new console device when none of that
    // type is on the port); a device missing from the engine's list goes.
    void engineDeviceAdded(vorn_common_qt::remoteDevice_t* model);
    void engineDeviceRemoved(unsigned portId);
    void engineDeviceListReceived();
    void engineConnectionChanged(bool connected);
    // A save asked for and not yet run, now (when saving is allowed).
    void savePendingChanges();
    struct private_t;
    private_t* d;
};

}
