#pragma once
// blendedUiConfig_t: the blended device's "Configuration..." page: the update
// rate (sent to the engine; the label and the selection follow the model's
// rate once the engine reports it), the number of attitude, heading and
// position sources with "Configure" opening each kind's sources window, and
// "Query" for the engine's whole configuration. It changes nothing itself. The model is held by a guarded pointer: once it is
// gone the page shows no data and sends nothing. GUI thread only.

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace vorn_common_qt { class remoteBlendedDevice_t; }

namespace vorn_common_qt_gui {

class blendedUiConfig_t : public QWidget {
    Q_OBJECT
public:
    explicit blendedUiConfig_t(vorn_common_qt::remoteBlendedDevice_t* device);
    ~blendedUiConfig_t() override;

private slots:
    void submit();
    void query();
    void reset();
    void updateRate();
    void updateAttitudeSummary();
    void updateHeadingSummary();
    void updatePositionSummary();

private:
    void buildForm();
    void makeSourceDialogs();
    struct private_t;
    private_t* d;
};

}
