// A chart of ten bend types as the drawing window shows it: drawn from the
// chart drawings a new installation lays down, every cell holds its type's
// drawing. With ZORVA_SHOTS set the window's image is saved there.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>
#include <string>
#include <vector>

#include "cad/bars/bendtypecharts.h"
#include "cad/families/familytest.h"
#include "gui/drawingviewqt.h"

namespace {

class ChartWindow : public testsupport::FamilyTest {};

TEST_F(ChartWindow, TenTypesEachInItsCell) {
    std::vector<std::string> types{"", "17", "T1", "2", "4", "S4A", "9", "11", "T3A", "S2", "1"};
    ui.expectmsgbox(
        "The bend types will be in the same order as the detailing list,\r\n\r\nor sorted in numeric order\r\n\r\n"
        "Do you want to sort the bend types Y/N: ",
        "Bent bar blocks insert", platform::vbYes);
    view.click(0, 100);
    ui.expectinputboxtitled("How Many bend types per Row?", " 3");
    cad::bendtypechartblocks(types, 48, false);
    ui.verify();
    ASSERT_EQ(of(platform::EntityKind::Insert).size(), 10u);
    EXPECT_TRUE(of(platform::EntityKind::Line).empty());  // no placeholders

    gui::DrawingViewQt window;
    window.resize(1000, 760);
    window.setdocument(doc, "1001-1.dxf");
    window.platform::DrawingView::show();
    QApplication::processEvents();
    window.ZoomExtents();
    const QImage shot = window.grabdrawing();
    if (const char* folder = std::getenv("ZORVA_SHOTS")) shot.save(QString::fromStdString(std::string(folder) + "/bendtypechart.png"));
    // Sorted: 1 2 4 / 9 11 17 / S2 S4A (its drawing in the first of its
    // two cells) / T1 T3A. Every cell that holds a type has lit pixels.
    const std::vector<std::pair<int, int>> cells{{1, 1}, {1, 2}, {1, 3}, {2, 1}, {2, 2},
                                                 {2, 3}, {3, 1}, {3, 2}, {4, 1}, {4, 2}};
    for (auto [r, c] : cells) {
        const cad::Chartcell cell = cad::bendtypechartcell(0, 100, 1, r, c);
        const platform::Point3 a = window.topixel({cell.x + 2, cell.y + cell.height - 2, 0});
        const platform::Point3 b = window.topixel({cell.x + cell.width - 2, cell.y + 2, 0});
        int lit = 0;
        for (int y = static_cast<int>(a.y); y <= static_cast<int>(b.y); ++y)
            for (int x = static_cast<int>(a.x); x <= static_cast<int>(b.x); ++x)
                if (x >= 0 && y >= 0 && x < shot.width() && y < shot.height() && shot.pixel(x, y) != qRgb(0, 0, 0))
                    ++lit;
        EXPECT_GT(lit, 30) << "cell " << r << ", " << c;
    }
}

}  // namespace
