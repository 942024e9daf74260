/*
 * Block constructor and destructor, both defaulted to the base.
 */
#include <lxcad0/block.h>

namespace lxcad {

block_t::block_t() = default;
block_t::~block_t() = default;

}
