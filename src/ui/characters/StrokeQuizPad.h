#pragma once

#include "characters/StrokeQuiz.h"
#include "characters/StrokeQuizTexts.h"

#include <QTimer>
#include <QWidget>

#include <optional>

namespace zaruvi {

// The stroke-order quiz over the writing pad: a practice grid with the character's grey outline, on
// which the learner writes stroke by stroke. An accepted stroke shows in its clean form, a rejected one
// fades out, and after repeated misses the expected stroke is shown as a hint. The pad's own drawing is
// not touched: this widget lies over it while the quiz is on.
class StrokeQuizPad : public QWidget {
    Q_OBJECT
public:
    explicit StrokeQuizPad(QWidget* parent = nullptr);

    // Starts the quiz on a character (nullopt: no stroke data, `message` says why).
    void start(const std::optional<CharacterStrokes>& character, const QString& message = QString());
    void restart();
    void setOutlineShown(bool shown);
    // The interface language's code for the quiz's messages.
    void setLanguageCode(const QString& code);
    bool outlineShown() const { return m_outline; }

    const std::optional<StrokeQuiz>& quiz() const { return m_quiz; }
    QString status() const { return m_status; }
    // The short result once the character is written; empty before.
    QString result() const { return m_result; }
    // Rejected strokes still fading.
    int fadingCount() const { return int(m_fading.size()); }

    // The practice grid's square, and glyph units (1024 em, y up) to widget points and back.
    QRectF gridRect() const;
    QPointF toWidget(QPointF glyph) const;
    QPointF toGlyph(QPointF widget) const;

Q_SIGNALS:
    void strokeJudged(const StrokeJudgement& judgement);
    void finished();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Fading {
        QList<QPointF> points; // widget points
        double opacity = 1;
    };
    void judge();
    void fade();
    void showProgress(const StrokeJudgement* last);

    std::optional<StrokeQuiz> m_quiz;
    bool m_outline = true;
    bool m_writing = false;
    QList<QPointF> m_ink; // the stroke being written, widget points
    QList<Fading> m_fading;
    QTimer m_fadeTimer;
    QString m_languageCode = QStringLiteral("3");
    QString m_status;
    QString m_result;
};

} // namespace zaruvi
