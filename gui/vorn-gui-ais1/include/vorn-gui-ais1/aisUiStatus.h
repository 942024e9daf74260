#pragma once
// aisUiStatus_t: the AIS targets of one device in a sortable list (MMSI, call
// sign, vessel name, age) and the details of the selected target. Items come
// and go with the model's newMmsi / mmsiDestroyed; the age column refreshes
// every second (data times, seconds); the details change only when the
// selection does, each value shown while it is younger than the configured
// maximum age.
//
// The device is not owned and held by a guarded pointer: when it goes away
// the list empties, the timer leaves it alone and the details show no data.
// The list keeps its vertical scroll bar and sorts by the header's column.
// Names and call signs are shown as plain text. GUI thread only.

#include <QTreeWidgetItem>
#include <QWidget>

namespace vorn_common_qt {
class aisMmsi_t;
class remoteAisDevice_t;
}

namespace vorn_common_qt_gui {

class aisUiStatus_t : public QWidget {
    Q_OBJECT
public:
    // One target's line: sorts numerically by MMSI, and by age with the
    // latest update first. Once the list has ticked after the line was made,
    // its age text is worked out from the list's clock when asked for (only
    // painted lines need one), not stored.
    class item_t : public QTreeWidgetItem {
    public:
        // The data time of the list's latest ageing tick, and how many ticks
        // there have been.
        struct ageClock_t {
            double now = 0;
            quint64 ticks = 0;
        };

        explicit item_t(const vorn_common_qt::aisMmsi_t* target, const ageClock_t* clock = nullptr);
        unsigned mmsi() const { return mmsi_; }
        // The line's target. The list deletes the line as soon as the model
        // says the target is gone, so the pointer never outlives it.
        const vorn_common_qt::aisMmsi_t* target() const { return target_; }
        // Data time of the target's latest update; 0 when unknown.
        double lastUpdateTime() const { return lastUpdateTime_; }
        void setLastUpdateTime(double time) { lastUpdateTime_ = time; }
        QVariant data(int column, int role) const override;
        bool operator<(const QTreeWidgetItem& other) const override;

    private:
        unsigned mmsi_;
        const vorn_common_qt::aisMmsi_t* target_;
        double lastUpdateTime_ = 0;
        const ageClock_t* clock_;
        quint64 madeAtTick_;
    };

    explicit aisUiStatus_t(vorn_common_qt::remoteAisDevice_t* device);
    ~aisUiStatus_t() override;

    item_t* itemForMmsi(const vorn_common_qt::aisMmsi_t* target) const;

private slots:
    void updateMmsiData();
    void ageItems();
    void handleNewMmsi(const vorn_common_qt::aisMmsi_t* target);
    void handleMmsiDestroyed(unsigned mmsi);
    void updateItemCallSign();
    void updateItemVesselName();
    // Sorts by the header's column and order, now or once control returns to
    // the event loop (many changes, one sort).
    void sortNow();
    void sortSoon();

private:
    void buildForm();
    void deviceGone();

    struct private_t;
    private_t* d;
};

}
