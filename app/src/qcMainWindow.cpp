/*
 * Builds the quality-control monitor on top of the base window. The constructor sets the default
 * alarm sounds and the quality style sheets, and the make hooks add the quality-control pages, the
 * settings and fixes actions, their connections and their menu places. Settings export, import and
 * drop each return at once while the base's configOpInProgress flag is set. Import and drop both
 * end in importSettingsFile. Every file choice, warning and confirmation goes through the virtual
 * chooseFile, warn and confirm.
 */
#include "qcMainWindow.h"
#include <hestrel-overhead1/replaceFile.h>

#include <hestrel1/context.h>
#include <hestrel1/deviceStore.h>
#include <hestrel1/dlgAllErrorEllipse.h>
#include <hestrel1/dlgAlmanacInfo.h>
#include <hestrel1/dlgFixes.h>
#include <hestrel1/dlgGeneralSettings.h>
#include <hestrel1/dlgPositionComparison.h>
#include <hestrel1/fixManager.h>
#include <hestrel1/menuManager.h>
#include <hestrel1/qcDevice.h>
#include <hestrel1/qcStyleSheet.h>

#include <lxconfig4/config.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt-gui1/hestrelPageGroup.h>
#include <vorn-common-qt-gui1/styleManager.h>
#include <vorn-common-qt-gui1/widgetQuality.h>

#include <QAction>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>

using namespace vorn_common_qt_gui;

// Qt file-dialog filters: ";;" separates the choices, and the first one is preselected.
const QString qcMainWindow_t::settingsFilter = QStringLiteral("Settings Files (*.ini);;All Files (*)");
const QString qcMainWindow_t::fixesFilter = QStringLiteral("Fixes files (*.cnf);;All Files (*)");

namespace {
const QString cannotCloseTitle = QStringLiteral("Cannot Close Device(s)");
const QString cannotCloseText = QStringLiteral(
    "At least one device is not able to be closed at this time.  Please ensure no devices are uploading a file or "
    "updating firmware before importing new settings.");

// Changes the working directory of the whole process to the file's folder. chooseFile starts there
// next time, and relative paths resolved later do too.
void moveDialogFolderTo(const QString& file) { QDir::setCurrent(QFileInfo(file).absolutePath()); }
}

struct qcMainWindow_t::private_t {
    QAction *almanac = nullptr, *ellipses = nullptr, *fixes = nullptr, *general = nullptr, *comparison = nullptr;
    QAction *exportFixes = nullptr, *exportSettings = nullptr, *importFixes = nullptr, *importSettings = nullptr;
};

qcMainWindow_t::qcMainWindow_t(hestrel::context_t* context, QWidget* parent)
    : hestrel::baseMainWindow_t(context, parent), d(new private_t) {
    alertSoundSettings_t general(true, QString(), 1);
    // Both of these file names appear in the alertTones table of the sound generator.
    general.soundFile = context->soundFilePath(QStringLiteral("general_alarm.wav"));
    guiSettings_t::get().setGeneralAlertSoundSettings(general);

    alertSoundSettings_t quality(true, QString(), 1);
    quality.soundFile = context->soundFilePath(QStringLiteral("quality_alarm.wav"));
    // The quality alarm differs from the general one only in repeat and loops.
    quality.repeat = false;
    quality.loops = 5;
    guiSettings_t::get().setQualityAlertSoundSettings(quality);

    // Without this, Qt delivers no drag or drop events to dragEnterEvent and dropEvent.
    setAcceptDrops(true);

    // Each of the six pairings of the two modes with the three qualities gets its own sheet index,
    // and no index repeats.
    const struct { const QString& mode; const QString& quality; unsigned sheet; } sheets[] = {
        {guiSettings_t::dayModeTag, widgetQuality_t::goodString, 3},
        {guiSettings_t::dayModeTag, widgetQuality_t::warnString, 5},
        {guiSettings_t::dayModeTag, widgetQuality_t::badString, 7},
        {guiSettings_t::nightModeTag, widgetQuality_t::goodString, 4},
        {guiSettings_t::nightModeTag, widgetQuality_t::warnString, 6},
        {guiSettings_t::nightModeTag, widgetQuality_t::badString, 8},
    };
    for (const auto& s : sheets)
        styleManager_t::get().setSheet({s.mode, s.quality}, hestrel::qc::getStyleSheet(s.sheet));
}

qcMainWindow_t::~qcMainWindow_t() { delete d; }

void qcMainWindow_t::makeDialogs() {
    baseMainWindow_t::makeDialogs();
    // Unlike the subclass's helper, this one takes no null: every dialog here is created right
    // away.
    auto add = [this](const QString& title, hestrelDialog_t* dialog) {
        return pageGroup()->addPage(new hestrelPage_t(title, dialog, this));
    };
    d->almanac = add(tr("Almanac Info..."), new hestrel::qc::dlgAlmanacInfo_t(context(), this));
    d->ellipses = add(tr("All Error Ellipses..."), new hestrel::qc::dlgAllErrorEllipse_t(context(), this));
    d->fixes = add(tr("Fixes..."), new hestrel::fixes::dlgFixes_t(context(), this));
    d->general = add(tr("General Settings..."), new hestrel::qc::dlgGeneralSettings_t(context(), this));
    d->comparison = add(tr("Position Comparison Plot..."), new hestrel::qc::dlgPositionComparison_t(context(), this));
}

void qcMainWindow_t::makeActions() {
    baseMainWindow_t::makeActions();
    // The actions are only made here; makeConnections and buildMenus use them, so both must run
    // after this.
    auto make = [this](const QString& text, const QString& tip) {
        auto* a = new QAction(text, this);
        a->setStatusTip(tip);
        return a;
    };
    d->exportFixes = make(tr("Export All Fixes..."), tr("Export All Fixes"));
    d->exportSettings = make(tr("Export Settings"), tr("Export current settings file"));
    d->importFixes = make(tr("Import All Fixes..."), tr("Import Fixes"));
    d->importSettings = make(tr("Import Settings"), tr("Import a settings file"));
}

void qcMainWindow_t::makeConnections() {
    baseMainWindow_t::makeConnections();
    connect(d->exportFixes, &QAction::triggered, this, &qcMainWindow_t::exportFixes);
    connect(d->exportSettings, &QAction::triggered, this, &qcMainWindow_t::exportSettings);
    connect(d->importFixes, &QAction::triggered, this, &qcMainWindow_t::importFixes);
    connect(d->importSettings, &QAction::triggered, this, &qcMainWindow_t::importSettings);
}

void qcMainWindow_t::buildMenus() {
    baseMainWindow_t::buildMenus();
    hestrel::menuManager_t* m = menuManager();
    const QString file = tr("File"), settings = tr("Settings"), view = tr("View");
    // The inserts place entries relative to the base's entries named by saveSnapshotText,
    // correctionServiceText and resetSettingsText, which is why the base runs first.
    m->insertMenuSeparator(file, saveSnapshotText);
    m->insertMenuAction(file, correctionServiceText, d->importFixes);
    m->insertMenuAction(file, correctionServiceText, d->exportFixes);
    m->insertMenuSeparator(file, saveSnapshotText);
    m->insertMenuAction(settings, resetSettingsText, d->importSettings);
    m->insertMenuAction(settings, resetSettingsText, d->exportSettings);
    m->insertMenuSeparator(settings, correctionServiceText);
    m->addMenuAction(settings, d->general);
    m->addMenuAction(view, d->almanac);
    m->addMenuAction(view, d->fixes);
    m->addMenuAction(view, d->ellipses);
    m->addMenuAction(view, d->comparison);
}

// Does nothing here; dravelMainWindow_t gives it its work.
void qcMainWindow_t::createMmsSystemOnce() {}

void qcMainWindow_t::loadDeviceSettings(lxconfig::config_t& cfg) {
    showBusyDialog(tr("Loading Input Devices..."));
    // Serial devices load first, and their result is handed to the ethernet loader of the same
    // kind.
    loadEthernetDevices(cfg, hestrel::deviceLoadInput, loadSerialDevices(cfg, hestrel::deviceLoadInput));
    vorn_common_qt::processUi(3);
    showBusyDialog(tr("Loading Output Devices..."));
    loadEthernetDevices(cfg, hestrel::deviceLoadOutput, loadSerialDevices(cfg, hestrel::deviceLoadOutput));
    vorn_common_qt::processUi(1);
}

hestrel::device_t* qcMainWindow_t::doAddNewDevice(const QString& type, const QString& name, const QColor& color) {
    // Every device added through this window is a qcDevice_t, initialized before it gets its name
    // and color.
    auto* device = new hestrel::qc::qcDevice_t(context(), type, this);
    device->initialize();
    initializeDevice(device, name, color);
    return device;
}

QString qcMainWindow_t::chooseFile(fileMode_t mode, const QString& title, const QString& filter) {
    // Both dialogs start in the working directory set by moveDialogFolderTo. They return an empty
    // string when cancelled, which every caller treats as no choice.
    return mode == fileMode_t::save ? QFileDialog::getSaveFileName(this, title, QDir::currentPath(), filter)
                                    : QFileDialog::getOpenFileName(this, title, QDir::currentPath(), filter);
}

void qcMainWindow_t::warn(const QString& title, const QString& text) { QMessageBox::warning(this, title, text); }

bool qcMainWindow_t::confirm(const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Yes | QMessageBox::No, this);
    // Clears the default button; the result is true only for Yes, so any other way out counts as
    // No.
    box.setDefaultButton(static_cast<QPushButton*>(nullptr));
    return box.exec() == QMessageBox::Yes;
}

void qcMainWindow_t::exportSettings() {
    if (configOpInProgress())
        return;
    const QString current = context()->currentSettingsFile();
    // An empty path and a path to a missing file are both refused before any file dialog opens.
    if (current.isEmpty() || !QFileInfo::exists(current)) {
        warn(tr("Nothing to Export"), tr("There is no current settings file to export."));
        return;
    }
    const QString target = chooseFile(fileMode_t::save, tr("Export Settings"), settingsFilter);
    if (target.isEmpty())
        return;
    moveDialogFolderTo(target);
    // The flag spans the copy, so an import, export or drop started meanwhile returns at once.
    setConfigOpInProgress(true);
    // The target is replaced in one step, so an existing file is never
    // removed first and a failed copy leaves it whole.
    if (!hestrel::overhead::replaceFile(current, target))
        warn(tr("Error Exporting File"),
             tr("Failed to export the settings file to\n%1\n\nPlease try again.").arg(target));
    // Cleared after success and failure alike.
    setConfigOpInProgress(false);
}

bool qcMainWindow_t::refuseWhileDevicesBusy() {
    if (hestrel::deviceStore_t::instance().canCloseAllDevices())
        return false;
    warn(cannotCloseTitle, cannotCloseText);
    return true;
}

void qcMainWindow_t::importSettings() {
    // Both refusals come before the file dialog, so a busy device stops the import before the
    // operator has to choose a file.
    if (configOpInProgress() || refuseWhileDevicesBusy())
        return;
    const QString file = chooseFile(fileMode_t::open, tr("Import Settings"), settingsFilter);
    if (file.isEmpty())
        return;
    moveDialogFolderTo(file);
    importSettingsFile(file);
}

void qcMainWindow_t::importSettingsFile(const QString& file) {
    showBusyDialog(tr("Importing Settings..."));
    // On a failed copy, the open devices stay untouched; the busy dialog is hidden before the
    // warning, and the flag is cleared after it.
    setConfigOpInProgress(true);
    // The previous settings file stays the current one until the whole copy is in place.
    if (!hestrel::overhead::replaceFile(file, context()->currentSettingsFile())) {
        hideBusyDialog();
        warn(tr("Error Copying File"), tr("Failed to copy the new  settings file from\n%1\nPlease try again.").arg(file));
        setConfigOpInProgress(false);
        return;
    }
    showBusyDialog(tr("Closing Existing Devices..."));
    // Devices close only after the new file is in place, and sub-windows, the overhead window
    // among them, hide before the reload.
    hestrel::deviceStore_t::instance().closeAllDevices();
    emit hideAllSubWindows();
    vorn_common_qt::processUi(1);
    setConfigOpInProgress(false);
    // Reloads through the base's overload that takes no arguments.
    loadSettings();
}

void qcMainWindow_t::exportFixes() {
    const QString file = chooseFile(fileMode_t::save, tr("Export Fixes"), fixesFilter);
    if (file.isEmpty())
        return;
    auto& fixes = hestrel::fixes::fixManager_t::instance();
    // The working folder moves to the chosen file's folder even when saving fails.
    if (!fixes.saveFixes(file))
        warn(tr("Error Exporting Fixes"), fixes.errorString());
    moveDialogFolderTo(file);
}

void qcMainWindow_t::importFixes() {
    const QString file = chooseFile(fileMode_t::open, tr("Import Fixes"), fixesFilter);
    if (file.isEmpty())
        return;
    auto& fixes = hestrel::fixes::fixManager_t::instance();
    // A load that succeeds yet skips at least one entry also warns, showing the same errorString.
    if (!fixes.loadFixes(file) || fixes.skippedOnLastLoad() > 0)
        warn(tr("Error Importing Fixes"), fixes.errorString());
    moveDialogFolderTo(file);
}

namespace {
// Only the last suffix counts, in any letter case: "a.INI" passes and "a.ini.bak" does not. A URL
// that is not a local file gives an empty path and fails.
bool isSettingsFile(const QUrl& url) {
    return QFileInfo(url.toLocalFile()).suffix().compare(QLatin1String("ini"), Qt::CaseInsensitive) == 0;
}
}

void qcMainWindow_t::dragEnterEvent(QDragEnterEvent* event) {
    const QMimeData* data = event->mimeData();
    // Only a drag of exactly one local .ini file is accepted; anything else is left unaccepted, so
    // no drop follows.
    if (data->hasUrls() && data->urls().size() == 1 && isSettingsFile(data->urls().first()))
        event->acceptProposedAction();
}

void qcMainWindow_t::dropEvent(QDropEvent* event) {
    const QMimeData* data = event->mimeData();
    // hasUrls is checked first, so a drop without URLs yields an empty list.
    const QList<QUrl> urls = data->hasUrls() ? data->urls() : QList<QUrl>();
    if (urls.isEmpty()) {   // a URL list may be present and empty
        event->ignore();
        return;
    }
    if (urls.size() > 1)
        return;
    // A drop while an import reloads would start a second one.
    if (configOpInProgress())
        return;
    // The operator confirms before the device check and the suffix check, and only when all of
    // them pass is the file imported and the drop accepted.
    if (!confirm(tr("Confirm Import"), tr("Are you sure you want import this file?")))
        return;
    if (refuseWhileDevicesBusy())
        return;
    if (!isSettingsFile(urls.first())) {
        event->ignore();
        return;
    }
    const QString file = urls.first().toLocalFile();
    moveDialogFolderTo(file);
    importSettingsFile(file);
    event->acceptProposedAction();
}
