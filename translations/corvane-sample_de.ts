<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SampleProgram</name>
    <message>
        <source>Corvane Controls sample</source>
        <translation>Corvane Controls – Beispiel</translation>
    </message>
</context>
<context>
    <name>corvane::sample::CorvaneNavBarExample</name>
    <message>
        <source>Data Entry</source>
        <translation>Dateneingabe</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>Change Theme</source>
        <translation>Design ändern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Test Entry Form</source>
        <translation>Testeingabeformular</translation>
    </message>
    <message>
        <source>Sample Form</source>
        <translation>Beispielformular</translation>
    </message>
</context>
</TS>
