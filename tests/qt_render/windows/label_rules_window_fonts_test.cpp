// The label rule on the beams where labels once read wrong, and the zero points of four fixed
// spans, with the pictures measured by the fonts of the window, as the real program measures
// them: a label's ink is what those fonts draw, not what the headless metrics take it to be.
// With the environment variable TOVRAN_RENDER_OUT set to a folder, each beam's pictures are
// also painted there as PNG files, to be looked at.
#include <QDir>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <memory>
#include <string>

#include "qt/qt_draw.h"

#include "platform/platform.h"
#include "qt/qt_services.h"

namespace tovran::drawings_test {
namespace {

void Use_window_fonts() {
    platform::Platform& p = platform::platform();
    p.set_text_metrics(qt::make_text_metrics());
    for (const char* name : {"Picresult", "Picdisp", "Picegenlast", "Picnyttelast", "Picnyttelast_2"})
        p.form("frm_Tovran_Main").ctl(name).surface().set_metrics(&p.text_metrics());
}

void Show_pictures(const std::string& beam) {
    const char* out = std::getenv("TOVRAN_RENDER_OUT");
    if (!out) return;
    for (const char* name : {"Picresult", "Picdisp", "Picegenlast", "Picnyttelast", "Picnyttelast_2"}) {
        const platform::Surface& s = platform::platform().form("frm_Tovran_Main").ctl(name).surface();
        QImage img(qt::twips_to_px(s.width_twips()), qt::twips_to_px(s.height_twips()), QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter painter(&img);
        qt::paint_surface(painter, s, 1);
        painter.end();
        std::string file = beam + "_" + name + ".png";
        for (char& c : file)
            if (c == '/' || c == ' ' || c == ',') c = '_';
        img.save(QDir(QString::fromUtf8(out)).filePath(QString::fromStdString(file)));
    }
}

}  // namespace
}  // namespace tovran::drawings_test

#define TOVRAN_LABEL_RULE_FONTS() Use_window_fonts()
#define TOVRAN_LABEL_RULE_SHOW(name) Show_pictures(name)
#include "../../results/label_rule_cases.h"
