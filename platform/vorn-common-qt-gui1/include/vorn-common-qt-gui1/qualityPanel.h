#pragma once
// qualityPanel_t: a GNSS receiver's fix mode, HDOP and position age, each
// graded by qcGrades_t; a value missing (or an HDOP more than 3 s old) shows
// the no-data text, graded bad. Each value label takes the style sheet of the
// GUI's colour mode and its grade. Before the first update, and after clear,
// the values read "--" and carry no grade. GUI thread only.

#include <vorn-common-qt-gui1/qualityDisplayWidget.h>

namespace vorn_common_qt_gui {

class qualityPanel_t : public qualityDisplayWidget_t {
    Q_OBJECT
public:
    enum item_t { fixModeItem = 0, hdopItem = 1, ageItem = 2 };

    explicit qualityPanel_t(QWidget* parent = nullptr);
    ~qualityPanel_t() override;

    using qualityDisplayWidget_t::update;
    // Null device: as clear.
    void update(double now, vorn_common_qt::remoteDevice_t* device) override;
    void clear() override;

    QString text(item_t item) const;
    // A widgetQuality_t text, or empty when not graded.
    QString quality(item_t item) const;

private:
    void applyStyles();
    struct private_t;
    private_t* d;
};

}
