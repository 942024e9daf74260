/*
 * Lists the AIS targets of one device and shows the details of the selected one. Each target gets
 * an item_t, found by MMSI through a map and also listed in a flat array that the one-second timer
 * walks. On each tick the timer copies the targets' update times into the array and their items,
 * advances a shared age clock and repaints. Items then derive their age text from that clock, and
 * the list is sorted only when an order can have changed. Name and call sign changes arrive from
 * each target's signals and find their line through the sender's MMSI.
 */
#include <vorn-gui-ais1/aisUiStatus.h>

#include <vorn-message-ais1/aisTexts.h>
#include <vorn-message-ais1/remoteAisDevice.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/scrollBarTreeWidget.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt1/timestamp.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QSpacerItem>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <vector>

using namespace vorn_common_qt;

namespace vorn_common_qt_gui {

namespace {
// Column indexes of the list; the header labels are given in this order.
enum column_t { mmsiColumn = 0, callSignColumn = 1, vesselNameColumn = 2, ageColumn = 3 };
// One value label per detail. detailCount sizes the label and text arrays.
enum detail_t { latitude, longitude, speed, course, heading, raim, shipType, navStatus, detailCount };

// An invalid value shows as empty text, not as no data.
QString text(const dataItem_t<std::string>& item)
{
    return item.valid ? QString::fromStdString(item.value) : QString();
}
}

// Shared by the list, its lines and the timer. items and lines always hold the same set of lines,
// one per MMSI.
struct aisUiStatus_t::private_t {
    // What the ageing tick reads, side by side: each target and the update
    // time its line holds. In no particular order.
    struct line_t {
        const aisMmsi_t* target;
        double time;
        item_t* item;
    };

    QPointer<remoteAisDevice_t> device;
    scrollBarTreeWidget_t* treeWidget = nullptr;
    bool sortPending = false;
    std::array<QLabel*, detailCount> details{};
    // MMSI to line, for lookups from the model's signals.
    QMap<unsigned, item_t*> items;
    // Unordered, so a line is removed by swapping in the last entry.
    std::vector<line_t> lines;
    // Read by every line that was given its address, which is why the destructor clears the list
    // first.
    item_t::ageClock_t clock;
    QTimer timer;
};

// The item type is the default (0). madeAtTick_ stores the clock's tick count at creation. Without
// a clock it is 0 and the age is never worked out.
aisUiStatus_t::item_t::item_t(const aisMmsi_t* target, const ageClock_t* clock)
    : QTreeWidgetItem(0), mmsi_(target->mmsi()), target_(target), clock_(clock), madeAtTick_(clock ? clock->ticks : 0)
{
}

// Only the age column's display and edit text is computed. Made at tick 5, a line keeps its stored
// text until tick 6; then, with now 120.0 and last update 100.0, it shows "20.0".
QVariant aisUiStatus_t::item_t::data(int column, int role) const
{
    // Until the list ticks, the line shows the age it was made with.
    if (column != ageColumn || (role != Qt::DisplayRole && role != Qt::EditRole) || !clock_ || clock_->ticks == madeAtTick_)
        return QTreeWidgetItem::data(column, role);
    // An unknown update time (0) shows as empty text.
    return lastUpdateTime_ == 0 ? QString() : QString::number(clock_->now - lastUpdateTime_, 'f', 1);
}

// Comparing against a plain QTreeWidgetItem, or on the call sign or name column, falls back to
// Qt's text order.
bool aisUiStatus_t::item_t::operator<(const QTreeWidgetItem& other) const
{
    const int column = treeWidget() ? treeWidget()->sortColumn() : mmsiColumn;
    const auto* that = dynamic_cast<const item_t*>(&other);
    if (!that)
        return QTreeWidgetItem::operator<(other);
    if (column == mmsiColumn)
        return mmsi_ < that->mmsi_;
    if (column == ageColumn)
        return lastUpdateTime_ > that->lastUpdateTime_;
    return QTreeWidgetItem::operator<(other);
}

// Targets the device already has are added through the same path as new ones, so both get lines,
// signals and a sort.
aisUiStatus_t::aisUiStatus_t(remoteAisDevice_t* device) : d(new private_t)
{
    d->device = device;
    buildForm();
    connect(d->treeWidget, &QTreeWidget::itemSelectionChanged, this, &aisUiStatus_t::updateMmsiData);
    if (device) {
        connect(device, &remoteAisDevice_t::newMmsi, this, &aisUiStatus_t::handleNewMmsi);
        connect(device, &remoteAisDevice_t::mmsiDestroyed, this, &aisUiStatus_t::handleMmsiDestroyed);
        connect(device, &QObject::destroyed, this, &aisUiStatus_t::deviceGone);
        for (unsigned mmsi : device->allMmsi())
            handleNewMmsi(device->mmsi(mmsi));
    }
    connect(&d->timer, &QTimer::timeout, this, &aisUiStatus_t::ageItems);
    // Ageing ticks once a second, from construction on.
    d->timer.setInterval(1000);
    d->timer.start();
}

aisUiStatus_t::~aisUiStatus_t()
{
    // The rows read the age clock in the private record: they go first.
    d->treeWidget->clear();
    delete d;
}

void aisUiStatus_t::buildForm()
{
    setObjectName(QStringLiteral("aisUiStatus"));
    setWindowTitle(QStringLiteral("Form"));
    resize(892, 548);
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout_3"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    auto* mmsiGroup = new QGroupBox(this);
    mmsiGroup->setObjectName(QStringLiteral("mmsiGroup"));
    auto* horizontal = new QHBoxLayout(mmsiGroup);
    horizontal->setObjectName(QStringLiteral("horizontalLayout"));

    d->treeWidget = new scrollBarTreeWidget_t(mmsiGroup);
    d->treeWidget->setObjectName(QStringLiteral("treeWidget"));
    d->treeWidget->setRootIsDecorated(false);
    d->treeWidget->setAllColumnsShowFocus(true);
    // One line of text per target: rows need not be measured one by one at
    // every age update.
    d->treeWidget->setUniformRowHeights(true);
    // Label order matches column_t.
    d->treeWidget->setHeaderLabels({tr("MMSI"), tr("Call Sign"), tr("Vessel Name"), tr("Age (sec)")});
    // The list sorts itself only when an order can have changed (see sortSoon
    // and ageItems): Qt's own sorting would re-place every item whose age text
    // changes, one at a time, every second.
    QHeaderView* header = d->treeWidget->header();
    header->setSortIndicatorShown(true);
    header->setSectionsClickable(true);
    // The list starts sorted by MMSI, ascending.
    header->setSortIndicator(mmsiColumn, Qt::AscendingOrder);
    // A header click sorts at once, with the new column and order.
    connect(header, &QHeaderView::sortIndicatorChanged, this, &aisUiStatus_t::sortNow);
    horizontal->addWidget(d->treeWidget);

    auto* panel = new QWidget(mmsiGroup);
    panel->setObjectName(QStringLiteral("widget"));
    auto* grid = new QGridLayout(panel);
    grid->setObjectName(QStringLiteral("gridLayout"));
    const std::array<std::pair<QString, const char*>, detailCount> lines{{
        {tr("Latitude:"), "latitudeLabel"},   {tr("Longitude:"), "longitudeLabel"},
        {tr("Speed:"), "speedLabel"},         {tr("Course:"), "courseLabel"},
        {tr("Heading:"), "headingLabel"},     {tr("Has RAIM:"), "hasRaimLabel"},
        {tr("Ship Type:"), "shipTypeLabel"},  {tr("Nav. Status:"), "navStatusLabel"},
    }};
    // Object names run "label", "label_2" and so on: row 1 is "label_2".
    for (int row = 0; row < detailCount; ++row) {
        auto* title = new QLabel(lines[row].first, panel);
        title->setObjectName(row == 0 ? QStringLiteral("label") : QStringLiteral("label_%1").arg(row + 1));
        grid->addWidget(title, row, 0);
        auto* value = new QLabel(QStringLiteral("--"), panel);
        value->setObjectName(QString::fromLatin1(lines[row].second));
        QFont bold = value->font();
        bold.setWeight(QFont::Bold);
        value->setFont(bold);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextFormat(Qt::PlainText);
        grid->addWidget(value, row, 1);
        d->details[row] = value;
    }
    // Keeps the detail rows at the top of the panel.
    grid->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding), detailCount, 0);
    horizontal->addWidget(panel);
    verticalLayout->addWidget(mmsiGroup);
}

aisUiStatus_t::item_t* aisUiStatus_t::itemForMmsi(const aisMmsi_t* target) const
{
    // Null for a null target or an MMSI with no line.
    return target ? d->items.value(target->mmsi(), nullptr) : nullptr;
}

void aisUiStatus_t::handleNewMmsi(const aisMmsi_t* target)
{
    // A second newMmsi for a listed MMSI is ignored, so a target never gets two lines or duplicate
    // connections.
    if (!target || d->items.contains(target->mmsi()))
        return;
    auto* item = new item_t(target, &d->clock);
    // Padded to nine digits: 2345 shows as "000002345".
    item->setText(mmsiColumn, QStringLiteral("%1").arg(target->mmsi(), 9, 10, QLatin1Char('0')));
    item->setText(callSignColumn, text(target->callSign()));
    item->setText(vesselNameColumn, text(target->vesselName()));
    const double now = dataTimestamp();
    item->setLastUpdateTime(target->lastUpdateTime());
    // The first age text is stored, since the line is made at the current tick and does not
    // compute one until the next.
    if (item->lastUpdateTime() != 0)
        item->setText(ageColumn, QString::number(now - item->lastUpdateTime(), 'f', 1));
    d->treeWidget->addTopLevelItem(item);
    d->items.insert(target->mmsi(), item);
    // Starts with the line's own time, so the next tick flags a reorder only if the target
    // reported in between.
    d->lines.push_back({target, item->lastUpdateTime(), item});
    sortSoon();
    // The slots find the line through sender(), so one pair of connections serves every target.
    connect(target, &aisMmsi_t::callSignChanged, this, &aisUiStatus_t::updateItemCallSign);
    connect(target, &aisMmsi_t::vesselNameChanged, this, &aisUiStatus_t::updateItemVesselName);
}

void aisUiStatus_t::handleMmsiDestroyed(unsigned mmsi)
{
    // take removes the MMSI from the map; an MMSI that is not listed is ignored.
    item_t* item = d->items.take(mmsi);
    if (!item)
        return;
    // The line must exist, because items and lines are filled and emptied together. Deleting an
    // item takes it out of the tree; the remaining order still holds, so no sort follows.
    auto line = std::find_if(d->lines.begin(), d->lines.end(), [item](const auto& l) { return l.item == item; });
    *line = d->lines.back();
    d->lines.pop_back();
    delete item;
}

void aisUiStatus_t::updateItemCallSign()
{
    // A sender that is not a target casts to null, and nothing changes.
    const auto* target = qobject_cast<const aisMmsi_t*>(sender());
    if (item_t* item = itemForMmsi(target)) {
        item->setText(callSignColumn, text(target->callSign()));
        // Only a sort by the changed column can be affected.
        if (d->treeWidget->sortColumn() == callSignColumn)
            sortSoon();
    }
}

void aisUiStatus_t::updateItemVesselName()
{
    const auto* target = qobject_cast<const aisMmsi_t*>(sender());
    if (item_t* item = itemForMmsi(target)) {
        item->setText(vesselNameColumn, text(target->vesselName()));
        if (d->treeWidget->sortColumn() == vesselNameColumn)
            sortSoon();
    }
}

void aisUiStatus_t::ageItems()
{
    // Without a device the timer is already stopped (see deviceGone).
    if (!d->device)
        return;
    // Ageing moves every target's age alike: the order by age changes only
    // where a target reported since the last tick. The lines format their
    // ages from the clock when painted, so a tick only takes in the update
    // times, reading them from the targets into the array beside them.
    bool reordered = false;
    for (auto& line : d->lines) {
        const double time = line.target->lastUpdateTime();
        if (time != line.time) {
            line.time = time;
            line.item->setLastUpdateTime(time);
            reordered = true;
        }
    }
    // Advanced after the times are read, so every painted age uses this tick's time.
    d->clock.now = dataTimestamp();
    ++d->clock.ticks;
    // The painted lines ask data() again and show their new ages.
    d->treeWidget->viewport()->update();
    // Under any other sort column the order does not depend on age.
    if (reordered && d->treeWidget->sortColumn() == ageColumn)
        sortNow();
}

void aisUiStatus_t::sortSoon()
{
    // Coalesces requests: fifty targets added in one pass cause one sort once control returns to
    // the event loop.
    if (d->sortPending)
        return;
    d->sortPending = true;
    QTimer::singleShot(0, this, &aisUiStatus_t::sortNow);
}

void aisUiStatus_t::sortNow()
{
    // Cleared first, so a sortSoon after this sort schedules a new one.
    d->sortPending = false;
    const QHeaderView* header = d->treeWidget->header();
    d->treeWidget->sortItems(header->sortIndicatorSection(), header->sortIndicatorOrder());
}

void aisUiStatus_t::updateMmsiData()
{
    // Every detail shows no data unless a recent valid value replaces it.
    std::array<QString, detailCount> shown;
    shown.fill(NoDataString);
    const QList<QTreeWidgetItem*> selected = d->treeWidget->selectedItems();
    const aisMmsi_t* target = nullptr;
    // A valid configuration is needed for the maximum age. The target is fetched from the device
    // by MMSI, not through the line's stored pointer.
    if (!selected.isEmpty() && d->device && d->device->configValid())
        target = d->device->mmsi(static_cast<item_t*>(selected.first())->mmsi());
    if (target) {
        const double now = dataTimestamp();
        const double window = d->device->config().maximumAge;
        const guiSettings_t& settings = guiSettings_t::get();
        // A value counts when it is valid and isDataRecent accepts its time against now and the
        // configured maximum age.
        auto recent = [&](const auto& item) { return item.valid && isDataRecent(item.time, now, window); };
        if (recent(target->position())) {
            const latLonStringOptions_t options = settings.latLonOptions();
            const position_t& p = target->position().value;
            // Latitude and longitude carry their own validity within one position.
            if (p.latitudeValid)
                shown[latitude] = latitudeString(p.latitude, options);
            if (p.longitudeValid)
                shown[longitude] = longitudeString(p.longitude, options);
        }
        if (recent(target->speedOverGround()))
            shown[speed] = speedString(target->speedOverGround().value, settings.speedUnit(), 2);
        if (recent(target->courseOverGround()))
            shown[course] = angleString(target->courseOverGround().value, 2);
        if (recent(target->heading()))
            shown[heading] = angleString(target->heading().value, 2);
        if (recent(target->hasRaim()))
            shown[raim] = target->hasRaim().value ? YesString : NoString;
        if (recent(target->shipType()))
            shown[shipType] = toString(target->shipType().value);
        if (recent(target->navigationStatus()))
            shown[navStatus] = toString(target->navigationStatus().value);
    }
    for (int i = 0; i < detailCount; ++i)
        d->details[i]->setText(shown[i]);
}

// The map and array are emptied before the tree is cleared; clearing the tree deletes the lines.
// The details then show no data, since nothing is selected and the device is null.
void aisUiStatus_t::deviceGone()
{
    d->device = nullptr;
    d->timer.stop();
    d->items.clear();
    d->lines.clear();
    d->treeWidget->clear();
    updateMmsiData();
}

}
