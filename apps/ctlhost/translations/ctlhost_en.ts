<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>ctlhost</name>
    <message numerus="yes">
        <source>%1 no longer exists; removed %n entries of it from %2</source>
        <translation>
            <numerusform>%1 no longer exists; removed %n entry of it from %2</numerusform>
            <numerusform>%1 no longer exists; removed %n entries of it from %2</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qthost::DesignCanvas</name>
    <message numerus="yes">
        <source>, %n more selected</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
<context>
    <name>qthost::PropertySheet</name>
    <message numerus="yes">
        <source>%n controls (%1)</source>
        <translation>
            <numerusform>%n control (%1)</numerusform>
            <numerusform>%n controls (%1)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n controls</source>
        <translation>
            <numerusform>%n control</numerusform>
            <numerusform>%n controls</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n px</source>
        <translation type="unfinished">
            <numerusform></numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
</context>
</TS>
