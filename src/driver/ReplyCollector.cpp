/*
 * Decides, command by command, which received lines of the analyzer form the reply. Feed cuts the
 * input into LF-ended lines and hands each to ApplyLine, which appends lines to mReply by the
 * command's rule and counts those that end it; one counted line makes the reply Complete. A piece
 * with no line end waits in mPending until Finish judges it once the reply time runs out, and
 * EndQuietly completes an ordinary reply whose line has stayed quiet. Garbled input stops all
 * further collection.
 */
#include "driver/ReplyCollector.h"

namespace vandrel {

namespace {

bool Holds(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
bool BeginsWithStar(std::string_view text) { return !text.empty() && text.front() == '*'; }
// A line that holds "*" or "!" anywhere ends the reply for the escape, sample-list and ordinary
// rules.
bool Ends(std::string_view line) { return Holds(line, "*") || Holds(line, "!"); }

}  // namespace

ReplyRule RuleForCommand(std::string_view commandText) {
    // Checked in this order, so a command holding both "PARAUTO" and "IDENT" gets the pacer rule;
    // "DREADY" counts only as the exact bare command with its CR.
    if (!commandText.empty() && commandText.front() == kEscape) return ReplyRule::Escape;
    if (commandText == "DREADY\r") return ReplyRule::DischargeReady;
    if (Holds(commandText, "PARAUTO")) return ReplyRule::PacerRefractory;
    if (Holds(commandText, "PASAUTO")) return ReplyRule::PacerSensitivity;
    if (Holds(commandText, "PAREADY")) return ReplyRule::PacerReading;
    if (Holds(commandText, "IDENT")) return ReplyRule::Identity;
    if (Holds(commandText, "DWAVEDATA")) return ReplyRule::SampleList;
    return ReplyRule::Other;
}

bool IsOpenEnded(ReplyRule rule) {
    return rule == ReplyRule::DischargeReady || rule == ReplyRule::PacerRefractory ||
           rule == ReplyRule::PacerSensitivity || rule == ReplyRule::PacerReading;
}

bool RenewsReplyTime(ReplyRule rule) { return rule == ReplyRule::SampleList; }

ReplyCollector::ReplyCollector(std::string_view commandText) : mRule(RuleForCommand(commandText)) {}

void ReplyCollector::Feed(std::string_view input) {
    if (mGarbled) return;
    // Only what fits below the longest reply is taken in; a reply complete within it still
    // counts, anything else past it is garbled.
    bool overflow = input.size() > kLongestReply - mReceived;
    if (overflow) input = input.substr(0, kLongestReply - mReceived);
    mReceived += input.size();
    mPending.append(input);
    size_t start = 0;
    while (true) {
        size_t lf = mPending.find('\n', start);
        if (lf == std::string::npos) break;
        // Each line is passed with its LF, and the view is used before mPending changes.
        ApplyLine(std::string_view(mPending).substr(start, lf + 1 - start));
        start = lf + 1;
    }
    // Only the tail after the last LF stays pending.
    mPending.erase(0, start);
    // A reply that completed within the limit still stands even if its trailing bytes were cut
    // off.
    if (!Complete() && (overflow || mReceived >= kLongestReply)) {
        mGarbled = true;
        mPending.clear();
    }
}

bool ReplyCollector::AwaitsQuiet() const {
    return mRule == ReplyRule::Other && !Complete() && !mGarbled && mPending.empty() && !mReply.empty();
}

void ReplyCollector::EndQuietly() {
    if (AwaitsQuiet()) ++mCount;
}

void ReplyCollector::Finish() {
    // Nothing pending means nothing to judge.
    if (mPending.empty() || mRule == ReplyRule::SampleList) return;
    std::string line;
    // The swap empties mPending first, so the piece is judged once and never fed again.
    line.swap(mPending);
    ApplyLine(line);
}

void ReplyCollector::ApplyLine(std::string_view line) {
    // An uncounted line becomes part of the reply without completing it.
    auto add = [&](bool counted) {
        mReply.append(line);
        if (counted) ++mCount;
    };
    switch (mRule) {
        case ReplyRule::DischargeReady:
            // "*" alone only acknowledges the poll; the report (or an error) follows.
            if (!BeginsWithStar(line) || Holds(line, "!")) add(true);
            break;
        case ReplyRule::PacerRefractory:
            // The "P=" line is kept but waits for "S="; a "!" line without "P=" is an error report
            // and ends the reply.
            if (Holds(line, "S=") || (!Holds(line, "P=") && Holds(line, "!"))) add(true);
            else if (Holds(line, "P=")) add(false);
            break;
        case ReplyRule::PacerSensitivity:
            if (Holds(line, "A=") || Holds(line, "!")) add(true);
            break;
        case ReplyRule::PacerReading:
            // Only the latest reading matters.
            if (!BeginsWithStar(line)) {
                // Each new reading replaces the earlier one; the reply is complete at the first,
                // yet later lines from the same read still overwrite it.
                mReply.assign(line);
                ++mCount;
            } else if (Holds(line, "!")) {
                add(true);
            }
            break;
        case ReplyRule::Identity:
            add(true);
            break;
        case ReplyRule::Escape:
            // The readings the analyzer sent before it stopped are not its answer.
            if (Ends(line)) add(true);
            break;
        case ReplyRule::SampleList:
        case ReplyRule::Other:
            // Every line is kept; only a line holding "*" or "!" counts.
            add(Ends(line));
            break;
    }
}

}  // namespace vandrel
