#pragma once
// While it lives, every message is looked at before the scripted service
// answers it: whether the connection still held a write transaction then.

#include "platform/db/connection.h"
#include "platform/ui/messages.h"

#include <QString>
#include <memory>
#include <vector>

namespace vv::test {

class CommittedProbe : public ui::MessageService {
public:
    explicit CommittedProbe(db::Connection& cn) : m_cn(cn) {}

    // Installs a probe in front of the service in force; removed again when the handle goes.
    class Handle {
    public:
        explicit Handle(db::Connection& cn)
        {
            auto probe = std::make_unique<CommittedProbe>(cn);
            m_probe = probe.get();
            m_probe->m_next = ui::setMessageService(std::move(probe));
        }
        ~Handle() { ui::setMessageService(std::move(m_probe->m_next)); }
        // The messages shown while a write transaction was open.
        const std::vector<QString>& shownInTransaction() const { return m_probe->m_inTransaction; }

    private:
        CommittedProbe* m_probe;
    };

    int msgBox(const QString& prompt, int buttons, const QString& title) override
    {
        if (m_cn.inTransaction())
            m_inTransaction.push_back(prompt);
        return m_next->msgBox(prompt, buttons, title);
    }
    std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText,
                                    bool password) override
    {
        if (m_cn.inTransaction())
            m_inTransaction.push_back(prompt);
        return m_next->inputBox(prompt, title, defaultText, password);
    }

private:
    db::Connection& m_cn;
    std::unique_ptr<ui::MessageService> m_next;
    std::vector<QString> m_inTransaction;
};

} // namespace vv::test
