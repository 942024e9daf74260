/*
 * Tests the blended source configuration records: their defaults, the factory that builds a
 * position source configuration from a type number, and the conversions between type numbers and
 * display or config words. It also tests equality at the record level and at the base level, and
 * saving to and loading from an LXConfig under a key prefix. The create helper wraps each factory
 * result in a unique_ptr, so every test owns and frees what it gets. Saving is checked by the
 * exact key and value list it writes, and by a round trip through the config's text form.
 */
#include <blended_protocol/positionSourceConfig.h>
#include <blended_protocol/sourceConfig.h>

#include <lxconfig4/LXConfig.h>

#include <gtest/gtest.h>

#include <memory>

using namespace vorn::blended;

namespace {
// createConfig returns a raw pointer that the caller owns; for type numbers without a record it
// returns null, as the factory test shows.
std::unique_ptr<positionSourceConfig_t> create(unsigned type)
{
    return std::unique_ptr<positionSourceConfig_t>(positionSourceConfigFactory_t::instance().createConfig(type));
}
}

TEST(BlendedConfigs, Defaults)
{
    // The base record and the derived records all start with port 255.
    EXPECT_EQ(sourceConfig_t().port, 255);
    attitudeSourceConfig_t a;
    EXPECT_EQ(a.port, 255);
    EXPECT_EQ(a.pitchCorrection, 0.0);
    EXPECT_EQ(a.rollCorrection, 0.0);
    headingSourceConfig_t h;
    EXPECT_EQ(h.nominalAccuracy, 1.0);
    EXPECT_EQ(h.correction, 0.0);
    gpsSourceConfig_t g;
    EXPECT_EQ(g.lowQualityAccuracy, 10.0f);
    EXPECT_EQ(g.highQualityAccuracy, 5.0f);
    EXPECT_EQ(g.xOffset, 0.0);
    usblSourceConfig_t u;
    EXPECT_EQ(u.slantRangeAccuracyFactor, 0.02);
    EXPECT_EQ(u.fallbackAccuracy, 5.0);
    lblSourceConfig_t l;
    // An LBL record starts with a default target, so one comparison with positionTargetConfig_t()
    // checks every target field.
    EXPECT_EQ(l.target, positionTargetConfig_t());
    EXPECT_EQ(l.target.accuracy, 0.0f);
    EXPECT_TRUE(l.target.name.empty());
}

TEST(BlendedConfigs, FactoryMakesEachTypeAndNothingElse)
{
    // Types 0 to 3 each give a record whose positionSourceType matches the number and whose port
    // is the default; clone must keep the concrete type.
    for (unsigned t = 0; t < 4; ++t) {
        auto c = create(t);
        ASSERT_TRUE(c) << t;
        EXPECT_EQ(c->positionSourceType(), positionSourceType_t(t));
        EXPECT_EQ(c->port, 255);
        std::unique_ptr<positionSourceConfig_t> copy(c->clone());
        EXPECT_EQ(copy->positionSourceType(), positionSourceType_t(t));
    }
    // 4 is just past the last type; 256 and 260 reduce to 0 and 4 in their low 8 bits, so they
    // show that the whole number is checked, not just its low byte.
    for (unsigned t : {4u, 5u, 255u, 256u, 260u})
        EXPECT_FALSE(create(t)) << t;
}

TEST(BlendedConfigs, TypeWords)
{
    struct wordCase { unsigned type; const char* display; const char* config; };
    const wordCase cases[] = {{0, "GPS", "gps"}, {1, "Range/Bearing", "rb"}, {2, "USBL", "usbl"}, {3, "LBL", "lbl"}};
    for (const auto& c : cases) {
        EXPECT_EQ(toString(positionSourceType_t(c.type)), c.display);
        EXPECT_EQ(toConfigString(positionSourceType_t(c.type)), c.config);
        EXPECT_EQ(fromString(c.display), positionSourceType_t(c.type));
        EXPECT_EQ(fromConfigString(c.config), positionSourceType_t(c.type));
    }
    // positionSourceNone and the out-of-range type 9 both map to an empty word.
    EXPECT_EQ(toString(positionSourceNone), "");
    EXPECT_EQ(toConfigString(positionSourceType_t(9)), "");
    struct readCase { const char* text; bool config; };
    // Each miss is a word from the other table, a variant in case or with a trailing space, or
    // empty text; matching is exact, and on a miss both lookups give positionSourceNone.
    const readCase misses[] = {{"GPS", true}, {"gps", false}, {"gps ", true}, {"", true}, {"Rb", true}, {"usbl", false}};
    for (const auto& m : misses)
        EXPECT_EQ(m.config ? fromConfigString(m.text) : fromString(m.text), positionSourceNone) << m.text;
}

TEST(BlendedConfigs, EqualityOfThePlainRecords)
{
    attitudeSourceConfig_t a, b;
    EXPECT_EQ(a, b);
    // A difference of 1e-12 is enough to make the records unequal, so the comparison has no
    // tolerance.
    b.rollCorrection = 1e-12;
    EXPECT_NE(a, b);
    headingSourceConfig_t h, i;
    i.nominalAccuracy = 1.5;
    EXPECT_NE(h, i);
    i = h;
    // The port takes part in equality as well as the record's own fields.
    i.port = 3;
    EXPECT_NE(h, i);
    positionTargetConfig_t t, u;
    u.accuracy = 0.5f;
    EXPECT_NE(t, u);
    u = t;
    u.name = "x";
    EXPECT_NE(t, u);
}

TEST(BlendedConfigs, BaseEqualityIgnoresConcreteFields)
{
    gpsSourceConfig_t g1, g2;
    g2.highQualityAccuracy = 4.0f;
    const positionSourceConfig_t& b1 = g1;
    const positionSourceConfig_t& b2 = g2;
    // Through base references, the two GPS records compare equal although highQualityAccuracy
    // differs; the concrete operator== on the next lines does see it.
    EXPECT_TRUE(b1 == b2);
    EXPECT_FALSE(b1 != b2);
    EXPECT_FALSE(g1 == g2);

    lblSourceConfig_t l1, l2;
    l2.target.name = "A";
    EXPECT_TRUE(static_cast<const positionSourceConfig_t&>(l1) == l2);
    EXPECT_FALSE(l1 == l2);
    l2 = l1;
    l2.fallbackAccuracy = 6.0;
    EXPECT_FALSE(l1 == l2);
    // With a base reference on one side, the base comparison is used, and it ignores
    // fallbackAccuracy even though l1 == l2 sees the difference.
    EXPECT_TRUE(static_cast<const acousticSourceConfig_t&>(l1) == static_cast<const positionSourceConfig_t&>(l2));

    usblSourceConfig_t u;   // same base fields, other type
    // Records of different concrete types compare unequal at base level even when their base
    // fields match, so the type is part of the base comparison.
    EXPECT_TRUE(static_cast<const positionSourceConfig_t&>(u) != l1);
    g2 = g1;
    g2.zOffset = 0.5;
    // b1 and b2 still refer to g1 and g2, so this shows that zOffset is a base field that the base
    // comparison does check.
    EXPECT_TRUE(b1 != b2);
}

// Keys and texts written by hand: prefix + key, numbers in their shortest exact form.
TEST(BlendedConfigs, StorageKeys)
{
    // save writes one record into the given LXConfig; entries is the expected list of keys and
    // values in the order keys() returns them.
    struct storeCase {
        const char* name;
        std::function<void(LXConfig&)> save;
        std::vector<std::pair<std::string, std::string>> entries;
    };
    // The entries follow the order in which save writes them, not sorted order (att0_port_id comes
    // before att0_pitch_correction), so keys() must keep insertion order for these cases to pass.
    const storeCase cases[] = {
        {"attitude", [](LXConfig& c) { attitudeSourceConfig_t a; a.port = 3; a.pitchCorrection = 0.5; a.rollCorrection = -0.25; a.save(c, "att0_"); },
         {{"att0_port_id", "3"}, {"att0_pitch_correction", "0.5"}, {"att0_roll_correction", "-0.25"}}},
        {"heading", [](LXConfig& c) { headingSourceConfig_t h; h.save(c, "hdg1_"); },
         {{"hdg1_port_id", "255"}, {"hdg1_nominal_accuracy", "1"}, {"hdg1_correction", "0"}}},
        {"gps", [](LXConfig& c) { gpsSourceConfig_t g; g.port = 0; g.xOffset = 1.5; g.save(c, "p_"); },
         {{"p_port_id", "0"}, {"p_offset_x", "1.5"}, {"p_offset_y", "0"}, {"p_offset_z", "0"},
          {"p_low_quality_accuracy", "10"}, {"p_high_quality_accuracy", "5"}}},
        {"rangeBearing", [](LXConfig& c) { rangeBearingSourceConfig_t r; r.zOffset = -2; r.save(c, "rb_"); },
         {{"rb_port_id", "255"}, {"rb_offset_x", "0"}, {"rb_offset_y", "0"}, {"rb_offset_z", "-2"}}},
        {"lbl", [](LXConfig& c) { lblSourceConfig_t l; l.target.name = "T=1"; l.target.latitude = 0.5; l.target.accuracy = 2.5f; l.save(c, "l_"); },
         {{"l_port_id", "255"}, {"l_offset_x", "0"}, {"l_offset_y", "0"}, {"l_offset_z", "0"},
          {"l_slant_range_accuracy_factor", "0.02"}, {"l_fallback_accuracy", "5"},
          {"l_target_name", "T=1"}, {"l_target_latitude", "0.5"}, {"l_target_longitude", "0"}, {"l_target_accuracy", "2.5"}}},
    };
    for (const auto& c : cases) {
        LXConfig cfg;
        c.save(cfg);
        std::vector<std::pair<std::string, std::string>> got;
        // Reading every stored key back into a list lets one comparison check the key names, their
        // order, their count and their texts.
        for (const auto& k : cfg.keys()) {
            std::string v;
            cfg.getValue(k, v);
            got.emplace_back(k, v);
        }
        EXPECT_EQ(got, c.entries) << c.name;
    }
}

TEST(BlendedConfigs, SavedRecordsReloadEqual)
{
    LXConfig cfg;
    attitudeSourceConfig_t a;
    a.port = 9;
    a.pitchCorrection = 0.1;
    // A third has no short decimal form, so the reload comparison needs the text to carry enough
    // digits to read back the same double; the same holds for yOffset and the longitude.
    a.rollCorrection = 1.0 / 3.0;
    a.save(cfg, "a_");
    headingSourceConfig_t h;
    h.nominalAccuracy = 0.7;
    h.save(cfg, "h_");
    lblSourceConfig_t l;
    l.port = 2;
    l.yOffset = 12.345678901234;
    l.slantRangeAccuracyFactor = 0.031;
    l.target.name = "beacon";
    l.target.longitude = -1.2345678901234567;
    l.target.accuracy = 0.1f;
    l.save(cfg, "l_");
    // Through the text, as the engine's settings file stores it.
    LXConfig reread;
    // The values are written to text and parsed back, rather than read from the LXConfig they were
    // saved in.
    reread.fromText(cfg.toText());

    attitudeSourceConfig_t a2;
    ASSERT_TRUE(a2.load(reread, "a_"));
    EXPECT_EQ(a2, a);
    headingSourceConfig_t h2;
    ASSERT_TRUE(h2.load(reread, "h_"));
    EXPECT_EQ(h2, h);
    // The LBL record comes from the factory, and the static_cast makes the comparison use the
    // concrete operator==, so the target fields are checked too.
    auto l2 = create(positionSourceLbl);
    ASSERT_TRUE(l2->load(reread, "l_"));
    EXPECT_TRUE(*static_cast<lblSourceConfig_t*>(l2.get()) == l);
}

TEST(BlendedConfigs, LoadingRules)
{
    LXConfig cfg;
    cfg.setValue("x_low_quality_accuracy", "3");
    gpsSourceConfig_t g;
    g.port = 4;
    // There is no port key, so load returns false and reads nothing, even the low quality accuracy
    // key that is present.
    EXPECT_FALSE(g.load(cfg, "x_"));   // no port: nothing read
    EXPECT_EQ(g.port, 4);
    EXPECT_EQ(g.lowQualityAccuracy, 10.0f);

    cfg.setValue("x_port_id", "300");   // kept to its low 8 bits
    cfg.removeKey("x_low_quality_accuracy");
    cfg.setValue("x_high_quality_accuracy", "2");
    ASSERT_TRUE(g.load(cfg, "x_"));
    // 300 is 256 + 44, so keeping the low 8 bits of the port gives 44.
    EXPECT_EQ(g.port, 44);
    EXPECT_EQ(g.lowQualityAccuracy, 10.0f);   // missing key keeps its value
    EXPECT_EQ(g.highQualityAccuracy, 2.0f);

    LXConfig lbl;
    lbl.setValue("l_port_id", "1");
    lbl.setValue("l_fallback_accuracy", "7");
    lblSourceConfig_t l;
    EXPECT_FALSE(l.load(lbl, "l_"));          // no transponder keys
    EXPECT_EQ(l.fallbackAccuracy, 7.0);       // the acoustic part read so far stays
    for (const char* k : {"l_target_name", "l_target_latitude", "l_target_longitude"})
        lbl.setValue(k, "1");
    EXPECT_FALSE(l.load(lbl, "l_"));          // the target needs all four keys
    // A target missing one of its four keys is not applied in part: the name stays empty.
    EXPECT_TRUE(l.target.name.empty());
    lbl.setValue("l_target_accuracy", "0.5");
    EXPECT_TRUE(l.load(lbl, "l_"));
    // The name "1" comes from the loop above, which wrote "1" into each of the first three target
    // keys.
    EXPECT_EQ(l.target.name, "1");
    EXPECT_EQ(l.target.accuracy, 0.5f);

    LXConfig bad;
    bad.setValue("a_port_id", "three");
    attitudeSourceConfig_t a;
    // A port that is not a number makes load fail and leaves the default port 255.
    EXPECT_FALSE(a.load(bad, "a_"));
    EXPECT_EQ(a.port, 255);
}
