#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace zaruvi {

// The layout routine of the main window: rows such as "Img21.top = H - Img21.height", applied in order
// on every size change. A row reads the current values of the controls it names, so it sees what the
// rows before it set. A row naming a control that does not exist (yet) is skipped.
class WindowLayout {
public:
    enum class Field { Top, Left, Width, Height, Transparent };

    // What the layout works on: the window's controls, found by name.
    class Controls {
    public:
        virtual ~Controls() = default;
        virtual std::optional<int> get(const QString& control, Field field) const = 0;
        // Only called for controls that get() knows.
        virtual void set(const QString& control, Field field, int value) = 0;
    };

    struct Term {
        int sign;        // +1 or -1
        QString control; // empty: the constant `value`; "W" / "H": the window's width / height
        Field field;
        int value;
    };
    struct Row {
        QString text;
        QString unlessLevel; // the row applies only while the menu level is not this one
        QString control;
        Field field;
        std::vector<Term> terms;
    };

    // Every row, in the order they are applied.
    static const std::vector<Row>& rows();
    // The table's lines, one row each (comments left out); every one of them must parse (a test holds it
    // to that).
    static QStringList rowTexts();
    // Parses one row; nullopt when it is not a row.
    static std::optional<Row> parse(const QString& text);

    // Applies every row for a window of `width` × `height` with `menuLevel` open.
    static void apply(Controls& controls, int width, int height, const QString& menuLevel);
};

} // namespace zaruvi
