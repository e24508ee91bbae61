// The per-user settings file "Vessaro.ini": recent projects, the main window's position,
// the Open dialog's folder, the data-entry help check box, the report's printer font and
// the field colour option. Read once when the main window is first shown, written once
// at a normal close. The folder is passed in, so the core never asks the system for it.
#pragma once

#include <stdexcept>
#include <string>

#include "core/placement/FormPositioning.h"

namespace vessaro {

class ProjectDocument;
class TExtendedIniFile;

/** A settings folder could not be made; the message is "Cannot create " and the folder. */
class ECreateFolderError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

/** LocalAppData + "/Dravik Lumenhal/" + AppFolderName + "/", creating the folders as needed
    (LocalAppData too: a new account may not have it yet). Throws ECreateFolderError. */
std::string CreateApplicationPath(const std::string& LocalAppData, const std::string& AppFolderName);
/** LocalAppData + "/Dravik Lumenhal/" + AppFolderName + "/", the folder CreateApplicationPath makes, without
    making it. */
std::string ApplicationPath(const std::string& LocalAppData, const std::string& AppFolderName);
/** The settings file in a folder made by CreateApplicationPath. */
std::string SettingsFileIn(const std::string& IniPath);

/** The settings that live outside the project document. */
struct ProgramSettings
{
    ScreenRect MainForm;                 ///< the main window's frame, as placed
    bool ShowNumericInstructions = true; ///< the data-entry help's check box
    std::string FontName = "Ariel";      ///< the report's printer font
    int FontSize = 12;
};

/** Applies the settings file in its reading order: reopen list, main window position (placed over
    the monitors), Open-dialog folder (default DocumentsDir), data-entry help box, printer font,
    colour option (item 0 when the stored text selects nothing). */
void ReadProgramSettings(const TExtendedIniFile& ini, ProjectDocument& doc, ProgramSettings& settings,
                         const MonitorList& monitors, const std::string& DocumentsDir);
/** Replaces an Open-dialog folder that does not exist by DocumentsDir. */
void CheckInitialDir(ProjectDocument& doc, const std::string& DocumentsDir);
/** Writes every setting in the writing order; a new file gets the sections Reopen, Layout,
    Control, Font, Paths. The caller flushes the file with UpdateFile. */
void WriteProgramSettings(TExtendedIniFile& ini, const ProjectDocument& doc, const ProgramSettings& settings);

} // namespace vessaro
