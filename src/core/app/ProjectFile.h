// Project files (".Vessaro"): the saved controls of the document in their sections and
// keys, followed by the actuator sections; and the File menu's open, save and close
// logic with the save-changes question. File-name choices are asked through FileDialogs.
#pragma once

#include <optional>
#include <string>

#include "core/support/Messages.h"

namespace vessaro {

class ProjectDocument;
class TExtendedIniFile;
class FieldMemory;

inline constexpr const char* ProjectExtension = ".Vessaro";

/** The open and save dialogs; the desktop program shows them, tests and scripts answer them. */
class FileDialogs
{
public:
    virtual ~FileDialogs() = default;
    /** The project to open, or nothing when cancelled. */
    virtual std::optional<std::string> ChooseOpenFile(const std::string& initialDir) = 0;
    /** The name to save under, or nothing when cancelled. */
    virtual std::optional<std::string> ChooseSaveFile(const std::string& initialDir) = 0;
};

/** Empties memory and registers every saved control in project-file order. */
void RememberDataFields(ProjectDocument& doc, FieldMemory& memory);
/** What the main window does when it is shown: remembers the inputs (and, the first time, the defaults). */
void FormShow(ProjectDocument& doc, bool firstShow);

/** Writes the project's text into ini (emptied first) as saving would, without touching the file or the
    document's unchanged state: a copy of the project as it stands. */
void WriteProjectTo(ProjectDocument& doc, TExtendedIniFile& ini);
/** Writes the project to doc.MyFileName(); false (after an error box) when the file could not be written. */
bool SaveProject(ProjectDocument& doc);
/** Reads the project named by doc.MyFileName(). */
void ReadProject(ProjectDocument& doc);
/** Reads the project from an INI file already in memory. */
void ReadProjectFrom(ProjectDocument& doc, const TExtendedIniFile& ini);
/**
 * The checks before a project file is opened, in this order: an empty file, another extension, a
 * missing file or a folder, a file that cannot be read. A refusal is shown and answers false.
 */
bool CheckProjectFile(const std::string& FileName);
/**
 * A file that passes those checks but holds no project is refused with its message ("is not a Vessaro
 * project."); true when refused. Nothing is shown for any other file.
 */
bool RefuseForeignFile(const std::string& FileName);
/** Checks and reads a project file; true when it was read. */
bool OpenAFile(ProjectDocument& doc, const std::string& FileName);
/** Reads the project of a checked file, already read into ini, as the file FileName. */
void OpenProjectText(ProjectDocument& doc, const std::string& FileName, const TExtendedIniFile& ini);
/** The unnamed default project; the mode and the actuators stay. */
void NewProject(ProjectDocument& doc);
/** Saves under the current name, asking for one when there is none: Yes when saved, Cancel otherwise. */
MsgAnswer SaveOrSaveAs(ProjectDocument& doc, FileDialogs& dialogs);
/** Asks to save changes; Yes, No or Cancel. Unless cancelled, a new project follows. */
MsgAnswer TryToCloseFile(ProjectDocument& doc, FileDialogs& dialogs);

// The File menu.
void FileOpen(ProjectDocument& doc, FileDialogs& dialogs);
void FileSave(ProjectDocument& doc, FileDialogs& dialogs);
void FileSaveAs(ProjectDocument& doc, FileDialogs& dialogs);
void FileClose(ProjectDocument& doc, FileDialogs& dialogs);

} // namespace vessaro
