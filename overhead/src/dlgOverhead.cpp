#include <hestrel-overhead1/dlgOverhead.h>

#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/alertStatusWidget.h>
#include <hestrel-overhead1/corePoint.h>
#include <hestrel-overhead1/cursorPositionWidget.h>
#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>
#include <hestrel-overhead1/directionWidget.h>
#include <hestrel-overhead1/layerManager.h>
#include <hestrel-overhead1/mainMap.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>
#include <hestrel-overhead1/dlgAlertHistory.h>
#include <hestrel-overhead1/dlgAlertSettings.h>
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
#include <hestrel-overhead1/dlgNewProject.h>
#include <hestrel-overhead1/dlgObjects.h>
#include <hestrel-overhead1/dlgPoints.h>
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

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/context.h>
#include <hestrel1/dlgBusy.h>
#include <hestrel1/device.h>
#include <hestrel1/menuManager.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/units.h>
#include <vorn-message-sim1/remoteSimDevice.h>
#include <lxgeoview2/view.h>
#include <lxconfig4/config.h>
#include <vorn-common-qt-gui1/hestrelPage.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/timestamp.h>

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QDockWidget>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QThread>
#include <QToolBar>
#include <QVBoxLayout>

#include <limits>
#include <map>

namespace hestrel::overhead {

namespace {
const char* const stateKey = "state";
const char* const currentPointKey = "current_point";
constexpr int defaultLoadWaitLimit = 30000;

std::map<QString, dlgOverhead_t::pageMaker_t>& pageMakers() {
    static std::map<QString, dlgOverhead_t::pageMaker_t> makers = [] {
        std::map<QString, dlgOverhead_t::pageMaker_t> m;
        m[QStringLiteral("Alert History...")] = [](context_t* c, QWidget* p) { return new dlgAlertHistory_t(c, p); };
        m[QStringLiteral("Alert Settings...")] = [](context_t* c, QWidget* p) { return new dlgAlertSettings_t(c, p); };
        m[QStringLiteral("Backup Project...")] = [](context_t* c, QWidget* p) { return new dlgBackupProject_t(c, p); };
        m[QStringLiteral("Center Map...")] = [](context_t* c, QWidget* p) { return new dlgCenterMap_t(c, p); };
        m[QStringLiteral("Current Point...")] = [](context_t* c, QWidget* p) { return new dlgCurrentPoint_t(c, p); };
        m[QStringLiteral("Export Project...")] = [](context_t* c, QWidget* p) { return new dlgExportProject_t(c, p); };
        m[QStringLiteral("Logging...")] = [](context_t* c, QWidget* p) { return new dlgLogging_t(c, p); };
        m[QStringLiteral("Map Settings...")] = [](context_t* c, QWidget* p) { return new dlgMapSettings_t(c, p); };
        m[QStringLiteral("New Project...")] = [](context_t* c, QWidget* p) { return new dlgNewProject_t(c, p); };
        m[QStringLiteral("Numeric Display...")] = [](context_t* c, QWidget* p) { return new dlgNumeric_t(c, p); };
        m[QStringLiteral("Objects...")] = [](context_t* c, QWidget* p) { return new dlgObjects_t(c, p); };
        m[QStringLiteral("Points...")] = [](context_t* c, QWidget* p) { return new dlgPoints_t(c, p); };
        m[QStringLiteral("Projects Settings...")] = [](context_t* c, QWidget* p) {
            return new dlgProjectsSettings_t(c, p);
        };
        m[QStringLiteral("Select Project...")] = [](context_t* c, QWidget* p) { return new dlgSelectProject_t(c, p); };
        return m;
    }();
    return makers;
}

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
    directionWidget_t* direction = nullptr;
    lxgeodesy::coordLL_t primaryPosition;   // unset until the tick reads one
    lxgeodesy::coordLL_t datumPosition;     // unset until the tick reads one
    double heading = std::numeric_limits<double>::max();
    QPointer<corePoint_t> currentPoint;
    bool inProgress = false;
    bool closed = false;
    bool projectChangePending = false;
    int loadWaitLimit = defaultLoadWaitLimit;
    dlgBusy_t* busy = nullptr;
};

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
    if (!pageTitles().contains(title) || !maker)
        return false;
    pageMakers()[title] = std::move(maker);
    return true;
}

dlgOverhead_t::dlgOverhead_t(context_t* context, QWidget* parent)
    : vorn_common_qt_gui::hestrelMainWindow_t(parent), d(new private_t) {
    d->context = context;
    d->busy = new dlgBusy_t(this);
    buildForm();
    makeDialogs();
    makeActions();
    buildToolBars();
    buildMenus();
    buildDockWidget();
    makeConnections();
    updateDisplayCS();
}

dlgOverhead_t::~dlgOverhead_t() { delete d; }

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
    central->setMaximumSize(16777215, 16777215);
    auto* vertical = new QVBoxLayout(central);
    vertical->setObjectName(QStringLiteral("verticalLayout"));
    auto* mapLayout = new QVBoxLayout;
    mapLayout->setObjectName(QStringLiteral("mapLayout"));
    vertical->addLayout(mapLayout);
    setCentralWidget(central);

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
        if (b.bar != &d->statusToolBar && b.bar != &d->overheadToolBar)
            addToolBarBreak(b.area);
        addToolBar(b.area, bar);
        *b.bar = bar;
    }
}

void dlgOverhead_t::makeDialogs() {
    d->pages = new overheadPageGroup_t(this);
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
    pageAction(QStringLiteral("MMS Objects..."))->setVisible(false);
}

void dlgOverhead_t::makeActions() {
    const struct { const char* text; QKeySequence key; const char* tip; } table[] = {
        {"Center on Current Point", QKeySequence(Qt::Key_End), "Center the map on the Current Point"},
        {"New Point \"Here\"", QKeySequence(Qt::Key_F5), "Create a new point at the current location"},
        {"Select New Point", QKeySequence(Qt::Key_F6), "Create a new point at the selected map location"},
        {"Cycle Vessel Tracking", QKeySequence(Qt::Key_Home),
         "Cycle between centering on the vessel, keeping the vessel in view, or no tracking at all."},
        {"Overhead View Help", QKeySequence(Qt::Key_F1), "Open the help dialog for the Overhead View"},
        {"Import Project", QKeySequence(), "Import a project to %1"},
        {"Import Points", QKeySequence(), "Import a list of points"},
        {"Export Points", QKeySequence(), "Export the list of points"},
        {"Import Objects", QKeySequence(), "Import a list of Objects"},
        {"Export Objects", QKeySequence(), "Export the list of objects"},
        {"Zoom In", QKeySequence(Qt::Key_PageDown), "Zoom the map in one step"},
        {"Zoom Out", QKeySequence(Qt::Key_PageUp), "Zoom the map out one step"},
    };
    for (const auto& row : table) {
        auto* action = new QAction(tr(row.text), this);
        action->setShortcut(row.key);
        QString tip = tr(row.tip);
        if (tip.contains(QLatin1String("%1")))
            tip = tip.arg(d->context ? d->context->appName() : QString());
        action->setStatusTip(tip);
        d->commands[QString::fromLatin1(row.text)] = action;
    }
    commandAction(QStringLiteral("Select New Point"))->setCheckable(true);
}

void dlgOverhead_t::buildToolBars() {
    d->alertStatus = new alertStatusWidget_t(3, this);
    d->csLine = new statusLineEdit_t(this);
    d->csLine->setMinimumWidth(125);
    d->trackingButton = new QPushButton(trackingText("Vessel Tracking Mode: %1", vesselTrackingKeepInView), this);
    QFont bold = d->trackingButton->font();
    bold.setWeight(QFont::Bold);
    d->trackingButton->setFont(bold);
    d->trackingButton->setFixedWidth(QFontMetrics(bold).boundingRect(d->trackingButton->text()).width() + 10);
    auto* holder = new QWidget(this);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(d->alertStatus, 5);
    row->addWidget(d->csLine, 1);
    row->addWidget(d->trackingButton, 1);
    d->overheadToolBar->addWidget(holder);
    QAction* cursorToggle = d->cursorToolBar->toggleViewAction();
    cursorToggle->setShortcut(QKeySequence(QStringLiteral("*")));
    QAction* measureToggle = d->cursorRBToolBar->toggleViewAction();
    measureToggle->setShortcut(QKeySequence(QStringLiteral("-")));
    d->cursorRBToolBar->hide();
    d->cursorToolBar->hide();
}

void dlgOverhead_t::buildMenus() {
    d->menus = new menuManager_t(new QMenuBar(this), this);
    setMenuBar(d->menus->menuBar());
    auto page = [this](const char* title) { return pageAction(QString::fromLatin1(title)); };
    auto command = [this](const char* text) { return commandAction(QString::fromLatin1(text)); };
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

    // The primary vessel's menu goes first here once the vessels are wired.
    d->menus->addMenuSeparator(vessels);
    d->ghostMenu = d->menus->addSubMenu(vessels, tr("Ghost Ship"));
    d->ghostMenu->addAction(page("Ghost Ship Configuration..."));
    d->menus->addMenuSeparator(vessels);
    d->auxiliaryMenu = d->menus->addSubMenu(vessels, tr("Auxiliary Vessels"));
    d->newAuxiliaryVessel = new QAction(tr("New Auxiliary Vessel..."), this);
    handleAuxiliaryVesselsModified();

    d->menus->addMenuAction(settings, page("Map Settings..."));
    d->menus->addMenuAction(settings, page("Logging..."));
    d->alertsMenu = d->menus->addSubMenu(settings, tr("Alerts"));
    d->alertsMenu->addSeparator();
    d->alertsMenu->addAction(page("Alert Settings..."));
    d->alertsMenu->addAction(page("Alert History..."));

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

// Docks 1 to 3 hold the alert panels; dock 4 (the primary vessel's attitude
// quality widget) and dock 5 (the direction widget) join with the vessels and
// the map, the direction widget's dock first and the attitude's last.
void dlgOverhead_t::buildDockWidget() {
    QWidget* panels[] = {new proximityAlertPanel_t(this), new headingDeviationAlertPanel_t(this),
                         new noGoAlertPanel_t(this)};
    QDockWidget* docks[3];
    for (int i = 0; i < 3; ++i) {
        auto* dock = new QDockWidget(this);
        dock->setWidget(panels[i]);
        dock->setObjectName(panels[i]->windowTitle());
        dock->setWindowTitle(panels[i]->windowTitle());
        dock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
        addDockWidget(Qt::LeftDockWidgetArea, dock);
        // Connected after placing it: building the window is no change of its layout.
        connect(dock, &QDockWidget::dockLocationChanged, this, &dlgOverhead_t::configurationModified);
        docks[i] = dock;
    }
    for (int i : {2, 1, 0})
        d->alertsMenu->addAction(docks[i]->toggleViewAction());
    docks[2]->hide();
}

void dlgOverhead_t::makeConnections() {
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
    connect(d->trackingButton, &QPushButton::clicked, this, &dlgOverhead_t::cycleVesselTrackingMode);

    connect(d->pages, &overheadPageGroup_t::newAlertMessage, this, &dlgOverhead_t::newAlertMessage);
    connect(d->pages, &overheadPageGroup_t::projectConfigurationModified, this,
            &dlgOverhead_t::projectConfigurationModified);
    connect(this, &dlgOverhead_t::cancelPointRequest, d->pages, &overheadPageGroup_t::cancelPointRequest);
    connect(this, &dlgOverhead_t::projectConfigurationModified, this,
            qOverload<>(&dlgOverhead_t::saveProjectSettings));

    overheadSettings_t& settings = overheadSettings_t::instance();
    connect(&settings, &overheadSettings_t::newAlertMessage, this, &dlgOverhead_t::newAlertMessage);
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
    connect(&projects, &projectManager_t::newProject, this, &dlgOverhead_t::handleNewProject);

    auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    connect(&geodetics, &hestrel::geodetics::geodeticSettings_t::displayCSChanged, this,
            &dlgOverhead_t::updateDisplayCS);
    connect(&geodetics, &hestrel::geodetics::geodeticSettings_t::inputCSChanged, this, &dlgOverhead_t::updateInputCS);

    connectMainMap();
    connectVessels();
    connectAlerts();
}

// The main map's clicks, centring, zoom actions and project settings.
void dlgOverhead_t::connectMainMap() {
    auto* mapLayout = centralWidget()->findChild<QBoxLayout*>(QStringLiteral("mapLayout"));
    d->map = createMainMap(d->context, mapLayout, this);
    if (mapLayout->count() > 1) {
        mapLayout->setStretch(0, 0);
        mapLayout->setStretch(1, 1);
    }
    d->map->view()->setMinimumSize(400, 400);
    connect(d->map, &mainMap_t::newAlertMessage, this, &dlgOverhead_t::newAlertMessage);
    connect(d->map, &mainMap_t::projectConfigurationModified, this, &dlgOverhead_t::projectConfigurationModified);
    connect(commandAction(QStringLiteral("Zoom In")), &QAction::triggered, d->map, &mainMap_t::zoomIn);
    connect(commandAction(QStringLiteral("Zoom Out")), &QAction::triggered, d->map, &mainMap_t::zoomOut);

    layerManager_t& layers = layerManager_t::instance();
    connect(&layers, &layerManager_t::newAlertMessage, this, &dlgOverhead_t::newAlertMessage);
    connect(&layers, &layerManager_t::layersChanged, this, &dlgOverhead_t::projectConfigurationModified);
    connect(&reportLoggingManager_t::instance(), &reportLoggingManager_t::newAlertMessage, this,
            &dlgOverhead_t::newAlertMessage);
    connect(d->pages, &overheadPageGroup_t::setMapCenter, d->map, &mainMap_t::setMapCenter, Qt::UniqueConnection);
}

// The primary vessel on the map and in the position widgets, and the clock
// tick that moves every vessel.
void dlgOverhead_t::connectVessels() {
    d->cursor = new cursorPositionWidget_t(this);
    d->cursorToolBar->addWidget(d->cursor);
    d->direction = new directionWidget_t(this);
    auto* directionDock = new QDockWidget(this);
    directionDock->setWidget(d->direction);
    directionDock->setObjectName(d->direction->windowTitle());
    directionDock->setWindowTitle(d->direction->windowTitle());
    directionDock->setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, directionDock);
    connect(directionDock, &QDockWidget::dockLocationChanged, this, &dlgOverhead_t::configurationModified);
    d->menus->addMenuAction(tr("View"), directionDock->toggleViewAction());
    if (vessel_t* primary = shipManager_t::instance().primaryVessel()) {
        d->map->setPrimaryVessel(primary->overheadVesselItem(), &primary->dataStore());
        d->cursor->followDataStore(&primary->dataStore());
        d->direction->followDataStore(&primary->dataStore());
    }
    if (d->context)
        connect(d->context, &context_t::clockTimeout, this, &dlgOverhead_t::handleClockTimeout);
    if (d->context)
        connect(d->context, &context_t::clockTimeout, d->pages, &overheadPageGroup_t::clockTimeout,
                Qt::UniqueConnection);
}

mainMap_t* dlgOverhead_t::mainMap() const { return d->map; }

namespace {
// The simulator steering the primary vessel, when its input device is one in
// vessel mode; looked up on each key so a removed device is never used.
vorn_common_qt::remoteSimDevice_t* steeringSimulator() {
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    hestrel::device_t* device = primary ? primary->vesselSettings().inputDevice() : nullptr;
    auto* sim = qobject_cast<vorn_common_qt::remoteSimDevice_t*>(device ? device->remoteDevice() : nullptr);
    if (!sim || sim->deviceInfo().deviceName != vorn_common_qt::deviceNameSim)
        return nullptr;
    return sim->config().mode == vorn_common_qt::simModeVessel ? sim : nullptr;
}
}

void dlgOverhead_t::keyPressEvent(QKeyEvent* event) {
    const bool large = event->modifiers() & Qt::ShiftModifier;
    const double headingStep = (large ? 10.0 : 1.0) * M_PI / 180.0;
    const double speedStep = vorn_common_qt::convertSpeed(large ? 10.0 : 1.0, vorn_common_qt::speedKnots,
                                                          vorn_common_qt::speedMetresPerSecond);
    vorn_common_qt::remoteSimDevice_t* sim = nullptr;
    switch (event->key()) {
    case Qt::Key_Escape:
        emit cancelPointRequest();
        event->ignore();
        return;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
        // Arrows are this window's even when nothing is steered.
        event->accept();
        sim = steeringSimulator();
        if (!sim)
            return;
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

namespace {
// A value of the store only while it is recent; the largest double otherwise.
bool recentValue(const dataStore_t& store, unsigned id, double now, QVariant& value) {
    double time = 0;
    return store.getValue(id, time, value) && vorn_common_qt::isDataRecent(time, now, 3.0);
}
}

void dlgOverhead_t::handleClockTimeout() {
    shipManager_t& ships = shipManager_t::instance();
    vessel_t* primary = ships.primaryVessel();
    if (primary)
        primary->handleClockTimeout();
    for (vessel_t* vessel : ships.auxiliaryVessels())
        vessel->handleClockTimeout();
    const double unset = std::numeric_limits<double>::max();
    double range = unset;
    d->heading = unset;
    d->primaryPosition = d->datumPosition = lxgeodesy::coordLL_t(unset, unset);
    if (primary) {
        const double now = vorn_common_qt::dataTimestamp();
        const dataStore_t& store = primary->dataStore();
        QVariant value;
        if (recentValue(store, heading, now, value))
            d->heading = value.toDouble();
        if (recentValue(store, rawOffsetPosition, now, value))
            d->primaryPosition = dataStore_t::toCoordLL(value);
        if (recentValue(store, rawDatumPosition, now, value))
            d->datumPosition = dataStore_t::toCoordLL(value);
        if (recentValue(store, rangeToPoint, now, value))
            range = value.toDouble();
    }
    alertManager_t::instance().checkProximityAlerts(range);
}
void dlgOverhead_t::connectAlerts() {
    alertManager_t& alerts = alertManager_t::instance();
    connect(&alerts, &alertManager_t::newAlertMessage, this, &dlgOverhead_t::newAlertMessage);
    connect(this, &dlgOverhead_t::newAlertMessage, d->alertStatus, &alertStatusWidget_t::addAlert);
    if (auto* history = qobject_cast<dlgAlertHistory_t*>(d->pages->pages().isEmpty() ? nullptr
                                                                                   : d->pages->pages().first()->dialog()))
        connect(this, &dlgOverhead_t::newAlertMessage, history, &dlgAlertHistory_t::addAlert);
    connect(&alerts, &alertManager_t::alertsModified, this, &dlgOverhead_t::configurationModified);
    connect(this, &dlgOverhead_t::clearNoGoAlerts, &alerts, &alertManager_t::clearNoGoAlerts);
    connect(this, &dlgOverhead_t::clearNoGoWarnings, &alerts, &alertManager_t::clearNoGoWarnings);
    connect(this, &dlgOverhead_t::clearProximityAlerts, &alerts, &alertManager_t::clearProximityAlerts);
}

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
    const qsizetype cut = title.indexOf(QLatin1String("_-_"));
    if (cut >= 0)
        title.truncate(cut);
    return "mw_" + title.toLower().toLocal8Bit().toStdString() + "_" + key;
}

bool dlgOverhead_t::configOpInProgress() const { return d->inProgress; }
void dlgOverhead_t::setConfigOpInProgress(bool inProgress) { d->inProgress = inProgress; }
void dlgOverhead_t::resetConfigOpInProgress() { d->inProgress = false; }
void dlgOverhead_t::setLoadWaitLimit(int milliseconds) { d->loadWaitLimit = milliseconds; }
void dlgOverhead_t::setPrimaryPosition(const lxgeodesy::coordLL_t& position) { d->primaryPosition = position; }

void dlgOverhead_t::createMmsSystem() { pageAction(QStringLiteral("MMS Objects..."))->setVisible(true); }

void dlgOverhead_t::handleAuxiliaryVesselsModified() {
    d->auxiliaryMenu->clear();
    d->auxiliaryMenu->addAction(d->newAuxiliaryVessel);
    d->auxiliaryMenu->addAction(pageAction(QStringLiteral("Auxiliary Vessels...")));
    d->auxiliaryMenu->addSeparator();
    // Each auxiliary vessel's menu follows here once the vessels are wired.
}

void dlgOverhead_t::hideEvent(QHideEvent* event) {
    emit cancelPointRequest();
    vorn_common_qt_gui::hestrelMainWindow_t::hideEvent(event);
}

// Window settings in the main settings file.

void dlgOverhead_t::saveSettings(lxconfig::config_t& cfg) {
    vorn_common_qt_gui::hestrelMainWindow_t::saveSettings(cfg);
    cfg.setValue(outputKey(stateKey), saveState(0).toBase64().toStdString());
    d->pages->saveSettings(cfg);
}

void dlgOverhead_t::loadSettings(lxconfig::config_t& cfg) {
    d->pages->loadSettings(cfg);
    std::string state;
    if (cfg.getValue(outputKey(stateKey), state))
        restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)), 0);
    vorn_common_qt_gui::hestrelMainWindow_t::loadSettings(cfg);
}

void dlgOverhead_t::closeAll() {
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
    for (vorn_common_qt_gui::hestrelPage_t* page : d->pages->pages())
        if (auto* dialog = qobject_cast<overheadDialog_t*>(page->dialog()))
            dialog->saveProjectSettings(cfg);
    if (d->currentPoint)
        cfg.setValue(currentPointKey, d->currentPoint->name());
    // The main map's zoom and centre go here once the map is wired.
    hestrel::geodetics::geodeticSettings_t::instance().saveSettings(cfg);
    reportLoggingManager_t::instance().saveProjectSettings(cfg);
    projectManager_t::instance().saveProjectSettings(cfg);
}

void dlgOverhead_t::loadProjectSettings(lxconfig::config_t& cfg) {
    for (vorn_common_qt_gui::hestrelPage_t* page : d->pages->pages())
        if (auto* dialog = qobject_cast<overheadDialog_t*>(page->dialog()))
            dialog->loadProjectSettings(cfg);
    hestrel::geodetics::geodeticSettings_t::instance().loadSettings(cfg);
    reportLoggingManager_t::instance().loadProjectSettings(cfg);
    projectManager_t::instance().loadProjectSettings(cfg);
}

void dlgOverhead_t::saveProjectSettings() {
    if (d->inProgress)
        return;
    const QString file = projectManager_t::instance().currentProjectInfoFile();
    if (file.isEmpty())
        return;
    d->inProgress = true;
    lxconfig::config_t cfg;
    saveProjectSettings(cfg);
    QString error;
    if (writeFileAtomically(file, QByteArray::fromStdString(cfg.toText()), &error)) {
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
    if (d->closed)
        return;
    if (d->inProgress) {
        // Carried out once the running save or load is done, never dropped.
        d->projectChangePending = true;
        return;
    }
    do {
        d->projectChangePending = false;
        loadCurrentProject();
    } while (d->projectChangePending && !d->closed);
}

void dlgOverhead_t::loadCurrentProject() {
    projectManager_t& projects = projectManager_t::instance();
    const QString file = projects.currentProjectInfoFile();
    if (file.isEmpty())
        return;
    d->busy->showWithText(tr("Loading project %1...").arg(projects.currentProject()));
    d->inProgress = true;
    // A project without its file starts from the defaults, never from the
    // previous project's state, and gets its file written fresh below.
    const bool hasFile = QFileInfo::exists(file);
    lxconfig::config_t cfg;
    if (hasFile && !cfg.read(file))
        emit newAlertMessage(tr("Cannot read the project settings file %1").arg(file), 7);
    overheadSettings_t::instance().setCurrentPoint(static_cast<corePoint_t*>(nullptr));
    objectManager_t::instance().handleNewProject();
    pointManager_t::instance().handleNewProject();
    // Inside the load: the layers of the new project are no change to save.
    layerManager_t::instance().handleNewProject();
    if (!waitForLoaders())
        operatorPrompts_t::current().warning(
            tr("Project Still Loading"),
            tr("The points and objects of %1 are still loading.  They appear when the load has finished.")
                .arg(projects.currentProject()));
    loadProjectSettings(cfg);
    if (!hasFile)
        projects.setProjectDetails(projectDetails_t());
    QString current;
    if (cfg.getValue(currentPointKey, current)) {
        if (point_t* p = pointManager_t::instance().pointForName(current))
            overheadSettings_t::instance().setCurrentPoint(p);
        else if (object_t* o = objectManager_t::instance().objectForName(current))
            overheadSettings_t::instance().setCurrentPoint(o);
    }
    d->inProgress = false;
    d->busy->hide();
    if (!hasFile)
        saveProjectSettings();
}

// Lets the loaders' queued results in while they run, for a bounded time: a
// loader that hangs must not take the window with it.
bool dlgOverhead_t::waitForLoaders() {
    QElapsedTimer waited;
    waited.start();
    while (pointManager_t::instance().isThreadRunning() || objectManager_t::instance().isThreadRunning()) {
        if (waited.elapsed() > d->loadWaitLimit)
            return false;
        vorn_common_qt::processUi();
        QThread::msleep(1);
    }
    return true;
}

// Coordinate systems and the current point.

void dlgOverhead_t::updateDisplayCS() {
    saveProjectSettings();
    const QString name = hestrel::geodetics::geodeticSettings_t::instance().displayCSName();
    d->csLine->setText(name);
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
    if (d->currentPoint)
        disconnect(d->currentPoint, &QObject::destroyed, this, &dlgOverhead_t::noticeCurrentPointDeleted);
    d->currentPoint = now;
    if (now) {
        connect(now, &QObject::destroyed, this, &dlgOverhead_t::noticeCurrentPointDeleted);
        saveProjectSettings();
    } else {
        emit clearNoGoWarnings();
        emit clearNoGoAlerts();
        emit clearProximityAlerts();
    }
}

void dlgOverhead_t::noticeCurrentPointDeleted() { d->currentPoint = overheadSettings_t::instance().currentPoint(); }

// Commands.

void dlgOverhead_t::centerOnTarget() {
    overheadSettings_t::instance().setVesselTrackingMode(vesselTrackingOff);
    if (!d->currentPoint)
        return;
    // The main map centres on d->currentPoint->position() once it is wired.
    emit newAlertMessage(tr("Center on Current Point"), 2);
}

void dlgOverhead_t::createPointHere() {
    // A point at an unknown position would be written with the unset marker.
    if (!corePoint_t::isValidPosition(d->primaryPosition)) {
        emit newAlertMessage(tr("No vessel position is known: no point was created"), 7);
        return;
    }
    const double now = vorn_common_qt::dataTimestamp();
    const QString time = QDateTime::fromSecsSinceEpoch(qint64(now)).toString(vorn_common_qt::TimeFormatString);
    point_t point;
    point.setName(tr("Point %1").arg(time));
    point.setPosition(d->primaryPosition);
    pointManager_t& points = pointManager_t::instance();
    points.addPoint(point);
    points.savePoints();
    points.triggerSignal();
    emit newAlertMessage(tr("Generated New Point"), 5);
}

void dlgOverhead_t::cycleVesselTrackingMode() {
    overheadSettings_t& settings = overheadSettings_t::instance();
    settings.setVesselTrackingMode(vesselTrackingMode_t((settings.vesselTrackingMode() + 1) % vesselTrackingModeCount));
}

void dlgOverhead_t::handleVesselTrackingModeModified() {
    d->trackingButton->setText(trackingText("Vessel Tracking: %1", overheadSettings_t::instance().vesselTrackingMode()));
}

void dlgOverhead_t::exportPoints() {
    operatorPrompts_t& prompts = operatorPrompts_t::current();
    const QString file = prompts.chooseFile(tr("Export Points"), tr("CSV file (*.csv);;All Files (*)"), true);
    if (file.isEmpty())
        return;
    QDir::setCurrent(QFileInfo(file).absolutePath());
    if (pointManager_t::instance().exportPoints(file))
        prompts.warning(tr("Successfully Exported Points"), tr("Successfully exported points to\n%1").arg(file));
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
        prompts.warning(tr("Successfully Exported Objects"), tr("Successfully exported objects to\n%1").arg(file));
    else
        prompts.warning(tr("Failed to Export Objects"),
                        tr("There was an error exporting the objects to\n%1\nPlease check the permissions and try again")
                            .arg(file));
}

void dlgOverhead_t::importPoints() {
    operatorPrompts_t& prompts = operatorPrompts_t::current();
    pointManager_t& points = pointManager_t::instance();
    operatorPrompts_t::answer_t clear = operatorPrompts_t::no;
    if (!points.isEmpty())
        clear = prompts.askYesNoCancel(tr("Clear Existing Points"), tr("Would you like to clear the existing points first?"));
    if (clear == operatorPrompts_t::cancel)
        return;
    const QString file = prompts.chooseFile(tr("Import Points"), tr("CSV Files (*.csv);;All Files (*)"), false);
    if (file.isEmpty())
        return;
    // Importing changes project data, as a page's Apply does.
    if (!unlockForChange(this))
        return;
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
    d->busy->showWithText(tr("Importing objects..."));
    // A file that does not open finishes at once, inside this call, and the
    // finished handler has closed the busy box and reported it.
    objects.importObjects(file, clear == operatorPrompts_t::yes);
}

void dlgOverhead_t::finishImport(const QString& okTitle, const QString& okText, const QString& errorTitle,
                                 const QStringList& errors) {
    d->busy->hide();
    if (errors.isEmpty()) {
        operatorPrompts_t::current().warning(okTitle, okText);
        return;
    }
    QString list;
    for (const QString& e : errors)
        list += e + QLatin1Char('\n');
    operatorPrompts_t::current().warning(errorTitle, tr("The following errors occurred during import:\n\n%1").arg(list));
}

void dlgOverhead_t::importPointsFinished() {
    pointManager_t& points = pointManager_t::instance();
    finishImport(tr("Successfully Imported Points"), tr("Successfully imported all points"),
                 tr("Error(s) Importing Points"), points.importErrors());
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
    while (name.endsWith(QLatin1Char('/')))
        name.chop(1);
    name = QFileInfo(name).fileName();
    if (!prompts.question(tr("Import Success"),
                          tr("%1 was successfully imported, would you like to switch to this project now?").arg(name)))
        return;
    if (!projects.setCurrentProject(name))
        prompts.warning(tr("Select Project Error"),
                        tr("There was an error selecting the project %1.  Please try again").arg(name));
}

}
