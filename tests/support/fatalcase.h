#pragma once

// fatalError ends the process, so broken preconditions are checked in a child: the
// test program started again as "<program> --fatal-case <name>". The child runs
// without a QApplication, so fatalError writes its text to stderr and exits with 1.
//
//   int main(int argc, char** argv) {
//       int rc = 0;
//       if (fatalcase::runIfRequested(argc, argv, fatalCases(), rc)) return rc;
//       QApplication app(argc, argv); ... QTest::qExec(...)
//   }

#include <QString>

#include <functional>
#include <map>

namespace fatalcase {

using Cases = std::map<QString, std::function<void()>>;

// Runs the named case when the program was started for one and returns true; rc is
// then 2 when the case came back (no fatal error) and 3 for an unknown name.
bool runIfRequested(int argc, char** argv, const Cases& cases, int& rc);

// Starts the program again for the case; true when it ended with exit code 1 and its
// stderr contains `message`, else false with the reason in *why.
bool expectFatal(const QString& name, const QString& message, QString* why = nullptr);

} // namespace fatalcase
