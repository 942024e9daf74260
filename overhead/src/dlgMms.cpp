/*
 * Loads MMS records (blocks, pipelines and platforms) from the project's MMS directory on a
 * background parser thread. It then filters them by range around a centre on a second thread that
 * shares the same parser, and lists the results in three sortable trees. updateUi starts the load
 * when the dialog is visible and nothing is loaded yet; filter requires a successful load, and
 * each thread's finished handler clears the busy state. Result rows convert their record
 * coordinates from WGS84 to the raw datum, and the Add buttons copy the selected, converted rows
 * into the object or point manager. The centre can be typed in, taken from the primary vessel, or
 * picked on the map.
 */
#include <hestrel-overhead1/dlgMms.h>

#include <hestrel-overhead1/filterThread.h>
#include <hestrel-overhead1/objectManager.h>
#include <hestrel-overhead1/objectType.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/parserThread.h>
#include <hestrel-overhead1/pointManager.h>
#include <hestrel-overhead1/pointType.h>
#include <hestrel-overhead1/projectManager.h>
#include <hestrel-overhead1/shipManager.h>
#include <hestrel-overhead1/vessel.h>

#include "surveyAdditions.h"

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/abstractTreeWidget.h>
#include <lxmms0/mmsParser.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/latitudeEdit.h>
#include <vorn-common-qt-gui1/longitudeEdit.h>
#include <vorn-common-qt1/timestamp.h>
#include <vorn-common-qt1/units.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace hestrel::overhead {

namespace {


// The geodetic settings singleton, used for every datum conversion here.
const auto& geodetics() { return hestrel::geodetics::geodeticSettings_t::instance(); }

// A WGS84 record position on the raw datum; false when it cannot be converted.
bool toRaw(const lxgeodesy::coordLL_t& wgs84, lxgeodesy::coordLL_t& raw) {
    return wgs84.isSet() && geodetics().standardToRaw(wgs84, raw);
}

// Converts all points or fails: it returns false at the first point that fails, leaving raw with
// only the points before it, and an empty input gives true with an empty output.
bool toRaw(const std::vector<lxgeodesy::coordLL_t>& wgs84, std::vector<lxgeodesy::coordLL_t>& raw) {
    raw.clear();
    raw.reserve(wgs84.size());
    for (const auto& p : wgs84) {
        lxgeodesy::coordLL_t r;
        if (!toRaw(p, r))
            return false;
        raw.push_back(r);
    }
    return true;
}

// Reads parser strings as local 8-bit text, and passing the size keeps an embedded null from
// cutting the text short.
QString fromLocal(const std::string& text) { return QString::fromLocal8Bit(text.data(), qsizetype(text.size())); }

}

// Compares by record name only when the other item is the same row type and the tree is unsorted
// or sorted on column 0; otherwise the default text comparison applies.
template <class Item>
bool dlgMms_t::row_t<Item>::operator<(const QTreeWidgetItem& other) const {
    const auto* row = dynamic_cast<const row_t<Item>*>(&other);
    if (row && (!treeWidget() || treeWidget()->sortColumn() == 0))
        return item_.name() < row->item_.name();
    return QTreeWidgetItem::operator<(other);
}

// The name is "area-block". Because && short-circuits, a centre that fails to convert leaves
// points empty; the row keeps whatever was converted, and converted_ marks it as not usable for
// adding.
dlgMms_t::blockItem_t::blockItem_t(const lxmms::block_t& block) {
    item_.setType(objectBlock);
    item_.setName(QStringLiteral("%1-%2").arg(fromLocal(block.area()), fromLocal(block.block())));
    lxgeodesy::coordLL_t centre;
    std::vector<lxgeodesy::coordLL_t> points;
    converted_ = toRaw(block.centerCoordinates(), centre) && toRaw(block.points(), points);
    item_.setPosition(centre);
    item_.setPoints(points);
    item_.setColor(Qt::cyan);
    item_.setIsPolyline(false);
    setText(0, item_.name());
}

dlgMms_t::pipelineItem_t::pipelineItem_t(const lxmms::pipeline_t& pipeline) {
    item_.setType(objectPipeline);
    item_.setName(QString::number(pipeline.id()));
    std::vector<lxgeodesy::coordLL_t> points;
    // A pipeline with no points counts as not converted; otherwise its position is its first
    // point.
    converted_ = !pipeline.points().empty() && toRaw(pipeline.points(), points);
    if (converted_)
        item_.setPosition(points.front());
    item_.setPoints(points);
    item_.setColor(Qt::white);
    item_.setIsPolyline(true);
    setText(0, item_.name());
}

dlgMms_t::platformItem_t::platformItem_t(const lxmms::platform_t& platform) {
    item_.setType(pointPlatform);
    // The name is "name > id", and this name is also the key used for duplicate checks when
    // adding.
    item_.setName(QStringLiteral("%1 > %2").arg(fromLocal(platform.name())).arg(platform.id()));
    lxgeodesy::coordLL_t position;
    converted_ = toRaw(platform.coordinates(), position);
    item_.setPosition(position);
    setText(0, item_.name());
}

// Each group ties a result tree to its Add button. parsed marks a successful load, and
// threadRunning marks either job as busy until its finished handler runs.
struct dlgMms_t::private_t {
    struct group_t {
        hestrel::abstractTreeWidget_t* tree = nullptr;
        QPushButton* add = nullptr;
    };
    group_t blocks, pipelines, platforms;
    QLineEdit* range = nullptr;
    vorn_common_qt_gui::latitudeEdit_t* latitude = nullptr;
    vorn_common_qt_gui::longitudeEdit_t* longitude = nullptr;
    QPushButton* useHere = nullptr;
    QPushButton* getPoint = nullptr;
    lxmms::mmsParser_t* parser = nullptr;
    parserThread_t* parserThread = nullptr;
    filterThread_t* filterThread = nullptr;
    bool parsed = false;
    bool threadRunning = false;
};

dlgMms_t::dlgMms_t(hestrel::context_t* context, QWidget* parent) : overheadDialog_t(context, parent), d(new private_t) {
    setWindowTitle(tr("MMS Objects"));
    setBaseSize(775, 630);
    // The parser belongs to the dialog and both threads read from it, so the filter works on what
    // the last load produced, and the two jobs are kept from running at the same time through
    // isThreadRunning.
    d->parser = new lxmms::mmsParser_t(this);
    d->parserThread = new parserThread_t(d->parser, this);
    d->filterThread = new filterThread_t(d->parser, this);

    auto* trees = new QGridLayout;
    // Builds one column with a tree, a Select All button and an Add button; check keeps Add
    // enabled only while rows are selected.
    auto makeGroup = [&](private_t::group_t& g, const QString& title, const char* name, const QString& addText,
                         int column, void (dlgMms_t::*check)(), void (dlgMms_t::*add)()) {
        auto* box = new QGroupBox(title, this);
        auto* layout = new QVBoxLayout(box);
        g.tree = new hestrel::abstractTreeWidget_t(box);
        g.tree->setObjectName(QLatin1String(name));
        g.tree->setColumnCount(1);
        g.tree->setHeaderLabels({tr("ID")});
        g.tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g.tree->setAlternatingRowColors(true);
        g.tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
        g.tree->setRootIsDecorated(false);
        g.tree->setSortingEnabled(true);
        g.tree->sortByColumn(0, Qt::AscendingOrder);
        auto* selectAll = new QPushButton(tr("Select All"), box);
        g.add = new QPushButton(addText, box);
        layout->addWidget(g.tree);
        layout->addWidget(selectAll);
        layout->addWidget(g.add);
        trees->addWidget(box, 0, column);
        connect(selectAll, &QPushButton::clicked, g.tree, &QTreeWidget::selectAll);
        connect(g.tree, &QTreeWidget::itemSelectionChanged, this, check);
        connect(g.add, &QPushButton::clicked, this, add);
    };
    makeGroup(d->blocks, tr("Blocks"), "blocksTree", tr("Add Block(s)"), 0, &dlgMms_t::checkBlockSelection,
              &dlgMms_t::addBlocks);
    makeGroup(d->pipelines, tr("Pipelines"), "pipelinesTree", tr("Add Pipeline(s)"), 1,
              &dlgMms_t::checkPipelineSelection, &dlgMms_t::addPipelines);
    makeGroup(d->platforms, tr("Platforms"), "platformsTree", tr("Add Platform(s)"), 2,
              &dlgMms_t::checkPlatformSelection, &dlgMms_t::addPlatforms);

    auto* filterBox = new QGroupBox(tr("Filtered Data"), this);
    auto* form = new QFormLayout(filterBox);
    d->range = new QLineEdit(filterBox);
    d->range->setObjectName(QStringLiteral("rangeLineEdit"));
    d->range->setAlignment(Qt::AlignRight);
    // Up to four digits, in the GUI distance unit; filter converts the value to metres.
    d->range->setInputMask(QStringLiteral("9999; "));
    d->range->setText(QStringLiteral("5000"));
    d->latitude = new vorn_common_qt_gui::latitudeEdit_t(filterBox);
    d->latitude->setObjectName(QStringLiteral("latitudeEdit"));
    d->latitude->setMinimumWidth(225);
    d->longitude = new vorn_common_qt_gui::longitudeEdit_t(filterBox);
    d->longitude->setObjectName(QStringLiteral("longitudeEdit"));
    d->longitude->setMinimumWidth(225);
    form->addRow(tr("Range:"), d->range);
    form->addRow(tr("Latitude:"), d->latitude);
    form->addRow(tr("Longitude:"), d->longitude);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    d->useHere = buttons->addButton(tr("Use Here"), QDialogButtonBox::ActionRole);
    // While checked, the next map point received fills the centre coordinates.
    d->getPoint = new QPushButton(QIcon(QStringLiteral(":/getPoint.png")), QString(), this);
    d->getPoint->setCheckable(true);
    d->getPoint->setToolTip(tr("Get point"));
    buttons->addButton(d->getPoint, QDialogButtonBox::ActionRole);
    QPushButton* filterButton = buttons->addButton(tr("Filter"), QDialogButtonBox::ActionRole);
    QPushButton* reload = buttons->addButton(tr("Reload MMS Cache"), QDialogButtonBox::ResetRole);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(trees);
    layout->addWidget(filterBox);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);
    connect(filterButton, &QPushButton::clicked, this, &dlgMms_t::filter);
    connect(d->useHere, &QPushButton::clicked, this, &dlgMms_t::useHere);
    connect(d->getPoint, &QPushButton::toggled, this, &dlgMms_t::handleGetPointToggled);
    connect(reload, &QPushButton::clicked, this, &dlgMms_t::reloadMmsCache);
    connect(d->parserThread, &QThread::finished, this, &dlgMms_t::parseThreadFinished);
    connect(d->filterThread, &QThread::finished, this, &dlgMms_t::filterThreadFinished);
    // Only the primary vessel present at construction is connected, if there is one.
    if (vessel_t* primary = shipManager_t::instance().primaryVessel())
        connect(primary, &vessel_t::settingsModified, this, &dlgMms_t::handlePrimaryVesselSettingsChanged);
    // Empties the trees, which disables the Add buttons, and then sets the initial state of Use
    // Here.
    clearFilter();
    handlePrimaryVesselSettingsChanged();
}

dlgMms_t::~dlgMms_t() {
    // Waits for both threads to finish before the dialog's members and the shared parser are
    // destroyed.
    d->parserThread->wait();
    d->filterThread->wait();
    delete d;
}

lxmms::mmsParser_t* dlgMms_t::parser() const { return d->parser; }

// Until its finished() has been handled: QThread stops counting as running a
// moment before that signal is even sent.
bool dlgMms_t::isThreadRunning() const { return d->threadRunning; }

// Loads at most once while successful; after a failed load, the next updateUi call tries again.
void dlgMms_t::updateUi() {
    if (isVisible() && !d->parsed)
        parseMMS();
}

// Override cursors stack, so each setBusy(true) must be matched by one setBusy(false), which each
// finished handler supplies.
void dlgMms_t::setBusy(bool busy) {
    d->threadRunning = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::BusyCursor);
    else
        QApplication::restoreOverrideCursor();
    setEnabled(!busy);
}

bool dlgMms_t::checkMmsDirectory() {
    const QString dir = projectManager_t::instance().mmsDir();
    if (!dir.isEmpty() && QDir(dir).exists())
        return true;
    operatorPrompts_t::current().warning(
        tr("Missing MMS Directory"),
        tr("The MMS directory is missing.  Please ensure the directory exists before attempting to use this dialog."));
    return false;
}

// Checks that exactly one merged file exists in each subfolder; parseMMS passes the negated result
// to the parser job. The directory is joined without a separator, so mmsDir must end with one.
bool dlgMms_t::checkMergedFiles() const {
    const QString dir = projectManager_t::instance().mmsDir();
    const auto one = [](const QString& folder, const QString& name) {
        return QDir(folder).entryList({name}, QDir::Files).size() == 1;
    };
    return one(dir + QStringLiteral("Blocks/"), QStringLiteral("blocks.txt")) &&
           one(dir + QStringLiteral("Pipelines/"), QStringLiteral("pipelines.txt"));
}

void dlgMms_t::parseMMS() {
    if (isThreadRunning())
        return;
    // Old results are cleared even when the directory check then fails.
    clearFilter();
    if (!checkMmsDirectory())
        return;
    // Nothing counts as loaded until this load has ended well.
    d->parsed = false;
    setBusy(true);
    d->parserThread->setJob(projectManager_t::instance().mmsDir().toLocal8Bit().toStdString(), !checkMergedFiles());
    d->parserThread->start(QThread::InheritPriority);
}

void dlgMms_t::parseThreadFinished() {
    setBusy(false);
    const QString error = d->parserThread->errorText();
    // The load counts as successful only when the thread reports no error text.
    d->parsed = error.isEmpty();
    if (!d->parsed) {
        operatorPrompts_t::current().warning(tr("Loading Error"),
                                             tr("There was an error loading the MMS data.\n") + error);
        return;
    }
    // Records that could not be read are reported, but the load still counts as successful.
    const QStringList skipped = d->parser->recordErrors();
    if (!skipped.isEmpty())
        operatorPrompts_t::current().warning(tr("Loading Error"),
                                             tr("Some MMS records could not be read:\n") + skipped.join('\n'));
}

void dlgMms_t::filter() {
    if (isThreadRunning())
        return;
    if (!d->parsed) {
        operatorPrompts_t::current().warning(tr("No MMS Data"),
                                             tr("The MMS data must be loaded first.  Please reload the MMS cache."));
        return;
    }
    bool ok = false;
    // The mask leaves spaces in unused positions; a blank box fails here.
    const double typed = d->range->text().trimmed().toDouble(&ok);
    if (!ok) {
        operatorPrompts_t::current().warning(tr("Invalid Range"), tr("Please enter a valid range."));
        return;
    }
    // For example, 5000 typed with feet as the distance unit becomes 1524 metres.
    const double range = vorn_common_qt::convertDistance(typed, vorn_common_qt_gui::guiSettings_t::get().distanceUnit(),
                                                         vorn_common_qt::distanceMetres);
    // The constructor takes longitude first and then latitude.
    const lxgeodesy::coordLL_t centre(d->longitude->radians(), d->latitude->radians());
    if (!corePoint_t::isValidPosition(centre)) {
        operatorPrompts_t::current().warning(tr("Invalid Coordinate"), tr("Center coordinate is invalid."));
        return;
    }
    // The records are WGS84: the centre goes there from the display datum.
    lxgeodesy::coordLL_t wgs84;
    // A centre that cannot be converted ends the filter without a message.
    if (!geodetics().displayToStandard(centre, wgs84))
        return;
    clearFilter();
    setBusy(true);
    d->filterThread->setJob(range, wgs84);
    d->filterThread->start(QThread::InheritPriority);
}

void dlgMms_t::filterThreadFinished() {
    setBusy(false);
    // Each row copies and converts its record when it is created; with sorting enabled, rows are
    // placed in name order as they are added.
    for (const lxmms::block_t* block : d->filterThread->blocks())
        d->blocks.tree->addTopLevelItem(new blockItem_t(*block));
    for (const lxmms::platform_t* platform : d->filterThread->platforms())
        d->platforms.tree->addTopLevelItem(new platformItem_t(*platform));
    for (const lxmms::pipeline_t* pipeline : d->filterThread->pipelines())
        d->pipelines.tree->addTopLevelItem(new pipelineItem_t(*pipeline));
}

void dlgMms_t::clearFilter() {
    for (auto* g : {&d->blocks, &d->pipelines, &d->platforms})
        g->tree->clear();
    checkBlockSelection();
    checkPipelineSelection();
    checkPlatformSelection();
}

void dlgMms_t::handlePrimaryVesselSettingsChanged() {
    const vessel_t* primary = shipManager_t::instance().primaryVessel();
    // Use Here needs a primary vessel that has an input device.
    d->useHere->setEnabled(primary && primary->vesselSettings().inputDevice());
}

void dlgMms_t::useHere() {
    vessel_t* primary = shipManager_t::instance().primaryVessel();
    if (!primary)
        return;
    double time = 0;
    QVariant value;
    // Gives up silently if no position is stored or the stored one is not recent.
    if (!primary->dataStore().getValue(dataStoreId_t::displayOffsetPosition, time, value) ||
        !vorn_common_qt::isDataRecent(time, vorn_common_qt::dataTimestamp(), vorn_common_qt::recentWindow))
        return;
    const lxgeodesy::coordLL_t position = dataStore_t::toCoordLL(value);
    if (!corePoint_t::isValidPosition(position))
        return;
    d->latitude->setLatitude(position.latitude);
    d->longitude->setLongitude(position.longitude);
}

void dlgMms_t::checkBlockSelection() { d->blocks.add->setEnabled(!d->blocks.tree->selectedItems().isEmpty()); }
void dlgMms_t::checkPipelineSelection() {
    d->pipelines.add->setEnabled(!d->pipelines.tree->selectedItems().isEmpty());
}
void dlgMms_t::checkPlatformSelection() {
    d->platforms.add->setEnabled(!d->platforms.tree->selectedItems().isEmpty());
}

namespace {

// Adds the selected rows a manager does not have yet, then saves and announces
// once. Rows whose record could not be converted are named in one warning.
template <class Row, class Manager, class Has, class Add>
void addSelected(QTreeWidget* tree, Manager& manager, Has has, Add add) {
    const QList<QTreeWidgetItem*> selected = tree->selectedItems();
    if (selected.isEmpty())
        return;
    QStringList refused;
    for (QTreeWidgetItem* item : selected) {
        // The static cast holds because filterThreadFinished puts only one row type into each
        // tree.
        const auto* row = static_cast<const Row*>(item);
        if (!row->converted())
            refused << row->item().name();
        else if (!has(manager, row->item().name()))
            add(manager, row->item());
    }
    if (!refused.isEmpty())
        operatorPrompts_t::current().warning(
            QObject::tr("Not Added"),
            QObject::tr("These records could not be converted to the raw datum:\n") + refused.join('\n'));
}

}

// The selection and the project state are checked before the password prompt, so the prompt
// appears only when something could be added.
bool dlgMms_t::mayAdd(const QTreeWidget* tree, bool (*takesAdditions)()) {
    // Asked again after the password: the project's load may have begun meanwhile.
    return !tree->selectedItems().isEmpty() && takesAdditions() && checkPassword() && takesAdditions();
}

void dlgMms_t::addBlocks() {
    if (!mayAdd(d->blocks.tree, objectsTakeAdditions))
        return;
    auto& manager = objectManager_t::instance();
    addSelected<blockItem_t>(d->blocks.tree, manager, [](auto& m, const QString& n) { return m.objectForName(n); },
                             [](auto& m, const object_t& o) { m.addObject(o); });
    // Saves and signals even if every selected row was refused or already present.
    manager.saveObjects();
    manager.triggerSignal();
}

void dlgMms_t::addPipelines() {
    if (!mayAdd(d->pipelines.tree, objectsTakeAdditions))
        return;
    auto& manager = objectManager_t::instance();
    addSelected<pipelineItem_t>(d->pipelines.tree, manager,
                                [](auto& m, const QString& n) { return m.objectForName(n); },
                                [](auto& m, const object_t& o) { m.addObject(o); });
    manager.saveObjects();
    manager.triggerSignal();
}

void dlgMms_t::addPlatforms() {
    if (!mayAdd(d->platforms.tree, pointsTakeAdditions))
        return;
    auto& manager = pointManager_t::instance();
    addSelected<platformItem_t>(d->platforms.tree, manager,
                                [](auto& m, const QString& n) { return m.pointForName(n); },
                                [](auto& m, const point_t& p) { m.addPoint(p); });
    manager.savePoints();
    manager.triggerSignal();
}

// Unchecking emits nothing; cancelling goes through handleCancelPointRequest.
void dlgMms_t::handleGetPointToggled(bool checked) {
    if (checked)
        emit setPointRequest();
}

void dlgMms_t::handleCancelPointRequest() {
    d->getPoint->setChecked(false);
    overheadDialog_t::handleCancelPointRequest();
}

// Hiding the dialog cancels any pending map pick.
void dlgMms_t::hideEvent(QHideEvent* event) {
    handleCancelPointRequest();
    overheadDialog_t::hideEvent(event);
}

void dlgMms_t::receiveMapPoint(const lxgeodesy::coordXY_t& point) {
    // Read before handleCancelPointRequest unchecks the button, so a point that nobody asked for
    // is ignored.
    const bool asked = d->getPoint->isChecked();
    handleCancelPointRequest();
    if (!asked)
        return;
    emit cancelPointRequest();
    lxgeodesy::coordLL_t display;
    // The centre edits hold display-datum coordinates, which is what filter expects when it
    // converts to WGS84.
    if (!geodetics().displayXY2LL(point, display)) {
        operatorPrompts_t::current().warning(
            tr("Invalid Point Selected"),
            tr("The selected point is invalid in this coordinate system.  Please try again."));
        return;
    }
    d->latitude->setLatitude(display.latitude);
    d->longitude->setLongitude(display.longitude);
    overheadDialog_t::receiveMapPoint(point);
}

void dlgMms_t::reloadMmsCache() {
    if (isThreadRunning() || !checkMmsDirectory())
        return;
    if (!operatorPrompts_t::current().question(
            tr("Reload Cache"),
            tr("It may take a minute to reload. Are you sure you want to clear and reload the MMS cache?")))
        return;
    const QString dir = projectManager_t::instance().mmsDir();
    // Deleting the merged files makes the next load rebuild them; if either file cannot be
    // removed, nothing is reloaded.
    for (const QString& cache : {dir + QStringLiteral("Pipelines/pipelines.txt"), dir + QStringLiteral("Blocks/blocks.txt")})
        if (QFile::exists(cache) && !QFile::remove(cache))
            return;
    parseMMS();
}

}
