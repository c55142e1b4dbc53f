// Looks at the program's windows from outside, as Windows itself sees them,
// for the tests of the installed program under Wine:
//
//     probe window TITLE            waits for a shown window; prints "client W H"
//     probe keys TITLE KEY...       brings it to the front and presses the keys:
//                                   alt+j, ctrl+a, enter, escape, or text:123 45
//     probe box TITLE               waits for a message box with that caption,
//                                   copies its text with Ctrl+C (as Windows' boxes
//                                   allow) and prints it
//     probe gone TITLE              waits until no window has that title
//     probe red TITLE MIN           waits until at least MIN pixels of the window are
//                                   pure red; prints how many are
//
// Every wait ends after 30 seconds with exit code 1. Titles are matched
// whole; output is UTF-8.
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Converts in two passes: the first call, given no buffer, returns the number of bytes needed, and
// the second fills a string of that size. The length is passed explicitly, so the count includes
// no terminating null and the result carries none.
std::string utf8(const std::wstring& text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), int(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

// Carries the wanted title into the EnumWindows callback and the matching handle back out; found
// stays null when nothing matches.
struct Search {
    std::wstring title;
    HWND found = nullptr;
};

// Called by EnumWindows for each top-level window until it returns FALSE, so the first match ends
// the search. Hidden windows are passed over, which means that a window merely hidden also counts
// as gone.
BOOL CALLBACK matchTitle(HWND window, LPARAM parameter)
{
    auto* search = reinterpret_cast<Search*>(parameter);
    if (!IsWindowVisible(window))
        return TRUE;
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    if (search->title == text) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND findWindow(const std::wstring& title)
{
    Search search{title};
    EnumWindows(matchTitle, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls 300 times at 100 ms intervals, about 30 seconds, and returns null if the window never
// shows.
HWND waitForWindow(const std::wstring& title)
{
    for (int tries = 0; tries < 300; ++tries) {
        if (HWND window = findWindow(title))
            return window;
        Sleep(100);
    }
    return nullptr;
}

// Sends one key transition to whatever window has the keyboard focus, not to a given handle, so
// toFront must come first. The pause leaves time between transitions.
void press(WORD key, bool down)
{
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
    SendInput(1, &input, sizeof input);
    Sleep(30);
}

// A modifier of 0 means a plain key. The modifier goes down first and comes up last; left down, it
// would alter every later key press.
void chord(WORD modifier, WORD key)
{
    if (modifier)
        press(modifier, true);
    press(key, true);
    press(key, false);
    if (modifier)
        press(modifier, false);
}

// Returns false for a name it can't translate. In a text: name, the characters before the bad one
// have already been pressed by then.
bool pressKey(const std::wstring& name)
{
    if (name.rfind(L"text:", 0) == 0) {
        for (wchar_t c : name.substr(5)) {
            if (c == L' ')
                chord(0, VK_SPACE);
            else if (c >= L'0' && c <= L'9')
                chord(0, WORD(c));
            else
                return false;
        }
        return true;
    }
    const std::size_t plus = name.find(L'+');
    WORD modifier = 0;
    std::wstring key = name;
    if (plus != std::wstring::npos) {
        const std::wstring prefix = name.substr(0, plus);
        key = name.substr(plus + 1);
        modifier = prefix == L"alt" ? VK_MENU : prefix == L"ctrl" ? VK_CONTROL : prefix == L"shift" ? VK_SHIFT : 0;
        if (!modifier)
            return false;
    }
    if (key == L"enter")
        chord(modifier, VK_RETURN);
    else if (key == L"escape")
        chord(modifier, VK_ESCAPE);
    else if (key.size() == 1 && key[0] >= L'a' && key[0] <= L'z')
        chord(modifier, WORD(key[0] - L'a' + 'A'));
    else
        return false;
    return true;
}

// Brings the window to the front and waits until it is there: keys pressed
// before then go to the window that was in front. Wine makes the change
// asynchronously, and on a busy machine 200 ms were not always enough.
bool toFront(HWND window)
{
    for (int tries = 0; tries < 50; ++tries) {
        SetForegroundWindow(window);
        SetActiveWindow(window);
        Sleep(100);
        if (GetForegroundWindow() == window) {
            Sleep(100);
            return true;
        }
    }
    return false;
}

// Returns an empty string both when the clipboard can't be opened and when it holds no text, so
// the caller can simply try again.
std::wstring clipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The clipboard owns this memory: the text is copied out while it is locked, and the
            // handle is unlocked but not freed.
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void emptyClipboard()
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
}

// Copies the client area into a 32-bit bitmap whose pixels can be read directly from memory, then
// counts the matches.
long redPixels(HWND window)
{
    RECT client;
    GetClientRect(window, &client);
    const int width = client.right;
    const int height = client.bottom;
    HDC source = GetDC(window);
    HDC memory = CreateCompatibleDC(source);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY);
    long red = 0;
    const auto* pixels = static_cast<const DWORD*>(bits);
    // Rows of 32-bit pixels need no padding, so one index runs through the whole image. A pixel
    // reads as 0x00RRGGBB; the mask drops the unused top byte, so 0x00FF0000 matches and
    // 0x00FE0000 doesn't.
    for (long i = 0; i < long(width) * height; ++i)
        if ((pixels[i] & 0xFFFFFF) == 0xFF0000)
            ++red;
    // The bitmap must be deselected before it can be deleted.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, source);
    return red;
}

int usage()
{
    std::fputs("usage: probe window|keys|box|gone TITLE, probe keys TITLE KEY..., probe red TITLE MIN\n", stderr);
    return 2;
}

} // namespace

int main()
{
    // Lines end in \n alone, as the shell reading them expects.
    _setmode(_fileno(stdout), _O_BINARY);
    int count = 0;
    wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!arguments || count < 3)
        return usage();
    const std::wstring command = arguments[1];
    const std::wstring title = arguments[2];

    if (command == L"gone") {
        for (int tries = 0; tries < 300; ++tries) {
            if (!findWindow(title))
                return 0;
            Sleep(100);
        }
        std::fprintf(stderr, "probe: \"%s\" is still shown\n", utf8(title).c_str());
        return 1;
    }

    if (command == L"box")
        emptyClipboard();
    HWND window = waitForWindow(title);
    if (!window) {
        std::fprintf(stderr, "probe: no window \"%s\" shown\n", utf8(title).c_str());
        return 1;
    }

    if (command == L"window") {
        RECT client;
        GetClientRect(window, &client);
        std::printf("client %ld %ld\n", client.right, client.bottom);
        return 0;
    }
    if (command == L"keys") {
        if (!toFront(window)) {
            std::fprintf(stderr, "probe: \"%s\" did not come to the front\n", utf8(title).c_str());
            return 1;
        }
        for (int i = 3; i < count; ++i) {
            if (!pressKey(arguments[i])) {
                std::fprintf(stderr, "probe: unknown key %s\n", utf8(arguments[i]).c_str());
                return 2;
            }
        }
        Sleep(300);
        return 0;
    }
    if (command == L"box") {
        toFront(window);
        for (int tries = 0; tries < 50; ++tries) {
            chord(VK_CONTROL, 'C');
            Sleep(100);
            const std::wstring text = clipboardText();
            if (!text.empty()) {
                std::fputs(utf8(text).c_str(), stdout);
                return 0;
            }
        }
        std::fputs("probe: the box gave no text to the clipboard\n", stderr);
        return 1;
    }
    if (command == L"red") {
        const long least = count > 3 ? std::wcstol(arguments[3], nullptr, 10) : 1;
        long red = 0;
        for (int tries = 0; tries < 300 && red < least; ++tries) {
            red = redPixels(window);
            if (red < least)
                Sleep(100);
        }
        std::printf("%ld\n", red);
        return red >= least ? 0 : 1;
    }
    return usage();
}
