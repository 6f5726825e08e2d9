#pragma once
// A fresh, empty data root for one test: a temporary host folder that the
// path layer maps the drive letters into (drive X is <root>/X). The drive
// folders named at construction are created; everything is removed, and
// the previous root restored, when the object goes. Header-only so that the
// platform tests, which link nothing above the platform layer, can use it.
#include <stdlib.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <cmath>
#include <ctime>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/files/clock.h"
#include "platform/files/paths.h"

namespace testsupport {

class TempRoot {
public:
    explicit TempRoot(const std::string& drives = "C") : previous_(platform::root()) {
        std::string base = std::filesystem::temp_directory_path().string() + "/zorva97-root-XXXXXX";
        if (!::mkdtemp(base.data())) throw std::runtime_error("cannot make a temporary root");
        path_ = base;
        platform::setroot(path_);
        for (char letter : drives) makefolder(std::string(1, letter));
    }
    ~TempRoot() {
        platform::setroot(previous_);
        std::error_code ec;
        // A test may have taken permissions away; give them back first.
        for (auto it = std::filesystem::recursive_directory_iterator(
                 path_, std::filesystem::directory_options::skip_permission_denied, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec)) ::chmod(it->path().c_str(), 0700);
        }
        ::chmod(path_.c_str(), 0700);
        std::filesystem::remove_all(path_, ec);
    }
    TempRoot(const TempRoot&) = delete;
    TempRoot& operator=(const TempRoot&) = delete;

    // The root folder, and a host path below it ("C/ZORVA97/DATA/X.DAT").
    const std::string& path() const { return path_; }
    std::string host(const std::string& relative) const { return path_ + "/" + relative; }

    // Creates a folder below the root, with its parents.
    void makefolder(const std::string& relative) const {
        std::filesystem::create_directories(host(relative));
    }
    // Writes a file below the root exactly as given, creating its folders.
    void writefile(const std::string& relative, const std::string& bytes) const {
        std::filesystem::path p(host(relative));
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) throw std::runtime_error("cannot write " + p.string());
    }
    // The bytes of a file below the root ("" when missing).
    std::string readfile(const std::string& relative) const {
        std::ifstream in(host(relative), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Sets a file's last-write time to local noon of a date value (days
    // since 1899-12-30), as the daily-backup checks read it.
    void setfiledate(const std::string& relative, double date) const {
        std::tm t{};
        t.tm_year = 70;
        t.tm_mday = 1 + static_cast<int>(date - 25569);
        t.tm_hour = 12;
        t.tm_isdst = -1;
        const std::time_t when = std::mktime(&t);
        const struct timespec times[2] = {{when, 0}, {when, 0}};
        if (::utimensat(AT_FDCWD, host(relative).c_str(), times, 0) != 0)
            throw std::runtime_error("cannot date " + host(relative));
    }
    // Dates a file `days` days before the clock's today.
    void agefile(const std::string& relative, int days) const {
        setfiledate(relative, std::floor(platform::clock().now()) - days);
    }
    bool exists(const std::string& relative) const {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(host(relative), ec));
    }

private:
    std::string previous_;
    std::string path_;
};

}  // namespace testsupport
