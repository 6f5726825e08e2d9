#pragma once
// The print-preview control the printouts draw on: a document kept as pages
// of drawing commands (texts, lines, boxes, ellipses, pictures) at page
// positions in twips from the page's top-left corner. The preview screen,
// a printer or a PDF file renders the pages (src/gui); tests read them back.
//
// The control's state follows the original: a current position that a
// printed text advances, the current font and text colour that each text
// takes, a pen width, a box colour and a brush style that decides whether a
// box is filled. Positions given to it count from the page corner shifted
// by the left and top margins (with margins 0, from the corner itself).
// Drawing before any page exists starts the document (and its first page).
//
// The printer settings (paper, copies, printer name) are checked against
// the printer chosen among those of the print system (printsystem.h): a
// setting the printer cannot take is refused, reads back as before, and
// sets the error status. With the preview flag off, ending the document
// sends it to that printer.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printing/commandlist.h"

namespace platform {

// Brush styles of boxes: solid fill, or the outline only.
enum BrushStyle : int16_t { brushSolid = 0, brushTransparent = 1 };
// Paper codes of the printing interface.
enum PaperCode : int16_t { paperLetter = 1, paperTabloid = 3, paperLegal = 5, paperUser = 256 };
enum PageOrientation : int16_t { orientPortrait = 0, orientLandscape = 1 };

// Width and height in twips of a standard paper code (portrait); false for
// a code that is not one (256 included).
bool papersizetwips(int16_t code, double& width, double& height);

struct PrintFont {
    std::string name = "Arial";
    double size = 10.0;  // points
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int16_t charset = 0;
    bool operator==(const PrintFont&) const = default;
};

// One drawing command of a page.
// The small fields sit together: a dot sheet holds hundreds of thousands.
struct PrintCommand {
    enum class Type : uint8_t { Text, Line, Box, Ellipse, Picture };
    Type type = Type::Text;
    int16_t brushstyle = brushSolid;
    int16_t angle = 0;       // a text's angle, tenths of a degree anticlockwise
    uint32_t color = 0;      // 0x00BBGGRR: a text's colour, a line's or an outline's
    uint32_t fillcolor = 0;  // a box's or ellipse's fill under a solid brush
    // Line: its two ends. Box, ellipse and picture: two opposite corners.
    // Text: its top-left corner (the top of its line) in x1, y1 and, for a
    // text box, its bottom-right corner in x2, y2 (equal to x1, y1 for a
    // text printed at the current position).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double penwidth = 1;     // twips
    std::string text;
    PrintFont font;
    // A picture's file contents (PNG, JPEG, BMP, SVG or WMF).
    std::shared_ptr<const std::string> picture;
};

// A page's commands. They are kept compactly, as printing a long list
// writes tens of thousands of them into fresh memory: each in 64 bytes,
// its text in a pool of the page and its font as a number in the page's
// table of fonts. Readers see them as PrintCommands, made when first read
// and kept with the page (references to them stay good while the page
// lives); the players read the compact form.
class PrintCommands {
public:
    struct Stored {
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        double penwidth = 1;
        uint32_t color = 0, fillcolor = 0;
        uint32_t text = 0;    // a text's start in the pool; a picture's number
        uint32_t length = 0;  // a text's length
        uint32_t font : 24 = 0;
        uint32_t kind : 8 = 0;
        int16_t angle = 0;
        int16_t brushstyle = brushSolid;
        PrintCommand::Type type() const { return static_cast<PrintCommand::Type>(kind); }
    };

    std::size_t size() const { return stored_.size(); }
    bool empty() const { return stored_.empty(); }

    // The commands as PrintCommands.
    const PrintCommand& operator[](std::size_t i) const { return shown()[i]; }
    const PrintCommand& front() const { return shown().front(); }
    const PrintCommand& back() const { return shown().back(); }
    CommandList<PrintCommand>::const_iterator begin() const { return shown().begin(); }
    CommandList<PrintCommand>::const_iterator end() const { return shown().end(); }
    void push_back(const PrintCommand& c);

    // Adding, as the printer draws.
    void addtext(const std::string& text, const PrintFont& font, uint32_t color, int16_t angle, double x1, double y1,
                 double x2, double y2);
    // A line, box or ellipse.
    void addshape(PrintCommand::Type type, double x1, double y1, double x2, double y2, uint32_t color,
                  uint32_t fillcolor, int16_t brushstyle, double penwidth);
    void addpicture(std::shared_ptr<const std::string> contents, double x1, double y1, double x2, double y2);

    // The compact form.
    const CommandList<Stored>& stored() const { return stored_; }
    // One of them as a PrintCommand.
    PrintCommand made(const Stored& c) const;
    std::string_view text(const Stored& c) const { return std::string_view(texts_).substr(c.text, c.length); }
    const std::vector<PrintFont>& fonts() const { return fonts_; }
    const std::shared_ptr<const std::string>& picture(const Stored& c) const { return pictures_[c.text]; }

    PrintCommands() = default;
    PrintCommands(const PrintCommands& other)
        : stored_(other.stored_), texts_(other.texts_), fonts_(other.fonts_), pictures_(other.pictures_) {}
    PrintCommands(PrintCommands&&) noexcept = default;
    PrintCommands& operator=(const PrintCommands& other) {
        if (this != &other) *this = PrintCommands(other);
        return *this;
    }
    PrintCommands& operator=(PrintCommands&&) noexcept = default;

private:
    const CommandList<PrintCommand>& shown() const;
    uint32_t fontnumber(const PrintFont& font);

    CommandList<Stored> stored_;
    std::string texts_;
    std::vector<PrintFont> fonts_;
    uint32_t lastfont_ = 0;
    std::vector<std::shared_ptr<const std::string>> pictures_;
    mutable CommandList<PrintCommand> shown_;
};

struct PrintPage {
    PrintCommands commands;
    // The paper of the page, as it lies (landscape pages are wider).
    double width = 12240, height = 15840;
    int16_t orientation = orientPortrait;
    // The texts of the page in the order drawn.
    std::vector<PrintCommand> texts() const;
};

class Printer {
public:
    // Takes the print system's default printer.
    Printer();

    // Starts a new document with one empty page; EndDoc closes it (the
    // pages stay readable until the next StartDoc). With the preview flag
    // off, EndDoc sends the whole document to the printer.
    void StartDoc();
    void EndDoc();
    bool documentopen() const { return open_; }
    // Starts the next page; the current position goes back to the top left.
    void NewPage();

    // The current position, counted from the margins' corner.
    double CurrentX() const { return currentx_; }
    double CurrentY() const { return currenty_; }
    void setCurrentX(double twips) { currentx_ = twips; }
    void setCurrentY(double twips) { currenty_ = twips; }

    const PrintFont& font() const { return font_; }
    const std::string& FontName() const { return font_.name; }
    double FontSize() const { return font_.size; }
    bool FontBold() const { return font_.bold; }
    bool FontItalic() const { return font_.italic; }
    bool FontUnderline() const { return font_.underline; }
    bool FontStrikethru() const { return font_.strikethrough; }
    int FontWeight() const { return font_.bold ? 700 : 400; }
    int16_t FontCharset() const { return font_.charset; }
    void setFontName(const std::string& name) { font_.name = name; }
    // Sizes of 0 or less are refused.
    void setFontSize(double points);
    void setFontBold(bool on) { font_.bold = on; }
    void setFontItalic(bool on) { font_.italic = on; }
    void setFontUnderline(bool on) { font_.underline = on; }
    void setFontStrikethru(bool on) { font_.strikethrough = on; }
    // Weights of 600 and more are bold.
    void setFontWeight(int weight) { font_.bold = weight >= 600; }
    void setFontCharset(int16_t charset) { font_.charset = charset; }
    uint32_t TextColor() const { return color_; }
    void setTextColor(uint32_t color) { color_ = color; }
    int16_t TextAngle() const { return angle_; }
    void setTextAngle(int16_t tenths) { angle_ = tenths; }

    double PenWidth() const { return penwidth_; }
    void setPenWidth(double twips) { penwidth_ = twips < 0 ? 0 : twips; }
    uint32_t BrushColor() const { return brushcolor_; }
    void setBrushColor(uint32_t color) { brushcolor_ = color; }
    int16_t BrushStyle() const { return brushstyle_; }
    void setBrushStyle(int16_t style) { brushstyle_ = style; }

    // Prints a text at the current position in the current font; the
    // current X moves past it, Y stays on the line.
    void Text(const std::string& text);
    // Prints a text inside the box (left, top, width, height).
    void TextBox(const std::string& text, double left, double top, double width, double height);
    // Width of a text in the current font, in twips (from the font files,
    // platform/printing/fontmetrics.h). Fails when the font's family is missing.
    double TextWidth(const std::string& text) const;

    void DrawLine(double x1, double y1, double x2, double y2);
    // A box or an ellipse inside the box with corners (x1, y1) and
    // (x2, y2), filled or not by the brush style.
    void DrawRectangle(double x1, double y1, double x2, double y2);
    void DrawEllipse(double x1, double y1, double x2, double y2);
    // A picture stretched into the box: a file (the program's Windows path)
    // or file contents in memory. A missing or unreadable file draws nothing.
    void DrawPicture(const std::string& path, double x1, double y1, double x2, double y2);
    void DrawPictureData(std::string contents, double x1, double y1, double x2, double y2);

    // Page settings, taken by the page started next (and by the current
    // page while it holds nothing).
    int16_t Orientation() const { return orientation_; }
    void setOrientation(int16_t orientation);
    int16_t PaperSize() const { return papersize_; }
    // 256 is always taken; a standard code the printer lacks is refused.
    void setPaperSize(int16_t code);
    // The paper's size (portrait); setting them gives the size of paper 256.
    double PaperWidth() const;
    double PaperHeight() const;
    void setPaperWidth(double twips);
    void setPaperHeight(double twips);
    double MarginLeft() const { return marginleft_; }
    double MarginTop() const { return margintop_; }
    double MarginRight() const { return marginright_; }
    double MarginBottom() const { return marginbottom_; }
    void setMarginLeft(double twips) { marginleft_ = twips; }
    void setMarginTop(double twips) { margintop_ = twips; }
    void setMarginRight(double twips) { marginright_ = twips; }
    void setMarginBottom(double twips) { marginbottom_ = twips; }

    // Copies: a printer that cannot print several copies keeps 1; numbers
    // below 1 are refused. Collate: 1 collated, 0 not.
    int16_t Copies() const { return copies_; }
    void setCopies(int16_t copies);
    int16_t Collate() const { return collate_; }
    void setCollate(int16_t collate) { collate_ = collate ? 1 : 0; }
    // The paper source handed to the printer (0: the printer's own).
    int DeviceOption() const { return deviceoption_; }
    void setDeviceOption(int option) { deviceoption_ = option; }

    // The printer that prints. An empty or unknown name keeps the current
    // one and sets the error status.
    const std::string& PrinterName() const { return printer(); }
    void setPrinterName(const std::string& name);
    // The installed printers, indexed from 0 ("" beyond the last).
    int PrinterCount() const;
    std::string PrinterNameAt(int index) const;

    // On: the finished document stays for the preview; off: it goes to
    // the printer as it ends.
    bool Preview() const { return preview_; }
    void setPreview(bool on) { preview_ = on; }
    // Non-zero after a setting that was refused; every setting clears it.
    int ErrorStatus() const { return error_; }

    // Prints pages from..to of the document on the current printer without
    // asking, with its copies, collation, paper and source. A range holding
    // no page prints nothing. A failure is shown as a message naming the
    // printer and the reason; false then.
    bool PrintDoc(int frompage, int topage);

    // The pages of the document, first page first.
    const std::vector<PrintPage>& pages() const { return pages_; }
    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The texts of page n (from 1); none for a page that does not exist.
    std::vector<PrintCommand> texts(int page) const;
    // The characters of the texts of page n whose top is at y (page
    // position), in the order of their x.
    std::string rowtext(int page, double y) const;

private:
    void begin();
    PrintPage& currentpage();
    PrintPage newpage() const;
    void drawbox(PrintCommand::Type type, double x1, double y1, double x2, double y2);
    bool printerhaspaper(int16_t code) const;
    const std::string& printer() const;

    std::vector<PrintPage> pages_;
    bool open_ = false;
    double currentx_ = 0, currenty_ = 0;
    PrintFont font_;
    uint32_t color_ = 0;
    int16_t angle_ = 0;
    double penwidth_ = 1;
    uint32_t brushcolor_ = 0;
    int16_t brushstyle_ = brushSolid;
    int16_t orientation_ = orientPortrait;
    int16_t papersize_ = paperLetter;
    double userwidth_ = 12240, userheight_ = 15840;
    double marginleft_ = 0, margintop_ = 0, marginright_ = 0, marginbottom_ = 0;
    int16_t copies_ = 1;
    int16_t collate_ = 1;
    int deviceoption_ = 0;
    // The system's default until one is chosen, asked for when first needed.
    mutable std::string printername_;
    mutable bool printerchosen_ = false;
    bool preview_ = true;
    int error_ = 0;
};

}  // namespace platform
