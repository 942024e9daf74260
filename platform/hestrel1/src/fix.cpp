/*
 * Holds one fix as fixed values: id, time, type, raw position, height and description. All are set
 * in the constructor and read only through getters. The QObject parent deletes the fix along with
 * itself.
 */
#include <hestrel1/fix.h>

namespace hestrel::fixes {

fix_t::fix_t(unsigned id, double time, fixType_t type, const lxgeodesy::coordLL_t& rawPosition, double height,
             const QString& description, QObject* parent)
    : QObject(parent), id_(id), time_(time), type_(type), raw_(rawPosition), height_(height),
      description_(description) {}

fix_t::~fix_t() = default;

unsigned fix_t::id() const { return id_; }
double fix_t::time() const { return time_; }
fixType_t fix_t::type() const { return type_; }
const lxgeodesy::coordLL_t& fix_t::rawPosition() const { return raw_; }
double fix_t::height() const { return height_; }
const QString& fix_t::description() const { return description_; }

}
