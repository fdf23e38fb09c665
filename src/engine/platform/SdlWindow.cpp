// SDL window, GL context and the translation of SDL events.
#include "engine/platform/SdlWindow.h"

#include "engine/core/Log.h"
#include "engine/core/ProcessClock.h"
#include "engine/platform/GlDriverPreload.h"
#include "engine/platform/GlRenderer.h"
#include "engine/platform/TtfFontLibrary.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

namespace engine {
namespace {

// Keys not listed give Unknown, which PollEvents drops; typed characters arrive as SDL_TEXTINPUT
// instead. The phone's back key and Escape share one code.
KeyCode ToKeyCode(SDL_Keycode key)
{
    switch (key) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_TAB: return KeyCode::Tab;
    default: return KeyCode::Unknown;
    }
}

// SDL reads these attributes when it creates the window and the context, so they must be set
// before each attempt. The reset clears what the attempt before left behind: the
// forward-compatible flag of the desktop try must not reach the ES one.
void SetContextAttributes(bool gles)
{
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    if (!gles)
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

bool Fail(std::string* error, std::string message)
{
    // Logged first, because the move below may empty the message.
    Log::Write(LogPriority::Error, "[CreateSdlWindow] " + message);
    if (error)
        *error = std::move(message);
    return false;
}

} // namespace

// On success the SdlWindow takes over the window and the context. The failure paths after SDL has
// started release what exists by then, context before window before subsystem, and return null.
std::unique_ptr<Window> CreateSdlWindow(const WindowConfig& config, std::string* error)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Fail(error, std::string("No display: ") + SDL_GetError());
        return nullptr;
    }
    // Touch arrives as mouse events, so one pointer path serves both.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    // The opposite direction is off, so a mouse does not produce touch events as well.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");

    // The window loads the GL driver; a load begun at start-up ends here.
    FinishGlDriverPreload();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (config.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (config.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= config.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Desktop GL is tried first, then ES. Each try makes its own window, since the pixel format is
    // chosen when the window is created. A window whose context fails is destroyed and its pointer
    // cleared, so the check after the loop never sees a dead one.
    for (bool gles : {false, true}) {
        SetContextAttributes(gles);
        window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, config.size.x,
                                  config.size.y, flags);
        if (!window)
            continue;
        context = SDL_GL_CreateContext(window);
        if (context)
            break;
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (!window || !context) {
        // The error text is read before the subsystem quits, so shutting down cannot replace it.
        Fail(error, std::string("No OpenGL 3.3 core or ES 3.0 context: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The version query and the GL calls below need a current context.
    SDL_GL_MakeCurrent(window, context);
    // The version comes as major times 10 plus minor: 3.3 is 33 and ES 3.0 is 30, so both pass,
    // while 21 is refused and reported as 2.1.
    const int version = epoxy_gl_version();
    if (version < 30) {
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        Fail(error, "OpenGL " + std::to_string(version / 10) + "." + std::to_string(version % 10) + " is too old");
        return nullptr;
    }
    // A refused vsync is only logged, as the window works without it; when vsync was not asked
    // for, a failure here passes silently.
    if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0 && config.vsync)
        Log::Write(LogPriority::Warning, std::string("[CreateSdlWindow] No vsync: ") + SDL_GetError());
    Log::Write(LogPriority::Info, std::string("[CreateSdlWindow] ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER))
                                      + ", " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    if (!config.hidden) {
        // The window shows its first frame at once, cleared as the frames before
        // the first scene are, instead of waiting for the renderer and the game.
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        SDL_GL_SwapWindow(window);
        Log::Write(LogPriority::Info, "[CreateSdlWindow] First frame presented "
                                          + std::to_string(static_cast<int>(MillisecondsSinceProcessStart()))
                                          + " ms after the process started");
    }
    return std::make_unique<SdlWindow>(window, context, config.programCacheFolder);
}

// The context must be current on this thread: the constructor reads its renderer name and looks
// for a way to keep its back buffer.
SdlWindow::SdlWindow(SDL_Window* window, void* glContext, std::string programCacheFolder)
    : _window(window)
    , _glContext(glContext)
    , _programCacheFolder(std::move(programCacheFolder))
{
    // VANTARO_KEEP_BACK_BUFFER=0 draws every frame whole, for comparing.
    const char* keep = std::getenv("VANTARO_KEEP_BACK_BUFFER");
    // Only the exact text 0 turns this off; an unset variable or another value leaves it on. With
    // no _backBuffer, Present swaps as usual and BackBufferAge answers 0.
    if (!(keep && std::string(keep) == "0"))
        _backBuffer = GlxBackBuffer::ForCurrentContext(
            IsSoftwareRasteriser(reinterpret_cast<const char*>(glGetString(GL_RENDERER))));
}

SdlWindow::~SdlWindow()
{
    // The context goes before the window it draws to.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_glContext));
    SDL_DestroyWindow(_window);
    // SDL's video stays up until the program ends: closing it unloads the GL
    // driver, whose few allocations would then read as leaks to the sanitizer.
}

// Empties SDL's queue and appends to `out` in the order of arrival, without clearing what the
// caller already has there.
void SdlWindow::PollEvents(std::vector<InputEvent>& out)
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            out.push_back(InputEvent::Of(InputEventType::Quit));
            break;
        case SDL_WINDOWEVENT:
            // SIZE_CHANGED also comes when the program itself changes the size, which RESIZED does
            // not. The numbers are in window units, as in Size(), and can differ from
            // DrawableSize().
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                InputEvent r = InputEvent::Of(InputEventType::WindowResized);
                r.size = {e.window.data1, e.window.data2};
                out.push_back(r);
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                out.push_back(InputEvent::Of(InputEventType::FocusGained));
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                out.push_back(InputEvent::Of(InputEventType::FocusLost));
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            out.push_back(InputEvent::Of(InputEventType::EnteredBackground));
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            out.push_back(InputEvent::Of(InputEventType::EnteredForeground));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT) {
                // Moves and releases are passed on only while this is set, so hovering sends
                // nothing and a release without a press seen here is dropped. Other mouse buttons
                // are ignored.
                _pointerHeld = true;
                out.push_back(InputEvent::Pointer(InputEventType::PointerDown,
                                                  {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            }
            break;
        case SDL_MOUSEMOTION:
            if (_pointerHeld)
                out.push_back(InputEvent::Pointer(InputEventType::PointerMove,
                                                  {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && _pointerHeld) {
                _pointerHeld = false;
                out.push_back(InputEvent::Pointer(InputEventType::PointerUp,
                                                  {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
            }
            break;
        case SDL_KEYDOWN:
            if (KeyCode key = ToKeyCode(e.key.keysym.sym); key != KeyCode::Unknown) {
                InputEvent k = InputEvent::KeyPress(key);
                // Marks presses the system generates while a key is held, so a reader can tell
                // them from the first.
                k.repeat = e.key.repeat != 0;
                out.push_back(k);
            }
            break;
        case SDL_KEYUP:
            if (KeyCode key = ToKeyCode(e.key.keysym.sym); key != KeyCode::Unknown)
                out.push_back(InputEvent::KeyRelease(key));
            break;
        case SDL_TEXTINPUT: {
            InputEvent t = InputEvent::Of(InputEventType::TextInput);
            // SDL's text is UTF-8, so a single character may take several bytes.
            t.text = e.text.text;
            out.push_back(t);
            break;
        }
        default:
            // The result is ignored because an event that is not a controller's either has no
            // meaning here and is dropped.
            _gamepads.Translate(e, out);
            break;
        }
    }
}

glm::ivec2 SdlWindow::Size() const
{
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {w, h};
}

glm::ivec2 SdlWindow::DrawableSize() const
{
    // Pixels, not window units: on a high-DPI display a 540 by 960 window may have 1080 by 1920 of
    // them.
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return {w, h};
}

void SdlWindow::Present()
{
    // Counts frames presented either way. The black frame CreateSdlWindow swaps comes before this
    // object exists and is not counted, so the age stays 0 until the first call here.
    ++_presents;
    // The back buffer's own present is tried first and the swap follows only if it declines, so a
    // frame is not shown twice.
    if (!_backBuffer || !_backBuffer->Present(DrawableSize()))
        SDL_GL_SwapWindow(_window);
}

int SdlWindow::BackBufferAge() const
{
    // Before the first present the back buffer holds nothing drawn for it.
    return _backBuffer && _presents > 0 ? _backBuffer->Age() : 0;
}

void SdlWindow::SetFullscreen(bool fullscreen)
{
    // The desktop kind of fullscreen keeps the display's mode and stretches the window over it; 0
    // goes back to a normal window. A resulting size change reaches the game through PollEvents.
    SDL_SetWindowFullscreen(_window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::unique_ptr<Renderer> SdlWindow::CreateRenderer()
{
    // The renderer gets a plain pointer to this window, which does not keep the window alive, so
    // it must not be used after the window is gone.
    return std::make_unique<GlRenderer>(CreateFontLibrary(), _programCacheFolder, this);
}

} // namespace engine
