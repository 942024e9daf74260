// The "MMS Objects" page on the lease fixtures: loads on its worker, filters by
// range, adds behind the lock with positions on the raw datum, and refuses to
// filter after a failed reload. Raw datum NAD27, display WGS84 UTM 15N.
#include "scriptedPrompts.h"
#include "surveyDataTestUtil.h"
#include "degrees.h"

#include <hestrel-overhead1/dlgMms.h>
#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/geodesyConfig.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>
#include <vorn-common-qt1/timestamp.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace hestrel::overhead;

namespace {


QStringList rowNames(QTreeWidget* tree) {
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        names << tree->topLevelItem(i)->text(0);
    return names;
}

class MmsPage : public ::testing::Test {
protected:
    void SetUp() override {
        root = tmp.path() + "/";
        auto& geo = hestrel::geodetics::geodeticSettings_t::instance();
        geo.useDefaults();
        ASSERT_TRUE(geo.setRawDatum(lxgeodesy::DATUM_NAD27));
        ASSERT_TRUE(geo.setDisplayZone("utm_15n"));
        projects().setDataDir(root + "data");
        std::filesystem::copy(DRAVEL_TEST_DATA "/mms/lease", (root + "data/MMS").toStdString(),
                              std::filesystem::copy_options::recursive);
        objects().loadProject(root);
        surveyDataTest::waitIdle(objects());
        points().loadProject(root);
        surveyDataTest::waitIdle(points());
        overheadSettings_t::instance().useDefaults();
        overheadSettings_t::instance().setPasswordEnabled(false);
        page = new dlgMms_t(nullptr, nullptr);
    }
    void TearDown() override {
        surveyDataTest::waitIdle(*page);
        delete page;
        objects().clearObjects();
        points().clearPoints();
        overheadSettings_t::instance().useDefaults();
        hestrel::geodetics::geodeticSettings_t::instance().useDefaults();
        vorn_common_qt::setDataClock({});
    }
    static projectManager_t& projects() { return projectManager_t::instance(); }
    static objectManager_t& objects() { return objectManager_t::instance(); }
    static pointManager_t& points() { return pointManager_t::instance(); }
    QTreeWidget* tree(const char* name) { return page->findChild<QTreeWidget*>(name); }
    QPushButton* button(const QString& text) {
        for (QPushButton* b : page->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    void load() {
        page->show();
        page->updateUi();
        ASSERT_TRUE(surveyDataTest::waitIdle(*page));
        QCoreApplication::processEvents();
    }
    // Range in metres (the GUI's default unit), centre in display-datum degrees.
    void filter(const QString& range, double latitude, double longitude) {
        page->findChild<QLineEdit*>("rangeLineEdit")->setText(range);
        page->findChild<vorn_common_qt_gui::latitudeEdit_t*>("latitudeEdit")->setLatitude(latitude * deg);
        page->findChild<vorn_common_qt_gui::longitudeEdit_t*>("longitudeEdit")->setLongitude(longitude * deg);
        button("Filter")->click();
        ASSERT_TRUE(surveyDataTest::waitIdle(*page));
        QCoreApplication::processEvents();
    }
    void addAll(const char* treeName, const QString& addText) {
        tree(treeName)->selectAll();
        button(addText)->click();
    }

    QTemporaryDir tmp;
    QString root;
    scriptedPrompts_t prompts;
    dlgMms_t* page = nullptr;
};

}

// Records are WGS84; what is added lies on the raw datum (NAD27). The block's
// south-west corner, the platform ALPHA A and the first vertex of pipeline 10,
// NAD27 -> WGS84 -> NAD27 as the fixture README's cs2cs, then back:
//   cs2cs -f %.12f +proj=longlat +datum=WGS84 +to +proj=longlat +ellps=clrk66 +towgs84=-8,160,176
// applied to the WGS84 values of -90.5 28.2, -90.44 28.26 and -90.45 28.25.
TEST_F(MmsPage, AddedItemsLieOnTheRawDatum) {
    load();
    EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join('\n').toStdString();
    filter("9999", 28.25, -90.45);
    EXPECT_EQ(rowNames(tree("blocksTree")), QStringList({"GC-101", "GC-102"}));
    // BRAVO (11.7 km) and pipeline 30 (10.3 km at its nearest vertex) lie beyond the range.
    EXPECT_EQ(rowNames(tree("platformsTree")), QStringList({"ALPHA A > 7001"}));
    EXPECT_EQ(rowNames(tree("pipelinesTree")), QStringList({"10"}));

    addAll("blocksTree", "Add Block(s)");
    addAll("platformsTree", "Add Platform(s)");
    addAll("pipelinesTree", "Add Pipeline(s)");
    const object_t* block = objects().objectForName("GC-101");
    ASSERT_TRUE(block);
    ASSERT_FALSE(block->points().empty());
    EXPECT_NEAR(block->points()[0].longitude, -90.500000000620 * deg, 1e-9);
    EXPECT_NEAR(block->points()[0].latitude, 28.200000001933 * deg, 1e-9);
    EXPECT_FALSE(block->isPolyline());
    const point_t* platform = points().pointForName("ALPHA A > 7001");
    ASSERT_TRUE(platform);
    EXPECT_NEAR(platform->position().longitude, -90.440000000609 * deg, 1e-9);
    EXPECT_NEAR(platform->position().latitude, 28.260000001920 * deg, 1e-9);
    const object_t* pipeline = objects().objectForName("10");
    ASSERT_TRUE(pipeline);
    EXPECT_TRUE(pipeline->isPolyline());
    ASSERT_FALSE(pipeline->points().empty());
    EXPECT_NEAR(pipeline->points()[0].longitude, -90.450000000611 * deg, 1e-9);
    EXPECT_NEAR(pipeline->points()[0].latitude, 28.250000001922 * deg, 1e-9);

    // Adding again adds nothing new.
    const size_t count = objects().objects().size();
    addAll("blocksTree", "Add Block(s)");
    EXPECT_EQ(objects().objects().size(), count);
}

// The range bound on a typed centre 2999.5 m south-west of GC 101's corner (the
// nearest vertex of any record); the corner's WGS84 position as above, the
// centre from the readers' sphere:
//   echo "28.200296767624 -90.500095702385 225 2999.5" | geod +a=6371010 +es=0 -f %.10f
TEST_F(MmsPage, RangeBoundOfATypedCentre) {
    load();
    const struct { const char* range; QStringList blocks; } cases[] = {
        {"3000", {"GC-101"}},
        {"2999", {}},
        {"0", {}},
    };
    for (const auto& c : cases) {
        filter(c.range, 28.1812207832, -90.5217351636);
        EXPECT_EQ(rowNames(tree("blocksTree")), c.blocks) << c.range;
        EXPECT_EQ(tree("platformsTree")->topLevelItemCount(), 0) << c.range;
    }
}

TEST_F(MmsPage, RefusedPasswordAddsNothing) {
    load();
    filter("9999", 28.25, -90.45);
    overheadSettings_t::instance().setPasswordEnabled(true);
    prompts.passwords = {std::nullopt, std::nullopt, std::nullopt};
    addAll("blocksTree", "Add Block(s)");
    addAll("platformsTree", "Add Platform(s)");
    addAll("pipelinesTree", "Add Pipeline(s)");
    EXPECT_EQ(prompts.passwordPrompts, 3);
    EXPECT_FALSE(objects().objectForName("GC-101"));
    EXPECT_FALSE(objects().objectForName("10"));
    EXPECT_FALSE(points().pointForName("ALPHA A > 7001"));
}

// Another project is chosen while CSV imports of this one run, and its points
// and objects load only once the imports have ended. The adds made meanwhile
// would save their rows alone over the new project's files, which its loads
// then read: they are refused ("Objects Busy", "Points Busy") and neither
// project's files are written. Once the new project has loaded, adds save again.
TEST_F(MmsPage, AddsWhileTheNewProjectWaitsForAnImportAreRefused) {
    load();
    filter("9999", 28.25, -90.45);
    QTemporaryDir other;
    const QString b = other.path() + "/";
    const QByteArray bPoints = "point_0_name=Well B\npoint_0_lat=0.300000000000\npoint_0_lon=0.400000000000\n"
                               "point_0_type=Wellhead\npoint_0_visible=true\npoint_0_watch_circle=0.00\n"
                               "point_0_joined_point=false\n";
    const QByteArray bObjects = "object_0_name=Blk B\nobject_0_type=Block\nobject_0_line_width=1\n"
                                "object_0_line_style=1\nobject_0_polyline=false\nobject_0_warn_scale=1.00\n"
                                "object_0_ref_point=-1\nobject_0_color=#00ffff\nobject_0_visible=true\n"
                                "object_0_point_0_lat=0.300000000000\nobject_0_point_0_lon=0.400000000000\n";
    surveyDataTest::writeFile(b + "points.ini", bPoints);
    surveyDataTest::writeFile(b + "objects.ini", bObjects);
    surveyDataTest::writeFile(root + "points.csv", "P,28,-91,7,1,0,0,0,0\n");
    surveyDataTest::writeFile(root + "objects.csv", "O,1,1,1,0,1.00,-1,#00ffff,1,28,-91\n");
    points().importPoints(root + "points.csv", false);
    objects().importObjects(root + "objects.csv", false);
    points().loadProject(b);
    objects().loadProject(b);
    ASSERT_TRUE(points().isThreadRunning() && objects().isThreadRunning());

    addAll("blocksTree", "Add Block(s)");
    addAll("platformsTree", "Add Platform(s)");
    addAll("pipelinesTree", "Add Pipeline(s)");
    const QString busy = "Busy|The %1 of the project are still being loaded, so nothing was added.  Please try again "
                         "when loading has finished.";
    EXPECT_EQ(prompts.warnings, QStringList({"Objects " + busy.arg("objects"), "Points " + busy.arg("points"),
                                             "Objects " + busy.arg("objects")}));
    ASSERT_TRUE(surveyDataTest::waitIdle(points()));
    ASSERT_TRUE(surveyDataTest::waitIdle(objects()));
    EXPECT_EQ(surveyDataTest::namesOf(points().points()), std::vector<std::string>{"Well B"});
    EXPECT_EQ(surveyDataTest::namesOf(objects().objects()), std::vector<std::string>{"Blk B"});
    EXPECT_EQ(surveyDataTest::readFile(b + "points.ini").toStdString(), bPoints.toStdString());
    EXPECT_EQ(surveyDataTest::readFile(b + "objects.ini").toStdString(), bObjects.toStdString());
    EXPECT_FALSE(QFile::exists(root + "points.ini"));
    EXPECT_FALSE(QFile::exists(root + "objects.ini"));

    prompts.warnings.clear();
    addAll("blocksTree", "Add Block(s)");
    addAll("platformsTree", "Add Platform(s)");
    ASSERT_TRUE(surveyDataTest::waitIdle(points()));
    ASSERT_TRUE(surveyDataTest::waitIdle(objects()));
    EXPECT_TRUE(prompts.warnings.isEmpty());
    EXPECT_EQ(surveyDataTest::namesOf(objects().objects()), (std::vector<std::string>{"Blk B", "GC-101", "GC-102"}));
    EXPECT_TRUE(surveyDataTest::readFile(b + "objects.ini").startsWith(bObjects + "object_1_name=GC-101\n"));
    EXPECT_TRUE(surveyDataTest::readFile(b + "points.ini").startsWith(bPoints + "point_1_name=ALPHA A > 7001\n"));
}

// A reload that fails leaves nothing loaded: Filter asks for a reload.
TEST_F(MmsPage, FailedReloadRefusesFilter) {
    load();
    ASSERT_TRUE(QFile::remove(root + "data/MMS/Platforms/Platloc.dat"));
    prompts.answer = true;
    button("Reload MMS Cache")->click();
    ASSERT_TRUE(surveyDataTest::waitIdle(*page));
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.warningTitles(), QStringList({"Loading Error"})) << prompts.questions.join('\n').toStdString();
    filter("9999", 28.25, -90.45);
    EXPECT_EQ(prompts.warningTitles(), QStringList({"Loading Error", "No MMS Data"}));
    EXPECT_EQ(tree("blocksTree")->topLevelItemCount(), 0);
}

// Both caches written by the first load; a reload deletes and writes them again.
TEST_F(MmsPage, ReloadRewritesTheCaches) {
    load();
    const QString blocks = root + "data/MMS/Blocks/blocks.txt", pipelines = root + "data/MMS/Pipelines/pipelines.txt";
    ASSERT_TRUE(QFile::exists(blocks));
    ASSERT_TRUE(QFile::exists(pipelines));
    QFile::remove(pipelines);
    prompts.answer = true;
    button("Reload MMS Cache")->click();
    ASSERT_TRUE(surveyDataTest::waitIdle(*page));
    QCoreApplication::processEvents();
    EXPECT_TRUE(QFile::exists(blocks));
    EXPECT_TRUE(QFile::exists(pipelines));
    EXPECT_TRUE(prompts.warnings.isEmpty());
}

// Lines the readers had to skip are shown after the load.
TEST_F(MmsPage, RecordErrorsAreShown) {
    QFile gen(root + "data/MMS/Blocks/blocks.gen");
    ASSERT_TRUE(gen.open(QIODevice::Append));
    gen.write("         2     -90.4500000     28.2500000\n     -90.5x000000     28.2000000\n"
              "     -90.4000000     28.2000000\n     -90.4000000     28.3000000\nEND\n");
    gen.close();
    load();
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_TRUE(prompts.warnings[0].contains("blocks.gen")) << prompts.warnings[0].toStdString();
    filter("9999", 28.25, -90.45);
    EXPECT_EQ(prompts.warnings.size(), 1);   // the load itself succeeded
}

// "Use Here" takes the primary vessel's display position only while it is recent.
TEST_F(MmsPage, UseHereTakesOnlyARecentPosition) {
    vorn_common_qt::setDataClock([] { return 1000.0; });
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    ASSERT_TRUE(primary);
    auto* latitude = page->findChild<vorn_common_qt_gui::latitudeEdit_t*>("latitudeEdit");
    auto* longitude = page->findChild<vorn_common_qt_gui::longitudeEdit_t*>("longitudeEdit");
    latitude->setLatitude(1 * deg);
    longitude->setLongitude(2 * deg);
    const struct { double time; double latitude; } cases[] = {{996.5, 1}, {997.5, 28.5}};
    for (const auto& c : cases) {
        primary->dataStore().setValue(dataStoreId_t::displayOffsetPosition, c.time,
                                      QVariant::fromValue(lxgeodesy::coordLL_t(-90.5 * deg, 28.5 * deg)));
        QMetaObject::invokeMethod(page, "useHere");
        EXPECT_NEAR(latitude->radians(), c.latitude * deg, 1e-9) << c.time;
    }
    EXPECT_NEAR(longitude->radians(), -90.5 * deg, 1e-9);
}

// A map point picked for another page leaves the centre alone.
TEST_F(MmsPage, MapPointWithoutGetPointIsIgnored) {
    auto* latitude = page->findChild<vorn_common_qt_gui::latitudeEdit_t*>("latitudeEdit");
    latitude->setLatitude(1 * deg);
    page->receiveMapPoint(lxgeodesy::coordXY_t(500000, 3100000));
    EXPECT_NEAR(latitude->radians(), 1 * deg, 1e-12);
}
