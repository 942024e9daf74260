// The per-vessel pages (offsets, offset positions, ship settings, ship shape,
// bearing lines) and the overhead pages of the ghost ship and the auxiliary
// vessels, driven through their widgets with scripted prompts.
#include "columnFit.h"
#include "scriptedPrompts.h"
#include "degrees.h"

#include <hestrel-overhead1/bearingLineManager.h>
#include <hestrel-overhead1/dlgAuxiliaryVessels.h>
#include <hestrel-overhead1/dlgBearingLineDetails.h>
#include <hestrel-overhead1/dlgBearingLines.h>
#include <hestrel-overhead1/dlgOverhead.h>
#include <hestrel-overhead1/dlgGhostShipConfiguration.h>
#include <hestrel-overhead1/dlgOffsetDetails.h>
#include <hestrel-overhead1/dlgOffsetPositions.h>
#include <hestrel-overhead1/dlgOffsets.h>
#include <hestrel-overhead1/dlgShipSettings.h>
#include <hestrel-overhead1/dlgShipShape.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/offsetManager.h>
#include <hestrel-overhead1/offsetPositionWidget.h>
#include <hestrel-overhead1/overheadSettings.h>
#include <hestrel-overhead1/point.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/context.h>
#include <hestrel1/device.h>
#include <lxconfig4/config.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <cmath>
#include <deque>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;

namespace {


// Answers Yes/No questions one by one (then Yes), recording them.
struct answeringPrompts_t : scriptedPrompts_t {
    // Queued answers are used front first; once the queue is empty, every further question is
    // answered Yes. With {true, false}, the first question gets Yes, the second No, and any later
    // one Yes again.
    std::deque<bool> answers;
    // Every question is recorded as "title|text" before an answer is chosen, so tests can check
    // the wording even of questions answered by the default Yes.
    bool question(const QString& title, const QString& text) override {
        questions << title + '|' + text;
        if (answers.empty())
            return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

// Looks the widget up by object name among all descendants of the parent. When none matches, it
// records a non-fatal failure carrying the name and returns null, so the failure report says which
// widget was missing.
template <typename T>
T* child(const QObject* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_TRUE(found) << name;
    return found;
}

// The dialog is expected to hold a QDialogButtonBox; the first one found supplies the button for
// the standard role, such as Apply, Ok or Reset.
QPushButton* button(const QWidget* dialog, QDialogButtonBox::StandardButton which) {
    return dialog->findChild<QDialogButtonBox*>()->button(which);
}

// Matches the button's text exactly, and the first match in findChildren order wins. When no
// button has that text, it records a failure naming the text and returns null.
QPushButton* button(const QWidget* dialog, const char* text) {
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == QLatin1String(text))
            return b;
    ADD_FAILURE() << text;
    return nullptr;
}

// Names the vessel through a copy of its settings written back, which is the read-modify-write
// pattern used for vessel settings throughout. It then registers the vessel with the ship manager
// singleton and expects that to succeed; the fixture's TearDown clears these auxiliary vessels
// again.
vessel_t* addAuxiliary(const char* name) {
    auto* v = new vessel_t(vesselAuxiliary);
    vesselSettings_t s(v->vesselSettings());
    s.setShipName(QString::fromLatin1(name));
    v->setVesselSettings(s);
    EXPECT_TRUE(shipManager_t::instance().addAuxiliaryVessel(v));
    return v;
}

// Only x and y are set; z is always 0. An offset built here is unattached until a test adds it to
// an offset manager and triggers that manager's signal.
offset_t makeOffset(const char* name, double x, double y) {
    offset_t o;
    o.setName(QString::fromLatin1(name));
    o.setRawOffsets(vorn_common_qt::xyz_t(x, y, 0));
    return o;
}

// A device on the primary vessel whose client model reports a heading.
struct headingSource_t {
    // The remote device receives the heading, stamped with the given time, before the device
    // becomes the primary vessel's input. Tests pass the fixture's now, which is also what the
    // data clock returns, so the heading reads as current.
    explicit headingSource_t(double headingRadians, double now) {
        device.setRemoteDevice(&remote);
        remote.updateHeading(float(headingRadians), now);
        setOnPrimary(&device);
    }
    // Detaches the device from the primary vessel when the source goes out of scope. Later checks
    // in the same test that need no input device, and later tests, depend on this.
    ~headingSource_t() { setOnPrimary(nullptr); }
    // Copies the primary vessel's settings, swaps the input device and writes them back. Passing
    // null clears the input.
    static void setOnPrimary(hestrel::device_t* d) {
        vessel_t* primary = shipManager_t::instance().primaryVessel();
        vesselSettings_t s(primary->vesselSettings());
        s.setInputDevice(d);
        primary->setVesselSettings(s);
    }
    // The destructor body runs before either member is destroyed, so the device is detached from
    // the primary vessel while it still exists.
    hestrel::device_t device{nullptr, QStringLiteral("gps")};
    vorn_common_qt::remoteDevice_t remote{vorn_common_qt::deviceInfo_t(), nullptr};
};

// The managers and settings objects are singletons shared by every test, so SetUp resets them to
// defaults and TearDown undoes what the tests change.
class VesselDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        overheadSettings_t::instance().useDefaults();
        hestrel::geodetics::geodeticSettings_t::instance().useDefaults();
        vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
        // The data clock returns the fixture's fixed now, so data stamped with now counts as
        // current. The lambda captures this, which is why TearDown resets the clock before the
        // fixture is destroyed.
        vorn_common_qt::setDataClock([this] { return now; });
    }
    // Removes the auxiliary vessels and restores the primary vessel's name to "Primary Vessel";
    // the name-clash cases compare against that name. It also clears the input device and the
    // offsets.
    void TearDown() override {
        shipManager_t& ships = shipManager_t::instance();
        ships.clearAuxiliaryVessels();
        vesselSettings_t s(ships.primaryVessel()->vesselSettings());
        s.setShipName(QStringLiteral("Primary Vessel"));
        s.setInputDevice(nullptr);
        ships.primaryVessel()->setVesselSettings(s);
        ships.primaryVessel()->offsetManager().clearOffsets();
        // Changes to a manager reach its listeners only through triggerSignal, here and after
        // every add or clear in this file.
        ships.primaryVessel()->offsetManager().triggerSignal();
        vorn_common_qt::setDataClock({});
        // Parameterised cases switch the distance unit, so it is reset to metres again for the
        // next test.
        vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceMetres);
    }
    // A fixed timestamp in seconds. It serves as the data clock and as the time stamped on
    // injected heading and position data.
    double now = 1.8e9;
    // Tests read the recorded warnings, informations and questions from this object, and queue
    // file paths and Yes/No answers on it.
    answeringPrompts_t prompts;
};

}

// --- Dialog base and position panel ---------------------------------------

TEST_F(VesselDialogs, KeysNameTheVesselAndTheTitleWithoutItsParentheses) {
    // The tug is built on the stack and never registered with the ship manager; only its name
    // feeds the page title and key.
    vessel_t tug(vesselAuxiliary);
    vesselSettings_t s(tug.vesselSettings());
    s.setShipName(QStringLiteral("Aux Vessel - Tug"));
    tug.setVesselSettings(s);
    dlgOffsets_t offsets(tug);
    // The title is the page name followed by the vessel name in parentheses.
    EXPECT_EQ(offsets.windowTitle(), QStringLiteral("Offsets (Aux Vessel - Tug)"));
    // The expected key holds "aux_vessel" in lower case with an underscore for the vessel, then
    // "offsets" for the page without the parenthesised part, then the requested suffix.
    EXPECT_EQ(offsets.outputKey("geometry", -1), "vessel_aux_vessel_offsets_geometry");
    // Fixed size, own device context; a page without parent is a window of its own.
    EXPECT_EQ(int(offsets.windowFlags() & 0x300), 0x300);
}

// The panel is built on an offset with no position data, so northing and easting both show the
// no-data string.
TEST_F(VesselDialogs, PositionPanelFitsItsFontAndShowsNoDataWithoutPosition) {
    offset_t antenna = makeOffset("GPS", 1, 2);
    offsetPositionWidget_t panel(&antenna, nullptr);
    EXPECT_EQ(panel.title(), QStringLiteral("GPS"));
    EXPECT_EQ(child<QLabel>(&panel, "northingLabel")->text(), vorn_common_qt::NoDataString);
    EXPECT_EQ(child<QLabel>(&panel, "eastingLabel")->text(), vorn_common_qt::NoDataString);
    panel.show();
    // processEvents lets the resize be handled before the value size is read.
    panel.resize(400, 100);
    QCoreApplication::processEvents();
    // 0.167 * 100 = 16.7, whole pixels; "No Data" fits.
    EXPECT_EQ(panel.valuePixelSize(), 16);
}

// --- Ship settings ---------------------------------------------------------

namespace {
// Each case types one text into one line edit of one vessel, under one distance unit, and presses
// Apply.
struct settingsCase {
    const char* name;
    bool auxiliary;            // edit the auxiliary vessel "Aux B", else the primary vessel
    const char* field;         // object name of the line edit
    const char* text;
    vorn_common_qt::distanceUnit_t unit;
    const char* message;       // the report, or "" when Apply goes through
};
// Lets gtest print the case name instead of raw bytes in failure reports.
void PrintTo(const settingsCase& c, std::ostream* os) { *os << c.name; }

// Deriving from the fixture gives each case the same SetUp and TearDown reset.
class ShipSettingsValidation : public VesselDialogs, public ::testing::WithParamInterface<settingsCase> {};
}

// "Tug" and "Aux A" are registered before every case so that name clashes have something to hit.
// "Aux B" exists only when the case edits an auxiliary vessel.
TEST_P(ShipSettingsValidation, ReportsOrApplies) {
    const settingsCase& c = GetParam();
    addAuxiliary("Tug");
    addAuxiliary("Aux A");
    vessel_t* vessel = c.auxiliary ? addAuxiliary("Aux B") : shipManager_t::instance().primaryVessel();
    // The unit is set before the dialog is built, so it governs how distances are shown and
    // parsed.
    vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(c.unit);
    dlgShipSettings_t dialog(*vessel);
    // Loads the vessel's current settings into the editors before one of them is overwritten.
    dialog.updateUi();
    // The spy is attached after updateUi, so only alerts raised by Apply are counted.
    QSignalSpy alerts(&dialog, &vesselDialog_t::newAlertMessage);
    child<QLineEdit>(&dialog, c.field)->setText(QString::fromLatin1(c.text));
    button(&dialog, QDialogButtonBox::Apply)->click();
    // An empty message means Apply is expected to go through.
    if (*c.message) {
        // A refused Apply shows exactly one warning titled "Error" and raises no alert.
        ASSERT_EQ(prompts.warnings.size(), 1);
        EXPECT_EQ(prompts.warnings.first(), QStringLiteral("Error|") + QString::fromLatin1(c.message));
        EXPECT_EQ(alerts.count(), 0);
    } else {
        EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join('\n').toStdString();
        // An accepted Apply shows no warning and raises exactly one alert with the text "Ship
        // Settings updated".
        ASSERT_EQ(alerts.count(), 1);
        EXPECT_EQ(alerts.at(0).at(0).toString(), QStringLiteral("Ship Settings updated"));
    }
}

// Name checks ignore case ("tug" and "TUG" clash with "Tug") and treat an underscore as a blank
// ("Aux_A" clashes with "Aux A"); a vessel may keep its own name. "000000000" is accepted. "1357"
// breaks both MMSI rules, so both lines appear, joined by a newline. A heading of 360.00 passes
// but 360.50 does not, so 360 itself is in range.
INSTANTIATE_TEST_SUITE_P(
    , ShipSettingsValidation,
    ::testing::Values(
        settingsCase{"AuxiliaryBesideTugInOtherCase", true, "nameLineEdit", "tug", vorn_common_qt::distanceMetres,
                     "Auxiliary ship with the name tug already exists."},
        settingsCase{"UnderscoreForBlank", true, "nameLineEdit", "Aux_A", vorn_common_qt::distanceMetres,
                     "Auxiliary ship with the name Aux_A already exists."},
        settingsCase{"GhostShipInLowerCase", true, "nameLineEdit", "ghost ship", vorn_common_qt::distanceMetres,
                     "Cannot use the same name as the Ghost Ship."},
        settingsCase{"PrimaryInLowerCase", true, "nameLineEdit", "primary vessel", vorn_common_qt::distanceMetres,
                     "Primary ship already has the name primary vessel."},
        settingsCase{"PrimaryBesideAuxiliary", false, "nameLineEdit", "TUG", vorn_common_qt::distanceMetres,
                     "Auxiliary ship with the name TUG already exists."},
        settingsCase{"OwnNameAgain", true, "nameLineEdit", "Aux B", vorn_common_qt::distanceMetres, ""},
        settingsCase{"MmsiZeros", false, "mmsiLineEdit", "000000000", vorn_common_qt::distanceMetres, ""},
        settingsCase{"MmsiFourDigits", false, "mmsiLineEdit", "1357", vorn_common_qt::distanceMetres,
                     "MMSI must be 9 digits.\nFirst digit of MMSI must be between 2 and 7."},
        settingsCase{"MmsiStartingWith9", false, "mmsiLineEdit", "912345678", vorn_common_qt::distanceMetres,
                     "First digit of MMSI must be between 2 and 7."},
        settingsCase{"StatusWithDash", false, "statusLineEdit", "on-site", vorn_common_qt::distanceMetres,
                     "Status cannot contain commas, single quotes, double quotes, or parentheses."},
        // 999.9 ftUS is 304.8 m: within the limit once converted; 999.9 m is not.
        settingsCase{"WatchCircleInFeet", false, "watchCircleLineEdit", "999.9", vorn_common_qt::distanceUsSurveyFeet, ""},
        settingsCase{"WatchCircleInMetres", false, "watchCircleLineEdit", "999.9", vorn_common_qt::distanceMetres,
                     "Watch circle value must be between 0 and 999."},
        settingsCase{"Heading360", false, "headingLineEdit", "360.00", vorn_common_qt::distanceMetres, ""},
        settingsCase{"Heading360AndAHalf", false, "headingLineEdit", "360.50", vorn_common_qt::distanceMetres,
                     "Heading must be between 0 and 360."}));

// A heading of -10° from the input device is written as 350.00, wrapped into 0 to 360 and shown
// with two decimals.
TEST_F(VesselDialogs, ShipSettingsUseHeadingWritesANormalisedHeading) {
    const headingSource_t source(-10 * deg, now);
    dlgShipSettings_t dialog(*shipManager_t::instance().primaryVessel());
    child<QPushButton>(&dialog, "useHeadingButton")->click();
    EXPECT_EQ(child<QLineEdit>(&dialog, "headingLineEdit")->text(), QStringLiteral("350.00"));
}

// An index of -1 leaves both combos with no selection. On Apply, neither the sensor offset nor the
// trail offset ends up null: both point at the offset manager's datum offset.
TEST_F(VesselDialogs, ShipSettingsOffsetNameMatchingNoOffsetGivesTheDatumOffset) {
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    dlgShipSettings_t dialog(*primary);
    child<QComboBox>(&dialog, "offsetCombo")->setCurrentIndex(-1);
    child<QComboBox>(&dialog, "trailsSourceCombo")->setCurrentIndex(-1);
    button(&dialog, QDialogButtonBox::Apply)->click();
    EXPECT_EQ(primary->vesselSettings().sensorOffset(), &primary->offsetManager().datumOffset());
    EXPECT_EQ(primary->vesselSettings().trailOffset(), &primary->offsetManager().datumOffset());
}

// --- Offsets ---------------------------------------------------------------

namespace {
// Gives the primary vessel offsets A (1, 2) and GPS (3, 4) and publishes them before the page is
// built, so the page lists both rows.
class OffsetsPage : public VesselDialogs {
protected:
    void SetUp() override {
        VesselDialogs::SetUp();
        vessel = shipManager_t::instance().primaryVessel();
        manager().addOffset(makeOffset("A", 1, 2));
        manager().addOffset(makeOffset("GPS", 3, 4));
        manager().triggerSignal();
        page = new dlgOffsets_t(*vessel);
        tree = child<QTreeWidget>(page, "offsetsTreeWidget");
    }
    // The page is deleted before the base TearDown clears and signals the offsets it listed.
    void TearDown() override {
        delete page;
        VesselDialogs::TearDown();
    }
    offsetManager_t& manager() const { return vessel->offsetManager(); }
    // Deleted rows stay in the tree, hidden, until Apply, so this exact match in column 0 still
    // finds them. It returns null when no row has that name.
    QTreeWidgetItem* row(const char* name) const {
        const auto found = tree->findItems(QString::fromLatin1(name), Qt::MatchExactly, 0);
        return found.isEmpty() ? nullptr : found.first();
    }
    // Opens the editor on the row (or on a new offset), renames and presses Ok.
    void edit(const char* rowName, const char* newName) {
        if (rowName) {
            tree->setCurrentItem(row(rowName));
            button(page, "Edit")->click();
        } else {
            button(page, "New")->click();
        }
        child<QLineEdit>(page->detailsDialog(), "nameLineEdit")->setText(QString::fromLatin1(newName));
        button(page->detailsDialog(), QDialogButtonBox::Ok)->click();
    }
    // Delete's confirmation is answered by the queued prompt answers, or Yes when none are queued.
    void remove(const char* rowName) {
        tree->setCurrentItem(row(rowName));
        button(page, "Delete")->click();
    }
    // Reads the offset manager rather than the tree, so it reflects only what has been applied;
    // the datum offset "CRP" comes first.
    QStringList names() const {
        QStringList n;
        for (const offset_t* o : manager().offsets())
            n << o->name();
        return n;
    }
    // Commits the page's pending renames, additions and deletions to the offset manager.
    void apply() { button(page, QDialogButtonBox::Apply)->click(); }

    vessel_t* vessel = nullptr;
    dlgOffsets_t* page = nullptr;
    QTreeWidget* tree = nullptr;
};
}

// Renaming A to B and then B to C before Apply collapses into one rename of the original offset,
// so C keeps A's place and its x of 1. Later, GPS is renamed to Antenna and deleted under that new
// name, and Apply still removes the original GPS.
TEST_F(OffsetsPage, RenamesFollowTheOffsetAndDeletionsByItsOldName) {
    ASSERT_EQ(tree->topLevelItemCount(), 2);   // the datum offset is not listed
    edit("A", "B");
    edit("B", "C");
    apply();
    EXPECT_EQ(names(), QStringList({"CRP", "C", "GPS"}));
    EXPECT_EQ(manager().offsetForName("C")->rawOffsets().x, 1.0);

    edit("GPS", "Antenna");
    remove("Antenna");
    apply();
    EXPECT_EQ(names(), QStringList({"CRP", "C"}));
}

// A neighbour of the survey lists on the same tree widget: a row renamed in
// the page widens its column to the whole name.
TEST_F(OffsetsPage, ColumnsFitARenamedRow) {
    // processEvents lets the column fitting run after the rename. The first column must then be
    // wider than the new name's text advance in the tree's font.
    edit("A", "Port aft USBL transceiver pole");
    QCoreApplication::processEvents();
    EXPECT_EQ(dravelTest::columnsCut(tree), "");
    EXPECT_GT(tree->columnWidth(0),
              QFontMetrics(tree->font()).horizontalAdvance(QStringLiteral("Port aft USBL transceiver pole")));
}

// After A is renamed to B, the name A is free again, so New may take it without a warning. On
// Apply, B keeps x = 1, the new A is appended last with the default x of 0, and exactly one
// "Offsets updated" alert is raised.
TEST_F(OffsetsPage, ANewOffsetWithARenamedOffsetsOldNameOverwritesNothing) {
    edit("A", "B");
    edit(nullptr, "A");
    EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join('\n').toStdString();
    QSignalSpy alerts(page, &vesselDialog_t::newAlertMessage);
    apply();
    EXPECT_EQ(names(), QStringList({"CRP", "B", "GPS", "A"}));
    EXPECT_EQ(manager().offsetForName("B")->rawOffsets().x, 1.0);
    EXPECT_EQ(manager().offsetForName("A")->rawOffsets().x, 0.0);
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.at(0).at(0).toString(), QStringLiteral("Offsets updated"));
}

// The editor remembers the row it was opened on, so moving the selection while it is open does not
// redirect the edit.
TEST_F(OffsetsPage, AnEditGoesToTheRowTheEditorWasOpenedOn) {
    tree->setCurrentItem(row("A"));
    button(page, "Edit")->click();
    tree->setCurrentItem(row("GPS"));   // the operator moves on in the list meanwhile
    child<QLineEdit>(page->detailsDialog(), "nameLineEdit")->setText(QStringLiteral("Crane"));
    button(page->detailsDialog(), QDialogButtonBox::Ok)->click();
    // Crane replaces A, and GPS is left untouched.
    EXPECT_TRUE(row("Crane") && row("GPS") && !row("A"));
}

// When GPS is the primary sensor offset, deleting it asks two questions. Answering Yes then No
// keeps the row visible. The second attempt finds the answer queue empty, so both questions get
// Yes, the row is hidden, and Apply moves the sensor offset to the datum offset.
TEST_F(OffsetsPage, ThePrimaryOffsetAsksTwiceAndFallsBackToTheDatumOffset) {
    vesselSettings_t s(vessel->vesselSettings());
    s.setSensorOffset(manager().offsetForName("GPS"));
    vessel->setVesselSettings(s);
    prompts.answers = {true, false};   // Yes, then Cancel on the second box
    remove("GPS");
    ASSERT_EQ(prompts.questions.size(), 2);
    EXPECT_EQ(prompts.questions.at(1), QStringLiteral("Delete Primary Offset|Deleting this offset will revert the "
                                                      "Primary Offset to CRP"));
    EXPECT_FALSE(row("GPS")->isHidden());
    remove("GPS");
    EXPECT_TRUE(row("GPS")->isHidden());
    apply();
    EXPECT_EQ(vessel->vesselSettings().sensorOffset(), &manager().datumOffset());
}

// Delete All asks a single question, which also mentions the fallback to CRP. The rows are only
// hidden until Apply, after which just the datum offset remains.
TEST_F(OffsetsPage, DeleteAllWarnsOnceAndLeavesTheDatumOffset) {
    button(page, "Delete All")->click();
    EXPECT_EQ(prompts.questions,
              QStringList({"Delete All Offsets|Do you really want to delete all offsets?\nThe Primary Offset will "
                           "revert to CRP"}));
    EXPECT_TRUE(button(page, "Delete All")->isEnabled());   // the hidden rows still count
    apply();
    EXPECT_EQ(names(), QStringList({"CRP"}));
}

// A deleted row still holds its name until Apply, so a new offset called A is refused with a
// warning (the message has two spaces after the full stop).
TEST_F(OffsetsPage, ANameTakenByADeletedRowIsRefusedUntilApplied) {
    remove("A");
    edit(nullptr, "A");
    EXPECT_EQ(prompts.warnings,
              QStringList({"Error|An Offset with the name A already exists.  Please select a new name."}));
}

// CRP plus A, GPS, B and C gives five panels. With at most four panels to a column, that is two
// columns of 230 by four rows of 85, or 460 by 340. With only CRP left, the window shrinks to one
// panel, 230 by 85.
TEST_F(OffsetsPage, PositionsWindowPlacesFourPanelsToAColumn) {
    for (const char* name : {"B", "C"})
        manager().addOffset(makeOffset(name, 0, 1));
    manager().triggerSignal();
    dlgOffsetPositions_t positions(*vessel);   // CRP and four offsets
    EXPECT_EQ(positions.findChildren<offsetPositionWidget_t*>().size(), 5);
    EXPECT_EQ(positions.size(), QSize(460, 340));
    manager().clearOffsets();
    manager().triggerSignal();
    EXPECT_EQ(positions.size(), QSize(230, 85));
}

// --- Ship shape ------------------------------------------------------------

namespace {
// Provides a temporary directory for import and export files. TearDown deletes the page, then
// resets the shape type to the drill-ship preset so later tests start from it.
class ShipShapePage : public VesselDialogs {
protected:
    void SetUp() override {
        VesselDialogs::SetUp();
        ASSERT_TRUE(dir.isValid());
        vessel = shipManager_t::instance().primaryVessel();
        page = new dlgShipShape_t(*vessel);
        tree = child<QTreeWidget>(page, "treeWidget");
        combo = child<QComboBox>(page, "shapeCombo");
    }
    void TearDown() override {
        delete page;
        vesselSettings_t s(vessel->vesselSettings());
        s.setShipShapeType(shipShapeDrillShip);
        vessel->setVesselSettings(s);
        VesselDialogs::TearDown();
    }
    // Writes the bytes into the temporary directory and returns the full path, ready to be queued
    // as a file dialog answer.
    QString write(const char* name, const QByteArray& bytes) const {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // Queues the path as the answer to the file dialog before Import is pressed.
    void importFile(const QString& path) {
        prompts.files.push_back(path);
        button(page, "Import")->click();
    }
    // Queues a fixed export path, presses Export and returns the bytes written there.
    QByteArray exportFile() {
        const QString path = dir.filePath(QStringLiteral("export.csv"));
        prompts.files.push_back(path);
        button(page, "Export")->click();
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }

    QTemporaryDir dir;
    vessel_t* vessel = nullptr;
    dlgShipShape_t* page = nullptr;
    QTreeWidget* tree = nullptr;
    QComboBox* combo = nullptr;
};

// One import file, the number of points expected to survive, and the one message box expected.
struct importCase {
    const char* name;
    QByteArray file;
    int points;
    const char* report;   // "title|text" of the one box shown
    bool success;         // shown as information, else as a warning
};
void PrintTo(const importCase& c, std::ostream* os) { *os << c.name; }
class ShipOutlineImport : public ShipShapePage, public ::testing::WithParamInterface<importCase> {};
}

// Any import switches the shape combo to custom. Bad lines are reported by their 1-based number
// and skipped, while the good lines are kept as points. The report appears in either the
// informations or the warnings, and the other list stays empty.
TEST_P(ShipOutlineImport, ReportsPerLineAndKeepsTheGoodPoints) {
    const importCase& c = GetParam();
    importFile(write("outline.csv", c.file));
    EXPECT_EQ(combo->currentIndex(), int(shipShapeCustom));
    EXPECT_EQ(tree->topLevelItemCount(), c.points);
    EXPECT_EQ((c.success ? prompts.informations : prompts.warnings).join('\n').toStdString(), c.report);
    EXPECT_TRUE((c.success ? prompts.warnings : prompts.informations).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    , ShipOutlineImport,
    ::testing::Values(
        importCase{"ThreeLines", "0,50\n10,-40\n-10,-40\n", 3,
                   "Successfully Imported Points|Successfully imported all points", true},
        importCase{"EmptyFourthLine", "0,50\n10,-40\n-10,-40\n\n", 3,
                   "Error(s) Importing Points|The following errors occurred during import:\n\n"
                   "4: Incorrect number of fields\n", false},
        importCase{"HeaderLine", "x,y\n0,50\n10,-40\n-10,-40\n", 3,
                   "Error(s) Importing Points|The following errors occurred during import:\n\n"
                   "1: Invalid x coordinate\n1: Invalid y coordinate\n", false},
        importCase{"Semicolon", "0,50\n5;7\n10,-40\n-10,-40\n", 3,
                   "Error(s) Importing Points|The following errors occurred during import:\n\n"
                   "2: Incorrect number of fields\n", false},
        importCase{"NotFinite", "0,50\ninf,1\n2,nan\n10,-40\n-10,-40\n", 3,
                   "Error(s) Importing Points|The following errors occurred during import:\n\n"
                   "2: Invalid x coordinate\n3: Invalid y coordinate\n", false}));

// Expected metres: the fixture's US survey feet times 1200/3937 (hand calculation):
// 419.95 -> 128.001016, 65.62 -> 20.001016, -131.23 -> -39.998984.
TEST_F(ShipShapePage, FeetFixtureImportsToMetresAndExportsByteForByte) {
    // With the unit set to US survey feet before the import, the fixture's values are read as
    // feet. Apply stores them as metres, and the export in feet must reproduce the fixture byte
    // for byte.
    vorn_common_qt_gui::guiSettings_t::get().setDistanceUnit(vorn_common_qt::distanceUsSurveyFeet);
    const QString fixture = QStringLiteral(DRAVEL_TEST_DATA "/overhead/shipOutlineFeet.csv");
    importFile(fixture);
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    // The imported points reach the vessel settings only after Apply.
    button(page, QDialogButtonBox::Apply)->click();
    const QVector<QPointF>& points = vessel->vesselSettings().shipPoints();
    ASSERT_EQ(points.size(), 3);
    EXPECT_NEAR(points[0].y(), 128.001016, 1e-5);
    EXPECT_NEAR(points[1].x(), 20.001016, 1e-5);
    EXPECT_NEAR(points[2].y(), -39.998984, 1e-5);
    QFile f(fixture);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(exportFile(), f.readAll());
}

// A finished export is told in an information box, a failed one in a warning.
TEST_F(ShipShapePage, ExportSuccessIsInformationAndFailureAWarning) {
    // A successful export shows a single information box naming the written path.
    exportFile();
    EXPECT_EQ(prompts.informations.join('\n').toStdString(),
              "Successfully Exported Points|Successfully exported points to\n" +
                  dir.filePath("export.csv").toStdString());
    EXPECT_TRUE(prompts.warnings.isEmpty());
    prompts.informations.clear();
    // The "absent" subdirectory is never created, so this export cannot open its file. Only the
    // warning's title prefix is checked.
    prompts.files.push_back(dir.filePath(QStringLiteral("absent/export.csv")));
    button(page, "Export")->click();
    EXPECT_TRUE(prompts.informations.isEmpty());
    ASSERT_EQ(prompts.warnings.size(), 1);
    EXPECT_TRUE(prompts.warnings[0].startsWith("Failed to Export Points|")) << prompts.warnings[0].toStdString();
}

TEST_F(ShipShapePage, PresetExportsInMetres) {
    // Choosing the drill-ship preset exports its outline in metres with two decimals, and its
    // first point is 0.00, 128.00.
    combo->setCurrentIndex(int(shipShapeDrillShip));
    EXPECT_TRUE(exportFile().startsWith("0.00,128.00\n"));
}

TEST_F(ShipShapePage, TwoCustomPointsAreRefused) {
    // Two valid lines import, but Apply refuses a custom shape with fewer than three points and
    // leaves the shape type unchanged. The import's own message is cleared first, so only Apply's
    // warning is compared.
    importFile(write("two.csv", "0,10\n5,-5\n"));
    prompts.warnings.clear();
    button(page, QDialogButtonBox::Apply)->click();
    EXPECT_EQ(prompts.warnings, QStringList({"Error|Custom Ship Shape must have at least 3 points."}));
    EXPECT_NE(vessel->vesselSettings().shipShapeType(), shipShapeCustom);
}

TEST_F(ShipShapePage, ScreenshotOfACustomOutlineWithThreeOffsets) {
    // Three offsets plus the datum offset give the preview vessel four offsets.
    for (auto [name, x, y] : {std::tuple{"Bow", 0.0, 40.0}, std::tuple{"Crane", 8.0, -20.0},
                              std::tuple{"Moon Pool", -6.0, 5.0}})
        vessel->offsetManager().addOffset(makeOffset(name, x, y));
    vessel->offsetManager().triggerSignal();
    importFile(write("outline.csv", "0,50\n12,30\n12,-45\n-12,-45\n-12,30\n"));
    EXPECT_EQ(page->previewVessel().offsetManager().offsets().size(), 4u);
    page->show();
    // The wait lets the shown page paint before it is grabbed into a PNG under the build
    // directory.
    QTest::qWait(100);
    QDir().mkpath(QStringLiteral(DRAVEL_BUILD_DIR "/screenshots"));
    const QString file = QStringLiteral(DRAVEL_BUILD_DIR "/screenshots/shipShapeEditor.png");
    EXPECT_TRUE(page->grab().save(file));
}

// --- Bearing lines ---------------------------------------------------------

namespace {
// Clears the vessel's bearing lines, then registers two points at the same position and a GPS
// offset, each published by its manager's signal before the page is built. coordLL_t takes
// longitude first, as the later position checks show.
class BearingLinesPage : public VesselDialogs {
protected:
    void SetUp() override {
        VesselDialogs::SetUp();
        vessel = shipManager_t::instance().primaryVessel();
        vessel->bearingLineManager().clearBearingLines();
        for (const char* name : {"WH-1", "WH-2"}) {
            point_t p;
            p.setName(QString::fromLatin1(name));
            p.setPosition(coordLL_t(-91.5 * deg, 27.25 * deg));
            ASSERT_TRUE(pointManager_t::instance().addPoint(p));
        }
        pointManager_t::instance().triggerSignal();
        vessel->offsetManager().addOffset(makeOffset("GPS", 1, 2));
        vessel->offsetManager().triggerSignal();
        page = new dlgBearingLines_t(*vessel);
        details = page->detailsDialog();
    }
    void TearDown() override {
        delete page;
        // Bearing lines and points live in singletons, so they are cleared and signalled after the
        // page is deleted.
        vessel->bearingLineManager().clearBearingLines();
        vessel->bearingLineManager().triggerSignal();
        pointManager_t::instance().clearPoints();
        pointManager_t::instance().triggerSignal();
        VesselDialogs::TearDown();
    }
    // Chooses the offset by its combo text, selects the point's row in the details tree by exact
    // name, and confirms with Ok.
    void pick(const char* offset, const char* point) {
        child<QComboBox>(details, "offsetCombo")->setCurrentText(QString::fromLatin1(offset));
        auto* list = child<QTreeWidget>(details, "treeWidget");
        list->setCurrentItem(list->findItems(QString::fromLatin1(point), Qt::MatchExactly, 0).first());
        button(details, QDialogButtonBox::Ok)->click();
    }
    vessel_t* vessel = nullptr;
    dlgBearingLines_t* page = nullptr;
    dlgBearingLineDetails_t* details = nullptr;
};
}

// An existing line is added directly to the manager. The line made through New and Apply must get
// the next id after it, carry the point WH-2, and raise one "Vessel Bearing Lines updated" alert
// whose second argument is checked as well.
TEST_F(BearingLinesPage, NewLineAppliedGetsTheNextIdAndIsAnnounced) {
    bearingLine_t first;
    first.setOffset(vessel->offsetManager().offsetForName("GPS"));
    first.setPoint(pointManager_t::instance().pointForName("WH-1"));
    vessel->bearingLineManager().addBearingLine(first);
    vessel->bearingLineManager().triggerSignal();
    const unsigned firstId = vessel->bearingLineManager().bearingLines().front()->id();
    QSignalSpy alerts(page, &vesselDialog_t::newAlertMessage);
    button(page, "New")->click();
    pick("GPS", "WH-2");
    button(page, QDialogButtonBox::Apply)->click();
    const auto& lines = vessel->bearingLineManager().bearingLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines.back()->id(), firstId + 1);
    EXPECT_EQ(lines.back()->pointName(), QStringLiteral("WH-2"));
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.at(0).at(0).toString(), QStringLiteral("Vessel Bearing Lines updated"));
    EXPECT_EQ(alerts.at(0).at(1).toUInt(), 5u);
}

// editBearingLineForId shows the page and its details editor on the given line, as an edit rather
// than a new line. In the page's tree, column 0 holds the offset name and column 1 the point name.
// Selecting the WH-1 row before Ok must not redirect the edit: only the second line becomes CRP,
// and the WH-1 row keeps GPS.
TEST_F(BearingLinesPage, EditDetailsOnTheMapOpensTheEditorOnThatLine) {
    for (const char* target : {"WH-1", "WH-2"}) {
        bearingLine_t line;
        line.setOffset(vessel->offsetManager().offsetForName("GPS"));
        line.setPoint(pointManager_t::instance().pointForName(target));
        vessel->bearingLineManager().addBearingLine(line);
    }
    vessel->bearingLineManager().triggerSignal();
    const unsigned second = vessel->bearingLineManager().bearingLines().back()->id();
    vessel->bearingLineManager().editBearingLineForId(second);
    EXPECT_TRUE(page->isVisible());
    ASSERT_TRUE(details->isVisible());
    EXPECT_EQ(details->bearingLine().id(), second);
    EXPECT_FALSE(details->newBearingLine());
    // The edit lands on that line's row although another row is selected at Ok.
    auto* rows = child<QTreeWidget>(page, "bearingLinesTreeWidget");
    rows->setCurrentItem(rows->findItems(QStringLiteral("WH-1"), Qt::MatchExactly, 1).first());
    pick("CRP", "WH-2");
    EXPECT_EQ(rows->findItems(QStringLiteral("CRP"), Qt::MatchExactly, 0).size(), 1);
    EXPECT_EQ(rows->findItems(QStringLiteral("WH-1"), Qt::MatchExactly, 1).first()->text(0), QStringLiteral("GPS"));
    page->hide();
}

// --- Auxiliary vessels -----------------------------------------------------

TEST_F(VesselDialogs, AuxiliaryNewTakesTheCountOrTheNextFreeNumber) {
    // The clock is stopped right after the context is built, and the page works on the ship
    // manager singleton, which the fixture's TearDown clears.
    hestrel::context_t context(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
    context.stopClock();
    dlgAuxiliaryVessels_t page(&context, nullptr);
    auto* rows = child<QTreeWidget>(&page, "vesselsTreeWidget");
    // New names a vessel "Aux Vessel N", starting from the current count. After Aux Vessel 0 is
    // deleted the count is 1, but "Aux Vessel 1" is taken, so the next name is "Aux Vessel 2".
    button(&page, "New")->click();
    button(&page, "New")->click();
    shipManager_t& ships = shipManager_t::instance();
    ASSERT_EQ(ships.auxiliaryVessels().size(), 2u);
    EXPECT_EQ(ships.auxiliaryVessels()[0]->shipName(), QStringLiteral("Aux Vessel 0"));
    EXPECT_EQ(ships.auxiliaryVessels()[1]->shipName(), QStringLiteral("Aux Vessel 1"));
    EXPECT_EQ(rows->topLevelItemCount(), 2);
    rows->setCurrentItem(rows->findItems(QStringLiteral("Aux Vessel 0"), Qt::MatchExactly, 0).first());
    button(&page, "Delete")->click();
    ASSERT_EQ(ships.auxiliaryVessels().size(), 1u);
    button(&page, "New")->click();
    ASSERT_EQ(ships.auxiliaryVessels().size(), 2u);
    EXPECT_EQ(ships.auxiliaryVessels()[1]->shipName(), QStringLiteral("Aux Vessel 2"));
    // Each remaining vessel's sub-windows are hidden before the test ends.
    for (vessel_t* v : ships.auxiliaryVessels())
        v->hideAllSubWindows();
}

TEST_F(VesselDialogs, OverheadWindowOffersBothPagesAndItsMenuMakesAVessel) {
    hestrel::context_t context(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
    context.stopClock();
    dlgOverhead_t window(&context, nullptr);
    // Finds a window action by its exact text, or returns null.
    auto action = [&window](const char* text) -> QAction* {
        for (QAction* a : window.findChildren<QAction*>())
            if (a->text() == QLatin1String(text))
                return a;
        return nullptr;
    };
    ASSERT_TRUE(action("Ghost Ship Configuration...") && action("Auxiliary Vessels..."));
    EXPECT_TRUE(action("Ghost Ship Configuration...")->isEnabled());
    EXPECT_TRUE(action("Auxiliary Vessels...")->isEnabled());
    ASSERT_TRUE(action("New Auxiliary Vessel..."));
    // With no auxiliary vessels yet, the menu action makes one named "Aux Vessel 0".
    action("New Auxiliary Vessel...")->trigger();
    ASSERT_EQ(shipManager_t::instance().auxiliaryVessels().size(), 1u);
    EXPECT_EQ(shipManager_t::instance().auxiliaryVessels()[0]->shipName(), QStringLiteral("Aux Vessel 0"));
}

// --- Ghost ship ------------------------------------------------------------

namespace {
class GhostShipPage : public VesselDialogs {
protected:
    // The context is built on the heap and its clock stopped before the ghost-ship page is built
    // on it. TearDown deletes the page before the context and resets the primary-to-ghost minimum
    // coverage to 0.
    void SetUp() override {
        VesselDialogs::SetUp();
        context = new hestrel::context_t(4, "resource/Dravel", "10.4.0", false, "resource/LXgeodesy");
        context->stopClock();
        page = new dlgGhostShipConfiguration_t(context, nullptr);
        ghost = shipManager_t::instance().ghostVessel();
    }
    void TearDown() override {
        delete page;
        delete context;
        shipManager_t::instance().setPrimaryToGhostMinCoverage(0);
        VesselDialogs::TearDown();
    }
    void setPosition(double latDeg, double lonDeg) {
        // Positions are given in degrees and converted to radians for the editors.
        child<vorn_common_qt_gui::latitudeEdit_t>(page, "latitudeEdit")->setLatitude(latDeg * deg);
        child<vorn_common_qt_gui::longitudeEdit_t>(page, "longitudeEdit")->setLongitude(lonDeg * deg);
    }
    void apply() { button(page, QDialogButtonBox::Apply)->click(); }
    QLineEdit* edit(const char* name) const { return child<QLineEdit>(page, name); }

    hestrel::context_t* context = nullptr;
    dlgGhostShipConfiguration_t* page = nullptr;
    vessel_t* ghost = nullptr;
};
}

// A heading of 360.01 is refused while 360.00 passes. Choosing combo index 1 brings in the minimum
// coverage check: "000" is refused, showing the range starts at 1, and "075" passes.
TEST_F(GhostShipPage, HeadingAndCoverageAreChecked) {
    setPosition(27.25, -91.5);
    edit("headingLineEdit")->setText("360.01");
    apply();
    EXPECT_EQ(prompts.warnings, QStringList({"Error|Heading must be between 0 and 360."}));
    prompts.warnings.clear();
    edit("headingLineEdit")->setText("360.00");
    child<QComboBox>(page, "coverageAlertCombo")->setCurrentIndex(1);
    edit("minCoverageLineEdit")->setText("000");
    apply();
    EXPECT_EQ(prompts.warnings, QStringList({"Error|Minimum Coverage must be between 1 and 100."}));
    prompts.warnings.clear();
    edit("minCoverageLineEdit")->setText("075");
    apply();
    EXPECT_TRUE(prompts.warnings.isEmpty()) << prompts.warnings.join('\n').toStdString();
}

// Apply writes the heading and position into the ghost vessel's data store, stamped at time 0, and
// stores 75% as the fraction 0.75. It raises one "Ghost Ship modified" alert and updates the
// coverage label. The project settings keep the heading and position in degrees and the coverage
// as a fraction.
TEST_F(GhostShipPage, ApplyWritesTheStoreAndTheProjectKeeps) {
    setPosition(27.25, -91.5);
    edit("headingLineEdit")->setText("045.50");
    child<QComboBox>(page, "coverageAlertCombo")->setCurrentIndex(1);
    edit("minCoverageLineEdit")->setText("075");
    QSignalSpy alerts(page, &overheadDialog_t::newAlertMessage);
    apply();
    double time = -1;
    QVariant value;
    ASSERT_TRUE(ghost->dataStore().getValue(dataStoreId_t::heading, time, value));
    EXPECT_EQ(time, 0.0);
    EXPECT_NEAR(value.toDouble(), 45.5 * deg, 1e-12);
    ASSERT_TRUE(ghost->dataStore().getValue(rawOffsetPosition, time, value));
    EXPECT_EQ(time, 0.0);
    EXPECT_NEAR(dataStore_t::toCoordLL(value).latitude, 27.25 * deg, 1e-9);
    EXPECT_DOUBLE_EQ(shipManager_t::instance().primaryToGhostMinCoverage(), 0.75);
    ASSERT_EQ(alerts.count(), 1);
    EXPECT_EQ(alerts.at(0).at(0).toString(), QStringLiteral("Ghost Ship modified"));
    EXPECT_EQ(child<QLabel>(page, "minCoverageLabel")->text(), QStringLiteral("75%"));

    lxconfig::config_t project;
    page->saveProjectSettings(project);
    double coverage = 0, heading = 0, lat = 0, lon = 0;
    ASSERT_TRUE(project.getValue("ghost_min_coverage", coverage));
    ASSERT_TRUE(project.getValue("ghost_ship_heading", heading));
    ASSERT_TRUE(project.getValue("ghost_ship_latitude", lat));
    ASSERT_TRUE(project.getValue("ghost_ship_longitude", lon));
    EXPECT_EQ(coverage, 0.75);
    EXPECT_EQ(heading, 45.5);
    EXPECT_NEAR(lat, 27.25, 1e-9);
    EXPECT_NEAR(lon, -91.5, 1e-9);
}

// Expected position: echo "27.25 -91.5 90 100" | GeodSolve -p 12
//   -> 27.249999996358859 -91.498990250420377
TEST_F(GhostShipPage, RangeAndBearingFromTheReferencePosition) {
    // The primary vessel's position, stamped with now, serves as the reference point for the range
    // and bearing.
    shipManager_t::instance().primaryVessel()->dataStore().setValue(
        rawOffsetPosition, now, QVariant::fromValue(coordLL_t(-91.5 * deg, 27.25 * deg)));
    button(page, "Set Position")->click();
    edit("rangeLineEdit")->setText("000100.000");
    edit("bearingLineEdit")->setText("090.00");
    // A range of 100 m on bearing 090.00 from 27.25, -91.5 moves the longitude east by about
    // 0.00101° while the latitude stays almost unchanged. The range and bearing editors keep their
    // typed text.
    page->updateValuesFromRangeBearing();
    const double lat = child<vorn_common_qt_gui::latitudeEdit_t>(page, "latitudeEdit")->radians() / deg;
    const double lon = child<vorn_common_qt_gui::longitudeEdit_t>(page, "longitudeEdit")->radians() / deg;
    // 1 mm is about 9e-9 degrees here.
    EXPECT_NEAR(lat, 27.249999996358859, 9e-9);
    EXPECT_NEAR(lon, -91.498990250420377, 1e-8);
    EXPECT_EQ(edit("rangeLineEdit")->text(), QStringLiteral("000100.000"));
    EXPECT_EQ(edit("bearingLineEdit")->text(), QStringLiteral("090.00"));
}

// Leaving the position page for Settings unchecks the pick button and ends the page's point
// request with exactly one cancelPointRequest. A map point received afterwards does not emit it
// again.
TEST_F(GhostShipPage, LeavingThePositionPageEndsItsOwnPick) {
    QSignalSpy ended(page, &overheadDialog_t::cancelPointRequest);
    button(page, "Set Position")->click();
    auto* getPoint = child<QPushButton>(page, "getPointButton");
    getPoint->setChecked(true);
    button(page, "Settings")->click();
    EXPECT_FALSE(getPoint->isChecked());
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(page->pointRequestActive());
    // A click after that is not this page's.
    page->receiveMapPoint(lxgeodesy::coordXY_t(600000, 3000000));
    EXPECT_EQ(ended.count(), 1);
}

TEST_F(GhostShipPage, UseHeadingTakesThePrimaryHeadingNormalised) {
    auto* useHeading = child<QPushButton>(page, "useHeadingButton");
    // The Use Heading button stays disabled while the primary vessel has no input device; the
    // heading source enables it.
    EXPECT_FALSE(useHeading->isEnabled());   // no input device on the primary vessel
    const headingSource_t source(-10 * deg, now);
    ASSERT_TRUE(useHeading->isEnabled());
    // A heading of -10° is written as 350.00.
    useHeading->click();
    EXPECT_EQ(edit("headingLineEdit")->text(), QStringLiteral("350.00"));
}

// Loading the project keys sets the coverage to 0.5, the heading to 90°, stored as π/2 radians and
// shown as 090.00, and the ghost position. A project without these keys unsets the position, but
// the coverage stays at 0.5.
TEST_F(GhostShipPage, ProjectKeysPlaceTheGhostAndAProjectWithoutThemUnsetsIt) {
    lxconfig::config_t project;
    project.setValue("ghost_min_coverage", 0.5, 2);
    project.setValue("ghost_ship_heading", 90.0, 2);
    project.setValue("ghost_ship_latitude", 27.25, 9);
    project.setValue("ghost_ship_longitude", -91.5, 9);
    page->loadProjectSettings(project);
    EXPECT_DOUBLE_EQ(shipManager_t::instance().primaryToGhostMinCoverage(), 0.5);
    double time = -1;
    QVariant value;
    ASSERT_TRUE(ghost->dataStore().getValue(dataStoreId_t::heading, time, value));
    EXPECT_NEAR(value.toDouble(), M_PI / 2, 1e-12);
    ASSERT_TRUE(ghost->dataStore().getValue(rawOffsetPosition, time, value));
    EXPECT_NEAR(dataStore_t::toCoordLL(value).longitude, -91.5 * deg, 1e-12);
    EXPECT_EQ(edit("headingLineEdit")->text(), QStringLiteral("090.00"));

    lxconfig::config_t empty;
    page->loadProjectSettings(empty);
    ghost->dataStore().getValue(rawOffsetPosition, time, value);
    EXPECT_EQ(dataStore_t::toCoordLL(value).latitude, lxgeodesy::unsetValue);
    EXPECT_DOUBLE_EQ(shipManager_t::instance().primaryToGhostMinCoverage(), 0.5);
}

// Takes a snapshot of the editors' texts, overwrites each with "12" and clears the offset combo.
// Reset must restore every text and show CRP in the offset combo again.
TEST_F(VesselDialogs, ShipSettingsResetRestoresTheEditors) {
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    dlgShipSettings_t dialog(*primary);
    dialog.updateUi();
    const QStringList fields = {"nameLineEdit", "mmsiLineEdit", "statusLineEdit", "watchCircleLineEdit",
                                "headingLineEdit", "trailsDurationLineEdit", "posFilterLineEdit"};
    QStringList before;
    for (const QString& f : fields)
        before << child<QLineEdit>(&dialog, f.toLatin1().constData())->text();
    for (const QString& f : fields)
        child<QLineEdit>(&dialog, f.toLatin1().constData())->setText(QStringLiteral("12"));
    child<QComboBox>(&dialog, "offsetCombo")->setCurrentIndex(-1);
    button(&dialog, QDialogButtonBox::Reset)->click();
    QStringList after;
    for (const QString& f : fields)
        after << child<QLineEdit>(&dialog, f.toLatin1().constData())->text();
    EXPECT_EQ(after, before);
    EXPECT_EQ(child<QComboBox>(&dialog, "offsetCombo")->currentText(), QStringLiteral("CRP"));
}
