#pragma once
// The "Center Map on Coordinates" page: centres the overhead map on a
// position typed as latitude and longitude (display datum) or as easting and
// northing (display projection, GUI distance unit), or taken from the primary
// vessel's input device. Each pair of fields follows the other. Centring is
// guarded by the settings lock. GUI thread only; radians and metres inside.

#include <hestrel-overhead1/overheadDialog.h>

namespace hestrel::overhead {

class dlgCenterMap_t : public overheadDialog_t {
    Q_OBJECT
public:
    dlgCenterMap_t(hestrel::context_t* context, QWidget* parent);
    ~dlgCenterMap_t() override;

public slots:
    void centerMap();
    void useHere();
    void updateValuesFromLatLon();
    void updateValuesFromXY();
    void handlePrimaryVesselSettingsChanged();

private:
    struct private_t;
    private_t* d;
};

}
