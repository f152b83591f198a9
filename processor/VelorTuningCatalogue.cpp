/*
 * Builds the constant tunings behind a slot's menu and turns a typed A4 frequency into one more.
 * Scales are written as text and parsed at compile time into definitions, so a malformed list
 * stops the build and no list is parsed at run time. Entries sit in one array per section, and the
 * section list spans those arrays in menu order. A scale or equal division keeps only its degrees
 * or step count; its tuning_table() works out the 128 keys later.
 */
#include "processor/VelorTuningCatalogue.h"

#include <string>

namespace {

constexpr tuning_reference_t a4{440000, 69};
// Fixes where key 69 falls in a scale: (69 - 60) modulo the number of degrees. With twelve degrees
// that is position 9, so Pythagorean puts 27/16 on key 69, and key 60 follows at 440 * 16/27,
// about 260.7 Hz, not at its equal-tempered pitch. Equal divisions do not read it.
constexpr tuning_scale_base_t baseKey = 60;

// Leaves `at` on the first character after the digits, where the caller looks for a slash or a
// separator. A throw reached in a consteval function is a compile error, not a run-time exception.
consteval uint32_t readNumber(std::string_view text, size_t& at) {
  if (at == text.size() || text[at] < '0' || text[at] > '9')
    throw "a degree must start with a digit";
  uint32_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = value * 10 + static_cast<uint32_t>(text[at] - '0');
  return value;
}

// Degrees as the catalogue lists them, separated by ", ": ratios "n/d" and intervals in 1/16384
// semitone written as bare integers.
consteval tuning_scale_t scale(std::string_view listed) {
  tuning_scale_t s{};
  size_t at = 0;
  while (at < listed.size()) {
    if (s.count == tuning_scale_degree_capacity)
      throw "too many degrees";
    const uint32_t value = readNumber(listed, at);
    if (at < listed.size() && listed[at] == '/') {
      ++at;
      const uint32_t denominator = readNumber(listed, at);
      s.degrees[s.count++] = tuning_degree_ratio(static_cast<uint16_t>(value), static_cast<uint16_t>(denominator));
    } else {
      s.degrees[s.count++] = tuning_degree_interval(static_cast<int32_t>(value));
    }
    if (at < listed.size()) {
      if (listed.substr(at, 2) != ", ")
        throw "degrees are separated by a comma and a space";
      at += 2;
    }
  }
  return s;
}

// The name is separate from the menu text because it must fit in 15 bytes: "Bohlen-Pierce equal"
// is stored as "BohlenPierceEql".
consteval VelorTuningCatalogueEntry scaleEntry(const char* menuText, const char* name, std::string_view degrees) {
  return {menuText, name,
          {.data = {.scale = scale(degrees)}, .reference = a4, .base = baseKey, .kind = tuning_kind_scale}};
}

// Neighbouring keys lie 12 / divisions semitones apart, counted from key 69. With 5 divisions that
// is 2.4, so key 70 sounds at 71.4, and keys from 94 up would pass 127 and are clamped there.
consteval VelorTuningCatalogueEntry edoEntry(const char* menuText, const char* name, uint32_t divisions) {
  return {menuText, name,
          {.data = {.divisions = divisions}, .reference = a4, .base = baseKey, .kind = tuning_kind_edo}};
}

// The number of degrees sets how many keys a period takes: a seven-degree raga reaches 2/1 on key
// 67, 22 Shruti on key 82. The period need not be an octave either; Pelog repeats after
// 199065/16384, about 12.15 semitones.
constexpr VelorTuningCatalogueEntry nonWestern[] = {
    scaleEntry("Pelog", "Pelog", "19660, 44236, 88473, 109772, 128614, 155648, 199065"),
    scaleEntry("Raga Bageshri", "Raga Bageshri", "10/9, 32/27, 4/3, 3/2, 5/3, 16/9, 2/1"),
    scaleEntry("Raga Bhairavi", "Raga Bhairavi", "16/15, 9/8, 6/5, 27/20, 3/2, 8/5, 9/5, 2/1"),
    scaleEntry("Raga Kafi", "Raga Kafi", "9/8, 32/27, 4/3, 3/2, 5/3, 16/9, 2/1"),
    scaleEntry("Raga Todi", "Raga Todi", "256/243, 32/27, 45/32, 3/2, 128/81, 15/8, 2/1"),
    scaleEntry("Raga Yaman", "Raga Yaman", "9/8, 5/4, 45/32, 3/2, 27/16, 15/8, 2/1"),
    scaleEntry("22 Shruti", "22 Shruti",
               "256/243, 16/15, 10/9, 9/8, 32/27, 6/5, 5/4, 81/64, 4/3, 27/20, 45/32, 729/512, 3/2, 128/81, 8/5, "
               "5/3, 27/16, 16/9, 9/5, 15/8, 243/128, 2/1"),
    // The common Japanese pentatonic: major second, minor third, fifth, minor sixth.
    scaleEntry("Hirajoshi", "Hirajoshi", "9/8, 6/5, 3/2, 8/5, 2/1"),
};

constexpr VelorTuningCatalogueEntry wellTemperament[] = {
    scaleEntry("Bach-Kellner", "Bach-Kellner",
               "14794, 31883, 48201, 63750, 81608, 96387, 114245, 129794, 146112, 163201, 178765, 2/1"),
    scaleEntry("Werckmeister III", "WerckmeisterIII",
               "256/243, 31490, 32/27, 783/625, 4/3, 1024/729, 114049, 128/81, 1044/625, 16/9, 2349/1250, 2/1"),
    scaleEntry("Kirnberger III", "Kirnberger III",
               "256/243, 31653, 32/27, 5/4, 4/3, 45/32, 114130, 128/81, 145768, 16/9, 15/8, 2/1"),
    scaleEntry("Vallotti/Young", "Vallotti/Young",
               "15417, 32129, 48824, 64258, 82247, 97026, 114360, 130433, 146489, 163840, 178618, 2/1"),
    scaleEntry("Neidhardt III", "Neidhardt III",
               "15745, 32129, 48824, 64569, 4/3, 97665, 114360, 130433, 146489, 163512, 179585, 2/1"),
};

constexpr VelorTuningCatalogueEntry meantone[] = {
    scaleEntry("1/4 comma", "Meantone 1/4c",
               "12451, 31653, 50839, 5/4, 82477, 94945, 114130, 25/16, 145768, 164954, 177422, 2/1"),
    scaleEntry("1/3 comma (Salinas)", "Meantone 1/3c",
               "10403, 31064, 6/5, 62111, 82771, 25/18, 113836, 124239, 5/3, 165543, 175947, 2/1"),
    scaleEntry("1/5 comma (Verheijen)", "Meantone 1/5c",
               "13697, 31997, 50298, 63995, 82296, 95993, 114311, 127991, 146309, 164610, 15/8, 2/1"),
    scaleEntry("1/6 comma (tritonic)", "Meantone 1/6c",
               "14516, 32227, 49954, 64471, 82182, 45/32, 114425, 128942, 146653, 164380, 178896, 2/1"),
    scaleEntry("2/7 comma (Zarlino)", "Meantone 2/7c",
               "25/24, 31391, 51216, 62783, 82608, 1129/810, 113999, 125583, 145391, 165216, 176799, 2/1"),
};

constexpr VelorTuningCatalogueEntry justIntonation[] = {
    scaleEntry("Pythagorean", "Pythagorean",
               "256/243, 9/8, 32/27, 81/64, 4/3, 1024/729, 3/2, 128/81, 27/16, 16/9, 4096/2187, 2/1"),
    scaleEntry("Zarlino", "Zarlino", "25/24, 9/8, 32/27, 5/4, 4/3, 3/2, 25/16, 5/3, 16/9, 15/8, 2/1"),
    scaleEntry("Harmonic scale", "Harmonic scale",
               "17/16, 9/8, 19/16, 5/4, 21/16, 11/8, 3/2, 13/8, 27/16, 7/4, 15/8, 2/1"),
    scaleEntry("7-limit tritone", "7-limit tritone", "16/15, 9/8, 6/5, 5/4, 4/3, 7/5, 3/2, 8/5, 5/3, 9/5, 15/8, 2/1"),
    scaleEntry("Fokker", "Fokker", "15/14, 9/8, 7/6, 5/4, 4/3, 45/32, 3/2, 45/28, 5/3, 7/4, 15/8, 2/1"),
    scaleEntry("SuperJust", "SuperJust", "17/16, 9/8, 6/5, 5/4, 4/3, 11/8, 3/2, 13/8, 5/3, 7/4, 15/8, 2/1"),
    scaleEntry("Centaur", "Centaur", "21/20, 9/8, 7/6, 5/4, 4/3, 7/5, 3/2, 14/9, 5/3, 7/4, 15/8, 2/1"),
    scaleEntry("Centaura", "Centaura", "33/32, 9/8, 7/6, 5/4, 4/3, 11/8, 3/2, 14/9, 5/3, 7/4, 15/8, 2/1"),
    scaleEntry("Centaura subh.", "Centaura subh.",
               "15/14, 10/9, 40/33, 5/4, 4/3, 10/7, 3/2, 45/28, 5/3, 20/11, 15/8, 2/1"),
    scaleEntry("Natural Harm. 16", "NaturalHarm.16",
               "17/16, 9/8, 19/16, 5/4, 21/16, 11/8, 23/16, 3/2, 25/16, 13/8, 27/16, 7/4, 29/16, 15/8, 31/16, 2/1"),
};

// The last degree again sets the period: Alpha repeats every nine keys at about 7.02 semitones,
// Bohlen-Pierce every thirteen at 3/1, about 19.02 semitones.
constexpr VelorTuningCatalogueEntry nonOctave[] = {
    scaleEntry("Alpha scale", "Alpha scale", "12779, 25559, 38338, 51118, 63897, 76677, 89456, 102236, 115015"),
    scaleEntry("Beta scale", "Beta scale",
               "10452, 20905, 31358, 41811, 52264, 62717, 73170, 83623, 94076, 104529, 114982"),
    scaleEntry("Bohlen-Pierce equal", "BohlenPierceEql",
               "23970, 47940, 71911, 95881, 119852, 143822, 167793, 191763, 215734, 239704, 263675, 287645, 3/1"),
    scaleEntry("Bohlen-Pierce just", "Bohln-Prc.Just",
               "27/25, 25/21, 9/7, 7/5, 75/49, 5/3, 9/5, 49/25, 15/7, 7/3, 63/25, 25/9, 3/1"),
};

constexpr VelorTuningCatalogueEntry equalTemperament[] = {
    edoEntry("Pentatonic (5edo)", "Pentatonic", 5), edoEntry("Whole-tone (6edo)", "Whole-tone", 6),
    edoEntry("Heptatonic (7edo)", "Heptatonic", 7), edoEntry("19edo", "19edo", 19),
    edoEntry("31edo", "31edo", 31),                 edoEntry("53edo", "53edo", 53),
};

constexpr VelorTuningCatalogueSection sections[] = {
    {"Non-Western", nonWestern},         {"Well Temperament", wellTemperament}, {"Meantone", meantone},
    {"Just Intonation", justIntonation}, {"Non-Octave", nonOctave},             {"Equal Temperament", equalTemperament},
};

} // namespace

// This kind takes the default branch of tuning_table(), so data, reference and base are not read.
constinit const VelorTuningCatalogueEntry VelorTuningCatalogueNone = {
    "None (12edo)", "", {.data = {}, .reference = a4, .base = baseKey, .kind = tuning_kind_none}};

std::span<const VelorTuningCatalogueSection> VelorTuningCatalogueSections() { return sections; }

VelorTuningOutcome VelorTuningFromReferenceAnswer(std::string_view text) {
  uint32_t hertz = 0;
  for (const char c : text) {
    if (c < '0' || c > '9')
      break;
    hertz = hertz * 10 + static_cast<uint32_t>(c - '0');
    if (hertz > VelorTuningReferencePrompt::highest)
      break; // already refused; stop before the number can overflow
  }
  if (hertz < VelorTuningReferencePrompt::lowest || hertz > VelorTuningReferencePrompt::highest)
    return VelorTuningOutcome::alerted(VelorTuningReferencePrompt::invalidTitle, "");

  tuning_definition_t definition{};
  // Not read for this kind, which builds its table from the reference alone.
  definition.data.table = tuning_table_equal;
  // The product is exact in float, as 15999 * 1000 stays below 2^24. An answer of 432 gives a
  // reference pitch of about 68.68, so key 60 sounds at about 59.68.
  definition.reference = {static_cast<uint32_t>(static_cast<float>(hertz) * 1000.0f), 69};
  definition.base = baseKey;
  definition.kind = tuning_kind_equal_12;
  // The name comes from the number, not the text, so "00440" is stored as "A4=440Hz".
  return VelorTuningOutcome::stored("A4=" + std::to_string(hertz) + "Hz", definition);
}
