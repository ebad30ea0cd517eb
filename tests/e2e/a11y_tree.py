#!/usr/bin/python3
"""The main window as a screen reader reads it over AT-SPI.

Starts the real program under Xvfb with its own D-Bus session (and so its
own accessibility bus), walks the accessible tree of the main window,
prints it (role, name, value) and checks the names, roles and values of the
gas figure's controls; then moves the piston with the keyboard and reads the
new volume.

Usage: a11y_tree.py [--zoom PERCENT] <path to veruruzi> [file for the listing]
The program starts with its own, fresh settings (XDG_CONFIG_HOME), at the
zoom given (100 % by default): at 100 % the window is the page itself, at
other zooms the zooming window shows it, and the controls must be under the
visible window either way.
Exit code 77 (skipped) when no X server can be started.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

# Exit status of the inside run when its X server does not answer.
NO_DISPLAY = 75


def parse_arguments(argv):
    zoom = 100
    rest = list(argv)
    if len(rest) >= 2 and rest[0] == "--zoom":
        zoom = int(rest[1])
        rest = rest[2:]
    return zoom, rest[0], (rest[1] if len(rest) > 1 else None)


def relaunch_inside(zoom, app, listing):
    if not shutil.which("xvfb-run") or not shutil.which("dbus-run-session"):
        print("SKIP: xvfb-run or dbus-run-session missing")
        sys.exit(77)
    env = dict(os.environ, VZ_A11Y_INSIDE="1")
    env.pop("QT_QPA_PLATFORM", None)
    # A display number of its own (-a searches upwards from it): a run just
    # before may still be taking its server down on the first free number.
    # When the server did not come up all the same, the inside run says so
    # (NO_DISPLAY) and the check starts again on another number.
    for attempt in range(4):
        number = 100 + (os.getpid() + 97 * attempt) % 400
        cmd = ["xvfb-run", "-a", "-n", str(number), "-s", "-screen 0 1024x768x24",
               "dbus-run-session", "--", sys.executable, os.path.abspath(__file__),
               "--zoom", str(zoom), app]
        if listing:
            cmd.append(listing)
        result = subprocess.run(cmd, env=env)
        if result.returncode != NO_DISPLAY:
            break
        print("The X server did not answer on :%d; once more on another display." % number)
    # xvfb-run says 1 with its own message when the server cannot start.
    sys.exit(1 if result.returncode == NO_DISPLAY else result.returncode)


def display_answers():
    """True when the session's X server accepts a client."""
    if not shutil.which("xdpyinfo"):
        return True
    for _ in range(20):
        if subprocess.run(["xdpyinfo"], stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0:
            return True
        time.sleep(0.25)
    return False


def value_of(acc):
    try:
        value = acc.queryValue()
    except NotImplementedError:
        return None
    return value


def describe(acc):
    value = value_of(acc)
    parts = [acc.getRoleName(), repr(acc.name)]
    if value is not None:
        parts.append("valeur=%g [%g ... %g]" % (value.currentValue, value.minimumValue,
                                                value.maximumValue))
    if acc.description:
        parts.append("description=%r" % acc.description)
    return " ".join(parts)


def walk(acc, depth, lines, found):
    if acc is None or depth > 30:
        return
    lines.append("  " * depth + describe(acc))
    found.append(acc)
    for i in range(acc.childCount):
        walk(acc.getChildAtIndex(i), depth + 1, lines, found)


def main():
    zoom, app, listing = parse_arguments(sys.argv[1:])
    if not os.environ.get("VZ_A11Y_INSIDE"):
        relaunch_inside(zoom, app, listing)
    if not display_answers():
        sys.exit(NO_DISPLAY)

    import pyatspi  # only inside the session: it connects to the bus at import

    # Settings of their own: the user's remembered zoom is neither read nor
    # changed.
    config = tempfile.TemporaryDirectory()
    os.makedirs(os.path.join(config.name, "Veruruzi"))
    with open(os.path.join(config.name, "Veruruzi", "Veruruzi Zuziva.conf"), "w",
              encoding="utf-8") as f:
        f.write("[affichage]\nzoom=%d\npleinEcran=false\n" % zoom)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
               XDG_CONFIG_HOME=config.name,
               XDG_RUNTIME_DIR=os.environ.get("XDG_RUNTIME_DIR") or "/tmp")
    # A program that starts while the accessibility bus is still coming up
    # under load can miss its registration for good: started again, once or
    # twice, it registers.
    proc = subprocess.Popen([app], env=env)
    failures = []
    try:
        # The window the user sees: a frame with the title, showing. Only
        # one: a second one would be a window the reader finds and the user
        # does not see (or an empty one).
        def shown_frames():
            frames = []
            desktop = pyatspi.Registry.getDesktop(0)
            for i in range(desktop.childCount):
                application = desktop.getChildAtIndex(i)
                if application is None:
                    continue
                for j in range(application.childCount):
                    frame = application.getChildAtIndex(j)
                    if (frame is not None and frame.name == "Veruruzi Zuziva"
                            and frame.getRoleName() == "frame"
                            and frame.getState().contains(pyatspi.STATE_SHOWING)):
                        frames.append(frame)
            return frames

        frames = []
        for attempt in range(3):
            deadline = time.time() + 25
            while time.time() < deadline and not frames:
                frames = shown_frames()
                if not frames:
                    time.sleep(0.5)
            if frames or attempt == 2:
                break
            print("The main window is not on the accessibility bus after 25 s; "
                  "the program started again.")
            proc.terminate()
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()
            proc = subprocess.Popen([app], env=env)
        if not frames:
            print("FAIL: the main window is not on the accessibility bus")
            return 1
        time.sleep(1)
        frames = shown_frames()
        print("zoom %d %%: %d visible frame(s) named 'Veruruzi Zuziva'" % (zoom, len(frames)))
        if len(frames) != 1:
            failures.append("%d visible frames named 'Veruruzi Zuziva'" % len(frames))
        window = frames[0]

        lines, found = [], []
        walk(window, 0, lines, found)
        text = "\n".join(lines)
        print(text)
        if listing:
            with open(listing, "w", encoding="utf-8") as f:
                f.write(text + "\n")

        def find(name, role):
            for acc in found:
                if acc.name == name and acc.getRoleName() == role:
                    return acc
            failures.append("no %s named %r" % (role, name))
            return None

        expected = [
            ("Déplacer le piston pour modifier le volume", "slider", 48.1),
            ("Modifier la température", "slider", 19.95),
            ("Réglage fin de la température", "scroll bar", 19.95),
            ("Nombre de mol de gaz", "slider", 0.002),
            ("Ajouter des particules", "push button", None),
            ("Enlever des particules", "push button", None),
            ("Ouvrir", "push button", None),
            ("Tableau", "check box", None),
        ]
        controls = {}
        for name, role, number in expected:
            acc = find(name, role)
            controls[name] = acc
            if acc is None or number is None:
                continue
            value = value_of(acc)
            if value is None or abs(value.currentValue - number) > 1e-6:
                failures.append("%r: value %s instead of %g" % (
                    name, None if value is None else value.currentValue, number))
        # The readouts keep their text as their name.
        for shown in ("1,01", " 48.1 mL", "Quantité de matière:"):
            if not any(acc.name == shown and acc.getRoleName() == "label" for acc in found):
                failures.append("no label reading %r" % shown)
        # No control without a name.
        for acc in found:
            if acc.getRoleName() in ("push button", "slider", "scroll bar", "check box",
                                     "table", "text", "page tab") and not acc.name.strip():
                if acc.getState().contains(pyatspi.STATE_SHOWING):
                    failures.append("unnamed %s" % acc.getRoleName())

        # The piston from the keyboard: focus, then Left twice; the reader
        # hears the new volume and the new hint.
        piston = controls.get("Déplacer le piston pour modifier le volume")
        if piston is not None and shutil.which("xdotool"):
            from gi.repository import GLib

            heard = []

            def listener(event):
                try:
                    heard.append((event.type, event.source.name, event.source.getRoleName()))
                except Exception:  # an object gone meanwhile
                    pass

            pyatspi.Registry.registerEventListener(
                listener, "object:property-change:accessible-value",
                "object:property-change:accessible-name")

            def keys():
                piston.queryComponent().grabFocus()
                subprocess.run(["xdotool", "key", "--delay", "100", "Left", "Left"])
                return False

            GLib.timeout_add(300, keys)
            GLib.timeout_add(3000, lambda: pyatspi.Registry.stop() or False)
            pyatspi.Registry.start()
            volume = value_of(piston).currentValue
            print("volume after two Left keys: %s mL" % volume)
            if abs(volume - 47.9) > 1e-6:
                failures.append("piston moved by keys: %s mL instead of 47.9" % volume)
            for event in heard:
                print("event:", *event)
            if not any(e[0].endswith("accessible-value") and e[2] == "slider" for e in heard):
                failures.append("no value change heard from the piston")
            hint = "Pour modifier le volume de l'enceinte, déplacer le piston sur la figure avec la souris"
            if not any(e[0].endswith("accessible-name") and e[1] == hint for e in heard):
                failures.append("the new hint was not heard")
    finally:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()

    for failure in failures:
        print("FAIL:", failure)
    print("ok" if not failures else "%d failure(s)" % len(failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
