#pragma once

#include <QTreeWidget>

namespace vorn_common_qt_gui {

// A tree whose vertical scroll bar is always shown, so the columns keep their
// widths while rows come and go, and whose view stays at the last row when it
// was there before rows were added (a growing list keeps showing its end).
class scrollBarTreeWidget_t : public QTreeWidget {
    Q_OBJECT
public:
    explicit scrollBarTreeWidget_t(QWidget* parent = nullptr);
    ~scrollBarTreeWidget_t() override;

protected:
    void rowsInserted(const QModelIndex& parent, int start, int end) override;
};

}
