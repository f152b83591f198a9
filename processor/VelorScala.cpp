#include "processor/VelorScala.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace VelorScala {

namespace {

// 12 log2 of the frequency of MIDI note 0: 12 log2(440) - 69, as a single-precision constant.
constexpr double noteZeroOctaves = 36.37631607055664;

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
constexpr int64_t largestCount = std::numeric_limits<int32_t>::max();

// The lines of a file, ending at "\n", "\r\n" or "\r".
class Lines {
public:
  explicit Lines(std::string_view text) : rest(text) {
    if (rest.substr(0, byteOrderMark.size()) == byteOrderMark)
      rest.remove_prefix(byteOrderMark.size());
  }

  // The next line that is not a comment; with `skipBlank` also not empty or only white space.
  std::optional<std::string_view> next(bool skipBlank) {
    while (!atEnd) {
      const std::string_view line = take();
      if (!line.empty() && line.front() == '!')
        continue;
      if (skipBlank && firstToken(line).empty())
        continue;
      return line;
    }
    return std::nullopt;
  }

  // The next value line; the file must have one.
  std::string_view value(const char* what) {
    const std::optional<std::string_view> line = next(true);
    if (!line)
      throw Error(std::string("missing ") + what);
    return firstToken(*line);
  }

  static std::string_view firstToken(std::string_view line) {
    const size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos)
      return {};
    line.remove_prefix(start);
    return line.substr(0, line.find_first_of(" \t"));
  }

private:
  std::string_view take() {
    const size_t end = rest.find_first_of("\r\n");
    if (end == std::string_view::npos) {
      atEnd = true;
      return rest;
    }
    const std::string_view line = rest.substr(0, end);
    const size_t breakLength = rest.substr(end, 2) == "\r\n" ? 2 : 1;
    rest.remove_prefix(end + breakLength);
    return line;
  }

  std::string_view rest;
  bool atEnd = false;
};

int64_t parseCount(std::string_view token, int64_t largest, const char* what) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc{} || end != token.data() + token.size() || value < 0 || value > largest)
    throw Error(std::string("bad ") + what);
  return value;
}

double parseDecimal(std::string_view token, const char* what) {
  if (!token.empty() && token.front() == '+')
    token.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
  if (error != std::errc{} || end != token.data() + token.size() || !std::isfinite(value))
    throw Error(std::string("bad ") + what);
  return value;
}

// The whole number at the start of `text` (at least one digit, above 0); `text` moves past it.
uint64_t takeRatioPart(std::string_view& text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || value == 0)
    throw Error("bad ratio");
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return value;
}

// The pitch at the start of `token`, in cents; whatever follows a valid value is ignored. The
// character after the leading digits tells the kind: a '.' makes cents "[sign]c.c" (digits on
// either side of the point may be missing, not on both), a '/' a ratio "n/d", anything else a
// whole number "n" (n/1). A ratio has no sign.
double parsePitch(std::string_view token) {
  const bool signedToken = !token.empty() && (token.front() == '+' || token.front() == '-');
  const size_t digits = token.find_first_not_of("0123456789", signedToken ? 1 : 0);
  if (digits != std::string_view::npos && token[digits] == '.') {
    const std::string_view cents = token.front() == '+' ? token.substr(1) : token;
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(cents.data(), cents.data() + cents.size(), value, std::chars_format::fixed);
    if (error != std::errc{} || !std::isfinite(value))
      throw Error("bad cents");
    return value;
  }
  std::string_view rest = token;
  const uint64_t numerator = takeRatioPart(rest);
  uint64_t denominator = 1;
  if (!rest.empty() && rest.front() == '/') {
    rest.remove_prefix(1);
    denominator = takeRatioPart(rest);
  }
  return 1200.0 * (std::log2(static_cast<double>(numerator)) - std::log2(static_cast<double>(denominator)));
}

int parseKey(Lines& lines, const char* what) {
  return static_cast<int>(parseCount(lines.value(what), 127, what));
}

int64_t floorDivide(int64_t a, int64_t b) { return a / b - (a % b != 0 && a < 0 ? 1 : 0); }

} // namespace

Scale parseSCLData(std::string_view text) {
  Lines lines(text);
  Scale scale;
  const std::optional<std::string_view> description = lines.next(false);
  if (!description)
    throw Error("missing description");
  scale.description = std::string(*description);
  const int64_t count = parseCount(lines.value("note count"), largestCount, "note count");
  for (int64_t n = 0; n < count; ++n)
    scale.cents.push_back(parsePitch(lines.value("pitch")));
  return scale;
}

KeyboardMapping parseKBMData(std::string_view text) {
  Lines lines(text);
  KeyboardMapping mapping;
  mapping.mapSize = static_cast<size_t>(parseCount(lines.value("map size"), largestCount, "map size"));
  mapping.firstKey = parseKey(lines, "first key");
  mapping.lastKey = parseKey(lines, "last key");
  if (mapping.firstKey > mapping.lastKey)
    throw Error("empty key range");
  mapping.middleKey = parseKey(lines, "middle key");
  mapping.referenceKey = parseKey(lines, "reference key");
  mapping.referenceFrequency = parseDecimal(lines.value("reference frequency"), "reference frequency");
  if (!(mapping.referenceFrequency > 0.0))
    throw Error("bad reference frequency");
  mapping.octaveDegree = parseCount(lines.value("octave degree"), largestCount, "octave degree");
  while (const std::optional<std::string_view> line = lines.next(true)) {
    if (mapping.entries.size() == mapping.mapSize)
      throw Error("more mapping entries than the map size");
    const std::string_view token = Lines::firstToken(*line);
    if (token == "x" || token == "X")
      mapping.entries.emplace_back();
    else
      mapping.entries.emplace_back(parseCount(token, largestCount, "mapping entry"));
  }
  return mapping;
}

Scale standardScale() {
  Scale scale;
  scale.description = "12-tone equal temperament";
  for (int step = 1; step <= 12; ++step)
    scale.cents.push_back(100.0 * step);
  return scale;
}

Tuning::Tuning(const KeyboardMapping& mapping) : Tuning(standardScale(), mapping) {}

Tuning::Tuning(const Scale& scale, const KeyboardMapping& mapping) {
  const int64_t count = static_cast<int64_t>(scale.cents.size());
  if (count == 0)
    throw Error("scale without notes");
  const auto degreeCents = [&](int64_t degree) {
    if (degree > count)
      throw Error("mapping past the scale");
    return degree == 0 ? 0.0 : scale.cents[static_cast<size_t>(degree - 1)];
  };
  for (const std::optional<int64_t>& entry : mapping.entries)
    if (entry)
      degreeCents(*entry);
  const double periodCents = degreeCents(count);
  // A linear mapping repeats at the period; the formal octave belongs to a pattern.
  const double octaveCents =
      mapping.mapSize == 0 || mapping.octaveDegree == 0 ? periodCents : degreeCents(mapping.octaveDegree);

  // Cents of a key above degree 0 on the middle key, none when its pattern entry is unmapped.
  const auto keyCents = [&](int key) -> std::optional<double> {
    const int64_t offset = key - mapping.middleKey;
    if (mapping.mapSize == 0)
      return static_cast<double>(floorDivide(offset, count)) * periodCents +
             degreeCents(offset - floorDivide(offset, count) * count);
    const int64_t size = static_cast<int64_t>(mapping.mapSize);
    const int64_t octave = floorDivide(offset, size);
    const size_t position = static_cast<size_t>(offset - octave * size);
    if (position >= mapping.entries.size() || !mapping.entries[position])
      return std::nullopt;
    return static_cast<double>(octave) * octaveCents + degreeCents(*mapping.entries[position]);
  };

  const std::optional<double> referenceCents = keyCents(mapping.referenceKey);
  if (!referenceCents)
    throw Error("reference key unmapped");
  const double referenceOctaves = std::log2(mapping.referenceFrequency);

  // Log2 of each key's frequency, unmapped keys filled afterwards.
  double octaves[keyCount];
  bool anyMapped = false;
  for (size_t key = 0; key < keyCount; ++key) {
    const int k = static_cast<int>(key);
    const std::optional<double> cents =
        k >= mapping.firstKey && k <= mapping.lastKey ? keyCents(k) : std::nullopt;
    mapped[key] = cents.has_value();
    anyMapped = anyMapped || mapped[key];
    octaves[key] = cents ? referenceOctaves + (*cents - *referenceCents) / 1200.0 : 0.0;
  }
  if (!anyMapped)
    throw Error("no key mapped");

  std::optional<size_t> below;
  for (size_t key = 0; key < keyCount; ++key) {
    if (mapped[key]) {
      below = key;
      continue;
    }
    size_t above = key + 1;
    while (above < keyCount && !mapped[above])
      ++above;
    if (below && above < keyCount) {
      const double share = static_cast<double>(key - *below) / static_cast<double>(above - *below);
      octaves[key] = octaves[*below] + (octaves[above] - octaves[*below]) * share;
    } else if (below) {
      octaves[key] = octaves[*below] + static_cast<double>(key - *below) / 12.0;
    } else {
      octaves[key] = octaves[above] - static_cast<double>(above - key) / 12.0;
    }
  }
  for (size_t key = 0; key < keyCount; ++key)
    frequencies[key] = std::exp2(octaves[key]);
}

tuning_table_t Tuning::tuningTable() const {
  // In double: in single precision 12 log2(f) of an exact semitone often falls just below it, and
  // truncation then stores the key a whole step minus 1/16384 low.
  tuning_table_t table{};
  for (size_t key = 0; key < keyCount; ++key) {
    double pitch = 1.0;
    if (std::isfinite(frequencies[key]) && frequencies[key] > 0.0)
      pitch = std::clamp(12.0 * std::log2(frequencies[key]) - noteZeroOctaves, 1.0, 127.0);
    const uint8_t semitone = static_cast<uint8_t>(pitch);
    table.semitone[key] = semitone;
    table.fraction[key] = static_cast<uint16_t>((pitch - semitone) * tuning_fraction_units);
  }
  return table;
}

} // namespace VelorScala
