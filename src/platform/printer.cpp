/*
 * Records drawing calls as commands on the last page of a document. Each command copies the state
 * it needs, so later changes of font, colour or brush leave it alone. Drawing calls get their page
 * from currentpage(), which starts a document when none is open; only measuring text goes to the
 * installed user interface.
 */
#include "platform/printer.h"

#include "platform/ui.h"

namespace platform {

std::vector<PrintCommand> PrintPage::texts() const {
    std::vector<PrintCommand> out;
    for (const PrintCommand& c : commands)
        if (c.type == PrintCommand::Type::Text) out.push_back(c);
    return out;
}

void Printer::StartDoc() {
    begin();
    currentx_ = currenty_ = 0;
}

// Drawing before StartDoc starts the document where the position stands.
void Printer::begin() {
    // Replaces the pages of the previous document, also when a drawing call after EndDoc leads
    // here.
    pages_.assign(1, PrintPage{});
    open_ = true;
}

void Printer::EndDoc() { open_ = false; }

void Printer::NewPage() {
    // With no document open this gives page one, not a blank page before it.
    if (!open_) begin();
    else pages_.emplace_back();
    currentx_ = currenty_ = 0;
}

PrintPage& Printer::currentpage() {
    if (!open_) begin();
    return pages_.back();
}

void Printer::Text(const std::string& text) {
    PrintCommand c;
    c.type = PrintCommand::Type::Text;
    c.x1 = c.x2 = currentx_;
    c.y1 = c.y2 = currenty_;
    c.text = text;
    c.font = font_;
    c.color = color_;
    currentpage().commands.push_back(std::move(c));
    // Only x advances; a line break in the text does not move y.
    currentx_ += TextWidth(text);
}

// Leaves the current position where it was.
void Printer::TextBox(const std::string& text, double left, double top, double width,
                      double height) {
    PrintCommand c;
    c.type = PrintCommand::Type::Text;
    c.x1 = left;
    c.y1 = top;
    c.x2 = left + width;
    c.y2 = top + height;
    c.text = text;
    c.font = font_;
    c.color = color_;
    currentpage().commands.push_back(std::move(c));
}

int Printer::TextWidth(const std::string& text) const {
    return ui().textwidth(text, font_.name, font_.size, font_.bold);
}

void Printer::DrawLine(double x1, double y1, double x2, double y2) {
    PrintCommand c;
    c.type = PrintCommand::Type::Line;
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
    c.color = color_;
    currentpage().commands.push_back(std::move(c));
}

void Printer::DrawRectangle(double x1, double y1, double x2, double y2) {
    PrintCommand c;
    c.type = PrintCommand::Type::Box;
    c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
    c.color = color_;
    c.brushstyle = brushstyle_;
    currentpage().commands.push_back(std::move(c));
}

std::vector<PrintCommand> Printer::texts(int page) const {
    if (page < 1 || page > PageCount()) return {};
    return pages_[static_cast<std::size_t>(page - 1)].texts();
}

}  // namespace platform
