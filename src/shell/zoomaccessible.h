#pragma once

// What a screen reader finds while the main window's page is shown through
// the zooming view: the view is the window, and the page's controls are
// under it. The page, a top-level widget inside the view, is no window of
// its own then; a hidden zooming view is no window either.
namespace ZoomAccessible {

// Installs the interfaces' factory once; safe to call again.
void install();

} // namespace ZoomAccessible
