/*
 * Text helpers shared by the model readers: splitting into lines, reading a file under a size cap,
 * strict and lenient number conversion, and a line list that remembers the last index asked for.
 * Strict conversions need the whole text to be a number. Lenient ones take the longest numeric
 * prefix and answer zero when there is none. Both pass a prefix already checked by
 * FloatPrefixLength or IntPrefixLength to from_chars, and every failure becomes a LumoraError that
 * quotes the text.
 */
#include "models/model_text.h"

#include "common/lumora_error.h"

#include "common/file_access.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace lumora {

namespace {

// Larger files are not plausible models; refusing them keeps a hostile file
// from exhausting memory.
constexpr qint64 kMaxModelFileSize = 512ll * 1024 * 1024;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Error texts quote the offending text; very long texts are shortened so
// that the message stays readable.
std::string Quoted(std::string_view text)
{
    constexpr size_t kMaxShown = 60;
    std::string shown(text.substr(0, kMaxShown));
    // A 70-character text shows its first 60 characters followed by "...".
    if (text.size() > kMaxShown)
        shown += "...";
    return "'" + shown + "'";
}

[[noreturn]] void ThrowIntError(std::string_view text)
{
    throw LumoraError(Quoted(text) + " is not a valid integer value");
}

[[noreturn]] void ThrowFloatError(std::string_view text)
{
    throw LumoraError(Quoted(text) + " is not a valid floating point value");
}

std::string_view SkipLeadingBlanks(std::string_view s)
{
    size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    return s.substr(i);
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the longest prefix of s that is a decimal number: sign, digits,
// optional fraction, optional exponent with at least one digit. 0 if none.
size_t FloatPrefixLength(std::string_view s)
{
    // Traced: "12.5e" gives 4, because the "e" has no digits; ".5" gives 2; "." and "-" give 0.
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < s.size() && IsDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == '.') {
        size_t j = i + 1;
        size_t fraction = 0;
        while (j < s.size() && IsDigit(s[j])) {
            ++j;
            ++fraction;
        }
        // A point with digits on only one side still counts: "3." gives 2.
        if (digits + fraction > 0) {
            i = j;
            digits += fraction;
        }
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        size_t expDigits = 0;
        while (j < s.size() && IsDigit(s[j])) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            i = j;
    }
    return i;
}

// Converts a validated number text to single precision; values beyond its
// range are an error rather than an infinity.
bool ToFloat(std::string_view number, float& out)
{
    // from_chars takes no leading '+', though the prefix check allows one.
    if (!number.empty() && number[0] == '+')
        number.remove_prefix(1);
    double value = 0;
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (ptr != number.data() + number.size())
        return false;
    if (ec == std::errc::result_out_of_range) {
        // Underflow comes back as out of range with a tiny value: take zero.
        if (std::fabs(value) < 1.0) {
            out = 0.0f;
            return true;
        }
        return false;
    }
    // A value that fits a double but not a float, such as 1e39, is refused.
    if (ec != std::errc() || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max())
        return false;
    out = static_cast<float>(value);
    return true;
}

// Length of the longest prefix that is an optionally signed run of digits.
size_t IntPrefixLength(std::string_view s)
{
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const size_t start = i;
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    // A sign with no digits, such as "-", gives 0.
    return i == start ? 0 : i;
}

bool ToInt(std::string_view number, int32_t& out)
{
    if (!number.empty() && number[0] == '+')
        number.remove_prefix(1);
    const auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), out);
    // Out-of-range text such as "3000000000" fails here and becomes a conversion error.
    return ec == std::errc() && ptr == number.data() + number.size();
}

} // namespace

// "\r\n", a lone "\r" and a lone "\n" each end a line: "a\r\nb\n" gives {"a","b"}, while "a\n\nb"
// keeps an empty middle line. Empty text gives no lines.
std::vector<std::string> SplitLines(std::string_view text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.emplace_back(text.substr(start, i - start));
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            start = ++i;
        } else {
            ++i;
        }
    }
    if (start < text.size())
        lines.emplace_back(text.substr(start));
    return lines;
}

std::string ReadModelFile(const QString& fileName)
{
    QByteArray bytes;
    try {
        bytes = ReadWholeFile(fileName, kMaxModelFileSize, FileRole{"model file"});
    } catch (const FileAccessError& error) {
        // File access failures become a LumoraError that names the full path.
        throw LumoraError("Cannot open file \"" + FullPathOf(fileName) + "\": " + error.Reason());
    }
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

int32_t StrToInt(std::string_view text)
{
    const std::string_view s = SkipLeadingBlanks(text);
    int32_t value = 0;
    // Leading blanks are allowed, trailing ones are not: " 12" gives 12, while "12 " and "" throw.
    if (IntPrefixLength(s) != s.size() || !ToInt(s, value))
        ThrowIntError(text);
    return value;
}

float StrToFloat(std::string_view text)
{
    const std::string trimmed = TrimBlanks(text);
    float value = 0;
    // Unlike StrToInt, blanks on both sides are trimmed, so "12 " is accepted.
    if (trimmed.empty() || FloatPrefixLength(trimmed) != trimmed.size() || !ToFloat(trimmed, value))
        ThrowFloatError(text);
    return value;
}

float LenientFloat(std::string_view text)
{
    const std::string_view s = SkipLeadingBlanks(text);
    // "1.5abc" gives 1.5 and "abc" gives 0, while "1e999" has a valid prefix that is too large and
    // throws.
    const size_t n = FloatPrefixLength(s);
    if (n == 0)
        return 0.0f;
    float value = 0;
    if (!ToFloat(s.substr(0, n), value))
        ThrowFloatError(text);
    return value;
}

int32_t LenientInt(std::string_view text)
{
    const std::string_view s = SkipLeadingBlanks(text);
    // "12,5" gives 12 and "x" gives 0.
    const size_t n = IntPrefixLength(s);
    if (n == 0)
        return 0;
    int32_t value = 0;
    if (!ToInt(s.substr(0, n), value))
        ThrowIntError(text);
    return value;
}

std::string TrimBlanks(std::string_view text)
{
    size_t b = 0, e = text.size();
    while (b < e && IsBlank(text[b]))
        ++b;
    while (e > b && IsBlank(text[e - 1]))
        --e;
    return std::string(text.substr(b, e - b));
}

void ThrowListIndexError(int64_t index)
{
    throw LumoraError("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& LineList::At(int64_t index) const
{
    // The index is stored before the bounds check, so a failing index such as -1 is still what
    // LastRead reports to the error handlers.
    lastRead_ = index;
    if (index < 0 || index >= Count())
        ThrowListIndexError(index);
    return lines_[static_cast<size_t>(index)];
}

} // namespace lumora
