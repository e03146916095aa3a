<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>corvane::themeeditor::ThemeEditor</name>
    <message>
        <source>Corvane Theme Editor</source>
        <translation>Corvane-Designeditor</translation>
    </message>
    <message>
        <source>Save asks for the themes file to add the theme to.</source>
        <translation>Beim Speichern wird nach der Designdatei gefragt, die das Design aufnimmt.</translation>
    </message>
    <message>
        <source>Saves into %1</source>
        <translation>Speichert in %1</translation>
    </message>
    <message>
        <source>My theme</source>
        <translation>Mein Design</translation>
    </message>
    <message>
        <source>Recipe</source>
        <translation>Rezept</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;Accent:</source>
        <translation>&amp;Akzent:</translation>
    </message>
    <message>
        <source>C&amp;hoose...</source>
        <translation>Wä&amp;hlen...</translation>
    </message>
    <message>
        <source>Choose the accent colour</source>
        <translation>Akzentfarbe auswählen</translation>
    </message>
    <message>
        <source>The accent as #RRGGBB: the selection and the chrome&apos;s tint</source>
        <translation>Der Akzent als #RRGGBB: die Auswahl und die Tönung des Rahmens</translation>
    </message>
    <message>
        <source>S&amp;econd accent:</source>
        <translation>Zweiter Akz&amp;ent:</translation>
    </message>
    <message>
        <source>Ch&amp;oose...</source>
        <translation>Wäh&amp;len...</translation>
    </message>
    <message>
        <source>Choose the second accent colour</source>
        <translation>Zweite Akzentfarbe auswählen</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keiner</translation>
    </message>
    <message>
        <source>Optional, as #RRGGBB: the colour of the pointer and the selection</source>
        <translation>Optional, als #RRGGBB: die Farbe unter dem Mauszeiger und der Auswahl</translation>
    </message>
    <message>
        <source>&amp;Dark</source>
        <translation>&amp;Dunkel</translation>
    </message>
    <message>
        <source> px</source>
        <translation> px</translation>
    </message>
    <message>
        <source>Corner &amp;radius:</source>
        <translation>Eck&amp;radius:</translation>
    </message>
    <message>
        <source>&amp;Warnings:</source>
        <translation>&amp;Warnungen:</translation>
    </message>
    <message>
        <source>Contrast warnings</source>
        <translation>Kontrastwarnungen</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Add the theme to the themes file (Ctrl+S)</source>
        <translation>Das Design der Designdatei hinzufügen (Strg+S)</translation>
    </message>
    <message>
        <source>Save status</source>
        <translation>Speicherstatus</translation>
    </message>
    <message>
        <source>Accent</source>
        <translation>Akzent</translation>
    </message>
    <message>
        <source>Second accent</source>
        <translation>Zweiter Akzent</translation>
    </message>
    <message>
        <source>Orders</source>
        <translation>Bestellungen</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Customers</source>
        <translation>Kunden</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>Kunde</translation>
    </message>
    <message>
        <source>Product</source>
        <translation>Produkt</translation>
    </message>
    <message>
        <source>Amount</source>
        <translation>Betrag</translation>
    </message>
    <message>
        <source>Lamp</source>
        <translation>Lampe</translation>
    </message>
    <message>
        <source>Desk</source>
        <translation>Schreibtisch</translation>
    </message>
    <message>
        <source>Chair</source>
        <translation>Stuhl</translation>
    </message>
    <message>
        <source>Shelf</source>
        <translation>Regal</translation>
    </message>
    <message>
        <source>Rug</source>
        <translation>Teppich</translation>
    </message>
    <message>
        <source>No appointments today.</source>
        <translation>Heute keine Termine.</translation>
    </message>
    <message>
        <source>Five customers, two of them new.</source>
        <translation>Fünf Kunden, zwei davon neu.</translation>
    </message>
    <message>
        <source>Order Tasks</source>
        <translation>Bestellaufgaben</translation>
    </message>
    <message>
        <source>New order</source>
        <translation>Neue Bestellung</translation>
    </message>
    <message>
        <source>Print the list</source>
        <translation>Liste drucken</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
    <message>
        <source>Five orders, 969.65 in all.</source>
        <translation>Fünf Bestellungen, insgesamt 969,65.</translation>
    </message>
    <message>
        <source>General</source>
        <translation>Allgemein</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>Gitterlinien</translation>
    </message>
    <message>
        <source>Word wrap</source>
        <translation>Zeilenumbruch</translation>
    </message>
    <message>
        <source>name@example.com</source>
        <translation>name@example.com</translation>
    </message>
    <message>
        <source>Germany</source>
        <translation>Deutschland</translation>
    </message>
    <message>
        <source>Nigeria</source>
        <translation>Nigeria</translation>
    </message>
    <message>
        <source>Sweden</source>
        <translation>Schweden</translation>
    </message>
    <message>
        <source>Japan</source>
        <translation>Japan</translation>
    </message>
    <message>
        <source>Send the newsletter</source>
        <translation>Newsletter senden</translation>
    </message>
    <message>
        <source>Full name:</source>
        <translation>Vollständiger Name:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Land:</translation>
    </message>
    <message>
        <source>Add Customer</source>
        <translation>Kunde hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Photos</source>
        <translation>Fotos</translation>
    </message>
    <message>
        <source>Music</source>
        <translation>Musik</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Colours are written #RRGGBB (six hex digits).</source>
        <translation>Farben werden als #RRGGBB geschrieben (sechs Hexadezimalziffern).</translation>
    </message>
    <message>
        <source>No themes file was found, so the theme cannot be shown; it can still be saved.</source>
        <translation>Es wurde keine Designdatei gefunden, daher kann das Design nicht gezeigt werden; speichern lässt es sich trotzdem.</translation>
    </message>
    <message>
        <source>Check: %1</source>
        <translation>Prüfung: %1</translation>
    </message>
    <message>
        <source>None: every text and state reads well.</source>
        <translation>Keine: Jeder Text und jeder Zustand ist gut lesbar.</translation>
    </message>
    <message>
        <source>No warnings</source>
        <translation>Keine Warnungen</translation>
    </message>
    <message>
        <source>Not saved: the accent is not a colour written #RRGGBB.</source>
        <translation>Nicht gespeichert: Der Akzent ist keine als #RRGGBB geschriebene Farbe.</translation>
    </message>
    <message>
        <source>Not saved: the second accent is not a colour written #RRGGBB.</source>
        <translation>Nicht gespeichert: Der zweite Akzent ist keine als #RRGGBB geschriebene Farbe.</translation>
    </message>
    <message>
        <source>Not saved, the file is unchanged: %1</source>
        <translation>Nicht gespeichert, die Datei ist unverändert: %1</translation>
    </message>
    <message>
        <source>Saved as theme %1 &quot;%2&quot; in %3.</source>
        <translation>Als Design %1 „%2“ in %3 gespeichert.</translation>
    </message>
    <message>
        <source>Add the theme to a themes file</source>
        <translation>Das Design einer Designdatei hinzufügen</translation>
    </message>
    <message>
        <source>Themes files (*.xml);;All files (*)</source>
        <translation>Designdateien (*.xml);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Black selection text stands %1:1 on %2, below %3:1: the selection is drawn in %4 instead.</source>
        <translation>Schwarzer Auswahltext steht auf %2 bei %1:1, unter %3:1: Die Auswahl wird stattdessen in %4 gezeichnet.</translation>
    </message>
    <message>
        <source>White selection text stands %1:1 on %2, below %3:1: the selection is drawn in %4 instead.</source>
        <translation>Weißer Auswahltext steht auf %2 bei %1:1, unter %3:1: Die Auswahl wird stattdessen in %4 gezeichnet.</translation>
    </message>
    <message>
        <source>Warnings: %1</source>
        <translation>Warnungen: %1</translation>
    </message>
    <message>
        <source>Recipe and preview</source>
        <translation>Rezept und Vorschau</translation>
    </message>
    <message>
        <source>Form background</source>
        <translation>Formularhintergrund</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>The link &quot;%1&quot; was followed; the preview&apos;s links lead nowhere.</source>
        <translation>Dem Link „%1“ wurde gefolgt; die Links der Vorschau führen nirgendwohin.</translation>
    </message>
    <message>
        <source>Countries</source>
        <translation>Länder</translation>
    </message>
    <message>
        <source>Menu bar</source>
        <translation>Menüleiste</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
</context>
</TS>
