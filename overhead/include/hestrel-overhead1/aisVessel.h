#pragma once
// aisVessel_t: an AIS target shown as a vessel. Takes its name, status,
// outline and live values (position, course, speed, heading) from one target
// of the AIS model, which it watches but does not own. When the model goes
// (the engine link dropped) the vessel keeps its values until the ship
// manager hands it the next model's target of the same MMSI. AIS positions are
// WGS84; they are stored in the raw datum like every other vessel's. A value
// the target does not report (or no longer reports within 3 s) is stored as
// unset (the largest double), never as 0. Not ticked; GUI thread only.

#include <hestrel-overhead1/vessel.h>

#include <QVector>
#include <QPointF>

namespace vorn_common_qt { class aisMmsi_t; }

namespace hestrel::overhead {

class aisVessel_t : public vessel_t {
    Q_OBJECT
public:
    aisVessel_t(const vorn_common_qt::aisMmsi_t* target, QObject* parent = nullptr);
    ~aisVessel_t() override;

    const vorn_common_qt::aisMmsi_t* aisMmsi() const;
    // Follows another target of the same MMSI (a new AIS model took over)
    // and takes its values at once.
    void setAisMmsi(const vorn_common_qt::aisMmsi_t* target);
    // The target is about to go with its model: the vessel keeps its values
    // and notes when the target was last heard of, until a target of its
    // MMSI comes again.
    void releaseAisMmsi();
    // The data time of the released target's last report; 0 before a release.
    double lastHeard() const;

    // The five-point outline (x starboard, y bow, metres from the reference
    // point) from the distances to bow, stern, port and starboard; empty
    // unless all four are above 0.
    static QVector<QPointF> outlineFromDimensions(unsigned bow, unsigned stern, unsigned port, unsigned starboard);

private slots:
    void handleNewPosition();
    void handleNewSpeed();
    void handleNewCourse();
    void handleNewHeading();
    void handleNewName();
    void handleNewStatus();
    void handleNewDimensions();

private:
    const vorn_common_qt::aisMmsi_t* target_ = nullptr;   // null once the target is gone
    double lastHeard_ = 0;
};

}
