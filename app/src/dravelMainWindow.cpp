/*
 * Extends the quality-control window with geodetic pages, the overhead window and its view action,
 * and a geodetic coordinate converter. It also fans saving, loading, closing and resetting out to
 * the overhead library's singletons. The construction hooks depend on each other's results:
 * makeDialogs fills d->overhead, and makeActions reads it to enable Overhead View. makeConnections
 * and buildMenus use the actions, so both must come after makeActions. A null overhead window
 * turns every overhead-window step into a no-op, and the file-scope flag mmsCreated is shared by
 * every window in the process.
 */
#include "dravelMainWindow.h"

#include <hestrel-geodetics-gui1/dlgConvert.h>
#include <hestrel-geodetics-gui1/dlgGeodeticCalculator.h>
#include <hestrel-geodetics-gui1/dlgGeodeticSettings.h>
#include <hestrel-geodetics1/geodeticCoordConverter.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/context.h>
#include <hestrel1/controllerContext.h>
#include <hestrel1/mainWindowDialog.h>
#include <hestrel1/menuManager.h>
#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/dlgBulkConvert.h>
#include <hestrel-overhead1/dlgOverhead.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/reportLoggingManager.h>
#include <hestrel-overhead1/shipManager.h>

#include <lxconfig4/config.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/hestrelPageGroup.h>

#include <QAction>
#include <QMenu>

using vorn_common_qt_gui::hestrelPage_t;

namespace {
// Process-wide rather than per window, so only the first createMmsSystemOnce in a process does any
// work.
bool mmsCreated = false;
// Shared by the action text in makeActions and the lookup in pageAction, so the two use the same
// string.
const char* const overheadViewText = "Overhead View...";
}

// Plain pointers: the destructor deletes only private_t itself, never the objects these point to.
struct dravelMainWindow_t::private_t {
    QAction* bulkConvert = nullptr;
    QAction* convert = nullptr;
    QAction* geodeticSettings = nullptr;
    QAction* overheadView = nullptr;
    QAction* geodeticCalculator = nullptr;
    // Null until makeOverheadWindow runs, or for good if an override leaves it unset; every use
    // checks it.
    hestrel::overhead::dlgOverhead_t* overhead = nullptr;
    // Set only by makeCoordConverter; the destructor clears the controller's pointer only when
    // this is set.
    hestrel::geodetics::geodeticCoordConverter_t* converter = nullptr;
};

dravelMainWindow_t::dravelMainWindow_t(hestrel::context_t* context, QWidget* parent)
    : qcMainWindow_t(context, parent), d(new private_t) {
    // These three calls only hand parts of the context to the overhead singletons; they create no
    // widgets.
    setProjectDataDir();
    setAlertContext();
    setShipController();
}

dravelMainWindow_t::~dravelMainWindow_t() {
    // The controller outlives this window: it must not keep the converter.
    if (d->converter)
        context()->controllerContext()->controller()->setCoordConverter(nullptr);
    delete d;
}

hestrel::geodetics::geodeticCoordConverter_t* dravelMainWindow_t::coordConverter() const { return d->converter; }
bool dravelMainWindow_t::mmsSystemCreated() { return mmsCreated; }

// Looks in this window's five actions first, matching the untranslated title exactly and
// case-sensitively, then falls back to the page group's actionForTitle. For example, "Convert..."
// returns d->convert, while "Almanac Info..." falls through to the page group. Before makeDialogs
// and makeActions have run, a match here returns null.
QAction* dravelMainWindow_t::pageAction(const QString& title) const {
    const std::pair<const char*, QAction*> actions[] = {
        {"Bulk Convert...", d->bulkConvert},       {"Convert...", d->convert},
        {"Geodetic Settings...", d->geodeticSettings}, {overheadViewText, d->overheadView},
        {"Geodetic Calculator...", d->geodeticCalculator},
    };
    for (const auto& [text, action] : actions)
        if (title == QLatin1String(text))
            return action;
    return pageGroup()->actionForTitle(title);
}

// Construction steps, in this order.
void dravelMainWindow_t::setProjectDataDir() {
    hestrel::overhead::projectManager_t::instance().setDataDir(context()->appDataDir());
}
void dravelMainWindow_t::setAlertContext() { hestrel::overhead::alertManager_t::instance().setContext(context()); }
void dravelMainWindow_t::setShipController() {
    hestrel::overhead::shipManager_t::instance().setController(context()->controllerContext()->controller());
}

void dravelMainWindow_t::makeDialogs() {
    qcMainWindow_t::makeDialogs();
    // A page whose class is missing still gets its menu entry, disabled.
    auto add = [this](const QString& title, hestrel::mainWindowDialog_t* dialog) {
        if (dialog)
            return pageGroup()->addPage(new hestrelPage_t(title, dialog, this));
        auto* placeholder = new QAction(title, this);
        placeholder->setEnabled(false);
        return placeholder;
    };
    // Only the bulk-convert page comes from a virtual factory that may return null. The other
    // three dialogs are always created, so they always get real pages.
    d->bulkConvert = add(tr("Bulk Convert..."), makeBulkConvertPage());
    d->convert = add(tr("Convert..."), new hestrel::geodetics::dlgConvert_t(context(), this));
    d->geodeticSettings = add(tr("Geodetic Settings..."), new hestrel::geodetics::dlgGeodeticSettings_t(context(), this));
    d->geodeticCalculator =
        add(tr("Geodetic Calculator..."), new hestrel::geodetics::dlgGeodeticCalculator_t(context(), this));
    // Made last, and before makeActions reads d->overhead to decide whether Overhead View is
    // enabled.
    makeOverheadWindow();
}

hestrel::mainWindowDialog_t* dravelMainWindow_t::makeBulkConvertPage() {
    return new hestrel::overhead::dlgBulkConvert_t(context(), this);
}

// An override that leaves d->overhead null disables Overhead View. It also skips the overhead
// connections and the overhead window's saving, loading and closing.
void dravelMainWindow_t::makeOverheadWindow() {
    d->overhead = new hestrel::overhead::dlgOverhead_t(context(), this);
}

void dravelMainWindow_t::makeActions() {
    qcMainWindow_t::makeActions();
    d->overheadView = new QAction(tr(overheadViewText), this);
    d->overheadView->setStatusTip(tr("Overhead View"));
    // Without an overhead window the action stays disabled for good, since makeConnections then
    // wires nothing to it.
    d->overheadView->setEnabled(d->overhead != nullptr);
}

void dravelMainWindow_t::makeConnections() {
    qcMainWindow_t::makeConnections();
    if (!d->overhead)
        return;
    // Triggering the action shows the window, and the window's dlgClosed signal drives the
    // action's enabled state.
    connect(d->overheadView, &QAction::triggered, d->overhead, &QWidget::show);
    connect(d->overhead, &hestrel::overhead::dlgOverhead_t::dlgClosed, d->overheadView, &QAction::setEnabled);
    connect(d->overhead, &hestrel::overhead::dlgOverhead_t::configurationModified, this,
            &dravelMainWindow_t::configurationModified);
    // importSettingsFile emits hideAllSubWindows, so a settings import also hides the overhead
    // window.
    connect(this, &dravelMainWindow_t::hideAllSubWindows, d->overhead, &QWidget::hide);
}

void dravelMainWindow_t::buildMenus() {
    // Adds a Geodetics submenu under View holding the four geodetic actions in this order, then a
    // separator and Overhead View.
    qcMainWindow_t::buildMenus();
    hestrel::menuManager_t* m = menuManager();
    const QString view = tr("View");
    QMenu* geodetics = m->addSubMenu(view, tr("Geodetics"));
    geodetics->addAction(d->geodeticSettings);
    geodetics->addAction(d->convert);
    geodetics->addAction(d->bulkConvert);
    geodetics->addAction(d->geodeticCalculator);
    m->addMenuSeparator(view);
    m->addMenuAction(view, d->overheadView);
}

// Replaces the base's converter step.
void dravelMainWindow_t::makeCoordConverter() {
    // Parented to this window, so Qt deletes it with the window; that is why the destructor first
    // takes it back from the controller.
    d->converter = new hestrel::geodetics::geodeticCoordConverter_t(this);
    context()->controllerContext()->controller()->setCoordConverter(d->converter);
}

void dravelMainWindow_t::createMmsSystemOnce() {
    if (mmsCreated)
        return;
    // The flag is set even when there is no overhead window, so a later window in the same process
    // skips the call as well.
    mmsCreated = true;
    if (d->overhead)
        d->overhead->createMmsSystem();
}

// Four stages instead of the base's two: input, wind, blended and output. In each stage serial
// devices load first, and their result goes to loadEthernetDevices. The UI gets processUi rounds
// only after the input and blended stages.
void dravelMainWindow_t::loadDeviceSettings(lxconfig::config_t& cfg_) {
    const struct { const char* text; hestrel::deviceLoadType_t kind; int processRounds; } kinds[] = {
        {"Loading Input Devices...", hestrel::deviceLoadInput, 3},
        {"Loading Wind Devices...", hestrel::deviceLoadWind, 0},
        {"Loading Blended Devices...", hestrel::deviceLoadBlended, 1},
        {"Loading Output Devices...", hestrel::deviceLoadOutput, 0},
    };
    for (const auto& k : kinds) {
        showBusyDialog(tr(k.text));
        loadEthernetDevices(cfg_, k.kind, loadSerialDevices(cfg_, k.kind));
        if (k.processRounds)
            vorn_common_qt::processUi(k.processRounds);
    }
}

void dravelMainWindow_t::saveSettings(lxconfig::config_t& cfg_) {
    // Base settings first, then the overhead window, projects, ships and alerts.
    qcMainWindow_t::saveSettings(cfg_);
    saveOverheadWindowSettings(cfg_);
    saveProjectManagerSettings(cfg_);
    saveShipManagerSettings(cfg_);
    saveAlertManagerSettings(cfg_);
}

void dravelMainWindow_t::loadSettings(lxconfig::config_t& cfg_) {
    // The loading order differs from saving: ships, alerts and projects come before the overhead
    // window, which loads last.
    qcMainWindow_t::loadSettings(cfg_);
    showBusyDialog(tr("Loading Overhead View Settings..."));
    loadShipManagerSettings(cfg_);
    loadAlertManagerSettings(cfg_);
    loadProjectManagerSettings(cfg_);
    loadOverheadWindowSettings(cfg_);
}

void dravelMainWindow_t::closeAll() {
    qcMainWindow_t::closeAll();
    closeOverheadWindow();
    closeReportLog();
    closeShipManager();
}

void dravelMainWindow_t::doResetSettings() {
    resetGeodeticSettings();
    resetAlertManager();
    resetOverheadSettings();
    qcMainWindow_t::doResetSettings();
}

// Each overhead-window step does nothing without that window, while the singleton steps always
// run.
void dravelMainWindow_t::saveOverheadWindowSettings(lxconfig::config_t& cfg) {
    if (d->overhead)
        d->overhead->saveSettings(cfg);
}
void dravelMainWindow_t::saveProjectManagerSettings(lxconfig::config_t& cfg) {
    hestrel::overhead::projectManager_t::instance().saveSettings(cfg);
}
void dravelMainWindow_t::saveShipManagerSettings(lxconfig::config_t& cfg) {
    hestrel::overhead::shipManager_t::instance().saveSettings(cfg);
}
void dravelMainWindow_t::saveAlertManagerSettings(lxconfig::config_t& cfg) {
    hestrel::overhead::alertManager_t::instance().saveSettings(cfg);
}
void dravelMainWindow_t::loadShipManagerSettings(lxconfig::config_t& cfg) {
    hestrel::overhead::shipManager_t::instance().loadSettings(cfg);
}
void dravelMainWindow_t::loadAlertManagerSettings(lxconfig::config_t& cfg) {
    hestrel::overhead::alertManager_t::instance().loadSettings(cfg);
}
// Asks the operator for a projects directory until one is chosen when the
// settings hold none.
void dravelMainWindow_t::loadProjectManagerSettings(lxconfig::config_t& cfg) {
    hestrel::overhead::projectManager_t::instance().loadSettings(cfg);
}
void dravelMainWindow_t::loadOverheadWindowSettings(lxconfig::config_t& cfg) {
    if (d->overhead)
        d->overhead->loadSettings(cfg);
}
void dravelMainWindow_t::closeOverheadWindow() {
    if (d->overhead)
        d->overhead->closeAll();
}
void dravelMainWindow_t::closeReportLog() { hestrel::overhead::reportLoggingManager_t::instance().closeLogFile(); }
void dravelMainWindow_t::closeShipManager() { hestrel::overhead::shipManager_t::instance().closeAll(); }
void dravelMainWindow_t::resetGeodeticSettings() { hestrel::geodetics::geodeticSettings_t::instance().useDefaults(); }
void dravelMainWindow_t::resetAlertManager() { hestrel::overhead::alertManager_t::instance().useDefaults(); }
void dravelMainWindow_t::resetOverheadSettings() { hestrel::overhead::overheadSettings_t::instance().useDefaults(); }
