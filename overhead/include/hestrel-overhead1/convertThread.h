#pragma once
// Converts a text file of latitude/longitude lines from the input datum into
// the display datum and projection on a worker thread, writing the results to
// a second file and making one survey point a line. The GUI thread hands over
// a job before start() and reads points() and errors() after finished(), or
// takes the points over (they then live in its thread); no other member is
// touched while the thread runs. A faulty line gets a numbered message and is
// left out; a file or delimiter failure ends the run. The destination file is
// replaced only by a complete output: a failed write is reported and leaves
// the old file (or none) in place.

#include <hestrel-overhead1/point.h>

#include <QFileDevice>
#include <QString>
#include <QStringList>
#include <QThread>

#include <memory>
#include <vector>

class QFile;

class convertThread_t : public QThread {
    Q_OBJECT
public:
    explicit convertThread_t(QObject* parent = nullptr);
    ~convertThread_t() override;

    // output: write the destination file. makePoints: keep a point a line.
    void setJob(const QString& source, const QString& destination, bool output, bool makePoints = true);

    // The results of the last run, valid until the next one starts.
    const std::vector<hestrel::overhead::point_t*>& points() const;
    const QStringList& errors() const;
    // Hands the points over to the caller, which then owns and deletes them;
    // repeatedNames()[i] tells that an earlier point has the name of point i.
    std::vector<hestrel::overhead::point_t*> takePoints();
    const std::vector<bool>& repeatedNames() const;

    // Whether the two paths name one file, by any spelling: relative, "..",
    // a symbolic or a hard link.
    static bool sameFile(const QString& a, const QString& b);

protected:
    void run() override;

private:
    // False when writing the destination failed; the run then ends there.
    bool convertLines(QFile& source, QFileDevice* destination);
    static std::unique_ptr<QFileDevice> openDestination(const QString& path);
    // Commits the destination when everything was written, else drops it:
    // empty, or why it could not be written whole.
    static QString finishDestination(QFileDevice& file, bool written);
    void deletePoints();

    QString source_;
    QString destination_;
    bool output_ = false;
    bool makePoints_ = true;
    bool hasJob_ = false;
    std::vector<hestrel::overhead::point_t*> points_;
    std::vector<bool> repeated_;
    QStringList errors_;
};
