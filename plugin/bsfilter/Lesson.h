#pragma once

namespace bsfilter {

/// What a learning run teaches bsfilter of its messages: spam or clean added
/// to the database, or taken off it again.
enum class Lesson { AddSpam, AddClean, SubSpam, SubClean };

/// The option that teaches it: "--add-spam", "--add-clean", "--sub-spam" or "--sub-clean".
constexpr const char* LessonOption(Lesson lesson) {
    switch (lesson) {
        case Lesson::AddSpam: return "--add-spam";
        case Lesson::AddClean: return "--add-clean";
        case Lesson::SubSpam: return "--sub-spam";
        case Lesson::SubClean: return "--sub-clean";
    }
    return "";
}

/// Whether it changes the database's spam (else its clean) messages.
constexpr bool IsSpamLesson(Lesson lesson) { return lesson == Lesson::AddSpam || lesson == Lesson::SubSpam; }

/// Whether it takes messages off the database.
constexpr bool TakesOff(Lesson lesson) { return lesson == Lesson::SubSpam || lesson == Lesson::SubClean; }

}  // namespace bsfilter
