#pragma once

#include <vorn-common-qt-gui1/qualityConfigWidget.h>

namespace vorn_common_qt_gui {

// The grading of roll, pitch and heave as the attitude quality display applies
// it: a value is good while it is valid and at most 3 s old. The rule is
// fixed, so the widget only states it; it has no settings of its own.
class attitudeQualityConfigWidget_t : public qualityConfigWidget_t {
    Q_OBJECT
public:
    explicit attitudeQualityConfigWidget_t(QWidget* parent = nullptr);
    ~attitudeQualityConfigWidget_t() override;
};

}
