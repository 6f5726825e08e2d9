#include "platform/grid.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/ui.h"

namespace platform {

namespace {

// A property as set on a cell, a row, a column or the sheet; seq orders
// the writes (0: never set), so the latest one that covers a cell wins.
template <class T>
struct Attr {
    T value{};
    uint64_t seq = 0;
};

struct Style {
    Attr<Color> back, fore, lockback, lockfore;
    Attr<bool> lock, bold;
    Attr<int> celltype, align, maxlen, decimals;
    Attr<std::string> combolist;
};

uint64_t key(int col, int row) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(row)) << 32) | static_cast<uint32_t>(col);
}
int keyrow(uint64_t k) { return static_cast<int>(k >> 32); }
int keycol(uint64_t k) { return static_cast<int>(k & 0xFFFFFFFFu); }

constexpr int defaultmaxlen = 60;
constexpr int defaultdecimals = 2;
constexpr double defaultwidth = 8;
constexpr double defaultheaderwidth = 4;
constexpr int framebreadth = twipsperpixel;  // one pixel each side
constexpr int scrollbarbreadth = 16 * twipsperpixel;
constexpr int minrowheight = 285;            // a line of the original's rows
constexpr int cellmargins = 6 * twipsperpixel;  // three pixels each side of a cell's text

// "A" .. "Z", "AA" ...
std::string columnletters(int col) {
    std::string s;
    while (col > 0) {
        --col;
        s.insert(s.begin(), static_cast<char>('A' + col % 26));
        col /= 26;
    }
    return s;
}

std::vector<std::string> splittabs(const std::string& list) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < list.size()) {
        size_t tab = list.find('\t', start);
        if (tab == std::string::npos) tab = list.size();
        out.push_back(list.substr(start, tab - start));
        start = tab + 1;
    }
    return out;
}

// The shown text of a float cell: its number with the given decimals.
std::string floattext(const std::string& text, int decimals) {
    size_t b = text.find_first_not_of(' ');
    if (b == std::string::npos) return "";
    size_t e = text.find_last_not_of(' ');
    const char* first = text.data() + b;
    const char* last = text.data() + e + 1;
    if (*first == '+') ++first;
    double v = 0;
    auto [end, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
    if (ec != std::errc() || end != last || !std::isfinite(v)) return "";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", std::clamp(decimals, 0, 14), v);
    std::string s = buf;
    if (s.find_first_not_of("-0.") == std::string::npos && s[0] == '-') s.erase(0, 1);  // no "-0.00"
    return s;
}

}  // namespace

struct Grid::Sheet {
    int maxrows = 500;
    int maxcols = 500;
    uint64_t seq = 0;
    Style sheet;
    std::map<int, Style> rows, cols;
    std::unordered_map<uint64_t, Style> cells;
    std::unordered_map<uint64_t, std::string> texts;
    std::unordered_map<uint64_t, std::array<Grid::Side, 4>> borders;  // left, right, top, bottom
    std::map<int, std::string> colheaders, rowheaders;
    double width = defaultwidth;
    double headerwidth = defaultheaderwidth;
    std::map<int, double> widths;
    std::set<int> hidden;

    template <class T>
    const Attr<T>* latest(Attr<T> Style::*m, int col, int row) const {
        const Attr<T>* best = &(sheet.*m);
        auto take = [&](const Attr<T>& a) {
            if (a.seq > best->seq) best = &a;
        };
        if (col >= 1)
            if (auto it = cols.find(col); it != cols.end()) take(it->second.*m);
        if (row >= 1)
            if (auto it = rows.find(row); it != rows.end()) take(it->second.*m);
        if (col >= 1 && row >= 1)
            if (auto it = cells.find(key(col, row)); it != cells.end()) take(it->second.*m);
        return best;
    }
    template <class T>
    T get(Attr<T> Style::*m, int col, int row, const T& fallback) const {
        const Attr<T>* a = latest(m, col, row);
        return a->seq ? a->value : fallback;
    }
    bool isset(Attr<Color> Style::*m, int col, int row) const { return latest(m, col, row)->seq != 0; }

    // Writes a property over a range: the sheet, whole columns, whole
    // rows or single cells.
    template <class T>
    void set(const Grid::Range& r, Attr<T> Style::*m, const T& value) {
        Attr<T> a{value, ++seq};
        if (r.allcols && r.allrows) {
            sheet.*m = a;
        } else if (r.allrows) {
            for (int c = std::max(1, r.c1); c <= std::min(r.c2, maxcols); ++c) cols[c].*m = a;
        } else if (r.allcols) {
            for (int row = std::max(1, r.r1); row <= std::min(r.r2, maxrows); ++row) rows[row].*m = a;
        } else {
            for (int row = std::max(1, r.r1); row <= std::min(r.r2, maxrows); ++row)
                for (int c = std::max(1, r.c1); c <= std::min(r.c2, maxcols); ++c) cells[key(c, row)].*m = a;
        }
    }

    // Drops what lies beyond the sheet's rows and columns.
    template <class Map>
    void trim(Map& map) {
        for (auto it = map.begin(); it != map.end();) {
            int r = keyrow(it->first), c = keycol(it->first);
            if (r > maxrows || c > maxcols)
                it = map.erase(it);
            else
                ++it;
        }
    }
};

namespace {
constexpr unsigned bit(Aspect a) { return 1u << static_cast<unsigned>(a); }
}  // namespace

Grid::Grid(Form& form, std::string name, Control* container)
    : Control(form, Kind::Grid, std::move(name), container), sheet_(std::make_unique<Sheet>()) {
    width_ = 4800;
    height_ = 3000;
    backcolor_ = vbWindowBackground;
    forecolor_ = vbWindowText;
}

Grid::~Grid() = default;

void Grid::changed(Aspect aspect) {
    if (!redraw_) {
        pending_ |= bit(aspect);
        return;
    }
    notify(aspect);
}

void Grid::setReDraw(bool redraw) {
    redraw_ = redraw;
    if (!redraw_ || !pending_) return;
    unsigned pending = pending_;
    pending_ = 0;
    for (Aspect a : {Aspect::State, Aspect::Text, Aspect::Colors, Aspect::Selection})
        if (pending & bit(a)) notify(a);
}

// ---------------------------------------------------------------- sheet

int Grid::maxRows() const { return sheet_->maxrows; }
int Grid::maxCols() const { return sheet_->maxcols; }

void Grid::setMaxRows(int rows) {
    if (rows < 0) invalidproperty(name_ + ".MaxRows");
    Sheet& s = *sheet_;
    if (rows == s.maxrows) return;
    s.maxrows = rows;
    s.trim(s.texts);
    s.trim(s.cells);
    s.trim(s.borders);
    s.rows.erase(s.rows.upper_bound(rows), s.rows.end());
    s.rowheaders.erase(s.rowheaders.upper_bound(rows), s.rowheaders.end());
    if (activerow_ > rows) {
        if (editing_) canceledit();
        activerow_ = std::max(1, rows);
    }
    toprow_ = std::clamp(toprow_, 1, std::max(1, rows));
    changed(Aspect::State);
}

void Grid::setMaxCols(int cols) {
    if (cols < 0) invalidproperty(name_ + ".MaxCols");
    Sheet& s = *sheet_;
    if (cols == s.maxcols) return;
    s.maxcols = cols;
    s.trim(s.texts);
    s.trim(s.cells);
    s.trim(s.borders);
    s.cols.erase(s.cols.upper_bound(cols), s.cols.end());
    s.colheaders.erase(s.colheaders.upper_bound(cols), s.colheaders.end());
    s.widths.erase(s.widths.upper_bound(cols), s.widths.end());
    s.hidden.erase(s.hidden.upper_bound(cols), s.hidden.end());
    if (activecol_ > cols) {
        if (editing_) canceledit();
        activecol_ = std::max(1, cols);
    }
    leftcol_ = std::clamp(leftcol_, std::min(colsfrozen_ + 1, std::max(1, cols)), std::max(1, cols));
    changed(Aspect::State);
}

// ---------------------------------------------------------------- addressing

void Grid::setRow(int row) {
    if (row < -1) invalidproperty(name_ + ".Row");
    row_ = row;
}
void Grid::setCol(int col) {
    if (col < -1) invalidproperty(name_ + ".Col");
    col_ = col;
}
void Grid::setRow2(int row) {
    if (row < -1) invalidproperty(name_ + ".Row2");
    row2_ = row;
}
void Grid::setCol2(int col) {
    if (col < -1) invalidproperty(name_ + ".Col2");
    col2_ = col;
}

Grid::Range Grid::addressed() const {
    Range r{col_, col_, row_, row_, col_ == -1, row_ == -1};
    if (blockmode_) {
        r.allcols = col_ == -1 || col2_ == -1;
        r.allrows = row_ == -1 || row2_ == -1;
        r.c1 = std::min(col_, col2_);
        r.c2 = std::max(col_, col2_);
        r.r1 = std::min(row_, row2_);
        r.r2 = std::max(row_, row2_);
    }
    if (r.allcols) {
        r.c1 = 1;
        r.c2 = sheet_->maxcols;
    }
    if (r.allrows) {
        r.r1 = 1;
        r.r2 = sheet_->maxrows;
    }
    return r;
}

bool Grid::oncells(int col, int row) const {
    return col >= 1 && row >= 1 && col <= sheet_->maxcols && row <= sheet_->maxrows;
}

// ---------------------------------------------------------------- texts

std::string Grid::storedtext(int col, int row) const {
    auto it = sheet_->texts.find(key(col, row));
    return it == sheet_->texts.end() ? std::string() : it->second;
}

void Grid::storetext(int col, int row, const std::string& text) {
    Sheet& s = *sheet_;
    if (row == 0 && col >= 1 && col <= s.maxcols) {
        s.colheaders[col] = text;
    } else if (col == 0 && row >= 1 && row <= s.maxrows) {
        s.rowheaders[row] = text;
    } else if (oncells(col, row)) {
        if (text.empty())
            s.texts.erase(key(col, row));
        else
            s.texts[key(col, row)] = text;
        if (editing_ && col == activecol_ && row == activerow_) {
            // The program rewrote the cell being edited: the edit goes on
            // from the new text.
            edittext_ = text;
            caret_ = static_cast<int>(text.size());
            edited_ = false;
        }
    }
}

std::string Grid::headertext(int col, int row) const {
    const Sheet& s = *sheet_;
    if (row == 0 && col >= 1) {
        auto it = s.colheaders.find(col);
        return it != s.colheaders.end() ? it->second : columnletters(col);
    }
    if (col == 0 && row >= 1) {
        auto it = s.rowheaders.find(row);
        return it != s.rowheaders.end() ? it->second : std::to_string(row);
    }
    return "";
}

// The text a cell shows: the edit in the cell being edited, a float cell's
// number formatted.
std::string Grid::shown(int col, int row) const {
    if (row == 0 || col == 0) return headertext(col, row);
    if (!oncells(col, row)) return "";
    if (editing_ && col == activecol_ && row == activerow_) return edittext_;
    std::string t = storedtext(col, row);
    if (sheet_->get(&Style::celltype, col, row, static_cast<int>(CellTypeEdit)) == CellTypeFloat)
        return floattext(t, sheet_->get(&Style::decimals, col, row, defaultdecimals));
    return t;
}

std::string Grid::text() const {
    if (col_ < 0 || row_ < 0) return "";
    return shown(col_, row_);
}

void Grid::setText(const std::string& text) {
    Range r = addressed();
    if (!blockmode_ && !r.allcols && !r.allrows) {
        storetext(col_, row_, text);
    } else {
        for (int row = std::max(1, r.r1); row <= std::min(r.r2, sheet_->maxrows); ++row)
            for (int col = std::max(1, r.c1); col <= std::min(r.c2, sheet_->maxcols); ++col) storetext(col, row, text);
    }
    changed(Aspect::Text);
}

std::string Grid::value() const {
    if (col_ < 0 || row_ < 0) return "";
    if (row_ == 0 || col_ == 0) return headertext(col_, row_);
    if (editing_ && col_ == activecol_ && row_ == activerow_) return edittext_;
    return storedtext(col_, row_);
}

void Grid::setValue(const std::string& value) { setText(value); }

std::string Grid::GetText(int col, int row) const { return col < 0 || row < 0 ? "" : shown(col, row); }

void Grid::SetText(int col, int row, const std::string& text) {
    if (col < 0 || row < 0) return;
    storetext(col, row, text);
    changed(Aspect::Text);
}

// ---------------------------------------------------------------- cell properties

// Reading gives the addressed cell's property, or with -1 that of the
// column, row or sheet as a whole.

Color Grid::backColor() const { return sheet_->get(&Style::back, col_, row_, static_cast<Color>(vbWindowBackground)); }
void Grid::setBackColor(Color color) {
    sheet_->set(addressed(), &Style::back, color);
    changed(Aspect::Colors);
}
Color Grid::foreColor() const { return sheet_->get(&Style::fore, col_, row_, static_cast<Color>(vbWindowText)); }
void Grid::setForeColor(Color color) {
    sheet_->set(addressed(), &Style::fore, color);
    changed(Aspect::Colors);
}
Color Grid::lockBackColor() const {
    return sheet_->isset(&Style::lockback, col_, row_) ? sheet_->get(&Style::lockback, col_, row_, Color{}) : backColor();
}
void Grid::setLockBackColor(Color color) {
    sheet_->set(addressed(), &Style::lockback, color);
    changed(Aspect::Colors);
}
Color Grid::lockForeColor() const {
    return sheet_->isset(&Style::lockfore, col_, row_) ? sheet_->get(&Style::lockfore, col_, row_, Color{}) : foreColor();
}
void Grid::setLockForeColor(Color color) {
    sheet_->set(addressed(), &Style::lockfore, color);
    changed(Aspect::Colors);
}
bool Grid::lock() const { return sheet_->get(&Style::lock, col_, row_, false); }
void Grid::setLock(bool locked) {
    sheet_->set(addressed(), &Style::lock, locked);
    if (editing_ && locked && !editable(activecol_, activerow_)) canceledit();
    changed(Aspect::Colors);
}
bool Grid::fontBold() const { return sheet_->get(&Style::bold, col_, row_, font_.bold); }
void Grid::setFontBold(bool bold) {
    sheet_->set(addressed(), &Style::bold, bold);
    changed(Aspect::Colors);
}
int Grid::cellType() const { return sheet_->get(&Style::celltype, col_, row_, static_cast<int>(CellTypeEdit)); }
void Grid::setCellType(int type) {
    if (type != CellTypeEdit && type != CellTypeFloat && type != CellTypeComboBox)
        invalidproperty(name_ + ".CellType");
    sheet_->set(addressed(), &Style::celltype, type);
    if (editing_ && !editable(activecol_, activerow_)) canceledit();
    changed(Aspect::Text);
}
int Grid::typeHAlign() const { return sheet_->get(&Style::align, col_, row_, static_cast<int>(TypeHAlignLeft)); }
void Grid::setTypeHAlign(int align) {
    if (align < TypeHAlignLeft || align > TypeHAlignCenter) invalidproperty(name_ + ".TypeHAlign");
    sheet_->set(addressed(), &Style::align, align);
    changed(Aspect::Colors);
}
int Grid::typeMaxEditLen() const { return sheet_->get(&Style::maxlen, col_, row_, defaultmaxlen); }
void Grid::setTypeMaxEditLen(int length) {
    if (length < 0) invalidproperty(name_ + ".TypeMaxEditLen");
    sheet_->set(addressed(), &Style::maxlen, length);
}
int Grid::typeFloatDecimalPlaces() const { return sheet_->get(&Style::decimals, col_, row_, defaultdecimals); }
void Grid::setTypeFloatDecimalPlaces(int places) {
    if (places < 0 || places > 14) invalidproperty(name_ + ".TypeFloatDecimalPlaces");
    sheet_->set(addressed(), &Style::decimals, places);
    changed(Aspect::Text);
}
std::string Grid::typeComboBoxList() const { return sheet_->get(&Style::combolist, col_, row_, std::string()); }
void Grid::setTypeComboBoxList(const std::string& list) {
    sheet_->set(addressed(), &Style::combolist, list);
    changed(Aspect::Text);
}

std::vector<std::string> Grid::comboitems(int col, int row) const {
    return splittabs(sheet_->get(&Style::combolist, col, row, std::string()));
}

int Grid::typeComboBoxCurSel() const {
    if (!oncells(col_, row_)) return -1;
    std::vector<std::string> items = comboitems(col_, row_);
    auto it = std::find(items.begin(), items.end(), shown(col_, row_));
    return it == items.end() ? -1 : static_cast<int>(it - items.begin());
}

void Grid::setTypeComboBoxCurSel(int index) {
    Range r = addressed();
    for (int row = std::max(1, r.r1); row <= std::min(r.r2, sheet_->maxrows); ++row)
        for (int col = std::max(1, r.c1); col <= std::min(r.c2, sheet_->maxcols); ++col) {
            std::vector<std::string> items = comboitems(col, row);
            if (index >= -1 && index < static_cast<int>(items.size()))
                storetext(col, row, index < 0 ? std::string() : items[index]);
        }
    changed(Aspect::Text);
}

bool Grid::colHidden() const { return col_ >= 0 && sheet_->hidden.count(col_) > 0; }

void Grid::setColHidden(bool hidden) {
    int c1 = col_, c2 = blockmode_ ? col2_ : col_;
    if (c1 > c2) std::swap(c1, c2);
    if (c1 == -1 || (blockmode_ && col2_ == -1)) {
        c1 = 1;
        c2 = sheet_->maxcols;
    }
    for (int c = std::max(0, c1); c <= std::min(c2, sheet_->maxcols); ++c) {
        if (hidden)
            sheet_->hidden.insert(c);
        else
            sheet_->hidden.erase(c);
    }
    changed(Aspect::State);
}

void Grid::SetCellBorder(int col, int row, int col2, int row2, int type, Color color, int style) {
    if (style < CellBorderStyleNone || style > CellBorderStyleDot) invalidproperty(name_ + ".CellBorderStyle");
    Sheet& s = *sheet_;
    int c1 = std::min(col, col2), c2 = std::max(col, col2), r1 = std::min(row, row2), r2 = std::max(row, row2);
    if (col == -1 || col2 == -1) {
        c1 = 1;
        c2 = s.maxcols;
    }
    if (row == -1 || row2 == -1) {
        r1 = 1;
        r2 = s.maxrows;
    }
    c1 = std::max(1, c1);
    r1 = std::max(1, r1);
    c2 = std::min(c2, s.maxcols);
    r2 = std::min(r2, s.maxrows);
    Side side{style, color};
    for (int r = r1; r <= r2; ++r)
        for (int c = c1; c <= c2; ++c) {
            auto& b = s.borders[key(c, r)];
            if (type & CellBorderLeft || (type & CellBorderOutline && c == c1)) b[0] = side;
            if (type & CellBorderRight || (type & CellBorderOutline && c == c2)) b[1] = side;
            if (type & CellBorderTop || (type & CellBorderOutline && r == r1)) b[2] = side;
            if (type & CellBorderBottom || (type & CellBorderOutline && r == r2)) b[3] = side;
        }
    changed(Aspect::Colors);
}

// ---------------------------------------------------------------- columns and rows

double Grid::colWidth(int col) const {
    const Sheet& s = *sheet_;
    if (col == 0) return s.headerwidth;
    if (col < 0) return s.width;
    auto it = s.widths.find(col);
    return it == s.widths.end() ? s.width : it->second;
}

void Grid::setColWidth(int col, double width) {
    if (width < 0 || !std::isfinite(width)) invalidproperty(name_ + ".ColWidth");
    Sheet& s = *sheet_;
    if (col == 0) {
        s.headerwidth = width;
    } else if (col == -1) {
        s.width = width;
        s.widths.clear();
    } else if (col <= s.maxcols) {
        s.widths[col] = width;
    }
    changed(Aspect::State);
}

double Grid::charwidth() const { return ui().textwidth("0", font_.name, font_.size, false); }

bool Grid::colshown(int col) const {
    if (col == 0) return displayrowheaders_ && !sheet_->hidden.count(0);
    return col >= 1 && col <= sheet_->maxcols && !sheet_->hidden.count(col);
}

int Grid::colwidthtwips(int col) const {
    if (!colshown(col)) return 0;
    return static_cast<int>(std::lround(colWidth(col) * charwidth())) + cellmargins;
}

int Grid::rowheighttwips(int row) const {
    if (row == 0 && !displaycolheaders_) return 0;
    int line = ui().textheight("0", font_.name, font_.size, font_.bold) + twipsperpixel;
    return std::max(line, minrowheight);
}

void Grid::setviewport(int width, int height) {
    viewportwidth_ = width;
    viewportheight_ = height;
}

int Grid::viewwidth() const {
    if (viewportwidth_ > 0) return viewportwidth_;
    int w = width_ - 2 * framebreadth;
    if (scrollbars_ & ScrollBarsVertical) w -= scrollbarbreadth;
    return w;
}

int Grid::viewheight() const {
    if (viewportheight_ > 0) return viewportheight_;
    int h = height_ - 2 * framebreadth;
    if (scrollbars_ & ScrollBarsHorizontal) h -= scrollbarbreadth;
    return h;
}

// ---------------------------------------------------------------- look

void Grid::setColsFrozen(int cols) {
    if (cols < 0) invalidproperty(name_ + ".ColsFrozen");
    colsfrozen_ = cols;
    leftcol_ = std::max(leftcol_, std::min(cols + 1, std::max(1, sheet_->maxcols)));
    changed(Aspect::State);
}

void Grid::setLeftCol(int col) {
    int lo = std::min(colsfrozen_ + 1, std::max(1, sheet_->maxcols));
    leftcol_ = std::clamp(col, lo, std::max(lo, sheet_->maxcols));
    changed(Aspect::Selection);
}

void Grid::setTopRow(int row) {
    toprow_ = std::clamp(row, 1, std::max(1, sheet_->maxrows));
    changed(Aspect::Selection);
}

void Grid::setDisplayColHeaders(bool show) {
    displaycolheaders_ = show;
    changed(Aspect::State);
}

void Grid::setDisplayRowHeaders(bool show) {
    displayrowheaders_ = show;
    changed(Aspect::State);
}

void Grid::setScrollBars(int bars) {
    if (bars < ScrollBarsNone || bars > ScrollBarsBoth) invalidproperty(name_ + ".ScrollBars");
    scrollbars_ = bars;
    changed(Aspect::State);
}

void Grid::setUserResize(int resize) {
    if (resize < UserResizeNone || resize > UserResizeBoth) invalidproperty(name_ + ".UserResize");
    userresize_ = resize;
    changed(Aspect::State);
}

void Grid::setEditEnterAction(int action) {
    if (action < EditEnterActionNone || action > EditEnterActionNextRow) invalidproperty(name_ + ".EditEnterAction");
    enteraction_ = action;
}

void Grid::setGridColor(Color color) {
    gridcolor_ = color;
    changed(Aspect::Colors);
}

void Grid::setGridSolid(bool solid) {
    gridsolid_ = solid;
    changed(Aspect::Colors);
}

void Grid::setGrayAreaBackColor(Color color) {
    grayarea_ = color;
    changed(Aspect::Colors);
}

Grid::CellLook Grid::look(int col, int row) const {
    CellLook l;
    if (!oncells(col, row)) return l;
    const Sheet& s = *sheet_;
    l.text = shown(col, row);
    l.locked = s.get(&Style::lock, col, row, false);
    l.back = s.get(&Style::back, col, row, static_cast<Color>(vbWindowBackground));
    l.fore = s.get(&Style::fore, col, row, static_cast<Color>(vbWindowText));
    if (l.locked && s.isset(&Style::lockback, col, row)) l.back = s.get(&Style::lockback, col, row, Color{});
    if (l.locked && s.isset(&Style::lockfore, col, row)) l.fore = s.get(&Style::lockfore, col, row, Color{});
    l.align = s.get(&Style::align, col, row, static_cast<int>(TypeHAlignLeft));
    l.bold = s.get(&Style::bold, col, row, font_.bold);
    l.celltype = s.get(&Style::celltype, col, row, static_cast<int>(CellTypeEdit));
    if (auto it = s.borders.find(key(col, row)); it != s.borders.end()) {
        l.left = it->second[0];
        l.right = it->second[1];
        l.top = it->second[2];
        l.bottom = it->second[3];
    }
    return l;
}

// ---------------------------------------------------------------- the active cell

bool Grid::editable(int col, int row) const {
    if (!oncells(col, row)) return false;
    if (sheet_->get(&Style::lock, col, row, false)) return false;
    return sheet_->get(&Style::celltype, col, row, static_cast<int>(CellTypeEdit)) != CellTypeComboBox;
}

void Grid::SetActiveCell(int col, int row) {
    if (!oncells(col, row)) return;
    ++codemoves_;
    commitedit();
    setactive(col, row);
}

void Grid::setactive(int col, int row) {
    ++codemoves_;
    activecol_ = col;
    activerow_ = row;
    showcell(col, row);
    changed(Aspect::Selection);
}

int Grid::nextcol(int col, int step) const {
    for (int c = col + step; c >= 1 && c <= sheet_->maxcols; c += step)
        if (!sheet_->hidden.count(c)) return c;
    return 0;
}

int Grid::nextrow(int row, int step) const {
    int r = row + step;
    return r >= 1 && r <= sheet_->maxrows ? r : 0;
}

int Grid::lastcol() const { return nextcol(sheet_->maxcols + 1, -1); }
int Grid::lastrow() const { return nextrow(sheet_->maxrows + 1, -1); }

// Rows shown from the top row in the viewport (at least one); rows are
// all as high.
int Grid::pagerows() const {
    return std::max(1, (viewheight() - rowheighttwips(0)) / rowheighttwips(1));
}

// Scrolls so that the cell is in view, as the grid does when its active
// cell moves.
void Grid::showcell(int col, int row) {
    if (col > colsfrozen_ && col <= sheet_->maxcols) {
        if (col < leftcol_) {
            leftcol_ = col;
        } else {
            double perchar = charwidth();
            auto width = [&](int c) {
                return colshown(c) ? static_cast<int>(std::lround(colWidth(c) * perchar)) + cellmargins : 0;
            };
            int space = viewwidth() - width(0);
            for (int c = 1; c <= colsfrozen_; ++c) space -= width(c);
            int used = 0;
            for (int c = leftcol_; c <= col; ++c) used += width(c);
            while (leftcol_ < col && used > space) used -= width(leftcol_++);
        }
    }
    if (row >= 1 && row <= sheet_->maxrows) {
        if (row < toprow_)
            toprow_ = row;
        else if (row - toprow_ + 1 > pagerows())
            toprow_ = row - pagerows() + 1;
    }
}

// ---------------------------------------------------------------- editing

void Grid::beginedit(bool keeptext) {
    if (editing_ || !editable(activecol_, activerow_)) return;
    editing_ = true;
    edited_ = false;
    edittext_ = keeptext ? storedtext(activecol_, activerow_) : std::string();
    caret_ = static_cast<int>(edittext_.size());
    changed(Aspect::Text);
}

void Grid::commitedit() {
    if (!editing_) return;
    editing_ = false;
    int col = activecol_, row = activerow_;
    bool edited = edited_;
    if (edited) storetext(col, row, edittext_);
    changed(Aspect::Text);
    if (edited && onChange) onChange(col, row);
}

void Grid::canceledit() {
    if (!editing_) return;
    editing_ = false;
    changed(Aspect::Text);
}

// The user asks for another active cell: the edit ends (Change), then
// LeaveCell decides.
void Grid::moveuser(int col, int row) {
    if (!oncells(col, row) || (col == activecol_ && row == activerow_)) return;
    commitedit();
    if (col == activecol_ && row == activerow_) return;
    unsigned long before = codemoves_;
    bool cancel = false;
    if (onLeaveCell) onLeaveCell(activecol_, activerow_, col, row, cancel);
    if (cancel || codemoves_ != before) return;
    setactive(col, row);
}

// A key's move; at the sheet's edge the edit still ends.
void Grid::moveorstay(int col, int row) {
    if (col >= 1 && row >= 1 && !(col == activecol_ && row == activerow_))
        moveuser(col, row);
    else
        commitedit();
}

void Grid::losingfocus() {
    commitedit();
    bool cancel = false;
    if (onLeaveCell) onLeaveCell(activecol_, activerow_, -1, -1, cancel);
}

// ---------------------------------------------------------------- the user's input

void Grid::userpresscell(int col, int row) {
    if (!effectivelyenabled()) return;
    userfocus();
    if (oncells(col, row)) moveuser(col, row);
}

void Grid::userclickcell(int col, int row) {
    if (effectivelyenabled() && onClick) onClick(col, row);
}

void Grid::usercellclick(int col, int row) {
    userpresscell(col, row);
    userclickcell(col, row);
}

void Grid::userdblclickcell(int col, int row) {
    if (effectivelyenabled() && onDblClick) onDblClick(col, row);
}

void Grid::userrightclick(int col, int row, double x, double y) {
    if (!effectivelyenabled()) return;
    userfocus();
    if (onRightClick) onRightClick(1, col, row, x, y);
}

void Grid::userclick() { usercellclick(activecol_, activerow_); }

bool Grid::userkeyaction(int keycode, int shift) {
    if (!effectivelyenabled()) return false;
    int col = activecol_, row = activerow_;
    bool ctrl = shift & vbCtrlMask;
    int len = static_cast<int>(edittext_.size());
    if (editing_) {
        switch (keycode) {
            case vbKeyLeft:
                if (caret_ == 0) break;  // at the start the cursor leaves the cell
                --caret_;
                changed(Aspect::Text);
                return true;
            case vbKeyRight:
                if (caret_ >= len) break;
                ++caret_;
                changed(Aspect::Text);
                return true;
            case vbKeyHome:
                if (ctrl) break;
                caret_ = 0;
                changed(Aspect::Text);
                return true;
            case vbKeyEnd:
                if (ctrl) break;
                caret_ = len;
                changed(Aspect::Text);
                return true;
            case vbKeyDelete:
                if (caret_ < len) {
                    edittext_.erase(caret_, 1);
                    edited_ = true;
                    changed(Aspect::Text);
                }
                return true;
            case vbKeyEscape:
                canceledit();
                return true;
            default:
                break;
        }
    }
    switch (keycode) {
        case vbKeyLeft: moveorstay(nextcol(col, -1), row); return true;
        case vbKeyRight: moveorstay(nextcol(col, 1), row); return true;
        case vbKeyUp: moveorstay(col, nextrow(row, -1)); return true;
        case vbKeyDown: moveorstay(col, nextrow(row, 1)); return true;
        case vbKeyHome: moveorstay(firstcol(), ctrl ? firstrow() : row); return true;
        case vbKeyEnd: moveorstay(lastcol(), ctrl ? lastrow() : row); return true;
        case vbKeyPageUp: moveorstay(col, std::max(1, row - pagerows())); return true;
        case vbKeyPageDown: moveorstay(col, std::min(sheet_->maxrows, row + pagerows())); return true;
        case vbKeyTab: {
            bool back = shift & vbShiftMask;
            int c = nextcol(col, back ? -1 : 1), r = row;
            if (!c) {
                r = nextrow(row, back ? -1 : 1);
                c = r ? (back ? lastcol() : firstcol()) : 0;
            }
            moveorstay(c, r);
            return true;
        }
        case vbKeyReturn:
            switch (enteraction_) {
                case EditEnterActionUp: moveorstay(col, nextrow(row, -1)); break;
                case EditEnterActionDown: moveorstay(col, nextrow(row, 1)); break;
                case EditEnterActionLeft: moveorstay(nextcol(col, -1), row); break;
                case EditEnterActionRight: moveorstay(nextcol(col, 1), row); break;
                case EditEnterActionNext: return userkeyaction(vbKeyTab, 0);
                case EditEnterActionPrevious: return userkeyaction(vbKeyTab, vbShiftMask);
                case EditEnterActionNextRow: moveorstay(firstcol(), nextrow(row, 1)); break;
                default: commitedit(); break;
            }
            return true;
        case vbKeyF1 + 1:  // F2
            beginedit(true);
            return true;
        default:
            return false;
    }
}

bool Grid::userchar(int keyascii) {
    if (!effectivelyenabled()) return false;
    int col = activecol_, row = activerow_;
    if (keyascii == vbKeyBack) {
        if (!editing_) beginedit(true);
        if (!editing_ || caret_ == 0) return false;
        edittext_.erase(--caret_, 1);
        edited_ = true;
        changed(Aspect::Text);
        return true;
    }
    if (keyascii < 32 || keyascii > 255 || !editable(col, row)) return false;
    char c = static_cast<char>(keyascii);
    bool number = sheet_->get(&Style::celltype, col, row, static_cast<int>(CellTypeEdit)) == CellTypeFloat;
    if (number && !((c >= '0' && c <= '9') || c == '.' || c == '-')) return false;
    if (!editing_) beginedit(!editmodereplace_);
    int limit = sheet_->get(&Style::maxlen, col, row, defaultmaxlen);
    if (limit > 0 && static_cast<int>(edittext_.size()) >= limit) return false;
    edittext_.insert(edittext_.begin() + caret_, c);
    ++caret_;
    edited_ = true;
    changed(Aspect::Text);
    return true;
}

void Grid::userkey(int keycode, int shift) {
    if (!effectivelyenabled()) return;
    userfocus();
    if (keycode == vbKeyReturn && form_.userenter()) return;
    if (keycode == vbKeyEscape && form_.userescape()) return;
    int key = userkeydown(keycode, shift);
    if (key) userkeyaction(key, shift);
    int ascii = keycode == vbKeyReturn ? 13 : keycode == vbKeyEscape ? 27 : keycode == vbKeyBack ? 8 : 0;
    if (ascii) {
        ascii = userkeypress(ascii);
        if (ascii) userchar(ascii);
    }
    userkeyup(keycode, shift);
}

void Grid::usertype(const std::string& chars) {
    for (char ch : chars) {
        if (!effectivelyenabled()) return;
        userfocus();
        if ((ch == '\r' && form_.userenter()) || (ch == 27 && form_.userescape())) continue;
        int keycode = keycodeforchar(ch);
        int shift = shiftforchar(ch);
        int key = keycode ? userkeydown(keycode, shift) : 0;
        if (key) userkeyaction(key, shift);
        if (ch != '\t') {
            int ascii = userkeypress(static_cast<unsigned char>(ch));
            if (ascii) userchar(ascii);
        }
        if (keycode) userkeyup(keycode, shift);
    }
}

void Grid::userpick(int col, int row, int index) {
    if (!effectivelyenabled() || !oncells(col, row)) return;
    if (sheet_->get(&Style::celltype, col, row, static_cast<int>(CellTypeEdit)) != CellTypeComboBox) return;
    if (sheet_->get(&Style::lock, col, row, false)) return;
    userpresscell(col, row);
    if (col != activecol_ || row != activerow_) return;
    std::vector<std::string> items = comboitems(col, row);
    if (index < 0 || index >= static_cast<int>(items.size()) || items[index] == storedtext(col, row)) return;
    storetext(col, row, items[index]);
    changed(Aspect::Text);
    if (onChange) onChange(col, row);
}

void Grid::userscroll(int leftcol, int toprow) {
    int lo = std::min(colsfrozen_ + 1, std::max(1, sheet_->maxcols));
    leftcol_ = std::clamp(leftcol, lo, std::max(lo, sheet_->maxcols));
    toprow_ = std::clamp(toprow, 1, std::max(1, sheet_->maxrows));
}

void Grid::userwheel(int notches) {
    if (notches != 0 && onMouseWheel && effectivelyenabled()) onMouseWheel(notches);
}

void Grid::usercolwidth(int col, double width) {
    if (!(userresize_ & UserResizeColumns) || col < 1 || col > sheet_->maxcols || width < 0) return;
    sheet_->widths[col] = width;
    changed(Aspect::State);
}

int32_t pagetopfor(int32_t top, int32_t pagesize, int32_t index) {
    const int32_t p = pagesize < 1 ? 1 : pagesize;
    int32_t c = top % p;
    if (c > index) {
        c -= p;
    } else {
        c += ((index - c) / p) * p;
        if (c > index) c -= p;
    }
    return c < 1 ? 1 : c;
}

int32_t gridrowfor(int32_t top, int32_t pagesize, int32_t index) {
    const int32_t p = pagesize < 1 ? 1 : pagesize;
    return ((index - top) % p) + 1;
}

int32_t itemforgridrow(int32_t top, int32_t row, int32_t last) {
    int32_t i = top + row - 1;
    if (i < 1) i = 1;
    if (i > last + 1) i = last;
    return i;
}

}  // namespace platform
