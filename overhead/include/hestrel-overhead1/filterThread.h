#pragma once
// Lists the lease records within a range of a centre on a worker thread. The
// centre is WGS84, the datum of the records. The GUI thread sets the job
// before start() and reads the three lists after finished().

#include <lxmms0/block.h>
#include <lxmms0/pipeline.h>
#include <lxmms0/platform.h>
#include <lxmms0/recordList.h>

#include <QThread>

namespace lxmms { class mmsParser_t; }

class filterThread_t : public QThread {
    Q_OBJECT
public:
    explicit filterThread_t(lxmms::mmsParser_t* parser, QObject* parent = nullptr);
    ~filterThread_t() override;

    // range in metres, centre in radians on WGS84.
    void setJob(double range, const lxgeodesy::coordLL_t& center);
    const lxmms::recordList_t<lxmms::block_t>& blocks() const;
    const lxmms::recordList_t<lxmms::platform_t>& platforms() const;
    const lxmms::recordList_t<lxmms::pipeline_t>& pipelines() const;

protected:
    void run() override;

private:
    lxmms::mmsParser_t* parser_;
    double range_ = 0;
    lxgeodesy::coordLL_t center_;
    lxmms::recordList_t<lxmms::block_t> blocks_;
    lxmms::recordList_t<lxmms::platform_t> platforms_;
    lxmms::recordList_t<lxmms::pipeline_t> pipelines_;
};
