#pragma once
// qualityPanel_t: a GNSS receiver's fix mode, HDOP and position age, each
// graded by qcGrades_t; a value missing (or an HDOP more than 3 s old) shows
// the no-data text, graded bad. Styles and the empty display as
// gradedValuesWidget_t. GUI thread only.

#include <vorn-common-qt-gui1/gradedValuesWidget.h>

namespace vorn_common_qt_gui {

class qualityPanel_t : public gradedValuesWidget_t {
    Q_OBJECT
public:
    enum item_t { fixModeItem = 0, hdopItem = 1, ageItem = 2 };

    explicit qualityPanel_t(QWidget* parent = nullptr);
    ~qualityPanel_t() override;

    using qualityDisplayWidget_t::update;
    // Null device: as clear.
    void update(double now, vorn_common_qt::remoteDevice_t* device) override;

    QString text(item_t item) const { return valueText(item); }
    QString quality(item_t item) const { return valueQuality(item); }
};

}
