#pragma once

namespace platform {

// Names the tool's preference suite and the subsystem of its log records.
inline constexpr const char* toolIdentifier = "org.smartcardconfig.tool";

}  // namespace platform
