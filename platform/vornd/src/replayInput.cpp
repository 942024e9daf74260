/*
 * Plays recorded telegrams from a text file back into the sink at a fixed pace. start reads the
 * whole file and splits it into bursts. A GLib idle or timeout source then calls onTimer, which
 * plays one burst per call until the list ends, or forever when looping.
 */
#include <vornd/replayInput.h>

#include <glib.h>

#include <fstream>
#include <sstream>

namespace vornd {

replayInput_t::replayInput_t(std::string file, double interval, bool loop, sink_t sink)
    : input_t(std::move(sink)), file_(std::move(file)), interval_(interval), loop_(loop)
{
}

replayInput_t::~replayInput_t()
{
    if (source_)
        g_source_remove(source_);
}

// A file with any blank line is split into bursts separated by blank lines; otherwise each line is
// its own burst. Every line ends in CRLF, so lines A, B, blank, C give one burst of A and B and
// one of C.
std::vector<std::string> replayInput_t::bursts(const std::string& text)
{
    std::vector<std::string> lines;
    bool blankSeen = false;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        blankSeen = blankSeen || line.empty();
    }
    std::vector<std::string> out;
    std::string burst;
    for (const auto& line : lines) {
        if (line.empty()) {
            if (!burst.empty())
                out.push_back(std::move(burst));
            burst.clear();
            continue;
        }
        burst += line + "\r\n";
        if (!blankSeen) {
            out.push_back(std::move(burst));
            burst.clear();
        }
    }
    if (!burst.empty())
        out.push_back(std::move(burst));
    return out;
}

bool replayInput_t::start(std::string& error)
{
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        error = "cannot read the replay file " + file_;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    bursts_ = bursts(text.str());
    if (bursts_.empty()) {
        error = "the replay file " + file_ + " holds no telegrams";
        return false;
    }
    // A zero or negative interval plays from an idle source as fast as the loop allows; otherwise
    // the interval is rounded to milliseconds, so 0.25 gives 250.
    if (interval_ <= 0)
        source_ = g_idle_add(&replayInput_t::onTimer, this);
    else
        source_ = g_timeout_add(guint(interval_ * 1000.0 + 0.5), &replayInput_t::onTimer, this);
    return true;
}

int replayInput_t::onTimer(void* self)
{
    auto* r = static_cast<replayInput_t*>(self);
    r->playNext();
    // Clearing source_ keeps the destructor from removing a source that GLib destroys when this
    // returns G_SOURCE_REMOVE.
    if (r->finished_)
        r->source_ = 0;
    return r->finished_ ? G_SOURCE_REMOVE : G_SOURCE_CONTINUE;
}

void replayInput_t::playNext()
{
    if (next_ >= bursts_.size()) {
        if (!loop_) {
            finished_ = true;
            return;
        }
        next_ = 0;
    }
    deliver(bursts_[next_++]);
    // finished_ is set right after the last burst so the source stops without an extra empty tick.
    if (next_ >= bursts_.size() && !loop_)
        finished_ = true;
}

}
