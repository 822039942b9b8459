#include "analyzer-sim/Analyzer.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>
#include <string_view>
#include <unordered_map>

namespace analyzer_sim {

namespace {

constexpr int kReportAfterAcceptMs = 20;

bool AllDigits(const std::string& text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

bool OneOf(const CommandParts& c, std::initializer_list<std::string_view> values) {
    return c.HasValue && std::find(values.begin(), values.end(), c.Value) != values.end();
}

// Value rules of the command table.
bool NoValue(const CommandParts& c) { return !c.HasValue; }
bool ThreeDigits(const CommandParts& c) { return c.HasValue && c.Value.size() == 3 && AllDigits(c.Value); }
bool Digits(const CommandParts& c) { return c.HasValue && AllDigits(c.Value); }
bool TwoDecimals(const CommandParts& c) {  // "0.00": whole digits, ".", two digits
    auto dot = c.Value.find('.');
    return c.HasValue && dot != std::string::npos && AllDigits(c.Value.substr(0, dot)) &&
           c.Value.size() - dot == 3 && AllDigits(c.Value.substr(dot + 1));
}
bool FourDigitsOrMore(const CommandParts& c) { return c.HasValue && c.Value.size() >= 4 && AllDigits(c.Value); }
bool PacerJacks(const CommandParts& c) { return OneOf(c, {"DEFIB", "PACER"}); }
bool PacerBrand(const CommandParts& c) {
    return OneOf(c, {"DEFAULT", "MEDTRONIC", "PHILIPS", "ZOLL", "GE", "MRL", "SCHILLER", "MDE"});
}
bool PacerResponseWave(const CommandParts& c) { return OneOf(c, {"ASY", "NCP", "NFN"}); }
// The analyzer's operation modes. One rule for every family's mode, so each adds its words here.
bool Mode(const CommandParts& c) {
    return OneOf(c, {"DEFIB",
                     // ECG simulation with the arrhythmia waves; line-frequency noise.
                     "ECG", "ECGNOISE",
                     // pacemaker tests: the paced ECG and the pacemaker measurements.
                     "ECGPACED", "ECGPERF", "PAPULSE", "PAREFRACT", "PASENSE"});
}
bool FibrillationGrade(const CommandParts& c) { return OneOf(c, {"COARSE", "FINE"}); }
bool PostShock(const CommandParts& c) { return OneOf(c, {"CONVERT", "NOCONVERT", "ASYSTOLE"}); }
// "PASRWAVE=TRI,060,0": the shape, the width in ms (three digits or more) and the polarity
// (0 positive, 1 negative).
bool SensingWave(const CommandParts& c) {
    if (!c.HasValue) return false;
    auto first = c.Value.find(',');
    auto second = first == std::string::npos ? first : c.Value.find(',', first + 1);
    if (second == std::string::npos) return false;
    std::string shape = c.Value.substr(0, first);
    std::string width = c.Value.substr(first + 1, second - first - 1);
    std::string polarity = c.Value.substr(second + 1);
    return (shape == "TRI" || shape == "SQR" || shape == "SIN") && width.size() >= 3 && AllDigits(width) &&
           (polarity == "0" || polarity == "1");
}

// ECG tests: the arrhythmia waves by group, the pacing pulses and the line noise.
bool SupraventricularWave(const CommandParts& c) { return OneOf(c, {"AFL", "SNA", "MBT", "ATC", "PAT", "NOD", "SVT"}); }
bool PrematureWave(const CommandParts& c) {
    return OneOf(c, {"PAC", "PNC", "PVC1", "PVC1E", "PVC1R", "PVC2", "PVC2E", "PVC2R", "MF"});
}
bool VentricularWave(const CommandParts& c) {
    return OneOf(c, {"PVC6M", "PVC12M", "PVC24M", "FMF", "TRIG", "BIG", "PAIR", "RUN5", "RUN11", "ASYS"});
}
bool ConductionWave(const CommandParts& c) { return OneOf(c, {"1DB", "2DB1", "2DB2", "3DB", "RBBB", "LBBB"}); }
bool PacedWave(const CommandParts& c) { return OneOf(c, {"ATR", "ASY", "DFS", "DOS", "AVS", "NCP", "NFN"}); }
// "1.0,+010": the pulse width with one decimal, a comma, the polarity sign and three digits of amplitude.
bool PacingPulse(const CommandParts& c) {
    const std::string& v = c.Value;
    auto comma = v.find(',');
    if (!c.HasValue || comma == std::string::npos) return false;
    std::string width = v.substr(0, comma), amplitude = v.substr(comma + 1);
    auto dot = width.find('.');
    return dot != std::string::npos && AllDigits(width.substr(0, dot)) && width.size() - dot == 2 &&
           AllDigits(width.substr(dot + 1)) && amplitude.size() == 4 && (amplitude[0] == '+' || amplitude[0] == '-') &&
           AllDigits(amplitude.substr(1));
}
// "60,T": the line frequency, a comma, and whether the ECG wave runs under the noise.
bool LineNoise(const CommandParts& c) {
    auto comma = c.Value.find(',');
    return c.HasValue && comma != std::string::npos && AllDigits(c.Value.substr(0, comma)) &&
           (c.Value.substr(comma + 1) == "T" || c.Value.substr(comma + 1) == "F");
}
// "01.0": at least two whole digits, ".", one decimal.
bool NoiseAmplitude(const CommandParts& c) {
    auto dot = c.Value.find('.');
    return c.HasValue && dot != std::string::npos && dot >= 2 && AllDigits(c.Value.substr(0, dot)) &&
           c.Value.size() - dot == 2 && AllDigits(c.Value.substr(dot + 1));
}
// Performance waves: "SQR,0.125", "SIN,060", "TRI,2.500": a shape, a comma, a frequency in
// hertz (digits, at most one "." between them).
bool PerformanceWave(const CommandParts& c) {
    auto comma = c.Value.find(',');
    if (!c.HasValue || comma == std::string::npos) return false;
    std::string shape = c.Value.substr(0, comma), hertz = c.Value.substr(comma + 1);
    if (shape != "SQR" && shape != "SIN" && shape != "TRI") return false;
    auto dot = hertz.find('.');
    if (dot == std::string::npos) return AllDigits(hertz);
    return AllDigits(hertz.substr(0, dot)) && AllDigits(hertz.substr(dot + 1));
}
// "SQR,060,030": a square pulse, its width in milliseconds and its rate in beats per minute,
// three digits each; "TRI,160,060": the R wave of the R-wave detection test, a triangle.
bool PerformancePulse(const CommandParts& c) {
    const std::string& v = c.Value;
    return c.HasValue && v.size() == 11 && (v.compare(0, 4, "SQR,") == 0 || v.compare(0, 4, "TRI,") == 0) &&
           v[7] == ',' && AllDigits(v.substr(4, 3)) && AllDigits(v.substr(8, 3));
}

}  // namespace

// Every command the analyzer knows. A command that is not here is answered with the error
// "unknown command"; a known one with a value its rule refuses with "bad value".
const std::vector<Analyzer::CommandSpec>& Analyzer::Commands() {
    static const std::vector<CommandSpec> table = {
        // Identity and operation mode.
        {"IDENT", &Analyzer::OnIdent, NoValue, false},
        {"SN", &Analyzer::OnSerialNo, NoValue, false},
        {"REMOTE", &Analyzer::OnRemote, NoValue, false},
        {"LOCAL", &Analyzer::OnLocal, NoValue, false},
        {"EXIT", &Analyzer::OnExit, NoValue, false},
        {"\x1b", &Analyzer::OnEscape, NoValue, false},
        // Defibrillator test set-up.
        {"MODE", &Analyzer::OnSetting, Mode, false},
        {"DEFLOAD", &Analyzer::OnSetting, ThreeDigits, false},
        {"ECGAMPL", &Analyzer::OnSetting, TwoDecimals, false},
        {"DVFIB", &Analyzer::OnSetting, FibrillationGrade, false},
        {"DVFIB2", &Analyzer::OnSetting, FibrillationGrade, false},
        {"DMONOVTACH", &Analyzer::OnSetting, ThreeDigits, false},
        {"DPOLYVTACH", &Analyzer::OnSetting, Digits, false},
        {"DNSR", &Analyzer::OnSetting, ThreeDigits, false},
        {"DASYSTOLE", &Analyzer::OnSetting, NoValue, false},
        {"DCONVERT", &Analyzer::OnSetting, PostShock, false},
        // Defibrillator measurement.
        {"DREADY", &Analyzer::OnDefibReady, NoValue, false},
        {"DWAVEDATA", &Analyzer::OnWaveData, NoValue, false},
        // Pacemaker measurement.
        {"PARAUTO", &Analyzer::OnPacerRefractory, NoValue, true},
        {"PASAUTO", &Analyzer::OnPacerSensitivity, NoValue, true},
        {"PAREADY", &Analyzer::OnPacerReady, NoValue, true},

        // Charge-time and battery-capacity tests.

        // Sync-time and pulse-repetition tests.
        {"DAFIB", &Analyzer::OnSetting, FibrillationGrade, false},

        // Pacemaker tests judged by the operator.
        // The pacemaker input (shared with the measuring pacemaker tests).
        {"PAINPUT", &Analyzer::OnSetting, PacerJacks, true},
        {"PALOAD", &Analyzer::OnSetting, FourDigitsOrMore, true},
        {"PABRAND", &Analyzer::OnSetting, PacerBrand, true},
        // The paced ECG with its pacemaker response (its rhythm, "NSR", is the ECG tests').
        {"EPATHRESH", &Analyzer::OnSetting, ThreeDigits, true},
        {"EPADEMAND", &Analyzer::OnSetting, ThreeDigits, true},
        {"EPAWAVE", &Analyzer::OnSetting, PacerResponseWave, true},

        // Measuring pacemaker tests.
        {"PASRWAVE", &Analyzer::OnSetting, SensingWave, true},

        // ECG tests.
        // The normal sinus rhythm at a rate: simulated on the ECG leads (also the rhythm under
        // the pacemaker tests' paced ECG).
        {"NSR", &Analyzer::OnSimulate, ThreeDigits, false},
        {"AFIB", &Analyzer::OnSimulate, FibrillationGrade, false},
        {"SPVWAVE", &Analyzer::OnSimulate, SupraventricularWave, false},
        {"PREWAVE", &Analyzer::OnSimulate, PrematureWave, false},
        {"VNTWAVE", &Analyzer::OnSimulate, VentricularWave, false},
        {"MONOVTACH", &Analyzer::OnSimulate, Digits, false},
        {"POLYVTACH", &Analyzer::OnSimulate, Digits, false},
        {"VFIB", &Analyzer::OnSimulate, FibrillationGrade, false},
        {"VFIB2", &Analyzer::OnSimulate, FibrillationGrade, false},
        {"CNDWAVE", &Analyzer::OnSimulate, ConductionWave, false},
        {"TVPWAVE", &Analyzer::OnSimulate, PacedWave, false},
        {"ATRPACE", &Analyzer::OnSetting, PacingPulse, false},
        {"VENTPACE", &Analyzer::OnSetting, PacingPulse, false},
        {"NOISE", &Analyzer::OnSimulate, LineNoise, false},
        {"NOISEAMPL", &Analyzer::OnSetting, NoiseAmplitude, false},
        {"EPFWAVE", &Analyzer::OnSimulate, PerformanceWave, false},
        {"EPFRWAVE", &Analyzer::OnSimulate, PerformancePulse, false},
    };
    return table;
}

const Analyzer::CommandSpec* Analyzer::Find(const std::string& name) {
    static const std::unordered_map<std::string, const CommandSpec*> index = [] {
        std::unordered_map<std::string, const CommandSpec*> map;
        for (const auto& spec : Commands()) map.emplace(spec.Name, &spec);
        return map;
    }();
    auto it = index.find(name);
    return it == index.end() ? nullptr : it->second;
}

Analyzer::Analyzer() = default;

Reply Analyzer::Line(const std::string& text) {
    Reply reply;
    reply.Pieces.push_back({0, text + std::string(kLineEnd)});
    return reply;
}

void Analyzer::Interrupt() {
    // The analyzer does one thing at a time: a new command ends the wait for a discharge (the
    // polls start counting again) and a stream of readings.
    if (mAwaitingDischarge) mPolls = 0;
    mAwaitingDischarge = false;
    mDischargeDue = false;
    mStreaming = false;
}

Reply Analyzer::Handle(const std::string& text) {
    CommandParts command = SplitCommand(text);
    const CommandSpec* spec = Find(command.Name);
    bool isPoll = spec && spec->Handle == &Analyzer::OnDefibReady;
    if (!isPoll) Interrupt();
    else mStreaming = false;
    if (!spec || (spec->PacerOnly && mModel == AnalyzerModel::K30D)) return Line(ErrorReply(kErrorUnknownCommand));
    if (spec->Accepts && !spec->Accepts(command)) {
        if (isPoll) Interrupt();
        return Line(ErrorReply(kErrorBadValue));
    }
    return (this->*(spec->Handle))(command);
}

Reply Analyzer::OnAccept(const CommandParts&) { return Line("*"); }

// "VANDREL K40DP,1.02A": the model, a comma, the firmware version. The reader takes the
// firmware from the second field, so the reply has exactly two.
Reply Analyzer::OnIdent(const CommandParts&) { return Line(ModelName(mModel) + "," + mFirmwareVersion); }

Reply Analyzer::OnSerialNo(const CommandParts&) { return Line(mSerialNumber); }

Reply Analyzer::OnRemote(const CommandParts&) {
    mRemote = true;
    return Line("*");
}

Reply Analyzer::OnLocal(const CommandParts&) {
    mRemote = false;
    mSimulation.clear();
    return Line("*");
}

// "EXIT" leaves the test mode: a running simulation ends.
Reply Analyzer::OnExit(const CommandParts&) {
    mSimulation.clear();
    return Line("*");
}

// A wave or the line noise: kept as a setting, and simulated from now on until "EXIT" or "LOCAL".
Reply Analyzer::OnSimulate(const CommandParts& command) {
    mSimulation = command.Name + "=" + command.Value;
    return OnSetting(command);
}

Reply Analyzer::OnSetting(const CommandParts& command) {
    auto it = std::find_if(mSettings.begin(), mSettings.end(), [&](const auto& s) { return s.first == command.Name; });
    if (it == mSettings.end()) mSettings.emplace_back(command.Name, command.Value);
    else it->second = command.Value;
    return Line("*");
}

std::string Analyzer::Setting(const std::string& name) const {
    auto it = std::find_if(mSettings.begin(), mSettings.end(), [&](const auto& s) { return s.first == name; });
    return it == mSettings.end() ? std::string() : it->second;
}

void Analyzer::SetDischargeSchedule(const std::vector<int>& delaysMs) {
    mSchedule.emplace(delaysMs.begin(), delaysMs.end());
}

void Analyzer::QueueReports(const std::vector<DischargeReport>& reports) {
    mQueuedReports.insert(mQueuedReports.end(), reports.begin(), reports.end());
}

std::string Analyzer::ReportLine() {
    mDischarged = false;
    mAwaitingDischarge = false;
    mDischargeDue = false;
    mPolls = 0;
    DischargeReport report = mReport;
    if (!mQueuedReports.empty()) {
        report = mQueuedReports.front();
        mQueuedReports.pop_front();
    }
    if (mSchedule && !mSchedule->empty()) mSchedule->pop_front();
    mLastReport = report;
    mLastFirmware = mFirmwareVersion;
    ++mDischargesReported;
    return FormatDischargeReport(report) + std::string(kLineEnd);
}

// "DREADY" is accepted with "*" at once; the discharge report follows as soon as the operator
// has discharged (at once when that has already happened).
Reply Analyzer::OnDefibReady(const CommandParts&) {
    Reply reply;
    reply.Pieces.push_back({0, "*" + std::string(kLineEnd)});
    reply.FaultFrom = 1;
    if (mDischarged) {
        // A moment after the "*", so that the two arrive as the two lines they are (a test
        // that wants them in one read sets that reply itself).
        reply.Pieces.push_back({kReportAfterAcceptMs, ReportLine()});
        return reply;
    }
    ++mPolls;
    mAwaitingDischarge = true;
    reply.AwaitsDischarge = true;
    // A peer that polls again while it waits (the connector utility, about once a second) does
    // not put off the discharge: the operator discharges when the operator does, and a delay
    // longer than the polls' interval would otherwise never come.
    if (mDischargeDue) {
        reply.KeepsDueDischarge = true;
        return reply;
    }
    if (mSchedule) {
        if (!mSchedule->empty()) reply.AutoDischargeMs = std::max(kReportAfterAcceptMs, mSchedule->front());
    } else if (mAutoPolls >= 0 && mPolls >= mAutoPolls) {
        reply.AutoDischargeMs = std::max(kReportAfterAcceptMs, mAutoDelayMs);
    }
    mDischargeDue = reply.AutoDischargeMs.has_value();
    return reply;
}

std::optional<Reply> Analyzer::Discharge() {
    if (!mAwaitingDischarge) {
        mDischarged = true;
        return std::nullopt;
    }
    Reply reply;
    reply.Pieces.push_back({0, ReportLine()});
    return reply;
}

std::vector<double> Analyzer::Waveform() const {
    if (!mLastReport) return {};
    if (!mWaveform.empty()) return mWaveform;
    return GenerateWaveform(*mLastReport, SamplesPerMillisecond(mLastFirmware));
}

// The current samples of the last reported discharge, shared out over the list's lines and
// ended by the trailer; before any discharge there is no pulse data.
Reply Analyzer::OnWaveData(const CommandParts&) {
    if (!mLastReport) return Line(ErrorReply(kErrorNoPulseData));
    std::vector<double> samples = Waveform();
    // No line without a sample, and always one line.
    size_t lines = std::min<size_t>(std::max(mWaveformLines, 1), std::max<size_t>(samples.size(), 1));
    Reply reply;
    for (size_t line = 0; line < lines; ++line) {
        auto from = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() * line / lines);
        auto to = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() * (line + 1) / lines);
        std::string text = FormatWaveform(std::vector<double>(from, to));
        if (line + 1 == lines && mWaveformTrailerOnLastLine) text += mWaveformTrailer;
        reply.Pieces.push_back({line == 0 ? 0 : std::max(0, mWaveformLineGapMs), text + std::string(kLineEnd)});
    }
    if (!mWaveformTrailer.empty() && !mWaveformTrailerOnLastLine)
        reply.Pieces.push_back({0, mWaveformTrailer + std::string(kLineEnd)});
    return reply;
}

// The escape character cancels what the analyzer is doing (the wait for a discharge, a stream
// of readings, a pacer measurement under way) and is confirmed with "*", also when there was
// nothing to cancel: a peer always gets the one line it waits for.
Reply Analyzer::OnEscape(const CommandParts&) { return Line("*"); }

// The paced refractory period, then after a pause the sensed one, each on a line of its own
// (a pause of 0 puts both in one write).
Reply Analyzer::OnPacerRefractory(const CommandParts&) {
    Reply reply;
    reply.EndsWithNextCommand = true;
    if (mPacer.RefractoryDelayMs < 0) return reply;
    reply.Pieces.push_back({mPacer.RefractoryDelayMs, "P=" + mPacer.Paced + std::string(kLineEnd)});
    if (mPacer.SensedDelayMs >= 0)
        reply.Pieces.push_back({mPacer.SensedDelayMs, "S=" + mPacer.Sensed + std::string(kLineEnd)});
    return reply;
}

Reply Analyzer::OnPacerSensitivity(const CommandParts&) {
    Reply reply;
    reply.EndsWithNextCommand = true;
    if (mPacer.SensitivityDelayMs < 0) return reply;
    reply.Pieces.push_back({mPacer.SensitivityDelayMs, "A=" + mPacer.Sensitivity + std::string(kLineEnd)});
    return reply;
}

// The first reading when the pacemaker's pulses are found, then a reading at every pacer
// interval until the next command.
Reply Analyzer::OnPacerReady(const CommandParts&) {
    Reply reply;
    reply.EndsWithNextCommand = true;
    mStreaming = true;
    mStreamLine = 0;
    if (mPacer.ReadingDelayMs < 0) return reply;
    reply.Pieces.push_back({mPacer.ReadingDelayMs, mPacer.Reading + std::string(kLineEnd)});
    reply.StartsReadingStream = true;
    reply.StreamStartsAfterMs = mPacer.ReadingDelayMs;
    return reply;
}

std::string Analyzer::NextReading() {
    if (mStreamLine < mPacer.StreamLines.size()) return mPacer.StreamLines[mStreamLine++] + std::string(kLineEnd);
    return mPacer.Reading + std::string(kLineEnd);
}

}  // namespace analyzer_sim
