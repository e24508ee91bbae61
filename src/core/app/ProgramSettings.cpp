/*
 * Finds and creates the per-user settings folder, and moves program-wide settings between an INI
 * file, a ProjectDocument and a ProgramSettings. ReadProgramSettings fills the document and the
 * settings from the file, keeping a default for each missing key. WriteProgramSettings writes the
 * same values back from those two objects. CheckInitialDir is kept apart from reading, so a
 * remembered Open-dialog folder that has since disappeared is swapped for DocumentsDir.
 */
#include "core/app/ProgramSettings.h"

#include <filesystem>
#include <system_error>

#include "core/app/ProjectDocument.h"
#include "core/storage/ExtendedIniFile.h"

namespace vessaro {

namespace {

constexpr const char* kMakerFolder = "Dravik Lumenhal";

// The error_code overloads keep filesystem errors from being thrown. Failure is found by checking
// is_directory again, not by the result of create_directories, because that result is also false
// when the folder already exists. The returned string has no trailing separator.
std::string EnsureFolder(const std::filesystem::path& folder)
{
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) {
        std::filesystem::create_directories(folder, ec);
        if (!std::filesystem::is_directory(folder, ec))
            throw ECreateFolderError("Cannot create " + folder.string());
    }
    return folder.string();
}

} // namespace

std::string CreateApplicationPath(const std::string& LocalAppData, const std::string& AppFolderName)
{
    // Without a known data folder the path would start at the root; refuse it instead.
    if (LocalAppData.empty())
        throw ECreateFolderError("Cannot create " + std::string(kMakerFolder));
    // The maker folder is checked on its own, so a failure there names that folder and not the
    // application folder.
    const std::filesystem::path base = std::filesystem::path(LocalAppData) / kMakerFolder;
    EnsureFolder(base);
    // The trailing "/" lets SettingsFileIn append a bare file name; for LocalAppData "D" and
    // AppFolderName "App" the result is "D/<maker folder>/App/".
    return EnsureFolder(base / AppFolderName) + "/";
}

std::string ApplicationPath(const std::string& LocalAppData, const std::string& AppFolderName)
{
    // Touches no files and does no empty check, so an empty LocalAppData gives a relative path.
    return (std::filesystem::path(LocalAppData) / kMakerFolder / AppFolderName).string() + "/";
}

std::string SettingsFileIn(const std::string& IniPath) { return IniPath + "Vessaro.ini"; }

void ReadProgramSettings(const TExtendedIniFile& ini, ProjectDocument& doc, ProgramSettings& settings,
                         const MonitorList& monitors, const std::string& DocumentsDir)
{
    doc.Reopen.load(ini);
    // The current frame is passed as the default, so a file without this key leaves the window
    // where it is.
    settings.MainForm = ReadFormLocation("Layout", "MainForm", settings.MainForm, ini, monitors);
    doc.MyInitialApplicationDir = ini.ReadString("Paths", "InitialDir", DocumentsDir);
    settings.ShowNumericInstructions = ini.ReadBool("Control", "ShowNumericInstructions", true);
    settings.FontName = ini.ReadString("Font", "FontName", "Ariel");
    settings.FontSize = ini.ReadInteger("Font", "FontSize", 12);
    ComboControl& colors = doc.Combo("cbFieldColors");
    // The combo's current text is the default; a stored text that matches no item leaves the
    // selection below zero, which the next step turns into item 0.
    ini.ReadComboBox("Control", "FieldColors", colors, colors.Text());
    if (colors.SelectedIndex() < 0)
        colors.SetSelectedIndex(0);
}

void CheckInitialDir(ProjectDocument& doc, const std::string& DocumentsDir)
{
    // An error while checking counts as "not a directory", so the folder falls back to
    // DocumentsDir.
    std::error_code ec;
    if (!std::filesystem::is_directory(doc.MyInitialApplicationDir, ec))
        doc.MyInitialApplicationDir = DocumentsDir;
}

void WriteProgramSettings(TExtendedIniFile& ini, const ProjectDocument& doc, const ProgramSettings& settings)
{
    doc.Reopen.save(ini);
    // Keys are written section by section in this order, which fixes the section order of a new
    // file.
    SaveFormLocation("Layout", "MainForm", settings.MainForm, ini);
    ini.WriteBool("Control", "ShowNumericInstructions", settings.ShowNumericInstructions);
    ini.WriteComboBox("Control", "FieldColors", doc.Combo("cbFieldColors"));
    ini.WriteString("Font", "FontName", settings.FontName);
    ini.WriteInteger("Font", "FontSize", settings.FontSize);
    ini.WriteString("Paths", "InitialDir", doc.MyInitialApplicationDir);
}

} // namespace vessaro
