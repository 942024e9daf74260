// The fixes file: written byte for byte as the hand-written fixture, read back,
// broken entries skipped and a failed load keeping the fixes.
#include <gtest/gtest.h>

#include <hestrel1/fixManager.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

using hestrel::fixes::fixManager_t;

// Tests the fixes store through its process-wide instance, so SetUp clears it before adding two
// fixes and TearDown clears it again, and no test sees another test's fixes. A save is compared
// byte for byte with a stored fixture, and the fixture is loaded back and checked field by field.
// Broken and failing loads are checked for the kept fixes, the skip count and the error text.
// bytes reads a whole file and gives an empty array when the file cannot be opened.
QByteArray bytes(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

const QString data = QStringLiteral(DRAVEL_TEST_DATA "/hestrel1/");

class FixesFile : public ::testing::Test {
protected:
    void SetUp() override {
        manager.clearFixes();
        manager.addFix(0, 1700000000.25, 1, lxgeodesy::coordLL_t(-1.5, 0.47), 12.5, "Man Overboard");
        // The second description holds a newline, so a save must keep it inside one entry; loaded
        // back from the fixture it is the fix with id 2.
        manager.addFix(0, 1700000060.0, 0, lxgeodesy::coordLL_t(2.25, -0.1), 0.0, "Line 1\nstart");
    }
    void TearDown() override { manager.clearFixes(); }
    fixManager_t& manager = fixManager_t::instance();
    QTemporaryDir tmp;
};

TEST_F(FixesFile, WritesTheFixtureByteForByteAndReadsItBack) {
    const QString file = tmp.filePath("fixes.cnf");
    ASSERT_TRUE(manager.saveFixes(file));
    EXPECT_EQ(bytes(file), bytes(data + "fixes.cnf"));

    manager.clearFixes();
    ASSERT_TRUE(manager.loadFixes(data + "fixes.cnf"));
    ASSERT_EQ(manager.fixes().size(), 2);
    // Index 1 is the second entry: built from coordLL_t(2.25, -0.1), it reads back as latitude
    // -0.1 and longitude 2.25.
    const auto* f = manager.fixes()[1];
    EXPECT_EQ(f->id(), 2u);
    EXPECT_EQ(f->type(), hestrel::fixes::fixTypeEvent);
    EXPECT_DOUBLE_EQ(f->rawPosition().latitude, -0.1);
    EXPECT_DOUBLE_EQ(f->rawPosition().longitude, 2.25);
    EXPECT_EQ(f->description(), "Line 1\nstart");
}

TEST_F(FixesFile, SkipsBrokenFixesAndSaysSo) {
    ASSERT_TRUE(manager.loadFixes(data + "fixes-broken.cnf"));
    ASSERT_EQ(manager.fixes().size(), 1);
    EXPECT_EQ(manager.fixes()[0]->description(), "kept");
    EXPECT_EQ(manager.skippedOnLastLoad(), 2u);
    EXPECT_FALSE(manager.errorString().isEmpty());
}

TEST_F(FixesFile, FailuresKeepTheFixesAndTheFile) {
    // The second path is a settings file from another fixture folder, so loading must be refused
    // for its content and not only for a missing file.
    const struct { const char* what; QString path; } bad[] = {
        {"missing file", tmp.filePath("absent.cnf")}, {"not a fixes file", data + "../app/devices.ini"}};
    for (const auto& b : bad) {
        EXPECT_FALSE(manager.loadFixes(b.path)) << b.what;
        EXPECT_FALSE(manager.errorString().isEmpty()) << b.what;
        // Neither failure may touch the two fixes from SetUp.
        EXPECT_EQ(manager.fixes().size(), 2) << b.what;
    }
    EXPECT_FALSE(manager.saveFixes(tmp.filePath("no/such/folder/fixes.cnf")));
    EXPECT_FALSE(manager.errorString().isEmpty());
}

}
