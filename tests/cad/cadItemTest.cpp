#include "canvas.h"

#include <lxcad-geoview0/cadItem.h>
#include <lxcad-importer0/cadImporter.h>
#include <lxcad0/cadDb.h>
#include <lxcad0/cadLayer.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using lxcad::geoview::cadItem_t;

namespace {

const QColor gridColour(70, 70, 70);

// view.dxf on a 200 x 200 canvas centred on (50,50) at 0.5 units per pixel:
// the centre (50,50) is pixel (99,99), so pixel = (2x - 1, 199 - 2y).
class CadItemDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string errors;
        db.reset(lxcad::importer::cadImporter_t().import(std::string(DRAVEL_TEST_DATA) + "/cad/view.dxf", errors,
                                                        lxcad::distanceMetres));
        ASSERT_TRUE(db);
        ASSERT_EQ(errors, "");
        canvas.draw.shadowPen.setColor(geoviewTest::background);
    }

    // Plain grid lines every 10 units, then one item per CAD layer.
    void drawAll()
    {
        canvas.painter.setPen(gridColour);
        for (int i = 0; i <= 200; i += 20) {
            canvas.painter.drawLine(i, 0, i, 200);
            canvas.painter.drawLine(0, i, 200, i);
        }
        for (const lxcad::cadLayer_t* layer : db->layers()) {
            cadItem_t item;
            item.setLayer(layer);
            const lxgeoview::drawContext_t context = canvas.context();
            item.draw(&context);
        }
    }

    int countInRow(const QColor& colour, int row, int x0, int x1) { return canvas.count(colour, QRect(x0, row, x1 - x0 + 1, 1)); }

    std::unique_ptr<lxcad::cadDb_t> db;
    geoviewTest::canvas_t canvas{200, 200, 50, 50, 0.5};
};

}

TEST_F(CadItemDrawing, ShapesInTheirColoursAndStylesOverTheGrid)
{
    drawAll();
    canvas.end();
    canvas.image.save("cadItem-screenshot.png");
    canvas.begin();

    EXPECT_EQ(canvas.at(39, 159), QColor(Qt::red));            // inside the filled square, at (20,20)
    EXPECT_EQ(canvas.at(99, 99), QColor(Qt::blue));            // solid blue line y = 50
    EXPECT_EQ(countInRow(QColor(Qt::blue), 99, 19, 179), 161);
    // The dashed line y = 60 on row 79: dashes and gaps of 4 pixels.
    const int dashed = countInRow(QColor(Qt::green), 79, 19, 179);
    EXPECT_GT(dashed, 161 * 0.35);
    EXPECT_LT(dashed, 161 * 0.65);
    // The ByLayer circle (70,20) r 10 is green and dashed too: pixels (139,159) r 20.
    const int circle = canvas.count(QColor(Qt::green), QRect(117, 137, 45, 45));
    EXPECT_GT(circle, 20);
    EXPECT_LT(circle, 2 * M_PI * 20 * 0.7);
    // The block's ByBlock circle takes the reference's cyan, at (70,80) r 5: pixels (139,39) r 10.
    EXPECT_GT(canvas.count(QColor(Qt::cyan), QRect(127, 27, 25, 25)), 20);
    EXPECT_EQ(canvas.count(QColor(Qt::cyan), QRect(0, 60, 200, 140)), 0);
    // The yellow "N", 8 units (16 pixels) high, stands on its base line from (20,80): pixel (39,39).
    EXPECT_GT(canvas.count(QColor(Qt::yellow), QRect(37, 20, 16, 22)), 5);
    EXPECT_EQ(canvas.count(QColor(Qt::yellow), QRect(0, 42, 200, 158)), 0);
    // The layer that is off draws nothing; the grid stays where nothing covers it.
    EXPECT_EQ(canvas.count(QColor(Qt::magenta)), 0);
    EXPECT_EQ(canvas.at(20, 190), gridColour);
}

TEST_F(CadItemDrawing, HiddenLayerDrawsNothingAndAsksForARepaint)
{
    lxcad::cadLayer_t* area = db->findLayer("AREA");
    cadItem_t item;
    item.setLayer(area);
    QSignalSpy spy(&item, &cadItem_t::requestUpdate);
    area->setVisible(false);
    EXPECT_EQ(spy.count(), 1);
    const lxgeoview::drawContext_t context = canvas.context();
    item.draw(&context);
    EXPECT_EQ(canvas.count(QColor(Qt::red)), 0);
    area->setVisible(true);
    item.draw(&context);
    EXPECT_GT(canvas.count(QColor(Qt::red)), 1000);   // 40 x 40 pixels filled
}

TEST_F(CadItemDrawing, LayerOutsideTheViewIsOffScreen)
{
    geoviewTest::canvas_t far(100, 100, 5000, 5000, 0.5);
    cadItem_t item;
    item.setLayer(db->findLayer("AREA"));
    const lxgeoview::drawContext_t context = far.context();
    item.draw(&context);
    EXPECT_FALSE(item.isOnScreen());
    const lxgeoview::drawContext_t near = canvas.context();
    item.draw(&near);
    EXPECT_TRUE(item.isOnScreen());
}

TEST(CadItem, DeletedLayerIsForgotten)
{
    geoviewTest::ensureApplication();
    cadItem_t item;
    {
        lxcad::cadDb_t db;
        item.setLayer(db.findLayer("none"));
        auto* layer = new lxcad::cadLayer_t;
        layer->setName("L");
        layer->setLineStyle(db.findLineStyle("*SOLID"));
        ASSERT_TRUE(db.addLayer(layer));
        item.setLayer(layer);
        EXPECT_EQ(item.layer(), layer);
    }
    EXPECT_EQ(item.layer(), nullptr);
}

TEST(CadItem, BlockInsideItselfIsDrawnOnce)
{
    std::string errors;
    std::unique_ptr<lxcad::cadDb_t> db(lxcad::importer::cadImporter_t().import(
        std::string(DRAVEL_TEST_DATA) + "/cad/selfref.dxf", errors, lxcad::distanceMetres));
    ASSERT_TRUE(db);
    geoviewTest::canvas_t canvas(40, 40, 11, 10.5, 0.1);   // the line (10,10)-(12,11) across the middle
    canvas.draw.shadowPen.setColor(geoviewTest::background);
    cadItem_t item;
    item.setLayer(db->findLayer("0"));
    const lxgeoview::drawContext_t context = canvas.context();
    item.draw(&context);
    // The line is ByLayer on layer 0 inside the block: it takes the reference's layer, white.
    EXPECT_GT(canvas.count(QColor(Qt::white)), 15);
}
