#include "engine/platform/web/WebRenderDevice.hpp"

#include <GLES3/gl3.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstddef>
#include <string>

#include "engine/core/Assert.hpp"
#include "engine/core/Log.hpp"

namespace eng {

namespace {

// Positions arrive in output pixels from the top-left; clip space has y up.
constexpr const char* kVertexShader = R"(#version 300 es
uniform vec2 uScreen;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D uTexture;
in vec2 vUv;
in vec4 vColor;
out vec4 outColor;
void main() {
    outColor = texture(uTexture, vUv) * vColor;
}
)";

GLuint Compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        Log::Error(std::string("render: shader refused: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

WebRenderDevice::~WebRenderDevice() {
    Close();
}

void WebRenderDevice::MakeCurrent() const {
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(mContext));
}

bool WebRenderDevice::Open(const char* canvasSelector) {
    Close();
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = false; // the page behind never shows through
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false; // as the desktop draws: no multisampling, a cheaper frame on phones
    attrs.premultipliedAlpha = false;
    attrs.preserveDrawingBuffer = false;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(canvasSelector, &attrs);
    if (ctx <= 0) {
        Log::Error("render: this browser offers no WebGL 2 on the page");
        return false;
    }
    mContext = ctx;
    MakeCurrent();

    const GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) {
        Close();
        return false;
    }
    mProgram = glCreateProgram();
    glAttachShader(mProgram, vs);
    glAttachShader(mProgram, fs);
    glLinkProgram(mProgram);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &linked);
    if (!linked) {
        Log::Error("render: shader program refused");
        Close();
        return false;
    }
    glUseProgram(mProgram);
    mScreenUniform = glGetUniformLocation(mProgram, "uScreen");
    glUniform1i(glGetUniformLocation(mProgram, "uTexture"), 0);

    glGenVertexArrays(1, &mVertexArray);
    glBindVertexArray(mVertexArray);
    glGenBuffers(1, &mVertexBuffer);
    glGenBuffers(1, &mIndexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mVertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mIndexBuffer);
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // rgba8 with r in the lowest byte: the bytes in memory are r, g, b, a.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, color)));

    // Straight alpha for the colour, as SDL's blend mode; alpha accumulates as coverage.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);

    glGenTextures(1, &mWhite);
    glBindTexture(GL_TEXTURE_2D, mWhite);
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    mBoundTexture = mWhite;

    int w = 0, h = 0;
    emscripten_get_canvas_element_size(canvasSelector, &w, &h);
    SetOutputSize(w, h);
    return true;
}

void WebRenderDevice::Close() {
    if (!mContext) return;
    MakeCurrent();
    mTextures.Clear([](GLuint t) { glDeleteTextures(1, &t); });
    if (mWhite) glDeleteTextures(1, &mWhite);
    if (mVertexBuffer) glDeleteBuffers(1, &mVertexBuffer);
    if (mIndexBuffer) glDeleteBuffers(1, &mIndexBuffer);
    if (mVertexArray) glDeleteVertexArrays(1, &mVertexArray);
    if (mProgram) glDeleteProgram(mProgram);
    mWhite = mVertexBuffer = mIndexBuffer = mVertexArray = mProgram = 0;
    mVertexCapacity = mIndexCapacity = 0;
    emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(mContext));
    mContext = 0;
}

void WebRenderDevice::SetOutputSize(int width, int height) {
    mWidth = std::max(0, width);
    mHeight = std::max(0, height);
    if (!mContext) return;
    glViewport(0, 0, mWidth, mHeight);
    glUniform2f(mScreenUniform, static_cast<float>(std::max(1, mWidth)),
                static_cast<float>(std::max(1, mHeight)));
}

size_t WebRenderDevice::textureCount() const {
    return mTextures.count();
}

TextureId WebRenderDevice::CreateTexture(int width, int height) {
    if (!mContext || width <= 0 || height <= 0) return 0;
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, width, height);
    if (glGetError() != GL_NO_ERROR) {
        Log::Error("render: cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                   " texture");
        glDeleteTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, mBoundTexture);
        return 0;
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    mBoundTexture = t;
    return mTextures.Add(t);
}

void WebRenderDevice::UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* rgba,
                                    int pitch) {
    const GLuint t = mTextures.Get(id);
    if (!ENG_ASSERT(t, "bad texture id")) return;
    if (width <= 0 || height <= 0) return;
    Flush(); // the frame's batches so far see the texture as it was
    glBindTexture(GL_TEXTURE_2D, t);
    mBoundTexture = t;
    glPixelStorei(GL_UNPACK_ROW_LENGTH, pitch / 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

void WebRenderDevice::DestroyTexture(TextureId id) {
    if (id == 0) return; // no texture: nothing to free
    Flush();
    const GLuint t = mTextures.Remove(id);
    if (!ENG_ASSERT(t, "bad texture id")) return;
    if (mBoundTexture == t) mBoundTexture = 0;
    glDeleteTextures(1, &t);
}

void WebRenderDevice::Clear(Color color) {
    if (!mContext) return;
    Flush();
    // The whole target, whatever the clip, so a frame starts clean (as on the desktop).
    glDisable(GL_SCISSOR_TEST);
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void WebRenderDevice::SetClip(std::optional<RectInt> clip) {
    mClipped = clip.has_value();
    if (clip) mClip = {clip->x, clip->y, std::max(0, clip->width), std::max(0, clip->height)};
}

void WebRenderDevice::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                    const uint32_t* indices, int indexCount) {
    if (!mContext || vertexCount <= 0 || indexCount < 3) return;
    const GLuint known = mTextures.Get(texture);
    // A bad id draws plain colour in release builds, as on the desktop.
    ENG_ASSERT(texture == 0 || known, "bad texture id");
    const GLuint t = known ? known : mWhite;
    ++mStats.drawCalls;
    mStats.triangles += indexCount / 3;
    const uint32_t base = static_cast<uint32_t>(mVertices.size());
    const uint32_t first = static_cast<uint32_t>(mIndices.size());
    mVertices.insert(mVertices.end(), vertices, vertices + vertexCount);
    for (int i = 0; i < indexCount; ++i) mIndices.push_back(base + indices[i]);
    // Batches of the same texture under the same clip in a row draw as one.
    if (!mBatches.empty()) {
        Batch& last = mBatches.back();
        if (last.texture == t && last.clipped == mClipped && (!mClipped || last.clip == mClip)) {
            last.indexCount += static_cast<uint32_t>(indexCount);
            return;
        }
    }
    mBatches.push_back({t, mClip, mClipped, first, static_cast<uint32_t>(indexCount)});
}

void WebRenderDevice::Flush() {
    if (!mContext || mBatches.empty()) return;
    // Streaming buffers grow to the largest frame and are then refilled in place.
    const size_t vBytes = mVertices.size() * sizeof(Vertex);
    const size_t iBytes = mIndices.size() * sizeof(uint32_t);
    if (vBytes > mVertexCapacity) {
        mVertexCapacity = std::max(vBytes, mVertexCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mVertexCapacity), nullptr, GL_STREAM_DRAW);
    }
    if (iBytes > mIndexCapacity) {
        mIndexCapacity = std::max(iBytes, mIndexCapacity * 2);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mIndexCapacity), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vBytes), mVertices.data());
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(iBytes), mIndices.data());
    bool scissor = false;
    RectInt box{-1, -1, -1, -1};
    glDisable(GL_SCISSOR_TEST);
    for (const Batch& b : mBatches) {
        if (b.clipped != scissor) {
            scissor = b.clipped;
            if (scissor)
                glEnable(GL_SCISSOR_TEST);
            else
                glDisable(GL_SCISSOR_TEST);
        }
        if (scissor && !(b.clip == box)) {
            box = b.clip;
            // Scissor boxes count rows from the bottom.
            glScissor(box.x, mHeight - box.y - box.height, box.width, box.height);
        }
        if (b.texture != mBoundTexture) {
            glBindTexture(GL_TEXTURE_2D, b.texture);
            mBoundTexture = b.texture;
        }
        glDrawElements(
            GL_TRIANGLES, static_cast<GLsizei>(b.indexCount), GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<uintptr_t>(b.firstIndex) * sizeof(uint32_t)));
    }
    mVertices.clear();
    mIndices.clear();
    mBatches.clear();
}

bool WebRenderDevice::ReadPixels(std::vector<uint8_t>& rgba) {
    if (!mContext || mWidth <= 0 || mHeight <= 0) return false;
    Flush();
    const size_t row = static_cast<size_t>(mWidth) * 4;
    rgba.resize(row * mHeight);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, mWidth, mHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; ours is top to bottom.
    std::vector<uint8_t> swap(row);
    for (int y = 0; y < mHeight / 2; ++y) {
        uint8_t* a = rgba.data() + y * row;
        uint8_t* b = rgba.data() + (mHeight - 1 - y) * row;
        std::copy(a, a + row, swap.data());
        std::copy(b, b + row, a);
        std::copy(swap.data(), swap.data() + row, b);
    }
    return true;
}

} // namespace eng
