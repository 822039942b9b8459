/*
 * Checks how com::CreateObject resolves a program identifier: an unregistered one makes it load
 * the library and register the class, an unknown class of a loaded library fails with
 * eeClassNotRegistered naming it, and a missing library's error names the library file it looked
 * for.
 */
#include <gtest/gtest.h>

#include "platform/com/ClassTable.h"
#include "platform/com/ErrorNumbers.h"

TEST(ClassTable, LoadsTheLibraryOfAnUnregisteredProgId) {
    EXPECT_FALSE(com::IsRegistered("TessigComTestLib.CProbe"));
    auto object = com::CreateObject("TessigComTestLib.CProbe");
    EXPECT_NE(object, nullptr);
    EXPECT_TRUE(com::IsRegistered("TessigComTestLib.CProbe"));
}

TEST(ClassTable, UnknownClassOfALoadedLibraryFails) {
    // Loads the library first, so the failure below concerns the class alone.
    com::CreateObject("TessigComTestLib.CProbe");
    try {
        com::CreateObject("TessigComTestLib.CMissing");
        FAIL();
    } catch (const com::Error& e) {
        EXPECT_EQ(e.Number(), com::errors::eeClassNotRegistered);
        EXPECT_NE(e.Description().find("TessigComTestLib.CMissing"), std::string::npos);
    }
}

TEST(ClassTable, MissingLibraryNamesThePath) {
    try {
        com::CreateObject("NoSuchLibrary.CThing");
        FAIL();
    } catch (const com::Error& e) {
        EXPECT_NE(e.Description().find("libNoSuchLibrary.so"), std::string::npos);
    }
}
