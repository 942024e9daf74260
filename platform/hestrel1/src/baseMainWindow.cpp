/*
 * The console's main window: a table of the devices, the File, Settings, Devices, View and Help
 * menus, a permanent engine-status label, and the saving and loading of the settings file. The
 * constructor wires the context's clock to the page group and the device-GUI manager, the device
 * store to the table, and the engine controller's device signals to the handlers that match engine
 * models to devices by port; it then binds the models the controller already has. initialize()
 * builds dialogs, actions, connections, menus and the coordinate converter once, loads the
 * settings and shows the window. A reported configuration change starts a zero-interval
 * single-shot timer, so many reports give one save after the current events. A save lays the
 * freshly produced entries over the file as it stands.
 */
#include <hestrel1/baseMainWindow.h>
#include <hestrel1/abstractTreeWidget.h>
#include <hestrel1/context.h>
#include <hestrel1/controllerContext.h>
#include <hestrel1/deviceGuiManager.h>
#include <hestrel1/deviceStore.h>
#include <hestrel1/dlgBusy.h>
#include <hestrel1/menuManager.h>

#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/hestrelPageGroup.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/remotePort.h>
#include <vorn-common-qt1/timestamp.h>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>

#include <set>

namespace hestrel {

// These are the texts the actions get in makeActions, so menuManager_t calls can name those
// entries by their text.
const QString baseMainWindow_t::saveSnapshotText = QStringLiteral("Save Snapshot");
const QString baseMainWindow_t::correctionServiceText = QStringLiteral("Update Correction Service...");
const QString baseMainWindow_t::resetSettingsText = QStringLiteral("Reset Settings");

namespace {
// Indexed by the deviceLoadType_t value, so the order must follow the enum: input 0, wind 1,
// blended 2, output 3.
const char* const kindNames[] = {"input", "wind", "blended", "output"};

// For example, output, "serial", 2 and "port" give "device_output_serial_2_port".
std::string deviceKey(deviceLoadType_t kind, const char* connection, unsigned i, const char* field) {
    return std::string("device_") + kindNames[kind] + "_" + connection + "_" + std::to_string(i) + "_" + field;
}
// For example, input and "ethernet" give "device_input_ethernet_count".
std::string countKey(deviceLoadType_t kind, const char* connection) {
    return std::string("device_") + kindNames[kind] + "_" + connection + "_count";
}
// Any value other than deviceSerial is written as "ethernet".
const char* connectionName(deviceConnection_t c) { return c == deviceSerial ? "serial" : "ethernet"; }
}

struct baseMainWindow_t::private_t {
    context_t* context = nullptr;
    vorn_common_qt_gui::hestrelPageGroup_t* pages = nullptr;
    menuManager_t* menus = nullptr;
    dlgBusy_t* busy = nullptr;
    abstractTreeWidget_t* deviceList = nullptr;
    deviceGuiManager_t* deviceGuis = nullptr;
    // Set through setConfigOpInProgress; while it is true, a pending save does nothing.
    bool configOp = false;
    // Makes initialize() run only once, and keeps pending saves from running before it.
    bool initialized = false;
    // While the file is read, a change its readers report must not write the
    // half-loaded state back over it.
    bool loading = false;
    // Every key a writer of this run has produced: only these may disappear
    // from the settings file at a save.
    std::set<std::string> ownedKeys;
    QTimer* saveSoon = nullptr;
    QLabel* engineStatus = nullptr;
    QAction *saveSettings = nullptr, *snapshot = nullptr, *correction = nullptr, *exit = nullptr;
    QAction *reset = nullptr, *hideAll = nullptr, *about = nullptr;
};

baseMainWindow_t::baseMainWindow_t(context_t* context, QWidget* parent)
    : vorn_common_qt_gui::hestrelMainWindow_t(parent), d(new private_t) {
    setObjectName(QStringLiteral("mainWindow"));
    d->context = context;
    d->pages = new vorn_common_qt_gui::hestrelPageGroup_t(this);
    d->menus = new menuManager_t(menuBar(), this);
    d->busy = new dlgBusy_t(this);
    d->deviceList = new abstractTreeWidget_t(this);
    d->deviceList->setHeaderLabels({tr("Name"), tr("Type"), tr("Port"), tr("Connection")});
    d->deviceList->setRootIsDecorated(false);
    d->deviceList->setAlternatingRowColors(true);
    setCentralWidget(d->deviceList);
    setWindowTitle(QStringLiteral("%1 %2").arg(context->appName(), context->version()));
    resize(800, 500);
    // A permanent widget: the status tips of menus and actions replace the
    // status bar's message, not this.
    d->engineStatus = new QLabel(tr("Not connected to the engine"), this);
    d->engineStatus->setObjectName(QStringLiteral("engineStatus"));
    statusBar()->addPermanentWidget(d->engineStatus);

    connect(context, &context_t::clockTimeout, d->pages, &vorn_common_qt_gui::hestrelPageGroup_t::clockTimeout);
    connect(this, &hestrelMainWindow_t::hideAllSubWindows, d->pages,
            &vorn_common_qt_gui::hestrelPageGroup_t::hideAllSubWindows);
    connect(d->pages, &vorn_common_qt_gui::hestrelPageGroup_t::configurationModified, this,
            &hestrelMainWindow_t::configurationModified);
    // A changed configuration is saved once the events that changed it are
    // done, however many pages reported it.
    d->saveSoon = new QTimer(this);
    d->saveSoon->setSingleShot(true);
    d->saveSoon->setInterval(0);
    connect(d->saveSoon, &QTimer::timeout, this, &baseMainWindow_t::savePendingChanges);
    connect(this, &hestrelMainWindow_t::configurationModified, d->saveSoon, qOverload<>(&QTimer::start));
    connect(this, &hestrelMainWindow_t::configurationModified, context->controllerContext(),
            &controllerContext_t::configurationModified);
    connect(&deviceStore_t::instance(), &deviceStore_t::deviceAdded, this, &baseMainWindow_t::updateDeviceList);
    // The manager starts without a menu; buildMenus hands it the Devices menu.
    d->deviceGuis = new deviceGuiManager_t(nullptr, this);
    // The plug-ins are scanned before any device is followed, so a model already bound can find
    // its factory.
    d->deviceGuis->scan(deviceGuiManager_t::defaultPluginDir());
    // Devices already in the store are followed here; the connection below covers the ones added
    // later.
    for (device_t* device : deviceStore_t::instance().devices())
        d->deviceGuis->addDevice(device);
    connect(&deviceStore_t::instance(), &deviceStore_t::deviceAdded, d->deviceGuis, &deviceGuiManager_t::addDevice);
    connect(d->deviceGuis, &deviceGuiManager_t::configurationModified, this,
            &hestrelMainWindow_t::configurationModified);
    // The device GUIs refresh once a second at the current data time, not at the wall-clock time.
    connect(context, &context_t::clockTimeout, d->deviceGuis,
            [this] { d->deviceGuis->tick(vorn_common_qt::dataTimestamp()); });
    connect(&deviceStore_t::instance(), &deviceStore_t::deviceRemoved, this, &baseMainWindow_t::updateDeviceList);
    vorn_common_qt::remoteController_t* controller = context->controllerContext()->controller();
    connect(controller, &vorn_common_qt::remoteController_t::deviceAdded, this, &baseMainWindow_t::engineDeviceAdded);
    connect(controller, &vorn_common_qt::remoteController_t::deviceRemoved, this,
            &baseMainWindow_t::engineDeviceRemoved);
    connect(controller, &vorn_common_qt::remoteController_t::connectionChanged, this,
            &baseMainWindow_t::engineConnectionChanged);
    connect(controller, &vorn_common_qt::remoteController_t::deviceListReceived, this,
            &baseMainWindow_t::engineDeviceListReceived);
    // Models the controller already knew before this window existed are handled as if they had
    // just arrived.
    for (vorn_common_qt::remoteDevice_t* model : controller->devices())
        engineDeviceAdded(model);
}

// The store is a process-wide singleton that outlives the window, so its signals must not reach
// this object once it is gone.
baseMainWindow_t::~baseMainWindow_t() {
    disconnect(&deviceStore_t::instance(), nullptr, this, nullptr);
    delete d;
}

void baseMainWindow_t::initialize() {
    if (d->initialized)
        return;
    d->initialized = true;
    // Actions must exist before makeConnections wires them and buildMenus places them; the
    // settings load last, when the menus and device GUIs are ready.
    makeDialogs();
    makeActions();
    makeConnections();
    buildMenus();
    makeCoordConverter();
    loadSettings();
    show();
}

context_t* baseMainWindow_t::context() const { return d->context; }
vorn_common_qt_gui::hestrelPageGroup_t* baseMainWindow_t::pageGroup() const { return d->pages; }
menuManager_t* baseMainWindow_t::menuManager() const { return d->menus; }
deviceGuiManager_t* baseMainWindow_t::deviceGuiManager() const { return d->deviceGuis; }
dlgBusy_t* baseMainWindow_t::busyDialog() const { return d->busy; }
bool baseMainWindow_t::configOpInProgress() const { return d->configOp; }
void baseMainWindow_t::setConfigOpInProgress(bool inProgress) { d->configOp = inProgress; }

// Does nothing in this class.
void baseMainWindow_t::makeDialogs() {}

// The correction action is one object that buildMenus places in both File and Settings.
void baseMainWindow_t::makeActions() {
    d->saveSettings = new QAction(tr("Save Settings"), this);
    d->saveSettings->setStatusTip(tr("Save the current settings"));
    d->snapshot = new QAction(saveSnapshotText, this);
    d->snapshot->setStatusTip(tr("Save a picture of the main window"));
    d->correction = new QAction(correctionServiceText, this);
    d->correction->setStatusTip(tr("Update the correction service subscription"));
    d->exit = new QAction(tr("Exit"), this);
    d->reset = new QAction(resetSettingsText, this);
    d->reset->setStatusTip(tr("Return every setting to its default"));
    d->hideAll = new QAction(tr("Hide All Windows"), this);
    d->about = new QAction(tr("About..."), this);
}

void baseMainWindow_t::makeConnections() {
    // A lambda, because saveSettings is overloaded; its result is dropped here.
    connect(d->saveSettings, &QAction::triggered, this, [this] { saveSettings(); });
    connect(d->snapshot, &QAction::triggered, this, [this] {
        // A cancelled dialog gives an empty name, and then nothing is written.
        const QString file = QFileDialog::getSaveFileName(this, tr("Save Snapshot"), QDir::currentPath(),
                                                          tr("PNG Images (*.png)"));
        if (!file.isEmpty() && !saveSnapshot(file))
            QMessageBox::warning(this, tr("Error Saving Snapshot"), tr("Failed to write\n%1").arg(file));
    });
    // In this class the action only tells the operator that no update is possible.
    connect(d->correction, &QAction::triggered, this, [this] {
        QMessageBox::information(this, tr("Correction Service"),
                                 tr("The console is not connected to an engine; the correction service "
                                    "cannot be updated now."));
    });
    // Closing the window goes through closeEvent, which saves the settings and quits.
    connect(d->exit, &QAction::triggered, this, &QWidget::close);
    connect(d->reset, &QAction::triggered, this, &baseMainWindow_t::resetSettings);
    connect(d->hideAll, &QAction::triggered, this, &hestrelMainWindow_t::hideAllSubWindows);
    connect(d->about, &QAction::triggered, this, [this] {
        QMessageBox::about(this, tr("About %1").arg(d->context->appName()),
                           tr("%1 version %2").arg(d->context->appName(), d->context->version()));
    });
}

void baseMainWindow_t::buildMenus() {
    d->menus->addMenu(tr("File"));
    d->menus->addMenu(tr("Settings"));
    // The Devices menu sits between Settings and View because menus are appended in call order.
    d->deviceGuis->setDevicesMenu(d->menus->addMenu(deviceGuiManager_t::devicesMenuTitle));
    d->menus->addMenu(tr("View"));
    d->menus->addMenu(tr("Help"));
    d->menus->addMenuAction(tr("File"), d->saveSettings);
    d->menus->addMenuAction(tr("File"), d->snapshot);
    d->menus->addMenuAction(tr("File"), d->correction);
    d->menus->addMenuSeparator(tr("File"));
    d->menus->addMenuAction(tr("File"), d->exit);
    d->menus->addMenuAction(tr("Settings"), d->reset);
    d->menus->addMenuAction(tr("Settings"), d->correction);
    d->menus->addMenuAction(tr("View"), d->hideAll);
    d->menus->addMenuAction(tr("Help"), d->about);
}

// Both hooks do nothing in this class.
void baseMainWindow_t::makeCoordConverter() {}
void baseMainWindow_t::createMmsSystemOnce() {}

void baseMainWindow_t::resetSettings() {
    // No is the default button, so a stray Enter keeps the settings.
    const auto answer = QMessageBox::question(this, tr("Reset Settings"),
                                              tr("Are you sure you want to return every setting to its default?"),
                                              QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer == QMessageBox::Yes)
        doResetSettings();
}

// Pages and device GUIs return to their defaults and the result is written at once; the device
// list itself is not touched and is saved as it is.
void baseMainWindow_t::doResetSettings() {
    d->pages->useDefaults();
    d->deviceGuis->useDefaults();
    saveSettings();
}

void baseMainWindow_t::showBusyDialog(const QString& text) { d->busy->showWithText(text); }
void baseMainWindow_t::hideBusyDialog() { d->busy->hide(); }

// Renders the window into a pixmap and writes it as PNG; false when the file cannot be written.
bool baseMainWindow_t::saveSnapshot(const QString& file) { return grab().save(file, "PNG"); }

// Window state first, then devices, pages and device GUIs; the device list is written here but
// read by the parameterless loadSettings.
void baseMainWindow_t::saveSettings(lxconfig::config_t& cfg) {
    hestrelMainWindow_t::saveSettings(cfg);
    saveDeviceSettings(cfg);
    d->pages->saveSettings(cfg);
    d->deviceGuis->saveSettings(cfg);
}

// Devices are not read here: the parameterless loadSettings loads them before calling this.
void baseMainWindow_t::loadSettings(lxconfig::config_t& cfg) {
    hestrelMainWindow_t::loadSettings(cfg);
    d->pages->loadSettings(cfg);
    d->deviceGuis->loadSettings(cfg);
}

bool baseMainWindow_t::loadSettings() {
    // Keys of the newly read file are not owned until a writer of this run produces them, so a
    // save keeps them even when nothing writes them.
    d->ownedKeys.clear();   // a newly loaded file's keys are its own until written
    // Showing the busy box lets it paint during the load; if a pending save ran then, this flag
    // makes it do nothing.
    d->loading = true;
    lxconfig::config_t cfg("settings");
    const QString file = d->context->currentSettingsFile();
    bool ok = true;
    // A missing file is not an error: the readers get an empty config and keep their defaults. An
    // unreadable one is logged and gives false, yet the readers still run on the empty config.
    if (QFileInfo::exists(file) && !cfg.read(file)) {
        qWarning("Cannot read the settings file %s", qPrintable(file));
        ok = false;
    }
    loadDeviceSettings(cfg);
    loadSettings(cfg);
    d->loading = false;
    d->saveSoon->stop();   // what the readers reported is what the file holds
    hideBusyDialog();
    return ok;
}

namespace {
// The file's entries with the fresh ones laid over them: a fresh key keeps its
// place in the file, a new one is appended, a key some writer of this run
// produced before, or a device GUI claims, and no longer produces is dropped,
// and every other key of the file (keys of pages this program does not
// build) stays as it was.
void layOver(lxconfig::config_t& file, const lxconfig::config_t& fresh, std::set<std::string>& owned,
             const deviceGuiManager_t& guis) {
    // A key in the file is dropped only when something owns it and the fresh set lacks it. A key
    // this run wrote before, or one a device GUI claims, disappears when no longer produced; a key
    // nobody owns stays untouched.
    for (const std::string& key : file.keys())
        if ((owned.count(key) || guis.ownsSettingsKey(key)) && !fresh.hasKey(key))
            file.removeKey(key);
    // Everything written now becomes owned, so a later save can drop it when it stops being
    // produced.
    for (const std::string& key : fresh.keys())
        owned.insert(key);
    file.setEntries(fresh);
}
}

bool baseMainWindow_t::saveSettings() {
    // The fresh settings are produced first, then laid over the file as it is now on disk.
    lxconfig::config_t fresh("settings");
    saveSettings(fresh);
    lxconfig::config_t cfg("settings");
    const QString file = d->context->currentSettingsFile();
    if (QFileInfo::exists(file) && !cfg.read(file))
        cfg.clear();   // unreadable: nothing of it can be kept
    layOver(cfg, fresh, d->ownedKeys, *d->deviceGuis);
    // What a device GUI bound from now on loads, written or not.
    d->deviceGuis->settingsSaved(cfg);
    if (cfg.write(file))
        return true;
    qWarning("Cannot write the settings file %s", qPrintable(d->context->currentSettingsFile()));
    return false;
}

void baseMainWindow_t::closeAll() {
    d->pages->closeAll();
    emit hideAllSubWindows();
}

// A failed save is only reported: the window still closes and the application quits.
void baseMainWindow_t::closeEvent(QCloseEvent* event) {
    if (!saveSettings())
        QMessageBox::warning(this, tr("Error Saving Settings"),
                             tr("Failed to save the settings file\n%1").arg(d->context->currentSettingsFile()));
    closeAll();
    event->accept();
    QCoreApplication::quit();
}

// Loads the kinds in order: input, then output. Windows with more kinds replace it.
void baseMainWindow_t::loadDeviceSettings(lxconfig::config_t& cfg) {
    // Only input and output are loaded here; wind and blended devices are saved but not read back
    // by this class.
    for (deviceLoadType_t kind : {deviceLoadInput, deviceLoadOutput}) {
        showBusyDialog(kind == deviceLoadInput ? tr("Loading Input Devices...") : tr("Loading Output Devices..."));
        // The serial pass gives the stored serial count, and the Ethernet indices start there:
        // with 2 serial inputs, Ethernet inputs are read from index 2 on.
        loadEthernetDevices(cfg, kind, loadSerialDevices(cfg, kind));
    }
}

namespace {
unsigned loadDevices(baseMainWindow_t* w, lxconfig::config_t& cfg, deviceLoadType_t kind,
                     deviceConnection_t connection, unsigned first) {
    const char* conn = connectionName(connection);
    unsigned count = 0;
    // Without a count key, none of that kind and connection is loaded.
    if (!cfg.getValue(countKey(kind, conn), count))
        return 0;
    unsigned loaded = 0;
    // Entries run from first to first plus count; for example, first 2 and count 3 read indices 2,
    // 3 and 4.
    for (unsigned i = first; i < first + count; ++i) {
        QString type, name, color;
        int port = -1;
        // A missing or empty type skips the entry with a warning; name, colour and port are
        // optional.
        if (!cfg.getValue(deviceKey(kind, conn, i, "type"), type) || type.isEmpty()) {
            qWarning("Skipping device %u of kind %s: it has no type", i, kindNames[kind]);
            continue;
        }
        cfg.getValue(deviceKey(kind, conn, i, "name"), name);
        cfg.getValue(deviceKey(kind, conn, i, "color"), color);
        cfg.getValue(deviceKey(kind, conn, i, "port"), port);
        const QColor c(color);
        // A colour that does not parse falls back to blue; an empty name becomes the type name in
        // initializeDevice.
        device_t* dev = w->doAddNewDevice(type, name, c.isValid() ? c : QColor(Qt::blue));
        // A null device is skipped and not counted.
        if (!dev)
            continue;
        dev->setLoadType(kind);
        dev->setConnection(connection);
        // A stored port replaces whatever port initializeDevice gave the device; a negative or
        // missing one keeps it.
        if (port >= 0)
            dev->setPortId(port);
        ++loaded;
    }
    return loaded;
}
}

// Gives the stored count, not the number loaded, because the Ethernet numbering follows the saved
// layout: with a count of 3 and one entry skipped, Ethernet still starts at index 3.
unsigned baseMainWindow_t::loadSerialDevices(lxconfig::config_t& cfg, deviceLoadType_t kind) {
    unsigned count = 0;
    cfg.getValue(countKey(kind, "serial"), count);
    loadDevices(this, cfg, kind, deviceSerial, 0);
    return count;
}

unsigned baseMainWindow_t::loadEthernetDevices(lxconfig::config_t& cfg, deviceLoadType_t kind, unsigned count) {
    return loadDevices(this, cfg, kind, deviceEthernet, count);
}

// Devices are written per kind and connection; Ethernet entries number on
// from the serial count, as loading expects.
void baseMainWindow_t::saveDeviceSettings(lxconfig::config_t& cfg) const {
    for (deviceLoadType_t kind : {deviceLoadInput, deviceLoadWind, deviceLoadBlended, deviceLoadOutput}) {
        // One index runs through both connections of a kind, so serial entries take 0 to n-1 and
        // Ethernet ones continue from there, as loading expects.
        unsigned index = 0;
        for (deviceConnection_t conn : {deviceSerial, deviceEthernet}) {
            unsigned n = 0;
            for (device_t* dev : deviceStore_t::instance().devices()) {
                if (dev->loadType() != kind || dev->connection() != conn)
                    continue;
                cfg.setValue(deviceKey(kind, connectionName(conn), index, "type"), dev->deviceType());
                cfg.setValue(deviceKey(kind, connectionName(conn), index, "name"), dev->name());
                cfg.setValue(deviceKey(kind, connectionName(conn), index, "color"), dev->color().name());
                cfg.setValue(deviceKey(kind, connectionName(conn), index, "port"), dev->portId());
                ++index;
                ++n;
            }
            // A connection with no devices writes no count key; if an earlier save of this run
            // wrote one, layOver drops it.
            if (n)
                cfg.setValue(countKey(kind, connectionName(conn)), n);
        }
    }
}

// The shorter forms default to an empty name, which becomes the type name, and to blue.
device_t* baseMainWindow_t::doAddNewDevice(const QString& type) { return doAddNewDevice(type, QString()); }

device_t* baseMainWindow_t::doAddNewDevice(const QString& type, const QString& name) {
    return doAddNewDevice(type, name, QColor(Qt::blue));
}

// The device is a child of the window; initialize() runs before the name, colour and port are set
// and the store takes it.
device_t* baseMainWindow_t::doAddNewDevice(const QString& type, const QString& name, const QColor& color) {
    auto* dev = new device_t(d->context, type, this);
    dev->initialize();
    initializeDevice(dev, name, color);
    return dev;
}

void baseMainWindow_t::initializeDevice(device_t* device, const QString& name, const QColor& color) {
    // A negative port means none yet, so it gets one above the highest port in use. Adding it to
    // the store emits deviceAdded, which refreshes the table and lets the device-GUI manager
    // follow it.
    device->setName(name.isEmpty() ? device->deviceType() : name);
    device->setColor(color);
    if (device->portId() < 0)
        device->setPortId(deviceStore_t::instance().nextPortId());
    deviceStore_t::instance().addDevice(device);
}

namespace {
// Only the blended device name and the literal "wind" are told apart; every other type counts as
// input, so the engine never yields an output device here.
deviceLoadType_t loadTypeOf(const QString& typeName) {
    if (typeName == vorn_common_qt::deviceNameBlended)
        return deviceLoadBlended;
    if (typeName == QLatin1String("wind"))
        return deviceLoadWind;
    return deviceLoadInput;
}
}

void baseMainWindow_t::engineDeviceAdded(vorn_common_qt::remoteDevice_t* model) {
    // A model without a port cannot be matched to a device and is ignored.
    if (!model || !model->port())
        return;
    const int port = int(model->port()->id());
    const QString type = model->deviceInfo().typeName;
    device_t* dev = deviceStore_t::instance().deviceForPortId(port);
    // A device on that port of the same type is kept with its name and colour and only gets the
    // new model.
    if (dev && dev->deviceType() != type) {
        // The engine has another kind on that port now: the old entry is stale.
        dev->setRemoteDevice(nullptr);
        delete dev;
        dev = nullptr;
    }
    if (!dev) {
        dev = new device_t(d->context, type, this);
        // The port and kind are set before initializeDevice, so the engine's port is kept and
        // store listeners see the right kind.
        dev->setPortId(port);
        dev->setLoadType(loadTypeOf(type));
        dev->initialize();
        initializeDevice(dev, model->description(), QColor(Qt::blue));
    }
    dev->setRemoteDevice(model);
}

// A lost connection only detaches the models: the console's names and
// colours stay until the engine's next device list says the device is gone.
void baseMainWindow_t::engineDeviceRemoved(unsigned portId) {
    // A port with no console device is ignored apart from the table refresh.
    if (device_t* dev = deviceStore_t::instance().deviceForPortId(int(portId)))
        dev->setRemoteDevice(nullptr);
    updateDeviceList();
}

void baseMainWindow_t::engineDeviceListReceived() {
    const vorn_common_qt::remoteController_t* controller = d->context->controllerContext()->controller();
    // A copy, because each delete removes the device from the store's own list during the loop.
    const QList<device_t*> all = deviceStore_t::instance().devices();
    for (device_t* dev : all)
        if (dev->portId() >= 0 && !controller->device(unsigned(dev->portId())))
            delete dev;
    updateDeviceList();   // the engine's connections of the devices it kept
}

// A change the models reported just before the link dropped is saved while
// they are still there (the controller announces the loss first).
void baseMainWindow_t::engineConnectionChanged(bool connected) {
    d->engineStatus->setText(connected ? tr("Connected to the engine") : tr("Not connected to the engine"));
    // A save pending when the link drops runs now, before the models go away.
    if (!connected && d->saveSoon->isActive()) {
        d->saveSoon->stop();
        savePendingChanges();
    }
}

void baseMainWindow_t::savePendingChanges() {
    // Nothing is written before initialize(), during a configuration operation, or while the
    // settings file is being read.
    if (d->initialized && !d->configOp && !d->loading)
        saveSettings();
}

void baseMainWindow_t::updateDeviceList() {
    // The table is rebuilt whole on every store change.
    d->deviceList->clear();
    for (device_t* dev : deviceStore_t::instance().devices()) {
        auto* item = new QTreeWidgetItem(d->deviceList);
        item->setText(0, dev->name());
        item->setText(1, dev->deviceType());
        item->setText(2, QString::number(dev->portId()));
        // What the engine feeds the device from; unknown until the engine says.
        const vorn_common_qt::remoteDevice_t* model = dev->remoteDevice();
        // The connection column shows the engine's connection string only while the device has a
        // model with a port; otherwise the no-data string.
        item->setText(3, model && model->port() ? vorn_common_qt::connectionString(model->port()->connection())
                                                : vorn_common_qt::NoDataString);
        item->setForeground(0, dev->color());
    }
}

}
