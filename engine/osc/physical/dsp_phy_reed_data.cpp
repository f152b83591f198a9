// The four reed presets (Reed One, Flute, Duduk, Brisainet): their controls, the pitch correction
// T0 at every note from 32 to 104, and the offsets T1..T5 at the six anchor notes 32, 48, 60, 72,
// 84 and 104 (between them the engine interpolates linearly).

#include "engine/osc/physical/dsp_phy_saxofony.h"

// Supplies the constants that dsp_phy_reed_one scales, rounds and adds to the played controls.
// Correction entry i belongs to note 32 + i, so the 73 entries must stay complete and in order.
// The offset rows feed, from T1 to T5, reflection, growl, pitch modulation, loss cutoff and output
// gain. A T5 of -1 makes the output factor 1 + T5 zero, so Flute is silent from note 32 to 48.
// Some controls are rounded to a choice: the growl source 0.722523 of Reed One becomes 3 x
// 0.722523 + 0.5 = 2.67, thus source 2, and a small edit can switch it.
constinit const dsp_phy_reed_preset_t dsp_phy_reed_presets[dsp_phy_reed_preset_count] = {
    // reed_one
    {
        .reflection = 0.283955f,
        .split = 0.328357f,
        .growl = 0.0f,
        .growl_ratio = 1.0f,
        .growl_octave = 0.221532f,
        .pitch_modulation = 0.170355f,
        .growl_source = 0.722523f,
        .reed_shape = 0.254385f,
        .loss_filter_type = 0.577501f,
        .breath_brightness = 0.0f,
        .brightness = 0.0f,
        .am_depth = 0.64601f,
        .am_polarity = 0.0f,
        .dc_cutoff = 0.010191f,
        .alternative_reed = 0.0f,
        .noise = 0.410903f,
        .noise_lowpass1 = 0.402938f,
        .noise_lowpass2 = 0.259479f,
        .reed_offset = 0.64276f,
        .dispersion = 0.193925f,
        .octave_shift = 0.502065f,
        .transposition = 0.632972f,
        .reed_stiffness = 0.148845f,
        .pitch_modulation_base = 0.36263f,
        .stiffness_by_breath = 0.298538f,
        .noise_breath_shaping = 1.0f,
        .pitch_correction =
            {
                -3.0f,    -2.831f, -2.441f,  -1.707f,   -1.975f,  -1.951f,  -1.929f,  -1.904f,  -1.875f,  -1.856f,
                -1.829f,  -1.808f, -1.779f,  -1.752f,   -1.726f,  -1.697f,  -1.667f,  -1.64f,   -1.608f,  -1.572f,
                -1.537f,  -1.505f, -1.47f,   -1.428f,   -1.39f,   -1.342f,  -1.301f,  -1.252f,  -1.201f,  -1.145f,
                -1.086f,  -1.031f, -0.9681f, -0.9048f,  -0.8297f, -0.7611f, -0.6829f, -0.6092f, -0.5289f, -0.453f,
                -0.3618f, -0.272f, -0.17f,   -0.06588f, 0.04442f, 0.1609f,  0.2892f,  0.4235f,  0.5704f,  0.7338f,
                0.9064f,  1.098f,  1.293f,   1.496f,    1.719f,   1.94f,    2.178f,   2.429f,   2.68f,    2.946f,
                3.227f,   3.515f,  3.83f,    4.141f,    4.478f,   5.48f,    6.328f,   6.4f,     6.8f,     7.4f,
                8.0f,     8.0f,    8.0f,
            },
        .offsets =
            {
                {0.1444f, 0.001958f, 0.0f, 0.0f, 0.0f, -0.5231f},         // T1
                {-0.5905f, -0.1581f, 0.0f, -0.1168f, -0.5769f, -1.0f},    // T2
                {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.1213f},                  // T3
                {-0.4856f, -0.3114f, -0.1734f, -0.392f, -0.5657f, -1.0f}, // T4
                {-1.0f, 0.1497f, -0.2396f, -0.09241f, -0.1535f, -1.0f},   // T5
            },
    },
    // flute
    {
        .reflection = 0.665802f,
        .split = 0.374361f,
        .growl = 0.0f,
        .growl_ratio = 0.401187f,
        .growl_octave = 0.636403f,
        .pitch_modulation = 0.155709f,
        .growl_source = 0.793305f,
        .reed_shape = 1.0f,
        .loss_filter_type = 0.709138f,
        .breath_brightness = 0.472915f,
        .brightness = 0.0f,
        .am_depth = 0.256014f,
        .am_polarity = 1.0f,
        .dc_cutoff = 0.415448f,
        .alternative_reed = 1.0f,
        .noise = 0.131675f,
        .noise_lowpass1 = 0.614569f,
        .noise_lowpass2 = 0.127976f,
        .reed_offset = 0.403856f,
        .dispersion = 0.174183f,
        .octave_shift = 0.610668f,
        .transposition = 0.32812f,
        .reed_stiffness = 0.315289f,
        .pitch_modulation_base = 0.540865f,
        .stiffness_by_breath = 0.4247f,
        .noise_breath_shaping = 0.75029f,
        .pitch_correction =
            {
                -2.9f,    -2.9f,    -3.0f,    -3.0f,   -3.0f,     -2.966f,  -2.85f,   -2.747f,  -2.753f,  -2.582f,
                -2.668f,  -2.548f,  -2.514f,  -2.394f, -2.319f,   -2.217f,  -1.956f,  -1.967f,  -1.949f,  -2.1f,
                -1.987f,  -2.041f,  -1.954f,  -2.08f,  -1.984f,   -1.998f,  -1.951f,  -1.858f,  -1.829f,  -1.805f,
                -1.772f,  -1.771f,  -1.731f,  -1.697f, -1.647f,   -1.602f,  -1.56f,   -1.507f,  -1.456f,  -1.402f,
                -1.346f,  -1.289f,  -1.226f,  -1.159f, -1.087f,   -1.012f,  -0.9302f, -0.8446f, -0.7555f, -0.6535f,
                -0.5498f, -0.4358f, -0.314f,  -0.189f, -0.05027f, 0.09366f, 0.2474f,  0.4035f,  0.5687f,  0.7479f,
                0.9312f,  1.129f,   1.341f,   1.562f,  1.792f,    1.77f,    2.261f,   2.291f,   0.02795f, 0.03745f,
                0.04628f, 0.05448f, 0.06211f,
            },
        .offsets =
            {
                {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},            // T1
                {0.0f, 0.0f, 0.0f, 0.0f, -0.07473f, -0.9776f},   // T2
                {-0.547f, -0.3748f, -0.1345f, 0.0f, 0.0f, 0.0f}, // T3
                {-1.0f, -1.0f, -0.1231f, 0.0f, -0.1675f, 0.0f},  // T4
                {-1.0f, -1.0f, 0.0f, 0.0f, 0.0f, -1.0f},         // T5
            },
    },
    // duduk
    {
        .reflection = 0.695065f,
        .split = 0.684392f,
        .growl = 0.0f,
        .growl_ratio = 0.395022f,
        .growl_octave = 0.792524f,
        .pitch_modulation = 0.22457f,
        .growl_source = 0.793305f,
        .reed_shape = 0.5f,
        .loss_filter_type = 0.696923f,
        .breath_brightness = 0.495067f,
        .brightness = 0.547197f,
        .am_depth = 0.570975f,
        .am_polarity = 0.704922f,
        .dc_cutoff = 0.471999f,
        .alternative_reed = 0.358088f,
        .noise = 0.017375f,
        .noise_lowpass1 = 0.724434f,
        .noise_lowpass2 = 0.260793f,
        .reed_offset = 0.012737f,
        .dispersion = 0.5f,
        .octave_shift = 0.851447f,
        .transposition = 0.551066f,
        .reed_stiffness = 0.352222f,
        .pitch_modulation_base = 0.691732f,
        .stiffness_by_breath = 0.502117f,
        .noise_breath_shaping = 0.3773f,
        .pitch_correction =
            {
                0.0f,      0.0f,      0.0f,       0.0f,      -4.1f,    -3.9f,    -3.7f,    -3.6f,    -3.4f,
                -3.2f,     -3.0f,     -2.8f,      -2.662f,   -2.498f,  -2.4f,    -2.2f,    -2.1f,    -1.9f,
                -1.747f,   -1.629f,   -1.474f,    -1.334f,   -1.212f,  -1.105f,  -0.997f,  -0.9193f, -0.8054f,
                -0.7301f,  -0.6543f,  -0.5841f,   -0.5149f,  -0.4424f, -0.369f,  -0.3002f, -0.237f,  -0.1576f,
                -0.08808f, 0.09418f,  0.13f,      0.2897f,   0.3982f,  0.4306f,  0.54f,    0.6362f,  0.7187f,
                0.8842f,   1.05f,     1.164f,     1.263f,    1.427f,   1.65f,    1.732f,   1.897f,   2.162f,
                2.283f,    2.542f,    2.941f,     3.618f,    4.557f,   5.226f,   6.283f,   8.871f,   -0.04644f,
                -0.03162f, -0.01788f, -0.005121f, 0.006725f, 0.01773f, 0.02795f, 0.03745f, 0.04628f, 0.05448f,
                0.06211f,
            },
        .offsets =
            {
                {0.0f, 0.0f, 0.0f, 0.1518f, 1.0f, 0.0f},    // T1
                {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},       // T2
                {0.0f, 0.0f, 0.0f, 0.0f, -1.0f, 0.0f},      // T3
                {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},       // T4
                {-1.0f, 0.0f, 0.0f, 0.0f, -0.4122f, -1.0f}, // T5
            },
    },
    // brisainet
    {
        .reflection = 0.29223f,
        .split = 1.0f,
        .growl = 0.0f,
        .growl_ratio = 0.512549f,
        .growl_octave = 0.780579f,
        .pitch_modulation = 0.038211f,
        .growl_source = 0.671017f,
        .reed_shape = 1.0f,
        .loss_filter_type = 0.798036f,
        .breath_brightness = 0.0f,
        .brightness = 0.0f,
        .am_depth = 0.51407f,
        .am_polarity = 0.729366f,
        .dc_cutoff = 0.0f,
        .alternative_reed = 1.0f,
        .noise = 0.0f,
        .noise_lowpass1 = 0.382875f,
        .noise_lowpass2 = 1.0f,
        .reed_offset = 0.0f,
        .dispersion = 0.0f,
        .octave_shift = 0.811223f,
        .transposition = 0.614701f,
        .reed_stiffness = 0.481039f,
        .pitch_modulation_base = 0.5f,
        .stiffness_by_breath = 0.557637f,
        .noise_breath_shaping = 0.878755f,
        .pitch_correction =
            {
                -5.106f,  -5.063f,  -4.109f, -3.9f,    -3.6f,    -3.252f,  -2.82f,  -2.597f, -2.484f,  -2.16f,
                -2.12f,   -2.037f,  -2.062f, -1.917f,  -1.899f,  -1.802f,  -1.785f, -1.683f, -1.693f,  -1.655f,
                -1.67f,   -1.567f,  -1.495f, -1.399f,  -1.361f,  -1.36f,   -1.29f,  -1.111f, -0.9337f, -0.8291f,
                -0.7791f, -0.5938f, -0.451f, -0.3538f, -0.2575f, 0.02945f, 0.2961f, 0.4328f, 0.4631f,  0.7643f,
                0.9879f,  1.243f,   1.356f,  1.497f,   1.598f,   2.147f,   2.324f,  2.427f,  2.683f,   3.335f,
                3.612f,   4.151f,   4.23f,   4.422f,   4.562f,   4.939f,   5.315f,  6.192f,  6.76f,    7.403f,
                7.6f,     8.0f,     8.0f,    8.0f,     8.0f,     8.0f,     8.0f,    8.0f,    8.0f,     8.0f,
                8.0f,     8.0f,     8.0f,
            },
        .offsets =
            {
                {-0.9436f, 0.2919f, 0.0f, 0.0f, 0.6797f, 1.0f},         // T1
                {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},                   // T2
                {0.0f, -0.02621f, -0.07536f, -0.2453f, -0.8584f, 1.0f}, // T3
                {-1.0f, 0.0f, 0.0f, 0.0f, 0.6725f, 1.0f},               // T4
                {-0.9124f, 0.0f, 0.0f, 0.0f, 0.0f, -1.0f},              // T5
            },
    },
};
