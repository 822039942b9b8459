/*
 * Keeps three structures in agreement: the lower-cased-key index and the parallel key and item
 * vectors in insertion order, and every change updates all three.
 */
#include "testtypes/frame/MeasurementCollection.h"

#include "model/CMeasurement.h"
#include "platform/com/Error.h"
#include "platform/com/ErrorNumbers.h"
#include "platform/com/Text.h"

namespace vandrel {

void MeasurementCollection::Add(const std::shared_ptr<CMeasurement>& measurement, const std::string& key) {
    // The index insert runs first, so a duplicate key in any letter case ("ua" after "UA") throws
    // before either vector grows.
    if (!mIndex.emplace(com::LowerCase(key), measurement).second)
        throw com::Error(457, "Collection", "This key is already associated with an element of this collection");
    mKeys.push_back(key);
    mItems.push_back(measurement);
}

void MeasurementCollection::Remove(int32_t position) {
    if (position < 1 || position > Count()) throw com::Error(9, "Collection", "Subscript out of range");
    RemoveAt(static_cast<size_t>(position - 1));
}

void MeasurementCollection::Remove(const std::string& key) {
    // The index lookup skips the linear scan for an absent key; the scan then finds the position
    // by a case-insensitive comparison.
    if (!mIndex.count(com::LowerCase(key))) return;
    for (size_t at = 0; at < mKeys.size(); ++at)
        if (com::EqualsNoCase(mKeys[at], key)) return RemoveAt(at);
}

void MeasurementCollection::RemoveAt(size_t at) {
    mIndex.erase(com::LowerCase(mKeys[at]));
    mKeys.erase(mKeys.begin() + static_cast<std::ptrdiff_t>(at));
    mItems.erase(mItems.begin() + static_cast<std::ptrdiff_t>(at));
}

std::shared_ptr<CMeasurement> MeasurementCollection::Find(const std::string& key) const {
    auto found = mIndex.find(com::LowerCase(key));
    return found == mIndex.end() ? nullptr : found->second;
}

std::shared_ptr<CMeasurement> MeasurementCollection::At(int32_t position) const {
    // Unlike Remove, a position of 0 or past Count gives null rather than throwing.
    if (position < 1 || position > Count()) return nullptr;
    return mItems[position - 1];
}

void MeasurementCollection::StoreMeasured(const std::string& key, std::optional<double> value) const {
    // Without a value the measurement gets an empty Variant.
    if (auto measurement = Find(key)) measurement->SetValue(value ? com::Variant(*value) : com::Variant());
}

}  // namespace vandrel
