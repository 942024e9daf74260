// The project details record in ProjectInfo.ini: keys in order, UTF-8 written,
// Latin-1 still read, the personnel loop's stopping rule, the logo.
#include <hestrel-overhead1/projectDetails.h>

#include <lxconfig4/config.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

using hestrel::overhead::projectDetails_t;

namespace {
// Builds the path from the compile-time test data directory and returns an empty string when the
// file cannot be opened, so a missing fixture fails the comparison instead of aborting the test.
std::string fixture(const char* name) {
    QFile f(QStringLiteral(DRAVEL_TEST_DATA "/overhead/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll().toStdString() : std::string();
}

// One record that exercises every field the tests compare: a non-ASCII client name, a location
// with quotes and an embedded line feed, multi-line comments and two persons.
projectDetails_t sample() {
    projectDetails_t details;
    details.setClientName(QStringLiteral("Ærø Offshore"));
    // The line feed is followed by text shaped like a project_logo key, so the round trip shows
    // the location coming back as one value rather than spilling into another key.
    details.setLocation(QStringLiteral("Gulf \"Block\" 7\nproject_logo=injected"));
    details.setComments(QStringLiteral("a\nb"));
    // The third field is true for the first person and false for the second, so a loader that
    // fixed it to one value would fail the personnel comparison.
    details.setPersonnel({{QStringLiteral("Party Chief"), QStringLiteral("J. Doe"), true},
                          {QStringLiteral("Surveyor"), QStringLiteral("A. N. Other"), false}});
    return details;
}
}

// projectDetails.ini is hand-written: "a\nb" is the bytes 61 0A 62, Base64 "YQpi".
TEST(ProjectDetails, WritesTheKeysInOrderAsUtf8) {
    lxconfig::config_t cfg;
    // The output is compared as a whole text, so it checks key order and the UTF-8 bytes of "Ærø"
    // as well as the values.
    sample().saveProjectSettings(cfg);
    EXPECT_EQ(cfg.toText(), fixture("projectDetails.ini"));
}

TEST(ProjectDetails, RoundTripKeepsTextsPersonnelAndLogoPixels) {
    projectDetails_t details = sample();
    // A 3×2 image with one differing pixel at (2, 1): if the logo were flipped, transposed or
    // rescaled, the comparison below would catch it.
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(QColor(10, 200, 30));
    image.setPixelColor(2, 1, QColor(255, 0, 128));
    details.setLogo(QPixmap::fromImage(image));
    // CR LF, both quote kinds and a non-ASCII letter in one value, replacing the sample's simpler
    // comments for this round trip.
    details.setComments(QStringLiteral("line 1\r\n'quoted' \"twice\"\nΩ"));
    lxconfig::config_t cfg;
    details.saveProjectSettings(cfg);
    lxconfig::config_t reread;
    // Reparsing the text, rather than reusing cfg, makes the load go through the serialized form
    // the way a file on disk would.
    reread.fromText(cfg.toText());
    projectDetails_t loaded;
    loaded.loadProjectSettings(reread);
    EXPECT_EQ(loaded.clientName(), details.clientName());
    EXPECT_EQ(loaded.location(), details.location());
    EXPECT_EQ(loaded.comments(), details.comments());
    EXPECT_EQ(loaded.personnel(), details.personnel());
    // The loaded pixmap may come back in another pixel format, so it is converted to ARGB32 before
    // comparing it with the source image.
    EXPECT_EQ(loaded.logo().toImage().convertToFormat(QImage::Format_ARGB32), image);
}

// projectDetailsLatin1.ini holds Latin-1 bytes (C6 72 F8 = "Ærø"; comments Base64
// "5g==" is the single byte E6 = "æ") and persons 0 and 2 without person 1.
TEST(ProjectDetails, ReadsLatin1FilesAndStopsPersonnelAtTheFirstGap) {
    lxconfig::config_t cfg;
    cfg.fromText(fixture("projectDetailsLatin1.ini"));
    projectDetails_t details;
    // Set beforehand to show that loading this fixture leaves them as they are; the next test
    // shows that a config saved without a logo does clear one.
    details.setLocation(QStringLiteral("kept"));
    details.setLogo(QPixmap(2, 2));
    details.loadProjectSettings(cfg);
    EXPECT_EQ(details.clientName(), QStringLiteral("Ærø"));
    EXPECT_EQ(details.comments(), QStringLiteral("æ"));
    // ASSERT rather than EXPECT, so the [0] access below never runs on an empty list.
    ASSERT_EQ(details.personnel().size(), 1);
    EXPECT_EQ(details.personnel()[0].title, QStringLiteral("Chief"));
    EXPECT_EQ(details.location(), QStringLiteral("kept"));
    EXPECT_FALSE(details.logo().isNull());
}

TEST(ProjectDetails, MissingSignatureEndsPersonnelAndNullLogoStaysNull) {
    lxconfig::config_t cfg;
    sample().saveProjectSettings(cfg);
    // Removing only person 1's signature key is enough to end the loop there, so person 0 is the
    // only one loaded.
    cfg.removeKey("project_personnel_1_signature");
    projectDetails_t details;
    details.setLogo(QPixmap(2, 2));
    details.loadProjectSettings(cfg);
    EXPECT_EQ(details.personnel().size(), 1);
    EXPECT_TRUE(details.logo().isNull());
    lxconfig::config_t empty;
    // An empty config rebuilds personnel as empty but leaves the client name from the earlier
    // load, because absent text keys do not overwrite the field.
    details.loadProjectSettings(empty);
    EXPECT_TRUE(details.personnel().isEmpty());
    EXPECT_EQ(details.clientName(), QStringLiteral("Ærø Offshore"));
}
