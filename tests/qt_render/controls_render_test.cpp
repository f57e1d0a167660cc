// Controls keep their text and their edges at the sizes the layout gives them: a text box
// lower than its font shows its whole line in a smaller size of the font, a button or a text
// box reaching beyond its container keeps its edge where it shows.
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

TEST(ControlsRender, AControlReachingBeyondItsContainerKeepsItsEdgeThere) {
    struct Case {
        const char* what;
        std::function<QWidget*(QWidget*)> make;
        QRect place;          // in a container of 120 x 40 pixels
        QPoint edge, inside;  // the edge is darker than the face inside it
    };
    const std::vector<Case> cases = {
        {"a button 2 px past the bottom", [](QWidget* c) { return new qt::CommandButtonWidget(QStringLiteral("Support"), c); },
         QRect(10, 20, 60, 22), QPoint(14, 39), QPoint(14, 36)},
        {"a text box 1 px past the right",
         [](QWidget* c) {
             auto* t = new qt::TextBoxWidget(c);
             t->setText(QStringLiteral("400"));
             return t;
         },
         QRect(80, 10, 41, 20), QPoint(119, 20), QPoint(116, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget container;
        container.resize(120, 40);
        container.setAutoFillBackground(true);
        QWidget* w = c.make(&container);
        w->setGeometry(c.place);
        if (auto* t = dynamic_cast<qt::TextBoxWidget*>(w)) t->fit_to_height();
        const QImage img = container.grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_LT(qGray(img.pixel(c.edge)) + 30, qGray(img.pixel(c.inside)))
            << "edge " << qGray(img.pixel(c.edge)) << ", face " << qGray(img.pixel(c.inside));
        // The text stays whole inside the edge.
        const std::vector<int> rows = inked_rows(img, c.place.left() + 3, std::min(117, c.place.right() - 3));
        ASSERT_FALSE(rows.empty());
        EXPECT_LE(rows.back(), 37);
    }
}

}  // namespace
}  // namespace tovran::qt_render
