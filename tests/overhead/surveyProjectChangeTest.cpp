// A project change while a CSV import runs, for the points and the objects
// alike (one store serves both): what is saved while the new project's load
// waits for the import writes no file, and both projects' files stay as the
// test wrote them; a save during an import of the same project writes as
// ever, and once the new project has loaded saves write again.
#include "scriptedPrompts.h"
#include "surveyDataTestUtil.h"

#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/pointType.h>
#include <hestrel-overhead1/projectManager.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace hestrel::overhead;
using namespace surveyDataTest;

namespace {

// Radians of the degrees used below, 12 decimals (python3: "%.12f" % math.radians(d)):
//   28 -> 0.488692190558   -91 -> -1.588249619315
const char* const lat28 = "0.488692190558";
const char* const lonMinus91 = "-1.588249619315";

struct pointsKind {
    static pointManager_t& manager() { return pointManager_t::instance(); }
    static QString file() { return QStringLiteral("points.ini"); }
    static const std::vector<point_t*>& items() { return manager().points(); }
    // A Wellhead, visible, no watch circle, not joined, as points.ini keeps it.
    static QByteArray entry(int i, const char* name, const char* lat, const char* lon) {
        const QByteArray k = "point_" + QByteArray::number(i) + "_";
        return k + "name=" + name + "\n" + k + "lat=" + lat + "\n" + k + "lon=" + lon + "\n" + k +
               "type=Wellhead\n" + k + "visible=true\n" + k + "watch_circle=0.00\n" + k + "joined_point=false\n";
    }
    // The same point in a points CSV line, at 28 N 91 W.
    static QByteArray csvLine(const char* name) { return QByteArray(name) + ",28,-91,7,1,0.00,0,0.00,0.00\n"; }
    static bool add(const char* name, double lat, double lon) {
        point_t p;
        p.setName(QString::fromLatin1(name));
        p.setType(pointWellhead);
        p.setPosition(lxgeodesy::coordLL_t(lon, lat));
        return manager().addPoint(p);
    }
    static void save() { manager().savePoints(); }
    static void import(const QString& csv) { manager().importPoints(csv, false); }
    static void clear() { manager().clearPoints(); }
    static const char* updated() { return "Points File Updated"; }
};

struct objectsKind {
    static objectManager_t& manager() { return objectManager_t::instance(); }
    static QString file() { return QStringLiteral("objects.ini"); }
    static const std::vector<object_t*>& items() { return manager().objects(); }
    // A cyan Block of one vertex, as objects.ini keeps it.
    static QByteArray entry(int i, const char* name, const char* lat, const char* lon) {
        const QByteArray k = "object_" + QByteArray::number(i) + "_";
        return k + "name=" + name + "\n" + k + "type=Block\n" + k + "line_width=1\n" + k + "line_style=1\n" + k +
               "polyline=false\n" + k + "warn_scale=1.00\n" + k + "ref_point=-1\n" + k + "color=#00ffff\n" + k +
               "visible=true\n" + k + "point_0_lat=" + lat + "\n" + k + "point_0_lon=" + lon + "\n";
    }
    static QByteArray csvLine(const char* name) { return QByteArray(name) + ",1,1,1,0,1.00,-1,#00ffff,1,28,-91\n"; }
    static bool add(const char* name, double lat, double lon) {
        object_t o;
        o.setName(QString::fromLatin1(name));
        o.setType(1);
        o.setLineWidth(1);
        o.setLineStyle(Qt::SolidLine);
        o.setColor(QColor(Qt::cyan));
        o.setPoints({lxgeodesy::coordLL_t(lon, lat)});
        return manager().addObject(o);
    }
    static void save() { manager().saveObjects(); }
    static void import(const QString& csv) { manager().importObjects(csv, false); }
    static void clear() { manager().clearObjects(); }
    static const char* updated() { return "Objects File Updated"; }
};

template <typename kind_t> class SurveyProjectChange : public ::testing::Test {
protected:
    void SetUp() override {
        root = tmp.path() + "/";
        for (const char* p : {"A", "B"}) {
            QDir().mkpath(project(p));
            writeFile(project(p) + "ProjectInfo.ini", QByteArray("project_client_name=") + p + " Client\n");
        }
        writeFile(project("A") + kind_t::file(), aBytes);
        writeFile(project("B") + kind_t::file(), bBytes);
        writeFile(csv(), kind_t::csvLine("C1"));
        projects().setDataDir(root + "data");
        projects().setProjectsDir(root + "projects");
        ASSERT_TRUE(projects().setCurrentProject("A"));
        kind_t::manager().handleNewProject();
        ASSERT_TRUE(waitIdle(kind_t::manager()));
    }
    void TearDown() override {
        waitIdle(kind_t::manager());
        kind_t::clear();
    }
    static projectManager_t& projects() { return projectManager_t::instance(); }
    QString project(const char* name) const { return root + "projects/" + name + "/"; }
    QString csv() const { return root + "import.csv"; }
    QByteArray fileOf(const char* name) const { return readFile(project(name) + kind_t::file()); }
    int updates(const QSignalSpy& messages) const {
        int n = 0;
        for (const QList<QVariant>& m : messages)
            n += m[0].toString() == QLatin1String(kind_t::updated());
        return n;
    }

    QTemporaryDir tmp;
    QString root;
    scriptedPrompts_t prompts;   // the former projects directory's project is missing here
    const QByteArray aBytes = kind_t::entry(0, "A1", "0.100000000000", "0.200000000000");
    const QByteArray bBytes = kind_t::entry(0, "B1", "0.300000000000", "0.400000000000") +
                              kind_t::entry(1, "B2", "0.310000000000", "0.410000000000");
};

using kinds = ::testing::Types<pointsKind, objectsKind>;
TYPED_TEST_SUITE(SurveyProjectChange, kinds);

// B is chosen while A's import runs: the store points at B's file and waits
// for the import before B's load. A save then (of an item the operator added)
// would write the emptied list over B's file, which B's load then reads.
TYPED_TEST(SurveyProjectChange, SaveWhileTheNewProjectWaitsForAnImportWritesNoFile) {
    auto& m = TypeParam::manager();
    QSignalSpy messages(&m, &std::remove_reference_t<decltype(m)>::newAlertMessage);
    TypeParam::import(this->csv());
    ASSERT_TRUE(m.isThreadRunning());
    ASSERT_TRUE(this->projects().setCurrentProject("B"));
    ASSERT_TRUE(m.isThreadRunning()) << "the import ended before the project change; the test shows nothing";
    m.handleNewProject();
    ASSERT_TRUE(TypeParam::add("N", 0.5, 0.05));
    TypeParam::save();
    ASSERT_TRUE(waitIdle(m));

    EXPECT_EQ(namesOf(TypeParam::items()), (std::vector<std::string>{"B1", "B2"}));
    EXPECT_EQ(this->fileOf("A").toStdString(), this->aBytes.toStdString());
    EXPECT_EQ(this->fileOf("B").toStdString(), this->bBytes.toStdString());
    EXPECT_EQ(this->updates(messages), 0);

    // B has loaded: the operator's next save writes B's items and the new one.
    ASSERT_TRUE(TypeParam::add("N", 0.5, 0.05));
    TypeParam::save();
    ASSERT_TRUE(waitIdle(m));
    EXPECT_EQ(this->fileOf("B").toStdString(),
              (this->bBytes + TypeParam::entry(2, "N", "0.500000000000", "0.050000000000")).toStdString());
    EXPECT_EQ(this->updates(messages), 1);
}

// No project change: an item added and saved while A's own import runs lands
// in A's list and file, and the import's items follow it when it ends.
TYPED_TEST(SurveyProjectChange, SaveDuringAnImportOfTheSameProjectWritesAsEver) {
    auto& m = TypeParam::manager();
    TypeParam::import(this->csv());
    ASSERT_TRUE(m.isThreadRunning());
    ASSERT_TRUE(TypeParam::add("N", 0.5, 0.05));
    TypeParam::save();
    ASSERT_TRUE(waitIdle(m));
    EXPECT_EQ(namesOf(TypeParam::items()), (std::vector<std::string>{"A1", "N", "C1"}));
    EXPECT_EQ(this->fileOf("A").toStdString(),
              (this->aBytes + TypeParam::entry(1, "N", "0.500000000000", "0.050000000000") +
               TypeParam::entry(2, "C1", lat28, lonMinus91))
                  .toStdString());
    EXPECT_EQ(this->fileOf("B").toStdString(), this->bBytes.toStdString());
}

}
