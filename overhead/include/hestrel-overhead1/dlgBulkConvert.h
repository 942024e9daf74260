#pragma once
// The "Bulk Convert" page: converts a file of latitude/longitude lines from the
// input datum into the display datum and projection on its worker thread,
// writes the results to a second file and imports the positions as survey
// points. A modal busy box covers the run; its messages are shown after it.
// Importing changes the project, so it passes the settings lock first.

#include <hestrel-overhead1/overheadDialog.h>

class convertThread_t;

namespace hestrel::overhead {

class dlgBulkConvert_t : public overheadDialog_t {
    Q_OBJECT
public:
    dlgBulkConvert_t(hestrel::context_t* context, QWidget* parent);
    ~dlgBulkConvert_t() override;

    // The worker, for callers that wait for a run.
    convertThread_t* thread() const;

private slots:
    void checkOutput();
    void browseSource();
    void browseDestination();
    void convert();
    void convertThreadFinished();

private:
    bool validateInputs();

    struct private_t;
    private_t* d;
};

}
