#pragma once
// A shared library opened on its first use instead of at the start. Every
// library the program is linked with is loaded and relocated, with all of
// its own, before the first window can show; those that only printing,
// pictures, sounds, the job tracker or the SQL mirror need (libcups,
// libwmf, libcanberra, libcurl, libodbc pull in some fifty more) are
// opened here when they are first asked for. A library or function that is
// missing is told by problem(), and the caller says so as its own failure.
#include <dlfcn.h>

#include <mutex>
#include <string>

namespace platform {

class Lazylibrary {
public:
    explicit Lazylibrary(const char* soname) : soname_(soname) {}
    Lazylibrary(const Lazylibrary&) = delete;
    Lazylibrary& operator=(const Lazylibrary&) = delete;

    // Sets f to the library's function of that name; false when the
    // library cannot be opened or has no such function.
    template <class F>
    bool bind(F*& f, const char* name) {
        f = reinterpret_cast<F*>(symbol(name));
        return f != nullptr;
    }
    // Why the last bind failed ("" when none did).
    const std::string& problem() const { return problem_; }

private:
    void* symbol(const char* name);

    const char* soname_;
    std::once_flag opened_;
    void* handle_ = nullptr;
    std::string problem_;
};

}  // namespace platform

// A library's functions as one struct of pointers, from an X-list of
// their names: LIST(ZORVA_LAZY_MEMBER) declares them, and
// LIST(ZORVA_LAZY_BIND) binds each from `library` into `api`, leaving
// `bound` false when any is missing.
#define ZORVA_LAZY_MEMBER(f) decltype(&::f) f = nullptr;
#define ZORVA_LAZY_BIND(f) bound = library.bind(api.f, #f) && bound;

// Such a struct (which has a std::string `problem`) with every function of
// LIST bound from the library of that name, opened here; `problem` says why
// when one could not be.
#define ZORVA_LAZY_LOAD(Api, soname, LIST)                  \
    [] {                                                    \
        static ::platform::Lazylibrary library(soname);     \
        Api api;                                            \
        bool bound = true;                                  \
        LIST(ZORVA_LAZY_BIND)                               \
        if (!bound) api.problem = library.problem();        \
        return api;                                         \
    }()
