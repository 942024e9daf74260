// The ship manager: a new manager's vessels, the ghost ship's coverage of the
// primary vessel and its alert, the heading deviation, settings, and the AIS
// vessels' life cycle on an AIS model fed with sentences under an injected clock.
#include <hestrel-overhead1/aisVessel.h>
#include <hestrel-overhead1/overheadVesselItem.h>
#include <hestrel-overhead1/shipManager.h>

#include <hestrel1/device.h>
#include <hestrel1/deviceStore.h>
#include <lxconfig4/config.h>
#include <lxgeodesy1/coordSystem.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/view.h>
#include <vorn-common-qt1/deviceInfo.h>
#include <vorn-common-qt1/deviceNames.h>
#include <vorn-common-qt1/remoteController.h>
#include <vorn-common-qt1/remoteDevice.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-message-ais1/aisMessages.h>
#include <vorn-message-ais1/aisMmsi.h>
#include <vorn-message-ais1/deviceInfoAis.h>
#include <vorn-message-ais1/remoteAisDevice.h>

#include "aisSentences.h"
#include "degrees.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <cctype>
#include <cmath>
#include <set>

using namespace hestrel::overhead;
using lxgeodesy::coordLL_t;

namespace {

const coordLL_t here(-91.5 * deg, 27.25 * deg);

int32_t minutes(double degrees) { return int32_t(std::lround(degrees * 600000)); }

class ShipManager : public ::testing::Test {
protected:
    void SetUp() override { vorn_common_qt::setDataClock([this] { return now; }); }
    void TearDown() override { vorn_common_qt::setDataClock({}); }
    double now = 1.8e9;
};

// A primary vessel 20 m by 100 m, symmetric about its datum, on a scripted
// device at a fixed place and heading; the ghost ship in view.
class Coverage : public ShipManager {
protected:
    void SetUp() override {
        ShipManager::SetUp();
        device.setRemoteDevice(&remote);
        vessel_t* primary = manager.primaryVessel();
        vesselSettings_t settings(primary->vesselSettings());
        settings.setPoints({QPointF(10, 50), QPointF(10, -50), QPointF(-10, -50), QPointF(-10, 50)});
        settings.setShipShapeType(shipShapeCustom);
        settings.setPosFilterTimeConstant(0);
        settings.setInputDevice(&device);
        primary->setVesselSettings(settings);
        vesselSettings_t ghost(manager.ghostVessel()->vesselSettings());
        ghost.setVisible(true);
        manager.ghostVessel()->setVesselSettings(ghost);
        manager.setPrimaryToGhostMinCoverage(0.5);
    }

    void placeGhost(const coordLL_t& where, double heading) {
        vessel_t* ghost = manager.ghostVessel();
        ghost->dataStore().setValue(dataStoreId_t::heading, 0, heading);
        ghost->dataStore().setValue(rawOffsetPosition, 0, QVariant::fromValue(where));
        ghost->updateGhostShipPosition();
    }

    void tick() {
        remote.updateDataPosition(vorn_common_qt::position_t(here.latitude, here.longitude), now);
        remote.updateHeading(float(30 * deg), now);
        manager.primaryVessel()->handleClockTimeout();
        now += 1;
    }

    hestrel::device_t device{nullptr, QStringLiteral("gps")};
    vorn_common_qt::remoteDevice_t remote{vorn_common_qt::deviceInfo_t(), nullptr};
    shipManager_t manager;
};

}

TEST_F(ShipManager, NewManagerHoldsPrimaryAndHiddenGhost) {
    shipManager_t manager;
    EXPECT_EQ(manager.primaryVessel()->shipName(), QStringLiteral("Primary Vessel"));
    const vesselSettings_t& ghost = manager.ghostVessel()->vesselSettings();
    EXPECT_EQ(ghost.shipName(), QStringLiteral("Ghost Ship"));
    EXPECT_FALSE(ghost.isVisible());
    EXPECT_EQ(ghost.shipColor(), QColor(119, 88, 179));
    EXPECT_EQ(ghost.trailDuration(), 0u);
    EXPECT_TRUE(manager.auxiliaryVessels().empty());
}

TEST_F(ShipManager, AuxiliaryNamesAreUniqueAndDeletionAnnounces) {
    shipManager_t manager;
    QSignalSpy modified(&manager, &shipManager_t::auxiliaryVesselsModified);
    auto* tug = new vessel_t(vesselAuxiliary);
    vesselSettings_t settings(tug->vesselSettings());
    settings.setShipName(QStringLiteral("Aux Tug"));
    tug->setVesselSettings(settings);
    EXPECT_TRUE(manager.addAuxiliaryVessel(tug));
    vessel_t twin(vesselAuxiliary);
    settings.setShipName(QStringLiteral("aux_tug"));   // would share the keys of "Aux Tug"
    twin.setVesselSettings(settings);
    EXPECT_FALSE(manager.addAuxiliaryVessel(&twin));
    EXPECT_EQ(modified.count(), 1);
    EXPECT_EQ(manager.auxiliaryVessel(QStringLiteral("Aux Tug")), tug);
    manager.deleteAuxiliaryVessel(QStringLiteral("Aux Tug"));
    EXPECT_TRUE(manager.auxiliaryVessels().empty());
    EXPECT_EQ(modified.count(), 2);
}

// Ghost over the primary with the same heading: 1; turned round (the outline
// is symmetric, so the areas still agree): 0.01; moved 1.1 km away: no
// overlap at all, which raises the Coverage alert while the ghost is in use.
TEST_F(Coverage, IdenticalOppositeAndApart) {
    QSignalSpy alerts(manager.primaryVessel(), &vessel_t::navAlert);
    struct step_t { coordLL_t where; double heading; double coverage; bool alert; };
    const step_t steps[] = {
        {here, 30 * deg, 1.0, false},
        {here, 210 * deg, 0.01, true},
        {coordLL_t(here.longitude, here.latitude + 0.01 * deg), 30 * deg, 0.0, true},
    };
    for (const step_t& s : steps) {
        placeGhost(s.where, s.heading);
        tick();
        tick();
        EXPECT_NEAR(manager.primaryToGhostCoveragePercent(), s.coverage, 1e-6) << s.heading;
        const bool raised = !alerts.isEmpty() && alerts.last().at(0).value<navAlertType_t>() == navCoverage;
        EXPECT_EQ(raised, s.alert) << s.heading;
        alerts.clear();
    }
    // A hidden ghost ship is not in use: the alert clears once.
    QSignalSpy cleared(manager.primaryVessel(), &vessel_t::clearNavAlerts);
    vesselSettings_t ghost(manager.ghostVessel()->vesselSettings());
    ghost.setVisible(false);
    manager.ghostVessel()->setVesselSettings(ghost);
    tick();
    EXPECT_EQ(manager.primaryToGhostCoveragePercent(), 0);
    EXPECT_EQ(cleared.count(), 1);
}

// Heading 350 degrees against a desired 10: 20 degrees.
TEST_F(Coverage, HeadingDeviationWrapsThroughNorth) {
    vesselSettings_t settings(manager.primaryVessel()->vesselSettings());
    settings.setDesiredHeading(10 * deg);
    manager.primaryVessel()->setVesselSettings(settings);
    manager.primaryVessel()->dataStore().setValue(dataStoreId_t::heading, now, 350 * deg);
    EXPECT_NEAR(manager.calculateHeadingDeviation(), 20 * deg, 1e-12);
}

TEST_F(ShipManager, SettingsRoundTripWithAuxiliaryVessels) {
    lxconfig::config_t config;
    {
        shipManager_t manager;
        auto* tug = new vessel_t(vesselAuxiliary);
        vesselSettings_t settings(tug->vesselSettings());
        settings.setShipName(QStringLiteral("Tug One"));
        tug->setVesselSettings(settings);
        manager.addAuxiliaryVessel(tug);
        manager.saveSettings(config);
    }
    std::string name;
    ASSERT_TRUE(config.getValue("auxiliary_vessel_0", name));
    EXPECT_EQ(name, "Tug One");
    shipManager_t manager;
    manager.loadSettings(config);
    ASSERT_EQ(manager.auxiliaryVessels().size(), 1u);
    EXPECT_EQ(manager.auxiliaryVessels()[0]->shipName(), QStringLiteral("Tug One"));
    // Without the primary vessel's name nothing is loaded.
    shipManager_t untouched;
    lxconfig::config_t empty;
    untouched.loadSettings(empty);
    EXPECT_EQ(untouched.ghostVessel()->shipName(), GHOST_SHIP_NAME);
}

// Targets of the AIS model become AIS vessels; the primary vessel's own MMSI
// is excluded and its target deleted; a target unreported for the maximum
// age is purged with its vessel.
TEST_F(ShipManager, AisTargetLifeCycle) {
    shipManager_t manager;
    vorn_common_qt::remoteController_t controller;
    vorn_common_qt::deviceInfoAis_t::registerKind();
    auto* model = qobject_cast<vorn_common_qt::remoteAisDevice_t*>(
        controller.addDevice(7, QStringLiteral("COM7"), vorn_common_qt::deviceInfoAis_t::instance()));
    ASSERT_NE(model, nullptr);
    auto* device = new hestrel::device_t(nullptr, vorn_common_qt::deviceNameAis);
    device->setRemoteDevice(model);
    hestrel::deviceStore_t::instance().addDevice(device);
    auto send = [&](const vorn_common_qt::msg_t& m) { ASSERT_TRUE(controller.deliverDeviceMessage(7, m.toBytes())); };
    auto report = [&](unsigned mmsi) {
        vorn_common_qt::aisVdmMsg_t m;
        m.sentence = aisPositionReport(mmsi, minutes(27.25), minutes(-91.5));
        send(m);
    };
    QSignalSpy modified(&manager, &shipManager_t::aisVesselsModified);
    report(211000001);
    report(211000001);
    report(211000002);
    ASSERT_EQ(manager.aisVessels().size(), 2u);
    EXPECT_EQ(modified.count(), 2);
    aisVessel_t* first = manager.aisVessel(211000001);
    ASSERT_NE(first, nullptr);
    double time = 0;
    QVariant v;
    ASSERT_TRUE(first->dataStore().getValue(rawDatumPosition, time, v));
    EXPECT_NEAR(dataStore_t::toCoordLL(v).latitude, here.latitude, 1e-9);

    vesselSettings_t settings(manager.primaryVessel()->vesselSettings());
    settings.setMmsi(211000001);
    manager.primaryVessel()->setVesselSettings(settings);
    EXPECT_EQ(manager.aisVessel(211000001), nullptr);
    EXPECT_TRUE(model->excludedMmsi().contains(211000001));
    report(211000001);
    EXPECT_EQ(manager.aisVessel(211000001), nullptr);

    send(vorn_common_qt::aisConfigMsg_t(vorn_common_qt::aisConfig_t{60, 0}));
    now += 61;
    model->purge();
    EXPECT_TRUE(manager.aisVessels().empty());
    delete device;
}

// Dimensions A 20, B 80, C 6, D 10 give the outline (0, 20), (10, 15),
// (10, -80), (-6, -80), (-6, 15); a dimension 0 keeps the old outline.
TEST_F(ShipManager, AisOutlineFromDimensionsAndUnreportedValues) {
    vorn_common_qt::aisMmsi_t target(211000003);
    aisVessel_t vessel(&target);
    target.setDimensionToBow(20, now);
    target.setDimensionToStern(80, now);
    target.setDimensionToPort(6, now);
    target.setDimensionToStbd(10, now);
    const QVector<QPointF> expected{QPointF(0, 20), QPointF(10, 15), QPointF(10, -80), QPointF(-6, -80),
                                    QPointF(-6, 15)};
    EXPECT_EQ(vessel.vesselSettings().shipPoints(), expected);
    EXPECT_EQ(vessel.vesselSettings().shipShapeType(), shipShapeCustom);
    target.setDimensionToPort(0, now);
    EXPECT_EQ(vessel.vesselSettings().shipPoints(), expected);

    // A heading of 7 rad is none, stored unset rather than as north; the name
    // is kept as sent (the hover text escapes it).
    target.setHeading(7.0f, now);
    double time = 0;
    QVariant v;
    ASSERT_TRUE(vessel.dataStore().getValue(dataStoreId_t::heading, time, v));
    EXPECT_EQ(v.toDouble(), lxgeodesy::unsetValue);
    target.setVesselName("<b>TUG & TOW</b>", now);
    EXPECT_EQ(vessel.shipName(), QStringLiteral("<b>TUG & TOW</b>"));
}

namespace {

// The engine's AIS device as the console holds it: one device entry that
// outlives the link, and the model the link gives it, which goes when the
// link drops (without announcing its targets) and comes back as a new one.
class AisLink : public ShipManager {
protected:
    void TearDown() override {
        delete device;
        ShipManager::TearDown();
    }
    // The first model, or the next one after the link came back.
    vorn_common_qt::remoteAisDevice_t* connectModel() {
        dropModel();
        vorn_common_qt::deviceInfoAis_t::registerKind();   // also when these tests run alone
        model = qobject_cast<vorn_common_qt::remoteAisDevice_t*>(
            controller.addDevice(7, QStringLiteral("COM7"), vorn_common_qt::deviceInfoAis_t::instance()));
        if (!device) {
            device = new hestrel::device_t(nullptr, vorn_common_qt::deviceNameAis);
            device->setPortId(7);
            hestrel::deviceStore_t::instance().addDevice(device);
        }
        device->setRemoteDevice(model);
        return model;
    }
    // The link drops: the model goes, the device entry stays.
    void dropModel() {
        if (controller.removeDevice(7))
            device->setRemoteDevice(nullptr);
        model = nullptr;
    }
    void report(unsigned mmsi, double latitude = 27.25) {
        vorn_common_qt::aisVdmMsg_t m;
        m.sentence = aisPositionReport(mmsi, minutes(latitude), minutes(-91.5));
        ASSERT_TRUE(controller.deliverDeviceMessage(7, m.toBytes()));
    }
    coordLL_t storedPosition(vessel_t* vessel, double& time) {
        QVariant v;
        time = 0;
        return vessel->dataStore().getValue(rawDatumPosition, time, v) ? dataStore_t::toCoordLL(v) : coordLL_t();
    }
    void purgeOrphans() { QMetaObject::invokeMethod(&manager, "purgeOrphanedAisVessels"); }
    void setOwnMmsi(vessel_t* vessel, unsigned mmsi) {
        vesselSettings_t settings(vessel->vesselSettings());
        settings.setMmsi(mmsi);
        vessel->setVesselSettings(settings);
    }

    shipManager_t manager;
    vorn_common_qt::remoteController_t controller;
    vorn_common_qt::remoteAisDevice_t* model = nullptr;
    hestrel::device_t* device = nullptr;
};

}

// Reports between two paints ask the map for one repaint, however many
// targets report and however often; the paint shows each target at its
// latest report, and the next report after it asks again.
TEST_F(AisLink, ReportsBetweenPaintsAskForOneRepaintThatShowsTheLatest) {
    connectModel();
    report(211000001);
    report(211000002);
    aisVessel_t* first = manager.aisVessel(211000001);
    aisVessel_t* second = manager.aisVessel(211000002);
    ASSERT_TRUE(first && second);
    lxgeoview::model_t map;
    map.setCoordSystem(lxgeodesy::coordSystemXY_t(lxgeodesy::getCoordSystem("utm_15n", lxgeodesy::DATUM_WGS84, -1)));
    lxgeoview::layer_t vessels;
    map.rootLayer()->foreground()->addChild(&vessels);
    vessels.addChild(first->overheadVesselItem());
    vessels.addChild(second->overheadVesselItem());
    lxgeoview::view_t view(&map);
    view.resize(200, 200);
    view.show();
    view.grab();
    QSignalSpy repaints(&map, &lxgeoview::model_t::requestUpdate);

    now += 1;
    report(211000001, 27.26);
    report(211000002, 27.26);
    report(211000001, 27.27);
    EXPECT_EQ(repaints.count(), 1);
    view.grab();
    const lxgeoview::vesselItem_t* item = first->overheadVesselItem();
    EXPECT_NEAR(item->position().latitude, 27.27 * deg, 1e-6);
    lxgeodesy::coordXY_t latest;
    ASSERT_TRUE(map.coordSystem().fromStandard(item->position(), latest));
    EXPECT_EQ(item->projectedPosition().x, latest.x);
    EXPECT_EQ(item->projectedPosition().y, latest.y);

    report(211000002, 27.28);
    EXPECT_EQ(repaints.count(), 2);
    view.hide();
    map.rootLayer()->foreground()->removeChild(&vessels);
}

// A report whose only change is one field still reaches the vessel's store
// (or settings) and its map item, which asks for a repaint when the change
// shows (speed and course only show in the hover text): each step below
// changes one field of the previous report and no other.
TEST_F(AisLink, AReportChangingOneFieldReachesTheVesselAndItsItem) {
    struct step_t {
        const char* name;
        double latitude;
        unsigned sog, cog, heading, status;   // 1/10 knot, 1/10 degree, degree, code
        int changed;                          // the store's id written anew, -1 for none
        bool shows;                           // the map item asks for a repaint
    };
    const step_t steps[] = {
        {"heading only", 27.25, 100, 900, 120, 0, dataStoreId_t::heading, true},
        {"status only", 27.25, 100, 900, 120, 5, -1, true},
        {"speed only", 27.25, 150, 900, 120, 5, dataStoreId_t::speed, false},
        {"course only", 27.25, 150, 1800, 120, 5, dataStoreId_t::course, false},
        {"position only", 27.3, 150, 1800, 120, 5, dataStoreId_t::rawDatumPosition, true},
    };
    connectModel();
    const unsigned mmsi = 211000005;
    auto send = [&](const step_t& s) {
        vorn_common_qt::aisVdmMsg_t m;
        m.sentence = aisPositionReport(mmsi, minutes(s.latitude), minutes(-91.5), s.sog, s.cog, s.heading, s.status);
        ASSERT_TRUE(controller.deliverDeviceMessage(7, m.toBytes()));
    };
    send({"first", 27.25, 100, 900, 90, 0, -1, true});
    aisVessel_t* vessel = manager.aisVessel(mmsi);
    ASSERT_NE(vessel, nullptr);
    const overheadVesselItem_t* item = vessel->overheadVesselItem();
    auto stored = [&](unsigned id, double& time) {
        QVariant v;
        time = 0;
        return vessel->dataStore().getValue(id, time, v) ? v.toDouble() : lxgeodesy::unsetValue;
    };
    for (const step_t& s : steps) {
        SCOPED_TRACE(s.name);
        now += 1;
        QSignalSpy repaints(item, &lxgeoview::hittable_t::requestUpdate);
        QSignalSpy settings(vessel, &vessel_t::settingsModified);
        send(s);
        double time = 0;
        EXPECT_NEAR(stored(dataStoreId_t::heading, time), s.heading * deg, 1e-6);
        EXPECT_NEAR(item->heading(), s.heading * deg, 1e-6);
        EXPECT_NEAR(stored(dataStoreId_t::course, time), s.cog / 10.0 * deg, 1e-6);
        // 1/10 knot in metres per second
        EXPECT_NEAR(stored(dataStoreId_t::speed, time), s.sog / 10.0 * 1852 / 3600, 1e-6);
        EXPECT_NEAR(storedPosition(vessel, time).latitude, s.latitude * deg, 1e-6);
        EXPECT_NEAR(item->position().latitude, s.latitude * deg, 1e-6);
        EXPECT_EQ(vessel->vesselSettings().status(), s.status ? QStringLiteral("Moored (5)")
                                                                : QStringLiteral("Under way using engine (0)"));
        if (s.changed >= 0) {
            QVariant v;
            ASSERT_TRUE(vessel->dataStore().getValue(unsigned(s.changed), time, v));
            EXPECT_EQ(time, now);
        }
        EXPECT_EQ(settings.count(), s.changed < 0 ? 1 : 0);
        EXPECT_EQ(repaints.count() > 0, s.shows);
    }
}

// A target that went with its model leaves its vessel as it was; the next
// model's target of that MMSI is the same vessel with fresh data. A vessel
// nobody reports again goes once the maximum age has passed.
TEST_F(AisLink, VesselKeepsItsDataAndFollowsTheNextModel) {
    connectModel();
    report(211000001);
    report(211000002);
    aisVessel_t* vessel = manager.aisVessel(211000001);
    ASSERT_NE(vessel, nullptr);
    const double heard = now;

    now += 5;
    dropModel();
    ASSERT_EQ(manager.aisVessel(211000001), vessel);
    EXPECT_EQ(vessel->aisMmsi(), nullptr);
    EXPECT_EQ(vessel->lastHeard(), heard);
    double time = 0;
    EXPECT_NEAR(storedPosition(vessel, time).latitude, 27.25 * deg, 1e-6);
    EXPECT_EQ(time, heard);

    QSignalSpy modified(&manager, &shipManager_t::aisVesselsModified);
    connectModel();
    report(211000001, 27.5);
    ASSERT_EQ(manager.aisVessel(211000001), vessel);
    EXPECT_EQ(vessel->aisMmsi(), model->mmsi(211000001));
    EXPECT_NEAR(storedPosition(vessel, time).latitude, 27.5 * deg, 1e-6);
    EXPECT_EQ(time, now);
    EXPECT_EQ(manager.aisVessels().size(), 2u);
    EXPECT_EQ(modified.count(), 0);

    // 211000002 was not reported again: it ages from its last report.
    now = heard + 59;
    purgeOrphans();
    EXPECT_NE(manager.aisVessel(211000002), nullptr);
    now = heard + 61;
    purgeOrphans();
    EXPECT_EQ(manager.aisVessel(211000002), nullptr);
    EXPECT_NE(manager.aisVessel(211000001), nullptr);
}

namespace {
constexpr unsigned mmsiA = 211000011, mmsiB = 211000012, mmsiC = 211000013;
enum exclusionStep_t { primaryIsA, primaryIsB, tugLoadedWithC, aisModel, linkDown, reportABC };
struct exclusionCase {
    const char* name;
    std::vector<exclusionStep_t> steps;
    QSet<unsigned> excluded;
    std::set<unsigned> shown;
};
void PrintTo(const exclusionCase& c, std::ostream* os) { *os << c.name; }
class AisExclusion : public AisLink, public ::testing::WithParamInterface<exclusionCase> {};
}

// Own vessels' MMSIs stay out of the AIS targets whenever they were set and
// whichever model holds the targets.
TEST_P(AisExclusion, OwnVesselsAreNeverShownTwice) {
    for (exclusionStep_t step : GetParam().steps) {
        switch (step) {
        case primaryIsA:
            setOwnMmsi(manager.primaryVessel(), mmsiA);
            break;
        case primaryIsB:
            setOwnMmsi(manager.primaryVessel(), mmsiB);
            break;
        case tugLoadedWithC: {
            lxconfig::config_t config;
            config.setValue("primary_vessel_name", std::string("Primary Vessel"));
            config.setValue("vessel_primary_vessel_ship_mmsi", manager.primaryVessel()->vesselSettings().mmsi());
            config.setValue("auxiliary_vessel_0", std::string("Tug"));
            config.setValue("vessel_tug_ship_mmsi", mmsiC);
            manager.loadSettings(config);
            break;
        }
        case aisModel:
            connectModel();
            break;
        case linkDown:
            dropModel();
            break;
        case reportABC:
            for (unsigned mmsi : {mmsiA, mmsiB, mmsiC})
                report(mmsi);
            break;
        }
    }
    EXPECT_EQ(model->excludedMmsi(), GetParam().excluded);
    std::set<unsigned> shown;
    for (const aisVessel_t* v : manager.aisVessels())
        shown.insert(v->vesselSettings().mmsi());
    EXPECT_EQ(shown, GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(, AisExclusion, ::testing::Values(
    exclusionCase{"own MMSI set before the AIS device exists", {primaryIsA, aisModel, reportABC}, {mmsiA}, {mmsiB, mmsiC}},
    exclusionCase{"own MMSI set after", {aisModel, reportABC, primaryIsA}, {mmsiA}, {mmsiB, mmsiC}},
    exclusionCase{"auxiliary vessel loaded from settings", {aisModel, tugLoadedWithC, reportABC}, {mmsiC}, {mmsiA, mmsiB}},
    exclusionCase{"auxiliary vessel loaded before the AIS device", {tugLoadedWithC, aisModel, reportABC}, {mmsiC}, {mmsiA, mmsiB}},
    exclusionCase{"own MMSI changed at run time", {aisModel, primaryIsA, reportABC, primaryIsB, reportABC}, {mmsiB},
                  {mmsiA, mmsiC}},
    exclusionCase{"next model after the link came back", {primaryIsA, aisModel, reportABC, aisModel, reportABC}, {mmsiA}, {mmsiB, mmsiC}},
    exclusionCase{"own MMSI set while the link is down", {aisModel, reportABC, linkDown, primaryIsA, aisModel}, {mmsiA},
                  {mmsiB, mmsiC}}),
    [](const ::testing::TestParamInfo<exclusionCase>& info) {
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });
