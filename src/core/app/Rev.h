// The program's revision, shown in captions, the About window and the report.
#pragma once

namespace vessaro {

inline constexpr const char* RevisionNumber = "4.17";

} // namespace vessaro
