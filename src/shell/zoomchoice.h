#pragma once

class QSettings;

// The display the user chose for the main window, remembered between runs.
struct ZoomChoice
{
    int percent = 100;       // 50 ... 300, by 25
    bool fullScreen = false;

    // Reads the choice; a missing or damaged value gives the default (a zoom
    // between steps gives the nearest step).
    static ZoomChoice load(QSettings &settings);
    void save(QSettings &settings) const;

    bool operator==(const ZoomChoice &) const = default;
};
