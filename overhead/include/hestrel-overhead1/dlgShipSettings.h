#pragma once
// The page "Ship Settings...": every field of a vessel's settings but its
// outline and offsets, the value in force beside an editor. Apply asks the
// settings lock, checks the whole form (all messages in one report) and hands
// a copy of the settings to the vessel. Vessel names are compared as settings
// keys are made (letter case and blank against "_" do not count), so no two
// vessels can share keys. GUI thread only.

#include <hestrel-overhead1/vesselDialog.h>

namespace vorn_common_qt { class remoteController_t; }

namespace hestrel::overhead {

class dlgShipSettings_t : public vesselDialog_t {
    Q_OBJECT
public:
    explicit dlgShipSettings_t(vessel_t& vessel);
    ~dlgShipSettings_t() override;

    void setController(vorn_common_qt::remoteController_t* controller);
    void updateUi() override;

public slots:
    void submit();
    void checkWatchCircle();
    void checkPositionPrediction();
    void updateOffsetSources();
    void updateVesselSettings();
    void resetVesselSettings();
    void updateOffsetSettings();
    void resetOffsetSettings();
    void updateInputDeviceLabel();
    void noticeInputDeviceDeleted();
    void useHeading();

private:
    bool validateInputs();
    struct private_t;
    private_t* d;
};

}
