/*
 * Process-wide store of style sheets keyed by a set of tags. Setting a sheet replaces any earlier
 * one for the same tags and emits sheetChanged.
 */
#include <vorn-common-qt-gui1/styleManager.h>

#include <QStringList>

#include <map>

namespace vorn_common_qt_gui {

namespace {
// A set has no order; its sorted join is the lookup key.
QString keyOf(const QSet<QString>& tags) {
    QStringList list(tags.begin(), tags.end());
    list.sort();
    // After sorting, {"b", "a"} and {"a", "b"} give the same key; the 0x1F separator keeps tags
    // from running together.
    return list.join(QChar(0x1f));
}
}

struct styleManager_t::private_t {
    std::map<QString, QString> sheets;
};

styleManager_t& styleManager_t::get() {
    static styleManager_t* self = new styleManager_t;
    return *self;
}

styleManager_t::styleManager_t() : d(new private_t) {}
styleManager_t::~styleManager_t() { delete d; }

void styleManager_t::setSheet(const QSet<QString>& tags, const QString& sheet) {
    d->sheets[keyOf(tags)] = sheet;
    emit sheetChanged();
}

QString styleManager_t::sheet(const QSet<QString>& tags) const {
    auto it = d->sheets.find(keyOf(tags));
    // A tag set that has no sheet yields a null QString.
    return it == d->sheets.end() ? QString() : it->second;
}

}
