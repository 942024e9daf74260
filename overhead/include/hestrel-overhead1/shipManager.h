#pragma once
// shipManager_t: owns every vessel of the overhead view: the primary vessel,
// the ghost ship, the auxiliary vessels (unique names) and the AIS vessels.
// Keeps the ghost ship's outline, datum and offsets in step with the primary
// vessel, measures how much of the primary outline the ghost outline covers
// and how far the primary heading deviates from the desired one, switches the
// overhead view out of live mode while the simulator feeds the primary
// vessel, follows the AIS device's targets (also across a new AIS model, when
// the engine link came back) and keeps the own vessels' MMSIs out of them,
// and saves and loads the vessels
// (settings file) and their bearing lines (the project's bearingLines.ini).
//
// One process-wide object made on first use; GUI thread only. Coverage is a
// fraction 0 to 1, headings radians. After closeAll it holds no primary
// vessel or ghost ship and must not be ticked again.

#include <hestrel-overhead1/vessel.h>

#include <lxconfig4/config.h>

#include <QObject>
#include <QString>
#include <vector>

namespace hestrel { class device_t; }
namespace vorn_common_qt {
class aisMmsi_t;
class remoteController_t;
class remoteDevice_t;
}

namespace hestrel::overhead {

class aisVessel_t;

extern const QString GHOST_SHIP_NAME;

class shipManager_t : public QObject {
    Q_OBJECT
public:
    static shipManager_t& instance();

    // For the singleton and for tests that want a manager of their own.
    explicit shipManager_t(QObject* parent = nullptr);
    ~shipManager_t() override;

    vessel_t* primaryVessel() const;
    vessel_t* ghostVessel() const;
    const std::vector<vessel_t*>& auxiliaryVessels() const;
    const std::vector<aisVessel_t*>& aisVessels() const;
    vessel_t* auxiliaryVessel(const QString& name) const;
    aisVessel_t* aisVessel(unsigned mmsi) const;

    // Takes the vessel unless it is null or its name is taken (then false and
    // the caller keeps it).
    bool addAuxiliaryVessel(vessel_t* vessel);
    void deleteAuxiliaryVessel(const QString& name);
    void clearAuxiliaryVessels();
    void clearAisVessels();

    void setController(vorn_common_qt::remoteController_t* controller);

    double primaryToGhostCoveragePercent() const;
    double primaryToGhostMinCoverage() const;
    void setPrimaryToGhostMinCoverage(double coverage);
    double primaryHeadingDeviation() const;

    // The share of the primary outline covered by the ghost outline, weighted
    // by how well the headings agree (0.01 for opposite headings).
    double calculateCoveragePercentage() const;
    // |heading - desired heading| of the primary vessel, 0 to pi; 0 without a recent heading.
    double calculateHeadingDeviation() const;

    void saveSettings(lxconfig::config_t& config);
    void loadSettings(lxconfig::config_t& config);

public slots:
    void updateCoveragePercentage();
    void updateHeadingDeviation();
    void handleNewProject();
    void saveProjectSettings();
    void closeAll();

signals:
    void configurationModified();
    void projectConfigurationModified();
    void auxiliaryVesselsModified();
    void aisVesselsModified();
    void newAlertMessage(const QString& message_, unsigned alertLevel_);
    void primaryToGhostMinCoverageModified(double coverage_);

private slots:
    void handlePrimarySettingsChanged();
    void handlePrimaryOffsetsChanged();
    void handlePrimaryInputOffsetsChanged();
    void handlePrimaryPositionChanged();
    void handleDeviceAdded();
    void handleAisDeviceRemoteDevice();
    void handleAisDeviceDestroyed();
    void handleNewAisMmsi(const vorn_common_qt::aisMmsi_t* target);
    void handlePurgeAisMmsi(unsigned mmsi);
    void handleVesselMmsiChanged(unsigned oldMmsi, unsigned newMmsi);
    void handleAisConfigUpdated();
    void handleAisModelDestroyed();
    void purgeOrphanedAisVessels();

private:
    void updateAisFilterPosition();
    // The primary vessel, then the auxiliary vessels.
    std::vector<vessel_t*> ownVessels() const;
    struct private_t;
    private_t* d;
};

}
