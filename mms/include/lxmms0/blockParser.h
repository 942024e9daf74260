#pragma once

#include <lxmms0/block.h>
#include <lxmms0/recordList.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <string>

namespace lxmms {

// Reads the lease blocks of a lease-data folder ("Blocks/blocks.data" and
// "Blocks/blocks.gen", or the cache "Blocks/blocks.txt") and owns them.
// Every call may come from any thread; reads are serialised.
class blockParser_t : public QObject {
    Q_OBJECT
public:
    explicit blockParser_t(QObject* parent = nullptr);
    ~blockParser_t() override;

    // Text of the last failure; nothing clears it.
    QString errorString() const;
    // One text per line the last read that opened its files could not use
    // because a coordinate in it is missing or not a number; the record keeps
    // the rest of its geometry.
    QStringList recordErrors() const;

    void clear();
    recordList_t<block_t> blocks() const;
    // The first block with this id, or null. The pointer stays valid until the
    // next read or clear unless a list holding the block is kept.
    block_t* blockForId(unsigned id) const;
    // Blocks with a vertex within range metres of the position (bound included).
    recordList_t<block_t> blocks(double range, lxgeodesy::coordLL_t position) const;

    // Source files, converted from NAD27; writes "blocks.txt" when asked.
    bool parse(const std::string& directory, bool writeCache);
    // The cache, positions as they stand.
    bool parseMerged(const std::string& directory);

private:
    struct private_t;
    private_t* d;
};

}  // namespace lxmms
