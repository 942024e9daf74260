#pragma once
// The overhead (plan-view) window: its own menus, tool bars and pages, the
// project settings file ProjectInfo.ini (the window is its only writer), the
// project change, and the commands behind its actions. GUI thread only.
//
// Pages are made through one factory keyed by the page's title, in a fixed key
// order; a title whose dialog is not registered is shown as a disabled menu
// entry, so the order of the pages and their settings keys never changes.
//
// Positions are radians in the raw datum; the largest double marks "not known".
// Every failure reaches the operator as a message or a box; none is silent.

#include <vorn-common-qt-gui1/hestrelMainWindow.h>

#include <lxgeodesy1/coordLL.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QAction;
namespace hestrel { class context_t; class menuManager_t; }
namespace vorn_common_qt_gui { class hestrelDialog_t; }

namespace hestrel::overhead {

class mainMap_t;

class dlgOverhead_t : public vorn_common_qt_gui::hestrelMainWindow_t {
    Q_OBJECT
public:
    using pageMaker_t = std::function<vorn_common_qt_gui::hestrelDialog_t*(hestrel::context_t*, QWidget*)>;
    // The 19 page titles in their key order.
    static const QStringList& pageTitles();
    // Registers the dialog of a page; false for a title that is not a page.
    // Takes effect for windows built afterwards.
    static bool registerPage(const QString& title, pageMaker_t maker);

    dlgOverhead_t(hestrel::context_t* context, QWidget* parent);
    ~dlgOverhead_t() override;

    QAction* pageAction(const QString& title) const;
    QAction* commandAction(const QString& text) const;
    hestrel::menuManager_t* menuManager() const;

    // "mw_" + the title made into a key + "_" + key.
    std::string outputKey(const std::string& key) const;

    bool configOpInProgress() const;
    void setConfigOpInProgress(bool inProgress);
    // How long a project change waits for the survey-data loaders (ms).
    void setLoadWaitLimit(int milliseconds);
    // The primary vessel's primary-offset position, as the clock tick reads it.
    void setPrimaryPosition(const lxgeodesy::coordLL_t& position);
    // The main plan map in the window's central area.
    mainMap_t* mainMap() const;

public slots:
    void saveSettings(lxconfig::config_t& cfg) override;
    void loadSettings(lxconfig::config_t& cfg) override;
    void closeAll() override;
    void saveProjectSettings();
    void saveProjectSettings(lxconfig::config_t& cfg);
    void loadProjectSettings(lxconfig::config_t& cfg);
    void handleNewProject();
    void resetConfigOpInProgress();
    void createMmsSystem();
    void updateDisplayCS();
    void updateInputCS();
    void updateCurrentPoint();
    void noticeCurrentPointDeleted();
    void centerOnTarget();
    void createPointHere();
    void cycleVesselTrackingMode();
    void handleVesselTrackingModeModified();
    void importProject();
    void importPoints();
    void importPointsFinished();
    void exportPoints();
    void importObjects();
    void importObjectsFinished();
    void exportObjects();
    void handleAuxiliaryVesselsModified();
    // Each clock tick: moves the primary and auxiliary vessels, reads the
    // primary vessel's recent values and checks the proximity alerts.
    void handleClockTimeout();

signals:
    void newAlertMessage(const QString& message_, unsigned alertLevel_);
    void projectConfigurationModified();
    void clearNoGoAlerts();
    void clearNoGoWarnings();
    void clearProximityAlerts();
    void cancelPointRequest();

protected:
    void hideEvent(QHideEvent* event) override;
    // Escape ends a point request; the arrows steer a simulator in vessel mode.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildForm();
    void makeDialogs();
    void makeActions();
    void buildToolBars();
    void buildMenus();
    void buildDockWidget();
    void makeConnections();
    void loadCurrentProject();
    bool waitForLoaders();
    void finishImport(const QString& okTitle, const QString& okText, const QString& errorTitle,
                      const QStringList& errors);
    // Step functions the map, vessels and alerts connect through.
    void connectMainMap();
    void connectVessels();
    void connectAlerts();

    struct private_t;
    private_t* d;
};

}
