// Fuzzes the project-file reader. The first byte picks the device (bit 0: sequential, size
// unknown); the rest is a project file. A file that loads must hold the document's
// invariants, storing it again, loading that and storing once more gives the same bytes,
// and the template's target tones, notation and lyrics can be built again from what it
// holds (as a transposition does) without breaking them.
#include "kernel/CProjectFile.h"
#include "kernel/CSongDoc.h"
#include "tests/fuzz/fuzzinput.h"

#include <QBuffer>

#include <cstddef>
#include <cstdint>

namespace {

QByteArray storedForm(CSongDoc& doc)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    fuzzCheck(CProjectFile::write(buffer, doc));
    return buffer.data();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > g_fuzzMaxInput)
        return 0;
    CFuzzInput input(data + 1, size - 1, data[0] & 1);
    const std::unique_ptr<CSongDoc> loaded = CSongDoc::createForLoading();
    CSongDoc& doc = *loaded;
    const CProjectFile::ReadResult result = CProjectFile::read(*input.stream().device(), doc);
    // The seeds are valid project files: with QUORILO_FUZZ_EXPECT_OK set, each must load.
    if (fuzzExpectsCleanLoad())
        fuzzCheck(result == CProjectFile::readOk);
    if (result != CProjectFile::readOk)
        return 0;
    fuzzCheck(doc.checkInvariants());
    const QByteArray bytes = storedForm(doc);
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::unique_ptr<CSongDoc> again = CSongDoc::createForLoading();
    fuzzCheck(CProjectFile::read(buffer, *again) == CProjectFile::readOk);
    fuzzCheck(storedForm(*again) == bytes);

    // A notation file's score is read through the conversion library, which is not here.
    if (!doc.isFromNotationFile()) {
        doc.setSpTonesFromMidiVoice(doc.getPractVoice(), doc.getVoicePart());
        doc.updatePractVoiceScore();
        doc.updateLyrics();
        fuzzCheck(doc.checkInvariants());
    }
    return 0;
}
