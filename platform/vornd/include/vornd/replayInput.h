#pragma once
// replayInput_t: plays a file of telegrams as if a sensor sent them. The file
// is cut into bursts at blank lines (a file without blank lines is one line
// per burst); one burst goes out per interval, with CR LF line ends and the
// time of sending, so the data are always fresh. At the end it starts again,
// or stops for good when it does not loop.

#include <vornd/input.h>

#include <vector>

namespace vornd {

class replayInput_t : public input_t {
public:
    replayInput_t(std::string file, double interval, bool loop, sink_t sink);
    ~replayInput_t() override;

    bool start(std::string& error) override;
    bool finished() const override { return finished_; }
    size_t burstCount() const { return bursts_.size(); }

    // Cuts file text into bursts (exposed for tests).
    static std::vector<std::string> bursts(const std::string& text);

private:
    static int onTimer(void* self);
    void playNext();

    std::string file_;
    double interval_;
    bool loop_;
    std::vector<std::string> bursts_;
    size_t next_ = 0;
    unsigned source_ = 0;
    bool finished_ = false;
};

}
