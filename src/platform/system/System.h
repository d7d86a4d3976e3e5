#pragma once

#include <QDateTime>
#include <QString>

namespace zaruvi {

// What the program asks of the operating system outside files: the default language, the Internet
// test, the clock, random draws and a blocking pause. One real backend; tests use FakeSystem.
class System {
public:
    virtual ~System() = default;

    // 1028 Traditional Chinese (Taiwan), 2052 Simplified Chinese (PRC), 1041 Japanese, 1033 English, …
    virtual int defaultLanguageId() const = 0;
    virtual bool isInternetConnected() const = 0;
    virtual QDateTime now() const = 0;
    // Seeds the generator from the clock.
    virtual void randomize() = 0;
    // A whole number in [0, range).
    virtual int random(int range) = 0;
    // Waits without processing window messages.
    virtual void sleepMs(int ms) = 0;
};

// Maps a locale name (zh_TW, zh_CN, ja_JP, …) to a language identifier.
int LanguageIdForLocaleName(const QString& localeName);

class LinuxSystem final : public System {
public:
    int defaultLanguageId() const override;
    bool isInternetConnected() const override;
    QDateTime now() const override;
    void randomize() override;
    int random(int range) override;
    void sleepMs(int ms) override;

private:
    unsigned m_state = 1;
};

class FakeSystem final : public System {
public:
    int languageId = 1033;
    bool internet = false;
    QDateTime clock = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
    QList<int> draws; // answers of random(), in order; 0 once used up
    int slept = 0;    // total ms asked to sleep
    int randomizeCalls = 0;

    int defaultLanguageId() const override { return languageId; }
    bool isInternetConnected() const override { return internet; }
    QDateTime now() const override { return clock; }
    void randomize() override { ++randomizeCalls; }
    int random(int range) override {
        const int v = draws.isEmpty() ? 0 : draws.takeFirst();
        return range > 0 ? v % range : 0;
    }
    void sleepMs(int ms) override {
        slept += ms;
        clock = clock.addMSecs(ms);
    }
};

} // namespace zaruvi
