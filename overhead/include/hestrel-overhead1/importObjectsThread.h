#pragma once
// Reads an objects CSV file on a worker thread: one object a line, nine
// attribute fields and then latitude/longitude pairs in the display datum.
// Faulty lines are skipped with a numbered message; the objects stay in the
// result list until the next run, the object manager takes them over after finished().

#include <hestrel-overhead1/object.h>
#include <hestrel-overhead1/surveyImportThread.h>

#include <vector>

class QIODevice;

class importObjectsThread_t
    : public hestrel::overhead::surveyImportThread_t<importObjectsThread_t, hestrel::overhead::object_t> {
    Q_OBJECT
public:
    explicit importObjectsThread_t(QObject* parent = nullptr);

    // Takes an open file, deleted at the end of the run. Only while the thread is not running.
    void setInput(QFile* file);
    const std::vector<hestrel::overhead::object_t*>& objects() const;

    // Reads every line of the device into the result list and the messages.
    void readLines(QIODevice& device);
};
