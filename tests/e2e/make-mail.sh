#!/usr/bin/env bash
# Writes generated messages for teaching and judging bsfilter: DIR/spam/ and
# DIR/clean/, one message a file (CR LF line ends), each drawn from its own
# vocabulary with a few shared words and made-up words from a large pool
# (frequent ones more often, as in real mail, so that a big corpus gives
# bsfilter a database of realistic size), the same for the same SEED.
# POOL is the share of made-up words (default 0.4); a small corpus that must
# teach bsfilter clearly uses 0.
# STYLE "plain" (the default) writes short plain-text English messages, what
# the end-to-end tests teach and judge; "varied" writes messages of realistic
# size and variety for the benchmarks: a few kilobytes, English or Japanese,
# plain text, HTML, or multipart (text and HTML alternatives, some with a
# base64 attachment), Japanese text in ISO-2022-JP, UTF-8 or Shift_JIS, made
# of JIS characters (hiragana, katakana, level-1 kanji) written as EUC-JP and
# converted to each message's charset by iconv.
#   make-mail.sh DIR SPAM_COUNT CLEAN_COUNT [SEED [POOL [STYLE]]]
set -euo pipefail
dir=$1
style=${6:-plain}
mkdir -p "$dir/spam" "$dir/clean"
export LC_ALL=C
awk -v dir="$dir" -v spam="$2" -v clean="$3" -v seed="${4:-1}" -v pool="${5:-0.4}" -v style="$style" 'BEGIN {
  varied = style == "varied"
  if (varied) {
    # The Japanese vocabularies and the attachments are the same for every seed.
    srand(1)
    for (i = 1; i <= 40; i++) { jaSpam[i] = jaWord(); jaClean[i] = jaWord() }
    for (i = 1; i <= 16; i++) jaCommon[i] = jaWord()
    for (i = 1; i <= 4000; i++) jaPool[i] = jaWord()
    b64 = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"
    for (i = 1; i <= 8; i++) {
      attachments[i] = ""
      for (n = 0; n < 40; n++) {
        line = ""
        while (length(line) < 76) line = line substr(b64, int(rand() * 64) + 1, 1)
        attachments[i] = attachments[i] line "\r\n"
      }
    }
  }
  srand(seed)
  split("cheap pills discount casino winner prize offer loan credit bitcoin invest profit viagra pharmacy " \
        "lottery bonus jackpot guaranteed unsecured refinance replica watches luxury click unsubscribe " \
        "limited urgent exclusive deal free gift cash earn income opportunity", spamWords, " ")
  split("meeting agenda project review schedule lunch report minutes draft release branch build " \
        "deadline team budget quarter slides notes tomorrow thanks regards document feedback update " \
        "design test module patch merge question weekend family dinner", cleanWords, " ")
  split("the and a to of for with on your this we you is are now all", common, " ")
  if (varied) {
    writeVaried("spam", spam, spamWords, jaSpam, "promo-mail.test", "Deals")
    writeVaried("clean", clean, cleanWords, jaClean, "office.test", "Colleague")
  } else {
    writePlain("spam", spam, spamWords, "promo-mail.test", "Deals")
    writePlain("clean", clean, cleanWords, "office.test", "Colleague")
  }
}
function pick(words, n) { return words[int(rand() * n) + 1] }
# One JIS character as EUC-JP: hiragana, katakana or a level-1 kanji.
function jaChar(    r) {
  r = rand()
  if (r < 0.45) return sprintf("%c%c", 164, 161 + int(rand() * 83))
  if (r < 0.6) return sprintf("%c%c", 165, 161 + int(rand() * 86))
  return sprintf("%c%c", 176 + int(rand() * 31), 161 + int(rand() * 94))
}
function jaWord(    w, n, i) {
  n = 2 + int(rand() * 3)
  w = ""
  for (i = 0; i < n; i++) w = w jaChar()
  return w
}
# A Japanese word of the pool of 4000, the low numbers the frequent ones:
# real text repeats its words, and a database of fresh random words outgrows
# what the SDBM database of bsfilter can store.
function jaPooled(    r) {
  r = rand()
  return jaPool[int(r * r * r * 4000) + 1]
}
# A made-up word of the pool of 30000, the low numbers the frequent ones.
function pooled(    r, k, w) {
  r = rand()
  k = int(r * r * r * 30000)
  w = ""
  do { w = w substr("bcdfghjklmnprstvz", k % 17 + 1, 1) substr("aeiou", int(k / 17) % 5 + 1, 1); k = int(k / 85) } while (k > 0)
  return w
}
# The varied messages have longer sentences, each ending in its full stop.
function sentence(words, n,    s, i, count, r) {
  count = 6 + int(rand() * (varied ? 10 : 8))
  s = ""
  for (i = 0; i < count; i++) {
    r = rand()
    s = s (i ? " " : "") (r < 0.2 ? pick(common, 16) : r < 1 - pool ? pick(words, n) : pooled())
  }
  return varied ? s "." : s
}
function jaSentence(words,    s, i, count, r) {
  count = 5 + int(rand() * 10)
  s = ""
  for (i = 0; i < count; i++) {
    r = rand()
    s = s (r < 0.3 ? pick(jaCommon, 16) : r < 0.7 ? pick(words, 40) : jaPooled())
  }
  return s sprintf("%c%c", 161, 163)
}
# Body lines of about `size` bytes.
function lines(ja, words, n, size,    text, line) {
  text = ""
  while (length(text) < size) {
    if (ja) line = jaSentence(words)
    else line = sentence(words, n)
    text = text line "\r\n"
  }
  return text
}
function html(body,    out) {
  out = body
  gsub(/\r\n/, "<br>\r\n", out)
  return "<html><head><title>mail</title></head><body>\r\n<p style=\"font-family:sans-serif\">\r\n" out "</p>\r\n</body></html>\r\n"
}
# An attachment of about `size` bytes: the start of one of a few files, as
# the same documents go round; a fresh random file each time would fill the
# database with tokens no other message has.
function attachment(size,    file) {
  file = attachments[int(rand() * 8) + 1]
  return substr(file, 1, int(size / 78) * 78)
}
function writePlain(kind, count, words, domain, name,    i, file, n, bodyLines, j) {
  n = 0
  for (i in words) n++
  for (i = 1; i <= count; i++) {
    file = sprintf("%s/%s/%s-%05d.eml", dir, kind, kind, i)
    printf "From: %s %d <%s%d@%s>\r\n", name, i, kind, i % 50, domain > file
    printf "To: user@example.test\r\n" > file
    printf "Subject: %s\r\n", sentence(words, n) > file
    printf "Message-Id: <%s-%d-%d@generated.test>\r\n", kind, seed, i > file
    printf "MIME-Version: 1.0\r\nContent-Type: text/plain; charset=\"us-ascii\"\r\n\r\n" > file
    bodyLines = 3 + int(rand() * 6)
    for (j = 0; j < bodyLines; j++) printf "%s.\r\n", sentence(words, n) > file
    close(file)
  }
}
function writeVaried(kind, count, words, jaWords, domain, name,    i, n, file, ja, charset, form, size, body, text, boundary, subject) {
  n = 0
  for (i in words) n++
  for (i = 1; i <= count; i++) {
    ja = rand() < 0.4
    charset = !ja ? "us-ascii" : rand() < 0.5 ? "ISO-2022-JP" : rand() < 0.7 ? "UTF-8" : "Shift_JIS"
    form = rand()
    size = 800 + int(rand() * rand() * 5000)
    if (ja) body = lines(1, jaWords, 40, size)
    else body = lines(0, words, n, size)
    # Where the file is converted, the name says into which charset.
    file = sprintf("%s/%s/%s-%05d.%s", dir, kind, kind, i, ja ? charset : "eml")
    subject = sentence(words, n)
    text = sprintf("From: %s %d <%s%d@%s>\r\n", name, i, kind, i % 50, domain)
    text = text "To: user@example.test\r\n"
    text = text sprintf("Subject: %s\r\n", substr(subject, 1, 70))
    text = text sprintf("Date: Mon, %d Dec 2026 %02d:%02d:00 +0900\r\n", 1 + i % 28, i % 24, i % 60)
    text = text sprintf("Message-Id: <%s-%d-%d@generated.test>\r\nMIME-Version: 1.0\r\n", kind, seed, i)
    if (form < 0.45) {
      text = text sprintf("Content-Type: text/plain; charset=\"%s\"\r\n", charset)
      text = text (ja && charset != "ISO-2022-JP" ? "Content-Transfer-Encoding: 8bit\r\n" : "Content-Transfer-Encoding: 7bit\r\n")
      text = text "\r\n" body
    } else if (form < 0.7) {
      text = text sprintf("Content-Type: text/html; charset=\"%s\"\r\n\r\n", charset) html(body)
    } else {
      boundary = sprintf("----=_Part_%d_%d", seed, i)
      text = text sprintf("Content-Type: multipart/%s; boundary=\"%s\"\r\n\r\n", form < 0.9 ? "alternative" : "mixed", boundary)
      text = text "This is a multi-part message in MIME format.\r\n\r\n"
      text = text "--" boundary "\r\n" sprintf("Content-Type: text/plain; charset=\"%s\"\r\n\r\n", charset) body
      text = text "--" boundary "\r\n" sprintf("Content-Type: text/html; charset=\"%s\"\r\n\r\n", charset) html(body)
      if (form >= 0.9) {
        text = text "--" boundary "\r\nContent-Type: application/octet-stream; name=\"data.bin\"\r\n"
        text = text "Content-Transfer-Encoding: base64\r\nContent-Disposition: attachment; filename=\"data.bin\"\r\n\r\n"
        text = text attachment(600 + int(rand() * 2400))
      }
      text = text "--" boundary "--\r\n"
    }
    printf "%s", text > file
    close(file)
  }
}'
[ "$style" = varied ] || exit 0
# The Japanese messages are EUC-JP so far; the headers are ASCII and stay as
# they are.
for kind in spam clean; do
  for file in "$dir/$kind"/*.ISO-2022-JP "$dir/$kind"/*.UTF-8 "$dir/$kind"/*.Shift_JIS; do
    [ -e "$file" ] || continue
    iconv -f EUC-JP -t "${file##*.}" "$file" >"${file%.*}.eml"
    rm "$file"
  done
done
