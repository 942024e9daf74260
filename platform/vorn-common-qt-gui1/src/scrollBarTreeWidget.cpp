/*
 * Tree widget whose always-shown scroll bar follows new rows while the view sits at the bottom.
 */
#include <vorn-common-qt-gui1/scrollBarTreeWidget.h>

#include <QScrollBar>

namespace vorn_common_qt_gui {

scrollBarTreeWidget_t::scrollBarTreeWidget_t(QWidget* parent) : QTreeWidget(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

scrollBarTreeWidget_t::~scrollBarTreeWidget_t() = default;

void scrollBarTreeWidget_t::rowsInserted(const QModelIndex& parent, int start, int end) {
    QScrollBar* bar = verticalScrollBar();
    // Read before the base call, which can raise the maximum; a list that cannot scroll (maximum
    // 0) does not count as being at the end.
    const bool atEnd = bar->value() == bar->maximum() && bar->maximum() > 0;
    QTreeWidget::rowsInserted(parent, start, end);
    if (atEnd)
        scrollToBottom();
}

}
