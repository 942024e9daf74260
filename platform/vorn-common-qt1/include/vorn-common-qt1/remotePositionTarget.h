#pragma once
// remotePositionTarget_t: one target (transponder or reflector) of a sensor
// device as the engine reports it in the device's target data items, by name.
// The sensor device's model owns it and feeds it (remoteDevice_t's
// updateTarget* functions); readers take the latest relative fix of each kind
// with its data time and follow the update signals.
//
// Range in metres; bearing in radians clockwise from the bow, sensor to
// target; vessel offsets (starboard, forward) and cardinal offsets (north,
// east, in the device's projected system) in metres, target from sensor.
// A reading with a value that is not a finite number is dropped whole.
// GUI thread only.

#include <vorn-common-qt1/dataItem.h>

#include <QByteArray>
#include <QObject>

namespace vorn_common_qt {

class remotePositionTarget_t : public QObject {
    Q_OBJECT
public:
    explicit remotePositionTarget_t(const QByteArray& id, QObject* parent = nullptr);
    ~remotePositionTarget_t() override;

    // The target's name as the sensor reports it.
    const QByteArray& id() const { return id_; }

    const dataItem_t<double>& range() const { return range_; }
    const dataItem_t<double>& bearing() const { return bearing_; }
    const dataItem_t<double>& starboardOffset() const { return starboard_; }
    const dataItem_t<double>& forwardOffset() const { return forward_; }
    const dataItem_t<double>& northOffset() const { return north_; }
    const dataItem_t<double>& eastOffset() const { return east_; }

    // Each stores both values with the time and announces them; false (and
    // nothing stored) when a value or the time is not finite.
    bool setRangeBearing(double range, double bearing, double time);
    bool setVesselOffsets(double starboard, double forward, double time);
    bool setCardinalOffsets(double north, double east, double time);

signals:
    void rangeBearingUpdated();
    void vesselOffsetsUpdated();
    void cardinalOffsetsUpdated();

private:
    QByteArray id_;
    dataItem_t<double> range_, bearing_, starboard_, forward_, north_, east_;
};

}
