#pragma once

#include <QObject>

// What follows from one act of the user: the requests sent while the act is
// handled, and those sent while their answers are handled (the reload a
// write's success sends), to the last one. Whoever must know when all of it
// has ended (a list that takes no press until its rows are made anew) is the
// trail; NetRequestObjecet offers every request it sends to the trail current
// then, and runs the handling of a joined request's answer inside its trail.
class RequestTrail : public QObject
{
public:
    explicit RequestTrail(QObject *parent = nullptr);
    ~RequestTrail() override;

    // The trail requests sent now are offered to: the one made current last
    // that is still alive; null when none is.
    static RequestTrail *current();

    // Makes trail current while the scope lives; a null trail changes nothing.
    // Scopes may end in any order (one opened for a press ends from the event
    // loop).
    class Scope
    {
    public:
        explicit Scope(RequestTrail *trail);
        ~Scope();
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        quint64 m_ticket = 0;
    };

    // For the request kit: request is sent now, and joins the current trail
    // if that takes it; it has ended (its last signal handled, or it went).
    static void offer(QObject *request);
    static void leave(QObject *request);
    // The trail request joined, or null.
    static RequestTrail *of(const QObject *request);

protected:
    // A request sent while the trail is current: true when it joins. A joined
    // request is told to leaveRequest() exactly once, when its last signal
    // has been handled or it goes before that.
    virtual bool joinRequest(QObject *request) = 0;
    virtual void leaveRequest(QObject *request) = 0;
};
