#pragma once
// The bitmap resources of the test-element library: the instruction pictures "TI:WAIT" and
// "TI:SHOCK", the check boxes "CHK:CHECK" and "CHK:UNCHECK" and the waveform tab pictures
// "TAB_GRAPH_1" and "TAB_GRAPH_2", registered with the host's resources service.
#include <memory>
#include <string>

namespace tessig {
class IPicture;
}

namespace vandrel {

// Registers the library's pictures with the resources service in use, where it lacks them.
void EnsureGuideBitmaps();
// The library's picture of that key; fails when the library has none of that name.
std::shared_ptr<tessig::IPicture> LibraryPicture(const std::string& key);

}  // namespace vandrel
