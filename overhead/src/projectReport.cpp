/*
 * Builds a self-contained HTML report for a project and writes it out as UTF-8. html appends a
 * fixed run of sections to one page_t buffer: the title with its logo, particulars and geodetics,
 * personnel, vessel information, the two position tables, the current point, active alerts and
 * signatures. The style block's colours are filled in from the data. Live store values pass
 * through recentValue and shown, so readings that are missing, stale or not finite print the
 * no-data text. write sends the page to any device, and writeFile goes through a QSaveFile so the
 * target is only replaced on a successful commit.
 */
#include <hestrel-overhead1/projectReport.h>

#include <hestrel-overhead1/dataStore.h>
#include <hestrel-overhead1/dataStoreId.h>

#include <hestrel1/textColorForBackground.h>
#include <vorn-common-qt1/timestamp.h>

#include <QBuffer>
#include <QDateTime>
#include <QSaveFile>
#include <QTimeZone>

#include <cfloat>
#include <cmath>

namespace hestrel::overhead {

namespace {

using namespace vorn_common_qt;

const QString rowOpen = QStringLiteral("<tr>");
const QString rowClose = QStringLiteral("</tr>\n");
// Fills an unused half of a four-column row so that every row keeps four columns; emptyHeaderHalf
// does the same for header rows and emptyPairPlace for data rows.
const QString emptyHeaderHalf = QStringLiteral("<th colspan=\"2\">&nbsp;</th>");
const QString emptyPairPlace = QStringLiteral("<td colspan=\"2\">&nbsp;</td>");
// Closes a table the caller opened and leaves a blank line before the next section; every section
// ends with it.
const QString sectionEnd = QStringLiteral("</table>\n<br />\n\n");
// Two empty lines inside a cell leave room for a handwritten signature; this is markup, so it only
// goes through rawPair, never through an escaping writer.
const QString signatureSpace = QStringLiteral("<p><br /><br /></p>");
// Live values older than this show no data.

QString colspan(int span) { return span > 0 ? QStringLiteral(" colspan=\"%1\"").arg(span) : QString(); }

// The builder of one page; every cell writer escapes its text.
struct page_t {
    QString out;

    // Cells are inserted as given, so they must already be escaped; header, data, pre and pair
    // escape their text.
    void row(const QString& cells) { out += rowOpen + cells + rowClose; }
    // A span of zero or less adds no attribute: header("X") gives <th>X</th>, and header("X", 2)
    // gives <th colspan="2">X</th>.
    static QString header(const QString& text, int span = 0) {
        return QStringLiteral("<th") + colspan(span) + '>' + text.toHtmlEscaped() + QStringLiteral("</th>");
    }
    static QString data(const QString& text, int span = 0) {
        return QStringLiteral("<td") + colspan(span) + '>' + text.toHtmlEscaped() + QStringLiteral("</td>");
    }
    // Keeps the comments' line breaks and spacing; the pre rules in the style block let long lines
    // wrap within the cell.
    static QString pre(const QString& text, int span) {
        return QStringLiteral("<td") + colspan(span) + QStringLiteral("><pre>") + text.toHtmlEscaped()
            + QStringLiteral("</pre></td>");
    }
    // A label and its value; no value shows the no-data text.
    static QString pair(const QString& label, const std::optional<QString>& value) {
        return QStringLiteral("<td class=\"definition\">") + label.toHtmlEscaped() + QStringLiteral("</td>\n")
            + QStringLiteral("<td class=\"value\">") + value.value_or(NoDataString).toHtmlEscaped()
            + QStringLiteral("</td>");
    }
    // Unlike pair, only the label is escaped and the value is inserted as markup, which lets
    // signatureSpace through.
    static QString rawPair(const QString& label, const QString& rawValue) {
        return QStringLiteral("<td class=\"definition\">") + label.toHtmlEscaped() + QStringLiteral("</td>\n")
            + QStringLiteral("<td class=\"value\">") + rawValue + QStringLiteral("</td>");
    }
};

// Writes each rule as its selector, braces and tab-indented declarations, then fills %1 to %6 in
// one arg call. Each pair of markers takes a background colour followed by the text colour
// textColorForBackground picks for it: title, then header, then subheader.
QString styleBlock(const projectReportData_t& d) {
    struct rule_t { const char* selector; QStringList declarations; };
    const QStringList preDeclarations = {
        QStringLiteral("text-align: left;"),
        QStringLiteral("white-space: pre-wrap; /* css-3 */"),
        QStringLiteral("white-space: -moz-pre-wrap; /* Mozilla, since 1999 */"),
        QStringLiteral("white-space: -pre-wrap; /* Opera 4-6 */"),
        QStringLiteral("white-space: -o-pre-wrap; /* Opera 7 */"),
        QStringLiteral("word-wrap: break-word; /* Internet Explorer 5.5+ */")};
    const rule_t rules[] = {
        {"body", {"font-size: 8pt;", "text-align: center;", "margin-right: auto;", "margin-left: auto;", "width: 842px;"}},
        {"table", {"font-size: 8pt;", "width: 100%;", "text-align: center;", "margin-right: auto;", "margin-left: auto;"}},
        {"table, th, td", {"border: 2px solid black;", "border-collapse:collapse;", "padding: 2px 2px 5px 5px;"}},
        {"table.titleTable", {"width: 100%;", "text-align: left;"}},
        {"table.titleTable th", {"font-size: 12pt;", "background-color: %1;", "color: %2;", "vertical-align: middle;", "border: none;"}},
        {"table.titleTable th img", {"float: right;"}},
        {"table.twoColumn td", {"width: 50%;"}},
        {"table.fourColumn td", {"width: 25%;"}},
        {"th", {"font-size: 10pt;", "background-color: %3;", "color: %4;"}},
        {"th.subHeader", {"font-size: 8pt;", "font-style: italic;", "background-color: %5;", "color: %6;"}},
        {"td.definition", {"text-align: right;"}},
        {"td.value", {"font-weight: bold;", "text-align: left;"}},
        {"table.signatures td.definition", {"width: 10%;"}},
        {"table.signatures td.value", {"width: 40%;"}},
        {"pre", preDeclarations}};
    QString style = QStringLiteral("<style type=\"text/css\">\n");
    for (const rule_t& rule : rules) {
        style += QLatin1String(rule.selector) + QStringLiteral("\n{\n");
        for (const QString& declaration : rule.declarations)
            style += '\t' + declaration + '\n';
        style += QStringLiteral("}\n");
    }
    style += QStringLiteral("</style>\n");
    auto name = [](const QColor& c) { return c.name(); };
    return style.arg(name(d.titleColor), name(hestrel::textColorForBackground(d.titleColor)),
                     name(d.headerColor), name(hestrel::textColorForBackground(d.headerColor)),
                     name(d.subheaderColor), name(hestrel::textColorForBackground(d.subheaderColor)));
}

// Embeds the logo as a base64 PNG data URI, so the HTML needs no separate image file; a null
// pixmap gives an empty string and leaves the title's second cell blank.
QString logoImage(const QPixmap& logo) {
    if (logo.isNull())
        return QString();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    logo.save(&buffer, "PNG");
    return QStringLiteral("<img src=\"data:image/png;base64,") + QString::fromLatin1(png.toBase64())
        + QStringLiteral("\" />");
}

// A store value shown only while it is held, recent and set.
std::optional<double> recentValue(const projectReportData_t& d, unsigned key) {
    double time = 0.0;
    QVariant value;
    // No store, or a key the store cannot supply, counts as no data.
    if (!d.vessel.store || !d.vessel.store->getValue(key, time, value))
        return std::nullopt;
    bool ok = false;
    const double v = value.toDouble(&ok);
    // A value is dropped, and shows the no-data text, if it does not convert to a number, was
    // stamped outside recentWindow of the report's data time, is NaN or infinite, or reaches
    // DBL_MAX.
    if (!ok || !isDataRecent(time, d.dataTime, vorn_common_qt::recentWindow) || !std::isfinite(v) || v >= DBL_MAX)
        return std::nullopt;
    return v;
}

// Formats a present value with the given function and passes absence through, so pair prints
// NoDataString for it.
template <typename F>
std::optional<QString> shown(const std::optional<double>& v, F format) {
    if (!v)
        return std::nullopt;
    return format(*v);
}

// Writes one eight-column table: the title spans every column, then come a sub-header row and one
// row per position. Northing is the projected y and Easting the x. Projected values get three
// decimals and offsets two, all in the report's distance unit. An empty list gets one spanning "No
// Positions Defined" row.
void positionTable(page_t& p, const projectReportData_t& d, const QString& title,
                   const std::vector<projectReportPosition_t>& positions) {
    p.out += QStringLiteral("<table>");
    p.row(page_t::header(title, 8));
    QString headers;
    for (const char* h : {"Name", "Latitude", "Longitude", "Northing", "Easting", "X Offset", "Y Offset", "Z Offset"})
        headers += QStringLiteral("<th class=\"subHeader\">") + QLatin1String(h) + QStringLiteral("</th>");
    p.row(headers);
    for (const projectReportPosition_t& pos : positions) {
        const QStringList cells = {
            pos.name,
            latitudeString(pos.displayPosition.latitude, d.latLonOptions),
            longitudeString(pos.displayPosition.longitude, d.latLonOptions),
            distanceString(pos.projectedPosition.y, d.distanceUnit, 3),
            distanceString(pos.projectedPosition.x, d.distanceUnit, 3),
            distanceString(pos.rawOffsets.x, d.distanceUnit, 2),
            distanceString(pos.rawOffsets.y, d.distanceUnit, 2),
            distanceString(pos.rawOffsets.z, d.distanceUnit, 2)};
        QString row;
        for (const QString& c : cells)
            row += page_t::data(c);
        p.row(row);
    }
    if (positions.empty())
        p.row(page_t::data(QStringLiteral("No Positions Defined"), 8));
    p.out += sectionEnd;
}

}

projectReport_t::projectReport_t(const projectReportData_t& data) : d(data) {}

QString projectReport_t::html() const {
    // The report time is the data time truncated to whole seconds plus timeOffset, in UTC; for
    // example, dataTime 1000.9 with timeOffset 3600 gives epoch second 4600.
    const QDateTime reportTime = QDateTime::fromSecsSinceEpoch(
        qint64(std::trunc(d.dataTime)) + d.timeOffset, QTimeZone::utc());
    const QString fourColumn = QStringLiteral("<table class=\"fourColumn\">\n");
    page_t p;
    // Takes the static member as a function pointer, only to shorten the many calls below.
    auto pair = page_t::pair;

    p.out += QStringLiteral("<html>\n<head>\n<meta charset=\"utf-8\">\n<title>") + d.title.toHtmlEscaped()
        + QStringLiteral("</title>") + styleBlock(d) + QStringLiteral("</head>\n<body>\n");
    p.out += QStringLiteral("<table class=\"titleTable\"><tr><th>") + d.title.toHtmlEscaped()
        + QStringLiteral("</th><th>") + logoImage(d.details.logo()) + QStringLiteral("</th></tr></table>\n<br />\n");

    // Particulars and geodetics.
    p.out += fourColumn;
    p.row(page_t::header(QStringLiteral("Particulars"), 2) + page_t::header(QStringLiteral("Geodetics"), 2));
    p.row(pair(QStringLiteral("Project"), d.projectName) + pair(QStringLiteral("Datum"), d.displayDatumName));
    p.row(pair(QStringLiteral("Report Timestamp"), reportTime.toString(TimeFormatString))
          + pair(QStringLiteral("Ellipsoid"), d.ellipsoidName));
    p.row(pair(QStringLiteral("Client Name"), d.details.clientName()) + pair(QStringLiteral("Zone"), d.zoneName));
    // Ship name and location have no geodetic counterpart, so emptyPairPlace fills the right half.
    p.row(pair(QStringLiteral("Ship Name"), d.vessel.shipName) + emptyPairPlace);
    p.row(pair(QStringLiteral("Location"), d.details.location()) + emptyPairPlace);
    p.row(page_t::header(QStringLiteral("Comments"), 4));
    p.row(page_t::pre(d.details.comments(), 4));
    p.out += sectionEnd;

    // Personnel, two to a row; the signers are gathered for the signatures.
    const QList<projectDetails_t::personnel_t>& personnel = d.details.personnel();
    QList<projectDetails_t::personnel_t> signers;
    // With no personnel the whole table is left out; signers then stays empty, and the signature
    // table is left out too.
    if (!personnel.isEmpty()) {
        p.out += fourColumn;
        p.row(page_t::header(QStringLiteral("Personnel"), 4));
        // Even indexes open a row and odd ones close it, so each row holds two title/name pairs;
        // three people give one full row and a second row that is completed after the loop.
        for (qsizetype i = 0; i < personnel.size(); ++i) {
            if (i % 2 == 0)
                p.out += rowOpen;
            p.out += pair(personnel[i].title, personnel[i].name);
            if (i % 2 == 1)
                p.out += rowClose;
            // Signers keep list order, and that order sets the order of the signature blocks.
            if (personnel[i].signature)
                signers << personnel[i];
        }
        // An odd count leaves the last row open with two cells; an empty pair and the row close
        // complete it.
        if (personnel.size() % 2 == 1)
            p.out += emptyPairPlace + rowClose;
        p.out += sectionEnd;
    }

    // Vessel information.
    p.out += fourColumn;
    p.row(page_t::header(QStringLiteral("Vessel Information"), 4));
    p.row(pair(QStringLiteral("Primary Offset"), d.vessel.sensorOffsetName)
          + pair(QStringLiteral("Datum Name"), d.vessel.datumName));
    // Each live value is read by its store key and formatted only when recentValue returns one;
    // heading gets three decimals and course two.
    p.row(pair(QStringLiteral("Height"), shown(recentValue(d, height), [&](double v) { return distanceString(v, d.distanceUnit, 3); }))
          + pair(QStringLiteral("Heading"), shown(recentValue(d, heading), [](double v) { return angleString(v, 3); })));
    p.row(pair(QStringLiteral("Speed"), shown(recentValue(d, speed), [&](double v) { return speedString(v, d.speedUnit, 2); }))
          + pair(QStringLiteral("Course"), shown(recentValue(d, course), [](double v) { return angleString(v, 2); })));
    p.out += sectionEnd;

    positionTable(p, d, QStringLiteral("Offset Positions"), d.vessel.offsets);
    positionTable(p, d, QStringLiteral("Input Positions"), d.vessel.inputOffsets);

    // Current point; range and bearing follow the same recency rule as the live values.
    p.out += fourColumn;
    p.row(page_t::header(QStringLiteral("Current Point"), 4));
    // Without a current point, one spanning row stands in for all its fields, range and bearing
    // included.
    if (!d.currentPoint) {
        p.row(page_t::data(QStringLiteral("No Current Point"), 4));
    } else {
        const projectReportPosition_t& cp = *d.currentPoint;
        p.row(pair(QStringLiteral("Current Point"), cp.name));
        p.row(pair(QStringLiteral("Latitude"), latitudeString(cp.displayPosition.latitude, d.latLonOptions))
              + pair(QStringLiteral("Longitude"), longitudeString(cp.displayPosition.longitude, d.latLonOptions)));
        p.row(pair(QStringLiteral("Northing"), distanceString(cp.projectedPosition.y, d.distanceUnit, 3))
              + pair(QStringLiteral("Easting"), distanceString(cp.projectedPosition.x, d.distanceUnit, 3)));
        p.row(pair(QStringLiteral("Range to Point"), shown(recentValue(d, rangeToPoint), [&](double v) { return distanceString(v, d.distanceUnit, 3); }))
              + pair(QStringLiteral("Bearing to Point"), shown(recentValue(d, bearingToPoint), [](double v) { return angleString(v, 2); })));
    }
    p.out += sectionEnd;

    // Active alerts, four to a row.
    p.out += fourColumn;
    p.row(page_t::header(QStringLiteral("Active Alerts"), 4));
    if (d.activeAlerts.isEmpty())
        p.row(page_t::data(QStringLiteral("No active alerts"), 4));
    // Each alert is one cell; index mod 4 opens a row at 0 and closes it at 3.
    for (qsizetype i = 0; i < d.activeAlerts.size(); ++i) {
        if (i % 4 == 0)
            p.out += rowOpen;
        p.out += page_t::data(d.activeAlerts[i], 1);
        if (i % 4 == 3)
            p.out += rowClose;
    }
    // A partial last row is padded with one cell spanning the rest: six alerts leave missing at 2,
    // so a colspan of 2 closes the second row. Nothing is added when the count is zero or a
    // multiple of four.
    if (const qsizetype missing = d.activeAlerts.size() % 4)
        p.out += QStringLiteral("<td colspan=\"%1\">&nbsp;</td>").arg(4 - missing) + rowClose;
    p.out += sectionEnd;

    // Signatures, two signers to a block; a right-hand signer needs a title and a name.
    if (!signers.isEmpty()) {
        // One date, taken from the report time, is printed for every signer.
        const QString date = reportTime.toString(QStringLiteral("MMMM dd, yyyy"));
        p.out += QStringLiteral("<table class=\"signatures\">\n");
        // A signer that cannot stand on the right opens the next block instead
        // of being left out.
        for (qsizetype i = 0; i < signers.size();) {
            const auto& left = signers[i];
            // For signers A, B with no title, and C: A stands alone because B cannot go on the
            // right, then B opens the next block with C on its right.
            const bool right = i + 1 < signers.size() && !signers[i + 1].title.isEmpty() && !signers[i + 1].name.isEmpty();
            // With no right signer, other just aliases left so the reference is bound; it is never
            // printed, because each use checks right first.
            const auto& other = right ? signers[i + 1] : left;
            i += right ? 2 : 1;
            p.row(page_t::header(left.title, 2) + (right ? page_t::header(other.title, 2) : emptyHeaderHalf));
            p.row(pair(QStringLiteral("Name"), left.name) + (right ? pair(QStringLiteral("Name"), other.name) : emptyPairPlace));
            // A lone signer's right half still gets the signature space, but in an unlabelled
            // two-column cell.
            p.row(page_t::rawPair(QStringLiteral("Signature"), signatureSpace)
                  + (right ? page_t::rawPair(QStringLiteral("Signature"), signatureSpace)
                           : QStringLiteral("<td colspan=\"2\">") + signatureSpace + QStringLiteral("</td>\n")));
            p.row(pair(QStringLiteral("Date"), date) + (right ? pair(QStringLiteral("Date"), date) : emptyPairPlace));
        }
        p.out += sectionEnd;
    }

    p.out += QStringLiteral("</body>\n</html>\n");
    return p.out;
}

// Succeeds only when the device takes every byte of the UTF-8 page in a single write call.
bool projectReport_t::write(QIODevice& device) const {
    const QByteArray bytes = html().toUtf8();
    return device.write(bytes) == bytes.size();
}

// A report with no title is refused before any file is touched. On a short write or a failed
// flush, cancelWriting discards the temporary file and leaves the existing target as it was;
// otherwise the result of commit is returned.
bool projectReport_t::writeFile(const QString& fileName) const {
    if (d.title.isEmpty())
        return false;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (!write(file) || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}
