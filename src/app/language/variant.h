#pragma once
// A value of any kind, as some shared routines accept: empty, Null (an
// absent database value), a number or a text. Null always reads as "".
#include <string>
#include <utility>

namespace app {

class Variant {
public:
    enum class Kind { Empty, Null, Number, Text };

    Variant() = default;
    Variant(std::string text) : kind_(Kind::Text), text_(std::move(text)) {}
    Variant(const char* text) : kind_(Kind::Text), text_(text) {}
    Variant(double number) : kind_(Kind::Number), number_(number) {}
    Variant(int number) : kind_(Kind::Number), number_(number) {}
    Variant(long number) : kind_(Kind::Number), number_(static_cast<double>(number)) {}
    Variant(long long number) : kind_(Kind::Number), number_(static_cast<double>(number)) {}
    static Variant null() {
        Variant v;
        v.kind_ = Kind::Null;
        return v;
    }

    Kind kind() const { return kind_; }
    bool isnull() const { return kind_ == Kind::Null; }
    bool isempty() const { return kind_ == Kind::Empty; }
    bool isnumber() const { return kind_ == Kind::Number; }
    bool istext() const { return kind_ == Kind::Text; }
    double number() const { return number_; }
    const std::string& rawtext() const { return text_; }

    // The ordinary text form: numbers as the program writes them, Null and
    // empty as "".
    std::string text() const;

private:
    Kind kind_ = Kind::Empty;
    std::string text_;
    double number_ = 0.0;
};

}  // namespace app
