// WAV files of the mixed sound, so that what the game plays can be kept and measured. Written as
// 32-bit float (nothing is lost or clipped on the way to the file) and streamed: the sizes in
// the header are filled in at Close. Reading takes float or 16-bit PCM, one or two channels.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace eng {

class WavFile {
public:
    // Appends frames to a file as they come.
    class Writer {
    public:
        Writer() = default;
        ~Writer() { Close(); }
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;

        // Logs and returns false when the file cannot be made.
        bool Open(const std::string& path, int sampleRate, int channels);
        void Write(const float* interleaved, size_t frames);
        // Fills in the sizes and closes; false when a write failed on the way.
        bool Close();
        bool isOpen() const { return mFile != nullptr; }
        size_t frames() const { return mFrames; }

    private:
        std::FILE* mFile = nullptr;
        std::string mPath;
        int mRate = 0;
        int mChannels = 0;
        size_t mFrames = 0;
        bool mFailed = false;
    };

    struct Audio {
        int sampleRate = 0;
        int channels = 0;
        std::vector<float> samples; // interleaved
        size_t frames() const { return channels ? samples.size() / static_cast<size_t>(channels) : 0; }
    };
    // False with `error` set for a file that is missing or not a WAV this reads.
    static bool Read(const std::string& path, Audio& out, std::string& error);
};

} // namespace eng
