#pragma once
// Error numbers of the system, raised through the host's error service.
#include <string>
#include <utility>

#include "platform/com/Error.h"

namespace com::errors {

constexpr int32_t eePlugInNotInitialized = ErrorCode(0x8004A229);   // plug-in not initialised or without a catalogue
constexpr int32_t eeCatalogueMissing = ErrorCode(0x8004A22A);       // catalogue file missing
constexpr int32_t eeCatalogueInvalid = ErrorCode(0x8004A22C);       // catalogue invalid
constexpr int32_t eeNoTemplate = ErrorCode(0x8004A233);             // no template for a test type id
constexpr int32_t eeSettingsKeyMissing = ErrorCode(0x8004A28E);     // settings key missing
constexpr int32_t eeCatalogueFile = ErrorCode(0x8004A28F);          // catalogue file error
constexpr int32_t eeNotConfiguration = ErrorCode(0x8004A3C2);       // not a configuration element
constexpr int32_t eeConfigurationCreate = ErrorCode(0x8004A3C3);    // configuration element cannot be created
constexpr int32_t eeNotResult = ErrorCode(0x8004A3EB);              // not a result element
constexpr int32_t eeResultCreate = ErrorCode(0x8004A3EC);           // result or waveform element cannot be created
constexpr int32_t eeMeasurementLoad = ErrorCode(0x8004A3FF);        // measurement cannot be loaded
constexpr int32_t eeMeasurementCreate = ErrorCode(0x8004A400);      // measurement element cannot be created
constexpr int32_t eeVTI_Error = ErrorCode(0x8004A462);              // the driver's single error
constexpr int32_t eeNotExpectedResult = ErrorCode(0x8004A4EE);      // not an expected-result element
constexpr int32_t eeStandardCreate = ErrorCode(0x8004A50F);         // standard cannot be created

// Errors of the platform stand-ins themselves (not part of the plug-in's numbering).
constexpr int32_t eeClassNotRegistered = ErrorCode(0x80040154);     // no factory for a ProgID
constexpr int32_t eeNoInterface = ErrorCode(0x80004002);            // object lacks the asked interface
constexpr int32_t eeInvalidArgument = ErrorCode(0x80070057);
constexpr int32_t eeTypeMismatch = 13;                              // a variant that cannot be converted
constexpr int32_t eeFileNotFound = 53;
constexpr int32_t eePathNotFound = 76;
constexpr int32_t eePermissionDenied = 70;
constexpr int32_t eeDeviceUnavailable = 68;
constexpr int32_t eeDeviceIO = 57;                                  // a file cannot be read or written
// The analyzer began a reply that ends only at its "*" (the waveform's sample list) and did not
// finish it within the reply time: what came is part of a reply, which is no reply.
constexpr int32_t eeUnfinishedReply = 8031;

// That failure of the sample list, one text wherever the list is read (the serial line, the
// wireless link): no "*" came within `replyTimeMs` of the list's last part.
inline Error UnfinishedSampleList(std::string source, int32_t replyTimeMs) {
    return Error(eeUnfinishedReply, std::move(source),
                 "The analyzer did not finish its sample list (no \"*\" came within " + std::to_string(replyTimeMs) +
                     " ms of its last part): the waveform is incomplete and was not taken");
}

}  // namespace com::errors
