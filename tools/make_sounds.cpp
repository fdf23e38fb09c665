// Writes the game's sounds as 22.05 kHz mono WAV files: whistle, kick, post,
// keeper, crowd ambience, cheer, groan, the commentator's shout and a music
// loop. Everything is synthesised here from oscillators, noise and filters,
// deterministically, so the files can be regenerated at will:
//   make_sounds [OUTPUT_DIR]      (default: assets/Sounds)
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
using Samples = std::vector<double>;

// State shared by the sounds that use noise. Each call moves it on, so a sound's samples depend on
// how many noise values were drawn before it; adding or reordering sounds changes the later ones.
uint32_t g_seed = 20201;
double Noise()
{
    // Unsigned arithmetic wraps at 32 bits, which serves as the generator's modulus.
    g_seed = g_seed * 1664525u + 1013904223u;
    // Dropping the low 8 bits, the least random ones of such a generator, leaves 24. Dividing by
    // 2^23 and subtracting 1 maps them to -1 up to just under 1.
    return static_cast<double>(g_seed >> 8) / 8388608.0 - 1.0;
}

// The length is cut to whole samples: 0.35 s is 7717.5 and gives 7717.
Samples Make(double seconds) { return Samples(static_cast<size_t>(seconds * kRate), 0.0); }
double T(size_t i) { return static_cast<double>(i) / kRate; }

// A two-pole band-pass (RBJ cookbook, constant peak gain).
struct BandPass {
    // The filter remembers its last two inputs and outputs, so each signal needs its own instance,
    // fed once per sample in order.
    double b0, b2, a1, a2, x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    BandPass(double freq, double q)
    {
        // A higher q makes alpha smaller and the band narrower. The coefficient of the previous
        // input is zero for this filter, so it is not stored.
        const double w = 2 * kPi * freq / kRate, alpha = std::sin(w) / (2 * q), a0 = 1 + alpha;
        b0 = alpha / a0;
        b2 = -alpha / a0;
        a1 = -2 * std::cos(w) / a0;
        a2 = (1 - alpha) / a0;
    }
    double operator()(double x)
    {
        const double y = b0 * x + b2 * x2 - a1 * y1 - a2 * y2;
        // The older values are overwritten first; the other way round, both slots would end up
        // holding the newest sample.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

struct LowPass {
    // The output moves a fraction k of the way to the input at each step. At 700 Hz k is about
    // 0.18, and a higher cutoff brings it nearer to 1.
    double k, y = 0;
    explicit LowPass(double freq) : k(1 - std::exp(-2 * kPi * freq / kRate)) {}
    double operator()(double x) { return y += k * (x - y); }
};

void Normalise(Samples& s, double peak)
{
    double m = 0;
    for (double v : s)
        m = std::max(m, std::abs(v));
    // A silent clip has no peak to scale by and is left as it is, which avoids a division by zero.
    if (m > 0)
        for (double& v : s)
            v *= peak / m;
}

// Fades both ends so a one-shot never clicks.
void Fade(Samples& s, double in, double out)
{
    const size_t a = static_cast<size_t>(in * kRate), b = static_cast<size_t>(out * kRate);
    // The ramps start from zero at the outermost samples. The size check keeps a fade longer than
    // the clip in bounds, and a fade of zero length skips the loop and its division.
    for (size_t i = 0; i < a && i < s.size(); ++i)
        s[i] *= static_cast<double>(i) / a;
    for (size_t i = 0; i < b && i < s.size(); ++i)
        s[s.size() - 1 - i] *= static_cast<double>(i) / b;
}

bool Write(const std::filesystem::path& file, const Samples& s)
{
    std::ofstream out(file, std::ios::binary);
    // The integers are written in the machine's own byte order, so the header and samples are
    // right only on a little-endian host, as WAV requires.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const uint32_t bytes = static_cast<uint32_t>(s.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36, plus the samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes: PCM, one channel, the sample rate, bytes per second, 2 bytes
    // per frame and 16 bits per sample.
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Clamping comes before the cast because converting an out-of-range double to a 16-bit integer
    // is undefined.
    for (double v : s)
        u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -1.0, 1.0) * 32767)));
    // The stream keeps its failure state, so a file that could not be opened is reported here too.
    return static_cast<bool>(out);
}

Samples Whistle()
{
    Samples s = Make(0.9);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        const double trill = 0.5 + 0.5 * std::sin(2 * kPi * 28 * t); // the pea rattling
        // The pitch wobbles, so the phase is summed step by step; multiplying a changing frequency
        // by t would bend the pitch wrongly.
        phase += 2 * kPi * (2950 + 90 * std::sin(2 * kPi * 28 * t)) / kRate;
        // Rises over 20 ms, holds until 0.7 s and falls to zero at 0.9 s, the clip's end, so no
        // separate fade is needed.
        const double env = std::min(1.0, t / 0.02) * (t < 0.7 ? 1.0 : std::max(0.0, 1 - (t - 0.7) / 0.2));
        s[i] = env * (0.7 + 0.3 * trill) * (std::sin(phase) + 0.15 * std::sin(2 * phase)) + 0.03 * Noise() * env;
    }
    Normalise(s, 0.8);
    return s;
}

Samples Kick()
{
    Samples s = Make(0.3);
    double phase = 0;
    LowPass lp(2500);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        // The pitch drops from 165 Hz towards 55 Hz. The noise dies away far faster than the tone,
        // leaving a short slap followed by a thump.
        phase += 2 * kPi * (55 + 110 * std::exp(-t * 30)) / kRate;
        s[i] = std::exp(-t * 14) * std::sin(phase) + lp(Noise()) * std::exp(-t * 120) * 1.5;
    }
    Normalise(s, 0.9);
    Fade(s, 0.001, 0.05);
    return s;
}

Samples Post()
{
    Samples s = Make(1.4);
    // Each row is frequency, level and decay rate. The frequencies are not whole multiples of the
    // lowest, which gives a metallic ring, and the higher ones fade sooner.
    const double partials[][3] = {{523, 1.0, 3.0}, {1207, 0.6, 4.5}, {1984, 0.45, 6.0}, {2771, 0.3, 8.0}, {3690, 0.2, 11.0}};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        double v = Noise() * std::exp(-t * 200) * 0.8;
        for (const auto& p : partials)
            v += p[1] * std::exp(-t * p[2]) * std::sin(2 * kPi * p[0] * t);
        s[i] = v;
    }
    Normalise(s, 0.85);
    Fade(s, 0.001, 0.1);
    return s;
}

Samples Keeper()
{
    Samples s = Make(0.35);
    LowPass lp(700);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        s[i] = lp(Noise()) * std::exp(-t * 25) * 3 + 0.6 * std::sin(2 * kPi * 95 * t) * std::exp(-t * 18);
    }
    Normalise(s, 0.85);
    Fade(s, 0.002, 0.05);
    return s;
}

// Many voices: band-limited noise with a slow swell that repeats exactly
// over the clip, so it loops without a seam.
Samples Crowd(double seconds, double brightness, double swell)
{
    Samples s = Make(seconds);
    BandPass low(420 * brightness, 0.7), mid(1100 * brightness, 0.9), high(2600 * brightness, 1.2);
    // A whole number of swells fits the clip, 4 for 8 s, so the modulation ends where it began.
    const double cycles = std::round(seconds / 2.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        const double n = Noise();
        const double mod = 0.75 + 0.25 * std::sin(2 * kPi * cycles * t / seconds) * swell +
                           0.1 * std::sin(2 * kPi * 3 * cycles * t / seconds + 1.3);
        s[i] = mod * (low(n) * 1.0 + mid(n) * 0.7 + high(n) * 0.35);
    }
    // Blend the tail into the head so the filters' start-up does not click at the loop point.
    const size_t blend = kRate / 4;
    // The first sample is taken entirely from the start of the tail, which is exactly what
    // followed the last sample kept. The clip must be longer than the quarter second blended, and
    // comes out that much shorter: 8 s becomes 7.75 s.
    for (size_t i = 0; i < blend; ++i) {
        const double w = static_cast<double>(i) / blend;
        s[i] = s[i] * w + s[s.size() - blend + i] * (1 - w);
    }
    s.resize(s.size() - blend);
    Normalise(s, 0.6);
    return s;
}

Samples Cheer()
{
    // A swell of 0 switches off the slow wave and leaves only the faster ripple; after the blend
    // 2.95 s remain to be shaped.
    Samples s = Crowd(3.2, 1.5, 0.0);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        s[i] *= std::min(1.0, t / 0.35) * (t > 2.2 ? std::max(0.0, 1 - (t - 2.2) / 0.8) : 1.0);
    }
    Normalise(s, 0.85);
    return s;
}

Samples Groan()
{
    Samples s = Make(2.0);
    BandPass f1(320, 3), f2(800, 4);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        // The pitch sinks from 190 Hz to 130 Hz over the two seconds.
        phase += 2 * kPi * (190 - 60 * t / 2.0) / kRate;
        const double saw = std::fmod(phase / (2 * kPi), 1.0) * 2 - 1;
        const double src = 0.5 * saw + 0.8 * Noise();
        const double env = std::min(1.0, t / 0.15) * std::max(0.0, 1 - t / 2.0);
        s[i] = env * (f1(src) + 0.6 * f2(src));
    }
    Normalise(s, 0.8);
    Fade(s, 0.01, 0.1);
    return s;
}

// A long "gooooal": a glottal buzz through vowel formants that move from
// "o" to "a" and close on an "l".
Samples Commentator()
{
    Samples s = Make(2.6);
    double phase = 0;
    BandPass f1a(500, 5), f2a(900, 6), f1b(750, 5), f2b(1200, 6), f3(2600, 8);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        // The pitch climbs from 165 Hz to 210 Hz in the first half second, with a vibrato of 6 Hz
        // either way.
        const double pitch = 165 + 45 * std::min(1.0, t / 0.5) + 6 * std::sin(2 * kPi * 5.5 * t);
        phase += 2 * kPi * pitch / kRate;
        double buzz = 0;
        for (int h = 1; h <= 12; ++h)
            buzz += std::sin(h * phase) / h;
        buzz += 0.05 * Noise();
        const double toA = std::clamp((t - 1.6) / 0.4, 0.0, 1.0);
        // Both vowel filter pairs run on each sample even while their weight is zero, so their
        // state is current when the crossfade from 1.6 s to 2.0 s needs them.
        const double vowel = (1 - toA) * (f1a(buzz) + 0.5 * f2a(buzz)) + toA * (f1b(buzz) + 0.6 * f2b(buzz)) + 0.15 * f3(buzz);
        const double env = std::min(1.0, t / 0.05) * (t < 2.3 ? 1.0 : std::max(0.0, 1 - (t - 2.3) / 0.3));
        s[i] = env * vowel;
    }
    Normalise(s, 0.85);
    Fade(s, 0.01, 0.05);
    return s;
}

// Four bars at 120 bpm: C - G - Am - F with bass, pads and a light beat.
Samples Music()
{
    const double beat = 0.5, bar = 4 * beat;
    // A bar lasts 2 s, and the four bars are played twice, giving 16 s.
    Samples s = Make(4 * bar * 2);
    const double chords[4][3] = {{261.63, 329.63, 392.0}, {196.0, 246.94, 293.66}, {220.0, 261.63, 329.63}, {174.61, 220.0, 261.63}};
    const double bass[4] = {65.41, 49.0, 55.0, 43.65};
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = T(i);
        const int c = static_cast<int>(t / bar) % 4;
        const double inBeat = std::fmod(t, beat), inBar = std::fmod(t, bar);
        double v = 0;
        // The arcsine of a sine is a triangle wave reaching pi / 2, and the factor 2 / pi brings
        // it back to 1.
        for (double f : chords[c]) // soft triangle pads
            v += 0.12 * (2 / kPi) * std::asin(std::sin(2 * kPi * f * t)) * (0.7 + 0.3 * std::exp(-inBar * 1.5));
        // The bass jumps up an octave on every second beat.
        const double bassNote = bass[c] * (std::fmod(t, 2 * beat) < beat ? 1.0 : 2.0);
        v += 0.35 * std::sin(2 * kPi * bassNote * t) * std::exp(-inBeat * 3);
        // Uses the time within the beat, not t, so each drum hit starts from the same phase and
        // sounds alike.
        v += 0.5 * std::sin(2 * kPi * (50 + 80 * std::exp(-inBeat * 40)) * inBeat) * std::exp(-inBeat * 12); // kick
        // Shifted by half a beat, this restarts from zero at 0.25 s, 0.75 s and so on, between the
        // drum hits.
        const double half = std::fmod(t + beat / 2, beat);
        v += 0.08 * Noise() * std::exp(-half * 60); // off-beat hat
        s[i] = v;
    }
    Normalise(s, 0.7);
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path dir = argc > 1 ? argv[1] : "assets/Sounds";
    std::filesystem::create_directories(dir);
    struct Item {
        const char* name;
        Samples samples;
    };
    // The sounds are all rendered before the first file is written. Braced initialisers are
    // evaluated from left to right, which fixes the order in which they draw noise.
    const Item items[] = {
        {"whistle", Whistle()}, {"kick", Kick()}, {"post", Post()}, {"keeper", Keeper()},
        {"crowd", Crowd(8.0, 1.0, 1.0)}, {"cheer", Cheer()}, {"groan", Groan()},
        {"commentator", Commentator()}, {"music", Music()},
    };
    for (const auto& item : items) {
        const auto file = dir / (std::string(item.name) + ".wav");
        // The first failure ends the run with exit code 1; files already written stay in place.
        if (!Write(file, item.samples)) {
            std::fprintf(stderr, "make_sounds: cannot write %s\n", file.string().c_str());
            return 1;
        }
        std::printf("%-12s %5.2f s  %s\n", item.name, static_cast<double>(item.samples.size()) / kRate, file.string().c_str());
    }
    return 0;
}
