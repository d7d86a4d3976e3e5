#include "course_data/SpeakPinyin.h"

#include "course_data/AppFolder.h"
#include "course_data/PinyinNotation.h"

namespace zaruvi {

void SpeakPinyin(const QString& text, SyllableVoice& voice, PendingSyllables& pending) {
    // This run keeps its own rest: a nested run started while messages are processed replaces the
    // shared pending syllables, and this one afterwards goes on with its own.
    QString rest = PinyinNotation::replaceScriptG(text);
    if (!rest.endsWith(u' '))
        rest += u' ';
    for (int pass = 0; pass < kMaxSyllablePasses; ++pass) {
        const qsizetype space = rest.indexOf(u' ');
        if (space <= 0)
            break;
        const QString syllable = rest.left(space);
        rest = rest.mid(space + 1);
        pending.text = rest;
        const std::optional<QString> numbered = PinyinNotation::numberedForm(syllable);
        if (!numbered)
            continue;
        const QString path =
            AppFolder::current().path(QStringLiteral("data/mp3/") + *numbered + QStringLiteral(".mp3"));
        if (!voice.openSyllable(path))
            break;
        voice.processEvents();
        voice.startSyllable();
        voice.sleepMs(kSyllablePauseMs);
    }
}

} // namespace zaruvi
