#pragma once
// gradedValuesWidget_t: the body of a quality display: titled value labels,
// each with a grade (a widgetQuality_t text) that selects the style sheet
// registered for the GUI's colour mode and that grade. Before the first value,
// and after clear, each reads "--" and carries no grade. GUI thread only.

#include <vorn-common-qt-gui1/qualityDisplayWidget.h>

#include <QList>
#include <QPair>

namespace vorn_common_qt_gui {

class gradedValuesWidget_t : public qualityDisplayWidget_t {
    Q_OBJECT
public:
    ~gradedValuesWidget_t() override;

    void clear() override;
    QString valueText(int row) const;
    // A widgetQuality_t text, or empty when not graded.
    QString valueQuality(int row) const;

protected:
    // One row per title, with the value label's object name.
    gradedValuesWidget_t(const QList<QPair<QString, const char*>>& rows, QWidget* parent);
    // Shows the text with its grade (styles follow at applyStyles).
    void setValue(int row, const QString& text, const QString& quality);
    void applyStyles();

private:
    struct private_t;
    private_t* d;
};

}
