// The baseline of a cold start: the least a process of the game's kind does before it can show a frame.
// Headless, it starts and ends. With --window it sets SDL's video up as the game's window platform does,
// opens a window of the game's size with an OpenGL 3.3 core context, clears and shows one frame and reads
// the window's events. It marks its steps on stderr as the game's --startup-trace does.
#include <SDL.h>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <epoxy/gl.h>

namespace {

void Mark(const char* step) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "startup %.6f %s\n", static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9, step);
}

int ShowOneFrame() {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        std::fprintf(stderr, "bare start: %s\n", SDL_GetError());
        return 1;
    }
    SDL_GL_SetSwapInterval(0);
    Mark("platform ready (window, GL)");
    SDL_ShowWindow(window);
    glClearColor(0.2F, 0.3F, 0.4F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);
    SDL_GL_SwapWindow(window);
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
    }
    Mark("first frame");
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Mark("main entered");
    if (argc > 1 && std::strcmp(argv[1], "--window") == 0) {
        return ShowOneFrame();
    }
    Mark("first frame");
    return 0;
}
