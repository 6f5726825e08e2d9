#include "printing/pictures/bendshapes.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <cmath>

#include "app/language/text.h"
#include "app/state/state.h"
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
// line 1 and clear of its grid columns 1 to 9, which it needs free; down
// to dot row 74, not 80: the bending details stand a picture at 0.8 1.75
// tenths of an inch under its row's line, six rows to a page, and the
// sixth row's line is but an inch above the page's foot.
constexpr double valuesleft = 8 * 24, valuesright = 158 * 24, valuestop = 17 * 20, valuesbottom = 74 * 20;

// Up to this scale a picture is too small for letters, as a custom type's.
constexpr double smallscale = 0.25;

// The grid the dimension texts of a picture snap to (bendlabels.h): grid
// column c at x + (c - 2) x column, grid row r at y + r x row, a text's
// top on a third of a row.
struct Textgrid {
    double x = 0, y = 0, column = 0, row = 0;
    // The top of the picture's place (the caption's line in it), by which
    // a bar is judged too small.
    double placetop = 0;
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
    // Each letter with its values in a line of its own beside its leg, the
    // bar at k with its centre at (ox, oy), as a long flat bar with many
    // values is dimensioned on a shop drawing: the lines on thirds of a
    // row anywhere in the box off the bar, each letter's as near its leg
    // as is free, on the leg's side where it can. How far they stand from
    // their legs in all, or -1 when a letter finds no place within reach
    // of its leg.
    const auto inlines = [&](double at, double ox, double oy, std::vector<Placed>& done) {
        if (!grid || units.empty()) return -1.0;
        const double third = grid->row / 3;
        const int first = static_cast<int>(std::ceil((y0 - grid->y) / third - 1e-6));
        const int last = static_cast<int>(std::floor((y1 - 2 * halfline - grid->y) / third + 1e-6));
        const int firstcolumn = static_cast<int>(std::ceil((x0 - grid->x) / grid->column - 1e-6)) + 2;
        const int lastcolumn = static_cast<int>(std::floor((x1 - grid->x) / grid->column + 1e-6)) + 2;
        std::vector<std::vector<Point>> page;
        for (const auto& stroke : shape.strokes) {
            page.emplace_back();
            for (const Point& q : stroke) page.back().push_back({ox + (q.x - mx) * at, oy - (q.y - my) * at});
        }
        // A letter's line beside its leg: from the left, so the order of the legs.
        std::vector<std::size_t> order(units.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            return shape.letters[a].leg.x < shape.letters[b].leg.x;
        });
        const double reach = 0.4 * std::max(areaw, areah);
        done.assign(units.size(), Placed{});
        std::vector<const Placed*> taken;
        double total = 0;
        for (std::size_t i : order) {
            const Bendshape::Letter& letter = shape.letters[i];
            const double lx = ox + (letter.leg.x - mx) * at, ly = oy - (letter.leg.y - my) * at;
            const double sx = letter.side.x, sy = -letter.side.y;
            struct Candidate {
                double cost;
                Placed p;
            };
            std::vector<Candidate> candidates;
            for (int t = first; t <= last; ++t)
                for (int c = firstcolumn; c <= lastcolumn; ++c) {
                    Placed p = units[i];
                    p.thirds = t;
                    p.y = grid->y + t * third + lift;
                    const double start = grid->x + (c - 2) * grid->column - p.spacew - p.letterw;
                    double at2 = start + p.letterw + p.spacew, end = start + p.letterw;
                    p.columns.clear();
                    for (const auto& [n, value] : p.values) {
                        const int column = static_cast<int>(std::ceil((at2 - grid->x) / grid->column - 1e-6)) + 2;
                        p.columns.push_back(column);
                        end = grid->x + (column - 2) * grid->column + textwidth(value);
                        at2 = end + p.spacew;
                    }
                    if (start < x0 - 1 || end > x1 + 1) continue;
                    p.x = (start + end) / 2, p.halfw = (end - start) / 2;
                    // From the leg to the nearest point of the line's box.
                    const double dx = std::max({start - lx, 0.0, lx - end});
                    const double dy = std::max({p.y - p.halfh - ly, 0.0, ly - p.y - p.halfh});
                    const double distance = std::hypot(dx, dy);
                    if (distance > reach) continue;
                    // The other side of the leg than its letter's costs a line or two.
                    const bool across = (p.x - lx) * sx + (p.y - ly) * sy < 0;
                    candidates.push_back({distance + (across ? 6 * halfline : 0), std::move(p)});
                }
            std::sort(candidates.begin(), candidates.end(),
                      [](const Candidate& a, const Candidate& b) { return a.cost < b.cost; });
            bool free = false;
            for (const Candidate& candidate : candidates) {
                const Placed& p = candidate.p;
                // Two spaces at least between lines side by side, so that
                // none reads on into the next.
                const bool covers = std::any_of(taken.begin(), taken.end(), [&](const Placed* q) {
                    return std::abs(p.x - q->x) < p.halfw + q->halfw + 2 * p.spacew &&
                           std::abs(p.y - q->y) < p.halfh + q->halfh + textgap;
                });
                if (covers) continue;
                const bool onbar = std::any_of(page.begin(), page.end(), [&](const std::vector<Point>& st) {
                    for (std::size_t j = 1; j < st.size(); ++j)
                        if (crosses(p.x - p.halfw - bargap, p.y - p.halfh - bargap, p.x + p.halfw + bargap,
                                    p.y + p.halfh + bargap, st[j - 1], st[j]))
                            return true;
                    return false;
                });
                if (onbar) continue;
                done[i] = p;
                total += candidate.cost;
                free = true;
                break;
            }
            if (!free) return -1.0;
            taken.push_back(&done[i]);
        }
        return total;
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
            // A bar left under half its place both ways, or a letter left
            // off the bar or crowded on it: each letter with its values in a
            // line by its leg instead, where that leaves the bar larger (a
            // small bar) or at least six tenths of its size (crowded letters).
            const bool wascolumns = incolumns;
            if (!incolumns) placed = place(k, cx, cy, true), incolumns = true;
            const bool small = k * width < areaw / 2 && k * height < (y1 - grid->placetop) / 2;
            const bool leftout =
                wascolumns ? placed.size() < 2 * units.size()
                           : std::any_of(placed.begin(), placed.end(), [](const Placed& p) { return p.crowded; });
            const double chosenk = k, chosenx = cx, choseny = cy;
            std::vector<Placed> chosen = placed;
            bool lined = false;
            const double largest = std::min(areaw / width, areah / height);
            for (int step = 0; step < 24 && !lined; ++step) {
                const double at = largest * std::pow(0.9, step);
                if (!(small || leftout) || at < chosenk * (small ? 1 : 0.6)) break;
                // The bar where its letters stand nearest their legs.
                const double roomx = std::max(0.0, areaw - width * at), roomdown = std::max(0.0, areah - height * at);
                double least = -1;
                std::vector<Placed> tried;
                for (double fy : {0.5, 0.375, 0.625, 0.25, 0.75, 0.125, 0.875, 0.0, 1.0})
                    for (double fx : {0.5, 0.25, 0.75}) {
                        const double ox = std::min(x0, x1) + width * at / 2 + fx * roomx;
                        const double oy = std::min(y0, y1) + height * at / 2 + fy * roomdown;
                        const double cost = inlines(at, ox, oy, tried);
                        if (cost >= 0 && (least < 0 || cost < least))
                            least = cost, k = at, cx = ox, cy = oy, placed = tried;
                    }
                lined = least >= 0;
            }
            if (!lined) k = chosenk, cx = chosenx, cy = choseny, placed = std::move(chosen);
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
    const Textgrid grid{static_cast<double>(left), static_cast<double>(top), 1440.0 / 10 * scale, 1440.0 / 9 * scale,
                        top + valuestop * scale};
    // With values the picture takes its whole width.
    const double x0 = withvalues ? valuesleft : arealeft, x1 = withvalues ? valuesright : arearight;
    const auto placed = layoutbendshape(shape, left + x0 * scale, top + y0, left + x1 * scale,
                                        top + (withvalues ? valuesbottom : areabottom) * scale, letters,
                                        withvalues ? values : nullptr,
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
