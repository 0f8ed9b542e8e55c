#include "midi/CMidiOut.h"
#include "midi/CMidiSynthPort.h"

#include "tests/midi/jacksink.h"

#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <vector>

using Message = CJackSink::Message;
using Messages = std::vector<Message>;

namespace {

const QString kNotOpen = QStringLiteral("Fehler: Midi-Ausgabegerät ist nicht geöffnet.");

// The messages a port gets when it opens: volume 80, then expression 127, on all channels.
Messages openBurst()
{
    Messages m;
    for (int c = 0; c < 16; ++c)
        m.push_back({quint8(0xB0 + c), 7, 80});
    for (int c = 0; c < 16; ++c)
        m.push_back({quint8(0xB0 + c), 11, 127});
    return m;
}

} // namespace

class TestMidiOut : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void messages();
    void sendChecks_data();
    void sendChecks();
    void closedObject();
    void openFailures();
    void internalSynthFirst();
    void closeSilencesUsedChannels();

private:
    CJackSink* m_sink = nullptr;
    QString m_port;
};

void TestMidiOut::initTestCase()
{
    m_sink = new CJackSink("sink");
    m_port = m_sink->portName();
    // The device tests need the JACK test server that test.sh starts.
    QVERIFY2(!m_port.isEmpty(),
             qPrintable("JACK test server not reachable (JACK_DEFAULT_SERVER="
                        + qEnvironmentVariable("JACK_DEFAULT_SERVER") + ") " + m_sink->error()));
}

void TestMidiOut::cleanupTestCase()
{
    delete m_sink;
}

void TestMidiOut::init()
{
    CMidiOut::setInternalSynthListed(true);
    CMidiOut::setSystemPortsListed(true);
    CMidiOut::setInternalSynthSound(false);
    CMidiSynthPort::setSoundFontPath(QString());
    m_sink->takeUntilMarker();
}

void TestMidiOut::messages()
{
    CMidiOut out;
    out.setDeviceName(m_port);
    QVERIFY2(out.open(), qPrintable(out.getErrorText()));
    QVERIFY(out.isOpen());
    QCOMPARE(CJackSink::show(m_sink->take(32)), CJackSink::show(openBurst()));

    struct Case
    {
        std::function<bool(CMidiOut&)> call;
        Messages sent;
    };
    const std::vector<Case> cases = {
        {[](CMidiOut& o) { return o.sendVolume(-3, 100); }, {{0xB0, 7, 100}}},
        {[](CMidiOut& o) { return o.sendExpression(20, 300); }, {{0xBF, 11, 127}}},
        {[](CMidiOut& o) { return o.sendPan(4, -1); }, {{0xB4, 10, 0}}},
        {[](CMidiOut& o) { return o.sendAllSoundOff(2); }, {{0xB2, 120, 0}}},
        {[](CMidiOut& o) { return o.sendProgram(1, 52); }, {{0xC1, 52}}},
        {[](CMidiOut& o) { return o.sendNote(5, 60, 0); }, {{0x85, 60, 0}}},
        {[](CMidiOut& o) { return o.sendNote(5, 60, 200); }, {{0x95, 60, 127}}},
        {[](CMidiOut& o) { return o.sendPitchBend(3, 20000); }, {{0xE3, 127, 127}}},
        {[](CMidiOut& o) { return o.sendPitchBend(3, 16383); }, {{0xE3, 127, 127}}},
        {[](CMidiOut& o) { return o.sendPitchBend(3, -5); }, {{0xE3, 0, 0}}},
        {[](CMidiOut& o) { return o.sendPitchBend(3, 8192); }, {{0xE3, 0, 64}}},
        {[](CMidiOut& o) { return o.sendPitchBend(3, 8193); }, {{0xE3, 1, 64}}},
        {[](CMidiOut& o) { return o.sendBendRange(6, 12); },
         {{0xB6, 101, 0}, {0xB6, 100, 0}, {0xB6, 6, 12}}},
        {[](CMidiOut& o) { return o.sendTuning(0, 0.3); },
         {{0xB0, 101, 0},
          {0xB0, 100, 1},
          {0xB0, 6, 83},
          {0xB0, 101, 0},
          {0xB0, 100, 2},
          {0xB0, 6, 64}}},
        {[](CMidiOut& o) { return o.sendTuning(0, 1.25); },
         {{0xB0, 101, 0},
          {0xB0, 100, 1},
          {0xB0, 6, 80},
          {0xB0, 101, 0},
          {0xB0, 100, 2},
          {0xB0, 6, 65}}},
        {[](CMidiOut& o) { return o.sendTuning(0, -0.5); },
         {{0xB0, 101, 0},
          {0xB0, 100, 1},
          {0xB0, 6, 96},
          {0xB0, 101, 0},
          {0xB0, 100, 2},
          {0xB0, 6, 63}}},
        // Far beyond the range the registered parameters carry: both clamp.
        {[](CMidiOut& o) { return o.sendTuning(0, -1e9); },
         {{0xB0, 101, 0},
          {0xB0, 100, 1},
          {0xB0, 6, 64},
          {0xB0, 101, 0},
          {0xB0, 100, 2},
          {0xB0, 6, 0}}},
        {[](CMidiOut& o) { return o.sendTuning(0, 100.0); },
         {{0xB0, 101, 0},
          {0xB0, 100, 1},
          {0xB0, 6, 64},
          {0xB0, 101, 0},
          {0xB0, 100, 2},
          {0xB0, 6, 127}}},
    };
    Messages expected;
    for (const Case& c : cases) {
        QVERIFY(c.call(out));
        expected.insert(expected.end(), c.sent.begin(), c.sent.end());
    }
    // In the order sent.
    QCOMPARE(CJackSink::show(m_sink->take(expected.size())), CJackSink::show(expected));
}

void TestMidiOut::sendChecks_data()
{
    QTest::addColumn<Message>("message");
    QTest::addColumn<QString>("error");
    QTest::addColumn<Message>("sent");
    const QString send = "Fehler beim Senden von Midi-Nachricht: ";
    QTest::newRow("four bytes") << Message{0x90, 60, 80, 1} << send + "Unerlaubte Länge."
                                << Message{};
    QTest::newRow("one byte") << Message{0xC0} << send + "Unerlaubte Länge." << Message{};
    QTest::newRow("clock") << Message{0xF8, 0} << send + "Ungültiges Kommando (248)." << Message{};
    QTest::newRow("data byte as status")
        << Message{0x45, 1, 2} << send + "Ungültiges Kommando (69)." << Message{};
    QTest::newRow("data bytes clamped")
        << Message{0x92, 200, 128} << QString() << Message{0x92, 127, 127};
    QTest::newRow("two bytes") << Message{0xD1, 90} << QString() << Message{0xD1, 90};
}

void TestMidiOut::sendChecks()
{
    QFETCH(Message, message);
    QFETCH(QString, error);
    QFETCH(Message, sent);
    CMidiOut out;
    out.setDeviceName(m_port);
    QVERIFY(out.open());
    QCOMPARE(m_sink->take(32).size(), size_t(32));
    QCOMPARE(out.send(message), error.isEmpty());
    QCOMPARE(out.getErrorText(), error);
    out.sendNote(0, 1, 0); // a marker: nothing came before it when the send failed
    Messages expected;
    if (!sent.empty())
        expected.push_back(sent);
    expected.push_back({0x80, 1, 0});
    QCOMPARE(CJackSink::show(m_sink->take(expected.size())), CJackSink::show(expected));
}

void TestMidiOut::closedObject()
{
    CMidiOut out;
    QVERIFY(!out.isOpen());
    QCOMPARE(out.getErrorText(), QString());
    const std::vector<std::function<bool(CMidiOut&)>> calls = {
        [](CMidiOut& o) {
            return o.send({0x90, 60, 80});
        },
        [](CMidiOut& o) { return o.sendVolume(0, 1); },
        [](CMidiOut& o) { return o.sendExpression(0, 1); },
        [](CMidiOut& o) { return o.sendPan(0, 1); },
        [](CMidiOut& o) { return o.sendAllSoundOff(0); },
        [](CMidiOut& o) { return o.sendProgram(0, 1); },
        [](CMidiOut& o) { return o.sendNote(0, 60, 80); },
        [](CMidiOut& o) { return o.sendPitchBend(0, 1); },
        [](CMidiOut& o) { return o.sendBendRange(0, 1); },
        [](CMidiOut& o) { return o.sendTuning(0, 0.5); },
    };
    for (const auto& call : calls) {
        QVERIFY(!call(out));
        QCOMPARE(out.getErrorText(), kNotOpen);
    }
    // The same after a port was open and closed again.
    out.setDeviceName(m_port);
    QVERIFY(out.open());
    out.close();
    QVERIFY(!out.isOpen());
    m_sink->takeUntilMarker();
    for (const auto& call : calls)
        QVERIFY(!call(out));
    QCOMPARE(CJackSink::show(m_sink->takeUntilMarker()), CJackSink::show(Messages()));
}

void TestMidiOut::openFailures()
{
    CMidiOut out;
    // Names are compared exactly.
    out.setDeviceName(m_port.toUpper());
    QVERIFY(!out.open());
    QCOMPARE(out.getErrorText(),
             QString("Fehler beim Öffnen von Midi-Ausgabegerät '%1': Gerät nicht vorhanden.")
                 .arg(m_port.toUpper()));
    // A later success keeps the text of the failure.
    out.setDeviceName(m_port);
    QVERIFY(out.open());
    QCOMPARE(out.getErrorText(),
             QString("Fehler beim Öffnen von Midi-Ausgabegerät '%1': Gerät nicht vorhanden.")
                 .arg(m_port.toUpper()));
    out.close();

    // A missing SoundFont says so.
    QTemporaryDir dir;
    const QString missing = dir.filePath("GM.sf2");
    CMidiSynthPort::setSoundFontPath(missing);
    out.setDeviceName(QString());
    QVERIFY(!out.open());
    QCOMPARE(out.getErrorText(),
             QString("Fehler beim Öffnen von Midi-Ausgabegerät '%1': Die SoundFont-Datei '%2' "
                     "des internen Synthesizers fehlt (Paket fluid-soundfont-gm).")
                 .arg(CMidiSynthPort::getPortName(), missing));
    // A file that is no SoundFont.
    QFile bad(dir.filePath("bad.sf2"));
    QVERIFY(bad.open(QIODevice::WriteOnly));
    bad.write("RIFF0000");
    bad.close();
    CMidiSynthPort::setSoundFontPath(bad.fileName());
    QVERIFY(!out.open());
    QVERIFY(out.getErrorText().contains("nicht lesbar"));

    // Without any back end and without the internal synth there is no port at all.
    CMidiOut::setInternalSynthListed(false);
    CMidiOut::setSystemPortsListed(false);
    CMidiOut none;
    QVERIFY(none.getPortNames().isEmpty());
    QVERIFY(!none.open());
    QCOMPARE(none.getErrorText(),
             QString("Fehler beim Öffnen von Midi-Ausgabegerät: Kein einziges Gerät vorhanden."));
}

void TestMidiOut::internalSynthFirst()
{
    CMidiOut out;
    const QStringList names = out.getPortNames();
    QVERIFY(names.size() >= 2);
    QCOMPARE(names.first(), CMidiSynthPort::getPortName());
    QVERIFY(names.contains(m_port));
    // An empty name opens the first port: the internal synth.
    QVERIFY2(out.open(), qPrintable(out.getErrorText()));
    QVERIFY(out.getSynthPort());
    QVERIFY(out.sendNote(0, 69, 100));
    out.close();
    QVERIFY(!out.getSynthPort());
    // Nothing went to the JACK port.
    QCOMPARE(CJackSink::show(m_sink->takeUntilMarker()), CJackSink::show(Messages()));
    // Without the internal synth, the first system port comes first.
    CMidiOut::setInternalSynthListed(false);
    QCOMPARE(out.getPortNames().first(), names.at(1));
}

void TestMidiOut::closeSilencesUsedChannels()
{
    CMidiOut out;
    out.setDeviceName(m_port);
    QVERIFY(out.open());
    QCOMPARE(m_sink->take(32).size(), size_t(32));
    out.sendNote(3, 60, 100);
    out.sendNote(5, 62, 100);
    out.sendNote(5, 62, 0);
    out.sendNote(7, 64, 0); // a note-off alone does not make a channel sound
    out.sendProgram(9, 3);
    out.close();
    const Messages expected = {{0x93, 60, 100}, {0x95, 62, 100}, {0x85, 62, 0}, {0x87, 64, 0},
                               {0xC9, 3},       {0xB3, 120, 0},  {0xB5, 120, 0}};
    QCOMPARE(CJackSink::show(m_sink->take(expected.size())), CJackSink::show(expected));
    QCOMPARE(CJackSink::show(m_sink->takeUntilMarker()), CJackSink::show(Messages()));
    // A reopened port starts with a fresh client and no used channels.
    QVERIFY(out.open());
    QCOMPARE(CJackSink::show(m_sink->take(32)), CJackSink::show(openBurst()));
    out.close();
    QCOMPARE(CJackSink::show(m_sink->takeUntilMarker()), CJackSink::show(Messages()));
}

QTEST_GUILESS_MAIN(TestMidiOut)

#include "tst_midiout.moc"
