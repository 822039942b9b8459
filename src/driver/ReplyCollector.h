#pragma once
// The reply-collection rules of the serial link as a small pure type: which received lines of
// the analyzer make up the reply to a command, and when that reply is complete. Input is cut
// into whole lines (ended by LF) before any rule looks at it, so a reply split over several
// reads or merged with the next one in a single read is judged the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vandrel {

// The longest reply the analyzer sends is a waveform's sample list, a few tens of kilobytes.
// Whatever grows past this in answer to one command without making a complete reply (a stream
// of garbage, a line that never ends) is a garbled reply.
inline constexpr size_t kLongestReply = 64 * 1024;

// A reply of an ordinary command that holds neither "*" nor "!" (the serial number) ends once
// its line is complete and the line has stayed quiet this long (milliseconds). The analyzer
// sends such a reply without pauses; a pause the host sees comes from a USB serial adapter,
// which holds a part-filled packet until its latency timer runs out: 16 ms by default on the
// common adapters (and their drivers), plus a 1 ms USB frame and the kernel's hand-over of a
// few milliseconds. Twice the adapter's timer covers all of that on a loaded machine; anything
// longer only delays every such reply.
inline constexpr int32_t kQuietGap = 32;

// The escape character: as a command of its own it cancels what the analyzer is doing (a
// discharge it waits for, a curve or a stream of readings it sends).
inline constexpr char kEscape = 27;

enum class ReplyRule {
    DischargeReady,      // "DREADY": the discharge report, after any "*" acknowledgement
    PacerRefractory,     // "PARAUTO": the "P=" line and then the "S=" line
    PacerSensitivity,    // "PASAUTO": the "A=" line
    PacerReading,        // "PAREADY": the latest live reading
    Identity,            // "IDENT": the first line, whatever it holds
    SampleList,          // "DWAVEDATA": every line up to the one holding "*" or "!", with pauses between them
    Escape,              // ESC: the line holding "*" or "!"; readings sent before it are no part of it
    Other,               // everything else: complete with a line holding "*" or "!"
};

// The rule for a command as written to the port (ending in CR).
ReplyRule RuleForCommand(std::string_view commandText);

// Replies that wait for the operator or the device (a discharge, a pacer measurement) have no
// time limit; every other reply also ends when the reply time runs out.
bool IsOpenEnded(ReplyRule rule);
// A reply that may take longer than the reply time to come whole (the sample list, sent in
// lines with pauses between them) gets that time afresh with every read that brings some of it.
bool RenewsReplyTime(ReplyRule rule);

class ReplyCollector {
public:
    explicit ReplyCollector(std::string_view commandText);

    // Adds what one read brought. Every whole line is judged by the rule; a piece without a
    // line end waits for the rest.
    void Feed(std::string_view input);
    // The reply time ran out: a piece without a line end is judged as if it were a line. Not so
    // in a sample list, which is whole only at its end's line: half a line is never part of it.
    void Finish();

    // An ordinary command's reply that holds whole lines but no "*" or "!" yet: it ends when
    // the line stays quiet for kQuietGap milliseconds (EndQuietly), as the analyzer sends
    // nothing more to complete it. Until then it is not whole: a line lost meanwhile cuts it.
    // The sample list and the escape's answer never end so: the analyzer always ends them with
    // "*" (or "!"), and a quiet line cannot be told from a cut one.
    bool AwaitsQuiet() const;
    void EndQuietly();

    // The reply time ran out on a sample list that had begun but not come to its end: part of a
    // curve is no waveform, and the exchange fails. (A list that never began is an empty reply.)
    bool Unfinished() const { return mRule == ReplyRule::SampleList && !Complete() && mReceived > 0; }

    // More than kLongestReply arrived without a complete reply: what came is not a reply, and
    // nothing more is taken in.
    bool Garbled() const { return mGarbled; }

    bool Complete() const { return mCount >= 1; }
    const std::string& Reply() const { return mReply; }
    int32_t Count() const { return mCount; }
    ReplyRule Rule() const { return mRule; }
    const std::string& Pending() const { return mPending; }

private:
    void ApplyLine(std::string_view line);

    ReplyRule mRule;
    std::string mReply;
    std::string mPending;
    int32_t mCount = 0;
    size_t mReceived = 0;
    bool mGarbled = false;
};

}  // namespace vandrel
