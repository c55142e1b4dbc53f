/*
 * Takes the answer from the browser's count of touch points.
 */
#include "platform/touch_screen.h"

#include <QtGlobal>

#ifdef Q_OS_WASM

#include <emscripten.h>

EM_JS(bool, pageHasTouch, (), { return navigator.maxTouchPoints > 0; });

bool OnTouchScreen()
{
    // Asked once; later calls reuse the first answer.
    static const bool touch = pageHasTouch();
    return touch;
}

#else

bool OnTouchScreen() { return false; }

#endif
