// The overhead window's pictures: the resources load at their sizes and the
// "Get point" buttons of the editors carry theirs. (The window's actions and
// its screenshots are with the window's tests.)
#include "scriptedPrompts.h"

#include <hestrel-overhead1/dlgGhostShipConfiguration.h>
#include <hestrel-overhead1/dlgMms.h>
#include <hestrel-overhead1/dlgObjectPointDetails.h>
#include <hestrel-overhead1/dlgPointDetails.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>

#include <memory>

using namespace hestrel::overhead;

namespace {

struct pictureCase {
    const char* resource;
    int side;
};

class OverheadPicture : public ::testing::TestWithParam<pictureCase> {};

// The six of the overhead library and the help icon of the console library,
// each a square picture that is not blank.
TEST_P(OverheadPicture, LoadsAtItsSize) {
    const QImage picture(QString::fromLatin1(GetParam().resource));
    ASSERT_FALSE(picture.isNull()) << GetParam().resource;
    EXPECT_EQ(picture.size(), QSize(GetParam().side, GetParam().side)) << GetParam().resource;
    EXPECT_TRUE(picture.hasAlphaChannel());
    int drawn = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            drawn += qAlpha(picture.pixel(x, y)) > 0;
    EXPECT_GT(drawn, picture.width() * picture.height() / 8) << GetParam().resource;
}

INSTANTIATE_TEST_SUITE_P(, OverheadPicture, ::testing::Values(
    pictureCase{":/zoomIn.png", 22}, pictureCase{":/zoomOut.png", 22}, pictureCase{":/getPoint.png", 30},
    pictureCase{":/navDisplay.png", 23}, pictureCase{":/trackVessel.png", 93}, pictureCase{":/center.png", 83},
    pictureCase{":/help.png", 22}),
    [](const auto& info) { return std::to_string(info.index); });

// Every "Get point" button of the four editors shows the picture, and only it.
TEST(OverheadPictures, GetPointButtonsShowThePicture) {
    const scriptedPrompts_t prompts;
    std::unique_ptr<QWidget> editors[] = {std::make_unique<dlgPointDetails_t>(nullptr),
                                          std::make_unique<dlgObjectPointDetails_t>(nullptr),
                                          std::make_unique<dlgGhostShipConfiguration_t>(nullptr, nullptr),
                                          std::make_unique<dlgMms_t>(nullptr, nullptr)};
    const QImage expected = QImage(QStringLiteral(":/getPoint.png")).convertToFormat(QImage::Format_ARGB32);
    for (const auto& editor : editors) {
        QPushButton* button = nullptr;
        for (QPushButton* b : editor->findChildren<QPushButton*>())
            if (b->toolTip() == QLatin1String("Get point"))
                button = b;
        ASSERT_NE(button, nullptr) << editor->metaObject()->className();
        EXPECT_TRUE(button->text().isEmpty());
        ASSERT_FALSE(button->icon().isNull()) << editor->metaObject()->className();
        EXPECT_EQ(button->icon().pixmap(30, 30).toImage().convertToFormat(QImage::Format_ARGB32), expected);
    }
}

}
