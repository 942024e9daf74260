#pragma once
// A survey point: a named single position with a watch circle and a joined
// flag, or, for a NoGo point, a warning and an alert distance (metres).

#include <hestrel-overhead1/corePoint.h>

namespace hestrel::overhead {

class point_t : public corePoint_t {
    Q_OBJECT
public:
    // A Wellhead point with the Wellhead colour.
    point_t();
    // Copies without a signal.
    point_t(const point_t& other);
    // Copies, then emits detailsChanged() once, changed or not.
    point_t& operator=(const point_t& other);
    ~point_t() override;

    double watchCircle() const;
    void setWatchCircle(double metres);
    bool joinedPoint() const;
    void setJoinedPoint(bool joined);
    double noGoWarnDistance() const;
    void setNoGoWarnDistance(double metres);
    double noGoAlertDistance() const;
    void setNoGoAlertDistance(double metres);

    // Changing the type always gives the point the colour of its new type.
    void setType(unsigned type) override;

private:
    struct private_t;
    private_t* d;
};

}
