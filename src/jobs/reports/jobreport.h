#pragma once
// The job report of the job master screen ("Report"): the contract summary
// (the estimate summary in estimating mode) of many jobs, one line per job
// with its weights, optionally its releases and a per-size breakdown,
// followed by the optional millcut report of the lengths worth ordering
// specially from the mill. One run's choices and running figures; the
// questions live in jobreport.cpp, the pages in jobreportpages.cpp and the
// millcut in millcut.cpp.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "datafiles/records/records.h"

namespace jobs {

struct Jobreportchoices {
    bool usedetailing = false;
    bool bydelivery = false;
    bool printtagged = false;
    int sortchoice = 0;
    int32_t firstline = 1;
    int32_t lastline = 0;
    bool selectmode = false;
    bool daterange = false;
    std::string datekind;
    bool tagordeliveryrange = false;
    bool showreleases = false;
    bool ignorezero = false;
    bool sizebreakdown = false;
    bool phonerange = false;
    bool materialfilter = false;
    std::string materialcode;
    bool onlyunshipped = false;
    bool showcontractor = false;
    bool showjobname = false;
    bool tons = false;
    bool tenths = false;
    bool showstartdate = false;
    bool showbiddate = false;
    bool showorderanddelivery = false;
    bool noblanklines = false;
    bool millcut = false;
    bool millcutonly = false;
    bool cutlengths = false;
    bool combine = false;
    int32_t minimumweight = 0;
    bool estimatelist = false;
    std::string rangetext;
    std::string criteriatext;
    std::string title = "Job Report";
    // The remembered ranges (the job master screen's kept answers).
    std::string datefrom, dateto, phonefrom, phoneto;
};

// One run of the report's pages over the chosen jobs: the lines are built
// in memory and returned whole.
class Jobreportwriter {
public:
    explicit Jobreportwriter(const Jobreportchoices& choices) : c(choices) {}

    // Job line n of the array, when it passes the report's job filters.
    void job(const datafiles::Jobrecord& record, int32_t line);
    // The totals line, then the millcut pages when chosen.
    void finish();
    const std::string& text() const { return report; }

    // Figures, for the tests.
    double grandunshipped = 0;
    double grandshipped = 0;

private:
    enum class Pass { Weighing, Printing, Millcut };
    void weighjob(const datafiles::Jobrecord& record);
    void releasepass(const datafiles::Jobrecord& record, Pass pass);
    double detailingweight(const datafiles::Jobrecord& record, const std::string& release);
    void placeweights(std::string& line, double unshipped, double shipped) const;
    std::string jobline(const datafiles::Jobrecord& record, int32_t number) const;
    void jobprint(const datafiles::Jobrecord& record, std::string line);
    void pageheader();
    void criterialines();
    void releaseprint(const std::string& line);
    void countedprint(const std::string& line);
    void pagecheck(double pagesize);
    void sizebreakdownof(const datafiles::Jobrecord& record);
    void write(const std::string& line);

    // Millcut (millcut.cpp).
    void millcutfirstjob(const datafiles::Jobrecord& record);
    void millcutcollect(const std::string& path, const datafiles::Jobrecord& record);
    void millcutoutput();
    void millcutheader();

    const Jobreportchoices& c;
    std::string report;
    double unshipped = 0;
    double shipped = 0;
    double delivered = 0;
    double undelivered = 0;
    double linecount = 0;
    int16_t page = 0;
    int contactcolumn = 0;
    // [row 1 to 20][column 1 to 4] pounds.
    std::array<std::array<int32_t, 5>, 21> sizetable{};
    std::vector<datafiles::Barline> collection{1};
    bool firstjobseen = false;
    bool firstlengthimperial = true;
};

// The report's text over job lines first to last of the array that pass
// the job filters (the picks, the estimating date range, the phones).
std::string jobreporttext(const std::vector<datafiles::Jobrecord>& jobs, const Jobreportchoices& choices);

}  // namespace jobs
