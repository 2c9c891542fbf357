#include "core/value.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <system_error>

namespace dorvik {

namespace {

// Blanks the leading-number reading skips wherever they stand (the old Val() skipped exactly these).
bool isSkippedByLeadingNumber(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n');
}

// Blanks allowed around a text that is wholly a number (text boxes may hand over a line break too).
bool isSurroundingBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

enum class ParseStatus { Ok, NotNumber, TooLarge };

// The common short number ("115", "12.5", "0.34") without the general reader: up to 15 digits are a
// whole number a double holds exactly, and so are the powers of ten up to 10^15, so the one division
// below is correctly rounded and gives exactly the double from_chars would give. Anything else
// (more digits, an exponent, no digit at all) is left to from_chars.
bool parseShortDecimal(const char* first, const char* last, double& out)
{
    static constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    std::uint64_t mantissa = 0;
    int digits = 0;
    int fraction = -1; // digits after the point; -1 while no point was seen
    for (const char* p = first; p != last; ++p) {
        const char c = *p;
        if (c >= '0' && c <= '9') {
            if (++digits > 15)
                return false;
            mantissa = mantissa * 10 + std::uint64_t(c - '0');
            if (fraction >= 0)
                ++fraction;
        } else if (c == '.' && fraction < 0) {
            fraction = 0;
        } else {
            return false;
        }
    }
    if (digits == 0)
        return false;
    out = static_cast<double>(mantissa);
    if (fraction > 0)
        out /= kPowersOfTen[fraction];
    return true;
}

// Turns a plain ASCII number ("-12.5e3", ".5", "5.") into a double without any locale.
// A size below the smallest double reads 0, as it did in the old arithmetic; a size above the largest
// double is refused rather than turned into infinity.
ParseStatus parseAsciiNumber(const std::string& s, double& out)
{
    if (s.empty()) {
        out = 0.0;
        return ParseStatus::NotNumber;
    }
    const char* first = s.data();
    const char* last = s.data() + s.size();
    bool negative = false;
    if (*first == '+' || *first == '-') {
        negative = *first == '-';
        ++first; // from_chars takes no '+', and we want the sign handled the same for both
    }
    double v = 0.0;
    if (parseShortDecimal(first, last, v)) {
        out = negative ? -v : v;
        if (out == 0.0)
            out = 0.0;
        return ParseStatus::Ok;
    }
    const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        // Tell overflow from underflow by the sign of the written exponent.
        const auto e = s.find_first_of("eE");
        const bool tiny = e != std::string::npos && e + 1 < s.size() && s[e + 1] == '-';
        if (tiny) {
            out = 0.0;
            return ParseStatus::Ok;
        }
        out = 0.0;
        return ParseStatus::TooLarge;
    }
    if (ec != std::errc() || ptr != last) {
        out = 0.0;
        return ParseStatus::NotNumber;
    }
    if (!std::isfinite(v)) {
        out = 0.0;
        return ParseStatus::TooLarge;
    }
    out = negative ? -v : v;
    if (out == 0.0)
        out = 0.0; // no negative zero: "-0" writes back as " 0"
    return ParseStatus::Ok;
}

// Checks the strict shape of a whole number text (after the surrounding blanks are cut off):
// [sign] digits [. [digits]] | [sign] . digits, then optionally E/e [sign] digits.
ParseStatus parseWholeNumber(const QString& text, double& out)
{
    out = 0.0;
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSurroundingBlank(text.at(begin)))
        ++begin;
    while (end > begin && isSurroundingBlank(text.at(end - 1)))
        --end;

    std::string ascii;
    qsizetype i = begin;
    if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
        ascii += static_cast<char>(text.at(i++).unicode());
    int mantissaDigits = 0;
    while (i < end && isAsciiDigit(text.at(i))) {
        ascii += static_cast<char>(text.at(i++).unicode());
        ++mantissaDigits;
    }
    if (i < end && text.at(i) == QLatin1Char('.')) {
        ascii += '.';
        ++i;
        while (i < end && isAsciiDigit(text.at(i))) {
            ascii += static_cast<char>(text.at(i++).unicode());
            ++mantissaDigits;
        }
    }
    if (mantissaDigits == 0)
        return ParseStatus::NotNumber;
    if (i < end && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        ascii += 'e';
        ++i;
        if (i < end && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-')))
            ascii += static_cast<char>(text.at(i++).unicode());
        int exponentDigits = 0;
        while (i < end && isAsciiDigit(text.at(i))) {
            ascii += static_cast<char>(text.at(i++).unicode());
            ++exponentDigits;
        }
        if (exponentDigits == 0)
            return ParseStatus::NotNumber;
    }
    if (i != end)
        return ParseStatus::NotNumber;
    return parseAsciiNumber(ascii, out);
}

QString notANumberMessage(const QString& text)
{
    return QStringLiteral("\"%1\" is not a number").arg(textForMessage(text));
}

QString tooLargeMessage(const QString& text)
{
    return QStringLiteral("\"%1\" is too large a number").arg(textForMessage(text));
}

// Room for any text writeNumberText makes: sign, 17 digits, point, up to four zeros after it or an
// exponent, with plenty to spare.
constexpr std::size_t kNumberTextRoom = 48;

// The number-to-text conversion written into `out` (kNumberTextRoom characters), with a blank before
// a number that is not negative when `blank` is set; returns the length. One buffer and no strings:
// the lists and the curves write thousands of numbers at a time.
std::size_t writeNumberText(double x, int digits, bool blank, char* out)
{
    std::size_t n = 0;
    auto put = [&](const char* text) {
        while (*text)
            out[n++] = *text++;
    };
    if (std::isnan(x)) {
        put(blank ? " NaN" : "NaN");
        return n;
    }
    if (std::isinf(x)) {
        put(x < 0 ? "-Inf" : blank ? " Inf" : "Inf");
        return n;
    }
    if (digits < 1)
        digits = 1;
    if (digits > 17)
        digits = 17;
    if (x == 0.0) {
        put(blank ? " 0" : "0");
        return n;
    }
    if (x < 0)
        out[n++] = '-';
    else if (blank)
        out[n++] = ' ';
    const double size = std::fabs(x);
    // A whole number with no more digits than asked for is written as it is, digit for digit: the
    // general path below gives the same text, only slower (keys and counters are written this way).
    static constexpr double kDigitLimit[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                             1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
    if (size < 9007199254740992.0 && size < kDigitLimit[digits] && size == std::floor(size))
        return static_cast<std::size_t>(
            std::to_chars(out + n, out + kNumberTextRoom, static_cast<std::int64_t>(size)).ptr - out);

    // Round to the wanted significant digits once, in scientific form: "d.ddddde+XX".
    char sci[64];
    const auto res = std::to_chars(sci, sci + sizeof sci, size, std::chars_format::scientific, digits - 1);
    const char* e = std::find(sci, res.ptr, 'e');
    // The significant digits without the point and without trailing zeros.
    char significant[24];
    std::size_t count = 0;
    for (const char* c = sci; c != e; ++c)
        if (*c != '.')
            significant[count++] = *c;
    while (count > 1 && significant[count - 1] == '0')
        --count;
    const char* exponentText = e + 1;
    if (*exponentText == '+')
        ++exponentText;
    int exponent = 0;
    std::from_chars(exponentText, res.ptr, exponent);

    auto append = [&](const char* from, std::size_t length) {
        std::memcpy(out + n, from, length);
        n += length;
    };
    // Like the old Str(): plain form while the size fits the digits and is not below 1E-4.
    if (exponent >= digits || exponent < -4) {
        out[n++] = significant[0];
        if (count > 1) {
            out[n++] = '.';
            append(significant + 1, count - 1);
        }
        out[n++] = 'E';
        out[n++] = exponent < 0 ? '-' : '+';
        const int magnitude = std::abs(exponent);
        if (magnitude < 10)
            out[n++] = '0';
        n = static_cast<std::size_t>(std::to_chars(out + n, out + kNumberTextRoom, magnitude).ptr - out);
    } else if (exponent < 0) {
        out[n++] = '.';
        for (int i = 0; i < -exponent - 1; ++i)
            out[n++] = '0';
        append(significant, count);
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (count <= whole) {
            append(significant, count);
            for (std::size_t i = count; i < whole; ++i)
                out[n++] = '0';
        } else {
            append(significant, whole);
            out[n++] = '.';
            append(significant + whole, count - whole);
        }
    }
    return n;
}

QString numberText(double x, int digits, bool blank)
{
    char out[kNumberTextRoom];
    return QString::fromLatin1(out, static_cast<qsizetype>(writeNumberText(x, digits, blank, out)));
}

QString withLeadingBlank(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char('-')) ? trimmed : QLatin1Char(' ') + trimmed;
}

// How a value stands in a comparison: as a number or as a text.
struct Comparand {
    bool isNumber = false;
    double number = 0.0;
    QString text;
};

Comparand comparandOf(const Value& v, const Value& other)
{
    Comparand c;
    switch (v.kind()) {
    case Value::Kind::Empty:
        // Empty is 0 against a number and "" against a text.
        if (other.isText()) {
            c.isNumber = false;
        } else {
            c.isNumber = true;
            c.number = 0.0;
        }
        break;
    case Value::Kind::Bool:
    case Value::Kind::Integer:
    case Value::Kind::Single:
    case Value::Kind::Double:
        c.isNumber = true;
        c.number = v.arithmetic();
        c.text = v.toText();
        break;
    case Value::Kind::Text:
        c.text = v.textValue();
        break;
    case Value::Kind::Null:
        break;
    }
    return c;
}

// Returns -1, 0 or 1; callers have already ruled out Null.
int compareValues(const Value& a, const Value& b)
{
    if (a.kind() == Value::Kind::Integer && b.kind() == Value::Kind::Integer) {
        // Whole numbers beyond 2^53 stay exact.
        return a.integerValue() < b.integerValue() ? -1 : (a.integerValue() > b.integerValue() ? 1 : 0);
    }
    Comparand ca = comparandOf(a, b);
    Comparand cb = comparandOf(b, a);
    if (ca.isNumber != cb.isNumber) {
        // A number against a text: numerically when the text is wholly a number, else as texts.
        Comparand& textSide = ca.isNumber ? cb : ca;
        double n = 0.0;
        if (isWhollyNumber(textSide.text, &n)) {
            textSide.isNumber = true;
            textSide.number = n;
        } else {
            Comparand& numberSide = ca.isNumber ? ca : cb;
            numberSide.isNumber = false;
        }
    }
    if (ca.isNumber)
        return ca.number < cb.number ? -1 : (ca.number > cb.number ? 1 : 0);
    const int r = QString::compare(ca.text, cb.text, Qt::CaseSensitive);
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

std::int64_t wholeStep(double step)
{
    if (!(step > 0.0))
        throw std::invalid_argument("rounding step must be above 0");
    // 1/0.1 and 1/0.01 must be exactly 10 and 100.
    const double n = std::round(1.0 / step);
    if (n < 1.0)
        throw std::invalid_argument("rounding step must be at most 1");
    return static_cast<std::int64_t>(n);
}

} // namespace

// ---- Value ----

Value Value::null()
{
    Value v;
    v.kind_ = Kind::Null;
    return v;
}

Value::Value(bool b) : kind_(Kind::Bool), b_(b) {}
Value::Value(int i) : kind_(Kind::Integer), i_(i) {}
Value::Value(std::int64_t i) : kind_(Kind::Integer), i_(i) {}
Value::Value(double d) : kind_(Kind::Double), d_(d) {}

Value Value::single(float f)
{
    Value v;
    v.kind_ = Kind::Single;
    v.d_ = static_cast<double>(f);
    return v;
}

Value::Value(const QString& s) : kind_(Kind::Text), s_(s) {}
Value::Value(const char* s) : kind_(Kind::Text), s_(QString::fromUtf8(s)) {}

bool Value::isBlank() const
{
    return kind_ == Kind::Null || kind_ == Kind::Empty || (kind_ == Kind::Text && s_.isEmpty());
}

double Value::leadingNumber() const
{
    switch (kind_) {
    case Kind::Empty:
    case Kind::Null:
        return 0.0;
    case Kind::Bool:
        // The old reading took its argument as text, and "True"/"False" begin with no number.
        return 0.0;
    case Kind::Integer:
        return static_cast<double>(i_);
    case Kind::Single:
        // The old reading saw a single-precision number through its 7-digit text, so a stored 12.3
        // reads as 12.3 and not as 12.300000190734863.
        return dorvik::leadingNumber(numberToTextTrimmed(d_, 7));
    case Kind::Double:
        return d_;
    case Kind::Text:
        return dorvik::leadingNumber(s_);
    }
    return 0.0;
}

double Value::arithmetic() const
{
    switch (kind_) {
    case Kind::Empty:
        return 0.0;
    case Kind::Null:
        throw ValueError(QStringLiteral("A missing (Null) value cannot be used as a number"));
    case Kind::Bool:
        return b_ ? -1.0 : 0.0;
    case Kind::Integer:
        return static_cast<double>(i_);
    case Kind::Single:
    case Kind::Double:
        return d_;
    case Kind::Text: {
        double v = 0.0;
        switch (parseWholeNumber(s_, v)) {
        case ParseStatus::Ok:
            return v;
        case ParseStatus::TooLarge:
            throw ValueError(tooLargeMessage(s_));
        case ParseStatus::NotNumber:
            throw ValueError(notANumberMessage(s_));
        }
        break;
    }
    }
    return 0.0;
}

bool Value::isArithmetic() const
{
    switch (kind_) {
    case Kind::Null:
        return false;
    case Kind::Text:
        return isWhollyNumber(s_);
    default:
        return true;
    }
}

QString Value::toText() const
{
    switch (kind_) {
    case Kind::Empty:
    case Kind::Null:
        return QString();
    case Kind::Bool:
        return b_ ? QStringLiteral("True") : QStringLiteral("False");
    case Kind::Integer:
        return QString::number(i_);
    case Kind::Single:
        return numberToTextTrimmed(d_, 7);
    case Kind::Double:
        return numberToTextTrimmed(d_, 15);
    case Kind::Text:
        return s_;
    }
    return QString();
}

QString Value::toNumberText() const
{
    switch (kind_) {
    case Kind::Empty:
    case Kind::Null:
        return QString();
    case Kind::Bool:
        return b_ ? QStringLiteral("-1") : QStringLiteral(" 0");
    case Kind::Integer:
        return withLeadingBlank(QString::number(i_));
    case Kind::Single:
        return numberToText(d_, 7);
    case Kind::Double:
        return numberToText(d_, 15);
    case Kind::Text:
        return s_;
    }
    return QString();
}

bool Value::sameAs(const Value& other) const
{
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case Kind::Empty:
    case Kind::Null:
        return true;
    case Kind::Bool:
        return b_ == other.b_;
    case Kind::Integer:
        return i_ == other.i_;
    case Kind::Single:
    case Kind::Double:
        return d_ == other.d_ || (std::isnan(d_) && std::isnan(other.d_));
    case Kind::Text:
        return s_ == other.s_;
    }
    return false;
}

QVariant Value::toVariant() const
{
    switch (kind_) {
    case Kind::Empty:
    case Kind::Null:
        // A null QVariant binds as SQL NULL; the database has no separate "never set".
        return QVariant();
    case Kind::Bool:
        return QVariant(b_);
    case Kind::Integer:
        return QVariant(static_cast<qlonglong>(i_));
    case Kind::Single:
        return QVariant(static_cast<float>(d_));
    case Kind::Double:
        return QVariant(d_);
    case Kind::Text:
        return QVariant(s_);
    }
    return QVariant();
}

Value Value::fromVariant(const QVariant& v)
{
    if (v.isNull()) // also the invalid QVariant
        return Value::null();
    switch (v.metaType().id()) {
    case QMetaType::Bool:
        return Value(v.toBool());
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return Value(static_cast<std::int64_t>(v.toLongLong()));
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        if (u > static_cast<qulonglong>(INT64_MAX))
            return Value(static_cast<double>(u));
        return Value(static_cast<std::int64_t>(u));
    }
    case QMetaType::Float:
        return Value::single(v.toFloat());
    case QMetaType::Double:
        return Value(v.toDouble());
    case QMetaType::QString:
        return Value(v.toString());
    case QMetaType::QByteArray:
        return Value(QString::fromUtf8(v.toByteArray()));
    default:
        return Value(v.toString());
    }
}

// ---- free functions ----

double leadingNumber(const QString& text)
{
    // Most texts read here are a plain number and nothing else ("115", "-2.5"): those are read
    // directly. Anything with blanks, an exponent or trailing text takes the full reading below.
    if (text.size() > 0 && text.size() <= 24) {
        char plain[24];
        bool simple = true;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text.at(i).unicode();
            if ((c >= '0' && c <= '9') || c == '.' || (i == 0 && (c == '-' || c == '+'))) {
                plain[i] = char(c);
            } else {
                simple = false;
                break;
            }
        }
        const char* first = plain;
        const char* last = plain + text.size();
        const bool negative = simple && *first == '-';
        if (simple && (*first == '-' || *first == '+'))
            ++first;
        double v = 0.0;
        if (simple && parseShortDecimal(first, last, v)) {
            v = negative ? -v : v;
            return v == 0.0 ? 0.0 : v;
        }
    }
    // Collect the leading number as plain ASCII, skipping blanks, tabs and line feeds anywhere.
    std::string ascii;
    enum class Stage { Sign, Whole, Fraction, ExponentSign, ExponentDigits } stage = Stage::Sign;
    int mantissaDigits = 0;
    std::size_t beforeExponent = 0; // length of ascii without an incomplete exponent
    for (const QChar c : text) {
        if (isSkippedByLeadingNumber(c))
            continue;
        const bool digit = isAsciiDigit(c);
        const char ch = static_cast<char>(c.unicode());
        if (stage == Stage::Sign) {
            stage = Stage::Whole;
            if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
                ascii += ch;
                continue;
            }
        }
        if (stage == Stage::Whole) {
            if (digit) {
                ascii += ch;
                ++mantissaDigits;
                continue;
            }
            if (c == QLatin1Char('.')) {
                ascii += '.';
                stage = Stage::Fraction;
                continue;
            }
        }
        if (stage == Stage::Fraction && digit) {
            ascii += ch;
            ++mantissaDigits;
            continue;
        }
        if ((stage == Stage::Whole || stage == Stage::Fraction) && mantissaDigits > 0
            && (c == QLatin1Char('e') || c == QLatin1Char('E'))) {
            beforeExponent = ascii.size();
            ascii += 'e';
            stage = Stage::ExponentSign;
            continue;
        }
        if (stage == Stage::ExponentSign) {
            stage = Stage::ExponentDigits;
            if (c == QLatin1Char('+') || c == QLatin1Char('-')) {
                ascii += ch;
                continue;
            }
        }
        if (stage == Stage::ExponentDigits && digit) {
            ascii += ch;
            beforeExponent = ascii.size();
            continue;
        }
        break; // the first character that cannot continue the number ends it
    }
    if (mantissaDigits == 0)
        return 0.0;
    if (stage == Stage::ExponentSign || stage == Stage::ExponentDigits)
        ascii.resize(beforeExponent); // "1e" and "1e-" read as 1
    if (!ascii.empty() && ascii.back() == '.')
        ascii.pop_back(); // "5." reads 5 (from_chars wants no bare trailing point after a sign)
    double v = 0.0;
    if (parseAsciiNumber(ascii, v) == ParseStatus::TooLarge)
        throw ValueError(tooLargeMessage(text));
    return v;
}

double typedLeadingNumber(const QString& text)
{
    try {
        return leadingNumber(text);
    } catch (const ValueError&) {
        return text.trimmed().startsWith(QLatin1Char('-')) ? -HUGE_VAL : HUGE_VAL;
    }
}

bool isWhollyNumber(const QString& text, double* out)
{
    double v = 0.0;
    const bool ok = parseWholeNumber(text, v) == ParseStatus::Ok;
    if (out)
        *out = ok ? v : 0.0;
    return ok;
}

QString textForMessage(const QString& text)
{
    constexpr qsizetype kQuoted = 40;
    if (text.size() <= kQuoted)
        return text;
    // A character made of two halves is kept whole or left out.
    const qsizetype kept = text.at(kQuoted - 1).isHighSurrogate() ? kQuoted - 1 : kQuoted;
    return text.left(kept) + QStringLiteral("...");
}

QString numberToText(double x, int digits)
{
    return numberText(x, digits, true);
}

QString numberToTextTrimmed(double x, int digits)
{
    return numberText(x, digits, false);
}

// The old program rounded with plain double arithmetic, so a product that lands just below a whole
// number (0.29 * 100 = 28.999999999999996) rounds down one step further. This is deliberate: the stored
// figures of existing jobs were produced that way, and the same inputs must give the same outputs.
double roundDown(double x, double step)
{
    const auto n = static_cast<double>(wholeStep(step));
    return std::floor(x * n) / n;
}

double roundHalfUp(double x, double step)
{
    const auto n = static_cast<double>(wholeStep(step));
    return std::floor(x * n + 0.5) / n;
}

double roundHalfEven(double x)
{
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff < 0.5)
        return lower;
    if (diff > 0.5)
        return lower + 1.0;
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

bool valuesEqual(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull())
        return false;
    return compareValues(a, b) == 0;
}

bool valuesLess(const Value& a, const Value& b)
{
    if (a.isNull() || b.isNull())
        return false;
    return compareValues(a, b) < 0;
}

Value joinNullPropagating(std::initializer_list<Value> parts)
{
    QString joined;
    for (const Value& part : parts) {
        if (part.isNull())
            return Value::null();
        joined += part.toText();
    }
    return Value(joined);
}

} // namespace dorvik
