#pragma once

#include <functional>
#include <vector>

namespace torvel {

// A list of handlers run in the order they were added. Before-events refuse an
// operation by calling abortQuietly() (QuietAbort) or by throwing DatabaseError.
class Event {
public:
    using Handler = std::function<void()>;
    void add(Handler handler) { m_handlers.push_back(std::move(handler)); }
    // For a handler that must run before those already added (the edit-state
    // buttons are enabled before the record number is drawn).
    void prepend(Handler handler) { m_handlers.insert(m_handlers.begin(), std::move(handler)); }
    void operator()() const
    {
        for (const auto& handler : m_handlers) {
            handler();
        }
    }
    bool isEmpty() const { return m_handlers.empty(); }

private:
    std::vector<Handler> m_handlers;
};

} // namespace torvel
