/*
 * Runs three range queries of an mms parser on a worker thread: setJob stores a range and centre,
 * run asks the parser for the blocks, platforms and pipelines within that range of that centre,
 * and the accessors return the stored lists. The lists are written by run without locking, so they
 * are read once the thread has finished.
 */
#include <hestrel-overhead1/filterThread.h>

#include <lxmms0/mmsParser.h>

filterThread_t::filterThread_t(lxmms::mmsParser_t* parser, QObject* parent) : QThread(parent), parser_(parser) {}

// Waiting here keeps run from writing the lists while the thread object is being destroyed.
filterThread_t::~filterThread_t() { wait(); }

void filterThread_t::setJob(double range, const lxgeodesy::coordLL_t& center) {
    range_ = range;
    center_ = center;
}

const lxmms::recordList_t<lxmms::block_t>& filterThread_t::blocks() const { return blocks_; }
const lxmms::recordList_t<lxmms::platform_t>& filterThread_t::platforms() const { return platforms_; }
const lxmms::recordList_t<lxmms::pipeline_t>& filterThread_t::pipelines() const { return pipelines_; }

void filterThread_t::run() {
    blocks_ = parser_->blocks(range_, center_);
    platforms_ = parser_->platforms(range_, center_);
    pipelines_ = parser_->pipelines(range_, center_);
}
