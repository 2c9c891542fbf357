#pragma once
// The value of a stored field or a text-box text, with the number and text rules the old program's
// arithmetic followed. Every reader and writer of job data goes through this type: nobody parses or
// formats numbers on their own. Number text always uses the C locale ("." as decimal point).

#include <QString>
#include <QVariant>
#include <cstdint>
#include <initializer_list>
#include <stdexcept>

namespace dorvik {

// Raised when a value takes part in arithmetic but cannot (a text that is not wholly a number).
class ValueError : public std::runtime_error {
public:
    explicit ValueError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

class Value {
public:
    enum class Kind {
        Empty,   // never set (a fresh variable); reads as 0 and as ""
        Null,    // database Null; never equal to anything
        Bool,    // yes/no field; True is -1 in arithmetic, as stored by the old engine
        Integer, // whole number (long / integer fields)
        Single,  // single-precision number: 7 significant digits when written as text
        Double,  // double-precision number: 15 significant digits when written as text
        Text
    };

    Value() = default; // Empty
    static Value null();
    static Value empty() { return Value(); }
    Value(bool b);
    Value(int i);
    Value(std::int64_t i);
    Value(double d);
    static Value single(float f);
    Value(const QString& s);
    Value(const char* s);

    Kind kind() const { return kind_; }
    bool isNull() const { return kind_ == Kind::Null; }
    bool isEmpty() const { return kind_ == Kind::Empty; }
    bool isNumber() const { return kind_ == Kind::Integer || kind_ == Kind::Single || kind_ == Kind::Double; }
    bool isText() const { return kind_ == Kind::Text; }
    bool isBool() const { return kind_ == Kind::Bool; }
    // True for Null, Empty and the empty text: the "nothing typed" test of most handlers.
    bool isBlank() const;

    // Leading-number reading: the number at the start of a text (blanks, tabs and line feeds are ignored
    // wherever they stand, "." decimal point, optional exponent); 0 for a text without one, Null and Empty.
    // "12.5 m" reads 12.5; "abc" and "" read 0. A single-precision number reads as its 7-digit text and a
    // Bool as its text "True"/"False" (so 0), as the old reading did. Throws ValueError only for a number
    // too large for a double ("1e400").
    double leadingNumber() const;

    // Arithmetic reading: numbers as themselves, Empty as 0, Bool as -1/0, a text only when it is wholly a
    // number (surrounding blanks allowed). Throws ValueError for any other text and for Null.
    double arithmetic() const;
    // Whether arithmetic() would succeed.
    bool isArithmetic() const;

    // Text form: a text as itself, a number by the number-to-text conversion without the leading blank
    // (as a text field or a text box receives it), Bool as "True"/"False", Empty as "". Null gives "".
    QString toText() const;
    // The number-to-text conversion with the leading blank for non-negative numbers (" .5", "-2").
    // Only for numbers and Bool; a text is returned as it is, Null/Empty as "".
    QString toNumberText() const;

    // The raw content, for the data layer.
    bool boolValue() const { return b_; }
    std::int64_t integerValue() const { return i_; }
    double numberValue() const { return d_; }
    const QString& textValue() const { return s_; }

    // Same kind and content (Null == Null here: identity, not the comparison rule below).
    bool sameAs(const Value& other) const;

    QVariant toVariant() const;
    static Value fromVariant(const QVariant& v);

private:
    Kind kind_ = Kind::Empty;
    bool b_ = false;
    std::int64_t i_ = 0;
    double d_ = 0.0;
    QString s_;
};

// Leading-number reading of a plain text. Throws ValueError for a number too large for a double.
double leadingNumber(const QString& text);
// The same for a typed text that is checked rather than computed with: a number too large for a double
// reads as infinite, with its sign, instead of throwing.
double typedLeadingNumber(const QString& text);
// Whether a text is wholly a number (surrounding blanks allowed, exponent allowed).
bool isWhollyNumber(const QString& text, double* out = nullptr);

// What a message quotes of a typed or stored text: the text itself, or its first 40 characters and "..."
// when it is longer, so that no message grows with what was typed.
QString textForMessage(const QString& text);

// Number-to-text conversion: leading blank when not negative, minus sign otherwise, no 0 before the point
// for sizes below 1, no trailing zeros, at most `digits` significant digits (7 single, 15 double);
// very large or small sizes use the exponent form ("1E+16", "1E-05").
QString numberToText(double x, int digits = 15);
// The same without the leading blank.
QString numberToTextTrimmed(double x, int digits = 15);

// Int() toward minus infinity, then the step: roundDown(1.29, 0.1) == 1.2, roundDown(-1.21, 0.1) == -1.3.
// step is 1, 0.1 or 0.01; computed as Int(x * (1/step)) / (1/step) the way the old program did.
double roundDown(double x, double step);
// Int(x * n + 0.5) / n with n = 1/step.
double roundHalfUp(double x, double step);
// Nearest whole number, halves to even (placing dragged controls at whole twips).
double roundHalfEven(double x);

// Comparisons where a Null on either side is never true. Numbers compare numerically; a number against a
// text compares numerically when the text is wholly a number, otherwise as texts; texts compare exactly.
bool valuesEqual(const Value& a, const Value& b);
bool valuesLess(const Value& a, const Value& b);

// Text join where a Null part makes the whole result Null (as the old "+" on texts did).
Value joinNullPropagating(std::initializer_list<Value> parts);

} // namespace dorvik
