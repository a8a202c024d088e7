#pragma once

namespace bsfilter {

/// bsfilter's verdict on a message: spam, clean, or none (Failed: the run
/// failed, or finished without judging that message).
enum class Verdict { Spam, Clean, Failed };

}  // namespace bsfilter
