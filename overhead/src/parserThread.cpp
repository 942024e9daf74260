/*
 * Runs a parser over one directory on a worker thread. setJob stores the directory and mode before
 * start; run loads platforms, then either reparses blocks and pipelines or reads the merged ones,
 * and leaves the parser's error text when a step fails.
 */
#include <hestrel-overhead1/parserThread.h>

#include <lxmms0/mmsParser.h>

parserThread_t::parserThread_t(lxmms::mmsParser_t* parser, QObject* parent) : QThread(parent), parser_(parser) {}

// Blocks until run has returned, so the thread never outlives the object.
parserThread_t::~parserThread_t() { wait(); }

void parserThread_t::setJob(const std::string& directory, bool reparse) {
    directory_ = directory;
    reparse_ = reparse;
}

const QString& parserThread_t::errorText() const { return errorText_; }

void parserThread_t::run() {
    errorText_.clear();
    const bool loaded = parser_->parsePlatforms(directory_) &&
                        (reparse_ ? parser_->parseBlocks(directory_, true) && parser_->parsePipelines(directory_, true)
                                  : parser_->parseMergedBlocks(directory_) && parser_->parseMergedPipelines(directory_));
    if (!loaded)
        errorText_ = parser_->errorString();
}
