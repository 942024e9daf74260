#pragma once
// "Offset Positions": a window with one position panel per offset of the
// vessel (datum offset first), four to a column; rebuilt whenever the
// vessel's offset list changes. GUI thread only.

#include <hestrel-overhead1/vesselDialog.h>

namespace hestrel::overhead {

class dlgOffsetPositions_t : public vesselDialog_t {
    Q_OBJECT
public:
    explicit dlgOffsetPositions_t(vessel_t& vessel);
    ~dlgOffsetPositions_t() override;

public slots:
    void updateVesselSettings();
    void updateOffsetList();

private:
    struct private_t;
    private_t* d;
};

}
