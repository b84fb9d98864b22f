/*
 * Plays the engine's mix through the browser's Web Audio, with C++ holding the mixer callback and
 * sample buffer and JavaScript holding the context and its node. Prepare creates the one context,
 * kept in Module.vantorAudio, and Open starts a node that calls back through vantor_audio_pull
 * into Pull. The samples then travel either straight into a script processor's output or as
 * messages to a worklet that queues them. Close removes the node but keeps the context, so a later
 * Open reuses it along with the loaded worklet module.
 */
#include "engine/platform/web/WebAudioDevice.hpp"

#include <emscripten/emscripten.h>

#include <algorithm>

#include "engine/core/Log.hpp"

extern "C" {
// The audio context's pull, called from JavaScript.
EMSCRIPTEN_KEEPALIVE float* vantor_audio_pull(eng::WebAudioDevice* device, int frames) {
    return device->Pull(frames);
}
}

namespace eng {

namespace {

// clang-format off
// The context's sample rate, or 0 without Web Audio.
EM_JS(int, vantor_audio_prepare, (), {
    if (Module.vantorAudio) return Module.vantorAudio.ctx.sampleRate;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    let ctx;
    try {
        ctx = new Context({ latencyHint: "interactive" });
    } catch (e) {
        // A constructor that throws counts as having no Web Audio; Module.vantorAudio stays unset,
        // so a later call tries again.
        return 0;
    }
    const audio = { ctx: ctx, node: null, paused: false };
    Module.vantorAudio = audio;
    // Playing needs a gesture; any of these counts, and later ones do no harm.
    const unlock = () => {
        if (!audio.paused && ctx.state !== "running") ctx.resume().catch(() => {});
    };
    for (const type of ["pointerdown", "pointerup", "touchend", "keydown", "mousedown"])
        window.addEventListener(type, unlock, { capture: true, passive: true });
    return ctx.sampleRate;
});

EM_JS(int, vantor_audio_running, (), {
    return Module.vantorAudio && Module.vantorAudio.ctx.state === "running" ? 1 : 0;
});

// An audio worklet where the browser has one (secure pages: https, or this machine), else the
// older script processor node, which browsers are dropping.
EM_JS(void, vantor_audio_start, (void* device, int frames), {
    const audio = Module.vantorAudio;
    if (!audio || audio.node) return;
    audio.wanted = true;
    const pull = (n) => {
        const p = _vantor_audio_pull(device, n) >> 2;
        return HEAPF32.subarray(p, p + 2 * n);
    };
    const scriptNode = () => {
        const node = audio.ctx.createScriptProcessor(frames, 0, 2);
        node.onaudioprocess = (e) => {
            const out = e.outputBuffer;
            const n = out.length;
            const mix = pull(n);
            const left = out.getChannelData(0), right = out.getChannelData(1);
            for (let i = 0; i < n; ++i) {
                // The mix interleaves left and right: frame 3 is read from mix[6] and mix[7].
                left[i] = mix[2 * i];
                right[i] = mix[2 * i + 1];
            }
        };
        node.connect(audio.ctx.destination);
        audio.node = node;
    };
    if (!audio.ctx.audioWorklet || typeof AudioWorkletNode === "undefined") {
        scriptNode();
        return;
    }
    // The mixer's side, run in the worklet's scope from this function's source text: it plays the
    // interleaved chunks the page sends and asks for more while it still holds `ahead` of them,
    // so that a slow frame on the page's thread does not starve it.
    const scope = function () {
        class VantorMixer extends AudioWorkletProcessor {
            constructor(options) {
                super();
                // This function is rebuilt from its text, so it cannot see the page's variables;
                // chunk and ahead have to come in through processorOptions.
                this.chunk = options.processorOptions.chunk;
                this.ahead = options.processorOptions.ahead;
                this.queue = [];
                this.offset = 0;
                this.queuedFrames = 0;
                this.asked = 0;
                this.port.onmessage = (e) => {
                    this.queue.push(e.data);
                    this.queuedFrames += e.data.length / 2;
                    this.asked--;
                };
                this.ask();
            }
            ask() {
                // Requests in flight count as if already queued, so a slow reply is not asked for
                // again on every call. With ahead = 2, an empty queue sends two requests and
                // stops; once playback has eaten into two full chunks, one more goes out.
                while (this.queuedFrames + this.asked * this.chunk < this.ahead * this.chunk) {
                    this.asked++;
                    this.port.postMessage(0);
                }
            }
            process(inputs, outputs) {
                const left = outputs[0][0], right = outputs[0][1] || outputs[0][0];
                for (let i = 0; i < left.length; ++i) {
                    const chunk = this.queue[0];
                    if (!chunk) {
                        // Nothing has arrived yet: play silence and leave queuedFrames alone,
                        // since no queued frame was used.
                        left[i] = right[i] = 0;
                        continue;
                    }
                    left[i] = chunk[this.offset];
                    right[i] = chunk[this.offset + 1];
                    this.offset += 2;
                    this.queuedFrames--;
                    // Both offset and chunk.length count samples, two per frame, whereas
                    // queuedFrames counts frames.
                    if (this.offset >= chunk.length) {
                        this.queue.shift();
                        this.offset = 0;
                    }
                }
                this.ask();
                // Returning true keeps the processor alive though it has no inputs.
                return true;
            }
        }
        registerProcessor("vantor-mixer", VantorMixer);
    };
    // Loaded once: a processor's name may be registered only once in a context.
    if (!audio.worklet) {
        const source = "(" + scope.toString() + ")();";
        const url = URL.createObjectURL(new Blob([source], { type: "text/javascript" }));
        audio.worklet = audio.ctx.audioWorklet.addModule(url);
        // The catch only quiets the promise made by finally; a failed load still reaches the
        // rejection handler below, which falls back to the script node.
        audio.worklet.finally(() => URL.revokeObjectURL(url)).catch(() => {});
    }
    audio.worklet.then(() => {
        if (!audio.wanted || audio.node) return;
        const node = new AudioWorkletNode(audio.ctx, "vantor-mixer", {
            numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [2],
            processorOptions: { chunk: frames, ahead: 2 },
        });
        node.port.onmessage = () => {
            const chunk = pull(frames).slice();
            node.port.postMessage(chunk, [chunk.buffer]);
        };
        node.connect(audio.ctx.destination);
        audio.node = node;
    }, () => {
        if (audio.wanted && !audio.node) scriptNode();
    });
});

// Clearing `wanted` also covers a worklet module still loading: when it finishes, no node is made.
EM_JS(void, vantor_audio_stop, (), {
    const audio = Module.vantorAudio;
    if (!audio) return;
    audio.wanted = false;
    if (!audio.node) return;
    audio.node.onaudioprocess = null;
    if (audio.node.port) audio.node.port.onmessage = null;
    audio.node.disconnect();
    audio.node = null;
});

// The flag is remembered so that the gesture listeners do not resume a context paused on purpose.
EM_JS(void, vantor_audio_pause, (int paused), {
    const audio = Module.vantorAudio;
    if (!audio) return;
    audio.paused = !!paused;
    if (paused) audio.ctx.suspend().catch(() => {});
    else audio.ctx.resume().catch(() => {});
});
// clang-format on

} // namespace

// The JavaScript side holds a raw pointer to this device, so its node must be stopped before the
// object goes.
WebAudioDevice::~WebAudioDevice() {
    Close();
}

bool WebAudioDevice::Prepare() {
    if (mPrepared) return true;
    mSampleRate = vantor_audio_prepare();
    mPrepared = mSampleRate > 0;
    if (!mPrepared) Log::Warning("audio: this browser has no Web Audio; the game runs silent");
    return mPrepared;
}

bool WebAudioDevice::running() const {
    return mPrepared && vantor_audio_running() != 0;
}

// The requested rate is ignored: the context's own rate applies, and mSampleRate holds it after
// Prepare. True means the start was requested; the sound may still wait for the worklet to load or
// for a gesture.
bool WebAudioDevice::Open(int /*sampleRate*/, PullCallback pull) {
    Close();
    if (!Prepare()) return false;
    mPull = std::move(pull);
    mBuffer.assign(static_cast<size_t>(kPullFrames) * 2, 0.0f);
    vantor_audio_start(this, kPullFrames);
    mOpen = true;
    return true;
}

void WebAudioDevice::Close() {
    if (!mOpen) return;
    // The node is stopped before the callback is dropped, and mPrepared stays set because the
    // context lives on.
    vantor_audio_stop();
    mPull = nullptr;
    mOpen = false;
}

void WebAudioDevice::SetPaused(bool paused) {
    if (mPrepared) vantor_audio_pause(paused ? 1 : 0);
}

// Returns a pointer into mBuffer, which the next call overwrites; the worklet path therefore
// copies each chunk before posting it.
float* WebAudioDevice::Pull(int frames) {
    const size_t needed = static_cast<size_t>(std::max(0, frames)) * 2;
    if (mBuffer.size() < needed) mBuffer.resize(needed);
    // The mixer adds into the buffer; no mixer must still mean silence.
    std::fill(mBuffer.begin(), mBuffer.begin() + static_cast<std::ptrdiff_t>(needed), 0.0f);
    if (mPull) mPull(mBuffer.data(), frames);
    mPulled += frames;
    return mBuffer.data();
}

} // namespace eng
