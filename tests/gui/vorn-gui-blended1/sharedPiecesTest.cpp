// The blended GUI's shared pieces: the source device selector, the delete
// question, the device texts and the graph set.
#include <vorn-gui-blended1/blendedGraphSet.h>
#include <vorn-gui-blended1/blendedTexts.h>
#include <vorn-gui-blended1/confirmDeleteDialog.h>
#include <vorn-gui-blended1/sourceConfigWidget.h>

#include <vorn-common-qt-gui1/deviceGraph.h>
#include <vorn-common-qt-gui1/deviceSelectWidget.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-message-blended1/blendedSourceConfig.h>
#include <vorn-message-blended1/blendedStatus.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds device info whose type name and device name are the same string, with a display name and
// a raw capability value.
vorn_common_qt::deviceInfo_t kind(const char* type, const char* display, uint32_t capabilities) {
    vorn_common_qt::deviceInfo_t i;
    i.typeName = i.deviceName = type;
    i.displayName = display;
    i.capabilities = capabilities;
    return i;
}

// Three devices on ports 2, 3 and 7. The widget is initialised on the blended device at port 2,
// which setRequirements never offers.
struct SourceSelector : ::testing::Test {
    void SetUp() override {
        blended = controller.addDevice(2, "COM2", kind("blended", "Blended Solution", 0x6382));
        controller.addDevice(3, "COM3", kind("tss", "TSS", 0x6100));
        controller.addDevice(7, "COM7", kind("em", "EM Attitude", 0x6100));
        widget.init(blended);
    }
    vorn_common_qt::remoteController_t controller;
    vorn_common_qt::remoteDevice_t* blended = nullptr;
    sourceConfigWidget_t widget;
};

TEST_F(SourceSelector, FormAndRequirementsNeverOfferTheBlendedType) {
    EXPECT_EQ(widget.findChild<QLabel*>("label")->text(), "Source Device:");
    vorn_common_qt_gui::deviceSelectWidget_t* selector = widget.deviceSelectWidget();
    selector->setAllowedTypes({"tss", "blended"});
    widget.setRequirements(0, {});   // keeps the selector's types, minus blended
    EXPECT_EQ(selector->allowedTypes(), (std::set<std::string>{"tss"}));
    // A non-empty type list replaces the selector's types, and blended is dropped even when asked
    // for.
    widget.setRequirements(256, {"em", "blended"});
    EXPECT_EQ(selector->allowedTypes(), (std::set<std::string>{"em"}));
    EXPECT_EQ(selector->offeredDevices(), (std::vector<unsigned>{7}));
    widget.setRequirements(256, {"tss", "em"});
    // With tss and em both allowed, both sensors are offered, in port order.
    EXPECT_EQ(selector->offeredDevices(), (std::vector<unsigned>{3, 7}));
}

TEST_F(SourceSelector, ConfigPortRoundTrips) {
    vorn_common_qt::blendedSourceConfig_t in, out;
    in.port = 7;
    // The port written by setConfig comes back unchanged from getConfig.
    widget.setConfig(in);
    widget.getConfig(out);
    EXPECT_EQ(out.port, 7);
}

TEST(ConfirmDelete, AsksForSourceOrTargetAndCancelsByDefault) {
    confirmDeleteDialog_t dialog;
    // The text is empty until setKind chooses between source and target.
    EXPECT_TRUE(dialog.text().isEmpty());
    dialog.setKind(true);
    EXPECT_EQ(dialog.text(), "Delete the selected source?");
    dialog.setKind(false);
    EXPECT_EQ(dialog.text(), "Delete the selected target?");
    // Cancel is the default button, so pressing Enter does not delete.
    EXPECT_EQ(dialog.defaultButton(), dialog.button(QMessageBox::Cancel));
    EXPECT_EQ(dialog.icon(), QMessageBox::Question);

    int accepted = 0;
    QObject::connect(&dialog, &QDialog::accepted, [&] { ++accepted; });
    dialog.show();
    // Escape closes the question without accepting it.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(accepted, 0);
    dialog.show();
    QPushButton* remove = nullptr;
    // The Delete button is found by its text among the dialog's buttons.
    for (QAbstractButton* b : dialog.buttons())
        if (b->text() == "Delete")
            remove = qobject_cast<QPushButton*>(b);
    ASSERT_NE(remove, nullptr);
    remove->click();
    EXPECT_EQ(accepted, 1);
}

// A port, a target name (empty for none) and the text expected for that input.
struct descriptionCase {
    unsigned port;
    const char* target;
    const char* text;
};

class InputDescription : public ::testing::TestWithParam<descriptionCase> {};

TEST_P(InputDescription, DeviceDescriptionThenTarget) {
    const descriptionCase& c = GetParam();
    vorn_common_qt::remoteController_t controller;
    vorn_common_qt::remoteDevice_t* blended = controller.addDevice(2, "COM2", kind("blended", "Blended Solution", 0));
    controller.addDevice(4, "COM4", kind("fanbeam", "Fanbeam", 0x800));
    const vorn_common_qt::blendedInputId_t input(uint8_t(c.port), QByteArray(c.target));
    EXPECT_EQ(inputDescription(input, &controller), QString::fromUtf8(c.text));
    // With no target, the port's text alone must also match portDescription on the blended device.
    if (!*c.target) {
        EXPECT_EQ(portDescription(uint8_t(c.port), blended), QString::fromUtf8(c.text));
    }
}

// Port 4 is a registered device and gives its port and display name; port 9 is not registered and
// gives None. A target name follows after a comma in both cases.
INSTANTIATE_TEST_SUITE_P(, InputDescription, ::testing::Values(
    descriptionCase{4, "", "COM4 (Fanbeam)"},
    descriptionCase{4, "T1", "COM4 (Fanbeam),T1"},
    descriptionCase{9, "", "None"},
    descriptionCase{9, "T1", "None,T1"}));

TEST(BlendedGraphSet, RollPitchHeaveInOrder) {
    vorn_common_qt_gui::blendedGraphSet_t set;
    // Exactly three graphs, checked by object name in roll, pitch, heave order.
    ASSERT_EQ(set.graphs().size(), 3);
    EXPECT_EQ(set.graphs()[0]->objectName(), "rollGraph");
    EXPECT_EQ(set.graphs()[1]->objectName(), "pitchGraph");
    EXPECT_EQ(set.graphs()[2]->objectName(), "heaveGraph");
    EXPECT_EQ(notAvailableString, "N/A");
}

}
