#pragma once

#include <QObject>
#include <QString>
#include <memory>

// Drives the session's Secret Service (gnome-keyring, as
// scripts/with-keyring.sh starts it) the way a player's desktop would: the
// login keyring locked and unlocked again, and an unlock prompt that shows
// until the test closes it. Tests that use it run with their own keyring
// (OWN_KEYRING), so no other test sees the keyring locked.
class KeyringControl
{
public:
    KeyringControl();
    ~KeyringControl();

    // Empty when the keyring can be driven; else why not.
    QString error() const { return m_error; }

    bool lock();
    // With the throwaway password of scripts/with-keyring.sh.
    bool unlock();
    bool isLocked() const;

    // From now on an unlock prompt shows and waits for closePrompts(): a
    // keychain job that needs the locked keyring waits meanwhile.
    bool holdPrompts();
    // The prompts go away as if the player closed them.
    void closePrompts();
    // Prompts asked for while held.
    int prompts() const;

private:
    class Prompter;
    std::unique_ptr<Prompter> m_prompter;
    QString m_error;
};
