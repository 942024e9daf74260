/*
 * Edits one offset in a tool window owned by a dlgOffsets_t. setOffset copies an offset into a
 * private working copy and fills the widgets, converting stored metres into the user's distance
 * unit. submit checks every field, writes the values back into that copy and calls accept(). The
 * owner then reads the result through offset() and newOffset(). While checking, the owner is asked
 * for the datum name and for its row names, so a name cannot repeat one already in its list.
 */
#include <hestrel-overhead1/dlgOffsetDetails.h>

#include <hestrel-overhead1/dlgOffsets.h>
#include <hestrel-overhead1/vesselDialog.h>

#include <lxcommon-qt-gui0/colorPicker.h>
#include <vorn-common-qt-gui1/distanceEdit.h>
#include <vorn-common-qt-gui1/errorText.h>
#include <vorn-common-qt-gui1/guiSettings.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

namespace hestrel::overhead {

namespace {
// Converts a value typed in the current global display unit into metres. The watch circle needs it
// because its plain line edit has no unit of its own.
double displayToMetres(double value) {
    return vorn_common_qt::convertDistance(value, vorn_common_qt_gui::guiSettings_t::get().distanceUnit(),
                                           vorn_common_qt::distanceMetres);
}
// The reverse conversion, from metres into the display unit, used before stored values are shown.
double metresToDisplay(double value) {
    return vorn_common_qt::convertDistance(value, vorn_common_qt::distanceMetres,
                                           vorn_common_qt_gui::guiSettings_t::get().distanceUnit());
}
}

struct dlgOffsetDetails_t::private_t {
    dlgOffsets_t* owner = nullptr;
    // Working copy of the offset being edited. setOffset replaces it, and submit overwrites its
    // fields only after every check has passed.
    offset_t offset;
    // True when the dialog was opened for an offset not yet in the owner's list. submit then
    // checks the name against every row, not only when it changed.
    bool isNew = true;
    QLineEdit* name = nullptr;
    vorn_common_qt_gui::distanceEdit_t *x = nullptr, *y = nullptr, *z = nullptr;
    rizerudi_ra_vod::colorPicker_t* color = nullptr;
    QComboBox *symbol = nullptr, *fill = nullptr, *watchCircleEnabled = nullptr;
    QLineEdit* watchCircle = nullptr;
};

dlgOffsetDetails_t::dlgOffsetDetails_t(dlgOffsets_t* parent) : QDialog(parent), d(new private_t) {
    d->owner = parent;
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint);
    setObjectName(QStringLiteral("dlgOffsetDetails"));
    setWindowTitle(tr("Offset Details"));
    auto* group = new QGroupBox(tr("Offset Attributes"), this);
    group->setMinimumSize(476, 325);
    auto* form = new QFormLayout(group);
    // Gives a widget its object name and returns it, so each form row can be added in one
    // expression.
    auto named = [](QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        return w;
    };
    d->name = new QLineEdit(group);
    form->addRow(tr("Name:"), named(d->name, "nameLineEdit"));
    // The three arm edits differ only in member, object name and label. Each accepts negative
    // values because every axis is signed.
    for (auto [edit, name, label] : {std::tuple{&d->x, "xEdit", "X Offset (starboard positive):"},
                                     std::tuple{&d->y, "yEdit", "Y Offset (bow positive):"},
                                     std::tuple{&d->z, "zEdit", "Z Offset (up positive):"}}) {
        *edit = new vorn_common_qt_gui::distanceEdit_t(group);
        (*edit)->setMinimumWidth(250);
        (*edit)->allowNegative(true);
        form->addRow(tr(label), named(*edit, name));
    }
    d->color = new rizerudi_ra_vod::colorPicker_t(group);
    form->addRow(tr("Color:"), named(d->color, "colorPicker"));
    d->symbol = new QComboBox(group);
    // The combo index equals the offsetSymbol_t value. setOffset and submit rely on this when
    // converting in both directions.
    for (unsigned s = 0; s < offsetSymbolCount; ++s)
        d->symbol->addItem(offsetSymbolString(offsetSymbol_t(s)));
    form->addRow(tr("Symbol:"), named(d->symbol, "symbolCombo"));
    d->fill = new QComboBox(group);
    // In both yes/no combos, index 0 is No and index 1 is Yes. setOffset and submit map booleans
    // to these two indices.
    d->fill->addItems({tr("No"), tr("Yes")});
    form->addRow(tr("Fill:"), named(d->fill, "fillCombo"));
    d->watchCircleEnabled = new QComboBox(group);
    d->watchCircleEnabled->addItems({tr("No"), tr("Yes")});
    form->addRow(tr("Watch Circle Enabled:"), named(d->watchCircleEnabled, "watchCircleEnabledCombo"));
    d->watchCircle = new QLineEdit(group);
    // Three digits, a point and one digit, with a space as the blank character, so the field holds
    // 0 to 999.9 in display units. submit removes the spaces before parsing.
    d->watchCircle->setInputMask(QStringLiteral("999.9; "));
    d->watchCircle->setText(QStringLiteral("000.0"));
    form->addRow(tr("Watch Circle:"), named(d->watchCircle, "watchCircleLineEdit"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(buttons);
    resize(496, 414);

    connect(buttons, &QDialogButtonBox::accepted, this, &dlgOffsetDetails_t::submit);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::close);
    // Keeps the X, Y and Z fields in the current unit. They are redrawn from the working copy, not
    // from what has been typed since.
    connect(&vorn_common_qt_gui::guiSettings_t::get(), &vorn_common_qt_gui::guiSettings_t::distanceUnitChanged, this,
            &dlgOffsetDetails_t::updateOffsetValues);
    connect(d->watchCircleEnabled, &QComboBox::currentIndexChanged, this, &dlgOffsetDetails_t::checkWatchCircle);
    // Sets the radius field's first enabled state to match the combo, which starts at No, so the
    // field starts disabled.
    checkWatchCircle();
}

dlgOffsetDetails_t::~dlgOffsetDetails_t() { delete d; }

const offset_t& dlgOffsetDetails_t::offset() const { return d->offset; }
bool dlgOffsetDetails_t::newOffset() const { return d->isNew; }

void dlgOffsetDetails_t::setOffset(const offset_t& offset, bool isNew) {
    d->offset = offset;
    d->isNew = isNew;
    d->name->setText(offset.name());
    setWindowTitle(offset.name().isEmpty() ? tr("Offset Details") : tr("Offset Details (%1)").arg(offset.name()));
    d->color->setSelectedColor(offset.color());
    d->symbol->setCurrentIndex(int(offset.symbol()));
    d->fill->setCurrentIndex(offset.fill() ? 1 : 0);
    d->watchCircleEnabled->setCurrentIndex(offset.watchCircleEnabled() ? 1 : 0);
    // Formats to width 5 with one decimal, padded with zeros, to fit the input mask. For example,
    // 12.5 m shown in metres gives "012.5".
    d->watchCircle->setText(QStringLiteral("%1").arg(metresToDisplay(offset.watchCircle()), 5, 'f', 1, QChar('0')));
    updateOffsetValues();
}

void dlgOffsetDetails_t::updateOffsetValues() {
    const auto unit = vorn_common_qt_gui::guiSettings_t::get().distanceUnit();
    // Only the raw offsets are shown here. submit writes the same values to the adjusted offsets
    // as well.
    const vorn_common_qt::xyz_t& arm = d->offset.rawOffsets();
    // Each value is converted to the display unit first and then passed together with that unit,
    // with three decimals.
    d->x->setDistance(metresToDisplay(arm.x), unit, 3);
    d->y->setDistance(metresToDisplay(arm.y), unit, 3);
    d->z->setDistance(metresToDisplay(arm.z), unit, 3);
}

// The radius field can be edited only while the combo reads Yes (index 1).
void dlgOffsetDetails_t::checkWatchCircle() { d->watchCircle->setEnabled(d->watchCircleEnabled->currentIndex() != 0); }

void dlgOffsetDetails_t::submit() {
    const QString name = d->name->text();
    // Collects every problem first, so the operator sees all of them in one report.
    vorn_common_qt_gui::errorText_t errors;
    if (name.isEmpty())
        errors << tr("Invalid offset name") << "\n";
    // A clash with the datum name is checked first and, when it occurs, the duplicate check is
    // skipped. An unchanged name of an existing offset would match its own row, so rows are
    // searched only for new or renamed offsets.
    if (name == d->owner->datumName())
        errors << tr("Cannot use the same name as the Ship's Datum Name.") << "\n";
    else if ((d->isNew || name != d->offset.name()) && d->owner->rowNamed(name))
        errors << tr("An Offset with the name %1 already exists.  Please select a new name.").arg(name) << "\n";
    const struct { vorn_common_qt_gui::distanceEdit_t* edit; const char* line; } arms[] = {
        {d->x, "X value must be between -999 and 999."},
        {d->y, "Y value must be between -999 and 999."},
        {d->z, "Z value must be between -999 and 999."},
    };
    // Each edit is judged in metres. The negated comparison also reports a NaN, since every
    // comparison with NaN is false. For example, 3000 ft is about 914 m and passes.
    for (const auto& arm : arms)
        if (!(std::fabs(arm.edit->meters()) <= 999.0))
            errors << tr(arm.line) << "\n";
    // reportValidation decides from the collected errors whether to go on. When it returns false,
    // the working copy stays unchanged.
    if (!reportValidation(errors))
        return;
    d->offset.setName(name);
    d->offset.setColor(d->color->selectedColor());
    d->offset.setFill(d->fill->currentIndex() != 0);
    d->offset.setSymbol(offsetSymbol_t(d->symbol->currentIndex()));
    d->offset.setWatchCircleEnabled(d->watchCircleEnabled->currentIndex() != 0);
    // Spaces left by the input mask are removed, then the number is read in the display unit and
    // stored in metres.
    d->offset.setWatchCircle(displayToMetres(d->watchCircle->text().remove(' ').toDouble()));
    const vorn_common_qt::xyz_t arm{d->x->meters(), d->y->meters(), d->z->meters()};
    d->offset.setRawOffsets(arm);
    // Raw and adjusted offsets are both set to the same entered arm.
    d->offset.setAdjustedOffsets(arm);
    // accept() emits accepted, which the owner connects to editOffsetAccepted to copy offset()
    // into its list.
    accept();
}

}
