/*
 * Holds one pipeline segment: an id, a segment id, the origin and destination area and block
 * names, and its vertices. The data live in a private structure owned through d and deleted with
 * the object. Getters return references into that structure.
 */
#include <lxmms0/pipeline.h>

namespace lxmms {

struct pipeline_t::private_t {
    unsigned id = 0;
    unsigned segmentId = 0;
    std::string origArea;
    std::string origBlock;
    std::string destArea;
    std::string destBlock;
    std::vector<lxgeodesy::coordLL_t> points;
};

pipeline_t::pipeline_t(QObject* parent) : QObject(parent), d(new private_t) {}

// The vertex list starts empty; readers fill it later with setPoints.
pipeline_t::pipeline_t(unsigned id, unsigned segmentId, const std::string& origArea, const std::string& origBlock,
                       const std::string& destArea, const std::string& destBlock, QObject* parent)
    : QObject(parent), d(new private_t) {
    d->id = id;
    d->segmentId = segmentId;
    d->origArea = origArea;
    d->origBlock = origBlock;
    d->destArea = destArea;
    d->destBlock = destBlock;
}

pipeline_t::~pipeline_t() { delete d; }

unsigned pipeline_t::id() const { return d->id; }
unsigned pipeline_t::segmentId() const { return d->segmentId; }
const std::string& pipeline_t::origArea() const { return d->origArea; }
const std::string& pipeline_t::origBlock() const { return d->origBlock; }
const std::string& pipeline_t::destArea() const { return d->destArea; }
const std::string& pipeline_t::destBlock() const { return d->destBlock; }
// The reference is into d, so a later setPoints replaces what it shows.
const std::vector<lxgeodesy::coordLL_t>& pipeline_t::points() const { return d->points; }

void pipeline_t::setId(unsigned id) { d->id = id; }
void pipeline_t::setSegmentId(unsigned segmentId) { d->segmentId = segmentId; }
void pipeline_t::setOrigArea(const std::string& area) { d->origArea = area; }
void pipeline_t::setOrigBlock(const std::string& block) { d->origBlock = block; }
void pipeline_t::setDestArea(const std::string& area) { d->destArea = area; }
void pipeline_t::setDestBlock(const std::string& block) { d->destBlock = block; }
void pipeline_t::setPoints(const std::vector<lxgeodesy::coordLL_t>& points) { d->points = points; }

// Equality compares only segment ids, so records with different names or vertices but the same
// segment id are equal.
bool pipeline_t::operator==(const pipeline_t& other) const { return d->segmentId == other.d->segmentId; }

}  // namespace lxmms
