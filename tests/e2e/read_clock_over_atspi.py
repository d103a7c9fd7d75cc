#!/usr/bin/python3
"""An AT-SPI client, as a screen reader is one: finds the sample form's clock by its name in
the running ctlhost, reads the time it shows as its value and the zone as its description,
and the compass's heading.

    read_clock_over_atspi.py

The sample form's clock is on "[GMT +01] Roma" and reads the zones' time, UTC + 1 hour,
whatever the computer's own zone, so its value is the time of GMT+1 now.
"""
import datetime
import re
import sys
import time

import pyatspi

CLOCK = "Clock1 (Delvaro.Clock)"
COMPASS = "Bussola1 (Sorvent.Bussola)"


def fail(message):
    print("read_clock_over_atspi: " + message, file=sys.stderr)
    sys.exit(1)


def find(node, name):
    """The first accessible named name under node, depth first."""
    if node is None:
        return None
    if node.name == name:
        return node
    for i in range(node.childCount):
        found = find(node.getChildAtIndex(i), name)
        if found is not None:
            return found
    return None


def wait_for(what, probe, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        found = probe()
        if found is not None:
            return found
        time.sleep(0.25)
    fail("gave up waiting for " + what)


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        app = desktop.getChildAtIndex(i)
        if app is not None and app.name == "ctlhost":
            return app
    return None


def value_text(accessible):
    return accessible.queryText().getText(0, -1)


def seconds_of_day(text):
    match = re.search(r"(\d{2}):(\d{2}):(\d{2})$", text)
    if not match:
        fail("the clock's value %r ends in no time HH:MM:SS" % text)
    hours, minutes, seconds = (int(part) for part in match.groups())
    return hours * 3600 + minutes * 60 + seconds


def check_clock(app):
    clock = wait_for("the clock named %r" % CLOCK, lambda: find(app, CLOCK), 20)
    if clock.getRoleName() != "label":
        fail("the clock's role is %r, not label" % clock.getRoleName())
    if clock.description != "[GMT +01] Roma":
        fail("the clock's description is %r, not its zone" % clock.description)
    first = value_text(clock)
    zone_now = datetime.datetime.now(datetime.timezone.utc) + datetime.timedelta(hours=1)
    expected = zone_now.hour * 3600 + zone_now.minute * 60 + zone_now.second
    off = abs(seconds_of_day(first) - expected) % 86400
    if min(off, 86400 - off) > 5:
        fail("the clock reads %r; GMT+1 is %s now" % (first, zone_now.strftime("%H:%M:%S")))
    actions = [clock.queryAction().getName(i) for i in range(clock.queryAction().nActions)]
    if not any(action.lower() == "press" for action in actions):
        fail("the clock offers no press action, only %r" % actions)
    later = wait_for("the clock to tick", lambda: (value_text(clock) if value_text(clock) != first else None), 5)
    print("clock %r: %r, then %r; description %r; actions %r" % (clock.name, first, later, clock.description, actions))


def check_compass(app):
    compass = wait_for("the compass named %r" % COMPASS, lambda: find(app, COMPASS), 20)
    if compass.getRoleName() != "dial":
        fail("the compass's role is %r, not dial" % compass.getRoleName())
    # The sample form turns the needle to 135 degrees a moment after it opens.
    wait_for("the compass to reach 135 degrees",
             lambda: True if compass.queryValue().currentValue == 135 else None, 20)
    print("compass %r: %r" % (compass.name, value_text(compass)))


def main():
    app = wait_for("ctlhost on the accessibility bus", application, 30)
    check_clock(app)
    check_compass(app)


if __name__ == "__main__":
    main()
