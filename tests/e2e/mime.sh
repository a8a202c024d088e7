#!/usr/bin/env bash
# The stand-in host's header decoding, which the plug-in's judgement relies on:
# encoded words in the Japanese charsets to code page 932.
source "$(dirname "$0")/lib.sh"

# decodes_to INPUT EXPECTED_CP932_BYTES (printf escapes)
decodes_to() {
  local got expected
  got=$(hostsim decode "$1" | tr -d '\r')
  expected=$(printf "$2")
  [ "$got" = "$expected" ]
}

kanji='\x93\xfa\x96\x7b\x8c\xea'  # 日本語 in code page 932
check "ISO-2022-JP, B" decodes_to '=?ISO-2022-JP?B?GyRCRnxLXDhsGyhC?=' "$kanji"
check "Shift_JIS, B" decodes_to '=?Shift_JIS?B?k/qWe4zq?=' "$kanji"
check "EUC-JP, B" decodes_to '=?EUC-JP?B?xvzL3Ljs?=' "$kanji"
check "UTF-8, B" decodes_to '=?UTF-8?B?5pel5pys6Kqe?=' "$kanji"
check "UTF-8, Q, lower case" decodes_to '=?utf-8?q?=E6=97=A5=E6=9C=AC=E8=AA=9E?=' "$kanji"
check "Q underscores are spaces" decodes_to '=?US-ASCII?Q?cheap_pills?=' 'cheap pills'
check "blanks between encoded words are dropped" \
  decodes_to "$(printf '=?UTF-8?B?5pel?=\r\n =?UTF-8?B?5pys6Kqe?=')" "$kanji"
check "text around encoded words stays" decodes_to 'Re: =?UTF-8?B?5pel5pys6Kqe?= (2)' "Re: $kanji (2)"
check "plain text is unchanged" decodes_to 'Hello, world' 'Hello, world'
check "bad base64 is undecodable" fails hostsim decode '=?UTF-8?B?***?='
check "an unknown charset is undecodable" fails hostsim decode '=?X-UNKNOWN?B?YWJj?='
check "invalid UTF-8 is undecodable" fails hostsim decode '=?UTF-8?Q?=FF=FE?='

finish
