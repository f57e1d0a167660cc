// Controls keep their text and their edges at the sizes the layout gives them: a text box
// lower than its font shows its whole line in a smaller size of the font, a button reaching
// beyond its container keeps its bevel where it shows.
#include <QWidget>

#include <gtest/gtest.h>

#include "render.h"

namespace tovran::qt_render {
namespace {

// Rows of an image that hold dark ink (text) between two columns.
std::vector<int> inked_rows(const QImage& img, int left, int right) {
    std::vector<int> rows;
    for (int y = 0; y < img.height(); ++y)
        for (int x = left; x < right; ++x)
            if (qGray(img.pixel(x, y)) < 110) {
                rows.push_back(y);
                break;
            }
    return rows;
}

TEST(ControlsRender, ALowTextBoxShowsItsWholeLineInASmallerFont) {
    QWidget form;
    form.resize(200, 60);
    auto* box = new qt::TextBoxWidget(&form);
    QFont designed(QStringLiteral("Liberation Sans"));
    designed.setPixelSize(11);  // 8.25 pt
    box->setFont(designed);
    box->setText(QStringLiteral("Hjg"));
    struct Case {
        int height;    // pixels
        bool low;      // lower than the line with the style's frame
        bool smaller;  // the designed font's line does not fit
    };
    for (const Case c : {Case{10, true, true}, Case{12, true, false}, Case{22, false, false}, Case{10, true, true}}) {
        SCOPED_TRACE(c.height);
        box->setGeometry(10, 10, 150, c.height);
        box->fit_to_height();
        EXPECT_EQ(box->fit_to_height(), c.low);
        EXPECT_EQ(box->font().pixelSize() < designed.pixelSize(), c.smaller);
        EXPECT_LE(QFontMetrics(box->font()).height(), std::max(c.height, QFontMetrics(designed).height()));
        const QImage img = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::vector<int> rows = inked_rows(img, 2, 40);
        ASSERT_FALSE(rows.empty());
        if (c.low) {
            // The capital starts near the top and the descenders of j and g reach the bottom
            // rows, inside the box: the line is neither cut at the top nor at the bottom.
            EXPECT_LE(rows.front(), 2);
            EXPECT_GE(rows.back(), c.height - 3);
            EXPECT_GE(static_cast<int>(rows.size()), c.height - 3);
        }
    }
}

TEST(ControlsRender, AButtonReachingBeyondItsContainerKeepsItsBottomEdge) {
    QWidget container;
    container.resize(120, 40);
    container.setAutoFillBackground(true);
    auto* button = new qt::CommandButtonWidget(QStringLiteral("Support"), &container);
    button->setGeometry(10, 20, 60, 22);  // 2 px below the container's edge
    const QImage img = container.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // The last row of the container is the button's edge, darker than the face above it.
    const int x = 14;  // left of the caption
    EXPECT_LT(qGray(img.pixel(x, 39)) + 30, qGray(img.pixel(x, 36)))
        << "edge " << qGray(img.pixel(x, 39)) << ", face " << qGray(img.pixel(x, 36));
    // The caption stays whole above the edge.
    const std::vector<int> rows = inked_rows(img, 15, 65);
    ASSERT_FALSE(rows.empty());
    EXPECT_LE(rows.back(), 38);
}

}  // namespace
}  // namespace tovran::qt_render
