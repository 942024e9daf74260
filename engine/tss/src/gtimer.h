#pragma once

#include <glib.h>

// A repeating GLib timeout that calls a member function of its owner on the
// engine's main loop. At most one source is registered at a time.
template <class Owner>
class gtimer_t {
public:
    using callback_t = void (Owner::*)();
    gtimer_t(Owner* owner, callback_t callback) : owner_(owner), callback_(callback) {}
    ~gtimer_t() { stop(); }
    gtimer_t(const gtimer_t&) = delete;
    gtimer_t& operator=(const gtimer_t&) = delete;

    void start(unsigned milliseconds)
    {
        stop();   // a restart never leaves the old source behind
        id_ = g_timeout_add(milliseconds, &gtimer_t::fire, this);
    }
    void stop()
    {
        if (id_ != 0) {
            g_source_remove(id_);
            id_ = 0;
        }
    }
    guint sourceId() const { return id_; }

private:
    static gboolean fire(gpointer data)
    {
        auto* self = static_cast<gtimer_t*>(data);
        (self->owner_->*self->callback_)();
        return TRUE;
    }
    Owner* owner_;
    callback_t callback_;
    guint id_ = 0;
};
