/*
 * Maps ProgIDs to factories in one mutex-guarded table. CreateObject first looks the ProgID up;
 * when it is missing, it dlopens lib<Library>.so, the part before the first dot, from
 * PlugInDirectory, whose load-time registrations fill the table, and then looks again. A library
 * already loaded, or one with a registered ProgID, is not opened again.
 */
#include "platform/com/ClassTable.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "platform/com/ErrorNumbers.h"

namespace com {
namespace {

struct Table {
    std::mutex lock;
    std::map<std::string, Factory> factories;
    std::set<std::string> loadedLibraries;
};

Table& TheTable() {
    static Table table;
    return table;
}

std::string LibraryOf(const std::string& progId) {
    auto dot = progId.find('.');
    return dot == std::string::npos ? std::string() : progId.substr(0, dot);
}

// lower_bound lands on the first key not below "Library.", which shares that prefix if any key
// does, so one registered class counts as the library being present.
bool LibraryRegistered(Table& table, const std::string& library) {
    std::lock_guard guard(table.lock);
    if (table.loadedLibraries.count(library)) return true;
    std::string prefix = library + ".";
    auto it = table.factories.lower_bound(prefix);
    return it != table.factories.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

void LoadLibraryOf(const std::string& progId) {
    Table& table = TheTable();
    std::string library = LibraryOf(progId);
    if (library.empty() || LibraryRegistered(table, library)) return;
    // The table lock is not held while loading, as the library's load-time registrations take it
    // through RegisterClass.
    std::string path = PlugInDirectory() + "/lib" + library + ".so";
    // RTLD_GLOBAL: the interface classes' type information must be one across libraries.
    if (!dlopen(path.c_str(), RTLD_NOW | RTLD_GLOBAL)) {
        const char* why = dlerror();
        throw Error(errors::eeClassNotRegistered, "com",
                    "Cannot load the library of \"" + progId + "\" from " + path + ": " +
                        (why ? why : "unknown error"));
    }
    std::lock_guard guard(table.lock);
    table.loadedLibraries.insert(library);
}

}  // namespace

void ThrowNoInterface(const std::string& what) {
    throw Error(errors::eeNoInterface, "com", std::string("The object does not support the interface asked for: ") + what);
}

void RegisterClass(const std::string& progId, Factory factory) {
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    table.factories[progId] = std::move(factory);
}

bool IsRegistered(const std::string& progId) {
    Table& table = TheTable();
    std::lock_guard guard(table.lock);
    return table.factories.count(progId) != 0;
}

ObjectPtr CreateObject(const std::string& progId) {
    Table& table = TheTable();
    Factory factory;
    {
        std::lock_guard guard(table.lock);
        auto it = table.factories.find(progId);
        if (it != table.factories.end()) factory = it->second;
    }
    if (!factory) {
        // A library that loads without registering this ProgID ends in the not-registered error
        // below.
        LoadLibraryOf(progId);
        std::lock_guard guard(table.lock);
        auto it = table.factories.find(progId);
        if (it != table.factories.end()) factory = it->second;
    }
    if (!factory)
        throw Error(errors::eeClassNotRegistered, "com", "Class not registered: \"" + progId + "\"");
    // The factory is copied out under the lock and called outside it, so a factory may itself
    // create objects.
    ObjectPtr object = factory();
    if (!object) throw Error(errors::eeClassNotRegistered, "com", "The factory of \"" + progId + "\" created nothing");
    return object;
}

// Example: a program at /opt/app/bin/tool loads from /opt/app/bin/../lib; when /proc/self/exe
// cannot be read, "../lib" is taken relative to the working folder.
std::string PlugInDirectory() {
    if (const char* dir = std::getenv("TESSIG_PLUGIN_DIR"); dir && *dir) return dir;
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    if (n <= 0) return "../lib";
    // readlink does not end its text with a null, hence the terminator.
    self[n] = '\0';
    std::string exe(self);
    auto slash = exe.rfind('/');
    std::string folder = slash == std::string::npos ? "." : exe.substr(0, slash);
    return folder + "/../lib";
}

}  // namespace com
