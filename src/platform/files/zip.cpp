#include "platform/files/zip.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <stdexcept>

#include "platform/files/error.h"
#include "platform/files/filesystem.h"
#include "platform/files/paths.h"
#include "platform/files/textcodec.h"

namespace platform {

namespace {

ZipResult success() { return {}; }

ZipResult libzipfailure(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    ZipResult result{code, zip_error_strerror(&error)};
    zip_error_fini(&error);
    return result;
}

ZipResult libzipfailure(zip_error_t* error) {
    int code = zip_error_code_zip(error);
    if (code == ZIP_ER_OK) code = ZIP_ER_INTERNAL;
    return {code, zip_error_strerror(error)};
}

// A failure of our own file layer, under the libzip number of its kind.
ZipResult filefailure(const Error& e, int code) {
    if (e.number() == errFileNotFound || e.number() == errPathNotFound) code = ZIP_ER_NOENT;
    return {code, e.what()};
}

struct ArchiveCloser {
    void operator()(zip_t* za) const { zip_discard(za); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct SourceFreer {
    void operator()(zip_source_t* src) const { zip_source_free(src); }
};
using Source = std::unique_ptr<zip_source_t, SourceFreer>;

bool isascii(const std::string& text) {
    for (unsigned char c : text)
        if (c >= 0x80) return false;
    return true;
}

// A member's name as the program's text.
std::string membername(zip_t* za, zip_uint64_t index) {
    const char* name = zip_get_name(za, index, ZIP_FL_ENC_GUESS);
    return name ? cp1252fromutf8(name) : std::string();
}

// Opens the archive's bytes read-only. `bytes` must outlive the archive.
ZipResult openforreading(const std::string& archive, std::string& bytes, Archive& za,
                         int flags = 0) {
    try {
        bytes = readwholefile(archive);
    } catch (const Error& e) {
        return filefailure(e, ZIP_ER_OPEN);
    }
    // An empty file has no end record: libzip would take it for an empty archive.
    if (bytes.empty()) return libzipfailure(ZIP_ER_NOZIP);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* src = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!src) {
        ZipResult r = libzipfailure(&error);
        zip_error_fini(&error);
        return r;
    }
    zip_t* opened = zip_open_from_source(src, ZIP_RDONLY | flags, &error);
    if (!opened) {
        zip_source_free(src);
        ZipResult r = libzipfailure(&error);
        zip_error_fini(&error);
        return r;
    }
    zip_error_fini(&error);
    za.reset(opened);
    return success();
}

// The most a member of an archive of this length can hold: deflate packs
// at best about 1032 bytes into one, and no data file is larger than
// maxfilebytes. A member claiming more is damage (or a trap), never read.
std::uint64_t membersizelimit(size_t archivelength) {
    constexpr std::uint64_t bestdeflateratio = 1032;
    const std::uint64_t packed = static_cast<std::uint64_t>(archivelength) * bestdeflateratio;
    return std::min(packed, static_cast<std::uint64_t>(maxfilebytes));
}

ZipResult oversized(std::uint64_t claimed, std::uint64_t limit) {
    ZipResult r = libzipfailure(ZIP_ER_INCONS);
    r.description += ": a member claims " + std::to_string(claimed) +
                     " bytes, more than the archive can hold (" + std::to_string(limit) + ")";
    return r;
}

// The member's stat, its claimed size checked against the limit.
ZipResult statmember(zip_t* za, zip_uint64_t index, size_t archivelength, zip_stat_t& st) {
    zip_stat_init(&st);
    if (zip_stat_index(za, index, 0, &st) != 0) return libzipfailure(zip_get_error(za));
    const std::uint64_t limit = membersizelimit(archivelength);
    if ((st.valid & ZIP_STAT_SIZE) && st.size > limit) return oversized(st.size, limit);
    return success();
}

// Reads a member whole; libzip checks the CRC at its end. Never more than
// the member claims (or, without a claim, than the limit) is read.
ZipResult readmember(zip_t* za, zip_uint64_t index, size_t archivelength, std::string& out) {
    out.clear();
    zip_stat_t st;
    ZipResult checked = statmember(za, index, archivelength, st);
    if (!checked.ok()) return checked;
    const std::uint64_t most =
        (st.valid & ZIP_STAT_SIZE) ? st.size : membersizelimit(archivelength);
    zip_file_t* file = zip_fopen_index(za, index, 0);
    if (!file) return libzipfailure(zip_get_error(za));
    try {
        if (st.valid & ZIP_STAT_SIZE) out.reserve(static_cast<size_t>(st.size));
        char buffer[65536];
        for (;;) {
            zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
            if (n < 0) {
                ZipResult r = libzipfailure(zip_file_get_error(file));
                zip_fclose(file);
                return r;
            }
            if (n == 0) break;
            if (out.size() + static_cast<std::uint64_t>(n) > most) {
                zip_fclose(file);
                return libzipfailure(ZIP_ER_INCONS);
            }
            out.append(buffer, static_cast<size_t>(n));
        }
    } catch (...) {
        zip_fclose(file);
        throw;
    }
    int closed = zip_fclose(file);
    if (closed != 0) return libzipfailure(closed);
    // A stored size that disagrees with the data read is damage too.
    if ((st.valid & ZIP_STAT_SIZE) && st.size != out.size()) return libzipfailure(ZIP_ER_INCONS);
    return success();
}

ZipResult zipaddfileunguarded(const std::string& source, const std::string& archive, bool fresh) {
    std::string data;
    try {
        data = readwholefile(source);
    } catch (const Error& e) {
        return filefailure(e, ZIP_ER_READ);
    }
    std::string old;
    const bool keepold = !fresh && isfile(archive);
    if (keepold) {
        try {
            old = readwholefile(archive);
        } catch (const Error& e) {
            return filefailure(e, ZIP_ER_OPEN);
        }
        if (old.empty()) return libzipfailure(ZIP_ER_NOZIP);
    }

    // The archive's buffer is handed to libzip to own and free. Lent bytes
    // (not to be freed) are not safe here: when the new archive keeps the
    // old one's start, libzip shares the old buffer with the one it writes
    // and, once the old one is released, frees the shared part as its own.
    const size_t oldsize = old.size();
    void* owned = nullptr;
    if (oldsize > 0) {
        owned = std::malloc(oldsize);
        if (!owned) return libzipfailure(ZIP_ER_MEMORY);
        std::memcpy(owned, old.data(), oldsize);
        std::string().swap(old);
    }
    zip_error_t error;
    zip_error_init(&error);
    Source archivesource(zip_source_buffer_create(owned, oldsize, 1, &error));
    if (!archivesource) {
        std::free(owned);
        ZipResult r = libzipfailure(&error);
        zip_error_fini(&error);
        return r;
    }
    // Keep the source after the archive closes: it then holds the new archive.
    zip_source_keep(archivesource.get());
    Archive za(zip_open_from_source(archivesource.get(), keepold ? 0 : ZIP_TRUNCATE, &error));
    if (!za) {
        zip_source_free(archivesource.get());  // the reference the archive would have taken
        ZipResult r = libzipfailure(&error);
        zip_error_fini(&error);
        return r;
    }
    zip_error_fini(&error);

    std::string name = splitlastname(source).name;
    for (char& c : name) c = upper1252(c);
    const std::string utf8name = utf8from1252(name);
    const zip_flags_t nameflags = isascii(name) ? ZIP_FL_ENC_GUESS : ZIP_FL_ENC_UTF_8;

    // Members of the same name in another letter case go: one member per name.
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    zip_int64_t index = -1;
    for (zip_int64_t i = 0; i < count; ++i) {
        std::string existing = membername(za.get(), static_cast<zip_uint64_t>(i));
        if (!samefold1252(existing, name)) continue;
        if (index < 0 && existing == name) {
            index = i;
        } else if (zip_delete(za.get(), static_cast<zip_uint64_t>(i)) != 0) {
            return libzipfailure(zip_get_error(za.get()));
        }
    }

    zip_source_t* member = zip_source_buffer(za.get(), data.empty() ? nullptr : data.data(),
                                             data.size(), 0);
    if (!member) return libzipfailure(zip_get_error(za.get()));
    if (index >= 0) {
        if (zip_file_replace(za.get(), static_cast<zip_uint64_t>(index), member, 0) != 0) {
            zip_source_free(member);
            return libzipfailure(zip_get_error(za.get()));
        }
    } else {
        index = zip_file_add(za.get(), utf8name.c_str(), member, nameflags);
        if (index < 0) {
            zip_source_free(member);
            return libzipfailure(zip_get_error(za.get()));
        }
    }
    const auto at = static_cast<zip_uint64_t>(index);
    if (zip_set_file_compression(za.get(), at, ZIP_CM_DEFLATE, 6) != 0)
        return libzipfailure(zip_get_error(za.get()));
    struct stat st;
    if (::stat(hostpath(source).c_str(), &st) == 0) zip_file_set_mtime(za.get(), at, st.st_mtime, 0);

    if (zip_close(za.get()) != 0) return libzipfailure(zip_get_error(za.get()));
    za.release();  // closed: nothing to discard

    // The kept source now holds the whole new archive.
    std::string built;
    zip_stat_t sst;
    zip_stat_init(&sst);
    if (zip_source_open(archivesource.get()) != 0)
        return libzipfailure(zip_source_error(archivesource.get()));
    if (zip_source_stat(archivesource.get(), &sst) == 0 && (sst.valid & ZIP_STAT_SIZE))
        built.reserve(static_cast<size_t>(sst.size));
    char buffer[65536];
    for (;;) {
        zip_int64_t n = zip_source_read(archivesource.get(), buffer, sizeof buffer);
        if (n < 0) {
            ZipResult r = libzipfailure(zip_source_error(archivesource.get()));
            zip_source_close(archivesource.get());
            return r;
        }
        if (n == 0) break;
        built.append(buffer, static_cast<size_t>(n));
    }
    zip_source_close(archivesource.get());

    try {
        writewholefile(archive, built);
    } catch (const Error& e) {
        return filefailure(e, ZIP_ER_WRITE);
    }
    return success();
}

ZipResult ziptestunguarded(const std::string& archive) {
    std::string bytes;
    Archive za;
    ZipResult r = openforreading(archive, bytes, za, ZIP_CHECKCONS);
    if (!r.ok()) return r;
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    std::string data;
    for (zip_int64_t i = 0; i < count; ++i) {
        r = readmember(za.get(), static_cast<zip_uint64_t>(i), bytes.size(), data);
        if (!r.ok()) {
            r.description = membername(za.get(), static_cast<zip_uint64_t>(i)) + ": " + r.description;
            return r;
        }
    }
    return success();
}

ZipResult zipextractunguarded(const std::string& archive, const std::string& member,
                     const std::string& target) {
    std::string bytes;
    Archive za;
    ZipResult r = openforreading(archive, bytes, za);
    if (!r.ok()) return r;
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        if (!samefold1252(membername(za.get(), static_cast<zip_uint64_t>(i)), member)) continue;
        std::string data;
        r = readmember(za.get(), static_cast<zip_uint64_t>(i), bytes.size(), data);
        if (!r.ok()) return r;
        try {
            writewholefile(target, data);
        } catch (const Error& e) {
            return filefailure(e, ZIP_ER_WRITE);
        }
        return success();
    }
    ZipResult missing = libzipfailure(ZIP_ER_NOENT);
    missing.description += ": " + member;
    return missing;
}

ZipResult zipuncompressedsizeunguarded(const std::string& archive, std::int64_t& size) {
    size = 0;
    std::string bytes;
    Archive za;
    ZipResult r = openforreading(archive, bytes, za);
    if (!r.ok()) return r;
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    std::int64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        r = statmember(za.get(), static_cast<zip_uint64_t>(i), bytes.size(), st);
        if (!r.ok()) return r;
        if (st.valid & ZIP_STAT_SIZE) total += static_cast<std::int64_t>(st.size);
    }
    size = total;
    return success();
}

ZipResult zipmembersunguarded(const std::string& archive, std::vector<std::string>& names) {
    names.clear();
    std::string bytes;
    Archive za;
    ZipResult r = openforreading(archive, bytes, za);
    if (!r.ok()) return r;
    zip_int64_t count = zip_get_num_entries(za.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i)
        names.push_back(membername(za.get(), static_cast<zip_uint64_t>(i)));
    return success();
}

// Nothing here throws: memory running out on the way is the zip layer's
// error like any other.
template <class Operation>
ZipResult guarded(Operation&& operation) {
    try {
        return operation();
    } catch (const std::bad_alloc&) {
        return libzipfailure(ZIP_ER_MEMORY);
    } catch (const std::length_error&) {
        return libzipfailure(ZIP_ER_MEMORY);
    }
}

}  // namespace

ZipResult zipaddfile(const std::string& source, const std::string& archive, bool fresh) {
    return guarded([&] { return zipaddfileunguarded(source, archive, fresh); });
}

ZipResult ziptest(const std::string& archive) {
    return guarded([&] { return ziptestunguarded(archive); });
}

ZipResult zipextract(const std::string& archive, const std::string& member,
                     const std::string& target) {
    return guarded([&] { return zipextractunguarded(archive, member, target); });
}

ZipResult zipuncompressedsize(const std::string& archive, std::int64_t& size) {
    size = 0;
    return guarded([&] { return zipuncompressedsizeunguarded(archive, size); });
}

ZipResult zipmembers(const std::string& archive, std::vector<std::string>& names) {
    names.clear();
    return guarded([&] { return zipmembersunguarded(archive, names); });
}

}  // namespace platform
