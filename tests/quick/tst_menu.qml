// The clock's zone menu in Qt Quick: a Qt Quick Controls Menu in the item's window, with the
// zones the control gives, at the item from the keyboard and at the pointer from the mouse,
// answered by keys; its wait ends when the window closes or the item goes. These tests run
// under a QApplication and under a QGuiApplication alike.
import QtQml
import QtQuick
import QtTest
import CtlHost 1.1
import CtlHostTest 1.0

Item {
    id: root
    width: 500
    height: 300

    property var handledZones: []
    property var clicks: []

    Clock {
        id: clock
        x: 10; y: 10
        width: 200; height: 200
        fixedTime: new Date(2024, 4, 17, 10, 8, 30)
        fusoOrario: 9
        onCambioZona: root.handledZones.push(clock.zonaFusoOrario)
        onControlClick: root.clicks.push(Probe.menuOpen() ? "while a menu was open" : "with no menu open")
    }

    // A window of its own, for a clock whose menu outlives the window or the clock.
    Window {
        id: side
        width: 220; height: 220
    }
    Component {
        id: sideClock
        Clock {
            width: 200; height: 200
            fusoOrario: 9
        }
    }

    TestCase {
        name: "Menu"
        when: windowShown

        function init() {
            root.handledZones = []
            root.clicks = []
            clock.forceActiveFocus()
            verify(clock.activeFocus)
        }

        function cleanup() {
            clock.fusoOrario = 9
            verify(!Probe.menuOpen())
        }

        // Opens the clock's menu as a row says and waits until the probe has answered it.
        function openMenu(how) {
            const before = Probe.menusAnswered()
            how()
            tryVerify(function() { return Probe.menusAnswered() > before }, 10000, "the menu opened")
        }

        // The menu shows the control's 25 zones, as plain enabled entries, at the item's
        // centre from the keyboard and at the pointer from the mouse; Escape closes it with
        // no change and no handler run.
        function test_menuOpensWhereTheClickWas_data() {
            return [
                { tag: "Space", open: function() { keyClick(Qt.Key_Space) }, x: 100 },
                { tag: "Menu key", open: function() { keyClick(Qt.Key_Menu) }, x: 100 },
                { tag: "Shift+F10", open: function() { keyClick(Qt.Key_F10, Qt.ShiftModifier) }, x: 100 },
                { tag: "mouse", open: function() { mouseClick(clock, 30, 40) }, x: 30 },
                { tag: "clickAtItem", open: function() { clock.clickAtItem() }, x: 100 },
            ]
        }

        function test_menuOpensWhereTheClickWas(row) {
            Probe.pressInNextMenu([Qt.Key_Escape])
            openMenu(row.open)
            const shown = Probe.lastMenu()
            compare(shown.entries.length, 25)
            compare(shown.entries[0], "[GMT -12] Eniwetok")
            compare(shown.entries[13], "[GMT +01] Roma")
            compare(shown.entries[24], "[GMT +12] Aukland")
            verify(shown.enabled.every(function(on) { return on }))
            verify(shown.checkable.every(function(on) { return !on }))
            compare(shown.x, clock.x + row.x, "the menu's left edge")
            verify(!Probe.menuOpen())
            compare(clock.fusoOrario, 9)
            compare(root.handledZones, [])
        }

        // A zone chosen by keys runs the clock's change handler with that zone before the
        // click's work ends.
        function test_zoneChosenByKeys_data() {
            return [
                { tag: "first", keys: [Qt.Key_Down, Qt.Key_Return], offset: -12, zone: "[GMT -12] Eniwetok" },
                { tag: "Roma", keys: Array(14).fill(Qt.Key_Down).concat([Qt.Key_Return]), offset: 1,
                  zone: "[GMT +01] Roma" },
                { tag: "last", keys: Array(25).fill(Qt.Key_Down).concat([Qt.Key_Enter]), offset: 12,
                  zone: "[GMT +12] Aukland" },
                { tag: "Space", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Space], offset: -11, zone: "[GMT -11] Samoa" },
                { tag: "down and up", keys: [Qt.Key_Down, Qt.Key_Down, Qt.Key_Down, Qt.Key_Up, Qt.Key_Return],
                  offset: -11, zone: "[GMT -11] Samoa" },
            ]
        }

        function test_zoneChosenByKeys(row) {
            Probe.pressInNextMenu(row.keys)
            openMenu(function() { keyClick(Qt.Key_Return) })
            compare(root.handledZones, [row.zone])
            compare(clock.fusoOrario, row.offset)
            compare(clock.zonaFusoOrario, row.zone)
        }

        // A click that comes while the clock's menu is open waits until that click's work
        // ended: its Click is raised, and its menu opens, once the first menu closed.
        function test_clickWhileTheMenuIsOpenWaits() {
            const before = Probe.menusAnswered()
            Probe.clickInNextMenu(clock)
            keyClick(Qt.Key_Space)
            tryVerify(function() { return Probe.menusAnswered() === before + 2 }, 10000, "both menus opened")
            compare(root.clicks, ["with no menu open", "with no menu open"])
            compare(root.handledZones, [])
        }

        // The window closing or the item going while its menu is open ends the wait with no
        // choice; the menu, shared by the thread's clocks, then opens for another clock.
        function test_menuEndsWithItsWindow_data() {
            return [
                { tag: "window closed", target: function(window, item) { return window }, deletes: 0 },
                { tag: "item deleted", target: function(window, item) { return item }, deletes: 1 },
            ]
        }

        function test_menuEndsWithItsWindow(row) {
            side.show()
            const item = sideClock.createObject(side.contentItem) as Clock
            item.cambioZona.connect(function() { root.handledZones.push("side") })
            tryVerify(function() { return side.visible && item.loaded }, 10000)
            const deleted = Probe.deletedItems()
            Probe.endInNextMenu(row.target(side, item))
            openMenu(function() { item.clickAtItem() })
            verify(!Probe.menuOpen())
            compare(root.handledZones, [])
            compare(Probe.deletedItems(), deleted + row.deletes)
            if (!row.deletes)
                item.destroy()
            side.close()
            root.Window.window.requestActivate()  // the tests' own window takes the keys again
            tryVerify(function() { return root.Window.active }, 10000)
            clock.forceActiveFocus()

            Probe.chooseInNextMenu(14)
            openMenu(function() { keyClick(Qt.Key_Space) })
            compare(root.handledZones, ["[GMT +01] Roma"])
        }
    }
}
