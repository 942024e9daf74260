// The blended device's stored sources: the keys byte for byte against a
// hand-written file, and the reading rules as a table.
#include <vorn-gui-blended1/blendedStoredSources.h>

#include <lxconfig4/config.h>

#include <QFile>

#include <gtest/gtest.h>

#include <sstream>

using namespace vorn_common_qt;

namespace {

// Opens the named file under the test data's blended folder. A failed open is recorded as a
// failure with the file's name, but the test carries on with whatever readAll returns.
std::string fixture(const char* name) {
    QFile f(QStringLiteral(DRAVEL_TEST_DATA "/blended/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll().toStdString();
}

// The lines of a text whose keys pass the filter.
std::string lines(const std::string& text, bool (*keep)(const std::string&)) {
    // getline drops each newline and the loop adds one back. A last line with no newline in the
    // text still ends with one in the result, and the order of lines is kept.
    std::istringstream in(text);
    std::string out, line;
    while (std::getline(in, line))
        if (keep(line))
            out += line + "\n";
    return out;
}

// "rate=0.5 att=5,6 hdg=7 pos=gps:8[],rb:9[T1,T2]"
std::string summary(const blendedStoredSources_t& s) {
    std::ostringstream out;
    // to_string gives six decimals, and only the first four characters are kept. So 0.5 becomes
    // "0.500000" and then "0.50", and 1000 becomes "1000". With no rate, "-" is printed.
    out << "rate=" << (s.hasRate ? std::to_string(s.rate).substr(0, 4) : "-") << " att=";
    // Each port is cast to unsigned so that it prints as a number even if its type is a character
    // type. Lists are joined with commas, and an empty list prints nothing after the "=".
    for (size_t i = 0; i < s.attitude.size(); ++i)
        out << (i ? "," : "") << unsigned(s.attitude[i].port);
    out << " hdg=";
    for (size_t i = 0; i < s.heading.size(); ++i)
        out << (i ? "," : "") << unsigned(s.heading[i].port);
    out << " pos=";
    for (size_t i = 0; i < s.position.size(); ++i) {
        // A position source prints its configured type as text, then the port from its shared
        // config, then its targets' names in brackets. A source with no targets prints "[]".
        out << (i ? "," : "") << toConfigString(s.position[i].config->positionSourceType()).toStdString() << ":"
            << unsigned(s.position[i].config->port) << "[";
        for (size_t j = 0; j < s.position[i].targets.size(); ++j)
            out << (j ? "," : "") << s.position[i].targets[j].name.toStdString();
        out << "]";
    }
    return out.str();
}

TEST(BlendedStoredSources, Port3FileReadsAndWritesBackByteForByte) {
    const std::string text = fixture("guiSettingsPort3.ini");
    lxconfig::config_t stored;
    stored.fromText(text);
    blendedStoredSources_t sources;
    sources.read(stored, 3);
    EXPECT_EQ(summary(sources), "rate=0.50 att=5,6 hdg=7 pos=gps:8[],rb:9[T1,T2]");
    // hasEntries is per port: the fixture holds port 3 keys but none for port 5.
    ASSERT_TRUE(blendedStoredSources_t::hasEntries(stored, 3));
    EXPECT_FALSE(blendedStoredSources_t::hasEntries(stored, 5));

    // Written from the records: every port 3 key but the forbid table's.
    lxconfig::config_t written;
    // write rebuilds the keys from the records read above. For the test to pass, the fixture must
    // list its port 3 keys in the order and format toText produces, with any source_forbid lines
    // as the only port 3 keys left out.
    sources.write(written, 3);
    EXPECT_EQ(written.toText(), lines(text, [](const std::string& l) {
                  // rfind with position 0 only matches at the start, so this is a starts-with test
                  // on the "port_3_" prefix.
                  return l.rfind("port_3_", 0) == 0 && l.find("source_forbid") == std::string::npos;
              }));
    // Copied as loaded: every port 3 key, nothing of others.
    lxconfig::config_t copied;
    // Unlike write, copyEntries carries the port 3 keys as loaded, so the forbid table's lines are
    // kept too.
    blendedStoredSources_t::copyEntries(stored, copied, 3);
    EXPECT_EQ(copied.toText(), lines(text, [](const std::string& l) { return l.rfind("port_3_", 0) == 0; }));
}

// name only appears in a failure message, text is the stored config, and expected is the summary
// string after reading port 3.
struct readCase {
    const char* name;
    const char* text;
    const char* expected;
};

class BlendedStoredRead : public ::testing::TestWithParam<readCase> {};

// Every case reads port 3 only, so keys of other ports must leave the summary empty.
TEST_P(BlendedStoredRead, Summary) {
    const readCase& c = GetParam();
    lxconfig::config_t stored;
    stored.fromText(c.text);
    blendedStoredSources_t sources;
    sources.read(stored, 3);
    EXPECT_EQ(summary(sources), c.expected) << c.name;
}

// Builds the six legacy range/bearing keys for index n. Port and x are stringized, while target is
// pasted as a string literal so that it can be empty. For example, RB(1, 9, 1.5, "2") gives
// port_3_rb_source_1_port_id=9, offset_x=1.5 and target_number=2, with fixed latitude 0.1,
// longitude 0.2 and accuracy 1.
#define RB(n, port, x, target)                                                                             \
    "port_3_rb_source_" #n "_port_id=" #port "\nport_3_rb_source_" #n "_offset_x=" #x                   \
    "\nport_3_rb_source_" #n "_target_number=" target "\nport_3_rb_source_" #n "_target_latitude=0.1\n" \
    "port_3_rb_source_" #n "_target_longitude=0.2\nport_3_rb_source_" #n "_accuracy=1\n"

// The cases show these rules. Reading a list stops at the first missing index, so attitude 2 is
// never reached. A bad type or a not-a-number value drops only its own index. Legacy entries with
// the same port and offset_x join one source, until an offset change (2.5) starts a new one or an
// empty target name ends the gathering. The rate must be a number above 0 and at most 1000. Tests
// are named by index.
INSTANTIATE_TEST_SUITE_P(, BlendedStoredRead, ::testing::Values(
    readCase{"empty store", "", "rate=- att= hdg= pos="},
    readCase{"other port only", "port_4_att_source_0_port_id=1\n", "rate=- att= hdg= pos="},
    readCase{"attitude 0 and 2, no 1", "port_3_att_source_0_port_id=1\nport_3_att_source_2_port_id=2\n",
             "rate=- att=1 hdg= pos="},
    readCase{"unknown type skips its index only; missing type is GPS",
             "port_3_pos_source_0_type=sonar\nport_3_pos_source_0_port_id=1\n"
             "port_3_pos_source_1_port_id=2\nport_3_pos_source_2_type=usbl\nport_3_pos_source_2_port_id=3\n",
             "rate=- att= hdg= pos=gps:2[],usbl:3[]"},
    readCase{"legacy entries gathered by equal source",
             RB(0, 9, 1.5, "1") RB(1, 9, 1.5, "2") RB(2, 9, 1.5, "3") RB(3, 9, 2.5, "4"),
             "rate=- att= hdg= pos=rb:9[1,2,3],rb:9[4]"},
    readCase{"legacy empty target name ends the gathering",
             RB(0, 9, 0, "1") RB(1, 9, 0, "") RB(2, 9, 0, "3"), "rate=- att= hdg= pos=rb:9[1]"},
    readCase{"legacy port above 255 skipped, not bound to its low byte",
             RB(0, 259, 0, "1") RB(1, 9, 0, "2"), "rate=- att= hdg= pos=rb:9[2]"},
    readCase{"not-a-number entry skipped, the list goes on",
             "port_3_att_source_0_port_id=1\nport_3_att_source_0_roll_correction=nan\n"
             "port_3_att_source_1_port_id=2\nport_3_hdg_source_0_port_id=4\nport_3_hdg_source_0_correction=inf\n",
             "rate=- att=2 hdg= pos="},
    readCase{"rate not a number", "port_3_update_rate=nan\n", "rate=- att= hdg= pos="},
    readCase{"rate zero", "port_3_update_rate=0\n", "rate=- att= hdg= pos="},
    readCase{"rate above 1000 Hz", "port_3_update_rate=1000.5\n", "rate=- att= hdg= pos="},
    readCase{"rate 1000 Hz", "port_3_update_rate=1000\n", "rate=1000 att= hdg= pos="}),
    [](const auto& info) { return std::to_string(info.index); });

}
