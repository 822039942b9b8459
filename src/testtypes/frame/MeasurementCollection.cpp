#include "testtypes/frame/MeasurementCollection.h"

#include "platform/com/Error.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/com/Text.h"

namespace vandrel {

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

void MeasurementCollection::Remove(const std::string& key) {
    for (auto at = mEntries.begin(); at != mEntries.end(); ++at)
        if (com::EqualsNoCase(at->Key, key)) {
            mEntries.erase(at);
            Rebuild();
            return;
        }
}

std::shared_ptr<CMeasurement> MeasurementCollection::Find(const std::string& key) const {
    for (const auto& entry : mEntries)
        if (com::EqualsNoCase(entry.Key, key)) return entry.Measurement;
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
