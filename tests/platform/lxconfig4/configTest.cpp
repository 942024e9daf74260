/*
 * Tests the key-value settings store config_t and the engine's LXConfig against hand-written
 * fixtures and round trips. A store built in code is written and compared byte for byte with
 * written.ini, and that fixture is read back and every value type checked. Further tests cover old
 * and malformed files, escaping of separators and newlines in keys and values, key order, and a
 * failed write that must leave the old file in place. LXConfig is checked for numbers, text and an
 * enum through the lxConfigEncode and lxConfigDecode pair declared beside it.
 */
#include <lxconfig4/LXConfig.h>
#include <lxconfig4/config.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cfloat>
#include <csignal>
#include <sys/resource.h>

using namespace lxconfig;

namespace {

// A key or value with a number after it.
std::string numbered(std::string text, size_t i) {
    text += std::to_string(i);
    return text;
}

std::string fixture(const char* name)
{
    return std::string(DRAVEL_TEST_DATA) + "/lxconfig4/" + name;
}

std::string fileBytes(const QString& path)
{
    QFile f(path);
    // A failed open is reported, and the empty read then also fails the comparison.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << path.toStdString();
    return f.readAll().toStdString();
}

// The store behind the hand-written fixture written.ini.
config_t sampleStore()
{
    // The order of these calls is the key order written to the file and compared on reading.
    config_t c("sample");
    c.setValue("name", "Survey North");
    c.setValue("empty", "");
    // A key with no value: hasKey is true and hasValue false.
    c.setKey("flag");
    c.setValue("enabled", true);
    c.setValue("count", -3);
    c.setValue("level", 8u);
    c.setValue("zoom", 2.5, 2);
    c.setValue("center_lat", 27.25, 12);
    c.setValue("accuracy", 0.1f, 2);
    c.setValue("path", "C:\\data\\projects");
    c.setValue("note", "line one\nline two\r\nthree");
    c.setValue("equation", "a=b");
    c.setValue("key=with", "value");
    // The newline must be escaped on writing, else "evil=1" would become a key of its own when
    // read back.
    c.setValue("injected", "x\nevil=1");
    c.setValue("city", QString::fromUtf8("Troms\xc3\xb8"));
    return c;
}

}

TEST(ConfigFile, WritesTheFixtureByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    ASSERT_TRUE(sampleStore().write(path));
    EXPECT_EQ(fileBytes(path), fileBytes(QString::fromStdString(fixture("written.ini"))));
}

TEST(ConfigFile, ReadsBackEveryValueType)
{
    config_t c;
    ASSERT_TRUE(c.read(fixture("written.ini")));
    EXPECT_EQ(c.keys(), sampleStore().keys());

    std::string text;
    EXPECT_TRUE(c.getValue("note", text));
    EXPECT_EQ(text, "line one\nline two\r\nthree");
    EXPECT_TRUE(c.getValue("injected", text));
    EXPECT_EQ(text, "x\nevil=1");
    EXPECT_FALSE(c.hasKey("evil"));
    EXPECT_TRUE(c.getValue("path", text));
    EXPECT_EQ(text, "C:\\data\\projects");
    EXPECT_TRUE(c.getValue("equation", text));
    EXPECT_EQ(text, "a=b");
    EXPECT_TRUE(c.getValue("key=with", text));
    EXPECT_EQ(text, "value");
    QString city;
    EXPECT_TRUE(c.getValue("city", city));
    EXPECT_EQ(city, QString::fromUtf8("Troms\xc3\xb8"));

    EXPECT_TRUE(c.hasKey("flag"));
    EXPECT_FALSE(c.hasValue("flag"));
    EXPECT_TRUE(c.hasValue("empty"));

    bool b = false;
    int i = 0;
    unsigned u = 0;
    double v = 0;
    float f = 0;
    EXPECT_TRUE(c.getValue("enabled", b) && b);
    EXPECT_TRUE(c.getValue("count", i) && i == -3);
    EXPECT_TRUE(c.getValue("level", u) && u == 8u);
    EXPECT_TRUE(c.getValue("zoom", v) && v == 2.5);
    EXPECT_TRUE(c.getValue("center_lat", v) && v == 27.25);
    EXPECT_TRUE(c.getValue("accuracy", f) && f == 0.1f);

    // Missing keys and texts of another type leave the value as it was.
    i = 5;
    EXPECT_FALSE(c.getValue("missing", i));
    // "Survey North" is no integer, and "flag" has no value to parse.
    EXPECT_FALSE(c.getValue("name", i));
    EXPECT_FALSE(c.getValue("flag", i));
    EXPECT_EQ(i, 5);
}

// CR LF line ends, a line without a key, a Latin-1 line, a blank line, a raw
// Windows path, a key given twice and no final line end.
TEST(ConfigFile, ReadsOldFilesAndSkipsMalformedLines)
{
    config_t c;
    ASSERT_TRUE(c.read(fixture("old-crlf.ini")));
    EXPECT_EQ(c.keys(), (std::vector<std::string>{"name", "city", "path", "flag", "last"}));
    std::string text;
    EXPECT_TRUE(c.getValue("name", text));
    EXPECT_EQ(text, "Sud");
    EXPECT_TRUE(c.getValue("city", text));
    // The Latin-1 line comes back as UTF-8 text, two bytes for ø.
    EXPECT_EQ(text, "Troms\xc3\xb8");
    EXPECT_TRUE(c.getValue("path", text));
    EXPECT_EQ(text, "C:\\Users\\old");
    EXPECT_TRUE(c.getValue("last", text));
    EXPECT_EQ(text, "1");
    // flag is the line without a value.
    EXPECT_FALSE(c.hasValue("flag"));
}

TEST(ConfigFile, ValuesWithSeparatorsAndNewlinesRoundTrip)
{
    // Separator signs, backslashes before n and r, bare CR and LF, multibyte UTF-8, and spaces and
    // tabs that must not be trimmed.
    const std::vector<std::string> values = {
        "", "=", "==a==", "\\", "\\n", "a\\", "\n", "\r\n", "\r", "a\nb=c\nd", "\\\\r",
        "\xce\xa9 \xe2\x82\xac \xf0\x9f\x9a\xa2", " leading and trailing ", "tab\there"};
    config_t c;
    for (size_t i = 0; i < values.size(); ++i) {
        c.setValue(numbered("v", i), values[i]);
        // Each value also goes into a key, numbered to keep keys distinct, so keys need the same
        // escaping; the empty value gives the key "k0".
        c.setValue(numbered("k" + values[i], i), numbered("key ", i));
    }
    config_t back;
    back.fromText(c.toText());
    EXPECT_EQ(back.keys(), c.keys());
    for (size_t i = 0; i < values.size(); ++i) {
        std::string text;
        EXPECT_TRUE(back.getValue(numbered("v", i), text));
        EXPECT_EQ(text, values[i]);
        EXPECT_TRUE(back.getValue(numbered("k" + values[i], i), text));
    }
    // The whole file has one line per key.
    const std::string text = c.toText();
    // One raw newline per key shows no escaped value or key broke a line.
    EXPECT_EQ(size_t(std::count(text.begin(), text.end(), '\n')), c.keys().size());
}

TEST(ConfigFile, KeepsOrderAndRefusesEmptyKeys)
{
    config_t c;
    EXPECT_FALSE(c.setValue("", "x"));
    EXPECT_FALSE(c.setKey(""));
    EXPECT_FALSE(c.setValue("\xEF\xBB\xBFkey", "x"));   // a byte-order mark would vanish on reading
    // A byte-order mark at the start of the text is dropped on reading, so the key is "first".
    c.fromText("\xEF\xBB\xBF" "first=1\n");
    EXPECT_EQ(c.keys(), std::vector<std::string>{"first"});
    c.clear();
    // Trace: b=1 and a=2 are added, b=3 overwrites in place, setKey drops a's value but keeps its
    // place, removing a missing key does nothing, c=4 goes last, and removing b leaves "a" and
    // "c=4".
    c.setValue("b", 1);
    c.setValue("a", 2);
    c.setValue("b", 3);
    c.setKey("a");
    c.removeKey("missing");
    c.setValue("c", 4);
    c.removeKey("b");
    EXPECT_EQ(c.toText(), "a\nc=4\n");
    // Entries laid over: a shared key keeps its place, a new one goes last.
    config_t over;
    over.fromText("c=5\nd\na=6\n");
    c.setEntries(over);
    // c takes 5 and a takes 6 in their places; d is new and goes last with no value.
    EXPECT_EQ(c.toText(), "a=6\nc=5\nd\n");
    c.clear();
    EXPECT_TRUE(c.isEmpty());
}

TEST(ConfigFile, FailedWriteKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.ini");
    config_t old;
    old.setValue("kept", "yes");
    ASSERT_TRUE(old.write(path));

    config_t big;
    // 4096 bytes exceed the 1024-byte limit set below.
    big.setValue("data", std::string(4096, 'x'));
    // Limit the size of any file this process writes: the new file cannot be
    // completed. This works for root too, unlike a read-only directory.
    struct rlimit saved;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Without ignoring SIGXFSZ, passing the size limit would end the process instead of failing
    // the write.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = saved;
    small.rlim_cur = 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool written = big.write(path);
    // Limit and handler are restored right after the write, before any check can return early.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(fileBytes(path), "kept=yes\n");
    // No partly written file is left beside the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"settings.ini"});

    EXPECT_FALSE(big.write(dir.filePath("no/such/dir/settings.ini")));
    EXPECT_FALSE(big.write("/no/such/dir/settings.ini"));
    config_t unread;
    unread.setValue("x", 1);
    // A failed read keeps the entries already held.
    EXPECT_FALSE(unread.read(dir.filePath("missing.ini")));
    EXPECT_TRUE(unread.hasKey("x"));
}

namespace engineTest {
enum class mode_t { off, averaged, peak };
std::string lxConfigEncode(mode_t m) { return std::to_string(int(m)); }
bool lxConfigDecode(const std::string& text, mode_t& m)
{
    int i = 0;
    // Numbers outside 0..2 are refused, so a stored "5" cannot be read as a mode.
    if (!lxconfig::lxConfigDecode(text, i) || i < 0 || i > 2)
        return false;
    m = mode_t(i);
    return true;
}
}

TEST(EngineConfig, GetAndSetShareTheFileFormat)
{
    LXConfig c;
    c.set("ais_max_age", 0.1);
    c.set("ais_max_range", DBL_MAX);
    c.set("ratio", 1.0f / 3.0f);
    c.set("port", 7u);
    c.set("name", "Blended \xc3\xa9");
    c.set("mode", engineTest::mode_t::peak);
    c.set("port", 9u);
    // port keeps its first place with the new value 9; doubles print with enough digits to read
    // back exactly, DBL_MAX as 1.7976931348623157e+308 and the float 1/3 as 0.33333334.
    EXPECT_EQ(c.toText(), "ais_max_age=0.1\nais_max_range=1.7976931348623157e+308\nratio=0.33333334\n"
                          "port=9\nname=Blended \xc3\xa9\nmode=2\n");

    LXConfig back;
    back.fromText(c.toText());
    double v = 0;
    float f = 0;
    unsigned u = 0;
    std::string s;
    engineTest::mode_t m = engineTest::mode_t::off;
    EXPECT_TRUE(back.get("ais_max_age", v) && v == 0.1);
    EXPECT_TRUE(back.get("ais_max_range", v) && v == DBL_MAX);
    EXPECT_TRUE(back.get("ratio", f) && f == 1.0f / 3.0f);
    EXPECT_TRUE(back.get("port", u) && u == 9u);
    EXPECT_TRUE(back.get("name", s) && s == "Blended \xc3\xa9");
    EXPECT_TRUE(back.get("mode", m) && m == engineTest::mode_t::peak);

    back.set("mode", std::string("5"));
    // The failed decode and the missing key leave m and v as they were.
    EXPECT_FALSE(back.get("mode", m));
    EXPECT_FALSE(back.get("missing", v));
    EXPECT_EQ(m, engineTest::mode_t::peak);
    EXPECT_EQ(v, DBL_MAX);
}
