#pragma once

#include "record/MessageKey.h"
#include "record/RecordDate.h"

#include <cstdint>
#include <string>

namespace testing_support {

/// The day the record's tests take as the day of arrival.
inline const record::Day kDay = record::DayFromCivil({2026, 12, 1});

/// A message's key with the spam header named "X-Tolvane".
inline std::uint64_t Key(const std::string& message) { return record::MessageKey(message, "X-Tolvane"); }

}  // namespace testing_support
