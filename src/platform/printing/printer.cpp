/*
 * Keeps a printout as pages of drawing commands and hands the finished document to whichever print
 * system is installed. Drawing calls add the margins to their positions, take the current font,
 * colours and pen, and append to the last page, starting a document if none is open. Each page
 * packs its commands compactly, with text, fonts and pictures in side tables that the commands
 * refer to by number. Closing the document outside preview passes the whole page range to the
 * print system, which answers with an empty string for success or with the reason for the failure.
 */
#include "platform/printing/printer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "platform/files/error.h"
#include "platform/printing/documentname.h"
#include "platform/printing/fontmetrics.h"
#include "platform/files/filesystem.h"
#include "platform/printing/printsystem.h"
#include "platform/forms/ui.h"

namespace platform {

namespace {

// Stands in until a print system is set, so callers need no null check. Its print answer is not
// empty, so PrintDoc shows it as a failure; its empty default name lets printerhaspaper accept
// standard papers for preview.
class NoPrinters : public PrintSystem {
public:
    std::vector<PrinterInfo> printers() override { return {}; }
    std::string defaultprinter() override { return ""; }
    std::string print(const Printer&, const PrintJob&) override { return "No printer is installed."; }
};

PrintSystem*& installed() {
    static PrintSystem* system = nullptr;
    return system;
}

}  // namespace

PrintSystem& printsystem() {
    static NoPrinters none;
    return installed() ? *installed() : none;
}

void setprintsystem(PrintSystem* system) { installed() = system; }

// Sizes are in twips, 1440 to the inch: Letter is 8.5 by 11 inches, so 12240 by 15840. An unknown
// code leaves width and height untouched, and PaperWidth and PaperHeight rely on that.
bool papersizetwips(int16_t code, double& width, double& height) {
    switch (code) {
        case paperLetter: width = 12240, height = 15840; return true;
        case paperTabloid: width = 15840, height = 24480; return true;
        case paperLegal: width = 12240, height = 20160; return true;
        default: return false;
    }
}

void PrintCommands::addtext(const std::string& text, const PrintFont& font, uint32_t color, int16_t angle, double x1,
                            double y1, double x2, double y2) {
    // Start and length are kept in 32 bits, so the pool may not grow past what they can address.
    // The check comes before any change, so a refused text leaves the page as it was.
    if (texts_.size() + text.size() > UINT32_MAX) throw std::length_error("The page holds too much text.");
    // Looked up before the command is appended, because a full font table throws and would
    // otherwise leave a half-filled command behind.
    const uint32_t number = fontnumber(font);
    Stored& c = stored_.emplace_back();
    c.kind = static_cast<uint32_t>(PrintCommand::Type::Text);
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
    c.text = static_cast<uint32_t>(texts_.size());
    c.length = static_cast<uint32_t>(text.size());
    texts_ += text;
    c.font = number;
    c.color = color;
    c.angle = angle;
}

void PrintCommands::addshape(PrintCommand::Type type, double x1, double y1, double x2, double y2, uint32_t color,
                             uint32_t fillcolor, int16_t brushstyle, double penwidth) {
    Stored& c = stored_.emplace_back();
    c.kind = static_cast<uint32_t>(type);
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
    c.color = color;
    c.fillcolor = fillcolor;
    c.brushstyle = brushstyle;
    c.penwidth = penwidth;
}

void PrintCommands::addpicture(std::shared_ptr<const std::string> contents, double x1, double y1, double x2,
                               double y2) {
    if (pictures_.size() >= UINT32_MAX) throw std::length_error("The page holds too many pictures.");
    Stored& c = stored_.emplace_back();
    c.kind = static_cast<uint32_t>(PrintCommand::Type::Picture);
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
    // A picture has no text, so the same field holds its index in pictures_. It is read before the
    // push, when the size is still the index of the new entry.
    c.text = static_cast<uint32_t>(pictures_.size());
    pictures_.push_back(std::move(contents));
}

void PrintCommands::push_back(const PrintCommand& c) {
    if (c.type == PrintCommand::Type::Text) addtext(c.text, c.font, c.color, c.angle, c.x1, c.y1, c.x2, c.y2);
    else if (c.type == PrintCommand::Type::Picture) addpicture(c.picture, c.x1, c.y1, c.x2, c.y2);
    else addshape(c.type, c.x1, c.y1, c.x2, c.y2, c.color, c.fillcolor, c.brushstyle, c.penwidth);
    // The add methods take only the fields their kind draws with. The others are copied here, so
    // that a text's fill colour or a line's angle reads back as it was given.
    Stored& s = stored_[stored_.size() - 1];
    s.color = c.color, s.fillcolor = c.fillcolor, s.brushstyle = c.brushstyle;
    s.penwidth = c.penwidth, s.angle = c.angle;
}

// The page asks for the same font over and over.
uint32_t PrintCommands::fontnumber(const PrintFont& font) {
    // The size test also covers the empty table, where lastfont_ is 0 but no font exists yet.
    if (lastfont_ < fonts_.size() && fonts_[lastfont_] == font) return lastfont_;
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        if (fonts_[i] == font) return lastfont_ = static_cast<uint32_t>(i);
    // A command holds its font number in 24 bits, so the highest usable number is 16777215.
    if (fonts_.size() >= (1u << 24)) throw std::length_error("The page holds too many fonts.");
    fonts_.push_back(font);
    return lastfont_ = static_cast<uint32_t>(fonts_.size() - 1);
}

PrintCommand PrintCommands::made(const Stored& s) const {
    PrintCommand c;
    c.type = s.type();
    c.brushstyle = s.brushstyle;
    c.angle = s.angle;
    c.color = s.color;
    c.fillcolor = s.fillcolor;
    c.x1 = s.x1, c.y1 = s.y1, c.x2 = s.x2, c.y2 = s.y2;
    c.penwidth = s.penwidth;
    if (c.type == PrintCommand::Type::Text) {
        c.text = text(s);
        c.font = fonts_[s.font];
    } else if (c.type == PrintCommand::Type::Picture) {
        c.picture = picture(s);
    }
    return c;
}

// Those added since the last reading are made now.
const CommandList<PrintCommand>& PrintCommands::shown() const {
    // Commands are only appended, so those already made stay valid: with 3 made and 5 stored, only
    // numbers 3 and 4 are made now. Code that changed a stored command after a reading would leave
    // the old one showing.
    for (std::size_t i = shown_.size(); i < stored_.size(); ++i) shown_.push_back(made(stored_[i]));
    return shown_;
}

std::vector<PrintCommand> PrintPage::texts() const {
    // Goes through the compact form, so that asking for the texts does not fill the page's kept
    // list of PrintCommands.
    std::vector<PrintCommand> out;
    for (const PrintCommands::Stored& c : commands.stored())
        if (c.type() == PrintCommand::Type::Text) out.push_back(commands.made(c));
    return out;
}

Printer::Printer() = default;

// The print server is asked for its default only once a printout needs a
// printer: asking it costs the start a connection and the print plugin.
const std::string& Printer::printer() const {
    // A flag of its own is needed because an empty name is a valid answer; testing the name would
    // ask the print system again each time.
    if (!printerchosen_) {
        printername_ = printsystem().defaultprinter();
        printerchosen_ = true;
    }
    return printername_;
}

void Printer::StartDoc() {
    begin();
    currentx_ = currenty_ = 0;
    setdocumentname("");
}

// Drawing before StartDoc starts the document where the position stands.
void Printer::begin() {
    // Replaces all pages of the previous document, so those can be read only until something new
    // is drawn or started.
    pages_.assign(1, newpage());
    open_ = true;
}

PrintPage Printer::newpage() const {
    PrintPage page;
    page.orientation = orientation_;
    const double w = PaperWidth(), h = PaperHeight();
    // The paper size is kept as portrait and swapped here: Letter in landscape becomes 15840 wide
    // and 12240 high.
    page.width = orientation_ == orientLandscape ? h : w;
    page.height = orientation_ == orientLandscape ? w : h;
    return page;
}

void Printer::EndDoc() {
    if (!open_) return;
    // Closed before printing, so a second EndDoc does nothing, even when the printing failed.
    open_ = false;
    if (!preview_) PrintDoc(1, PageCount());
}

void Printer::NewPage() {
    // With no open document, begin already makes the first page; adding another would put a blank
    // one in front.
    if (!open_) begin();
    else pages_.push_back(newpage());
    currentx_ = currenty_ = 0;
}

PrintPage& Printer::currentpage() {
    if (!open_) begin();
    return pages_.back();
}

void Printer::setFontSize(double points) {
    error_ = 0;
    // NaN fails the comparison and infinity the finite test, so a refused size leaves the font as
    // it was.
    if (points > 0 && std::isfinite(points)) font_.size = points;
    else error_ = errInvalidPropertyValue;
}

void Printer::Text(const std::string& text) {
    // Measured first, since a missing font family throws here, before the page or the position has
    // changed. The margin goes into the command but not into the position: at X 1000 with margin
    // 720, a text 500 wide is placed at 1720 and X becomes 1500.
    const double width = TextWidth(text);
    const double x = currentx_ + marginleft_, y = currenty_ + margintop_;
    currentpage().commands.addtext(text, font_, color_, angle_, x, y, x, y);
    currentx_ += width;
}

void Printer::TextBox(const std::string& text, double left, double top, double width, double height) {
    const double x1 = left + marginleft_, y1 = top + margintop_;
    currentpage().commands.addtext(text, font_, color_, angle_, x1, y1, x1 + width, y1 + height);
}

double Printer::TextWidth(const std::string& text) const {
    return printtextwidth(text, font_.name, font_.size, font_.bold, font_.italic);
}

void Printer::DrawLine(double x1, double y1, double x2, double y2) {
    currentpage().commands.addshape(PrintCommand::Type::Line, x1 + marginleft_, y1 + margintop_, x2 + marginleft_,
                                    y2 + margintop_, color_, 0, brushSolid, penwidth_);
}

void Printer::DrawRectangle(double x1, double y1, double x2, double y2) {
    drawbox(PrintCommand::Type::Box, x1, y1, x2, y2);
}

void Printer::drawbox(PrintCommand::Type type, double x1, double y1, double x2, double y2) {
    currentpage().commands.addshape(type, x1 + marginleft_, y1 + margintop_, x2 + marginleft_, y2 + margintop_, color_,
                                    brushcolor_, brushstyle_, penwidth_);
}

void Printer::DrawEllipse(double x1, double y1, double x2, double y2) {
    drawbox(PrintCommand::Type::Ellipse, x1, y1, x2, y2);
}

void Printer::DrawPicture(const std::string& path, double x1, double y1, double x2, double y2) {
    std::string contents;
    try {
        contents = readwholefile(path);
    } catch (const Error&) {
        return;
    }
    DrawPictureData(std::move(contents), x1, y1, x2, y2);
}

void Printer::DrawPictureData(std::string contents, double x1, double y1, double x2, double y2) {
    // Returns before currentpage is called, so an empty picture does not start a document.
    if (contents.empty()) return;
    currentpage().commands.addpicture(std::make_shared<const std::string>(std::move(contents)), x1 + marginleft_,
                                      y1 + margintop_, x2 + marginleft_, y2 + margintop_);
}

void Printer::setOrientation(int16_t orientation) {
    error_ = 0;
    if (orientation != orientPortrait && orientation != orientLandscape) {
        error_ = errInvalidPropertyValue;
        return;
    }
    orientation_ = orientation;
    // Only a page without commands takes the new setting; one already drawn on keeps its size and
    // orientation.
    if (open_ && pages_.back().commands.empty()) pages_.back() = newpage();
}

bool Printer::printerhaspaper(int16_t code) const {
    if (code == paperUser) return true;
    double w, h;
    if (!papersizetwips(code, w, h)) return false;
    for (const PrinterInfo& info : printsystem().printers())
        if (info.name == printer())
            return std::find(info.papers.begin(), info.papers.end(), code) != info.papers.end();
    // Without a printer the document can still be laid out for preview.
    return printer().empty();
}

void Printer::setPaperSize(int16_t code) {
    error_ = 0;
    if (!printerhaspaper(code)) {
        error_ = errInvalidPropertyValue;
        return;
    }
    papersize_ = code;
    if (open_ && pages_.back().commands.empty()) pages_.back() = newpage();
}

double Printer::PaperWidth() const {
    // The user size is the starting value and is overwritten only for a standard code, so it shows
    // through for paper 256.
    double w = userwidth_, h = userheight_;
    papersizetwips(papersize_, w, h);
    return w;
}

double Printer::PaperHeight() const {
    double w = userwidth_, h = userheight_;
    papersizetwips(papersize_, w, h);
    return h;
}

void Printer::setPaperWidth(double twips) {
    error_ = 0;
    if (twips > 0 && std::isfinite(twips)) userwidth_ = twips;
    else error_ = errInvalidPropertyValue;
    if (open_ && pages_.back().commands.empty()) pages_.back() = newpage();
}

void Printer::setPaperHeight(double twips) {
    error_ = 0;
    if (twips > 0 && std::isfinite(twips)) userheight_ = twips;
    else error_ = errInvalidPropertyValue;
    if (open_ && pages_.back().commands.empty()) pages_.back() = newpage();
}

void Printer::setCopies(int16_t copies) {
    error_ = 0;
    if (copies < 1) {
        error_ = errInvalidPropertyValue;
        return;
    }
    // Stays true when the printer is not in the list, so the copies are then kept as asked.
    // Falling back to 1 is not a refusal and leaves the error status at 0.
    bool several = true;
    for (const PrinterInfo& info : printsystem().printers())
        if (info.name == printer()) several = info.multiplecopies;
    copies_ = several ? copies : 1;
}

void Printer::setPrinterName(const std::string& name) {
    error_ = 0;
    for (const PrinterInfo& info : printsystem().printers())
        if (!name.empty() && info.name == name) {
            printername_ = name;
            printerchosen_ = true;
            return;
        }
    error_ = errInvalidPropertyValue;
}

int Printer::PrinterCount() const { return static_cast<int>(printsystem().printers().size()); }

std::string Printer::PrinterNameAt(int index) const {
    const auto list = printsystem().printers();
    if (index < 0 || index >= static_cast<int>(list.size())) return "";
    return list[static_cast<std::size_t>(index)].name;
}

bool Printer::PrintDoc(int frompage, int topage) {
    // The range is cut to the pages that exist: of 3 pages, 0 to 9 prints 1 to 3, while 5 to 9
    // becomes 5 to 3 and returns false without a message.
    frompage = std::max(frompage, 1);
    topage = std::min(topage, PageCount());
    if (frompage > topage) return false;
    PrintJob job;
    job.printer = printer();
    job.frompage = frompage;
    job.topage = topage;
    job.copies = copies_;
    job.collate = collate_ != 0;
    job.orientation = orientation_;
    job.papersize = papersize_;
    job.paperwidth = PaperWidth();
    job.paperheight = PaperHeight();
    job.source = deviceoption_;
    std::string failure;
    // A print system may report failure by its answer or by throwing; both end in the same
    // message.
    try {
        failure = printsystem().print(*this, job);
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) return true;
    const std::string who = printer().empty() ? "There is no printer" : "The printer " + printer();
    msgbox(who + " could not print: " + failure, vbExclamation, "Print");
    return false;
}

std::vector<PrintCommand> Printer::texts(int page) const {
    if (page < 1 || page > PageCount()) return {};
    return pages_[static_cast<std::size_t>(page - 1)].texts();
}

std::string Printer::rowtext(int page, double y) const {
    std::vector<PrintCommand> row;
    for (PrintCommand& c : texts(page))
        if (std::abs(c.y1 - y) < 0.5) row.push_back(std::move(c));
    // The stable sort keeps texts that share an x in the order they were drawn.
    std::stable_sort(row.begin(), row.end(), [](const PrintCommand& a, const PrintCommand& b) { return a.x1 < b.x1; });
    std::string out;
    for (const PrintCommand& c : row) out += c.text;
    return out;
}

}  // namespace platform
