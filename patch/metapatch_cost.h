/*
 * Judges a patch by walking every slot of every section and adding up module costs. A module with
 * a cost hook is charged what the hook returns for its slot's bytes, others their fixed cost; an
 * oscillator slot holding a replicant is charged the previous slot's cost instead. Hooks return
 * unscaled percent and ignore their module argument, which only completes the common signature, so
 * scaling belongs to the total alone. Nothing caps that total, so it can exceed 100.
 */
#pragma once
// The cost model: each module's estimated share of the hardware's per-voice processing budget.

#include "patch/metapatch.h"

// The patch's cost in percent; 100 for a null patch.
float metapatch_cpu_load(uint8_t* data);

// Cost hooks of the modules whose cost depends on their settings.
float metapatch_section_general_module_reverb_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_mappings_module_mapping_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_osc_module_tressel_x3_cpu_load(uint8_t* slot, const metapatch_module_t* module);
// With quality byte 2 and voice byte 2 the table gives 29; the effect version of the same
// resonator gives 30.
float metapatch_section_osc_module_modal_resonator_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_osc_module_string_resonator_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_osc_module_melodica_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_fx_module_modal_resonator_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_fx_module_string_resonator_cpu_load(uint8_t* slot, const metapatch_module_t* module);
// Byte 64 is density 0.5 and costs about 18.57; bytes 26 to 51 cost a flat 15.
float metapatch_section_fx_module_granular_processor_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_fx_module_fm_operator_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_fx_module_crossfolder_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_fx_module_ringmod_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_fx_module_xormod_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_fx_module_cmpmod_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_fx_module_crossfader_drive_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_fx_module_saturating_amplifier_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_fx_module_drive_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_fx_module_compressor_cpu_load(uint8_t* slot, const metapatch_module_t* module);
float metapatch_section_fx_module_noise_gate_cpu_load(uint8_t* slot, const metapatch_module_t* module);
