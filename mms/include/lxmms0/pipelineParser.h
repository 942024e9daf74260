#pragma once

#include <lxmms0/pipeline.h>
#include <lxmms0/recordList.h>

#include <QObject>
#include <QString>
#include <QStringList>

#include <string>

namespace lxmms {

// Reads the pipeline segments of a lease-data folder ("Pipelines/ppl_arc.dat"
// and "Pipelines/ppl_arc.gen", or the cache "Pipelines/pipelines.txt") and owns
// them. Every call may come from any thread; reads are serialised.
class pipelineParser_t : public QObject {
    Q_OBJECT
public:
    explicit pipelineParser_t(QObject* parent = nullptr);
    ~pipelineParser_t() override;

    QString errorString() const;
    QStringList recordErrors() const;

    void clear();
    recordList_t<pipeline_t> pipelines() const;
    pipeline_t* pipelineForId(unsigned id) const;
    pipeline_t* pipelineForSegmentId(unsigned segmentId) const;
    recordList_t<pipeline_t> pipelines(double range, lxgeodesy::coordLL_t position) const;

    bool parse(const std::string& directory, bool writeCache);
    bool parseMerged(const std::string& directory);

private:
    struct private_t;
    private_t* d;
};

}  // namespace lxmms
