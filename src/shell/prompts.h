#pragma once

#include <QString>

class QWidget;

// The questions the main window asks the user and the documents it hands to
// the desktop. Tests replace it to answer without any box.
class Prompts
{
public:
    virtual ~Prompts() = default;

    // A question with OK and Cancel (OK the default) and the question icon;
    // true for OK.
    virtual bool okCancel(QWidget *parent, const QString &text, const QString &title);
    // Opens a document with the desktop's viewer; false when it could not.
    virtual bool openDocument(const QString &path);
};
