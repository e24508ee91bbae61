#include "core/app/ProjectFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "core/app/DesignCheckInputs.h"
#include "core/app/FormDescription.h"
#include "core/app/ProjectDocument.h"
#include "core/storage/ExtendedIniFile.h"
#include "core/app/FieldMemory.h"
#include "core/units/TextTools.h"

namespace vessaro {

namespace {

std::string FolderOf(const std::string& fileName) { return std::filesystem::path(fileName).parent_path().string(); }

std::vector<const FormEntry*> ReadSavedEntries()
{
    std::vector<const FormEntry*> entries;
    for (const FormEntry& e : FormDescription())
        if (e.saveOrder > 0)
            entries.push_back(&e);
    std::sort(entries.begin(), entries.end(),
              [](const FormEntry* a, const FormEntry* b) { return a->saveOrder < b->saveOrder; });
    return entries;
}

const std::vector<const FormEntry*>& SavedEntries()
{
    static const std::vector<const FormEntry*> entries = ReadSavedEntries();
    return entries;
}

/** Text holding at least one section of the saved controls. */
bool IsProject(const TExtendedIniFile& ini)
{
    return ini.IsText() &&
           std::any_of(SavedEntries().begin(), SavedEntries().end(),
                       [&ini](const FormEntry* e) { return ini.HasSection(e->section); });
}

bool IsReadableFile(const std::string& fileName)
{
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fileName, ec))
        return false;
    std::ifstream in(fileName, std::ios::binary);
    return static_cast<bool>(in);
}

} // namespace

void RememberDataFields(ProjectDocument& doc, FieldMemory& memory)
{
    memory.Clear();
    for (const FormEntry* e : SavedEntries())
        memory.RememberIt(e->section, e->key, *doc.Find(e->name));
}

void FormShow(ProjectDocument& doc, bool firstShow)
{
    RememberDataFields(doc, doc.MyInputMemory);
    if (firstShow)
        doc.MyDefaultMemory = doc.MyInputMemory; // the same controls in the same order, so the same tags
    doc.ReformatTemperatureFields();
}

void WriteProjectTo(ProjectDocument& doc, TExtendedIniFile& ini)
{
    ini.Clear();
    FieldMemory saved;
    RememberDataFields(doc, saved);
    saved.SaveToFile(ini);
    doc.ActuatorList.SaveToFile(ini);
    SaveDesignChecks(ini, doc.DesignChecks);
}

bool SaveProject(ProjectDocument& doc)
{
    doc.MyInitialApplicationDir = FolderOf(doc.MyFileName());
    TExtendedIniFile ini(doc.MyFileName());
    // The saved values become the unchanged state only once they are on disk.
    WriteProjectTo(doc, ini);
    try {
        ini.UpdateFile();
    } catch (const EIniWriteError& e) {
        showError(e.what());
        return false;
    }
    RememberDataFields(doc, doc.MyInputMemory);
    doc.ActuatorListChanged = false;
    doc.DesignChecksChanged = false;
    return true;
}

void ReadProject(ProjectDocument& doc)
{
    doc.MyInitialApplicationDir = FolderOf(doc.MyFileName());
    ReadProjectFrom(doc, TExtendedIniFile(doc.MyFileName()));
}

void ReadProjectFrom(ProjectDocument& doc, const TExtendedIniFile& ini)
{
    // Reading needs the memory to name the saved controls; their texts are taken once read.
    if (doc.MyInputMemory.Count() != SavedEntries().size())
        RememberDataFields(doc, doc.MyInputMemory);
    doc.HideCalculatedFields();
    std::vector<std::string> unreadable = doc.MyInputMemory.LoadFromFile(ini);
    doc.ActuatorList.LoadFromFile(ini);
    std::vector<std::string> checks;
    doc.DesignChecks = LoadDesignChecks(ini, &checks);
    for (const std::string& entry : checks)
        unreadable.push_back("[" + std::string(DesignChecksSection) + "] " + entry);
    doc.DesignChecksChanged = false;
    FillEventSummaryGrid(doc.ActuatorList, doc.SummaryGrid);
    if (doc.OnSummaryChanged)
        doc.OnSummaryChanged();
    ComboControl& app = doc.Combo("cbApplication");
    if (app.SelectedIndex() < 0) {
        doc.SetApplicationMode(ApplicationModeType::amtTemperature);
        showError("Could not read ApplicationType.  Temperature is assumed.");
    } else {
        doc.SetApplicationMode(static_cast<ApplicationModeType>(app.SelectedIndex()));
    }
    if (!unreadable.empty()) {
        std::string keys;
        for (const std::string& key : unreadable)
            keys += "\r" + key;
        showWarning("These values of the project could not be read and keep their defaults:" + keys);
    }
    // A project file may hold derived values that do not follow their inputs (written elsewhere).
    doc.UpdateDerivedInputs();
    RememberDataFields(doc, doc.MyInputMemory);
    doc.ActuatorListChanged = false;
    doc.UpdateVolumePageVisibility();
    doc.SetShockPipeVisibility();
    doc.ProjectReplaced();
}

namespace {

struct FileRefusal
{
    MsgKind kind;
    std::string text;
};

/** Why a file cannot be opened before its text is read; nothing when it can. */
std::optional<FileRefusal> RefusalOf(const std::string& FileName)
{
    std::error_code ec;
    if (std::filesystem::is_regular_file(FileName, ec) && std::filesystem::file_size(FileName, ec) == 0 && !ec)
        return FileRefusal{MsgKind::Error, "File " + FileName + "\ris empty\rDid not open a file."};
    const std::string ext = std::filesystem::path(FileName).extension().string();
    if (UpperCase(ext) != UpperCase(ProjectExtension))
        return FileRefusal{MsgKind::Error, "File " + FileName + "\ris not an Vessaro file"};
    if (!std::filesystem::is_regular_file(FileName, ec))
        return FileRefusal{MsgKind::Warning, "Could not find file\r" + FileName + "\rDid not open a file."};
    if (!IsReadableFile(FileName))
        return FileRefusal{MsgKind::Error, "Could not read file\r" + FileName + "\rDid not open a file."};
    return std::nullopt;
}

void RefuseAsNoProject(const std::string& FileName) { showError("File " + FileName + "\ris not a Vessaro project."); }

} // namespace

bool CheckProjectFile(const std::string& FileName)
{
    if (const std::optional<FileRefusal> refusal = RefusalOf(FileName)) {
        showMessage(refusal->kind, MsgButtons::Ok, refusal->text);
        return false;
    }
    return true;
}

bool RefuseForeignFile(const std::string& FileName)
{
    if (RefusalOf(FileName) || IsProject(TExtendedIniFile(FileName)))
        return false;
    RefuseAsNoProject(FileName);
    return true;
}

bool OpenAFile(ProjectDocument& doc, const std::string& FileName)
{
    if (!CheckProjectFile(FileName))
        return false;
    // The text is read before the document changes, so a file that is no project leaves it untouched.
    const TExtendedIniFile ini(FileName);
    if (!IsProject(ini)) {
        RefuseAsNoProject(FileName);
        return false;
    }
    OpenProjectText(doc, FileName, ini);
    doc.Reopen.UpdateReopenList(FileName);
    return true;
}

void OpenProjectText(ProjectDocument& doc, const std::string& FileName, const TExtendedIniFile& ini)
{
    doc.SetMyFileName(FileName);
    doc.MyInitialApplicationDir = FolderOf(FileName);
    ReadProjectFrom(doc, ini);
}

void NewProject(ProjectDocument& doc)
{
    doc.SetMyFileName("");
    doc.MyDefaultMemory.RestoreAll();
    // The actuators stay: the Multiple Events page's timing and minimum pump follow them again.
    if (doc.ApplicationMode() == ApplicationModeType::amtSuppMult)
        doc.UpdateMultipleEventDisplay();
    doc.UpdateDerivedInputs();
    doc.DesignChecks = {};
    doc.DesignChecksChanged = false;
    RememberDataFields(doc, doc.MyInputMemory);
    doc.HideCalculatedFields();
    doc.ProjectReplaced();
}

MsgAnswer SaveOrSaveAs(ProjectDocument& doc, FileDialogs& dialogs)
{
    bool chosenNow = false;
    if (doc.MyFileName().empty()) {
        if (const auto chosen = dialogs.ChooseSaveFile(doc.MyInitialApplicationDir)) {
            doc.SetMyFileName(*chosen);
            doc.Reopen.UpdateReopenList(*chosen);
            chosenNow = true;
        }
    }
    if (doc.MyFileName().empty())
        return MsgAnswer::Cancel;
    if (SaveProject(doc))
        return MsgAnswer::Yes;
    // A name whose file could not be written does not become the project's name.
    if (chosenNow)
        doc.SetMyFileName("");
    return MsgAnswer::Cancel;
}

MsgAnswer TryToCloseFile(ProjectDocument& doc, FileDialogs& dialogs)
{
    MsgAnswer result = MsgAnswer::Yes;
    if (doc.HasUnsavedChanges()) {
        result = showMessage(MsgKind::Confirmation, MsgButtons::YesNoCancel,
                             "Something has changed.\rDo you want to save the changes?\r(Press No to exit without "
                             "saving changes.\r Press Cancel to continue working without exiting)");
        if (result == MsgAnswer::Yes)
            result = SaveOrSaveAs(doc, dialogs);
    }
    if (result != MsgAnswer::Cancel)
        NewProject(doc);
    return result;
}

void FileOpen(ProjectDocument& doc, FileDialogs& dialogs)
{
    if (TryToCloseFile(doc, dialogs) == MsgAnswer::Cancel)
        return;
    if (const auto chosen = dialogs.ChooseOpenFile(doc.MyInitialApplicationDir))
        OpenAFile(doc, *chosen);
}

void FileSave(ProjectDocument& doc, FileDialogs& dialogs) { SaveOrSaveAs(doc, dialogs); }

void FileSaveAs(ProjectDocument& doc, FileDialogs& dialogs)
{
    const std::string kept = doc.MyFileName();
    doc.SetMyFileName("");
    SaveOrSaveAs(doc, dialogs);
    if (doc.MyFileName().empty())
        doc.SetMyFileName(kept);
}

void FileClose(ProjectDocument& doc, FileDialogs& dialogs) { TryToCloseFile(doc, dialogs); }

} // namespace vessaro
