/*
 * Holds timestamped QVariant values in a vector indexed by key, growing it when a larger key is
 * first set. Each setValue emits valueChanged with the same key, time and value. The class also
 * pulls the two position types back out of variants. Those types are registered with the meta-type
 * system during static initialisation.
 */
#include <hestrel-overhead1/dataStore.h>

#include <vector>

namespace hestrel::overhead {

namespace {

struct entry_t {
    double time = lxgeodesy::unsetValue;   // a slot made by growth has no time yet
    QVariant value;
};

// The position types under the names readers and writers agree on.
const bool metaTypesRegistered = [] {
    qRegisterMetaType<lxgeodesy::coordLL_t>("lxgeodesy::coordLL_t");
    qRegisterMetaType<lxgeodesy::coordXY_t>("lxgeodesy::coordXY_t");
    return true;
}();

}

struct dataStore_t::private_t {
    std::vector<entry_t> entries;
};

dataStore_t::dataStore_t(QObject* parent) : QObject(parent), d(new private_t) { (void)metaTypesRegistered; }

dataStore_t::~dataStore_t() { delete d; }

void dataStore_t::setValue(unsigned key_, double timestamp_, const QVariant& value_) {
    // Growth fills the gap with empty slots: setting key 3 in an empty store makes four entries,
    // with 0 to 2 having an unset time and an invalid value.
    if (key_ >= d->entries.size())
        d->entries.resize(size_t(key_) + 1);
    d->entries[key_] = entry_t{timestamp_, value_};
    emit valueChanged(key_, timestamp_, value_);
}

bool dataStore_t::getValue(unsigned key_, double& timestamp_, QVariant& value_) const {
    if (key_ >= d->entries.size()) {
        // An unknown key reports time -1, an invalid value and false.
        timestamp_ = -1;
        value_ = QVariant();
        return false;
    }
    timestamp_ = d->entries[key_].time;
    value_ = d->entries[key_].value;
    // A slot made only by growth returns its unset time and false.
    return value_.isValid();
}

lxgeodesy::coordLL_t dataStore_t::toCoordLL(const QVariant& value) {
    // Any variant not holding exactly coordLL_t yields a default coordLL_t, without conversion.
    return value.metaType() == QMetaType::fromType<lxgeodesy::coordLL_t>() ? value.value<lxgeodesy::coordLL_t>()
                                                                           : lxgeodesy::coordLL_t();
}

lxgeodesy::coordXY_t dataStore_t::toCoordXY(const QVariant& value) {
    return value.metaType() == QMetaType::fromType<lxgeodesy::coordXY_t>() ? value.value<lxgeodesy::coordXY_t>()
                                                                           : lxgeodesy::coordXY_t();
}

}
