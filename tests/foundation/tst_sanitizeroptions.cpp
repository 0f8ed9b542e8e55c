// The test script runs every test with strict AddressSanitizer options. This test only
// passes when they reach the test programs: each case runs in a child process and makes
// a fault that ASan reports only with its option on.
#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <cstdlib>
#include <cstring>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUORILO_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define QUORILO_ASAN 1
#endif

namespace {

volatile char* volatile s_escaped = nullptr;

// Leaves the address of one of its locals behind; noinline so that the frame really ends.
__attribute__((noinline)) void leaveAddressOfLocal()
{
    volatile char local[64];
    local[0] = 1;
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
    s_escaped = local; // on purpose: the test reads it after the frame has ended
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif
}

int runChild(const QByteArray& fault)
{
    if (fault == "stack-use-after-return") {
        leaveAddressOfLocal();
        return s_escaped[0]; // reported only with detect_stack_use_after_return
    }
    if (fault == "strict-string") {
        // Digits, then a letter and no terminator: strtol stops at the letter, so only
        // strict_string_checks looks for the terminator and runs past the block.
        char* text = static_cast<char*>(std::malloc(4));
        std::memcpy(text, "12ab", 4);
        char* end = nullptr;
        const long value = std::strtol(text, &end, 10);
        std::free(text);
        return int(value) == 12 ? 0 : 2;
    }
    return 3;
}

} // namespace

class TestSanitizerOptions : public QObject
{
    Q_OBJECT

private slots:
    void optionsReachTests_data()
    {
        QTest::addColumn<QByteArray>("fault");
        QTest::addColumn<QByteArray>("report");
        QTest::newRow("detect_stack_use_after_return")
            << QByteArray("stack-use-after-return") << QByteArray("stack-use-after-return");
        QTest::newRow("strict_string_checks")
            << QByteArray("strict-string") << QByteArray("heap-buffer-overflow");
    }

    void optionsReachTests()
    {
#ifndef QUORILO_ASAN
        QSKIP("built without AddressSanitizer");
#endif
        QFETCH(QByteArray, fault);
        QFETCH(QByteArray, report);
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--fault"), QString::fromLatin1(fault)});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray err = child.readAllStandardError();
        QVERIFY2(child.exitCode() != 0, "the fault went unreported: options lost");
        QVERIFY2(err.contains("ERROR: AddressSanitizer: " + report), err.constData());
    }
};

int main(int argc, char** argv)
{
    if (argc == 3 && qstrcmp(argv[1], "--fault") == 0)
        return runChild(argv[2]);
    QCoreApplication app(argc, argv);
    TestSanitizerOptions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sanitizeroptions.moc"
