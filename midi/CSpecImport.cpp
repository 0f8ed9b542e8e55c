#include "midi/CSpecImport.h"

#include "foundation/fatalerror.h"
#include "foundation/filetools.h"
#include "kernel/CKernel.h"
#include "kernel/CSongDoc.h"
#include "midi/CMidiParser.h"
#include "midi/CMidiParserAnalysis.h"
#include "midi/CTrovex.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace {

// Removes the temporary files it names when the import returns.
class CTempFiles
{
public:
    CTempFiles() = default;
    CTempFiles(const CTempFiles&) = delete;
    CTempFiles& operator=(const CTempFiles&) = delete;
    ~CTempFiles()
    {
        for (const QString& path : m_paths)
            QFile::remove(path);
    }
    const QString& add(const QString& path)
    {
        m_paths.push_back(path);
        return path;
    }

private:
    std::vector<QString> m_paths;
};

} // namespace

CSpecImport::CSpecImport(CTrovex* trovex)
    : m_trovex(trovex      ? trovex
               : g_pKernel ? g_pKernel->getTrovex()
                           : nullptr)
{}

CSpecImport::~CSpecImport()
{
    m_analysis.reset(); // before the reader it reads
    m_parser.reset();
}

bool CSpecImport::fail(const QString& text)
{
    m_errorText = text;
    return false;
}

void CSpecImport::getVoices(std::vector<QString>& names, std::vector<int>& chordLevels) const
{
    names = m_voiceNames;
    chordLevels = m_chordLevels;
}

bool CSpecImport::import(const QString& fileName, int countInBars,
                         const CSpecImportOptions& options)
{
    if (countInBars < 0)
        fatalError("CSpecImport::import - Negative count-in");
    m_analysis.reset();
    m_parser.reset();
    m_errorText.clear();

    const QString suffix = QFileInfo(fileName).suffix().toLower();
    m_isVnlFile = suffix == QLatin1String("vnlx") || suffix == QLatin1String("vnl");
    m_suffix = m_isVnlFile ? suffix : QString();
    m_vnlBytes.clear();
    m_firstItemFlag = false;
    m_options = options;
    CTempFiles temps;

    // A file compiled into the program is read from a copy in the temporary folder.
    QString path = fileName;
    if (fileName.startsWith(QLatin1Char(':'))) {
        const QString copy = temps.add(getUniqueFilePath(
            QDir(QDir::tempPath()), QStringLiteral("importFile"), QLatin1Char('.') + suffix));
        std::vector<char> bytes;
        if (!readFileBytes(fileName, bytes) || !writeFileBytes(copy, bytes))
            return fail(tr("Fehler beim Kopieren der Datei '%1' nach '%2'.").arg(fileName, copy));
        path = copy;
    }

    QString midiPath = path;
    if (m_isVnlFile) {
        if (!readFileBytes(path, m_vnlBytes))
            return fail(tr("Fehler beim Lesen des Inhalts der Datei '%1'.").arg(path));
        midiPath = temps.add(getUniqueFilePath(QDir(QDir::tempPath()), QStringLiteral("midiFile"),
                                               QStringLiteral(".tmp")));
        if (!convertNotationFile(path, midiPath))
            return false;
    }

    m_parser = std::make_unique<CMidiParser>();
    if (!m_parser->parseFile(midiPath))
        return fail(m_parser->getErrorText());
    m_analysis = std::make_unique<CMidiParserAnalysis>(m_parser.get());
    m_analysis->getTimeSignature(m_timeSig);
    m_countInOffset = CRational(countInBars, 1) * m_timeSig.getLength();
    const double offset = m_countInOffset.toDouble();
    if (!m_isVnlFile)
        m_analysis->getKeySignature(m_key);

    m_analysis->createTempoMap(m_tempoMap, offset);
    std::vector<int> voiceTracks;
    m_analysis->createVoices(m_voiceNames, m_voiceChannels, m_sampleMaps, m_lyricTabs, &voiceTracks,
                             offset);
    if (m_voiceNames.empty())
        return fail(tr("Fehler: Die Datei enthält keine einzige Stimme."));
    // The document takes the template's length for its takes: a template beyond the limit
    // is refused before anything is allocated for it.
    if (!m_tempoMap.isValid())
        return fail(tr("Fehler: Die Tempoangaben der Datei sind ungültig."));
    if (CSongDoc::calcSpecDuration(m_sampleMaps, m_tempoMap) > CSongDoc::kMaxDuration)
        return fail(tr("Fehler: Die Vorlage dauert länger als %1 Minuten.")
                        .arg(CSongDoc::kMaxDuration / 60.0));

    const size_t n = m_voiceNames.size();
    m_chordLevels.resize(n);
    for (size_t i = 0; i < n; ++i)
        m_chordLevels[i] = std::max(1, m_sampleMaps[i].getMaxNoteCount());
    m_staffIdsA.assign(n, 0);
    m_staffIdsB.assign(n, 0);
    m_staffTranspositions.assign(n, 0);
    if (m_isVnlFile)
        takeStaffAttributes(voiceTracks);
    return true;
}

bool CSpecImport::convertNotationFile(const QString& path, const QString& midiPath)
{
    if (!m_trovex)
        return fail(QCoreApplication::translate(
            "CTrovex", "Fehler: Die trovex-Bibliothek wurde nicht geladen."));
    m_trovex->setImportOptions(m_options);
    if (!m_trovex->loadFile(path) || !m_trovex->convertToMidi(midiPath))
        return fail(m_trovex->getErrorText());
    m_trovex->getKeySignature(m_key);
    m_firstItemFlag = m_trovex->getFirstItemFlag();
    return true;
}

void CSpecImport::takeStaffAttributes(const std::vector<int>& voiceTracks)
{
    std::vector<int> idA, idB, transp, tracks;
    m_trovex->getStaffAttributes(idA, idB, &transp, &tracks);
    for (size_t v = 0; v < m_voiceNames.size() && v < voiceTracks.size(); ++v) {
        const auto staff = std::find(tracks.begin(), tracks.end(), voiceTracks[v]);
        if (staff == tracks.end())
            continue;
        const size_t s = size_t(staff - tracks.begin());
        m_staffIdsA[v] = idA[s];
        m_staffIdsB[v] = idB[s];
        m_staffTranspositions[v] = transp[s];
    }
}
