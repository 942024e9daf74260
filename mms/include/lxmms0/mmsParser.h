#pragma once

#include <lxmms0/block.h>
#include <lxmms0/pipeline.h>
#include <lxmms0/platform.h>
#include <lxmms0/recordList.h>

#include <QObject>
#include <QString>
#include <QStringList>
#include <lxgeodesy1/coordLL.h>

#include <string>

namespace lxmms {

class blockParser_t;
class pipelineParser_t;
class platformParser_t;

// The lease data of one lease-data folder: one reader of each kind.
// One parser may serve a reading thread and a query thread at once: every call
// is safe from either thread, and the lists handed out keep their records alive
// across a later read.
class mmsParser_t : public QObject {
    Q_OBJECT
public:
    explicit mmsParser_t(QObject* parent = nullptr);
    ~mmsParser_t() override;

    bool parseBlocks(const std::string& directory, bool writeCache);
    bool parseMergedBlocks(const std::string& directory);
    bool parsePlatforms(const std::string& directory);
    bool parsePipelines(const std::string& directory, bool writeCache);
    bool parseMergedPipelines(const std::string& directory);
    // Blocks, then platforms, then pipelines; stops at the first failure.
    bool parseAll(const std::string& directory, bool writeCache);

    // Text of the last failed reading call; a later success keeps it.
    QString errorString() const;
    // Lines the last reads could not use because a coordinate in them is
    // missing or not a number: blocks, then platforms, then pipelines.
    QStringList recordErrors() const;

    recordList_t<block_t> blocks() const;
    recordList_t<platform_t> platforms() const;
    recordList_t<pipeline_t> pipelines() const;
    // Records within range metres of the position (bound included).
    recordList_t<block_t> blocks(double range, lxgeodesy::coordLL_t position) const;
    recordList_t<platform_t> platforms(double range, lxgeodesy::coordLL_t position) const;
    recordList_t<pipeline_t> pipelines(double range, lxgeodesy::coordLL_t position) const;

private:
    struct private_t;
    private_t* d;
};

}  // namespace lxmms
