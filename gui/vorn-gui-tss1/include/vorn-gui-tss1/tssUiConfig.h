#pragma once
// tssUiConfig_t: shows and sets a TSS device's data reporting mode. Apply
// sends the selected mode through the device; the current-mode label follows
// only the engine's answer; the mode box is filled from the first valid
// configuration and afterwards only by Reset. A mode the box does not offer
// shows the unknown text and selects nothing.
//
// The device is not owned and held by a guarded pointer: when it goes away
// the label shows no data and the buttons do nothing. GUI thread only.

#include <QWidget>

namespace vorn_common_qt { class remoteTssDevice_t; }

namespace vorn_common_qt_gui {

class tssUiConfig_t : public QWidget {
    Q_OBJECT
public:
    explicit tssUiConfig_t(vorn_common_qt::remoteTssDevice_t* device);
    ~tssUiConfig_t() override;

private slots:
    void submit();
    void reset();
    void query();
    void updateConfig();

private:
    void buildForm();

    struct private_t;
    private_t* d;
};

}
