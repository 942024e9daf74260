/*
 * Builds the dialog that edits the geodeticSettings_t singleton's input, raw and display datums
 * and its display zone through four combo boxes. updateUi refills the boxes from the geodesy store
 * and selects the names in force. It runs on construction, on Reset, after each submit or settings
 * load, and whenever the singleton announces a display or input change. submit hands each chosen
 * name to its setter, gathers refusals into one message and emits configurationModified only when
 * all four are accepted.
 */
#include <hestrel-geodetics-gui1/dlgGeodeticSettings.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxgeodesy1/geodesyConfig.h>
#include <lxgeodesy1/geodesyStore.h>
#include <vorn-common-qt-gui1/errorText.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>

namespace hestrel::geodetics {

struct dlgGeodeticSettings_t::private_t {
    QComboBox *input = nullptr, *raw = nullptr, *display = nullptr, *zone = nullptr;
    QLabel* displayName = nullptr;

    // Maps an editor name to its box; any other name gives nullptr, which choose ignores.
    QComboBox* editor(const QString& name) const {
        if (name == QLatin1String("input")) return input;
        if (name == QLatin1String("raw")) return raw;
        if (name == QLatin1String("display")) return display;
        if (name == QLatin1String("zone")) return zone;
        return nullptr;
    }
};

namespace {
void fill(QComboBox* box, const std::vector<std::string>& names) {
    box->clear();
    for (const std::string& n : names)
        box->addItem(QString::fromStdString(n));
}
void select(QComboBox* box, const std::string& name) {
    // findText returns -1 for a name not in the list, which leaves the box with no current item.
    box->setCurrentIndex(box->findText(QString::fromStdString(name)));
}
}

dlgGeodeticSettings_t::dlgGeodeticSettings_t(context_t* context, QWidget* parent)
    : mainWindowDialog_t(context, parent), d(new private_t) {
    setObjectName(QStringLiteral("dlgGeodeticSettings"));
    setWindowTitle(tr("Geodetic Settings"));
    auto* form = new QFormLayout(this);
    d->input = new QComboBox(this);
    d->raw = new QComboBox(this);
    d->display = new QComboBox(this);
    d->zone = new QComboBox(this);
    d->displayName = new QLabel(this);
    form->addRow(tr("Input Datum:"), d->input);
    form->addRow(tr("Raw Datum:"), d->raw);
    form->addRow(tr("Display Datum:"), d->display);
    form->addRow(tr("Display Zone:"), d->zone);
    form->addRow(tr("Display System:"), d->displayName);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Apply | QDialogButtonBox::Reset | QDialogButtonBox::Close, this);
    form->addRow(buttons);
    connect(buttons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &dlgGeodeticSettings_t::submit);
    connect(buttons->button(QDialogButtonBox::Reset), &QPushButton::clicked, this, &dlgGeodeticSettings_t::updateUi);
    connect(buttons, &QDialogButtonBox::rejected, this, &QWidget::hide);
    connect(&geodeticSettings_t::instance(), &geodeticSettings_t::displayCSChanged, this, &dlgGeodeticSettings_t::updateUi);
    connect(&geodeticSettings_t::instance(), &geodeticSettings_t::inputCSChanged, this, &dlgGeodeticSettings_t::updateUi);
    updateUi();
}

dlgGeodeticSettings_t::~dlgGeodeticSettings_t() {
    // Cut before d is freed, since the QObject base disconnects only after this body ends and
    // updateUi reads d.
    disconnect(&geodeticSettings_t::instance(), nullptr, this, nullptr);
    delete d;
}

void dlgGeodeticSettings_t::updateUi() {
    const auto& store = lxgeodesy::geodesyStore_t::instance();
    const std::vector<std::string> datums = store.datumNames();
    std::vector<std::string> zones;
    // The geographic zone is left out because setDisplayZone refuses it.
    for (const std::string& z : store.zoneNames())
        if (z != lxgeodesy::ZONE_LL)   // the display needs a projection
            zones.push_back(z);
    // Refilling discards any choice not yet submitted, which Reset relies on to show the settings
    // in force again.
    for (QComboBox* box : {d->input, d->raw, d->display})
        fill(box, datums);
    fill(d->zone, zones);
    const geodeticSettings_t& g = geodeticSettings_t::instance();
    select(d->input, g.inputDatum());
    select(d->raw, g.rawDatum());
    select(d->display, g.displayDatum());
    select(d->zone, g.displayZone());
    d->displayName->setText(g.displayCSName());
}

void dlgGeodeticSettings_t::choose(const QString& editor, const QString& name) {
    if (QComboBox* box = d->editor(editor))
        box->setCurrentIndex(box->findText(name));
}

bool dlgGeodeticSettings_t::submit() {
    geodeticSettings_t& g = geodeticSettings_t::instance();
    vorn_common_qt_gui::errorText_t errors(tr("Geodetic Settings"));
    // The steps run in this order. Each setter refuses an unknown name without changing anything,
    // and every name is resubmitted even when unchanged, which the setters use to pick up replaced
    // definitions.
    const struct { QComboBox* box; bool (geodeticSettings_t::*set)(const std::string&); const char* what; } steps[] = {
        {d->input, &geodeticSettings_t::setInputDatum, "input datum"},
        {d->raw, &geodeticSettings_t::setRawDatum, "raw datum"},
        {d->display, &geodeticSettings_t::setDisplayDatum, "display datum"},
        {d->zone, &geodeticSettings_t::setDisplayZone, "display zone"},
    };
    for (const auto& s : steps) {
        const std::string name = s.box->currentText().toStdString();
        // A refusal does not stop the loop: the remaining steps still run, and names already
        // accepted stay applied.
        if (!(g.*s.set)(name))
            errors << tr("The %1 \"%2\" is not known.").arg(tr(s.what), s.box->currentText()) << "\n";
    }
    // Shows what is actually in force after a partial or full update.
    updateUi();
    if (errors.isEmpty()) {
        emit configurationModified();
        return true;
    }
    // When submit is called while the dialog is hidden, failures reach the caller only through the
    // false return.
    if (isVisible())
        errors.report(this);
    return false;
}

void dlgGeodeticSettings_t::saveSettings(lxconfig::config_t& cfg, int index) {
    mainWindowDialog_t::saveSettings(cfg, index);
    geodeticSettings_t::instance().saveSettings(cfg);
}

void dlgGeodeticSettings_t::loadSettings(lxconfig::config_t& cfg, int index) {
    mainWindowDialog_t::loadSettings(cfg, index);
    geodeticSettings_t::instance().loadSettings(cfg);
    // Shows the loaded names; keys that were missing or unknown leave the earlier settings in
    // place.
    updateUi();
}

// Only refreshes the editors; the geodetic settings themselves keep their current values.
void dlgGeodeticSettings_t::useDefaults() { updateUi(); }

}
