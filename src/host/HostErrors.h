#pragma once
// The host's own error numbers: failures of the host objects themselves (stored documents,
// the registry, the test-element base object, resources). The system passes some of them on
// unchanged, so they keep fixed values.
#include "platform/com/Error.h"

namespace tessig::errors {

// Test-element base object.
constexpr int32_t eeBaseWrongElement = com::ErrorCode(0x8004A2C0);    // not a stored test element part
constexpr int32_t eeBaseWrongPlugIn = com::ErrorCode(0x8004A2C1);     // stored for another plug-in
constexpr int32_t eeBaseWrongTestType = com::ErrorCode(0x8004A2C2);   // stored for another test type
constexpr int32_t eeBaseNoPart = com::ErrorCode(0x8004A2C8);          // the part to load into is missing
constexpr int32_t eeBaseSave = com::ErrorCode(0x8004A2CD);            // the element cannot be stored

// Registry.
constexpr int32_t eeRegKeyMissing = com::ErrorCode(0x8004A68B);       // no key is open, or it no longer exists
constexpr int32_t eeRegStore = com::ErrorCode(0x8004A68D);            // the store cannot be read or written
constexpr int32_t eeRegValueMissing = com::ErrorCode(0x8004A68E);     // the value does not exist

// XML documents.
constexpr int32_t eeXmlLoad = com::ErrorCode(0x8004A690);             // malformed, truncated or unreadable document
constexpr int32_t eeXmlSave = com::ErrorCode(0x8004A691);             // the document cannot be written
constexpr int32_t eeXmlNoRoot = com::ErrorCode(0x8004A692);           // the document has no root element
constexpr int32_t eeXmlForm = com::ErrorCode(0x8004A693);             // a stored element of the host has a wrong form

// Other host services.
constexpr int32_t eeResourceMissing = com::ErrorCode(0x8004A6A0);     // no picture with that number or key
constexpr int32_t eeNoErrorInHand = com::ErrorCode(0x8004A6A1);       // pass-on without an error being handled

}  // namespace tessig::errors
