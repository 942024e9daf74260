// Feeds arbitrary bytes to the lease-data readers. The first byte picks the
// file; for the two-file sources the rest is split at the first zero byte.
// Source reads write their cache, which is then read back: a cache written
// from any input must read back to as many records.

#include <lxmms0/blockParser.h>
#include <lxmms0/pipelineParser.h>
#include <lxmms0/platformParser.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Created on first use and kept for the whole process, so every input writes into the same folder
// and files written by earlier inputs stay unless overwritten.
const QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

// Creates missing parent folders. Truncate drops the previous input's bytes, and a failed open
// writes nothing.
void put(const char* relative, std::string_view bytes) {
    const QString path = folder().filePath(relative);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(bytes.data(), qint64(bytes.size()));
}

// With no zero byte, the whole input goes to the first file and the second is empty. Bytes "ab",
// zero, "cd" give "ab" and "cd".
void twoFiles(std::string_view data, const char* first, const char* second) {
    const std::size_t zero = data.find('\0');
    put(first, data.substr(0, zero));
    put(second, zero == std::string_view::npos ? std::string_view() : data.substr(zero + 1));
}

// parse with true writes the cache, which a fresh reader then reads with parseMerged. The counts
// are compared only when that read succeeds.
template <class Reader, class List>
void roundTrip(Reader& reader, const std::string& dir, List list) {
    reader.parse(dir, true);
    const std::size_t read = list(reader).size();
    Reader again;
    if (again.parseMerged(dir) && list(again).size() != read)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // An empty input has no selector byte.
    if (size == 0 || !folder().isValid())
        return 0;
    const std::string dir = folder().path().toStdString();
    // Everything after the selector byte is file content.
    const std::string_view data(reinterpret_cast<const char*>(bytes) + 1, size - 1);
    const lxgeodesy::coordLL_t centre(-1.578, 0.493);
    // The selector modulo 5 picks the file. A selector of 7, for example, gives case 2, the
    // platform file.
    switch (bytes[0] % 5) {
    case 0: {
        twoFiles(data, "Blocks/blocks.data", "Blocks/blocks.gen");
        lxmms::blockParser_t reader;
        roundTrip(reader, dir, [](const lxmms::blockParser_t& r) { return r.blocks(); });
        // The overload taking 5000 and the fixed centre is also run on what was read.
        reader.blocks(5000, centre);
        break;
    }
    case 1: {
        twoFiles(data, "Pipelines/ppl_arc.dat", "Pipelines/ppl_arc.gen");
        lxmms::pipelineParser_t reader;
        roundTrip(reader, dir, [](const lxmms::pipelineParser_t& r) { return r.pipelines(); });
        reader.pipelines(5000, centre);
        break;
    }
    case 2: {
        put("Platforms/Platloc.dat", data);
        lxmms::platformParser_t reader;
        reader.parse(dir);
        reader.platforms(5000, centre);
        break;
    }
    case 3: {
        put("Blocks/blocks.txt", data);
        lxmms::blockParser_t reader;
        reader.parseMerged(dir);
        reader.blocks(5000, centre);
        break;
    }
    default: {
        put("Pipelines/pipelines.txt", data);
        lxmms::pipelineParser_t reader;
        reader.parseMerged(dir);
        reader.pipelines(5000, centre);
        break;
    }
    }
    return 0;
}
