#pragma once
// aisUiConfig_t: shows and edits an AIS device's configuration (maximum age of
// target data in seconds, maximum range in metres shown in the GUI's distance
// unit). Apply sends the typed values through the device; the current-value
// labels follow only the engine's answer. The editors are filled from the
// first valid configuration and afterwards only by Reset.
//
// The device is not owned and held by a guarded pointer: when it goes away
// the labels show no data and the buttons do nothing. Input that is no usable
// age or range is refused with a message and nothing is sent. GUI thread only.

#include <QWidget>

namespace vorn_common_qt { class remoteAisDevice_t; }

namespace vorn_common_qt_gui {

class aisUiConfig_t : public QWidget {
    Q_OBJECT
public:
    explicit aisUiConfig_t(vorn_common_qt::remoteAisDevice_t* device);
    ~aisUiConfig_t() override;

private slots:
    void submit();
    void reset();
    void query();
    void updateMaxRange();
    void updateConfig();

private:
    void buildForm();

    struct private_t;
    private_t* d;
};

}
