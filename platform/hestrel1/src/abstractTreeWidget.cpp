#include <hestrel1/abstractTreeWidget.h>

#include <lxconfig4/config.h>

#include <QAbstractItemDelegate>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QMenu>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <algorithm>
#include <utility>

namespace hestrel {

namespace {
// The rows a refill is fitted to: its first ones.
constexpr size_t sampledRows = 1000;
// A change of up to this many rows (an edit, a new row) is always measured;
// longer batches only until the refill's sample is full.
constexpr int fewRows = 8;
// Of each column's cells in the sample, this many with the longest texts are
// measured: the widest cell is among them, and measuring every cell of a
// sample would cost a long list a stall.
constexpr size_t measuredCells = 8;

// The characters of a text's longest line.
qsizetype longestLine(const QString& text) {
    qsizetype longest = 0;
    for (qsizetype start = 0; start <= text.size();) {
        qsizetype end = text.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = text.size();
        longest = std::max(longest, end - start);
        start = end + 1;
    }
    return longest;
}
}

abstractTreeWidget_t::abstractTreeWidget_t(QWidget* parent) : QTreeWidget(parent) {
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (!menu_)
            return;
        emit contextMenuAboutToShow(itemAt(pos));
        menu_->popup(viewport()->mapToGlobal(pos));
    });
    fitSoon_.setSingleShot(true);
    fitSoon_.setInterval(0);
    connect(&fitSoon_, &QTimer::timeout, this, &abstractTreeWidget_t::fitColumns);
    QAbstractItemModel* rows = model();
    connect(rows, &QAbstractItemModel::rowsInserted, this, &abstractTreeWidget_t::refitRows);
    connect(rows, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) { refitRows(from.parent(), from.row(), to.row()); });
    connect(rows, &QAbstractItemModel::rowsRemoved, this, &abstractTreeWidget_t::refitAll);
    connect(rows, &QAbstractItemModel::modelReset, this, &abstractTreeWidget_t::refitAll);
    connect(rows, &QAbstractItemModel::columnsInserted, this, &abstractTreeWidget_t::refitAll);
    connect(rows, &QAbstractItemModel::headerDataChanged, this, &abstractTreeWidget_t::refitAll);
    // Sorting turned on (after a fill) gives every title the room of its
    // sort indicator.
    connect(rows, &QAbstractItemModel::layoutChanged, &fitSoon_, qOverload<>(&QTimer::start));
}

// The rows go with the view's model after this destructor: no fit for them.
abstractTreeWidget_t::~abstractTreeWidget_t() { disconnect(model(), nullptr, this, nullptr); }

void abstractTreeWidget_t::setContextMenu(QMenu* menu) { menu_ = menu; }
QMenu* abstractTreeWidget_t::contextMenu() const { return menu_; }

void abstractTreeWidget_t::saveColumnSettings(lxconfig::config_t& cfg, const std::string& key) const {
    cfg.setValue(key + "_columns", header()->saveState().toBase64().toStdString());
}

void abstractTreeWidget_t::loadColumnSettings(const lxconfig::config_t& cfg, const std::string& key) {
    std::string state;
    if (cfg.getValue(key + "_columns", state))
        header()->restoreState(QByteArray::fromBase64(QByteArray::fromStdString(state)));
    refitAll();
}

void abstractTreeWidget_t::setDefaultSectionSizeAsLeast(bool least) {
    defaultIsLeast_ = least;
    refitAll();
}

// A cut cell without a tool tip of its own shows its whole text as one.
bool abstractTreeWidget_t::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        if (index.isValid() && !index.data(Qt::ToolTipRole).isValid()) {
            const QRect cell = visualRect(index);
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            if (itemDelegateForIndex(index)->sizeHint(option, index).width() > cell.width()) {
                QToolTip::showText(help->globalPos(), index.data().toString(), viewport(), cell);
                return true;
            }
        }
    }
    return QTreeWidget::viewportEvent(event);
}

void abstractTreeWidget_t::changeEvent(QEvent* event) {
    QTreeWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        refitAll();
}

void abstractTreeWidget_t::refitAll() {
    refitAll_ = true;
    fitRows_.clear();
    fitSoon_.start();
}

// The batches that build a long list after its first rows are not measured:
// the list is fitted to a sample.
void abstractTreeWidget_t::refitRows(const QModelIndex& parent, int first, int last) {
    if (refitAll_ || (last - first >= fewRows && sampled_ >= sampledRows))
        return;
    for (int row = first; row <= last && fitRows_.size() < sampledRows; ++row)
        fitRows_.emplace_back(model()->index(row, 0, parent));
    sampled_ += size_t(last - first + 1);
    fitSoon_.start();
}

// After a refill the columns take the widths the rows then need, never less
// than their titles (and the given default); otherwise they only widen, for
// the rows that came or changed and for their titles.
void abstractTreeWidget_t::fitColumns() {
    const bool all = refitAll_;
    std::vector<QModelIndex> rows;
    if (all) {
        rows = firstRows();
        sampled_ = rows.size();
    } else {
        for (const QPersistentModelIndex& row : fitRows_)
            if (row.isValid() && !isRowHidden(row.row(), row.parent()))
                rows.push_back(row);
    }
    refitAll_ = false;
    fitRows_.clear();
    QHeaderView* columns = header();
    for (int column = 0; column < columns->count(); ++column) {
        if (columns->isSectionHidden(column) || isStretched(column))
            continue;
        int width = std::max(widestCell(column, rows), columns->sectionSizeHint(column));
        if (all)
            width = std::max(width, defaultIsLeast_ ? columns->defaultSectionSize() : 0);
        else if (width <= columns->sectionSize(column))
            continue;
        if (width != columns->sectionSize(column))
            columns->resizeSection(column, width);
    }
}

// The first rows of the list, hidden ones left out.
std::vector<QModelIndex> abstractTreeWidget_t::firstRows() const {
    std::vector<QModelIndex> rows;
    for (int row = 0; row < topLevelItemCount() && rows.size() < sampledRows; ++row)
        if (!isRowHidden(row, QModelIndex()))
            rows.push_back(model()->index(row, 0));
    return rows;
}

int abstractTreeWidget_t::widestCell(int column, const std::vector<QModelIndex>& rows) const {
    std::vector<std::pair<qsizetype, QModelIndex>> cells;
    cells.reserve(rows.size());
    for (const QModelIndex& row : rows) {
        const QModelIndex cell = row.siblingAtColumn(column);
        cells.emplace_back(longestLine(cell.data().toString()), cell);
    }
    const auto measured = cells.begin() + qsizetype(std::min(cells.size(), measuredCells));
    std::partial_sort(cells.begin(), measured, cells.end(),
                      [](const auto& a, const auto& b) { return a.first > b.first; });
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    int widest = 0;
    for (auto cell = cells.begin(); cell != measured; ++cell)
        widest = std::max(widest, cellWidth(option, cell->second));
    return widest;
}

// The room a cell takes as the view draws it: the delegate's size and, in
// the tree's column, the indentation of its level.
int abstractTreeWidget_t::cellWidth(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    int width = itemDelegateForIndex(index)->sizeHint(option, index).width();
    const int treeColumn = header()->logicalIndex(treePosition() < 0 ? header()->visualIndex(0) : treePosition());
    if (index.column() == treeColumn) {
        int level = rootIsDecorated() ? 1 : 0;
        for (QModelIndex up = index.parent(); up.isValid(); up = up.parent())
            ++level;
        width += level * indentation();
    }
    return width;
}

// The header stretches its last shown column over the room left: the
// window, not its cells, sets that width.
bool abstractTreeWidget_t::isStretched(int column) const {
    const QHeaderView* columns = header();
    if (!columns->stretchLastSection())
        return false;
    for (int visual = columns->count() - 1; visual >= 0; --visual) {
        const int logical = columns->logicalIndex(visual);
        if (!columns->isSectionHidden(logical))
            return logical == column;
    }
    return false;
}

}
