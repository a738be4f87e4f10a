#pragma once
// A progress bar shown for one step of work: shown from the step's start and
// hidden when the step ends, however it ends (an error included), so no bar
// stays on the window at its last value.

#include <QPointer>
#include <QProgressBar>

namespace vv::ui {

class ProgressStep {
public:
    explicit ProgressStep(QProgressBar* bar) : m_bar(bar)
    {
        if (!m_bar)
            return;
        m_bar->setValue(m_bar->minimum());
        m_bar->setVisible(true);
    }
    ~ProgressStep()
    {
        if (m_bar)
            m_bar->setVisible(false);
    }
    ProgressStep(const ProgressStep&) = delete;
    ProgressStep& operator=(const ProgressStep&) = delete;

private:
    QPointer<QProgressBar> m_bar;
};

} // namespace vv::ui
