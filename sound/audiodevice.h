#pragma once

#include <QAudio>
#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QList>
#include <QString>

// Brings Qt's audio back end up once, the way that a dying sound server cannot crash, and
// makes the process end without the back end's teardown at exit (see audiodevice.cpp);
// later calls do nothing. The functions below call it; a test program that uses Qt's audio
// itself calls it (tests/support/audiotest.h) before, so that it ends as the program does.
void startAudioBackEnd();

// Qt's devices of the direction, and its default device (null without a sound server).
// Every use of Qt's audio back end starts here.
QList<QAudioDeviceInfo> listAudioDevices(QAudio::Mode mode);
QAudioDeviceInfo defaultAudioDevice(QAudio::Mode mode);

// The format every device of the program runs: 16-bit signed little-endian PCM.
QAudioFormat pcm16Format(int channelCount, int sampleRate);

// Finds the sound device of the given direction by its name (an empty name: the default
// device) and checks that it takes 16-bit PCM with the given channel count and sample rate.
// On success *device and *format hold what to open; otherwise *error holds the text that
// tells the user why (the input's or the output's wording, after mode).
bool findAudioDevice(QAudio::Mode mode, const QString& name, int channelCount, int sampleRate,
                     QAudioDeviceInfo* device, QAudioFormat* format, QString* error);
