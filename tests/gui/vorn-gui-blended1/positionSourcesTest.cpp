// The position source tree, its type chooser, source and target dialogs on
// the real model: requests read from the controller's send path, answers
// fed as encoded messages, rows changing only on answers.
#include "dialogTestSupport.h"
#include "degrees.h"

#include <vorn-gui-blended1/confirmDeleteDialog.h>
#include <vorn-gui-blended1/gpsSourceConfigWidget.h>
#include <vorn-gui-blended1/lblSourceConfigWidget.h>
#include <vorn-gui-blended1/positionSourceConfigDialog.h>
#include <vorn-gui-blended1/positionSourceConfigWidgetFactory.h>
#include <vorn-gui-blended1/positionSourceTypeDialog.h>
#include <vorn-gui-blended1/positionSourcesDialog.h>
#include <vorn-gui-blended1/positionSourcesWidget.h>
#include <vorn-gui-blended1/positionTargetConfigDialog.h>
#include <vorn-gui-blended1/positionTargetConfigWidget.h>
#include <vorn-gui-blended1/rangeBearingSourceConfigWidget.h>
#include <vorn-gui-blended1/sourceConfigWidget.h>
#include <vorn-gui-blended1/usblSourceConfigWidget.h>

#include <vorn-common-qt-gui1/deviceSelectWidget.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>
#include <hestrel-geodetics1/geodeticCoordConverter.h>
#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/geodesyConfig.h>

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <memory>
#include <numbers>

using namespace blendedTest;

namespace {


// A converter whose datum shifts always fail.
class failingConverter_t : public planeConverter_t {
public:
    // Both directions clear the output to a default position before reporting failure, so a caller
    // that ignores the result gets no stale coordinates; the last test uses this to make every
    // datum shift in the target editor fail.
    bool standard2display(const position_t&, position_t& out) const override { out = position_t(); return false; }
    bool display2standard(const position_t&, position_t& out) const override { out = position_t(); return false; }
};

// The fixture registers five sensor devices on the controller before any window exists. Tests then
// deliver sources and targets as engine answers, and only after that call open(), so the tree is
// built from the filled model.
class PositionSources : public blendedFixture_t {
protected:
    // Created only by open(); tree points into it and stays null until then, so row(), select()
    // and targetEditor() all need open() first.
    std::unique_ptr<positionSourcesDialog_t> window;
    positionSourcesWidget_t* tree = nullptr;

    void SetUp() override {
        blendedFixture_t::SetUp();
        // Ports 3 and 5 share one capability value and port 6 has another, while ports 8 and 10
        // also carry a type name. Later checks rely on this set: the USBL page offers only 8, the
        // LBL page only 10, and the GPS page for port 3 offers just 3 once 5 is taken.
        addSensor(controller, 3, 6);
        addSensor(controller, 5, 6);
        addSensor(controller, 6, 0x800);
        addSensor(controller, 8, 0, "usbl");
        addSensor(controller, 10, 0, "lbl");
    }
    // Builds the window on the fixture's device and caches its sources widget; calling it again
    // replaces both together.
    void open() {
        window = std::make_unique<positionSourcesDialog_t>(dev);
        tree = window->sourcesWidget();
    }
    // Delivers a target-config answer as if from the engine, turning the degree arguments into
    // radians with deg. With the defaults the target sits at 0,0 with accuracy 1.5, which is why
    // T1 later reads 1.50 m, or 4.92 ftUS.
    void target(uint32_t source, uint32_t id, const char* name, double latDeg = 0, double lonDeg = 0, float accuracy = 1.5f) {
        blendedPositionTargetConfigMsg_t m;
        m.sourceId = source;
        m.targetId = id;
        m.config.name = name;
        m.config.latitude = latDeg * deg;
        m.config.longitude = lonDeg * deg;
        m.config.accuracy = accuracy;
        deliver(m);
    }
    // GPS 1 (port 3), range/bearing 2 (port 6) with T1 and T2, USBL 3 (port 8), LBL 4 (port 10).
    void fourKinds() {
        // Sources go in as IDs 1 to 4 in this order, and the tests expect rows 0 to 3 to list them
        // the same way.
        blendedGpsSourceConfig_t gps;
        gps.port = 3;
        positionSource(1, gps);
        blendedRangeBearingSourceConfig_t rb;
        rb.port = 6;
        positionSource(2, rb);
        target(2, 21, "T1");
        target(2, 22, "T2");
        blendedUsblSourceConfig_t usbl;
        usbl.port = 8;
        positionSource(3, usbl);
        target(3, 31, "U1");
        // The LBL source carries its one target inside its own config rather than as a target
        // message, so its row has no children and shows the 2.00 m accuracy itself.
        blendedLblSourceConfig_t lbl;
        lbl.port = 10;
        lbl.target.name = "L1";
        lbl.target.accuracy = 2.0f;
        positionSource(4, lbl);
    }
    // Top-level items only; target rows are reached with child() on their source row.
    QTreeWidgetItem* row(int i) { return tree->sourceTree()->topLevelItem(i); }
    // Clearing first leaves exactly one selected item, which the button states checked afterwards
    // depend on.
    void select(QTreeWidgetItem* item) {
        tree->sourceTree()->clearSelection();
        item->setSelected(true);
    }
    // The form inside the one target dialog that serves both Add Target and configuring an
    // existing target.
    positionTargetConfigWidget_t* targetEditor() { return tree->targetDialog()->targetConfigWidget(); }
};

TEST_F(PositionSources, ChooserOpensThePageOfTheType) {
    open();
    // With nothing selected, removing, configuring and adding a target are all disabled; only Add
    // Source works.
    EXPECT_FALSE(tree->removeButton()->isEnabled());
    EXPECT_FALSE(tree->configureButton()->isEnabled());
    EXPECT_FALSE(tree->addTargetButton()->isEnabled());
    tree->addSourceButton()->click();
    positionSourceTypeDialog_t* chooser = tree->typeDialog();
    ASSERT_TRUE(chooser->isVisible());
    QStringList names;
    for (int i = 0; i < chooser->treeWidget()->topLevelItemCount(); ++i)
        names << chooser->treeWidget()->topLevelItem(i)->text(0);
    // The chooser lists the four source types in this fixed order, and OK stays disabled until one
    // is picked.
    EXPECT_EQ(names, QStringList({"GPS", "Range/Bearing", "USBL", "LBL"}));
    QPushButton* ok = chooser->buttonBox()->button(QDialogButtonBox::Ok);
    EXPECT_FALSE(ok->isEnabled());
    // Row 2 is USBL, so the page built after OK must be the USBL page.
    chooser->treeWidget()->topLevelItem(2)->setSelected(true);
    EXPECT_TRUE(ok->isEnabled());
    ok->click();
    EXPECT_FALSE(chooser->isVisible());

    positionSourceConfigDialog_t* dialog = tree->sourceDialog();
    ASSERT_TRUE(dialog->isVisible());
    auto* page = qobject_cast<usblSourceConfigWidget_t*>(dialog->page());
    ASSERT_NE(page, nullptr);
    auto* selector = page->sourceConfigWidget()->deviceSelectWidget();
    // The new page starts with no device chosen and, of the five sensors, offers only port 8.
    EXPECT_EQ(selector->selectedDevice(), 255u);
    EXPECT_EQ(selector->offeredDevices(), (std::vector<unsigned>{8}));
    // The slant range factor default is shown as a percentage with two integer digits and one
    // decimal.
    EXPECT_EQ(child<QLineEdit>(*page, "slantRangePercentLineEdit")->text(), "02.0");
    selector->selectDevice(8);
    // Clearing sent just before OK means sentMessage reads only the request this click produced.
    sent.clear();
    dialog->okButton()->click();
    blendedCreatePositionSourceMsg_t create;
    ASSERT_TRUE(sentMessage(create));
    ASSERT_NE(create.config(), nullptr);
    EXPECT_EQ(create.config()->positionSourceType(), blendedPositionSourceUsbl);
    EXPECT_EQ(create.config()->port, 8);
    EXPECT_EQ(create.config()->xOffset, 0.0);
    // A USBL source is created with no targets; targets come later through Add Target.
    EXPECT_TRUE(create.targets.empty());
    EXPECT_FALSE(dialog->isVisible());
    // Still no row: the tree changes only when the engine answers, and no answer is delivered
    // here.
    EXPECT_EQ(tree->sourceCount(), 0);
    screenshot(*chooser, "position-source-type");

    // The chooser keeps its selection; the factory makes every page.
    tree->addSourceButton()->click();
    // Reopening keeps the earlier USBL selection, so OK is enabled without a fresh pick.
    EXPECT_TRUE(ok->isEnabled());
    chooser->hide();
    const char* pages[] = {"gpsSourceConfigWidget", "rangeBearingSourceConfigWidget", "usblSourceConfigWidget",
                           "lblSourceConfigWidget"};
    // Each index 0 to 3 is cast straight to the source type and paired with the page names in the
    // listed order, so this loop relies on GPS, Range/Bearing, USBL and LBL having those values.
    for (unsigned t = 0; t < 4; ++t) {
        std::unique_ptr<positionSourceConfigWidget_t> p(
            positionSourceConfigWidgetFactory_t::instance().createWidget(blendedPositionSourceType_t(t)));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->objectName(), pages[t]);
    }
    // The None type has no page: the factory returns null rather than a default form.
    EXPECT_EQ(positionSourceConfigWidgetFactory_t::instance().createWidget(blendedPositionSourceNone), nullptr);
}

TEST_F(PositionSources, RowsButtonsAndAccuraciesFollowTheModel) {
    fourKinds();
    open();
    // Four sources delivered before open() give four rows immediately.
    ASSERT_EQ(tree->sourceCount(), 4);
    EXPECT_EQ(row(0)->text(0), "COM3 (Sensor 3)");
    EXPECT_EQ(row(0)->text(1), "GPS");
    // The GPS column lists both solution qualities on two lines. fourKinds sets only the port, so
    // 5 m and 10 m come from the GPS config's own defaults.
    EXPECT_EQ(row(0)->text(2), "High: 5.00 m\nLow: 10.00 m");
    EXPECT_EQ(row(1)->text(1), "Range/Bearing");
    ASSERT_EQ(row(1)->childCount(), 2);
    // A source with targets is expanded, so its target rows show without a click.
    EXPECT_TRUE(row(1)->isExpanded());
    EXPECT_EQ(row(1)->child(0)->text(0), "T1");
    EXPECT_EQ(row(1)->child(0)->text(1), "Target");
    EXPECT_EQ(row(1)->child(0)->text(2), "1.50 m");
    EXPECT_EQ(row(1)->child(1)->text(0), "T2");
    EXPECT_EQ(row(3)->text(1), "LBL");
    // LBL has no child rows; its single target's accuracy is shown on the source row instead.
    EXPECT_EQ(row(3)->childCount(), 0);
    EXPECT_EQ(row(3)->text(2), "2.00 m");

    // Every kind of row enables remove and configure, but only range/bearing and USBL sources
    // enable Add Target; GPS, LBL and a target row do not.
    struct { QTreeWidgetItem* item; bool addTarget; } kinds[] = {
        {row(0), false}, {row(1), true}, {row(2), true}, {row(3), false}, {row(1)->child(0), false}};
    for (const auto& k : kinds) {
        select(k.item);
        EXPECT_TRUE(tree->removeButton()->isEnabled());
        EXPECT_TRUE(tree->configureButton()->isEnabled());
        EXPECT_EQ(tree->addTargetButton()->isEnabled(), k.addTarget) << k.item->text(0).toStdString();
    }

    // A unit switch re-renders every accuracy (5 m and 10 m in US survey feet).
    auto& settings = vorn_common_qt_gui::guiSettings_t::get();
    settings.setDistanceUnit(vorn_common_qt::distanceUsSurveyFeet);
    // 5 m / 0.3048006 m per ftUS ≈ 16.40 and 10 m ≈ 32.81; the target's 1.5 m ≈ 4.92.
    EXPECT_EQ(row(0)->text(2), "High: 16.40 ftUS\nLow: 32.81 ftUS");
    EXPECT_EQ(row(1)->child(0)->text(2), "4.92 ftUS");
    // guiSettings_t::get() returns a shared instance, so the unit is put back to metres for the
    // checks and tests that follow.
    settings.setDistanceUnit(vorn_common_qt::distanceMetres);

    // Configure a source on port 3 while another GPS uses port 5.
    blendedGpsSourceConfig_t other;
    other.port = 5;
    // Source 5 takes port 5, so the GPS page for source 1 must leave it out while still offering
    // the edited source's own port 3.
    positionSource(5, other);
    select(row(0));
    tree->configureButton()->click();
    auto* gpsPage = qobject_cast<gpsSourceConfigWidget_t*>(tree->sourceDialog()->page());
    ASSERT_NE(gpsPage, nullptr);
    EXPECT_EQ(gpsPage->sourceConfigWidget()->deviceSelectWidget()->offeredDevices(), (std::vector<unsigned>{3}));
    sent.clear();
    tree->sourceDialog()->okButton()->click();   // unchanged: still asks
    blendedPositionSourceConfigMsg_t update;
    ASSERT_TRUE(sentMessage(update));
    // The update names the source being edited, ID 1, not the one just added.
    EXPECT_EQ(update.sourceId, 1u);

    // The window is sized and shown only for the screenshots. Each configure click reuses the same
    // source dialog and loads the page for the selected row's type.
    window->resize(640, 380);
    window->show();
    screenshot(*window, "position-sources-tree");
    screenshot(*tree->sourceDialog(), "position-source-config-gps");
    select(row(1));
    tree->configureButton()->click();
    screenshot(*tree->sourceDialog(), "position-source-config-range-bearing");
    select(row(2));
    tree->configureButton()->click();
    screenshot(*tree->sourceDialog(), "position-source-config-usbl");
    select(row(3));
    tree->configureButton()->click();
    tree->sourceDialog()->resize(420, 560);
    ASSERT_NE(tree->sourceDialog()->page(), nullptr);
    EXPECT_TRUE(tree->sourceDialog()->page()->isVisible());
    screenshot(*tree->sourceDialog(), "position-source-config-lbl");
}

TEST_F(PositionSources, TargetRequestsAndRemovals) {
    fourKinds();
    blendedRangeBearingSourceConfig_t rb;
    rb.port = 7;
    // A sixth source, range/bearing at ID 6, gives a second source that can take targets; it
    // becomes row 4.
    positionSource(6, rb);
    open();
    // Counts sourceCountChanged; adding or removing targets must leave it at zero.
    QSignalSpy counted(tree, &positionSourcesWidget_t::sourceCountChanged);

    // Add Target: names are unique per source and compared exactly.
    select(row(1));
    tree->addTargetButton()->click();
    positionTargetConfigDialog_t* dialog = tree->targetDialog();
    ASSERT_TRUE(dialog->isVisible());
    auto* name = child<QLineEdit>(*dialog, "nameLineEdit");
    EXPECT_EQ(name->text(), "");
    sent.clear();
    // An empty name is reported before any duplicate check. Each refusal keeps the dialog open and
    // sends nothing.
    EXPECT_EQ(reported([&] { dialog->okButton()->click(); }), "Target name is empty");
    name->setText("T1");
    EXPECT_EQ(reported([&] { dialog->okButton()->click(); }), "The source already has a target with that name");
    EXPECT_TRUE(sent.empty());
    // Only an exact match counts as a duplicate: t1 differs from T1 in case and is accepted.
    name->setText("t1");
    dialog->okButton()->click();
    blendedCreatePositionTargetMsg_t create;
    ASSERT_TRUE(sentMessage(create));
    EXPECT_EQ(create.sourceId, 2u);
    EXPECT_EQ(create.config.name, "t1");
    EXPECT_FALSE(dialog->isVisible());
    // Still two children: the new target appears only after the engine answers.
    EXPECT_EQ(row(1)->childCount(), 2);
    select(row(4));   // another source may use the name
    tree->addTargetButton()->click();
    name->setText("T1");
    sent.clear();
    dialog->okButton()->click();
    // Exactly one message goes out for source 6's T1, so the duplicate check looks only at the
    // selected source's targets.
    EXPECT_EQ(sentIds(), (std::vector<uint32_t>{28}));

    // Editing keeps its own name; a sibling's is refused.
    select(row(1)->child(0));
    // Configure on a target row opens the target dialog filled from that target, name included.
    tree->configureButton()->click();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(name->text(), "T1");
    name->setText("T2");
    sent.clear();
    EXPECT_EQ(reported([&] { dialog->okButton()->click(); }), "The source already has a target with that name");
    name->setText("T1");
    child<QLineEdit>(*dialog, "accuracyEdit")->setText("3.25");
    dialog->okButton()->click();
    blendedPositionTargetConfigMsg_t update;
    ASSERT_TRUE(sentMessage(update));
    EXPECT_EQ(update.sourceId, 2u);
    EXPECT_EQ(update.targetId, 21u);
    EXPECT_EQ(update.config.accuracy, 3.25f);
    // The row keeps 1.50 m until the update is delivered back as the engine's answer.
    EXPECT_EQ(row(1)->child(0)->text(2), "1.50 m");
    deliver(update);
    EXPECT_EQ(row(1)->child(0)->text(2), "3.25 m");
    screenshot(*dialog, "position-target-config");

    // Remove a target: the question names it, 30 goes out, the row waits.
    select(row(1)->child(1));
    tree->removeButton()->click();
    // The confirm dialog is shared; its text asks about a target because a target row is selected.
    EXPECT_EQ(tree->confirmDialog()->text(), "Delete the selected target?");
    sent.clear();
    clickDelete(tree->confirmDialog());
    blendedRemovePositionTargetMsg_t removeTarget;
    ASSERT_TRUE(sentMessage(removeTarget));
    EXPECT_EQ(removeTarget.sourceId, 2u);
    EXPECT_EQ(removeTarget.targetId, 22u);
    EXPECT_EQ(row(1)->childCount(), 2);
    deliver(removeTarget);
    EXPECT_EQ(row(1)->childCount(), 1);
    EXPECT_EQ(counted.count(), 0);

    // A removed source with targets: the target rows go first, then the
    // source row, with one sourceCountChanged.
    target(2, 23, "T3");
    std::vector<bool> removedUnderASource;
    QObject::connect(tree->sourceTree()->model(), &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex& parent, int, int) { removedUnderASource.push_back(parent.isValid()); });
    // Opens the editor on T3 so the test can check that removing its source closes it.
    select(row(1)->child(1));
    tree->configureButton()->click();
    ASSERT_TRUE(dialog->isVisible());
    blendedRemoveSourceMsg_t removeSource;
    removeSource.kind = blendedSourcePosition;
    removeSource.sourceId = 2;
    sent.clear();
    deliver(removeSource);
    // Both target removals come before the source row's, so children go before their parent.
    EXPECT_EQ(removedUnderASource, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(counted.count(), 1);
    // Five sources less source 2 leaves four.
    EXPECT_EQ(tree->sourceCount(), 4);
    EXPECT_FALSE(dialog->isVisible());   // its target went with the source
    EXPECT_TRUE(sent.empty());
}

TEST_F(PositionSources, LblTargetIsCheckedOnItsPage) {
    open();
    tree->addSourceButton()->click();
    // Row 3 of the chooser is LBL.
    tree->typeDialog()->treeWidget()->topLevelItem(3)->setSelected(true);
    tree->typeDialog()->buttonBox()->button(QDialogButtonBox::Ok)->click();
    positionSourceConfigDialog_t* dialog = tree->sourceDialog();
    auto* page = qobject_cast<lblSourceConfigWidget_t*>(dialog->page());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->sourceConfigWidget()->deviceSelectWidget()->offeredDevices(), (std::vector<unsigned>{10}));
    sent.clear();
    // On OK only the empty target name is reported, although no device has been chosen yet either.
    EXPECT_EQ(reported([&] { dialog->okButton()->click(); }), "Target name is empty");
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(dialog->isVisible());
    child<QLineEdit>(*page, "nameLineEdit")->setText("L1");
    page->sourceConfigWidget()->deviceSelectWidget()->selectDevice(10);
    dialog->okButton()->click();
    blendedCreatePositionSourceMsg_t create;
    ASSERT_TRUE(sentMessage(create));
    auto* lbl = dynamic_cast<blendedLblSourceConfig_t*>(create.config());
    ASSERT_NE(lbl, nullptr);
    EXPECT_EQ(lbl->target.name, "L1");
    EXPECT_EQ(lbl->target.latitude, 0.0);   // the default, passed through unconverted

    // Calibrate without a GPS source and without a device: both reasons.
    tree->addSourceButton()->click();
    // OK without picking a type again: the chooser kept LBL, and the test keeps using the page
    // pointer it read earlier.
    tree->typeDialog()->buttonBox()->button(QDialogButtonBox::Ok)->click();
    child<QLineEdit>(*page, "nameLineEdit")->setText("");
    // Calibrate collects every reason, one per line, instead of stopping at the first. There is no
    // GPS source in this model and no device is selected on the reopened page.
    const QString why = reported([&] { child<QPushButton>(*page, "calibrateButton")->click(); });
    EXPECT_EQ(why, "Target name is empty\nNo source device is selected\nThe blended solution requires at least one "
                   "other fully configured position source (e.g. GPS) in order to calibrate a target");
}

// With a NAD27 display datum the form shows the stored WGS84 target in
// NAD27 and an unchanged OK sends the stored radians exactly.
// echo "27.25 -91.5" | cs2cs -f %.12f EPSG:4326 +to +proj=longlat +ellps=clrk66 +towgs84=-8,160,176
//   -> -91.499876959719  27.249672428369
TEST_F(PositionSources, TargetShownInTheDisplayDatum) {
    // geodeticSettings_t::instance() is shared, so its defaults are restored both before and
    // after, keeping the display datum from reaching other tests.
    auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    geodetics.useDefaults();
    ASSERT_TRUE(geodetics.setDisplayDatum(lxgeodesy::DATUM_NAD27));
    hestrel::geodetics::geodeticCoordConverter_t converter;
    // The controller converts through this converter only while it is set; plane is set back at
    // the end.
    controller.setCoordConverter(&converter);
    blendedRangeBearingSourceConfig_t rb;
    rb.port = 6;
    positionSource(2, rb);
    // The target is delivered in the stored datum, in degrees converted to radians.
    target(2, 21, "T1", 27.25, -91.5, 1.5f);
    open();
    select(row(0)->child(0));
    tree->configureButton()->click();
    auto* lat = child<vorn_common_qt_gui::latitudeEdit_t>(*targetEditor(), "latitudeEdit");
    auto* lon = child<vorn_common_qt_gui::longitudeEdit_t>(*targetEditor(), "longitudeEdit");
    EXPECT_NEAR(lat->radians() / deg, 27.249672428369, 1e-8);
    EXPECT_NEAR(lon->radians() / deg, -91.499876959719, 1e-8);
    sent.clear();
    tree->targetDialog()->okButton()->click();
    blendedPositionTargetConfigMsg_t update;
    ASSERT_TRUE(sentMessage(update));
    // EXPECT_EQ rather than NEAR: an untouched position must go out exactly as stored.
    EXPECT_EQ(update.config.latitude, 27.25 * deg);
    EXPECT_EQ(update.config.longitude, -91.5 * deg);

    // An edited position goes back through the datum shift.
    tree->configureButton()->click();
    // Typing the shown latitude marks the position as edited, so both fields are shifted back and
    // only approximately equal the stored values.
    lat->lineEdit()->setText("27.249672428369");
    sent.clear();
    tree->targetDialog()->okButton()->click();
    ASSERT_TRUE(sentMessage(update));
    EXPECT_NEAR(update.config.latitude / deg, 27.25, 1e-8);
    EXPECT_NEAR(update.config.longitude / deg, -91.5, 1e-8);
    // Both shared settings are restored so later tests see the plane converter and the default
    // datum.
    controller.setCoordConverter(&plane);
    geodetics.useDefaults();
}

// A converter that cannot shift datums: empty fields and a note, and OK
// after a name change keeps the stored position.
TEST_F(PositionSources, FailingConverterKeepsTheStoredPosition) {
    failingConverter_t failing;
    // Every conversion through this converter fails and yields a default position.
    controller.setCoordConverter(&failing);
    blendedRangeBearingSourceConfig_t rb;
    rb.port = 6;
    positionSource(2, rb);
    target(2, 21, "T1", 27.25, -91.5, 1.5f);
    open();
    select(row(0)->child(0));
    tree->configureButton()->click();
    auto* lat = child<vorn_common_qt_gui::latitudeEdit_t>(*targetEditor(), "latitudeEdit");
    // The failed shift leaves the field empty and shows the note label instead of a value.
    EXPECT_EQ(lat->lineEdit()->text(), "");
    EXPECT_FALSE(targetEditor()->noteLabel()->isHidden());
    child<QLineEdit>(*targetEditor(), "nameLineEdit")->setText("T9");
    sent.clear();
    // Only the name changed, so the stored radians go out unchanged despite the empty fields.
    tree->targetDialog()->okButton()->click();
    blendedPositionTargetConfigMsg_t update;
    ASSERT_TRUE(sentMessage(update));
    EXPECT_EQ(update.config.name, "T9");
    EXPECT_EQ(update.config.latitude, 27.25 * deg);
    EXPECT_EQ(update.config.longitude, -91.5 * deg);

    // A typed position that cannot be shifted is refused.
    tree->configureButton()->click();
    // A typed latitude makes the position edited, which needs display2standard; its failure
    // refuses OK.
    lat->lineEdit()->setText("10.5");
    sent.clear();
    EXPECT_EQ(reported([&] { tree->targetDialog()->okButton()->click(); }), "Failed to convert position to standard");
    EXPECT_TRUE(sent.empty());
    // The plane converter goes back on the controller for later tests.
    controller.setCoordConverter(&plane);
}

}
