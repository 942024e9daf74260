/*
 * Shows one blended solution of a remote blended device: a header value plus a sortable table with
 * one row per contributing input, and a button that toggles whether the selected input is allowed.
 * Subclasses add parameter columns in their constructors and format header values through the
 * virtual valueText. Device status signals drive updateStatus, which rewrites the header and the
 * rows; changes in the device's input-forbid model reach the rows through updateItemAllowed.
 * Toggling only asks the forbid model for a change, and the row follows when that model reports
 * it.
 */
#include <vorn-gui-blended1/solutionStatusWidget.h>
#include <vorn-gui-blended1/inputStatusItem.h>

#include <vorn-common-qt-gui1/scrollBarTreeWidget.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-message-blended1/blendedInputForbid.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

#include <set>

namespace vorn_common_qt_gui {

using namespace vorn_common_qt;

// The widgets pointed at here are children of the widget and are freed by Qt; only the struct
// itself is deleted in the destructor.
struct solutionStatusWidget_t::private_t {
    blendedSolutionId_t solution = blendedSolutionRoll;
    QLabel* titleLabel = nullptr;
    QLabel* valueLabel = nullptr;
    scrollBarTreeWidget_t* tree = nullptr;
    QDialogButtonBox* buttonBox = nullptr;
    // Guarded, so a device deleted elsewhere reads as null instead of dangling.
    QPointer<remoteBlendedDevice_t> device;
    QPushButton* toggle = nullptr;
    QString title;
    // Index of the trailing Details column: 4 after the five fixed headers, moving right by one
    // with each added column.
    int detailsColumn = 4;
    // Added parameter columns in order; the header value label joins their texts in this order.
    QList<statusColumn_t> columns;
};

solutionStatusWidget_t::solutionStatusWidget_t(blendedSolutionId_t solution, const QString& title, QWidget* parent)
    : QWidget(parent), d(new private_t) {
    d->solution = solution;
    d->title = title;
    setObjectName(QStringLiteral("solutionStatusWidget"));
    resize(729, 264);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    d->titleLabel = new QLabel(title + QLatin1Char(':'), this);
    d->titleLabel->setObjectName(QStringLiteral("titleLabel"));
    d->valueLabel = new QLabel(QStringLiteral("--"), this);
    d->valueLabel->setObjectName(QStringLiteral("valueLabel"));
    QFont bold = d->valueLabel->font();
    bold.setBold(true);
    d->valueLabel->setFont(bold);
    d->valueLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d->valueLabel->setTextFormat(Qt::PlainText);
    d->tree = new scrollBarTreeWidget_t(this);
    d->tree->setObjectName(QStringLiteral("statusTree"));
    d->tree->setAlternatingRowColors(true);
    d->tree->setRootIsDecorated(false);
    d->tree->setHeaderLabels({tr("Source"), tr("Allow"), tr("Status"), tr("Weight"), tr("Details")});
    d->tree->setSortingEnabled(true);
    d->buttonBox = new QDialogButtonBox(this);
    d->buttonBox->setObjectName(QStringLiteral("buttonBox"));
    d->toggle = d->buttonBox->addButton(tr("Toggle Allowed"), QDialogButtonBox::ActionRole);
    grid->addWidget(d->titleLabel, 0, 0);
    grid->addWidget(d->valueLabel, 0, 1);
    grid->addWidget(d->tree, 1, 0, 1, 2);
    grid->addWidget(d->buttonBox, 2, 0, 1, 2);
    connect(d->toggle, &QPushButton::clicked, this, &solutionStatusWidget_t::toggleInputAllowed);
    // A double-click runs the same path as the button, so it obeys the same last-allowed-input
    // rule.
    connect(d->tree, &QTreeWidget::itemDoubleClicked, this, &solutionStatusWidget_t::toggleInputAllowed);
    connect(d->tree, &QTreeWidget::itemSelectionChanged, this, &solutionStatusWidget_t::updateToggleAllowed);
    // Nothing is selected yet, so the button starts disabled.
    updateToggleAllowed();
}

solutionStatusWidget_t::~solutionStatusWidget_t() { delete d; }

void solutionStatusWidget_t::setDevice(remoteBlendedDevice_t* device) {
    if (d->device)
        disconnect(d->device, nullptr, this, nullptr);
    d->device = device;
    if (device) {
        connect(device, &remoteBlendedDevice_t::statusUpdated, this, &solutionStatusWidget_t::updateStatus);
        connect(device->inputForbid(),
                qOverload<blendedSolutionId_t, const blendedInputId_t&, bool>(&blendedInputForbid_t::forbiddenChanged),
                this, &solutionStatusWidget_t::updateItemAllowed);
    }
    // Refresh at once; with a null device this shows no data and empties the table.
    updateStatus();
}

blendedSolutionId_t solutionStatusWidget_t::solutionId() const { return d->solution; }
const QString& solutionStatusWidget_t::title() const { return d->title; }
remoteBlendedDevice_t* solutionStatusWidget_t::device() const { return d->device; }
const QList<statusColumn_t>& solutionStatusWidget_t::columns() const { return d->columns; }
int solutionStatusWidget_t::detailsColumn() const { return d->detailsColumn; }
scrollBarTreeWidget_t* solutionStatusWidget_t::statusTree() const { return d->tree; }
QLabel* solutionStatusWidget_t::valueLabel() const { return d->valueLabel; }
QPushButton* solutionStatusWidget_t::toggleAllowedButton() const { return d->toggle; }

QString solutionStatusWidget_t::valueText(blendedParamId_t, double) const { return QString(); }

// Inserts a column where Details was and moves Details one place right, returning the new column's
// index. Example: from detailsColumn 4, adding Roll gives 6 columns with Roll at 4 and Details at
// 5; adding Delta next puts Delta at 5 and Details at 6.
int solutionStatusWidget_t::addColumn(const QString& title) {
    const int column = d->detailsColumn;
    d->tree->setColumnCount(column + 2);
    QTreeWidgetItem* header = d->tree->headerItem();
    header->setText(column, title);
    header->setText(column + 1, tr("Details"));
    d->detailsColumn = column + 1;
    return column;
}

void solutionStatusWidget_t::addValueColumn(blendedParamId_t param, const QString& title, bool inValueLabel) {
    // The second field is false here and true in addDeltaColumn; delta columns never feed the
    // value label.
    d->columns.append({uint32_t(param), false, inValueLabel, addColumn(title)});
}

void solutionStatusWidget_t::addDeltaColumn(blendedParamId_t param, const QString& title) {
    d->columns.append({uint32_t(param), true, false, addColumn(title)});
}

void solutionStatusWidget_t::updateStatus() {
    // Without a device or valid status every row is dropped so stale inputs are not shown, and the
    // toggle disables because nothing is left selected.
    if (!d->device || !d->device->statusValid()) {
        d->valueLabel->setText(NoDataString);
        d->tree->clear();
        updateToggleAllowed();
        return;
    }
    // The solution id indexes the status's solution table directly.
    const blendedSolutionState_t& state = d->device->status().solutions[d->solution];
    updateValueLabel(state);
    updateInputItems(state);
    updateToggleAllowed();
}

void solutionStatusWidget_t::updateValueLabel(const blendedSolutionState_t& state) {
    QStringList parts;
    // Only columns marked for the label, and only parameters the state currently provides,
    // contribute; if none do, NoDataString is shown.
    for (const statusColumn_t& c : d->columns) {
        double value = 0;
        if (c.inValueLabel && state.getParameter(blendedParamId_t(c.paramId), value))
            parts << valueText(blendedParamId_t(c.paramId), value);
    }
    d->valueLabel->setText(parts.isEmpty() ? NoDataString : parts.join(QStringLiteral(", ")));
}

void solutionStatusWidget_t::updateInputItems(const blendedSolutionState_t& state) {
    // Rows are found and rewritten in place; sorting waits until all are done.
    const bool sorting = d->tree->isSortingEnabled();
    d->tree->setSortingEnabled(false);
    std::set<blendedInputId_t> seen;
    for (const auto& [input, inputState] : state.inputs) {
        // Linear search, so one update costs rows times inputs.
        inputStatusItem_t* item = itemForInput(input);
        if (!item) {
            item = new inputStatusItem_t(input, this);
            // A new row starts from the forbid model's current value; later changes arrive through
            // updateItemAllowed.
            item->setAllowed(!d->device->inputForbid()->forbidden(d->solution, input));
            d->tree->addTopLevelItem(item);
        }
        item->setState(inputState);
        seen.insert(input);
    }
    // Walks backwards so that deleting a row does not shift the indices still to visit; a row
    // whose input is absent from the state is deleted, which also takes it out of the tree.
    for (int i = d->tree->topLevelItemCount() - 1; i >= 0; --i) {
        auto* item = static_cast<inputStatusItem_t*>(d->tree->topLevelItem(i));
        if (!seen.count(item->inputId()))
            delete item;
    }
    // Restores the previous setting; turning sorting back on re-sorts the rewritten rows once.
    d->tree->setSortingEnabled(sorting);
}

inputStatusItem_t* solutionStatusWidget_t::itemForInput(const blendedInputId_t& input) const {
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i) {
        auto* item = static_cast<inputStatusItem_t*>(d->tree->topLevelItem(i));
        if (item->inputId() == input)
            return item;
    }
    return nullptr;
}

inputStatusItem_t* solutionStatusWidget_t::selectedInputItem() const {
    const QList<QTreeWidgetItem*> selected = d->tree->selectedItems();
    // With several rows selected only the first counts.
    return selected.isEmpty() ? nullptr : static_cast<inputStatusItem_t*>(selected.first());
}

int solutionStatusWidget_t::allowedItemCount() const {
    int count = 0;
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i)
        count += static_cast<inputStatusItem_t*>(d->tree->topLevelItem(i))->isAllowed() ? 1 : 0;
    return count;
}

void solutionStatusWidget_t::toggleInputAllowed() {
    inputStatusItem_t* item = selectedInputItem();
    if (!item || !d->device)
        return;
    // Checked again here: the last allowed input may have changed since the
    // button was enabled (another console forbade its sibling).
    if (item->isAllowed() && allowedItemCount() <= 1)
        return;
    // The row's current allowed flag is passed as the forbidden flag, so an allowed input gets
    // forbidden and a forbidden one allowed; the row itself changes only when forbiddenChanged
    // reaches updateItemAllowed.
    d->device->inputForbid()->setForbidden(d->solution, item->inputId(), item->isAllowed());
}

void solutionStatusWidget_t::updateToggleAllowed() {
    const inputStatusItem_t* item = selectedInputItem();
    // Enabled for any forbidden row, but for an allowed row only while another row is also
    // allowed. Example: with two allowed rows either can be forbidden; after that, selecting the
    // remaining one disables the button.
    d->toggle->setEnabled(item && (!item->isAllowed() || allowedItemCount() > 1));
}

void solutionStatusWidget_t::updateItemAllowed(blendedSolutionId_t solution, const blendedInputId_t& input, bool forbidden) {
    if (solution != d->solution)
        return;
    // An input without a row yet is skipped; its row reads the model when it is created.
    if (inputStatusItem_t* item = itemForInput(input))
        item->setAllowed(!forbidden);
    updateToggleAllowed();
}

}
