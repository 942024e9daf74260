/*
 * Derives from the console main window and overrides its virtual hooks so that each call is
 * appended to events, which lets a test compare call order as one string list. Device loads log
 * their kind and count, busy dialogs their text, and the build, close, reset, save and load steps
 * their own names, each still running the base version. File choice, warnings and confirmations
 * never show a dialog: they are answered from fileAnswer and confirmAnswer, and each request is
 * kept in fileTitles, warnings or confirmations.
 */
#pragma once
// A console main window that records its hooks, fan-out steps, busy texts and
// device loading, and answers its own file and message boxes.
#include "dravelMainWindow.h"

#include <lxconfig4/config.h>

#include <QStringList>

// The using declarations lift the base's constructors and its reset and drag-and-drop handlers
// into this class's public section, so a test can call doResetSettings directly.
class recordingWindow_t : public dravelMainWindow_t {
public:
    using dravelMainWindow_t::dravelMainWindow_t;
    using dravelMainWindow_t::doResetSettings;
    using dravelMainWindow_t::dragEnterEvent;
    using dravelMainWindow_t::dropEvent;

    QStringList events;        // hooks, steps, busy texts and loads in call order
    QStringList fileTitles;    // titles of the file dialogs asked
    QStringList warnings;      // "title|text" of each warning box
    // "title|text" of each confirmation asked, in the same form as warnings.
    QStringList confirmations;
    QString fileAnswer;        // what the file dialog "chooses"
    // Returned by every confirm; true by default, so a confirmed action goes ahead unless a test
    // sets it false first.
    bool confirmAnswer = true;

    // The serial load logs after the base returns, so its entry carries the count n; the ethernet
    // load below logs before the base runs, with the count it was handed, and the start-up test
    // relies on both forms.
    unsigned loadSerialDevices(lxconfig::config_t& cfg, hestrel::deviceLoadType_t kind) override {
        const unsigned n = dravelMainWindow_t::loadSerialDevices(cfg, kind);
        events << QStringLiteral("serial %1 -> %2").arg(kind).arg(n);
        return n;
    }
    unsigned loadEthernetDevices(lxconfig::config_t& cfg, hestrel::deviceLoadType_t kind, unsigned count) override {
        events << QStringLiteral("ethernet %1 from %2").arg(kind).arg(count);
        return dravelMainWindow_t::loadEthernetDevices(cfg, kind, count);
    }
    // The text is logged before the base shows the dialog.
    void showBusyDialog(const QString& text) override {
        events << QStringLiteral("busy ") + text;
        dravelMainWindow_t::showBusyDialog(text);
    }

protected:
// Each macro overrides one hook, logs the hook's own name through #name and then calls the base
// version, so behaviour is unchanged and only the order is recorded; the second form also forwards
// the config.
#define RECORD_HOOK(name)                                                                                              \
    void name() override {                                                                                             \
        events << QStringLiteral(#name);                                                                               \
        dravelMainWindow_t::name();                                                                                    \
    }
#define RECORD_CFG_STEP(name)                                                                                          \
    void name(lxconfig::config_t& cfg) override {                                                                      \
        events << QStringLiteral(#name);                                                                               \
        dravelMainWindow_t::name(cfg);                                                                                 \
    }
    RECORD_HOOK(makeDialogs)
    RECORD_HOOK(makeActions)
    RECORD_HOOK(makeConnections)
    RECORD_HOOK(buildMenus)
    RECORD_HOOK(makeCoordConverter)
    RECORD_HOOK(closeOverheadWindow)
    RECORD_HOOK(closeReportLog)
    RECORD_HOOK(closeShipManager)
    RECORD_HOOK(resetGeodeticSettings)
    RECORD_HOOK(resetAlertManager)
    RECORD_HOOK(resetOverheadSettings)
    RECORD_CFG_STEP(saveOverheadWindowSettings)
    RECORD_CFG_STEP(saveProjectManagerSettings)
    RECORD_CFG_STEP(saveShipManagerSettings)
    RECORD_CFG_STEP(saveAlertManagerSettings)
    RECORD_CFG_STEP(loadShipManagerSettings)
    RECORD_CFG_STEP(loadAlertManagerSettings)
    RECORD_CFG_STEP(loadProjectManagerSettings)
    RECORD_CFG_STEP(loadOverheadWindowSettings)
#undef RECORD_HOOK
#undef RECORD_CFG_STEP

    QString chooseFile(fileMode_t, const QString& title, const QString&) override {
        // Every file request returns fileAnswer, whatever the mode or the third argument.
        fileTitles << title;
        return fileAnswer;
    }
    // No box is shown; only the pair is stored.
    void warn(const QString& title, const QString& text) override { warnings << title + QLatin1Char('|') + text; }
    bool confirm(const QString& title, const QString& text) override {
        confirmations << title + QLatin1Char('|') + text;
        return confirmAnswer;
    }
};
