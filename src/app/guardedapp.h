#pragma once
// The program's application object: nothing thrown in an event handler ends
// the program. What escapes a handler is caught at the application's
// dispatch, the library's error box tells its number and description, any
// transaction the handler left open on the company's files is rolled back,
// and the program goes on with every window as it was.

#include <QApplication>

namespace vv {
struct ErrInfo;
}

namespace vv::app {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The library's box for an error no routine trapped: "Vantrel library
// detected following error.", the number and description, the support
// request; error icon, titled "Vantrel internal error".
void showUntrappedError(const ErrInfo& e);

} // namespace vv::app
