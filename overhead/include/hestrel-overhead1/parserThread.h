#pragma once
// Loads the lease data of one folder on a worker thread: the platforms, then
// the blocks and pipelines from their caches or, when a cache is missing, from
// the source files (writing the caches again). The GUI thread sets the job
// before start() and reads errorText() and recordErrors() after finished().

#include <QString>
#include <QStringList>
#include <QThread>

#include <string>

namespace lxmms { class mmsParser_t; }

class parserThread_t : public QThread {
    Q_OBJECT
public:
    explicit parserThread_t(lxmms::mmsParser_t* parser, QObject* parent = nullptr);
    ~parserThread_t() override;

    // reparse: read the source files instead of the caches.
    void setJob(const std::string& directory, bool reparse);
    // Empty after a good load.
    const QString& errorText() const;

protected:
    void run() override;

private:
    lxmms::mmsParser_t* parser_;
    QString errorText_;
    bool reparse_ = true;
    std::string directory_;
};
