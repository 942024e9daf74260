/*
 * The main overhead-view window. It builds the map, toolbars, menus and dock panels, creates the
 * page dialogs from a registry of makers keyed by title, and routes the managers' signals through
 * its own. On each clock tick it advances the vessels, reads the primary vessel's recent heading
 * and positions, and runs the proximity and NoGo alerts from them. The arrow keys, caught by an
 * application-wide event filter, steer a remote simulator while the primary vessel's input device
 * has one in vessel mode. Project settings are loaded and saved under an in-progress flag, which
 * blocks saves during a load and queues any project change that arrives meanwhile.
 */
#include <hestrel-overhead1/dlgOverhead.h>

#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/alertStatusWidget.h>
#include <hestrel-overhead1/clockLineEdit.h>
#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/cursorPositionWidget.h>
#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/directionWidget.h>
#include <hestrel-overhead1/layerManager.h>
#include <hestrel-overhead1/mainMap.h>
#include <hestrel-overhead1/objectType.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/pointToPointViewController.h>
#include <hestrel-overhead1/pointToPointWidget.h>
#include <hestrel-overhead1/pointType.h>
#include <hestrel-overhead1/statusWidget.h>
#include <hestrel-overhead1/vesselSettings.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel-overhead1/dlgAlertHistory.h>
#include <hestrel-overhead1/dlgAlertSettings.h>
#include <hestrel-overhead1/dlgAuxiliaryVessels.h>
#include <hestrel-overhead1/dlgGhostShipConfiguration.h>
#include <hestrel-overhead1/headingDeviationAlertPanel.h>
#include <hestrel-overhead1/noGoAlertPanel.h>
#include <hestrel-overhead1/proximityAlertPanel.h>
#include <hestrel-overhead1/statusLineEdit.h>
#include <hestrel-overhead1/dlgBackupProject.h>
#include <hestrel-overhead1/dlgCenterMap.h>
#include <hestrel-overhead1/dlgCurrentPoint.h>
#include <hestrel-overhead1/dlgLogging.h>
#include <hestrel-overhead1/dlgMapSettings.h>
#include <hestrel-overhead1/dlgNumeric.h>
#include <hestrel-overhead1/dlgExportProject.h>
#include <hestrel-overhead1/dlgLayers.h>
#include <hestrel-overhead1/dlgMms.h>
#include <hestrel-overhead1/dlgNewProject.h>
#include <hestrel-overhead1/dlgObjects.h>
#include <hestrel-overhead1/dlgPoints.h>
#include <hestrel-overhead1/dlgProjectDetails.h>
#include <hestrel-overhead1/dlgProjectsSettings.h>
#include <hestrel-overhead1/dlgSelectProject.h>
#include <hestrel-overhead1/dirCopyStatusType.h>
#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadDialog.h>
#include <hestrel-overhead1/overheadPageGroup.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/projectDetails.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/replaceFile.h>
#include <hestrel-overhead1/reportLoggingManager.h>
#include <hestrel-overhead1/vesselTrackingMode.h>

#include "surveyAdditions.h"

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/context.h>
#include <hestrel1/dlgBusy.h>
#include <hestrel1/device.h>
#include <hestrel1/fixManager.h>
#include <hestrel1/helpManager.h>
#include <hestrel1/menuManager.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/units.h>
#include <vorn-message-sim1/remoteSimDevice.h>
#include <lxgeoview2/view.h>
#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/attitudeQualityDisplayWidget.h>
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/timestamp.h>

#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTextEdit>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

#include <limits>
#include <map>

namespace hestrel::overhead {

namespace {
// Config key suffix for the saved window layout; outputKey adds the window's name in front of it.
const char* const stateKey = "state";
// Project settings key under which the current point's name is saved, and looked up again when a
// project loads.
const char* const currentPointKey = "current_point";
// Milliseconds that waitForLoaders waits for background loads before warning.
constexpr int defaultLoadWaitLimit = 30000;
// The largest double, used to mark a coordinate or value as not known.
constexpr double unset = std::numeric_limits<double>::max();
const lxgeodesy::coordXY_t unsetXY(unset, unset);

// Built once on first use. registerPage adds makers to it or replaces them.
std::map<QString, dlgOverhead_t::pageMaker_t>& pageMakers() {
    static std::map<QString, dlgOverhead_t::pageMaker_t> makers = [] {
        std::map<QString, dlgOverhead_t::pageMaker_t> m;
        m[QStringLiteral("Alert History...")] = [](context_t* c, QWidget* p) { return new dlgAlertHistory_t(c, p); };
        m[QStringLiteral("Alert Settings...")] = [](context_t* c, QWidget* p) { return new dlgAlertSettings_t(c, p); };
        m[QStringLiteral("Auxiliary Vessels...")] = [](context_t* c, QWidget* p) { return new dlgAuxiliaryVessels_t(c, p); };
        m[QStringLiteral("Backup Project...")] = [](context_t* c, QWidget* p) { return new dlgBackupProject_t(c, p); };
        m[QStringLiteral("Center Map...")] = [](context_t* c, QWidget* p) { return new dlgCenterMap_t(c, p); };
        m[QStringLiteral("Current Point...")] = [](context_t* c, QWidget* p) { return new dlgCurrentPoint_t(c, p); };
        m[QStringLiteral("Export Project...")] = [](context_t* c, QWidget* p) { return new dlgExportProject_t(c, p); };
        m[QStringLiteral("Ghost Ship Configuration...")] = [](context_t* c, QWidget* p) {
            return new dlgGhostShipConfiguration_t(c, p);
        };
        m[QStringLiteral("Layers...")] = [](context_t* c, QWidget* p) { return new dlgLayers_t(c, p); };
        m[QStringLiteral("Logging...")] = [](context_t* c, QWidget* p) { return new dlgLogging_t(c, p); };
        m[QStringLiteral("Map Settings...")] = [](context_t* c, QWidget* p) { return new dlgMapSettings_t(c, p); };
        m[QStringLiteral("MMS Objects...")] = [](context_t* c, QWidget* p) { return new dlgMms_t(c, p); };
        m[QStringLiteral("New Project...")] = [](context_t* c, QWidget* p) { return new dlgNewProject_t(c, p); };
        m[QStringLiteral("Numeric Display...")] = [](context_t* c, QWidget* p) { return new dlgNumeric_t(c, p); };
        m[QStringLiteral("Objects...")] = [](context_t* c, QWidget* p) { return new dlgObjects_t(c, p); };
        m[QStringLiteral("Points...")] = [](context_t* c, QWidget* p) { return new dlgPoints_t(c, p); };
        m[QStringLiteral("Project Details...")] = [](context_t* c, QWidget* p) { return new dlgProjectDetails_t(c, p); };
        m[QStringLiteral("Projects Settings...")] = [](context_t* c, QWidget* p) {
            return new dlgProjectsSettings_t(c, p);
        };
        m[QStringLiteral("Select Project...")] = [](context_t* c, QWidget* p) { return new dlgSelectProject_t(c, p); };
        return m;
    }();
    return makers;
}

// The format is not translated; %1 takes the tracking mode's display string.
QString trackingText(const char* format, vesselTrackingMode_t mode) {
    return QString::fromLatin1(format).arg(vesselTrackingModeString(mode));
}
}

struct dlgOverhead_t::private_t {
    context_t* context = nullptr;
    QToolBar *statusToolBar = nullptr, *overheadToolBar = nullptr, *cursorToolBar = nullptr, *cursorRBToolBar = nullptr;
    statusLineEdit_t* csLine = nullptr;
    alertStatusWidget_t* alertStatus = nullptr;
    QMenu* alertsMenu = nullptr;
    QPushButton* trackingButton = nullptr;
    menuManager_t* menus = nullptr;
    overheadPageGroup_t* pages = nullptr;
    std::map<QString, QAction*> pageActions;
    std::map<QString, QAction*> commands;
    QMenu *auxiliaryMenu = nullptr, *ghostMenu = nullptr;
    QAction* newAuxiliaryVessel = nullptr;
    mainMap_t* map = nullptr;
    cursorPositionWidget_t* cursor = nullptr;
    QAction* cursorToggle = nullptr;
    pointToPointWidget_t* pointToPoint = nullptr;
    QAction* measureToggle = nullptr;
    clockLineEdit_t* clock = nullptr;
    statusWidget_t* status = nullptr;
    directionWidget_t* direction = nullptr;
    pointToPointViewController_t* controller = nullptr;
    bool controllerInstalled = false;
    // Grid points of the measurement tool: pt1 comes from left clicks and pt2 from right clicks.
    // Both stay unsetXY until clicked.
    lxgeodesy::coordXY_t pt1 = unsetXY, pt2 = unsetXY;
    // Outline of the primary vessel, rebuilt for each NoGo check.
    QPainterPath outline;
    // Both pointers become null when their objects are destroyed; the deletion handlers also reset
    // vesselMode.
    QPointer<hestrel::device_t> primaryDevice;
    QPointer<vorn_common_qt::remoteSimDevice_t> simDevice;
    // True only while simDevice is set and configured in vessel mode. The arrows steer only then.
    bool vesselMode = false;
    // Set while a page holds the point controller for its own point request.
    bool pointRequest = false;
    QPointer<QWidget> attitude;   // the primary vessel's, lent to dock 4
    lxgeodesy::coordLL_t primaryPosition;   // unset until the tick reads one
    lxgeodesy::coordLL_t datumPosition;     // unset until the tick reads one
    // The largest double until a tick reads a recent heading.
    double heading = std::numeric_limits<double>::max();
    QPointer<corePoint_t> currentPoint;
    // Set during a project load or save, and from closeAll on. saveProjectSettings does nothing
    // while it is set.
    bool inProgress = false;
    bool closed = false;
    // Records a project change that arrived while a load or save was running; handleNewProject
    // loads again while it is set.
    bool projectChangePending = false;
    int loadWaitLimit = defaultLoadWaitLimit;
    // Busy box shown during project loads and object imports.
    dlgBusy_t* busy = nullptr;
};

// makeDialogs walks this list in order, and registerPage accepts only titles listed here.
const QStringList& dlgOverhead_t::pageTitles() {
    static const QStringList titles = {
        QStringLiteral("Alert History..."),  QStringLiteral("Alert Settings..."),
        QStringLiteral("Auxiliary Vessels..."), QStringLiteral("Backup Project..."),
        QStringLiteral("Center Map..."),     QStringLiteral("Current Point..."),
        QStringLiteral("Export Project..."), QStringLiteral("Ghost Ship Configuration..."),
        QStringLiteral("Layers..."),         QStringLiteral("Logging..."),
        QStringLiteral("Map Settings..."),   QStringLiteral("MMS Objects..."),
        QStringLiteral("Numeric Display..."), QStringLiteral("New Project..."),
        QStringLiteral("Objects..."),        QStringLiteral("Points..."),
        QStringLiteral("Projects Settings..."), QStringLiteral("Project Details..."),
        QStringLiteral("Select Project..."),
    };
    return titles;
}

bool dlgOverhead_t::registerPage(const QString& title, pageMaker_t maker) {
    // Unknown titles and empty makers are refused with false. A maker takes effect only if
    // registered before a window is built, since makeDialogs reads the map from the constructor.
    if (!pageTitles().contains(title) || !maker)
        return false;
    pageMakers()[title] = std::move(maker);
    return true;
}

dlgOverhead_t::dlgOverhead_t(context_t* context, QWidget* parent)
    : vorn_common_qt_gui::hestrelMainWindow_t(parent), d(new private_t) {
    d->context = context;
    d->busy = new dlgBusy_t(this);
    // The build steps run in order. buildForm makes the toolbars and map layout that later steps
    // fill. Dialogs and actions come before the menus that list them, and the menus before the
    // docks, which add toggles to the Alerts menu. Connections come last, and updateDisplayCS
    // saves project settings, which needs the map made in makeConnections.
    buildForm();
    d->controller = new pointToPointViewController_t(this);
    // A focused child would take the arrows first: they are looked at on
    // their way to it (eventFilter).
    QCoreApplication::instance()->installEventFilter(this);
    // Only the primary vessel present at construction is followed here.
    if (vessel_t* primary = shipManager_t::instance().primaryVessel())
        connect(primary, &vessel_t::settingsModified, this, &dlgOverhead_t::handlePrimaryVesselSettingsChanged);
    makeDialogs();
    makeActions();
    buildToolBars();
    buildMenus();
    buildDockWidget();
    makeConnections();
    updateDisplayCS();
}

dlgOverhead_t::~dlgOverhead_t() {
    // The attitude widget is the vessel's: give it back before the dock goes.
    if (d->attitude)
        d->attitude->setParent(nullptr);
    delete d;
}

void dlgOverhead_t::buildForm() {
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("dlgOverhead"));
    resize(500, 500);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setContextMenuPolicy(Qt::NoContextMenu);
    setDockNestingEnabled(true);
    setWindowTitle(tr("Overhead View"));
    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("centralwidget"));
    // 16777215 is Qt's largest widget size, so the central widget has no upper limit.
    central->setMaximumSize(16777215, 16777215);
    auto* vertical = new QVBoxLayout(central);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    // Named so that connectMainMap can find it with findChild and put the map in it.
    auto* mapLayout = new QVBoxLayout;
    mapLayout->setObjectName(QStringLiteral("mapLayout"));
    vertical->addLayout(mapLayout);
    setCentralWidget(central);

    // Table of the four toolbars: the member to fill, object name, title, area, and whether the
    // bar may float.
    const struct { QToolBar** bar; const char* name; const char* title; Qt::ToolBarArea area; bool floatable; } bars[] = {
        {&d->statusToolBar, "statusToolBar", "statusToolBar", Qt::TopToolBarArea, true},
        {&d->overheadToolBar, "overheadToolBar", "overheadToolBar", Qt::BottomToolBarArea, false},
        {&d->cursorToolBar, "cursorToolBar", "Cursor Position Widget", Qt::BottomToolBarArea, false},
        {&d->cursorRBToolBar, "cursorRBToolBar", "Measurement Widget", Qt::BottomToolBarArea, false},
    };
    for (const auto& b : bars) {
        auto* bar = new QToolBar(QString::fromLatin1(b.title), this);
        bar->setObjectName(QString::fromLatin1(b.name));
        bar->setMovable(false);
        bar->setAllowedAreas(b.area);
        bar->setFloatable(b.floatable);
        // The cursor and measurement bars each start a new line in the bottom area, below the
        // overhead bar.
        if (b.bar != &d->statusToolBar && b.bar != &d->overheadToolBar)
            addToolBarBreak(b.area);
        addToolBar(b.area, bar);
        *b.bar = bar;
    }
}

void dlgOverhead_t::makeDialogs() {
    d->pages = new overheadPageGroup_t(this);
    // A title with a maker gets a page, whose action opens it. A title without one gets a disabled
    // placeholder action, so the menus still list it.
    for (const QString& title : pageTitles()) {
        const auto maker = pageMakers().find(title);
        QAction* action = nullptr;
        if (maker != pageMakers().end()) {
            action = d->pages->addPage(new vorn_common_qt_gui::hestrelPage_t(title, maker->second(d->context, this), this));
        } else {
            // Present in its menu, in its place, until its dialog is built.
            action = new QAction(title, this);
            action->setEnabled(false);
        }
        d->pageActions[title] = action;
    }
    // Hidden until createMmsSystem shows it.
    pageAction(QStringLiteral("MMS Objects..."))->setVisible(false);
}

void dlgOverhead_t::makeActions() {
    // Commands: text (also the lookup key), shortcut, status tip and an optional icon resource.
    const struct { const char* text; QKeySequence key; const char* tip; const char* icon = nullptr; } table[] = {
        {"Center on Current Point", QKeySequence(Qt::Key_End), "Center the map on the Current Point"},
        {"New Point \"Here\"", QKeySequence(Qt::Key_F5), "Create a new point at the current location"},
        {"Select New Point", QKeySequence(Qt::Key_F6), "Create a new point at the selected map location"},
        {"Cycle Vessel Tracking", QKeySequence(Qt::Key_Home),
         "Cycle between centering on the vessel, keeping the vessel in view, or no tracking at all."},
        {"Overhead View Help", QKeySequence(Qt::Key_F1), "Open the help dialog for the Overhead View", ":/help.png"},
        {"Import Project", QKeySequence(), "Import a project to %1"},
        {"Import Points", QKeySequence(), "Import a list of points"},
        {"Export Points", QKeySequence(), "Export the list of points"},
        {"Import Objects", QKeySequence(), "Import a list of Objects"},
        {"Export Objects", QKeySequence(), "Export the list of objects"},
        {"Zoom In", QKeySequence(Qt::Key_PageDown), "Zoom the map in one step", ":/zoomIn.png"},
        {"Zoom Out", QKeySequence(Qt::Key_PageUp), "Zoom the map out one step", ":/zoomOut.png"},
    };
    for (const auto& row : table) {
        auto* action = new QAction(tr(row.text), this);
        action->setShortcut(row.key);
        QString tip = tr(row.tip);
        // Of the listed tips, only Import Project's has %1. It takes the application name, or an
        // empty string when there is no context.
        if (tip.contains(QLatin1String("%1")))
            tip = tip.arg(d->context ? d->context->appName() : QString());
        action->setStatusTip(tip);
        if (row.icon)
            action->setIcon(QIcon(QString::fromLatin1(row.icon)));
        // Keyed by the untranslated text, which commandAction and the menu builders use.
        d->commands[QString::fromLatin1(row.text)] = action;
    }
    // Its toggled signal drives handlePointSelectRequest, so the action's checked state is the
    // mode itself.
    commandAction(QStringLiteral("Select New Point"))->setCheckable(true);
}

void dlgOverhead_t::buildToolBars() {
    d->status = new statusWidget_t(this);
    d->statusToolBar->addWidget(d->status);
    d->alertStatus = new alertStatusWidget_t(3, this);
    d->csLine = new statusLineEdit_t(this);
    d->csLine->setMinimumWidth(125);
    d->clock = new clockLineEdit_t(d->context, this);
    d->trackingButton = new QPushButton(trackingText("Vessel Tracking Mode: %1", vesselTrackingKeepInView), this);
    QFont bold = d->trackingButton->font();
    bold.setWeight(QFont::Bold);
    d->trackingButton->setFont(bold);
    // The width is fixed from the first text's bold width plus 10 pixels. Later texts set by
    // handleVesselTrackingModeModified keep that width.
    d->trackingButton->setFixedWidth(QFontMetrics(bold).boundingRect(d->trackingButton->text()).width() + 10);
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    // Stretch factors 5:1:1:1 give the alert status most of the row.
    row->addWidget(d->alertStatus, 5);
    row->addWidget(d->csLine, 1);
    row->addWidget(d->trackingButton, 1);
    row->addWidget(d->clock, 1);
    d->overheadToolBar->addWidget(holder);
    d->cursor = new cursorPositionWidget_t(this);
    d->cursorToolBar->addWidget(d->cursor);
    // The toolbars' own view-toggle actions act as on/off switches for the cursor and measurement
    // tools; makeConnections connects their toggled signals.
    d->cursorToggle = d->cursorToolBar->toggleViewAction();
    d->cursorToggle->setShortcut(QKeySequence(QStringLiteral("*")));
    d->pointToPoint = new pointToPointWidget_t(this);
    d->cursorRBToolBar->addWidget(d->pointToPoint);
    d->measureToggle = d->cursorRBToolBar->toggleViewAction();
    d->measureToggle->setShortcut(QKeySequence(QStringLiteral("-")));
    // Both bars start hidden, so their toggles start unchecked and no point controller is
    // installed.
    d->cursorRBToolBar->hide();
    d->cursorToolBar->hide();
}

void dlgOverhead_t::buildMenus() {
    d->menus = new menuManager_t(new QMenuBar(this), this);
    setMenuBar(d->menus->menuBar());
    // Helpers that look actions up by their untranslated keys; a missing key gives null.
    auto page = [this](const char* title) { return pageAction(QString::fromLatin1(title)); };
    auto command = [this](const char* text) { return commandAction(QString::fromLatin1(text)); };
    // Later menuManager_t calls address the menus by these translated titles, including the View
    // entries added by buildDockWidget.
    const QString projects = tr("Projects"), points = tr("Points"), vessels = tr("Vessels"),
                  settings = tr("Settings"), view = tr("View"), help = tr("Help");
    for (const QString& title : {projects, points, vessels, settings, view, help})
        d->menus->addMenu(title);
    for (QAction* a : {page("New Project..."), page("Select Project..."), page("Backup Project..."),
                       command("Import Project"), page("Export Project...")})
        d->menus->addMenuAction(projects, a);
    d->menus->addMenuSeparator(projects);
    d->menus->addMenuAction(projects, page("Projects Settings..."));
    d->menus->addMenuAction(projects, page("Project Details..."));

    for (QAction* a : {page("Points..."), command("Import Points"), command("Export Points"),
                       command("New Point \"Here\""), command("Select New Point")})
        d->menus->addMenuAction(points, a);
    d->menus->addMenuSeparator(points);
    for (QAction* a : {page("Objects..."), command("Import Objects"), command("Export Objects")})
        d->menus->addMenuAction(points, a);
    d->menus->addMenuSeparator(points);
    d->menus->addMenuAction(points, page("Current Point..."));
    d->menus->addMenuSeparator(points);
    d->menus->addMenuAction(points, page("MMS Objects..."));

    shipManager_t& ships = shipManager_t::instance();
    // The primary vessel's own menu is added when there is a primary vessel.
    if (vessel_t* primary = ships.primaryVessel())
        d->menus->addMenuAction(vessels, primary->vesselMenu()->menuAction());
    d->menus->addMenuSeparator(vessels);
    d->ghostMenu = d->menus->addSubMenu(vessels, tr("Ghost Ship"));
    d->ghostMenu->addAction(page("Ghost Ship Configuration..."));
    // The ghost ship's offset positions join once its pages exist.
    if (vessel_t* ghost = ships.ghostVessel(); ghost && ghost->vesselOffsetPositionsAction())
        d->ghostMenu->addAction(ghost->vesselOffsetPositionsAction());
    d->menus->addMenuSeparator(vessels);
    d->auxiliaryMenu = d->menus->addSubMenu(vessels, tr("Auxiliary Vessels"));
    // Must exist before handleAuxiliaryVesselsModified, which puts it at the top of the submenu on
    // every rebuild.
    d->newAuxiliaryVessel = new QAction(tr("New Auxiliary Vessel..."), this);
    handleAuxiliaryVesselsModified();

    d->menus->addMenuAction(settings, page("Map Settings..."));
    d->menus->addMenuAction(settings, page("Logging..."));
    // buildDockWidget later appends the alert docks' toggles to this submenu.
    d->alertsMenu = d->menus->addSubMenu(settings, tr("Alerts"));
    d->alertsMenu->addSeparator();
    d->alertsMenu->addAction(page("Alert Settings..."));
    d->alertsMenu->addAction(page("Alert History..."));

    // These are the same toggles as d->cursorToggle and d->measureToggle.
    d->menus->addMenuAction(view, d->cursorToolBar->toggleViewAction());
    d->menus->addMenuAction(view, d->cursorRBToolBar->toggleViewAction());
    d->menus->addMenuSeparator(view);
    for (QAction* a : {command("Zoom In"), command("Zoom Out"), page("Center Map..."),
                       command("Center on Current Point"), command("Cycle Vessel Tracking")})
        d->menus->addMenuAction(view, a);
    d->menus->addMenuSeparator(view);
    d->menus->addMenuAction(view, page("Numeric Display..."));
    d->menus->addMenuAction(view, page("Layers..."));

    d->menus->addMenuAction(help, command("Overhead View Help"));
}

// Docks 1 to 3 hold the alert panels, dock 4 the primary vessel's attitude
// quality and dock 5 the direction widget.
void dlgOverhead_t::buildDockWidget() {
    d->direction = new directionWidget_t(this);
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    // The vessel's widget is moved into dock 4; the destructor hands it back.
    QWidget* attitude = primary ? static_cast<QWidget*>(primary->attitudeQualityWidget()) : nullptr;
    d->attitude = attitude;
    // The dock and the saved layout know a panel by its title.
    if (attitude && attitude->windowTitle().isEmpty())
        attitude->setWindowTitle(tr("Attitude Quality"));
    // Without an attitude widget, an empty placeholder keeps dock 4, so the indexes stay fixed.
    QWidget* panels[] = {new proximityAlertPanel_t(this), new headingDeviationAlertPanel_t(this),
                         new noGoAlertPanel_t(this), attitude ? attitude : new QWidget(this), d->direction};
    QDockWidget* docks[5];
    for (int i = 0; i < 5; ++i) {
        auto* dock = new QDockWidget(this);
        dock->setWidget(panels[i]);
        // restoreState matches docks by object name, so each dock takes its panel's title.
        dock->setObjectName(panels[i]->windowTitle());
        dock->setWindowTitle(panels[i]->windowTitle());
        dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        docks[i] = dock;
    }
    // The direction dock (index 4) is added first, then the alert panels and the attitude dock
    // after it in the left area.
    for (int i : {4, 0, 1, 2, 3}) {
        addDockWidget(Qt::LeftDockWidgetArea, docks[i]);
        // Connected after placing it: building the window is no change of its layout.
        connect(docks[i], &QDockWidget::dockLocationChanged, this, &dlgOverhead_t::configurationModified);
    }
    // The alert panels' toggles go into the Alerts submenu in the order NoGo, heading deviation,
    // proximity.
    for (int i : {2, 1, 0})
        d->alertsMenu->addAction(docks[i]->toggleViewAction());
    d->menus->addMenuAction(tr("View"), docks[3]->toggleViewAction());
    d->menus->addMenuAction(tr("View"), docks[4]->toggleViewAction());
    // The attitude and NoGo docks start hidden; a restored layout may show them.
    docks[3]->hide();
    docks[2]->hide();
}

void dlgOverhead_t::makeConnections() {
    // Connects a command's triggered signal to a slot without arguments, looked up by the
    // command's untranslated key.
    auto on = [this](const char* text, void (dlgOverhead_t::*slot)()) {
        connect(commandAction(QString::fromLatin1(text)), &QAction::triggered, this, slot);
    };
    on("Center on Current Point", &dlgOverhead_t::centerOnTarget);
    on("New Point \"Here\"", &dlgOverhead_t::createPointHere);
    on("Cycle Vessel Tracking", &dlgOverhead_t::cycleVesselTrackingMode);
    on("Import Project", &dlgOverhead_t::importProject);
    on("Import Points", &dlgOverhead_t::importPoints);
    on("Export Points", &dlgOverhead_t::exportPoints);
    on("Import Objects", &dlgOverhead_t::importObjects);
    on("Export Objects", &dlgOverhead_t::exportObjects);
    on("Overhead View Help", &dlgOverhead_t::showHelp);
    connect(d->trackingButton, &QPushButton::clicked, this, &dlgOverhead_t::cycleVesselTrackingMode);
    // Uses toggled rather than triggered, so a checked state changed by code also reaches the
    // handler.
    connect(commandAction(QStringLiteral("Select New Point")), &QAction::toggled, this,
            &dlgOverhead_t::handlePointSelectRequest);
    connect(d->cursorToggle, &QAction::toggled, this, &dlgOverhead_t::toggleCursorPositionWidget);
    connect(d->measureToggle, &QAction::toggled, this, &dlgOverhead_t::togglePointToPointWidget);
    // A left click reaches the asking page, the first measured point and the
    // new-point command, in this order.
    connect(d->controller, &pointToPointViewController_t::leftMousePos, d->pages,
            &overheadPageGroup_t::pointRequestPos);
    connect(d->controller, &pointToPointViewController_t::leftMousePos, this, &dlgOverhead_t::handleLeftMouseClick);
    connect(d->controller, &pointToPointViewController_t::rightMousePos, this,
            &dlgOverhead_t::handleRightMouseClick);
    connect(d->controller, &pointToPointViewController_t::leftMousePos, this, &dlgOverhead_t::createSelectedPoint);
    // The measured points reach the measurement widget here, and the map through connectMainMap.
    connect(this, &dlgOverhead_t::newPointToPointCoords, d->pointToPoint,
            &pointToPointWidget_t::updatePointToPointCoords);

    connect(d->pages, &overheadPageGroup_t::newAlertMessage, this, &dlgOverhead_t::newAlertMessage);
    connect(d->pages, &overheadPageGroup_t::projectConfigurationModified, this,
            &dlgOverhead_t::projectConfigurationModified);
    connect(d->pages, &overheadPageGroup_t::configurationModified, this, &dlgOverhead_t::configurationModified);
    connect(d->pages, &overheadPageGroup_t::setPointRequest, this, &dlgOverhead_t::handleSetPointRequest);
    // The window's cancel goes to the pages, and the pages' cancel comes back to
    // handleCancelPointRequest.
    connect(this, &dlgOverhead_t::cancelPointRequest, d->pages, &overheadPageGroup_t::cancelPointRequest);
    connect(d->pages, &overheadPageGroup_t::cancelPointRequest, this, &dlgOverhead_t::handleCancelPointRequest);
    connect(this, &dlgOverhead_t::hideAllSubWindows, d->pages, &overheadPageGroup_t::hideAllSubWindows);
    // Any project setting change from the pages, map, layers or ships rewrites the project
    // settings file at once, unless a load or save is running.
    connect(this, &dlgOverhead_t::projectConfigurationModified, this,
            qOverload<>(&dlgOverhead_t::saveProjectSettings));

    overheadSettings_t& settings = overheadSettings_t::instance();
    connect(&settings, &overheadSettings_t::newAlertMessage, this, &dlgOverhead_t::newAlertMessage);
    // Connected before the save, so the button text is updated first.
    connect(&settings, &overheadSettings_t::vesselTrackingModeChanged, this,
            &dlgOverhead_t::handleVesselTrackingModeModified);
    connect(&settings, &overheadSettings_t::vesselTrackingModeChanged, this,
            qOverload<>(&dlgOverhead_t::saveProjectSettings));
    connect(&settings, &overheadSettings_t::newCurrentPoint, this, &dlgOverhead_t::updateCurrentPoint);

    pointManager_t& points = pointManager_t::instance();
    connect(&points, &pointManager_t::newAlertMessage, this, &dlgOverhead_t::newAlertMessage);
    connect(&points, &pointManager_t::importPointsFinished, this, &dlgOverhead_t::importPointsFinished);
    objectManager_t& objects = objectManager_t::instance();
    connect(&objects, &objectManager_t::newAlertMessage, this, &dlgOverhead_t::newAlertMessage);
    connect(&objects, &objectManager_t::importObjectsFinished, this, &dlgOverhead_t::importObjectsFinished);

    projectManager_t& projects = projectManager_t::instance();
    // A project switch reaches handleNewProject, which queues it while a load or save runs.
    connect(&projects, &projectManager_t::newProject, this, &dlgOverhead_t::handleNewProject);

    auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    connect(&geodetics, &hestrel::geodetics::geodeticSettings_t::displayCSChanged, this,
            &dlgOverhead_t::updateDisplayCS);
    connect(&geodetics, &hestrel::geodetics::geodeticSettings_t::inputCSChanged, this, &dlgOverhead_t::updateInputCS);

    connectMainMap();
    connectVessels();
    connectAlerts();
    // The auxiliary vessels page is connected last, once its dialog exists.
    connectAuxiliaryVesselsPage();
}

void dlgOverhead_t::connectAuxiliaryVesselsPage() {
    QAction* page = pageAction(QStringLiteral("Auxiliary Vessels..."));
    for (vorn_common_qt_gui::hestrelPage_t* p : d->pages->pages()) {
        // Only the Auxiliary Vessels page with a dialog is connected. The string-based connection
        // is made only if that dialog declares a newVessel() slot; otherwise the menu action
        // triggers nothing.
        if (p->title() != QLatin1String("Auxiliary Vessels...") || !p->dialog())
            continue;
        // The page's own slot, by name: the page lives in its own library part.
        if (p->dialog()->metaObject()->indexOfSlot("newVessel()") >= 0)
            connect(d->newAuxiliaryVessel, SIGNAL(triggered()), p->dialog(), SLOT(newVessel()));
    }
    // The New Auxiliary Vessel action is enabled only while the page's action exists and is
    // enabled.
    d->newAuxiliaryVessel->setEnabled(page && page->isEnabled());
}

// The main map's clicks, centring, zoom actions and project settings.
void dlgOverhead_t::connectMainMap() {
    auto* mapLayout = centralWidget()->findChild<QBoxLayout*>(QStringLiteral("mapLayout"));
    d->map = createMainMap(d->context, mapLayout, this);
    // When createMainMap put more than one item in the layout, the item at index 1 takes all the
    // stretch.
    if (mapLayout->count() > 1) {
        mapLayout->setStretch(0, 0);
        mapLayout->setStretch(1, 1);
    }
    d->map->view()->setMinimumSize(400, 400);
    connect(d->map, &mainMap_t::newAlertMessage, this, &dlgOverhead_t::newAlertMessage);
    connect(d->map, &mainMap_t::projectConfigurationModified, this, &dlgOverhead_t::projectConfigurationModified);
    connect(commandAction(QStringLiteral("Zoom In")), &QAction::triggered, d->map, &mainMap_t::zoomIn);
    connect(commandAction(QStringLiteral("Zoom Out")), &QAction::triggered, d->map, &mainMap_t::zoomOut);
    connect(this, &dlgOverhead_t::newPointToPointCoords, d->map, &mainMap_t::updatePointToPointCoords);

    layerManager_t& layers = layerManager_t::instance();
    connect(&layers, &layerManager_t::newAlertMessage, this, &dlgOverhead_t::newAlertMessage);
    connect(&layers, &layerManager_t::layersChanged, this, &dlgOverhead_t::projectConfigurationModified);
    connect(&reportLoggingManager_t::instance(), &reportLoggingManager_t::newAlertMessage, this,
            &dlgOverhead_t::newAlertMessage);
    // UniqueConnection keeps a second call from doubling the connection.
    connect(d->pages, &overheadPageGroup_t::setMapCenter, d->map, &mainMap_t::setMapCenter, Qt::UniqueConnection);
}

// The primary vessel on the map and in the position widgets, and the clock
// tick that moves every vessel.
void dlgOverhead_t::connectVessels() {
    shipManager_t& ships = shipManager_t::instance();
    connect(&ships, &shipManager_t::newAlertMessage, this, &dlgOverhead_t::newAlertMessage);
    connect(&ships, &shipManager_t::configurationModified, this, &dlgOverhead_t::configurationModified);
    connect(&ships, &shipManager_t::projectConfigurationModified, this, &dlgOverhead_t::projectConfigurationModified);
    connect(&ships, &shipManager_t::auxiliaryVesselsModified, this, &dlgOverhead_t::handleAuxiliaryVesselsModified);
    // The vessels' pages are opened from this window's menus and go with it.
    for (vessel_t* vessel : {ships.primaryVessel(), ships.ghostVessel()})
        if (vessel)
            connect(this, &dlgOverhead_t::hideAllSubWindows, vessel, &vessel_t::hideAllSubWindows);
    if (vessel_t* primary = ships.primaryVessel()) {
        // The map, cursor and direction widgets all read the primary vessel's data store.
        d->map->setPrimaryVessel(primary->overheadVesselItem(), &primary->dataStore());
        d->cursor->followDataStore(&primary->dataStore());
        d->direction->followDataStore(&primary->dataStore());
    }
    // The tick first, so that the pages and the status panel show its results.
    if (d->context) {
        connect(d->context, &context_t::clockTimeout, this, &dlgOverhead_t::handleClockTimeout);
        connect(d->context, &context_t::clockTimeout, d->pages, &overheadPageGroup_t::clockTimeout,
                Qt::UniqueConnection);
        connect(d->context, &context_t::clockTimeout, d->status, &statusWidget_t::handleClockTimeout);
    }
    // Picks up the primary vessel's current input device. primaryDevice starts null, so any device
    // differs and is followed.
    handlePrimaryVesselSettingsChanged();
}

mainMap_t* dlgOverhead_t::mainMap() const { return d->map; }
statusWidget_t* dlgOverhead_t::statusWidget() const { return d->status; }
const lxgeodesy::coordLL_t& dlgOverhead_t::datumPosition() const { return d->datumPosition; }
double dlgOverhead_t::heading() const { return d->heading; }
// True only in vessel mode with a live simulator.
bool dlgOverhead_t::steersSimulator() const { return d->vesselMode && d->simDevice; }
// 0 gives the first measured point; any other value gives the second.
lxgeodesy::coordXY_t dlgOverhead_t::measuredPoint(int which) const { return which == 0 ? d->pt1 : d->pt2; }
bool dlgOverhead_t::pointControllerInstalled() const { return d->controllerInstalled; }

// Following the primary vessel's input device and its simulator model.

void dlgOverhead_t::handlePrimaryVesselSettingsChanged() {
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    hestrel::device_t* device = primary ? primary->vesselSettings().inputDevice() : nullptr;
    // When the device is the same, its state is kept. Only a changed device resets vesselMode and
    // reconnects.
    if (device == d->primaryDevice)
        return;
    d->vesselMode = false;
    handleNewPrimaryDevice(device);
}

void dlgOverhead_t::handleNewPrimaryDevice(const hestrel::device_t* device) {
    // Every connection from the old device and its simulator to this window is removed before the
    // new device is followed.
    if (d->primaryDevice)
        disconnect(d->primaryDevice, nullptr, this, nullptr);
    if (d->simDevice)
        disconnect(d->simDevice, nullptr, this, nullptr);
    d->simDevice = nullptr;
    d->primaryDevice = const_cast<hestrel::device_t*>(device);
    // With no device, nothing is followed and steering stays off.
    if (!device)
        return;
    // Each new remote device on the input device replaces the simulator being followed.
    connect(d->primaryDevice, &hestrel::device_t::newRemoteDevice, this, &dlgOverhead_t::handleSimDeviceRemoteDevice);
    connect(d->primaryDevice, &QObject::destroyed, this, &dlgOverhead_t::handlePrimaryDeviceDeleted);
    // Checks the device's current remote device now, rather than waiting for the signal.
    handleSimDeviceRemoteDevice();
}

void dlgOverhead_t::handleSimDeviceRemoteDevice() {
    if (d->simDevice)
        disconnect(d->simDevice, nullptr, this, nullptr);
    d->simDevice = nullptr;
    d->vesselMode = false;
    auto* sim = qobject_cast<vorn_common_qt::remoteSimDevice_t*>(d->primaryDevice ? d->primaryDevice->remoteDevice()
                                                                                  : nullptr);
    // Only a remoteSimDevice_t that reports the simulator device name is followed. Anything else
    // leaves simDevice null and steering off.
    if (!sim || sim->deviceInfo().deviceName != vorn_common_qt::deviceNameSim)
        return;
    d->simDevice = sim;
    connect(sim, &vorn_common_qt::remoteSimDevice_t::configUpdated, this, &dlgOverhead_t::handleSimConfigChanged);
    connect(sim, &QObject::destroyed, this, &dlgOverhead_t::handleSimDeviceRemoteDeviceDeleted);
    // Reads the simulator's current mode straight away.
    handleSimConfigChanged();
}

void dlgOverhead_t::handleSimConfigChanged() {
    // Called again on each configUpdated, so steering follows the simulator's configured mode.
    d->vesselMode = d->simDevice && d->simDevice->config().mode == vorn_common_qt::simModeVessel;
}

void dlgOverhead_t::handlePrimaryDeviceDeleted() {
    // The QPointers are already null by now; resetting vesselMode stops the arrows steering.
    d->primaryDevice = nullptr;
    d->simDevice = nullptr;
    d->vesselMode = false;
}

void dlgOverhead_t::handleSimDeviceRemoteDeviceDeleted() {
    d->simDevice = nullptr;
    d->vesselMode = false;
}

namespace {
bool isArrow(int key) { return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down; }

// A widget that moves with the arrows keeps them: a field the operator types
// into (the text cursor), a text that scrolls, a list, a slider or a scroll
// bar, a spin or combo box, the tabs of docks stacked together, and the menu
// bar with its menus (an open menu hands Left and Right to the menu bar).
// The window's one-line status and alert fields show what they hold whole
// and steer.
bool keepsArrows(const QObject* widget) {
    if (const auto* line = qobject_cast<const QLineEdit*>(widget))
        return !line->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget))
        return !spin->isReadOnly();
    return qobject_cast<const QMenuBar*>(widget) || qobject_cast<const QMenu*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QAbstractItemView*>(widget) || qobject_cast<const QAbstractSlider*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QTabBar*>(widget);
}

// Whether an arrow on its way to `widget` is the widget's own: while a popup
// is open (a menu, a list of choices) nothing steers, and otherwise the
// focused widget decides, so that an arrow it passes on steers nothing either.
bool arrowIsWidgets(const QWidget* widget) {
    return QApplication::activePopupWidget() || keepsArrows(widget) ||
           (widget && keepsArrows(widget->window()->focusWidget()));
}

// The window a widget is in, a dock floating on its own counting as part of
// the window it docks to.
const QWidget* hostWindow(const QWidget* widget) {
    const QWidget* window = widget->window();
    while (qobject_cast<const QDockWidget*>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    return window;
}
}

void dlgOverhead_t::keyPressEvent(QKeyEvent* event) {
    // Shift selects the large step.
    const bool large = event->modifiers() & Qt::ShiftModifier;
    // Heading step in radians: 1 degree is about 0.01745, and 10 degrees about 0.1745.
    const double headingStep = (large ? 10.0 : 1.0) * M_PI / 180.0;
    // Speed step in metres per second: 1 knot is 1852/3600, about 0.514 m/s, and 10 knots about
    // 5.14 m/s.
    const double speedStep = vorn_common_qt::convertSpeed(large ? 10.0 : 1.0, vorn_common_qt::speedKnots,
                                                          vorn_common_qt::speedMetresPerSecond);
    vorn_common_qt::remoteSimDevice_t* sim = nullptr;
    switch (event->key()) {
    case Qt::Key_Escape:
        // Any pending point request is cancelled, and the key is left unaccepted so Qt may pass it
        // on.
        emit cancelPointRequest();
        event->ignore();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Arrows are this window's even when nothing is steered; one that a
        // text field passed on steers nothing either.
        event->accept();
        // Steering needs vessel mode, a live simulator, and a focused widget that does not use the
        // arrows itself.
        if (!d->vesselMode || !d->simDevice || arrowIsWidgets(focusWidget()))
            return;
        sim = d->simDevice;
        // Left turns by minus the step and Right by plus it; Up raises the speed and Down lowers
        // it.
        if (event->key() == Qt::Key_Left)
            sim->changeHeading(-headingStep);
        else if (event->key() == Qt::Key_Right)
            sim->changeHeading(headingStep);
        else if (event->key() == Qt::Key_Up)
            sim->changeSpeed(speedStep);
        else
            sim->changeSpeed(-speedStep);
        return;
    default:
        vorn_common_qt_gui::hestrelMainWindow_t::keyPressEvent(event);
    }
}

bool dlgOverhead_t::eventFilter(QObject* watched, QEvent* event) {
    // Only arrow key presses sent to widgets other than this window are looked at; everything else
    // goes to the base filter.
    if (event->type() != QEvent::KeyPress || watched == this || !watched->isWidgetType() ||
        !isArrow(static_cast<QKeyEvent*>(event)->key()))
        return hestrelMainWindow_t::eventFilter(watched, event);
    // Looked at on each step up from the focused widget.
    const auto* widget = static_cast<QWidget*>(watched);
    // An arrow bound for another window, or for a widget that uses arrows, is left alone.
    if (hostWindow(widget) != this || arrowIsWidgets(widget))
        return hestrelMainWindow_t::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // Handled as this window's own key press. keyPressEvent accepts every arrow, so the event is
    // consumed here and the focused child never receives it.
    keyPressEvent(key);
    return key->isAccepted();
}

namespace {
// A value of the store only while it is recent; the largest double otherwise.
bool recentValue(const dataStore_t& store, unsigned id, double now, QVariant& value) {
    double time = 0;
    // getValue fills in the sample time; the value counts only if isDataRecent judges it within
    // 3.0 of now.
    return store.getValue(id, time, value) && vorn_common_qt::isDataRecent(time, now, 3.0);
}
}

void dlgOverhead_t::handleClockTimeout() {
    shipManager_t& ships = shipManager_t::instance();
    vessel_t* primary = ships.primaryVessel();
    // The vessels are advanced before their data is read below.
    if (primary)
        primary->handleClockTimeout();
    for (vessel_t* vessel : ships.auxiliaryVessels())
        vessel->handleClockTimeout();
    const double unset = std::numeric_limits<double>::max();
    double range = unset;
    d->heading = unset;
    // Everything read below is reset on each tick, so data that stops arriving falls back to unset
    // rather than keeping its last value.
    d->primaryPosition = d->datumPosition = lxgeodesy::coordLL_t(unset, unset);
    if (primary) {
        const double now = vorn_common_qt::dataTimestamp();
        const dataStore_t& store = primary->dataStore();
        QVariant value;
        if (recentValue(store, dataStoreId_t::heading, now, value))
            d->heading = value.toDouble();
        // primaryPosition comes from the raw offset position and datumPosition from the raw datum
        // position. createPointHere and createManOverboard use the first, and the NoGo checks use
        // the second.
        if (recentValue(store, rawOffsetPosition, now, value))
            d->primaryPosition = dataStore_t::toCoordLL(value);
        if (recentValue(store, rawDatumPosition, now, value))
            d->datumPosition = dataStore_t::toCoordLL(value);
        if (recentValue(store, rangeToPoint, now, value))
            range = value.toDouble();
    }
    // The range stays the largest double when there is no primary vessel or no recent range.
    alertManager_t::instance().checkProximityAlerts(range);
    checkNoGoPoints();
}

// NoGo checks: the primary vessel's outline against the circles of the NoGo
// points and the areas of the NoGo objects. Filled areas are compared, so a
// vessel inside a zone and a zone inside the vessel both count.

void dlgOverhead_t::checkNoGoPoints() {
    alertManager_t& alerts = alertManager_t::instance();
    const bool alertOn = alerts.noGoAlertEnabled(), warnOn = alerts.noGoWarnEnabled();
    // With both checks off, the outline is not rebuilt and the point and object flags keep their
    // last state.
    if (!alertOn && !warnOn)
        return;
    const lxgeodesy::coordLL_t& p = d->datumPosition;
    // Positions are in radians, and an unset or NaN position fails these bounds. Of the headings,
    // only a negative one stops the check, so the unset heading (the largest double) does not.
    if (!(std::abs(p.latitude) <= M_PI_2 && std::abs(p.longitude) <= M_PI) || d->heading < 0)
        return;
    d->outline = QPainterPath();
    // Without a primary vessel the outline stays empty. No zone is then hit, and both alerts are
    // cleared.
    if (vessel_t* primary = shipManager_t::instance().primaryVessel())
        d->outline.addPolygon(primary->vesselPolygon());
    if (alertOn)
        checkNoGoAlertPoints();
    if (warnOn)
        checkNoGoWarnPoints();
}

namespace {
QPainterPath circleZone(const corePoint_t& point, double radius) {
    QPainterPath zone;
    const lxgeodesy::coordXY_t& c = point.projectedPosition();
    // A circle in projected coordinates around the point. For example, radius 50 gives the square
    // from (x-50, y-50) to (x+50, y+50), with the ellipse inside it.
    zone.addEllipse(QRectF(c.x - radius, c.y - radius, 2 * radius, 2 * radius));
    return zone;
}

QPainterPath outlineZone(const object_t& object) {
    QPainterPath zone;
    const std::vector<lxgeodesy::coordXY_t>& points = object.projectedPoints();
    // Moves to the first point and draws lines through the rest. The path is left open, and
    // filling closes it for the area comparison. An empty list gives an empty path, which nothing
    // intersects.
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0)
            zone.moveTo(points[i].x, points[i].y);
        else
            zone.lineTo(points[i].x, points[i].y);
    }
    return zone;
}
}

void dlgOverhead_t::checkNoGoAlertPoints() {
    bool anyHit = false;
    for (point_t* point : pointManager_t::instance().points()) {
        if (point->type() != pointNoGo)
            continue;
        // A hit means the outline and the alert circle share some filled area.
        const bool hit = !d->outline.intersected(circleZone(*point, point->noGoAlertDistance())).isEmpty();
        if (hit) {
            // Emitted on every tick while a zone is hit, not only when the hit starts.
            emit noGoAlertAlert(point->name());
            emit newAlertMessage(tr("NoGo Alert on Point %1").arg(point->name()), 10);
            anyHit = true;
        }
        // Each NoGo point's flag is set both ways, so it clears once the vessel has left the zone.
        point->setNoGoAlertActive(hit);
    }
    for (object_t* object : objectManager_t::instance().objects()) {
        if (object->type() != objectNoGo)
            continue;
        const bool hit = !d->outline.intersected(outlineZone(*object)).isEmpty();
        if (hit) {
            emit noGoAlertAlert(object->name());
            emit newAlertMessage(tr("NoGo Alert on Object %1").arg(object->name()), 10);
            anyHit = true;
        }
        object->setNoGoAlertActive(hit);
    }
    // The overall alert is active while any point or object is hit. When none is, clearNoGoAlerts
    // is emitted.
    alertManager_t::instance().setAlertActive(alertNoGoAlert, anyHit);
    if (!anyHit)
        emit clearNoGoAlerts();
}

void dlgOverhead_t::checkNoGoWarnPoints() {
    bool anyHit = false;
    for (point_t* point : pointManager_t::instance().points()) {
        if (point->type() != pointNoGo)
            continue;
        // Same as the alert check, but with the warning distance and message level 9.
        const bool hit = !d->outline.intersected(circleZone(*point, point->noGoWarnDistance())).isEmpty();
        if (hit) {
            emit noGoWarnAlert(point->name());
            emit newAlertMessage(tr("NoGo Warning on Point %1").arg(point->name()), 9);
            anyHit = true;
        }
        point->setNoGoWarnActive(hit);
    }
    for (object_t* object : objectManager_t::instance().objects()) {
        if (object->type() != objectNoGo)
            continue;
        QPainterPath zone;
        // Objects are checked against their warning area polygon here, rather than their own
        // outline.
        zone.addPolygon(object->warnArea());
        const bool hit = !d->outline.intersected(zone).isEmpty();
        if (hit) {
            emit noGoWarnAlert(object->name());
            emit newAlertMessage(tr("NoGo Warning on Object %1").arg(object->name()), 9);
            anyHit = true;
        }
        object->setNoGoWarnActive(hit);
    }
    alertManager_t::instance().setAlertActive(alertNoGoWarn, anyHit);
    if (!anyHit)
        emit clearNoGoWarnings();
}
void dlgOverhead_t::connectAlerts() {
    alertManager_t& alerts = alertManager_t::instance();
    connect(&alerts, &alertManager_t::newAlertMessage, this, &dlgOverhead_t::newAlertMessage);
    // Every message the window emits, from each of the sources wired into newAlertMessage, reaches
    // the alert status widget.
    connect(this, &dlgOverhead_t::newAlertMessage, d->alertStatus, &alertStatusWidget_t::addAlert);
    // Connected only if the first page's dialog is the alert history dialog. makeDialogs adds
    // pages in pageTitles order, whose first title is Alert History.
    if (auto* history = qobject_cast<dlgAlertHistory_t*>(d->pages->pages().isEmpty() ? nullptr
                                                                                   : d->pages->pages().first()->dialog()))
        connect(this, &dlgOverhead_t::newAlertMessage, history, &dlgAlertHistory_t::addAlert);
    connect(&alerts, &alertManager_t::alertsModified, this, &dlgOverhead_t::configurationModified);
    connect(this, &dlgOverhead_t::clearNoGoAlerts, &alerts, &alertManager_t::clearNoGoAlerts);
    connect(this, &dlgOverhead_t::clearNoGoWarnings, &alerts, &alertManager_t::clearNoGoWarnings);
    connect(this, &dlgOverhead_t::clearProximityAlerts, &alerts, &alertManager_t::clearProximityAlerts);
    connect(this, &dlgOverhead_t::noGoWarnAlert, &alerts, &alertManager_t::noGoWarnAlert);
    connect(this, &dlgOverhead_t::noGoAlertAlert, &alerts, &alertManager_t::noGoAlertAlert);
}

// Gives null for a title that has no action.
QAction* dlgOverhead_t::pageAction(const QString& title) const {
    const auto found = d->pageActions.find(title);
    return found == d->pageActions.end() ? nullptr : found->second;
}

QAction* dlgOverhead_t::commandAction(const QString& text) const {
    const auto found = d->commands.find(text);
    return found == d->commands.end() ? nullptr : found->second;
}

menuManager_t* dlgOverhead_t::menuManager() const { return d->menus; }

std::string dlgOverhead_t::outputKey(const std::string& key) const {
    QString title = windowTitle();
    title.replace(QLatin1Char(' '), QLatin1Char('_'));
    // For example, "Overhead View - Survey" becomes "Overhead_View_-_Survey", is cut at "_-_" to
    // "Overhead_View", and gives "mw_overhead_view_state" for the state key.
    const qsizetype cut = title.indexOf(QLatin1String("_-_"));
    if (cut >= 0)
        title.truncate(cut);
    return "mw_" + title.toLower().toLocal8Bit().toStdString() + "_" + key;
}

bool dlgOverhead_t::configOpInProgress() const { return d->inProgress; }
void dlgOverhead_t::setConfigOpInProgress(bool inProgress) { d->inProgress = inProgress; }
void dlgOverhead_t::resetConfigOpInProgress() { d->inProgress = false; }
// In milliseconds; waitForLoaders compares it with the elapsed time.
void dlgOverhead_t::setLoadWaitLimit(int milliseconds) { d->loadWaitLimit = milliseconds; }
void dlgOverhead_t::setPrimaryPosition(const lxgeodesy::coordLL_t& position) { d->primaryPosition = position; }

void dlgOverhead_t::createMmsSystem() { pageAction(QStringLiteral("MMS Objects..."))->setVisible(true); }

void dlgOverhead_t::handleAuxiliaryVesselsModified() {
    // Rebuilt from scratch on every change: the new-vessel action, the page, a separator, then one
    // submenu for each auxiliary vessel.
    d->auxiliaryMenu->clear();
    d->auxiliaryMenu->addAction(d->newAuxiliaryVessel);
    d->auxiliaryMenu->addAction(pageAction(QStringLiteral("Auxiliary Vessels...")));
    d->auxiliaryMenu->addSeparator();
    for (vessel_t* vessel : shipManager_t::instance().auxiliaryVessels()) {
        d->auxiliaryMenu->addMenu(vessel->vesselMenu());
        // UniqueConnection keeps repeated rebuilds from connecting the same vessel twice.
        connect(this, &dlgOverhead_t::hideAllSubWindows, vessel, &vessel_t::hideAllSubWindows, Qt::UniqueConnection);
    }
}

void dlgOverhead_t::showEvent(QShowEvent* event) {
    projectManager_t& projects = projectManager_t::instance();
    // Asks for the projects directory only when none is set.
    if (projects.projectsDir().isEmpty())
        projects.getProjectsDirectory(false);
    // When no project is chosen, the standard project is selected after a warning, before the
    // window shows.
    if (projects.currentProject().isEmpty()) {
        operatorPrompts_t::current().warning(
            tr("No Project"),
            tr("There is no project currently selected.  Defaulting to %1.").arg(projectManager_t::STD_PROJ_NAME));
        projects.setCurrentProject(projectManager_t::STD_PROJ_NAME);
    }
    vorn_common_qt_gui::hestrelMainWindow_t::showEvent(event);
}

void dlgOverhead_t::hideEvent(QHideEvent* event) {
    // The pages float above the window as tool windows: they go with it.
    emit hideAllSubWindows();
    // A point request is cancelled when the window hides.
    emit cancelPointRequest();
    vorn_common_qt_gui::hestrelMainWindow_t::hideEvent(event);
}

// Window settings in the main settings file.

void dlgOverhead_t::saveSettings(lxconfig::config_t& cfg) {
    vorn_common_qt_gui::hestrelMainWindow_t::saveSettings(cfg);
    // The dock and toolbar layout, as version 0, saved as Base64 text.
    cfg.setValue(outputKey(stateKey), saveState(0).toBase64().toStdString());
    d->pages->saveSettings(cfg);
}

void dlgOverhead_t::loadSettings(lxconfig::config_t& cfg) {
    // Pages load first, then the layout, then the base window settings. The layout is restored
    // only if one was saved.
    d->pages->loadSettings(cfg);
    std::string state;
    if (cfg.getValue(outputKey(stateKey), state))
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)), 0);
    vorn_common_qt_gui::hestrelMainWindow_t::loadSettings(cfg);
}

void dlgOverhead_t::closeAll() {
    // inProgress blocks every later project save, and closed stops handleNewProject from loading.
    d->inProgress = true;
    d->closed = true;
    d->pages->closeAll();
    pointManager_t::instance().clearPoints();
    objectManager_t::instance().clearObjects();
    d->alertStatus->closeLogFile();
    vorn_common_qt_gui::hestrelMainWindow_t::closeAll();
}

// The project settings file.

void dlgOverhead_t::saveProjectSettings(lxconfig::config_t& cfg) {
    // Only pages whose dialog is an overheadDialog_t save project settings.
    for (vorn_common_qt_gui::hestrelPage_t* page : d->pages->pages())
        if (auto* dialog = qobject_cast<overheadDialog_t*>(page->dialog()))
            dialog->saveProjectSettings(cfg);
    // The current point is saved by name. loadCurrentProject looks the name up among points, then
    // objects.
    if (d->currentPoint)
        cfg.setValue(currentPointKey, d->currentPoint->name());
    d->map->saveProjectSettings(cfg);
    hestrel::geodetics::geodeticSettings_t::instance().saveSettings(cfg);
    reportLoggingManager_t::instance().saveProjectSettings(cfg);
    projectManager_t::instance().saveProjectSettings(cfg);
}

void dlgOverhead_t::loadProjectSettings(lxconfig::config_t& cfg) {
    for (vorn_common_qt_gui::hestrelPage_t* page : d->pages->pages())
        if (auto* dialog = qobject_cast<overheadDialog_t*>(page->dialog()))
            dialog->loadProjectSettings(cfg);
    // Geodetic and logging settings load before the map, which differs from the save order.
    hestrel::geodetics::geodeticSettings_t::instance().loadSettings(cfg);
    reportLoggingManager_t::instance().loadProjectSettings(cfg);
    d->map->loadProjectSettings(cfg);
    projectManager_t::instance().loadProjectSettings(cfg);
}

void dlgOverhead_t::saveProjectSettings() {
    // Skipped while a load or save runs (see loadCurrentProject), and when there is no project
    // file to write.
    if (d->inProgress)
        return;
    const QString file = projectManager_t::instance().currentProjectInfoFile();
    if (file.isEmpty())
        return;
    // Set during the save, so any call back into this method while it runs returns at once.
    d->inProgress = true;
    lxconfig::config_t cfg;
    saveProjectSettings(cfg);
    // The ship manager saves its own project settings, apart from this file.
    shipManager_t::instance().saveProjectSettings();
    QString error;
    // The whole text is built first and written in one call to writeFileAtomically, which reports
    // success and fills in an error text.
    if (writeFileAtomically(file, QByteArray::fromStdString(cfg.toText()), &error)) {
        // Success is reported at level 1; a failure uses level 7 plus a warning box.
        emit newAlertMessage(tr("Project Settings Saved"), 1);
    } else {
        // Whatever the minimum message level, the operator must learn that the
        // project's settings are not on disk.
        emit newAlertMessage(tr("Cannot Save Project Settings"), 7);
        operatorPrompts_t::current().warning(tr("Cannot Save Project Settings"),
                                             tr("The project settings could not be written to\n%1\n%2").arg(file, error));
    }
    d->inProgress = false;
}

void dlgOverhead_t::handleNewProject() {
    // After closeAll, no project is loaded.
    if (d->closed)
        return;
    if (d->inProgress) {
        // Carried out once the running save or load is done, never dropped.
        d->projectChangePending = true;
        return;
    }
    // Loops while another change arrived during the load. For example, while A loads the operator
    // picks B: the nested call only sets the flag, the load of A stops early, and the loop then
    // loads B.
    do {
        d->projectChangePending = false;
        loadCurrentProject();
    } while (d->projectChangePending && !d->closed);
}

void dlgOverhead_t::loadCurrentProject() {
    projectManager_t& projects = projectManager_t::instance();
    // With no current project file there is nothing to load.
    const QString file = projects.currentProjectInfoFile();
    if (file.isEmpty())
        return;
    // Set before the busy box lets events in: a save of the state in force
    // now would write the former project's settings into this project's file.
    d->inProgress = true;
    d->busy->showWithText(tr("Loading project %1...").arg(projects.currentProject()));
    // Checked once, because it decides both whether to read the file and whether to write a fresh
    // one at the end.
    const bool hasFile = QFileInfo::exists(file);
    lxconfig::config_t cfg;
    // A file that cannot be read is reported at level 7, and the load goes on with an empty
    // configuration.
    if (hasFile && !cfg.read(file))
        emit newAlertMessage(tr("Cannot read the project settings file %1").arg(file), 7);
    d->map->clearMap();
    // The old current point is dropped before the managers drop their old points and objects.
    overheadSettings_t::instance().setCurrentPoint(static_cast<corePoint_t*>(nullptr));
    layerManager_t::instance().handleNewProject();
    objectManager_t::instance().handleNewProject();
    pointManager_t::instance().handleNewProject();
    // Waits for the background loads. On timeout the operator is warned, and the load continues
    // without them.
    if (!waitForLoaders())
        operatorPrompts_t::current().warning(
            tr("Project Still Loading"),
            tr("The points, objects and drawings of %1 are still loading.  They appear when the load has finished.")
                .arg(projects.currentProject()));
    // Another project was chosen meanwhile: its load follows at once, and
    // nothing of this one is applied or written.
    if (d->projectChangePending) {
        d->inProgress = false;
        d->busy->hide();
        return;
    }
    // A project without its file starts from the defaults, never from the
    // previous project's state, and gets its file written fresh below.
    if (!hasFile)
        useProjectDefaults();
    loadProjectSettings(cfg);
    QString current;
    // When a name matches both, points are tried before objects.
    if (cfg.getValue(currentPointKey, current)) {
        if (point_t* p = pointManager_t::instance().pointForName(current))
            overheadSettings_t::instance().setCurrentPoint(p);
        else if (object_t* o = objectManager_t::instance().objectForName(current))
            overheadSettings_t::instance().setCurrentPoint(o);
    }
    shipManager_t::instance().handleNewProject();
    // Cleared before the final save, which would otherwise return at once.
    d->inProgress = false;
    d->busy->hide();
    if (!hasFile)
        saveProjectSettings();
}

// The defaults of everything the project settings file keeps.
void dlgOverhead_t::useProjectDefaults() {
    hestrel::geodetics::geodeticSettings_t::instance().useDefaults();
    overheadSettings_t::instance().useProjectDefaults();
    for (vorn_common_qt_gui::hestrelPage_t* page : d->pages->pages())
        if (auto* dialog = qobject_cast<overheadDialog_t*>(page->dialog()))
            dialog->useProjectDefaults();
    d->map->useProjectDefaults();
    // An empty projectDetails_t replaces the previous project's details.
    projectManager_t::instance().setProjectDetails(projectDetails_t());
}

// Lets the loaders' queued results in while they run, for a bounded time: a
// loader that hangs must not take the window with it. A project chosen
// meanwhile ends the wait: the managers drop what they load for this one.
bool dlgOverhead_t::waitForLoaders() {
    QElapsedTimer waited;
    waited.start();
    while (pointManager_t::instance().isThreadRunning() || objectManager_t::instance().isThreadRunning() ||
           layerManager_t::instance().isThreadRunning()) {
        if (d->projectChangePending)
            return true;
        // With the default limit of 30000 ms, this gives up after about 30 seconds.
        if (waited.elapsed() > d->loadWaitLimit)
            return false;
        // Lets queued events run between 1 ms sleeps, including the loaders' results and a new
        // project choice.
        vorn_common_qt::processUi();
        QThread::msleep(1);
    }
    return true;
}

// Coordinate systems and the current point.

void dlgOverhead_t::updateDisplayCS() {
    // The project file is rewritten first, and it includes the geodetic settings.
    saveProjectSettings();
    const QString name = hestrel::geodetics::geodeticSettings_t::instance().displayCSName();
    d->csLine->setText(name);
    // Measured points are grid coordinates of the old projection.
    clearMeasuredPoints();
    emit newAlertMessage(tr("Setting Display Coordinate System to %1").arg(name), 5);
}

void dlgOverhead_t::updateInputCS() {
    saveProjectSettings();
    emit newAlertMessage(tr("Setting Input Coordinate System to %1")
                             .arg(hestrel::geodetics::geodeticSettings_t::instance().inputCSName()),
                         5);
}

void dlgOverhead_t::updateCurrentPoint() {
    corePoint_t* now = overheadSettings_t::instance().currentPoint();
    if (now == d->currentPoint)
        return;
    // Stops listening for the previous point's destruction.
    if (d->currentPoint)
        disconnect(d->currentPoint, &QObject::destroyed, this, &dlgOverhead_t::noticeCurrentPointDeleted);
    d->currentPoint = now;
    if (now) {
        connect(now, &QObject::destroyed, this, &dlgOverhead_t::noticeCurrentPointDeleted);
        // A new current point is written to the project file at once.
        saveProjectSettings();
    } else {
        // With no current point, all NoGo and proximity alerts are cleared.
        emit clearNoGoWarnings();
        emit clearNoGoAlerts();
        emit clearProximityAlerts();
    }
}

// Takes whatever the settings now hold, which may be null.
void dlgOverhead_t::noticeCurrentPointDeleted() { d->currentPoint = overheadSettings_t::instance().currentPoint(); }

// Point-picking modes: the measurement tool, a page's point request and
// "Select New Point" share the one controller; at most one is active.

void dlgOverhead_t::installPointController(bool install) {
    // Does nothing when already in the requested state, or before the map exists.
    if (install == d->controllerInstalled || !d->map)
        return;
    if (install)
        d->map->view()->installViewController(d->controller);
    else
        d->map->view()->uninstallViewController(d->controller);
    d->controllerInstalled = install;
}

void dlgOverhead_t::clearMeasuredPoints() {
    d->pt1 = d->pt2 = unsetXY;
    // Both unset points are sent to the measurement widget and to the map.
    emit newPointToPointCoords(d->pt1, d->pt2);
}

void dlgOverhead_t::refusePointMode(const QString& text) {
    operatorPrompts_t::current().warning(tr("Point Selection Action in Use"), text);
}

void dlgOverhead_t::togglePointToPointWidget(bool checked) {
    QAction* select = commandAction(QStringLiteral("Select New Point"));
    if (checked) {
        // Refused while a page's request or Select New Point holds the controller: the toggle is
        // unchecked again and the bar hidden. That nested toggle finds the other mode active and
        // leaves the controller alone.
        if (d->pointRequest || select->isChecked()) {
            d->measureToggle->setChecked(false);
            d->cursorRBToolBar->hide();
            refusePointMode(tr("The Measurement Tool cannot be used at the same time as another point selection "
                               "action.  Please complete or disable the active action and then try again."));
            return;
        }
        installPointController(true);
        return;
    }
    // Switching the tool off removes the controller and the measured points only when no other
    // mode holds the controller.
    if (!d->pointRequest && !select->isChecked()) {
        installPointController(false);
        clearMeasuredPoints();
    }
}

void dlgOverhead_t::handleSetPointRequest() {
    // A page's request gets the controller only while the measurement tool and Select New Point
    // are both off.
    if (!d->measureToggle->isChecked() && !commandAction(QStringLiteral("Select New Point"))->isChecked()) {
        installPointController(true);
        d->pointRequest = true;
        return;
    }
    // Otherwise the pages are told to cancel, and the operator is warned.
    emit cancelPointRequest();
    refusePointMode(tr("The Get Point action cannot be used at the same time as another point selection action.  "
                       "Please complete or disable the active action and then try again."));
}

void dlgOverhead_t::handleCancelPointRequest() {
    // The controller stays installed while the measurement tool or Select New Point still uses it;
    // pointRequest then stays set too.
    if (d->measureToggle->isChecked() || commandAction(QStringLiteral("Select New Point"))->isChecked())
        return;
    installPointController(false);
    d->pointRequest = false;
}

void dlgOverhead_t::handlePointSelectRequest(bool checked) {
    // The controller is free when neither the measurement tool nor a page's request holds it.
    const bool free = !d->measureToggle->isChecked() && !d->pointRequest;
    if (!checked) {
        if (free)
            installPointController(false);
        return;
    }
    if (free) {
        installPointController(true);
        return;
    }
    QAction* select = commandAction(QStringLiteral("Select New Point"));
    select->setChecked(false);   // its toggle finds another mode active and leaves the controller
    refusePointMode(tr("The Select Point action cannot be used at the same time as another point selection action.  "
                       "Please complete or disable the active action and then try again."));
}

void dlgOverhead_t::handleLeftMouseClick(const lxgeodesy::coordXY_t& coord) {
    // Set on every left click while the controller is installed, whichever mode installed it.
    d->pt1 = coord;
    emit newPointToPointCoords(d->pt1, d->pt2);
}

void dlgOverhead_t::handleRightMouseClick(const lxgeodesy::coordXY_t& coord) {
    d->pt2 = coord;
    emit newPointToPointCoords(d->pt1, d->pt2);
}

void dlgOverhead_t::toggleCursorPositionWidget(bool checked) {
    d->cursor->toggleActive(checked);
    if (checked) {
        // Mouse coordinates reach the widget only while it is shown. UniqueConnection prevents a
        // double connection when it is switched on twice.
        connect(d->map, &mainMap_t::mouseCoord, d->cursor, &cursorPositionWidget_t::updatePosition,
                Qt::UniqueConnection);
        return;
    }
    disconnect(d->map, &mainMap_t::mouseCoord, d->cursor, &cursorPositionWidget_t::updatePosition);
    // Shows the unset position once the widget is hidden.
    d->cursor->updatePosition(unsetXY);
}

// Commands.

bool dlgOverhead_t::addPointAt(const lxgeodesy::coordLL_t& raw) {
    // pointsTakeAdditions decides whether a new point may be added now. When it refuses, no point
    // is made and false is returned.
    if (!pointsTakeAdditions())
        return false;
    const double now = vorn_common_qt::dataTimestamp();
    // The name carries the current time, to the second, in the common time format.
    const QString time = QDateTime::fromSecsSinceEpoch(qint64(now)).toString(vorn_common_qt::TimeFormatString);
    point_t point;
    point.setName(tr("Point %1").arg(time));
    point.setPosition(raw);
    pointManager_t& points = pointManager_t::instance();
    points.addPoint(point);
    // The point is saved and announced at once, not on a later Apply.
    points.savePoints();
    points.triggerSignal();
    emit newAlertMessage(tr("Generated New Point"), 5);
    return true;
}

void dlgOverhead_t::createSelectedPoint(const lxgeodesy::coordXY_t& coord) {
    QAction* select = commandAction(QStringLiteral("Select New Point"));
    // Left clicks reach this slot in every mode; only Select New Point turns them into points.
    if (!select->isChecked())
        return;
    const auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    lxgeodesy::coordLL_t display, raw;
    // The click goes from display grid coordinates to display latitude and longitude, then to raw.
    // If either step fails, the operator is warned and the action stays checked.
    if (!geodetics.displayXY2LL(coord, display) || !geodetics.displayToRaw(display, raw)) {
        operatorPrompts_t::current().warning(
            tr("Invalid Point Selected"), tr("The selected point is invalid in this coordinate system.  Please try again."));
        return;
    }
    // A refused point keeps the action checked: the next click tries again.
    if (addPointAt(raw))
        select->setChecked(false);
}

void dlgOverhead_t::createManOverboard() {
    // A fix at an unknown position would be written with the unset marker.
    if (!corePoint_t::isValidPosition(d->primaryPosition)) {
        emit newAlertMessage(tr("No vessel position is known: no man overboard fix was created"), 7);
        return;
    }
    double height = 0;
    if (vessel_t* primary = shipManager_t::instance().primaryVessel()) {
        double time = 0;
        QVariant value;
        // The height is taken whenever the store holds one, however old it is; otherwise it stays
        // 0.
        if (primary->dataStore().getValue(dataStoreId_t::height, time, value))
            height = value.toDouble();
    }
    const double now = vorn_common_qt::dataTimestamp();
    const QString name =
        tr("Man Overboard - %1")
            .arg(QDateTime::fromSecsSinceEpoch(qint64(now)).toString(vorn_common_qt::MillisecondTimeFormatString));
    hestrel::fixes::fixManager_t::instance().addFix(0, now, 1, d->primaryPosition, height, name);
    emit newAlertMessage(tr("Generated New Manual Fix"), 5);
}

void dlgOverhead_t::showHelp() { hestrel::helpManager_t::instance().showHelp(QStringLiteral("Overhead.htm")); }

void dlgOverhead_t::centerOnTarget() {
    // Tracking is switched off even when there is no current point to center on.
    overheadSettings_t::instance().setVesselTrackingMode(vesselTrackingOff);
    if (!d->currentPoint)
        return;
    d->map->setMapCenter(d->currentPoint->position());
    emit newAlertMessage(tr("Center on Current Point"), 2);
}

void dlgOverhead_t::createPointHere() {
    // A point at an unknown position would be written with the unset marker.
    if (!corePoint_t::isValidPosition(d->primaryPosition)) {
        emit newAlertMessage(tr("No vessel position is known: no point was created"), 7);
        return;
    }
    addPointAt(d->primaryPosition);
}

void dlgOverhead_t::cycleVesselTrackingMode() {
    overheadSettings_t& settings = overheadSettings_t::instance();
    // Steps to the next mode, and wraps to 0 after the last: with N modes, mode N-1 goes to 0.
    settings.setVesselTrackingMode(vesselTrackingMode_t((settings.vesselTrackingMode() + 1) % vesselTrackingModeCount));
}

void dlgOverhead_t::handleVesselTrackingModeModified() {
    d->trackingButton->setText(trackingText("Vessel Tracking: %1", overheadSettings_t::instance().vesselTrackingMode()));
}

void dlgOverhead_t::exportPoints() {
    operatorPrompts_t& prompts = operatorPrompts_t::current();
    // An empty choice means the operator cancelled.
    const QString file = prompts.chooseFile(tr("Export Points"), tr("CSV file (*.csv);;All Files (*)"), true);
    if (file.isEmpty())
        return;
    // The process working directory is moved to the chosen file's folder.
    QDir::setCurrent(QFileInfo(file).absolutePath());
    if (pointManager_t::instance().exportPoints(file))
        prompts.information(tr("Successfully Exported Points"), tr("Successfully exported points to\n%1").arg(file));
    else
        prompts.warning(tr("Failed to Export Points"),
                        tr("There was an error exporting the points to\n%1\nPlease check the permissions and try again")
                            .arg(file));
}

void dlgOverhead_t::exportObjects() {
    operatorPrompts_t& prompts = operatorPrompts_t::current();
    const QString file = prompts.chooseFile(tr("Export Objects"), tr("CSV file (*.csv);;All Files (*)"), true);
    if (file.isEmpty())
        return;
    QDir::setCurrent(QFileInfo(file).absolutePath());
    if (objectManager_t::instance().exportObjects(file))
        prompts.information(tr("Successfully Exported Objects"), tr("Successfully exported objects to\n%1").arg(file));
    else
        prompts.warning(tr("Failed to Export Objects"),
                        tr("There was an error exporting the objects to\n%1\nPlease check the permissions and try again")
                            .arg(file));
}

void dlgOverhead_t::importPoints() {
    operatorPrompts_t& prompts = operatorPrompts_t::current();
    pointManager_t& points = pointManager_t::instance();
    // When there are no existing points the question is skipped, and the import adds to the empty
    // list.
    operatorPrompts_t::answer_t clear = operatorPrompts_t::no;
    if (!points.isEmpty())
        clear = prompts.askYesNoCancel(tr("Clear Existing Points"), tr("Would you like to clear the existing points first?"));
    // Cancel aborts. Yes clears the existing points before importing, and No keeps them.
    if (clear == operatorPrompts_t::cancel)
        return;
    const QString file = prompts.chooseFile(tr("Import Points"), tr("CSV Files (*.csv);;All Files (*)"), false);
    if (file.isEmpty())
        return;
    // Importing changes project data, as a page's Apply does.
    if (!unlockForChange(this))
        return;
    // The import finishes through importPointsFinished, which makeConnections connected.
    QDir::setCurrent(QFileInfo(file).absolutePath());
    points.importPoints(file, clear == operatorPrompts_t::yes);
}

void dlgOverhead_t::importObjects() {
    operatorPrompts_t& prompts = operatorPrompts_t::current();
    objectManager_t& objects = objectManager_t::instance();
    operatorPrompts_t::answer_t clear = operatorPrompts_t::no;
    if (!objects.isEmpty())
        clear = prompts.askYesNoCancel(tr("Clear Existing Objects"),
                                       tr("Would you like to clear the existing objects first?"));
    if (clear == operatorPrompts_t::cancel)
        return;
    const QString file = prompts.chooseFile(tr("Import Objects"), tr("CSV Files (*.csv);;All Files (*)"), false);
    if (file.isEmpty())
        return;
    if (!unlockForChange(this))
        return;
    QDir::setCurrent(QFileInfo(file).absolutePath());
    // The busy box stays up until importObjectsFinished calls finishImport.
    d->busy->showWithText(tr("Importing objects..."));
    // A file that does not open finishes at once, inside this call, and the
    // finished handler has closed the busy box and reported it.
    objects.importObjects(file, clear == operatorPrompts_t::yes);
}

void dlgOverhead_t::finishImport(const QString& okTitle, const QString& okText, const QString& errorTitle,
                                 const QStringList& errors) {
    // Hides the busy box for point imports too, although none was shown for them.
    d->busy->hide();
    if (errors.isEmpty()) {
        operatorPrompts_t::current().information(okTitle, okText);
        return;
    }
    QString list;
    // Each error goes on its own line.
    for (const QString& e : errors)
        list += e + QLatin1Char('\n');
    operatorPrompts_t::current().warning(errorTitle, tr("The following errors occurred during import:\n\n%1").arg(list));
}

void dlgOverhead_t::importPointsFinished() {
    pointManager_t& points = pointManager_t::instance();
    finishImport(tr("Successfully Imported Points"), tr("Successfully imported all points"),
                 tr("Error(s) Importing Points"), points.importErrors());
    // After the result is shown, the manager is asked to signal its changed list.
    points.triggerSignal();
}

void dlgOverhead_t::importObjectsFinished() {
    objectManager_t& objects = objectManager_t::instance();
    finishImport(tr("Successfully Imported Objects"), tr("Successfully imported all objects"),
                 tr("Error(s) Importing Objects"), objects.importErrors());
    objects.triggerSignal();
}

void dlgOverhead_t::importProject() {
    operatorPrompts_t& prompts = operatorPrompts_t::current();
    const QString folder = prompts.chooseDirectory(tr("Select Project to Import"));
    if (folder.isEmpty())
        return;
    // The working directory is moved to the chosen folder before the unlock prompt.
    QDir::setCurrent(folder);
    if (!unlockForChange(this))
        return;
    projectManager_t& projects = projectManager_t::instance();
    const dirCopyStatusType_t status = projects.importProject(folder);
    if (status != dirCopySuccess) {
        prompts.warning(tr("Failed to Import Project"),
                        tr("Importing of the project has failed:\n%1.\n Please try again.")
                            .arg(dirCopyStatusTypeString(status)));
        return;
    }
    QString name = folder;
    // Trailing slashes are stripped so the folder name can be taken. For example, "/data/survey1/"
    // gives "survey1".
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    name = QFileInfo(name).fileName();
    if (!prompts.informationQuestion(
            tr("Import Success"),
            tr("%1 was successfully imported, would you like to switch to this project now?").arg(name)))
        return;
    // Switching is offered only after a successful import, and a failure to select the project is
    // reported with a warning.
    if (!projects.setCurrentProject(name))
        prompts.warning(tr("Select Project Error"),
                        tr("There was an error selecting the project %1.  Please try again").arg(name));
}

}
