/*
 * Shared list for blended sources: a tree with one sourceItem_t per source, keyed by the id the
 * item copied from its source, plus Add, Remove and Configure buttons. The confirm-delete dialog
 * and an optional config dialog are each shown through a dialogPage_t. Subclasses make rows in
 * makeItem and call refreshRow and deleteRow as sources change, and each of those emits
 * sourceCountChanged only when a row is actually added or deleted. Remove and Configure are
 * enabled only while a row is selected, and subclasses must call enableRowButtons when the
 * selection changes. buildSourceListForm and buildSourcesWindow assemble the layouts.
 */
#include <vorn-gui-blended1/blendedSourcesWidget.h>

#include <vorn-gui-blended1/confirmDeleteDialog.h>

#include <vorn-common-qt-gui1/dialogPage.h>
#include <vorn-message-blended1/blendedSource.h>
#include <vorn-message-blended1/remoteBlendedDevice.h>

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using vorn_common_qt::blendedSource_t;
using vorn_common_qt::remoteBlendedDevice_t;

blendedSourcesWidget_t::sourceItem_t::sourceItem_t(blendedSource_t* source, remoteBlendedDevice_t* device)
    : QTreeWidgetItem(0), id_(source->sourceId()), source_(source), device_(device) {}

blendedSourcesWidget_t::sourceItem_t::~sourceItem_t() = default;
blendedSource_t* blendedSourcesWidget_t::sourceItem_t::baseSource() const { return source_; }
remoteBlendedDevice_t* blendedSourcesWidget_t::sourceItem_t::device() const { return device_; }

struct blendedSourcesWidget_t::private_t {
    QPointer<remoteBlendedDevice_t> device;
    QTreeWidget* tree = nullptr;
    QPushButton *add = nullptr, *remove = nullptr, *configure = nullptr;
    confirmDeleteDialog_t* confirm = nullptr;
    vorn_common_qt_gui::dialogPage_t* confirmPage = nullptr;
    vorn_common_qt_gui::dialogPage_t* configPage = nullptr;
};

blendedSourcesWidget_t::blendedSourcesWidget_t(const QString& objectName, const QStringList& headers, QWidget* parent)
    : QWidget(parent), d(new private_t) {
    d->confirm = new confirmDeleteDialog_t(this);
    d->confirm->setKind(true);
    d->confirmPage = new vorn_common_qt_gui::dialogPage_t(d->confirm);

    setObjectName(objectName);
    std::vector<QPushButton*> buttons;
    d->tree = buildSourceListForm(this, headers,
                                  {{"addButton", tr("Add")}, {"removeButton", tr("Remove")}, {"configureButton", tr("Configure")}},
                                  buttons);
    // The indices follow the order of the list passed in: add, remove, configure.
    d->add = buttons[0];
    d->remove = buttons[1];
    d->configure = buttons[2];
    // The tree is empty here, so Remove and Configure start disabled.
    enableRowButtons();
}

blendedSourcesWidget_t::~blendedSourcesWidget_t() {
    // Both pages are held through d and deleted before it; configPage may still be null, which
    // delete accepts.
    delete d->configPage;
    delete d->confirmPage;
    delete d;
}

int blendedSourcesWidget_t::sourceCount() const { return d->tree->topLevelItemCount(); }

// A set, so sources sharing a port count once: rows on ports 2, 2 and 5 give {2,5}. Rows whose
// source is null are skipped.
std::set<unsigned> blendedSourcesWidget_t::usedPorts() const {
    std::set<unsigned> ports;
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i)
        if (blendedSource_t* s = static_cast<sourceItem_t*>(d->tree->topLevelItem(i))->baseSource())
            ports.insert(s->portId());
    return ports;
}

QTreeWidget* blendedSourcesWidget_t::sourceTree() const { return d->tree; }
QPushButton* blendedSourcesWidget_t::addButton() const { return d->add; }
QPushButton* blendedSourcesWidget_t::removeButton() const { return d->remove; }
QPushButton* blendedSourcesWidget_t::configureButton() const { return d->configure; }
confirmDeleteDialog_t* blendedSourcesWidget_t::confirmDialog() const { return d->confirm; }
remoteBlendedDevice_t* blendedSourcesWidget_t::device() const { return d->device; }
void blendedSourcesWidget_t::storeDevice(remoteBlendedDevice_t* device) { d->device = device; }

void blendedSourcesWidget_t::setConfigDialog(QDialog* dialog) {
    // Setting a new dialog replaces and deletes the previous page; until then showConfigDialog
    // does nothing.
    delete d->configPage;
    d->configPage = new vorn_common_qt_gui::dialogPage_t(dialog);
}

void blendedSourcesWidget_t::showConfigDialog() {
    if (d->configPage)
        d->configPage->show();
}

blendedSourcesWidget_t::sourceItem_t* blendedSourcesWidget_t::firstSelectedItem() const {
    const QList<QTreeWidgetItem*> selected = d->tree->selectedItems();
    // With several rows selected, only the first is used.
    return selected.isEmpty() ? nullptr : static_cast<sourceItem_t*>(selected.first());
}

blendedSourcesWidget_t::sourceItem_t* blendedSourcesWidget_t::rowForId(endian::u32_t id) const {
    // Linear scan that returns the first row with a matching id, or nullptr.
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i) {
        auto* item = static_cast<sourceItem_t*>(d->tree->topLevelItem(i));
        if (item->id() == id)
            return item;
    }
    return nullptr;
}

void blendedSourcesWidget_t::refreshRow(blendedSource_t* source) {
    if (!source)
        return;
    // A known source gets its row refreshed in place, with no count signal.
    if (sourceItem_t* item = rowForId(source->sourceId())) {
        item->update();
        return;
    }
    // A new row goes to the end, since sorting is off.
    d->tree->addTopLevelItem(makeItem(source));
    emit sourceCountChanged();
}

void blendedSourcesWidget_t::deleteRow(endian::u32_t id) {
    if (sourceItem_t* item = rowForId(id)) {
        // Deleting a QTreeWidgetItem also takes it out of its tree; an unknown id changes nothing
        // and emits nothing.
        delete item;
        emit sourceCountChanged();
    }
}

void blendedSourcesWidget_t::enableRowButtons() {
    const bool selected = firstSelectedItem() != nullptr;
    d->remove->setEnabled(selected);
    d->configure->setEnabled(selected);
}

void blendedSourcesWidget_t::askToRemoveSelected() {
    sourceItem_t* item = firstSelectedItem();
    if (!item)
        return;
    // The id is stored in the dialog now, so the handler for its acceptance acts on this row even
    // if the selection changes meanwhile.
    d->confirm->setSourceId(item->id());
    d->confirmPage->show();
}

QTreeWidget* buildSourceListForm(QWidget* list, const QStringList& headers,
                                 const std::vector<std::pair<const char*, QString>>& buttons,
                                 std::vector<QPushButton*>& made) {
    // The tree spans row 0 across one column per button, and each button goes into row 1 at the
    // column given by made's size before it is appended, so pass made empty to start at column 0.
    list->setWindowTitle(QObject::tr("Form"));
    auto* outer = new QVBoxLayout(list);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(list);
    group->setObjectName(QStringLiteral("sourcesGroupBox"));
    outer->addWidget(group);
    auto* grid = new QGridLayout(group);
    grid->setObjectName(QStringLiteral("gridLayout_2"));
    auto* tree = new QTreeWidget(group);
    tree->setObjectName(QStringLiteral("sourceTree"));
    tree->setColumnCount(int(headers.size()));
    tree->setHeaderLabels(headers);
    tree->setAlternatingRowColors(true);
    // No root decoration, since the rows form a flat list.
    tree->setRootIsDecorated(false);
    tree->setSortingEnabled(false);
    grid->addWidget(tree, 0, 0, 1, int(buttons.size()));
    for (const auto& [name, text] : buttons) {
        auto* b = new QPushButton(text, group);
        b->setObjectName(QLatin1String(name));
        grid->addWidget(b, 1, int(made.size()));
        made.push_back(b);
    }
    return tree;
}

void buildSourcesWindow(QDialog* window, QWidget* list, const QString& objectName, const QString& title) {
    window->setObjectName(objectName);
    window->setWindowTitle(title);
    window->resize(400, 300);
    auto* layout = new QVBoxLayout(window);
    layout->setObjectName(QStringLiteral("verticalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);
    // The list is reparented into the window above a Close button, and Close's rejected signal
    // ends the dialog with reject.
    list->setParent(window);
    layout->addWidget(list);
    auto* buttonsGroup = new QGroupBox(window);
    buttonsGroup->setObjectName(QStringLiteral("buttonsGroup"));
    auto* row = new QHBoxLayout(buttonsGroup);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    auto* box = new QDialogButtonBox(QDialogButtonBox::Close, buttonsGroup);
    box->setObjectName(QStringLiteral("buttonBox"));
    row->addWidget(box);
    layout->addWidget(buttonsGroup);
    QObject::connect(box, &QDialogButtonBox::rejected, window, &QDialog::reject);
}
