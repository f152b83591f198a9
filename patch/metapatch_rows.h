#pragma once
// Compile-time builders for the module tables. A module's rows name its ordinal once: the builder
// stamps it into every record, with the byte index, which is the row's place. The panel layout is
// worked out from the rows' display positions.

#include "patch/metapatch.h"
#include "patch/metapatch_types.h"

#include <array>
#include <cstddef>
#include <cstdint>

// A parameter record as a module table writes it.
struct metapatch_param_row_t {
  const char* key;
  const char* name;
  const char* short_name;
  const char* description;
  uint8_t randomisable;
  uint8_t position; // display cell 0..31
  const metapatch_type_t* type;
  uint8_t default_value;
};

constexpr metapatch_param_t metapatch_param_record(uint8_t module, std::size_t index,
                                                   const metapatch_param_row_t& r) {
  return {r.key,  r.name, r.short_name, r.description, r.randomisable, r.position,
          module, static_cast<uint8_t>(index), r.type, r.default_value};
}

// Row k is byte k of the slot.
template <std::size_t N>
constexpr std::array<metapatch_param_t, N> metapatch_module_params(uint8_t module,
                                                                   const metapatch_param_row_t (&rows)[N]) {
  std::array<metapatch_param_t, N> params{};
  for (std::size_t k = 0; k < N; ++k)
    params[k] = metapatch_param_record(module, k, rows[k]);
  return params;
}

// Modules of a typed section: byte 0 is `type`, the module ordinal (of value type `kind`, never
// randomised, display position 0, default 0), so row k is byte k + 1.
struct metapatch_typed_params_t {
  const metapatch_type_t* kind;

  constexpr std::array<metapatch_param_t, 1> operator()(uint8_t module) const {
    return {metapatch_param_record(module, 0, {"type", "Type", "TYPE", nullptr, 0, 0, kind, 0})};
  }

  template <std::size_t N>
  constexpr std::array<metapatch_param_t, N + 1> operator()(uint8_t module,
                                                            const metapatch_param_row_t (&rows)[N]) const {
    std::array<metapatch_param_t, N + 1> params{};
    params[0] = (*this)(module)[0];
    for (std::size_t k = 0; k < N; ++k)
      params[k + 1] = metapatch_param_record(module, k + 1, rows[k]);
    return params;
  }
};

inline constexpr metapatch_typed_params_t metapatch_osc_params{&metapatch_type_osc_type};
inline constexpr metapatch_typed_params_t metapatch_fx_params{&metapatch_type_fx_type};
inline constexpr metapatch_typed_params_t metapatch_mod_params{&metapatch_type_mod_type};

// Display position -> byte, metapatch_empty_cell where no parameter shows. Two parameters in one
// cell, or a cell past 31, stop the build.
template <std::size_t N>
constexpr std::array<uint8_t, 32> metapatch_layout(const std::array<metapatch_param_t, N>& params) {
  std::array<uint8_t, 32> layout{};
  layout.fill(metapatch_empty_cell);
  for (const metapatch_param_t& p : params) {
    if (p.position >= layout.size() || layout[p.position] != metapatch_empty_cell)
      throw "two parameters in one display cell";
    layout[p.position] = p.index;
  }
  return layout;
}
