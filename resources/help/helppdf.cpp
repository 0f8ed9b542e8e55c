// Renders a help page into the PDF manual, so that the printed manual and the page in the
// help viewer come from one source:
//   helppdf <page.html> <manual.pdf> <title>
// Pictures are found relative to the page. Runs without a display.

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

#include <cstdio>

namespace {

constexpr double kMarginMm = 20.0;
constexpr int kFontPointSize = 10;
// Screen pictures are printed smaller than the help viewer shows them, so that two of
// them fit on a page; small pictures (icons) keep their size.
constexpr double kPictureScale = 0.7;
constexpr int kSmallPicture = 100;

// Gives every large picture of the document kPictureScale of its own size.
void shrinkPictures(QTextDocument& doc)
{
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            if (!format.isValid())
                continue;
            const QImage image =
                doc.resource(QTextDocument::ImageResource, QUrl(format.name())).value<QImage>();
            if (image.isNull() || image.width() <= kSmallPicture)
                continue;
            format.setWidth(image.width() * kPictureScale);
            format.setHeight(image.height() * kPictureScale);
            QTextCursor cursor(&doc);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(format);
        }
    }
}

int fail(const char* what, const QString& file)
{
    std::fprintf(stderr, "helppdf: %s: %s\n", what, qPrintable(file));
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: helppdf <page.html> <manual.pdf> <title>\n");
        return 2;
    }
    const QString pageFile = args.at(1);
    const QString pdfFile = args.at(2);

    QFile page(pageFile);
    if (!page.open(QIODevice::ReadOnly))
        return fail("cannot read", pageFile);
    QTextDocument doc;
    doc.setDefaultFont(QFont(QStringLiteral("Liberation Sans"), kFontPointSize));
    // Relative picture paths are resolved against the page's own address.
    doc.setMetaInformation(QTextDocument::DocumentUrl,
                           QUrl::fromLocalFile(QFileInfo(pageFile).absoluteFilePath()).toString());
    doc.setHtml(QString::fromUtf8(page.readAll()));
    shrinkPictures(doc);

    {
        QPdfWriter writer(pdfFile);
        writer.setTitle(args.at(3));
        writer.setCreator(QStringLiteral("Quorilo"));
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                         QPageLayout::Millimeter));
        doc.print(&writer);
    } // the file is complete once the writer is gone
    // QPdfWriter reports no write errors: check that a file came out.
    if (QFileInfo(pdfFile).size() == 0)
        return fail("cannot write", pdfFile);
    return 0;
}
