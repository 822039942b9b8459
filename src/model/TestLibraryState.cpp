/*
 * Keeps one function-local static state per process; Reset assigns a fresh default, so flag
 * followers stay connected.
 */
#include "model/TestLibraryState.h"

#include "model/IVandrelK40PlugIn.h"

namespace vandrel {

void TestLibraryState::Reset() { *this = TestLibraryState{}; }

TestLibraryState& TestLibrary() {
    static TestLibraryState state;
    return state;
}

}  // namespace vandrel
