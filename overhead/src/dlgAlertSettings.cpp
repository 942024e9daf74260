/*
 * Lists every alert kind from alertManager in a sortable tree and edits one at a time through an
 * owned details dialog. Edits change only the copies held by the tree items. Apply checks the
 * password and the ordering rules between levels, then pushes all items to alertManager and emits
 * configurationModified and a status message. Reset, alertsModified and a distance-unit change all
 * rebuild the tree from alertManager, dropping any edits not yet applied. The details dialog opens
 * from the Edit button, a double click or the context menu, and closes when this dialog hides.
 */
#include <hestrel-overhead1/dlgAlertSettings.h>

#include <hestrel-overhead1/alertManager.h>
#include <hestrel-overhead1/dlgAlertSettingDetails.h>
#include <hestrel-overhead1/operatorPrompts.h>

#include <hestrel1/abstractTreeWidget.h>
#include <vorn-common-qt1/displayStrings.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QAction>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

namespace hestrel::overhead {

namespace {
const QString& yesNo(bool on) { return on ? vorn_common_qt::YesString : vorn_common_qt::NoString; }
}

dlgAlertSettings_t::item_t::item_t(const alert_t& alert_) : QTreeWidgetItem(0), alert(alert_) { updateTexts(); }

// Distance is shown in the GUI's unit and deviation in degrees with two decimals; a column that
// does not apply shows the no-data string.
void dlgAlertSettings_t::item_t::updateTexts() {
    setText(0, alertTypeString(alert.type));
    setText(1, yesNo(alert.enabled));
    setText(2, yesNo(alert.sound.enabled));
    setText(3, QFileInfo(alert.sound.soundFile).fileName());
    setText(4, alert.numericValueType == numericDistance
                   ? vorn_common_qt::distanceString(alert.value, vorn_common_qt_gui::guiSettings_t::get().distanceUnit(), 2)
                   : vorn_common_qt::NoDataString);
    setText(5, alert.numericValueType == numericAngle ? QString::number(alert.value * 180.0 / M_PI, 'f', 2)
                                                      : vorn_common_qt::NoDataString);
}

bool dlgAlertSettings_t::item_t::operator<(const QTreeWidgetItem& other) const {
    const auto* o = dynamic_cast<const item_t*>(&other);
    if (!o)
        return QTreeWidgetItem::operator<(other);
    const alert_t& a = alert;
    const alert_t& b = o->alert;
    // Every column is sorted on the stored value rather than its text.
    switch (treeWidget() ? treeWidget()->sortColumn() : 0) {
    case 0: return a.type < b.type;
    case 1: return a.enabled < b.enabled;
    case 2: return a.sound.enabled < b.sound.enabled;
    case 3: return a.sound.soundFile < b.sound.soundFile;
    case 4:
    case 5:
        // Values are compared only between alerts of the same numeric type, so metres are never
        // ordered against radians.
        if (a.numericValueType == b.numericValueType)
            return a.value < b.value;
        return QTreeWidgetItem::operator<(other);
    default: return QTreeWidgetItem::operator<(other);
    }
}

struct dlgAlertSettings_t::private_t {
    hestrel::abstractTreeWidget_t* tree = nullptr;
    dlgAlertSettingDetails_t* details = nullptr;
    QPushButton* edit = nullptr;
    // The menu has no parent widget; the unique_ptr deletes it when d is deleted.
    std::unique_ptr<QMenu> menu;
};

dlgAlertSettings_t::dlgAlertSettings_t(hestrel::context_t* context, QWidget* parent)
    : overheadDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgAlertSettings"));
    setWindowTitle(tr("Alert Settings"));
    d->tree = new hestrel::abstractTreeWidget_t(this);
    d->tree->setObjectName(QStringLiteral("alertsTree"));
    d->tree->setFocusPolicy(Qt::WheelFocus);
    d->tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    d->tree->setAlternatingRowColors(true);
    d->tree->setRootIsDecorated(false);
    d->tree->header()->setCascadingSectionResizes(false);
    d->tree->sortByColumn(0, Qt::AscendingOrder);   // kinds in order until the operator sorts
    d->tree->setHeaderLabels(
        {tr("Type"), tr("Enabled"), tr("Sound Enabled"), tr("Sound"), tr("Distance"), tr("Hdg Deviation")});

    auto* buttonGroup = new QGroupBox(this);
    auto* buttons = new QDialogButtonBox(
        QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Cancel, buttonGroup);
    d->edit = buttons->addButton(tr("Edit"), QDialogButtonBox::ActionRole);
    d->edit->setObjectName(QStringLiteral("edit"));
    (new QVBoxLayout(buttonGroup))->addWidget(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(d->tree, 1);
    layout->addWidget(buttonGroup);
    setMinimumSize(650, 275);
    setBaseSize(650, 275);
    resize(650, 275);

    d->details = new dlgAlertSettingDetails_t(context, this);
    d->menu = std::make_unique<QMenu>();
    QAction* editAction = d->menu->addAction(tr("Edit"));

    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgAlertSettings_t::submit);
    // Cancel only hides the dialog; nothing is pushed to alertManager.
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &dlgAlertSettings_t::reset);
    connect(d->edit, &QPushButton::clicked, this, &dlgAlertSettings_t::editAlert);
    connect(editAction, &QAction::triggered, this, &dlgAlertSettings_t::editAlert);
    // Only an accepted details dialog writes back, so cancelling there changes nothing.
    connect(d->details, &QDialog::accepted, this, &dlgAlertSettings_t::editAlertDone);
    connect(d->tree, &QTreeWidget::itemDoubleClicked, this, &dlgAlertSettings_t::editAlert);
    connect(d->tree, &QTreeWidget::itemSelectionChanged, this, &dlgAlertSettings_t::checkSelection);
    connect(&alertManager_t::instance(), &alertManager_t::alertsModified, this, &dlgAlertSettings_t::updateAlerts);
    connect(&vorn_common_qt_gui::guiSettings_t::get(), &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &dlgAlertSettings_t::updateAlerts);
    d->tree->setContextMenu(d->menu.get());
    updateAlerts();
}

dlgAlertSettings_t::~dlgAlertSettings_t() { delete d; }

dlgAlertSettingDetails_t* dlgAlertSettings_t::detailsDialog() const { return d->details; }

void dlgAlertSettings_t::saveSettings(lxconfig::config_t& cfg, int index) {
    overheadDialog_t::saveSettings(cfg, index);
    d->tree->saveColumnSettings(cfg, outputKey("", -1));
}

void dlgAlertSettings_t::loadSettings(lxconfig::config_t& cfg, int index) {
    d->tree->loadColumnSettings(cfg, outputKey("", -1));
    overheadDialog_t::loadSettings(cfg, index);
}

void dlgAlertSettings_t::updateUi() { updateAlerts(); }

void dlgAlertSettings_t::updateAlerts() {
    // Remembers which alert the open details dialog shows, so it can be reloaded from alertManager
    // after the rebuild. That replaces whatever was being typed in it.
    const alertType_t shown = d->details->isVisible() ? d->details->alert().type : alertNone;
    // Sorting is off while the tree is filled so rows are not re-sorted on every insert; turning
    // it back on sorts once.
    d->tree->setSortingEnabled(false);
    d->tree->clear();
    // One item is built for each type value from 0 up to, but not including, alertNone.
    for (unsigned t = 0; t < alertNone; ++t)
        d->tree->addTopLevelItem(new item_t(alertManager_t::instance().alert(alertType_t(t))));
    // clear() has dropped the selection, so Edit becomes disabled here.
    checkSelection();
    // The details dialog is refreshed only when an item of the remembered type is found.
    if (item_t* item = findItemByType(shown))
        d->details->setAlert(item->alert);
    d->tree->setSortingEnabled(true);
}

void dlgAlertSettings_t::reset() { updateAlerts(); }

void dlgAlertSettings_t::checkSelection() { d->edit->setEnabled(selectedItem() != nullptr); }

void dlgAlertSettings_t::editAlert() {
    item_t* item = selectedItem();
    if (!item)
        return;
    // The details dialog works on a copy; the item changes only when editAlertDone runs.
    d->details->setAlert(item->alert);
    d->details->show();
}

void dlgAlertSettings_t::editAlertDone() {
    item_t* item = selectedItem();
    if (!item)
        return;
    // Only the tree item changes here; alertManager sees the edit on Apply.
    item->alert = d->details->alert();
    item->updateTexts();
}

void dlgAlertSettings_t::submit() {
    // If either check fails, nothing is sent to alertManager and the edits stay in the tree.
    if (!checkPassword() || !validateInputs())
        return;
    std::vector<alert_t> alerts;
    // Alerts are collected in the tree's current order, whichever column it is sorted by.
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i)
        alerts.push_back(static_cast<item_t*>(d->tree->topLevelItem(i))->alert);
    alertManager_t::instance().setAlerts(alerts);
    emit configurationModified();
    emit newAlertMessage(tr("Alert Settings updated"), 5);
}

bool dlgAlertSettings_t::validateInputs() {
    // A type with no item counts as 0, which fails any rule where it is the higher value.
    auto value = [this](alertType_t type) {
        const item_t* item = findItemByType(type);
        return item ? item->alert.value : 0.0;
    };
    const struct { alertType_t lower, higher; const char* line; } rules[] = {
        {alertWhite, alertYellow,
         "The White proximity alert distance must be less than the Yellow proximity alert distance."},
        {alertWhite, alertRed,
         "The White proximity alert distance must be less than the Red proximity alert distance."},
        {alertYellow, alertRed,
         "The Yellow proximity alert distance must be less than the Red proximity alert distance."},
        {alertWhiteHdgDeviation, alertYellowHdgDeviation,
         "The White heading deviation must be less than the Yellow heading deviation."},
        {alertWhiteHdgDeviation, alertRedHdgDeviation,
         "The White heading deviation must be less than the Red heading deviation."},
        {alertYellowHdgDeviation, alertRedHdgDeviation,
         "The Yellow heading deviation must be less than the Red heading deviation."},
    };
    vorn_common_qt_gui::errorText_t error;
    for (const auto& rule : rules)
        if (value(rule.higher) <= value(rule.lower))
            error << tr(rule.line) << "\n";
    if (error.isEmpty())
        return true;
    // trimmed() removes the newline left after the last line.
    operatorPrompts_t::current().warning(tr("Error"), error.text().trimmed());
    return false;
}

dlgAlertSettings_t::item_t* dlgAlertSettings_t::findItemByType(alertType_t type) const {
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i) {
        auto* item = static_cast<item_t*>(d->tree->topLevelItem(i));
        if (item->alert.type == type)
            return item;
    }
    return nullptr;
}

dlgAlertSettings_t::item_t* dlgAlertSettings_t::selectedItem() const {
    const QList<QTreeWidgetItem*> selected = d->tree->selectedItems();
    // Only the first selected item is used.
    return selected.isEmpty() ? nullptr : static_cast<item_t*>(selected.first());
}

void dlgAlertSettings_t::hideEvent(QHideEvent* event) {
    // Closes the details dialog along with this one so it does not stay open by itself.
    d->details->close();
    overheadDialog_t::hideEvent(event);
}

}
