#pragma once

#include "config/configuration.h"

#include <QString>

class ConfigTarget;

// Loading and saving a configuration through the main window's ConfigTarget.
namespace ConfigTransfer {

enum class LoadResult
{
    Loaded,
    NotConfiguration, // "Ce fichier ne correspond pas à cette application": nothing changed
    ReadFailure       // "Lecture impossible sur disque"
};

// Reads the whole file first: a file that is no configuration, or that
// cannot be read, or holds a value out of range, changes nothing. Then
// applies it step by step in the ConfigTarget's order; the caption becomes
// "Veruruzi Zuziva - " followed by the path. A step the target refuses
// stops the load (ReadFailure), what was set before staying set.
// `detail` (when given) receives, on a refusal, the file's name and why it
// was refused.
LoadResult load(const QString &path, ConfigTarget &target, QString *detail = nullptr);

// Applies a configuration already read. False when the target refused a step.
bool apply(const Configuration &config, const QString &path, ConfigTarget &target);

// The configuration the program shows now.
Configuration capture(const ConfigTarget &target);

struct SaveResult
{
    bool ok = false;
    QString detail; // on a failure, the file, what could not be written and why
};

// Writes the configuration the program shows now to `path`. An old file is
// replaced only once the new one is complete; a failure leaves it as it was.
// The caption is changed only on success.
SaveResult save(const QString &path, ConfigTarget &target);

// "Veruruzi Zuziva - " followed by the path as the system writes it.
QString caption(const QString &path);

} // namespace ConfigTransfer
