#pragma once
// The texts and small helpers that every test type of the library shares: the plug-in's id and
// translation section, the titles of its message boxes, the library's version, and numbers as
// the user types and reads them.
#include <string>

#include "model/PlugInIds.h"
#include "model/ValueFormat.h"  // FormatLocal: numbers as the user reads them

namespace vandrel {

// The library's version ("1.0.0"), as the configurations store it.
std::string LibraryVersion();

// A number typed in the user's locale (its decimal separator, or "."); false when it is none.
bool ReadLocalNumber(std::string text, double& value);

}  // namespace vandrel
