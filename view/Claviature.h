#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QStatusBar>
#include <QString>
#include <QWidget>

#include <unordered_map>
#include <vector>

class QPainter;

// Colour and slant of the octave labels on the C keys ("C4").
struct CMarkerStyle
{
    QColor colour = QColor(0, 0, 0);
    bool italic = false;

    bool operator==(const CMarkerStyle& other) const
    {
        return colour == other.colour && italic == other.italic;
    }
    bool operator!=(const CMarkerStyle& other) const { return !(*this == other); }
};

// The piano keyboard: one key per semitone of a range whose lowest and highest keys are
// white. Horizontal (low pitches left, key backs at the top) or vertical (low pitches at
// the bottom, key backs at the left); key widths linear in pitch or in frequency; keys
// with a front edge or flat. Keys are drawn from pictures cached per key width and state,
// then colour marks, octave separators, the C labels and an overlay of the owner.
//
// Under the mouse it reports clicks and keys going down and up (it makes no sound):
// mouse mode 0 clicks only; 1 a key is down while the left button holds it, dragging
// moves the held key; 2 as 1, but while the hold pedal (Ctrl or Shift) is down every key
// entered with the left button toggles and stays down until the pedal is released.
//
// Pitches are MIDI numbers (60 = C4, negative ones allowed). The layout works in
// horizontal coordinates: x along the pitch axis from 0 to the keyboard's length, y across
// from 0 (back of the keys) to the white-key length. Every rectangle handed out is in
// widget coordinates.
class Claviature : public QWidget
{
    Q_OBJECT

public:
    // The owner's overlay, run at the end of every paint with the owner's data, this
    // keyboard, its painter (widget coordinates) and the paint rectangle.
    using PaintCallback = void (*)(void* data, Claviature* clav, QPainter* painter,
                                   const QRect& rect);

    explicit Claviature(QWidget* parent = nullptr);
    ~Claviature() override;

    // Length of a white key as a multiple of the distance of two semitones.
    static double keyLengthF() { return 6.8; }
    // The smallest white-key range [lowPitch, highPitch] that covers the pitch window
    // pitchLow..pitchHigh shown on `pixels` pixels, and the length and offset in pixels
    // of a keyboard of that range whose keys line up with the window (the keyboard starts
    // `offset` pixels before the window). With linearFrq the window is linear in frequency.
    static void calcClavArea(double pitchLow, double pitchHigh, int pixels, bool linearFrq,
                             int& lowPitch, int& highPitch, int& length, int& offset);

    // Both ends must be white keys and low <= high (else fatal). A new range clears the
    // marks, cursors and keys that are down (without signals).
    void setPitches(int low, int high);
    void setOrientation(Qt::Orientation orientation);
    void setLinearFrq(bool on);
    void setFlatKeys(bool on);
    void setCMarker(bool on);
    void setCMarkerText(const QString& text);
    void setCMarkerStyle(const CMarkerStyle& style);
    // Octaves that use a style of their own; both vectors of one size (else fatal).
    void setCMarkerCustom(const std::vector<int>& octaves, const std::vector<CMarkerStyle>& styles);
    // Colour marks (transparent = none); pitches outside the range are ignored.
    void setKeyCol(int pitch, const QColor& colour);
    // Clears every mark, then marks the one key (INT_MIN marks nothing).
    void setSingleKeyCol(int pitch, const QColor& colour);
    // One colour per key, lowest first; another count is ignored.
    void setKeyCols(const std::vector<QColor>& colours);
    void setOctSepCol(const QColor& colour);
    void setKeyCursor(int pitch, const QCursor& cursor);
    void setKeyCursors(const std::vector<QCursor>& cursors);
    void setPaintCallback(void* data, PaintCallback callback);

    // 0, 1 or 2 (see above); a change lets every key up without signals.
    void setMouseMode(int mode);
    // Lets every key up without signals (owners stop the sound themselves).
    void resetKeys();
    // Which hover texts show: 1 key name and octave, 2 MIDI number, 4 pedal hint (mode 2).
    void setStatusFlags(int flags);
    // Where the hover texts go; none switches them off.
    void setStatusBar(QStatusBar* statusBar);
    void setEnglishToneNames(bool english);
    // Names of the pitch classes C to B for the hover texts, or none for the built-in
    // names; another count is fatal.
    void setToneNames(const std::vector<QString>& names);

    Qt::Orientation orientation() const { return m_orient; }
    int minPitch() const { return m_lowPitch; }
    int maxPitch() const { return m_highPitch; }
    int keyCount() const { return m_numKeys; }
    bool isLinearFrq() const { return m_linearFrq; }
    bool isFlatKeys() const { return m_flatKeys; }
    bool isCMarker() const { return m_cMarker; }
    QString getCMarkerText() const { return m_cMarkerText; }
    CMarkerStyle getCMarkerStyle() const { return m_cMarkerStyle; }
    QColor getOctSepCol() const { return m_octSepCol; }
    int getMouseMode() const { return m_mouseMode; }
    int getStatusFlags() const { return m_statusFlags; }
    QStatusBar* getStatusBar() const { return m_statusBar; }
    bool isEnglishToneNames() const { return m_englishToneNames; }
    bool hasPitch(int pitch) const { return pitch >= m_lowPitch && pitch <= m_highPitch; }
    QColor getKeyCol(int pitch) const;
    QCursor getKeyCursor(int pitch) const;
    // The key is down (pressed by the mouse or held by the pedal).
    bool isKeyDown(int pitch) const;
    // The picture a key is drawn with: flag 1 pressed, 2 the short shadow of a raised
    // neighbour, 4 the long shadow a black key casts on its sunk upper neighbour. Only 0,
    // 1, 3 and 4 occur. 0 outside the range.
    int getKeyState(int pitch) const;
    // How many key pictures the caches hold now.
    int getCachedPictureCount() const;

    // A key's rectangle; with visiblePart a white key keeps only the part beside its
    // black neighbours. A pitch outside the range is fatal.
    QRectF getKeyRect(int pitch, bool visiblePart) const;
    // The pitch of the key under the pixel (black keys first), INT_MIN over no key.
    int getPitchAt(int x, int y) const;
    // The octave separators: the border between every B and the C above it (not after the
    // highest key), as positions along the keyboard from its low end and pen widths.
    void getOctSepLines(std::vector<double>& positions, std::vector<double>& widths) const;

signals:
    void si_keyClicked(int nPitch, Qt::MouseButton button);
    void si_keyPressed(int nPitch);
    void si_keyReleased(int nPitch);

protected slots:
    // The hold pedal from the keyboard modifiers; in mode 2 its release lets the keys up.
    void on_updatePedal();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // A C label ready to draw: rectangle (widget coordinates), text, colour and font.
    struct Label
    {
        QRectF rect;
        QString text;
        QColor colour;
        QFont font;
    };

    // Key geometry for one widget size, in horizontal coordinates.
    struct Layout
    {
        QSize size{-1, -1}; // the widget size it was made for
        double clavLength = 1.0;
        double clavBreadth = 1.0;
        int blackKeyLength = 1;
        double semitoneWidth = 1.0;
        std::vector<double> keyStart, keyEnd;   // rounded
        std::vector<double> keyStartF, keyEndF; // unrounded
        std::vector<QRectF> keyRects, keyRectsF;
        bool markerFontOk = false;
        QFont markerFont;
        std::vector<Label> labels;
    };

    void initPitches(int low, int high);
    void relayout();
    // Lays the keys out again when the widget's size changed since the last layout (a
    // hidden keyboard gets its resize event only when shown or grabbed).
    const Layout& layout() const;
    void calcKeyRects() const;
    double toLinearFrqPos(double x) const;
    QRectF toWidget(const QRectF& r) const;
    QRectF getLabelRect(int pitch, bool meanWidth) const;
    static bool fitMarkerFont(const QString& text, const QRectF& rect, bool italic, QFont& font);
    void calcLabels() const;
    int keyState(int index) const;

    // A picture for a key of width x height pixels in the horizontal layout, and a painter
    // on it set up to paint in those coordinates (turned for the vertical layout, so that
    // the picture is drawn without a transformation).
    QPixmap newKeyPicture(int width, int height, double dpr, const QColor& fill) const;
    void beginKeyPicture(QPainter& painter, int width) const;
    const QPixmap& getWhiteKeyPixmap(int width, int state, double dpr);
    const QPixmap& getBlackKeyPixmap(int width, int state, double dpr);
    void paintWhiteKey(QPainter* painter, const QRectF& rect, int state) const;
    void paintBlackKey(QPainter* painter, const QRectF& rect, int state) const;
    // The tiny keys and the key pictures are painted in widget coordinates.
    void paintTinyWhiteKey(QPainter* painter, const QRectF& rect, int state) const;
    void paintTinyBlackKey(QPainter* painter, const QRectF& rect) const;
    void paintKeys(QPainter* painter, double clip0, double clip1, bool black, double dpr);
    void paintCMarkers(QPainter* painter, const QRect& paintRect) const;
    // Width of the shadow a black key of picture width len casts beside it.
    int blackShadowWidth(int len) const;

    int pitchOf(int index) const { return m_lowPitch + index; }
    // The key under a widget position as an index, -1 for none.
    int keyIndexAt(const QPoint& pos) const;
    // Hover key and cursor for the pointer at pos; renews the texts when the key changed.
    void updateHover(const QPoint& pos);
    // The left button moved the held key from `oldKey` to the hover key.
    void moveHeldKey(int oldKey);
    // The left button went up: in modes 1 and 2 without pedal the held key goes up.
    void endHold();
    // Sets a key's flag; only a change repaints and emits pressed or released.
    void setKeyDown(int index, bool down);
    void clearKeysQuietly();
    void updateStatusText();

    Qt::Orientation m_orient = Qt::Horizontal;
    int m_lowPitch = 21;
    int m_highPitch = 108;
    int m_numKeys = 88;
    std::vector<bool> m_blackKey;
    bool m_linearFrq = false;
    bool m_flatKeys = false;
    std::vector<QColor> m_keyCols;
    QColor m_octSepCol = QColor(Qt::transparent);
    bool m_cMarker = false;
    QString m_cMarkerText = QStringLiteral("C");
    CMarkerStyle m_cMarkerStyle;
    std::vector<int> m_cMarkerOctaves{4};
    std::vector<CMarkerStyle> m_cMarkerOctaveStyles{CMarkerStyle{QColor(255, 0, 0), true}};
    void* m_paintCallbackData = nullptr;
    PaintCallback m_paintCallback = nullptr;
    std::vector<QCursor> m_keyCursors;
    int m_mouseMode = 0;
    int m_statusFlags = 7;
    QPointer<QStatusBar> m_statusBar;
    bool m_englishToneNames = false;
    std::vector<QString> m_toneNames;

    mutable Layout m_layout;
    // Key pictures by width * 8 + state, made for the device pixel ratio m_cacheDpr and,
    // in the vertical layout, turned as the keys are.
    mutable std::unordered_map<int, QPixmap> m_whitePixmaps;
    mutable std::unordered_map<int, QPixmap> m_blackPixmaps;
    double m_cacheDpr = 1.0;

    int m_hoverKey = -1;
    bool m_mouseDown = false;
    std::vector<bool> m_pressed;
    bool m_pedal = false;
};
