<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>ActionAreaWidget</name>
    <message>
        <location filename="../view/ActionAreaWidget.cpp" line="+92"/>
        <source>&amp;Endlosschleife</source>
        <translation>&amp;Endless Loop</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Stelle üben</source>
        <translation>&amp;Practise Passage</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Markierung entfernen</source>
        <translation>&amp;Remove Marking</translation>
    </message>
    <message>
        <location line="+23"/>
        <source> s</source>
        <translation> s</translation>
    </message>
    <message>
        <location line="+6"/>
        <source> Schläge</source>
        <translation> beats</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+1"/>
        <source>Vorher starten:</source>
        <translation>Start earlier:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wenn aktiviert, wird beim Vorspielen der markierte Bereich
als Endlosschleife gespielt</source>
        <translation>When checked, the marked range is played
as an endless loop</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Vorspielen des markierten Bereichs als Endlosschleife</source>
        <translation>Plays the marked range as an endless loop</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wenn &apos;Stelle üben&apos; aktiviert ist, wird nach Start der Aufnahme nur der markierte
Bereich geändert; dadurch ist ein Üben oder Ausbessern dieser Stelle möglich.
Die Aufnahme startet (einstellbar) etwas vor dem Bereich, damit Sie den Anschluss
finden. Sie können also bereits direkt nach Start mitsingen, eine Änderung wird aber
erst innerhalb des Bereichs übernommen.
Kurz hinter dem Bereich stoppt die Aufnahme.</source>
        <translation>When &apos;Practise Passage&apos; is checked, a recording changes only the marked
range; so you can practise or touch up this passage.
The recording starts (adjustable) a little before the range so that you
find your way in. You can sing along right after the start, but a change
is taken over only within the range.
Shortly after the range the recording stops.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Änderung der Aufnahme im markierten Bereich; Start etwas vorher</source>
        <translation>Changes the recording in the marked range; starts a little earlier</translation>
    </message>
    <message>
        <location line="+5"/>
        <location line="+4"/>
        <source>Markierung entfernen</source>
        <translation>Remove marking</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Esc</source>
        <translation>Esc</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 + Linksklick</source>
        <translation>%1 + left click</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Stellen Sie hier ein, wielange die Aufnahme vor dem markierten
Bereich starten soll, damit Sie den Anschluss bekommen.
Eine Änderung wird erst innerhalb des Bereichs übernommen.</source>
        <translation>Set here how long before the marked range the recording
should start, so that you find your way in.
A change is taken over only within the range.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Wielange soll die Aufnahme vor dem Bereich starten?</source>
        <translation>How long before the range should the recording start?</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Vorher starten</source>
        <translation>Start Earlier</translation>
    </message>
</context>
<context>
    <name>ActionWidget</name>
    <message>
        <location filename="../view/ActionWidgetMouse.cpp" line="+88"/>
        <source>&amp;Global</source>
        <translation>&amp;Global</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alteration gemäß der globalen Einstellung -&gt; Fenster &apos;Notenzeilenkopf&apos;, Knopf &apos;Mehr&apos;</source>
        <translation>Accidentals as in the global setting -&gt; window &apos;Staff Header&apos;, button &apos;More&apos;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Erhöhung</source>
        <translation>&amp;Sharp</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Alteration: als Erhöhung</source>
        <translation>Accidentals: as sharps</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E&amp;rniedrigung</source>
        <translation>F&amp;lat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Alteration: als Erniedrigung</source>
        <translation>Accidentals: as flats</translation>
    </message>
    <message>
        <location line="+430"/>
        <source> Klicken und ziehen, um einen Übebereich mit mehreren Tönen aufzuziehen.</source>
        <translation> Click and drag to mark a practice range with several tones.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Play-Cursor. Bewegen durch Linksklick auf neue Stelle.</source>
        <translation>Play cursor. Move it by a left click on a new position.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Letzter Vorspielanfang. Zurück-Knopf in der Sound-Leiste springt dorthin zurück.</source>
        <translation>Last play start. The Back button in the sound toolbar jumps back to it.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Markierung zum Üben einzelner Töne. Veränderbar durch Klick auf Klaviatur (rechts).</source>
        <translation>Marking for practising single tones. Changed by a click on the keyboard (right).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Umblättermarke. Ziehen mit Maustaste. Linke Bildhälfte -&gt; kontinuierliches Mitscrollen.</source>
        <translation>Page-turn mark. Drag with the mouse button. Left half of the picture -&gt; continuous scrolling.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Klicken, um den Ton vorzuspielen.</source>
        <translation>Click to play the tone.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bewertungsleiste Töne.</source>
        <translation>Rating bar of the tones.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Scrollen: R-Maustaste; (%1 +) Mausrad.  Zoom: %2 + R-Maustaste; %2 + (%3 +) Mausrad.</source>
        <translation>Scroll: right mouse button; (%1 +) mouse wheel.  Zoom: %2 + right mouse button; %2 + (%3 +) mouse wheel.</translation>
    </message>
    <message>
        <location line="+181"/>
        <source>Play-Cursor.
Bewegen durch Linksklick auf neue Stelle.</source>
        <translation>Play cursor.
Move it by a left click on a new position.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Letzter Vorspielanfang.
Zurück-Knopf in der Sound-Leiste verwenden, um hierhin zu springen.</source>
        <translation>Last play start.
Use the Back button in the sound toolbar to jump here.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Markierung zum Üben einzelner Töne.
Markieren Sie einen Ton durch Klick auf die Klaviatur (rechts),
und versuchen Sie dann, ihn nachzusingen.
Sie können auch mehrere Töne gleichzeitig markieren
(Haltepedal: %1-Taste).
Löschen durch erneuten Klick auf die gleiche Klaviertaste.</source>
        <translation>Marking for practising single tones.
Mark a tone by a click on the keyboard (right),
then try to sing it.
You can also mark several tones at once
(sustain pedal: %1 key).
Clear it by another click on the same piano key.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Umblättermarke.
Ziehen Sie diese an die Stelle, an der beim Vorspielen umgeblättert
werden soll.
Wenn sich die Marke in der linken Bildhälfte befindet, wird nicht
umgeblättert, sondern kontinuierlich mitgescrollt (wobei der Cursor
an der Markenposition fixiert wird).</source>
        <translation>Page-turn mark.
Drag it to the place where the page should turn
during playback.
When the mark lies in the left half of the picture, the page does not
turn; the view scrolls continuously instead (with the cursor
fixed at the mark&apos;s position).</translation>
    </message>
    <message>
        <location line="+55"/>
        <source>&lt;font color=%1&gt;&lt;b&gt;ok&lt;/b&gt;&lt;/font&gt;</source>
        <translation>&lt;font color=%1&gt;&lt;b&gt;ok&lt;/b&gt;&lt;/font&gt;</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&lt;font color=%1&gt;&lt;b&gt;zu hoch&lt;/b&gt;&lt;/font&gt;</source>
        <translation>&lt;font color=%1&gt;&lt;b&gt;too high&lt;/b&gt;&lt;/font&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;font color=%1&gt;&lt;b&gt;zu tief&lt;/b&gt;&lt;/font&gt;</source>
        <translation>&lt;font color=%1&gt;&lt;b&gt;too low&lt;/b&gt;&lt;/font&gt;</translation>
    </message>
    <message>
        <location line="+2"/>
        <source> (%1 Cent)</source>
        <translation> (%1 cents)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&lt;br&gt;Klicken und ziehen, um einen Übebereich mit mehreren Tönen zu markieren.</source>
        <translation>&lt;br&gt;Click and drag to mark a practice range with several tones.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&lt;br&gt;Klicken und ziehen Sie, um einen Übebereich&lt;br&gt;mit mehreren Tönen zu markieren.</source>
        <translation>&lt;br&gt;Click and drag to mark a practice range&lt;br&gt;with several tones.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&lt;br&gt;R-Maustaste: Alteration festlegen (fis/ges).</source>
        <translation>&lt;br&gt;Right mouse button: set the accidental (F#/Gb).</translation>
    </message>
    <message>
        <location filename="../view/ActionWidgetPaint.cpp" line="+290"/>
        <source>Linke Bildhälfte: Kontinuierliches Scrollen</source>
        <translation>Left half of the picture: continuous scrolling</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rechte Bildhälfte: Umblättern</source>
        <translation>Right half of the picture: page turning</translation>
    </message>
</context>
<context>
    <name>ActionZoomWidget</name>
    <message>
        <location filename="../view/ActionZoomWidget.cpp" line="+30"/>
        <source>Zoom - auch durch %1 + R-Maustaste oder %1 + (%2 +) Mausrad</source>
        <translation>Zoom - also with %1 + right mouse button or %1 + (%2 +) mouse wheel</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Verkleinern (Zeitachse)</source>
        <translation>Zoom out (time axis)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vergrößern (Zeitachse)</source>
        <translation>Zoom in (time axis)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verkleinern (Tonhöhenachse)</source>
        <translation>Zoom out (pitch axis)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vergrößern (Tonhöhenachse)</source>
        <translation>Zoom in (pitch axis)</translation>
    </message>
</context>
<context>
    <name>CClavControls</name>
    <message>
        <location filename="../view/CClavControls.cpp" line="+52"/>
        <location line="+17"/>
        <source>Lautstärke (der Klaviatur)</source>
        <translation>Volume (of the keyboard)</translation>
    </message>
    <message>
        <location line="-14"/>
        <source>Instrument (der Klaviatur)</source>
        <translation>Instrument (of the keyboard)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ansicht (der Klaviatur)</source>
        <translation>View (of the keyboard)</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Dieses Instrument verwenden</source>
        <translation>Use this instrument</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>&amp;Weitere...</source>
        <translation>&amp;More...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Instrument auswählen</source>
        <translation>Choose Instrument</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;C-Marker</source>
        <translation>&amp;C marker</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oktavnummern auf C-Tasten anzeigen</source>
        <translation>Show octave numbers on the C keys</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Oktavtrenner</source>
        <translation>&amp;Octave separators</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oktaven durch farbige Linien abtrennen</source>
        <translation>Separate the octaves by coloured lines</translation>
    </message>
</context>
<context>
    <name>CCourse</name>
    <message>
        <location filename="../course/CCourse.cpp" line="+144"/>
        <source>Standard</source>
        <translation>Default</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Fehler: Der Benutzername enthält ungültige Zeichen. Es können nur Zeichen verwendet werden, die in Dateinamen erlaubt sind.</source>
        <translation>Error: the user name contains invalid characters. Only characters allowed in file names can be used.</translation>
    </message>
    <message>
        <location line="+6"/>
        <location line="+66"/>
        <source>Fehler: Es existiert bereits ein Benutzer mit diesem Namen.</source>
        <translation>Error: a user with this name already exists.</translation>
    </message>
    <message>
        <location line="-62"/>
        <source>Fehler: Ein Benutzer mit diesem Namen konnte nicht angelegt werden. Es können nur Zeichen verwendet werden, die in Dateinamen erlaubt sind.</source>
        <translation>Error: a user with this name could not be created. Only characters allowed in file names can be used.</translation>
    </message>
    <message>
        <location line="+10"/>
        <location filename="../course/CCourseBundle.cpp" line="+86"/>
        <source>Fehler: Ungültiger Benutzername.</source>
        <translation>Error: invalid user name.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Der Benutzer kann momentan nicht gelöscht werden, weil noch eine Übung dieses Benutzers geöffnet ist.</source>
        <translation>Error: the user cannot be deleted at the moment because an exercise of this user is still open.</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../course/CCourseBundle.cpp" line="+5"/>
        <source>Fehler: Es existiert kein Benutzer mit diesem Namen.</source>
        <translation>Error: there is no user with this name.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Fehler: Der Benutzer konnte nicht vollständig gelöscht werden. Der Ordner &apos;%1&apos; besteht noch.</source>
        <translation>Error: the user could not be deleted completely. The folder &apos;%1&apos; still exists.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Fehler: Ungültiger alter Benutzername.</source>
        <translation>Error: invalid old user name.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Der neue Benutzername enthält ungültige Zeichen. Es können nur Zeichen verwendet werden, die in Dateinamen erlaubt sind.</source>
        <translation>Error: the new user name contains invalid characters. Only characters allowed in file names can be used.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler: Der Benutzer kann momentan nicht umbenannt werden, weil noch eine Übung dieses Benutzers geöffnet ist.</source>
        <translation>Error: the user cannot be renamed at the moment because an exercise of this user is still open.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Fehler: Es existiert kein Benutzer mit dem alten Namen.</source>
        <translation>Error: there is no user with the old name.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Fehler: Der Benutzer konnte nicht umbennant werden. Es können nur Zeichen verwendet werden, die in Dateinamen erlaubt sind.</source>
        <translation>Error: the user could not be renamed. Only characters allowed in file names can be used.</translation>
    </message>
    <message>
        <location line="+134"/>
        <source>Die Datei wurde mit einer neueren Programmversion erstellt und bleibt unverändert.</source>
        <translation>The file was created with a newer version of the program and remains unchanged.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Die vorhandene Datei lässt sich nicht lesen und bleibt unverändert.</source>
        <translation>The existing file cannot be read and remains unchanged.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Die vorhandene Datei ist beschädigt und ließ sich nicht beiseitelegen; sie bleibt unverändert.</source>
        <translation>The existing file is damaged and could not be set aside; it remains unchanged.</translation>
    </message>
    <message>
        <location filename="../course/CCourseBundle.cpp" line="+13"/>
        <source>Fehler: Die Datei &apos;%1&apos; ist zu groß für den Export.</source>
        <translation>Error: the file &apos;%1&apos; is too large for the export.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Fehler: Für diesen Benutzer gibt es keinen Übungsinhalt, der sich exportieren ließe.</source>
        <translation>Error: this user has no exercise content that could be exported.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Fehler: Der Übungsstand dieses Benutzers ist zu groß für den Export (höchstens %1 Dateien und %2 MB).</source>
        <translation>Error: this user&apos;s progress is too large to export (at most %1 files and %2 MB).</translation>
    </message>
    <message>
        <location line="+29"/>
        <location line="+54"/>
        <source>Fehler beim Öffnen der Datei &apos;%1&apos;.</source>
        <translation>Error opening the file &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="-35"/>
        <source>Fehler beim Lesen der Datei &apos;%1&apos;.</source>
        <translation>Error reading the file &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>Fehler beim Öffnen der Datei &apos;%1&apos;: Unbekanntes Dateiformat.</source>
        <translation>Error opening the file &apos;%1&apos;: unknown file format.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+44"/>
        <location line="+48"/>
        <source>Fehler beim Lesen der Importdatei.</source>
        <translation>Error reading the import file.</translation>
    </message>
    <message>
        <location line="-82"/>
        <source>Fehler: Die Importdatei kann nicht geladen werden, da sie mit einer neueren Programmversion erstellt wurde. Besorgen Sie sich die aktuelle Programmversion, um diese Datei zu importieren.</source>
        <translation>Error: the import file cannot be loaded because it was created with a newer version of the program. Get the current version of the program to import this file.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Fehler: Die Datei enthält den Übungsstand einer anderen Kursart.</source>
        <translation>Error: the file holds the progress of another kind of course.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Fehler: Der Übungsstand in der Importdatei ist zu groß (höchstens %1 Dateien und %2 MB).</source>
        <translation>Error: the progress in the import file is too large (at most %1 files and %2 MB).</translation>
    </message>
    <message>
        <location line="+52"/>
        <source>Fehler beim Schreiben der Datei &apos;%1&apos;.</source>
        <translation>Error writing the file &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Die Liste der bearbeiteten Übungen in der Importdatei war beschädigt. Sie wurde aus ihrem lesbaren Teil und den vorhandenen Übungsdateien neu erstellt; die beschädigte Datei liegt als &apos;%1&apos; beim Benutzer.</source>
        <translation>The list of worked exercises in the import file was damaged. It has been rebuilt from its readable part and the exercise files present; the damaged file is kept with the user as &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Fehler: Für den Import reicht der Arbeitsspeicher nicht aus.</source>
        <translation>Error: there is not enough memory for the import.</translation>
    </message>
    <message>
        <location filename="../course/CCourse.h" line="+28"/>
        <source>Übung</source>
        <translation>Exercise</translation>
    </message>
</context>
<context>
    <name>CGui</name>
    <message>
        <location filename="../shell/CGui.cpp" line="+218"/>
        <source>

Rufen Sie die Sound-Einrichtung unter &lt;b&gt;Extras -&amp;#8288;&gt; Sound-Einrichtung&lt;/b&gt; erneut auf, um den Fehler zu beheben.</source>
        <translation>

Open the sound setup again under &lt;b&gt;Tools -&amp;#8288;&gt; Sound Setup&lt;/b&gt; to fix the error.</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+254"/>
        <location filename="../shell/programmain.cpp" line="+100"/>
        <source>Fehler bei Sound</source>
        <translation>Sound Error</translation>
    </message>
    <message>
        <location line="-238"/>
        <source>&lt;p&gt;Möchten Sie jetzt das &lt;b&gt;Video&lt;/b&gt; zur Einführung ansehen?&lt;/p&gt;&lt;p&gt;Sie können dieses auch später im Menü &lt;b&gt;Hilfe&lt;/b&gt; aufrufen.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Would you like to watch the introduction &lt;b&gt;video&lt;/b&gt; now?&lt;/p&gt;&lt;p&gt;You can also open it later from the &lt;b&gt;Help&lt;/b&gt; menu.&lt;/p&gt;</translation>
    </message>
    <message>
        <location line="+185"/>
        <source>PDF-Handbuch</source>
        <translation>PDF manual</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Auf diesem Rechner ist kein Programm zum Anzeigen von PDF-Dateien eingerichtet. Das Handbuch liegt hier:
%1

Möchten Sie stattdessen die Hilfe öffnen?</source>
        <translation>No program for showing PDF files is set up on this computer. The manual is here:
%1

Would you like to open the help instead?</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Das PDF-Handbuch konnte nicht geöffnet werden:
%1

Zum Anzeigen wird ein Programm für PDF-Dateien benötigt.</source>
        <translation>The PDF manual could not be opened:
%1

A program for PDF files is needed to show it.</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>

Wählen Sie &lt;b&gt;Extras -&amp;#8288;&gt; Sound-Einrichtung&lt;/b&gt;, um den Fehler zu beheben.</source>
        <translation>

Choose &lt;b&gt;Tools -&amp;#8288;&gt; Sound Setup&lt;/b&gt; to fix the error.</translation>
    </message>
    <message>
        <location line="+113"/>
        <location line="+21"/>
        <source>Aufnahmetempo umsetzen</source>
        <translation>Convert Recording Tempo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Änderung des Aufnahmetempos löscht die aktuelle Aufnahme.</source>
        <translation>Changing the recording tempo deletes the current recording.</translation>
    </message>
    <message>
        <location filename="../shell/CGuiFanout.cpp" line="+553"/>
        <source>Blatt-Sing-Kurs</source>
        <translation>Sight-Singing Course</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;h2&gt;&lt;i&gt;&lt;font color=blue&gt;Herzlichen Glückwunsch, alles richtig!&lt;/font&gt;&lt;/i&gt;&lt;/h2&gt;&lt;p&gt;Es wurden nun zum Vergleich die Halbtonkästchen eingeblendet, und beim Vorspielen hören Sie auch die Solltöne.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;&lt;i&gt;&lt;font color=blue&gt;Congratulations, all correct!&lt;/font&gt;&lt;/i&gt;&lt;/h2&gt;&lt;p&gt;The semitone boxes are now shown for comparison, and during playback you also hear the target tones.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>CQuantGuiGroup</name>
    <message>
        <location filename="../panels/CQuantGuiGroup.cpp" line="+23"/>
        <location line="+8"/>
        <source>1/%1</source>
        <translation>1/%1</translation>
    </message>
    <message>
        <location line="-3"/>
        <source>Keine Pause</source>
        <translation>No rest</translation>
    </message>
    <message>
        <location line="+67"/>
        <source>Kleinste Pause</source>
        <translation>Smallest rest</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Die kleinste Pause kann nicht kürzer sein als das Raster und wurde angepasst.</source>
        <translation>The smallest rest cannot be shorter than the grid and was adjusted.</translation>
    </message>
</context>
<context>
    <name>CTranspGuiGroup</name>
    <message>
        <location filename="../panels/CTranspGuiGroup.cpp" line="+15"/>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Des</source>
        <translation>Db</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Es</source>
        <translation>Eb</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fis</source>
        <translation>F#</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>As</source>
        <translation>Ab</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>B</source>
        <translation>Bb</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>H</source>
        <translation>B</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>kleine Sekunde</source>
        <translation>minor second</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>große Sekunde</source>
        <translation>major second</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>kleine Terz</source>
        <translation>minor third</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>große Terz</source>
        <translation>major third</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Quarte</source>
        <translation>fourth</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tritonus</source>
        <translation>tritone</translation>
    </message>
    <message>
        <location line="+36"/>
        <location line="+32"/>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>%1 (in %2)</source>
        <translation>%1 (in %2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>ClavWidget</name>
    <message>
        <location filename="../view/ClavWidget.cpp" line="+234"/>
        <source>Halte-Pedal: %1-Taste</source>
        <translation>Sustain pedal: %1 key</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Tonhöhe außerhalb des Erkennungsbereichs.
Einstellbar unter &apos;Optimierung Erkennung&apos; in der Sound-Leiste.</source>
        <translation>Pitch outside the recognition range.
Adjustable under &apos;Optimising Recognition&apos; in the sound toolbar.</translation>
    </message>
</context>
<context>
    <name>Claviature</name>
    <message>
        <location filename="../view/Claviature.cpp" line="+1041"/>
        <source>Taste: %1 (%2)</source>
        <translation>Key: %1 (%2)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Midi-Nr: %1</source>
        <translation>MIDI no.: %1</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Halte-Pedal: %1-Taste verwenden.</source>
        <translation>Sustain pedal: use the %1 key.</translation>
    </message>
</context>
<context>
    <name>CompletenessWidget</name>
    <message>
        <location filename="../panels/CompletenessWidget.cpp" line="+56"/>
        <source>Komplett: %1 %</source>
        <translation>Complete: %1 %</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Komplett: %1 / %2</source>
        <translation>Complete: %1 / %2</translation>
    </message>
</context>
<context>
    <name>CourseUserAddDlg</name>
    <message>
        <location filename="../course/CourseUserNameDlg.cpp" line="+102"/>
        <source>Benutzer hinzufügen</source>
        <translation>Add User</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Name des neuen Benutzers:</source>
        <translation>&amp;Name of the new user:</translation>
    </message>
</context>
<context>
    <name>CourseUserImportDlg</name>
    <message>
        <location line="+13"/>
        <source>Übungsstand importieren</source>
        <translation>Import Progress</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Neuer Benutzername für den Import:</source>
        <translation>&amp;New user name for the import:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Die Datei enthält den Übungsstand eines Benutzers &lt;b&gt;&apos;_USER_&apos;&lt;/b&gt;, dieser Benutzer existiert auf diesem Computer aber bereits.</source>
        <translation>The file holds the progress of a user &lt;b&gt;&apos;_USER_&apos;&lt;/b&gt;, but this user already exists on this computer.</translation>
    </message>
</context>
<context>
    <name>CourseUserRenameDlg</name>
    <message>
        <location line="-9"/>
        <source>Benutzer umbenennen</source>
        <translation>Rename User</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Neuer Name des Benutzers:</source>
        <translation>&amp;New name of the user:</translation>
    </message>
</context>
<context>
    <name>CourseZeltaCellWidget</name>
    <message>
        <location filename="../course/CourseZeltaCellWidget.cpp" line="+53"/>
        <source>&amp;Übung zurücksetzen</source>
        <translation>&amp;Reset Exercise</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Setzt Inhalt und Bewertung dieser Übung zurück</source>
        <translation>Resets the content and rating of this exercise</translation>
    </message>
    <message>
        <location line="+47"/>
        <source>unbearbeitet</source>
        <translation>not done</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&lt;br&gt;(Übung ist gerade geöffnet)</source>
        <translation>&lt;br&gt;(exercise is open)</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>Übung %1</source>
        <translation>Exercise %1</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>(geöffnet)</source>
        <translation>(open)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>dd-MMM-yy</source>
        <translation>dd-MMM-yy</translation>
    </message>
</context>
<context>
    <name>CourseZeltaDlg</name>
    <message>
        <location filename="../course/CourseZeltaDlg.ui"/>
        <source>Kurs zum Blatt-Singen</source>
        <translation>Sight-Singing Course</translation>
    </message>
    <message>
        <location/>
        <source>&lt;h2&gt;Blatt-Sing-Kurs: Singen vom Blatt in 21 Kapiteln&lt;/h2&gt;</source>
        <translation>&lt;h2&gt;Sight-Singing Course: singing at sight in 21 chapters&lt;/h2&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Benutzer:</source>
        <translation>&amp;User:</translation>
    </message>
    <message>
        <location/>
        <source>Klicken Sie auf eine Übung, um sie zu starten.</source>
        <translation>Click an exercise to start it.</translation>
    </message>
    <message>
        <location filename="../course/CourseZeltaDlg.cpp" line="+90"/>
        <source>Sie können beliebig viele Benutzer anlegen;
für jeden wird ein kompletter Übungsstand gespeichert.</source>
        <translation>You can add as many users as you like;
a complete progress is stored for each.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Neuen Benutzer hinzufügen</source>
        <translation>Add a new user</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+349"/>
        <location line="+9"/>
        <source>Benutzer löschen</source>
        <translation>Delete user</translation>
    </message>
    <message>
        <location line="-357"/>
        <location line="+374"/>
        <source>Benutzer umbenennen</source>
        <translation>Rename User</translation>
    </message>
    <message>
        <location line="-372"/>
        <source>Übungsstand des aktuellen Benutzers als Datei exportieren
(-&gt; Datensicherung, Mitnehmen zum Lehrer, ...)</source>
        <translation>Export the current user&apos;s progress to a file
(-&gt; backup, taking it to your teacher, ...)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Übungsstand aus Datei importieren
(erzeugt neuen Benutzer)</source>
        <translation>Import progress from a file
(creates a new user)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Anzahl der bearbeiteten Übungen</source>
        <translation>Number of exercises done</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Gesamtbewertung aller bearbeiteten Übungen (Durchschnitt).
0 bis %1 Sterne.</source>
        <translation>Overall rating of all exercises done (average).
0 to %1 stars.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Gesamtbewertung aller bearbeiteten Übungen (Durchschnitt).
Note %1 bis %2.</source>
        <translation>Overall rating of all exercises done (average).
Grade %1 to %2.</translation>
    </message>
    <message>
        <location line="+76"/>
        <source>Übungsinhalt</source>
        <translation>Exercise content</translation>
    </message>
    <message>
        <location line="+1"/>
        <source> Buchseite </source>
        <translation> Book page </translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Übungen</source>
        <translation>Exercises</translation>
    </message>
    <message>
        <location line="+244"/>
        <source>Benutzer hinzufügen</source>
        <translation>Add User</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Benutzer &apos;%1&apos; inklusive zugehörigem Übungsstand löschen?</source>
        <translation>Delete user &apos;%1&apos; together with their progress?</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Übungsstand exportieren</source>
        <translation>Export Progress</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>&lt;p&gt;Bitte wählen Sie die Datei, in die Sie den Übungsstand von Benutzer &apos;%1&apos; exportieren möchten.&lt;/p&gt;&lt;p&gt;Benötigter Speicherplatz: &lt;b&gt;%2 MB&lt;/b&gt;.&lt;/p&gt;</source>
        <translation>&lt;p&gt;Please choose the file to export the progress of user &apos;%1&apos; to.&lt;/p&gt;&lt;p&gt;Space needed: &lt;b&gt;%2 MB&lt;/b&gt;.&lt;/p&gt;</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Übungsstand importieren</source>
        <translation>Import Progress</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>Übung zurücksetzen</source>
        <translation>Reset Exercise</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Inhalt und Bewertung der Übung &apos;%1&apos; zurücksetzen?</source>
        <translation>Reset the content and rating of the exercise &apos;%1&apos;?</translation>
    </message>
</context>
<context>
    <name>DisplayWidget</name>
    <message>
        <location filename="../panels/DisplayWidget.ui"/>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Klaviatur (Hintergrund)</source>
        <translation>&amp;Keyboard (background)</translation>
    </message>
    <message>
        <location/>
        <source>Okta&amp;vtrenner:</source>
        <translation>Octave se&amp;parators:</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Tonhöhenkurve</source>
        <translation>&amp;Pitch curve</translation>
    </message>
    <message>
        <location/>
        <source>Geglättete K&amp;urve:</source>
        <translation>Smoothed c&amp;urve:</translation>
    </message>
    <message>
        <location/>
        <source>aus</source>
        <translation>off</translation>
    </message>
    <message>
        <location/>
        <source>dünn</source>
        <translation>thin</translation>
    </message>
    <message>
        <location/>
        <source>dick</source>
        <translation>thick</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Halbtöne</source>
        <translation>&amp;Semitones</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Bewertung:</source>
        <translation>&amp;Rating:</translation>
    </message>
    <message>
        <location/>
        <source>ohne</source>
        <translation>none</translation>
    </message>
    <message>
        <location/>
        <source>zweifarbig</source>
        <translation>two colours</translation>
    </message>
    <message>
        <location/>
        <source>Farbverlauf</source>
        <translation>gradient</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Notenbild</source>
        <translation>&amp;Notation</translation>
    </message>
    <message>
        <location/>
        <source>L&amp;inien:</source>
        <translation>L&amp;ines:</translation>
    </message>
    <message>
        <location/>
        <source>N&amp;oten:</source>
        <translation>N&amp;otes:</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Gleiche Werte</source>
        <translation>&amp;Same values</translation>
    </message>
    <message>
        <location/>
        <source>Be&amp;wertung:</source>
        <translation>Ra&amp;ting:</translation>
    </message>
    <message>
        <location/>
        <source>Mischfarbe</source>
        <translation>blended colour</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Metrum</source>
        <translation>&amp;Metre</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Schläge:</source>
        <translation>&amp;Beats:</translation>
    </message>
    <message>
        <location/>
        <source>Taktst&amp;riche</source>
        <translation>Bar &amp;lines</translation>
    </message>
    <message>
        <location/>
        <source>Takt&amp;zahlen</source>
        <translation>Bar &amp;numbers</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Liedtext</source>
        <translation>&amp;Lyrics</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Farbige Hervorhebung</source>
        <translation>&amp;Coloured highlight</translation>
    </message>
    <message>
        <location/>
        <source>S&amp;chriftgröße:</source>
        <translation>Font si&amp;ze:</translation>
    </message>
    <message>
        <location/>
        <source>Stimm&amp;e:</source>
        <translation>Voic&amp;e:</translation>
    </message>
    <message>
        <location/>
        <source>Lücken &amp;auffüllen</source>
        <translation>&amp;Fill gaps</translation>
    </message>
    <message>
        <location filename="../panels/DisplayWidget.cpp" line="+85"/>
        <source>Schema (Liste von häufig benötigten Einstellungen).
Wenn Sie ein Schema wählen, ändern Sie dadurch alle restlichen
Einstellungen im Fenster &apos;Anzeige&apos;. Sie können auch eigene Schemas
erstellen und diese dann auch in anderen Projekten verwenden.</source>
        <translation>Scheme (a list of frequently needed settings).
When you choose a scheme, you change all the other
settings in the &apos;Display&apos; window. You can also create
schemes of your own and use them in other projects too.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Schema (Änderung setzt alle Einstellungen in diesem Fenster um)</source>
        <translation>Scheme (a change sets every setting in this window)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Neues Schema hinzufügen (Speicherung projektübergreifend)</source>
        <translation>Add a new scheme (stored for all projects)</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+351"/>
        <source>Schema löschen</source>
        <translation>Delete scheme</translation>
    </message>
    <message>
        <location line="-348"/>
        <source>Dieses Element ein-/ausblenden. Details durch Aufklappen (rechts).</source>
        <translation>Show or hide this element. Details when expanded (right).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Diesen Abschnitt auf- und zuklappen</source>
        <translation>Expand and collapse this section</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sichtbarkeit Klaviatur (Hintergrund)</source>
        <translation>Visibility of the keyboard (background)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sichtbarkeit Oktavtrenner</source>
        <translation>Visibility of the octave separators</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sichtbarkeit Tonhöhenkurve</source>
        <translation>Visibility of the pitch curve</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bestimmt, ob und wie die geglättete Tonhöhenkurve angezeigt wird.
Mehr zur Glättung erfahren Sie, wenn Sie den Mauszeiger in das
Fenster &apos;Tonhöhe und Bewertung&apos; bewegen, und in der Sound-Leiste
unter &apos;Optimierung Erkennung&apos;.</source>
        <translation>Decides whether and how the smoothed pitch curve is shown.
You learn more about smoothing when you move the mouse pointer
into the &apos;Pitch and Rating&apos; window, and in the sound toolbar
under &apos;Optimising Recognition&apos;.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Geglättete Tonhöhenkurve anzeigen? Mehr im Fenster &apos;Tonhöhe und Bewertung&apos; und Sound-Leiste, &apos;Optimierung Erkennung&apos;.</source>
        <translation>Show the smoothed pitch curve? More in the &apos;Pitch and Rating&apos; window and the sound toolbar, &apos;Optimising Recognition&apos;.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sichtbarkeit Halbtöne</source>
        <translation>Visibility of the semitones</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bestimmt, ob und wie die Bewertung der Halbtöne angezeigt wird.
Die Toleranz bei der Bewertung können Sie einstellen im Fenster
&apos;Tonhöhe und Bewertung&apos;.</source>
        <translation>Decides whether and how the rating of the semitones is shown.
You can set the tolerance of the rating in the
&apos;Pitch and Rating&apos; window.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bestimmt, ob und wie die Bewertung der Halbtöne angezeigt wird. Mehr im Fenster &apos;Tonhöhe und Bewertung&apos;.</source>
        <translation>Decides whether and how the rating of the semitones is shown. More in the &apos;Pitch and Rating&apos; window.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sichtbarkeit Notenlinien</source>
        <translation>Visibility of the staff lines</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sichtbarkeit Noten</source>
        <translation>Visibility of the notes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gleiche Werte für beide Intensitäten</source>
        <translation>Same values for both intensities</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Bestimmt, ob und wie die Bewertung im Notenbild angezeigt wird
(Gesamtbewertung jedes Solltons).
Die Toleranz bei der Bewertung können Sie einstellen im Fenster
&apos;Tonhöhe und Bewertung&apos;.</source>
        <translation>Decides whether and how the rating is shown in the notation
(overall rating of each target tone).
You can set the tolerance of the rating in the
&apos;Pitch and Rating&apos; window.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Bestimmt, ob und wie die Bewertung (komplette Solltöne) im Notenbild angezeigt wird. Mehr im Fenster &apos;Tonhöhe und Bewertung&apos;.</source>
        <translation>Decides whether and how the rating (whole target tones) is shown in the notation. More in the &apos;Pitch and Rating&apos; window.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sichtbarkeit Taktschläge</source>
        <translation>Visibility of the beats</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Taktstriche anzeigen
(Intensität wird bestimmt durch Klaviatur und Notenlinien).
Beeinflusst auch die dargestellten Vorzeichen im Notenbild.</source>
        <translation>Show bar lines
(their intensity follows the keyboard and the staff lines).
Also affects the accidentals shown in the notation.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Taktstriche anzeigen (Intensität -&gt; Klaviatur, Notenlinien)</source>
        <translation>Show bar lines (intensity -&gt; keyboard, staff lines)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Taktzahlen anzeigen</source>
        <translation>Show bar numbers</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sichtbarkeit Liedtext</source>
        <translation>Visibility of the lyrics</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aktive Silbe farbig hervorheben?</source>
        <translation>Highlight the active syllable in colour?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schriftgröße des Liedtexts</source>
        <translation>Font size of the lyrics</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stimme, deren Liedtext angezeigt wird</source>
        <translation>Voice whose lyrics are shown</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wenn aktiviert, werden Lücken im Liedtext der obigen Stimme
aus anderen Stimmen aufgefüllt, wenn möglich.
In varnel-Dateien wird der Liedtext oft &quot;schlampig&quot; in verschiedenen
Ausschnitten an unterschiedliche Stimmen geheftet, diese Option ist zur
automatischen Korrektur gedacht.</source>
        <translation>When checked, gaps in the lyrics of the voice above are
filled from other voices where possible.
In varnel files the lyrics are often attached &quot;sloppily&quot; to different
voices in different passages; this option corrects that
automatically.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Lücken im Liedtext (der gewählten Stimme) durch andere Stimmen auffüllen</source>
        <translation>Fill gaps in the lyrics (of the chosen voice) from other voices</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>sehr klein</source>
        <translation>very small</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>klein</source>
        <translation>small</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>mittel</source>
        <translation>medium</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>groß</source>
        <translation>large</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>sehr groß</source>
        <translation>very large</translation>
    </message>
    <message>
        <location line="+232"/>
        <source>Kursübung</source>
        <translation>Course exercise</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Diese Option kann erst umgeschaltet werden, wenn Sie alle Töne richtig gesungen haben.</source>
        <translation>This option can be switched only once you have sung all tones correctly.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Schema überschreiben</source>
        <translation>Overwrite Scheme</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schema &apos;%1&apos; überschreiben?</source>
        <translation>Overwrite scheme &apos;%1&apos;?</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Schema &apos;%1&apos; löschen?</source>
        <translation>Delete scheme &apos;%1&apos;?</translation>
    </message>
</context>
<context>
    <name>DocDurationDlg</name>
    <message>
        <location filename="../shell/DocDurationDlg.ui"/>
        <location filename="../shell/DocDurationDlg.cpp" line="+40"/>
        <source>Aufnahmedauer</source>
        <translation>Recording Duration</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Aufnahmedauer beim freien Üben:</source>
        <translation>&amp;Recording duration in free practice:</translation>
    </message>
    <message>
        <location/>
        <source>Minuten</source>
        <translation>minutes</translation>
    </message>
    <message>
        <location/>
        <source>Die Aufnahme beim freien Üben ist als &lt;b&gt;Endlosband&lt;/b&gt; zu verstehen, d.h. wenn die Aufnahme am Ende angekommen ist, beginnt sie wieder von vorne. Die Länge dieses Bandes können Sie hier einstellen.</source>
        <translation>In free practice the recording works like an &lt;b&gt;endless tape&lt;/b&gt;: when the recording reaches the end, it starts again from the beginning. Set the length of this tape here.</translation>
    </message>
    <message>
        <location filename="../shell/DocDurationDlg.cpp" line="+1"/>
        <source>Verkleinerung der Dauer löscht den rechten Teil der bestehenden Aufnahme.

Fortfahren?</source>
        <translation>Shortening the duration deletes the right part of the existing recording.

Continue?</translation>
    </message>
</context>
<context>
    <name>Global</name>
    <message>
        <location filename="../sound/SoundWizardDlg.cpp" line="+299"/>
        <source>[Standardgerät]</source>
        <translation>[Default device]</translation>
    </message>
    <message>
        <location filename="../view/MainWidget.cpp" line="+40"/>
        <location filename="../panels/OvertoneControl.cpp" line="+64"/>
        <source>Scrollen: Balken ziehen.  Zoom: Ränder des Balkens ziehen (auch mit %1).</source>
        <translation>Scroll: drag the bar.  Zoom: drag the edges of the bar (also with %1).</translation>
    </message>
    <message>
        <location filename="../shell/CGui.cpp" line="-521"/>
        <source>1/2: Üben mit Vorlage</source>
        <translation>1/2: Practising with a Template</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>2/2: Freies Üben</source>
        <translation>2/2: Free Practice</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>https://ostrevo.org/quorilo/</source>
        <translation>https://ostrevo.org/quorilo/</translation>
    </message>
    <message>
        <location line="+166"/>
        <location filename="../shell/MainWindow.cpp" line="+1217"/>
        <location filename="../shell/MainWindowFiles.cpp" line="+118"/>
        <location line="+11"/>
        <location filename="../shell/programmain.cpp" line="-27"/>
        <source>quorilo</source>
        <translation>quorilo</translation>
    </message>
    <message>
        <location filename="../shell/MainWindowFiles.cpp" line="-82"/>
        <source>quorilo-Projekte</source>
        <translation>quorilo projects</translation>
    </message>
    <message>
        <location line="+53"/>
        <source>pemzo</source>
        <translation>pemzo</translation>
    </message>
    <message>
        <location filename="../course/CourseZeltaDlg.cpp" line="-180"/>
        <source>pemzoc</source>
        <translation>pemzoc</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>quorilo-Kurse</source>
        <translation>quorilo courses</translation>
    </message>
    <message>
        <location filename="../sound/sounddevicelist.cpp" line="+42"/>
        <source>Standardgerät des Systems</source>
        <translation>System default device</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sound-Server PulseAudio</source>
        <translation>PulseAudio sound server</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Soundkarte %1</source>
        <translation>Sound card %1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>%1 (Filter des Sound-Systems)</source>
        <translation>%1 (filter of the sound system)</translation>
    </message>
    <message>
        <location filename="../shell/programmain.cpp" line="-3"/>
        <source>splashScreen.png</source>
        <translation>splashScreen_en.png</translation>
    </message>
</context>
<context>
    <name>LanguageDlg</name>
    <message>
        <location filename="../shell/LanguageDlg.ui"/>
        <source>Sprache</source>
        <translation>Language</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Sprache:</source>
        <translation>&amp;Language:</translation>
    </message>
    <message>
        <location/>
        <source>Eine Änderung wirkt sich erst nach &lt;b&gt;Neustart des Programms&lt;/b&gt; aus.</source>
        <translation>A change takes effect only after &lt;b&gt;restarting the program&lt;/b&gt;.</translation>
    </message>
    <message>
        <location filename="../shell/LanguageDlg.cpp" line="+19"/>
        <source>[Automatisch]</source>
        <translation>[Automatic]</translation>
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
        <translation>Magnifier.
Zoom: mouse wheel (+ %1/%2).
The magnifier&apos;s view follows the
settings of FREE practice.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Lupe. Zoom: Mausrad (+ %1/%2).</source>
        <translation>Magnifier. Zoom: mouse wheel (+ %1/%2).</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Verkleinern (Zeitachse)</source>
        <translation>Zoom out (time axis)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vergrößern (Zeitachse)</source>
        <translation>Zoom in (time axis)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lupen-Zoom (Zeitachse)</source>
        <translation>Magnifier zoom (time axis)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Verkleinern (Tonhöhenachse)</source>
        <translation>Zoom out (pitch axis)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vergrößern (Tonhöhenachse)</source>
        <translation>Zoom in (pitch axis)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Lupen-Zoom (Tonhöhenachse)</source>
        <translation>Magnifier zoom (pitch axis)</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../shell/MainWindow.cpp" line="-971"/>
        <source>Lupe</source>
        <translation>Magnifier</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tonhöhe und Bewertung</source>
        <translation>Pitch and Rating</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Anzeige</source>
        <translation>Display</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Sound</source>
        <translation>Sound</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Obertöne</source>
        <translation>Overtones</translation>
    </message>
    <message>
        <location line="+277"/>
        <source>Öffnet diese Projektdatei</source>
        <translation>Opens this project file</translation>
    </message>
    <message>
        <location line="+40"/>
        <location line="+72"/>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <location line="-60"/>
        <location line="+64"/>
        <source>&amp;Modus</source>
        <translation>&amp;Mode</translation>
    </message>
    <message>
        <location line="-61"/>
        <source>&amp;Bearbeiten</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <location line="-171"/>
        <location line="+176"/>
        <location line="+60"/>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <location line="-51"/>
        <source>S&amp;crollbalken</source>
        <translation>S&amp;crollbars</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Wiederherstellen</source>
        <translation>&amp;Restore</translation>
    </message>
    <message>
        <location filename="../shell/helpmenu.cpp" line="+12"/>
        <source>&amp;Extras</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>&amp;Hilfe</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <location filename="../shell/MainWindow.cpp" line="+54"/>
        <source>&amp;Oktavierung</source>
        <translation>&amp;Octave Shift</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Oktavierung:</source>
        <translation>&amp;Octave shift:</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+12"/>
        <source>Oktavierung Ihrer Aufnahme</source>
        <translation>Octave shift of your recording</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>&amp;Bewertung</source>
        <translation>&amp;Rating</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Vollständigkeit der Aufnahme</source>
        <translation>Completeness of the recording</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Bewertung der Aufnahme</source>
        <translation>Rating of the recording</translation>
    </message>
    <message>
        <location line="+31"/>
        <location line="+1"/>
        <source>Übung wird automatisch gespeichert</source>
        <translation>The exercise is saved automatically</translation>
    </message>
    <message>
        <location line="-428"/>
        <location line="+432"/>
        <source>Speichert das aktuelle Projekt</source>
        <translation>Saves the current project</translation>
    </message>
    <message>
        <location line="-445"/>
        <source>&amp;Neues Projekt</source>
        <translation>&amp;New Project</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Erstellt ein neues leeres Projekt</source>
        <translation>Creates a new empty project</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Projekt &amp;öffnen...</source>
        <translation>&amp;Open Project...</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Öffnet ein bestehendes Projekt, oder erstellt ein neues aus einer Übevorlage</source>
        <translation>Opens an existing project, or creates a new one from a practice template</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Projekt &amp;speichern</source>
        <translation>&amp;Save Project</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Projekt speichern &amp;unter...</source>
        <translation>Save Project &amp;As...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Speichert das aktuelle Projekt unter neuem Namen</source>
        <translation>Saves the current project under a new name</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>B&amp;eispiel öffnen...</source>
        <translation>Open &amp;Example...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ctrl+B</source>
        <translation>Ctrl+B</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mitgeliefertes Übebeispiel öffnen</source>
        <translation>Open a practice example that comes with the program</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Öffnet eine mitgelieferte Beispiel-Übevorlage (als neues Projekt)</source>
        <translation>Opens a practice template that comes with the program (as a new project)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>B&amp;latt-Sing-Kurs...</source>
        <translation>Sight-Singing &amp;Course...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ctrl+K</source>
        <translation>Ctrl+K</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Öffnet Kurs mit Übungen zum Blatt-Singen</source>
        <translation>Opens the course with sight-singing exercises</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Übevorlage &amp;importieren...</source>
        <translation>&amp;Import Practice Template...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ctrl+I</source>
        <translation>Ctrl+I</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Importiert eine varnel- oder Midi-Datei als Übevorlage (in das bestehende Projekt)</source>
        <translation>Imports a varnel or MIDI file as the practice template (into the current project)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;WAV-Export...</source>
        <translation>&amp;WAV Export...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Exportiert Ihre Mikrofonaufnahme als WAV-Datei</source>
        <translation>Exports your microphone recording as a WAV file</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Beenden</source>
        <translation>&amp;Quit</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Beendet das Programm</source>
        <translation>Quits the program</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Freies Üben</source>
        <translation>&amp;Free Practice</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>F2</source>
        <translation>F2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Freies Üben ohne Vorlage (keine Soll-Töne) -&gt; Sauberkeit, Vibrato u.ä.</source>
        <translation>Free practice without a template (no target tones) -&gt; intonation, vibrato and the like</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Üben mit &amp;Vorlage</source>
        <translation>Practice with a &amp;Template</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Üben nach einer Vorlage, die Soll-Töne enthält.</source>
        <translation>Practice with a template that holds target tones.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Aufnahme &amp;löschen...</source>
        <translation>&amp;Delete Recording...</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Aufnahme auf Stille zurücksetzen</source>
        <translation>Resets the recording to silence</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Aufnahme&amp;dauer...</source>
        <translation>Recording D&amp;uration...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Dauer der Aufnahme festlegen</source>
        <translation>Sets the duration of the recording</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Alles markieren</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Gesamten Zeitbereich markieren</source>
        <translation>Marks the whole time range</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Tonhöhe und Bewertung</source>
        <translation>&amp;Pitch and Rating</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tonhöhe (Messgerät) und Einstellungen zur Bewertung anzeigen</source>
        <translation>Shows the pitch (meter) and the settings of the rating</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Anzeige</source>
        <translation>&amp;Display</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ctrl+W</source>
        <translation>Ctrl+W</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Einstellungen zur Anzeige einblenden</source>
        <translation>Shows the display settings</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Sound</source>
        <translation>&amp;Sound</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Einstellungen zum Sound anzeigen</source>
        <translation>Shows the sound settings</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Lupe</source>
        <translation>&amp;Magnifier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lupe anzeigen</source>
        <translation>Shows the magnifier</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Obertöne</source>
        <translation>&amp;Overtones</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Obertöne anzeigen</source>
        <translation>Shows the overtones</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Notenzeilenkopf</source>
        <translation>Staff &amp;Header</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ctrl+G</source>
        <translation>Ctrl+G</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schlüssel, Tonart und ggf. Takt anzeigen. Weitere Einstellungen zur Notendarstellung.</source>
        <translation>Shows clef, key and, where given, time signature. Further settings of the notation.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Klaviatur</source>
        <translation>&amp;Keyboard</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ctrl+L</source>
        <translation>Ctrl+L</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Klaviatur anzeigen</source>
        <translation>Shows the keyboard</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Zoom</source>
        <translation>&amp;Zoom</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+U</source>
        <translation>Ctrl+U</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Möglichkeit zum Zoomen anzeigen</source>
        <translation>Shows the zoom controls</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Bewertungsleiste Töne</source>
        <translation>&amp;Rating Bar of the Tones</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ctrl+J</source>
        <translation>Ctrl+J</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bewertungen der einzelnen Töne anzeigen</source>
        <translation>Shows the ratings of the single tones</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Gesamtbewertung</source>
        <translation>O&amp;verall Rating</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Gesamtbewertung der Aufnahme anzeigen</source>
        <translation>Shows the overall rating of the recording</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Z&amp;eitskala</source>
        <translation>&amp;Time Scale</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Zeitskala anzeigen (-&gt; Minuten, Sekunden)</source>
        <translation>Shows the time scale (-&gt; minutes, seconds)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Mini-Töne</source>
        <translation>&amp;Mini Tones</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Im Scrollbalken Mini-Ansicht der Töne darstellen</source>
        <translation>Shows a miniature view of the tones in the scrollbar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Zeitskala</source>
        <translation>&amp;Time Scale</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Im Scrollbalken Zeitskala darstellen (-&gt; Minuten, Sekunden)</source>
        <translation>Shows a time scale in the scrollbar (-&gt; minutes, seconds)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ansicht auf Standardwerte zurücksetzen (auch Position aller Teilfenster)</source>
        <translation>Resets the view to its defaults (also the position of every panel)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Hinweisdialoge</source>
        <translation>&amp;Hint Dialogs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Macht alle ausgeschalteten Hinweisdialoge (&quot;nicht mehr anzeigen&quot;) wieder sichtbar</source>
        <translation>Shows every hint dialog that was switched off (&quot;do not show again&quot;) again</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Stimme wählen...</source>
        <translation>&amp;Choose Voice...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ctrl+D</source>
        <translation>Ctrl+D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zu übende Stimme auswählen</source>
        <translation>Chooses the voice to practise</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Transponieren...</source>
        <translation>&amp;Transpose...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Transponieren (Klang und Notation)</source>
        <translation>Transposes (sound and notation)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>St&amp;immung...</source>
        <translation>T&amp;uning...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stimmung (absolute Tonhöhe) einstellen</source>
        <translation>Sets the tuning (absolute pitch)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>S&amp;ound-Einrichtung...</source>
        <translation>S&amp;ound Setup...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Interaktive Sound-Einrichtung starten</source>
        <translation>Starts the interactive sound setup</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>S&amp;prache...</source>
        <translation>&amp;Language...</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sprache des Programms umstellen</source>
        <translation>Changes the language of the program</translation>
    </message>
    <message>
        <location filename="../shell/helpmenu.cpp" line="+7"/>
        <source>In&amp;halt</source>
        <translation>&amp;Contents</translation>
    </message>
    <message>
        <location filename="../shell/MainWindow.cpp" line="+4"/>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zeigt das Inhaltsverzeichnis der Hilfe an</source>
        <translation>Shows the contents of the help</translation>
    </message>
    <message>
        <location filename="../shell/helpmenu.cpp" line="+1"/>
        <source>&amp;Stichwortsuche</source>
        <translation>&amp;Index</translation>
    </message>
    <message>
        <location filename="../shell/MainWindow.cpp" line="+3"/>
        <source>Zeigt die Stichwortsuche (Index) der Hilfe an</source>
        <translation>Shows the keyword search (index) of the help</translation>
    </message>
    <message>
        <location filename="../shell/helpmenu.cpp" line="+1"/>
        <source>&amp;PDF-Handbuch</source>
        <translation>&amp;PDF Manual</translation>
    </message>
    <message>
        <location filename="../shell/MainWindow.cpp" line="+3"/>
        <source>Zeigt die Hilfe als PDF-Handbuch an (zum Drucken geeignet)</source>
        <translation>Shows the help as a PDF manual (suitable for printing)</translation>
    </message>
    <message>
        <location filename="../shell/helpmenu.cpp" line="+2"/>
        <source>Los geht&apos;s: &amp;Freies Üben</source>
        <translation>Getting Started: &amp;Free Practice</translation>
    </message>
    <message>
        <location filename="../shell/MainWindow.cpp" line="+4"/>
        <source>Zeigt Einführung zum freien Üben an</source>
        <translation>Shows the introduction to free practice</translation>
    </message>
    <message>
        <location filename="../shell/helpmenu.cpp" line="+1"/>
        <source>Los geht&apos;s: Üben mit &amp;Vorlage</source>
        <translation>Getting Started: Practice with a &amp;Template</translation>
    </message>
    <message>
        <location filename="../shell/MainWindow.cpp" line="+4"/>
        <source>Zeigt Einführung zum Üben mit Vorlage an</source>
        <translation>Shows the introduction to practising with a template</translation>
    </message>
    <message>
        <location filename="../shell/helpmenu.cpp" line="+1"/>
        <source>Los geht&apos;s: &amp;Blatt-Sing-Kurs</source>
        <translation>Getting Started: &amp;Sight-Singing Course</translation>
    </message>
    <message>
        <location filename="../shell/MainWindow.cpp" line="+4"/>
        <source>Zeigt Einführung zum Blatt-Sing-Kurs an</source>
        <translation>Shows the introduction to the sight-singing course</translation>
    </message>
    <message>
        <location filename="../shell/helpmenu.cpp" line="+2"/>
        <source>Übevorlage (&amp;varnel/Midi-Datei) suchen</source>
        <translation>Finding Practice Templates (&amp;varnel/MIDI Files)</translation>
    </message>
    <message>
        <location filename="../shell/MainWindow.cpp" line="+5"/>
        <source>Zeigt Hilfe, wo Sie nach Übevorlagen (varnel- und Midi-Dateien) suchen können</source>
        <translation>Shows help on where to look for practice templates (varnel and MIDI files)</translation>
    </message>
    <message>
        <location filename="../shell/helpmenu.cpp" line="+2"/>
        <source>Vi&amp;deo ansehen</source>
        <translation>Watch the Vi&amp;deo</translation>
    </message>
    <message>
        <location filename="../shell/MainWindow.cpp" line="+4"/>
        <source>Einführungsvideo anzeigen</source>
        <translation>Shows the introduction video</translation>
    </message>
    <message>
        <location filename="../shell/helpmenu.cpp" line="+2"/>
        <source>Info über &amp;Qt...</source>
        <translation>About &amp;Qt...</translation>
    </message>
    <message>
        <location filename="../shell/MainWindow.cpp" line="+4"/>
        <source>Zeigt Info zur verwendeten Oberflächen-Bibliothek Qt an</source>
        <translation>Shows information about Qt, the user-interface library the program uses</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Sterne</source>
        <translation>&amp;Stars</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Gesamtbewertung als Sterne</source>
        <translation>Overall rating as stars</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Note</source>
        <translation>&amp;Grade</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Gesamtbewertung als Note</source>
        <translation>Overall rating as a grade</translation>
    </message>
    <message>
        <location line="+194"/>
        <source>Automatische Anpassung der Oktavierung während der Aufnahme
(an die Solltöne)</source>
        <translation>Automatic adjustment of the octave shift during recording
(to the target tones)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Automatische Anpassung der Oktavierung während der Aufnahme</source>
        <translation>Automatic adjustment of the octave shift during recording</translation>
    </message>
    <message>
        <location line="+120"/>
        <source>Vollständigkeit.
Gibt an, zu welchem Anteil die Übung komplett ist.</source>
        <translation>Completeness.
Tells how much of the exercise is complete.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vollständigkeit.
Gibt an, zu welchem Anteil Ihre Aufnahme komplett ist.
Sie können zunächst Stellen auslassen und später nachpflegen;
die Bewertung (rechts) bezieht sich nur auf den vorhandenen Teil.</source>
        <translation>Completeness.
Tells how much of your recording is complete.
You can leave out passages at first and fill them in later;
the rating (right) covers only the part that exists.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Bewertung.
Gesamtbewertung über alle Töne (Note %1 bis %2).
Töne der Übung, die noch nicht gesungen wurden,
gehen dabei als Note %3 ein (-&gt; Vollständigkeit, links).</source>
        <translation>Rating.
Overall rating over all tones (grade %1 to %2).
Tones of the exercise not sung yet
count as grade %3 (-&gt; completeness, left).</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Bewertung.
Gesamtbewertung über alle Töne (0 bis %1 Sterne).
Töne der Übung, die noch nicht gesungen wurden,
gehen dabei als 0 Sterne ein (-&gt; Vollständigkeit, links).</source>
        <translation>Rating.
Overall rating over all tones (0 to %1 stars).
Tones of the exercise not sung yet
count as 0 stars (-&gt; completeness, left).</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Bewertung.
Gesamtbewertung über alle Töne (Note %1 bis %2).
Dabei werden nur die Töne erfasst, die durch die Aufnahme
bereits abgedeckt werden (-&gt; Vollständigkeit, links).</source>
        <translation>Rating.
Overall rating over all tones (grade %1 to %2).
Only the tones that the recording already covers
are counted (-&gt; completeness, left).</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Bewertung.
Gesamtbewertung über alle Töne (0 bis %1 Sterne).
Dabei werden nur die Töne erfasst, die durch die Aufnahme
bereits abgedeckt werden (-&gt; Vollständigkeit, links).</source>
        <translation>Rating.
Overall rating over all tones (0 to %1 stars).
Only the tones that the recording already covers
are counted (-&gt; completeness, left).</translation>
    </message>
    <message>
        <location line="+377"/>
        <source>Unbenannt</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>%1[*] - %2</source>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <location line="+218"/>
        <location line="+5"/>
        <source>WAV-Export</source>
        <translation>WAV Export</translation>
    </message>
    <message>
        <location line="-5"/>
        <source>WAV-Dateien (*.wav)</source>
        <translation>WAV files (*.wav)</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Sind Sie sicher, dass Sie die aktuelle Aufnahme im markierten Bereich auf Stille zurücksetzen möchten?</source>
        <translation>Are you sure you want to reset the current recording to silence in the marked range?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sind Sie sicher, dass Sie die aktuelle Aufnahme im kompletten Zeitbereich auf Stille zurücksetzen möchten?</source>
        <translation>Are you sure you want to reset the current recording to silence over the whole time range?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Aufnahme löschen</source>
        <translation>Delete Recording</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Aufnahmedauer</source>
        <translation>Recording Duration</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>Transponieren</source>
        <translation>Transpose</translation>
    </message>
    <message>
        <location line="+39"/>
        <source>Übung &apos;%1&apos;</source>
        <translation>Exercise &apos;%1&apos;</translation>
    </message>
    <message>
        <location line="+7"/>
        <location filename="../shell/MainWindowFiles.cpp" line="+47"/>
        <source>Fehler beim Laden</source>
        <translation>Error Loading</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fehler beim Laden der Übung</source>
        <translation>Error loading the exercise</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Übung erfolgreich geladen</source>
        <translation>Exercise loaded</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Fehler beim Übungsimport</source>
        <translation>Error Importing the Exercise</translation>
    </message>
    <message>
        <location filename="../shell/MainWindowFiles.cpp" line="-107"/>
        <source>Alle Musik (*.vnlx *.vnl *.mid);;varnel-Dateien (*.vnlx *.vnl);;Midi-Dateien (*.mid)</source>
        <translation>All music (*.vnlx *.vnl *.mid);;varnel files (*.vnlx *.vnl);;MIDI files (*.mid)</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Änderungen in &apos;%1&apos; speichern?</source>
        <translation>Save the changes to &apos;%1&apos;?</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>%1 konnte nicht gespeichert werden.

Änderungen an der Übung verwerfen?</source>
        <translation>%1 could not be saved.

Discard the changes to the exercise?</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Datei erfolgreich geladen</source>
        <translation>File loaded</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler beim Laden der Datei</source>
        <translation>Error loading the file</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Fehler beim Speichern</source>
        <translation>Error Saving</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fehler beim Speichern der Datei</source>
        <translation>Error saving the file</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Datei erfolgreich gespeichert</source>
        <translation>File saved</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Alle ladbaren Dateien (*.</source>
        <translation>All loadable files (*.</translation>
    </message>
    <message>
        <location line="+147"/>
        <source>Fehler beim Import</source>
        <translation>Error Importing</translation>
    </message>
    <message>
        <location filename="../shell/MainWindow.cpp" line="-1261"/>
        <location filename="../shell/MainWindowFiles.cpp" line="-144"/>
        <source>Projekt öffnen / Neues erstellen aus Übevorlage</source>
        <translation>Open Project / Create New from Practice Template</translation>
    </message>
    <message>
        <location filename="../shell/MainWindowFiles.cpp" line="+40"/>
        <source>Beispiel-Übevorlage öffnen</source>
        <translation>Open Example Practice Template</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Projekt speichern unter</source>
        <translation>Save Project As</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Übevorlage importieren</source>
        <translation>Import Practice Template</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;p&gt;Warnung: Wenn Sie fortfahren, wird die momentane Übevorlage des aktuellen Projekts und die zugehörige Aufnahme gelöscht. Wenn dies nicht Ihre Absicht ist, wählen Sie &lt;b&gt;Abbrechen&lt;/b&gt; und dann &lt;b&gt;Datei -&amp;#8288;&gt; Neues Projekt&lt;/b&gt;, und wiederholen Sie den Vorgang.&lt;/p&gt;&lt;p&gt;Fortfahren?&lt;/p&gt;</source>
        <translation>&lt;p&gt;Warning: if you continue, the current practice template of the current project and its recording will be deleted. If that is not what you intend, choose &lt;b&gt;Cancel&lt;/b&gt;, then &lt;b&gt;File -&amp;#8288;&gt; New Project&lt;/b&gt;, and repeat the step.&lt;/p&gt;&lt;p&gt;Continue?&lt;/p&gt;</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>varnel- oder Midi-Datei importieren</source>
        <translation>Import a varnel or MIDI File</translation>
    </message>
    <message>
        <location filename="../shell/MainWindowStatus.cpp" line="+57"/>
        <source>Zeit (Minuten:Sekunden, 1/100 Sekunden)</source>
        <translation>Time (minutes:seconds, 1/100 seconds)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>00:00,00</source>
        <translation>00:00.00</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Takt und Taktschlag</source>
        <translation>Bar and beat</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>000, 00</source>
        <translation>000, 00</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>00.00 = 00 + 0.00</source>
        <translation>00.00 = 00 + 0.00</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tonhöhe (absoluter Wert nach Midi-Konvention und
Abweichung vom zugeordneten Halbton; 1.0 = 100 Cent).
Die Werte sind die der nicht-geglätteten Tonhöhenkurve,
im Gegensatz zum Fenster &apos;Tonhöhe und Bewertung&apos;,
das die geglätteten Werte anzeigt.</source>
        <translation>Pitch (absolute value by the MIDI convention and
deviation from the assigned semitone; 1.0 = 100 cent).
The values are those of the unsmoothed pitch curve,
unlike the window &apos;Pitch and Rating&apos;,
which shows the smoothed values.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Tonhöhe (nicht geglättet): absolut und Abweichung vom Halbton</source>
        <translation>Pitch (not smoothed): absolute and deviation from the semitone</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tempo (an der aktuellen Position); Schläge / Minute</source>
        <translation>Tempo (at the current position); beats / minute</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>000 / min</source>
        <translation>000 / min</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>%1,%2</source>
        <translation>%1.%2</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <location line="+43"/>
        <source>%1 / min</source>
        <translation>%1 / min</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>Aufnahme wartet auf den Sound-Eingang...</source>
        <translation>Recording waits for the sound input...</translation>
    </message>
    <message>
        <location line="+33"/>
        <source>Sie singen/spielen in der originalen Oktavlage.</source>
        <translation>You are singing/playing in the original octave.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sie singen/spielen %1 Oktave(n) tiefer als dargestellt.</source>
        <translation>You are singing/playing %1 octave(s) lower than shown.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sie singen/spielen %1 Oktave(n) höher als dargestellt.</source>
        <translation>You are singing/playing %1 octave(s) higher than shown.</translation>
    </message>
</context>
<context>
    <name>NoteControlWidget</name>
    <message>
        <location filename="../panels/NoteControlWidget.cpp" line="+80"/>
        <source>&amp;Mehr...</source>
        <translation>&amp;More...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Weitere Einstellungen zur Notendarstellung
(Alteration: fis oder ges?, transponierende Instrumente, Quantisierung)</source>
        <translation>Further settings of the notation
(accidentals: F# or Gb?, transposing instruments, quantisation)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Weitere Einstellungen zur Notendarstellung (Alteration, transponierende Instrumente, Quantisierung)</source>
        <translation>Further settings of the notation (accidentals, transposing instruments, quantisation)</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Echtzeitkontrolle</source>
        <translation>&amp;Live Check</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Anzeige der aktuellen Tonhöhe aus der Aufnahme zur sofortigen Kontrolle.
Die Anzeige basiert auf der geglätteten Tonhöhe, siehe Fenster &apos;Tonhöhe und Bewertung&apos;.</source>
        <translation>Shows the current pitch of the recording for an immediate check.
The display uses the smoothed pitch, see the &apos;Pitch and Rating&apos; window.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Anzeige der aktuellen Tonhöhe zur sofortigen Kontrolle</source>
        <translation>Shows the current pitch for an immediate check</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Schlüssel:</source>
        <translation>&amp;Clef:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notenschlüssel (Typ und Oktavierung)</source>
        <translation>Clef (type and octave)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Notenschlüssel (Typ)</source>
        <translation>Clef (type)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Notenschlüssel (Oktavierung)</source>
        <translation>Clef (octave)</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Takt (Zähler und Nenner)</source>
        <translation>Time signature (numerator and denominator)</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+72"/>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <location line="-61"/>
        <source>Taktstriche verschieben
(Korrektur Auftakt, Taktwechsel)</source>
        <translation>Move the bar lines
(correcting a pickup, changes of metre)</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+54"/>
        <source>Taktstriche verschieben (Korrektur Auftakt, Taktwechsel)</source>
        <translation>Move the bar lines (correcting a pickup, changes of metre)</translation>
    </message>
    <message>
        <location line="-50"/>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tonart (klingend).
Dur/Moll beeinflusst die Alteration (fis oder ges?).
Hier können Sie die Tonart (ohne Transponierung) korrigieren,
sollte sie nach Import einer Übevorlage nicht stimmen.
Alteration und für transponierende Instrumente: Mehr...
Transponieren: Extras -&gt; Transponieren.</source>
        <translation>Key (sounding).
Major/minor affects the accidentals (F# or Gb?).
Here you can correct the key (without transposing)
should it be wrong after importing a practice template.
Accidentals and transposing instruments: More...
Transposing: Tools -&gt; Transpose.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+103"/>
        <source>Tonart (klingend)</source>
        <translation>Key (sounding)</translation>
    </message>
    <message>
        <location line="-62"/>
        <source>Sollten die Taktstriche an falschen Stellen sitzen,
können Sie sie hier nach rechts oder links verschieben.</source>
        <translation>Should the bar lines sit in the wrong places,
you can move them right or left here.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Verschiebe alle Taktstriche um:</source>
        <translation>Move all bar lines by:</translation>
    </message>
    <message>
        <location line="+46"/>
        <source>&amp;Takt und Tonart:</source>
        <translation>&amp;Time and key:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Takt und Tonart (klingend).
Dur/Moll beeinflusst die Alteration (fis oder ges?).
Details und für transponierende Instrumente -&gt; Mehr...</source>
        <translation>Time and key (sounding).
Major/minor affects the accidentals (F# or Gb?).
Details and transposing instruments -&gt; More...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Takt und Tonart (klingend)</source>
        <translation>Time and key (sounding)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Tonart:</source>
        <translation>&amp;Key:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tonart (klingend).
Dur/Moll beeinflusst die Alteration (fis oder ges?).
Details und für transponierende Instrumente -&gt; Mehr...</source>
        <translation>Key (sounding).
Major/minor affects the accidentals (F# or Gb?).
Details and transposing instruments -&gt; More...</translation>
    </message>
    <message>
        <location line="+135"/>
        <source>Kursübung</source>
        <translation>Course exercise</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Diese Option kann erst umgeschaltet werden, wenn Sie alle Töne richtig gesungen haben.</source>
        <translation>This option can be switched only once you have sung all tones correctly.</translation>
    </message>
</context>
<context>
    <name>NoteSettingsDlg</name>
    <message>
        <location filename="../panels/NoteSettingsDlg.ui"/>
        <source>Notendarstellung</source>
        <translation>Notation</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Alteration</source>
        <translation>&amp;Accidentals</translation>
    </message>
    <message>
        <location/>
        <source>Notation der Halbtöne in aktueller Tonart &lt;b&gt;XXX&lt;/b&gt;:</source>
        <translation>Notation of the semitones in the current key &lt;b&gt;XXX&lt;/b&gt;:</translation>
    </message>
    <message>
        <location/>
        <source>Klicken Sie auf die schwarzen Tasten, um die Alterationen zu ändern.</source>
        <translation>Click the black keys to change the accidentals.</translation>
    </message>
    <message>
        <location/>
        <source>Die Einstellung wirkt sich nur beim &lt;b&gt;freien Üben&lt;/b&gt; oder beim Verwenden einer &lt;b&gt;Midi-Datei&lt;/b&gt; aus (nicht bei varnel-Datei).</source>
        <translation>The setting applies only to &lt;b&gt;free practice&lt;/b&gt; or when you use a &lt;b&gt;MIDI file&lt;/b&gt; (not to a varnel file).</translation>
    </message>
    <message>
        <location/>
        <source>Um die Alteration &lt;b&gt;einzelner Töne&lt;/b&gt; zu ändern, klicken Sie im Hauptfenster mit der rechten Maustaste auf die Halbtonbalken.</source>
        <translation>To change the accidental of &lt;b&gt;single tones&lt;/b&gt;, right-click the semitone bars in the main window.</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Transpon. Instrument</source>
        <translation>&amp;Transposing Instr.</translation>
    </message>
    <message>
        <location/>
        <source>Verschiebe Notation gegenüber klingend um:</source>
        <translation>Shift the notation against the sounding pitch by:</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Halbtöne:</source>
        <translation>&amp;Semitones:</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Oktaven:</source>
        <translation>&amp;Octaves:</translation>
    </message>
    <message>
        <location/>
        <source>Klingende Tonart</source>
        <translation>Sounding key</translation>
    </message>
    <message>
        <location/>
        <source>wird notiert als</source>
        <translation>is written as</translation>
    </message>
    <message>
        <location/>
        <source>Diese Einstellung verändert die Notation gegenüber dem Klang (-&amp;#8288;&gt; transponierendes Instrument). Um &lt;i&gt;Klang und Notation&lt;/i&gt; zu verschieben, wählen Sie &lt;b&gt;Extras -&amp;#8288;&gt; Transponieren&lt;/b&gt;.</source>
        <translation>This setting changes the notation against the sound (-&amp;#8288;&gt; transposing instrument). To shift &lt;i&gt;sound and notation&lt;/i&gt;, choose &lt;b&gt;Tools -&amp;#8288;&gt; Transpose&lt;/b&gt;.</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Quantisierung</source>
        <translation>&amp;Quantisation</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Raster:</source>
        <translation>&amp;Grid:</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Kleinste Pause:</source>
        <translation>&amp;Smallest rest:</translation>
    </message>
    <message>
        <location/>
        <source>Tri&amp;olen erlaubt</source>
        <translation>Tri&amp;plets allowed</translation>
    </message>
    <message>
        <location/>
        <source>Die Quantisierung bestimmt, wie exakt die zeitlichen Tonanfänge und -enden im Rhythmus des Notenbilds abgebildet werden. Bezieht sich nur auf die Verwendung von &lt;b&gt;Midi-Dateien&lt;/b&gt; (nicht varnel-Dateien).</source>
        <translation>The quantisation decides how exactly the start and end times of the tones are shown in the rhythm of the notation. It applies only to &lt;b&gt;MIDI files&lt;/b&gt; (not varnel files).</translation>
    </message>
    <message>
        <location filename="../panels/NoteSettingsDlg.cpp" line="+35"/>
        <source>Hier ist eine (chromatische) Tonleiter in der aktuellen Tonart dargestellt. Durch Klick auf die schwarzen Klaviertasten können Sie festlegen, ob eine Note durch Erhöhung oder Erniedrigung dargestellt werden soll (z.B. fis oder ges?; enharmonische Verwechslung).</source>
        <translation>This shows a (chromatic) scale in the current key. By a click on the black piano keys you decide whether a note is written with a sharp or a flat (for example F# or Gb?; enharmonic change).</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Tonanfänge und -enden, die in der Midi-Datei zunächst als beliebige Zeitwerte vorliegen,
müssen bei der Darstellung als Notenbild in ein rhythmisches Raster gezwungen werden.
Hier stellen Sie die Weite dieses Rasters ein; alle Tongrenzen werden auf den
nächstliegenden Rasterzeitpunkt abgebildet.</source>
        <translation>Tone starts and ends, which in a MIDI file may lie at any time at first,
must be forced into a rhythmic grid to be shown as notation.
Set the width of this grid here; every tone boundary is moved to the
nearest point of the grid.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Kleinste Pause, die notiert werden darf (-&gt; künstliche Verlängerung von Tönen).
Kann nicht kleiner sein als obiges Raster. Pausen am Anfang von Takten werden immer
notiert, unabhängig von dieser Einstellung.</source>
        <translation>Smallest rest that may be written (-&gt; tones are lengthened artificially).
Cannot be smaller than the grid above. Rests at the start of bars are always
written, whatever this setting.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Dürfen Triolen notiert werden?</source>
        <translation>May triplets be written?</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>&lt;b&gt;%1&lt;/b&gt;</source>
        <translation>&lt;b&gt;%1&lt;/b&gt;</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&lt;b&gt;%1&lt;/b&gt; (transponiert &lt;b&gt;%2&lt;/b&gt;)</source>
        <translation>&lt;b&gt;%1&lt;/b&gt; (transposed &lt;b&gt;%2&lt;/b&gt;)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Notation der Halbtöne in aktueller Tonart %1:</source>
        <translation>Notation of the semitones in the current key %1:</translation>
    </message>
</context>
<context>
    <name>NoteWidget</name>
    <message>
        <location filename="../panels/NoteWidget.cpp" line="+63"/>
        <source>Fenster &apos;Notenzeilenkopf&apos;. Einstellungen zur Notendarstellung.</source>
        <translation>&apos;Staff Header&apos; window. Settings of the notation.</translation>
    </message>
    <message>
        <location line="+510"/>
        <source>+%1 Halbtöne</source>
        <translation>+%1 semitones</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>-%1 Halbtöne</source>
        <translation>-%1 semitones</translation>
    </message>
</context>
<context>
    <name>OvertoneControl</name>
    <message>
        <location filename="../panels/OvertoneControl.cpp" line="-19"/>
        <source>Horizontale Skalierung (x-Achse):
lineare Frequenzachse (= logarithmische Tonhöhenachse) oder
lineare Tonhöhenachse (= logarithmische Frequenzachse).</source>
        <translation>Horizontal scale (x axis):
linear frequency axis (= logarithmic pitch axis) or
linear pitch axis (= logarithmic frequency axis).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Horizontale Skalierung (x-Achse)</source>
        <translation>Horizontal scale (x axis)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Achse:</source>
        <translation>&amp;Axis:</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>lineare Frequenz</source>
        <translation>linear frequency</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>lineare Tonhöhe</source>
        <translation>linear pitch</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>  &amp;Mehr</source>
        <translation>  &amp;More</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Klappt mehr Einstellungen ein oder aus</source>
        <translation>Shows or hides more settings</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Angezeigte Skalen:
Wahl zwischen Frequenz oder Klaviatur mit Zwischenstufen.</source>
        <translation>Scales shown:
choice between frequency or keyboard with intermediate steps.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Angezeigte Skalen: Frequenz oder Klaviatur mit Zwischenstufen</source>
        <translation>Scales shown: frequency or keyboard with intermediate steps</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Skala:</source>
        <translation>&amp;Scale:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Frequenz</source>
        <translation>Frequency</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Klaviatur</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Sichtbarkeit Hintergrund (Skala)</source>
        <translation>Visibility of the background (scale)</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Anti-&amp;Flacker</source>
        <translation>Anti-&amp;flicker</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Macht die Anzeige künstlich träge, damit sie weniger flackert</source>
        <translation>Makes the display artificially sluggish so that it flickers less</translation>
    </message>
</context>
<context>
    <name>OvertoneView</name>
    <message>
        <location filename="../panels/OvertoneView.cpp" line="+70"/>
        <source>Verkleinern (y-Achse)</source>
        <translation>Zoom out (y axis)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Vergrößern (y-Achse)</source>
        <translation>Zoom in (y axis)</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Zoom (y-Achse)</source>
        <translation>Zoom (y axis)</translation>
    </message>
</context>
<context>
    <name>OvertoneWidget</name>
    <message>
        <location filename="../panels/OvertoneControl.cpp" line="-60"/>
        <source>Scrollen / Zoom (x-Achse)</source>
        <translation>Scroll / zoom (x axis)</translation>
    </message>
    <message>
        <location filename="../panels/OvertoneWidget.cpp" line="+59"/>
        <source>Obertöne.
Zoom y-Achse: Mausrad. Zoom x-Achse: %1 + Mausrad.
Scrollen x-Achse: %2 + Mausrad.</source>
        <translation>Overtones.
Zoom y axis: mouse wheel. Zoom x axis: %1 + mouse wheel.
Scroll x axis: %2 + mouse wheel.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Obertöne. Zoom y-Achse: Mausrad. Zoom x-Achse: %1 + Mausrad. Scrollen x-Achse: %2 + Mausrad.</source>
        <translation>Overtones. Zoom y axis: mouse wheel. Zoom x axis: %1 + mouse wheel. Scroll x axis: %2 + mouse wheel.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Frequenzskala.
Scrollen x-Achse: Mausrad. Zoom x-Achse: %1 + Mausrad.
Zoom y-Achse: %2 + Mausrad.</source>
        <translation>Frequency scale.
Scroll x axis: mouse wheel. Zoom x axis: %1 + mouse wheel.
Zoom y axis: %2 + mouse wheel.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Frequenzskala. Scrollen x-Achse: Mausrad. Zoom x-Achse: %1 + Mausrad. Zoom y-Achse: %2 + Mausrad.</source>
        <translation>Frequency scale. Scroll x axis: mouse wheel. Zoom x axis: %1 + mouse wheel. Zoom y axis: %2 + mouse wheel.</translation>
    </message>
</context>
<context>
    <name>PitchAreaWidget</name>
    <message>
        <location filename="../panels/PitchAreaWidget.cpp" line="+138"/>
        <source>C%1</source>
        <translation>C%1</translation>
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
        <translation>Sets the deviation (+/- in cents) within which a tone is rated ok (green).
This rating and the meter&apos;s display follow the smoothed pitch curve,
which can be shown in the &apos;Display&apos; window under &apos;Pitch curve&apos;.
The strength of the smoothing is set in the sound toolbar under &apos;Optimising Recognition&apos;.
When practising with a template, the tolerance can be relaxed for short tones, also
set in the sound toolbar under &apos;Optimising Recognition&apos;.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Abweichung (+/- in Cent) für Bewertung eines Tons. Bewertung aufgrund der geglätteten Tonhöhenkurve.</source>
        <translation>Deviation (+/- in cents) for rating a tone. The rating follows the smoothed pitch curve.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Toleranz:</source>
        <translation>&amp;Tolerance:</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>+/-</source>
        <translation>+/-</translation>
    </message>
    <message>
        <location line="+3"/>
        <source> Cent</source>
        <translation> cents</translation>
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
        <translation>Pitch and rating.
The display follows the smoothed pitch curve (visible
while the mouse is in this window; it can be shown permanently
in the &apos;Display&apos; window under &apos;Pitch curve&apos;).
The strength of the smoothing is set in the sound toolbar under
&apos;Optimising Recognition&apos;.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Tonhöhe und Bewertung. Verwendet wird die geglättete Tonhöhe.</source>
        <translation>Pitch and rating. The smoothed pitch is used.</translation>
    </message>
    <message>
        <location line="+283"/>
        <source>Cent</source>
        <translation>cents</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Kurzer Ton: Größere Toleranz</source>
        <translation>Short tone: larger tolerance</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Okt: %1</source>
        <translation>Oct: %1</translation>
    </message>
</context>
<context>
    <name>ProfileAddDlg</name>
    <message>
        <location filename="../panels/ProfileAddDlg.cpp" line="+19"/>
        <source>Neues Schema</source>
        <translation>New Scheme</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>&amp;Name:
(bestehenden zum Überschreiben)</source>
        <translation>&amp;Name:
(an existing one to overwrite it)</translation>
    </message>
</context>
<context>
    <name>QtAssistant</name>
    <message>
        <location filename="../shell/QtAssistant.cpp" line="+58"/>
        <source>Fehler: Verzeichnis wurde nicht gesetzt.</source>
        <translation>Error: the folder was not set.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Collection-Datei wurde nicht gesetzt.</source>
        <translation>Error: the collection file was not set.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>Fehler beim Starten von Qt Assistant (&apos;%1&apos;).</source>
        <translation>Error starting Qt Assistant (&apos;%1&apos;).</translation>
    </message>
    <message>
        <location line="+60"/>
        <source>Aufruf der Hilfe</source>
        <translation>Opening the Help</translation>
    </message>
</context>
<context>
    <name>RecTempoFreeDlg</name>
    <message>
        <location filename="../shell/CGui.cpp" line="+274"/>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>&lt;p&gt;Das Tempo ist auf &lt;b&gt;%1 %&lt;/b&gt; eingestellt, Aufnahme im freien Übemodus&lt;br&gt;ist aber nur mit Tempo &lt;b&gt;100 %&lt;/b&gt; möglich.&lt;/p&gt;&lt;p&gt;Das Tempo wird auf 100 % zurückgesetzt.&lt;/p&gt;</source>
        <translation>&lt;p&gt;The tempo is set to &lt;b&gt;%1 %&lt;/b&gt;, but recording in free practice&lt;br&gt;is possible only at tempo &lt;b&gt;100 %&lt;/b&gt;.&lt;/p&gt;&lt;p&gt;The tempo is reset to 100 %.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>RecTempoSpecDlg</name>
    <message>
        <location filename="../shell/RecTempoSpecDlg.ui"/>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <location/>
        <source>Das &lt;b&gt;Tempo&lt;/b&gt; ist auf &lt;b&gt;%1 %&lt;/b&gt; eingestellt, Aufnahme ist aber nur&lt;br&gt;im &lt;b&gt;Aufnahmetempo&lt;/b&gt; (zur Zeit auf &lt;b&gt;%2 %&lt;/b&gt; festgelegt) möglich.</source>
        <translation>The &lt;b&gt;tempo&lt;/b&gt; is set to &lt;b&gt;%1 %&lt;/b&gt;, but recording is possible only&lt;br&gt;at the &lt;b&gt;recording tempo&lt;/b&gt; (currently set to &lt;b&gt;%2 %&lt;/b&gt;).</translation>
    </message>
    <message>
        <location/>
        <source>Aufnahme in welchem Tempo starten?</source>
        <translation>At which tempo should the recording start?</translation>
    </message>
    <message>
        <location/>
        <source>Tempo zurück auf &amp;Aufnahmetempo (%1 %)   </source>
        <translation>Tempo back to the &amp;recording tempo (%1 %)   </translation>
    </message>
    <message>
        <location/>
        <source>&amp;Tempo (%1 %) zum Aufnahmetempo machen   </source>
        <translation>Make the &amp;tempo (%1 %) the recording tempo   </translation>
    </message>
    <message>
        <location/>
        <source>löscht die Aufnahme</source>
        <translation>deletes the recording</translation>
    </message>
</context>
<context>
    <name>RecogPitchAreaDlg</name>
    <message>
        <location filename="../panels/RecogPitchAreaDlg.ui"/>
        <source>Tonhöhenbereich Erkennung</source>
        <translation>Pitch Range of the Recognition</translation>
    </message>
    <message>
        <location/>
        <source>Tonhöhenbereich der Erkennung:</source>
        <translation>Pitch range of the recognition:</translation>
    </message>
    <message>
        <location/>
        <source>C4 - C5</source>
        <translation>C4 - C5</translation>
    </message>
    <message>
        <location/>
        <source>Ziehen Sie die Ränder der blauen Markierung mit der Maus.</source>
        <translation>Drag the edges of the blue marking with the mouse.</translation>
    </message>
    <message>
        <location/>
        <source>Sie können den Tonhöhenbereich &lt;b&gt;einschränken&lt;/b&gt;, falls Töne in einer falschen Oktavlage erkannt werden.</source>
        <translation>You can &lt;b&gt;narrow&lt;/b&gt; the pitch range should tones be recognised in a wrong octave.</translation>
    </message>
    <message>
        <location/>
        <source>Wenn Sie&lt;b&gt; Obertongesang&lt;/b&gt; üben und das Fenster &lt;b&gt;Obertöne&lt;/b&gt; verwenden, sollten Sie den Tonhöhenbereich auf den &lt;b&gt;Grundtonbereich&lt;/b&gt; begrenzen.</source>
        <translation>If you practise&lt;b&gt; overtone singing&lt;/b&gt; and use the &lt;b&gt;Overtones&lt;/b&gt; window, you should limit the pitch range to the &lt;b&gt;range of the fundamental&lt;/b&gt;.</translation>
    </message>
    <message>
        <location filename="../panels/RecogPitchAreaDlg.cpp" line="+51"/>
        <source>%1%2 - %3%4</source>
        <translation>%1%2 - %3%4</translation>
    </message>
</context>
<context>
    <name>RecogSettWidget</name>
    <message>
        <location filename="../panels/RecogSettWidget.cpp" line="+82"/>
        <source>Profi-Funktion!</source>
        <translation>Expert Function!</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Verstellen Sie diese Werte nur, wenn Sie sich über die Auswirkung
im Klaren sind. Normalerweise reichen die fertigen Standardschemas
(Auswahl unten).</source>
        <translation>Change these values only if you are sure of their effect.
Usually the ready-made default schemes are enough
(choice below).</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Profi-Funktion für Spezialfälle. Standardschemas sind meist ausreichend.</source>
        <translation>Expert function for special cases. The default schemes are usually enough.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tonhöhenbereich:</source>
        <translation>Pitch range:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Ändern...</source>
        <translation>&amp;Change...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Tonhöhenbereich der Erkennung.
Sie können diesen einschränken, falls Töne in falschen Oktavlagen
erkannt werden.
Bei Obertongesang sollten Sie ihn auf den Grundtonbereich begrenzen.</source>
        <translation>Pitch range of the recognition.
You can narrow it should tones be recognised in wrong
octaves.
For overtone singing limit it to the range of the fundamental.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tonhöhenbereich der Erkennung. Einschränken bei falschen Oktavlagen oder Obertongesang (-&gt; Grundtonbereich).</source>
        <translation>Pitch range of the recognition. Narrow it for wrong octaves or overtone singing (-&gt; range of the fundamental).</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Halbtöne:</source>
        <translation>&amp;Semitones:</translation>
    </message>
    <message>
        <location line="+1"/>
        <location line="+19"/>
        <source> s</source>
        <translation> s</translation>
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
        <translation>Computing the semitones from the continuous pitch curve.
You give a time window (+/- in seconds); the larger it is,
the more short outliers, slides and vibrato are ignored;
the smaller it is, the more such short elements get
semitones of their own.
Singing has strong slides, so choose a large value there;
for instruments, when every detail should be resolved,
choose a rather small value.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Berechnung Halbtöne aus Tonhöhenkurve (Zeitfenster +/- in s). Große Werte unterdrücken Schlenker und Vibrato.</source>
        <translation>Computing semitones from the pitch curve (time window +/- in s). Large values suppress slides and vibrato.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>G&amp;lättung:</source>
        <translation>S&amp;moothing:</translation>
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
        <translation>Sets how strongly the pitch curve is smoothed (time window +/- in seconds).
The rating follows this smoothed curve (tolerance, see the &apos;Pitch and Rating&apos;
window); the meter there always shows the smoothed pitch.
Strong smoothing suppresses slides and vibrato and so suits singing.
Should every small deviation be visible, for example with musical instruments,
reduce the smoothing.
The smoothed curve shows in the main window only while settings are being
changed. To show it always, change this in the &apos;Display&apos; window under
&apos;Pitch curve&apos;.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Glättung der Tonhöhenkurve in Sekunden (+/-). Große Werte unterdrücken Schlenker und Vibrato.</source>
        <translation>Smoothing of the pitch curve in seconds (+/-). Large values suppress slides and vibrato.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>A&amp;usreißer korrigieren</source>
        <translation>Correct o&amp;utliers</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Korrigiert Ausreißer in der Tonhöhenkurve. Deaktivieren Sie diese Option,
falls es zu ungewollten Korrekturen (falschen Oktavlagen) kommen sollte.</source>
        <translation>Corrects outliers in the pitch curve. Switch this option off
should unwanted corrections (wrong octaves) happen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Korrigiert Ausreißer in der Tonhöhenkurve</source>
        <translation>Corrects outliers in the pitch curve</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Bei &amp;kurzen Tönen Toleranz aufweichen</source>
        <translation>Relax the tolerance for &amp;short tones</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Wenn aktiviert, wird die im Fenster &apos;Tonhöhe und Bewertung&apos; vorgegebene
Toleranz für kurze Solltöne etwas aufgeweitet. Eignet sich für Gesang, da es
naturgemäß sehr schwierig ist, kurze Töne sauber zu singen.</source>
        <translation>When checked, the tolerance set in the &apos;Pitch and Rating&apos; window is
widened a little for short target tones. Suits singing, since it is
naturally very hard to sing short tones precisely.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Toleranz (-&gt; Fenster &apos;Tonhöhe und Bewertung&apos;) für kurze Solltöne aufweiten?</source>
        <translation>Widen the tolerance (-&gt; &apos;Pitch and Rating&apos; window) for short target tones?</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Neues Schema hinzufügen (Speicherung projektübergreifend)</source>
        <translation>Add a new scheme (stored for all projects)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Schema löschen</source>
        <translation>Delete scheme</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Als &amp;Standard</source>
        <translation>As &amp;Default</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Als Standard für neue Projekte festlegen</source>
        <translation>Make this the default for new projects</translation>
    </message>
</context>
<context>
    <name>ScaleWidget</name>
    <message>
        <location filename="../view/ScaleWidget.cpp" line="+39"/>
        <source>Zeit (Minuten:Sekunden, ggf. Teilsekunden)</source>
        <translation>Time (minutes:seconds, fractions of a second where needed)</translation>
    </message>
</context>
<context>
    <name>SoundBar</name>
    <message>
        <location filename="../panels/SoundBar.cpp" line="+78"/>
        <source>Sound-Leiste</source>
        <translation>Sound Toolbar</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Aufnahmepegel und Einstellung des Schwellwerts</source>
        <translation>Recording level and threshold setting</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stellen Sie den Schwellwert so ein, dass der rote Balken bei vorhandenem Signal (Gesang) über die Schwelle reicht, und ohne Signal darunter.</source>
        <translation>Set the threshold so that the red bar reaches above it while there is a signal (singing) and stays below it without a signal.</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>&amp;Zurück</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Ctrl+Left</source>
        <translation>Ctrl+Left</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zurück: 1. Klick -&gt; letzter Vorspielanfang, 2. Klick -&gt; Stückanfang</source>
        <translation>Back: 1st click -&gt; last play start, 2nd click -&gt; start of the piece</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Vorspielen</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+296"/>
        <source>Space</source>
        <translation>Space</translation>
    </message>
    <message>
        <location line="-295"/>
        <source>Vorspielen. Tempo regeln rechts beim Metronom.</source>
        <translation>Play. Set the tempo on the right at the metronome.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Doppelklick</source>
        <translation>Double-click</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Mausmodus</source>
        <translation>&amp;Mouse Mode</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tab</source>
        <translation>Tab</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mausmodus: Streichen Sie in beliebiger Weise über das Hauptfenster, um den zugehörigen Inhalt zu hören.</source>
        <translation>Mouse mode: sweep over the main window in any way to hear what lies there.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mittlere Maustaste</source>
        <translation>middle mouse button</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>&amp;Aufnahme</source>
        <translation>&amp;Record</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Return</source>
        <translation>Return</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aufnahme. Beachten Sie dabei die Einstellung des nebenstehenden Schwellwerts.</source>
        <translation>Record. Mind the setting of the threshold beside it.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Tempo</source>
        <translation>&amp;Tempo</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tempo einstellen</source>
        <translation>Set the tempo</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>&amp;Optimierung Erkennung</source>
        <translation>&amp;Optimising Recognition</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tonerkennung optimieren</source>
        <translation>Optimise the tone recognition</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>
1. Klick -&gt; letzter Vorspielanfang
2. Klick -&gt; Stückanfang</source>
        <translation>
1st click -&gt; last play start
2nd click -&gt; start of the piece</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Tempo</source>
        <translation>Tempo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tempo:</source>
        <translation>Tempo:</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Tempo zurück auf Original (100 %)</source>
        <translation>Tempo back to the original (100 %)</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Aufnahmetempo: 100 %</source>
        <translation>Recording tempo: 100 %</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Tempo während der Aufnahme (muss für das gesamte Stück gleich sein)</source>
        <translation>Tempo during the recording (must be the same for the whole piece)</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>Optimierung Erkennung: Wählen Sie das passende Schema.
Sie können auch eigene Schemas erstellen und diese dann
auch in anderen Projekten verwenden.</source>
        <translation>Optimising recognition: choose the fitting scheme.
You can also create schemes of your own and use them
in other projects too.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Schema für Optimierung Erkennung</source>
        <translation>Scheme for optimising the recognition</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>&amp;Wave:</source>
        <translation>&amp;Wave:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gesamtlautstärke Wave-Sound
-&gt; Abspielen der Aufnahme</source>
        <translation>Overall volume of the wave sound
-&gt; playback of the recording</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gesamtlautstärke Wave-Sound (-&gt; Abspielen der Aufnahme)</source>
        <translation>Overall volume of the wave sound (-&gt; playback of the recording)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>M&amp;idi:</source>
        <translation>M&amp;IDI:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gesamtlautstärke Midi-Sound
-&gt; Abspielen Solltöne, Begleitung und Metronom</source>
        <translation>Overall volume of the MIDI sound
-&gt; playback of target tones, accompaniment and metronome</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gesamtlautstärke Midi-Sound (-&gt; Abspiel Solltöne, Begleitung, Metronom)</source>
        <translation>Overall volume of the MIDI sound (-&gt; playback of target tones, accompaniment, metronome)</translation>
    </message>
    <message>
        <location line="+223"/>
        <source>Tempo zurück auf Aufnahmetempo (%1 %)</source>
        <translation>Tempo back to the recording tempo (%1 %)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Aufnahmetempo: %1 %</source>
        <translation>Recording tempo: %1 %</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Aktuelles Tempo (%1 %) zum Aufnahmetempo machen</source>
        <translation>Make the current tempo (%1 %) the recording tempo</translation>
    </message>
    <message>
        <location line="+130"/>
        <source>Schema überschreiben</source>
        <translation>Overwrite Scheme</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schema &apos;%1&apos; überschreiben?</source>
        <translation>Overwrite scheme &apos;%1&apos;?</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Schema löschen</source>
        <translation>Delete scheme</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schema &apos;%1&apos; löschen?</source>
        <translation>Delete scheme &apos;%1&apos;?</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Optimierung Erkennung</source>
        <translation>Optimising Recognition</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Die aktuelle Einstellung wurde zum Standard für neue Projekte gemacht.</source>
        <translation>The current setting was made the default for new projects.</translation>
    </message>
</context>
<context>
    <name>SoundWidget</name>
    <message>
        <location filename="../panels/SoundWidget.cpp" line="+213"/>
        <source>Diesen Abschnitt auf- und zuklappen</source>
        <translation>Expand and collapse this section</translation>
    </message>
    <message>
        <location line="+68"/>
        <source>&amp;Aufnahme</source>
        <translation>&amp;Recording</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sound der Aufnahme ein-/ausschalten</source>
        <translation>Switch the sound of the recording on or off</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lautstärke der Aufnahme</source>
        <translation>Volume of the recording</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>&amp;Solltöne</source>
        <translation>&amp;Target tones</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sound der Solltöne ein-/ausschalten</source>
        <translation>Switch the sound of the target tones on or off</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lautstärke der Solltöne</source>
        <translation>Volume of the target tones</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>&amp;Instrument:</source>
        <translation>&amp;Instrument:</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+236"/>
        <source>Original (%1)</source>
        <translation>Original (%1)</translation>
    </message>
    <message>
        <location line="-230"/>
        <source>Midi-Instrument zum Abspielen der Solltöne.
Sie können wählen zwischen dem Original aus der Vorlage
und einem beliebigen anderen Instrument.</source>
        <translation>MIDI instrument that plays the target tones.
You can choose between the original from the template
and any other instrument.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Midi-Instrument zum Abspielen der Solltöne</source>
        <translation>MIDI instrument that plays the target tones</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Imme&amp;r aus während Aufnahme</source>
        <translation>Al&amp;ways off while recording</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Schaltet den Sound der Solltöne immer aus, während Sie eine Aufnahme
durchführen (auch dann, wenn das Häkchen &apos;Solltöne&apos; aktiviert ist).
Diese Option ist hilfreich, wenn Sie im Wechsel die Vorlage anhören
und eine Aufnahme machen möchten, und dabei nicht jedesmal das Häkchen
&apos;Solltöne&apos; umschalten wollen.</source>
        <translation>Always switches the sound of the target tones off while you record
(even when the &apos;Target tones&apos; box is checked).
This option helps when you alternately listen to the template
and make a recording and do not want to switch the
&apos;Target tones&apos; box each time.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Schaltet den Sound der Solltöne immer aus während einer Aufnahme</source>
        <translation>Always switches the sound of the target tones off during a recording</translation>
    </message>
    <message>
        <location line="+19"/>
        <source>&amp;Begleitung</source>
        <translation>&amp;Accompaniment</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sound der Begleitung ein-/ausschalten</source>
        <translation>Switch the sound of the accompaniment on or off</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lautstärke der Begleitung</source>
        <translation>Volume of the accompaniment</translation>
    </message>
    <message>
        <location line="+11"/>
        <location line="+205"/>
        <source>Sound für diese Stimme ein-/ausschalten</source>
        <translation>Switch the sound of this voice on or off</translation>
    </message>
    <message>
        <location line="-204"/>
        <source>Lautstärke dieser Stimme</source>
        <translation>Volume of this voice</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Midi-Instrument zum Abspielen dieser Stimme</source>
        <translation>MIDI instrument that plays this voice</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>&amp;Metronom</source>
        <translation>&amp;Metronome</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Metronom ein-/ausschalten</source>
        <translation>Switch the metronome on or off</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lautstärke des Metronoms</source>
        <translation>Volume of the metronome</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Ak&amp;tiv:</source>
        <translation>Ac&amp;tive:</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>immer</source>
        <translation>always</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>nur Vorzählen</source>
        <translation>count-in only</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Legt fest, ob das Metronom immer aktiv sein soll
oder nur während des Vorzählens am Stückanfang</source>
        <translation>Decides whether the metronome is always active
or only during the count-in at the start of the piece</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Metronom immer aktiv oder nur Vorzählen?</source>
        <translation>Metronome always active or count-in only?</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>I&amp;ntervall:</source>
        <translation>I&amp;nterval:</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Schlagintervall für das Metronom (Zähler und Nenner).
Der Wert muss den aktuellen Takt teilen.</source>
        <translation>Beat interval of the metronome (numerator and denominator).
The value must divide the current time signature.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Schlagintervall für das Metronom (Zähler und Nenner)</source>
        <translation>Beat interval of the metronome (numerator and denominator)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Klang...</source>
        <translation>&amp;Sound...</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Klang des Metronoms</source>
        <translation>Sound of the metronome</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>Original-Instrument verwenden</source>
        <translation>Use the original instrument</translation>
    </message>
    <message>
        <location line="+3"/>
        <location line="+4"/>
        <source>Dieses Instrument verwenden</source>
        <translation>Use this instrument</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Instrument auswählen</source>
        <translation>Choose Instrument</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>&amp;Weitere...</source>
        <translation>&amp;More...</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>&amp;Original (%1)</source>
        <translation>&amp;Original (%1)</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>[Restakkorde]</source>
        <translation>[Other chord tones]</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sound der restlichen Akkordtöne aus der Übestimme</source>
        <translation>Sound of the other chord tones of the practice voice</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Instrument dieser Stimme entspricht immer dem der Solltöne</source>
        <translation>The instrument of this voice always follows that of the target tones</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Midi-Instrument zum Abspielen dieser Stimme.
Sie können wählen zwischen dem Original aus der Vorlage
und einem beliebigen anderen Instrument.</source>
        <translation>MIDI instrument that plays this voice.
You can choose between the original from the template
and any other instrument.</translation>
    </message>
</context>
<context>
    <name>SpecImportInfoDlg</name>
    <message>
        <location filename="../shell/SpecImportInfoDlg.ui"/>
        <source>Übevorlage importieren</source>
        <translation>Import Practice Template</translation>
    </message>
    <message>
        <location/>
        <source>&lt;p&gt;Wählen Sie eine &lt;b&gt;varnel-&lt;/b&gt; oder &lt;b&gt;Midi-Datei&lt;/b&gt;, die Sie&lt;br&gt;üben möchten.&lt;/p&gt;&lt;p&gt;Die Datei kann &lt;b&gt;auch mehrere Stimmen&lt;/b&gt; enthalten&lt;br&gt;(die zu übende Stimme plus Begleitung).&lt;/p&gt;</source>
        <translation>&lt;p&gt;Choose a &lt;b&gt;varnel&lt;/b&gt; or &lt;b&gt;MIDI file&lt;/b&gt; that you&lt;br&gt;want to practise.&lt;/p&gt;&lt;p&gt;The file may &lt;b&gt;also hold several voices&lt;/b&gt;&lt;br&gt;(the voice to practise plus accompaniment).&lt;/p&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Diesen Hinweis nicht mehr anzeigen</source>
        <translation>&amp;Do not show this hint again</translation>
    </message>
</context>
<context>
    <name>SpecImportParamsDlg</name>
    <message>
        <location filename="../shell/SpecImportParamsDlg.ui"/>
        <source>Übevorlage importieren</source>
        <translation>Import Practice Template</translation>
    </message>
    <message>
        <location/>
        <source>Stimme</source>
        <translation>Voice</translation>
    </message>
    <message>
        <location/>
        <source>Wäh&amp;len Sie die zu übende Stimme:</source>
        <translation>Choo&amp;se the voice to practise:</translation>
    </message>
    <message>
        <location/>
        <source>Stimme enthält &amp;Akkorde: Verwende</source>
        <translation>Voice holds &amp;chords: use</translation>
    </message>
    <message>
        <location/>
        <source>Ton</source>
        <translation>tone</translation>
    </message>
    <message>
        <location/>
        <source>Kann später unter &lt;b&gt;Extras -&amp;#8288;&gt; Stimme wählen&lt;/b&gt;&lt;br&gt; verändert werden.</source>
        <translation>Can be changed later under &lt;b&gt;Tools -&amp;#8288;&gt; Choose Voice&lt;/b&gt;.</translation>
    </message>
    <message>
        <location/>
        <source>Vorzählen</source>
        <translation>Count-in</translation>
    </message>
    <message>
        <location/>
        <source>Am An&amp;fang</source>
        <translation>At the sta&amp;rt</translation>
    </message>
    <message>
        <location/>
        <source>Pausentakt(e) einfügen</source>
        <translation>insert rest bar(s)</translation>
    </message>
    <message>
        <location/>
        <source>Importoptionen</source>
        <translation>Import Options</translation>
    </message>
    <message>
        <location/>
        <source>In varnel-Datei berücksichtigen:</source>
        <translation>Take into account in varnel files:</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Tempowechsel</source>
        <translation>&amp;Tempo changes</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Dynamik</source>
        <translation>&amp;Dynamics</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Wiederholungen</source>
        <translation>&amp;Repeats</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Besondere Rhythmen (Swing, ...)</source>
        <translation>&amp;Special rhythms (swing, ...)</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Sprünge (da capo, ...)</source>
        <translation>&amp;Jumps (da capo, ...)</translation>
    </message>
    <message>
        <location/>
        <source>T&amp;riller und Verzierungen</source>
        <translation>T&amp;rills and ornaments</translation>
    </message>
    <message>
        <location/>
        <source> T&amp;empo, Dynamik, ...</source>
        <translation> T&amp;empo, dynamics, ...</translation>
    </message>
    <message>
        <location filename="../shell/VoiceChoiceDlg.cpp" line="+55"/>
        <source>höchsten</source>
        <translation>highest</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1-höchsten</source>
        <translation>no. %1 from the top</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>tiefsten</source>
        <translation>lowest</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1-tiefsten</source>
        <translation>no. %1 from the bottom</translation>
    </message>
</context>
<context>
    <name>SpecImportSuccessDlg</name>
    <message>
        <location filename="../shell/SpecImportSuccessDlg.ui"/>
        <source>Übevorlage importieren</source>
        <translation>Import Practice Template</translation>
    </message>
    <message>
        <location/>
        <source>Import erfolgreich.</source>
        <translation>Import successful.</translation>
    </message>
    <message>
        <location/>
        <source>&lt;b&gt;Zoom:&lt;/b&gt;&amp;nbsp;&amp;nbsp;Um den Maßstab der Noten in waagrechter oder&lt;br&gt;senkrechter Richtung zu ändern, halten Sie die &lt;b&gt;_KEY_-Taste&lt;/b&gt;&lt;br&gt;gedrückt, und ziehen Sie mit &lt;b&gt;gedrückter rechter Maustaste&lt;/b&gt;&lt;br&gt;in eine der vier Richtungen.</source>
        <translation>&lt;b&gt;Zoom:&lt;/b&gt;&amp;nbsp;&amp;nbsp;To change the scale of the notes horizontally or&lt;br&gt;vertically, hold the &lt;b&gt;_KEY_ key&lt;/b&gt; down&lt;br&gt;and drag with the &lt;b&gt;right mouse button held&lt;/b&gt;&lt;br&gt;in one of the four directions.</translation>
    </message>
    <message>
        <location/>
        <source>Verwenden Sie das Fenster &lt;b&gt;Tonhöhe und Bewertung&lt;/b&gt;,&lt;br&gt; um die Tonhöhenabweichung anzuzeigen und die Toleranz&lt;br&gt; bei der Bewertung einzustellen.</source>
        <translation>Use the &lt;b&gt;Pitch and Rating&lt;/b&gt; window&lt;br&gt; to show the pitch deviation and to set the tolerance&lt;br&gt; of the rating.</translation>
    </message>
    <message>
        <location/>
        <source>Verwenden Sie die Fenster &lt;b&gt;Anzeige&lt;/b&gt; und &lt;b&gt;Sound&lt;/b&gt;, um die&lt;br&gt;Darstellung und das Vorspiel Ihren Wünschen anzupassen.</source>
        <translation>Use the &lt;b&gt;Display&lt;/b&gt; and &lt;b&gt;Sound&lt;/b&gt; windows to fit the&lt;br&gt;display and the playback to your wishes.</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Diesen Hinweis nicht mehr anzeigen</source>
        <translation>&amp;Do not show this hint again</translation>
    </message>
</context>
<context>
    <name>TransposeDlg</name>
    <message>
        <location filename="../shell/TransposeDlg.ui"/>
        <location filename="../shell/TransposeDlg.cpp" line="+63"/>
        <location line="+13"/>
        <source>Transponieren</source>
        <translation>Transpose</translation>
    </message>
    <message>
        <location/>
        <source>Transponiere um:</source>
        <translation>Transpose by:</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Halbtöne:</source>
        <translation>&amp;Semitones:</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Oktaven:</source>
        <translation>&amp;Octaves:</translation>
    </message>
    <message>
        <location/>
        <source>Ausgangstonart</source>
        <translation>Original key</translation>
    </message>
    <message>
        <location/>
        <source>wird zu</source>
        <translation>becomes</translation>
    </message>
    <message>
        <location/>
        <source>&amp;alle Stimmen</source>
        <translation>&amp;all voices</translation>
    </message>
    <message>
        <location/>
        <source>&amp;nur Übestimme</source>
        <translation>&amp;practice voice only</translation>
    </message>
    <message>
        <location/>
        <source>Diese Funktrion verändert die Notation und den Klang. Um &lt;i&gt;nur die Notation&lt;/i&gt; zu verschieben, wählen Sie im Fenster &lt;b&gt;Notenzeilenkopf&lt;/b&gt; den Knopf &lt;b&gt;Mehr&lt;/b&gt; und dann &lt;b&gt;Transpon. Instrument&lt;/b&gt;.</source>
        <translation>This function changes the notation and the sound. To shift &lt;i&gt;only the notation&lt;/i&gt;, choose the button &lt;b&gt;More&lt;/b&gt; in the &lt;b&gt;Staff Header&lt;/b&gt; window and then &lt;b&gt;Transposing Instr.&lt;/b&gt;</translation>
    </message>
    <message>
        <location/>
        <source>A&amp;usgangstonhöhe</source>
        <translation>O&amp;riginal pitch</translation>
    </message>
    <message>
        <location filename="../shell/TransposeDlg.cpp" line="-38"/>
        <source>Setzt alle Stimmen auf ihre originale Tonlage zurück.</source>
        <translation>Sets all voices back to their original pitch.</translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Warnung: Sie haben ein Nicht-Oktav-Intervall angegeben, und möchten nur die Übestimme transponieren. Das wird dazu führen, dass die Übestimme mit den restlichen Stimmen (Begleitung) nicht mehr zusammenklingt.

Fortfahren?</source>
        <translation>Warning: you have given an interval other than octaves and want to transpose only the practice voice. The practice voice will then no longer sound together with the other voices (accompaniment).

Continue?</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Möchten Sie alle Stimmen auf ihre originale Ausgangstonhöhe zurücksetzen?</source>
        <translation>Do you want to set all voices back to their original pitch?</translation>
    </message>
</context>
<context>
    <name>TuningDlg</name>
    <message>
        <location filename="../shell/TuningDlg.ui"/>
        <source>Stimmung</source>
        <translation>Tuning</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Frequenz Kammerton a:</source>
        <translation>&amp;Frequency of the concert A:</translation>
    </message>
    <message>
        <location/>
        <source>Hz</source>
        <translation>Hz</translation>
    </message>
    <message>
        <location/>
        <source>= 440 Hz +</source>
        <translation>= 440 Hz +</translation>
    </message>
    <message>
        <location/>
        <source>Cent</source>
        <translation>cents</translation>
    </message>
    <message>
        <location/>
        <source>Hier können Sie die &lt;b&gt;absolute Tonhöhe&lt;/b&gt; des Projekts abgleichen, z.B. auf Ihr Instrument. Dazu können Sie (im freien Übemodus) einen Ton aufnehmen, die Abweichung im Fenster &apos;Tonhöhe und Bewertung&apos; ablesen und hier als Cent-Wert eingeben.</source>
        <translation>Here you can match the &lt;b&gt;absolute pitch&lt;/b&gt; of the project, for example to your instrument. For this you can record a tone (in free practice), read the deviation in the &apos;Pitch and Rating&apos; window and enter it here in cents.</translation>
    </message>
</context>
<context>
    <name>VideoDlg</name>
    <message>
        <location filename="../shell/VideoDlg.ui"/>
        <source>quorilo - Video</source>
        <translation>quorilo - Video</translation>
    </message>
    <message>
        <location/>
        <source>Wählen Sie das gewünschte Video</source>
        <translation>Choose the video you want to watch</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Video:</source>
        <translation>&amp;Video:</translation>
    </message>
    <message>
        <location/>
        <source>Zurück</source>
        <translation>Back</translation>
    </message>
    <message>
        <location/>
        <source>Play / Pause</source>
        <translation>Play / Pause</translation>
    </message>
    <message>
        <location/>
        <source>Abspielposition</source>
        <translation>Playback position</translation>
    </message>
    <message>
        <location/>
        <source>Lautstärke</source>
        <translation>Volume</translation>
    </message>
    <message>
        <location/>
        <source>&lt;text&gt;</source>
        <translation>&lt;text&gt;</translation>
    </message>
    <message>
        <location/>
        <source>Probleme bei der Anzeige oder falsche Sprache?</source>
        <translation>Display problems or wrong language?</translation>
    </message>
    <message>
        <location/>
        <source>&lt;a href=&quot;_LINK_&quot;&gt;Direkt starten&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;_LINK_&quot;&gt;Start directly&lt;/a&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;a href=&quot;_LINK_&quot;&gt;Im Internet ansehen&lt;/a&gt;</source>
        <translation>&lt;a href=&quot;_LINK_&quot;&gt;Watch on the Internet&lt;/a&gt;</translation>
    </message>
    <message>
        <location filename="../shell/VideoDlg.cpp" line="+65"/>
        <source>Weiter</source>
        <translation>Next</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <location line="+198"/>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fehler beim Zeigen des Videos: </source>
        <translation>Error showing the video: </translation>
    </message>
</context>
<context>
    <name>VoiceChoiceDlg</name>
    <message>
        <location filename="../shell/VoiceChoiceDlg.ui"/>
        <source>Stimme wählen</source>
        <translation>Choose Voice</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Wählen Sie die zu übende Stimme:</source>
        <translation>&amp;Choose the voice to practise:</translation>
    </message>
    <message>
        <location/>
        <source>Stimme enthält &amp;Akkorde: Verwende</source>
        <translation>Voice holds &amp;chords: use</translation>
    </message>
    <message>
        <location/>
        <source>Ton</source>
        <translation>tone</translation>
    </message>
    <message>
        <location/>
        <source>Änderung löscht die aktuelle Aufnahme.</source>
        <translation>A change deletes the current recording.</translation>
    </message>
    <message>
        <location filename="../shell/VoiceChoiceDlg.cpp" line="-7"/>
        <source>höchsten</source>
        <translation>highest</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1-höchsten</source>
        <translation>no. %1 from the top</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>tiefsten</source>
        <translation>lowest</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1-tiefsten</source>
        <translation>no. %1 from the bottom</translation>
    </message>
</context>
</TS>
