/*
 * Edits one map object: its attributes (name, type, line width and style, colour, visibility,
 * polyline, reference point, warn-area scale) and its ordered list of vertices, with a live
 * preview in a small geo view. The working copy in private_t::object is rewritten from the form by
 * buildObject whenever a field changes, and the preview item draws that copy. setObject loads an
 * object with `building` set, so that the change handlers the form fires during loading do not
 * rebuild the object. Vertices are added or changed through a separate vertex editor whose
 * accepted signal reaches editPointDone; `vertexTarget` and `vertexBound` tie that result to the
 * row it was opened for. submit checks the name, its uniqueness and the point count before
 * accepting.
 */
#include <hestrel-overhead1/dlgObjectDetails.h>

#include <hestrel-overhead1/dlgObjectPointDetails.h>
#include <hestrel-overhead1/dlgObjects.h>
#include <hestrel-overhead1/objectItem.h>
#include <hestrel-overhead1/objectType.h>
#include <hestrel-overhead1/operatorPrompts.h>
#include <hestrel-overhead1/overheadSettings.h>

#include "surveyRows.h"

#include <hestrel-geodetics1/geodeticSettings.h>
#include <hestrel1/abstractTreeWidget.h>
#include <hestrel1/textColorForBackground.h>
#include <lxcommon-qt-gui0/colorPicker.h>
#include <lxgeodesy1/coordSystemXY.h>
#include <lxgeoview2/layer.h>
#include <lxgeoview2/model.h>
#include <lxgeoview2/rootLayer.h>
#include <lxgeoview2/view.h>
#include <lxgeoview2/viewContext.h>
#include <vorn-common-qt-gui1/errorText.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

namespace hestrel::overhead {

namespace {
using geodetics = hestrel::geodetics::geodeticSettings_t;
// Listed in the same order as the line-style combo entries, so a combo index maps to a pen style
// and std::find maps a style back to an index.
const Qt::PenStyle lineStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
}

dlgObjectDetails_t::item_t::item_t(const lxgeodesy::coordLL_t& vertex) : QTreeWidgetItem(0) { setVertex(vertex); }

const lxgeodesy::coordLL_t& dlgObjectDetails_t::item_t::vertex() const { return vertex_; }

// An invalid vertex is ignored, so the row keeps its previous coordinate, or the default one if it
// is new.
void dlgObjectDetails_t::item_t::setVertex(const lxgeodesy::coordLL_t& vertex) {
    if (vertex.isValid())
        vertex_ = vertex;
}

// Columns: a 1-based number supplied by the caller, the lat/lon in display form, and the
// northing/easting. If the raw-to-display conversion fails, both coordinate columns show no data;
// the XY column also shows no data if the LL-to-XY conversion fails.
void dlgObjectDetails_t::item_t::updateTexts(int number) {
    setText(0, QString::number(number));
    lxgeodesy::coordLL_t display;
    lxgeodesy::coordXY_t xy;
    const bool shown = geodetics::instance().rawToDisplay(vertex_, display);
    setText(1, shown ? surveyText::latLon(display) : vorn_common_qt::NoDataString);
    setText(2, shown && geodetics::instance().displayLL2XY(display, xy) ? surveyText::northEast(xy)
                                                                         : vorn_common_qt::NoDataString);
}

struct dlgObjectDetails_t::private_t {
    QLineEdit* name = nullptr;
    QComboBox *type = nullptr, *lineWidth = nullptr, *lineStyle = nullptr, *visible = nullptr, *polyline = nullptr,
              *refPoint = nullptr;
    rizerudi_ra_vod::colorPicker_t* color = nullptr;
    QLabel* warnValue = nullptr;
    QSlider* warnSlider = nullptr;
    QPushButton *add = nullptr, *edit = nullptr, *remove = nullptr, *removeAll = nullptr;
    hestrel::abstractTreeWidget_t* tree = nullptr;
    QGroupBox* preview = nullptr;

    object_t object;
    // Stays true until setObject says otherwise. submit uses it to decide whether the name rules
    // apply.
    bool newObject = true;
    // Owned here: deleted and recreated by setObject, and deleted in the destructor.
    objectItem_t* previewItem = nullptr;
    // True only inside setObject, while the form is being filled. Handlers that see it leave the
    // working object alone.
    bool building = false;
    dlgObjectPointDetails_t* vertexEditor = nullptr;
    lxgeoview::model_t* model = nullptr;
    lxgeoview::view_t* view = nullptr;
    // The menu has no parent widget, so this pointer owns it.
    std::unique_ptr<QMenu> menu;

    // The name the object had when the editor received it.
    QString receivedName;
    // The vertex row the open vertex editor edits (null for a new vertex);
    // `vertexBound` falls when the rows it was opened on are rebuilt or the row goes.
    item_t* vertexTarget = nullptr;
    bool vertexBound = false;
};

// Item types are added before makeConnections, so filling the type combo does not yet call
// checkObjectType; that call is made explicitly afterwards.
dlgObjectDetails_t::dlgObjectDetails_t(QWidget* parent) : QDialog(parent), d(new private_t) {
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    buildForm();
    updatePoints();
    checkSelection();
    checkAnyPoints();
    // Neither setObject nor buildObject translates between the two: both use the combo index
    // directly as the type value.
    for (unsigned t = objectPlatform; t < objectUnknown; ++t)
        d->type->addItem(objectTypeString(objectType_t(t)));
    makeConnections();
    handleDisplayCSChanged();
    checkObjectType();
    // The slider starts at 0, so no valueChanged fires; this call sets the "0%" label and a scale
    // of 1.0 directly.
    handleWarnSliderValueChange(0);
    d->object.setVisible(d->visible->currentIndex() != 0);
    buildObject();
    updateObjectScale();
}

// Children are disconnected first, so a signal during teardown cannot reach a handler that uses d.
// The preview item was given a pointer to d->object, so it is deleted before d.
dlgObjectDetails_t::~dlgObjectDetails_t() {
    disconnectChildren(this);
    delete d->previewItem;
    d->previewItem = nullptr;
    delete d;
}

void dlgObjectDetails_t::buildForm() {
    setObjectName(QStringLiteral("dlgObjectDetails"));
    setWindowTitle(tr("Object Details"));
    resize(1005, 815);
    auto combo = [this](const char* name, const QStringList& entries) {
        auto* c = new QComboBox(this);
        c->setObjectName(QLatin1String(name));
        c->addItems(entries);
        return c;
    };
    auto* attributes = new QGroupBox(tr("Object Attributes"), this);
    attributes->setMinimumSize(370, 180);
    auto* form = new QFormLayout(attributes);
    d->name = new QLineEdit(this);
    d->name->setObjectName(QStringLiteral("nameLineEdit"));
    d->type = combo("typeCombo", {});
    d->lineWidth = combo("lineWidthCombo", {"1", "2", "3", "4", "5"});
    d->lineStyle = combo("lineStyleCombo", {tr("Solid"), tr("Dash"), tr("Dot"), tr("Dash Dot")});
    d->color = new rizerudi_ra_vod::colorPicker_t(this);
    d->color->setObjectName(QStringLiteral("colorPicker"));
    d->visible = combo("isVisibleCombo", {tr("No"), tr("Yes")});
    d->polyline = combo("polylineCombo", {tr("No"), tr("Yes")});
    // Entry 0 is "Center", and one entry per vertex, numbered from 1, follows it. So the combo
    // index minus one is the vertex index, and -1 means the center.
    d->refPoint = combo("refPointCombo", {tr("Center")});
    d->warnValue = new QLabel(this);
    d->warnValue->setObjectName(QStringLiteral("warnAreaValueLabel"));
    QFont bold = d->warnValue->font();
    bold.setBold(true);
    d->warnValue->setFont(bold);
    d->warnValue->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    d->warnSlider = new QSlider(Qt::Horizontal, this);
    d->warnSlider->setObjectName(QStringLiteral("warnAreaSlider"));
    // The slider gives the percentage added to the warn area: 0 gives a scale of 1.0 and 100 gives
    // 2.0.
    d->warnSlider->setRange(0, 100);
    auto* warnRow = new QHBoxLayout;
    warnRow->addWidget(d->warnValue);
    warnRow->addWidget(d->warnSlider, 1);
    form->addRow(tr("Name:"), d->name);
    form->addRow(tr("Type:"), d->type);
    form->addRow(tr("Line Width:"), d->lineWidth);
    form->addRow(tr("Line Style:"), d->lineStyle);
    form->addRow(tr("Color:"), d->color);
    form->addRow(tr("Visible:"), d->visible);
    form->addRow(tr("Polyline:"), d->polyline);
    form->addRow(tr("Reference Point:"), d->refPoint);
    form->addRow(tr("Warn Area Scale:"), warnRow);

    auto* pointList = new QGroupBox(tr("Point List"), this);
    pointList->setMinimumSize(605, 550);
    auto* listLayout = new QVBoxLayout(pointList);
    auto* listButtons = new QHBoxLayout;
    auto button = [this, listButtons](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        // With autoDefault off, pressing Enter in a field does not press the list buttons; the OK
        // and Cancel buttons below are treated the same way.
        b->setAutoDefault(false);
        listButtons->addWidget(b);
        return b;
    };
    d->add = button(tr("Add"), "addButton");
    d->edit = button(tr("Edit"), "editButton");
    d->remove = button(tr("Delete"), "deleteButton");
    d->removeAll = button(tr("Delete All"), "deleteAllButton");
    listButtons->addStretch();
    d->tree = new hestrel::abstractTreeWidget_t(pointList);
    d->tree->setObjectName(QStringLiteral("pointsTreeWidget"));
    d->tree->setMinimumSize(500, 500);
    d->tree->setAlternatingRowColors(true);
    d->tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    d->tree->setRootIsDecorated(false);
    d->tree->setSortingEnabled(false);
    d->tree->setHeaderLabels({tr("Point"), tr("Position"), tr("Northing/Easting")});
    listLayout->addLayout(listButtons);
    listLayout->addWidget(d->tree, 1);
    d->menu = std::make_unique<QMenu>();
    connect(d->menu->addAction(tr("Edit")), &QAction::triggered, this, &dlgObjectDetails_t::editPoint);
    d->menu->addSeparator();
    connect(d->menu->addAction(tr("Delete")), &QAction::triggered, this, &dlgObjectDetails_t::deletePoint);
    // Both menu actions reuse the button handlers, which act on the current selection.
    d->tree->setContextMenu(d->menu.get());

    d->preview = new QGroupBox(tr("Preview"), this);
    d->preview->setObjectName(QStringLiteral("previewGroup"));
    d->preview->setMinimumSize(370, 383);
    auto* previewLayout = new QVBoxLayout(d->preview);
    previewLayout->setContentsMargins(3, 0, 3, 3);
    d->model = new lxgeoview::model_t(this);
    d->view = new lxgeoview::view_t(d->model, d->preview);
    d->view->setObjectName(QStringLiteral("previewView"));
    // The operator cannot pan; the zoom is set only by updateObjectScale.
    d->view->enablePan(false);
    d->view->enableZoomAnimation(false);
    d->view->setCenter(lxgeodesy::coordXY_t(0, 0));
    previewLayout->addWidget(d->view);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    for (QAbstractButton* b : buttons->buttons())
        if (auto* push = qobject_cast<QPushButton*>(b))
            push->setAutoDefault(false);
    connect(buttons, &QDialogButtonBox::accepted, this, &dlgObjectDetails_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);

    auto* grid = new QGridLayout(this);
    grid->addWidget(attributes, 0, 0);
    grid->addWidget(d->preview, 1, 0);
    grid->addWidget(pointList, 0, 1, 2, 1);
    grid->addWidget(buttons, 2, 0, 1, 2);
    // Created once and reused for every add and edit. It is a child of this dialog.
    d->vertexEditor = new dlgObjectPointDetails_t(this);
}

void dlgObjectDetails_t::makeConnections() {
    connect(d->add, &QPushButton::clicked, this, &dlgObjectDetails_t::newPoint);
    connect(d->edit, &QPushButton::clicked, this, &dlgObjectDetails_t::editPoint);
    connect(d->tree, &QTreeWidget::itemDoubleClicked, this, &dlgObjectDetails_t::editPoint);
    connect(d->vertexEditor, &QDialog::accepted, this, &dlgObjectDetails_t::editPointDone);
    connect(d->remove, &QPushButton::clicked, this, &dlgObjectDetails_t::deletePoint);
    connect(d->removeAll, &QPushButton::clicked, this, &dlgObjectDetails_t::deleteAll);
    connect(d->tree, &QTreeWidget::itemSelectionChanged, this, &dlgObjectDetails_t::checkSelection);
    // These fields change only how the object is drawn, so they share one handler that rebuilds
    // and redraws.
    auto preview = [this] { updateObjectPreview(); };
    connect(d->lineWidth, &QComboBox::currentIndexChanged, this, preview);
    connect(d->lineStyle, &QComboBox::currentIndexChanged, this, preview);
    connect(d->color, &rizerudi_ra_vod::colorPicker_t::selectedColorChanged, this, preview);
    connect(d->polyline, &QComboBox::currentIndexChanged, this, preview);
    connect(d->name, &QLineEdit::editingFinished, this, preview);
    connect(d->type, &QComboBox::currentIndexChanged, this, &dlgObjectDetails_t::checkObjectType);
    connect(d->visible, &QComboBox::currentIndexChanged, this, &dlgObjectDetails_t::handleIsVisibleComboIndexChanged);
    connect(d->warnSlider, &QSlider::valueChanged, this, &dlgObjectDetails_t::handleWarnSliderValueChange);
    connect(d->refPoint, &QComboBox::currentIndexChanged, this, &dlgObjectDetails_t::handleRefPointComboIndexChanged);
    connect(d->vertexEditor, &dlgObjectPointDetails_t::setPointRequest, this, &dlgObjectDetails_t::setPointRequest);
    connect(d->vertexEditor, &dlgObjectPointDetails_t::cancelPointRequest, this,
            &dlgObjectDetails_t::cancelPointRequest);
    auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    // A change of format or unit only renders the row texts again; the stored vertices are
    // unchanged.
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::latLonFormatChanged, this, &dlgObjectDetails_t::updatePointsList);
    connect(&gui, &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this, &dlgObjectDetails_t::updatePointsList);
    connect(&geodetics::instance(), &geodetics::displayCSChanged, this, &dlgObjectDetails_t::handleDisplayCSChanged);
    connect(&overheadSettings_t::instance(), &overheadSettings_t::newCurrentPoint, this,
            &dlgObjectDetails_t::checkCurrentPoint);
}

const object_t& dlgObjectDetails_t::object() const { return d->object; }
bool dlgObjectDetails_t::newObject() const { return d->newObject; }
dlgObjectPointDetails_t* dlgObjectDetails_t::vertexEditor() const { return d->vertexEditor; }
lxgeoview::view_t* dlgObjectDetails_t::previewView() const { return d->view; }

void dlgObjectDetails_t::setObject(const object_t& object, bool newObject) {
    d->building = true;
    d->object = object;
    // An open vertex editor was meant for the rows about to be replaced.
    d->vertexTarget = nullptr;
    d->vertexBound = false;
    delete d->previewItem;
    // The new preview item is bound to the working copy, not to the caller's object.
    d->previewItem = new objectItem_t(&d->object, this);
    d->previewItem->setShowInfo(false);
    d->model->rootLayer()->foreground()->addChild(d->previewItem);
    d->newObject = newObject;
    // Kept so that submit can skip the name rules when an existing object keeps its name.
    d->receivedName = object.name();

    d->name->setText(object.name());
    setWindowTitle(object.name().isEmpty() ? tr("Object Details") : tr("Object Details (%1)").arg(object.name()));
    // A value the lists cannot show selects nothing; buildObject then keeps it.
    d->type->setCurrentIndex(object.type() < objectUnknown ? int(object.type()) : -1);
    d->visible->setCurrentIndex(object.isVisible() ? 1 : 0);
    // findText returns -1 for a width outside 1 to 5. That selects nothing, and buildObject then
    // leaves the width as it was.
    d->lineWidth->setCurrentIndex(d->lineWidth->findText(QString::number(object.lineWidth())));
    const auto* style = std::find(std::begin(lineStyles), std::end(lineStyles), object.lineStyle());
    d->lineStyle->setCurrentIndex(style == std::end(lineStyles) ? -1 : int(style - std::begin(lineStyles)));
    d->color->setSelectedColor(object.color());
    d->polyline->setCurrentIndex(object.isPolyline() ? 1 : 0);
    d->tree->clear();
    // Maps the scale back to a percentage; 1.25 gives 25. The valueChanged signal this fires calls
    // setWarnAreaScale on the working copy, which the restore below undoes.
    d->warnSlider->setValue(int(object.warnAreaScale() * 100 - 100));
    // Clears the numbered entries, then the loop adds one per vertex, so the combo count stays at
    // the row count plus one.
    clearRefPointCombo();
    int number = 0;
    for (const lxgeodesy::coordLL_t& vertex : object.points()) {
        d->tree->addTopLevelItem(new item_t(vertex));
        d->refPoint->addItem(QString::number(++number));
    }
    // A refPointIndex of -1 selects entry 0, "Center".
    d->refPoint->setCurrentIndex(object.refPointIndex() + 1);
    // The working copy is the object as received, whatever the form's
    // handlers did on the way.
    d->object = object;
    // Runs after the restore. For a current-point object it forces "Yes" and locks the visibility
    // combo; `building` is still set, so the handler ignores the change.
    checkCurrentPoint();
    d->building = false;
    // With `building` cleared, the rows get their text, the buttons are updated, and the preview
    // is rebuilt from a form that now matches the object.
    updatePoints();
    checkSelection();
    checkAnyPoints();
    updateObjectPreview(true);
}

// The name, colour, polyline flag, vertices and reference point are always taken from the form.
// Type, width and style are taken only when their combo has a selection, so a value the combo
// cannot show survives. Visibility and warn scale are not set here; their own handlers write them
// to the object.
void dlgObjectDetails_t::buildObject() {
    object_t& o = d->object;
    o.setName(d->name->text());
    if (d->type->currentIndex() >= 0)
        o.setType(unsigned(d->type->currentIndex()));
    if (d->lineWidth->currentIndex() >= 0)
        o.setLineWidth(d->lineWidth->currentText().toInt());
    if (d->lineStyle->currentIndex() >= 0)
        o.setLineStyle(lineStyles[d->lineStyle->currentIndex()]);
    o.setColor(d->color->selectedColor());
    o.setIsPolyline(d->polyline->currentIndex() > 0);
    std::vector<lxgeodesy::coordLL_t> vertices;
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i)
        vertices.push_back(row(i)->vertex());
    o.setPoints(vertices);
    o.setRefPointIndex(d->refPoint->currentIndex() - 1);
}

// While `building` is set, the object is only redrawn, not rebuilt. Recentering converts the
// object's position from raw to view coordinates; if that conversion fails, the view keeps its
// center.
void dlgObjectDetails_t::updateObjectPreview(bool recenter) {
    if (!d->building) {
        buildObject();
        updateObjectScale();
    }
    if (d->previewItem)
        d->previewItem->update();
    lxgeodesy::coordLL_t standard;
    if (recenter && hestrel::geodetics::geodeticSettings_t::instance().rawToView(d->object.position(), standard))
        d->view->setCenter(standard);
}

// Fits the view to the projected vertices that are set, plus the warn-area corners, all measured
// in pixels. With fewer than two usable vertices, the zoom returns to 1.
void dlgObjectDetails_t::updateObjectScale() {
    const auto& projected = d->object.projectedPoints();
    QPolygonF pixels;
    for (const lxgeodesy::coordXY_t& xy : projected)
        if (surveyText::isSet(xy))
            pixels << QPointF(d->view->viewContext().coordToPixel(xy));
    if (pixels.size() < 2) {
        d->view->setZoomScale(1);
        return;
    }
    // A NoGo object's warn area is part of what the preview must show.
    for (const QPointF& corner : d->object.warnArea())
        pixels << QPointF(d->view->viewContext().coordToPixel(lxgeodesy::coordXY_t(corner.x(), corner.y())));
    const QRectF bounds = pixels.boundingRect();
    const QRect viewBounds = d->view->rect();
    // Degenerate bounds, such as vertices all on one horizontal line (height 0), leave the zoom as
    // it is.
    if (bounds.width() <= 0 || bounds.height() <= 0 || viewBounds.width() <= 0 || viewBounds.height() <= 0)
        return;
    // f is the larger ratio of object size to view size. For example, bounds of 740×200 in a
    // 370×380 view give f = 2, and the zoom scale is multiplied by 2/0.9 ≈ 2.22. With f = 0.5,
    // nothing changes.
    const double f = std::max(bounds.width() / viewBounds.width(), bounds.height() / viewBounds.height());
    // Outside a quarter to the whole view, zoom so that the object fills 90 % of it.
    if (f > 1 || f < 0.25)
        d->view->setZoomScale(d->view->zoomScale() * f / 0.9);
}

void dlgObjectDetails_t::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // Deferred by 100 ms so that the view already has its new size when the scale is worked out.
    QTimer::singleShot(100, this, &dlgObjectDetails_t::updateObjectScale);
}

// A NoGo object is forced to be a non-polyline, and the warn slider is enabled only for NoGo.
void dlgObjectDetails_t::checkObjectType() {
    const bool noGo = d->type->currentIndex() == objectNoGo;
    if (noGo)
        d->polyline->setCurrentIndex(0);
    d->polyline->setEnabled(!noGo);
    d->warnSlider->setEnabled(noGo);
    if (!d->building) {
        buildObject();
        updateObjectScale();
        if (d->previewItem)
            d->previewItem->update();
    }
}

// buildObject does not write visibility, so it is set on the object here before the rebuild.
void dlgObjectDetails_t::handleIsVisibleComboIndexChanged() {
    if (d->building)
        return;
    d->object.setVisible(d->visible->currentIndex() != 0);
    buildObject();
    updateObjectScale();
}

void dlgObjectDetails_t::handleWarnSliderValueChange(int value) {
    d->warnValue->setText(QStringLiteral("%1%").arg(value));
    // For example, a slider value of 25 gives a scale of 1.25.
    d->object.setWarnAreaScale((value + 100) / 100.0);
    updateObjectPreview(true);
}

// The index is always stored. A rebuild and rescale follow only when the object is the current
// point.
void dlgObjectDetails_t::handleRefPointComboIndexChanged() {
    if (d->building)
        return;
    d->object.setRefPointIndex(d->refPoint->currentIndex() - 1);
    if (d->object.currentPoint()) {
        buildObject();
        updateObjectScale();
    }
}

// Removes the numbered entries and keeps entry 0, "Center".
void dlgObjectDetails_t::clearRefPointCombo() {
    while (d->refPoint->count() > 1)
        d->refPoint->removeItem(d->refPoint->count() - 1);
    d->refPoint->setCurrentIndex(0);
}

// An invalid coordinate system only logs a warning; the model is still given it. The object is
// then reprojected, the rows are rendered again, and the view is recentered.
void dlgObjectDetails_t::handleDisplayCSChanged() {
    const lxgeodesy::coordSystem_t cs = geodetics::instance().displayCS();
    if (!cs.isValid())
        qWarning("Desired coordinate system unavailable");
    d->model->setCoordSystem(lxgeodesy::coordSystemXY_t(cs));
    d->object.projectPosition();
    updatePoints();
    updateObjectPreview(true);
}

// An object that is the current point must stay visible, so the operator cannot change its
// visibility.
void dlgObjectDetails_t::checkCurrentPoint() {
    const bool current = d->object.currentPoint();
    if (current)
        d->visible->setCurrentIndex(1);
    d->visible->setEnabled(!current);
}

// The static_cast holds because rows are added only in setObject and editPointDone, and both add
// item_t rows.
dlgObjectDetails_t::item_t* dlgObjectDetails_t::row(int index) const {
    return static_cast<item_t*>(d->tree->topLevelItem(index));
}

QList<dlgObjectDetails_t::item_t*> dlgObjectDetails_t::selectedRows() const {
    QList<item_t*> rows;
    for (QTreeWidgetItem* item : d->tree->selectedItems())
        rows.push_back(static_cast<item_t*>(item));
    return rows;
}

void dlgObjectDetails_t::updatePoints() {
    for (int i = 0; i < d->tree->topLevelItemCount(); ++i)
        row(i)->updateTexts(i + 1);
}

void dlgObjectDetails_t::updatePointsList() {
    updatePoints();
    checkSelection();
    checkAnyPoints();
}

void dlgObjectDetails_t::checkAnyPoints() { d->removeAll->setEnabled(d->tree->topLevelItemCount() > 0); }

// With no selection, the selection background is white. With one selected row, the background
// takes the object's colour and the text a contrasting colour. With several, the default style
// applies. Edit needs exactly one selected row; Delete needs at least one.
void dlgObjectDetails_t::checkSelection() {
    const int selected = int(d->tree->selectedItems().size());
    const QColor colour = d->object.color();
    if (selected == 0)
        setStyleSheet(QStringLiteral("QTreeView::item:selected { background-color: white }"));
    else if (selected == 1)
        setStyleSheet(QStringLiteral("QTreeView::item:selected { background-color: %1; color: %2; }")
                          .arg(colour.name(), hestrel::textColorForBackground(colour).name()));
    else
        setStyleSheet(QString());
    d->edit->setEnabled(selected == 1);
    d->remove->setEnabled(selected > 0);
}

// A null target with `vertexBound` set marks a new vertex. The last row's vertex is passed as the
// previous point.
void dlgObjectDetails_t::newPoint() {
    d->vertexTarget = nullptr;
    d->vertexBound = true;
    d->vertexEditor->setPoint(lxgeodesy::coordLL_t(), true);
    const int rows = d->tree->topLevelItemCount();
    if (rows > 0) {
        d->vertexEditor->setIsFirstPoint(false);
        d->vertexEditor->setPreviousPoint(row(rows - 1)->vertex());
    } else {
        d->vertexEditor->setIsFirstPoint(true);
    }
    d->vertexEditor->show();
}

// Edits the first selected row and passes the row above it as the previous point; row 0 counts as
// the first point.
void dlgObjectDetails_t::editPoint() {
    const QList<item_t*> selected = selectedRows();
    if (selected.isEmpty())
        return;
    item_t* target = selected.front();
    const int index = d->tree->indexOfTopLevelItem(target);
    if (index > 0) {
        d->vertexEditor->setIsFirstPoint(false);
        d->vertexEditor->setPreviousPoint(row(index - 1)->vertex());
    } else {
        d->vertexEditor->setIsFirstPoint(true);
    }
    d->vertexTarget = target;
    d->vertexBound = true;
    d->vertexEditor->setPoint(target->vertex(), false);
    d->vertexEditor->show();
}

void dlgObjectDetails_t::editPointDone() {
    // Rejects the result if the rows were replaced or the target row was deleted, or if the editor
    // reports an edit but has no target. For example, open row 3, then choose Delete All: the edit
    // is discarded with this warning.
    if (!d->vertexBound || (!d->vertexEditor->newPoint() && !d->vertexTarget)) {
        operatorPrompts_t::current().warning(
            tr("Points Changed"),
            tr("The point list was replaced while the point was being edited.  The point was not applied."));
        return;
    }
    const lxgeodesy::coordLL_t p = d->vertexEditor->point();
    if (d->vertexEditor->newPoint()) {
        d->object.addPoint(p);
        d->tree->addTopLevelItem(new item_t(p));
        // The new row's number becomes the next reference-point entry.
        d->refPoint->addItem(QString::number(d->tree->topLevelItemCount()));
    } else {
        d->vertexTarget->setVertex(p);
        // The index is looked up now, because deletions since the editor opened may have moved the
        // row.
        d->object.setPoint(p, unsigned(d->tree->indexOfTopLevelItem(d->vertexTarget)));
    }
    // Each editor result is applied once.
    d->vertexBound = false;
    updatePoints();
    checkSelection();
    checkAnyPoints();
    updateObjectPreview(true);
}

void dlgObjectDetails_t::deletePoint() {
    const QList<item_t*> selected = selectedRows();
    if (selected.isEmpty())
        return;
    if (!operatorPrompts_t::current().question(tr("Delete Point(s)"),
                                               selected.size() == 1 ? tr("Do you really want to delete this point?")
                                                                    : tr("Do you really want to delete these points?")))
        return;
    // The index is looked up again just before each row is deleted, so the object and the tree
    // stay in step. Dropping the combo's last entry keeps its count at the row count plus one.
    for (item_t* item : selected) {
        d->object.deletePoint(unsigned(d->tree->indexOfTopLevelItem(item)));
        d->refPoint->removeItem(d->refPoint->count() - 1);
        if (item == d->vertexTarget)
            d->vertexBound = false;
        delete item;
    }
    updatePoints();
    checkAnyPoints();
    updateObjectPreview(true);
}

void dlgObjectDetails_t::deleteAll() {
    if (!operatorPrompts_t::current().question(tr("Delete All Points"), tr("Do you really want to delete all points?")))
        return;
    d->object.clear();
    d->tree->clear();
    // Only an edit of an existing row is cut loose; a pending new point stays bound and will be
    // appended to the now empty list.
    if (d->vertexTarget)
        d->vertexBound = false;
    clearRefPointCombo();
    d->removeAll->setEnabled(false);
    updateObjectPreview(true);
}

void dlgObjectDetails_t::submit() {
    buildObject();
    vorn_common_qt_gui::errorText_t error;
    const QString name = d->name->text();
    if (name.isEmpty())
        error << tr("Invalid object name") << "\n";
    // As for points: the rules hold for a name the operator gives.
    const bool named = d->newObject || name != d->receivedName;
    if (named && surveyText::hasForbiddenCharacter(name))
        error << tr("Object name cannot contain commas, single quotes, or double quotes.") << "\n";
    // Uniqueness is checked only when the parent widget is a dlgObjects_t.
    const auto* page = qobject_cast<const dlgObjects_t*>(parentWidget());
    if (named && page && page->doesNameExist(name))
        error << tr("An Object with the name %1 already exists.  Please select a new name.").arg(name) << "\n";
    const int rows = d->tree->topLevelItemCount();
    // A NoGo object needs at least three points; any other type needs at least two.
    if (d->object.type() == objectNoGo && rows < 3)
        error << tr("A NoGo Object must contain at least three points.") << "\n";
    else if (d->object.type() != objectNoGo && rows < 2)
        error << tr("Object must contain at least two points.") << "\n";
    if (!error.isEmpty()) {
        operatorPrompts_t::current().warning(tr("Error"), error.text().trimmed());
        return;
    }
    // A non-NoGo object always leaves with a scale of 1.0, whatever the slider shows.
    if (d->object.type() != objectNoGo)
        d->object.setWarnAreaScale(1.0);
    accept();
}

void dlgObjectDetails_t::handleSetPointRequest() {
    d->vertexEditor->handleSetPointRequest();
    // The dialog is made fully transparent while the operator picks on the map. A cancel or a
    // received point restores it.
    setWindowOpacity(0.0);
}

void dlgObjectDetails_t::handleCancelPointRequest() {
    d->vertexEditor->handleCancelPointRequest();
    setWindowOpacity(1.0);
}

// The picked point goes to the vertex editor, then pick mode ends just as it would on a cancel.
void dlgObjectDetails_t::receiveMapPoint(const lxgeodesy::coordXY_t& point) {
    d->vertexEditor->receiveMapPoint(point);
    d->vertexEditor->handleCancelPointRequest();
    setWindowOpacity(1.0);
}

// Hiding this dialog also closes the vertex editor.
void dlgObjectDetails_t::hideEvent(QHideEvent* event) {
    d->vertexEditor->close();
    QDialog::hideEvent(event);
}

// The Delete key deletes the selected points, after confirmation, and is consumed so QDialog does
// not handle it.
void dlgObjectDetails_t::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Delete) {
        event->accept();
        deletePoint();
        return;
    }
    QDialog::keyPressEvent(event);
}

}
