#include "printing/pictures/bendshapes.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>

#include "app/language/text.h"
#include "app/state/state.h"
#include "bending/dimensions/dimletters.h"
#include "cad/bars/bendblockfiles.h"
#include "platform/drawing/drawing.h"
#include "platform/files/error.h"
#include "platform/printing/fontmetrics.h"
#include "platform/printing/printer.h"
#include "printing/core/fvsp.h"
#include "printing/core/printprimitives.h"

namespace printing {

namespace {

using platform::skipfailure;
using Point = Bendshape::Point;

// The generic box picture's frame in twips at scale 1: dot columns 40 to
// 150 (24 twips a column), dot rows 13 to 80 (20 twips a row).
constexpr double arealeft = 40 * 24, arearight = 150 * 24, areatop = 13 * 20, areabottom = 80 * 20;
// With the dimension values beside the letters: dot columns 8 to 158, from
// dot row 17 at least (grid line 2), under the caption's place in grid
// line 1 and clear of its grid columns 1 to 9, which it needs free.
constexpr double valuesleft = 8 * 24, valuesright = 158 * 24, valuestop = 17 * 20;

// Up to this scale a picture is too small for letters, as a custom type's.
constexpr double smallscale = 0.25;

// The chord steps of an arc: none wider than this angle.
constexpr double arcstep = std::numbers::pi / 18;

bool isdimensionletter(const std::string& text) {
    return text.size() == 1 && text[0] != 0 && bending::dimletterorder.find(text[0]) != std::string_view::npos;
}

// The polyline's points, each arc segment (its bulge) as chords.
std::vector<Point> polylinepoints(const platform::Entity& e) {
    std::vector<Point> points;
    const auto& v = e.vertices;
    if (v.empty()) return points;
    const std::size_t segments = e.closed ? v.size() : v.size() - 1;
    points.push_back({v[0].x, v[0].y});
    for (std::size_t i = 0; i < segments; ++i) {
        const platform::Vertex& a = v[i];
        const platform::Vertex& b = v[(i + 1) % v.size()];
        if (std::abs(a.bulge) > 1e-9) {
            // The arc through a and b whose included angle is 4 atan(bulge).
            const double angle = 4 * std::atan(a.bulge);
            const double chord = std::hypot(b.x - a.x, b.y - a.y);
            if (chord > 1e-12) {
                const double radius = chord / (2 * std::sin(std::abs(angle) / 2));
                const double mx = (a.x + b.x) / 2, my = (a.y + b.y) / 2;
                // From the chord's middle to the centre, to the left of a->b for an anticlockwise arc.
                const double toward = radius * std::cos(angle / 2) * (angle > 0 ? 1 : -1);
                const double cx = mx - (b.y - a.y) / chord * toward, cy = my + (b.x - a.x) / chord * toward;
                const double start = std::atan2(a.y - cy, a.x - cx);
                const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(angle) / arcstep)));
                for (int k = 1; k < steps; ++k) {
                    const double t = start + angle * k / steps;
                    points.push_back({cx + radius * std::cos(t), cy + radius * std::sin(t)});
                }
            }
        }
        points.push_back({b.x, b.y});
    }
    return points;
}

std::vector<Point> arcpoints(const platform::Entity& e, bool whole) {
    double sweep = whole ? 2 * std::numbers::pi : e.endangle - e.startangle;
    while (sweep <= 0) sweep += 2 * std::numbers::pi;
    const int steps = std::max(1, static_cast<int>(std::ceil(sweep / arcstep)));
    std::vector<Point> points;
    for (int k = 0; k <= steps; ++k) {
        const double t = e.startangle + sweep * k / steps;
        points.push_back({e.p1.x + e.radius * std::cos(t), e.p1.y + e.radius * std::sin(t)});
    }
    return points;
}

Point nearestpoint(const std::vector<std::vector<Point>>& strokes, const Point& p) {
    Point best = strokes.front().front();
    double bestdistance = 1e300;
    for (const auto& stroke : strokes)
        for (std::size_t i = 1; i < stroke.size(); ++i) {
            const Point& a = stroke[i - 1];
            const Point& b = stroke[i];
            const double ux = b.x - a.x, uy = b.y - a.y, length2 = ux * ux + uy * uy;
            const double t = length2 < 1e-18 ? 0 : std::clamp(((p.x - a.x) * ux + (p.y - a.y) * uy) / length2, 0.0, 1.0);
            const Point q{a.x + t * ux, a.y + t * uy};
            const double distance = std::hypot(p.x - q.x, p.y - q.y);
            if (distance < bestdistance) bestdistance = distance, best = q;
        }
    return best;
}

std::unique_ptr<Bendshape> shapeofdrawing(const platform::Document& drawing) {
    auto shape = std::make_unique<Bendshape>();
    double lettersize = 0;
    for (const platform::Entity* e : drawing.modelspace()) {
        switch (e->kind) {
        case platform::EntityKind::LwPolyline:
        case platform::EntityKind::Polyline2d:
            shape->strokes.push_back(polylinepoints(*e));
            break;
        case platform::EntityKind::Line:
            shape->strokes.push_back({{e->p1.x, e->p1.y}, {e->p2.x, e->p2.y}});
            break;
        case platform::EntityKind::Arc:
        case platform::EntityKind::Circle:
            shape->strokes.push_back(arcpoints(*e, e->kind == platform::EntityKind::Circle));
            break;
        case platform::EntityKind::Text: {
            // The type's name is the caption's; only the leg letters are the shape's.
            if (!isdimensionletter(e->text)) break;
            const platform::Box3 box = e->boundingbox();
            const Point at{(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2};
            lettersize = std::max(lettersize, e->height);
            shape->letters.push_back({e->text, at, {}, {}});
            break;
        }
        default:
            break;
        }
    }
    std::erase_if(shape->strokes, [](const std::vector<Point>& s) { return s.size() < 2; });
    if (shape->strokes.empty()) return nullptr;

    // Letters of legs that end in the same place would print over each other.
    std::vector<Bendshape::Letter> joined;
    for (const Bendshape::Letter& letter : shape->letters) {
        auto same = std::find_if(joined.begin(), joined.end(), [&](const Bendshape::Letter& j) {
            return std::hypot(j.at.x - letter.at.x, j.at.y - letter.at.y) < lettersize / 2;
        });
        if (same == joined.end()) joined.push_back(letter);
        else same->text += "," + letter.text;
    }
    shape->letters = std::move(joined);

    Point lo{1e300, 1e300}, hi{-1e300, -1e300};
    for (const auto& stroke : shape->strokes)
        for (const Point& p : stroke) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    shape->lower = lo;
    shape->upper = hi;

    // Each letter stands off the point of the bar nearest to it, on its side.
    for (Bendshape::Letter& letter : shape->letters) {
        letter.leg = nearestpoint(shape->strokes, letter.at);
        double dx = letter.at.x - letter.leg.x, dy = letter.at.y - letter.leg.y;
        if (std::hypot(dx, dy) < 1e-9) dx = letter.at.x - (lo.x + hi.x) / 2, dy = letter.at.y - (lo.y + hi.y) / 2;
        const double length = std::hypot(dx, dy);
        letter.side = length < 1e-9 ? Point{0, 1} : Point{dx / length, dy / length};
    }
    return shape;
}

std::unique_ptr<Bendshape> readbendshape(const std::string& type) {
    const std::string name = type + ".DXF";
    for (const cad::Bendblockfile& file : cad::bendblockfiles()) {
        if (!file.name || !app::sametext(file.name, name)) continue;
        std::unique_ptr<Bendshape> shape;
        skipfailure([&] { shape = shapeofdrawing(*platform::readdxf(file.bytes, file.name)); });
        return shape;
    }
    return nullptr;
}

}  // namespace

const Bendshape* bendshape(const std::string& type) {
    static std::map<std::string, std::unique_ptr<Bendshape>> shapes;
    const std::string key = app::uppercase(app::trimnulls(type));
    if (key.empty()) return nullptr;
    auto found = shapes.find(key);
    if (found == shapes.end()) found = shapes.emplace(key, readbendshape(key)).first;
    return found->second.get();
}

namespace {

// The grid the dimension texts of a picture snap to (bendlabels.h): grid
// column c at x + (c - 2) x column, grid row r at y + r x row, a text's
// top on a third of a row.
struct Textgrid {
    double x = 0, y = 0, column = 0, row = 0;
};

// The box (x0, y0)-(x1, y1) is crossed by the segment a-b.
bool crosses(double x0, double y0, double x1, double y1, Point a, Point b) {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x - x0, x1 - a.x, a.y - y0, y1 - a.y};
    for (int i = 0; i < 4; ++i) {
        if (std::abs(p[i]) < 1e-12) {
            if (q[i] < 0) return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) t0 = std::max(t0, t);
        else t1 = std::min(t1, t);
        if (t0 > t1) return false;
    }
    return true;
}

// One letter of the shape as placed: its text, the values after it and
// its box's centre and half sizes (page twips once placed).
struct Placed {
    std::string text;
    std::vector<std::pair<int, std::string>> values;  // dimension number, text
    double letterw = 0, spacew = 0, x = 0, y = 0, halfw = 0, halfh = 0;
    std::vector<int> columns;  // each value's grid column
    int thirds = 0;            // its top, in thirds of a grid row
    bool crowded = false;      // it found no free place
};

// Draws the shape (see drawbendshape); with values (the tag texts of the
// dimensions 0 to 11) each letter is followed by its dimension's value,
// and with a grid each value starts on a grid column and each line on a
// third of a row, the letter just before it. The values as placed.
std::vector<Placed> layoutbendshape(const Bendshape& shape, double x0, double y0, double x1, double y1,
                                    bool letters, const std::array<std::string, 12>* values,
                                    const Textgrid* grid, double righttop, double captionright, double lefttop) {
    platform::Printer& s = printsurface();
    const double areaw = std::abs(x1 - x0), areah = std::abs(y1 - y0);
    const double width = std::max(shape.upper.x - shape.lower.x, 1e-9);
    const double height = std::max(shape.upper.y - shape.lower.y, 1e-9);
    const double mx = (shape.lower.x + shape.upper.x) / 2, my = (shape.lower.y + shape.upper.y) / 2;

    // The letters keep their size whatever the fit: a letter's box (its
    // capitals' height) stands a small gap off its leg, pushed further out
    // while it would cover a letter placed before it.
    const platform::PrintFont font = s.font();
    const double capheight = font.size * 20 * 0.72, gap = font.size * 20 * 0.25;
    double ascent = capheight, descent = font.size * 20 * 0.21;
    skipfailure([&] { ascent = platform::printfontascent(font.name, font.size, font.bold, font.italic); });
    skipfailure([&] { descent = platform::printfontdescent(font.name, font.size, font.bold, font.italic); });
    // With values a text's box is its whole line, ascent and descent, as a
    // reader of the page measures it: texts on neighbouring lines then do
    // not touch. Without, the capitals' box. lift is from the box's centre
    // up to the line's top.
    const double halfline = values ? (ascent + descent) / 2 : capheight / 2;
    const double lift = values ? halfline : ascent - halfline;
    // The room kept between two texts, and between a text and the bar's
    // middle (half the bar's width and a little).
    float barhalf = app::state().settings.opt027;
    if (barhalf <= 0) barhalf = 10;
    const double textgap = values ? 8 : 0, bargap = values ? barhalf + 12 : 0;
    const auto textwidth = [&](const std::string& text) {
        double w = 0;
        skipfailure([&] { w = s.TextWidth(text); });
        return w;
    };
    std::vector<Placed> units;
    if (letters) {
        const double spacew = textwidth(" ");
        for (const Bendshape::Letter& letter : shape.letters) {
            Placed p;
            p.text = letter.text;
            p.letterw = textwidth(letter.text);
            p.spacew = spacew;
            p.halfh = halfline;
            double w = p.letterw;
            if (values)
                for (char c : letter.text) {
                    const std::size_t n = std::string_view("RABCDEFGHKOJ").find(c);
                    if (n == std::string_view::npos || c == ',') continue;
                    const std::string value = app::rtrimnulls((*values)[n]);
                    if (app::isblank(value)) continue;
                    p.values.push_back({static_cast<int>(n), value});
                    w += spacew + textwidth(value);
                }
            // The grid may push each value up to a column on.
            if (grid && !p.values.empty()) w += grid->column * static_cast<double>(p.values.size());
            p.halfw = w / 2;
            units.push_back(std::move(p));
        }
    }
    // Letters stepped off their legs, from the bar's centre at k, with no
    // letter over another; with strokes given (page placement), nor over
    // the bar.
    bool crowded = false;  // a letter found no free place
    double inx0 = x0, inx1 = x1;  // where the letters must stay as printed
    const auto place = [&](double k, double ox, double oy, bool final) {
        crowded = false;
        std::vector<Placed> placed;
        std::vector<std::vector<Point>> page;
        if (values)
            for (const auto& stroke : shape.strokes) {
                page.emplace_back();
                for (const Point& q : stroke) page.back().push_back({ox + (q.x - mx) * k, oy - (q.y - my) * k});
            }
        for (std::size_t i = 0; i < units.size(); ++i) {
            const Bendshape::Letter& letter = shape.letters[i];
            const Placed unit = units[i];
            Placed p = unit;
            const double dx = letter.side.x, dy = -letter.side.y;
            const double lx = ox + (letter.leg.x - mx) * k, ly = oy - (letter.leg.y - my) * k;
            // Without values a letter only steps out along its side; with
            // them a place blocked there is looked for turned a little
            // either way too, so that crowded letters spread round the bar.
            static constexpr double turns[] = {0,    0.25,  -0.25, 0.5,  -0.5, 0.75,  -0.75, 1.0,  -1.0,
                                               1.25, -1.25, 1.5,   -1.5, 1.75, -1.75, 2.0,   -2.0, 2.25,
                                               -2.25, 2.5, -2.5,  2.75, -2.75, 3.0,  -3.0,  3.14};
            const int steps = values ? 30 : 40;
            const std::size_t ways = values ? std::size(turns) : 1;
            Placed first;
            bool free = false;
            for (int step = 0; step < steps && !free; ++step)
                for (std::size_t way = 0; way < ways && !free; ++way) {
                    const double c = std::cos(turns[way]), sn = std::sin(turns[way]);
                    const double ux = dx * c - dy * sn, uy = dx * sn + dy * c;
                    // Far enough out along the way for the box to clear the leg.
                    const double reach = std::min(std::abs(ux) > 1e-9 ? p.halfw / std::abs(ux) : 1e300,
                                                  std::abs(uy) > 1e-9 ? p.halfh / std::abs(uy) : 1e300);
                    const double out = gap + bargap + reach + step * unit.halfh / 2;
                    p.halfw = unit.halfw;
                    p.x = lx + ux * out, p.y = ly + uy * out;
                    if (final && grid) {
                        // The line's top on a third of a row, the values on columns.
                        const double third = grid->row / 3;
                        p.thirds = static_cast<int>(std::lround((p.y - lift - grid->y) / third));
                        p.y = grid->y + p.thirds * third + lift;
                        p.columns.clear();
                        double at = p.x - p.halfw + p.letterw + p.spacew, end = at;
                        for (const auto& [n, value] : p.values) {
                            const int column = static_cast<int>(std::ceil((at - grid->x) / grid->column - 1e-6)) + 2;
                            p.columns.push_back(column);
                            end = grid->x + (column - 2) * grid->column + textwidth(value);
                            at = end + p.spacew;
                        }
                        // The box of the line as printed: the letter just
                        // before its first value's column.
                        if (!p.columns.empty()) {
                            const double start = grid->x + (p.columns.front() - 2) * grid->column - p.spacew - p.letterw;
                            p.x = (start + end) / 2, p.halfw = (end - start) / 2;
                        }
                    }
                    if (step == 0 && way == 0) first = p;
                    const bool covers = std::any_of(placed.begin(), placed.end(), [&](const Placed& q) {
                        return std::abs(p.x - q.x) < p.halfw + q.halfw + textgap &&
                               std::abs(p.y - q.y) < p.halfh + q.halfh + textgap;
                    });
                    const bool onbar =
                        values && std::any_of(page.begin(), page.end(), [&](const std::vector<Point>& st) {
                            for (std::size_t j = 1; j < st.size(); ++j)
                                if (crosses(p.x - p.halfw - bargap, p.y - p.halfh - bargap, p.x + p.halfw + bargap,
                                            p.y + p.halfh + bargap, st[j - 1], st[j]))
                                    return true;
                            return false;
                        });
                    // As printed a value stays in the box.
                    const bool outside = final && values &&
                                         (p.x - p.halfw < inx0 - 1 || p.x + p.halfw > inx1 + 1 ||
                                          p.y - p.halfh < y0 - 1 || p.y + p.halfh > y1 + 1);
                    free = !covers && !onbar && !outside;
                }
            if (!free && values) {
                first.crowded = true;
                crowded = true;
                p = first;
            }
            placed.push_back(p);
        }
        return placed;
    };

    // Fitted evenly, bar and letters together, into the box and centred
    // there; the letters need a few passes as they do not scale.
    double k = std::min(areaw / width, areah / height);
    std::vector<Placed> placed;
    double cx = 0, cy = 0;
    // How well bar and letters at k fit the box (1 just fills it), the
    // centre they take there.
    const auto fitat = [&](double at) {
        placed = place(at, 0, 0, false);
        double lox = -width / 2 * at, hix = width / 2 * at, loy = -height / 2 * at, hiy = height / 2 * at;
        for (const Placed& p : placed) {
            lox = std::min(lox, p.x - p.halfw), hix = std::max(hix, p.x + p.halfw);
            loy = std::min(loy, p.y - p.halfh), hiy = std::max(hiy, p.y + p.halfh);
        }
        cx = (x0 + x1) / 2 - (lox + hix) / 2, cy = (y0 + y1) / 2 - (loy + hiy) / 2;
        return std::min(areaw / std::max(hix - lox, 1e-9), areah / std::max(hiy - loy, 1e-9));
    };
    bool incolumns = false;
    // righttop: how high the right columns may start, right of the caption.
    // oneside: every value on the right (1) or the left (-1) of the bar
    // rather than on its leg's side, in as many columns as they take.
    // crowding: a bar letter that finds no free place at the bar's
    // largest size is left out (its value's line still names it) rather
    // than the bar shrunk to nothing.
    const auto columns = [&](double righttop, int oneside, bool crowding) {
        if (!grid) return false;
        // Lines a whole number of thirds of a row apart, as the values print.
        const double third = grid->row / 3;
        const double pitch = std::ceil((2 * halfline + textgap) / third - 1e-6) * third;
        const auto capacity = [&](double top) {
            return std::max(0, static_cast<int>((y1 - top - third - 2 * halfline) / pitch) + 1);
        };
        const int perside = capacity(lefttop), perright = capacity(righttop);
        if (perside < 1) return false;
        // Each letter's side and height from its leg, with the bar centred.
        struct Item {
            std::size_t unit;
            double y;
        };
        std::vector<Item> left, right;
        for (std::size_t i = 0; i < units.size(); ++i) {
            const Bendshape::Letter& letter = shape.letters[i];
            const double side = letter.leg.x - mx + letter.side.x * width * 0.05;
            (side < 0 ? left : right).push_back({i, -(letter.leg.y - my)});
        }
        const auto byheight = [](const Item& a, const Item& b) { return a.y < b.y; };
        if (oneside > 0) right.insert(right.end(), left.begin(), left.end()), left.clear();
        if (oneside < 0) left.insert(left.end(), right.begin(), right.end()), right.clear();
        std::sort(left.begin(), left.end(), byheight);
        std::sort(right.begin(), right.end(), byheight);
        // A full side hands its lowest over to the other; a side takes a
        // second column when it must.
        const std::size_t full = static_cast<std::size_t>(perside), fullright = static_cast<std::size_t>(perright);
        while (oneside == 0 && left.size() > full && right.size() < fullright)
            right.push_back(left.back()), left.pop_back(), std::sort(right.begin(), right.end(), byheight);
        while (oneside == 0 && right.size() > fullright && left.size() < full)
            left.push_back(right.back()), right.pop_back(), std::sort(left.begin(), left.end(), byheight);
        // More than one column a side holds: the fuller side takes a second
        // column, the other keeps to one.
        if (oneside == 0 && left.size() + right.size() > full + fullright) {
            if (left.size() >= right.size())
                while (right.size() > fullright)
                    left.push_back(right.back()), right.pop_back(), std::sort(left.begin(), left.end(), byheight);
            else
                while (left.size() > full)
                    right.push_back(left.back()), left.pop_back(), std::sort(right.begin(), right.end(), byheight);
        }
        const std::size_t most = oneside == 0 ? 2 : units.size();
        if (left.size() > most * full || right.size() > most * fullright) return false;
        // Each side's columns from the outside in, as wide as their widest
        // line (each value a grid column on at most).
        const double room = gap + 2 * bargap;
        const auto split = [&](const std::vector<Item>& items, std::size_t most) {
            std::vector<std::vector<Item>> cols;
            for (std::size_t i = 0; i < items.size(); i += most)
                cols.emplace_back(items.begin() + static_cast<std::ptrdiff_t>(i),
                                  items.begin() + static_cast<std::ptrdiff_t>(std::min(items.size(), i + most)));
            return cols;
        };
        const auto widthof = [&](const std::vector<Item>& items) {
            double w = 0;
            for (const Item& it : items) w = std::max(w, 2 * units[it.unit].halfw);
            return w;
        };
        const auto leftcols = split(left, full), rightcols = split(right, fullright);
        const double colgap = gap + textgap;
        std::vector<Placed> done;
        std::vector<Item> order;
        double lefts = 0;  // where the left columns end
        const auto stack = [&](const std::vector<Item>& items, double from, double above) {
            const double n = static_cast<double>(items.size());
            const double top = (above + y1) / 2 - ((n - 1) * pitch + 2 * halfline) / 2;
            const int first = std::max(static_cast<int>(std::floor((top - grid->y) / third + 1e-6)),
                                       static_cast<int>(std::ceil((above - grid->y) / third - 1e-6)));
            for (std::size_t i = 0; i < items.size(); ++i) {
                const Item& it = items[i];
                Placed p = units[it.unit];
                // The line's top on a third of a row, a pitch below the last.
                p.thirds = first + static_cast<int>(i * std::lround(pitch / third));
                const double linetop = grid->y + p.thirds * third;
                p.y = linetop + lift;
                double at = from + p.letterw + p.spacew, end = at;
                p.columns.clear();
                for (const auto& [n, value] : p.values) {
                    const int column = static_cast<int>(std::ceil((at - grid->x) / grid->column - 1e-6)) + 2;
                    p.columns.push_back(column);
                    end = grid->x + (column - 2) * grid->column + textwidth(value);
                    at = end + p.spacew;
                }
                const double start = p.columns.empty()
                                         ? from
                                         : grid->x + (p.columns.front() - 2) * grid->column - p.spacew - p.letterw;
                if (p.columns.empty()) end = start + p.letterw;
                p.x = (start + end) / 2, p.halfw = (end - start) / 2;
                done.push_back(p);
                lefts = std::max(lefts, end);
            }
        };
        // The left columns as printed, each after the last one's widest line.
        lefts = x0;
        for (const auto& c : leftcols) {
            stack(c, lefts + (&c == &leftcols.front() ? 0 : colgap), lefttop);
            order.insert(order.end(), c.begin(), c.end());
        }
        // The right ones as wide as their widest line with a grid column on.
        double rightw = 0;
        for (const auto& c : rightcols) rightw += widthof(c) + colgap;
        const double barx0 = leftcols.empty() ? x0 : lefts + room, barx1 = rightcols.empty() ? x1 : x1 - rightw - room;
        if (barx1 - barx0 < areaw * 0.12) return false;
        k = std::min((barx1 - barx0) / width, areah / height);
        cx = (barx0 + barx1) / 2, cy = (y0 + y1) / 2;
        // Right columns that rise beside the caption stay clear of it.
        if (!rightcols.empty() && righttop < y0 && barx1 + room < captionright) return false;
        lefts = barx1 + room - colgap;
        for (auto c = rightcols.rbegin(); c != rightcols.rend(); ++c) {
            stack(*c, lefts + colgap, righttop);
            order.insert(order.end(), c->begin(), c->end());
        }
        // As printed every line stays in the box.
        for (const Placed& p : done)
            if (p.x + p.halfw > x1 + 1 || p.y + p.halfh > y1 + 1) return false;
        // The bar between the columns carries its bare letters, off its
        // legs as ever: the largest bar with which they all find room.
        const std::vector<Placed> withvalues = units;
        // A space round each, so that no two read as one word.
        for (Placed& u : units) u.values.clear(), u.halfw = u.letterw / 2 + u.spacew;
        inx0 = barx0, inx1 = barx1;
        std::vector<Placed> bare;
        bool roomy = false;
        // The bar shrinks to half its size at most: a smaller one only
        // crowds its letters the more.
        const double largest = k;
        for (int step = 0; step < 8 && !roomy; ++step, k *= 0.9) {
            bare = place(k, cx, cy, true);
            roomy = !crowded;
        }
        k /= 0.9;
        if (!roomy && crowding) {
            std::ptrdiff_t fewest = -1;
            for (int step = 0; step < 8; ++step) {
                const double at = largest * std::pow(0.9, step);
                std::vector<Placed> tried = place(at, cx, cy, true);
                const std::ptrdiff_t n =
                    std::count_if(tried.begin(), tried.end(), [](const Placed& p) { return p.crowded; });
                if (fewest < 0 || n < fewest) fewest = n, k = at, bare = std::move(tried);
            }
            std::erase_if(bare, [](const Placed& p) { return p.crowded; });
            roomy = true;
        }
        units = withvalues;
        inx0 = x0, inx1 = x1;
        if (!roomy) return false;
        // Back in the letters' order, the bare letters after.
        placed.assign(units.size(), Placed{});
        for (std::size_t n = 0; n < order.size(); ++n) placed[order[n].unit] = done[n];
        placed.insert(placed.end(), bare.begin(), bare.end());
        return true;
    };
    if (values) {
        // Values stepped round the bar do not grow evenly with it: the
        // largest bar, in steps of a tenth, with which all fit, each value
        // in a free place if any such.
        const double start = k;
        double roomy = 0, fitting = 0;
        for (int step = 0; step < 40 && roomy == 0; ++step) {
            const double at = start * std::pow(0.9, step);
            if (fitat(at) < 1) continue;
            // Judged as printed: on the grid and inside the box.
            if (!crowded) place(at, cx, cy, true);
            if (!crowded) roomy = at;
            else if (fitting == 0) fitting = at;
        }
        k = roomy > 0 ? roomy : fitting > 0 ? fitting : start * std::pow(0.9, 40);
        fitat(k);
        // Values round the bar that leave it smaller than values in columns
        // either side of it would: the columns instead, each value on the
        // side of its leg and in the order of their legs from the top.
        if (grid) {
            const double aroundk = k, aroundx = cx, aroundy = cy;
            // By their legs' sides where that leaves the bar as large as
            // (nearly) with all of them on one side: a bar with many letters
            // crowded on it needs the room between its sides for them.
            struct Layout {
                double k = 0, cx = 0, cy = 0;
                std::vector<Placed> placed;
            };
            Layout best;
            for (bool crowding : {false, true}) {
                if (best.k > 0 || (crowding && roomy > 0)) break;
                for (int oneside : {0, 1, -1}) {
                    Layout side;
                    if (columns(std::min(y0, righttop), oneside, crowding) || columns(y0, oneside, crowding))
                        side = {k, cx, cy, placed};
                    if (side.k > best.k * (oneside == 0 || best.k == 0 ? 1 : 1.25)) best = std::move(side);
                }
            }
            incolumns = best.k > 0 && (roomy == 0 || best.k > roomy);
            if (incolumns) k = best.k, cx = best.cx, cy = best.cy, placed = std::move(best.placed);
            else k = aroundk, cx = aroundx, cy = aroundy;
        }
    }
    for (int pass = 0; !values && pass < 6; ++pass) {
        const double fit = fitat(k);
        if (fit >= 0.999 && fit <= 1.02) break;
        double lox = 1e300, hix = -1e300, loy = 1e300, hiy = -1e300;
        for (const Placed& p : placed) {
            lox = std::min(lox, p.x - p.halfw), hix = std::max(hix, p.x + p.halfw);
            loy = std::min(loy, p.y - p.halfh), hiy = std::max(hiy, p.y + p.halfh);
        }
        lox = std::min(lox, -width / 2 * k), hix = std::max(hix, width / 2 * k);
        loy = std::min(loy, -height / 2 * k), hiy = std::max(hiy, height / 2 * k);
        // What the letters take does not shrink with the bar.
        const double barpart = std::min(width * k / (hix - lox), height * k / (hiy - loy));
        k *= std::max(0.05, 1 - (1 - fit) / std::max(barpart, 0.05));
        if (k <= 0) break;
    }
    // On the page: the bar's centre where the fit put it.
    if (values && !incolumns) placed = place(k, cx, cy, true);
    else if (!values)
        for (Placed& p : placed) p.x += cx, p.y += cy;
    const auto pagex = [&](double x) { return cx + (x - mx) * k; };
    const auto pagey = [&](double y) { return cy - (y - my) * k; };

    float dotsize = app::state().settings.opt027;
    if (dotsize <= 0) dotsize = 10;
    skipfailure([&] { s.setTextColor(0); });
    skipfailure([&] { s.setPenWidth(2.0 * dotsize); });
    for (const auto& stroke : shape.strokes)
        for (std::size_t i = 1; i < stroke.size(); ++i)
            skipfailure([&] {
                s.DrawLine(pagex(stroke[i - 1].x), pagey(stroke[i - 1].y), pagex(stroke[i].x), pagey(stroke[i].y));
            });
    for (const Placed& p : placed)
        skipfailure([&] {
            const double top = p.y - lift;
            double x = p.x - (p.values.empty() ? p.letterw / 2 : p.halfw);
            if (grid && !p.columns.empty()) x = grid->x + (p.columns.front() - 2) * grid->column - p.spacew - p.letterw;
            s.setCurrentX(x);
            s.setCurrentY(top);
            s.Text(p.text);
        });
    return placed;
}

}  // namespace

void drawbendshape(const Bendshape& shape, double x0, double y0, double x1, double y1, bool letters) {
    layoutbendshape(shape, x0, y0, x1, y1, letters, nullptr, nullptr, y0, x0, y0);
}

std::string printbendshape(const Bendshape& shape, int32_t left, int32_t top, double scale,
                           const std::array<std::string, 12>* values, double keepclear,
                           const std::string& caption) {
    const bool letters = scale > smallscale;
    const bool withvalues = letters && values;
    // With values the picture starts under the caption's first place, grid
    // line 1 (bendlabels.cpp): its line's foot in the caption's font.
    double y0 = areatop * scale, righttop = 0, captionright = left, lefttop = y0;
    if (withvalues) {
        if (scale <= 0.6) printfont(7.2f, 0);
        else printlabelfont();
        const platform::PrintFont font = printsurface().font();
        double height = font.size * 20 * 1.2;
        skipfailure([&] {
            height = platform::printfontascent(font.name, font.size, font.bold, font.italic) +
                     platform::printfontdescent(font.name, font.size, font.bold, font.italic);
        });
        const double captiontop = 1440.0 / 9 * scale - 108 - (scale <= 0.6 ? 144 : 0);
        // Notes kept clear of stand at the top right: the left columns may
        // start above them.
        lefttop = std::max(valuestop * scale, captiontop + height + font.size * 20 * 0.5);
        y0 = std::max(lefttop, keepclear);
        // Right of the caption, past the grid columns its place needs, the
        // values may stand from the caption's height.
        double width = 0;
        skipfailure([&] { width = printsurface().TextWidth(caption); });
        const double column = 1440.0 / 10 * scale;
        captionright = left + std::max(-column + width + font.size * 20 * 0.5, 9 * column);
        righttop = keepclear > 0 ? y0 : std::max(captiontop, 0.0);
    }
    // The dimension texts' sizes at the scale; too small a picture for letters.
    if (scale <= 0.6) printfont(6, 0);
    else if (scale <= 0.9) printfont(8, 0);
    else printlabelfont();
    const Textgrid grid{static_cast<double>(left), static_cast<double>(top), 1440.0 / 10 * scale, 1440.0 / 9 * scale};
    // With values the picture takes its whole width.
    const double x0 = withvalues ? valuesleft : arealeft, x1 = withvalues ? valuesright : arearight;
    const auto placed = layoutbendshape(shape, left + x0 * scale, top + y0, left + x1 * scale,
                                        top + areabottom * scale, letters, withvalues ? values : nullptr,
                                        withvalues ? &grid : nullptr, top + std::min(righttop, y0), captionright,
                                        top + lefttop);
    // Each value's place as a label group: dimension, row, column and the
    // letter of its third of a row.
    auto twodigits = [](int n) {
        n = std::clamp(n, 0, 99);
        return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
    };
    std::string entry;
    for (const Placed& p : placed) {
        const int row = static_cast<int>(std::lround(p.thirds / 3.0));
        const int third = p.thirds - 3 * row;
        const char letter = third < 0 ? 'R' : third > 0 ? 'T' : 'S';
        for (std::size_t i = 0; i < p.values.size() && i < p.columns.size(); ++i)
            entry += twodigits(p.values[i].first) + twodigits(row) + twodigits(p.columns[i]) + letter;
    }
    return entry;
}

}  // namespace printing
