// The monitor context: where its files live and how sound names become paths.
#include <gtest/gtest.h>

#include <hestrel1/context.h>
#include <hestrel1/textColorForBackground.h>

#include <QFile>
#include <QStandardPaths>

namespace {

// Each test builds its own context with the same arguments, varying only the clear-config flag;
// the caller owns the result, which the tests hold in a unique_ptr.
hestrel::context_t* makeContext(bool clearConfig) {
    return new hestrel::context_t(4, "resource/Dravel", "10.4.0", clearConfig, "resource/LXgeodesy");
}

TEST(Context, KeepsItsFilesInTheUsersDataFolder) {
    std::unique_ptr<hestrel::context_t> c(makeContext(false));
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/Dravel/";
    EXPECT_EQ(c->appName(), "Dravel");
    EXPECT_EQ(c->version(), "10.4.0");
    EXPECT_EQ(c->appDataDir(), data);
    EXPECT_EQ(c->currentSettingsFile(), data + "Dravel.ini");
    EXPECT_TRUE(c->soundsDir().endsWith('/'));
}

// Only a plain file name in the sounds folder maps to a path, spaces allowed; an empty name, "."
// or "..", a name with a forward or back slash, or an absolute path all yield an empty QString.
TEST(Context, SoundNamesStayInsideTheSoundsFolder) {
    std::unique_ptr<hestrel::context_t> c(makeContext(false));
    const struct { const char* name; bool inside; } cases[] = {
        {"alarm.wav", true}, {"my alarm.wav", true}, {"", false}, {"..", false}, {".", false},
        {"../alarm.wav", false}, {"sub/alarm.wav", false}, {"..\\alarm.wav", false}, {"/etc/passwd", false}};
    for (const auto& t : cases)
        EXPECT_EQ(c->soundFilePath(t.name), t.inside ? c->soundsDir() + t.name : QString()) << t.name;
}

// The first context writes the settings file and is destroyed at the end of the block; a second
// one made with clear-config set must report it, remove the file and keep its bytes unchanged
// under the same name plus ".cleared".
TEST(Context, ClearConfigMovesTheSettingsFileAsideAndKeepsIt) {
    QString file;
    {
        std::unique_ptr<hestrel::context_t> c(makeContext(false));
        file = c->currentSettingsFile();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("key=value\n");
    }
    std::unique_ptr<hestrel::context_t> c(makeContext(true));
    EXPECT_TRUE(c->clearConfig());
    EXPECT_FALSE(QFile::exists(file));
    QFile aside(file + ".cleared");
    ASSERT_TRUE(aside.open(QIODevice::ReadOnly));
    EXPECT_EQ(aside.readAll(), "key=value\n");
}

TEST(Context, TicksOnRequest) {
    std::unique_ptr<hestrel::context_t> c(makeContext(false));
    // The clock is stopped first, so only the two manual tick() calls emit clockTimeout and the
    // count is exactly 2.
    c->stopClock();
    int ticks = 0;
    QObject::connect(c.get(), &hestrel::context_t::clockTimeout, [&] { ++ticks; });
    c->tick();
    c->tick();
    EXPECT_EQ(ticks, 2);
}

// Each case pairs a background with the text color expected on it; a failure prints the
// background's name.
TEST(TextColor, ReadableOnItsBackground) {
    const struct { QColor background; QColor text; } cases[] = {
        {Qt::white, Qt::black}, {Qt::yellow, Qt::black}, {QColor("#3cb043"), Qt::black},
        {Qt::black, Qt::white}, {QColor("#000080"), Qt::white}, {Qt::red, Qt::white}};
    for (const auto& t : cases)
        EXPECT_EQ(hestrel::textColorForBackground(t.background), t.text) << t.background.name().toStdString();
}

}
