// Physical models: bowed, blown, struck and plucked bodies, brass, reeds, flutes, pipes, a bagpipe and
// two guitars; polyphonic, auditioned at C4. The exciters (bow, wind, strike) only sound through a
// resonator effect; the waveguide models take the velocity envelope as their breath. Models whose
// intonation departs from the keyboard along a known curve follow it with their fine tuning by key.

#include "tools/factory_bank/recipe_modules.h"

#include <cmath>
#include <initializer_list>

namespace factory_bank {

namespace {

// A correction of a model's intonation at a key, in cents.
struct tuning_point_t {
  int note;
  double cents;
};

// Fine tuning by key: the correction of the first point at every key up to its own, then straight
// lines between neighbouring points, the last point's above it. The first correction (where there
// is one) comes from the constant source; each line is the pitch source (note / 127) ranged between
// its two keys, moving the `fine` byte (1.5625 cents a step) by the line's rise. A mapping amount's
// step moves that byte by 127/64 steps; each rise is rounded against the sum of those before it, so
// that the roundings do not add up along the keyboard.
std::vector<mapping_t> key_tuning(destination_t fine, std::initializer_list<tuning_point_t> points) {
  constexpr double cents_per_amount = 1.5625 * 127.0 / 64.0;
  std::vector<mapping_t> out;
  double reached = 0.0;
  const tuning_point_t* previous = nullptr;
  for (const tuning_point_t& p : points) {
    const int steps = static_cast<int>(std::lround((p.cents - reached) / cents_per_amount));
    reached += steps * cents_per_amount;
    if (previous)
      out.push_back({"pitch", fine, 64 + steps, {{"min", previous->note}, {"max", p.note}}});
    else if (steps != 0)
      out.push_back({"constant", fine, 64 + steps});
    previous = &p;
  }
  return out;
}

// `a` followed by `b`.
std::vector<mapping_t> joined(std::vector<mapping_t> a, const std::vector<mapping_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

} // namespace

recipes_t recipes_physical() {
  return surveyed({
      // A bowed string: the bow's noise rubbed into a string resonator, a slow swell and a cello's
      // dark body from the low-pass. The resonator's non-linear structure would pull its low notes
      // sharp: it stays at 0. The string is damped lightly while the key is held, so that its own
      // ring rather than the bow's noise sets the pitch, and firmly once it is let go; the vibrato
      // only raises it, so the fine tuning sits 14 cents low, at its centre. The bow presses harder
      // with the touch.
      {"Rosin Cello",
       {amp_envelope(40, 50, 50),
        osc(0, "bow", {{"timbre", 50}, {"pressure", 96}}),
        fx(0, "string_resonator", {{"dry_wet", 127}, {"structure", 0}, {"brightness", 70}, {"damping", 100},
                                   {"position", 40}, {"fine", 55}}),
        fx(1, "filter_svf", {{"mode", "lp2"}, {"cutoff", 90}, {"resonance", 20}, {"keyfollow", 80}}),
        saturate(2, 96),
        mod(1, "lfo", {{"rate", 28}, {"fade", 100}})},
       {{"mod2", to_fx(0, "fine"), 70}, {"velenv", to_fx(0, "damping"), 39, {{"max", 50}}}}},

      // A wet finger around a glass rim: the bow into a bright, lightly damped modal body whose
      // structure keeps its modes harmonic.
      range(48, 127, "below C3 the bowed rim speaks only its upper modes",
      {"Glass Rim",
       {amp_envelope(60, 110, 60),
        general("reverb", {{"send", 40}, {"time", 80}}),
        osc(0, "bow", {{"timbre", 90}, {"pressure", 70}}),
        fx(0, "modal_resonator", {{"dry_wet", 127}, {"structure", 32}, {"brightness", 96}, {"damping", 100},
                                  {"position", 30}, {"quality", "medium"}}),
        saturate(1, 100)}}),

      // Breath through a tube: the wind exciter into a string resonator tuned to the key, damped
      // lightly enough while the key is held that the breath noise settles on the note at every key
      // (damped as before, it swung the low notes some thirty cents), and firmly once it is let go.
      // The resonator keeps its level whatever the breath, so a VCA follows the touch.
      {"Hollow Reed",
       {amp_envelope(30, 40, 35),
        osc(0, "wind", {{"timbre", 60}, {"color", 50}, {"flow", 90}}),
        fx(0, "string_resonator", {{"dry_wet", 120}, {"structure", 0}, {"brightness", 50}, {"damping", 100},
                                   {"position", 64}, {"fine", 62}}),
        gate_vca(1)},
       {{"velenv", to_fx(0, "damping"), 36, {{"max", 40}}}, opened_by_touch(1)}},

      // Mallets on wooden bars: the strike exciter into a modal resonator of wood, tuned harmonic and
      // struck near the bar's end, where its fundamental sounds down to C2. The mallet is an impulse
      // through a filter (the recorded mallets' fixed spectrum made every key louder or softer than its
      // neighbours and lifted some an octave) opened along the keyboard and by the touch; the wood
      // brightens toward the top, where its fundamental would die too soon, and a VCA follows the touch.
      {"Padauk Bars",
       {amp_envelope(0, 40, 100),
        osc(0, "strike", {{"timbre", 10}, {"mallet", 55}, {"trigger", "note_on"}}),
        fx(0, "modal_resonator", {{"dry_wet", 127}, {"structure", 32}, {"brightness", 40}, {"damping", 60},
                                  {"position", 20}, {"quality", "low"}}),
        saturate(1, 96), gate_vca(2)},
       {{"pitch", to_osc(0, "timbre"), 89, {{"min", 24}, {"max", 96}}},
        {"pitch", to_fx(0, "brightness"), 80, {{"min", 72}, {"max", 96}}},
        {"velenv", to_osc(0, "timbre"), 80}, opened_by_touch(2)}},

      // A tuned steel plate struck by a stick: an impulse through a filter into a modal resonator (the
      // resonator oscillator's own strike, a burst of noise, gave each stroke a partial balance of its
      // own, and the octave often outsang the note). Its structure tunes the modes close to harmonic,
      // as a pan's maker does, and they sit 5 cents sharp, which the fine tuning takes back; struck a
      // quarter of the way in, where the fundamental speaks on every pan. The compressor's makeup
      // fades, so that a held note dies away as a struck pan does; the touch strikes harder and
      // brighter and opens the VCA after the lift.
      {"Steel Drum Yard",
       {amp_envelope(0, 40, 40),
        general("reverb", {{"send", 30}}),
        osc(0, "strike", {{"timbre", 40}, {"mallet", 55}, {"trigger", "note_on"}}),
        fx(0, "modal_resonator", {{"dry_wet", 127}, {"fine", 62}, {"structure", 40}, {"brightness", 70}, {"damping", 45},
                                  {"position", 25}}),
        fx(1, "compressor", {{"threshold", 90}, {"ratio", 90}, {"makeup_gain", fade_makeup}}), saturate(2, 100),
        gate_vca(3), dc_block(4), fade_env(1, 76)},
       {fade("mod2", 1), opened_by_touch(3), {"velenv", to_osc(0, "timbre"), 80}, {"macro13", to_fx(2, "gain"), 127},
        {"macro7", to_fx(0, "damping"), 0}}},

      // Harp strings: a string resonator plucked on every note, damped by the player's hand once the key
      // is let go (the velocity envelope holds the damping down while it is held, at any touch). The
      // pluck is an impulse through a filter: the resonator oscillator's own, a burst of noise, gave
      // each pluck a partial balance of its own and some keys their octave. The touch plucks harder
      // and brighter and opens the VCA after the lift; the amplifier stays moderate, as its clipping of
      // the low strings left an offset.
      {"Lyre Strings",
       {amp_envelope(0, 30, 50),
        general("reverb", {{"send", 30}}),
        osc(0, "strike", {{"timbre", 70}, {"mallet", 55}, {"trigger", "note_on"}}),
        fx(0, "string_resonator", {{"dry_wet", 127}, {"structure", 10}, {"brightness", 112}, {"damping", 100},
                                   {"position", 10}}),
        lift(1, 40), saturate(2, 100), dc_block(3), gate_vca(4)},
       {{"velenv", to_fx(0, "damping"), 39, {{"max", 44}}}, {"macro13", to_fx(2, "gain"), 127},
        {"macro7", to_fx(0, "damping"), 0}, opened_by_touch(4), {"velenv", to_osc(0, "timbre"), 80}}},

      // A double reed with a sad voice, blown within a narrow span of breath that keeps it in tune and
      // off its squeaks (the noise control stays at 0 for that too); the touch opens a VCA instead. The
      // reed fades out toward its lowest keys, which the amplifier lifts, and sits some ten cents flat
      // below C4, which the fine tuning by key takes up.
      range(36, 88,
            "the duduk preset's tuning table starts at C2 (below, the reed sounds four semitones sharp) and "
            "above E6 steps unevenly up to 30 cents sharp, then sticks near G6",
      {"Apricot Reed",
       {amp_envelope(20, 50, 25),
        general("velocity_envelope", {{"sustain_max", 74}}),
        general("reverb", {{"send", 30}}),
        osc(0, "windora", {{"preset", "duduk"}, {"growl", 10}}), dc_block(0), gate_vca(1),
        saturate(2, 70)},
       with_decay(joined({opened_by_touch(1, 40, 74), {"pitch", to_fx(2, "gain"), 79, {{"min", 48}, {"max", 36}}}},
                         key_tuning(to_osc(0, "fine"), {{36, 9}, {57, 8}, {60, 4}, {68, 4}, {70, 0}})))}),

      // A woody single reed in the low register, blown and lifted as Apricot Reed is; the fine tuning by
      // key takes up the flat keys of its tuning table.
      range(34, 76,
            "the brisainet preset's tuning table starts at A#1 (below, the reed holds that note) and above E5 "
            "steps up to 20 cents sharp from key to key, where no fine tuning reaches: the model reads its "
            "table at the key a tuning moves it to",
      {"Ebony Reed",
       {amp_envelope(15, 50, 20),
        general("velocity_envelope", {{"sustain_max", 70}}),
        osc(0, "windora", {{"preset", "brisainet"}, {"loss_filter", 50}}), dc_block(0), gate_vca(1), saturate(2, 70)},
       with_decay(joined({opened_by_touch(1, 40, 70), {"pitch", to_fx(2, "gain"), 79, {{"min", 48}, {"max", 34}}}},
                         key_tuning(to_osc(0, "fine"), {{34, 14}, {36, 14}, {38, 0}, {51, 0}, {52, 10}, {56, 9}, {57, 16},
                                                        {58, 17}, {59, 10}, {60, 0}, {67, 0}, {68, -4}, {69, -4},
                                                        {70, 0}})))}),

      // A warm section of horns; the macros reach the lips (timbre, drive, growl) and the bell. The
      // lips hold their level whatever the breath, which only darkens them: the breath follows the touch
      // for the colour, a VCA for the level.
      range(47, 86, "the brass model's lips speak from B2 to D6 only",
      {"Brass Choir",
       {amp_envelope(20, 60, 25),
        osc(0, "brass", {{"timbre", 60}, {"drive", 40}, {"reflection", 40}}), dc_block(0), gate_vca(1)},
       with_decay({{"macro1", to_osc(0, "timbre"), 127}, {"macro2", to_osc(0, "drive"), 127}, {"macro3", to_osc(0, "growl"), 127},
        {"macro4", to_osc(0, "reflection"), 127}, opened_by_touch(1, 40, 127)})}),

      // A tuba an octave down, auditioned at C3; the brass model leaves an offset to filter out. As with
      // the horns, the breath gives the colour and a VCA the level. The amplifier drives the middle
      // octave less, where the lips are loudest and harder driving would leave an offset, and lifts
      // the keys above D6, where they grow quiet.
      {"Low Tuba Hall",
       {amp_envelope(25, 60, 25),
        osc(0, "bass_brass", {{"timbre", 50}, {"drive", 30}, {"reflection", 50}}),
        dc_block(0), saturate(1, 106), gate_vca(2)},
       with_decay({{"macro1", to_osc(0, "timbre"), 127}, {"macro2", to_osc(0, "drive"), 127}, {"macro3", to_osc(0, "growl"), 127},
        {"macro4", to_osc(0, "reflection"), 127}, opened_by_touch(2, 40, 127),
        {"pitch", to_fx(1, "gain"), 56, {{"min", 54}, {"max", 72}}},
        {"pitch", to_fx(1, "gain"), 84, {{"min", 86}, {"max", 96}}}}),
       {}, 48},

      // A concert flute. Its level barely follows the breath, which keeps to the upper span where the
      // low keys stay in tune; a VCA answers the touch.
      range(48, 127, "the flute model is silent below C3",
      {"Silver Flute",
       {amp_envelope(20, 80, 25),
        osc(0, "flute", {{"growl", 10}}), gate_vca(0)},
       with_decay({{"macro1", to_osc(0, "growl"), 127}, {"macro8", to_general("reverb", "dry_wet"), 127},
                   opened_by_touch(0, 60, 127)})}),

      // Thumb-plucked steel tongues on a box: the strike exciter into a modal resonator tuned
      // harmonic, lifted and let fade, and a slow tremolo from the player's hand over the sound hole.
      // The touch plucks harder and brighter; the lift levels the pluck, so the touch reaches the
      // voice's volume too.
      {"Lamella Box",
       {amp_envelope(0, 40, 35),
        general("reverb", {{"send", 30}}),
        osc(0, "strike", {{"timbre", 80}, {"mallet", 60}, {"trigger", "note_on"}}),
        fx(0, "modal_resonator", {{"dry_wet", 127}, {"structure", 32}, {"brightness", 50}, {"damping", 55},
                                  {"position", 20}, {"quality", "medium"}}),
        lift(1, 40), fx(2, "tremolo", {{"speed", 40}, {"amount", 30}}), saturate(3, 100), dc_block(4), fade_env(1, 84)},
       {fade("mod2", 1), touch_volume(44), {"velenv", to_fx(0, "brightness"), 80}}},

      // A curved soprano reed, overdriven on hand (the Drive macro on its amplifier). Blown moderately:
      // hard breath sends the model sharp. The reed barely grows louder with the breath, so a VCA
      // opens with the touch over the breath's own span. The model's tuning table jumps between G3
      // and G#3 and drifts by up to 30 cents above F6; the fine tuning by key follows it there.
      range(48, 127, "the soprano reed model is silent below C3",
      {"Curly Reed",
       {amp_envelope(15, 50, 20),
        general("velocity_envelope", {{"sustain_max", 70}}),
        general("reverb", {{"bypass", "yes"}}),
        osc(0, "cylysax", {{"timbre", 20}, {"noise", 20}, {"growl", 10}, {"color", 20}}),
        saturate(0, 92), dc_block(1), gate_vca(2)},
       with_decay(joined({{"macro1", to_osc(0, "timbre"), 127}, {"macro9", to_fx(0, "gain"), 127}, {"macro3", to_osc(0, "growl"), 127},
        {"macro4", to_osc(0, "noise"), 127}, {"macro10", to_fx(1, "cutoff"), 90},
        opened_by_touch(2, 46, 70)},
        key_tuning(to_osc(0, "fine"), {{55, 0}, {56, -24}, {60, -5}, {61, 0}, {87, 0}, {90, -19}, {93, -29}}))),
       {}, 0, false}),

      // A simple bowed string, plain. Bowed with a firm friction far from the bridge, where the string
      // keeps its Helmholtz motion at every key (nearer the bridge it slips twice a period at many
      // keys and sounds an octave up). The bow speed follows the touch, and the amplifier stays
      // clean enough to let it through; it lifts the low strings more, up to about C4.
      {"Fiddle Wire",
       {amp_envelope(25, 50, 30),
        osc(0, "tressel_bowd", {{"friction", 110}, {"position", 127}}),
        saturate(0, 90), dc_block(1)},
       with_decay({{"pitch", to_fx(0, "gain"), 80, {{"min", 60}, {"max", 24}}}})},

      // A loud single reed for the village square, made nasal by a formant filter. The reed murmurs on
      // at rest, so a VCA follows the velocity envelope, on a convex curve: the breath barely changes
      // with the touch, the VCA does. Blown at a steady pressure, whose quiet jet keeps the reed from
      // jumping to its twelfth.
      {"Village Shawm",
       {amp_envelope(15, 80, 20),
        osc(0, "tressel_blow", {{"pressure", 110}, {"geometry", 70}}),
        fx(0, "formant_filter", {{"dry_wet", 50}, {"vowel", 90}, {"age", 90}}), dc_block(1), gate_vca(2)},
       with_decay({{"velenv", to_fx(2, "level"), 127, {{"curve", 96}}}})},

      // Three flue pipes of a small organ, 8', 4' and 2 2/3', speaking into a stone chapel. The
      // pipes' jets murmur on at rest, so a VCA follows the velocity envelope. Each pipe runs sharp
      // in its lowest octaves (the 8' some 45 cents at C3, falling to none at C5): its own fine tuning
      // by key keeps the three in tune with the keys and the 2 2/3' on the pure twelfth.
      touchless("a pipe organ's wind blows every pipe alike however the key is struck",
      range(48, 127, "below C3 the small flue pipes overblow and leave their fundamental",
      {"Chapel Pipes",
       {amp_envelope(20, 127, 30),
        general("reverb", {{"send", 50}, {"time", 90}, {"dry_wet", 40}}),
        osc(0, "tressel_flut", {{"pressure", 127}, {"geometry", 50}}),
        osc(1, "tressel_flut", {{"semitone", 76}, {"pressure", 127}, {"geometry", 60}}),
        osc(2, "tressel_flut", {{"semitone", 83}, {"pressure", 127}, {"geometry", 70}}),
        general("mix_main", {{"osc2", 90}, {"osc3", 70}}),
        gate_vca(0), saturate(1, 90), dc_block(2)},
       with_decay(joined(joined(joined({{"velenv", to_fx(0, "level"), 127}},
         key_tuning(to_osc(0, "fine"), {{48, -44}, {52, -29}, {56, -17}, {60, -8}, {72, 0}, {84, 6}})),
         key_tuning(to_osc(1, "fine"), {{49, -6}, {60, -3}, {70, 0}})),
         key_tuning(to_osc(2, "fine"), {{48, -11}, {56, -6}})))})),

      // The free reeds of a small squeezebox, the chorus beating like a second, detuned rank; the
      // bellows push harder with the touch.
      {"Free Reed Box",
       {amp_envelope(15, 60, 20),
        osc(0, "melodica", {{"timbre", 64}, {"color", 70}}),
        fx(0, "chorus", {{"dry_wet", 50}, {"modulation_amount", 30}, {"modulation_rate", 50}}),
        saturate(1, 90), dc_block(2)},
       with_decay({})},

      // A chanter over its drone; the drone follows the velocity envelope so that it stops with the
      // note, and a VCA quiets what the pipes leave sounding at rest.
      touchless("a bagpipe's bag blows the chanter alike however the key is struck",
      range(60, 127,
            "keys below C4 set the bagpipe model's drone, which sounds their pitch class an octave or more "
            "below, rather than a chanter note",
      {"Glen Drone",
       {amp_envelope(10, 127, 20),
        osc(0, "bagpipe", {{"drone", 0}}),
        gate_vca(0), saturate(1, 90), dc_block(2)},
       with_decay({{"velenv", to_osc(0, "drone"), 100}, {"velenv", to_fx(0, "level"), 127}, {"macro1", to_osc(0, "timbre"), 127},
        {"macro2", to_osc(0, "color"), 127}})})),

      // An overdriven guitar singing into feedback, picked harder with the touch.
      interval(-12, "the overdriven string sounds an octave below the key, as a guitar sounds below its written note",
      {"Feedback Axe",
       {amp_envelope(0, 80, 25),
        osc(0, "electrofuse", {{"timbre", 60}, {"dampen", 20}, {"feedback", 30}, {"feedback_pitch", 64}}),
        saturate(0, 90), dc_block(1)},
       with_decay({{"macro1", to_osc(0, "timbre"), 127}, {"macro2", to_osc(0, "dampen"), 127}, {"macro3", to_osc(0, "feedback"), 127},
        {"macro4", to_osc(0, "feedback_pitch"), 127}, {"macro4", to_osc(0, "feedback"), 100}})}),

      // Whistling resonant noise sung through a formant filter. The filter can hold a small constant
      // offset once its input has fallen silent, and the noise's resonances ring for many seconds at
      // the lowest keys once the breath has gone: a VCA that follows the velocity envelope (and with it
      // the touch) closes on both, so that the voice ends.
      unpitched("resonant noise through a formant filter: a breathy whistle with no period",
      {"Spirit Whistle",
       {amp_envelope(30, 80, 30),
        osc(0, "corroboree", {{"timbre", 40}, {"color", 90}, {"semitone", 40}}),
        fx(0, "formant_filter", {{"dry_wet", 100}, {"vowel", 30}, {"age", 70}}),
        saturate(1, 110), gate_vca(2)},
       with_decay({opened_by_touch(2)})}),

      // Nylon strings on a hollow body: a pick into a string resonator, the body's resonances from
      // a filter bank. The pick is an impulse through a filter (a bouncing pick, random at every
      // stroke, left the level hanging on chance), harder and brighter with the touch, which also
      // opens a VCA; the fretting finger damps the string once the key is let go.
      {"Parlour Guitar",
       {amp_envelope(0, 30, 30),
        osc(0, "strike", {{"timbre", 30}, {"mallet", 55}, {"trigger", "note_on"}}),
        fx(0, "string_resonator", {{"dry_wet", 127}, {"structure", 0}, {"brightness", 80}, {"damping", 100},
                                   {"position", 25}}),
        fx(1, "filter_bank", {{"dry_wet", 60}, {"semitone_1", 52}, {"semitone_2", 64}, {"semitone_3", 83},
                              {"semitone_4", 96}, {"resonance_1", 45}, {"resonance_2", 40}, {"resonance_3", 35},
                              {"resonance_4", 35}}),
        saturate(2, 96), gate_vca(3)},
       {{"velenv", to_fx(0, "damping"), 49, {{"max", 44}}}, {"velenv", to_osc(0, "timbre"), 80},
        opened_by_touch(3)}},
  });
}

} // namespace factory_bank
