#pragma once
// The print system of the tests: printers named by the test with their
// papers and whether they print several copies, and a record of every run
// (the job and the texts of the pages it printed). A printer can be made
// to fail with a reason. Installed for the life of the object.
#include <map>
#include <string>
#include <vector>

#include "platform/printing/printer.h"
#include "platform/printing/printsystem.h"

namespace testsupport {

class ScriptedPrintSystem : public platform::PrintSystem {
public:
    struct Run {
        platform::PrintJob job;
        // Each printed page's texts joined, first page first.
        std::vector<std::string> pages;
    };

    explicit ScriptedPrintSystem(std::vector<platform::PrinterInfo> list = {}, std::string fallback = "")
        : list_(std::move(list)), default_(std::move(fallback)) {
        if (default_.empty() && !list_.empty()) default_ = list_.front().name;
        platform::setprintsystem(this);
    }
    ~ScriptedPrintSystem() override { platform::setprintsystem(nullptr); }
    ScriptedPrintSystem(const ScriptedPrintSystem&) = delete;
    ScriptedPrintSystem& operator=(const ScriptedPrintSystem&) = delete;

    std::vector<platform::PrinterInfo> printers() override { return list_; }
    std::string defaultprinter() override { return default_; }
    std::string print(const platform::Printer& document, const platform::PrintJob& job) override {
        if (auto it = failures.find(job.printer); it != failures.end()) return it->second;
        Run run{job, {}};
        for (int page = job.frompage; page <= job.topage; ++page) {
            std::string text;
            for (const auto& c : document.texts(page)) text += c.text;
            run.pages.push_back(text);
        }
        runs.push_back(std::move(run));
        return "";
    }

    std::vector<Run> runs;
    // Printers that fail, with the reason they give.
    std::map<std::string, std::string> failures;

private:
    std::vector<platform::PrinterInfo> list_;
    std::string default_;
};

}  // namespace testsupport
