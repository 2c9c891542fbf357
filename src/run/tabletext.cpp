#include "run/tabletext.h"

#include "core/value.h"
#include "engine/module1.h"

#include <QLocale>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <string>

namespace dorvik::run {

QString fixedTextByDigits(double x, int decimals)
{
    if (!std::isfinite(x))
        return numberToTextTrimmed(x);
    if (decimals < 0)
        decimals = 0;

    // The magnitude to 15 significant digits, as decimal digits and the power of ten of the first one.
    std::string digits;
    int exponent = 0;
    if (x != 0.0) {
        char buf[64];
        const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, 14);
        const std::string sci(buf, res.ptr);
        const auto ePos = sci.find('e');
        for (size_t i = 0; i < ePos; ++i)
            if (sci[i] != '.')
                digits += sci[i];
        exponent = std::stoi(sci.substr(ePos + 1));
    }

    // Digits kept: those of the whole part and `decimals` more. The whole number that they form (as a
    // digit string) is then written with the decimal point put back.
    const int kept = exponent + 1 + decimals;
    std::string whole;
    if (!digits.empty() && kept >= 0) {
        if (kept >= int(digits.size())) {
            whole = digits + std::string(size_t(kept) - digits.size(), '0');
        } else {
            whole = digits.substr(0, size_t(kept));
            if (digits[size_t(kept)] >= '5') {
                // Half away from zero: carry through the kept digits.
                int i = int(whole.size()) - 1;
                for (; i >= 0; --i) {
                    if (whole[size_t(i)] == '9') {
                        whole[size_t(i)] = '0';
                    } else {
                        ++whole[size_t(i)];
                        break;
                    }
                }
                if (i < 0)
                    whole.insert(whole.begin(), '1');
            }
        }
    }
    // Leading zero and room for the decimals.
    while (int(whole.size()) < decimals + 1)
        whole.insert(whole.begin(), '0');
    const bool allZero = whole.find_first_not_of('0') == std::string::npos;

    std::string out;
    if (x < 0 && !allZero)
        out += '-';
    out += whole.substr(0, whole.size() - size_t(decimals));
    if (decimals > 0) {
        out += '.';
        out += whole.substr(whole.size() - size_t(decimals));
    }
    return QString::fromStdString(out);
}

namespace {

constexpr int kMostQuickDecimals = 15;   // 10^15 is exact in a double
constexpr double kQuickLimit = 1e15;      // below 2^53: whole part and fraction exact
constexpr double kTextError = 1e-14;      // 15 significant digits and one product, relative

constexpr double kPowersOfTen[kMostQuickDecimals + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// The whole number n written with `decimals` of its digits after the point, at least one before it.
QString digitsText(std::uint64_t n, bool minus, int decimals, int width)
{
    char16_t digits[24];
    int count = 0;
    do {
        digits[count++] = char16_t(u'0' + n % 10);
        n /= 10;
    } while (n != 0);
    while (count < decimals + 1)
        digits[count++] = u'0';
    char16_t text[64];
    int length = 0;
    const int wanted = count + (decimals > 0 ? 1 : 0) + (minus ? 1 : 0);
    for (int i = wanted; i < width; ++i)
        text[length++] = u' ';
    if (minus)
        text[length++] = u'-';
    for (int i = count - 1; i >= 0; --i) {
        text[length++] = digits[i];
        if (i == decimals && decimals > 0)
            text[length++] = u'.';
    }
    return QString(reinterpret_cast<const QChar*>(text), length);
}

} // namespace

QString fixedText(double x, int decimals, int width)
{
    decimals = std::max(decimals, 0);
    // The digit-string form rounds x to 15 significant digits and then half away from zero. Both
    // roundings move |x| x 10^decimals by less than kTextError of itself; when it lies farther than
    // that from the nearest half, they give the whole number rounding it directly gives.
    if (std::isfinite(x) && decimals <= kMostQuickDecimals && width <= 32) {
        const double scaled = std::fabs(x) * kPowersOfTen[decimals];
        if (scaled < kQuickLimit) {
            const double whole = std::floor(scaled);
            const double fraction = scaled - whole;
            if (std::fabs(fraction - 0.5) > kTextError * scaled) {
                const std::uint64_t n = std::uint64_t(whole) + (fraction > 0.5 ? 1 : 0);
                return digitsText(n, x < 0 && n != 0, decimals, width);
            }
        }
    }
    const QString text = fixedTextByDigits(x, decimals);
    return width > 0 ? text.rightJustified(width, QLatin1Char(' ')) : text;
}

QString toUserLocale(const QString& cNumber)
{
    const QLocale user;
    const bool negative = cNumber.startsWith(QLatin1Char('-'));
    const QString unsignedText = negative ? cNumber.mid(1) : cNumber;
    const qsizetype point = unsignedText.indexOf(QLatin1Char('.'));
    const QString wholeDigits = point < 0 ? unsignedText : unsignedText.left(point);
    bool ok = false;
    const qlonglong whole = wholeDigits.toLongLong(&ok);
    if (!ok)
        return cNumber; // not a plain number (infinity) or too long for grouping: as written
    QString out = negative ? user.negativeSign() : QString();
    out += user.toString(whole);
    if (point >= 0) {
        out += user.decimalPoint();
        for (const QChar digit : unsignedText.mid(point + 1))
            out += user.toString(digit.digitValue());
    }
    return out;
}

QString oneDecimalText(double x)
{
    return toUserLocale(fixedText(x, 1));
}

QString capacityText(engine::JobContext& job, double pounds)
{
    Value force(pounds);
    const double display = engine::ForceToDisplayUnits(job, force);
    return oneDecimalText(std::floor(display / 100) / 10);
}

QString labelRule()
{
    return QString(64, QLatin1Char('_'));
}

QString totalRule()
{
    return QString(115, QLatin1Char('_'));
}

QString closingRule()
{
    return QString(78, QLatin1Char('_'));
}

} // namespace dorvik::run
