#include "CalcCommand.h"
#include "ChecksCommand.h"

#include <filesystem>
#include <map>
#include <ostream>
#include <set>

#include "Json.h"
#include "ProjectEdits.h"
#include "app/FormDescription.h"
#include "app/ProjectDocument.h"
#include "app/ModeCalculations.h"
#include "app/ProjectFile.h"
#include "support/Messages.h"
#include "units/ToolStuf.h"

namespace vessaro::cli {

namespace {

constexpr int kExitOk = 0;
constexpr int kExitUsage = 2;
constexpr int kExitStopped = 3;

/** Collects every message the desktop program would show and answers its questions. */
class CollectingSink : public MessageSink
{
public:
    explicit CollectingSink(bool yes) : m_yes(yes) {}
    MsgAnswer message(MsgKind kind, MsgButtons buttons, const std::string& text) override
    {
        messages.push_back({kind, text});
        switch (buttons) {
        case MsgButtons::Ok: return MsgAnswer::Ok;
        case MsgButtons::YesNo:
        case MsgButtons::YesNoCancel: return m_yes ? MsgAnswer::Yes : MsgAnswer::No;
        }
        return MsgAnswer::Ok;
    }
    struct Message
    {
        MsgKind kind;
        std::string text;
    };
    std::vector<Message> messages;

private:
    bool m_yes;
};

const char* kindName(MsgKind kind)
{
    switch (kind) {
    case MsgKind::Error: return "error";
    case MsgKind::Warning: return "warning";
    case MsgKind::Information: return "information";
    case MsgKind::Confirmation: return "confirmation";
    }
    return "error";
}

struct CalcResult
{
    std::string file;
    int status = kExitUsage;
    std::string mode; ///< empty when the file was not read
    struct Field
    {
        std::string name;
        std::string label;
        double mks;
        std::string text;
        bool shown; ///< visible on its page after the calculation
    };
    std::vector<Field> results;
    std::vector<CollectingSink::Message> messages;
    std::string checks; ///< design checks (JSON or text) when asked for
};

/** The caption a field is shown with: its own label, or the label control that carries it. */
std::string labelOf(ProjectDocument& doc, const NumberControl& field)
{
    const FormEntry* e = field.Form();
    if (e && *e->labelName)
        return doc.Find(e->labelName)->Caption();
    return field.Caption().empty() ? field.Name() : field.Caption();
}

CalcResult calculateFile(const std::string& file, bool yes, bool checks, bool json)
{
    CalcResult result;
    result.file = file;
    CollectingSink sink(yes);
    ScopedMessageSink scope(sink);
    std::set<std::string> written; // fields the calculation writes; outlives the document's handlers

    ProjectDocument doc;
    FormShow(doc, true);
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec) && std::filesystem::file_size(file, ec) == 0) {
        showError("File " + file + "\ris empty\rDid not open a file.");
    } else if (OpenAFile(doc, file)) {
        result.mode = ApplicationModeStrings[static_cast<size_t>(doc.ApplicationMode())];

        std::map<std::string, double> before;
        for (Control* c : doc.Controls()) {
            if (c->Kind() != ControlKind::Number)
                continue;
            EngrValue& v = static_cast<NumberControl*>(c)->Value();
            before[c->Name()] = v.AsMKS();
            v.OnNewValue = [handler = v.OnNewValue, &written](EngrValue& e) {
                written.insert(e.Name());
                if (handler)
                    handler(e);
            };
        }
        const CalcOutcome outcome = CalculateMode(doc);
        result.status = outcome.calculated ? kExitOk : kExitStopped;
        if (checks && outcome.calculated)
            result.checks = json ? ChecksJson(doc) : ChecksPlain(doc);
        for (Control* c : doc.Controls()) {
            if (c->Kind() != ControlKind::Number || !written.count(c->Name()))
                continue;
            auto* field = static_cast<NumberControl*>(c);
            EngrValue& v = field->Value();
            const bool changedInput = v.AsMKS() != before[c->Name()] && c->Visible();
            if (!v.ReadOnly() && !changedInput)
                continue;
            result.results.push_back({c->Name(), labelOf(doc, *field), v.AsMKS(), v.AsText(), c->Visible()});
        }
    }
    result.messages = sink.messages;
    return result;
}

std::string indentLines(const std::string& text)
{
    std::string out;
    for (char c : text)
        out += c == '\r' ? std::string("\n    ") : std::string(1, c);
    return out;
}

void printPlain(const CalcResult& r, std::ostream& out)
{
    out << "File: " << r.file << '\n';
    if (!r.mode.empty()) {
        const auto mode = ModeFromName(r.mode);
        out << "Mode: " << ApplicationModeMenuCaptions[static_cast<size_t>(*mode)] << " (" << r.mode << ")\n";
    }
    if (!r.results.empty()) {
        out << "Results:\n";
        for (const auto& f : r.results)
            out << "  " << Trim(f.label) << ": " << Trim(f.text) << (f.shown ? "" : " (not shown)") << '\n';
    }
    if (!r.messages.empty()) {
        out << "Messages:\n";
        for (const auto& m : r.messages)
            out << "  " << kindName(m.kind) << ": " << indentLines(m.text) << '\n';
    }
    out << r.checks;
    out << "Status: "
        << (r.status == kExitOk        ? "calculated"
            : r.status == kExitStopped ? "stopped by a check"
                                       : "not read")
        << '\n';
}

void printJson(const CalcResult& r, std::ostream& out)
{
    out << "{\"mode\": " << (r.mode.empty() ? std::string("null") : jsonString(r.mode))
        << ", \"ok\": " << (r.status == kExitOk ? "true" : "false") << ", \"results\": {";
    bool first = true;
    for (const auto& f : r.results) {
        out << (first ? "" : ", ") << jsonString(f.name) << ": {\"mks\": " << jsonNumber(f.mks)
            << ", \"text\": " << jsonString(f.text) << "}";
        first = false;
    }
    out << "}, \"messages\": [";
    first = true;
    for (const auto& m : r.messages) {
        out << (first ? "" : ", ") << "{\"kind\": \"" << kindName(m.kind) << "\", \"text\": " << jsonString(m.text)
            << "}";
        first = false;
    }
    out << "]" << (r.checks.empty() ? "" : ", \"checks\": " + r.checks) << "}\n";
}

int worse(int a, int b)
{
    auto rank = [](int s) { return s == kExitUsage ? 2 : s == kExitStopped ? 1 : 0; };
    return rank(a) >= rank(b) ? a : b;
}

} // namespace

int runCalc(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    bool json = false, yes = false, checks = false;
    std::vector<std::string> files;
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--json")
            json = true;
        else if (args[i] == "--yes")
            yes = true;
        else if (args[i] == "--checks")
            checks = true;
        else if (args[i].rfind("--", 0) == 0) {
            err << "Unknown option " << args[i] << '\n';
            return kExitUsage;
        } else
            files.push_back(args[i]);
    }
    if (files.empty()) {
        err << "calc needs at least one project file: vessaro-cli calc FILE.Vessaro [--json] [--yes]\n";
        return kExitUsage;
    }
    int status = kExitOk;
    for (size_t i = 0; i < files.size(); ++i) {
        const CalcResult r = calculateFile(files[i], yes, checks, json);
        if (json) {
            printJson(r, out);
        } else {
            if (i > 0)
                out << '\n';
            printPlain(r, out);
        }
        status = worse(status, r.status);
    }
    return status;
}

int runNew(const std::vector<std::string>& args, std::ostream& out, std::ostream& err)
{
    std::string modeName, file;
    std::vector<std::pair<std::string, std::string>> edits; // option, definition, in the order given
    for (size_t i = 1; i < args.size(); ++i) {
        if ((args[i] == "-o" || args[i] == "--output") && i + 1 < args.size())
            file = args[++i];
        else if ((args[i] == "--set" || args[i] == "--actuator" || args[i] == "--event") && i + 1 < args.size()) {
            edits.emplace_back(args[i], args[i + 1]);
            ++i;
        } else if (modeName.empty())
            modeName = args[i];
        else {
            err << "Unexpected argument " << args[i] << '\n';
            return kExitUsage;
        }
    }
    const auto mode = ModeFromName(modeName);
    if (!mode || file.empty()) {
        err << "Usage: vessaro-cli new MODE -o FILE.Vessaro [--set NAME=TEXT]... [--actuator DEF]... [--event "
               "DEF]...\nMODE is one of";
        for (const char* m : ApplicationModeStrings)
            err << ' ' << m;
        err << "\n  or temperature, existing, supplemental, multiple, auxpower, pulse, shock\n";
        return kExitUsage;
    }
    if (UpperCase(std::filesystem::path(file).extension().string()) != UpperCase(ProjectExtension)) {
        err << "File " << file << " is not an Vessaro file (the extension must be " << ProjectExtension << ")\n";
        return kExitUsage;
    }
    CollectingSink sink(false);
    ScopedMessageSink scope(sink);
    ProjectDocument doc;
    FormShow(doc, true);
    doc.SetApplicationMode(*mode);
    for (const auto& [option, definition] : edits) {
        const size_t before = sink.messages.size();
        std::string error = option == "--set"        ? ApplySet(doc, definition)
                            : option == "--actuator" ? ApplyActuator(doc, definition)
                                                     : ApplyEvent(doc, definition);
        for (size_t m = before; m < sink.messages.size(); ++m)
            err << indentLines(sink.messages[m].text) << '\n';
        if (!error.empty()) {
            err << option << ' ' << definition << ": " << indentLines(error) << '\n';
            return kExitUsage;
        }
    }
    doc.SetMyFileName(file);
    if (!SaveProject(doc)) {
        for (const auto& m : sink.messages)
            err << m.text << '\n';
        return kExitUsage;
    }
    out << "Wrote " << file << " (" << ApplicationModeStrings[static_cast<size_t>(*mode)] << ")\n";
    return kExitOk;
}

} // namespace vessaro::cli
