<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>CAsyncMidiSamplePlayer</name>
    <message>
        <location filename="../midi/CAsyncMidiSamplePlayer.cpp" line="+86"/>
        <source>Fehler beim Öffnen von Midi-Ausgabegerät: Das Gerät antwortet nicht.</source>
        <translation>Error opening the MIDI output device: the device does not respond.</translation>
    </message>
    <message>
        <location line="+15"/>
        <source>Fehler beim Schließen von Midi-Ausgabegerät: Das Gerät antwortet nicht.</source>
        <translation>Error closing the MIDI output device: the device does not respond.</translation>
    </message>
</context>
<context>
    <name>CBackgrWorkProtDlg</name>
    <message>
        <location filename="../foundation/CBackgrWorkProtDlg.cpp" line="+12"/>
        <source>Bitte warten</source>
        <translation>Please wait</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>In Arbeit...</source>
        <translation>Working...</translation>
    </message>
</context>
<context>
    <name>CDisplaySettManager</name>
    <message>
        <location filename="../kernel/CDisplaySettManager.cpp" line="+8"/>
        <source>Klaviatur</source>
        <translation>Keyboard</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Noten</source>
        <translation>Notes</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Klaviatur und Noten</source>
        <translation>Keyboard and notes</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Klaviatur; Blink-Noten</source>
        <translation>Keyboard; flashing notes</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Klaviatur; blasse Noten</source>
        <translation>Keyboard; pale notes</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Noten; blasse Klaviatur</source>
        <translation>Notes; pale keyboard</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Noten bunt</source>
        <translation>Coloured notes</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Noten; blasse Halbtöne</source>
        <translation>Notes; pale semitones</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Noten ohne Kurve</source>
        <translation>Notes without curve</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Blatt-Sing-Kurs</source>
        <translation>Sight-Singing Course</translation>
    </message>
</context>
<context>
    <name>CDurSoundSynth</name>
    <message>
        <location filename="../sound/CDurSoundSynth.cpp" line="+31"/>
        <source>Fehler: Kein Sound-Gerät angegeben.</source>
        <translation>Error: no sound device given.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Kein Wave-Spektrum angegeben.</source>
        <translation>Error: no wave spectrum given.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Spektrum ist kein FFT-Spektrum.</source>
        <translation>Error: the spectrum is not an FFT spectrum.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Spektrum hat andere Sample-Rate als Sound-Gerät.</source>
        <translation>Error: the spectrum&apos;s sample rate differs from the sound device&apos;s.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Kein Wave-Sample angegeben.</source>
        <translation>Error: no wave sample given.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Fehler: Angegebenes Sample passt nicht zum Spektrum.</source>
        <translation>Error: the given sample does not fit the spectrum.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Fehler: Ungültige Syntheserate.</source>
        <translation>Error: invalid synthesis rate.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler: Wave-Blöcke werden durch iFFT nicht vollständig überdeckt.</source>
        <translation>Error: the inverse FFT does not fully cover the wave blocks.</translation>
    </message>
</context>
<context>
    <name>CFilterWindow</name>
    <message>
        <location filename="../analysis/CFilterWindow.cpp" line="+97"/>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Gauß</source>
        <translation>Gaussian</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Linear</source>
        <translation>Linear</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exponentiell</source>
        <translation>Exponential</translation>
    </message>
</context>
<context>
    <name>CKernel</name>
    <message>
        <location filename="../kernel/CKernel.cpp" line="+279"/>
        <source>Die Sound-Geräte sind nicht eingerichtet.</source>
        <translation>The sound devices are not set up.</translation>
    </message>
    <message>
        <location filename="../kernel/CKernelEdits.cpp" line="+188"/>
        <source>Die Transposition um %1 Halbtöne ist nicht möglich: Töne der Vorlage lägen außerhalb des MIDI-Tonumfangs (0 bis 127).</source>
        <translation>Transposing by %1 semitones is not possible: tones of the template would lie outside the MIDI range (0 to 127).</translation>
    </message>
    <message>
        <location line="+113"/>
        <source>Das Aufnahmetempo muss zwischen 12,5 % und 800 % liegen.</source>
        <translation>The recording tempo must lie between 12.5 % and 800 %.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Bei diesem Aufnahmetempo wäre die Vorlage länger als %1 Minuten.</source>
        <translation>At this recording tempo the template would be longer than %1 minutes.</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Die Dauer muss mehr als 0 und höchstens %1 Minuten betragen.</source>
        <translation>The duration must be more than 0 and at most %1 minutes.</translation>
    </message>
</context>
<context>
    <name>CMidiInstr</name>
    <message>
        <location filename="../midi/CMidiInstr.cpp" line="+8"/>
        <source>Klaviere</source>
        <translation>Pianos</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schlaginstrumente</source>
        <translation>Chromatic percussion</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Orgeln u. ä.</source>
        <translation>Organs and the like</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gitarren</source>
        <translation>Guitars</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bässe</source>
        <translation>Basses</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Streicher, Harfe, Pauken</source>
        <translation>Strings, harp, timpani</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ensemble</source>
        <translation>Ensemble</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Blechbläser</source>
        <translation>Brass</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Holzbläser (ohne Flöten)</source>
        <translation>Woodwinds (without flutes)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flöten</source>
        <translation>Flutes</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synth. Lead</source>
        <translation>Synth lead</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synth. Pad</source>
        <translation>Synth pad</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synth. Effekte</source>
        <translation>Synth effects</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Regionale Instrumente</source>
        <translation>Ethnic instruments</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schlagzeug</source>
        <translation>Percussion</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Geräusche</source>
        <translation>Sound effects</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Konzertflügel</source>
        <translation>Acoustic Grand Piano</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Klavier</source>
        <translation>Bright Acoustic Piano</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Elektrischer Flügel</source>
        <translation>Electric Grand Piano</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kneipenklavier (honky-tonk)</source>
        <translation>Honky-tonk Piano</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fender-Rhodes E-Piano</source>
        <translation>Fender Rhodes Electric Piano</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Piano mit Chorus-Effekt</source>
        <translation>Chorused Piano</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cembalo</source>
        <translation>Harpsichord</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hohner Clavinet D6</source>
        <translation>Hohner Clavinet D6</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Celesta</source>
        <translation>Celesta</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Glockenspiel</source>
        <translation>Glockenspiel</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Music Box</source>
        <translation>Music Box</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vibraphon</source>
        <translation>Vibraphone</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Marimba</source>
        <translation>Marimba</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Xylophon</source>
        <translation>Xylophone</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Röhrenglocken</source>
        <translation>Tubular Bells</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hackbrett</source>
        <translation>Dulcimer</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hammond-Orgel</source>
        <translation>Hammond Organ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Perkussive Orgel</source>
        <translation>Percussive Organ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Rock-Orgel</source>
        <translation>Rock Organ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kirchenorgel</source>
        <translation>Church Organ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Zungenorgel</source>
        <translation>Reed Organ</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Akkordeon</source>
        <translation>Accordion</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mundharmonika</source>
        <translation>Harmonica</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tango-Akkordeon</source>
        <translation>Tango Accordion</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Akustische Gitarre (Nylon)</source>
        <translation>Acoustic Guitar (nylon)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Akustische Gitarre (Stahl)</source>
        <translation>Acoustic Guitar (steel)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Gitarre (Jazz)</source>
        <translation>Electric Guitar (jazz)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Gitarre, unverzerrt</source>
        <translation>Electric Guitar (clean)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Gitarre, gedämpft</source>
        <translation>Electric Guitar (muted)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Gitarre, übersteuert</source>
        <translation>Overdriven Guitar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Gitarre, stark verzerrt</source>
        <translation>Distortion Guitar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gitarrenflageoletts</source>
        <translation>Guitar Harmonics</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kontrabass, gezupft</source>
        <translation>Acoustic Bass (plucked)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Bass, gezupft</source>
        <translation>Electric Bass (finger)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E-Bass Plektrum</source>
        <translation>Electric Bass (pick)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bundloser Bass</source>
        <translation>Fretless Bass</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schlagbass 1</source>
        <translation>Slap Bass 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schlagbass 2</source>
        <translation>Slap Bass 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synthesizer-Bass 1</source>
        <translation>Synth Bass 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synthesizer-Bass 2</source>
        <translation>Synth Bass 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Geige</source>
        <translation>Violin</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bratsche</source>
        <translation>Viola</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cello</source>
        <translation>Cello</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kontrabass, gestrichen</source>
        <translation>Contrabass (bowed)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Geigen, tremolo</source>
        <translation>Tremolo Strings</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Geigen, pizzicato</source>
        <translation>Pizzicato Strings</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Orchesterharfe</source>
        <translation>Orchestral Harp</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pauken</source>
        <translation>Timpani</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Streicherensemble 1</source>
        <translation>String Ensemble 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Streicherensemble 2</source>
        <translation>String Ensemble 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synthesizer Strings 1</source>
        <translation>Synth Strings 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synthesizer Strings 2</source>
        <translation>Synth Strings 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chor a singend</source>
        <translation>Choir Aahs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stimme o singend</source>
        <translation>Voice Oohs</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synthesizerstimme</source>
        <translation>Synth Voice</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Orchester komplett</source>
        <translation>Orchestra Hit</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Trompete</source>
        <translation>Trumpet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Posaune</source>
        <translation>Trombone</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tuba</source>
        <translation>Tuba</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gedämpfte Trompete</source>
        <translation>Muted Trumpet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Horn</source>
        <translation>French Horn</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bläsersatz</source>
        <translation>Brass Section</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synthesizer-Bläser 1</source>
        <translation>Synth Brass 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synthesizer-Bläser 2</source>
        <translation>Synth Brass 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sopransaxophon</source>
        <translation>Soprano Sax</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Altsaxophon</source>
        <translation>Alto Sax</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tenorsaxophon</source>
        <translation>Tenor Sax</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Baritonsaxophon</source>
        <translation>Baritone Sax</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Oboe</source>
        <translation>Oboe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Englisch Horn</source>
        <translation>English Horn</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fagott</source>
        <translation>Bassoon</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Klarinette</source>
        <translation>Clarinet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Piccolo-Flöte</source>
        <translation>Piccolo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Querflöte</source>
        <translation>Flute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Blockflöte</source>
        <translation>Recorder</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Panflöte</source>
        <translation>Pan Flute</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Flaschenblasen</source>
        <translation>Blown Bottle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shakuhachi</source>
        <translation>Shakuhachi</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pfeifen</source>
        <translation>Whistle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Okarina</source>
        <translation>Ocarina</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 1 (Rechteck)</source>
        <translation>Lead 1 (square)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 2 (Sägezahn)</source>
        <translation>Lead 2 (sawtooth)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 3 (caliope lead)</source>
        <translation>Lead 3 (calliope lead)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 4 (chiff lead)</source>
        <translation>Lead 4 (chiff lead)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 5 (charang)</source>
        <translation>Lead 5 (charang)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 6 (voice)</source>
        <translation>Lead 6 (voice)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 7 (fifth)</source>
        <translation>Lead 7 (fifths)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Lead 8 (brass+lead)</source>
        <translation>Lead 8 (brass + lead)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 1 (new age)</source>
        <translation>Pad 1 (new age)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 2 (warm)</source>
        <translation>Pad 2 (warm)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 3 (polysynth)</source>
        <translation>Pad 3 (polysynth)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 4 (choir)</source>
        <translation>Pad 4 (choir)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 5 (bowed)</source>
        <translation>Pad 5 (bowed)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 6 (metallic)</source>
        <translation>Pad 6 (metallic)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 7 (halo)</source>
        <translation>Pad 7 (halo)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pad 8 (sweep)</source>
        <translation>Pad 8 (sweep)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 1 (rain)</source>
        <translation>FX 1 (rain)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 2 (soundtrack)</source>
        <translation>FX 2 (soundtrack)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 3 (crystal)</source>
        <translation>FX 3 (crystal)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 4 (atmosphere)</source>
        <translation>FX 4 (atmosphere)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 5 (brightness)</source>
        <translation>FX 5 (brightness)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 6 (goblins)</source>
        <translation>FX 6 (goblins)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 7 (echoes)</source>
        <translation>FX 7 (echoes)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>FX 8 (sci-fi)</source>
        <translation>FX 8 (sci-fi)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sitar</source>
        <translation>Sitar</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Banjo</source>
        <translation>Banjo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shamisen</source>
        <translation>Shamisen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Koto</source>
        <translation>Koto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kalimba</source>
        <translation>Kalimba</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dudelsack</source>
        <translation>Bagpipe</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fidel (Western-Violine)</source>
        <translation>Fiddle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Shanai</source>
        <translation>Shanai</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tinkle Bell</source>
        <translation>Tinkle Bell</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Agogo</source>
        <translation>Agogo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Stahltrommeln</source>
        <translation>Steel Drums</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Klangholz</source>
        <translation>Woodblock</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Taiko-Trommel</source>
        <translation>Taiko Drum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Melodische Trommel</source>
        <translation>Melodic Tom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Synth. Trommel</source>
        <translation>Synth Drum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Schließendes Hi-Hat</source>
        <translation>Reverse Cymbal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gitarrenbund-Geräusch</source>
        <translation>Guitar Fret Noise</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Atemgeräusch</source>
        <translation>Breath Noise</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Brandung</source>
        <translation>Seashore</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vogelgezwitscher</source>
        <translation>Bird Tweet</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Telefonklingeln</source>
        <translation>Telephone Ring</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hubschrauber</source>
        <translation>Helicopter</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Applaus</source>
        <translation>Applause</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Gewehrschuss</source>
        <translation>Gunshot</translation>
    </message>
</context>
<context>
    <name>CMidiOut</name>
    <message>
        <location filename="../midi/CMidiOut.cpp" line="+108"/>
        <source>Fehler beim Öffnen von Midi-Ausgabegerät: Kein einziges Gerät vorhanden.</source>
        <translation>Error opening the MIDI output device: there is no device at all.</translation>
    </message>
    <message>
        <location line="+7"/>
        <location line="+21"/>
        <source>Fehler beim Öffnen von Midi-Ausgabegerät &apos;%1&apos;: Gerät nicht vorhanden.</source>
        <translation>Error opening the MIDI output device &apos;%1&apos;: the device does not exist.</translation>
    </message>
    <message>
        <location line="-18"/>
        <source>Fehler beim Öffnen von Midi-Ausgabegerät &apos;%1&apos;: %2</source>
        <translation>Error opening the MIDI output device &apos;%1&apos;: %2</translation>
    </message>
    <message>
        <location line="+77"/>
        <source>Fehler: Midi-Ausgabegerät ist nicht geöffnet.</source>
        <translation>Error: the MIDI output device is not open.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Fehler beim Senden von Midi-Nachricht: Unerlaubte Länge.</source>
        <translation>Error sending a MIDI message: invalid length.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler beim Senden von Midi-Nachricht: Ungültiges Kommando (%1).</source>
        <translation>Error sending a MIDI message: invalid command (%1).</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Fehler beim Senden von Midi-Nachricht: %1</source>
        <translation>Error sending a MIDI message: %1</translation>
    </message>
</context>
<context>
    <name>CMidiParser</name>
    <message>
        <location filename="../midi/CMidiParser.cpp" line="+70"/>
        <location line="+12"/>
        <source>Fehler beim Analysieren der Midi-Datei: </source>
        <translation>Error analysing the MIDI file: </translation>
    </message>
    <message>
        <location line="-6"/>
        <source>Fehler beim Analysieren von Midi-Track %1: </source>
        <translation>Error analysing MIDI track %1: </translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Die Datei ist größer als %1 MB.</source>
        <translation>The file is larger than %1 MB.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Fehler beim Laden der Datei &apos;%1&apos;.</source>
        <translation>Error loading the file &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Datei ist keine Midi-Datei (ungültige Header-ID).</source>
        <translation>The file is not a MIDI file (invalid header ID).</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ungültige Header-Größe.</source>
        <translation>Invalid header size.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ungültiges Format. Unterstützt wird nur SMF-0 und SMF-1.</source>
        <translation>Invalid format. Only SMF-0 and SMF-1 are supported.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kann Track-Anzahl nicht lesen.</source>
        <translation>Cannot read the number of tracks.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kein Track vorhanden.</source>
        <translation>There is no track.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Kann zeitliche Auflösung nicht lesen.</source>
        <translation>Cannot read the time resolution.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ungültiges Zeitformat. Unterstützt werden nur positive Werte für Ticks-per-Quarter-Note (kein SMPTE).</source>
        <translation>Invalid time format. Only positive ticks-per-quarter-note values are supported (no SMPTE).</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Ungültige Header-ID.</source>
        <translation>Invalid header ID.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Kann Track-Länge nicht lesen.</source>
        <translation>Cannot read the track length.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Track-Länge zu klein.</source>
        <translation>Track length too small.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Track-Länge zu groß.</source>
        <translation>Track length too large.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Ungültiges Track-Ende.</source>
        <translation>Invalid end of track.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>Ungültiger Delta-Tick-Wert.</source>
        <translation>Invalid delta-tick value.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Kann Event-Kommando-Byte nicht lesen.</source>
        <translation>Cannot read the event command byte.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ungültiges Event-Kommando-Byte.</source>
        <translation>Invalid event command byte.</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>Kann Event-Daten-Byte nicht lesen.</source>
        <translation>Cannot read the event data byte.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Ungültige Event-Daten-Bytes.</source>
        <translation>Invalid event data bytes.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Kann Meta-Event-Kommando-Byte nicht lesen.</source>
        <translation>Cannot read the meta-event command byte.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Kann Länge von Meta-Event nicht lesen.</source>
        <translation>Cannot read the length of a meta event.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Kann Länge von SysEx-Event nicht lesen.</source>
        <translation>Cannot read the length of a SysEx event.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Länge von Meta-Event ungültig.</source>
        <translation>Invalid length of a meta event.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Länge von SysEx-Event ungültig.</source>
        <translation>Invalid length of a SysEx event.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Ungültige Anzahl von Track-Ende-Markierungen.</source>
        <translation>Invalid number of end-of-track markers.</translation>
    </message>
</context>
<context>
    <name>CMidiParserAnalysis</name>
    <message>
        <location filename="../midi/CMidiParserAnalysis.cpp" line="+255"/>
        <source>Kanal %1</source>
        <translation>Channel %1</translation>
    </message>
    <message>
        <location line="+21"/>
        <source>Stimme %1</source>
        <translation>Voice %1</translation>
    </message>
    <message>
        <location line="+5"/>
        <source> (</source>
        <translation> (voice </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>. Stimme)</source>
        <translation>)</translation>
    </message>
</context>
<context>
    <name>CMidiPerc</name>
    <message>
        <location filename="../midi/CMidiPerc.cpp" line="+8"/>
        <source>Acoustic Bass Drum</source>
        <translation>Acoustic Bass Drum</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bass Drum 1</source>
        <translation>Bass Drum 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Side Stick</source>
        <translation>Side Stick</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Acoustic Snare</source>
        <translation>Acoustic Snare</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Hand Clap</source>
        <translation>Hand Clap</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Electric Snare</source>
        <translation>Electric Snare</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Floor Tom</source>
        <translation>Low Floor Tom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Closed High-Hat</source>
        <translation>Closed High-Hat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High Floor Tom</source>
        <translation>High Floor Tom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Pedal High-Hat</source>
        <translation>Pedal High-Hat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Tom</source>
        <translation>Low Tom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open High-Hat</source>
        <translation>Open High-Hat</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low-Mid Tom</source>
        <translation>Low-Mid Tom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High-Mid Tom</source>
        <translation>High-Mid Tom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Crash Cymbal 1</source>
        <translation>Crash Cymbal 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High Tom</source>
        <translation>High Tom</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ride Cymbal 1</source>
        <translation>Ride Cymbal 1</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Chinese Cymbal</source>
        <translation>Chinese Cymbal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ride Bell</source>
        <translation>Ride Bell</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tambourine</source>
        <translation>Tambourine</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Splash Cymbal</source>
        <translation>Splash Cymbal</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cowbell</source>
        <translation>Cowbell</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Crash Cymbal 2</source>
        <translation>Crash Cymbal 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Vibraslap</source>
        <translation>Vibraslap</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Ride Cymbal 2</source>
        <translation>Ride Cymbal 2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High Bongo</source>
        <translation>High Bongo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Bongo</source>
        <translation>Low Bongo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mute High Conga</source>
        <translation>Mute High Conga</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open High Conga</source>
        <translation>Open High Conga</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Conga</source>
        <translation>Low Conga</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High Timbale</source>
        <translation>High Timbale</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Timbale</source>
        <translation>Low Timbale</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High Agogo</source>
        <translation>High Agogo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Agogo</source>
        <translation>Low Agogo</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Cabasa</source>
        <translation>Cabasa</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Maracas</source>
        <translation>Maracas</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Short Whistle</source>
        <translation>Short Whistle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Long Whistle</source>
        <translation>Long Whistle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Short Guiro</source>
        <translation>Short Guiro</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Long Guiro</source>
        <translation>Long Guiro</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Claves</source>
        <translation>Claves</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>High Wood Block</source>
        <translation>High Wood Block</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Low Wood Block</source>
        <translation>Low Wood Block</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mute Cuica</source>
        <translation>Mute Cuica</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open Cuica</source>
        <translation>Open Cuica</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Mute Triangle</source>
        <translation>Mute Triangle</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Open Triangle</source>
        <translation>Open Triangle</translation>
    </message>
</context>
<context>
    <name>CMidiSynthPort</name>
    <message>
        <location filename="../midi/CMidiSynthPort.cpp" line="+88"/>
        <source>Die SoundFont-Datei &apos;%1&apos; des internen Synthesizers fehlt (Paket fluid-soundfont-gm).</source>
        <translation>The SoundFont file &apos;%1&apos; of the internal synthesizer is missing (package fluid-soundfont-gm).</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Die SoundFont-Datei &apos;%1&apos; des internen Synthesizers ist nicht lesbar.</source>
        <translation>The SoundFont file &apos;%1&apos; of the internal synthesizer cannot be read.</translation>
    </message>
</context>
<context>
    <name>CMidiSynthStream</name>
    <message>
        <location filename="../midi/CMidiSynthStream.cpp" line="+54"/>
        <source>Der interne Synthesizer findet keine Tonausgabe (PulseAudio).</source>
        <translation>The internal synthesizer finds no sound output (PulseAudio).</translation>
    </message>
</context>
<context>
    <name>CMusicClef</name>
    <message>
        <location filename="../kernel/CMusicClef.cpp" line="+12"/>
        <source>Violin</source>
        <translation>Treble</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Alt</source>
        <translation>Alto</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tenor</source>
        <translation>Tenor</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Bass</source>
        <translation>Bass</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Violinschlüssel</source>
        <translation>Treble clef</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Altschlüssel</source>
        <translation>Alto clef</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Tenorschlüssel</source>
        <translation>Tenor clef</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Bassschlüssel</source>
        <translation>Bass clef</translation>
    </message>
</context>
<context>
    <name>CMusicKey</name>
    <message>
        <location filename="../kernel/CMusicKey.cpp" line="+17"/>
        <source>Ges</source>
        <translation>Gb</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Des</source>
        <translation>Db</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>As</source>
        <translation>Ab</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Es</source>
        <translation>Eb</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>B</source>
        <translation>Bb</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>F</source>
        <translation>F</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>C</source>
        <translation>C</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>D</source>
        <translation>D</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>E</source>
        <translation>E</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>H</source>
        <translation>B</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Fis</source>
        <translation>F#</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>es</source>
        <translation>Eb</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>b</source>
        <translation>Bb</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>f</source>
        <translation>F</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>c</source>
        <translation>C</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>g</source>
        <translation>G</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>d</source>
        <translation>D</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a</source>
        <translation>A</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>e</source>
        <translation>E</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>h</source>
        <translation>B</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>fis</source>
        <translation>F#</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>cis</source>
        <translation>C#</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>gis</source>
        <translation>G#</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>dis</source>
        <translation>D#</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Moll</source>
        <translation>minor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Dur</source>
        <translation>major</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1-%2</source>
        <translation>%1 %2</translation>
    </message>
</context>
<context>
    <name>CPoolDurSoundSynth</name>
    <message>
        <location filename="../sound/CPoolDurSoundSynth.cpp" line="+41"/>
        <source>Fehler: Kein Sound-Gerät angegeben.</source>
        <translation>Error: no sound device given.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Ungültige FFT-Fensterdauer.</source>
        <translation>Error: invalid FFT window duration.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Ungültiger FFT-Fenster-Offset.</source>
        <translation>Error: invalid FFT window offset.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Ungültige Syntheserate.</source>
        <translation>Error: invalid synthesis rate.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Ungültiger Wave-Sample-Bereich.</source>
        <translation>Error: invalid wave sample range.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Kein Kanal angegeben.</source>
        <translation>Error: no channel given.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler: Inkonsistenz Kanalangabe/Callback.</source>
        <translation>Error: channel and callback do not match.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler: Inkonsistenz Kanal 0.</source>
        <translation>Error: channel 0 is inconsistent.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Inkonsistenz Kanal 1.</source>
        <translation>Error: channel 1 is inconsistent.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler: Ungültiges Benachrichtigungs-Intervall.</source>
        <translation>Error: invalid notification interval.</translation>
    </message>
</context>
<context>
    <name>CProjectFile</name>
    <message>
        <location filename="../kernel/CProjectFile.cpp" line="+52"/>
        <source>Das Dokument ist fehlerhaft und ließe sich nicht wieder öffnen. Die bisherige Datei bleibt unverändert.</source>
        <translation>The document is faulty and could not be opened again. The previous file remains unchanged.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Kann Datei &apos;%1&apos; nicht öffnen:
%2</source>
        <translation>Cannot open the file &apos;%1&apos;:
%2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Kann Datei &apos;%1&apos; nicht öffnen:
Unbekanntes Dateiformat.</source>
        <translation>Cannot open the file &apos;%1&apos;:
unknown file format.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Die Datei &apos;%1&apos; kann nicht geladen werden, da sie mit einer neueren Programmversion erstellt wurde.
Besorgen Sie sich die aktuelle Programmversion, um diese Datei zu öffnen.</source>
        <translation>The file &apos;%1&apos; cannot be loaded because it was created with a newer version of the program.
Get the current version of the program to open this file.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Kann Datei &apos;%1&apos; nicht öffnen:
Die Datei ist beschädigt.</source>
        <translation>Cannot open the file &apos;%1&apos;:
the file is damaged.</translation>
    </message>
</context>
<context>
    <name>CRatingSettings</name>
    <message>
        <location filename="../kernel/CRatingSettings.cpp" line="+27"/>
        <source>Ton sehr sauber treffen</source>
        <translation>Hit the tone very precisely</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ton sauber treffen</source>
        <translation>Hit the tone precisely</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ton treffen</source>
        <translation>Hit the tone</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Ton ungefähr treffen</source>
        <translation>Hit the tone roughly</translation>
    </message>
</context>
<context>
    <name>CRecogSettManager</name>
    <message>
        <location filename="../kernel/CRecogSettManager.cpp" line="+10"/>
        <source>Gesang</source>
        <translation>Singing</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
</context>
<context>
    <name>CRecordRating</name>
    <message>
        <location filename="../kernel/CRecordRating.cpp" line="+49"/>
        <source>%1 von %2 Sternen</source>
        <translation>%1 of %2 stars</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>sehr gut</source>
        <translation>excellent</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>gut</source>
        <translation>good</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>befriedigend</source>
        <translation>satisfactory</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>ausreichend</source>
        <translation>sufficient</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>mangelhaft</source>
        <translation>poor</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>CSaveFile</name>
    <message>
        <location filename="../foundation/CSaveFile.cpp" line="+102"/>
        <source>Kann Datei &apos;%1&apos; nicht speichern:
%2</source>
        <translation>Cannot save the file &apos;%1&apos;:
%2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Auf dem Gerät ist kein Speicherplatz mehr verfügbar</source>
        <translation>No space left on device</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Der zugewiesene Plattenplatz (Quota) ist überschritten</source>
        <translation>Disk quota exceeded</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Die Datei ist zu groß</source>
        <translation>File too large</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Keine Berechtigung</source>
        <translation>Permission denied</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Das Dateisystem ist nur lesbar</source>
        <translation>Read-only file system</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Eingabe-/Ausgabefehler</source>
        <translation>Input/output error</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Datei oder Verzeichnis nicht gefunden</source>
        <translation>No such file or directory</translation>
    </message>
</context>
<context>
    <name>CSongDoc</name>
    <message>
        <location filename="../kernel/CSongDoc.cpp" line="+86"/>
        <source>Übestimme</source>
        <translation>Practice voice</translation>
    </message>
    <message>
        <location line="+80"/>
        <source>Freies Üben</source>
        <translation>Free practice</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Meine Aufnahme</source>
        <translation>My recording</translation>
    </message>
</context>
<context>
    <name>CSoundCapture</name>
    <message>
        <location filename="../sound/CSoundCapture.cpp" line="+63"/>
        <source>Fehler beim Öffnen von Sound-Eingabe: Das Gerät antwortet nicht.</source>
        <translation>Error opening the sound input: the device does not respond.</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>Fehler beim Schließen von Sound-Eingabe: Das Gerät antwortet nicht.</source>
        <translation>Error closing the sound input: the device does not respond.</translation>
    </message>
    <message>
        <location filename="../sound/CSoundCaptureThread.cpp" line="+119"/>
        <source>Fehler beim Öffnen von Standard-Sound-Eingabe-Gerät.</source>
        <translation>Error opening the default sound input device.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fehler beim Öffnen von Sound-Eingabe-Gerät &apos;%1&apos;.</source>
        <translation>Error opening the sound input device &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="+108"/>
        <source>Fehler beim Lesen Sound-Daten: Aufnahme nicht gestartet.</source>
        <translation>Error reading sound data: recording not started.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler beim Lesen Sound-Daten: Ungültige Angabe Wave-Pools.</source>
        <translation>Error reading sound data: invalid wave pool.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Fehler beim Lesen Sound-Daten: Ungültiger Sample-Bereich.</source>
        <translation>Error reading sound data: invalid sample range.</translation>
    </message>
</context>
<context>
    <name>CSoundManager</name>
    <message>
        <location filename="../sound/CSoundManager.cpp" line="+244"/>
        <location line="+181"/>
        <location line="+325"/>
        <source>Fehler bei Sound</source>
        <translation>Sound Error</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Die Aufnahme wurde beendet, weil das Sound-Eingabe-Gerät keine Daten mehr liefert.</source>
        <translation>The recording was stopped because the sound input device delivers no more data.</translation>
    </message>
    <message>
        <location filename="../sound/CSoundRecorder.cpp" line="+67"/>
        <source>Die Aufnahme kann nicht gestartet werden, weil das Sound-Eingabe-Gerät nicht ordungsgemäß funktioniert.</source>
        <translation>The recording cannot start because the sound input device does not work properly.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Die Aufnahme kann nicht gestartet werden, weil das Sound-Eingabe-Gerät nicht ordungsgemäß funktioniert (keine Zeitbasis).</source>
        <translation>The recording cannot start because the sound input device does not work properly (no time base).</translation>
    </message>
</context>
<context>
    <name>CSoundOutput</name>
    <message>
        <location filename="../sound/CSoundOutput.cpp" line="+71"/>
        <source>Fehler beim Öffnen von Sound-Ausgabe: Das Gerät antwortet nicht.</source>
        <translation>Error opening the sound output: the device does not respond.</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>Fehler beim Schließen von Sound-Ausgabe: Das Gerät antwortet nicht.</source>
        <translation>Error closing the sound output: the device does not respond.</translation>
    </message>
    <message>
        <location filename="../sound/CSoundOutputThread.cpp" line="+300"/>
        <source>Fehler beim Öffnen von Standard-Sound-Ausgabe-Gerät.</source>
        <translation>Error opening the default sound output device.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fehler beim Öffnen von Sound-Ausgabe-Gerät &apos;%1&apos;.</source>
        <translation>Error opening the sound output device &apos;%1&apos;.</translation>
    </message>
</context>
<context>
    <name>CSoundWizard</name>
    <message>
        <location filename="../sound/CSoundWizard.cpp" line="+327"/>
        <location line="+130"/>
        <source>Fehler: Es wurde keine Sound-Datei angegeben.</source>
        <translation>Error: no sound file was given.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Fehler: Kann Sound-Datei &apos;%1&apos; nicht laden.</source>
        <translation>Error: cannot load the sound file &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="+27"/>
        <source>Fehler: Sample-Rate von Wave-Eingabe und Wave-Ausgabe sind unterschiedlich.</source>
        <translation>Error: the sample rates of wave input and wave output differ.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Die Aufnahme kann nicht gestartet werden, weil das Sound-Eingabe-Gerät nicht ordungsgemäß funktioniert.</source>
        <translation>The recording cannot start because the sound input device does not work properly.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Fehler: Sound-Eingabe läuft noch nicht lange genug.</source>
        <translation>Error: the sound input has not been running long enough.</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>Fehler: Es muss zunächst eine Aufnahme angefertigt werden.</source>
        <translation>Error: a recording must be made first.</translation>
    </message>
    <message>
        <location filename="../sound/soundfile.cpp" line="+21"/>
        <source>Fehler: Die Sound-Datei &apos;%1&apos; ist beschädigt.</source>
        <translation>Error: the sound file &apos;%1&apos; is damaged.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>Fehler: Die Sound-Datei &apos;%1&apos; besitzt eine falsche Sample-Rate.</source>
        <translation>Error: the sound file &apos;%1&apos; has a wrong sample rate.</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Fehler: Die Sound-Datei &apos;%1&apos; ist zu kurz.</source>
        <translation>Error: the sound file &apos;%1&apos; is too short.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fehler: Die Sound-Datei &apos;%1&apos; ist zu lang.</source>
        <translation>Error: the sound file &apos;%1&apos; is too long.</translation>
    </message>
</context>
<context>
    <name>CSpecImport</name>
    <message>
        <location filename="../midi/CSpecImport.cpp" line="+91"/>
        <source>Fehler beim Kopieren der Datei &apos;%1&apos; nach &apos;%2&apos;.</source>
        <translation>Error copying the file &apos;%1&apos; to &apos;%2&apos;.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Fehler beim Lesen des Inhalts der Datei &apos;%1&apos;.</source>
        <translation>Error reading the contents of the file &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="+22"/>
        <source>Fehler: Die Datei enthält keine einzige Stimme.</source>
        <translation>Error: the file does not contain a single voice.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Die Tempoangaben der Datei sind ungültig.</source>
        <translation>Error: the tempo markings of the file are invalid.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Fehler: Die Vorlage dauert länger als %1 Minuten.</source>
        <translation>Error: the template lasts longer than %1 minutes.</translation>
    </message>
</context>
<context>
    <name>CTrovex</name>
    <message>
        <location line="+18"/>
        <location filename="../midi/CTrovex.cpp" line="+188"/>
        <source>Fehler: Die trovex-Bibliothek wurde nicht geladen.</source>
        <translation>Error: the trovex library was not loaded.</translation>
    </message>
    <message>
        <location filename="../midi/CTrovex.cpp" line="-40"/>
        <source>Fehler beim Laden der trovex-Bibliothek (&apos;%1&apos;).</source>
        <translation>Error loading the trovex library (&apos;%1&apos;).</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>Fehler beim Laden von ini-Datei (&apos;%1&apos;).</source>
        <translation>Error loading the ini file (&apos;%1&apos;).</translation>
    </message>
    <message>
        <location line="+73"/>
        <source>Fehler beim Laden von varnel-Datei (Fehlercode: %1).</source>
        <translation>Error loading the varnel file (error code: %1).</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Fehler beim Umwandeln von varnel-Datei in Midi-Datei (Fehlercode: %1).</source>
        <translation>Error converting the varnel file into a MIDI file (error code: %1).</translation>
    </message>
</context>
<context>
    <name>CWaveFileIO</name>
    <message>
        <location filename="../sound/CWaveFileIO.cpp" line="+90"/>
        <source>Fehler: Kein Wave-Pool 0 angegeben.</source>
        <translation>Error: no wave pool 0 given.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Fehler: Größe von Wave-Pool 0 und 1 sind unterschiedlich.</source>
        <translation>Error: wave pools 0 and 1 differ in size.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Fehler: Die Datei &apos;%1&apos; konnte nicht geöffnet werden.</source>
        <translation>Error: the file &apos;%1&apos; could not be opened.</translation>
    </message>
</context>
<context>
    <name>CWavePool</name>
    <message>
        <location filename="../analysis/CWavePool.cpp" line="+376"/>
        <source>linken und rechten Kanal mitteln</source>
        <translation>average the left and right channels</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>linken Kanal übernehmen</source>
        <translation>take the left channel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>rechten Kanal übernehmen</source>
        <translation>take the right channel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>linken und rechten Kanal subtrahieren</source>
        <translation>subtract the left and right channels</translation>
    </message>
</context>
<context>
    <name>MidiInstrDlg</name>
    <message>
        <location filename="../midi/MidiInstrDlg.ui"/>
        <source>Instrument</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Instrument:</source>
        <translation>&amp;Instrument:</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Midi-Nr:</source>
        <translation>&amp;MIDI no.:</translation>
    </message>
    <message>
        <location/>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Oktave:</source>
        <translation>&amp;Octave:</translation>
    </message>
    <message>
        <location filename="../midi/MidiInstrDlg.cpp" line="+27"/>
        <source>Liste aller Midi-Instrumente nach dem General-Midi-Standard; 16 Gruppen zu je 8 Instrumenten</source>
        <translation>List of all MIDI instruments of the General MIDI standard; 16 groups of 8 instruments each</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Nummer des Instruments nach dem General-Midi-Standard (0 - 127)</source>
        <translation>Number of the instrument in the General MIDI standard (0 - 127)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Stellen Sie hier die Oktavlage ein, die Sie beim Test-Sound hören möchten.</source>
        <translation>Set the octave you want to hear the test sound in.</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Test-Sound</source>
        <translation>Test sound</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spielt einen Test-Sound ab.</source>
        <translation>Plays a test sound.</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>C7 - C8</source>
        <translation>C7 - C8</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>C6 - C7</source>
        <translation>C6 - C7</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>C5 - C6</source>
        <translation>C5 - C6</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>C4 - C5</source>
        <translation>C4 - C5</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>C3 - C4</source>
        <translation>C3 - C4</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>C2 - C3</source>
        <translation>C2 - C3</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>C1 - C2</source>
        <translation>C1 - C2</translation>
    </message>
</context>
<context>
    <name>MidiMetrDlg</name>
    <message>
        <location filename="../midi/MidiMetrDlg.ui"/>
        <source>Klang Metronom</source>
        <translation>Metronome Sound</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Erster Taktschlag:</source>
        <translation>&amp;First beat of the bar:</translation>
    </message>
    <message>
        <location/>
        <source>plus</source>
        <translation>plus</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Übrige Schläge:</source>
        <translation>&amp;Other beats:</translation>
    </message>
    <message>
        <location filename="../midi/MidiMetrDlg.cpp" line="+18"/>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Spielt diesen Klang zum Testen ab</source>
        <translation>Plays this sound as a test</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Liste aller Midi-Percussions nach dem General-Midi-Standard (Tonnummern im Schlagzeugkanal)</source>
        <translation>List of all MIDI percussion sounds of the General MIDI standard (note numbers on the drum channel)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>[Kein]</source>
        <translation>[None]</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>Anschlagsstärke (1 - 127)</source>
        <translation>Velocity (1 - 127)</translation>
    </message>
</context>
<context>
    <name>SoundWizardDlg</name>
    <message>
        <location filename="../sound/SoundWizardDlg.ui"/>
        <location filename="../sound/SoundWizardDlg.cpp" line="+234"/>
        <source>Sound-Einrichtung</source>
        <translation>Sound Setup</translation>
    </message>
    <message>
        <location/>
        <source>Willkommen</source>
        <translation>Welcome</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Herzlich willkommen bei&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Welcome to&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=5&gt;&lt;i&gt;quorilo &lt;/i&gt;!&lt;/font&gt;</source>
        <translation>&lt;font size=5&gt;&lt;i&gt;quorilo &lt;/i&gt;!&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Bitte gehen Sie vor der ersten Benutzung die folgenden Schritte durch, um den &lt;b&gt;Sound&lt;/b&gt; einzurichten.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Before you use the program for the first time, please go through the following steps to set up the &lt;b&gt;sound&lt;/b&gt;.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>1) Allgemeines</source>
        <translation>1) General</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;&lt;i&gt;quorilo&lt;/i&gt; spielt &lt;b&gt;Begleitungs-Sound&lt;/b&gt; ab und macht&lt;br&gt;gleichzeitig eine &lt;b&gt;Aufnahme&lt;/b&gt; Ihres Gesangs (oder Instruments).&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;&lt;i&gt;quorilo&lt;/i&gt; plays &lt;b&gt;accompaniment sound&lt;/b&gt; and at the same time&lt;br&gt;makes a &lt;b&gt;recording&lt;/b&gt; of your singing (or instrument).&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wichtig dabei ist, dass die Aufnahme &lt;b&gt;nur Ihren&lt;/b&gt; Gesang&lt;br&gt;(bzw. Instrument) enthält. Sie haben daher zwei Möglichkeiten:&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;It is important that the recording contains &lt;b&gt;only your&lt;/b&gt; singing&lt;br&gt;(or instrument). So you have two choices:&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;1)&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;1)&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Am besten: Verwenden Sie &lt;b&gt;Kopfhörer&lt;/b&gt; (und ein beliebiges Mikrofon).&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Best: use &lt;b&gt;headphones&lt;/b&gt; (and any microphone).&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;2)&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;2)&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Benutzen Sie ein &lt;b&gt;Mikrofon direkt an Ihrem Mund&lt;/b&gt; (bzw. Instrument). Entfernen Sie sich möglichst weit von den Lautsprechern, und regeln Sie die Lautstärke möglichst leise.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Use a &lt;b&gt;microphone right at your mouth&lt;/b&gt; (or instrument). Keep as far away from the loudspeakers as you can, and turn the volume as low as possible.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>2) Wave-Ausgabe</source>
        <translation>2) Wave Output</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wählen Sie das &lt;b&gt;Wave-&amp;Gerät&lt;/b&gt;, über das später Ihre &lt;b&gt;Aufnahme&lt;/b&gt; (Gesang bzw. Instrument) &lt;b&gt;vorgespielt&lt;/b&gt; werden soll:&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Choose the &lt;b&gt;wave &amp;device&lt;/b&gt; through which your &lt;b&gt;recording&lt;/b&gt; (singing or instrument) will later be &lt;b&gt;played back&lt;/b&gt;:&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Test</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Bei Bedarf können Sie die &lt;b&gt;Wave-&amp;Lautstärke&lt;/b&gt; anpassen:&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;If needed, you can adjust the &lt;b&gt;wave &amp;volume&lt;/b&gt;:&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Die Lautstärke ist außerdem regelbar in der &lt;b&gt;globalen Sound-Einstellung&lt;/b&gt; Ihres Rechners (Sound-Symbol in XXX).&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;The volume can also be set in your computer&apos;s &lt;b&gt;global sound settings&lt;/b&gt; (sound icon in XXX).&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>3) Midi-Ausgabe</source>
        <translation>3) MIDI Output</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wählen Sie das &lt;b&gt;Midi-&amp;Gerät&lt;/b&gt;, über das &lt;b&gt;Solltöne und Begleitung&lt;/b&gt; vorgespielt werden sollen:&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Choose the &lt;b&gt;MIDI &amp;device&lt;/b&gt; through which the &lt;b&gt;target tones and the accompaniment&lt;/b&gt; will be played:&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wenn das gewünschte Gerät (z.B. USB-Kopfhörer) nicht in der Liste enthalten ist, versuchen Sie stattdessen, dieses Gerät in der &lt;b&gt;globalen Sound-Einstellung&lt;/b&gt; Ihres Rechners als &lt;b&gt;Standardgerät&lt;/b&gt; festzulegen (XXX).&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;If the device you want (for example USB headphones) is not in the list, try instead to make it the &lt;b&gt;default device&lt;/b&gt; in your computer&apos;s &lt;b&gt;global sound settings&lt;/b&gt; (XXX).&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Bei Bedarf können Sie die &lt;b&gt;Midi-&amp;Lautstärke&lt;/b&gt; anpassen:&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;If needed, you can adjust the &lt;b&gt;MIDI &amp;volume&lt;/b&gt;:&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>4) Aufnahme: Gerät</source>
        <translation>4) Recording: Device</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wählen Sie das &lt;b&gt;&amp;Eingabegerät (Mikrofon)&lt;/b&gt;, über das Sie Ihren Gesang (bzw. Instrument) &lt;b&gt;aufnehmen&lt;/b&gt; möchten:&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Choose the &lt;b&gt;&amp;input device (microphone)&lt;/b&gt; through which you want to &lt;b&gt;record&lt;/b&gt; your singing (or instrument):&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Während Sie singen (spielen), sollten Sie hier einen &lt;b&gt;Ausschlag&lt;/b&gt; sehen:&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;While you sing (play), you should see the meter &lt;b&gt;move&lt;/b&gt; here:&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Sollten Sie &lt;b&gt;keinen&lt;/b&gt; oder nur sehr &lt;b&gt;geringen&lt;/b&gt; Ausschlag sehen, oder wenn der Ausschlag den rechten Rand erreicht (&lt;b&gt;Übersteuerung&lt;/b&gt;), können Sie womöglich den Pegel bzw. Verstärkung des Mikrofons in der &lt;b&gt;globalen Sound-Einstellung&lt;/b&gt; Ihres Rechners nachregeln (XXX).&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;If the meter does &lt;b&gt;not&lt;/b&gt; move or moves only &lt;b&gt;a little&lt;/b&gt;, or if it reaches the right edge (&lt;b&gt;overload&lt;/b&gt;), you may be able to adjust the level or gain of the microphone in your computer&apos;s &lt;b&gt;global sound settings&lt;/b&gt; (XXX).&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Ausschlag immer noch gering? &lt;b&gt;Zur Not&lt;/b&gt; hilft&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Meter still low? &lt;b&gt;As a last resort&lt;/b&gt; try&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Software-Verstärkung</source>
        <translation>&amp;Software gain</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;&lt;a href=&quot;_LINK_&quot;&gt;Hinweise zum Mikrofon&lt;/a&gt;&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;&lt;a href=&quot;_LINK_&quot;&gt;Hints on the microphone&lt;/a&gt;&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>5) Aufnahme: Schwellwert</source>
        <translation>5) Recording: Threshold</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Ob Sie gerade singen (spielen) oder nicht, erkennt &lt;i&gt;quorilo&lt;/i&gt; an der &lt;b&gt;Lautstärke des Mikrofonsignals&lt;/b&gt;.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;&lt;i&gt;quorilo&lt;/i&gt; tells whether you are singing (playing) or not by the &lt;b&gt;volume of the microphone signal&lt;/b&gt;.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Verstellen Sie den &lt;b&gt;Schieber&lt;/b&gt; mit der Maus so, dass der rote Ausschlag &lt;b&gt;bei vorhandenem Signal (Gesang / Instrument) über die Schwelle&lt;/b&gt; reicht, und &lt;b&gt;ohne Signal darunter&lt;/b&gt; bleibt.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Move the &lt;b&gt;slider&lt;/b&gt; with the mouse so that the red meter reaches &lt;b&gt;above the threshold while there is a signal (singing / instrument)&lt;/b&gt; and stays &lt;b&gt;below it without a signal&lt;/b&gt;.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>6) Optimierung Erkennung</source>
        <translation>6) Optimising Recognition</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wählen Sie, für welchen &lt;b&gt;&amp;Anwendungsfall&lt;/b&gt; Sie &lt;i&gt;quorilo&lt;/i&gt; nutzen möchten (Standardwert für neue Projekte):&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Choose the &lt;b&gt;&amp;use&lt;/b&gt; you want &lt;i&gt;quorilo&lt;/i&gt; for (the default for new projects):&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Sie können dies später bei&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;You can change this later under&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;in der Sound-Leiste ändern.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;in the sound toolbar.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Dort können Sie außerdem den &lt;b&gt;Tonhöhenbereich&lt;/b&gt; einschränken, falls Sie feststellen sollten, dass falsche Oktavlagen erkannt werden.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;There you can also narrow the &lt;b&gt;pitch range&lt;/b&gt; should you find that wrong octaves are recognised.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wenn Sie &lt;b&gt;Obertongesang&lt;/b&gt; üben möchten, begrenzen Sie den Tonhöhenbereich dort auf den &lt;b&gt;Grundtonbereich&lt;/b&gt;.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;If you want to practise &lt;b&gt;overtone singing&lt;/b&gt;, limit the pitch range there to the &lt;b&gt;range of the fundamental&lt;/b&gt;.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>Fertig</source>
        <translation>Done</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=5&gt;Geschafft!&lt;/font&gt;</source>
        <translation>&lt;font size=5&gt;All done!&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wenn Sie später Änderungen vornehmen möchten, finden Sie diesen Dialog im Menü unter &lt;b&gt;Extras -&amp;#8288;&gt; Sound-Einrichtung&lt;/b&gt;.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;If you want to make changes later, you will find this dialog in the menu under &lt;b&gt;Tools -&amp;#8288;&gt; Sound Setup&lt;/b&gt;.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Dort können Sie auch eine &lt;b&gt;zeitliche Kalibrierung&lt;/b&gt; durchführen, wenn Sie feststellen sollten, dass Wave-Sound, Midi-Sound, Aufnahme und Grafik nicht exakt aufeinander synchronisiert sind.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;There you can also carry out a &lt;b&gt;timing calibration&lt;/b&gt; should you find that wave sound, MIDI sound, recording and graphics are not exactly in sync.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=5&gt;Und nun viel Spaß!&lt;/font&gt;</source>
        <translation>&lt;font size=5&gt;And now have fun!&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Sollten Sie &lt;b&gt;Hilfe&lt;/b&gt; benötigen, empfehlen wir Ihnen&lt;br&gt;die &lt;b&gt;Los geht&apos;s&lt;/b&gt;-Kapitel und das &lt;b&gt;Video&lt;/b&gt; im Hilfemenü:&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Should you need &lt;b&gt;help&lt;/b&gt;, we recommend&lt;br&gt;the &lt;b&gt;Getting Started&lt;/b&gt; chapters and the &lt;b&gt;video&lt;/b&gt; in the Help menu:&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>Zeitliche Kalibrierung</source>
        <translation>Timing Calibration</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Im Folgenden ist eine &lt;b&gt;zeitliche Kalibrierung&lt;/b&gt; möglich, um &lt;b&gt;Wave-Sound&lt;/b&gt;, &lt;b&gt;Midi-Sound&lt;/b&gt;, &lt;b&gt;Aufnahme&lt;/b&gt; und &lt;b&gt;Grafik&lt;/b&gt; exakt aufeinander zu synchronisieren.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;The following steps offer a &lt;b&gt;timing calibration&lt;/b&gt; to bring &lt;b&gt;wave sound&lt;/b&gt;, &lt;b&gt;MIDI sound&lt;/b&gt;, &lt;b&gt;recording&lt;/b&gt; and &lt;b&gt;graphics&lt;/b&gt; exactly into sync.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Abhängig von Ihrem Rechner und den verwendeten Geräten sind die vorgegebenen Standardwerte mehr oder weniger geeignet. Um auch bei &lt;b&gt;schnellen Stücken&lt;/b&gt; (mit kürzeren Tönen) auf der sicheren Seite zu sein, verwenden Sie die Kalibrierung.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Depending on your computer and the devices you use, the default values fit more or less well. To be on the safe side with &lt;b&gt;fast pieces&lt;/b&gt; too (with shorter tones), use the calibration.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Nein, Standardwerte</source>
        <translation>&amp;No, default values</translation>
    </message>
    <message>
        <location/>
        <source>&amp;Ja, Kalibrierung</source>
        <translation>&amp;Yes, calibrate</translation>
    </message>
    <message>
        <location/>
        <source>7) Latenzzeit Midi-Ausgabe</source>
        <translation>7) Latency of the MIDI Output</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;In diesem Schritt geht es darum, &lt;b&gt;zeitlich&lt;/b&gt; den &lt;b&gt;Midi-Sound&lt;/b&gt; auf die &lt;b&gt;Bildschirmanzeige&lt;/b&gt; abzustimmen.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;This step &lt;b&gt;times&lt;/b&gt; the &lt;b&gt;MIDI sound&lt;/b&gt; to the &lt;b&gt;screen&lt;/b&gt;.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <location filename="../sound/SoundWizardDlg.cpp" line="+138"/>
        <source>&amp;Start</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Nach Starten &lt;b&gt;hören&lt;/b&gt; Sie Töne, und Sie &lt;b&gt;sehen&lt;/b&gt; einen hüpfenden Ball, der Klaviertasten drückt.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;After the start you &lt;b&gt;hear&lt;/b&gt; tones and &lt;b&gt;see&lt;/b&gt; a bouncing ball pressing piano keys.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Stellen Sie den &amp;Regler so ein, dass Sie den Anschlag eines Tons &lt;b&gt;genau dann&lt;/b&gt; hören, wenn die Taste aufblinkt (d.h. der Ball aufkommt):&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Set the &amp;slider so that you hear a tone struck &lt;b&gt;exactly when&lt;/b&gt; the key lights up (that is, when the ball lands):&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;000 ms&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;000 ms&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;&amp;Midi:&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;&amp;MIDI:&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>8) Latenzzeit Wave-Ausgabe</source>
        <translation>8) Latency of the Wave Output</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;In diesem Schritt geht es um die &lt;b&gt;zeitliche Zuordnung&lt;/b&gt; zwischen &lt;b&gt;Wave-Sound&lt;/b&gt; und &lt;b&gt;Midi-Sound&lt;/b&gt;.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;This step &lt;b&gt;matches&lt;/b&gt; the &lt;b&gt;wave sound&lt;/b&gt; to the &lt;b&gt;MIDI sound&lt;/b&gt; in time.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Nach Starten hören Sie Akkorde, die je aus &lt;b&gt;zwei Tönen&lt;/b&gt; bestehen.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;After the start you hear chords of &lt;b&gt;two tones&lt;/b&gt; each.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Stellen Sie den &amp;Regler so ein, dass Sie den Anschlag beider Töne &lt;b&gt;genau zeitgleich&lt;/b&gt; hören:&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Set the &amp;slider so that you hear both tones struck &lt;b&gt;exactly together&lt;/b&gt;:&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;&amp;Wave:&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;&amp;Wave:&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>9) Latenzzeit Aufnahme (1. Schritt)</source>
        <translation>9) Latency of the Recording (Step 1)</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Zuletzt geht es noch um die &lt;b&gt;zeitliche Kalibrierung&lt;/b&gt; der &lt;b&gt;Aufnahme&lt;/b&gt;. Dazu werden &lt;b&gt;Midi-Töne&lt;/b&gt; vorgespielt und davon eine Aufnahme über das &lt;b&gt;Mikrofon&lt;/b&gt; gemacht.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;Finally the &lt;b&gt;recording&lt;/b&gt; is &lt;b&gt;calibrated in time&lt;/b&gt;. For this, &lt;b&gt;MIDI tones&lt;/b&gt; are played and recorded through the &lt;b&gt;microphone&lt;/b&gt;.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;In diesem Schritt ist es daher - &lt;b&gt;ausnahmsweise&lt;/b&gt; - wichtig, dass das &lt;b&gt;Mikrofon&lt;/b&gt; den &lt;b&gt;vorgespielten Sound&lt;/b&gt; möglichst gut &lt;b&gt;mitbekommt&lt;/b&gt;:&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;In this step it is therefore - &lt;b&gt;for once&lt;/b&gt; - important that the &lt;b&gt;microphone picks up&lt;/b&gt; the &lt;b&gt;played sound&lt;/b&gt; as well as possible:&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;-&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;-&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Erhöhen Sie ggf. die &lt;b&gt;(Midi-)Lautstärke&lt;/b&gt;.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;If necessary, raise the &lt;b&gt;(MIDI) volume&lt;/b&gt;.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wenn Sie &lt;b&gt;Kopfhörer&lt;/b&gt; verwenden, halten Sie das Mikrofon direkt an die Muschel des Kopfhörers.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;If you use &lt;b&gt;headphones&lt;/b&gt;, hold the microphone right against the ear cup.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wenn das &lt;b&gt;schwierig&lt;/b&gt; ist, klopfen Sie die Töne möglichst exakt mit (Stift auf Tischplatte o.ä), um ein Mikrofonsignal zu erzeugen. Die Ballgrafik hilft dabei. Sie können die ersten 4 Töne auslassen, um sich auf den Rhythmus einzustellen.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;If that is &lt;b&gt;difficult&lt;/b&gt;, tap along with the tones as exactly as you can (pen on the table or the like) to make a microphone signal. The ball graphic helps. You may leave out the first 4 tones to get into the rhythm.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <location filename="../sound/SoundWizardDlg.cpp" line="+19"/>
        <source>&amp;Aufnahme starten</source>
        <translation>&amp;Start Recording</translation>
    </message>
    <message>
        <location/>
        <source>10) Latenzzeit Aufnahme (2. Schritt)</source>
        <translation>10) Latency of the Recording (Step 2)</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Die eben gemachte Aufnahme wird jetzt zusammen mit weiteren &lt;b&gt;Midi-Tönen&lt;/b&gt; vorgespielt, so dass Sie &lt;b&gt;Akkorde&lt;/b&gt; hören.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;The recording just made is now played together with further &lt;b&gt;MIDI tones&lt;/b&gt;, so that you hear &lt;b&gt;chords&lt;/b&gt;.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wenn Sie &lt;b&gt;keine&lt;/b&gt; Akkorde hören, wird wahrscheinlich die Aufnahme zu leise wiedergegeben: Erhöhen Sie die &lt;b&gt;Wave-&lt;/b&gt; und verringern Sie die &lt;b&gt;Midi-Lautstärke&lt;/b&gt;.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;If you hear &lt;b&gt;no&lt;/b&gt; chords, the recording is probably played back too quietly: raise the &lt;b&gt;wave&lt;/b&gt; volume and lower the &lt;b&gt;MIDI volume&lt;/b&gt;.&lt;/font&gt;</translation>
    </message>
    <message>
        <location/>
        <source>&lt;font size=4&gt;Wenn Sie dann immer noch keine Akkorde hören, gehen Sie einen Schritt &lt;b&gt;zurück&lt;/b&gt;, und wiederholen Sie die Aufnahme.&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;If you still hear no chords then, go &lt;b&gt;back&lt;/b&gt; one step and repeat the recording.&lt;/font&gt;</translation>
    </message>
    <message>
        <location filename="../sound/SoundWizardDlg.cpp" line="-286"/>
        <source>Sie sollten Software-Verstärkung nur dann verwenden, wenn die
anderen Maßnahmen zur Pegeleinstellung keine Wirkung erzielt haben.
Die software-mäßige Verstärkung des Mikrofonsignals führt zu einer
kleineren Auflösung und daher ggf. schlechterer Klangqualität.</source>
        <translation>Use software gain only when the other ways of setting
the level have had no effect. Amplifying the microphone
signal in software lowers its resolution and may
therefore worsen the sound quality.</translation>
    </message>
    <message>
        <location line="+16"/>
        <location line="+1"/>
        <source>der Desktop-Leiste</source>
        <translation>the desktop panel</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Sound-Symbol in der Desktop-Leiste -&amp;#8288;&gt; Sound-Einstellungen -&amp;#8288;&gt; Ausgabe</source>
        <translation>Sound icon in the desktop panel -&amp;#8288;&gt; Sound Settings -&amp;#8288;&gt; Output</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Sound-Symbol in der Desktop-Leiste -&amp;#8288;&gt; Sound-Einstellungen -&amp;#8288;&gt; Eingabe -&amp;#8288;&gt; Gerät auswählen -&amp;#8288;&gt; Eingangslautstärke</source>
        <translation>Sound icon in the desktop panel -&amp;#8288;&gt; Sound Settings -&amp;#8288;&gt; Input -&amp;#8288;&gt; choose the device -&amp;#8288;&gt; Input Volume</translation>
    </message>
    <message>
        <location line="+32"/>
        <source>helpMenuGo_de.png</source>
        <translation>helpMenuGo_en.png</translation>
    </message>
    <message>
        <location line="+71"/>
        <source>Sound-Einrichtung abbrechen und Programm beenden?</source>
        <translation>Cancel the sound setup and quit the program?</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Sound-Einrichtung abbrechen und alle Änderungen verwerfen?</source>
        <translation>Cancel the sound setup and discard all changes?</translation>
    </message>
    <message>
        <location line="+93"/>
        <source>&lt;font size=4&gt;%1 ms&lt;/font&gt;</source>
        <translation>&lt;font size=4&gt;%1 ms&lt;/font&gt;</translation>
    </message>
    <message>
        <location line="+48"/>
        <source>&amp;Stopp</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>&amp;Aufnahme wiederholen</source>
        <translation>&amp;Repeat Recording</translation>
    </message>
    <message>
        <location line="+268"/>
        <source>Test Midi-Ausgabe</source>
        <translation>MIDI Output Test</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Fehler: Kann Datei &apos;%1&apos; nicht laden.</source>
        <translation>Error: cannot load the file &apos;%1&apos;.</translation>
    </message>
    <message>
        <location line="+4"/>
        <location line="+6"/>
        <source>Test Wave-Ausgabe</source>
        <translation>Wave Output Test</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Kalibrierung Midi-Ausgabe</source>
        <translation>MIDI Output Calibration</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Kalibrierung Wave-Ausgabe</source>
        <translation>Wave Output Calibration</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Starten der Aufnahme</source>
        <translation>Starting the Recording</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Kalibrierung Aufnahme</source>
        <translation>Recording Calibration</translation>
    </message>
</context>
<context>
    <name>Tools_ERR</name>
    <message>
        <location filename="../foundation/fatalerror.cpp" line="+34"/>
        <source>Schwerer Fehler</source>
        <translation>Fatal Error</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Bei der Ausführung des Programms ist ein Fehler aufgetreten.

%1

Das Programm wird beendet.</source>
        <translation>An error occurred while running the program.

%1

The program will now close.</translation>
    </message>
</context>
<context>
    <name>Wave_formatStdPitchFrq</name>
    <message>
        <location filename="../foundation/pitchtools.cpp" line="+110"/>
        <source>440 Hz + %1 Halbtöne</source>
        <translation>440 Hz + %1 semitones</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>440 Hz - %1 Halbtöne</source>
        <translation>440 Hz - %1 semitones</translation>
    </message>
</context>
</TS>
