#pragma once

#include <vorn-common-qt-gui1/gradedValuesWidget.h>

namespace vorn_common_qt_gui {

// Roll, pitch and heave of a device, each graded: "good" while the item is
// valid and at most 3 s old, "bad" otherwise (the value then shows as the
// no-data text). Each value label takes the style sheet registered for the
// GUI's colour mode and its grade. Before the first update, and after clear,
// the values read "--" and carry no grade.
class attitudeQualityDisplayWidget_t : public gradedValuesWidget_t {
    Q_OBJECT
public:
    enum item_t { rollItem = 0, pitchItem = 1, heaveItem = 2 };

    explicit attitudeQualityDisplayWidget_t(QWidget* parent = nullptr);
    ~attitudeQualityDisplayWidget_t() override;

    using qualityDisplayWidget_t::update;
    // Null device: as clear.
    void update(double now, vorn_common_qt::remoteDevice_t* device) override;

    QString text(item_t item) const { return valueText(item); }
    // A widgetQuality_t text, or empty when not graded.
    QString quality(item_t item) const { return valueQuality(item); }
};

}
