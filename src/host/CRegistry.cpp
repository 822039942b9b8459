#include "host/CRegistry.h"
#include "host/XmlState.h"
#include "platform/com/Text.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <thread>

#include <pugixml.hpp>

#include "host/CXmlDocument.h"
#include "host/HostErrors.h"
#include "host/IErrorService.h"
#include "host/Services.h"
#include "platform/com/ClassTable.h"
#include "platform/com/FileWrite.h"

namespace tessig {

namespace {
const char* kSource = "Tessig.Registry";

// The deepest key the store holds, its root key counted: the plug-in's own keys lie seven
// levels deep (HKEY_LOCAL_MACHINE\Software\Marrick\Tessig\VandrelK40\MtiData\<analyzer>);
// the rest leaves room for other programs' keys in the same file.
constexpr int32_t kDeepestKey = 32;

using com::EqualsNoCase;

std::string RootName(int32_t root) {
    switch (root) {
        case HKEY_CLASSES_ROOT: return "HKEY_CLASSES_ROOT";
        case HKEY_CURRENT_USER: return "HKEY_CURRENT_USER";
        case HKEY_LOCAL_MACHINE: return "HKEY_LOCAL_MACHINE";
        default:
            throw com::Error(errors::eeRegKeyMissing, kSource, "unknown registry root " + std::to_string(root));
    }
}

std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string JoinPath(int32_t root, const std::vector<std::string>& parts) {
    std::string text = RootName(root);
    for (const std::string& part : parts) text += "\\" + part;
    return text;
}

// Who is told of a long wait for the writers' lock, and after how long.
struct LockWaitNotice {
    std::mutex Mutex;
    CRegistry::LockWaitListener Listener;
    std::chrono::milliseconds After{1000};
};

LockWaitNotice& Notice() {
    static LockWaitNotice notice;
    return notice;
}

// While alive, tells the listener once the wait has lasted its time. The telling thread takes
// no signal: they stay with the program's own threads.
class LockWaitWatch {
public:
    explicit LockWaitWatch(const std::string& store) {
        CRegistry::LockWaitListener listener;
        std::chrono::milliseconds after{};
        {
            std::lock_guard<std::mutex> guard(Notice().Mutex);
            listener = Notice().Listener;
            after = Notice().After;
        }
        if (!listener) return;
        sigset_t all, previous;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &previous);
        mThread = std::thread([this, listener, after, store] {
            std::unique_lock<std::mutex> lock(mMutex);
            if (!mDone.wait_for(lock, after, [this] { return mEnded; })) listener(store);
        });
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    ~LockWaitWatch() {
        if (!mThread.joinable()) return;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mEnded = true;
        }
        mDone.notify_all();
        mThread.join();
    }
    LockWaitWatch(const LockWaitWatch&) = delete;
    LockWaitWatch& operator=(const LockWaitWatch&) = delete;

private:
    std::mutex mMutex;
    std::condition_variable mDone;
    bool mEnded = false;
    std::thread mThread;
};

// The refusal of a lock file that is no plain file, naming what it is.
com::Error UnusableLock(const std::string& store, const std::string& lock, const struct stat& info) {
    const char* kind = S_ISDIR(info.st_mode)    ? "a folder"
                       : S_ISFIFO(info.st_mode) ? "a FIFO"
                       : S_ISSOCK(info.st_mode) ? "a socket"
                                                : "a device";
    return com::Error(errors::eeRegStore, kSource,
                      "The registry file " + store + " cannot be locked for a change: " + lock + " is no plain file (" +
                          kind + ")");
}

void RequirePlaceOf(const std::string& store) {
    if (!store.empty()) return;
    throw com::Error(errors::eeRegStore, kSource,
                     "The registry has no place: TESSIG_REGISTRY is not set, and neither XDG_CONFIG_HOME nor HOME "
                     "names an absolute folder; set TESSIG_REGISTRY to the registry's file (or HOME to an absolute "
                     "folder)");
}

// The lock file is checked with the registry file at every read, not only once a change is
// written: a command would otherwise do all its work (a whole run) before its end found that it
// cannot write what it changed. Only looked at, never opened: a FIFO's open would wait. Missing
// is fine, as the first write makes it.
void RequireUsableLock(const std::string& store) {
    const std::string lock = CRegistry::LockPath(store);
    struct stat info {};
    if (::stat(lock.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) throw UnusableLock(store, lock, info);
}

// Held while a change is read, made and written: another process that changes the registry at
// the same time waits, and then reads the file with this change in it, so neither change is
// lost. The lock is a file beside the registry (the registry file itself is replaced by every
// write, so a lock on it would not hold); readers need none, as a write replaces the file whole.
class WriteLock {
public:
    explicit WriteLock(const std::string& store) {
        RequirePlaceOf(store);
        try {
            com::PrepareFolderFor(store, errors::eeRegStore, kSource);
        } catch (const com::Error& error) {
            throw com::Error(errors::eeRegStore, kSource, "The registry file " + error.Description());
        }
        std::string path = CRegistry::LockPath(store);
        // Read access is enough for flock, so a lock file that is itself read-only still serves.
        // Not blocking: a FIFO in its place would wait for a writer that never comes.
        mFd = ::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NONBLOCK, 0666);
        struct stat info {};
        if (mFd >= 0 && ::fstat(mFd, &info) == 0 && !S_ISREG(info.st_mode)) {
            ::close(mFd);
            throw UnusableLock(store, path, info);
        }
        if (mFd < 0 || Lock(store) != 0) {
            int error = errno;
            if (mFd >= 0) ::close(mFd);
            throw com::Error(errors::eeRegStore, kSource,
                             "The registry file " + store + " cannot be locked for a change (" + path + ": " +
                                 std::strerror(error) + ")");
        }
    }
    ~WriteLock() {
        if (mFd >= 0) ::close(mFd);  // closing releases the lock
    }
    WriteLock(const WriteLock&) = delete;
    WriteLock& operator=(const WriteLock&) = delete;

private:
    // Waits as long as another program holds the lock; a wait past its time is told.
    int Lock(const std::string& store) {
        if (::flock(mFd, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno != EWOULDBLOCK) return -1;
        LockWaitWatch watch(store);
        int result;
        do result = ::flock(mFd, LOCK_EX);
        while (result != 0 && errno == EINTR);
        return result;
    }

    int mFd = -1;
};

// The store file, read into a pugixml document.
class StoreFile {
public:
    explicit StoreFile(const std::string& path) : mPath(path) {
        RequirePlaceOf(mPath);
        RequireUsableLock(mPath);
        struct stat info {};
        if (::stat(mPath.c_str(), &info) != 0) {
            mDocument.append_child("Registry");
            return;
        }
        // A FIFO would keep the read waiting for a writer that never comes; a device or a
        // socket holds no registry either.
        if (S_ISDIR(info.st_mode))
            throw com::Error(errors::eeRegStore, kSource, "The registry file " + mPath + " is a folder");
        if (!S_ISREG(info.st_mode))
            throw com::Error(errors::eeRegStore, kSource,
                             "The registry file " + mPath + " is no plain file (a FIFO, a device or a socket)");
        std::string text;
        try {
            text = ReadWholeFile(mPath, kSource);
        } catch (const com::Error& error) {
            throw com::Error(errors::eeRegStore, kSource, "The registry file " + error.Description());
        }
        // An empty file is a new registry, as a missing one is: `mktemp` or `touch` makes one,
        // and it holds nothing that a write could lose. Only a file of no bytes at all: our
        // writes replace the file whole and never leave it empty, so anything else that does
        // not parse (even whitespace alone) was written by someone else, and is left as it is.
        if (text.empty()) {
            mDocument.append_child("Registry");
            return;
        }
        pugi::xml_parse_result result = mDocument.load_buffer(text.data(), text.size(),
                                                              (pugi::parse_default & ~pugi::parse_eol) | pugi::parse_ws_pcdata_single);
        if (!result) Broken(text, result.offset, result.description());
        pugi::xml_node root = mDocument.document_element();
        if (std::string(root.name()) != "Registry") Broken(text, 0, "the root element is not \"Registry\"");
        CheckShape(text);
    }

    pugi::xml_node Find(int32_t root, const std::vector<std::string>& parts) {
        pugi::xml_node node = Child(mDocument.document_element(), RootName(root));
        for (const std::string& part : parts) {
            if (!node) break;
            node = Child(node, part);
        }
        return node;
    }

    pugi::xml_node Create(int32_t root, const std::vector<std::string>& parts) {
        pugi::xml_node node = Ensure(mDocument.document_element(), RootName(root));
        for (const std::string& part : parts) node = Ensure(node, part);
        return node;
    }

    // Call only while holding a WriteLock taken before this store was read.
    void Write() {
        try {
            com::WriteFileAtomically(mPath, Text(), errors::eeRegStore, kSource);
        } catch (const com::Error& error) {
            throw com::Error(errors::eeRegStore, kSource, "The registry file " + error.Description());
        }
    }

    const std::string& Path() const { return mPath; }

    // The file's content as it is written. One element a line and no indentation: the file's
    // size, and the time to write it, follow the number of keys and values, whatever their depth.
    std::string Text() const {
        std::ostringstream out;
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        mDocument.document_element().print(out, "", pugi::format_indent, pugi::encoding_utf8);
        return out.str();
    }

    static pugi::xml_node Child(pugi::xml_node parent, const std::string& name) {
        for (pugi::xml_node key = parent.child("Key"); key; key = key.next_sibling("Key"))
            if (EqualsNoCase(key.attribute("Name").value(), name)) return key;
        return {};
    }

    static pugi::xml_node ValueNode(pugi::xml_node key, const std::string& name) {
        for (pugi::xml_node value = key.child("Value"); value; value = value.next_sibling("Value"))
            if (EqualsNoCase(value.attribute("Name").value(), name)) return value;
        return {};
    }

private:
    static pugi::xml_node Ensure(pugi::xml_node parent, const std::string& name) {
        pugi::xml_node key = Child(parent, name);
        if (key) return key;
        key = parent.append_child("Key");
        key.append_attribute("Name").set_value(name.c_str());
        return key;
    }

    // The file holds what registry writers put there: keys (with their values and subkeys)
    // nested at most kDeepestKey levels, values holding text only. Anything deeper is damage:
    // no writer makes it, and walking or rewriting it would cost without bound. Walked without
    // recursion, and only as deep as the first fault.
    void CheckShape(const std::string& text) {
        pugi::xml_node registry = mDocument.document_element();
        pugi::xml_node node = registry.first_child();
        int32_t depth = 1;  // of `node` below the root element
        while (node) {
            if (node.type() == pugi::node_element) {
                bool isValue = std::string(node.name()) == "Value";
                bool inValue = std::string(node.parent().name()) == "Value";
                if (inValue)
                    Broken(text, node.offset_debug(), "the value " + PathOf(node.parent()) + " holds an element");
                if (!isValue && depth > kDeepestKey)
                    Broken(text, node.offset_debug(),
                           "the key " + PathOf(node) + " is nested deeper than " + std::to_string(kDeepestKey) + " levels");
            }
            if (node.first_child()) {
                node = node.first_child();
                ++depth;
                continue;
            }
            while (node && !node.next_sibling() && node != registry) {
                node = node.parent();
                --depth;
            }
            if (!node || node == registry) break;
            node = node.next_sibling();
        }
    }

    // The key's path as a reader names it ("HKEY_LOCAL_MACHINE\Software\..."), shortened in
    // the middle when it is long.
    static std::string PathOf(pugi::xml_node node) {
        std::vector<std::string> parts;
        for (; node && node.type() == pugi::node_element && std::string(node.name()) != "Registry"; node = node.parent())
            parts.insert(parts.begin(), node.attribute("Name").value());
        const size_t shown = 4;
        if (parts.size() > 2 * shown + 1) {
            size_t left = parts.size() - 2 * shown;
            parts.erase(parts.begin() + shown, parts.end() - shown);
            parts.insert(parts.begin() + shown, "... " + std::to_string(left) + " more ...");
        }
        std::string text;
        for (const std::string& part : parts) text += (text.empty() ? "" : "\\") + part;
        return text;
    }

    [[noreturn]] void Broken(const std::string& text, std::ptrdiff_t offset, const std::string& reason) {
        size_t line = 1, column = 1;
        xml::Position(text, offset, line, column);
        throw com::Error(errors::eeRegStore, kSource,
                         "The registry file " + mPath + " is damaged: " + reason + " at line " + std::to_string(line) +
                             ", column " + std::to_string(column));
    }

    std::string mPath;
    pugi::xml_document mDocument;
};

// One change to the registry: a key made (with its parents), or a value stored.
struct Change {
    int32_t Root = 0;
    std::vector<std::string> Path;  // the key
    bool IsValue = false;
    std::string Name;               // the value's name, its text and its kind
    std::string Text;
    const char* Type = "";
    bool OnlyWhenMissing = false;   // a default: stored only where the value is missing
};

// Makes the change in the store as read; false when it holds it already. Only a change is
// written: the file is read far more often than it changes, and a value written again unchanged
// would still replace the file.
bool Apply(StoreFile& store, const Change& change) {
    if (!change.IsValue) {
        if (store.Find(change.Root, change.Path)) return false;
        store.Create(change.Root, change.Path);
        return true;
    }
    pugi::xml_node key = store.Find(change.Root, change.Path);
    if (!key)
        throw com::Error(errors::eeRegKeyMissing, kSource,
                         "The registry key " + JoinPath(change.Root, change.Path) + " no longer exists");
    pugi::xml_node node = StoreFile::ValueNode(key, change.Name);
    if (node && change.OnlyWhenMissing) return false;
    if (node && std::string(node.attribute("Type").value()) == change.Type && node.text().get() == change.Text)
        return false;
    if (!node) {
        node = key.prepend_child("Value");
        // Values stand before the subkeys, in the order they were first written.
        pugi::xml_node last;
        for (pugi::xml_node other = key.child("Value"); other; other = other.next_sibling("Value"))
            if (other != node) last = other;
        if (last) key.insert_move_after(node, last);
        node.append_attribute("Name").set_value(change.Name.c_str());
        node.append_attribute("Type");
    }
    node.attribute("Type").set_value(change.Type);
    // An empty value is written as the file read back would give it: an element without text.
    if (change.Text.empty()) node.remove_children();
    else node.text().set(change.Text.c_str());
    return true;
}

// The open batch of the process: the changes kept for its end, and the file they go to.
struct Batch {
    std::mutex Mutex;
    int Depth = 0;  // batches open
    std::string Store;
    std::vector<Change> Kept;
};

Batch& OpenBatch() {
    static Batch batch;
    return batch;
}

// Holds the open batch while the file is read and the batch's changes are made over it, so
// that a batch ending on another thread meanwhile is seen whole: before its write or after it.
class BatchGuard {
protected:
    BatchGuard() : mGuard(OpenBatch().Mutex) {}
    std::unique_lock<std::mutex> mGuard;
};

// The registry as this process sees it: the file, with the changes the open batch keeps for it
// made over it. A kept change that no longer applies (its key gone) is left out here; the
// batch's end reports it.
class CurrentStore : private BatchGuard, public StoreFile {
public:
    CurrentStore() : StoreFile(CRegistry::StorePath()) {
        const Batch& batch = OpenBatch();
        if (batch.Depth > 0 && batch.Store == Path())
            for (const Change& change : batch.Kept) com::IgnoreErrors([&] { Apply(*this, change); });
        mGuard.unlock();
    }
};

// Keeps the change for the open batch, when one is open for the file in use; false when it is to
// be written at once. What would refuse the write (a read-only file, a folder that cannot be
// made) fails now, as an immediate write would.
bool Keep(const Change& change) {
    Batch& batch = OpenBatch();
    std::lock_guard<std::mutex> guard(batch.Mutex);
    if (batch.Depth == 0 || batch.Store != CRegistry::StorePath()) return false;
    try {
        com::RequireReplaceable(batch.Store, errors::eeRegStore, kSource);
    } catch (const com::Error& error) {
        throw com::Error(errors::eeRegStore, kSource, "The registry file " + error.Description());
    }
    batch.Kept.push_back(change);
    return true;
}

// Makes the change in the registry as this process sees it; when it is one, writes it at once
// (under the writers' lock onto a fresh read: what another process wrote meanwhile stays, only
// this changes, and a value that is no longer missing is left alone) or keeps it for the batch.
// True when it changed the registry.
bool Commit(const Change& change) {
    {
        CurrentStore current;
        if (!Apply(current, change)) return false;
    }
    if (Keep(change)) return true;
    const std::string path = CRegistry::StorePath();
    WriteLock lock(path);
    StoreFile store(path);
    if (!Apply(store, change)) return false;
    store.Write();
    return true;
}
}  // namespace

// The settings and analyzer records are the user's, wherever a command starts: a relative
// folder from the environment would split them by the folder a command was started in.
std::string CRegistry::StorePath() {
    if (const char* path = std::getenv("TESSIG_REGISTRY"); path && *path) return path;
    if (const char* config = com::AbsoluteFolderOf("XDG_CONFIG_HOME")) return std::string(config) + "/tessig/registry.xml";
    if (const char* home = com::AbsoluteFolderOf("HOME")) return std::string(home) + "/.config/tessig/registry.xml";
    return {};
}

void CRegistry::RequirePlace() { RequirePlaceOf(StorePath()); }

std::string CRegistry::LockPath(const std::string& store) { return com::WriteTarget(store) + ".lock"; }

void CRegistry::SetLockWaitListener(LockWaitListener listener, std::chrono::milliseconds after) {
    std::lock_guard<std::mutex> guard(Notice().Mutex);
    Notice().Listener = std::move(listener);
    Notice().After = after;
}

bool CRegistry::OpenKey(int32_t root, const std::string& path) {
    mOpen = false;
    mPath.clear();
    std::vector<std::string> parts = SplitPath(path);
    CurrentStore store;
    pugi::xml_node key = store.Find(root, parts);
    if (!key) return false;
    // Keep the names as stored, so that Name gives the key's own spelling.
    std::vector<std::string> stored;
    for (pugi::xml_node node = key; node && std::string(node.name()) == "Key" &&
                                    std::string(node.parent().name()) == "Key";
         node = node.parent())
        stored.insert(stored.begin(), node.attribute("Name").value());
    mRoot = root;
    mPath = stored;
    mOpen = true;
    return true;
}

bool CRegistry::CreateKey(int32_t root, const std::string& path) {
    std::vector<std::string> parts = SplitPath(path);
    if (parts.size() + 1 > static_cast<size_t>(kDeepestKey))
        throw com::Error(errors::eeRegStore, kSource,
                         "The registry key " + RootName(root) + "\\" + (parts.empty() ? "" : parts.front()) +
                             "\\... cannot be created: keys are nested at most " + std::to_string(kDeepestKey) +
                             " levels, this one " + std::to_string(parts.size() + 1));
    Change change;
    change.Root = root;
    change.Path = parts;
    Commit(change);
    return true;
}

void CRegistry::RequireOpen() {
    if (!mOpen) throw com::Error(errors::eeRegKeyMissing, kSource, "No registry key is open");
}

std::string CRegistry::Name() {
    RequireOpen();
    return mPath.empty() ? RootName(mRoot) : mPath.back();
}

com::Variant CRegistry::Value(const std::string& name) {
    RequireOpen();
    CurrentStore store;
    pugi::xml_node key = store.Find(mRoot, mPath);
    if (!key)
        throw com::Error(errors::eeRegKeyMissing, kSource, "The registry key " + JoinPath(mRoot, mPath) + " no longer exists");
    pugi::xml_node value = StoreFile::ValueNode(key, name);
    if (!value)
        throw com::Error(errors::eeRegValueMissing, kSource,
                         "The registry value \"" + name + "\" does not exist under " + JoinPath(mRoot, mPath));
    std::string text = value.text().get();
    if (std::string(value.attribute("Type").value()) == "Long") {
        double number;
        if (!com::TryParseNumber(text, number) || number != std::floor(number) || number < INT32_MIN ||
            number > INT32_MAX)
            throw com::Error(errors::eeRegStore, kSource,
                             "The registry value \"" + name + "\" under " + JoinPath(mRoot, mPath) + " holds \"" + text +
                                 "\", which is not a 32-bit number (" + store.Path() + ")");
        return static_cast<int32_t>(number);
    }
    return text;
}

void CRegistry::SetValue(const std::string& name, const com::Variant& value) { Store(name, value, false); }

bool CRegistry::SetDefaultValue(const std::string& name, const com::Variant& value) { return Store(name, value, true); }

bool CRegistry::Store(const std::string& name, const com::Variant& value, bool onlyWhenMissing) {
    RequireOpen();
    if (name.empty()) throw com::Error(errors::eeRegValueMissing, kSource, "A registry value needs a name");
    bool whole = value.Type() == com::VarType::Long || value.Type() == com::VarType::Integer ||
                 value.Type() == com::VarType::Boolean;
    Change change;
    change.Root = mRoot;
    change.Path = mPath;
    change.IsValue = true;
    change.Name = name;
    change.Text = whole ? std::to_string(value.ToLong()) : value.ToString();
    change.Type = whole ? "Long" : "String";
    change.OnlyWhenMissing = onlyWhenMissing;
    return Commit(change);
}

int32_t CRegistry::SubKeyCount() {
    RequireOpen();
    CurrentStore store;
    pugi::xml_node key = store.Find(mRoot, mPath);
    int32_t count = 0;
    for (pugi::xml_node child = key.child("Key"); child; child = child.next_sibling("Key")) ++count;
    return count;
}

std::shared_ptr<IRegistry> CRegistry::SubKey(int32_t index) {
    RequireOpen();
    CurrentStore store;
    pugi::xml_node key = store.Find(mRoot, mPath);
    int32_t position = 0;
    for (pugi::xml_node child = key.child("Key"); child; child = child.next_sibling("Key")) {
        if (++position == index) {
            auto sub = std::make_shared<CRegistry>();
            std::vector<std::string> path = mPath;
            path.push_back(child.attribute("Name").value());
            std::string text;
            for (const std::string& part : path) text += "\\" + part;
            if (!sub->OpenKey(mRoot, text)) break;
            return sub;
        }
    }
    throw com::Error(errors::eeRegKeyMissing, kSource,
                     "The registry key " + JoinPath(mRoot, mPath) + " has no subkey " + std::to_string(index));
}

RegistryBatch::RegistryBatch() {
    Batch& batch = OpenBatch();
    std::lock_guard<std::mutex> guard(batch.Mutex);
    if (batch.Depth++ == 0) {
        batch.Store = CRegistry::StorePath();
        batch.Kept.clear();
    }
}

RegistryBatch::~RegistryBatch() {
    if (!mOpen) return;
    try {
        End();
    } catch (const com::Error& error) {
        com::IgnoreErrors([&] { ErrorService()->Report(error, kSource); });
    }
}

void RegistryBatch::End() {
    if (!mOpen) return;
    mOpen = false;
    Batch& batch = OpenBatch();
    // Held while the file is written: a read meanwhile waits, and then finds the changes there.
    std::lock_guard<std::mutex> guard(batch.Mutex);
    if (--batch.Depth > 0) return;
    std::vector<Change> kept;
    kept.swap(batch.Kept);
    if (kept.empty()) return;
    WriteLock lock(batch.Store);
    StoreFile store(batch.Store);
    // A value changed and changed back is no change.
    const std::string before = store.Text();
    bool changed = false;
    std::string lost;
    for (const Change& change : kept) {
        try {
            changed = Apply(store, change) || changed;
        } catch (const com::Error& error) {
            lost += (lost.empty() ? "" : "; ") + error.Description();
        }
    }
    if (changed && store.Text() != before) store.Write();
    // A change that found no key is lost, and the caller is told which, as a write that failed.
    if (!lost.empty())
        throw com::Error(errors::eeRegStore, kSource,
                         "The registry file " + batch.Store + " did not take every change: " + lost);
}

TESSIG_REGISTER_CLASS("Tessig.Registry", CRegistry)

}  // namespace tessig
