/*
 * Form of titled value labels, each paired with a quality string that selects its style. The
 * constructor builds one row per title and object name pair and restyles all rows when the style
 * sheet or the day or night mode changes. setValue only stores text and quality; colours follow at
 * the next applyStyles, which clear calls itself.
 */
#include <vorn-common-qt-gui1/gradedValuesWidget.h>

#include <vorn-common-qt-gui1/guiSettings.h>
#include <vorn-common-qt-gui1/styleManager.h>

#include <QFormLayout>
#include <QLabel>

#include <vector>

namespace vorn_common_qt_gui {

namespace {
const QString emptyText = QStringLiteral("--");
}

struct gradedValuesWidget_t::private_t {
    std::vector<QLabel*> values;
    std::vector<QString> qualities;
};

gradedValuesWidget_t::gradedValuesWidget_t(const QList<QPair<QString, const char*>>& rows, QWidget* parent)
    : qualityDisplayWidget_t(parent), d(new private_t)
{
    auto* form = new QFormLayout(this);
    for (const auto& [title, name] : rows) {
        auto* value = new QLabel(emptyText, this);
        value->setObjectName(QString::fromLatin1(name));
        value->setMinimumWidth(80);
        form->addRow(title, value);
        d->values.push_back(value);
    }
    // Qualities are kept the same length as the labels, so index i names the same row in both.
    d->qualities.resize(d->values.size());
    connect(&styleManager_t::get(), &styleManager_t::sheetChanged, this, &gradedValuesWidget_t::applyStyles);
    connect(&guiSettings_t::get(), &guiSettings_t::modeChanged, this, &gradedValuesWidget_t::applyStyles);
}

gradedValuesWidget_t::~gradedValuesWidget_t() { delete d; }

void gradedValuesWidget_t::clear()
{
    for (size_t i = 0; i < d->values.size(); ++i) {
        d->values[i]->setText(emptyText);
        d->qualities[i].clear();
    }
    applyStyles();
}

// at() throws std::out_of_range for a row outside the form, and so do the other row accessors.
QString gradedValuesWidget_t::valueText(int row) const { return d->values.at(size_t(row))->text(); }
QString gradedValuesWidget_t::valueQuality(int row) const { return d->qualities.at(size_t(row)); }

void gradedValuesWidget_t::setValue(int row, const QString& text, const QString& quality)
{
    d->values.at(size_t(row))->setText(text);
    d->qualities.at(size_t(row)) = quality;
}

void gradedValuesWidget_t::applyStyles()
{
    const QString mode = guiSettings_t::get().modeTag();
    for (size_t i = 0; i < d->values.size(); ++i) {
        const QString& q = d->qualities[i];
        d->values[i]->setProperty("quality", q);
        // A row with no quality gets no sheet of its own; any other row gets the sheet for the
        // current mode and its quality, e.g. {"night", q}.
        d->values[i]->setStyleSheet(q.isEmpty() ? QString() : styleManager_t::get().sheet({mode, q}));
    }
}

}
