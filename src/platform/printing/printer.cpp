#include "platform/printing/printer.h"

#include <algorithm>
#include <cmath>

#include "platform/files/error.h"
#include "platform/printing/documentname.h"
#include "platform/printing/fontmetrics.h"
#include "platform/files/filesystem.h"
#include "platform/printing/printsystem.h"
#include "platform/forms/ui.h"

namespace platform {

namespace {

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

bool papersizetwips(int16_t code, double& width, double& height) {
    switch (code) {
        case paperLetter: width = 12240, height = 15840; return true;
        case paperTabloid: width = 15840, height = 24480; return true;
        case paperLegal: width = 12240, height = 20160; return true;
        default: return false;
    }
}

std::vector<PrintCommand> PrintPage::texts() const {
    std::vector<PrintCommand> out;
    for (const PrintCommand& c : commands)
        if (c.type == PrintCommand::Type::Text) out.push_back(c);
    return out;
}

Printer::Printer() = default;

// The print server is asked for its default only once a printout needs a
// printer: asking it costs the start a connection and the print plugin.
const std::string& Printer::printer() const {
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
    pages_.assign(1, newpage());
    open_ = true;
}

PrintPage Printer::newpage() const {
    PrintPage page;
    page.orientation = orientation_;
    const double w = PaperWidth(), h = PaperHeight();
    page.width = orientation_ == orientLandscape ? h : w;
    page.height = orientation_ == orientLandscape ? w : h;
    return page;
}

void Printer::EndDoc() {
    if (!open_) return;
    open_ = false;
    if (!preview_) PrintDoc(1, PageCount());
}

void Printer::NewPage() {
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
    if (points > 0 && std::isfinite(points)) font_.size = points;
    else error_ = errInvalidPropertyValue;
}

void Printer::Text(const std::string& text) {
    const double width = TextWidth(text);
    PrintCommand& c = currentpage().commands.emplace_back();
    c.type = PrintCommand::Type::Text;
    c.x1 = c.x2 = currentx_ + marginleft_;
    c.y1 = c.y2 = currenty_ + margintop_;
    c.text = text;
    c.font = font_;
    c.color = color_;
    c.angle = angle_;
    currentx_ += width;
}

void Printer::TextBox(const std::string& text, double left, double top, double width, double height) {
    PrintCommand& c = currentpage().commands.emplace_back();
    c.type = PrintCommand::Type::Text;
    c.x1 = left + marginleft_;
    c.y1 = top + margintop_;
    c.x2 = c.x1 + width;
    c.y2 = c.y1 + height;
    c.text = text;
    c.font = font_;
    c.color = color_;
    c.angle = angle_;
}

double Printer::TextWidth(const std::string& text) const {
    return printtextwidth(text, font_.name, font_.size, font_.bold, font_.italic);
}

void Printer::DrawLine(double x1, double y1, double x2, double y2) {
    PrintCommand& c = currentpage().commands.emplace_back();
    c.type = PrintCommand::Type::Line;
    c.x1 = x1 + marginleft_, c.y1 = y1 + margintop_, c.x2 = x2 + marginleft_, c.y2 = y2 + margintop_;
    c.color = color_;
    c.penwidth = penwidth_;
}

void Printer::DrawRectangle(double x1, double y1, double x2, double y2) {
    drawbox(PrintCommand::Type::Box, x1, y1, x2, y2);
}

void Printer::drawbox(PrintCommand::Type type, double x1, double y1, double x2, double y2) {
    PrintCommand& c = currentpage().commands.emplace_back();
    c.type = type;
    c.x1 = x1 + marginleft_, c.y1 = y1 + margintop_, c.x2 = x2 + marginleft_, c.y2 = y2 + margintop_;
    c.color = color_;
    c.fillcolor = brushcolor_;
    c.brushstyle = brushstyle_;
    c.penwidth = penwidth_;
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
    if (contents.empty()) return;
    PrintCommand c;
    c.type = PrintCommand::Type::Picture;
    c.x1 = x1 + marginleft_, c.y1 = y1 + margintop_, c.x2 = x2 + marginleft_, c.y2 = y2 + margintop_;
    c.picture = std::make_shared<const std::string>(std::move(contents));
    currentpage().commands.push_back(std::move(c));
}

void Printer::setOrientation(int16_t orientation) {
    error_ = 0;
    if (orientation != orientPortrait && orientation != orientLandscape) {
        error_ = errInvalidPropertyValue;
        return;
    }
    orientation_ = orientation;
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
    std::stable_sort(row.begin(), row.end(), [](const PrintCommand& a, const PrintCommand& b) { return a.x1 < b.x1; });
    std::string out;
    for (const PrintCommand& c : row) out += c.text;
    return out;
}

}  // namespace platform
