// The items of CtlHost from QML: typed properties read and written, the zone menu chosen by
// keys through its real popup, the compass following a bound slider, pixels as the widget
// host draws the same control.
import QtQml
import QtQuick
import QtQuick.Controls
import QtTest
import CtlHost 1.1
import CtlHostTest 1.0

Item {
    id: root
    width: 500
    height: 300

    Clock {
        id: clock
        x: 10; y: 10
        width: 200; height: 200
        fixedTime: new Date(2024, 4, 17, 10, 8, 30)
        fusoOrario: 9
    }
    Slider {
        id: slider
        x: 220; y: 250; width: 200
        from: 0; to: 359; stepSize: 1
    }
    Compass {
        id: compass
        x: 220; y: 10
        width: 200; height: 200
        impostaAnglo: slider.value
        // The needle turns from the event loop, once for any number of changes meanwhile.
        onImpostaAngloChanged: turn.restart()
    }
    Timer {
        id: turn
        interval: 0
        onTriggered: compass.disegnaLancetta()
    }
    // Moves the slider while the needle turns: the turns asked meanwhile wait, and the
    // needle ends where the slider last was.
    Timer {
        id: mover
        interval: 5
        repeat: true
        onTriggered: {
            slider.value = Math.min(slider.value + 15, 135)
            if (slider.value >= 135)
                mover.stop()
        }
    }
    Clock {
        id: heldClock
        x: 10; y: 220
        width: 60; height: 60
    }
    Control {
        id: generic
        x: 430; y: 10
        width: 60; height: 60
        progId: "Delvaro.Clock"
    }

    Component {
        id: doomedCompass
        Compass { width: 100; height: 100 }
    }
    // A window of its own with a compass, which closes at the first yield once asked to.
    Window {
        id: side
        width: 120; height: 120
        Compass { id: sideCompass; width: 100; height: 100; impostaAnglo: 359 }
        Timer { id: closing; interval: 0; onTriggered: side.close() }
    }
    Component {
        id: namedClock
        Clock { width: 100; height: 100; Accessible.name: "Main clock" }
    }

    // A binding on what the clock shows, as an application's caption of it.
    Text { id: shownCopy; visible: false; text: clock.shownText }

    SignalSpy { id: zoneSpy; target: clock; signalName: "cambioZona" }
    SignalSpy { id: zoneChangedSpy; target: clock; signalName: "fusoOrarioChanged" }

    TestCase {
        name: "Items"
        when: windowShown

        // No assistive technology listens under the tests but where a test says so.
        function cleanup() {
            Probe.setAccessibilityActive(false)
        }

        function test_typedProperties() {
            verify(clock.loaded)
            compare(clock.fusoOrario, 9, "a binding wrote the zone")
            clock.zonaFusoOrario = "Tokyo"
            compare(clock.zonaFusoOrario, "Tokyo")
            // The read-out follows the zone: 10:08:30 at GMT+1 is 18:08:30 at GMT+9.
            tryVerify(function() { return clock.shownText.indexOf("18:08:30") >= 0 }, 10000, clock.shownText)
            clock.zonaVisible = false
            compare(clock.zonaVisible, false)
            clock.zonaVisible = true
            compare(clock.zonaVisible, true)
            const before = zoneChangedSpy.count
            clock.fusoOrario = 3
            compare(clock.fusoOrario, 3)
            compare(zoneChangedSpy.count, before + 1, "one change signal per write")
            tryVerify(function() { return clock.shownText.indexOf("12:08:30") >= 0 }, 10000, clock.shownText)
            clock.fusoOrario = 9
            clock.hourColor = "red"
            verify(Qt.colorEqual(clock.hourColor, "red"), clock.hourColor)
            compare(clock.errorString, "")
            compare(clock.progId, "Delvaro.Clock")
        }

        function test_genericItem() {
            verify(generic.loaded)
            compare(typeof generic.get("FusoOrario"), "number")
            verify(generic.put("FusoOrario", 5))
            compare(generic.get("FusoOrario"), 5)
            generic.progId = "No.Such.Class"
            verify(!generic.loaded)
            generic.progId = "Delvaro.Clock"
            verify(generic.loaded)
        }

        function test_zoneChosenByKeysThroughTheMenu() {
            zoneSpy.clear()
            clock.forceActiveFocus()
            verify(clock.activeFocus)
            Probe.chooseInNextMenu(14)  // the first Down selects row 0; row 13 is Roma
            keyClick(Qt.Key_Space)
            tryCompare(zoneSpy, "count", 1, 5000)
            compare(clock.fusoOrario, 1)
            compare(clock.zonaFusoOrario, "[GMT +01] Roma")
            verify(!Probe.menuOpen())
            clock.fusoOrario = 9
        }

        function test_compassEndsAtTheSlidersLastValue() {
            slider.value = 0
            tryVerify(function() { return compass.shownText.indexOf("  0\u00B0") >= 0 }, 10000, compass.shownText)
            mover.start()
            tryVerify(function() { return !mover.running }, 10000)
            compare(compass.impostaAnglo, 135)
            tryVerify(function() { return compass.shownText.indexOf("135\u00B0") >= 0 }, 100000, compass.shownText)
            wait(50)
            verify(compass.shownText.indexOf("135\u00B0") >= 0, compass.shownText)
        }

        // An item deleted while its control turns the needle, yielding between steps: the
        // control's next host call fails, its animation ends, and nothing else breaks.
        function test_itemDeletedWhileItsControlYields() {
            const doomed = doomedCompass.createObject(root) as Compass
            verify(doomed.loaded)
            doomed.impostaAnglo = 359
            const before = Probe.deletedItems()
            Probe.deleteSoon(doomed, 0)  // at the animation's first yield
            doomed.disegnaLancetta()  // returns once the control has seen its item go
            compare(Probe.deletedItems(), before + 1, "the item was deleted inside the animation")
            // The other items go on.
            clock.fusoOrario = 4
            compare(clock.fusoOrario, 4)
            clock.fusoOrario = 9
        }

        function test_pixelsAsTheWidgetHostDrawsThem() {
            // Frames that repeat make the replay paint the face from its cached layer, which
            // must be made at the window's pixel ratio.
            for (let i = 0; i < 3; ++i) {
                verify(clock.printClock())
                waitForRendering(clock)
            }
            const props = { "FusoOrario": 9, "HourColor": clock.get("HourColor") }
            // The scene graph renders on its own time; a slow (sanitized, loaded) run may read
            // the frame before the last one lands, so the comparison is tried until it holds.
            tryVerify(function() { return Probe.pixelsUnlikeWidget(clock, props, 0) === 0 }, 10000,
                      "the item's pixels are the widget host's")
            // The comparison sees the hands: another zone moves the hour hand.
            props["FusoOrario"] = 3
            verify(Probe.pixelsUnlikeWidget(clock, props, 0) > 50)
        }

        // As the widget's accessible interface: role and name, the read-out and the zone
        // (here in the description), following what the control shows.
        function test_accessible() {
            Probe.setAccessibilityActive(true)
            clock.objectName = "Clock1"
            tryVerify(function() { return Probe.accessibleOf(clock).name === "Clock1 (Delvaro.Clock)" }, 10000,
                      Probe.accessibleOf(clock).name)
            compare(Probe.accessibleOf(clock).role, "StaticText")
            const zoneShown = clock.zonaVisible, zone = clock.zonaFusoOrario
            clock.zonaVisible = true
            clock.zonaFusoOrario = "Tokyo"
            tryVerify(function() { return Probe.accessibleOf(clock).description.indexOf("Tokyo") >= 0 }, 10000,
                      Probe.accessibleOf(clock).description)
            const tokyo = Probe.accessibleOf(clock).description
            verify(tokyo.indexOf("18:08:30") >= 0, tokyo)
            clock.zonaFusoOrario = "Roma"
            clock.fusoOrario = 3
            tryVerify(function() { return Probe.accessibleOf(clock).description.indexOf("Roma") >= 0 }, 10000,
                      Probe.accessibleOf(clock).description)
            tryVerify(function() { return Probe.accessibleOf(clock).description.indexOf("12:08:30") >= 0 }, 10000,
                      Probe.accessibleOf(clock).description)
            verify(Probe.accessibleOf(clock).description.indexOf("Tokyo") < 0, Probe.accessibleOf(clock).description)
            clock.fusoOrario = 9
            clock.zonaFusoOrario = zone
            clock.zonaVisible = zoneShown
            clock.objectName = ""
            const needle = Probe.accessibleOf(compass)
            compare(needle.role, "Dial")
            compare(needle.name, "Sorvent.Bussola")
            verify(needle.description.indexOf("\u00B0") >= 0, needle.description)
        }

        // Closing the window an item is shown in ends its control's work in progress at the
        // next yield, as quitting does: the needle stops at its first step.
        function test_closingTheWindowEndsTheWorkInProgress() {
            side.show()
            verify(side.visible)
            closing.start()
            sideCompass.disegnaLancetta()  // returns once the control has seen the window close
            verify(!side.visible)
            verify(sideCompass.shownText.indexOf("  0\u00B0") >= 0, sideCompass.shownText)
            root.Window.window.requestActivate()  // the tests' own window takes the keys again
            tryVerify(function() { return root.Window.active }, 10000)
        }

        // However an item is made, assistive technology reads what its control shows as soon
        // as it exists, and a name the application gave stays; the item then goes cleanly.
        function test_accessibleOnceMade_data() {
            return [
                { tag: "compass made by QML", make: function() { return doomedCompass.createObject(root) },
                  role: "Dial", name: "Sorvent.Bussola", shows: "\u00B0" },
                { tag: "clock named in QML", make: function() { return namedClock.createObject(root) },
                  role: "StaticText", name: "Main clock", shows: ":" },
                { tag: "item made in C++", make: function() { return Probe.makeItem(root, "Delvaro.Clock") },
                  role: "StaticText", name: "Delvaro.Clock", shows: ":" },
            ]
        }

        function test_accessibleOnceMade(row) {
            Probe.setAccessibilityActive(true)
            const item = row.make()
            const read = Probe.accessibleOf(item)
            compare(read.role, row.role)
            compare(read.name, row.name)
            compare(read.attached, 1, "one attached object, the one Qt Quick reads")
            verify(read.description.indexOf(row.shows) >= 0, read.description)
            const before = Probe.deletedItems()
            Probe.deleteSoon(item, 0)
            tryVerify(function() { return Probe.deletedItems() === before + 1 }, 10000)
        }

        // While no assistive technology listens, the items write no Accessible properties (a
        // tick costs nothing for them); once it listens, every item has them at once, and a
        // name the application gave stays.
        function test_accessibleOnceListening_data() {
            return test_accessibleOnceMade_data()
        }

        function test_accessibleOnceListening(row) {
            const item = row.make()
            wait(0)  // what the item posted for its first captions runs
            compare(Probe.accessibleOf(item).attached, row.tag === "clock named in QML" ? 1 : 0,
                    "no attached object but the application's own")
            Probe.setAccessibilityActive(true)
            const read = Probe.accessibleOf(item)
            compare(read.role, row.role)
            compare(read.name, row.name)
            compare(read.attached, 1)
            verify(read.description.indexOf(row.shows) >= 0, read.description)
            const before = Probe.deletedItems()
            Probe.deleteSoon(item, 0)
            tryVerify(function() { return Probe.deletedItems() === before + 1 }, 10000)
        }

        // What the item shows reaches a binding on shownText at each change.
        function test_shownTextBinding_data() {
            return [
                { tag: "GMT+5", zone: 5, readOut: "14:08:30" },
                { tag: "GMT+3", zone: 3, readOut: "12:08:30" },
                { tag: "back at GMT+9", zone: 9, readOut: "18:08:30" },
            ]
        }

        function test_shownTextBinding(row) {
            clock.fusoOrario = row.zone
            tryVerify(function() { return shownCopy.text.indexOf(row.readOut) >= 0 }, 10000, shownCopy.text)
            compare(shownCopy.text, clock.shownText)
        }

        // A write of ClockTime stands the item's clock still there, as a control widget's:
        // the read-out shows the time written and still does after the next ticks.
        function test_clockTimeWrittenHolds() {
            heldClock.fusoOrario = 1
            heldClock.clockTime = new Date(2024, 4, 17, 7, 6, 5)
            verify(heldClock.fixedTime.getTime() > 0, "the item's clock stands still")
            tryVerify(function() { return heldClock.shownText.indexOf("07:06:05") >= 0 }, 10000, heldClock.shownText)
            wait(1500)  // a tick of the clock's timer and more
            verify(heldClock.shownText.indexOf("07:06:05") >= 0, heldClock.shownText)
        }

        function test_devicePixels() {
            const size = Probe.shownSize(clock)
            compare(size.width, clock.width * Screen.devicePixelRatio)
            compare(size.height, clock.height * Screen.devicePixelRatio)
        }
    }
}
