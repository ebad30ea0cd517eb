#pragma once

#include <thread>

class QApplication;

// What the program does before its main window exists, shared with the
// start-up benchmark so that both start the same way.
namespace Startup {

// Reads the system's font configuration (dozens of small XML files) on a
// second thread while the application connects to the display. Qt reads it
// on the first use of a font; wait() before any font is used, so that Qt
// finds it loaded.
class FontConfiguration
{
public:
    FontConfiguration();
    ~FontConfiguration();
    FontConfiguration(const FontConfiguration &) = delete;
    FontConfiguration &operator=(const FontConfiguration &) = delete;

    void wait();

private:
    std::thread m_thread;
};

// Names, French locale and translations, the window's design font, and
// the accessible role of plain windows.
void configure(QApplication &app);

// A widget that is a window of its own reads as a window to screen readers.
void installAccessibility();

} // namespace Startup
