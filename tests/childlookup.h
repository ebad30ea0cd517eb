#pragma once

// Tests reach a window's controls the way Qt tests do: by object name (the
// form's names: "MSFlexGrid1", "Label9", "z1"...), or by class for a panel
// that is the only one of its class in its window.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTest>

namespace ChildLookup {

// The child (at any depth) of `parent` of class T named `name`, or null.
template <typename T> T *named(const QObject *parent, const QString &name)
{
    return parent ? parent->findChild<T *>(name) : nullptr;
}

// The only child (at any depth) of `parent` of class T, or null when there
// is none or more than one.
template <typename T> T *only(const QObject *parent)
{
    if (!parent)
        return nullptr;
    const QList<T *> found = parent->findChildren<T *>();
    return found.size() == 1 ? found.front() : nullptr;
}

// The only child of `parent` of class T, waiting up to `timeoutMs` for it:
// a window makes some of its panels once its first frame is shown. Null
// when there is still none, or more than one.
template <typename T> T *waitForOnly(const QObject *parent, int timeoutMs = 5000)
{
    T *found = nullptr;
    if (!QTest::qWaitFor([&] { return (found = only<T>(parent)) != nullptr; }, timeoutMs))
        return nullptr;
    return found;
}

// Finds several controls of one window by name and keeps the names it did
// not find: a test checks complete() once before using any of them (and
// closes a modal window first, so that its opening returns).
class Finder
{
public:
    explicit Finder(const QObject *parent) : m_parent(parent) {}

    template <typename T> T *get(const QString &name)
    {
        T *found = named<T>(m_parent, name);
        if (!found)
            m_missing += name + QLatin1Char(' ');
        return found;
    }

    bool complete() const { return m_missing.isEmpty(); }
    QByteArray missing() const { return "not found: " + m_missing.toUtf8(); }

private:
    const QObject *m_parent;
    QString m_missing;
};

} // namespace ChildLookup

// Declares `var`, the child of `parent` of class T named `name` (a string
// literal); the test fails, naming what it looked for, when there is none.
#define VZ_CHILD(T, var, parent, name)                                                             \
    T *var = ChildLookup::named<T>((parent), QStringLiteral(name));                                \
    QVERIFY2(var, "no " #T " named \"" name "\"")

// Declares `var`, the only child of `parent` of class T; the test fails when
// there is none or more than one.
#define VZ_ONLY_CHILD(T, var, parent)                                                              \
    T *var = ChildLookup::only<T>((parent));                                                       \
    QVERIFY2(var, "not exactly one " #T)
