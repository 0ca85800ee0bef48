/*
 * Answers each store call with that call's own error, through the handler and before the call
 * returns, so a handler must be ready for an answer while its caller is still running.
 */
#pragma once

#include "platform/StoreBilling.h"

// A desktop has no store: its initialisation fails.
class DesktopStoreBilling : public StoreBilling
{
public:
    void setHandler(Handler handler) override { m_handler = std::move(handler); }
    void initialise(const QString &) override { answer(Result::InitError); }
    void restore(const QStringList &) override { answer(Result::RestoreError); }
    void purchase(const QString &) override { answer(Result::PurchaseError); }
    void consume(const QString &) override { answer(Result::ConsumeError); }

private:
    // Without a handler the answer is dropped, not kept for a later one.
    void answer(Result result)
    {
        if (m_handler)
            m_handler(result, QStringLiteral("no store on this device"));
    }
    Handler m_handler;
};
