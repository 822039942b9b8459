#include "testtypes/frame/MeasurementCollection.h"

#include <cctype>

#include "platform/com/Error.h"
#include "platform/com/ErrorNumbers.h"

namespace vandrel {
namespace {

bool SameKey(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

void MeasurementCollection::Add(const std::shared_ptr<CMeasurement>& measurement, const std::string& key) {
    if (Find(key)) throw com::Error(457, "Collection", "This key is already associated with an element of this collection");
    mEntries.push_back({key, measurement});
    Rebuild();
}

void MeasurementCollection::Remove(int32_t position) {
    if (position < 1 || position > Count()) throw com::Error(9, "Collection", "Subscript out of range");
    mEntries.erase(mEntries.begin() + (position - 1));
    Rebuild();
}

std::shared_ptr<CMeasurement> MeasurementCollection::Find(const std::string& key) const {
    for (const auto& entry : mEntries)
        if (SameKey(entry.Key, key)) return entry.Measurement;
    return nullptr;
}

std::shared_ptr<CMeasurement> MeasurementCollection::At(int32_t position) const {
    if (position < 1 || position > Count()) return nullptr;
    return mEntries[position - 1].Measurement;
}

void MeasurementCollection::Rebuild() {
    mItems.clear();
    for (const auto& entry : mEntries) mItems.push_back(entry.Measurement);
}

}  // namespace vandrel
