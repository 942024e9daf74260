#pragma once
// remoteAisDevice_t: the console's model of an engine AIS device. The engine
// forwards raw VDM sentences (message 3); the model decodes them, keeps one
// aisMmsi_t per target MMSI (its children), drops targets that go unreported
// for the maximum age (checked every second once the engine's configuration
// has arrived), that lie beyond the maximum range from the filter position or
// whose MMSI is excluded, and reports each target's data (message 4) and each
// removal (message 5) back to the engine.
//
// Sentences that do not validate or decode, unfinished fragment groups,
// invalid messages, excluded MMSIs and other message types are dropped
// silently. Times are console data times (dataTimestamp). GUI thread only.

#include <vorn-message-ais1/aisConfig.h>
#include <vorn-message-ais1/aisMmsi.h>

#include <vorn-common-qt1/position.h>
#include <vorn-common-qt1/remoteDevice.h>

#include <QSet>

#include <string>
#include <vector>

namespace vorn_common_qt {

class remoteAisDevice_t : public remoteDevice_t {
    Q_OBJECT
public:
    explicit remoteAisDevice_t(remotePort_t* port, QObject* parent = nullptr);
    ~remoteAisDevice_t() override;

    void handleDeviceMessage(msgDecoder_t* decoder) override;

    bool configValid() const;
    const aisConfig_t& config() const;
    const QSet<unsigned>& allMmsi() const;
    const QSet<unsigned>& excludedMmsi() const;
    const position_t& filterPosition() const;
    // A positive maximum range and a filter position with both coordinates valid.
    bool rangeFilteringEnabled() const;
    // The target with that MMSI, or null.
    aisMmsi_t* mmsi(unsigned mmsi) const;

public slots:
    void queryConfig();
    // Asks the engine to store the configuration; config() follows only when
    // the engine's answer arrives.
    void setConfig(const vorn_common_qt::aisConfig_t& config);
    void setFilterPosition(const vorn_common_qt::position_t& position);
    void setMmsiExcluded(unsigned mmsi, bool excluded);
    void purge();

signals:
    void newMmsi(const vorn_common_qt::aisMmsi_t* target);
    // After the target is gone.
    void mmsiDestroyed(unsigned mmsi);
    void mmsiExclusionChanged(unsigned mmsi, bool excluded);
    void configUpdated();

private:
    void processSentence(const std::string& sentence, double time);
    void processPositionReport(const lxais::positionReportA_t& report, double time);
    void processStaticData(const lxais::shipVoyageData_t& data, double time);
    aisMmsi_t* getOrCreate(unsigned mmsi);
    void destroy(unsigned mmsi);
    void destroyAll(std::vector<unsigned>& mmsis);
    bool outOfRange(const position_t& position) const;
    void applyRangeFilter();

    struct private_t;
    private_t* d;
};

}
