#pragma once
// A list with a context menu, column settings that can be saved, and columns
// that fit their cells. Whenever rows come, change or go, each column but a
// stretched last one is made as wide as its title or its widest cell,
// whichever is more, once the event loop turns: after rows went (a refill),
// to the rows then in the list; otherwise it only widens for the rows that
// came or changed. A long list is fitted to a bounded sample, so that a
// refill of 100,000 rows costs about what one of 1,000 does: its first 1,000
// rows (long batches of rows that come later count into these; an edit or a
// new row always counts), and of those only the few longest texts of each
// column are measured, with the view's own measure. A cell its column cuts
// shows its whole text as tool tip. GUI thread only.

#include <QPersistentModelIndex>
#include <QTimer>
#include <QTreeWidget>

#include <string>
#include <vector>

class QMenu;
class QStyleOptionViewItem;

namespace lxconfig { class config_t; }

namespace hestrel {

class abstractTreeWidget_t : public QTreeWidget {
    Q_OBJECT
public:
    explicit abstractTreeWidget_t(QWidget* parent = nullptr);
    ~abstractTreeWidget_t() override;

    // Not owned; null turns the menu off.
    void setContextMenu(QMenu* menu);
    QMenu* contextMenu() const;

    // Restored widths give way to the fit of the rows shown.
    void saveColumnSettings(lxconfig::config_t& cfg, const std::string& key) const;
    void loadColumnSettings(const lxconfig::config_t& cfg, const std::string& key);

    // A list whose columns were given a width (as the header's default
    // section size) keeps it as their least.
    void setDefaultSectionSizeAsLeast(bool least);

signals:
    void contextMenuAboutToShow(QTreeWidgetItem* item);

protected:
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void refitAll();
    void refitRows(const QModelIndex& parent, int first, int last);
    void fitColumns();
    std::vector<QModelIndex> firstRows() const;
    int widestCell(int column, const std::vector<QModelIndex>& rows) const;
    int cellWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    bool isStretched(int column) const;

    QMenu* menu_ = nullptr;
    bool defaultIsLeast_ = false;
    // A fit waits for the event loop, so that the changes of one turn are
    // measured once.
    QTimer fitSoon_;
    bool refitAll_ = true;                        // rows went: fit to the rows then in the list
    std::vector<QPersistentModelIndex> fitRows_;  // rows that came or changed since the last fit
    size_t sampled_ = 0;                          // rows measured since the last refill
};

}
