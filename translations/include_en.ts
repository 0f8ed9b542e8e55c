<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CAsyncMidiSamplePlayer</name>
    <message>
        <location filename="../midi/CAsyncMidiSamplePlayer.cpp" line="+79"/>
        <source>Fehler beim Öffnen von Midi-Ausgabegerät: Das Gerät antwortet nicht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Fehler beim Schließen von Midi-Ausgabegerät: Das Gerät antwortet nicht.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CBackgrWorkProtDlg</name>
    <message>
        <location filename="../foundation/CBackgrWorkProtDlg.cpp" line="+12"/>
        <source>Bitte warten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In Arbeit...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDisplaySettManager</name>
    <message>
        <location filename="../kernel/CDisplaySettManager.cpp" line="+8"/>
        <source>Klaviatur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Noten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Klaviatur und Noten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Klaviatur; Blink-Noten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Klaviatur; blasse Noten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Noten; blasse Klaviatur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Noten bunt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Noten; blasse Halbtöne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Noten ohne Kurve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Blatt-Sing-Kurs</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CDurSoundSynth</name>
    <message>
        <location filename="../sound/CDurSoundSynth.cpp" line="+31"/>
        <source>Fehler: Kein Sound-Gerät angegeben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Kein Wave-Spektrum angegeben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Spektrum ist kein FFT-Spektrum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Spektrum hat andere Sample-Rate als Sound-Gerät.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Kein Wave-Sample angegeben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Fehler: Angegebenes Sample passt nicht zum Spektrum.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Fehler: Ungültige Syntheserate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler: Wave-Blöcke werden durch iFFT nicht vollständig überdeckt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CFilterWindow</name>
    <message>
        <location filename="../analysis/CFilterWindow.cpp" line="+97"/>
        <source>Rechteck</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Gauß</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Linear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exponentiell</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CKernel</name>
    <message>
        <location filename="../kernel/CKernel.cpp" line="+276"/>
        <source>Die Sound-Geräte sind nicht eingerichtet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../kernel/CKernelEdits.cpp" line="+188"/>
        <source>Die Transposition um %1 Halbtöne ist nicht möglich: Töne der Vorlage lägen außerhalb des MIDI-Tonumfangs (0 bis 127).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+113"/>
        <source>Das Aufnahmetempo muss zwischen 12,5 % und 800 % liegen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Bei diesem Aufnahmetempo wäre die Vorlage länger als %1 Minuten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Die Dauer muss mehr als 0 und höchstens %1 Minuten betragen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMidiInstr</name>
    <message>
        <location filename="../midi/CMidiInstr.cpp" line="+8"/>
        <source>Klaviere</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schlaginstrumente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Orgeln u. ä.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gitarren</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bässe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Streicher, Harfe, Pauken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ensemble</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Blechbläser</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Holzbläser (ohne Flöten)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flöten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synth. Lead</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synth. Pad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synth. Effekte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Regionale Instrumente</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schlagzeug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Geräusche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Konzertflügel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Klavier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Elektrischer Flügel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kneipenklavier (honky-tonk)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fender-Rhodes E-Piano</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Piano mit Chorus-Effekt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cembalo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hohner Clavinet D6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Celesta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Glockenspiel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Music Box</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vibraphon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Marimba</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Xylophon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Röhrenglocken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hackbrett</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hammond-Orgel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Perkussive Orgel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rock-Orgel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kirchenorgel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zungenorgel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Akkordeon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mundharmonika</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tango-Akkordeon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Akustische Gitarre (Nylon)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Akustische Gitarre (Stahl)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Gitarre (Jazz)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Gitarre, unverzerrt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Gitarre, gedämpft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Gitarre, übersteuert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Gitarre, stark verzerrt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gitarrenflageoletts</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kontrabass, gezupft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Bass, gezupft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Bass Plektrum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bundloser Bass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schlagbass 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schlagbass 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synthesizer-Bass 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synthesizer-Bass 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Geige</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bratsche</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cello</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kontrabass, gestrichen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Geigen, tremolo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Geigen, pizzicato</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Orchesterharfe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pauken</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Streicherensemble 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Streicherensemble 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synthesizer Strings 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synthesizer Strings 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chor a singend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stimme o singend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synthesizerstimme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Orchester komplett</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Trompete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Posaune</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tuba</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gedämpfte Trompete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Horn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bläsersatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synthesizer-Bläser 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synthesizer-Bläser 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sopransaxophon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Altsaxophon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tenorsaxophon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Baritonsaxophon</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oboe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Englisch Horn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fagott</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Klarinette</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Piccolo-Flöte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Querflöte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Blockflöte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Panflöte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flaschenblasen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shakuhachi</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pfeifen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Okarina</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 1 (Rechteck)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 2 (Sägezahn)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 3 (caliope lead)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 4 (chiff lead)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 5 (charang)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 6 (voice)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 7 (fifth)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 8 (brass+lead)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 1 (new age)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 2 (warm)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 3 (polysynth)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 4 (choir)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 5 (bowed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 6 (metallic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 7 (halo)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 8 (sweep)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 1 (rain)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 2 (soundtrack)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 3 (crystal)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 4 (atmosphere)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 5 (brightness)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 6 (goblins)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 7 (echoes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 8 (sci-fi)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sitar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Banjo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shamisen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Koto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kalimba</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dudelsack</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fidel (Western-Violine)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shanai</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tinkle Bell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Agogo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stahltrommeln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Klangholz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Taiko-Trommel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Melodische Trommel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synth. Trommel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schließendes Hi-Hat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gitarrenbund-Geräusch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Atemgeräusch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Brandung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vogelgezwitscher</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Telefonklingeln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hubschrauber</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Applaus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gewehrschuss</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMidiOut</name>
    <message>
        <location filename="../midi/CMidiOut.cpp" line="+108"/>
        <source>Fehler beim Öffnen von Midi-Ausgabegerät: Kein einziges Gerät vorhanden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+21"/>
        <source>Fehler beim Öffnen von Midi-Ausgabegerät &apos;%1&apos;: Gerät nicht vorhanden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Fehler beim Öffnen von Midi-Ausgabegerät &apos;%1&apos;: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Fehler: Midi-Ausgabegerät ist nicht geöffnet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Fehler beim Senden von Midi-Nachricht: Unerlaubte Länge.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler beim Senden von Midi-Nachricht: Ungültiges Kommando (%1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Fehler beim Senden von Midi-Nachricht: %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMidiParser</name>
    <message>
        <location filename="../midi/CMidiParser.cpp" line="+70"/>
        <location line="+12"/>
        <source>Fehler beim Analysieren der Midi-Datei: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Fehler beim Analysieren von Midi-Track %1: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Die Datei ist größer als %1 MB.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Fehler beim Laden der Datei &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Datei ist keine Midi-Datei (ungültige Header-ID).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ungültige Header-Größe.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ungültiges Format. Unterstützt wird nur SMF-0 und SMF-1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kann Track-Anzahl nicht lesen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kein Track vorhanden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kann zeitliche Auflösung nicht lesen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ungültiges Zeitformat. Unterstützt werden nur positive Werte für Ticks-per-Quarter-Note (kein SMPTE).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Ungültige Header-ID.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Kann Track-Länge nicht lesen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Track-Länge zu klein.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Track-Länge zu groß.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ungültiges Track-Ende.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Ungültiger Delta-Tick-Wert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Kann Event-Kommando-Byte nicht lesen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ungültiges Event-Kommando-Byte.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Kann Event-Daten-Byte nicht lesen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ungültige Event-Daten-Bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Kann Meta-Event-Kommando-Byte nicht lesen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Kann Länge von Meta-Event nicht lesen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kann Länge von SysEx-Event nicht lesen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Länge von Meta-Event ungültig.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Länge von SysEx-Event ungültig.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Ungültige Anzahl von Track-Ende-Markierungen.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMidiParserAnalysis</name>
    <message>
        <location filename="../midi/CMidiParserAnalysis.cpp" line="+255"/>
        <source>Kanal %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Stimme %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source> (</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>. Stimme)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMidiPerc</name>
    <message>
        <location filename="../midi/CMidiPerc.cpp" line="+8"/>
        <source>Acoustic Bass Drum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bass Drum 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Side Stick</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Acoustic Snare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hand Clap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Electric Snare</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Floor Tom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Closed High-Hat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High Floor Tom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pedal High-Hat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Tom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open High-Hat</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low-Mid Tom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High-Mid Tom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Crash Cymbal 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High Tom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ride Cymbal 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chinese Cymbal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ride Bell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tambourine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Splash Cymbal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cowbell</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Crash Cymbal 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vibraslap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ride Cymbal 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High Bongo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Bongo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mute High Conga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open High Conga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Conga</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High Timbale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Timbale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High Agogo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Agogo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cabasa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maracas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Short Whistle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Long Whistle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Short Guiro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Long Guiro</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Claves</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High Wood Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Wood Block</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mute Cuica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open Cuica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mute Triangle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open Triangle</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMidiSynthPort</name>
    <message>
        <location filename="../midi/CMidiSynthPort.cpp" line="+49"/>
        <source>Die SoundFont-Datei &apos;%1&apos; des internen Synthesizers fehlt (Paket fluid-soundfont-gm).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Die SoundFont-Datei &apos;%1&apos; des internen Synthesizers ist nicht lesbar.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Der interne Synthesizer findet keine Tonausgabe (PulseAudio).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMusicClef</name>
    <message>
        <location filename="../kernel/CMusicClef.cpp" line="+12"/>
        <source>Violin</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Alt</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tenor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Bass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Violinschlüssel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Altschlüssel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tenorschlüssel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bassschlüssel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CMusicKey</name>
    <message>
        <location filename="../kernel/CMusicKey.cpp" line="+17"/>
        <source>Ges</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Des</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>As</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Es</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>F</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>C</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>A</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>H</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>es</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>b</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>f</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>c</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>d</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>e</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>h</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>fis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>gis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>dis</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Moll</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1-%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CPoolDurSoundSynth</name>
    <message>
        <location filename="../sound/CPoolDurSoundSynth.cpp" line="+41"/>
        <source>Fehler: Kein Sound-Gerät angegeben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Ungültige FFT-Fensterdauer.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Ungültiger FFT-Fenster-Offset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Ungültige Syntheserate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Ungültiger Wave-Sample-Bereich.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Kein Kanal angegeben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler: Inkonsistenz Kanalangabe/Callback.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler: Inkonsistenz Kanal 0.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Inkonsistenz Kanal 1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler: Ungültiges Benachrichtigungs-Intervall.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CProjectFile</name>
    <message>
        <location filename="../kernel/CProjectFile.cpp" line="+50"/>
        <source>Kann Datei &apos;%1&apos; nicht speichern:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Das Dokument ist fehlerhaft und ließe sich nicht wieder öffnen. Die bisherige Datei bleibt unverändert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+26"/>
        <source>Kann Datei &apos;%1&apos; nicht öffnen:
%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Kann Datei &apos;%1&apos; nicht öffnen:
Unbekanntes Dateiformat.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Die Datei &apos;%1&apos; kann nicht geladen werden, da sie mit einer neueren Programmversion erstellt wurde.
Besorgen Sie sich die aktuelle Programmversion, um diese Datei zu öffnen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Kann Datei &apos;%1&apos; nicht öffnen:
Die Datei ist beschädigt.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CRatingSettings</name>
    <message>
        <location filename="../kernel/CRatingSettings.cpp" line="+27"/>
        <source>Ton sehr sauber treffen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ton sauber treffen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ton treffen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ton ungefähr treffen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CRecogSettManager</name>
    <message>
        <location filename="../kernel/CRecogSettManager.cpp" line="+10"/>
        <source>Gesang</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Instrument</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CRecordRating</name>
    <message>
        <location filename="../kernel/CRecordRating.cpp" line="+49"/>
        <source>%1 von %2 Sternen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>sehr gut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>gut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>befriedigend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ausreichend</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mangelhaft</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 (%2)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSongDoc</name>
    <message>
        <location filename="../kernel/CSongDoc.cpp" line="+86"/>
        <source>Übestimme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Freies Üben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Meine Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSoundCapture</name>
    <message>
        <location filename="../sound/CSoundCapture.cpp" line="+62"/>
        <source>Fehler beim Öffnen von Sound-Eingabe: Das Gerät antwortet nicht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Fehler beim Schließen von Sound-Eingabe: Das Gerät antwortet nicht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sound/CSoundCaptureThread.cpp" line="+117"/>
        <source>Fehler beim Öffnen von Standard-Sound-Eingabe-Gerät.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fehler beim Öffnen von Sound-Eingabe-Gerät &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+108"/>
        <source>Fehler beim Lesen Sound-Daten: Aufnahme nicht gestartet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler beim Lesen Sound-Daten: Ungültige Angabe Wave-Pools.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Fehler beim Lesen Sound-Daten: Ungültiger Sample-Bereich.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSoundManager</name>
    <message>
        <location filename="../sound/CSoundManager.cpp" line="+243"/>
        <location line="+438"/>
        <source>Fehler bei Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Die Aufnahme wurde beendet, weil das Sound-Eingabe-Gerät keine Daten mehr liefert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sound/CSoundRecorder.cpp" line="+61"/>
        <source>Die Aufnahme kann nicht gestartet werden, weil das Sound-Eingabe-Gerät nicht ordungsgemäß funktioniert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Die Aufnahme kann nicht gestartet werden, weil das Sound-Eingabe-Gerät nicht ordungsgemäß funktioniert (keine Zeitbasis).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSoundOutput</name>
    <message>
        <location filename="../sound/CSoundOutput.cpp" line="+70"/>
        <source>Fehler beim Öffnen von Sound-Ausgabe: Das Gerät antwortet nicht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Fehler beim Schließen von Sound-Ausgabe: Das Gerät antwortet nicht.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sound/CSoundOutputThread.cpp" line="+298"/>
        <source>Fehler beim Öffnen von Standard-Sound-Ausgabe-Gerät.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fehler beim Öffnen von Sound-Ausgabe-Gerät &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSoundWizard</name>
    <message>
        <location filename="../sound/CSoundWizard.cpp" line="+327"/>
        <location line="+130"/>
        <source>Fehler: Es wurde keine Sound-Datei angegeben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler: Kann Sound-Datei &apos;%1&apos; nicht laden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Fehler: Sample-Rate von Wave-Eingabe und Wave-Ausgabe sind unterschiedlich.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Die Aufnahme kann nicht gestartet werden, weil das Sound-Eingabe-Gerät nicht ordungsgemäß funktioniert.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Fehler: Sound-Eingabe läuft noch nicht lange genug.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Fehler: Es muss zunächst eine Aufnahme angefertigt werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sound/soundfile.cpp" line="+21"/>
        <source>Fehler: Die Sound-Datei &apos;%1&apos; ist beschädigt.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Fehler: Die Sound-Datei &apos;%1&apos; besitzt eine falsche Sample-Rate.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Fehler: Die Sound-Datei &apos;%1&apos; ist zu kurz.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fehler: Die Sound-Datei &apos;%1&apos; ist zu lang.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSpecImport</name>
    <message>
        <location filename="../midi/CSpecImport.cpp" line="+91"/>
        <source>Fehler beim Kopieren der Datei &apos;%1&apos; nach &apos;%2&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Fehler beim Lesen des Inhalts der Datei &apos;%1&apos;.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Fehler: Die Datei enthält keine einzige Stimme.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Die Tempoangaben der Datei sind ungültig.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fehler: Die Vorlage dauert länger als %1 Minuten.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CTrovex</name>
    <message>
        <location line="+18"/>
        <location filename="../midi/CTrovex.cpp" line="+188"/>
        <source>Fehler: Die trovex-Bibliothek wurde nicht geladen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../midi/CTrovex.cpp" line="-40"/>
        <source>Fehler beim Laden der trovex-Bibliothek (&apos;%1&apos;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Fehler beim Laden von ini-Datei (&apos;%1&apos;).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Fehler beim Laden von varnel-Datei (Fehlercode: %1).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Fehler beim Umwandeln von varnel-Datei in Midi-Datei (Fehlercode: %1).</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CWaveFileIO</name>
    <message>
        <location filename="../sound/CWaveFileIO.cpp" line="+90"/>
        <source>Fehler: Kein Wave-Pool 0 angegeben.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Größe von Wave-Pool 0 und 1 sind unterschiedlich.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler: Die Datei &apos;%1&apos; konnte nicht geöffnet werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Fehler: Die Datei &apos;%1&apos; konnte nicht geschrieben werden.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CWavePool</name>
    <message>
        <location filename="../analysis/CWavePool.cpp" line="+376"/>
        <source>linken und rechten Kanal mitteln</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>linken Kanal übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rechten Kanal übernehmen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>linken und rechten Kanal subtrahieren</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MidiInstrDlg</name>
    <message>
        <location filename="../midi/MidiInstrDlg.ui"/>
        <source>Instrument</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Instrument:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Midi-Nr:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Oktave:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../midi/MidiInstrDlg.cpp" line="+27"/>
        <source>Liste aller Midi-Instrumente nach dem General-Midi-Standard; 16 Gruppen zu je 8 Instrumenten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Nummer des Instruments nach dem General-Midi-Standard (0 - 127)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stellen Sie hier die Oktavlage ein, die Sie beim Test-Sound hören möchten.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Test-Sound</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spielt einen Test-Sound ab.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+29"/>
        <source>C7 - C8</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>C6 - C7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>C5 - C6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>C4 - C5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>C3 - C4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>C2 - C3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+0"/>
        <source>C1 - C2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MidiMetrDlg</name>
    <message>
        <location filename="../midi/MidiMetrDlg.ui"/>
        <source>Klang Metronom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Erster Taktschlag:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>plus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Übrige Schläge:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../midi/MidiMetrDlg.cpp" line="+18"/>
        <source>Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spielt diesen Klang zum Testen ab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Liste aller Midi-Percussions nach dem General-Midi-Standard (Tonnummern im Schlagzeugkanal)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>[Kein]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Anschlagsstärke (1 - 127)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SoundWizardDlg</name>
    <message>
        <location filename="../sound/SoundWizardDlg.ui"/>
        <location filename="../sound/SoundWizardDlg.cpp" line="+228"/>
        <source>Sound-Einrichtung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Willkommen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Herzlich willkommen bei&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=5&gt;&lt;i&gt;quorilo &lt;/i&gt;!&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Bitte gehen Sie vor der ersten Benutzung die folgenden Schritte durch, um den &lt;b&gt;Sound&lt;/b&gt; einzurichten.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>1) Allgemeines</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;&lt;i&gt;quorilo&lt;/i&gt; spielt &lt;b&gt;Begleitungs-Sound&lt;/b&gt; ab und macht&lt;br&gt;gleichzeitig eine &lt;b&gt;Aufnahme&lt;/b&gt; Ihres Gesangs (oder Instruments).&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wichtig dabei ist, dass die Aufnahme &lt;b&gt;nur Ihren&lt;/b&gt; Gesang&lt;br&gt;(bzw. Instrument) enthält. Sie haben daher zwei Möglichkeiten:&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;1)&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Am besten: Verwenden Sie &lt;b&gt;Kopfhörer&lt;/b&gt; (und ein beliebiges Mikrofon).&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;2)&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Benutzen Sie ein &lt;b&gt;Mikrofon direkt an Ihrem Mund&lt;/b&gt; (bzw. Instrument). Entfernen Sie sich möglichst weit von den Lautsprechern, und regeln Sie die Lautstärke möglichst leise.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>2) Wave-Ausgabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wählen Sie das &lt;b&gt;Wave-&amp;Gerät&lt;/b&gt;, über das später Ihre &lt;b&gt;Aufnahme&lt;/b&gt; (Gesang bzw. Instrument) &lt;b&gt;vorgespielt&lt;/b&gt; werden soll:&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Bei Bedarf können Sie die &lt;b&gt;Wave-&amp;Lautstärke&lt;/b&gt; anpassen:&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Die Lautstärke ist außerdem regelbar in der &lt;b&gt;globalen Sound-Einstellung&lt;/b&gt; Ihres Rechners (Sound-Symbol in XXX).&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>3) Midi-Ausgabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wählen Sie das &lt;b&gt;Midi-&amp;Gerät&lt;/b&gt;, über das &lt;b&gt;Solltöne und Begleitung&lt;/b&gt; vorgespielt werden sollen:&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wenn das gewünschte Gerät (z.B. USB-Kopfhörer) nicht in der Liste enthalten ist, versuchen Sie stattdessen, dieses Gerät in der &lt;b&gt;globalen Sound-Einstellung&lt;/b&gt; Ihres Rechners als &lt;b&gt;Standardgerät&lt;/b&gt; festzulegen (XXX).&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Bei Bedarf können Sie die &lt;b&gt;Midi-&amp;Lautstärke&lt;/b&gt; anpassen:&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>4) Aufnahme: Gerät</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wählen Sie das &lt;b&gt;&amp;Eingabegerät (Mikrofon)&lt;/b&gt;, über das Sie Ihren Gesang (bzw. Instrument) &lt;b&gt;aufnehmen&lt;/b&gt; möchten:&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Während Sie singen (spielen), sollten Sie hier einen &lt;b&gt;Ausschlag&lt;/b&gt; sehen:&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Sollten Sie &lt;b&gt;keinen&lt;/b&gt; oder nur sehr &lt;b&gt;geringen&lt;/b&gt; Ausschlag sehen, oder wenn der Ausschlag den rechten Rand erreicht (&lt;b&gt;Übersteuerung&lt;/b&gt;), können Sie womöglich den Pegel bzw. Verstärkung des Mikrofons in der &lt;b&gt;globalen Sound-Einstellung&lt;/b&gt; Ihres Rechners nachregeln (XXX).&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Ausschlag immer noch gering? &lt;b&gt;Zur Not&lt;/b&gt; hilft&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Software-Verstärkung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;&lt;a href=&quot;_LINK_&quot;&gt;Hinweise zum Mikrofon&lt;/a&gt;&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>5) Aufnahme: Schwellwert</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Ob Sie gerade singen (spielen) oder nicht, erkennt &lt;i&gt;quorilo&lt;/i&gt; an der &lt;b&gt;Lautstärke des Mikrofonsignals&lt;/b&gt;.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Verstellen Sie den &lt;b&gt;Schieber&lt;/b&gt; mit der Maus so, dass der rote Ausschlag &lt;b&gt;bei vorhandenem Signal (Gesang / Instrument) über die Schwelle&lt;/b&gt; reicht, und &lt;b&gt;ohne Signal darunter&lt;/b&gt; bleibt.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>6) Optimierung Erkennung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wählen Sie, für welchen &lt;b&gt;&amp;Anwendungsfall&lt;/b&gt; Sie &lt;i&gt;quorilo&lt;/i&gt; nutzen möchten (Standardwert für neue Projekte):&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Sie können dies später bei&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;in der Sound-Leiste ändern.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Dort können Sie außerdem den &lt;b&gt;Tonhöhenbereich&lt;/b&gt; einschränken, falls Sie feststellen sollten, dass falsche Oktavlagen erkannt werden.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wenn Sie &lt;b&gt;Obertongesang&lt;/b&gt; üben möchten, begrenzen Sie den Tonhöhenbereich dort auf den &lt;b&gt;Grundtonbereich&lt;/b&gt;.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Fertig</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=5&gt;Geschafft!&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wenn Sie später Änderungen vornehmen möchten, finden Sie diesen Dialog im Menü unter &lt;b&gt;Extras -&gt; Sound-Einrichtung&lt;/b&gt;.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Dort können Sie auch eine &lt;b&gt;zeitliche Kalibrierung&lt;/b&gt; durchführen, wenn Sie feststellen sollten, dass Wave-Sound, Midi-Sound, Aufnahme und Grafik nicht exakt aufeinander synchronisiert sind.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=5&gt;Und nun viel Spaß!&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Sollten Sie &lt;b&gt;Hilfe&lt;/b&gt; benötigen, empfehlen wir Ihnen&lt;br&gt;die &lt;b&gt;Los geht&apos;s&lt;/b&gt;-Kapitel und das &lt;b&gt;Video&lt;/b&gt; im Hilfemenü:&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>Zeitliche Kalibrierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Im Folgenden ist eine &lt;b&gt;zeitliche Kalibrierung&lt;/b&gt; möglich, um &lt;b&gt;Wave-Sound&lt;/b&gt;, &lt;b&gt;Midi-Sound&lt;/b&gt;, &lt;b&gt;Aufnahme&lt;/b&gt; und &lt;b&gt;Grafik&lt;/b&gt; exakt aufeinander zu synchronisieren.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Abhängig von Ihrem Rechner und den verwendeten Geräten sind die vorgegebenen Standardwerte mehr oder weniger geeignet. Um auch bei &lt;b&gt;schnellen Stücken&lt;/b&gt; (mit kürzeren Tönen) auf der sicheren Seite zu sein, verwenden Sie die Kalibrierung.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Nein, Standardwerte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&amp;Ja, Kalibrierung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>7) Latenzzeit Midi-Ausgabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;In diesem Schritt geht es darum, &lt;b&gt;zeitlich&lt;/b&gt; den &lt;b&gt;Midi-Sound&lt;/b&gt; auf die &lt;b&gt;Bildschirmanzeige&lt;/b&gt; abzustimmen.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <location filename="../sound/SoundWizardDlg.cpp" line="+123"/>
        <source>&amp;Start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Nach Starten &lt;b&gt;hören&lt;/b&gt; Sie Töne, und Sie &lt;b&gt;sehen&lt;/b&gt; einen hüpfenden Ball, der Klaviertasten drückt.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Stellen Sie den &amp;Regler so ein, dass Sie den Anschlag eines Tons &lt;b&gt;genau dann&lt;/b&gt; hören, wenn die Taste aufblinkt (d.h. der Ball aufkommt):&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;000 ms&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;&amp;Midi:&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>8) Latenzzeit Wave-Ausgabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;In diesem Schritt geht es um die &lt;b&gt;zeitliche Zuordnung&lt;/b&gt; zwischen &lt;b&gt;Wave-Sound&lt;/b&gt; und &lt;b&gt;Midi-Sound&lt;/b&gt;.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Nach Starten hören Sie Akkorde, die je aus &lt;b&gt;zwei Tönen&lt;/b&gt; bestehen.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Stellen Sie den &amp;Regler so ein, dass Sie den Anschlag beider Töne &lt;b&gt;genau zeitgleich&lt;/b&gt; hören:&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;&amp;Wave:&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>9) Latenzzeit Aufnahme (1. Schritt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Zuletzt geht es noch um die &lt;b&gt;zeitliche Kalibrierung&lt;/b&gt; der &lt;b&gt;Aufnahme&lt;/b&gt;. Dazu werden &lt;b&gt;Midi-Töne&lt;/b&gt; vorgespielt und davon eine Aufnahme über das &lt;b&gt;Mikrofon&lt;/b&gt; gemacht.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;In diesem Schritt ist es daher - &lt;b&gt;ausnahmsweise&lt;/b&gt; - wichtig, dass das &lt;b&gt;Mikrofon&lt;/b&gt; den &lt;b&gt;vorgespielten Sound&lt;/b&gt; möglichst gut &lt;b&gt;mitbekommt&lt;/b&gt;:&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;-&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Erhöhen Sie ggf. die &lt;b&gt;(Midi-)Lautstärke&lt;/b&gt;.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wenn Sie &lt;b&gt;Kopfhörer&lt;/b&gt; verwenden, halten Sie das Mikrofon direkt an die Muschel des Kopfhörers.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wenn das &lt;b&gt;schwierig&lt;/b&gt; ist, klopfen Sie die Töne möglichst exakt mit (Stift auf Tischplatte o.ä), um ein Mikrofonsignal zu erzeugen. Die Ballgrafik hilft dabei. Sie können die ersten 4 Töne auslassen, um sich auf den Rhythmus einzustellen.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <location filename="../sound/SoundWizardDlg.cpp" line="+19"/>
        <source>&amp;Aufnahme starten</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>10) Latenzzeit Aufnahme (2. Schritt)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Die eben gemachte Aufnahme wird jetzt zusammen mit weiteren &lt;b&gt;Midi-Tönen&lt;/b&gt; vorgespielt, so dass Sie &lt;b&gt;Akkorde&lt;/b&gt; hören.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wenn Sie &lt;b&gt;keine&lt;/b&gt; Akkorde hören, wird wahrscheinlich die Aufnahme zu leise wiedergegeben: Erhöhen Sie die &lt;b&gt;Wave-&lt;/b&gt; und verringern Sie die &lt;b&gt;Midi-Lautstärke&lt;/b&gt;.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wenn Sie dann immer noch keine Akkorde hören, gehen Sie einen Schritt &lt;b&gt;zurück&lt;/b&gt;, und wiederholen Sie die Aufnahme.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../sound/SoundWizardDlg.cpp" line="-267"/>
        <source>Sie sollten Software-Verstärkung nur dann verwenden, wenn die
anderen Maßnahmen zur Pegeleinstellung keine Wirkung erzielt haben.
Die software-mäßige Verstärkung des Mikrofonsignals führt zu einer
kleineren Auflösung und daher ggf. schlechterer Klangqualität.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+1"/>
        <source>der Desktop-Leiste</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sound-Symbol in der Desktop-Leiste -&gt; Sound-Einstellungen -&gt; Ausgabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sound-Symbol in der Desktop-Leiste -&gt; Sound-Einstellungen -&gt; Eingabe -&gt; Gerät auswählen -&gt; Eingangslautstärke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+32"/>
        <source>helpMenuGo_de.png</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Sound-Einrichtung abbrechen und Programm beenden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sound-Einrichtung abbrechen und alle Änderungen verwerfen?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+76"/>
        <source>&lt;font size=4&gt;%1 ms&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+48"/>
        <source>&amp;Stopp</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+16"/>
        <source>&amp;Abbrechen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Aufnahme wiederholen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+252"/>
        <source>Test Midi-Ausgabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Fehler: Kann Datei &apos;%1&apos; nicht laden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+6"/>
        <source>Test Wave-Ausgabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Kalibrierung Midi-Ausgabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Kalibrierung Wave-Ausgabe</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Starten der Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Kalibrierung Aufnahme</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Tools_ERR</name>
    <message>
        <location filename="../foundation/fatalerror.cpp" line="+34"/>
        <source>Schwerer Fehler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Bei der Ausführung des Programms ist ein Fehler aufgetreten.

%1

Das Programm wird beendet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Wave_formatStdPitchFrq</name>
    <message>
        <location filename="../foundation/pitchtools.cpp" line="+110"/>
        <source>440 Hz + %1 Halbtöne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location line="+2"/>
        <source>440 Hz - %1 Halbtöne</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
