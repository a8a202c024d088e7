/*
 * Carries the settings between the profile's section and KestroSettings, in either direction
 * according to one flag. Exchange goes through the keys inside WithLockedValues, and the helpers
 * above it turn modes and bounds into file text and back, so that text they don't recognise ends
 * in a fixed choice instead of an error. The accessors at the end keep header texts within
 * kSpamHeaderFieldBytes.
 */
#include "config/KestroProfile.h"

#include "text/Cp932.h"
#include "Util.h"

#include <cstdio>

namespace {

const char kSection[] = "Tolvane";

// A value without a name of its own is written as "GoTrash", the same mode that
// ProcessSpamMailFromName picks for a name it doesn't know, so both directions agree.
const char* ProcessSpamMailName(int value) {
    switch (value) {
        case NoMove: return "NoMove";
        case GoFolder: return "GoFolder";
        case AddHeader: return "AddHeader";
        default: return "GoTrash";
    }
}

int ProcessSpamMailFromName(const std::string& name) {
    if (cp932::EqualsNoCase(name, "NoMove")) return NoMove;
    if (cp932::EqualsNoCase(name, "GoFolder")) return GoFolder;
    if (cp932::EqualsNoCase(name, "AddHeader")) return AddHeader;
    return GoTrash;
}

}  // namespace

std::string FormatUnsureBound(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", value);
    std::string shown = text;
    // The C locale may make snprintf write a decimal comma. It is turned into a point because
    // ParseUnsureBound accepts nothing else. Zeros are then dropped from the end but one decimal
    // stays: "0,950" becomes "0.95" and "1.000" becomes "1.0".
    const std::size_t point = shown.find_first_of(".,");
    if (point != std::string::npos) {
        shown[point] = '.';
        while (shown.size() > point + 2 && shown.back() == '0') shown.pop_back();
    }
    return shown;
}

// Reads the digits by hand so that the locale has no say. "0.95" builds up as 0 + 9 * 0.1 + 5 *
// 0.01, and ".5" is accepted without a whole part.
std::optional<double> ParseUnsureBound(const std::string& text) {
    const std::string trimmed = Util::Trim(text);
    std::size_t pos = 0;
    double value = 0;
    while (pos < trimmed.size() && trimmed[pos] >= '0' && trimmed[pos] <= '9') {
        value = value * 10 + (trimmed[pos++] - '0');
    }
    const bool hasWhole = pos > 0;
    bool hasFraction = false;
    if (pos < trimmed.size() && trimmed[pos] == '.') {
        ++pos;
        double scale = 0.1;
        for (int digits = 0; pos < trimmed.size() && trimmed[pos] >= '0' && trimmed[pos] <= '9'; ++digits, ++pos) {
            // A fourth decimal refuses the whole text instead of being rounded, even in "0.5000",
            // since FormatUnsureBound could not write a finer value back.
            if (digits >= 3) return std::nullopt;
            value += (trimmed[pos] - '0') * scale;
            scale /= 10;
            hasFraction = true;
        }
    }
    // Whatever is left over, such as a sign, a comma or an exponent, refuses the text, and so does
    // a blank or a lone point.
    if (pos != trimmed.size() || (!hasWhole && !hasFraction)) return std::nullopt;
    // Both ends are excluded, so "0" and "1.0" are refused; a long run of whole digits merely
    // grows past 1 and is refused here too.
    if (value <= 0.0 || value >= 1.0) return std::nullopt;
    return value;
}

void KestroProfile::Exchange(ProfileContext& context, bool saving) {
    WithLockedValues([&](KestroSettings& v) {
        // A truth value here is true only for "True"; anything else reads as false.
        auto exchangeBool = [&](const char* key, bool& value) {
            const std::string text = ExchangeKeyword(kSection, key, context, saving, Util::BoolToText(value));
            // When saving, the returned text is ignored, so the settings in memory stay untouched;
            // the other keys follow the same pattern.
            if (!saving) value = cp932::EqualsNoCase(text, "True");
        };
        const std::string processName =
            ExchangeKeyword(kSection, "ProcessSpamMail", context, saving, ProcessSpamMailName(v.processSpamMail));
        if (!saving) v.processSpamMail = ProcessSpamMailFromName(processName);
        ExchangeText(kSection, "SpamFolder", context, saving, v.spamFolder);
        ExchangeText(kSection, "SpamHeaderFieldName", context, saving, v.spamHeaderFieldName);
        ExchangeText(kSection, "SpamHeaderFieldBody", context, saving, v.spamHeaderFieldBody);
        exchangeBool("GoFolderSameRelativeFolderPath", v.goFolderSameRelativeFolderPath);
        exchangeBool("SetReadToSpamMail", v.setReadToSpamMail);
        exchangeBool("DontCheckDbOnStart", v.dontCheckDbOnStart);
        exchangeBool("DisableBeforeMsgbox", v.disableBeforeMsgbox);
        exchangeBool("DisableResultMsgbox", v.disableResultMsgbox);
        exchangeBool("AddToAddrToWhiteListOnSend", v.addToAddrToWhiteListOnSend);
        exchangeBool("DontRemoveSpamHeader", v.dontRemoveSpamHeader);
        exchangeBool("RemoveSpamFromWhiteList", v.removeSpamFromWhiteList);
        // The log level is set by hand in the file; the settings sheet never writes it.
        if (!saving) ExchangeText(kSection, "LogLevel", context, saving, v.logLevel);
        // Set by hand too, so that a saved sheet leaves the file's keys as they were.
        if (!saving) ExchangeInt(kSection, "MinLearnedMails", context, saving, v.minLearnedMails);
        if (!saving) {
            // On when the key is missing or blank, as it is unless set by hand.
            std::string keep = Util::BoolToText(v.keepFilterRecord);
            ExchangeText(kSection, "KeepFilterRecord", context, saving, keep);
            v.keepFilterRecord = cp932::EqualsNoCase(keep, "True");
        }
        exchangeBool("UseUnsureBand", v.useUnsureBand);
        const std::string boundText = FormatUnsureBound(v.unsureLowerBound);
        const std::string bound = ExchangeKeyword(kSection, "UnsureLowerBound", context, saving, boundText.c_str());
        // A bound that doesn't parse, such as "abc" or "1.0", becomes the default, so loading
        // never leaves a value outside the open range from 0 to 1.
        if (!saving) v.unsureLowerBound = ParseUnsureBound(bound).value_or(kDefaultUnsureLowerBound);
        // Anything but UnsureGoFolder counts as AddHeader, in both directions.
        const char* unsureAction = v.processUnsureMail == UnsureGoFolder ? "GoFolder" : "AddHeader";
        const std::string unsureName = ExchangeKeyword(kSection, "ProcessUnsureMail", context, saving, unsureAction);
        if (!saving) {
            v.processUnsureMail = cp932::EqualsNoCase(unsureName, "GoFolder") ? UnsureGoFolder : UnsureAddHeader;
        }
        ExchangeText(kSection, "UnsureFolder", context, saving, v.unsureFolder);
        ExchangeText(kSection, "UnsureHeaderFieldBody", context, saving, v.unsureHeaderFieldBody);
    });
}

// The cut is repeated on reading because Exchange fills the field directly, without the setter, so
// a value from the file can be longer than the limit.
std::string KestroProfile::GetSpamHeaderFieldName() const {
    return Util::CutToBytes(GetField(&KestroSettings::spamHeaderFieldName), kSpamHeaderFieldBytes);
}

void KestroProfile::SetSpamHeaderFieldName(const std::string& value) {
    SetField(&KestroSettings::spamHeaderFieldName, Util::CutToBytes(value, kSpamHeaderFieldBytes));
}

std::string KestroProfile::GetSpamHeaderFieldBody() const {
    return Util::CutToBytes(GetField(&KestroSettings::spamHeaderFieldBody), kSpamHeaderFieldBytes);
}

void KestroProfile::SetSpamHeaderFieldBody(const std::string& value) {
    SetField(&KestroSettings::spamHeaderFieldBody, Util::CutToBytes(value, kSpamHeaderFieldBytes));
}

std::string KestroProfile::GetUnsureHeaderFieldBody() const {
    return Util::CutToBytes(GetField(&KestroSettings::unsureHeaderFieldBody), kSpamHeaderFieldBytes);
}

void KestroProfile::SetUnsureHeaderFieldBody(const std::string& value) {
    SetField(&KestroSettings::unsureHeaderFieldBody, Util::CutToBytes(value, kSpamHeaderFieldBytes));
}
