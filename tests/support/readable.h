#pragma once
// Readable test output: names for the cases of parameterised tests, and texts in failure messages.
//
// Every INSTANTIATE_TEST_SUITE_P names its cases, so that the test names CTest discovers say what a case
// is and stay the same from one build to the next:
//
//   INSTANTIATE_TEST_SUITE_P(Cases, FixedText, ::testing::Values(...),
//                            namedBy([](const FixedCase& c) { return caseName(c.x, "with", c.decimals); }));

#include <QLocale>
#include <QString>
#include <cctype>
#include <ostream>
#include <string>
#include <string_view>

// Lets failing expectations on texts print the text instead of its bytes.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace dorvik::testing {

// The text as a part of a test name, which may hold only letters, digits and '_': letters and digits are
// kept, a minus sign before a number becomes "minus", and every other run of characters one '_'.
// An empty text is named "empty".
inline std::string caseName(std::string_view text)
{
    std::string name;
    bool gap = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const auto ch = static_cast<unsigned char>(text[i]);
        if (std::isalnum(ch)) {
            if (gap && !name.empty())
                name += '_';
            gap = false;
            name += static_cast<char>(ch);
        } else if (ch == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))
                   && (name.empty() || gap || !std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
            if (!name.empty())
                name += '_';
            gap = false;
            name += "minus";
        } else {
            gap = true;
        }
    }
    return name.empty() ? std::string("empty") : name;
}
inline std::string caseName(const QString& text) { return caseName(text.toStdString()); }
inline std::string caseName(const char* text) { return caseName(std::string_view(text ? text : "")); }
inline std::string caseName(const std::string& text) { return caseName(std::string_view(text)); }

// The shortest text that reads back as the number (9.9, 1234567.8, 1e-20), for the names of cases.
inline QString shortest(double number)
{
    return QString::number(number, 'g', QLocale::FloatingPointShortest);
}

// A number as a part of a test name, e.g. 9.9 -> "9_9", -2.25 -> "minus2_25".
inline std::string caseName(double number) { return caseName(shortest(number)); }

// Several texts and numbers as one part of a test name, joined by '_': caseName("TENSION", "tip", 4.9) is
// "TENSION_tip_4_9".
template <typename First, typename Second, typename... Rest>
std::string caseName(const First& first, const Second& second, const Rest&... rest)
{
    return caseName(first) + '_' + caseName(second, rest...);
}

// The name generator of INSTANTIATE_TEST_SUITE_P: names each case by what `describe` makes of its
// parameter (any text or number), as caseName writes it. GoogleTest refuses two cases of one name.
template <typename Describe>
auto namedBy(Describe describe)
{
    return [describe](const auto& info) { return caseName(describe(info.param)); };
}

} // namespace dorvik::testing
