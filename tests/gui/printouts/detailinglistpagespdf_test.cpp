// The detailing list's line loop on paper: a cut sheet, an 11x17 sheet and
// a varying straight bars list played back to PDF and read with pdftotext
// come out as the pages of the model, separated by form feeds, each
// beginning with the line the model puts first on it.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "app/state/state.h"
#include "app/language/text.h"
#include "datafiles/records/records.h"
#include "gui/printsystemqt.h"
#include "gui/qtuserinterface.h"
#include "platform/printing/printer.h"
#include "platform/forms/ui.h"
#include "printing/detailinglist/detailinglist.h"
#include "printing/core/fvsp.h"
#include "support/barlinebuilder.h"
#include "support/commandoutput.h"
#include "support/temproot.h"

namespace {

class DetailingListPagesPdf : public ::testing::Test {
protected:
    void SetUp() override {
        app::resetstate();
        platform::setui(&ui);
        auto& v = app::state().settings;
        v.barlistfontname = "Courier";
        v.barlistfontsize = 9.75;
        v.printpreview = true;
    }
    void TearDown() override {
        app::resetstate();
        platform::setui(nullptr);
    }
    // Prints the lines in the layout chosen; the first word of each page
    // as pdftotext reads it, and the model's first text of each page.
    void print(int count, const std::string& name, std::vector<std::string>& read,
               std::vector<std::string>& model) {
        std::vector<datafiles::Barline> screen(1);
        std::string text;
        printing::Detailinglistprintout printout(screen, text, text, text, text, text, text, text, text, 0);
        printout.setorientation();
        printout.startdocument();
        printout.pagegeometry();
        printout.printlines.assign(1, datafiles::Barline{});
        for (int i = 1; i <= count; ++i) {
            datafiles::Barline line =
                testsupport::BarlineBuilder().qty(1).size("#5").taglen(48).mark("M" + std::to_string(i));
            line.varygroup = (i - 1) / 10 + 1;
            printout.printlines.push_back(line);
        }
        printout.nototalschart = true;
        printout.firstrow();
        printout.lineloop();
        platform::Printer& surface = printing::printsurface();
        surface.EndDoc();
        for (int page = 1; page <= surface.PageCount(); ++page) {
            std::string first;
            for (const auto& t : surface.texts(page))
                if (first.empty() && t.text.size() > 1 && t.text[0] == 'M' && std::isdigit(static_cast<unsigned char>(t.text[1])))
                    first = app::trimnulls(t.text);
            model.push_back(first);
        }
        const std::string pdf = root.host(name);
        ASSERT_EQ(gui::writepdf(surface, 1, surface.PageCount(), pdf), "");
        const std::string all = testsupport::commandoutput("pdftotext '" + pdf + "' -");
        std::size_t from = 0;
        while (from < all.size()) {
            const std::size_t end = all.find('\f', from);
            const std::string page = all.substr(from, end == std::string::npos ? std::string::npos : end - from);
            std::size_t word = page.find('M');
            while (word != std::string::npos && !std::isdigit(static_cast<unsigned char>(page[word + 1])))
                word = page.find('M', word + 1);
            if (word != std::string::npos)
                read.push_back(page.substr(word, page.find_first_of(" \n", word) - word));
            if (end == std::string::npos) break;
            from = end + 1;
        }
    }
    testsupport::TempRoot root{"C"};
    gui::QtUserInterface ui;
};

TEST_F(DetailingListPagesPdf, PagesBeginWithTheLineTheModelPutsFirst) {
    struct Case {
        std::function<void()> choose;
        int lines;
        std::vector<std::string> firsts;
    };
    auto v = [] { return &app::state().settings; };
    auto p = [] { return &app::state().printing; };
    const std::vector<Case> cases = {
        {[&] { v()->detcutsheet = true; }, 50, {"M1", "M23", "M45"}},
        {[&] {
             v()->det11x17 = true;
             v()->detlistspacing = 30;
         },
         70, {"M1", "M31", "M61"}},
        // Four groups of ten: three blocks on page 1, the fourth on page 2.
        {[&] { p()->detvarystraight = -1; }, 40, {"M1", "M31"}},
    };
    int n = 0;
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        p()->dlvaryblock = 1;
        c.choose();
        std::vector<std::string> read, model;
        print(c.lines, "pages" + std::to_string(++n) + ".pdf", read, model);
        EXPECT_EQ(model, c.firsts) << n;
        EXPECT_EQ(read, c.firsts) << n;
    }
}

}  // namespace
