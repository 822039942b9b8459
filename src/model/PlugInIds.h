#pragma once
// The names by which the host knows this plug-in, once for every library of it.
namespace vandrel {

// The plug-in's id: stored elements, analyzer records and the host's base objects carry it.
inline constexpr const char* kPlugInId = "VandrelK40";
// The translation section of every text id of the plug-in.
inline constexpr const char* kSection = "VandrelK40";
// Title of the boxes that report a failure of the test library itself.
inline constexpr const char* kLibraryTitle = "TessigVandrelK40Test";
// Title of every box about the analyzer's answers during a run (a text id).
inline constexpr const char* kResponseTitle = "20192::Tessig Plug-In VANDREL response";

}  // namespace vandrel
