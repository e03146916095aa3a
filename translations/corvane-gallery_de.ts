<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>GalleryDatabase</name>
    <message>
        <source>Qt&apos;s SQLite driver (QSQLITE, Debian&apos;s libqt6sql6-sqlite) is not installed: the gallery runs without its database.</source>
        <translation>Der SQLite-Treiber von Qt (QSQLITE, Debian-Paket libqt6sql6-sqlite) ist nicht installiert: Die Galerie läuft ohne ihre Datenbank.</translation>
    </message>
    <message>
        <source>The gallery&apos;s database %1 cannot be opened for writing (%2); it is left as it is and the gallery runs without it.</source>
        <translation>Die Datenbank der Galerie %1 kann nicht zum Schreiben geöffnet werden (%2); sie bleibt unverändert, und die Galerie läuft ohne sie.</translation>
    </message>
    <message>
        <source>The gallery&apos;s data folder %1 cannot be made; the gallery runs without its database.</source>
        <translation>Der Datenordner der Galerie %1 kann nicht angelegt werden; die Galerie läuft ohne ihre Datenbank.</translation>
    </message>
    <message>
        <source>The gallery&apos;s database cannot be made in %1 (%2); the gallery runs without it.</source>
        <translation>Die Datenbank der Galerie kann in %1 nicht angelegt werden (%2); die Galerie läuft ohne sie.</translation>
    </message>
    <message>
        <source>The gallery&apos;s database cannot be put in place as %1; the gallery runs without it.</source>
        <translation>Die Datenbank der Galerie kann nicht als %1 abgelegt werden; die Galerie läuft ohne sie.</translation>
    </message>
    <message>
        <source>The gallery&apos;s database %1 %2. It is left as it is, and the gallery runs without it; move it away to have a fresh one made.</source>
        <translation>Die Datenbank der Galerie %1 %2. Sie bleibt unverändert, und die Galerie läuft ohne sie; verschieben Sie sie, damit eine neue angelegt wird.</translation>
    </message>
    <message>
        <source>is a symbolic link to nothing</source>
        <translation>ist ein symbolischer Link, der ins Leere zeigt</translation>
    </message>
    <message>
        <source>is a symbolic link (to %1), not the database itself</source>
        <translation>ist ein symbolischer Link (auf %1), nicht die Datenbank selbst</translation>
    </message>
    <message>
        <source>has beside it %1, which is not a regular file</source>
        <translation>hat neben sich %1, das keine reguläre Datei ist</translation>
    </message>
    <message>
        <source>is a folder, not a file</source>
        <translation>ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>is not a regular file</source>
        <translation>ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>cannot be read (%1)</source>
        <translation>kann nicht gelesen werden (%1)</translation>
    </message>
    <message>
        <source>is empty</source>
        <translation>ist leer</translation>
    </message>
    <message>
        <source>is not an SQLite database</source>
        <translation>ist keine SQLite-Datenbank</translation>
    </message>
    <message>
        <source>has a journal left by a crash that cannot be settled (%1)</source>
        <translation>hat ein nach einem Absturz zurückgebliebenes Journal, das sich nicht bereinigen lässt (%1)</translation>
    </message>
    <message>
        <source>cannot be opened (%1)</source>
        <translation>kann nicht geöffnet werden (%1)</translation>
    </message>
    <message>
        <source>is damaged (%1)</source>
        <translation>ist beschädigt (%1)</translation>
    </message>
    <message>
        <source>belongs to something else: it has no table %1</source>
        <translation>gehört zu etwas anderem: Sie hat keine Tabelle %1</translation>
    </message>
    <message>
        <source>belongs to something else: its table %1 has no column %2</source>
        <translation>gehört zu etwas anderem: Ihre Tabelle %1 hat keine Spalte %2</translation>
    </message>
    <message>
        <source>has a journal left by a crash, which cannot be settled while the file may only be read (%1)</source>
        <translation>hat ein nach einem Absturz zurückgebliebenes Journal, das sich nicht bereinigen lässt, solange die Datei nur gelesen werden darf (%1)</translation>
    </message>
    <message>
        <source>The gallery runs without its database.</source>
        <translation>Die Galerie läuft ohne ihre Datenbank.</translation>
    </message>
    <message>
        <source>The gallery&apos;s database %1 may only be read; the customer is not added.</source>
        <translation>Die Datenbank der Galerie %1 darf nur gelesen werden; der Kunde wird nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>A customer needs a name.</source>
        <translation>Ein Kunde braucht einen Namen.</translation>
    </message>
    <message>
        <source>The customer cannot be added: %1</source>
        <translation>Der Kunde kann nicht hinzugefügt werden: %1</translation>
    </message>
</context>
<context>
    <name>gallery::GalleryWindow</name>
    <message>
        <source>Corvane Controls gallery</source>
        <translation>Corvane Controls – Galerie</translation>
    </message>
    <message>
        <source> (made with sample rows)</source>
        <translation> (mit Beispielzeilen angelegt)</translation>
    </message>
    <message>
        <source> (read-only: browse only)</source>
        <translation> (schreibgeschützt: nur zum Ansehen)</translation>
    </message>
    <message>
        <source>Database: %1%2</source>
        <translation>Datenbank: %1%2</translation>
    </message>
    <message>
        <source>Without its database: %1 cannot be used (see the Customers pane)</source>
        <translation>Ohne Datenbank: %1 kann nicht verwendet werden (siehe Bereich „Kunden“)</translation>
    </message>
    <message>
        <source>Customers</source>
        <translation>Kunden</translation>
    </message>
    <message>
        <source>Products</source>
        <translation>Produkte</translation>
    </message>
    <message>
        <source>Orders</source>
        <translation>Bestellungen</translation>
    </message>
    <message>
        <source>New Customer</source>
        <translation>Neuer Kunde</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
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
        <source>The table %1 cannot be read: %2</source>
        <translation>Die Tabelle %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Full name</source>
        <translation>Vollständiger Name</translation>
    </message>
    <message>
        <source>Town or city</source>
        <translation>Ort oder Stadt</translation>
    </message>
    <message>
        <source>name@example.com</source>
        <translation>name@example.com</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Name:</translation>
    </message>
    <message>
        <source>&amp;City:</source>
        <translation>&amp;Ort:</translation>
    </message>
    <message>
        <source>&amp;Email:</source>
        <translation>&amp;E-Mail:</translation>
    </message>
    <message>
        <source>Add Customer</source>
        <translation>Kunden hinzufügen</translation>
    </message>
    <message>
        <source>The customer goes into the Customers table.</source>
        <translation>Der Kunde wird in die Tabelle „Kunden“ eingetragen.</translation>
    </message>
    <message>
        <source>The database may only be read: no customer can be added.</source>
        <translation>Die Datenbank darf nur gelesen werden: Es kann kein Kunde hinzugefügt werden.</translation>
    </message>
    <message>
        <source>Added %1.</source>
        <translation>%1 hinzugefügt.</translation>
    </message>
    <message>
        <source>&lt;b&gt;File&lt;/b&gt;&lt;br&gt;%1</source>
        <translation>&lt;b&gt;Datei&lt;/b&gt;&lt;br&gt;%1</translation>
    </message>
    <message>
        <source>&lt;b&gt;Read-only&lt;/b&gt;: the tables can be browsed, not changed.</source>
        <translation>&lt;b&gt;Schreibgeschützt&lt;/b&gt;: Die Tabellen lassen sich ansehen, aber nicht ändern.</translation>
    </message>
    <message>
        <source>%1: %2 rows</source>
        <translation>%1: %2 Zeilen</translation>
    </message>
    <message>
        <source>Customer Tasks</source>
        <translation>Kundenaufgaben</translation>
    </message>
    <message>
        <source>Add a customer</source>
        <translation>Einen Kunden hinzufügen</translation>
    </message>
    <message>
        <source>Show the orders</source>
        <translation>Bestellungen anzeigen</translation>
    </message>
    <message>
        <source>Choose a theme...</source>
        <translation>Design wählen …</translation>
    </message>
    <message>
        <source>Find a Customer</source>
        <translation>Kunden suchen</translation>
    </message>
    <message>
        <source>Name, city or email</source>
        <translation>Name, Ort oder E-Mail</translation>
    </message>
    <message>
        <source>Match case</source>
        <translation>Groß-/Kleinschreibung</translation>
    </message>
    <message>
        <source>%1 in the gallery&apos;s data folder.</source>
        <translation>%1 im Datenordner der Galerie.</translation>
    </message>
    <message>
        <source>The gallery runs without its database.</source>
        <translation>Die Galerie läuft ohne ihre Datenbank.</translation>
    </message>
    <message>
        <source>Table Tools</source>
        <translation>Tabellenwerkzeuge</translation>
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
        <source>Refresh</source>
        <translation>Aktualisieren</translation>
    </message>
    <message>
        <source>New Row</source>
        <translation>Neue Zeile</translation>
    </message>
    <message>
        <source>Delete Row</source>
        <translation>Zeile löschen</translation>
    </message>
    <message>
        <source>Delete the selected row from the database?</source>
        <translation>Die ausgewählte Zeile aus der Datenbank löschen?</translation>
    </message>
    <message>
        <source>Sort A-Z</source>
        <translation>Sortieren A–Z</translation>
    </message>
    <message>
        <source>Sort Z-A</source>
        <translation>Sortieren Z–A</translation>
    </message>
    <message>
        <source>Fit Columns</source>
        <translation>Spalten anpassen</translation>
    </message>
    <message>
        <source>The tools act on the %1 table.</source>
        <translation>Die Werkzeuge wirken auf die Tabelle %1.</translation>
    </message>
    <message>
        <source>The tools act on the table of the selected pane.</source>
        <translation>Die Werkzeuge wirken auf die Tabelle des gewählten Bereichs.</translation>
    </message>
    <message>
        <source> pt</source>
        <translation> pt</translation>
    </message>
    <message>
        <source>Bold</source>
        <translation>Fett</translation>
    </message>
    <message>
        <source>Font:</source>
        <translation>Schrift:</translation>
    </message>
    <message>
        <source>Size:</source>
        <translation>Größe:</translation>
    </message>
    <message>
        <source>Grid lines</source>
        <translation>Gitternetzlinien</translation>
    </message>
    <message>
        <source>Alternating rows</source>
        <translation>Abwechselnde Zeilenfarben</translation>
    </message>
    <message>
        <source>Word wrap</source>
        <translation>Zeilenumbruch</translation>
    </message>
    <message>
        <source>The zoom bar&apos;s &quot;%1&quot; icon was clicked.</source>
        <translation>Das Symbol „%1“ der Zoomleiste wurde angeklickt.</translation>
    </message>
    <message>
        <source>The stack&apos;s entry &quot;%1&quot; was picked.</source>
        <translation>Der Eintrag „%1“ des Stapels wurde gewählt.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Startseite</translation>
    </message>
    <message>
        <source>Mail</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Kalender</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Sales</source>
        <translation>Umsatz</translation>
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
        <source>Web</source>
        <translation>Web</translation>
    </message>
    <message>
        <source>Find a customer</source>
        <translation>Kunden suchen</translation>
    </message>
    <message>
        <source>Choose a theme</source>
        <translation>Design wählen</translation>
    </message>
    <message>
        <source>Trash</source>
        <translation>Papierkorb</translation>
    </message>
    <message>
        <source>The zoom bar could not take the icon %1.</source>
        <translation>Die Zoomleiste konnte das Symbol %1 nicht aufnehmen.</translation>
    </message>
    <message>
        <source>Price list</source>
        <translation>Preisliste</translation>
    </message>
    <message>
        <source>Catalogue 2027</source>
        <translation>Katalog 2027</translation>
    </message>
    <message>
        <source>Open orders</source>
        <translation>Offene Bestellungen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Refresh Tables</source>
        <translation>Tabellen &amp;aktualisieren</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Theme</source>
        <translation>De&amp;sign</translation>
    </message>
    <message>
        <source>Automatic</source>
        <translation>Automatisch</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
    <message>
        <source>&amp;Choose Theme...</source>
        <translation>Design &amp;wählen …</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>City</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>E-Mail</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Preis</translation>
    </message>
    <message>
        <source>In stock</source>
        <translation>Auf Lager</translation>
    </message>
    <message>
        <source>Quantity</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Ordered</source>
        <translation>Bestellt am</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
</context>
</TS>
