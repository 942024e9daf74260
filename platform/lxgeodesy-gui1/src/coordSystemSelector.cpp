/*
 * Shows the store's datum and zone names in two combo boxes and turns the pair of selections into
 * a coordinate system identifier. showType rebuilds both lists from geodesyStore_t, leaving out
 * ZONE_LL for the projected type, and reselects the previous names where the new lists have them.
 * selectCoordSystem picks names and adds unknown ones. Index changes in either box are forwarded
 * as coordSystemChanged.
 */
#include <lxgeodesy-gui1/coordSystemSelector.h>

#include <lxgeodesy1/geodesyConfig.h>
#include <lxgeodesy1/geodesyStore.h>

#include <QComboBox>
#include <QHBoxLayout>

namespace lxgeodesy::gui {

struct coordSystemSelector_t::private_t {
    int type = allSystems;
    QComboBox* datum = nullptr;
    QComboBox* zone = nullptr;
};

namespace {
void fill(QComboBox* box, const std::vector<std::string>& names)
{
    box->clear();
    for (const std::string& n : names)
        box->addItem(QString::fromStdString(n));
}

// Selects the name, adding it first when the box lacks it; an empty name selects nothing.
void choose(QComboBox* box, const std::string& name)
{
    if (name.empty()) {
        box->setCurrentIndex(-1);
        return;
    }
    const QString text = QString::fromStdString(name);
    // Whole-text, case-sensitive match; MatchFixedString alone would ignore case.
    int index = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (index < 0) {
        box->addItem(text);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}
}

coordSystemSelector_t::coordSystemSelector_t(QWidget* parent) : QWidget(parent), d(new private_t)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    d->datum = new QComboBox(this);
    d->datum->setObjectName(QStringLiteral("datumCombo"));
    d->zone = new QComboBox(this);
    d->zone->setObjectName(QStringLiteral("zoneCombo"));
    layout->addWidget(d->datum, 1);
    layout->addWidget(d->zone, 1);
    connect(d->datum, &QComboBox::currentIndexChanged, this, &coordSystemSelector_t::coordSystemChanged);
    connect(d->zone, &QComboBox::currentIndexChanged, this, &coordSystemSelector_t::coordSystemChanged);
    showType(allSystems);
}

coordSystemSelector_t::~coordSystemSelector_t() { delete d; }

void coordSystemSelector_t::showType(int type)
{
    // Taken before fill clears the boxes. A name missing from a new list gets index -1 from
    // findText, leaving that box unselected.
    const coordSystemIdentifier_t kept = coordSystemId();
    // Any value other than projectedSystems is stored as allSystems.
    d->type = type == projectedSystems ? projectedSystems : allSystems;
    const geodesyStore_t& store = geodesyStore_t::instance();
    std::vector<std::string> zones;
    for (const std::string& z : store.zoneNames())
        if (d->type == allSystems || z != ZONE_LL)
            zones.push_back(z);
    // Signals stay blocked until the function returns, so refilling and reselecting emit no
    // coordSystemChanged.
    const QSignalBlocker datumBlock(d->datum), zoneBlock(d->zone);
    fill(d->datum, store.datumNames());
    fill(d->zone, zones);
    d->datum->setCurrentIndex(d->datum->findText(QString::fromStdString(kept.datumId())));
    d->zone->setCurrentIndex(d->zone->findText(QString::fromStdString(kept.zoneId())));
}

int coordSystemSelector_t::type() const { return d->type; }

// Not blocked: each box whose index changes emits coordSystemChanged. A listener called after the
// datum changes may therefore see the new datum with the old zone.
void coordSystemSelector_t::selectCoordSystem(const coordSystemIdentifier_t& id)
{
    choose(d->datum, id.datumId());
    choose(d->zone, id.zoneId());
}

coordSystemIdentifier_t coordSystemSelector_t::coordSystemId() const
{
    // With either box unselected, a default identifier is returned, and its isValid is false.
    if (d->datum->currentIndex() < 0 || d->zone->currentIndex() < 0)
        return {};
    return coordSystemIdentifier_t(d->datum->currentText().toStdString(), d->zone->currentText().toStdString(), -1.0);
}

QComboBox* coordSystemSelector_t::datumCombo() const { return d->datum; }
QComboBox* coordSystemSelector_t::zoneCombo() const { return d->zone; }

}
