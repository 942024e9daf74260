// Export and import of the settings file and of fixes, and dropping a file.
#include "windowFixture.h"

#include <hestrel1/device.h>
#include <hestrel1/fixManager.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Each test runs with devices.ini as the current settings file, loaded by a fully built window,
// and with a private temporary folder for exported files.
class SettingsFile : public windowFixture {
protected:
    // The base SetUp makes the context and deletes any old settings file, so it must run before
    // start copies the fixture into place; a failed ASSERT here stops the test body from running.
    void SetUp() override {
        windowFixture::SetUp();
        ASSERT_TRUE(tmp.isValid());
        start("devices.ini");
        // Whatever initialize left in events is dropped, so every test starts from an empty list.
        window->events.clear();
    }
    QString current() const { return context->currentSettingsFile(); }
    QString tmpFile(const char* name) const { return tmp.filePath(QString::fromLatin1(name)); }
    // Names come back in store order; devices.ini yields "GNSS 1", "Motion", "Blended Nav",
    // "Pilot", and other.ini yields "Bridge", which is how tests tell which file is in effect.
    QStringList deviceNames() const {
        QStringList names;
        for (hestrel::device_t* dev : hestrel::deviceStore_t::instance().devices())
            names << dev->name();
        return names;
    }
    QTemporaryDir tmp;
};

// Exports to the temporary folder, replaces the current file with other.ini and reloads it, then
// imports the export; the bytes and devices of devices.ini must come back.
TEST_F(SettingsFile, ExportThenImportIsByteIdentical) {
    const QByteArray original = bytes(current());
    window->fileAnswer = tmpFile("exported.ini");
    window->exportSettings();
    EXPECT_EQ(bytes(tmpFile("exported.ini")), original);
    EXPECT_EQ(QDir::currentPath(), tmp.path());   // the next dialog opens where the file went

    // Without this swap and reload the import would restore a file that never changed, and the
    // test could not show that importing replaces anything.
    ASSERT_TRUE(QFile::remove(current()));
    ASSERT_TRUE(QFile::copy(dataFile("other.ini"), current()));
    window->loadSettings();
    window->fileAnswer = tmpFile("exported.ini");
    window->importSettings();
    EXPECT_EQ(bytes(current()), original);
    EXPECT_EQ(bytes(tmpFile("exported.ini")), original);   // the source stays
    EXPECT_EQ(deviceNames(), QStringList({"GNSS 1", "Motion", "Blended Nav", "Pilot"}));
    EXPECT_TRUE(window->warnings.isEmpty()) << window->warnings.join('\n').toStdString();
    EXPECT_FALSE(window->configOpInProgress());
}

// Exporting onto the current file and importing from it must both leave its bytes as they were,
// with no warning.
TEST_F(SettingsFile, ExportOrImportOntoItselfKeepsTheFile) {
    const QByteArray original = bytes(current());
    window->fileAnswer = current();
    window->exportSettings();
    EXPECT_EQ(bytes(current()), original);
    window->importSettings();
    EXPECT_EQ(bytes(current()), original);
    EXPECT_TRUE(window->warnings.isEmpty()) << window->warnings.join('\n').toStdString();
}

// Both failures must produce exactly one warning each, in "title|text" form, with the text
// matching character for character; the settings file and the four open devices stay as they were.
TEST_F(SettingsFile, FailuresAreReportedAndChangeNothing) {
    const QByteArray original = bytes(current());
    const QString missingFolder = tmpFile("no/such/folder/x.ini");

    window->fileAnswer = missingFolder;
    window->exportSettings();
    window->fileAnswer = tmpFile("absent.ini");
    window->importSettings();
    EXPECT_EQ(window->warnings,
              QStringList({"Error Exporting File|Failed to export the settings file to\n" + missingFolder +
                               "\n\nPlease try again.",
                           "Error Copying File|Failed to copy the new  settings file from\n" + tmpFile("absent.ini") +
                               "\nPlease try again."}));
    EXPECT_EQ(bytes(current()), original);
    EXPECT_EQ(deviceNames().size(), 4);   // the devices stay open
    EXPECT_FALSE(window->configOpInProgress());

    // With no current file, export warns "Nothing to Export" and fileTitles stays empty, so no
    // file is chosen.
    window->warnings.clear();
    window->fileTitles.clear();
    ASSERT_TRUE(QFile::remove(current()));
    window->exportSettings();
    EXPECT_EQ(window->warnings, QStringList({"Nothing to Export|There is no current settings file to export."}));
    EXPECT_TRUE(window->fileTitles.isEmpty());
}

// One device that refuses to close stops the import before any file is chosen, and the settings
// bytes stay unchanged.
TEST_F(SettingsFile, BusyDeviceRefusesTheImport) {
    const QByteArray original = bytes(current());
    hestrel::deviceStore_t::instance().devices().first()->setCloseBlocked(true);
    window->fileAnswer = dataFile("other.ini");
    window->importSettings();
    EXPECT_EQ(window->warnings,
              QStringList({"Cannot Close Device(s)|At least one device is not able to be closed at this time.  Please "
                           "ensure no devices are uploading a file or updating firmware before importing new "
                           "settings."}));
    EXPECT_TRUE(window->fileTitles.isEmpty());
    EXPECT_EQ(bytes(current()), original);
    // Unblocked again because TearDown expects the device store to be empty once the window is
    // deleted.
    hestrel::deviceStore_t::instance().devices().first()->setCloseBlocked(false);
}

// what names the case; files are created in tmp as copies of other.ini; confirmAnswer replies to
// the confirmation; enterAccepted, asked and imported are the expected outcomes.
struct dropCase {
    const char* what;
    QStringList files;
    bool confirmAnswer;
    bool enterAccepted;
    bool asked;
    bool imported;
};

class DroppedFile : public SettingsFile, public ::testing::WithParamInterface<dropCase> {};

// Drag enter decides acceptance alone; the drop decides whether to ask for confirmation and
// whether other.ini replaces the devices.
TEST_P(DroppedFile, OnlyOneConfirmedIniFileIsImported) {
    const dropCase& c = GetParam();
    QList<QUrl> urls;
    for (const QString& f : c.files) {
        const QString path = tmpFile(f.toLatin1().constData());
        QFile::copy(dataFile("other.ini"), path);
        urls << QUrl::fromLocalFile(path);
    }
    QMimeData mime;
    mime.setUrls(urls);
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // A newly built event is already accepted, so it is reset here and only dragEnterEvent
    // accepting it counts.
    enter.setAccepted(false);
    window->dragEnterEvent(&enter);
    EXPECT_EQ(enter.isAccepted(), c.enterAccepted);

    window->confirmAnswer = c.confirmAnswer;
    QDropEvent drop(QPointF(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    window->dropEvent(&drop);
    EXPECT_EQ(window->confirmations.size(), c.asked ? 1 : 0);
    if (c.asked) {
        EXPECT_EQ(window->confirmations.first(), QStringLiteral("Confirm Import|Are you sure you want import this file?"));
    }
    // An import replaces the four devices with other.ini's single "Bridge".
    EXPECT_EQ(deviceNames(), c.imported ? QStringList({"Bridge"})
                                        : QStringList({"GNSS 1", "Motion", "Blended Nav", "Pilot"}));
}

// A lone .txt file is refused at drag enter yet still asked about on drop, without being imported;
// two files or none are never asked about.
INSTANTIATE_TEST_SUITE_P(
    , DroppedFile,
    ::testing::Values(dropCase{"one ini", {"a.ini"}, true, true, true, true},
                      dropCase{"suffix in capitals", {"b.INI"}, true, true, true, true},
                      dropCase{"answered no", {"c.ini"}, false, true, true, false},
                      dropCase{"not an ini", {"d.txt"}, true, false, true, false},
                      dropCase{"two files", {"e.ini", "f.ini"}, true, false, false, false},
                      dropCase{"no files", {}, true, false, false, false}),
    [](const auto& info) {
        // Parameter names may hold only letters, digits and underscores, so "one ini" becomes
        // "one_ini".
        std::string name = info.param.what;
        for (char& ch : name)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// Writes one fix to a file and reads it back, then shows that export and import into a missing
// folder each warn once and leave the existing fix alone.
TEST_F(SettingsFile, FixesRoundTripAndFailuresAreReported) {
    auto& fixes = hestrel::fixes::fixManager_t::instance();
    fixes.clearFixes();
    fixes.addFix(0, 1700000000.25, 1, lxgeodesy::coordLL_t(-1.5, 0.47), 12.5, QStringLiteral("Man Overboard"));
    window->fileAnswer = tmpFile("fixes.cnf");
    window->exportFixes();
    // Clearing first means the fix present after import can only have come from the file.
    fixes.clearFixes();
    window->importFixes();
    ASSERT_EQ(fixes.fixes().size(), 1);
    EXPECT_EQ(fixes.fixes().first()->description(), QStringLiteral("Man Overboard"));
    EXPECT_TRUE(window->warnings.isEmpty());

    window->fileAnswer = tmpFile("no/folder/fixes.cnf");
    window->exportFixes();
    window->importFixes();
    ASSERT_EQ(window->warnings.size(), 2);
    EXPECT_TRUE(window->warnings[0].startsWith("Error Exporting Fixes|"));
    EXPECT_TRUE(window->warnings[1].startsWith("Error Importing Fixes|"));
    EXPECT_EQ(fixes.fixes().size(), 1);   // a failed import keeps what was there
    // The fix manager is a single shared instance that outlives this test, so its fixes are
    // cleared here.
    fixes.clearFixes();
}

// Keys no writer of this run produces: a page this program does not build, and
// a device's stored configuration the engine has not answered for yet.
TEST_F(SettingsFile, SaveKeepsForeignKeysInTheirPlace) {
    // Puts a key of its own before every line of the fixture.
    QByteArray imported = "unbuilt_page_width=300\n" + bytes(dataFile("devices.ini"));
    // The "\\n" writes a backslash and an n into the file, so the value stays on one line; it goes
    // just before the serial 1 type key.
    imported.insert(imported.indexOf("device_input_serial_1_type"), "device_input_serial_0_stored=baud 9600\\n8N1\n");
    {
        QFile f(tmpFile("foreign.ini"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(imported);
    }
    window->fileAnswer = tmpFile("foreign.ini");
    window->importSettings();
    // After saving, the extra key must still be the first line and the stored line must sit
    // directly before device_input_serial_1_type, while the devices stay those of devices.ini.
    ASSERT_TRUE(window->saveSettings());
    const QList<QByteArray> lines = bytes(current()).split('\n');
    ASSERT_GT(lines.size(), 6);
    EXPECT_EQ(lines[0], "unbuilt_page_width=300");
    const qsizetype stored = lines.indexOf("device_input_serial_0_stored=baud 9600\\n8N1");
    EXPECT_EQ(stored, lines.indexOf("device_input_serial_1_type=TSS") - 1);
    EXPECT_EQ(deviceNames(), QStringList({"GNSS 1", "Motion", "Blended Nav", "Pilot"}));
}

}
