/*
 * Fronts the block, platform and pipeline parsers. Each parse call forwards to one of them and,
 * when it fails, copies that parser's error text into one shared slot that errorString reads.
 * Record lists and range queries go straight to the parser that owns them.
 */
#include <lxmms0/mmsParser.h>

#include <lxmms0/blockParser.h>
#include <lxmms0/pipelineParser.h>
#include <lxmms0/platformParser.h>

#include <mutex>

namespace lxmms {

struct mmsParser_t::private_t {
    blockParser_t blocks;
    platformParser_t platforms;
    pipelineParser_t pipelines;
    mutable std::mutex mutex;   // guards error
    QString error;

    // The reader's text is read only on failure, so a success leaves the previous error text in
    // place. The lock lets errorString run on another thread.
    template <class Reader>
    bool keep(bool ok, const Reader& reader) {
        if (!ok) {
            const QString text = reader.errorString();
            std::lock_guard lock(mutex);
            error = text;
        }
        return ok;
    }
};

mmsParser_t::mmsParser_t(QObject* parent) : QObject(parent), d(new private_t) {}

// Deleting d destroys the three parsers along with it.
mmsParser_t::~mmsParser_t() { delete d; }

bool mmsParser_t::parseBlocks(const std::string& directory, bool writeCache) {
    return d->keep(d->blocks.parse(directory, writeCache), d->blocks);
}

bool mmsParser_t::parseMergedBlocks(const std::string& directory) {
    return d->keep(d->blocks.parseMerged(directory), d->blocks);
}

bool mmsParser_t::parsePlatforms(const std::string& directory) {
    return d->keep(d->platforms.parse(directory), d->platforms);
}

bool mmsParser_t::parsePipelines(const std::string& directory, bool writeCache) {
    return d->keep(d->pipelines.parse(directory, writeCache), d->pipelines);
}

bool mmsParser_t::parseMergedPipelines(const std::string& directory) {
    return d->keep(d->pipelines.parseMerged(directory), d->pipelines);
}

// Stops at the first failure. With the blocks missing, for example, platforms and pipelines are
// not read and errorString holds the block failure.
bool mmsParser_t::parseAll(const std::string& directory, bool writeCache) {
    return parseBlocks(directory, writeCache) && parsePlatforms(directory) && parsePipelines(directory, writeCache);
}

QString mmsParser_t::errorString() const {
    std::lock_guard lock(d->mutex);
    return d->error;
}

// The lists are joined in the order blocks, platforms, pipelines.
QStringList mmsParser_t::recordErrors() const {
    return d->blocks.recordErrors() + d->platforms.recordErrors() + d->pipelines.recordErrors();
}

recordList_t<block_t> mmsParser_t::blocks() const { return d->blocks.blocks(); }
recordList_t<platform_t> mmsParser_t::platforms() const { return d->platforms.platforms(); }
recordList_t<pipeline_t> mmsParser_t::pipelines() const { return d->pipelines.pipelines(); }

recordList_t<block_t> mmsParser_t::blocks(double range, lxgeodesy::coordLL_t position) const {
    return d->blocks.blocks(range, position);
}

recordList_t<platform_t> mmsParser_t::platforms(double range, lxgeodesy::coordLL_t position) const {
    return d->platforms.platforms(range, position);
}

recordList_t<pipeline_t> mmsParser_t::pipelines(double range, lxgeodesy::coordLL_t position) const {
    return d->pipelines.pipelines(range, position);
}

}  // namespace lxmms
