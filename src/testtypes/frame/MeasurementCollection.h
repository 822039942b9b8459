#pragma once
// The ordered, keyed measurements of a result: the insertion order is the order of showing,
// storing, reporting and judging; a key is found without regard to letter case, through an
// index, so that filling a result of many thousand measurements stays linear.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vandrel {

class CMeasurement;

class MeasurementCollection {
public:
    // Appends under the key; a key already present is a com::Error.
    void Add(const std::shared_ptr<CMeasurement>& measurement, const std::string& key);
    // Removes the entry at a position counted from 1; a position outside is a com::Error.
    void Remove(int32_t position);
    // Removes the entry of the key (any letter case); nothing when there is none.
    void Remove(const std::string& key);
    // None when there is no such entry.
    std::shared_ptr<CMeasurement> Find(const std::string& key) const;
    std::shared_ptr<CMeasurement> At(int32_t position) const;  // from 1
    bool Contains(const std::string& key) const { return Find(key) != nullptr; }
    // A value that a reply measured, or none (not measured: no value), as the value of the
    // key's measurement; a key the collection lacks is passed over.
    void StoreMeasured(const std::string& key, std::optional<double> value) const;
    int32_t Count() const { return static_cast<int32_t>(mItems.size()); }
    void Clear() {
        mKeys.clear();
        mItems.clear();
        mIndex.clear();
    }

    auto begin() const { return mItems.begin(); }
    auto end() const { return mItems.end(); }

private:
    void RemoveAt(size_t at);
    // Parallel, in insertion order: the keys as given and the measurements.
    std::vector<std::string> mKeys;
    std::vector<std::shared_ptr<CMeasurement>> mItems;
    // Lower-cased key -> the measurement.
    std::unordered_map<std::string, std::shared_ptr<CMeasurement>> mIndex;
};

}  // namespace vandrel
