/*
 * Lists received alerts in a sortable tree with timestamp, level and message columns. addAlert
 * discards alerts below the minimum level taken from overheadSettings, and tags each kept alert
 * with an arrival number. Once the list exceeds MAX_ALERTS, the PURGE_COUNT oldest are removed by
 * time, then by arrival order. Raising the minimum level deletes stored alerts below it; lowering
 * it does not bring them back. Column layout is saved and loaded through the tree.
 */
#include <hestrel-overhead1/dlgAlertHistory.h>

#include <hestrel-overhead1/overheadSettings.h>

#include <hestrel1/abstractTreeWidget.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <vector>

namespace hestrel::overhead {

struct dlgAlertHistory_t::private_t {
    hestrel::abstractTreeWidget_t* tree = nullptr;
    // Replaced from overheadSettings by the constructor's call to updateMinimumAlertLevel.
    unsigned minimumLevel = 1;
    // Grows by one for each kept alert and breaks ties between equal timestamps. Clear does not
    // reset it.
    quint64 arrivals = 0;
};

dlgAlertHistory_t::item_t::item_t(double timestamp_, unsigned level_, const QString& message_, quint64 sequence_)
    : QTreeWidgetItem(0), timestamp(timestamp_), level(level_), message(message_), sequence(sequence_) {
    // The shown time is the floored timestamp plus the GUI time offset; the stored timestamp keeps
    // its fraction for sorting.
    const int offset = vorn_common_qt_gui::guiSettings_t::get().timeOffset();
    setText(0, vorn_common_qt::utcString(std::floor(timestamp) + offset));
    setText(1, QString::number(level));
    setText(2, message);
}

bool dlgAlertHistory_t::item_t::operator<(const QTreeWidgetItem& other) const {
    const auto* o = dynamic_cast<const item_t*>(&other);
    const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
    // Against any item that is not an item_t, the default text comparison applies.
    if (!o)
        return QTreeWidgetItem::operator<(other);
    switch (column) {
    // Raw values are compared rather than column text, so level 10 sorts after 9, where text would
    // put "10" first.
    case 0: return timestamp < o->timestamp;
    case 1: return level < o->level;
    case 2: return message < o->message;
    default: return QTreeWidgetItem::operator<(other);
    }
}

dlgAlertHistory_t::dlgAlertHistory_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgAlertHistory"));
    setWindowTitle(tr("Alert History"));
    auto* listGroup = new QGroupBox(this);
    d->tree = new hestrel::abstractTreeWidget_t(listGroup);
    d->tree->setObjectName(QStringLiteral("alertsTree"));
    d->tree->setMinimumSize(600, 300);
    d->tree->setFocusPolicy(Qt::WheelFocus);
    d->tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->tree->setAlternatingRowColors(true);
    d->tree->setSelectionMode(QAbstractItemView::NoSelection);
    d->tree->setRootIsDecorated(false);
    d->tree->setHeaderLabels({tr("Timestamp"), tr("Level"), tr("Alert")});
    QHeaderView* header = d->tree->header();
    header->setCascadingSectionResizes(true);
    header->setDefaultSectionSize(127);
    d->tree->setDefaultSectionSizeAsLeast(true);
    header->setHighlightSections(false);
    header->setSortIndicatorShown(true);
    header->setStretchLastSection(true);
    d->tree->sortByColumn(0, Qt::AscendingOrder);   // oldest first until the operator sorts
    d->tree->setSortingEnabled(true);
    (new QVBoxLayout(listGroup))->addWidget(d->tree);

    auto* buttonGroup = new QGroupBox(this);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, Qt::Horizontal, buttonGroup);
    QPushButton* clear = buttons->addButton(tr("Clear"), QDialogButtonBox::ActionRole);
    clear->setObjectName(QStringLiteral("clear"));
    (new QVBoxLayout(buttonGroup))->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(listGroup, 1);
    layout->addWidget(buttonGroup);
    resize(638, 387);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
    // Clear empties the tree directly, without going through dropOldest or purgeAlerts.
    connect(clear, &QPushButton::clicked, d->tree, &QTreeWidget::clear);
    connect(&overheadSettings_t::instance(), &overheadSettings_t::minimumAlertLevelChanged, this,
            &dlgAlertHistory_t::updateMinimumAlertLevel);
    updateMinimumAlertLevel();
}

dlgAlertHistory_t::~dlgAlertHistory_t() { delete d; }

void dlgAlertHistory_t::saveSettings(lxconfig::config_t& cfg, int index) {
    overheadDialog_t::saveSettings(cfg, index);
    d->tree->saveColumnSettings(cfg, outputKey("", -1));
}

void dlgAlertHistory_t::loadSettings(lxconfig::config_t& cfg, int index) {
    d->tree->loadColumnSettings(cfg, outputKey("", -1));
    overheadDialog_t::loadSettings(cfg, index);
}

void dlgAlertHistory_t::addAlert(const QString& message, unsigned alertLevel) {
    // A filtered alert is discarded outright, so lowering the level later cannot show it.
    if (alertLevel < d->minimumLevel)
        return;
    auto* item = new item_t(vorn_common_qt::dataTimestamp(), alertLevel, message, d->arrivals++);
    d->tree->addTopLevelItem(item);
    // Scrolls to the new row wherever the current sort placed it.
    d->tree->scrollToItem(item);
    // Trimming starts only above MAX_ALERTS, and then removes PURGE_COUNT alerts at once rather
    // than one.
    if (d->tree->topLevelItemCount() > MAX_ALERTS)
        dropOldest(PURGE_COUNT);
}

// The oldest go, whatever column the operator sorted by: sorting a busy list
// by level must not throw away the newest alarms.
void dlgAlertHistory_t::dropOldest(int count) {
    std::vector<item_t*> items;
    items.reserve(size_t(d->tree->topLevelItemCount()));
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i)
        items.push_back(static_cast<item_t*>(d->tree->topLevelItem(i)));
    // The count is capped at the row count so the sort range stays inside the vector.
    count = std::min<int>(count, int(items.size()));
    // Only the first count entries are put in order, oldest first; the rest stay in no set order.
    std::partial_sort(items.begin(), items.begin() + count, items.end(), [](const item_t* a, const item_t* b) {
        return a->timestamp != b->timestamp ? a->timestamp < b->timestamp : a->sequence < b->sequence;
    });
    for (int i = 0; i < count; ++i)
        delete items[size_t(i)];
}

void dlgAlertHistory_t::updateMinimumAlertLevel() {
    const unsigned previous = d->minimumLevel;
    d->minimumLevel = overheadSettings_t::instance().minimumAlertLevel();
    if (d->minimumLevel > previous)
        purgeAlerts();
}

void dlgAlertHistory_t::purgeAlerts() {
    // Walks backwards because each delete shifts the indices of later rows.
    for (int i = d->tree->topLevelItemCount() - 1; i >= 0; --i)
        if (static_cast<item_t*>(d->tree->topLevelItem(i))->level < d->minimumLevel)
            delete d->tree->topLevelItem(i);
}

}
