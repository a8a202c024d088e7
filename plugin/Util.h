#pragma once

// The text and header helpers in one place: code page 932 text, header
// fields and their MIME decoding, mail addresses, and the logged file write.
#include "log/LoggedWrite.h"
#include "mail/HeaderField.h"
#include "mail/MailAddress.h"
#include "mail/MimeText.h"
#include "text/Text.h"
