/*
 * Holds analyzer records in the order they were added. Item counts from 1 and gives null outside 1
 * to Count, and Add drops a null record, so every held entry is non-null.
 */
#pragma once
// The reference analyzer list.
#include <vector>

#include "host/IMtiList.h"
#include "host/IMtiRecord.h"

namespace tessig {

class CMtiList : public IMtiList {
public:
    int32_t Count() override { return static_cast<int32_t>(mRecords.size()); }
    std::shared_ptr<IMtiRecord> Item(int32_t index) override {
        return index >= 1 && index <= Count() ? mRecords[static_cast<size_t>(index - 1)] : nullptr;
    }
    void Add(const std::shared_ptr<IMtiRecord>& record) override {
        if (record) mRecords.push_back(record);
    }

private:
    std::vector<std::shared_ptr<IMtiRecord>> mRecords;
};

}  // namespace tessig
