#pragma once
// qcSettingsWidget_t: the operator's HDOP grades of the console's quality
// control (qcGrades_t): the warning and the bad limit. Apply takes both or
// neither: a limit that is not a positive number, or a warning above the bad
// limit, is reported through errorText_t and changes nothing. Reset shows the
// limits in force. The edits carry the keypad properties. GUI thread only.

#include <vorn-common-qt-gui1/qcConfigWidgetBase.h>

namespace vorn_common_qt_gui {

class qcSettingsWidget_t : public qcConfigWidgetBase_t {
    Q_OBJECT
public:
    explicit qcSettingsWidget_t(QWidget* parent = nullptr);
    ~qcSettingsWidget_t() override;

public slots:
    // True when the limits were taken.
    bool submit();
    void reset();

private:
    struct private_t;
    private_t* d;
};

}
