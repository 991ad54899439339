// The names of the resource modules that compiled scripts register into: the
// resource compiler writes them, the window system looks resources up by them.
#pragma once

namespace resource_format {

// The module that GetModuleHandle(NULL) names: the program's own resources.
inline constexpr const char* kProgramModule = "program";
// The module of the platform's own scripts (GetPlatformModule()).
inline constexpr const char* kPlatformModule = "platform";

}  // namespace resource_format
