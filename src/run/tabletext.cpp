#include "run/tabletext.h"

#include "core/value.h"
#include "engine/module1.h"

#include <QLocale>

#include <charconv>
#include <cmath>
#include <string>

namespace dorvik::run {

QString fixedText(double x, int decimals)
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
