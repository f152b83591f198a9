// Renders a standard MIDI file, or a short list of notes, through the engine to a 48 kHz stereo
// WAV file. The same arguments and seed always give the same file.
//
//   render_midi [options] OUTPUT.wav
//     --midi FILE        standard MIDI file, format 0 or 1
//     --notes LIST       notes as note:start_ms:length_ms[:velocity], separated by commas
//     --patch FILE       patch record (1024-byte .velororu-patch file)
//     --bank FILE        bank image to take --slot from (default: the factory bank)
//     --slot N           bank slot 0..199
//     --seed N           seed of the random pool (default 1)
//     --tail MS          time rendered after the last event (default 3000)
//     --polyphony N      voices 1..16 (default 16)
//     --mono             mono input, whatever the patch's polyphony mode
//     --poly             polyphonic input, whatever the patch's polyphony mode
//     --tempo BPM        internal clock tempo 5..500 (default 120)
//     --master X         master volume 0..1 (default 160/255)
//     --limiter          the standalone program's output limiter
//     --float            32-bit float samples instead of 16-bit integers
//
// Without --patch or --slot the default patch plays. The defaults are those of a new plug-in
// instance: the patch's polyphony mode decides poly or mono ("Global" follows the instance's mono
// default), at the instance's master volume.

#include "patch/factory_bank.h"
#include "patch/patch_bank.h"
#include "patch/patch_default.h"
#include "patch/patch_record.h"
#include "tools/render_midi_engine.h"
#include "tools/wav_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr size_t max_input_bytes = 64u << 20;
constexpr double max_length_ms = 3600.0 * 1000.0; // one hour

struct options_t {
  const char* output = nullptr;
  const char* midi = nullptr;
  const char* notes = nullptr;
  const char* patch = nullptr;
  const char* bank = nullptr;
  long slot = -1;
  double tail_ms = 3000.0;
  render_settings_t engine;
  bool float_samples = false;
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "render_midi: %s\n", message.c_str());
  std::exit(1);
}

long parse_integer(const char* text, long lo, long hi, const char* what) {
  errno = 0;
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (errno != 0 || end == text || *end != '\0' || v < lo || v > hi)
    fail(std::string(what) + " must be a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return v;
}

double parse_number(const char* text, double lo, double hi, const char* what) {
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(text, &end);
  if (errno != 0 || end == text || *end != '\0' || !(v >= lo && v <= hi))
    fail(std::string(what) + " must be a number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return v;
}

options_t parse_options(int argc, char** argv) {
  options_t o;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* {
      if (i + 1 >= argc)
        fail(a + " needs a value");
      return argv[++i];
    };
    if (a == "--midi")
      o.midi = value();
    else if (a == "--notes")
      o.notes = value();
    else if (a == "--patch")
      o.patch = value();
    else if (a == "--bank")
      o.bank = value();
    else if (a == "--slot")
      o.slot = parse_integer(value(), 0, 199, "--slot");
    else if (a == "--seed")
      o.engine.seed = static_cast<unsigned long long>(parse_integer(value(), 0, 0x7FFFFFFF, "--seed"));
    else if (a == "--tail")
      o.tail_ms = parse_number(value(), 0.0, 600000.0, "--tail");
    else if (a == "--polyphony")
      o.engine.polyphony = static_cast<uint64_t>(parse_integer(value(), 1, 16, "--polyphony"));
    else if (a == "--mono" || a == "--poly") {
      const auto mode = a == "--mono" ? render_voice_mode_t::mono : render_voice_mode_t::poly;
      if (o.engine.voice_mode != render_voice_mode_t::as_instance && o.engine.voice_mode != mode)
        fail("give at most one of --mono and --poly");
      o.engine.voice_mode = mode;
    } else if (a == "--tempo")
      o.engine.tempo = static_cast<uint32_t>(parse_integer(value(), 5, 500, "--tempo"));
    else if (a == "--master")
      o.engine.master = static_cast<float>(parse_number(value(), 0.0, 1.0, "--master"));
    else if (a == "--limiter")
      o.engine.limiter = true;
    else if (a == "--float")
      o.float_samples = true;
    else if (!a.empty() && a[0] == '-')
      fail("unknown option " + a);
    else if (!o.output)
      o.output = argv[i];
    else
      fail("more than one output file given");
  }
  if (!o.output)
    fail("usage: render_midi [--midi FILE | --notes LIST] [--patch FILE | [--bank FILE] --slot N] [--seed N] "
         "[--tail MS] [--polyphony N] [--mono | --poly] [--tempo BPM] [--master X] [--limiter] [--float] OUTPUT.wav");
  if (!o.midi == !o.notes)
    fail("give exactly one of --midi and --notes");
  if (o.patch && (o.slot >= 0 || o.bank))
    fail("give either --patch or a bank slot, not both");
  if (o.bank && o.slot < 0)
    fail("--bank needs --slot");
  return o;
}

// The whole file, refused when it cannot be read or is larger than `limit` bytes.
std::vector<uint8_t> read_file(const char* path, size_t limit) {
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path, "rb"), &std::fclose);
  if (!f)
    fail(std::string("cannot open ") + path + ": " + std::strerror(errno));
  std::vector<uint8_t> data;
  uint8_t chunk[65536];
  size_t n;
  while ((n = std::fread(chunk, 1, sizeof(chunk), f.get())) > 0) {
    if (data.size() + n > limit)
      fail(std::string(path) + " is larger than " + std::to_string(limit) + " bytes");
    data.insert(data.end(), chunk, chunk + n);
  }
  if (std::ferror(f.get()))
    fail(std::string("cannot read ") + path);
  return data;
}

patch_t load_patch(const options_t& o) {
  patch_t patch = patch_default();
  if (o.patch) {
    const std::vector<uint8_t> data = read_file(o.patch, patch_record_size);
    if (!patch_read(patch, data.data(), data.size()))
      fail(std::string(o.patch) + " is not a patch record");
  } else if (o.slot >= 0) {
    std::vector<uint8_t> image;
    if (o.bank)
      image = read_file(o.bank, patch_bank_write_bound(patch_bank_capacity));
    else
      image.assign(factory_bank_data, factory_bank_data + factory_bank_data_size);
    std::vector<patch_t> bank(patch_bank_capacity);
    const size_t count = patch_bank_read(bank.data(), image.data(), image.size());
    if (static_cast<size_t>(o.slot) >= count)
      fail("the bank has no slot " + std::to_string(o.slot) + " (" + std::to_string(count) + " patches read)");
    patch = bank[static_cast<size_t>(o.slot)];
  }
  return patch;
}

// Note list "note:start:length[:velocity],..." as note-on and note-off events.
midi_file_t parse_notes(const char* list) {
  midi_file_t m;
  std::string text = list;
  size_t pos = 0;
  while (pos <= text.size()) {
    const size_t comma = std::min(text.find(',', pos), text.size());
    std::string item = text.substr(pos, comma - pos);
    pos = comma + 1;
    std::vector<std::string> fields;
    for (size_t p = 0; p <= item.size();) {
      const size_t colon = std::min(item.find(':', p), item.size());
      fields.push_back(item.substr(p, colon - p));
      p = colon + 1;
    }
    if (fields.size() < 3 || fields.size() > 4)
      fail("note \"" + item + "\" is not note:start_ms:length_ms[:velocity]");
    const auto note = static_cast<uint8_t>(parse_integer(fields[0].c_str(), 0, 127, "a note"));
    const double start = parse_number(fields[1].c_str(), 0.0, max_length_ms, "a start time");
    const double length = parse_number(fields[2].c_str(), 0.0, max_length_ms, "a length");
    const auto velocity =
        static_cast<uint8_t>(fields.size() == 4 ? parse_integer(fields[3].c_str(), 1, 127, "a velocity") : 100);
    for (const auto& [t, msg] : {std::pair{start, std::array<uint8_t, 3>{0x90, note, velocity}},
                                 std::pair{start + length, std::array<uint8_t, 3>{0x80, note, 0}}}) {
      m.events.push_back({t, static_cast<uint32_t>(m.bytes.size()), 3});
      m.bytes.insert(m.bytes.end(), msg.begin(), msg.end());
    }
  }
  // At equal times note-offs go first, so that a note ending where the next one starts does not
  // cut that one short.
  std::stable_sort(m.events.begin(), m.events.end(), [&m](const midi_file_event_t& a, const midi_file_event_t& b) {
    const bool a_on = m.bytes[a.offset] == 0x90, b_on = m.bytes[b.offset] == 0x90;
    return a.time_ms != b.time_ms ? a.time_ms < b.time_ms : !a_on && b_on;
  });
  m.length_ms = m.events.empty() ? 0.0 : m.events.back().time_ms;
  return m;
}

void write_wav(const char* path, const std::vector<float>& interleaved, bool float_samples) {
  const std::vector<uint8_t> out = wav_file_bytes(interleaved, float_samples);
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path, "wb"), &std::fclose);
  if (!f || std::fwrite(out.data(), 1, out.size(), f.get()) != out.size())
    fail(std::string("cannot write ") + path);
}

} // namespace

int main(int argc, char** argv) {
  const options_t o = parse_options(argc, argv);
  midi_file_t events;
  if (o.midi) {
    const std::vector<uint8_t> data = read_file(o.midi, max_input_bytes);
    const midi_file_status_t status = midi_file_read(data.data(), data.size(), events);
    if (status != midi_file_status_t::ok)
      fail(std::string(o.midi) + ": " + midi_file_status_text(status));
  } else {
    events = parse_notes(o.notes);
  }
  const double total_ms = events.length_ms + o.tail_ms;
  if (!(total_ms <= max_length_ms))
    fail("the rendering would last more than an hour");
  const patch_t patch = load_patch(o);

  const std::vector<float> audio = render_midi_events(patch, events, total_ms, o.engine);
  write_wav(o.output, audio, o.float_samples);
  std::fprintf(stderr, "render_midi: %zu events, %.3f s (%s) written to %s\n", events.events.size(),
               static_cast<double>(audio.size() / 2) / 48000.0,
               render_polyphonic(patch, o.engine.voice_mode) ? "poly" : "mono", o.output);
  return 0;
}
