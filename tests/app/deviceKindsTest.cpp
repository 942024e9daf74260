// The console's device kinds in a fresh process: none is known until the
// console registers them, whichever libraries the linker happened to keep;
// then every engine device of a kind gets that kind's model. Its own program,
// so that no other suite has registered anything first.
#include "deviceModels.h"

#include <vorn-common-qt1/allDeviceInfo.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>

#include <gtest/gtest.h>

namespace {
vorn_common_qt::deviceInfo_t engineKind(const QString& typeName)
{
    vorn_common_qt::deviceInfo_t info;
    info.typeName = info.deviceName = typeName;
    return info;
}

struct kindCase {
    QString typeName;
    const char* model;
};
}

TEST(DeviceKinds, NoneUntilTheConsoleRegistersThemThenEachGetsItsModel)
{
    using namespace vorn_common_qt;
    const kindCase kinds[] = {
        {deviceNameBlended, "vorn_common_qt::remoteBlendedDevice_t"},
        {deviceNameAis, "vorn_common_qt::remoteAisDevice_t"},
        {deviceNameLbl, "vorn_common_qt::remoteLblDevice_t"},
        {deviceNameRovan, "vorn_common_qt::remoteRovanDevice_t"},
        {deviceNameSim, "vorn_common_qt::remoteSimDevice_t"},
        {deviceNameTss, "vorn_common_qt::remoteTssDevice_t"},
    };
    remoteController_t controller;
    EXPECT_TRUE(allDeviceInfo_t::instance().all().empty());
    EXPECT_STREQ(controller.addDevice(3, "COM3", engineKind(deviceNameRovan))->metaObject()->className(),
                 "vorn_common_qt::remoteDevice_t");

    dravel::registerDeviceModels();
    dravel::registerDeviceModels();   // a second call changes nothing
    EXPECT_EQ(allDeviceInfo_t::instance().all().size(), std::size(kinds));
    unsigned port = 1;
    for (const kindCase& k : kinds) {
        SCOPED_TRACE(k.typeName.toStdString());
        EXPECT_NE(allDeviceInfo_t::instance().findByNewType(k.typeName), nullptr);
        remoteDevice_t* model = controller.addDevice(port++, "COM", engineKind(k.typeName));
        ASSERT_NE(model, nullptr);
        EXPECT_STREQ(model->metaObject()->className(), k.model);
    }
    // A kind without a model of its own keeps the plain one.
    EXPECT_STREQ(controller.addDevice(port, "COM", engineKind(deviceNameUsbl))->metaObject()->className(),
                 "vorn_common_qt::remoteDevice_t");
}
