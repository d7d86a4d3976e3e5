#pragma once

#include <QColor>
#include <QHash>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace mouth {

// One point of an outline: `corner` points are passed without rounding; `follow` is how far the point
// moves with the jaw (paths of the tongue's underside).
struct OutlinePoint {
    QPointF at;
    bool corner = false;
    double follow = 1;
};

struct Outline {
    QString name;
    std::optional<QColor> fill, stroke;
    double strokeWidth = 0;
    std::vector<OutlinePoint> points;
};

// The static drawing and its reference points (course/articulation/anatomy.tsv).
struct Anatomy {
    QHash<QString, Outline> outlines; // closed outlines and open paths by name
    QStringList order;                // outline names in the order they are listed
    QHash<QString, QPointF> points;
    QHash<QString, QList<double>> values;

    const Outline& outline(const QString& name) const;
};

// Where the speech organs are for one sound (course/articulation/poses.tsv).
struct Pose {
    QString name;
    double jaw = 0, gap = 0, protrude = 0, lipIn = 0, velum = 0;
    QPointF tongue[6]; // tip, blade, front, dorsum, back, root
    QString note;
};

enum Effect { Air = 1, Nose = 2, Puff = 4, Hiss = 8, Voice = 16 };

struct Step {
    QString pose;
    int move = 0, hold = 0;
    int effects = 0;
};

// One movie (course/articulation/sounds.tsv).
struct Sound {
    QString movie, letter, ipa, kind, caption;
    std::vector<Step> script;
};

struct Tables {
    Anatomy anatomy;
    QHash<QString, Pose> poses;
    std::vector<Sound> sounds;
};

// Reads the three tables of a folder; on a fault returns nothing and says where in `error`.
std::optional<Tables> readTables(const QString& folder, QString* error);
std::optional<std::vector<Step>> parseScript(const QString& text, QString* error);

} // namespace mouth
