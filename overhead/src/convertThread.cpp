/*
 * Runs a conversion job on its own thread: it reads a delimited latitude and longitude file,
 * converts each line through the geodetic settings, and optionally creates import points and
 * writes an enriched row to a destination. setJob must be called before start. Each run clears the
 * previous points and errors and reports problems as text in errors(). A run that reaches the end
 * passes the points and the owning thread to handOver, whose result becomes repeatedNames. The
 * thread owns the points until they are taken, and deletes them on the next run or on destruction.
 */
#include <hestrel-overhead1/convertThread.h>
#include <hestrel-overhead1/pointType.h>
#include <hestrel-overhead1/surveyList.h>

#include <hestrel-geodetics1/geodeticSettings.h>
#include <lxcommon3/latLonParser.h>
#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt1/displayStrings.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <sys/stat.h>

using hestrel::overhead::point_t;

namespace {

// A write may take only part of the bytes; the next one then says why not.
bool writeAll(QFileDevice& file, const QByteArray& bytes) {
    // Empty input returns true at once. A write that reports zero or negative bytes stops the loop
    // with false.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

}

convertThread_t::convertThread_t(QObject* parent) : QThread(parent) {}

convertThread_t::~convertThread_t() {
    // Waiting first ensures a running conversion is no longer filling points_ when they are
    // deleted.
    wait();
    deletePoints();
}

void convertThread_t::setJob(const QString& source, const QString& destination, bool output, bool makePoints) {
    source_ = source;
    destination_ = destination;
    output_ = output;
    makePoints_ = makePoints;
    // hasJob_ is cleared only when a run reaches its end, so a run that stopped early can be
    // started again with the same job.
    hasJob_ = true;
}

const std::vector<point_t*>& convertThread_t::points() const { return points_; }
const QStringList& convertThread_t::errors() const { return errors_; }
std::vector<point_t*> convertThread_t::takePoints() { return hestrel::overhead::takeItems(points_); }
const std::vector<bool>& convertThread_t::repeatedNames() const { return repeated_; }

void convertThread_t::deletePoints() {
    for (point_t* point : points_)
        delete point;
    points_.clear();
    // repeated_ was derived from points_ at the end of run, so it is cleared together with them.
    repeated_.clear();
}

bool convertThread_t::sameFile(const QString& a, const QString& b) {
    // Device and inode see through every spelling, hard links included.
    struct stat first {}, second {};
    if (::stat(QFile::encodeName(a).constData(), &first) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &second) == 0)
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    // Used when either stat fails, for example when the destination does not exist yet.
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

void convertThread_t::run() {
    if (!hasJob_) {
        // errors_ is not cleared on this path, so this message is added to any earlier errors.
        errors_ << QStringLiteral("No configuration set.");
        return;
    }
    deletePoints();
    errors_.clear();
    // Without output only a source is needed; with output both paths are required.
    if (source_.isEmpty() || (output_ && destination_.isEmpty())) {
        errors_ << QStringLiteral("No action configured.");
        return;
    }
    // Checked before either file is opened: opening the destination would empty the source.
    if (output_ && sameFile(source_, destination_)) {
        errors_ << QStringLiteral("Source and destination files cannot be the same.");
        return;
    }
    QFile source(source_);
    if (!source.open(QIODevice::ReadOnly)) {
        errors_ << QStringLiteral(
            "Failed to open the source file for reading.  Please check the file permissions and try again.");
        return;
    }
    std::unique_ptr<QFileDevice> destination;
    if (output_) {
        destination = openDestination(destination_);
        if (!destination) {
            // The source is closed before reporting, because this return skips the close further
            // down.
            source.close();
            errors_ << QStringLiteral(
                "Failed to open the destination file for writing.  Please check the file permissions and try again.");
            return;
        }
    }
    // false means a write failed partway; finishDestination then discards the new file instead of
    // committing it.
    const bool written = convertLines(source, destination.get());
    source.close();
    if (destination) {
        const QString failure = finishDestination(*destination, written);
        if (!failure.isEmpty())
            errors_ << QStringLiteral("Failed to write the destination file (%1).  Please check the free disk "
                                      "space and try again.")
                           .arg(failure);
    }
    // Reached even when writing failed, so the points made before the failure are still handed
    // over.
    hasJob_ = false;
    repeated_ = hestrel::overhead::handOver(points_, thread());
}

std::unique_ptr<QFileDevice> convertThread_t::openDestination(const QString& path) {
    // A device or a pipe cannot be replaced, only written into; a file is
    // written beside itself and replaces the old one only when complete.
    const QFileInfo info(path);
    std::unique_ptr<QFileDevice> file;
    if (info.exists() && !info.isFile())
        file = std::make_unique<QFile>(path);
    else
        file = std::make_unique<QSaveFile>(path);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate))
        return nullptr;
    return file;
}

QString convertThread_t::finishDestination(QFileDevice& file, bool written) {
    auto* whole = qobject_cast<QSaveFile*>(&file);
    // A QSaveFile counts as written only once commit succeeds; any other device only once flush
    // succeeds. An empty string means success.
    if (written && (whole ? whole->commit() : file.flush()))
        return {};
    const QString reason = file.errorString();
    if (whole)
        whole->cancelWriting();   // the old file, or none, stays as it was
    return reason;
}

bool convertThread_t::convertLines(QFile& source, QFileDevice* destination) {
    // The settings are read once per run, so every line uses the same units and latitude and
    // longitude format.
    const auto& geodetics = hestrel::geodetics::geodeticSettings_t::instance();
    const auto& gui = vorn_common_qt_gui::guiSettings_t::get();
    const vorn_common_qt::latLonStringOptions_t latLon = gui.latLonOptions();
    const vorn_common_qt::distanceUnit_t unit = gui.distanceUnit();
    const QString baseName = QFileInfo(source_).baseName();
    // The delimiter is taken from the first line only: the earliest comma, bar or tab in it. For
    // example, "a|b,c" selects the bar, and every later line is split on it.
    static const QRegularExpression delimiters(QStringLiteral("[,|\\t]"));
    const lxcommon::latLonParser_t parser;
    QChar delimiter;
    unsigned lineNumber = 0;
    QByteArray out;
    while (!source.atEnd()) {
        // Removing the LF and then the CR accepts both LF and CRLF line endings.
        QByteArray raw = source.readLine();
        if (raw.endsWith('\n'))
            raw.chop(1);
        if (raw.endsWith('\r'))
            raw.chop(1);
        const QString line = QString::fromLocal8Bit(raw);
        // Every line is counted, including blank and rejected ones, so messages and point names
        // match the line numbers in the file.
        const QString number = QString::number(++lineNumber);
        if (delimiter.isNull()) {
            const QRegularExpressionMatch found = delimiters.match(line);
            if (!found.hasMatch()) {
                // Without a delimiter on the first line, the whole file is abandoned; the final
                // write then has nothing to write and succeeds.
                errors_ << QStringLiteral("Could not determine tab or comma delimited.");
                break;
            }
            delimiter = found.captured(0).at(0);
        }
        const QStringList fields = line.split(delimiter);
        // A blank line splits into one field and is reported here.
        if (fields.size() < 2) {
            errors_ << QStringLiteral("Line %1: Insufficient number of fields").arg(number);
            continue;
        }
        double latitude = 0, longitude = 0;
        // Both fields are parsed before either is reported, so a line with two bad values gets two
        // messages.
        const bool latitudeRead = parser.parseLatitude(fields[0], latitude) > 0;
        const bool longitudeRead = parser.parseLongitude(fields[1], longitude) > 0;
        if (!latitudeRead)
            errors_ << QStringLiteral("Line %1: Invalid latitude").arg(number);
        if (!longitudeRead)
            errors_ << QStringLiteral("Line %1: Invalid longitude").arg(number);
        if (!latitudeRead || !longitudeRead)
            continue;
        if (!hestrel::overhead::corePoint_t::isValidPosition(lxgeodesy::coordLL_t(longitude, latitude))) {
            errors_ << QStringLiteral("Line %1: Invalid coordinates").arg(number);
            continue;
        }
        lxgeodesy::coordLL_t display;
        if (!geodetics.inputToDisplayShift(lxgeodesy::coordLL_t(longitude, latitude), display)) {
            errors_ << QStringLiteral("Line %1: Failed to convert coordinate.").arg(number);
            continue;
        }
        if (makePoints_) {
            auto* point = new point_t;
            point->setName(baseName + QLatin1Char(' ') + number);
            point->setType(hestrel::overhead::pointImport);
            lxgeodesy::coordLL_t raw;
            // Stored raw so that it shows exactly at the converted coordinate.
            point->setPosition(geodetics.displayToRaw(display, raw) ? raw : display);
            points_.push_back(point);
        }
        if (!destination)
            continue;
        lxgeodesy::coordXY_t xy;
        // A failed grid conversion writes zeros, so the row is still output.
        if (!geodetics.displayLL2XY(display, xy))
            xy = lxgeodesy::coordXY_t(0.0, 0.0);
        // Scale factor and convergence belong to the converted position, where the grid values are.
        lxgeodesy::zone_t::factors_t factors;
        geodetics.displayConvergence(display, factors);
        // Output columns: latitude, longitude, northing (y), easting (x), scale factor to six
        // decimals, convergence, then the source fields from the third onward.
        QStringList row{vorn_common_qt::latitudeString(display.latitude, latLon),
                        vorn_common_qt::longitudeString(display.longitude, latLon),
                        vorn_common_qt::distanceString(xy.y, unit, 3),
                        vorn_common_qt::distanceString(xy.x, unit, 3),
                        QString::number(factors.scaleFactor, 'f', 6),
                        vorn_common_qt::angleString(factors.convergence, 8)};
        row += fields.mid(2);
        out += row.join(delimiter).toLocal8Bit();
        out += '\n';
        // The buffer is written out once it grows past 65536 bytes; whatever remains is written
        // after the loop.
        if (out.size() > (1 << 16)) {
            if (!writeAll(*destination, out))
                return false;   // the device is full or gone: converting on writes nothing
            out.clear();
        }
    }
    // With no destination, the conversion always counts as written.
    return !destination || writeAll(*destination, out);
}
