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
#include <lxgeodesy1/coordXY.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QAction;
namespace hestrel { class context_t; class device_t; class menuManager_t; }
namespace vorn_common_qt_gui { class hestrelDialog_t; }

namespace hestrel::overhead {

class mainMap_t;
class statusWidget_t;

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
    statusWidget_t* statusWidget() const;
    // The primary vessel's values of the last tick (largest double: not known).
    const lxgeodesy::coordLL_t& datumPosition() const;
    double heading() const;
    // True while the arrow keys steer a simulator in vessel mode.
    bool steersSimulator() const;
    // The two measured points (largest double while unset).
    lxgeodesy::coordXY_t measuredPoint(int which) const;
    // Whether the point-to-point controller sits on the map view.
    bool pointControllerInstalled() const;

    // NoGo checks of the last tick's primary outline and position.
    void checkNoGoPoints();
    void checkNoGoAlertPoints();
    void checkNoGoWarnPoints();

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
    void toggleCursorPositionWidget(bool checked_);
    void togglePointToPointWidget(bool checked_);
    void handleCancelPointRequest();
    void handleSetPointRequest();
    void handlePointSelectRequest(bool checked_);
    void handleLeftMouseClick(const lxgeodesy::coordXY_t& coord_);
    void handleRightMouseClick(const lxgeodesy::coordXY_t& coord_);
    void createSelectedPoint(const lxgeodesy::coordXY_t& coord_);
    void centerOnTarget();
    void createManOverboard();
    void createPointHere();
    void showHelp();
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
    void handlePrimaryVesselSettingsChanged();
    void handleNewPrimaryDevice(const hestrel::device_t* device_);
    void handleSimDeviceRemoteDevice();
    void handleSimConfigChanged();
    void handlePrimaryDeviceDeleted();
    void handleSimDeviceRemoteDeviceDeleted();

signals:
    void newAlertMessage(const QString& message_, unsigned alertLevel_);
    void projectConfigurationModified();
    void clearNoGoAlerts();
    void clearNoGoWarnings();
    void clearProximityAlerts();
    void noGoWarnAlert(const QString& point_);
    void noGoAlertAlert(const QString& point_);
    void newPointToPointCoords(const lxgeodesy::coordXY_t& pt1_, const lxgeodesy::coordXY_t& pt2_);
    void cancelPointRequest();

protected:
    // Makes sure a projects directory and a current project exist.
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Escape ends a point request; the arrows steer a simulator in vessel mode.
    void keyPressEvent(QKeyEvent* event) override;
    // The arrows are the window's wherever its focus is (a status line, a
    // button, the map, a list in a dock), but in a field that takes text.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void makeDialogs();
    void makeActions();
    void buildToolBars();
    void buildMenus();
    void buildDockWidget();
    void makeConnections();
    void loadCurrentProject();
    void useProjectDefaults();
    bool waitForLoaders();
    void finishImport(const QString& okTitle, const QString& okText, const QString& errorTitle,
                      const QStringList& errors);
    // Step functions the map, vessels and alerts connect through.
    void connectMainMap();
    void connectVessels();
    void connectAlerts();
    // "New Auxiliary Vessel..." creates a vessel through the "Auxiliary
    // Vessels..." page once that page is registered.
    void connectAuxiliaryVesselsPage();
    void installPointController(bool install);
    void clearMeasuredPoints();
    void refusePointMode(const QString& text);
    // Adds a point named after the data time at a raw position and saves it;
    // false, with the operator told, while the project's points still load.
    bool addPointAt(const lxgeodesy::coordLL_t& raw);

    struct private_t;
    private_t* d;
};

}
