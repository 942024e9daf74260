/*
 * Finds Qt plug-ins that make device GUIs and maps each device type to the first plug-in naming
 * it. A plug-in is loaded only when a device of that type first needs a GUI. Each added device has
 * a bound_t entry; each time its remote model changes, the old GUI and pages are released and a
 * new GUI is built, given the model and the last loaded or saved settings, and placed with extra
 * graph and quality-control pages under the devices menu. saveSettings, settingsSaved,
 * loadSettings and useDefaults move settings between GUIs and configs, with a generation counter
 * and a per-device record of written entries. scan must run before devices are added, or no
 * factory is found.
 */
#include <hestrel1/deviceGuiManager.h>
#include <hestrel1/device.h>

#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/deviceGraphSet.h>
#include <vorn-common-qt-gui1/hestrelDeviceGui.h>
#include <vorn-common-qt-gui1/hestrelDeviceGuiFactory.h>
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/qcConfigWidgetBase.h>
#include <vorn-common-qt-gui1/qcGraphsView.h>
#include <vorn-common-qt-gui1/qcPanelBase.h>
#include <vorn-common-qt-gui1/qualityConfigWidget.h>
#include <vorn-common-qt-gui1/qualityDisplayWidget.h>
#include <vorn-common-qt1/remoteDevice.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QMenu>
#include <QPluginLoader>
#include <QPointer>
#include <QVBoxLayout>

#include <dlfcn.h>

#include <map>
#include <memory>
#include <set>

namespace hestrel {

using vorn_common_qt_gui::hestrelDeviceGui_t;
using vorn_common_qt_gui::hestrelDeviceGuiFactory_t;

const QString deviceGuiManager_t::devicesMenuTitle = QStringLiteral("Devices");
const QString deviceGuiManager_t::deviceGraphsTitle = QStringLiteral("Device Graphs...");
const QString deviceGuiManager_t::qcPanelTitle = QStringLiteral("Quality Control...");
const QString deviceGuiManager_t::qcSettingsTitle = QStringLiteral("Quality Control Settings...");
const QString deviceGuiManager_t::qcGraphsTitle = QStringLiteral("Quality Control Graphs...");
const QString deviceGuiManager_t::qualitySettingsTitle = QStringLiteral("Quality Settings...");

namespace {
// Its address lies in this library's code, so dladdr reports the path of the library itself rather
// than the program's.
void libraryAnchor() {}

// A device name as a menu title: "&" would start a mnemonic.
QString menuTitle(const QString& name) {
    // Doubling each '&' shows it literally: "R&D" becomes "R&&D".
    QString title = name;
    return title.replace(QLatin1Char('&'), QLatin1String("&&"));
}
}

struct deviceGuiManager_t::private_t {
    // The loader is made at the first factory() call for the plug-in's types; failed stops any
    // further load attempts after one fails.
    struct plugin_t {
        QString file;
        std::unique_ptr<QPluginLoader> loader;
        hestrelDeviceGuiFactory_t* factory = nullptr;
        bool failed = false;
    };
    struct bound_t {
        // QPointers turn null when their objects are deleted elsewhere, so release() and the
        // lookups never touch a freed GUI, model or page.
        QPointer<vorn_common_qt::remoteDevice_t> model;
        QPointer<hestrelDeviceGui_t> gui;
        QPointer<vorn_common_qt_gui::deviceGraphSet_t> graphs;
        // The manager's own pages of the device: graphs and quality control.
        std::vector<QPointer<vorn_common_qt_gui::hestrelPage_t>> pages;
        // The settings generation this GUI loaded; -1 means it loaded none.
        int loadedGeneration = -1;

        vorn_common_qt_gui::hestrelPage_t* page(const QString& title) const {
            for (const auto& p : pages)
                if (p && p->title() == title)
                    return p;
            return nullptr;
        }
        // The GUI and every page it was given.
        void release() {
            // Pages go first, then the GUI; deleting a null QPointer's data is harmless. Resetting
            // to a fresh bound_t also clears the model and graph set and puts loadedGeneration
            // back to -1.
            for (const auto& p : pages)
                delete p.data();
            delete gui.data();
            *this = bound_t{};
        }
    };
    QPointer<QMenu> devicesMenu;
    std::vector<std::unique_ptr<plugin_t>> plugins;
    // Non-owning pointers into plugins; unique_ptr keeps each plugin_t at one address as the
    // vector grows.
    std::map<QString, plugin_t*> byType;
    // Every added device keeps an entry here, even while it has no model or GUI.
    std::map<device_t*, bound_t> bound;
    // Per device, what its GUI wrote at the last save.
    std::map<device_t*, lxconfig::config_t> written;
    // Devices reset while they had no GUI: their next GUI resets once built.
    std::set<device_t*> resetPending;
    // A copy of the last config loaded or saved; while it is null, new GUIs skip loadSettings.
    std::unique_ptr<lxconfig::config_t> settings;
    // Raised once per loadSettings call.
    int generation = 0;
};

deviceGuiManager_t::deviceGuiManager_t(QMenu* devicesMenu, QObject* parent) : QObject(parent), d(new private_t) {
    d->devicesMenu = devicesMenu;
}

deviceGuiManager_t::~deviceGuiManager_t() {
    // dropGui erases the entry it is given, so taking begin() each pass empties the map and ends
    // the loop.
    while (!d->bound.empty())
        dropGui(d->bound.begin()->first);
    delete d;
}

void deviceGuiManager_t::setDevicesMenu(QMenu* devicesMenu) { d->devicesMenu = devicesMenu; }

QString deviceGuiManager_t::defaultPluginDir() {
    Dl_info info{};
    // If dladdr fails or gives no file name, the relative "plugins" is resolved against the
    // current working directory.
    if (dladdr(reinterpret_cast<void*>(&libraryAnchor), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QStringLiteral("/plugins");
    return QStringLiteral("plugins");
}

int deviceGuiManager_t::scan(const QString& dir) {
    int found = 0;
    const QDir folder(dir);
    // Files are visited by name, so when two plug-ins claim a type, the one whose file sorts first
    // wins. Types claimed in an earlier scan also keep their plug-in.
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files, QDir::Name)) {
        const QString file = entry.absoluteFilePath();
        if (!QLibrary::isLibrary(file))
            continue;
        // A temporary loader only reads the embedded metadata; no plug-in object is created here.
        const QJsonObject meta = QPluginLoader(file).metaData();
        if (meta.isEmpty()) {
            qWarning("Skipping %s: not a Qt plug-in", qPrintable(file));
            continue;
        }
        // Qt plug-ins of another interface are skipped without a warning.
        if (meta.value(QStringLiteral("IID")).toString() != QLatin1String(hestrelDeviceGuiFactory_iid))
            continue;
        // The expected shape is {"MetaData": {"deviceTypes": ["typeA", ...]}}.
        const QJsonArray types = meta.value(QStringLiteral("MetaData")).toObject().value(QStringLiteral("deviceTypes")).toArray();
        if (types.isEmpty()) {
            qWarning("Skipping %s: it names no device types", qPrintable(file));
            continue;
        }
        auto plugin = std::make_unique<private_t::plugin_t>();
        plugin->file = file;
        for (const auto& type : types) {
            const QString name = type.toString();
            // A plug-in whose types are all taken is still kept and counted in the result.
            if (!name.isEmpty() && !d->byType.count(name))
                d->byType[name] = plugin.get();
        }
        d->plugins.push_back(std::move(plugin));
        ++found;
    }
    return found;
}

QStringList deviceGuiManager_t::deviceTypes() const {
    QStringList types;
    // byType is a std::map, so the list comes out sorted by type name.
    for (const auto& [type, plugin] : d->byType)
        types.append(type);
    return types;
}

QString deviceGuiManager_t::pluginFile(const QString& type) const {
    const auto it = d->byType.find(type);
    return it == d->byType.end() ? QString() : it->second->file;
}

hestrelDeviceGuiFactory_t* deviceGuiManager_t::factory(const QString& type) {
    const auto it = d->byType.find(type);
    if (it == d->byType.end())
        return nullptr;
    private_t::plugin_t& plugin = *it->second;
    // A cached success or a recorded failure returns at once; after a failure this is always
    // nullptr.
    if (plugin.factory || plugin.failed)
        return plugin.factory;
    plugin.loader = std::make_unique<QPluginLoader>(plugin.file);
    // instance() loads the library and creates its root object. It gives null when loading fails,
    // and errorString then explains why.
    QObject* root = plugin.loader->instance();
    plugin.factory = qobject_cast<hestrelDeviceGuiFactory_t*>(root);
    if (!plugin.factory) {
        plugin.failed = true;
        qWarning("Cannot use the device GUI plug-in %s: %s", qPrintable(plugin.file),
                 root ? "its root object offers no device GUI factory" : qPrintable(plugin.loader->errorString()));
    }
    return plugin.factory;
}

void deviceGuiManager_t::addDevice(device_t* device) {
    // Null and already-added devices are ignored, so the signal connections below are made once
    // per device.
    if (!device || d->bound.count(device))
        return;
    // Creating the empty entry first makes the device count as bound even if no GUI is built
    // below.
    d->bound[device];
    connect(device, &device_t::newRemoteDevice, this,
            [this, device](vorn_common_qt::remoteDevice_t* model) { bindModel(device, model); });
    connect(device, &QObject::destroyed, this, [this, device] { dropGui(device); });
    // The current model may be null; then only the empty entry remains until newRemoteDevice
    // brings one.
    bindModel(device, device->remoteDevice());
}

hestrelDeviceGui_t* deviceGuiManager_t::gui(const device_t* device) const {
    const auto it = d->bound.find(const_cast<device_t*>(device));
    return it == d->bound.end() ? nullptr : it->second.gui.data();
}

vorn_common_qt_gui::deviceGraphSet_t* deviceGuiManager_t::graphSet(const device_t* device) const {
    const auto it = d->bound.find(const_cast<device_t*>(device));
    return it == d->bound.end() ? nullptr : it->second.graphs.data();
}

vorn_common_qt_gui::hestrelPage_t* deviceGuiManager_t::graphsPage(const device_t* device) const {
    return page(device, deviceGraphsTitle);
}

vorn_common_qt_gui::hestrelPage_t* deviceGuiManager_t::page(const device_t* device, const QString& title) const {
    const auto it = d->bound.find(const_cast<device_t*>(device));
    return it == d->bound.end() ? nullptr : it->second.page(title);
}

void deviceGuiManager_t::bindModel(device_t* device, vorn_common_qt::remoteDevice_t* model) {
    auto& b = d->bound[device];
    // Nothing happens only for the same model with a live GUI. The same model with no GUI, after a
    // failed factory or a deleted GUI, is tried again.
    if (b.gui && b.model == model)
        return;
    // A new model gets a new GUI: the old one's pages hold the old model.
    b.release();
    if (!model)
        return;
    // If no factory or no GUI results, the entry is left empty with a null model, so a later call
    // for the same model retries.
    hestrelDeviceGuiFactory_t* f = factory(device->deviceType());
    if (!f)
        return;
    hestrelDeviceGui_t* gui = f->createGui(this);
    if (!gui) {
        qWarning("The device GUI plug-in for %s made no GUI", qPrintable(device->deviceType()));
        return;
    }
    // Model and GUI are recorded only once a GUI exists.
    b.model = model;
    b.gui = gui;
    // A model deleted by the controller takes its GUI with it.
    connect(model, &QObject::destroyed, this, [this, device, guarded = QPointer<hestrelDeviceGui_t>(gui)] {
        const auto it = d->bound.find(device);
        if (guarded && it != d->bound.end() && it->second.gui == guarded)
            it->second.release();
    });
    connect(gui, &hestrelDeviceGui_t::configurationModified, this, &deviceGuiManager_t::configurationModified);
    // The GUI gets its model and settings before buildPages, so its pages are built with both
    // present.
    gui->setDevice(model);
    if (d->settings) {
        gui->loadSettings(*d->settings);
        // Recording the generation keeps loadSettings from loading the same config into this GUI
        // again.
        b.loadedGeneration = d->generation;
    }
    gui->buildPages();
    QMenu* menu = gui->menu();
    // The title is taken from the device name as it is when the GUI is built.
    menu->setTitle(menuTitle(device->name()));
    addManagerPages(device, model);
    if (d->devicesMenu)
        d->devicesMenu->addMenu(menu);
    // erase returns 1 only if a reset was pending, so the reset happens once per reset request.
    if (d->resetPending.erase(device)) {
        gui->useDefaults();
        emit configurationModified();   // the reset's save, which this GUI missed
    }
    // Emitted last, after the menu and all pages exist.
    emit guiCreated(device, gui);
}

// After the GUI's own pages: "Device Graphs..." with its quality displays and
// graph set, and the quality-control pages, each only when the GUI makes
// something for it (an AIS or LBL device has no graphs to show).
void deviceGuiManager_t::addManagerPages(device_t* device, vorn_common_qt::remoteDevice_t* model) {
    auto& b = d->bound[device];
    hestrelDeviceGui_t* gui = b.gui;
    // Kept in the order their menu entries will appear.
    std::vector<std::pair<QString, QWidget*>> widgets;
    const QList<vorn_common_qt_gui::qualityDisplayWidget_t*> displays = gui->qualityDisplayWidgets();
    vorn_common_qt_gui::deviceGraphSet_t* graphs = gui->createGraphSet();
    if (graphs || !displays.isEmpty()) {
        // Quality displays stack on top, and the graph set below them takes all extra height
        // through stretch 1.
        auto* window = new QWidget;
        auto* layout = new QVBoxLayout(window);
        for (vorn_common_qt_gui::qualityDisplayWidget_t* display : displays)
            layout->addWidget(display);
        if (graphs) {
            graphs->setDevice(model);
            layout->addWidget(graphs, 1);
            b.graphs = graphs;
        }
        window->resize(800, 600);
        widgets.emplace_back(deviceGraphsTitle, window);
    }
    // Each create call may return null, and a null entry is dropped, so only the pages the GUI
    // supports get a menu entry.
    const std::pair<QString, QWidget*> qualityControl[] = {{qcPanelTitle, gui->createQcPanel()},
                                                           {qcSettingsTitle, gui->createQcConfigWidget()},
                                                           {qcGraphsTitle, gui->createQcGraphsView()},
                                                           {qualitySettingsTitle, gui->createQualityConfigWidget()}};
    for (const auto& entry : qualityControl)
        if (entry.second)
            widgets.push_back(entry);
    // With no pages, not even the separator is added to the GUI's menu.
    if (widgets.empty())
        return;
    QMenu* menu = gui->menu();
    menu->addSeparator();
    for (const auto& [title, widget] : widgets) {
        // Pages have the manager as parent and are also listed in b.pages, so release() deletes
        // them along with the GUI.
        auto* page = new vorn_common_qt_gui::hestrelPage_t(title, widget, this);
        b.pages.emplace_back(page);
        connect(menu->addAction(title), &QAction::triggered, page, &vorn_common_qt_gui::hestrelPage_t::show);
    }
}

// Clearing written and resetPending too means a later addDevice with the same pointer starts with
// no leftover state.
void deviceGuiManager_t::dropGui(device_t* device) {
    const auto it = d->bound.find(device);
    if (it == d->bound.end())
        return;
    it->second.release();
    d->bound.erase(it);
    d->written.erase(device);
    d->resetPending.erase(device);
}

void deviceGuiManager_t::saveSettings(lxconfig::config_t& cfg) {
    for (auto& [device, b] : d->bound) {
        // operator[] creates an empty record for a device seen for the first time. A GUI-less
        // device thus writes what its last GUI wrote, or nothing.
        lxconfig::config_t& written = d->written[device];
        if (b.gui) {
            // Clearing first keeps keys the GUI no longer writes out of the record.
            written.clear();
            b.gui->saveSettings(written);
        }
        cfg.setEntries(written);
    }
}

void deviceGuiManager_t::settingsSaved(const lxconfig::config_t& cfg) {
    // The saved config becomes the one new GUIs load. The generation stays the same, so live GUIs
    // are not reloaded.
    d->settings = std::make_unique<lxconfig::config_t>(cfg);
}

bool deviceGuiManager_t::ownsSettingsKey(const std::string& key) const {
    // A key counts as owned when any live GUI claims it; devices without a GUI claim nothing.
    for (const auto& [device, b] : d->bound)
        if (b.gui && b.gui->ownsSettingsKey(key))
            return true;
    return false;
}

void deviceGuiManager_t::loadSettings(const lxconfig::config_t& cfg) {
    d->settings = std::make_unique<lxconfig::config_t>(cfg);
    d->written.clear();   // the loaded file holds what counts now
    d->resetPending.clear();
    // For example, generation 2 becomes 3, and every live GUI that loaded 2 loads the new config
    // once.
    ++d->generation;
    for (auto& [device, b] : d->bound) {
        // Devices without a GUI get these settings later, when bindModel builds their GUI from
        // d->settings.
        if (b.gui && b.loadedGeneration != d->generation) {
            b.gui->loadSettings(*d->settings);
            b.loadedGeneration = d->generation;
        }
    }
}

// A device without a model has no GUI to reset: what its GUI wrote is not
// written again (so the save drops it from the file) and its next GUI starts
// from the defaults rather than from the settings it left behind.
void deviceGuiManager_t::useDefaults() {
    for (auto& [device, b] : d->bound) {
        if (b.gui) {
            // A live GUI resets itself; only GUI-less devices need the deferred handling below.
            b.gui->useDefaults();
            continue;
        }
        d->written.erase(device);
        d->resetPending.insert(device);
    }
}

void deviceGuiManager_t::tick(double now) {
    // Each quality display is updated with its own device's model; devices without a GUI are
    // skipped.
    for (auto& [device, b] : d->bound) {
        if (!b.gui)
            continue;
        for (vorn_common_qt_gui::qualityDisplayWidget_t* display : b.gui->qualityDisplayWidgets())
            display->update(now, b.model);
        if (b.graphs)
            b.graphs->sample(now);
    }
}

}
