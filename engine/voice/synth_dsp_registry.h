#pragma once
// Registries of module kinds: one table per kind (oscillator, effect, modulator) from catalogue
// ordinal to a builder that constructs the module in place in a slot's instance area and binds
// its external buffer. A model takes one row in its kind's table; the row refuses at compile time
// a class that does not fit the slot.

#include "engine/voice/synth_dsp_module.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>

// Whether a module class of kind Base fits its slot's instance area.
template <class Base, class T>
inline constexpr bool synth_dsp_fits = std::is_same_v<Base, synth_dsp_osc>  ? synth_dsp_osc_fits<T>
                                       : std::is_same_v<Base, synth_dsp_fx> ? synth_dsp_fx_fits<T>
                                                                            : synth_dsp_mod_fits<T>;

template <class Base>
class synth_dsp_registry {
public:
  using builder_t = Base* (*)(uint8_t* obj, uint8_t* data);
  static constexpr size_t ordinal_count = 256;

  // Row `ordinal` builds a T.
  template <class T>
  constexpr void add(uint8_t ordinal) {
    static_assert(std::is_base_of_v<Base, T>, "module of another kind");
    static_assert(synth_dsp_fits<Base, T>, "module larger than its slot's instance area");
    rows_[ordinal] = &build<T>;
  }

  // Builds the module of ordinal `type` (low 8 bits) at `obj` and calls its `setup(data)`; an
  // ordinal without a row writes nothing and returns null.
  Base* make(uint32_t type, uint8_t* obj, uint8_t* data) const {
    const builder_t b = rows_[type & 0xFF];
    return b ? b(obj, data) : nullptr;
  }

  constexpr bool has(uint32_t type) const { return rows_[type & 0xFF] != nullptr; }

private:
  template <class T>
  static Base* build(uint8_t* obj, uint8_t* data) {
    Base* module = new (obj) T();
    module->setup(data);
    return module;
  }

  std::array<builder_t, ordinal_count> rows_{};
};
