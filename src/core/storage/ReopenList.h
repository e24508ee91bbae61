// The File menu's list of recently opened projects: full paths, newest first, at most six,
// compared ignoring the case of a..z. Kept in the settings file's "Reopen" section.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vessaro {

class TExtendedIniFile;

class ReopenList
{
public:
    static constexpr size_t MaxEntries = 6;

    /** Moves FileName to the head (dropping an entry that differs only in case) and keeps the newest six. */
    void UpdateReopenList(std::string FileName);

    const std::vector<std::string>& entries() const { return m_entries; }
    bool empty() const { return m_entries.empty(); }
    size_t size() const { return m_entries.size(); }
    void clear() { m_entries.clear(); }

    /** The file name part of a path (after the last "/" or "\"), for the menu caption. */
    static std::string fileNamePart(std::string_view path);

    /** Replaces the list with "Reopen"/"Qty" entries, adding "Qty" (oldest) ... "1" (newest);
        a missing entry reads as "???". */
    void load(const TExtendedIniFile& ini);
    /** Writes "Reopen"/"Qty", then "1" ... "Qty", newest first. */
    void save(TExtendedIniFile& ini) const;

private:
    std::vector<std::string> m_entries;
};

} // namespace vessaro
