// The pictures of the picture buttons: each name paints its picture, the buttons of the program
// name pictures that exist, and a button shows its picture in place of a caption.
#include <QPainter>

#include <gtest/gtest.h>

#include "qt/qt_pictures.h"
#include "render.h"
#include "support/started_program.h"

namespace tovran::qt_render {
namespace {

// The part of a picture (fractions of its width and height) where some colour must show.
struct Expect {
    QRectF part;
    QColor colour;
    int at_least;  // pixels
};

struct PictureCase {
    const char* name;
    std::vector<Expect> expect;
    std::vector<QColor> absent;
};

QRect part_of(const QImage& img, const QRectF& f) {
    return QRect(static_cast<int>(f.left() * img.width()), static_cast<int>(f.top() * img.height()),
                 std::max(1, static_cast<int>(f.width() * img.width())), std::max(1, static_cast<int>(f.height() * img.height())));
}

TEST(PictureButtons, EachNamedPictureShowsItsMarks) {
    const QColor info_blue(0x1E, 0x5A, 0xC8), white(255, 255, 255), uk_blue(0x01, 0x21, 0x69), uk_red(0xC8, 0x10, 0x2E),
        no_red(0xBA, 0x0C, 0x2F), no_blue(0x00, 0x20, 0x5B), ink(0x10, 0x10, 0x60), load_red(0xC0, 0x10, 0x10),
        beam(0x20, 0x20, 0x20), dimension(0x10, 0x3C, 0x96);
    const std::vector<PictureCase> cases = {
        // A white i in a blue disc: blue round the middle, the white stem in it.
        {"info", {{{0.25, 0.3, 0.15, 0.4}, info_blue, 6}, {{0.45, 0.5, 0.1, 0.3}, white, 2}}, {load_red}},
        // Blue corners between the diagonals, the red cross through the middle.
        {"flag_uk", {{{0.25, 0.0, 0.1, 0.15}, uk_blue, 2}, {{0.45, 0.42, 0.1, 0.16}, uk_red, 2}}, {}},
        // A red field, the blue cross left of the middle.
        {"flag_no", {{{0.0, 0.0, 0.2, 0.3}, no_red, 6}, {{0.33, 0.44, 0.06, 0.12}, no_blue, 1}}, {}},
        {"formula", {{{0.0, 0.0, 1.0, 1.0}, ink, 20}}, {load_red}},
        // The load's arrows above, the beam below.
        {"loadcomb", {{{0.0, 0.0, 1.0, 0.5}, load_red, 10}, {{0.0, 0.55, 1.0, 0.3}, beam, 10}}, {}},
        // The dimension of the effective length above, the beam below, no load.
        {"lef", {{{0.0, 0.0, 1.0, 0.4}, dimension, 10}, {{0.0, 0.5, 1.0, 0.3}, beam, 10}}, {load_red}},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QPixmap pm = qt::paint_picture(QString::fromLatin1(c.name), QSize(31, 19));
        ASSERT_FALSE(pm.isNull());
        QImage img(pm.size(), QImage::Format_RGB32);
        img.fill(QColor(240, 240, 240));
        {
            QPainter p(&img);
            p.drawPixmap(0, 0, pm);
        }
        for (const Expect& e : c.expect)
            EXPECT_GE(count(img, part_of(img, e.part), e.colour, 40), e.at_least) << e.colour.name().toStdString();
        for (const QColor& a : c.absent) EXPECT_EQ(count(img, img.rect(), a, 40), 0) << a.name().toStdString();
    }
    EXPECT_TRUE(qt::paint_picture(QStringLiteral("no such picture"), QSize(31, 19)).isNull());
}

TEST(PictureButtons, AButtonShowsItsPictureInPlaceOfItsCaption) {
    const QColor info_blue(0x1E, 0x5A, 0xC8);
    qt::CommandButtonWidget b(QStringLiteral("Info"));
    b.resize(37, 21);  // 555 x 315 twips
    b.set_picture(QStringLiteral("info"));
    const QImage with = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GE(count(with, with.rect(), info_blue, 40), 30);
    b.set_picture(QString());
    const QImage without = b.grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(count(without, without.rect(), info_blue, 40), 0);
}

using ProgramPictureButtons = testing_support::StartedProgram;

TEST_F(ProgramPictureButtons, TheProgramsPictureButtonsNamePicturesThatPaint) {
    struct Button {
        const char* form;
        const char* control;
        const char* picture;
    };
    const Button buttons[] = {
        {"frm_Tovran_Main", "Cmd_eng", "flag_uk"},        {"frm_Tovran_Main", "Cmd_nor", "flag_no"},
        {"frm_Tovran_Main", "Cmd_610a_b", "formula"},     {"frm_Tovran_Main", "Cmd_loadcomb2", "loadcomb"},
        {"frm_Tovran_Main", "Cmd_opplegg", "info"},       {"frm_Tovran_Main", "Cmd_vipp_text", "info"},
        {"Frm_Tovran_fak_klass", "Cmd_lastvar", "info"},  {"Frm_Tovran_fak_klass", "Cmd_klima", "info"},
        {"frm_Tovran_vipp_input", "Cmd_lef", "lef"},
    };
    for (const Button& b : buttons) {
        SCOPED_TRACE(b.control);
        const platform::Control& c = platform::platform().form(b.form).ctl(b.control);
        EXPECT_EQ(c.picture(), b.picture);
        const QSize px(qt::twips_to_px(c.width_twips()), qt::twips_to_px(c.height_twips()));
        EXPECT_FALSE(qt::paint_picture(QString::fromStdString(c.picture()), px - QSize(6, 6)).isNull());
    }
}

}  // namespace
}  // namespace tovran::qt_render
