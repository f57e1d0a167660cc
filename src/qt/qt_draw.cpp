#include "qt/qt_draw.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace tovran::qt {

using platform::DrawOp;

QColor to_qcolor(platform::Color c) {
    platform::Color v = platform::resolve_color(c);
    return QColor(static_cast<int>(v & 0xFF), static_cast<int>((v >> 8) & 0xFF), static_cast<int>((v >> 16) & 0xFF));
}

QPalette designed_palette() {
    // The faces are the system button face the layouts name; borders and shades derive from
    // it as the program's style derives them.
    const QColor face = to_qcolor(platform::kColorButtonFace);
    const QColor black(0, 0, 0), white(255, 255, 255);
    const QColor mid = face.darker(130), dark = face.darker(150);
    const QColor shadow = dark.darker(135);
    QPalette pal(black, face, face.lighter(150), dark, mid, black, white);
    pal.setColor(QPalette::Midlight, mid.lighter(110));
    pal.setColor(QPalette::Button, face);
    pal.setColor(QPalette::ButtonText, black);
    pal.setColor(QPalette::Shadow, shadow);
    pal.setColor(QPalette::BrightText, white);
    pal.setColor(QPalette::AlternateBase, QColor(247, 247, 247));
    pal.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
    pal.setColor(QPalette::ToolTipText, black);
    pal.setColor(QPalette::Link, QColor(0, 0, 255));
    pal.setColor(QPalette::LinkVisited, QColor(128, 0, 128));
    pal.setColor(QPalette::Highlight, QColor(48, 140, 198));
    pal.setColor(QPalette::HighlightedText, white);
    QColor placeholder = black;
    placeholder.setAlpha(128);
    pal.setColor(QPalette::PlaceholderText, placeholder);
    // Disabled: grey text on the faces, fields keep their face colour.
    const QColor grey_text(190, 190, 190);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) pal.setColor(QPalette::Disabled, role, grey_text);
    pal.setColor(QPalette::Disabled, QPalette::Base, face);
    pal.setColor(QPalette::Disabled, QPalette::Dark, QColor(209, 209, 209).darker(110));
    pal.setColor(QPalette::Disabled, QPalette::Shadow, shadow.lighter(150));
    pal.setColor(QPalette::Disabled, QPalette::Highlight, QColor(145, 145, 145));
    // Every role of every group counts as set, so none is filled in from the desktop's scheme.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            if (role == QPalette::NoRole) continue;
            const auto r = static_cast<QPalette::ColorRole>(role);
            pal.setBrush(group, r, pal.brush(group, r));
        }
    return pal;
}

namespace {

std::string lower(const std::string& s) {
    std::string out = s;
    // A font name written with an underscore for a blank ("Times_new roman") names the same face.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char ch) { return ch == '_' ? ' ' : std::tolower(ch); });
    // Trailing blanks of a fixed-width name do not count.
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// Greek letters of the "Symbol" font at the places of the Latin letters A..Z and a..z.
const char16_t kSymbolUpper[] = u"ΑΒΧΔΕΦΓΗΙϑΚΛΜΝΟΠΘΡΣΤΥςΩΞΨΖ";
const char16_t kSymbolLower[] = u"αβχδεφγηιϕκλμνοπθρστυϖωξψζ";

}  // namespace

bool is_symbol_font(const std::string& name) { return lower(name) == "symbol"; }

QString map_font_family(const std::string& name) {
    const std::string n = lower(name);
    if (n == "ms sans serif" || n == "arial" || n == "helvetica" || n == "tahoma" || n == "verdana" ||
        n == "microsoft sans serif" || n.empty())
        return QStringLiteral("Liberation Sans");
    if (n == "times new roman" || n == "times" || n == "symbol" || n == "ms serif")
        return QStringLiteral("Liberation Serif");
    if (n == "courier new" || n == "courier") return QStringLiteral("Liberation Mono");
    return QString::fromStdString(name);
}

namespace {

// The classic dialog font is a narrow bitmap face: at 8.25 pt its letters average about 5.7
// pixels, where its stand-in averages 6.4. Squeezed to 89 % the stand-in takes the room the
// layout gives each caption (every label of the main window fits on its line) and stays legible.
constexpr int kDialogFontStretch = 89;

bool is_dialog_font(const std::string& name) {
    const std::string n = lower(name);
    return n == "ms sans serif" || n == "microsoft sans serif" || n.empty();
}

}  // namespace

QFont to_qfont(const platform::Font& f, double device_dpi) {
    QFont font(map_font_family(f.name));
    if (is_dialog_font(f.name)) font.setStretch(kDialogFontStretch);
    // Sizes are points; a pixel size keeps text in step with the twip geometry.
    double px = f.size > 0 ? f.size * device_dpi / 72.0 : 11.0 * device_dpi / kScreenDpi;
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(px))));
    font.setBold(f.bold);
    font.setItalic(f.italic);
    font.setUnderline(f.underline);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

namespace {

struct FontKey {
    platform::Font font;
    double dpi;
    bool operator==(const FontKey&) const = default;
};
struct FontKeyHash {
    std::size_t operator()(const FontKey& k) const {
        std::size_t h = std::hash<std::string>()(k.font.name);
        h = h * 31 + std::hash<float>()(k.font.size);
        h = h * 31 + (k.font.bold ? 1 : 0) + (k.font.italic ? 2 : 0) + (k.font.underline ? 4 : 0);
        return h * 31 + std::hash<double>()(k.dpi);
    }
};

// Texts measured per font before the list starts afresh (a run shows a few hundred at most).
constexpr std::size_t kMeasuredTextsKept = 4096;

}  // namespace

FontMeasure& Font_measure(const platform::Font& f, double device_dpi) {
    static std::unordered_map<FontKey, FontMeasure, FontKeyHash> fonts;
    // Mostly the font measured last (a picture's labels, one after the other): found again
    // without hashing its name. (The map's entries stay where they are.)
    static std::pair<const FontKey, FontMeasure>* last = nullptr;
    if (last && last->first.dpi == device_dpi && last->first.font == f) return last->second;
    FontKey key{f, device_dpi};
    auto it = fonts.find(key);
    if (it == fonts.end()) {
        QFont font = to_qfont(f, device_dpi);
        // The screen's scale factor; a printer's pages have none.
        const double ratio = device_dpi == kScreenDpi && qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
        it = fonts.emplace(std::move(key), FontMeasure{font, QFontMetricsF(font), ratio, {}, {}}).first;
    }
    last = &*it;
    return it->second;
}

double FontMeasure::width(const std::string& utf8, const platform::Font& design) {
    auto it = widths.find(utf8);
    if (it != widths.end()) return it->second;
    if (widths.size() >= kMeasuredTextsKept) widths.clear();
    const double w = metrics.horizontalAdvance(display_text(utf8, design));
    widths.emplace(utf8, w);
    return w;
}

QRectF FontMeasure::ink(const std::string& utf8, const platform::Font& design) {
    auto it = inks.find(utf8);
    if (it != inks.end()) return it->second;
    if (inks.size() >= kMeasuredTextsKept) inks.clear();
    // The glyphs' box from the baseline, moved to the line's top as the painter draws it.
    // Blanks put no ink: those after the last glyph (the font's box would reach to where they
    // end), and those before the first (the font's box of " 10.0" starts left of the "1", by
    // up to three pixels): there the glyphs' own box begins, as far right as the blanks before
    // them advance.
    QString shown = display_text(utf8, design);
    while (shown.endsWith(QLatin1Char(' '))) shown.chop(1);
    qsizetype blanks = 0;
    while (blanks < shown.size() && shown[blanks] == QLatin1Char(' ')) ++blanks;
    QRectF r = metrics.tightBoundingRect(shown);
    if (blanks > 0 && blanks < shown.size() && !r.isEmpty()) {
        const QRectF glyphs = metrics.tightBoundingRect(shown.mid(blanks));
        r.setLeft(std::max(r.left(), metrics.horizontalAdvance(shown.left(blanks)) + glyphs.left()));
    }
    if (device_pixels != 1.0 && !r.isEmpty()) {
        QPainterPath outline;
        outline.addText(0, 0, font, shown);
        const QRectF o = outline.boundingRect();
        const double k = device_pixels;
        r = QRectF(QPointF(std::floor(o.left() * k) / k, std::floor(o.top() * k) / k),
                   QPointF(std::ceil(o.right() * k) / k, std::ceil(o.bottom() * k) / k));
    }
    r.translate(0, metrics.ascent());
    // A decimal comma's tail below the digits is ink like any other: a label under it keeps its
    // pixel from the tail, not from the digits' foot.
    inks.emplace(utf8, r);
    return r;
}

QString display_text(const std::string& utf8, const platform::Font& f) {
    QString s = QString::fromStdString(utf8);
    if (!is_symbol_font(f.name)) return s;
    for (auto& ch : s) {
        char16_t u = ch.unicode();
        if (u >= u'A' && u <= u'Z')
            ch = QChar(kSymbolUpper[u - u'A']);
        else if (u >= u'a' && u <= u'z')
            ch = QChar(kSymbolLower[u - u'a']);
    }
    return s;
}

namespace {

QPen make_pen(const DrawOp& op, double dpp, double line_width_pixels) {
    const auto& st = op.state;
    QPen pen(to_qcolor(op.color));
    int w = std::max(1, st.draw_width);
    pen.setWidthF(w * line_width_pixels * dpp);
    // Dashes and dots only apply to lines one pixel wide; wider lines are solid.
    Qt::PenStyle style = Qt::SolidLine;
    if (w == 1) {
        switch (st.draw_style) {
            case 1: style = Qt::DashLine; break;
            case 2: style = Qt::DotLine; break;
            case 3: style = Qt::DashDotLine; break;
            case 4: style = Qt::DashDotDotLine; break;
            case 5: style = Qt::NoPen; break;
            default: break;
        }
    }
    pen.setStyle(style);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

QBrush fill_brush(const DrawOp& op) {
    // Fill style 0 is solid in the fill colour; 1 (and the hatchings) leave the inside open.
    if (op.state.fill_style == 0) return QBrush(to_qcolor(op.state.fill_color));
    return Qt::NoBrush;
}

}  // namespace

void paint_surface(QPainter& p, const platform::Surface& s, double dpp, std::vector<QRectF>* texts) {
    paint_surface_steps(p, s, dpp, {}, texts);
}

void paint_surface_steps(QPainter& p, const platform::Surface& s, double dpp, const StepFilter& select,
                         std::vector<QRectF>* texts) {
    p.save();
    // The font of the last text and its ascent on this device: texts come in runs of one font.
    const platform::Font* text_font = nullptr;
    double ascent = 0;
    // Lines come in runs of one colour, width and style (a curve, a row of ticks): the pen is set
    // once for a run. (Each line is drawn on its own: drawn together, lines that meet end to end
    // lose a pixel where they meet.)
    struct PenOf {
        platform::Color color = 0;
        int width = 0, style = 0;
        bool operator==(const PenOf&) const = default;
    };
    PenOf line_pen;
    bool line_pen_set = false;  // whether the painter's pen is line_pen
    for (const DrawOp& op : s.ops().steps()) {
        // A step passed over leaves the painter as it was.
        if (select && !select(op)) continue;
        // Each step in the scale it was drawn with.
        auto px = [&](double x) { return s.op_to_pixel_x(op, x) * dpp; };
        auto py = [&](double y) { return s.op_to_pixel_y(op, y) * dpp; };
        if (op.kind != DrawOp::Kind::Line) line_pen_set = false;  // the other steps set pens of their own
        switch (op.kind) {
            case DrawOp::Kind::Line: {
                const PenOf pen{op.color, op.state.draw_width, op.state.draw_style};
                if (!line_pen_set || !(line_pen == pen)) {
                    p.setPen(make_pen(op, dpp, s.line_width_pixels));
                    line_pen = pen;
                    line_pen_set = true;
                }
                p.drawLine(QPointF(px(op.x1), py(op.y1)), QPointF(px(op.x2), py(op.y2)));
                break;
            }
            case DrawOp::Kind::Box:
            case DrawOp::Kind::FilledBox: {
                QRectF r = QRectF(QPointF(px(op.x1), py(op.y1)), QPointF(px(op.x2), py(op.y2))).normalized();
                if (op.kind == DrawOp::Kind::FilledBox) {
                    p.fillRect(r, to_qcolor(op.color));
                } else {
                    // An open box takes the fill colour and style of the surface inside.
                    QBrush b = fill_brush(op);
                    if (b.style() != Qt::NoBrush) p.fillRect(r, b);
                    p.setPen(make_pen(op, dpp, s.line_width_pixels));
                    p.setBrush(Qt::NoBrush);
                    p.drawRect(r);
                }
                break;
            }
            case DrawOp::Kind::Circle: {
                // The radius is measured along the x axis; the circle stays round whatever the scale.
                double r = std::abs(px(op.x1 + op.x2) - px(op.x1));
                p.setPen(make_pen(op, dpp, s.line_width_pixels));
                p.setBrush(fill_brush(op));
                p.drawEllipse(QPointF(px(op.x1), py(op.y1)), r, r);
                break;
            }
            case DrawOp::Kind::Arc: {
                // Round like a circle; Qt counts angles counter-clockwise on the screen, in
                // sixteenths of a degree.
                double r = std::abs(px(op.x1 + op.x2) - px(op.x1));
                const QRectF box(px(op.x1) - r, py(op.y1) - r, 2 * r, 2 * r);
                double span = op.end_angle - op.start_angle;
                if (span < 0) span += 2 * std::numbers::pi;
                auto sixteenths = [](double rad) { return static_cast<int>(std::lround(rad * 180.0 / std::numbers::pi * 16.0)); };
                p.setPen(make_pen(op, dpp, s.line_width_pixels));
                p.setBrush(Qt::NoBrush);
                p.drawArc(box, sixteenths(op.start_angle), sixteenths(span));
                break;
            }
            case DrawOp::Kind::Polygon: {
                QPolygonF poly;
                for (auto [x, y] : op.points) poly << QPointF(px(x), py(y));
                p.setPen(make_pen(op, dpp, s.line_width_pixels));
                p.setBrush(fill_brush(op));
                p.drawPolygon(poly, Qt::WindingFill);
                break;
            }
            case DrawOp::Kind::Text: {
                if (!text_font || !(*text_font == op.state.font)) {
                    const QFont& font = Font_measure(op.state.font, kScreenDpi * dpp).font;
                    p.setFont(font);
                    ascent = QFontMetricsF(font, p.device()).ascent();
                    text_font = &op.state.font;
                }
                p.setPen(to_qcolor(op.color));
                // The position is the top-left corner of the text cell; the background stays.
                const QPointF at(px(op.x1), py(op.y1) + ascent);
                const QString shown = display_text(op.text, op.state.font);
                p.drawText(at, shown);
                if (texts) texts->push_back(QFontMetricsF(p.font(), p.device()).tightBoundingRect(shown).translated(at));
                break;
            }
        }
    }
    p.restore();
}

}  // namespace tovran::qt
