/*
 * Fills a tree widget's top-level rows from the point manager, the object manager or both.
 * slicedWork_t runs one step per source, and finished rows are added to the tree in batches.
 * Sources are held through QPointer so that a source deleted mid-fill is skipped. While the page
 * is hidden, a large fill waits for its Show event. Rows taken out of the tree go to
 * slicedDelete_t.
 */
#include "rowFill.h"

#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/pointManager.h>

#include <QEvent>
#include <QTreeWidget>

#include <utility>

namespace hestrel::overhead {

namespace {
// Rows go into the tree this many at a time: one insertion each, not one a row.
constexpr size_t batchRows = 256;
}

// Parented to the tree, so it is deleted along with it. The page's event filter is what catches
// Show.
rowFill_t::rowFill_t(QWidget* page, QTreeWidget* tree, sources_t sources, make_t make, std::function<void()> filled)
    : QObject(tree), page_(page), tree_(tree), sources_(sources), make_(std::move(make)), filled_(std::move(filled)) {
    page_->installEventFilter(this);
}

// Rows still in the tree belong to the tree; only the set-aside rows and rows made but not yet
// added are deleted here.
rowFill_t::~rowFill_t() {
    qDeleteAll(setAside_);
    qDeleteAll(batch_);
}

size_t rowFill_t::sourceCount() const {
    size_t n = 0;
    if (sources_ != objects)
        n += pointManager_t::instance().points().size();
    if (sources_ != points)
        n += objectManager_t::instance().objects().size();
    return n;
}

// The work is cancelled first, because its steps read pending_ and batch_. A fill is deferred only
// when there are more sources than minimumSteps and the page is hidden.
void rowFill_t::refill() {
    work_.cancel();
    qDeleteAll(batch_);
    batch_.clear();
    pending_.clear();
    dropRows();
    waitingForShow_ = sourceCount() > size_t(slicedWork_t::minimumSteps) && !page_->isVisible();
    if (!waitingForShow_)
        build();
}

// A deferred fill is started here first, so finish has work to complete.
void rowFill_t::complete() {
    if (waitingForShow_) {
        waitingForShow_ = false;
        build();
    }
    work_.finish();
}

bool rowFill_t::isComplete() const { return !waitingForShow_ && !work_.busy(); }

// One removal from the tree, rather than a hidden row each that the view
// would keep track of.
const std::vector<QTreeWidgetItem*>& rowFill_t::setAsideAll() {
    // Finishing first makes the returned list hold every row of the current fill.
    complete();
    const QList<QTreeWidgetItem*> rows = tree_->invisibleRootItem()->takeChildren();
    setAside_.insert(setAside_.end(), rows.begin(), rows.end());
    return setAside_;
}

bool rowFill_t::eventFilter(QObject* watched, QEvent* event) {
    // The base result is returned, so the Show event still reaches the page.
    if (watched == page_ && event->type() == QEvent::Show && waitingForShow_) {
        waitingForShow_ = false;
        build();
    }
    return QObject::eventFilter(watched, event);
}

void rowFill_t::build() {
    pending_.clear();
    if (sources_ != objects)
        for (point_t* p : pointManager_t::instance().points())
            pending_.emplace_back(p);
    if (sources_ != points)
        for (object_t* o : objectManager_t::instance().objects())
            pending_.emplace_back(o);
    next_ = 0;
    // Sorting stays off until the done callback, so batches append without re-sorting each time.
    tree_->setSortingEnabled(false);
    auto flush = [this] {
        if (batch_.empty())
            return;
        tree_->addTopLevelItems(QList<QTreeWidgetItem*>(batch_.begin(), batch_.end()));
        batch_.clear();
    };
    work_.start(
        [this, flush] {
            // A source deleted while it waited has no row.
            while (next_ < pending_.size()) {
                corePoint_t* p = pending_[next_++];
                if (!p)
                    continue;
                batch_.push_back(make_(p));
                if (batch_.size() >= batchRows)
                    flush();
                // One source per step; a false return ends the work.
                return true;
            }
            return false;
        },
        [this, flush] {
            flush();
            pending_.clear();
            if (filled_)
                filled_();
            tree_->setSortingEnabled(true);
        },
        flush);
}

// The rows leave the tree at once; many are deleted a slice at a time.
void rowFill_t::dropRows() {
    const QList<QTreeWidgetItem*> rows = tree_->invisibleRootItem()->takeChildren();
    dropped_.add({rows.begin(), rows.end()});
    // Set-aside rows are deleted along with the rows just taken out of the tree.
    dropped_.add(std::move(setAside_));
    setAside_.clear();
}

}
