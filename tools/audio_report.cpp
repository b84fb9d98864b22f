// vantor-audio-report: what a WAV kept by `vantor --audio-out` measures. Loudness per the
// broadcast standards (K-weighted, gated, LUFS), the true peak, the offset from zero and the
// largest jump between two samples, for the mix and, when they lie beside it, for its music and
// effects buses; and at every music change (the .cues beside it) the largest jump there against
// the music's own.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioMeter.hpp"
#include "engine/audio/CaptureAudioDevice.hpp"
#include "engine/audio/WavFile.hpp"

namespace {

using eng::AudioMeter;

std::string Beside(const std::string& path, const std::string& part) {
    return eng::CaptureAudioDevice::Beside(path, part);
}

struct Range {
    double from = 0, to = 1e30;
};

std::span<const float> Part(const eng::WavFile::Audio& a, Range r) {
    const size_t frames = a.frames();
    const auto first = std::min(frames, static_cast<size_t>(std::max(0.0, r.from) * a.sampleRate));
    const auto last = std::min(frames, static_cast<size_t>(std::max(0.0, r.to) * a.sampleRate));
    const auto ch = static_cast<size_t>(a.channels);
    return {a.samples.data() + first * ch, (last > first ? last - first : 0) * ch};
}

std::string Db(double level) {
    char b[32];
    std::snprintf(b, sizeof b, "%.1f", AudioMeter::ToDb(std::fabs(level)));
    return b;
}

void Row(const char* what, const eng::WavFile::Audio& a, Range r) {
    const std::span<const float> s = Part(a, r);
    if (s.empty()) {
        std::printf("  %-8s (nothing in this range)\n", what);
        return;
    }
    const double integrated = AudioMeter::IntegratedLoudness(s, a.channels, a.sampleRate);
    std::printf("  %-8s %8.1f LUFS %9.1f LUFS %8s dBTP %9s dBFS %9.4f\n", what, integrated,
                AudioMeter::MaxMomentaryLoudness(s, a.channels, a.sampleRate),
                Db(AudioMeter::TruePeak(s, a.channels)).c_str(),
                Db(AudioMeter::DcOffset(s, a.channels)).c_str(), AudioMeter::LargestStep(s, a.channels));
}

} // namespace

int main(int argc, char** argv) {
    std::string path;
    Range range;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--from" || a == "--to") && i + 1 < argc) {
            (a == "--from" ? range.from : range.to) = std::atof(argv[++i]);
        } else if (a == "--help" || a[0] == '-') {
            std::fprintf(a == "--help" ? stdout : stderr,
                         "usage: vantor-audio-report FILE.wav [--from SECONDS] [--to SECONDS]\n");
            return a == "--help" ? 0 : 2;
        } else {
            path = a;
        }
    }
    if (path.empty()) {
        std::fprintf(stderr, "usage: vantor-audio-report FILE.wav [--from SECONDS] [--to SECONDS]\n");
        return 2;
    }
    eng::WavFile::Audio mix, music, effects;
    std::string error;
    if (!eng::WavFile::Read(path, mix, error)) {
        std::fprintf(stderr, "vantor-audio-report: %s\n", error.c_str());
        return 1;
    }
    const bool buses = eng::WavFile::Read(Beside(path, "music.wav"), music, error) &&
                       eng::WavFile::Read(Beside(path, "effects.wav"), effects, error);
    const double seconds = double(mix.frames()) / mix.sampleRate;
    range.to = std::min(range.to, seconds);
    std::printf("%s: %.2f s, %d Hz, %d channels; measured from %.2f s to %.2f s\n", path.c_str(), seconds,
                mix.sampleRate, mix.channels, range.from, range.to);
    std::printf("  %-8s %13s %14s %13s %14s %9s\n", "", "integrated", "loudest 400ms", "true peak",
                "DC offset", "max step");
    Row("mix", mix, range);
    if (buses) {
        Row("music", music, range);
        Row("effects", effects, range);
    }

    // Music changes: the largest jump within 50 ms of each, against the music bus's own largest
    // jump away from every change.
    std::ifstream cues(Beside(path, "cues"));
    std::vector<double> changes;
    for (std::string line; std::getline(cues, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        double t;
        if (in >> t && t >= range.from && t <= range.to) changes.push_back(t);
    }
    if (changes.empty()) return 0;
    const auto frameAt = [&](double t) { return static_cast<size_t>(std::max(0.0, t) * mix.sampleRate); };
    std::printf("  music changes (largest step within 50 ms: mix, music bus)\n");
    for (double t : changes)
        std::printf("    %8.3f s   %.4f   %.4f\n", t,
                    AudioMeter::LargestStep(mix.samples, mix.channels, frameAt(t - 0.05), frameAt(t + 0.05)),
                    buses ? AudioMeter::LargestStep(music.samples, music.channels, frameAt(t - 0.05),
                                                    frameAt(t + 0.05))
                          : 0.0);
    if (buses) {
        // Everywhere but within 50 ms before a change and the crossfade after it.
        double own = 0;
        size_t from = frameAt(range.from);
        for (double t : changes) {
            own = std::max(own,
                           AudioMeter::LargestStep(music.samples, music.channels, from, frameAt(t - 0.05)));
            from = frameAt(t + 0.55); // past the crossfade
        }
        own = std::max(own, AudioMeter::LargestStep(music.samples, music.channels, from, frameAt(range.to)));
        std::printf("    the music's own largest step elsewhere: %.4f\n", own);
    }
    return 0;
}
