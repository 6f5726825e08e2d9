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

// Binds function pointers from one library by name, keeping the first
// that could not be bound.
class Lazybinder {
public:
    explicit Lazybinder(Lazylibrary& library) : library_(library) {}
    template <class F>
    void operator()(F*& f, const char* name) {
        if (!library_.bind(f, name) && problem_.empty()) problem_ = library_.problem();
    }
    const std::string& problem() const { return problem_; }

private:
    Lazylibrary& library_;
    std::string problem_;
};

// The one loader of every library opened at first use: the library of that
// name is opened once for each call site (bindall's type is the call
// site's own), bindall(api, binder) binds the functions of a fresh Api
// (which has a std::string `problem`), and `problem` says why when one
// could not be.
template <class Api, class Bindall>
Api lazyload(const char* soname, Bindall bindall) {
    static Lazylibrary library(soname);
    Api api;
    Lazybinder binder(library);
    bindall(api, binder);
    api.problem = binder.problem();
    return api;
}

}  // namespace platform

// A library's functions as a struct of pointers from an X-list of their
// names: LIST(ZORVA_LAZY_MEMBER) declares them, and ZORVA_LAZY_LOAD(Api,
// soname, LIST) is such a struct loaded by lazyload, each name bound by its
// own text.
#define ZORVA_LAZY_MEMBER(f) decltype(&::f) f = nullptr;
#define ZORVA_LAZY_BINDNAME(f) binder_(api_.f, #f);
#define ZORVA_LAZY_LOAD(Api, soname, LIST) \
    ::platform::lazyload<Api>(soname, [](Api& api_, ::platform::Lazybinder& binder_) { LIST(ZORVA_LAZY_BINDNAME) })
