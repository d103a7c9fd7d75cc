// A clock and a compass from the module CtlHost: a slider turns the compass's needle, a text
// shows the zone the clock's menu last chose.
import QtQml
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import CtlHost 1.1

ApplicationWindow {
    id: window
    width: 260
    height: 560
    visible: true
    title: qsTr("Clock and compass")

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 8

        Clock {
            id: clock
            Layout.preferredWidth: 240
            Layout.preferredHeight: 240
            onCambioZona: console.log("zone", zonaFusoOrario)
        }
        Text {
            id: zone
            objectName: "zone"
            // Until the menu chose one, the zone is the clock's offset.
            text: clock.zonaFusoOrario !== "" ? clock.zonaFusoOrario : qsTr("GMT %1").arg(clock.fusoOrario)
        }
        Compass {
            id: compass
            Layout.preferredWidth: 200
            Layout.preferredHeight: 200
            impostaAnglo: heading.value
            // The needle turns from the event loop, once for any number of moves meanwhile.
            onImpostaAngloChanged: turn.restart()
        }
        Timer {
            id: turn
            interval: 0
            onTriggered: compass.disegnaLancetta()
        }
        Slider {
            id: heading
            objectName: "heading"
            Layout.fillWidth: true
            from: 0
            to: 359
            stepSize: 1
        }
    }
}
