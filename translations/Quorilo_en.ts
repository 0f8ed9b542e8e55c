<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>ActionAreaWidget</name>
    <message>
        <location filename="../view/ActionAreaWidget.cpp" line="+76"/>
        <source>&amp;Endlosschleife</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Stelle üben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Markierung entfernen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source> Schläge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+1"/>
        <source>Vorher starten:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wenn aktiviert, wird beim Vorspielen der markierte Bereich
als Endlosschleife gespielt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Vorspielen des markierten Bereichs als Endlosschleife</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wenn &apos;Stelle üben&apos; aktiviert ist, wird nach Start der Aufnahme nur der markierte
Bereich geändert; dadurch ist ein Üben oder Ausbessern dieser Stelle möglich.
Die Aufnahme startet (einstellbar) etwas vor dem Bereich, damit Sie den Anschluss
finden. Sie können also bereits direkt nach Start mitsingen, eine Änderung wird aber
erst innerhalb des Bereichs übernommen.
Kurz hinter dem Bereich stoppt die Aufnahme.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Änderung der Aufnahme im markierten Bereich; Start etwas vorher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+4"/>
        <source>Markierung entfernen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Esc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 + Linksklick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Stellen Sie hier ein, wielange die Aufnahme vor dem markierten
Bereich starten soll, damit Sie den Anschluss bekommen.
Eine Änderung wird erst innerhalb des Bereichs übernommen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wielange soll die Aufnahme vor dem Bereich starten?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActionWidget</name>
    <message>
        <location filename="../view/ActionWidgetMouse.cpp" line="+88"/>
        <source>&amp;Global</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alteration gemäß der globalen Einstellung -&gt; Fenster &apos;Notenzeilenkopf&apos;, Knopf &apos;Mehr&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Erhöhung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Alteration: als Erhöhung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>E&amp;rniedrigung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Alteration: als Erniedrigung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+429"/>
        <source> Klicken und ziehen, um einen Übebereich mit mehreren Tönen aufzuziehen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Play-Cursor. Bewegen durch Linksklick auf neue Stelle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Letzter Vorspielanfang. Zurück-Knopf in der Sound-Leiste springt dorthin zurück.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Markierung zum Üben einzelner Töne. Veränderbar durch Klick auf Klaviatur (rechts).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Umblättermarke. Ziehen mit Maustaste. Linke Bildhälfte -&gt; kontinuierliches Mitscrollen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Klicken, um den Ton vorzuspielen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bewertungsleiste Töne.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scrollen: R-Maustaste; (%1 +) Mausrad.  Zoom: %2 + R-Maustaste; %2 + (%3 +) Mausrad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+171"/>
        <source>Play-Cursor.
Bewegen durch Linksklick auf neue Stelle.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Letzter Vorspielanfang.
Zurück-Knopf in der Sound-Leiste verwenden, um hierhin zu springen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Markierung zum Üben einzelner Töne.
Markieren Sie einen Ton durch Klick auf die Klaviatur (rechts),
und versuchen Sie dann, ihn nachzusingen.
Sie können auch mehrere Töne gleichzeitig markieren
(Haltepedal: %1-Taste).
Löschen durch erneuten Klick auf die gleiche Klaviertaste.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Umblättermarke.
Ziehen Sie diese an die Stelle, an der beim Vorspielen umgeblättert
werden soll.
Wenn sich die Marke in der linken Bildhälfte befindet, wird nicht
umgeblättert, sondern kontinuierlich mitgescrollt (wobei der Cursor
an der Markenposition fixiert wird).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+55"/>
        <source>&lt;font color=%1&gt;&lt;b&gt;ok&lt;/b&gt;&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&lt;font color=%1&gt;&lt;b&gt;zu hoch&lt;/b&gt;&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;font color=%1&gt;&lt;b&gt;zu tief&lt;/b&gt;&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (%1 Cent)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&lt;br&gt;Klicken und ziehen, um einen Übebereich mit mehreren Tönen zu markieren.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&lt;br&gt;Klicken und ziehen Sie, um einen Übebereich&lt;br&gt;mit mehreren Tönen zu markieren.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&lt;br&gt;R-Maustaste: Alteration festlegen (fis/ges).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ActionZoomWidget</name>
    <message>
        <location filename="../view/ActionZoomWidget.cpp" line="+29"/>
        <source>Zoom - auch durch %1 + R-Maustaste oder %1 + (%2 +) Mausrad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Verkleinern (Zeitachse)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vergrößern (Zeitachse)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verkleinern (Tonhöhenachse)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vergrößern (Tonhöhenachse)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CCourse</name>
    <message>
        <location filename="../course/CCourse.cpp" line="+133"/>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Fehler: Der Benutzername enthält ungültige Zeichen. Es können nur Zeichen verwendet werden, die in Dateinamen erlaubt sind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+66"/>
        <source>Fehler: Es existiert bereits ein Benutzer mit diesem Namen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-62"/>
        <source>Fehler: Ein Benutzer mit diesem Namen konnte nicht angelegt werden. Es können nur Zeichen verwendet werden, die in Dateinamen erlaubt sind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../course/CCourseBundle.cpp" line="+46"/>
        <source>Fehler: Ungültiger Benutzername.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Der Benutzer kann momentan nicht gelöscht werden, weil noch eine Übung dieses Benutzers geöffnet ist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../course/CCourseBundle.cpp" line="+5"/>
        <source>Fehler: Es existiert kein Benutzer mit diesem Namen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Fehler: Der Benutzer konnte nicht vollständig gelöscht werden. Der Ordner &apos;%1&apos; besteht noch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Fehler: Ungültiger alter Benutzername.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Der neue Benutzername enthält ungültige Zeichen. Es können nur Zeichen verwendet werden, die in Dateinamen erlaubt sind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler: Der Benutzer kann momentan nicht umbenannt werden, weil noch eine Übung dieses Benutzers geöffnet ist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Fehler: Es existiert kein Benutzer mit dem alten Namen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Fehler: Der Benutzer konnte nicht umbennant werden. Es können nur Zeichen verwendet werden, die in Dateinamen erlaubt sind.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+111"/>
        <source>Kann Datei &apos;%1&apos; nicht speichern:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Die Datei wurde mit einer neueren Programmversion erstellt und bleibt unverändert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Die vorhandene Datei ist beschädigt und bleibt unverändert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../course/CCourseBundle.cpp" line="+12"/>
        <source>Fehler: Die Datei &apos;%1&apos; ist zu groß für den Export.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Fehler: Für diesen Benutzer gibt es keinen Übungsinhalt, der sich exportieren ließe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <location line="+53"/>
        <source>Fehler beim Öffnen der Datei &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-38"/>
        <source>Fehler beim Schreiben der Exportdatei.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Fehler beim Lesen der Datei &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Fehler beim Öffnen der Datei &apos;%1&apos;: Unbekanntes Dateiformat.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+43"/>
        <source>Fehler beim Lesen der Importdatei.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-33"/>
        <source>Fehler: Die Importdatei kann nicht geladen werden, da sie mit einer neueren Programmversion erstellt wurde. Besorgen Sie sich die aktuelle Programmversion, um diese Datei zu importieren.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Fehler: Die Datei enthält den Übungsstand einer anderen Kursart.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+56"/>
        <source>Fehler beim Schreiben der Datei &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CGui</name>
    <message>
        <location filename="../shell/CGui.cpp" line="+204"/>
        <source>

Rufen Sie die Sound-Einrichtung unter &lt;b&gt;Extras -&gt; Sound-Einrichtung&lt;/b&gt; erneut auf, um den Fehler zu beheben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+131"/>
        <location filename="../shell/programmain.cpp" line="+95"/>
        <source>Fehler bei Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-19"/>
        <source>

Wählen Sie &lt;b&gt;Extras -&gt; Sound-Einrichtung&lt;/b&gt;, um den Fehler zu beheben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+109"/>
        <location line="+17"/>
        <source>Aufnahmetempo umsetzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Änderung des Aufnahmetempos löscht die aktuelle Aufnahme.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../shell/CGuiFanout.cpp" line="+487"/>
        <source>Blatt-Sing-Kurs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;h2&gt;&lt;i&gt;&lt;font color=blue&gt;Herzlichen Glückwunsch, alles richtig!&lt;/font&gt;&lt;/i&gt;&lt;/h2&gt;&lt;p&gt;Es wurden nun zum Vergleich die Halbtonkästchen eingeblendet, und beim Vorspielen hören Sie auch die Solltöne.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CQuantGuiGroup</name>
    <message>
        <location filename="../panels/CQuantGuiGroup.cpp" line="+23"/>
        <location line="+8"/>
        <source>1/%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Keine Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Kleinste Pause</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Die kleinste Pause kann nicht kürzer sein als das Raster und wurde angepasst.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTranspGuiGroup</name>
    <message>
        <location filename="../panels/CTranspGuiGroup.cpp" line="+15"/>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Des</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Es</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>kleine Sekunde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>große Sekunde</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>kleine Terz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>große Terz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quarte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tritonus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <location line="+32"/>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-8"/>
        <source>%1 (in %2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Claviature</name>
    <message>
        <location filename="../view/Claviature.cpp" line="+1041"/>
        <source>Taste: %1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Midi-Nr: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Halte-Pedal: %1-Taste verwenden.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CompletenessWidget</name>
    <message>
        <location filename="../panels/CompletenessWidget.cpp" line="+56"/>
        <source>Komplett: %1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Komplett: %1 / %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CourseUserAddDlg</name>
    <message>
        <location filename="../course/CourseUserNameDlg.cpp" line="+102"/>
        <source>Benutzer hinzufügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Name des neuen Benutzers:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CourseUserImportDlg</name>
    <message>
        <location line="+13"/>
        <source>Übungsstand importieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Neuer Benutzername für den Import:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Die Datei enthält den Übungsstand eines Benutzers &lt;b&gt;&apos;_USER_&apos;&lt;/b&gt;, dieser Benutzer existiert auf diesem Computer aber bereits.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CourseUserRenameDlg</name>
    <message>
        <location line="-9"/>
        <source>Benutzer umbenennen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Neuer Name des Benutzers:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CourseZeltaCellWidget</name>
    <message>
        <location filename="../course/CourseZeltaCellWidget.cpp" line="+53"/>
        <source>&amp;Übung zurücksetzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Setzt Inhalt und Bewertung dieser Übung zurück</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+47"/>
        <source>unbearbeitet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;br&gt;(Übung ist gerade geöffnet)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Übung %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>(geöffnet)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>dd-MMM-yy</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CourseZeltaDlg</name>
    <message>
        <location filename="../course/CourseZeltaDlg.ui"/>
        <source>Kurs zum Blatt-Singen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;h2&gt;Blatt-Sing-Kurs: Singen vom Blatt in 21 Kapiteln&lt;/h2&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Hilfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Benutzer:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Klicken Sie auf eine Übung, um sie zu starten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../course/CourseZeltaDlg.cpp" line="+91"/>
        <source>Sie können beliebig viele Benutzer anlegen;
für jeden wird ein kompletter Übungsstand gespeichert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Neuen Benutzer hinzufügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+349"/>
        <location line="+9"/>
        <source>Benutzer löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-357"/>
        <location line="+374"/>
        <source>Benutzer umbenennen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-372"/>
        <source>Übungsstand des aktuellen Benutzers als Datei exportieren
(-&gt; Datensicherung, Mitnehmen zum Lehrer, ...)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Übungsstand aus Datei importieren
(erzeugt neuen Benutzer)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Anzahl der bearbeiteten Übungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Gesamtbewertung aller bearbeiteten Übungen (Durchschnitt).
0 bis %1 Sterne.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Gesamtbewertung aller bearbeiteten Übungen (Durchschnitt).
Note %1 bis %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Übungsinhalt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Buchseite </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Übungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+244"/>
        <source>Benutzer hinzufügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Benutzer &apos;%1&apos; inklusive zugehörigem Übungsstand löschen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Übungsstand exportieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&lt;p&gt;Bitte wählen Sie die Datei, in die Sie den Übungsstand von Benutzer &apos;%1&apos; exportieren möchten.&lt;/p&gt;&lt;p&gt;Benötigter Speicherplatz: &lt;b&gt;%2 MB&lt;/b&gt;.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+28"/>
        <source>Übungsstand importieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Übung zurücksetzen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Inhalt und Bewertung der Übung &apos;%1&apos; zurücksetzen?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisplayWidget</name>
    <message>
        <location filename="../panels/DisplayWidget.ui"/>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Klaviatur (Hintergrund)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Okta&amp;vtrenner:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Tonhöhenkurve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Geglättete K&amp;urve:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>aus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>dünn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>dick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Halbtöne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Bewertung:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>ohne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>zweifarbig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Farbverlauf</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Notenbild</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>L&amp;inien:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>N&amp;oten:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Gleiche Werte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Be&amp;wertung:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Mischfarbe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Metrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Schläge:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Taktst&amp;riche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Takt&amp;zahlen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Liedtext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Farbige Hervorhebung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>S&amp;chriftgröße:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Stimm&amp;e:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Lücken &amp;auffüllen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../panels/DisplayWidget.cpp" line="+85"/>
        <source>Schema (Liste von häufig benötigten Einstellungen).
Wenn Sie ein Schema wählen, ändern Sie dadurch alle restlichen
Einstellungen im Fenster &apos;Anzeige&apos;. Sie können auch eigene Schemas
erstellen und diese dann auch in anderen Projekten verwenden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Schema (Änderung setzt alle Einstellungen in diesem Fenster um)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Neues Schema hinzufügen (Speicherung projektübergreifend)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+351"/>
        <source>Schema löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-348"/>
        <source>Dieses Element ein-/ausblenden. Details durch Aufklappen (rechts).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Diesen Abschnitt auf- und zuklappen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sichtbarkeit Klaviatur (Hintergrund)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sichtbarkeit Oktavtrenner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sichtbarkeit Tonhöhenkurve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bestimmt, ob und wie die geglättete Tonhöhenkurve angezeigt wird.
Mehr zur Glättung erfahren Sie, wenn Sie den Mauszeiger in das
Fenster &apos;Tonhöhe und Bewertung&apos; bewegen, und in der Sound-Leiste
unter &apos;Optimierung Erkennung&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Geglättete Tonhöhenkurve anzeigen? Mehr im Fenster &apos;Tonhöhe und Bewertung&apos; und Sound-Leiste, &apos;Optimierung Erkennung&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sichtbarkeit Halbtöne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bestimmt, ob und wie die Bewertung der Halbtöne angezeigt wird.
Die Toleranz bei der Bewertung können Sie einstellen im Fenster
&apos;Tonhöhe und Bewertung&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bestimmt, ob und wie die Bewertung der Halbtöne angezeigt wird. Mehr im Fenster &apos;Tonhöhe und Bewertung&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sichtbarkeit Notenlinien</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sichtbarkeit Noten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gleiche Werte für beide Intensitäten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bestimmt, ob und wie die Bewertung im Notenbild angezeigt wird
(Gesamtbewertung jedes Solltons).
Die Toleranz bei der Bewertung können Sie einstellen im Fenster
&apos;Tonhöhe und Bewertung&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Bestimmt, ob und wie die Bewertung (komplette Solltöne) im Notenbild angezeigt wird. Mehr im Fenster &apos;Tonhöhe und Bewertung&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sichtbarkeit Taktschläge</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Taktstriche anzeigen
(Intensität wird bestimmt durch Klaviatur und Notenlinien).
Beeinflusst auch die dargestellten Vorzeichen im Notenbild.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Taktstriche anzeigen (Intensität -&gt; Klaviatur, Notenlinien)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Taktzahlen anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sichtbarkeit Liedtext</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aktive Silbe farbig hervorheben?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schriftgröße des Liedtexts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stimme, deren Liedtext angezeigt wird</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wenn aktiviert, werden Lücken im Liedtext der obigen Stimme
aus anderen Stimmen aufgefüllt, wenn möglich.
In varnel-Dateien wird der Liedtext oft &quot;schlampig&quot; in verschiedenen
Ausschnitten an unterschiedliche Stimmen geheftet, diese Option ist zur
automatischen Korrektur gedacht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Lücken im Liedtext (der gewählten Stimme) durch andere Stimmen auffüllen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>sehr klein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>klein</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>mittel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>groß</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>sehr groß</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+232"/>
        <source>Kursübung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Diese Option kann erst umgeschaltet werden, wenn Sie alle Töne richtig gesungen haben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Schema überschreiben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schema &apos;%1&apos; überschreiben?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Schema &apos;%1&apos; löschen?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DocDurationDlg</name>
    <message>
        <location filename="../shell/DocDurationDlg.ui"/>
        <location filename="../shell/DocDurationDlg.cpp" line="+40"/>
        <source>Aufnahmedauer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Aufnahmedauer beim freien Üben:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Minuten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Die Aufnahme beim freien Üben ist als &lt;b&gt;Endlosband&lt;/b&gt; zu verstehen, d.h. wenn die Aufnahme am Ende angekommen ist, beginnt sie wieder von vorne. Die Länge dieses Bandes können Sie hier einstellen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../shell/DocDurationDlg.cpp" line="+1"/>
        <source>Verkleinerung der Dauer löscht den rechten Teil der bestehenden Aufnahme.

Fortfahren?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Global</name>
    <message>
        <location filename="../sound/SoundWizardDlg.cpp" line="+290"/>
        <source>[Standardgerät]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../panels/OvertoneControl.cpp" line="+64"/>
        <source>Scrollen: Balken ziehen.  Zoom: Ränder des Balkens ziehen (auch mit %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../shell/MainWindow.cpp" line="+1131"/>
        <location filename="../shell/MainWindowFiles.cpp" line="+100"/>
        <location line="+11"/>
        <source>quorilo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../shell/MainWindowFiles.cpp" line="-68"/>
        <source>quorilo-Projekte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <source>pemzo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../course/CourseZeltaDlg.cpp" line="-179"/>
        <source>pemzoc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>quorilo-Kurse</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MagnifierWidget</name>
    <message>
        <location filename="../view/MagnifierWidget.cpp" line="+56"/>
        <source>Lupe.
Zoom: Mausrad (+ %1/%2).
Die Ansicht der Lupe entspricht den
Einstellungen im FREIEN Übemodus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Lupe. Zoom: Mausrad (+ %1/%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Verkleinern (Zeitachse)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vergrößern (Zeitachse)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lupen-Zoom (Zeitachse)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verkleinern (Tonhöhenachse)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vergrößern (Tonhöhenachse)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lupen-Zoom (Tonhöhenachse)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../shell/MainWindow.cpp" line="-895"/>
        <source>Lupe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tonhöhe und Bewertung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Anzeige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Obertöne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+273"/>
        <source>Öffnet diese Projektdatei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+61"/>
        <source>&amp;Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-49"/>
        <location line="+53"/>
        <source>&amp;Modus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-50"/>
        <source>&amp;Bearbeiten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+49"/>
        <source>&amp;Ansicht</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-40"/>
        <source>S&amp;crollbalken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Wiederherstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Extras</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Hilfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+34"/>
        <source>&amp;Oktavierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Oktavierung:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+12"/>
        <source>Oktavierung Ihrer Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-4"/>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>&amp;Bewertung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Vollständigkeit der Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Bewertung der Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Übung wird automatisch gespeichert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Speichert das aktuelle Projekt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Vollständigkeit.
Gibt an, zu welchem Anteil die Übung komplett ist.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vollständigkeit.
Gibt an, zu welchem Anteil Ihre Aufnahme komplett ist.
Sie können zunächst Stellen auslassen und später nachpflegen;
die Bewertung (rechts) bezieht sich nur auf den vorhandenen Teil.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Bewertung.
Gesamtbewertung über alle Töne (Note %1 bis %2).
Töne der Übung, die noch nicht gesungen wurden,
gehen dabei als Note %3 ein (-&gt; Vollständigkeit, links).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Bewertung.
Gesamtbewertung über alle Töne (0 bis %1 Sterne).
Töne der Übung, die noch nicht gesungen wurden,
gehen dabei als 0 Sterne ein (-&gt; Vollständigkeit, links).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Bewertung.
Gesamtbewertung über alle Töne (Note %1 bis %2).
Dabei werden nur die Töne erfasst, die durch die Aufnahme
bereits abgedeckt werden (-&gt; Vollständigkeit, links).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Bewertung.
Gesamtbewertung über alle Töne (0 bis %1 Sterne).
Dabei werden nur die Töne erfasst, die durch die Aufnahme
bereits abgedeckt werden (-&gt; Vollständigkeit, links).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+335"/>
        <source>Unbenannt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1[*] - %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+174"/>
        <location line="+5"/>
        <source>WAV-Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-5"/>
        <source>WAV-Dateien (*.wav)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Sind Sie sicher, dass Sie die aktuelle Aufnahme im markierten Bereich auf Stille zurücksetzen möchten?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sind Sie sicher, dass Sie die aktuelle Aufnahme im kompletten Zeitbereich auf Stille zurücksetzen möchten?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Aufnahme löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Aufnahmedauer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Transponieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Übung &apos;%1&apos;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../shell/MainWindowFiles.cpp" line="+44"/>
        <source>Fehler beim Laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../shell/MainWindowFiles.cpp" line="-91"/>
        <source>Alle Musik (*.vnlx *.vnl *.mid);;varnel-Dateien (*.vnlx *.vnl);;Midi-Dateien (*.mid)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+101"/>
        <source>Fehler beim Speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+30"/>
        <source>Alle ladbaren Dateien (*.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Projekt öffnen / Neues erstellen aus Übevorlage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Beispiel-Übevorlage öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Projekt speichern unter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Übevorlage importieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;p&gt;Warnung: Wenn Sie fortfahren, wird die momentane Übevorlage des aktuellen Projekts und die zugehörige Aufnahme gelöscht. Wenn dies nicht Ihre Absicht ist, wählen Sie &lt;b&gt;Abbrechen&lt;/b&gt; und dann &lt;b&gt;Datei -&gt; Neues Projekt&lt;/b&gt;, und wiederholen Sie den Vorgang.&lt;/p&gt;&lt;p&gt;Fortfahren?&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>varnel- oder Midi-Datei importieren</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoteControlWidget</name>
    <message>
        <location filename="../panels/NoteControlWidget.cpp" line="+80"/>
        <source>&amp;Mehr...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Weitere Einstellungen zur Notendarstellung
(Alteration: fis oder ges?, transponierende Instrumente, Quantisierung)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Weitere Einstellungen zur Notendarstellung (Alteration, transponierende Instrumente, Quantisierung)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Echtzeitkontrolle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Anzeige der aktuellen Tonhöhe aus der Aufnahme zur sofortigen Kontrolle.
Die Anzeige basiert auf der geglätteten Tonhöhe, siehe Fenster &apos;Tonhöhe und Bewertung&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Anzeige der aktuellen Tonhöhe zur sofortigen Kontrolle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Schlüssel:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notenschlüssel (Typ und Oktavierung)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Notenschlüssel (Typ)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Notenschlüssel (Oktavierung)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Takt (Zähler und Nenner)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+72"/>
        <source>/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-61"/>
        <source>Taktstriche verschieben
(Korrektur Auftakt, Taktwechsel)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+54"/>
        <source>Taktstriche verschieben (Korrektur Auftakt, Taktwechsel)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-50"/>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tonart (klingend).
Dur/Moll beeinflusst die Alteration (fis oder ges?).
Hier können Sie die Tonart (ohne Transponierung) korrigieren,
sollte sie nach Import einer Übevorlage nicht stimmen.
Alteration und für transponierende Instrumente: Mehr...
Transponieren: Extras -&gt; Transponieren.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+103"/>
        <source>Tonart (klingend)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-62"/>
        <source>Sollten die Taktstriche an falschen Stellen sitzen,
können Sie sie hier nach rechts oder links verschieben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Verschiebe alle Taktstriche um:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+46"/>
        <source>&amp;Takt und Tonart:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Takt und Tonart (klingend).
Dur/Moll beeinflusst die Alteration (fis oder ges?).
Details und für transponierende Instrumente -&gt; Mehr...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Takt und Tonart (klingend)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Tonart:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tonart (klingend).
Dur/Moll beeinflusst die Alteration (fis oder ges?).
Details und für transponierende Instrumente -&gt; Mehr...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+99"/>
        <source>Kursübung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Diese Option kann erst umgeschaltet werden, wenn Sie alle Töne richtig gesungen haben.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoteSettingsDlg</name>
    <message>
        <location filename="../panels/NoteSettingsDlg.ui"/>
        <source>Notendarstellung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Alteration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Notation der Halbtöne in aktueller Tonart &lt;b&gt;XXX&lt;/b&gt;:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Klicken Sie auf die schwarzen Tasten, um die Alterationen zu ändern.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Die Einstellung wirkt sich nur beim &lt;b&gt;freien Üben&lt;/b&gt; oder beim Verwenden einer &lt;b&gt;Midi-Datei&lt;/b&gt; aus (nicht bei varnel-Datei).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Um die Alteration &lt;b&gt;einzelner Töne&lt;/b&gt; zu ändern, klicken Sie im Hauptfenster mit der rechten Maustaste auf die Halbtonbalken.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Transpon. Instrument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Verschiebe Notation gegenüber klingend um:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Halbtöne:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Oktaven:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Klingende Tonart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>wird notiert als</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Diese Einstellung verändert die Notation gegenüber dem Klang (-&gt; transponierendes Instrument). Um &lt;i&gt;Klang und Notation&lt;/i&gt; zu verschieben, wählen Sie &lt;b&gt;Extras -&gt; Transponieren&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Quantisierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Raster:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Kleinste Pause:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Tri&amp;olen erlaubt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Die Quantisierung bestimmt, wie exakt die zeitlichen Tonanfänge und -enden im Rhythmus des Notenbilds abgebildet werden. Bezieht sich nur auf die Verwendung von &lt;b&gt;Midi-Dateien&lt;/b&gt; (nicht varnel-Dateien).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../panels/NoteSettingsDlg.cpp" line="+35"/>
        <source>Hier ist eine (chromatische) Tonleiter in der aktuellen Tonart dargestellt. Durch Klick auf die schwarzen Klaviertasten können Sie festlegen, ob eine Note durch Erhöhung oder Erniedrigung dargestellt werden soll (z.B. fis oder ges?; enharmonische Verwechslung).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Tonanfänge und -enden, die in der Midi-Datei zunächst als beliebige Zeitwerte vorliegen,
müssen bei der Darstellung als Notenbild in ein rhythmisches Raster gezwungen werden.
Hier stellen Sie die Weite dieses Rasters ein; alle Tongrenzen werden auf den
nächstliegenden Rasterzeitpunkt abgebildet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Kleinste Pause, die notiert werden darf (-&gt; künstliche Verlängerung von Tönen).
Kann nicht kleiner sein als obiges Raster. Pausen am Anfang von Takten werden immer
notiert, unabhängig von dieser Einstellung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Dürfen Triolen notiert werden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>&lt;b&gt;%1&lt;/b&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;b&gt;%1&lt;/b&gt; (transponiert &lt;b&gt;%2&lt;/b&gt;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notation der Halbtöne in aktueller Tonart %1:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NoteWidget</name>
    <message>
        <location filename="../panels/NoteWidget.cpp" line="+64"/>
        <source>Fenster &apos;Notenzeilenkopf&apos;. Einstellungen zur Notendarstellung.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+311"/>
        <source>+%1 Halbtöne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>-%1 Halbtöne</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OvertoneClavScale</name>
    <message>
        <location filename="../panels/OvertoneClavScale.cpp" line="+66"/>
        <location line="+34"/>
        <source>Lautstärke (der Klaviatur)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-31"/>
        <source>Instrument (der Klaviatur)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ansicht (der Klaviatur)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Dieses Instrument verwenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Weitere...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Instrument auswählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;C-Marker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oktavnummern auf C-Tasten anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Oktavtrenner</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oktaven durch farbige Linien abtrennen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OvertoneControl</name>
    <message>
        <location filename="../panels/OvertoneControl.cpp" line="-19"/>
        <source>Horizontale Skalierung (x-Achse):
lineare Frequenzachse (= logarithmische Tonhöhenachse) oder
lineare Tonhöhenachse (= logarithmische Frequenzachse).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Horizontale Skalierung (x-Achse)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Achse:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>lineare Frequenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>lineare Tonhöhe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>  &amp;Mehr</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Angezeigte Skalen:
Wahl zwischen Frequenz oder Klaviatur mit Zwischenstufen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Angezeigte Skalen: Frequenz oder Klaviatur mit Zwischenstufen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Skala:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequenz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Klaviatur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Sichtbarkeit Hintergrund (Skala)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Anti-&amp;Flacker</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Macht die Anzeige künstlich träge, damit sie weniger flackert</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OvertoneView</name>
    <message>
        <location filename="../panels/OvertoneView.cpp" line="+70"/>
        <source>Verkleinern (y-Achse)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Vergrößern (y-Achse)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Zoom (y-Achse)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OvertoneWidget</name>
    <message>
        <location filename="../panels/OvertoneControl.cpp" line="-60"/>
        <source>Scrollen / Zoom (x-Achse)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../panels/OvertoneWidget.cpp" line="+59"/>
        <source>Obertöne.
Zoom y-Achse: Mausrad. Zoom x-Achse: %1 + Mausrad.
Scrollen x-Achse: %2 + Mausrad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Obertöne. Zoom y-Achse: Mausrad. Zoom x-Achse: %1 + Mausrad. Scrollen x-Achse: %2 + Mausrad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Frequenzskala.
Scrollen x-Achse: Mausrad. Zoom x-Achse: %1 + Mausrad.
Zoom y-Achse: %2 + Mausrad.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Frequenzskala. Scrollen x-Achse: Mausrad. Zoom x-Achse: %1 + Mausrad. Zoom y-Achse: %2 + Mausrad.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PitchAreaWidget</name>
    <message>
        <location filename="../panels/PitchAreaWidget.cpp" line="+138"/>
        <source>C%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PitchControlWidget</name>
    <message>
        <location filename="../panels/PitchControlWidget.cpp" line="+22"/>
        <source>Legt die Abweichung (+/- in Cent) fest, innerhalb derer ein Ton als ok (grün) bewertet wird.
Diese Bewertung und die Anzeige des Messgeräts richten sich nach der geglätteten Tonhöhenkurve,
die im Fenster &apos;Anzeige&apos; unter &apos;Tonhöhenkurve&apos; sichtbar gemacht werden kann.
Die Stärke der Glättung ist einstellbar in der Sound-Leiste unter &apos;Optimierung Erkennung&apos;.
Beim Üben mit Vorlage kann die Toleranz bei kurzen Tönen aufgeweicht werden, ebenfalls
einstellbar in der Sound-Leiste unter &apos;Optimierung Erkennung&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Abweichung (+/- in Cent) für Bewertung eines Tons. Bewertung aufgrund der geglätteten Tonhöhenkurve.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Toleranz:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>+/-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source> Cent</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PitchWidget</name>
    <message>
        <location filename="../panels/PitchWidget.cpp" line="+78"/>
        <source>Tonhöhe und Bewertung.
Die Anzeige richtet sich nach der geglätteten Tonhöhenkurve (sichtbar,
während die Maus in diesem Fenster; kann dauerhaft sichtbar gemacht
werden im Fenster &apos;Anzeige&apos; unter &apos;Tonhöhenkurve&apos;).
Die Stärke der Glättung ist einstellbar in der Sound-Leiste unter
&apos;Optimierung Erkennung&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Tonhöhe und Bewertung. Verwendet wird die geglättete Tonhöhe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+283"/>
        <source>Cent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Kurzer Ton: Größere Toleranz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Okt: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProfileAddDlg</name>
    <message>
        <location filename="../panels/ProfileAddDlg.cpp" line="+19"/>
        <source>Neues Schema</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Name:
(bestehenden zum Überschreiben)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QCoreApplication</name>
    <message>
        <location filename="../shell/MainWindowFiles.cpp" line="-189"/>
        <source>Änderungen in &apos;%1&apos; speichern?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1 konnte nicht gespeichert werden.

Änderungen an der Übung verwerfen?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QtAssistant</name>
    <message>
        <location filename="../shell/QtAssistant.cpp" line="+58"/>
        <source>Fehler: Verzeichnis wurde nicht gesetzt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Collection-Datei wurde nicht gesetzt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Fehler beim Starten von Qt Assistant (&apos;%1&apos;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Aufruf der Hilfe</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecTempoFreeDlg</name>
    <message>
        <location filename="../shell/CGui.cpp" line="-75"/>
        <source>Tempo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>&lt;p&gt;Das Tempo ist auf &lt;b&gt;%1 %&lt;/b&gt; eingestellt, Aufnahme im freien Übemodus&lt;br&gt;ist aber nur mit Tempo &lt;b&gt;100 %&lt;/b&gt; möglich.&lt;/p&gt;&lt;p&gt;Das Tempo wird auf 100 % zurückgesetzt.&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecTempoSpecDlg</name>
    <message>
        <location filename="../shell/RecTempoSpecDlg.ui"/>
        <source>Tempo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Das &lt;b&gt;Tempo&lt;/b&gt; ist auf &lt;b&gt;%1 %&lt;/b&gt; eingestellt, Aufnahme ist aber nur&lt;br&gt;im &lt;b&gt;Aufnahmetempo&lt;/b&gt; (zur Zeit auf &lt;b&gt;%2 %&lt;/b&gt; festgelegt) möglich.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Aufnahme in welchem Tempo starten?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Tempo zurück auf &amp;Aufnahmetempo (%1 %)   </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Tempo (%1 %) zum Aufnahmetempo machen   </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>löscht die Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecogPitchAreaDlg</name>
    <message>
        <location filename="../panels/RecogPitchAreaDlg.ui"/>
        <source>Tonhöhenbereich Erkennung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Tonhöhenbereich der Erkennung:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>C4 - C5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Ziehen Sie die Ränder der blauen Markierung mit der Maus.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Sie können den Tonhöhenbereich &lt;b&gt;einschränken&lt;/b&gt;, falls Töne in einer falschen Oktavlage erkannt werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Wenn Sie&lt;b&gt; Obertongesang&lt;/b&gt; üben und das Fenster &lt;b&gt;Obertöne&lt;/b&gt; verwenden, sollten Sie den Tonhöhenbereich auf den &lt;b&gt;Grundtonbereich&lt;/b&gt; begrenzen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../panels/RecogPitchAreaDlg.cpp" line="+51"/>
        <source>%1%2 - %3%4</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RecogSettWidget</name>
    <message>
        <location filename="../panels/RecogSettWidget.cpp" line="+82"/>
        <source>Profi-Funktion!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Verstellen Sie diese Werte nur, wenn Sie sich über die Auswirkung
im Klaren sind. Normalerweise reichen die fertigen Standardschemas
(Auswahl unten).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Profi-Funktion für Spezialfälle. Standardschemas sind meist ausreichend.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tonhöhenbereich:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Ändern...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tonhöhenbereich der Erkennung.
Sie können diesen einschränken, falls Töne in falschen Oktavlagen
erkannt werden.
Bei Obertongesang sollten Sie ihn auf den Grundtonbereich begrenzen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tonhöhenbereich der Erkennung. Einschränken bei falschen Oktavlagen oder Obertongesang (-&gt; Grundtonbereich).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Halbtöne:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+19"/>
        <source> s</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-15"/>
        <source>Berechnung der Halbtöne aus der kontinuierlichen Tonhöhenkurve.
Sie geben ein Zeitfenster (+/- in Sekunden) an; je größer dieses ist,
umso mehr werden kurze Ausreißer, Schlenker und Vibrato ignoriert;
je kleiner es ist, umso mehr entstehen für solche kurzen Elemente
eigene Halbtöne.
Gesang besitzt starke Schlenker-Elemente, dort sollte der Wert also groß
gewählt werden; bei Instrumenten, wenn jedes Detail aufgelöst werden soll,
sollte der Wert eher klein gewählt werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Berechnung Halbtöne aus Tonhöhenkurve (Zeitfenster +/- in s). Große Werte unterdrücken Schlenker und Vibrato.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>G&amp;lättung:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Legt fest, wie stark die Tonhöhenkurve geglättet wird (Zeitfenster +/- in Sekunden).
Aufgrund dieser geglätteten Kurve erfolgt die Bewertung (Toleranz, siehe Fenster
&apos;Tonhöhe und Bewertung&apos;); das Messgerät dort zeigt immer die geglättete Tonhöhe an.
Eine starke Glättung unterdrückt Schlenker und Vibrato und ist daher für Gesang geeignet.
Soll jede Detail-Abweichung sichtbar gemacht werden, z.B. bei Musikinstrumenten, muss
die Glättung reduziert werden.
Die geglättete Kurve ist im Hauptfenster nur zu sehen, während Einstellungen vorgenommen
werden. Soll sie immer sichtbar sein, kann dies im Fenster &apos;Anzeige&apos; unter &apos;Tonhöhenkurve&apos;
geändert werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Glättung der Tonhöhenkurve in Sekunden (+/-). Große Werte unterdrücken Schlenker und Vibrato.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>A&amp;usreißer korrigieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Korrigiert Ausreißer in der Tonhöhenkurve. Deaktivieren Sie diese Option,
falls es zu ungewollten Korrekturen (falschen Oktavlagen) kommen sollte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Korrigiert Ausreißer in der Tonhöhenkurve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Bei &amp;kurzen Tönen Toleranz aufweichen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wenn aktiviert, wird die im Fenster &apos;Tonhöhe und Bewertung&apos; vorgegebene
Toleranz für kurze Solltöne etwas aufgeweitet. Eignet sich für Gesang, da es
naturgemäß sehr schwierig ist, kurze Töne sauber zu singen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Toleranz (-&gt; Fenster &apos;Tonhöhe und Bewertung&apos;) für kurze Solltöne aufweiten?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Neues Schema hinzufügen (Speicherung projektübergreifend)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Schema löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Als &amp;Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Als Standard für neue Projekte festlegen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoundBar</name>
    <message>
        <location filename="../panels/SoundBar.cpp" line="+74"/>
        <source>Sound-Leiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Aufnahmepegel und Einstellung des Schwellwerts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stellen Sie den Schwellwert so ein, dass der rote Balken bei vorhandenem Signal (Gesang) über die Schwelle reicht, und ohne Signal darunter.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+45"/>
        <source>&amp;Zurück</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Home</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ctrl+Left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zurück: 1. Klick -&gt; letzter Vorspielanfang, 2. Klick -&gt; Stückanfang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Vorspielen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+222"/>
        <source>Space</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-221"/>
        <source>Vorspielen. Tempo regeln rechts beim Metronom.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Doppelklick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Mausmodus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mausmodus: Streichen Sie in beliebiger Weise über das Hauptfenster, um den zugehörigen Inhalt zu hören.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mittlere Maustaste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aufnahme. Beachten Sie dabei die Einstellung des nebenstehenden Schwellwerts.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Tempo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tempo einstellen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Optimierung Erkennung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tonerkennung optimieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>
1. Klick -&gt; letzter Vorspielanfang
2. Klick -&gt; Stückanfang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Tempo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tempo:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Tempo zurück auf Original (100 %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Aufnahmetempo: 100 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tempo während der Aufnahme (muss für das gesamte Stück gleich sein)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Optimierung Erkennung: Wählen Sie das passende Schema.
Sie können auch eigene Schemas erstellen und diese dann
auch in anderen Projekten verwenden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Schema für Optimierung Erkennung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>&amp;Wave:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gesamtlautstärke Wave-Sound
-&gt; Abspielen der Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gesamtlautstärke Wave-Sound (-&gt; Abspielen der Aufnahme)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>M&amp;idi:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gesamtlautstärke Midi-Sound
-&gt; Abspielen Solltöne, Begleitung und Metronom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gesamtlautstärke Midi-Sound (-&gt; Abspiel Solltöne, Begleitung, Metronom)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+149"/>
        <source>Tempo zurück auf Aufnahmetempo (%1 %)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aufnahmetempo: %1 %</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Aktuelles Tempo (%1 %) zum Aufnahmetempo machen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+130"/>
        <source>Schema überschreiben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schema &apos;%1&apos; überschreiben?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Schema löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schema &apos;%1&apos; löschen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Optimierung Erkennung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Die aktuelle Einstellung wurde zum Standard für neue Projekte gemacht.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoundWidget</name>
    <message>
        <location filename="../panels/SoundWidget.cpp" line="+213"/>
        <source>Diesen Abschnitt auf- und zuklappen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+68"/>
        <source>&amp;Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sound der Aufnahme ein-/ausschalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lautstärke der Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Solltöne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sound der Solltöne ein-/ausschalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lautstärke der Solltöne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Instrument:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+236"/>
        <source>Original (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-230"/>
        <source>Midi-Instrument zum Abspielen der Solltöne.
Sie können wählen zwischen dem Original aus der Vorlage
und einem beliebigen anderen Instrument.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Midi-Instrument zum Abspielen der Solltöne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Imme&amp;r aus während Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Schaltet den Sound der Solltöne immer aus, während Sie eine Aufnahme
durchführen (auch dann, wenn das Häkchen &apos;Solltöne&apos; aktiviert ist).
Diese Option ist hilfreich, wenn Sie im Wechsel die Vorlage anhören
und eine Aufnahme machen möchten, und dabei nicht jedesmal das Häkchen
&apos;Solltöne&apos; umschalten wollen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Schaltet den Sound der Solltöne immer aus während einer Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+19"/>
        <source>&amp;Begleitung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sound der Begleitung ein-/ausschalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lautstärke der Begleitung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+205"/>
        <source>Sound für diese Stimme ein-/ausschalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-204"/>
        <source>Lautstärke dieser Stimme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Midi-Instrument zum Abspielen dieser Stimme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Metronom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Metronom ein-/ausschalten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lautstärke des Metronoms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ak&amp;tiv:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>immer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nur Vorzählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Legt fest, ob das Metronom immer aktiv sein soll
oder nur während des Vorzählens am Stückanfang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Metronom immer aktiv oder nur Vorzählen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>I&amp;ntervall:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Schlagintervall für das Metronom (Zähler und Nenner).
Der Wert muss den aktuellen Takt teilen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Schlagintervall für das Metronom (Zähler und Nenner)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Klang...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Klang des Metronoms</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Original-Instrument verwenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+4"/>
        <source>Dieses Instrument verwenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Instrument auswählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Weitere...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+65"/>
        <source>&amp;Original (%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+38"/>
        <source>[Restakkorde]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sound der restlichen Akkordtöne aus der Übestimme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Instrument dieser Stimme entspricht immer dem der Solltöne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Midi-Instrument zum Abspielen dieser Stimme.
Sie können wählen zwischen dem Original aus der Vorlage
und einem beliebigen anderen Instrument.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecImportInfoDlg</name>
    <message>
        <location filename="../shell/SpecImportInfoDlg.ui"/>
        <source>Übevorlage importieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;p&gt;Wählen Sie eine &lt;b&gt;varnel-&lt;/b&gt; oder &lt;b&gt;Midi-Datei&lt;/b&gt;, die Sie&lt;br&gt;üben möchten.&lt;/p&gt;&lt;p&gt;Die Datei kann &lt;b&gt;auch mehrere Stimmen&lt;/b&gt; enthalten&lt;br&gt;(die zu übende Stimme plus Begleitung).&lt;/p&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Diesen Hinweis nicht mehr anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecImportParamsDlg</name>
    <message>
        <location filename="../shell/SpecImportParamsDlg.ui"/>
        <source>Übevorlage importieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Stimme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Wäh&amp;len Sie die zu übende Stimme:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Stimme enthält &amp;Akkorde: Verwende</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Ton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Kann später unter &lt;b&gt;Extras -&gt; Stimme wählen&lt;/b&gt;&lt;br&gt; verändert werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Vorzählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Am An&amp;fang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Pausentakt(e) einfügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Importoptionen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>In varnel-Datei berücksichtigen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Tempowechsel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Dynamik</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Wiederholungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Besondere Rhythmen (Swing, ...)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Sprünge (da capo, ...)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>T&amp;riller und Verzierungen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source> T&amp;empo, Dynamik, ...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SpecImportSuccessDlg</name>
    <message>
        <location filename="../shell/SpecImportSuccessDlg.ui"/>
        <source>Übevorlage importieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Import erfolgreich.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;b&gt;Zoom:&lt;/b&gt;&amp;nbsp;&amp;nbsp;Um den Maßstab der Noten in waagrechter oder&lt;br&gt;senkrechter Richtung zu ändern, halten Sie die &lt;b&gt;_KEY_-Taste&lt;/b&gt;&lt;br&gt;gedrückt, und ziehen Sie mit &lt;b&gt;gedrückter rechter Maustaste&lt;/b&gt;&lt;br&gt;in eine der vier Richtungen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Verwenden Sie das Fenster &lt;b&gt;Tonhöhe und Bewertung&lt;/b&gt;,&lt;br&gt; um die Tonhöhenabweichung anzuzeigen und die Toleranz&lt;br&gt; bei der Bewertung einzustellen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Verwenden Sie die Fenster &lt;b&gt;Anzeige&lt;/b&gt; und &lt;b&gt;Sound&lt;/b&gt;, um die&lt;br&gt;Darstellung und das Vorspiel Ihren Wünschen anzupassen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Diesen Hinweis nicht mehr anzeigen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TransposeDlg</name>
    <message>
        <location filename="../shell/TransposeDlg.ui"/>
        <location filename="../shell/TransposeDlg.cpp" line="+63"/>
        <location line="+13"/>
        <source>Transponieren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Transponiere um:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Halbtöne:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Oktaven:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Ausgangstonart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>wird zu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;alle Stimmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;nur Übestimme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Diese Funktrion verändert die Notation und den Klang. Um &lt;i&gt;nur die Notation&lt;/i&gt; zu verschieben, wählen Sie im Fenster &lt;b&gt;Notenzeilenkopf&lt;/b&gt; den Knopf &lt;b&gt;Mehr&lt;/b&gt; und dann &lt;b&gt;Transpon. Instrument&lt;/b&gt;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>A&amp;usgangstonhöhe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../shell/TransposeDlg.cpp" line="-38"/>
        <source>Setzt alle Stimmen auf ihre originale Tonlage zurück.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Warnung: Sie haben ein Nicht-Oktav-Intervall angegeben, und möchten nur die Übestimme transponieren. Das wird dazu führen, dass die Übestimme mit den restlichen Stimmen (Begleitung) nicht mehr zusammenklingt.

Fortfahren?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Möchten Sie alle Stimmen auf ihre originale Ausgangstonhöhe zurücksetzen?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TuningDlg</name>
    <message>
        <location filename="../shell/TuningDlg.ui"/>
        <source>Stimmung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Frequenz Kammerton a:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Hz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>= 440 Hz +</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Cent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Hier können Sie die &lt;b&gt;absolute Tonhöhe&lt;/b&gt; des Projekts abgleichen, z.B. auf Ihr Instrument. Dazu können Sie (im freien Übemodus) einen Ton aufnehmen, die Abweichung im Fenster &apos;Tonhöhe und Bewertung&apos; ablesen und hier als Cent-Wert eingeben.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VoiceChoiceDlg</name>
    <message>
        <location filename="../shell/VoiceChoiceDlg.ui"/>
        <source>Stimme wählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Wählen Sie die zu übende Stimme:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Stimme enthält &amp;Akkorde: Verwende</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Ton</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Änderung löscht die aktuelle Aufnahme.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
