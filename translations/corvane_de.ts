<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>QGuiApplication</name>
    <message>
        <source>QT_LAYOUT_DIRECTION</source>
        <extracomment>&quot;LTR&quot; for a language written left to right, &quot;RTL&quot; for one written right to left (Arabic, Hebrew).</extracomment>
        <translation>LTR</translation>
    </message>
</context>
<context>
    <name>corvane::BalloonTip</name>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>corvane::CorvaneNavBar</name>
    <message>
        <source>Show more</source>
        <translation>Mehr anzeigen</translation>
    </message>
    <message>
        <source>Show less</source>
        <translation>Weniger anzeigen</translation>
    </message>
    <message>
        <source>Drag to show more or fewer buttons</source>
        <translation>Ziehen, um mehr oder weniger Schaltflächen anzuzeigen</translation>
    </message>
    <message>
        <source>Choose a pane; show more or fewer buttons</source>
        <translation>Bereich wählen; mehr oder weniger Schaltflächen anzeigen</translation>
    </message>
    <message>
        <source>Navigation bar</source>
        <translation>Navigationsleiste</translation>
    </message>
    <message>
        <source>Pane menu</source>
        <translation>Bereichsmenü</translation>
    </message>
    <message>
        <source>Shows more or fewer large buttons, and every pane</source>
        <translation>Zeigt mehr oder weniger große Schaltflächen und alle Bereiche</translation>
    </message>
    <message>
        <source>Shrink</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Narrows the bar to a strip, or widens it again</source>
        <translation>Verschmälert die Leiste zu einem Streifen oder verbreitert sie wieder</translation>
    </message>
    <message>
        <source>Splitter</source>
        <translation>Trennleiste</translation>
    </message>
    <message>
        <source>Shows more or fewer large buttons</source>
        <translation>Zeigt mehr oder weniger große Schaltflächen</translation>
    </message>
</context>
<context>
    <name>corvane::ExplorerBar</name>
    <message>
        <source>Scroll area of collapsible groups</source>
        <translation>Bildlaufbereich mit einklappbaren Gruppen</translation>
    </message>
    <message>
        <source>Explorer bar</source>
        <translation>Explorer-Leiste</translation>
    </message>
</context>
<context>
    <name>corvane::ExplorerGroup</name>
    <message>
        <source>Label1</source>
        <translation>Bezeichnung1</translation>
    </message>
    <message>
        <source>Command1</source>
        <translation>Befehl1</translation>
    </message>
</context>
<context>
    <name>corvane::HostWindow</name>
    <message>
        <source>Forms</source>
        <translation>Formulare</translation>
    </message>
</context>
<context>
    <name>corvane::Pane</name>
    <message>
        <source>Page1</source>
        <translation>Seite1</translation>
    </message>
</context>
<context>
    <name>corvane::ShrinkButton</name>
    <message>
        <source>Expand the navigation bar</source>
        <translation>Navigationsleiste erweitern</translation>
    </message>
    <message>
        <source>Shrink the navigation bar</source>
        <translation>Navigationsleiste verkleinern</translation>
    </message>
</context>
<context>
    <name>corvane::SplitterHorizontal</name>
    <message>
        <source>You must specify Object Above and ObjectBelow properties correctly.</source>
        <translation>Die Eigenschaften ObjectAbove und ObjectBelow müssen richtig angegeben werden.</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
</context>
<context>
    <name>corvane::ThemePreview</name>
    <message>
        <source>Customers</source>
        <translation>Kunden</translation>
    </message>
    <message>
        <source>Orders</source>
        <translation>Bestellungen</translation>
    </message>
    <message>
        <source>Tasks</source>
        <translation>Aufgaben</translation>
    </message>
    <message>
        <source>Add a customer</source>
        <translation>Kunde hinzufügen</translation>
    </message>
    <message>
        <source>Show the orders</source>
        <translation>Bestellungen anzeigen</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
</context>
<context>
    <name>corvane::ThemedForm</name>
    <message>
        <source>Form</source>
        <translation>Formular</translation>
    </message>
</context>
<context>
    <name>corvane::ThemedTitlePage</name>
    <message>
        <source>Page1</source>
        <translation>Seite1</translation>
    </message>
</context>
<context>
    <name>corvane::ThemesPanel</name>
    <message>
        <source>&amp;Apply</source>
        <translation>Ü&amp;bernehmen</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>Change the current theme</source>
        <translation>Aktuelles Design ändern</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>Themes</source>
        <translation>Designs</translation>
    </message>
    <message>
        <source>Preview of the theme</source>
        <translation>Vorschau des Designs</translation>
    </message>
</context>
<context>
    <name>corvane::Title</name>
    <message>
        <source>Navigation Pane</source>
        <translation>Navigationsbereich</translation>
    </message>
</context>
<context>
    <name>corvane::ToolBox</name>
    <message>
        <source>Toolbox</source>
        <translation>Werkzeugkasten</translation>
    </message>
</context>
<context>
    <name>corvane::ToolbarHostBase</name>
    <message>
        <source>Toolbar1</source>
        <translation>Symbolleiste1</translation>
    </message>
</context>
<context>
    <name>corvane::ZoomNavBar</name>
    <message>
        <source>Zoom bar</source>
        <translation>Zoomleiste</translation>
    </message>
</context>
<context>
    <name>corvane::toolbox::Pane</name>
    <message>
        <source>Page1</source>
        <translation>Seite1</translation>
    </message>
</context>
</TS>
