#pragma once
// The print-preview control the printouts draw on: a document kept as pages
// of drawing commands (texts at positions, lines, boxes) in twips from the
// page's top-left corner. The preview screen, a printer or a PDF file
// renders the pages; tests read them back.
//
// The control's state follows the original: a current position that a
// printed text advances, the current font and text colour that each text
// takes, and a brush style that decides whether a box is filled. Drawing
// before any page exists starts the document (and its first page).
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// Brush styles of boxes: solid fill, or the outline only.
enum BrushStyle : int16_t { brushSolid = 0, brushTransparent = 1 };

struct PrintFont {
    std::string name = "Arial";
    double size = 10.0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const PrintFont&) const = default;
};

// One drawing command of a page.
struct PrintCommand {
    enum class Type { Text, Line, Box };
    Type type = Type::Text;
    // Line and box: the two corners. Text: its top-left corner in x1, y1
    // and, for a text box, its bottom-right corner in x2, y2 (equal to
    // x1, y1 for a text printed at the current position).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string text;
    PrintFont font;
    uint32_t color = 0;  // 0x00BBGGRR
    int16_t brushstyle = brushSolid;
};

struct PrintPage {
    std::vector<PrintCommand> commands;
    // The texts of the page in the order drawn.
    std::vector<PrintCommand> texts() const;
};

class Printer {
public:
    // Starts a new document with one empty page; EndDoc closes it (the
    // pages stay readable until the next StartDoc).
    void StartDoc();
    void EndDoc();
    bool documentopen() const { return open_; }
    // Starts the next page; the current position goes back to the top left.
    void NewPage();

    double CurrentX() const { return currentx_; }
    double CurrentY() const { return currenty_; }
    void setCurrentX(double twips) { currentx_ = twips; }
    void setCurrentY(double twips) { currenty_ = twips; }

    const std::string& FontName() const { return font_.name; }
    double FontSize() const { return font_.size; }
    bool FontBold() const { return font_.bold; }
    bool FontItalic() const { return font_.italic; }
    bool FontUnderline() const { return font_.underline; }
    void setFontName(const std::string& name) { font_.name = name; }
    void setFontSize(double points) { font_.size = points; }
    void setFontBold(bool on) { font_.bold = on; }
    void setFontItalic(bool on) { font_.italic = on; }
    void setFontUnderline(bool on) { font_.underline = on; }
    uint32_t TextColor() const { return color_; }
    void setTextColor(uint32_t color) { color_ = color; }
    int16_t BrushStyle() const { return brushstyle_; }
    void setBrushStyle(int16_t style) { brushstyle_ = style; }

    // Prints a text at the current position in the current font; the
    // current position moves past it.
    void Text(const std::string& text);
    // Prints a text inside the box (left, top, width, height).
    void TextBox(const std::string& text, double left, double top, double width, double height);
    // Width of a text in the current font, in twips.
    int TextWidth(const std::string& text) const;

    void DrawLine(double x1, double y1, double x2, double y2);
    // A box with corners (x1, y1) and (x2, y2), filled or not by the brush
    // style.
    void DrawRectangle(double x1, double y1, double x2, double y2);

    // The pages of the document, first page first.
    const std::vector<PrintPage>& pages() const { return pages_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The texts of page n (from 1); none for a page that does not exist.
    std::vector<PrintCommand> texts(int page) const;

private:
    void begin();
    PrintPage& currentpage();

    std::vector<PrintPage> pages_;
    bool open_ = false;
    double currentx_ = 0, currenty_ = 0;
    PrintFont font_;
    uint32_t color_ = 0;
    int16_t brushstyle_ = brushSolid;
};

}  // namespace platform
