/*
 * Reads a variant as text: a stored text comes back unchanged, while a number is formatted by
 * numbertext.
 */
#include "app/language/variant.h"

#include "app/language/numbers.h"

namespace app {

std::string Variant::text() const {
    switch (kind_) {
    case Kind::Text:
        return text_;
    case Kind::Number:
        return numbertext(number_);
    case Kind::Empty:
    case Kind::Null:
        break;
    }
    return std::string();
}

}  // namespace app
