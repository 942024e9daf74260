#pragma once
// The "Map Settings" page: joined points, grid lines, vessel tracking and the
// map's rotation. The values live in the overhead settings; the page shows
// each one beside its editor, follows their changes, applies the operator's
// choice behind the settings lock and keeps them in the project settings
// file. Angles are degrees on the page and in the file, radians in the
// settings. GUI thread only.

#include <hestrel-overhead1/overheadDialog.h>

namespace hestrel::overhead {

class dlgMapSettings_t : public overheadDialog_t {
    Q_OBJECT
public:
    dlgMapSettings_t(hestrel::context_t* context, QWidget* parent);
    ~dlgMapSettings_t() override;

    void saveProjectSettings(lxconfig::config_t& cfg) override;
    void loadProjectSettings(lxconfig::config_t& cfg) override;

public slots:
    void updateUi() override;

private slots:
    void submit();
    void reset();
    void updateJoinPoints();
    void resetJoinPoints();
    void updateShowGridlines();
    void resetShowGridlines();
    void updateVesselTrackingMode();
    void resetVesselTrackingMode();
    void updateRotationMode();
    void resetRotationMode();
    void checkRotationMode();
    void updateRotationAngle();
    void resetRotationAngle();

private:
    struct private_t;
    private_t* d;
};

}
