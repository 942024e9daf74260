#pragma once
// The clock field of the overhead window's tool bar: the data time plus the
// GUI's time offset, whole seconds, UTC, refreshed on every monitor clock
// tick; black with yellow text while the view runs in simulation. GUI thread.

#include <hestrel-overhead1/statusLineEdit.h>

namespace hestrel { class context_t; }

namespace hestrel::overhead {

class clockLineEdit_t : public statusLineEdit_t {
    Q_OBJECT
public:
    clockLineEdit_t(hestrel::context_t* context, QWidget* parent = nullptr);
    ~clockLineEdit_t() override;

    // The text shown for a data time with an offset in seconds.
    static QString clockText(double dataTime, int offsetSeconds);

public slots:
    void handleClockTimeout();

private slots:
    void updateLiveMode(bool live);
};

}
