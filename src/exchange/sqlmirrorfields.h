#pragma once
// Builders of the mirror's column tables: a column bound to a record field
// of a given kind, and the numbered columns of an array field.
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "app/language/text.h"
#include "datafiles/records/records.h"
#include "exchange/sqlmirrorcolumns.h"

namespace exchange {

// Reads a whole number the database gave as text; false when it is none
// or falls outside [low, high].
bool readwhole(const std::string& text, int64_t low, int64_t high, int64_t& value);
// Reads a real number the database gave as text.
bool readreal(const std::string& text, double& value);

// A column that the table procedure sets itself and the mapper never reads.
template <class R>
Mirrorcolumn<R> keycolumn(std::string name, Colkind kind, int width = 0) {
    return {std::move(name), kind, width, Readform::Key, nullptr, nullptr};
}

// A text column of a fixed-width field.
template <class R, size_t N, class Get>
Mirrorcolumn<R> textcolumn(std::string name, Readform form, Get get) {
    return {std::move(name), Colkind::Text, static_cast<int>(N), form,
            [get](const R& r) { return platform::DbParam::of(writtenform(get(const_cast<R&>(r)).view())); },
            [get, form](R& r, const std::string& v) {
                get(r) = form == Readform::A ? app::trimnulls(v) : v;
                return true;
            }};
}

template <class R, size_t N>
Mirrorcolumn<R> text(std::string name, datafiles::FixedText<N> R::*field, Readform form = Readform::A) {
    return textcolumn<R, N>(std::move(name), form, [field](R& r) -> datafiles::FixedText<N>& { return r.*field; });
}

// The numbered text columns name1..nameN of an array field.
template <class R, size_t N, size_t M>
void texts(std::vector<Mirrorcolumn<R>>& out, const std::string& name,
           datafiles::OneBased<datafiles::FixedText<N>, M> R::*field, Readform form = Readform::A) {
    for (size_t i = 1; i <= M; ++i)
        out.push_back(textcolumn<R, N>(name + std::to_string(i), form,
                                       [field, i](R& r) -> datafiles::FixedText<N>& { return (r.*field)[i]; }));
}

template <class R, class T, class Get>
Mirrorcolumn<R> wholecolumn(std::string name, Get get) {
    constexpr bool shortint = sizeof(T) == 2;
    return {std::move(name), shortint ? Colkind::Int16 : Colkind::Int32, 0, Readform::A,
            [get](const R& r) {
                const T v = get(const_cast<R&>(r));
                return shortint ? platform::DbParam::int16(static_cast<int16_t>(v))
                                : platform::DbParam::int32(static_cast<int32_t>(v));
            },
            [get](R& r, const std::string& v) {
                int64_t n = 0;
                if (!readwhole(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), n)) return false;
                get(r) = static_cast<T>(n);
                return true;
            }};
}

template <class R, class T>
Mirrorcolumn<R> whole(std::string name, T R::*field) {
    return wholecolumn<R, T>(std::move(name), [field](R& r) -> T& { return r.*field; });
}

// A single-precision column.
template <class R>
Mirrorcolumn<R> single(std::string name, float R::*field) {
    return {std::move(name), Colkind::Single, 0, Readform::A,
            [field](const R& r) { return platform::DbParam::single(r.*field); },
            [field](R& r, const std::string& v) {
                double d = 0;
                if (!readreal(v, d) || std::fabs(d) > std::numeric_limits<float>::max()) return false;
                r.*field = static_cast<float>(d);
                return true;
            }};
}

}  // namespace exchange
