#include "core/app/AccumulatorCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "core/units/UnitTable.h"
#include "core/units/MathErrors.h"
#include "core/units/TextTools.h"

namespace vessaro {

namespace {

CatalogueEntry Bladder(const char* size, const char* volume, const char* rating)
{
    CatalogueEntry e;
    e.name = std::string("Bladder ") + size;
    e.type = AccumulatorType::Bladder;
    e.volume = MKSfromText(volume, "L", fppSeparatorType::fppUSASeparators);
    e.pressure = MKSfromText(rating, "psig", fppSeparatorType::fppUSASeparators);
    return e;
}

/** The fields of one CSV line; quoted fields may hold commas and doubled quotes. */
std::vector<std::string> SplitCsv(const std::string& line)
{
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"')
                fields.back() += line[++i];
            else if (c == '"')
                quoted = false;
            else
                fields.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    for (std::string& f : fields)
        f = Trim(f);
    return fields;
}

/** The quantity in MKS, or an error text. */
std::optional<double> Quantity(const std::string& text, const char* units, std::string& error)
{
    try {
        return MKSfromText(text, units, fppSeparatorType::fppUSASeparators);
    } catch (const std::runtime_error& e) {
        error = e.what();
    }
    return std::nullopt;
}

enum Column { Name, Type, Volume, Pressure, Ratio, Tmin, Tmax, ColumnCount };
constexpr const char* ColumnNames[ColumnCount] = {"name", "type", "volume", "pressure", "ratio", "tmin", "tmax"};

} // namespace

const std::vector<CatalogueEntry>& BuiltInCatalogue()
{
    static const std::vector<CatalogueEntry> entries = [] {
        std::vector<CatalogueEntry> list;
        // Metric sizes rated 350 bar, US sizes 3,000 psi: generic figures until the maker's replace them.
        for (const char* litres : {"0.2 L", "0.5 L", "1 L", "1.5 L", "2.5 L", "4 L", "5 L", "10 L", "15 L", "20 L",
                                   "25 L", "32 L", "35 L", "50 L", "55 L"})
            list.push_back(Bladder(litres, litres, "350 barg"));
        list.push_back(Bladder("1 qt", "0.25 gal", "3000 psig"));
        for (const char* us : {"1 gal", "2.5 gal", "5 gal", "10 gal", "11 gal", "15 gal"})
            list.push_back(Bladder(us, us, "3000 psig"));
        std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.volume < b.volume; });
        return list;
    }();
    return entries;
}

Catalogue ReadCatalogue(const std::string& text, const std::string& source)
{
    Catalogue catalogue;
    std::vector<std::string> lines;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    auto complain = [&](size_t line, const std::string& problem) {
        catalogue.messages.push_back(source + ", line " + std::to_string(line + 1) + ": " + problem);
    };
    // The header: the first line that is not blank.
    size_t header = 0;
    while (header < lines.size() && Trim(lines[header]).empty())
        ++header;
    if (header == lines.size()) {
        catalogue.messages.push_back(source + ": the file is empty; it needs the header row name,type,volume,pressure");
        return catalogue;
    }
    const std::vector<std::string> names = SplitCsv(lines[header]);
    int position[ColumnCount];
    std::fill(std::begin(position), std::end(position), -1);
    for (size_t i = 0; i < names.size(); ++i)
        for (int c = 0; c < ColumnCount; ++c)
            if (SameText(names[i], ColumnNames[c]))
                position[c] = static_cast<int>(i);
    if (position[Name] < 0 || position[Type] < 0 || position[Volume] < 0 || position[Pressure] < 0) {
        complain(header, "the header row must name the columns name, type, volume and pressure (and may add ratio, "
                         "tmin, tmax)");
        return catalogue;
    }
    for (size_t n = header + 1; n < lines.size(); ++n) {
        if (Trim(lines[n]).empty())
            continue;
        const std::vector<std::string> fields = SplitCsv(lines[n]);
        if (fields.size() != names.size()) {
            complain(n, "it has " + std::to_string(fields.size()) + " fields, the header " +
                            std::to_string(names.size()));
            continue;
        }
        auto field = [&](Column c) { return position[c] < 0 ? std::string() : fields[static_cast<size_t>(position[c])]; };
        CatalogueEntry e;
        std::string problem, error;
        e.name = field(Name);
        std::optional<AccumulatorType> type;
        for (AccumulatorType t : {AccumulatorType::Bladder, AccumulatorType::Piston, AccumulatorType::Diaphragm})
            if (SameText(field(Type), AccumulatorTypeName(t)))
                type = t;
        if (e.name.empty()) {
            problem = "the name is empty";
        } else if (!type) {
            problem = "the type must be bladder, piston or diaphragm, not \"" + field(Type) + "\"";
        } else if (const auto v = Quantity(field(Volume), "L", error); !v) {
            problem = "the volume \"" + field(Volume) + "\" cannot be read: " + error;
        } else if (!(*v > 0)) {
            problem = "the volume must be above zero";
        } else if (const auto p = Quantity(field(Pressure), "psig,psi", error); !p) {
            problem = "the pressure \"" + field(Pressure) + "\" cannot be read (give a gauge pressure such as 350 barg): " +
                      error;
        } else if (!(*p > 0)) {
            problem = "the pressure must be above zero";
        } else {
            e.type = *type;
            e.volume = *v;
            e.pressure = *p;
            if (!field(Ratio).empty()) {
                const auto r = Quantity(field(Ratio), "", error);
                if (!r || !(*r > 1))
                    problem = "the ratio \"" + field(Ratio) + "\" must be a number above 1";
                else
                    e.ratio = r;
            }
            for (const auto& [column, member] : {std::pair{Tmin, &CatalogueEntry::tmin}, {Tmax, &CatalogueEntry::tmax}}) {
                if (!problem.empty() || field(column).empty())
                    continue;
                const auto t = Quantity(field(column), "C,F,K", error);
                if (!t || !(*t > 0))
                    problem = std::string("the temperature ") + ColumnNames[column] + " \"" + field(column) +
                              "\" cannot be read" + (t ? ": it is not above 0 K" : ": " + error);
                else
                    e.*member = t;
            }
            if (problem.empty() && e.tmin && e.tmax && !(*e.tmin < *e.tmax))
                problem = "tmin must be below tmax";
        }
        if (problem.empty())
            catalogue.entries.push_back(e);
        else
            complain(n, problem);
    }
    return catalogue;
}

std::optional<Catalogue> ReadCatalogueFile(const std::string& path)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return ReadCatalogue(text, std::filesystem::path(path).filename().string());
}

std::vector<CatalogueEntry> EntriesInForce(const std::optional<Catalogue>& user)
{
    std::vector<CatalogueEntry> entries;
    auto listed = [&](AccumulatorType t) {
        return user && std::any_of(user->entries.begin(), user->entries.end(),
                                   [t](const CatalogueEntry& e) { return e.type == t; });
    };
    for (const CatalogueEntry& e : BuiltInCatalogue())
        if (!listed(e.type))
            entries.push_back(e);
    if (user)
        entries.insert(entries.end(), user->entries.begin(), user->entries.end());
    return entries;
}

} // namespace vessaro
