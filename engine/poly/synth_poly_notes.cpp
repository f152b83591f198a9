// Voice choice, note-on and note-off, the hold pedal and the all-notes, all-sound and
// reset-controllers messages.

#include "engine/poly/synth_poly.h"

#include <cstring>

// Turns key, pedal and channel messages into per-voice input records and note bookkeeping. A
// note-on picks a voice (voice 0 when not poly), copies the channel's controllers into its inputs,
// then tells its manager and the renderer. A note of -1 marks a voice whose key is released. The
// choice made here prefers a released voice that is silent and unused, then the released voice
// with the earliest note-on, and last steals the voice with the earliest note-on of all.
size_t synth_poly::voice_index_for_next_note() const {
  const size_t n = flags().polyphony;
  if (n == 0)
    return no_voice;
  for (size_t v = 0; v < n; ++v)
    if (voices_[v].note < 0 && !renderer_.is_voice_sounding(v) && !renderer_.is_voice_used(v))
      return v;
  size_t best = no_voice;
  for (size_t v = 0; v < n; ++v)
    if (voices_[v].note < 0 && (best == no_voice || voices_[v].note_on_time < voices_[best].note_on_time))
      best = v;
  if (best != no_voice)
    return best;
  best = 0;
  for (size_t v = 1; v < n; ++v)
    if (voices_[v].note_on_time < voices_[best].note_on_time)
      best = v;
  return best;
}

void synth_poly::copy_channel_state(size_t voice, uint8_t channel) {
  synth_input_t& in = inputs_[voice];
  const channel_record_t& ch = channels_[channel & 0x0F];
  in.expression = ch.expression;
  in.bend = ch.bend;
  // The destination sets the size, so a channel's controls must never be smaller than a voice's.
  std::memcpy(in.controls, ch.controls, sizeof(in.controls));
}

void synth_poly::on_noteon(uint8_t note, uint8_t velocity, uint32_t time, uint8_t channel) {
  const flags_t f = flags();
  note &= 0x7F;
  channel &= 0x0F;
  const size_t v = f.poly ? voice_index_for_next_note() : 0;
  // With a polyphony of 0 this rejects voice 0 as well, so a mono note is dropped too.
  if (v >= f.polyphony)
    return;
  synth_input_t& in = inputs_[v];
  voice_entry_t& voice = voices_[v];
  // Kept before the entry is overwritten: the release of a stolen key at the end needs the old
  // note.
  const int8_t previous = voice.note;
  voice.note = static_cast<int8_t>(note);

  const bool was_empty = in.held.count == 0;
  if (f.mpe && was_empty && channels_[channel].expression == 0.0f) {
    in.expression = 0.0f;
    in.expression_active = false;
  }
  copy_channel_state(v, channel);
  channel_note_on_[channel] = time;
  in.hold = pedal_;
  // In poly mode each note raises the flag; in mono only an MPE note that finds no key held does.
  if (f.poly || (f.mpe && was_empty))
    in.note_on = true;

  managers_[v].on_note_on(note, velocity, time);
  // This also counts the voice as heard in the last block, so it is not freed as silent before its
  // sound begins.
  renderer_.use_voice(v, true);
  voice.note_on_time = time;
  voice.channel = channel;
  renderer_.set_snapshot_voice_index(v);

  // A stolen voice forgets the key it played (which waits for the pedal when it is down).
  if (f.poly && previous >= 0 && previous != static_cast<int8_t>(note))
    managers_[v].on_note_off(static_cast<uint8_t>(previous), 0, time, false);
}

void synth_poly::on_noteoff(uint8_t note, uint8_t velocity, uint32_t time, uint8_t channel) {
  const flags_t f = flags();
  note &= 0x7F;
  channel &= 0x0F;
  if (!f.poly) {
    inputs_[0].hold = pedal_;
    managers_[0].on_note_off(note, velocity, time, false);
    if (!f.mpe)
      return;
    // The voice follows the channel that played last among those still playing.
    channel_note_on_[channel] = 0;
    // 16 stands for no channel, and a time of 0 for a channel that is not playing. With channels
    // 2, 5 and 7 started at 100, 300 and 200, releasing 5 hands the voice to 7.
    size_t latest = 16;
    for (size_t c = 0; c < 16; ++c)
      if (channel_note_on_[c] != 0 && (latest == 16 || channel_note_on_[c] > channel_note_on_[latest]))
        latest = c;
    if (latest == 16)
      return;
    voices_[0].channel = static_cast<uint8_t>(latest);
    copy_channel_state(0, static_cast<uint8_t>(latest));
    return;
  }

  for (size_t v = 0; v < f.polyphony; ++v) {
    inputs_[v].hold = pedal_;
    // There is no early exit, because several voices may hold the same note. Under MPE the channel
    // must match too, so equal notes on other channels play on.
    if (voices_[v].note != static_cast<int8_t>(note) || (f.mpe && voices_[v].channel != channel))
      continue;
    // On false the voice keeps its note, which on_hold_pedal or on_reset_all_controllers can clear
    // later through release_pending.
    if (managers_[v].on_note_off(note, velocity, time, false)) {
      voices_[v].note = -1;
      voices_[v].channel = 0xFF;
    }
  }
  update_snapshot_voice_after_release(f);
}

// Shows the newest note still assigned, else the first silent unused voice. If every voice is
// released but still ringing, the index stays where it was.
void synth_poly::update_snapshot_voice_after_release(const flags_t& f) {
  size_t best = no_voice;
  for (size_t v = 0; v < f.polyphony; ++v)
    if (voices_[v].note >= 0 && (best == no_voice || voices_[v].note_on_time > voices_[best].note_on_time))
      best = v;
  for (size_t v = 0; v < f.polyphony && best == no_voice; ++v)
    if (voices_[v].note < 0 && !renderer_.is_voice_sounding(v) && !renderer_.is_voice_used(v))
      best = v;
  if (best != no_voice)
    renderer_.set_snapshot_voice_index(best);
}

void synth_poly::on_hold_pedal(bool down, uint32_t time, uint8_t channel) {
  (void)time;
  const flags_t f = flags();
  // Under MPE only channel 0 works the pedal; this comes before pedal_ changes, since that one
  // value serves all voices.
  if (f.mpe && channel != 0)
    return;
  pedal_ = down;
  const size_t end = f.poly ? f.polyphony : 1;
  for (size_t v = 0; v < end; ++v) {
    inputs_[v].hold = down;
    // Only when the key the voice plays is among those released does the voice lose its note: a
    // voice stolen while the pedal held an older key still plays a key that is down.
    if (!down && managers_[v].release_pending(voices_[v].note)) {
      voices_[v].note = -1;
      voices_[v].channel = 0xFF;
    }
  }
}

void synth_poly::on_all_notes_off(uint32_t time, uint8_t channel) {
  (void)time;
  const flags_t f = flags();
  if (f.mpe && channel != 0)
    return;
  std::memset(channel_note_on_, 0, sizeof(channel_note_on_));
  // Covers all voices, not just the current polyphony, so voices beyond a lowered limit are
  // cleared as well.
  const size_t end = f.poly ? voice_count : 1;
  for (size_t v = 0; v < end; ++v)
    if (!inputs_[v].hold)
      managers_[v].clear();
}

void synth_poly::on_all_sound_off(uint32_t time, uint8_t channel) {
  const flags_t f = flags();
  if (f.mpe && channel != 0)
    return;
  const size_t end = f.poly ? voice_count : 1;
  // Holds must drop first, because on_all_notes_off skips any voice whose hold is set.
  for (size_t v = 0; v < end; ++v)
    inputs_[v].hold = false;
  on_all_notes_off(time, channel);
  pedal_ = false;
}

void synth_poly::on_reset_all_controllers(uint32_t time, uint8_t channel) {
  (void)time;
  const flags_t f = flags();
  if (f.mpe && channel != 0)
    return;
  clear_channels();
  const size_t end = f.poly ? voice_count : 1;
  for (size_t v = 0; v < end; ++v) {
    synth_input_t& in = inputs_[v];
    std::memset(in.controls, 0, sizeof(in.controls));
    in.bend = 0.0f;
    in.hold = false;
    // With hold gone, keys that waited for the pedal are released by the same rule as in
    // on_hold_pedal.
    if (managers_[v].release_pending(voices_[v].note)) {
      voices_[v].note = -1;
      voices_[v].channel = 0xFF;
    }
  }
}
