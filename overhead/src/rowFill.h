#pragma once
// The rows of a page's list of survey data (points, objects or both) kept in
// step with the managers without stalling the window. A list of up to
// slicedWork_t::minimumSteps rows is rebuilt at once, as it always was. A
// longer one is rebuilt a slice at a time while its page shows (unsorted
// until the last row is in), and while the page is hidden not at all until
// it is shown again: its rows are dropped meanwhile. Whatever needs every
// row (Apply, a look-up by name, an editor opened from the map) calls
// complete() first. GUI thread only.

#include "slicedWork.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <vector>

class QTreeWidget;
class QWidget;
class QTreeWidgetItem;

namespace hestrel::overhead {

class corePoint_t;

class rowFill_t : public QObject {
public:
    enum sources_t { points, objects, pointsAndObjects };
    // Makes the row of one point or object (never null).
    using make_t = std::function<QTreeWidgetItem*(corePoint_t*)>;

    // `filled` runs once all the rows of a rebuild are in, before sorting is
    // turned back on.
    // `page` is the window the tree shows in.
    rowFill_t(QWidget* page, QTreeWidget* tree, sources_t sources, make_t make, std::function<void()> filled);
    ~rowFill_t() override;

    // Drops the rows and builds them again from the managers' lists.
    void refill();
    // Builds every row still to come, now.
    void complete();
    // Whether every row of the last rebuild is in.
    bool isComplete() const;
    // Takes every row out of the tree at once ("Delete All"): the rows stay
    // the list's, for an apply to find, until the next rebuild drops them.
    // Returns them.
    const std::vector<QTreeWidgetItem*>& setAsideAll();
    // The rows set aside since the last rebuild, in list order.
    const std::vector<QTreeWidgetItem*>& setAside() const { return setAside_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    size_t sourceCount() const;
    void build();
    void dropRows();
    QWidget* page_;
    QTreeWidget* tree_;
    sources_t sources_;
    make_t make_;
    std::function<void()> filled_;
    std::vector<QPointer<corePoint_t>> pending_;   // the sources of the rows still to come
    size_t next_ = 0;
    std::vector<QTreeWidgetItem*> batch_;          // made, not yet in the tree
    bool waitingForShow_ = false;
    slicedWork_t work_;
    std::vector<QTreeWidgetItem*> setAside_;
    slicedDelete_t<QTreeWidgetItem> dropped_;      // taken out of the tree, to delete
};

}
