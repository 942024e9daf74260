#pragma once
// stdQcGraphsView_t: the quality-control graphs of a GNSS receiver, HDOP and
// position age, over a span of seconds (one sample per 1000 ms tick of its
// own timer). The device is held by a guarded pointer; without one every
// tick is a gap. GUI thread only.

#include <vorn-common-qt-gui1/qcGraphsView.h>

namespace vorn_common_qt { class remoteDevice_t; }

namespace vorn_common_qt_gui {

class deviceGraphSet_t;

class stdQcGraphsView_t : public qcGraphsView_t {
    Q_OBJECT
public:
    explicit stdQcGraphsView_t(double duration = defaultDuration, QWidget* parent = nullptr);
    ~stdQcGraphsView_t() override;

    double duration() const;
    void setDevice(vorn_common_qt::remoteDevice_t* device);
    // HDOP first, then age.
    deviceGraphSet_t* graphSet() const;

public slots:
    void sample(double now);

private:
    struct private_t;
    private_t* d;
};

}
