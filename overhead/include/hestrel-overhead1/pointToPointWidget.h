#pragma once
// The "Point to Point Measurements" panel: both measured positions and the
// range and bearing from point 1 to point 2 as text. Projected positions in
// metres of the display coordinate system; cleared when that system changes.
// GUI thread only.

#include <hestrel-overhead1/coordMetaTypes.h>
#include <lxgeodesy1/coordXY.h>

#include <QWidget>

namespace hestrel::overhead {

class pointToPointWidget_t : public QWidget {
    Q_OBJECT
public:
    explicit pointToPointWidget_t(QWidget* parent = nullptr);
    ~pointToPointWidget_t() override;

public slots:
    void updatePointToPointCoords(const lxgeodesy::coordXY_t& leftPt_, const lxgeodesy::coordXY_t& rightPt_);
    void clear();

private:
    void updateLeftPoint(const lxgeodesy::coordXY_t& point);
    void updateRightPoint(const lxgeodesy::coordXY_t& point);
    void updateLabels();
    struct private_t;
    private_t* d;
};

}
