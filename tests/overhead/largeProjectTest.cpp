// A large project with what the overhead window builds listening: map items
// that make their menu, blink timer and rings only when asked for them, the
// current-point list finding its rows by a hash, long lists and map layers
// built a slice at a time (a hidden page's only once it is shown), the
// offsets' bearing-line menu filled as it opens, bulk-converted points
// taken over rather than copied, and the demo project with 100,000 points in
// the overhead window.

#include "columnFit.h"
#include "scriptedPrompts.h"
#include "surveyDataTestUtil.h"

#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/convertThread.h>
#include <hestrel-overhead1/dlgBulkConvert.h>
#include <hestrel-overhead1/dlgCurrentPoint.h>
#include <hestrel-overhead1/dlgOverhead.h>
#include <hestrel-overhead1/dlgPoints.h>
#include <hestrel-overhead1/mainMap.h>
#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectItem.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/offset.h>
#include <hestrel-overhead1/offsetItem.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointItem.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/pointType.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel1/context.h>
#include <lxgeoview2/decorationList.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/view.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;

namespace {

// Longer than a list that is built at once.
constexpr int longList = 5000;

coordLL_t spread(int i) {
    return coordLL_t((-92.0 + 0.001 * (i % 1000)) * M_PI / 180, (27.0 + 0.001 * (i / 1000)) * M_PI / 180);
}

void addPoints(int n, const char* prefix = "P") {
    for (int i = 0; i < n; ++i) {
        point_t p;
        p.setName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i));
        p.setPosition(spread(i));
        pointManager_t::instance().addPoint(p);
    }
}

// Runs events until `done` holds (at most 60 s).
bool waitFor(const std::function<bool()>& done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

struct largeProject : ::testing::Test {
    QTemporaryDir dir;
    scriptedPrompts_t prompts;
    hestrel::context_t* context = nullptr;
    pointManager_t& points = pointManager_t::instance();

    void SetUp() override {
        context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
        context->stopClock();
        overheadSettings_t::instance().useDefaults();
        overheadSettings_t::instance().setCurrentPoint(nullptr);
        points.loadProject(dir.path());
        ASSERT_TRUE(surveyDataTest::waitIdle(points));
    }
    void TearDown() override {
        overheadSettings_t::instance().setCurrentPoint(nullptr);
        surveyDataTest::waitIdle(points);
        points.clearPoints();
        objectManager_t::instance().clearObjects();
        overheadSettings_t::instance().useDefaults();
        delete context;
    }
};

}

// A map item holds its point and flags only: the menu's actions, the blink
// timer and the range rings are made when first needed, and then do what
// they always did.
TEST(LazyMapItems, MenuTimerAndRingsAreMadeWhenFirstNeeded) {
    point_t point;
    point.setName(QStringLiteral("Anchor 1"));
    point.setType(pointAnchor);
    point.setPosition(spread(0));
    pointItem_t item(&point, nullptr);
    EXPECT_TRUE(item.findChildren<QObject*>().isEmpty());
    EXPECT_NE(item.info(nullptr).find("Anchor 1"), std::string::npos);   // hovering makes nothing
    EXPECT_TRUE(item.findChildren<QObject*>().isEmpty());

    point.setName(QStringLiteral("Renamed"));   // the title keeps the name the item was made with
    const std::list<QAction*> menu = item.actions();
    ASSERT_EQ(menu.size(), 6u);
    auto* title = qobject_cast<QWidgetAction*>(menu.front());
    ASSERT_TRUE(title);
    auto* label = qobject_cast<QLabel*>(title->defaultWidget());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->text(), "Anchor 1");
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(label->font().pointSize(), 10);
    QStringList texts;
    for (QAction* a : menu)
        texts << a->text();
    EXPECT_EQ(texts.mid(1), QStringList({"Edit Details...", "Center Map on Point", "Set as Current Point",
                                         "Toggle Visibility", "Delete Point"}));
    EXPECT_EQ(item.actions(), menu);   // made once
    EXPECT_TRUE(item.findChildren<QTimer*>().isEmpty());

    // The item reads its point when it draws or is asked, as here for the blink.
    point.setNoGoWarnActive(true);
    EXPECT_TRUE(item.warnFlashActive());
    EXPECT_EQ(item.findChildren<QTimer*>().size(), 1);
    point.setNoGoWarnActive(false);
    EXPECT_FALSE(item.warnFlashActive());

    EXPECT_TRUE(item.findChildren<lxgeoview::decorationList_t*>().isEmpty());
    overheadSettings_t::instance().setCurrentPoint(&point);
    EXPECT_EQ(item.actions().size(), 3u);
    item.warnFlashActive();
    const auto rings = item.findChildren<lxgeoview::decorationList_t*>();
    ASSERT_EQ(rings.size(), 1);
    EXPECT_GT(rings.front()->numDecorations(), 0u);
    overheadSettings_t::instance().setCurrentPoint(nullptr);
    item.warnFlashActive();
    EXPECT_EQ(rings.front()->numDecorations(), 0u);
}

// Without a connection per item, the main map redraws its survey layers when
// the current point changes, so that the old and the new current point show
// as such.
// A main map over a project of one point, counting the map's redraw requests.
struct mainMapOfOnePoint_t {
    QWidget window;
    mainMap_t map{nullptr, new QVBoxLayout(&window), &window};
    std::unique_ptr<QSignalSpy> redraws;

    mainMapOfOnePoint_t() {
        point_t point;
        point.setName(QStringLiteral("P"));
        point.setPosition(spread(0));
        pointManager_t::instance().addPoint(point);
        pointManager_t::instance().triggerSignal();
        redraws = std::make_unique<QSignalSpy>(const_cast<lxgeoview::model_t*>(map.view()->model()),
                                               &lxgeoview::model_t::requestUpdate);
    }
    ~mainMapOfOnePoint_t() { pointManager_t::instance().clearPoints(); }
};

TEST(LazyMapItems, MainMapRedrawsWhenTheCurrentPointChanges) {
    mainMapOfOnePoint_t project;
    overheadSettings_t::instance().setCurrentPoint(pointManager_t::instance().firstPoint());
    EXPECT_GE(project.redraws->count(), 1);
    overheadSettings_t::instance().setCurrentPoint(nullptr);
}

// The window clears the NoGo alert and warning on every tick without a hit;
// the survey layers redraw for a clear only when something was flagged since
// the last one, and for every alert or warning.
TEST(LazyMapItems, MainMapRedrawsForANoGoClearOnlyAfterAnAlert) {
    mainMapOfOnePoint_t project;
    alertManager_t& alerts = alertManager_t::instance();
    const struct {
        std::function<void()> emitIt;
        bool redraws;
    } steps[] = {
        {[&] { emit alerts.clearNoGoAlerts(); }, false},
        {[&] { emit alerts.clearNoGoWarnings(); }, false},
        {[&] { emit alerts.noGoAlertAlert(QStringLiteral("P")); }, true},
        {[&] { emit alerts.clearNoGoWarnings(); }, false},
        {[&] { emit alerts.clearNoGoAlerts(); }, true},
        {[&] { emit alerts.clearNoGoAlerts(); }, false},
        {[&] { emit alerts.noGoWarnAlert(QStringLiteral("P")); }, true},
        {[&] { emit alerts.noGoWarnAlert(QStringLiteral("P")); }, true},
        {[&] { emit alerts.clearNoGoAlerts(); }, false},
        {[&] { emit alerts.clearNoGoWarnings(); }, true},
        {[&] { emit alerts.clearNoGoWarnings(); }, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        project.redraws->clear();
        steps[i].emitIt();
        EXPECT_EQ(project.redraws->count() > 0, steps[i].redraws) << "step " << i;
    }
}

TEST(LazyMapItems, ObjectMenuAddsTheReferencePointEntryWhenAsked) {
    object_t object;
    object.setName(QStringLiteral("Box"));
    object.setPoints({spread(0), spread(1), spread(1001)});
    objectItem_t item(&object, nullptr);
    EXPECT_TRUE(item.findChildren<QObject*>().isEmpty());
    EXPECT_EQ(item.actions().size(), 6u);   // no hit yet: no "Set as Reference Point"
    EXPECT_FALSE(item.findChildren<QAction*>().isEmpty());
}

// Deleting the points of a long list that the current-point page shows costs
// each point a look-up, not a pass over the rows: four times the points take
// about four times as long (a pass per point would take sixteen).
TEST_F(largeProject, CurrentPointPageLetsALongListGoInLinearTime) {
    dlgCurrentPoint_t page(nullptr, nullptr);
    auto* tree = page.findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    ASSERT_TRUE(tree);
    page.show();
    auto clearing = [&](int n) {
        double best = 1e300;
        for (int round = 0; round < 3; ++round) {
            addPoints(n);
            points.triggerSignal();
            EXPECT_TRUE(waitFor([&] { return tree->topLevelItemCount() == n; }));
            QElapsedTimer clock;
            clock.start();
            points.clearPoints();
            best = std::min(best, double(clock.nsecsElapsed()));
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                EXPECT_EQ(static_cast<dlgCurrentPoint_t::item_t*>(tree->topLevelItem(i))->point(), nullptr);
            EXPECT_TRUE(waitFor([&] { return tree->topLevelItemCount() == 0; }));
        }
        return best;
    };
    const double small = clearing(1500), large = clearing(6000);
    EXPECT_LT(large / small, 8.0) << small / 1e6 << " ms, then " << large / 1e6 << " ms";
}

// A hidden page builds no rows for a long list; shown, it builds them all,
// a slice at a time, its columns fitted to a sample of them. "Delete All" takes the rows out at once, and Apply then
// deletes every point and announces the list once.
TEST_F(largeProject, PointsPageBuildsALongListOnceShownAndDeletesItWithOneAnnouncement) {
    dlgPoints_t page(context, nullptr);
    auto* tree = page.findChild<QTreeWidget*>(QStringLiteral("pointsTreeWidget"));
    ASSERT_TRUE(tree);
    addPoints(longList);
    points.triggerSignal();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    page.show();
    ASSERT_TRUE(waitFor([&] { return tree->topLevelItemCount() == longList && tree->isSortingEnabled(); }));
    EXPECT_TRUE(page.findChild<QPushButton*>(QStringLiteral("deleteAllButton"))->isEnabled());
    QCoreApplication::processEvents();
    EXPECT_EQ(dravelTest::columnsCut(tree), "");   // fitted to a sample of the long list

    // The rows leave the list at once, in one removal rather than a hidden
    // row each; Reset brings them back, the points untouched.
    auto* deleteAll = page.findChild<QPushButton*>(QStringLiteral("deleteAllButton"));
    auto* buttons = page.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    deleteAll->click();
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_TRUE(deleteAll->isEnabled());   // the rows still count until the rebuild
    EXPECT_EQ(points.points().size(), size_t(longList));
    buttons->button(QDialogButtonBox::Reset)->click();
    ASSERT_TRUE(waitFor([&] { return tree->topLevelItemCount() == longList && tree->isSortingEnabled(); }));

    QSignalSpy announced(&points, &pointManager_t::pointListChanged);
    deleteAll->click();
    buttons->button(QDialogButtonBox::Apply)->click();
    EXPECT_TRUE(points.points().empty());
    EXPECT_EQ(announced.count(), 1);
    EXPECT_TRUE(surveyDataTest::waitIdle(points));
    EXPECT_TRUE(waitFor([&] { return tree->topLevelItemCount() == 0; }));
}

// An operator action that needs every row finds them all, also while the
// list is still being built.
TEST_F(largeProject, MapEditOfAPointOpensItsRowBeforeTheListIsBuilt) {
    dlgPoints_t page(context, nullptr);
    auto* tree = page.findChild<QTreeWidget*>(QStringLiteral("pointsTreeWidget"));
    addPoints(longList);
    points.triggerSignal();
    points.editPointForName(QStringLiteral("P4999"));
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(tree->topLevelItemCount(), longList);
    ASSERT_TRUE(tree->currentItem());
    EXPECT_EQ(tree->currentItem()->text(0), "P4999");
    page.hide();
}

// The main map makes the items of a long list a slice at a time and shows
// the layer once all are in; a cleared list's items go the same way.
TEST_F(largeProject, MainMapBuildsAndRetiresALongLayerInSlices) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    mainMap_t map(nullptr, layout, &window);
    auto* model = const_cast<lxgeoview::model_t*>(map.view()->model());
    auto items = [&](bool visibleOnly) {
        int n = 0;
        for (lxgeoview::item_t* layer : model->rootLayer()->background()->children())
            if (!visibleOnly || layer->isVisible())
                for (lxgeoview::item_t* item : layer->children())
                    n += dynamic_cast<pointItem_t*>(item) != nullptr;
        return n;
    };
    addPoints(longList);
    points.triggerSignal();
    EXPECT_EQ(items(true), 0);   // not shown before its last item
    ASSERT_TRUE(waitFor([&] { return items(true) == longList; }));
    EXPECT_EQ(items(false), longList);

    points.clearPoints();
    points.triggerSignal();
    EXPECT_EQ(items(true), 0);
    EXPECT_TRUE(waitFor([&] { return items(false) == 0; }));
}

// The "Create Bearing Line To" menu of an offset lists every point and then
// every object as it opens, after any change of the lists.
TEST_F(largeProject, OffsetMenuListsPointsAndObjectsAsItOpens) {
    offset_t offset;
    offset.setName(QStringLiteral("GPS"));
    offsetItem_t item(&offset, nullptr);
    addPoints(2);
    object_t box;
    box.setName(QStringLiteral("Box"));
    box.setPoints({spread(0), spread(1), spread(1001)});
    objectManager_t::instance().addObject(box);
    points.triggerSignal();
    const std::list<QAction*> actions = item.actions();
    ASSERT_EQ(actions.size(), 2u);
    QMenu* menu = actions.back()->menu();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->title(), "Create Bearing Line To");
    auto entries = [menu] {
        emit menu->aboutToShow();
        QStringList names;
        for (QAction* a : menu->actions())
            names << a->text();
        return names;
    };
    EXPECT_EQ(entries(), QStringList({"P0", "P1", "Box"}));
    addPoints(1, "Q");
    points.triggerSignal();
    EXPECT_EQ(entries(), QStringList({"P0", "P1", "Q0", "Box"}));
}

// The bulk conversion's points join the project as they are: the manager
// holds the very points the conversion made.
TEST_F(largeProject, BulkImportTakesTheConvertedPointsOver) {
    const QString source = dir.filePath(QStringLiteral("survey.csv"));
    surveyDataTest::writeFile(source, "28.5,-92.5\n28.6,-92.4\n");
    dlgBulkConvert_t page(nullptr, nullptr);
    page.findChild<QLineEdit*>(QStringLiteral("sourceLineEdit"))->setText(source);
    page.findChild<QComboBox*>(QStringLiteral("importCombo"))->setCurrentIndex(1);
    for (QPushButton* b : page.findChildren<QPushButton*>())
        if (b->text() == "Convert")
            b->click();
    ASSERT_TRUE(page.thread()->wait(60000));
    const std::vector<point_t*> made = page.thread()->points();
    ASSERT_EQ(made.size(), 2u);
    ASSERT_TRUE(waitFor([&] { return points.points().size() == 2; }));
    EXPECT_EQ(points.points(), made);
    EXPECT_EQ(made.front()->thread(), QThread::currentThread());
    EXPECT_TRUE(page.thread()->points().empty());
    EXPECT_EQ(prompts.informations, QStringList{"Success|Convert successful"});
}

// The demo project with a site survey of 100,000 points added (a grid at
// 10 m spacing around the demo's wells), opened in the overhead window as the
// operator selects it; the window's picture goes to the screenshots folder.
TEST_F(largeProject, DemoProjectWithAHundredThousandPointsInTheOverheadWindow) {
    constexpr int side = 317, count = 100000;
    QDir projects(dir.filePath(QStringLiteral("projects")));
    projects.mkpath(QStringLiteral("Demo"));
    projects.mkpath(QStringLiteral("Closed"));
    surveyDataTest::writeFile(projects.filePath(QStringLiteral("Closed/ProjectInfo.ini")), "project_client_name=Closed\n");
    const QDir demo(QStringLiteral(DRAVEL_DEMO_DIR "/data/Dravel/projects/Demo"));
    for (const QString& file : demo.entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(demo.filePath(file), projects.filePath(QStringLiteral("Demo/") + file)));
    QByteArray grid = surveyDataTest::readFile(projects.filePath(QStringLiteral("Demo/points.ini")));
    int index = 0;
    while (grid.contains("point_" + QByteArray::number(index) + "_name="))
        ++index;
    const double lat0 = 28.0 * M_PI / 180, lon0 = -91.0 * M_PI / 180;
    const double dLat = 10.0 / 6371000, dLon = dLat / std::cos(lat0);   // about 10 m
    for (int i = 0; i < count; ++i, ++index) {
        const QByteArray k = "point_" + QByteArray::number(index) + "_";
        grid += k + "name=G" + QByteArray::number(i) + "\n" + k + "lat=" +
                QByteArray::number(lat0 + (i / side - side / 2) * dLat, 'f', 12) + "\n" + k + "lon=" +
                QByteArray::number(lon0 + (i % side - side / 2) * dLon, 'f', 12) + "\n" + k +
                "type=Import\n" + k + "visible=true\n" + k + "watch_circle=0.00\n" + k + "joined_point=false\n";
    }
    surveyDataTest::writeFile(projects.filePath(QStringLiteral("Demo/points.ini")), grid);

    dlgOverhead_t window(context, nullptr);
    projectManager_t::instance().setProjectsDir(projects.path());
    ASSERT_TRUE(projectManager_t::instance().setCurrentProject(QStringLiteral("Demo")));
    ASSERT_TRUE(surveyDataTest::waitIdle(points));
    ASSERT_GE(points.points().size(), size_t(count));
    auto* model = const_cast<lxgeoview::model_t*>(window.mainMap()->view()->model());
    auto shown = [&] {
        size_t n = 0;
        for (lxgeoview::item_t* layer : model->rootLayer()->background()->children())
            if (layer->isVisible())
                for (lxgeoview::item_t* item : layer->children())
                    n += dynamic_cast<pointItem_t*>(item) != nullptr;
        return n;
    };
    ASSERT_TRUE(waitFor([&] { return shown() == points.points().size(); }));
    window.resize(1600, 1000);
    window.show();
    window.mainMap()->setMapCenter(coordLL_t(lon0, lat0));
    QDir build(QStringLiteral(DRAVEL_BUILD_DIR));
    build.mkpath(QStringLiteral("screenshots"));
    // The whole grid, then the wells among the grid points close up.
    for (const auto& [metresPerPixel, name] : {std::pair{2.5, "overhead-window-100000-points.png"},
                                              std::pair{0.2, "overhead-window-100000-points-close.png"}}) {
        window.mainMap()->setZoomLevel(metresPerPixel);
        QCoreApplication::processEvents();
        EXPECT_TRUE(window.grab().save(build.filePath(QStringLiteral("screenshots/") + QLatin1String(name))));
    }
    window.hide();
    // Away from the demo, which leaves the managers empty.
    ASSERT_TRUE(projectManager_t::instance().setCurrentProject(QStringLiteral("Closed")));
    EXPECT_TRUE(surveyDataTest::waitIdle(points));
    EXPECT_TRUE(waitFor([&] { return shown() == 0; }));
}

// A long list emptied by its manager leaves the list at once. A point that
// something follows (here a watcher of its deletion, as the current point's
// followers and bearing lines are) is deleted at once; the others a slice at
// a time. The emptied list is announced once the event loop turns, unless the
// manager announced its list itself in the meantime.
TEST_F(largeProject, ManagerDeletesALongEmptiedListInSlicesAndFollowedPointsAtOnce) {
    for (const bool announcedAtOnce : {false, true}) {
        SCOPED_TRACE(announcedAtOnce ? "cleared and announced" : "cleared only");
        addPoints(longList);
        std::vector<QPointer<point_t>> former(points.points().begin(), points.points().end());
        QObject watcher;
        bool heard = false;
        QObject::connect(former[42], &QObject::destroyed, &watcher, [&] { heard = true; });
        QSignalSpy announced(&points, &pointManager_t::pointListChanged);

        points.clearPoints();
        if (announcedAtOnce)
            points.triggerSignal();
        EXPECT_TRUE(points.points().empty());
        EXPECT_TRUE(heard);
        EXPECT_FALSE(former[42]);
        EXPECT_TRUE(former.back());   // still to be deleted
        EXPECT_EQ(announced.count(), announcedAtOnce ? 1 : 0);

        EXPECT_TRUE(waitFor([&] {
            return std::none_of(former.begin(), former.end(), [](const QPointer<point_t>& p) { return bool(p); });
        }));
        EXPECT_EQ(announced.count(), 1);
    }
}

// The operator leaves a project of many points for one without points and,
// while its points and map items are still being deleted, goes on to a
// third: the map and the pages end with exactly the third project's points.
TEST_F(largeProject, SwitchWhileTheFormerPointsAreDeletedEndsWithTheNewProjectsPointsOnly) {
    constexpr int former = 6000, later = 1500;
    QDir projects(dir.filePath(QStringLiteral("projects")));
    for (const char* name : {"Old", "Empty", "New"}) {
        projects.mkpath(QLatin1String(name));
        surveyDataTest::writeFile(projects.filePath(QLatin1String(name) + QStringLiteral("/ProjectInfo.ini")),
                                  "project_client_name=Test\n");
    }
    for (const auto& [name, count] : {std::pair{"Old", former}, std::pair{"New", later}}) {
        points.loadProject(projects.filePath(QLatin1String(name)));
        ASSERT_TRUE(surveyDataTest::waitIdle(points));
        addPoints(count, name);
        points.savePoints();
        ASSERT_TRUE(surveyDataTest::waitIdle(points));
        points.clearPoints();
        ASSERT_TRUE(waitFor([&] { return points.points().empty(); }));
    }

    dlgOverhead_t window(context, nullptr);
    auto* pointsPage = window.findChild<dlgPoints_t*>();
    auto* currentPage = window.findChild<dlgCurrentPoint_t*>();
    ASSERT_TRUE(pointsPage && currentPage);
    auto* pointRows = pointsPage->findChild<QTreeWidget*>(QStringLiteral("pointsTreeWidget"));
    auto* currentRows = currentPage->findChild<QTreeWidget*>(QStringLiteral("treeWidget"));
    pointsPage->show();
    auto* model = const_cast<lxgeoview::model_t*>(window.mainMap()->view()->model());
    // The names of the point items the map shows.
    auto shown = [&] {
        QStringList names;
        for (lxgeoview::item_t* layer : model->rootLayer()->background()->children())
            if (layer->isVisible())
                for (lxgeoview::item_t* item : layer->children())
                    if (dynamic_cast<pointItem_t*>(item))
                        names << QString::fromStdString(item->info(nullptr));
        return names;
    };
    auto rows = [](QTreeWidget* tree) {
        QStringList names;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            names << tree->topLevelItem(i)->text(0);
        return names;
    };

    projectManager_t::instance().setProjectsDir(projects.path());
    ASSERT_TRUE(projectManager_t::instance().setCurrentProject(QStringLiteral("Old")));
    ASSERT_TRUE(surveyDataTest::waitIdle(points));
    ASSERT_TRUE(waitFor([&] { return shown().size() == former && rows(pointRows).size() == former; }));
    std::vector<QPointer<point_t>> oldPoints(points.points().begin(), points.points().end());

    ASSERT_TRUE(projectManager_t::instance().setCurrentProject(QStringLiteral("Empty")));
    EXPECT_TRUE(points.points().empty());
    ASSERT_TRUE(std::any_of(oldPoints.begin(), oldPoints.end(), [](const QPointer<point_t>& p) { return bool(p); }))
        << "the former points were all deleted before the next switch";
    ASSERT_TRUE(projectManager_t::instance().setCurrentProject(QStringLiteral("New")));
    ASSERT_TRUE(surveyDataTest::waitIdle(points));
    ASSERT_TRUE(waitFor([&] {
        return shown().size() == later && rows(pointRows).size() == later &&
               std::none_of(oldPoints.begin(), oldPoints.end(), [](const QPointer<point_t>& p) { return bool(p); });
    }));
    currentPage->show();
    ASSERT_TRUE(waitFor([&] { return rows(currentRows).size() == later; }));

    QStringList expected;
    for (int i = 0; i < later; ++i)
        expected << QStringLiteral("New%1").arg(i);
    expected.sort();
    QStringList names = rows(pointRows);
    names.sort();
    EXPECT_EQ(names, expected);
    names = rows(currentRows);
    names.sort();
    EXPECT_EQ(names, expected);
    EXPECT_EQ(int(points.points().size()), later);
    EXPECT_EQ(shown().filter(QStringLiteral("Old")), QStringList());
    EXPECT_EQ(shown().filter(QStringLiteral("New")).size(), later);
    currentPage->hide();
    pointsPage->hide();
}
