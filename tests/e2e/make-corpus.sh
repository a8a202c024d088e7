#!/usr/bin/env bash
# Writes generated messages for teaching and judging bsfilter: DIR/spam/ and
# DIR/clean/, one message a file (CR LF line ends), each drawn from its own
# vocabulary with a few shared words and made-up words from a large pool
# (frequent ones more often, as in real mail, so that a big corpus gives
# bsfilter a database of realistic size), the same for the same SEED.
# POOL is the share of made-up words (default 0.4); a small corpus that must
# teach bsfilter clearly uses 0.
#   make-corpus.sh DIR SPAM_COUNT CLEAN_COUNT [SEED [POOL]]
set -euo pipefail
dir=$1
mkdir -p "$dir/spam" "$dir/clean"
awk -v dir="$dir" -v spam="$2" -v clean="$3" -v seed="${4:-1}" -v pool="${5:-0.4}" 'BEGIN {
  srand(seed)
  split("cheap pills discount casino winner prize offer loan credit bitcoin invest profit viagra pharmacy " \
        "lottery bonus jackpot guaranteed unsecured refinance replica watches luxury click unsubscribe " \
        "limited urgent exclusive deal free gift cash earn income opportunity", spamWords, " ")
  split("meeting agenda project review schedule lunch report minutes draft release branch build " \
        "deadline team budget quarter slides notes tomorrow thanks regards document feedback update " \
        "design test module patch merge question weekend family dinner", cleanWords, " ")
  split("the and a to of for with on your this we you is are now all", common, " ")
  write("spam", spam, spamWords, "promo-mail.test", "Deals")
  write("clean", clean, cleanWords, "office.test", "Colleague")
}
function pick(words, n) { return words[int(rand() * n) + 1] }
# A made-up word of the pool of 30000, the low numbers the frequent ones.
function pooled(    r, k, w) {
  r = rand()
  k = int(r * r * r * 30000)
  w = ""
  do { w = w substr("bcdfghjklmnprstvz", k % 17 + 1, 1) substr("aeiou", int(k / 17) % 5 + 1, 1); k = int(k / 85) } while (k > 0)
  return w
}
function sentence(words, n,    s, i, count, r) {
  count = 6 + int(rand() * 8)
  s = ""
  for (i = 0; i < count; i++) {
    r = rand()
    s = s (i ? " " : "") (r < 0.2 ? pick(common, 16) : r < 1 - pool ? pick(words, n) : pooled())
  }
  return s
}
function write(kind, count, words, domain, name,    i, file, n, lines, j) {
  n = 0
  for (i in words) n++
  for (i = 1; i <= count; i++) {
    file = sprintf("%s/%s/%s-%05d.eml", dir, kind, kind, i)
    printf "From: %s %d <%s%d@%s>\r\n", name, i, kind, i % 50, domain > file
    printf "To: user@example.test\r\n" > file
    printf "Subject: %s\r\n", sentence(words, n) > file
    printf "Message-Id: <%s-%d-%d@generated.test>\r\n", kind, seed, i > file
    printf "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=\"us-ascii\"\r\n\r\n" > file
    lines = 3 + int(rand() * 6)
    for (j = 0; j < lines; j++) printf "%s.\r\n", sentence(words, n) > file
    close(file)
  }
}'
