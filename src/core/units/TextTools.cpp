#include "core/units/TextTools.h"

namespace vessaro {

namespace {
bool isTrimmed(char c) { return static_cast<unsigned char>(c) <= 32; }
char upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
} // namespace

std::string NoSpaces(std::string_view s)
{
    std::string result;
    result.reserve(s.size());
    for (char c : s)
        if (c != ' ')
            result += c;
    return result;
}

std::string TrimLeft(std::string_view s)
{
    size_t b = 0;
    while (b < s.size() && isTrimmed(s[b]))
        ++b;
    return std::string(s.substr(b));
}

std::string TrimRight(std::string_view s)
{
    size_t e = s.size();
    while (e > 0 && isTrimmed(s[e - 1]))
        --e;
    return std::string(s.substr(0, e));
}

std::string_view TrimmedView(std::string_view s)
{
    size_t b = 0;
    size_t e = s.size();
    while (b < e && isTrimmed(s[b]))
        ++b;
    while (e > b && isTrimmed(s[e - 1]))
        --e;
    return s.substr(b, e - b);
}

std::string Trim(std::string_view s) { return std::string(TrimmedView(s)); }

std::string UpperCase(std::string_view s)
{
    std::string result(s);
    for (char& c : result)
        c = upper(c);
    return result;
}

bool SameText(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string quoted = "\"";
    for (char c : text)
        quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

} // namespace vessaro
