// The overhead map items drawn into offscreen images and asked for hits,
// hover texts and context menus: points, objects, fixes, reports, the
// joined-point line and the cross hair.

#include "scriptedPrompts.h"

#include <hestrel-overhead1/alert.h>
#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/crossHairItem.h>
#include <hestrel-overhead1/fixItem.h>
#include <hestrel-overhead1/objectItem.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointItem.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/pointType.h>
#include <hestrel-overhead1/objectType.h>
#include <hestrel-overhead1/reportItem.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/fix.h>
#include <lxgeoview2/decorationList.h>
#include <lxgeoview2/drawContext.h>
#include <lxgeoview2/hit.h>
#include <lxgeoview2/hitContext.h>
#include <lxgeoview2/hitDetector.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/view.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <random>
#include <vector>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;
using lxgeodesy::coordXY_t;

namespace itemsTest {

// The display system's projected origin of these tests: 27.25N 91.5W in UTM 15N.
const coordXY_t origin(648502.1845, 3015015.7236);

inline coordLL_t rawAt(double dx, double dy) {
    auto& g = hestrel::geodetics::geodeticSettings_t::instance();
    coordLL_t display, raw;
    g.displayXY2LL(coordXY_t(origin.x + dx, origin.y + dy), display);
    g.displayToRaw(display, raw);
    return raw;
}

// An offscreen image centred on the origin at one metre per pixel.
struct canvas_t {
    QImage image;
    QPainter painter;
    lxgeoview::viewContextRecord_t view;
    lxgeoview::drawRecord_t draw;

    explicit canvas_t(int size = 200, double scale = 1.0, coordXY_t centre = origin) {
        image = QImage(size, size, QImage::Format_RGB32);
        image.fill(Qt::black);
        view.pixelBounds = QRect(0, 0, size, size);
        view.center = centre;
        view.scale = scale;
        view.headingChanged = true;
        view.calcXYBounds();
        view.headingChanged = false;
        painter.begin(&image);
        painter.setPen(QColor(Qt::white));
        draw.painter = &painter;
    }
    lxgeoview::drawContext_t context() { return lxgeoview::drawContext_t(&view, draw); }
    QImage done() {
        if (painter.isActive())
            painter.end();
        return image;
    }
    QPoint pixel(double dx, double dy) {
        return lxgeoview::viewContext_t(&view).coordToPixel(coordXY_t(origin.x + dx, origin.y + dy));
    }
};

// build/<preset>/screenshots/<name>: the build tree is the first folder above
// the test program that holds a CMakeCache.txt.
inline QString screenshotPath(const QString& name) {
    QDir dir(QCoreApplication::applicationDirPath());
    while (!dir.exists(QStringLiteral("CMakeCache.txt")) && dir.cdUp()) {
    }
    dir.mkpath(QStringLiteral("screenshots"));
    return dir.absoluteFilePath(QStringLiteral("screenshots/") + name);
}

inline int count(const QImage& image, const QColor& colour, const QRect& area) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.rect().contains(x, y) && image.pixelColor(x, y).rgb() == colour.rgb();
    return n;
}

// The nearest hit at a pixel among the items of a model, through the
// framework's detector on the canvas geometry.
struct hitProbe_t {
    lxgeoview::model_t model;
    lxgeoview::view_t widget{&model};
    lxgeoview::hitDetector_t detector;
    const lxgeoview::hit_t* best = nullptr;
    explicit hitProbe_t(canvas_t& canvas) {
        canvas.view.view = &widget;
        detector.setViewContext(lxgeoview::viewContext_t(&canvas.view));
        QObject::connect(&detector, &lxgeoview::hitDetector_t::hitDetected,
                         [this](const lxgeoview::hit_t* h) { best = h; });
    }
    void add(lxgeoview::item_t* item) { model.rootLayer()->addChild(item); }
    const lxgeoview::hit_t* at(QPoint pixel) {
        detector.findHit(pixel);
        return best;
    }
};

}

using namespace itemsTest;

namespace {

std::unique_ptr<point_t> makePoint(unsigned type, const char* name = "P") {
    auto p = std::make_unique<point_t>();
    p->setName(QString::fromUtf8(name));
    p->setType(type);
    p->setWatchCircle(0);
    p->setPosition(rawAt(0, 0));
    return p;
}

// Symbols by type: odd types filled, even hollow; type 9 and above no symbol.
struct symbolCase { unsigned type; int minPixels, maxPixels; };
class PointSymbols : public ::testing::TestWithParam<symbolCase> {};

TEST_P(PointSymbols, DrawnByTypeInThePointColour) {
    const symbolCase& c = GetParam();
    auto point = makePoint(c.type, "");
    point->setNoGoWarnDistance(0);
    point->setNoGoAlertDistance(0);
    pointItem_t item(point.get(), nullptr);
    canvas_t canvas;
    { const auto ctx = canvas.context(); item.draw(&ctx); }
    const QImage image = canvas.done();
    const int n = 289 - count(image, Qt::black, QRect(canvas.pixel(0, 0) - QPoint(8, 8), QSize(17, 17)));
    EXPECT_GE(n, c.minPixels) << c.type;
    EXPECT_LE(n, c.maxPixels) << c.type;
}

// A 12-pixel square has 44 outline pixels and 144 filled; the circle,
// triangle and hourglasses lie between the outline and the filled square.
INSTANTIATE_TEST_SUITE_P(, PointSymbols, ::testing::Values(
    symbolCase{0, 40, 60}, symbolCase{1, 140, 180}, symbolCase{2, 25, 60}, symbolCase{3, 90, 150},
    symbolCase{4, 25, 60}, symbolCase{5, 60, 110}, symbolCase{6, 25, 70}, symbolCase{7, 60, 110},
    symbolCase{8, 25, 70}, symbolCase{9, 0, 0}, symbolCase{12, 0, 0}));

TEST(PointItem, CurrentPointSquareIsTwentyPixels) {
    auto point = makePoint(pointDebris, "");
    overheadSettings_t::instance().setCurrentPoint(point.get());
    pointItem_t item(point.get(), nullptr);
    canvas_t canvas;
    { const auto ctx = canvas.context(); item.draw(&ctx); }
    const QImage image = canvas.done();
    overheadSettings_t::instance().setCurrentPoint(nullptr);
    QRect box;   // near the symbol: the alert rings lie farther out
    const QPoint c = canvas.pixel(0, 0);
    for (int y = c.y() - 15; y <= c.y() + 15; ++y)
        for (int x = c.x() - 15; x <= c.x() + 15; ++x)
            if (image.pixelColor(x, y).rgb() == point->color().rgb())
                box |= QRect(x, y, 1, 1);
    EXPECT_NEAR(box.width(), 21, 1);
    EXPECT_NEAR(box.height(), 21, 1);
}

// A NoGo point: hatched circles, solid while its flag's blink phase is on;
// the phase turns every 500 ms and a cleared flag stops the blink at once.
TEST(PointItem, NoGoHatchAndBlink) {
    auto point = makePoint(pointNoGo, "");
    point->setNoGoWarnDistance(60);
    point->setNoGoAlertDistance(30);
    pointItem_t item(point.get(), nullptr);
    auto redPixels = [&] {
        canvas_t canvas;
        { const auto ctx = canvas.context(); item.draw(&ctx); }
        return count(canvas.done(), Qt::red, QRect(canvas.pixel(0, 0) - QPoint(25, 25), QSize(51, 51)));
    };
    const int hatched = redPixels();
    point->setNoGoAlertActive(true);
    EXPECT_TRUE(item.alertFlashActive());
    EXPECT_FALSE(item.warnFlashActive());
    const int solid = redPixels();
    EXPECT_GT(solid, 2 * hatched);
    QTest::qWait(700);
    EXPECT_FALSE(item.alertFlashActive());
    QTest::qWait(500);
    EXPECT_TRUE(item.alertFlashActive());
    point->setNoGoAlertActive(false);
    EXPECT_FALSE(item.alertFlashActive());
    EXPECT_EQ(redPixels(), hatched);
}

TEST(PointItem, HiddenPointIsFaintAndDeletedPointAnswersNothing) {
    auto point = makePoint(pointDebris, "");
    pointItem_t item(point.get(), nullptr);
    point->setVisible(false);
    canvas_t canvas;
    { const auto ctx = canvas.context(); item.draw(&ctx); }
    const QImage image = canvas.done();
    EXPECT_EQ(count(image, point->color(), image.rect()), 0);          // blended at alpha 51
    EXPECT_GT(count(image, QColor(0, 0, 0), image.rect()), 0);
    canvas_t again;
    hitProbe_t probe(again);
    probe.add(&item);
    EXPECT_NE(probe.at(again.pixel(0, 0)), nullptr);
    point.reset();
    EXPECT_EQ(probe.at(again.pixel(0, 0)), nullptr);
    EXPECT_EQ(item.info(nullptr), "");
}

// The current point offers title, edit and centre; any other point also
// current point, visibility and delete.
TEST(CorePointItem, ContextMenuHasThreeEntriesForTheCurrentPointElseSix) {
    auto point = makePoint(pointAnchor);
    auto other = makePoint(pointAnchor, "Q");
    pointItem_t item(point.get(), nullptr), otherItem(other.get(), nullptr);
    overheadSettings_t::instance().setCurrentPoint(point.get());
    EXPECT_EQ(item.actions().size(), 3u);
    EXPECT_EQ(otherItem.actions().size(), 6u);
    overheadSettings_t::instance().setCurrentPoint(nullptr);
    EXPECT_EQ(item.actions().size(), 6u);
}

struct ringItem_t : pointItem_t {
    using pointItem_t::pointItem_t;
    using corePointItem_t::decorationList;
};

// The current point carries one ring per enabled White, Yellow and Red alert;
// switching an alert on in the settings adds its ring without a rebuild.
TEST(CorePointItem, CurrentPointRingsFollowTheAlertSettings) {
    alertManager_t& alerts = alertManager_t::instance();
    const alert_t yellowWas = alerts.alert(alertYellow);
    alert_t yellow = yellowWas;
    yellow.enabled = false;
    alerts.setAlerts({yellow});
    auto point = makePoint(pointAnchor);
    ringItem_t item(point.get(), nullptr);
    EXPECT_EQ(item.decorationList()->numDecorations(), 0u);
    overheadSettings_t::instance().setCurrentPoint(point.get());
    const unsigned withoutYellow = item.decorationList()->numDecorations();
    yellow.enabled = true;
    alerts.setAlerts({yellow});
    EXPECT_EQ(item.decorationList()->numDecorations(), withoutYellow + 1);
    overheadSettings_t::instance().setCurrentPoint(nullptr);
    EXPECT_EQ(item.decorationList()->numDecorations(), 0u);
    alerts.setAlerts({yellowWas});
}

QAction* actionNamed(const lxgeoview::hittable_t& item, const QString& text) {
    for (QAction* a : item.actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

// With the settings lock on, hiding and choosing the reference point from the
// map need the password: cancelled, nothing changes.
TEST(CorePointItem, LockedChangesAskForThePassword) {
    scriptedPrompts_t prompts;
    overheadSettings_t& settings = overheadSettings_t::instance();
    settings.setPasswordEnabled(true);
    auto point = makePoint(pointAnchor);
    pointItem_t item(point.get(), nullptr);
    QAction* hide = actionNamed(item, QStringLiteral("Toggle Visibility"));
    ASSERT_NE(hide, nullptr);
    hide->trigger();
    EXPECT_EQ(prompts.passwordPrompts, 1);
    EXPECT_TRUE(point->isVisible());

    object_t object;
    object.setName(QStringLiteral("O"));
    object.setPoints({rawAt(-50, -50), rawAt(50, -50), rawAt(50, 50), rawAt(-50, 50)});
    objectItem_t objectItem(&object, nullptr);
    canvas_t canvas;
    hitProbe_t probe(canvas);
    probe.add(&objectItem);
    ASSERT_NE(probe.at(canvas.pixel(50, 50)), nullptr);   // vertex 2
    QAction* ref = actionNamed(objectItem, QStringLiteral("Set as Reference Point"));
    ASSERT_NE(ref, nullptr);
    ref->trigger();
    EXPECT_EQ(prompts.passwordPrompts, 2);
    EXPECT_EQ(object.refPointIndex(), -1);
    settings.setPasswordEnabled(false);
    ref->trigger();
    EXPECT_EQ(object.refPointIndex(), 2);
    EXPECT_EQ(actionNamed(objectItem, QStringLiteral("Set as Reference Point")), nullptr);
}

// A 100 m square about the origin at one metre per pixel.
struct objectFixture : ::testing::Test {
    object_t object;
    canvas_t canvas;
    hitProbe_t probe{canvas};
    std::unique_ptr<objectItem_t> item;
    void SetUp() override {
        object.setName(QStringLiteral("Block"));
        object.setPoints({rawAt(-50, -50), rawAt(50, -50), rawAt(50, 50), rawAt(-50, 50)});
        item = std::make_unique<objectItem_t>(&object, nullptr);
        probe.add(item.get());
    }
};

struct objectHitCase {
    const char* name;
    double dx, dy;        // metres from the centre (= pixels)
    bool polyline;
    int hitIndex;         // -2 no hit, -1 centre, else the vertex
    bool hit;
};
class ObjectHits : public objectFixture, public ::testing::WithParamInterface<objectHitCase> {};

TEST_P(ObjectHits, CentreThenVerticesThenSegments) {
    const objectHitCase& c = GetParam();
    object.setIsPolyline(c.polyline);
    const lxgeoview::hit_t* hit = probe.at(canvas.pixel(c.dx, c.dy));
    ASSERT_EQ(hit != nullptr, c.hit);
    EXPECT_EQ(item->hitPointIndex(), c.hitIndex);
    if (!hit)
        return;
    EXPECT_EQ(hit->hitProperty("centerHit").toBool(), c.hitIndex == -1);
    EXPECT_EQ(hit->hitProperty("pointIndex").isValid(), c.hitIndex >= 0);
    if (c.hitIndex >= 0) {
        EXPECT_EQ(hit->hitProperty("pointIndex").toInt(), c.hitIndex);
    }
}

INSTANTIATE_TEST_SUITE_P(, ObjectHits, ::testing::Values(
    objectHitCase{"centre", 3, 2, false, -1, true},
    objectHitCase{"vertex", 47, 48, false, 2, true},
    objectHitCase{"segment", 50, 3, false, -2, true},
    objectHitCase{"closingEdge", -52, 0, false, -2, true},
    objectHitCase{"polylineGap", -52, 0, true, -2, false},
    objectHitCase{"nowhere", 20, 20, false, -2, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(objectFixture, PipelineHasNoVertexMarkers) {
    { const auto ctx = canvas.context(); item->draw(&ctx); }
    QImage image = canvas.done();
    const QRect corner(canvas.pixel(50, 50) - QPoint(3, 3), QSize(7, 7));
    EXPECT_GT(count(image, Qt::white, corner), 20);
    object.setType(objectPipeline);
    canvas_t plain;
    { const auto ctx = plain.context(); item->draw(&ctx); }
    image = plain.done();
    EXPECT_LT(count(image, Qt::white, corner), 5);
}

// A vertex whose conversion failed stays in the lists as an unset entry: it is
// neither drawn nor hit, and no segment bridges it.
TEST_F(objectFixture, UnsetVertexIsSkippedByDrawingAndHits) {
    std::vector<coordLL_t> raw = object.points();
    raw.insert(raw.begin() + 2, coordLL_t(170 * M_PI / 180, 27.25 * M_PI / 180));   // far outside the zone
    object.setPoints(raw);
    ASSERT_EQ(object.projectedPoints().size(), 5u);
    ASSERT_FALSE(object.projectedPoints()[2].isSet());
    { const auto ctx = canvas.context(); item->draw(&ctx); }
    canvas.done();
    EXPECT_EQ(probe.at(canvas.pixel(50, 3)), nullptr);     // edge 1-3 would cross the gap
    const lxgeoview::hit_t* hit = probe.at(canvas.pixel(49, 49));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->hitProperty("pointIndex").toInt(), 3);
}

TEST(HoverTexts, NamesAreEscaped) {
    const char* name = "<i>A&B</i>";
    const std::string escaped = "&lt;i&gt;A&amp;B&lt;/i&gt;";
    auto point = makePoint(pointAnchor, name);
    EXPECT_NE(pointItem_t(point.get(), nullptr).info(nullptr).find(escaped), std::string::npos);
    object_t object;
    object.setName(QString::fromUtf8(name));
    object.setPoints({rawAt(0, 0)});
    EXPECT_NE(objectItem_t(&object, nullptr).info(nullptr).find(escaped), std::string::npos);
    hestrel::fixes::fix_t fix(1, 0, hestrel::fixes::fixTypeEvent, rawAt(0, 0), 0, QString::fromUtf8(name));
    EXPECT_NE(fixItem_t(&fix, nullptr).info(nullptr).find(escaped), std::string::npos);
    reportLog_t report;
    report.primaryOffset = report.currentPoint = report.alertStatus = QString::fromUtf8(name);
    const std::string html = reportItem_t(report, nullptr).info(nullptr);
    EXPECT_NE(html.find(escaped), std::string::npos);
    EXPECT_EQ(html.find("<i>"), std::string::npos);
}

// Every row of the report's table is closed.
TEST(HoverTexts, ReportTableIsWellFormed) {
    reportLog_t report;
    report.number = 7;
    report.setPosition(rawAt(0, 0));
    const QString html = QString::fromStdString(reportItem_t(report, nullptr).info(nullptr));
    EXPECT_EQ(html.count(QStringLiteral("<tr>")), html.count(QStringLiteral("</tr>")));
    EXPECT_EQ(html.count(QStringLiteral("<td>")), html.count(QStringLiteral("</td>")));
    EXPECT_EQ(html.count(QStringLiteral("<b>")), html.count(QStringLiteral("</b>")));
    EXPECT_TRUE(html.startsWith(QStringLiteral("<table><tr><td>Report: </td><td><b>7</b></td></tr>")));
    EXPECT_TRUE(html.endsWith(QStringLiteral("</table>")));
}

TEST(FixItem, ManualTriangleOtherCircle) {
    hestrel::fixes::fix_t manual(1, 0, hestrel::fixes::fixTypeManual, rawAt(0, 0), 0, QString());
    hestrel::fixes::fix_t event(2, 0, hestrel::fixes::fixTypeEvent, rawAt(0, 0), 0, QString());
    canvas_t a, b;
    { const auto ctx = a.context(); fixItem_t(&manual, nullptr).draw(&ctx); }
    { const auto ctx = b.context(); fixItem_t(&event, nullptr).draw(&ctx); }
    const QRect around(a.pixel(0, 0) - QPoint(12, 12), QSize(25, 25));
    EXPECT_GT(count(a.done(), Qt::red, around), 50);
    EXPECT_GT(count(a.done(), Qt::yellow, around), 20);
    EXPECT_GT(count(b.done(), Qt::white, around), 250);
}

// Box i of an arm covers the unit from i - 1 to i.
struct fillCase { double v; std::vector<double> boxes; };
class CrossHairFill : public ::testing::TestWithParam<fillCase> {};

TEST_P(CrossHairFill, BoxesFillByTheValue) {
    const fillCase& c = GetParam();
    for (int i = 1; i <= 10; ++i)
        EXPECT_NEAR(crossHairItem_t::boxFill(c.v, i), c.boxes[i - 1], 1e-12) << c.v << " box " << i;
}

INSTANTIATE_TEST_SUITE_P(, CrossHairFill, ::testing::Values(
    fillCase{3.4, {1, 1, 1, 0.4, 0, 0, 0, 0, 0, 0}},
    fillCase{12, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
    fillCase{0.5, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    fillCase{-3, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    fillCase{1.75, {1, 0.75, 0, 0, 0, 0, 0, 0, 0, 0}}));

// Where the two distance labels go: the forward one upright beside the vertical
// axis at the end of the arm it points along (mirrored to the other side when
// stern up), the starboard one turned along the horizontal axis, one pitch off
// it. Checked by the red text pixels in each quarter beyond the arms' ends.
struct labelCase {
    const char* label;
    double forward, starboard;
    bool sternUp;
    const char* forwardQuarter;     // "up-right", "down-right", "down-left"
    const char* starboardQuarter;   // "right-below", "left-above"
};
class CrossHairLabels : public ::testing::TestWithParam<labelCase> {};

TEST_P(CrossHairLabels, SitBesideTheEndOfTheirArm) {
    const labelCase& c = GetParam();
    crossHairItem_t crossHair(nullptr);
    crossHair.setSternUp(c.sternUp);
    crossHair.setValues(c.forward, c.starboard);
    constexpr int size = 420;
    canvas_t canvas(size, 1.0, coordXY_t(0, 0));
    { const auto ctx = canvas.context(); crossHair.draw(&ctx); }
    const QImage image = canvas.done();
    const QPoint o = lxgeoview::viewContext_t(&canvas.view).coordToPixel(coordXY_t(0, 0));
    const int s = int((size * 0.5 - 30) / 11), p = s + 3, out = 10 * p;
    auto redIn = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = std::max(0, o.y() + y0); y < std::min(size, o.y() + y1); ++y)
            for (int x = std::max(0, o.x() + x0); x < std::min(size, o.x() + x1); ++x)
                n += image.pixelColor(x, y).rgb() == QColor(Qt::red).rgb();
        return n;
    };
    // The quarters beyond the boxes (which end half a box past 10 pitches).
    const std::map<std::string, int> forwardRed{
        {"up-right", redIn(s, -size, size, -out + s / 2)},
        {"down-right", redIn(s, out - s / 2, size, size)},
        {"up-left", redIn(-size, -size, -s, -out + s / 2)},
        {"down-left", redIn(-size, out - s / 2, -s, size)}};
    const std::map<std::string, int> starboardRed{
        {"right-below", redIn(out - s / 2, s, size, size)},
        {"right-above", redIn(out - s / 2, -size, size, -s)},
        {"left-above", redIn(-size, -size, -out + s / 2, -s)},
        {"left-below", redIn(-size, s, -out + s / 2, size)}};
    for (const auto& [quarter, n] : forwardRed) {
        if (quarter == c.forwardQuarter)
            EXPECT_GT(n, 5) << "forward label missing in " << quarter;
        else
            EXPECT_EQ(n, 0) << "forward label stray in " << quarter;
    }
    for (const auto& [quarter, n] : starboardRed) {
        if (quarter == c.starboardQuarter)
            EXPECT_GT(n, 5) << "starboard label missing in " << quarter;
        else
            EXPECT_EQ(n, 0) << "starboard label stray in " << quarter;
    }
}

INSTANTIATE_TEST_SUITE_P(, CrossHairLabels, ::testing::Values(
    labelCase{"ahead_starboard", 12, 5, false, "up-right", "right-below"},
    labelCase{"astern_port", -4, -6, false, "down-right", "left-above"},
    // Stern up: ahead is down the screen; the label stays upright on the left.
    labelCase{"sternUp_ahead", 12, 0, true, "down-left", "left-above"}),
    [](const auto& info) { return std::string(info.param.label); });

// The starboard arm at 3.4: boxes 1 to 3 red, box 4 red over its first 40 %.
TEST(CrossHair, PartlyFilledBoxIsRedOverItsFraction) {
    crossHairItem_t crossHair(nullptr);
    crossHair.setValues(0, 3.4);
    canvas_t canvas(260, 1.0, coordXY_t(0, 0));   // the panel keeps its vessel at (0, 0)
    { const auto ctx = canvas.context(); crossHair.draw(&ctx); }
    const QImage image = canvas.done();
    image.save(screenshotPath(QStringLiteral("crossHair.png")));
    const QPoint c = lxgeoview::viewContext_t(&canvas.view).coordToPixel(coordXY_t(0, 0));
    const double s = (260 * 0.5 - 30) / 11.0, p = s + 3;
    auto boxAt = [&](int i, double fraction) { return QPoint(int(c.x() + i * p - s / 2 + fraction * s), c.y()); };
    EXPECT_EQ(image.pixelColor(boxAt(3, 0.5)).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(image.pixelColor(boxAt(4, 0.2)).rgb(), QColor(Qt::red).rgb());
    EXPECT_EQ(image.pixelColor(boxAt(4, 0.7)).rgb(), QColor(Qt::darkGray).rgb());
    EXPECT_EQ(image.pixelColor(boxAt(5, 0.5)).rgb(), QColor(Qt::darkGray).rgb());
}

// The object items of a map layer through its hit index and through the full
// walk find the same hits in the same order, in rotated views: platform
// outlines and survey lines along the grid axes and at random angles, tested
// at pixels just inside and just outside the hit radius of an edge.
namespace {
class recordingDetector_t : public lxgeoview::hitDetector_t {
public:
    std::vector<std::pair<const lxgeoview::hittable_t*, int>> hits;

private:
    const lxgeoview::hit_t* bestHit() const override {
        auto& self = const_cast<recordingDetector_t&>(*this);
        self.hits.clear();
        const lxgeoview::hit_t* best = nullptr;
        for (const lxgeoview::hit_t* hit : hitList()) {
            self.hits.emplace_back(hit->item(), hit->distance());
            if (!best || hit->distance() < best->distance())
                best = hit;
        }
        return best;
    }
};
}

TEST(ObjectHitIndex, FindsWhatTheFullWalkFindsNearEdgesInRotatedViews) {
    std::mt19937 random(37);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int edgeHits = 0;
    for (int scene = 0; scene < 4; ++scene) {
        const double scale = 0.5 + scene * 0.6, heading = 0.3 + scene * 0.9;
        lxgeoview::model_t model;
        lxgeoview::view_t widget(&model);
        auto* layer = new lxgeoview::layer_t(&model);
        model.rootLayer()->addChild(layer);
        std::vector<std::unique_ptr<object_t>> objects;
        for (int i = 0; i < 300; ++i) {
            auto o = std::make_unique<object_t>();
            o->setName(QStringLiteral("O%1").arg(i));
            const double x = (unit(random) - 0.5) * 400 * scale, y = (unit(random) - 0.5) * 400 * scale;
            const double w = (20 + unit(random) * 150) * scale, h = (20 + unit(random) * 150) * scale;
            const bool square = i % 2 == 0, line = i % 3 == 0;
            const double a = unit(random) * M_PI;
            if (square)
                o->setPoints({rawAt(x, y), rawAt(x + w, y), rawAt(x + w, y + h), rawAt(x, y + h)});
            else
                o->setPoints({rawAt(x, y), rawAt(x + w * std::cos(a), y + w * std::sin(a)), rawAt(x + w, y - h)});
            o->setIsPolyline(line);
            layer->addChild(new objectItem_t(o.get(), layer));
            objects.push_back(std::move(o));
        }
        canvas_t canvas(400, scale);
        canvas.view.heading = heading;
        canvas.view.headingChanged = true;
        canvas.view.calcXYBounds();
        canvas.view.headingChanged = false;
        canvas.view.view = &widget;
        recordingDetector_t detector;
        detector.setViewContext(lxgeoview::viewContext_t(&canvas.view));
        const lxgeoview::viewContext_t view(&canvas.view);
        for (const auto& o : objects) {
            const std::vector<coordXY_t>& xy = o->projectedPoints();
            for (std::size_t k = 0; k + 1 < xy.size(); ++k) {
                // A pixel 9.5 to 12 pixels off the edge, beside a point along it.
                const double t = unit(random), dx = xy[k + 1].x - xy[k].x, dy = xy[k + 1].y - xy[k].y;
                const double length = std::hypot(dx, dy), off = (9.5 + 2.5 * unit(random)) * scale;
                const coordXY_t at(xy[k].x + t * dx - dy / length * off, xy[k].y + t * dy + dx / length * off);
                const QPoint pixel = view.coordToPixel(at);
                if (!canvas.view.pixelBounds.contains(pixel))
                    continue;
                lxgeoview::layer_t::setHitIndexEnabled(false);
                detector.findHit(pixel);
                const auto walked = detector.hits;
                lxgeoview::layer_t::setHitIndexEnabled(true);
                detector.findHit(pixel);
                ASSERT_EQ(detector.hits, walked) << "scene " << scene << " pixel " << pixel.x() << "," << pixel.y();
                edgeHits += int(walked.size());
            }
        }
    }
    EXPECT_GT(edgeHits, 100);   // the pixels did reach the edges
}

}
