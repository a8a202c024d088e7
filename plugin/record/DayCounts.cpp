/*
 * Sorts verdicts into spam or not, turns the record file's letters back into verdicts, and tallies
 * DayCounts. One table pairs each counter's name with a pointer to its member, and Add walks that
 * table, so summing and naming rest on the same list. Count raises one of the six arrival
 * counters; the other counters are raised by RecordData.
 */
#include "record/DayCounts.h"

#include <initializer_list>

namespace record {

bool IsSpamVerdict(Verdict verdict) { return verdict == Verdict::BsfilterSpam || verdict == Verdict::NgWord; }

// Compares the letter with the character value of each enumerator, so 'S' gives BsfilterSpam. On
// false, `verdict` keeps what the caller had in it.
bool VerdictFromLetter(char letter, Verdict& verdict) {
    for (Verdict v : {Verdict::WhiteList, Verdict::OkWord, Verdict::BsfilterSpam, Verdict::BsfilterClean,
                      Verdict::NgWord, Verdict::NotJudged}) {
        if (static_cast<char>(v) == letter) {
            verdict = v;
            return true;
        }
    }
    return false;
}

void DayCounts::Count(Verdict verdict) {
    switch (verdict) {
        case Verdict::WhiteList: ++whiteList; break;
        case Verdict::OkWord: ++okWord; break;
        case Verdict::BsfilterSpam: ++bsfilterSpam; break;
        case Verdict::BsfilterClean: ++bsfilterClean; break;
        case Verdict::NgWord: ++ngWord; break;
        case Verdict::NotJudged: ++notJudged; break;
    }
}

void DayCounts::Add(const DayCounts& other) {
    std::size_t count = 0;
    const DayCountField* fields = DayCountFields(count);
    // A counter without a row in the table would be left out of the sum without any error, so a
    // new DayCounts member needs its row there too.
    for (std::size_t i = 0; i < count; ++i) this->*fields[i].member += other.*fields[i].member;
}

const DayCountField* DayCountFields(std::size_t& count) {
    static const DayCountField fields[] = {
        {"whiteList", &DayCounts::whiteList},
        {"okWord", &DayCounts::okWord},
        {"bsfilterSpam", &DayCounts::bsfilterSpam},
        {"bsfilterClean", &DayCounts::bsfilterClean},
        {"ngWord", &DayCounts::ngWord},
        {"notJudged", &DayCounts::notJudged},
        {"taughtSpam", &DayCounts::taughtSpam},
        {"taughtClean", &DayCounts::taughtClean},
        {"takenBack", &DayCounts::takenBack},
        {"processedSpam", &DayCounts::processedSpam},
        {"processedClean", &DayCounts::processedClean},
        {"falsePositives", &DayCounts::falsePositives},
        {"missedSpam", &DayCounts::missedSpam},
        {"bsfilterFalsePositives", &DayCounts::bsfilterFalsePositives},
        {"bsfilterMissedSpam", &DayCounts::bsfilterMissedSpam},
        {"unsure", &DayCounts::unsure},
        {"unsureTaughtSpam", &DayCounts::unsureTaughtSpam},
        {"unsureTaughtClean", &DayCounts::unsureTaughtClean},
    };
    count = sizeof fields / sizeof fields[0];
    return fields;
}

}  // namespace record
